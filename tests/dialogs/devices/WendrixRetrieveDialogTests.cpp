// The wireless sensor's run retrieval dialog logic over the in-memory control store: no run starts
// marked (OK stays off until one is), the ten rows over the runs and the scroll bar, the marks of a
// row at a scrolled first run, the All/None buttons, manage-memory mode, the memory status and the
// refusal of a run list that does not add up.
#include "collect/wireless/SWendrixRetrieveDlgRecord.h"
#include "core/GHelpTopics.h"
#include "core/GTextUtils_Resources.h"
#include "core/OSDialogControls.h"
#include "dialogs/devices/GWendrixRetrieveRemoteDataDlg.h"

#include "TestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using Dlg = GWendrixRetrieveRemoteDataDlg;

// Runs of 100 points each with force and altitude, 400 bytes each.
SWendrixRetrieveDlgRecord Runs(size_t count, bool retrieveMode = true) {
    // The runs differ on purpose: the point count grows by one per run, and the runs at odd
    // indices also have x acceleration. A row showing the wrong run therefore shows wrong values.
    // Run 2 (index 1) has 101 points in three channels, 303 in all.
    SWendrixRetrieveDlgRecord record;
    for (size_t run = 0; run < count; ++run) {
        record.m_numPoints.push_back(100 + static_cast<uint32_t>(run));
        record.m_hasForce.push_back(true);
        record.m_hasAccelerationX.push_back(run % 2 == 1);
        record.m_hasAccelerationY.push_back(false);
        record.m_hasAccelerationZ.push_back(false);
        record.m_hasAltitude.push_back(true);
        record.m_memorySize.push_back(400);
    }
    record.m_sourceName = L"Wireless Sensor 1";
    record.m_retrieveMode = retrieveMode;
    return record;
}

// Plays the platform's side of the dialog. The store holds the control states, the helpers change
// a state and call the handler as a user's action would, and the tests read the result from the
// store and from the record.
class WendrixRetrieveDialogTest : public ::testing::Test {
protected:
    WendrixRetrieveDialogTest() : dialog(OSNewDialogStore()) {
        for (int32_t id = 1535; id <= 1631; ++id) {
            // These are the two check box groups, one id per row: 1575 to 1584 mark runs for
            // deletion and 1608 to 1617 for retrieval.
            const bool check = (id >= 1575 && id <= 1584) || (id >= 1608 && id <= 1617);
            const bool button = id == 1585 || id == 1618;
            OSAddControl(dialog, id,
                         check        ? EControlKind::kTriState
                         : button     ? EControlKind::kButton
                         : id == 1630 ? EControlKind::kScrollBar
                                      : EControlKind::kText);
        }
        // The OK button lies outside the range above. The tests read its enabled state to see
        // whether the marks allow confirming.
        OSAddControl(dialog, 10000, EControlKind::kButton);
        // Help requests go to an opener that does nothing while the test runs. The one replaced is
        // kept so that the destructor can put it back for later tests.
        previousOpener = SetHelpPageOpener([](const std::wstring&) {});
    }
    ~WendrixRetrieveDialogTest() override {
        SetHelpPageOpener(previousOpener);
        OSDeleteDialogStore(dialog);
    }
    void SetUp() override {
        std::wstring text;
        // The strings are loaded once per process: a key that is already found means an earlier
        // test did it.
        if (!FindStringByKey(L"IDSX_ON", text))
            OSInitResourceStrings();
    }
    // The id must be one the constructor added, since the result is dereferenced unchecked.
    SControlState& Control(int32_t id) { return *OSControlState(dialog, id); }
    void Open(SWendrixRetrieveDlgRecord made) {
        // The record moves into the fixture first because the dialog gets a pointer to it and
        // writes the marks there. A test may call this repeatedly: the same dialog and store are
        // then set up anew, and nothing of the former list may show.
        record = std::move(made);
        dlg.Initialize(dialog, &record);
    }
    void ScrollTo(int32_t position) {
        // The position is put into the control before the handler runs, as the handler takes no
        // argument and has to read it there.
        OSSetScrollPosition(dialog, Dlg::kIDScrollBar, position);
        dlg.OnRunScroll();
    }
    // The run numbers of the visible rows ("" for a hidden row).
    std::vector<std::wstring> RunNumbers() {
        // Ten entries come back whatever the number of runs, so the result compares directly with
        // Numbers().
        std::vector<std::wstring> numbers;
        for (int32_t id = 1620; id < 1630; ++id)
            numbers.push_back(Control(id).shown ? Control(id).text : L"");
        return numbers;
    }
    void Click(int32_t id) {
        // The box flips before the handler is called, which then finds the new state. The handler
        // gets the row, 0 to 9, and not the run. An id outside the delete group is taken as a
        // retrieve box, so callers pass ids of these two groups only.
        Control(id).checked = !Control(id).checked;
        if (id >= Dlg::kIDFirstDelete && id < Dlg::kIDFirstDelete + 10)
            dlg.OnRunDeleteCheck(id - Dlg::kIDFirstDelete);
        else
            dlg.OnRunCheck(id - Dlg::kIDFirstRetrieve);
    }
    size_t Marked(const std::vector<bool>& marks) { return std::count(marks.begin(), marks.end(), true); }

