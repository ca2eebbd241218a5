// The law of the long commands: every command the command table marks as growing with the rows, given
// on a data set of a million rows, lets the main loop run at least every 200 ms (a clock on the event
// pump records the longest gap), shows its progress window, stops on a Cancel pressed at a random
// moment with the document's markup, its undo history, its modified state, its files and the
// clipboard as before, and when not cancelled gives what the same work gives done at once on this
// thread. Each marked command is driven as its menu item drives it (LongCommandDrivers.cpp); a marked
// command without a driver fails.
#include "LongCommandLaw.h"

#include "page/table/GUITable.h"

#include <gtest/gtest.h>

namespace {

TEST(LongCommandTable, EveryDriverIsOfAMarkedCommand) {
    const std::vector<std::wstring> marked = MarkedCodes();
    for (const auto& [code, driver] : Drivers())
        EXPECT_NE(std::find(marked.begin(), marked.end(), code), marked.end())
            << WideToUTF8String(code) << " is driven but not marked as growing with the rows";
    // The commands the law was first written for are among the marked ones.
    for (const wchar_t* code : {L"StDS", L"FSav", L"ExCS", L"ExTx", L"CvFt"})
        EXPECT_NE(std::find(marked.begin(), marked.end(), code), marked.end()) << WideToUTF8String(code);
}

// One test per marked command, so that the shards of the test run share them out.
class LongCommandLawRow : public LongCommandLaw, public testing::WithParamInterface<std::wstring> {};

TEST_P(LongCommandLawRow, KeepsTheWindowLiveShowsProgressAndStopsOnCancel) {
    const std::wstring code = GetParam();
    const std::string name = WideToUTF8String(code);
    const auto found = Drivers().find(code);
    ASSERT_NE(found, Drivers().end()) << name << " grows with the rows and has no driver in the law";
    const SLongDriver& row = found->second;
    if (row.prepare)
        row.prepare(*this);
    const uint32_t seed = std::random_device{}();
    std::mt19937 random(seed);
    // Cancelled at a random redraw of its window: everything as before.
    const int32_t pressAt = std::uniform_int_distribution<int32_t>(1, 3)(random);
    const SState before = Now();
    // Work that is quick here runs as on a slower machine, so that its progress shows and its
    // Cancel lands while it runs.
    const GLongWorkRows::StSlowerForTesting slower(kSlowerForCancelMS);
    {
        CancellingHost host(pressAt);
        StMainLoopClock clock;
        StScriptMessageBoxes boxes;
        row.give(*this);
        const int64_t gap = clock.LongestGapMS();
        DeliverAllPendingMessages();
        EXPECT_TRUE(host.fShown) << name << " shows its progress";
        EXPECT_TRUE(host.fNamed) << name << " names its work";
        EXPECT_TRUE(host.fCancellable) << name;
        EXPECT_LT(gap, kLongestGapMS) << name << " (cancelled)";
        ASSERT_TRUE(host.fPressed) << name << " ended before its Cancel at redraw " << pressAt;
        const SState after = Now();

        EXPECT_TRUE(after.markup == before.markup)
            << name << " Cancel at redraw " << pressAt << " " << FirstDifference(before.markup, after.markup);
        EXPECT_EQ(after.modified, before.modified) << name;
        EXPECT_EQ(after.undo, before.undo) << name;
        EXPECT_TRUE(after.files == before.files) << name << " leaves the files as they were";
        EXPECT_TRUE(after.clipboard == before.clipboard) << name << " leaves the clipboard as it was";
        EXPECT_TRUE(boxes.Requests().empty()) << name << ": a Cancel says nothing";
    }
    // Not cancelled: what the same work gives at once.
    const std::wstring expectedBefore = row.expectedAfter ? std::wstring() : row.expected(*this);
    {
        CancellingHost host(0);
        StMainLoopClock clock;
        row.give(*this);
        EXPECT_LT(clock.LongestGapMS(), kLongestGapMS) << name;
        DeliverAllPendingMessages();
    }
    const std::wstring result = row.result(*this);
    EXPECT_FALSE(result.empty()) << name << " yields something";
    EXPECT_FALSE(GLongWork::IsRunning());
    EXPECT_FALSE(GProgressMonitor::IsAnyMonitorShown());
    const size_t undoAfter = app.application.GetUndoCount();
    const std::wstring expected = row.expectedAfter ? row.expected(*this) : expectedBefore;
    EXPECT_TRUE(result == expected) << name << " " << FirstDifference(expected, result);
    // A command that changed the document leaves one step, whose Undo gives the document back and
    // whose Redo the result, the main loop held no longer than the longest gap while they and the
    // refresh they ask for run.
    if (undoAfter > before.undo) {
        EXPECT_EQ(undoAfter, before.undo + 1) << name;
        {
            StMainLoopClock clock;
            app.application.DoAppUndo();
            DeliverAllPendingMessages();
            EXPECT_LT(clock.LongestGapMS(), kLongestGapMS) << name << " Undo";
        }
        const std::wstring undone = WriteDocumentText(doc);
        EXPECT_TRUE(undone == before.markup) << name << " " << FirstDifference(before.markup, undone);
        // And its Redo gives the command's result back, the main loop held no longer either.
        {
            StMainLoopClock clock;
            app.application.DoAppRedo();
            DeliverAllPendingMessages();
            EXPECT_LT(clock.LongestGapMS(), kLongestGapMS) << name << " Redo";
        }
        const std::wstring redone = row.result(*this);
        EXPECT_TRUE(redone == result) << name << " Redo " << FirstDifference(result, redone);
    }
}

INSTANTIATE_TEST_SUITE_P(Commands, LongCommandLawRow, testing::ValuesIn(MarkedCodes()),
                         [](const testing::TestParamInfo<std::wstring>& info) {
                             return WideToUTF8String(info.param);
                         });

// Every command of the command table given while each marked command's work runs, as its menu entry,
// its key and its tool-bar button give it (the entry's enabling, then the dispatcher): greyed and
// refused, Quit alone offered (it asks to stop the work first), so that the work's result is what it
// gives alone and the document takes the work's one step, as if the command had come after. The
// commands come as the work starts (its hold on the windows) and as its progress window shows,
// on a data set smaller than the law's but large enough for its work to run as long work.
class LongCommandHoldRow : public LongCommandLaw, public testing::WithParamInterface<std::wstring> {
public:
    // The document's reading and writing and a calculated column's computation run as long work
    // only over larger data sets.
    LongCommandHoldRow() {
        const std::wstring code = GetParam();
        const bool large =
            code == L"FOpN" || code == L"Rcnt" || code == L"FSav" || code == L"FSas" || code == L"CCol";
        fRows = large ? 250000 : 60000;
    }
    // A table of the data set on the page (in the document saved before), as a person keeps one.
    void SetUp() override {
        LongCommandLaw::SetUp();
        GPage* page = doc.GetCurrentPage();
        auto* table = dynamic_cast<GUITable*>(CreateObjectOfType(kTypePageTable, page));
        ASSERT_NE(table, nullptr);
        page->InsertObject(table);
        table->SetXBounds(GRect(0.5, 4.6, 4.5, 7.5));
        table->SetColumnList({fTime, fPosition}, true);
        table->ResizeElementAreas(page->GetDrawingContext());
        fTableID = table->GetID();
        DeliverAllPendingMessages();
        ASSERT_TRUE(SaveTo(PathOf("run.ckdx")));
        fSaved = FileText(PathOf("run.ckdx"));
        doc.SetModified(true);
        app.application.ClearUndoAndRedo();
    }
    GUITable* Table() { return dynamic_cast<GUITable*>(GetObjectByID(fTableID)); }
    // The table's editor open over a cell of the position, as a person leaves it while the command's
    // work starts.
    void OpenCellEditor() {
        GUITable* table = Table();
        ASSERT_NE(table, nullptr);
        table->SelectCell(fPosition, kEditedRow);
        table->BeginLocalEdit(std::wstring());
        ASSERT_TRUE(table->GetEditor().IsOpen());
        fUntyped = table->GetEditor().OSGetText();
    }
    // Types into the open editor and presses Enter, which ends the edit and stores the text when the
    // editor takes it; notes whether it did while the work runs.
    void TypeIntoTheEditor() {
        GUITable* table = Table();
        if (table == nullptr || !table->GetEditor().IsOpen())
            return;
        table->GetEditor().OSSetText(kTyped);
        table->GetEditor().PassKey(7);
        const std::vector<double> now = Values(fPosition);
        fTakenWhileRunning = fTakenWhileRunning || !table->GetEditor().IsOpen() ||
                             (now.size() > kEditedRow && now[kEditedRow] == kTypedValue);
    }
    // As the work ends: what the editor holds, then its text as it opened, so that the document ends
    // as the command alone leaves it (the typing put back before its edit ends).
    void PutTheTypingBack() {
        GUITable* table = Table();
        if (table == nullptr || !table->GetEditor().IsOpen())
            return;
        fTextAtEnd = table->GetEditor().OSGetText();
        table->GetEditor().OSSetText(fUntyped);
    }
    static constexpr uint32_t kEditedRow = 5;
    static constexpr const wchar_t* kTyped = L"12345";
    static constexpr double kTypedValue = 12345;
    uint32_t fTableID = 0;
    std::wstring fUntyped;
    std::wstring fTextAtEnd;
    bool fTakenWhileRunning = false;