    SPlatformDialog* dialog;
    // The dialog works on this object through a pointer, so the marks read here are the ones it
    // has just set.
    SWendrixRetrieveDlgRecord record;
    Dlg dlg;
    HelpPageOpener previousOpener;
};

std::vector<std::wstring> Numbers(int first, int count) {
    // The size is fixed at ten, so the count may be at most 10. Numbers(1, 3) gives "1", "2", "3"
    // and seven empty texts, which stand for hidden rows.
    std::vector<std::wstring> numbers(10);
    for (int i = 0; i < count; ++i)
        numbers[i] = std::to_wstring(first + i);
    return numbers;
}

} // namespace

TEST_F(WendrixRetrieveDialogTest, NoRunStartsMarkedSoOKWaitsForOne) {
    struct Case {
        size_t runs;
        bool scrollShown;
        int shownRows;
    };
    // Ten runs just fill the rows and need no scroll bar; eleven is the first count that does.
    for (const Case& c : {Case{0, false, 0}, Case{3, false, 3}, Case{10, false, 10}, Case{11, true, 10},
                          Case{25, true, 10}}) {
        SCOPED_TRACE(c.runs);
        Open(Runs(c.runs));
        // Comparing whole vectors checks the length too: there must be one mark per run, including
        // the runs outside the ten rows.
        EXPECT_EQ(record.m_deleteMarks, std::vector<bool>(c.runs, false));
        EXPECT_EQ(record.m_retrieveMarks, std::vector<bool>(c.runs, false));
        EXPECT_FALSE(Control(10000).enabled);
        EXPECT_EQ(Control(Dlg::kIDScrollBar).shown, c.scrollShown);
        EXPECT_EQ(RunNumbers(), Numbers(1, c.shownRows));
        // Each number is the first id of a column of ten controls, so a row must appear or vanish
        // as a whole.
        for (int32_t row = 0; row < 10; ++row)
            for (int32_t first : {1535, 1545, 1555, 1565, 1575, 1587, 1598, 1608, 1620})
                EXPECT_EQ(Control(first + row).shown, row < c.shownRows) << first + row;
        // With no runs the delete side is disabled, while the retrieve button stays enabled.
        EXPECT_EQ(Control(Dlg::kIDDeleteAll).enabled, c.runs > 0);
        EXPECT_EQ(Control(Dlg::kIDDeleteText).enabled, c.runs > 0);
        EXPECT_TRUE(Control(Dlg::kIDRetrieveAll).enabled);
        EXPECT_EQ(OSDialogTitle(dialog), GetStringByKey(L"IDSX_WENDRIX_RETRIEVE_TITLE"));
        EXPECT_EQ(Control(Dlg::kIDSourceName).text, L"Wireless Sensor 1");
    }
}

TEST_F(WendrixRetrieveDialogTest, TwentyFiveRunsScrollFromZeroToFifteen) {
    Open(Runs(25));
    EXPECT_EQ(Control(Dlg::kIDScrollBar).scrollMinimum, 0);
    // The maximum is the last run's index, not the last position. With a page of 10 the furthest
    // position is 24 - 10 + 1 = 15, which shows runs 16 to 25.
    EXPECT_EQ(Control(Dlg::kIDScrollBar).scrollMaximum, 24);
    EXPECT_EQ(Control(Dlg::kIDScrollBar).scrollPage, 10);
    struct Case {
        int32_t asked, first;
    };
    // Requests past the end, 16 and 40, stop at 15. The return to 0 comes last to show that
    // scrolling back works from the end.
    for (const Case& c : {Case{1, 1}, Case{15, 15}, Case{16, 15}, Case{40, 15}, Case{0, 0}}) {
        ScrollTo(c.asked);
        EXPECT_EQ(dlg.GetFirstVisibleRun(), c.first) << c.asked;
        EXPECT_EQ(RunNumbers(), Numbers(c.first + 1, 10)) << c.asked;
    }
    // Eleven runs: positions 0 and 1.
    Open(Runs(11));
    ScrollTo(5);
    EXPECT_EQ(dlg.GetFirstVisibleRun(), 1);
    // Row 9 with first run 1 shows index 1 + 9 = 10, the eleventh run, so the last mark is the one
    // set.
    Click(1575 + 9);
    EXPECT_EQ(record.m_deleteMarks, std::vector<bool>({false, false, false, false, false, false, false, false,
                                                       false, false, true}));
}

TEST_F(WendrixRetrieveDialogTest, ARowsCheckMarksTheRunItShowsOnly) {
    for (int32_t first : {1575, 1608}) {
        SCOPED_TRACE(first);
        Open(Runs(25));
        // With first run 5, row 3 shows index 8, which is run number 9. Without the scroll, row
        // and run would be equal and a mix-up would go unseen.
        ScrollTo(5);
        Click(first + 3);
        // These are references into the record, so the checks below follow each later click.
        const std::vector<bool>& marks = first == 1575 ? record.m_deleteMarks : record.m_retrieveMarks;
        const std::vector<bool>& other = first == 1575 ? record.m_retrieveMarks : record.m_deleteMarks;
        std::vector<bool> expected(25, false);
        expected[8] = true;
        EXPECT_EQ(marks, expected);
        EXPECT_EQ(Marked(other), 0u);
        EXPECT_EQ(Control(1623).text, L"9");
        EXPECT_TRUE(Control(10000).enabled);
        // Scrolled back, the mark shows in the row of run 9.
        ScrollTo(0);
        // At position 0 the run at index 8 is in row 8, and row 3 shows the unmarked index 3. The
        // boxes must therefore be set again from the marks on each scroll.
        EXPECT_TRUE(Control(first + 8).checked);
        EXPECT_FALSE(Control(first + 3).checked);
        // Clearing the only mark turns OK off again.
        Click(first + 8);
        EXPECT_EQ(Marked(marks), 0u);
        EXPECT_FALSE(Control(10000).enabled);
    }
}