    // Gives every command but Quit; notes those offered and those carried out.
    void TryEveryCommand() {
        ++fTries;
        TypeIntoTheEditor();
        for (size_t i = 0; i < kMenuCommandCount; ++i) {
            const std::wstring other = GetMenuCommand(i).code;
            if (other == L"Quit")
                continue;
            if (IsMenuItemEnabled(other))
                fOffered.push_back(WideToUTF8String(other));
            if (GMenuDispatcher().Dispatch(other))
                fCarriedOut.push_back(WideToUTF8String(other));
        }
    }
    int32_t fTries = 0;
    std::vector<bool> fHolds; // what the hold hook heard
    std::vector<std::string> fOffered;
    std::vector<std::string> fCarriedOut;
};

// A progress host that gives every command at the first redraw of each window shown.
class StTryingHost : public StCancellingProgressHost {
public:
    explicit StTryingHost(LongCommandHoldRow& law) : StCancellingProgressHost(0), fLaw(law) {}
    void UpdateWindow(SOSProgressWindow& window) override {
        StCancellingProgressHost::UpdateWindow(window);
        if (window.shown && fTried.insert(&window).second)
            fLaw.TryEveryCommand();
    }

private:
    LongCommandHoldRow& fLaw;
    std::set<const SOSProgressWindow*> fTried;
};

TEST_P(LongCommandHoldRow, GreysAndRefusesEveryOtherCommandWhileItRuns) {
    const std::wstring code = GetParam();
    const std::string name = WideToUTF8String(code);
    const auto found = Drivers().find(code);
    ASSERT_NE(found, Drivers().end()) << name;
    const SLongDriver& row = found->second;
    if (row.prepare)
        row.prepare(*this);
    OpenCellEditor();
    const size_t undoBefore = app.application.GetUndoCount();
    const std::wstring expectedBefore = row.expectedAfter ? std::wstring() : row.expected(*this);
    {
        StTryingHost host(*this);
        StScriptMessageBoxes boxes;
        const GLongWork::HoldHook previousHook = GLongWork::SetHoldHook([this](bool holding) {
            fHolds.push_back(holding);
            if (holding)
                TryEveryCommand();
            else
                PutTheTypingBack();
        });
        // The events are handled only while the commands are held, from the work's start to its end:
        // a key or click handled between two pieces of the work would reach what it reads.
        int32_t unheldPumps = 0;
        EventPump previousPump;
        previousPump = SetEventPump([&unheldPumps, &previousPump] {
            if (!GProgressMonitor::IsAnyMonitorShown())
                ++unheldPumps;
            if (previousPump)
                previousPump();
        });
        row.give(*this);
        SetEventPump(std::move(previousPump));
        DeliverAllPendingMessages();
        GLongWork::SetHoldHook(previousHook);
        EXPECT_EQ(unheldPumps, 0) << name << " handles events while it runs with the commands not held";
    }
    ASSERT_GT(fTries, 0) << name << " ran no long work";
    // The shell greys its menus and dialogs while held, whatever shows the work's window.
    EXPECT_TRUE(!fHolds.empty() && fHolds.front() && !fHolds.back())
        << name << " holds the windows as it runs: " << testing::PrintToString(fHolds);
    EXPECT_TRUE(fOffered.empty()) << name << " offers " << testing::PrintToString(fOffered);
    EXPECT_TRUE(fCarriedOut.empty()) << name << " carries out " << testing::PrintToString(fCarriedOut);
    const std::wstring expected = row.expectedAfter ? row.expected(*this) : expectedBefore;
    const std::wstring result = row.result(*this);
    EXPECT_TRUE(result == expected) << name << " " << FirstDifference(expected, result);
    EXPECT_LE(app.application.GetUndoCount(), undoBefore + 1) << name;
    // The cell editor left open took no key while the work ran: what was typed waits in it for its
    // edit to end after the work.
    EXPECT_FALSE(fTakenWhileRunning) << name << " lets the open cell editor end its edit while it runs";
    if (!fTextAtEnd.empty())
        EXPECT_EQ(fTextAtEnd, kTyped) << name;
}

INSTANTIATE_TEST_SUITE_P(Commands, LongCommandHoldRow, testing::ValuesIn(MarkedCodes()),
                         [](const testing::TestParamInfo<std::wstring>& info) {
                             return WideToUTF8String(info.param);
                         });

} // namespace