TEST_F(WendrixRetrieveDialogTest, AllNoneButtonsClearFirstThenMarkEveryRun) {
    struct Case {
        int32_t button;
        const wchar_t* all;
        const wchar_t* none;
    };
    for (const Case& c : {Case{Dlg::kIDDeleteAll, L"IDSX_DELETE_ALL", L"IDSX_DELETE_NONE"},
                          Case{Dlg::kIDRetrieveAll, L"IDSX_RETRIEVE_ALL", L"IDSX_RETRIEVE_NONE"}}) {
        SCOPED_TRACE(c.button);
        // Twelve runs are more than the rows hold, so a count of 12 proves that runs out of view
        // are marked as well.
        Open(Runs(12));
        const bool deleting = c.button == Dlg::kIDDeleteAll;
        const std::vector<bool>& marks = deleting ? record.m_deleteMarks : record.m_retrieveMarks;
        auto press = [&] { deleting ? dlg.OnDeleteAll() : dlg.OnRetrieveAll(); };
        // The label tells what the next press does. It starts as None although nothing is marked,
        // so the first press clears and the second marks.
        EXPECT_EQ(Control(c.button).text, GetStringByKey(c.none));
        press();
        EXPECT_EQ(Marked(marks), 0u);
        EXPECT_FALSE(Control(10000).enabled);
        EXPECT_EQ(Control(c.button).text, GetStringByKey(c.all));
        press();
        EXPECT_EQ(Marked(marks), 12u);
        EXPECT_TRUE(Control(10000).enabled);
        EXPECT_TRUE(Control((deleting ? 1575 : 1608) + 9).checked);
        EXPECT_EQ(Control(c.button).text, GetStringByKey(c.none));
        press();
        EXPECT_EQ(Marked(marks), 0u);
    }
    // No run in retrieve mode: the button only switches its label.
    Open(Runs(0));
    // With nothing to mark, the press still turns the label from None to All, and OK stays off.
    dlg.OnRetrieveAll();
    EXPECT_TRUE(record.m_retrieveMarks.empty());
    EXPECT_EQ(Control(Dlg::kIDRetrieveAll).text, GetStringByKey(L"IDSX_RETRIEVE_ALL"));
    EXPECT_FALSE(Control(10000).enabled);
}

TEST_F(WendrixRetrieveDialogTest, ManageMemoryModeOffersOnlyDeletion) {
    Open(Runs(4, false));
    EXPECT_EQ(OSDialogTitle(dialog), GetStringByKey(L"IDSX_WENDRIX_MANAGE_MEMORY_TITLE"));
    // The range covers the ten retrieve boxes and the two ids after them.
    for (int32_t id = 1608; id <= 1619; ++id)
        EXPECT_FALSE(Control(id).enabled) << id;
    EXPECT_TRUE(Control(Dlg::kIDDeleteAll).enabled);
    EXPECT_TRUE(Control(1575).enabled);
    // Deletion still works by row: 1576 is row 1, so the mark lands on index 1.
    Click(1576);
    EXPECT_EQ(record.m_deleteMarks, std::vector<bool>({false, true, false, false}));
    EXPECT_TRUE(Control(10000).enabled);
    EXPECT_TRUE(dlg.OnOK());
}

TEST_F(WendrixRetrieveDialogTest, RowsShowNumberPointsAndChannels) {
    Open(Runs(2));
    const std::wstring on = GetStringByKey(L"IDSX_ON");
    // Run 1: force and altitude, 100 points each; run 2 also x acceleration.
    EXPECT_EQ(Control(1598).text, L"200");
    EXPECT_EQ(Control(1599).text, L"303");
    EXPECT_EQ(Control(1587).text, on);
    EXPECT_EQ(Control(1535).text, L"");
    EXPECT_EQ(Control(1536).text, on);
    EXPECT_EQ(Control(1545).text, L"");
    EXPECT_EQ(Control(1555).text, L"");
    EXPECT_EQ(Control(1565).text, on);
    // A point count past 32 bits once multiplied by the channels.
    SWendrixRetrieveDlgRecord big = Runs(1);
    // Two channels make 4294967295 * 2 = 8589934590; in 32 bits the product would wrap to
    // 4294967294.
    big.m_numPoints[0] = 0xFFFFFFFFu;
    Open(big);
    EXPECT_EQ(Control(1598).text, L"8589934590");
}

TEST_F(WendrixRetrieveDialogTest, MemoryStatusFollowsTheDeleteMarks) {
    Open(Runs(0));
    EXPECT_EQ(Control(Dlg::kIDMemoryLevel).text, L"Memory: empty, 245K points free.");
    SWendrixRetrieveDlgRecord runs = Runs(2);
    // The texts fit two bytes a point and a capacity of 491520 bytes. Used are 254760 bytes,
    // leaving 236760, or 118380 points: 118K and 48%. Thousands and percentages are cut, not
    // rounded up, as 245760 points show as 245K.
    runs.m_memorySize = {245760, 9000};
    Open(runs);
    EXPECT_EQ(Control(Dlg::kIDMemoryLevel).text, L"Memory: 118K of 245K points free (48%).");
    // Without the 245760 bytes of run 1, 482520 bytes are free: 241260 points, or 98%. The second
    // sentence appears only once a run is marked for deletion.
    Click(1575);
    EXPECT_EQ(
        Control(Dlg::kIDMemoryLevel).text,
        L"Memory: 118K of 245K points free (48%). After deleting the marked runs: 241K points free (98%).");
    // Small counts are written whole.
    runs.m_memoryCapacity = 20000;
    // The capacity of 20000 bytes is 10000 points, written 10K; the 10000 bytes used leave 5000
    // points, written in full. The change of form comes at exactly 10000.
    runs.m_memorySize = {6000, 4000};
    Open(runs);
    EXPECT_EQ(Control(Dlg::kIDMemoryLevel).text, L"Memory: 5000 of 10K points free (50%).");
    EXPECT_EQ(WendrixPointCountText(9999), L"9999");
    EXPECT_EQ(WendrixPointCountText(10000), L"10K");
}

TEST_F(WendrixRetrieveDialogTest, ARunListThatDoesNotAddUpIsRefused) {
    struct Case {
        const char* name;
        // Each case breaks one thing in an otherwise sound list of three runs, so the refusal can
        // have no other cause.
        void (*spoil)(SWendrixRetrieveDlgRecord&);
        const wchar_t* reason;
    };
    const Case cases[] = {
        {"a flag list short", [](SWendrixRetrieveDlgRecord& r) { r.m_hasAltitude.pop_back(); }, L"differ"},
        {"sizes short", [](SWendrixRetrieveDlgRecord& r) { r.m_memorySize.pop_back(); }, L"differ"},
        {"a flag list long", [](SWendrixRetrieveDlgRecord& r) { r.m_hasForce.push_back(true); }, L"differ"},
        {"no capacity", [](SWendrixRetrieveDlgRecord& r) { r.m_memoryCapacity = 0; }, L"no memory"},
        {"past the capacity", [](SWendrixRetrieveDlgRecord& r) { r.m_memorySize[0] = 491520; },
         L"more memory"},
        // Would sum to 0 in 32 bits.
        {"past 32 bits",
         [](SWendrixRetrieveDlgRecord& r) {
             r.m_memorySize = {0x80000000u, 0x80000000u, 0};
         },
         L"more memory"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SWendrixRetrieveDlgRecord spoiled = Runs(3);
        c.spoil(spoiled);
        TraceCapture traces;
        // A bad list is reported as a trace naming the reason and must not raise an assertion.
        StRecordAssertions assertions;
        Open(spoiled);
        EXPECT_EQ(assertions.Count(), 0u);
        EXPECT_NE(traces.Text().find(c.reason), std::wstring::npos) << traces.Text();
        // Refusal empties the dialog instead of showing part of the list: no runs, no marks and no
        // visible rows.
        EXPECT_EQ(dlg.GetRunCount(), 0u);
        EXPECT_TRUE(record.m_deleteMarks.empty());
        EXPECT_TRUE(record.m_retrieveMarks.empty());
        EXPECT_EQ(RunNumbers(), Numbers(1, 0));
        EXPECT_FALSE(Control(10000).enabled);
        EXPECT_FALSE(Control(Dlg::kIDDeleteAll).enabled);
        // The buttons and a click on a hidden row change nothing.
        dlg.OnDeleteAll();
        // The second press matters, since the first one only clears. The handlers are called
        // although the controls are disabled or hidden, and must cope with empty mark lists.
        dlg.OnDeleteAll();
        Click(1575);
        EXPECT_TRUE(record.m_deleteMarks.empty());
        EXPECT_FALSE(Control(10000).enabled);
    }
}

TEST_F(WendrixRetrieveDialogTest, HelpOpensTheRetrievalPage) {
    Open(Runs(3));
    // A mark is set first to show that opening help leaves the user's choices alone.
    Click(1608);
    dlg.OnHelp();
    EXPECT_EQ(OSLastHelpTopic(), 144u);
    EXPECT_EQ(Marked(record.m_retrieveMarks), 1u);
}