namespace {

// A new fit gathers the points it fits once, on a worker, however many messages its making posts,
// and the curve-fit window's fit is the box's once OK puts it on the graph (the graph's news of the
// fit's new trace neither fits again nor gathers once more): on a machine slow enough for every
// gathering and fitting to show its window, one of each shows.
class LongNewFit : public LongCommandLaw, public testing::WithParamInterface<const wchar_t*> {
public:
    LongNewFit() { fRows = 60000; }
};

TEST_P(LongNewFit, GathersItsPointsOnce) {
    AddGraph();
    CancellingHost host(0);
    StScriptMessageBoxes boxes;
    StScriptDialogs dialogs([](const std::string& name, std::any record) {
        return name == "OSCurveFitDialog" && PlayCurveFitWindow(*std::any_cast<SCurveFitDlgRecord*>(record));
    });
    const GLongWorkRows::StSlowerForTesting slower(kSlowerForCancelMS);
    Graph()->SetSelected(true);
    GMenuDispatcher().Dispatch(GetParam());
    DeliverAllPendingMessages();
    ASSERT_EQ(ObjectsOfType(kTypePageHelperDataCurveFit).size(), 1u);
    EXPECT_EQ(host.ShownSaying(GetStringByKey(L"IDSX_LONG_WORK_FIT_POINTS")), 1);
    EXPECT_EQ(host.ShownSaying(GetStringByKey(L"IDSX_LONG_WORK_FITTING")), 1);
}

INSTANTIATE_TEST_SUITE_P(Commands, LongNewFit, testing::Values(L"LnFt", L"CvFt"),
                         [](const testing::TestParamInfo<const wchar_t*>& info) {
                             return WideToUTF8String(info.param);
                         });

} // namespace
