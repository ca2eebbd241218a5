// The histogram graph options dialog (graph page, bins-and-counts page and shell), run by the page's
// own histogram options edit: a responder plays the user through the logic on a control store; OK
// checks the record, applies it in one undo step and remembers the page shown.

#include "dialogs/analysis/HelperBoxOptionsTestSupport.h"

#include "core/GMessenger.h"
#include "dialogs/graph/GGraphHistogramAxesPanel.h"
#include "dialogs/graph/GGraphHistogramOptsDlg.h"
#include "dialogs/graph/GGraphHistogramOptsPanel.h"
#include "page/graph/GUIGraphHistogram.h"

#include <deque>
#include <limits>

using helperboxoptions::BoxWorld;
using helperboxoptions::Controls;
using helperboxoptions::Store;

namespace {

using A = GGraphHistogramAxesPanel;
using P = GGraphHistogramOptsPanel;
// Answers queued for the question that comes up when no column is ticked: kYes lets OK go ahead,
// kNo makes it refuse.
constexpr int kYes = -8;
constexpr int kNo = -9;

// Both pages and the shell work on one store, so this list holds the controls of both pages. A
// control that either page starts to use has to be added here with its kind.
Controls HistogramControls() {
    Controls controls;
    // Naming the element type converts the ids of both classes to int32_t, so the loop does not
    // depend on their sharing one type, as the bare list of P ids further down does.
    for (int32_t id : std::initializer_list<int32_t>{
             P::kTitleEdit, A::kBinSizeEdit, A::kBinStartEdit, A::kBinLabelEdit, A::kBinMinEdit,
             A::kBinMaxEdit, A::kCountsMinEdit, A::kCountsMaxEdit, A::kCountsLabelEdit})
        controls.emplace_back(id, EControlKind::kText);
    for (int32_t id : std::initializer_list<int32_t>{P::kLegendCheck, P::kAddNewDataCheck, A::kStackCheck})
        controls.emplace_back(id, EControlKind::kTriState);
    for (int32_t id : std::initializer_list<int32_t>{
             P::kTitleColorPopup, P::kMajorTickStylePopup, P::kMajorTickColorPopup, P::kMinorTickStylePopup,
             P::kMinorTickColorPopup, A::kBinScalingPopup, A::kCountsScalingPopup})
        controls.emplace_back(id, EControlKind::kPopup);
    for (int32_t id : {P::kTitleColorSwatch, P::kMajorTickColorSwatch, P::kMinorTickColorSwatch})
        controls.emplace_back(id, EControlKind::kColorButton);
    controls.emplace_back(A::kColumnTree, EControlKind::kColumnTree);
    return controls;
}

// The box world with a histogram graph counting Position.
struct HistogramWorld : BoxWorld {
    // Leaves a histogram that counts only column y and an empty undo history, the state every test
    // here starts from.
    HistogramWorld() {
        histogram = new GUIGraphHistogram(page);
        page->InsertObject(histogram);
        histogram->Message(258, nullptr);
        DeliverAllPendingMessages();
        // The graph's own options are read first and only the columns changed, so writing the
        // record back leaves the other settings as they were.
        SGUIGraphHistogramOptions r = GetSGUIGraphHistogramOptions(*histogram);
        r.m_applyColumns = true;
        r.m_columns = {y->GetID()};
        SetSGUIGraphHistogramOptions(*histogram, r, false);
        DeliverAllPendingMessages();
        // The tests compare the undo count with 0 or 1, so steps left by the setup must not be
        // counted.
        w.brain->ClearUndoAndRedo();
    }
    // Runs the edit: both pages filled, the dialog opened on the remembered page, the user's actions,
    // both pages read and the shell's OK. The record as OK left it goes to seen.
    bool Edit(const std::function<void(P&, A&, const Store&)>& user, std::deque<int> answers = {}) {
        // The scripted boxes and dialogs have to exist before the edit is started below. They live
        // until Edit returns, so the requests can still be read after the dialog has closed.
        StScriptMessageBoxes boxes(std::move(answers));
        StScriptDialogs dialogs([&](const std::string& name, std::any record) {
            EXPECT_EQ(name, "OSGraphHistogramOptionsDialog");
            // The cast names the exact pointer type and throws if the edit hands over anything
            // else. The pages and the shell share this one record, so what the pages read from the
            // controls is what OnOK checks.
            auto* options = std::any_cast<SGUIGraphHistogramOptions*>(record);
            Store store(HistogramControls());
            P graphPage(store.Dialog(), options);
            A binsPage(store.Dialog(), options);
            GGraphHistogramOptsDlg shell(store.Dialog(), options);
            // Filling comes before the user's part, or it would overwrite what the user typed.
            graphPage.SetControls();
            binsPage.SetControls();
            OSSetActivePageIndex(store.Dialog(), GGraphHistogramOptsDlg::GetLastPage());
            // Taken before the user's part, which may switch pages, so it tells where the dialog
            // opened and not where it was left.
            opened = OSGetActivePageIndex(store.Dialog());
            user(graphPage, binsPage, store);
            // The pages are read into the record before OnOK, because the shell checks the record:
            // a "0" typed as bin size has to arrive there to be refused.
            graphPage.GetControls();
            binsPage.GetControls();
            const bool ok = shell.OnOK();
            // Help is asked for after every OK, refused or not, so OSLastHelpTopic answers for the
            // page that was active at the end.
            shell.OnHelp();
            // Copied because the record belongs to the edit; the tests look at it after the edit
            // has returned.
            seen = *options;
            return ok;
        });
        const bool applied = page->EditGraphHistogramOptions({histogram});
        // Keeps only the first message of the showing; an empty string means that no box came up.
        message = boxes.Requests().empty() ? std::wstring() : boxes.Requests().front().message;
        return applied;
    }
    GUIGraphHistogram* histogram = nullptr;
    SGUIGraphHistogramOptions seen;
    std::wstring message;
    // Stays -1 if the dialog was never shown, which keeps that case apart from opening on page 0.
    int32_t opened = -1;
};

// Plays the user picking a counts scaling and typing its limits. The handler is called by hand
// after the popup is set, and the limits come last because the handler is what enables their edits
// for modes 2 and 3.
void ChooseCounts(A& bins, const Store& store, int32_t mode, const wchar_t* min, const wchar_t* max) {
    OSSetPopupIndex(store.Dialog(), A::kCountsScalingPopup, mode);
    bins.OnCountsScalingChanged();
    store.Type(A::kCountsMinEdit, min);
    store.Type(A::kCountsMaxEdit, max);
}

} // namespace

// Each row runs in a world of its own. Bad input is refused with a message, while a text that
// gives no number keeps the graph's bin size. For limits only equality is refused: 10 and 10 fail,
// but a minimum of 20 over a maximum of 10 is accepted.
TEST(HistogramGraphOptionsDialogTest, OKRefusesBadBinsAndCountsAndKeepsWhatWasLeftEmpty) {
    struct {
        const char* what;
        std::function<void(A&, const Store&)> user;
        std::deque<int> answers;
        bool applied;
        const wchar_t* message; // null: none
        double binSize;         // the graph's afterwards
    } const cases[] = {
        {"bin size 0",
         [](A&, const Store& s) { s.Type(A::kBinSizeEdit, L"0"); },
         {},
         false,
         L"IDSX_BIN_SIZE_MUST_BE_POSITIVE",
         1.0},
        {"bin size -2",
         [](A&, const Store& s) { s.Type(A::kBinSizeEdit, L"-2"); },
         {},
         false,
         L"IDSX_BIN_SIZE_MUST_BE_POSITIVE",
         1.0},
        {"bin size empty keeps the graph's",
         [](A&, const Store& s) { s.Type(A::kBinSizeEdit, L""); },
         {},
         true,
         nullptr,
         1.0},
        {"bin size 2abc is no number",
         [](A&, const Store& s) { s.Type(A::kBinSizeEdit, L"2abc"); },
         {},
         true,
         nullptr,
         1.0},
        {"bin size 2.5", [](A&, const Store& s) { s.Type(A::kBinSizeEdit, L"2.5"); }, {}, true, nullptr, 2.5},
        {"equal counts limits",
         [](A& b, const Store& s) { ChooseCounts(b, s, 2, L"10", L"10"); },
         {},
         false,
         L"IDSX_BAD_AXISMINMAX",
         1.0},
        {"counts minimum above the maximum",
         [](A& b, const Store& s) { ChooseCounts(b, s, 2, L"20", L"10"); },
         {},
         true,
         nullptr,
         1.0},
        {"equal bin limits",
         [](A& b, const Store& s) {
             // Same order as in ChooseCounts: entry, handler, then limits. The limits 3 and 3 span
             // no range, so OK refuses them.
             OSSetPopupIndex(s.Dialog(), A::kBinScalingPopup, 2);
             b.OnBinScalingChanged();
             s.Type(A::kBinMinEdit, L"3");
             s.Type(A::kBinMaxEdit, L"3");
         },
         {},
         false,
         L"IDSX_BAD_AXISMINMAX",
         1.0},
        {"no column, Yes",
         [](A&, const Store& s) { s[A::kColumnTree].treeSelection.clear(); },
         {kYes},
         true,
         L"IDSX_NO_HISTOGRAM_COLUMN",
         1.0},
        {"no column, No",
         [](A&, const Store& s) { s[A::kColumnTree].treeSelection.clear(); },
         {kNo},
         false,
         L"IDSX_NO_HISTOGRAM_COLUMN",
         1.0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        HistogramWorld world;
        // The rows that expect 1.0 afterwards mean "unchanged", which holds only if the graph
        // starts at 1.0.
        ASSERT_DOUBLE_EQ(world.histogram->GetBinSize(), 1.0);
        const bool applied =
            world.Edit([&](P&, A& bins, const Store& store) { c.user(bins, store); }, c.answers);
        EXPECT_EQ(applied, c.applied);
        // A null message in the row expects the empty string that Edit leaves when no box was
        // shown.
        EXPECT_EQ(world.message, c.message != nullptr ? GetStringByKey(c.message) : std::wstring());
        EXPECT_DOUBLE_EQ(world.histogram->GetBinSize(), c.binSize);
        // A bin size left as it was changes nothing and leaves no step.
        const bool unchanged = c.what == std::string("bin size empty keeps the graph's") ||
                               c.what == std::string("bin size 2abc is no number");
        // The two unchanged rows are recognised by their label text, so renaming one in the table
        // without renaming it here makes this line expect a step that never comes.
        EXPECT_EQ(world.w.brain->GetUndoCount(), c.applied && !unchanged ? 1u : 0u);
    }
}

// Counts are whole numbers within 32 bits: a huge or fractional text is clamped and truncated.
TEST(HistogramGraphOptionsDialogTest, CountsLimitsAreTruncatedAndClampedTo32Bits) {
    // Truncation goes toward zero, not to the nearest: 2.9 gives 2 and 40.5 gives 40. The second
    // row lies outside the 32-bit range on both sides and ends on its two limits, which still
    // differ, so OK accepts them.
    struct {
        const wchar_t* min;
        const wchar_t* max;
        int32_t wantMin, wantMax;
    } const cases[] = {
        {L"2.9", L"40.5", 2, 40},
        {L"-1e12", L"1e12", std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()},
    };
    for (const auto& c : cases) {
        HistogramWorld world;
        EXPECT_TRUE(
            world.Edit([&](P&, A& bins, const Store& store) { ChooseCounts(bins, store, 2, c.min, c.max); }));
        // Read from the record as OK left it, not from the graph; mode 2 also has to mark the
        // typed minimum as decided.
        EXPECT_TRUE(world.seen.m_applyYMin);
        EXPECT_EQ(world.seen.m_yMin, c.wantMin);
        EXPECT_EQ(world.seen.m_yMax, c.wantMax);
    }
}

// Choosing a scaling entry decides the scaling; only entries 2 and 3 take typed limits.
TEST(HistogramGraphOptionsDialogTest, AScalingChoiceIsDecidedAndEnablesLimitsOnlyForTypedModes) {
    HistogramWorld world;
    SGUIGraphHistogramOptions record = GetSGUIGraphHistogramOptions(*world.histogram);
    // With both flags off the scaling is undecided, so the page opens with no entry selected (-1)
    // and the bin minimum disabled. The record is a local copy, and the graph is not touched.
    record.m_applyXAutoscaleMode = false;
    record.m_applyYAutoscaleMode = false;
    Store store(HistogramControls());
    A bins(store.Dialog(), &record);
    bins.SetControls();
    EXPECT_EQ(store[A::kBinScalingPopup].popupIndex, -1);
    EXPECT_FALSE(store[A::kBinMinEdit].enabled);
    const size_t entries = store[A::kBinScalingPopup].items.size();
    // With fewer than four entries the loop would never reach mode 3 and could pass without
    // testing it.
    ASSERT_GE(entries, 4u);
    for (int32_t mode = 0; mode < static_cast<int32_t>(entries); ++mode) {
        SCOPED_TRACE(mode);
        for (int32_t popup : {int32_t{A::kBinScalingPopup}, int32_t{A::kCountsScalingPopup}})
            OSSetPopupIndex(store.Dialog(), popup, mode);
        // The handlers alone must update the record and the edits; GetControls is not called in
        // this test.
        bins.OnBinScalingChanged();
        bins.OnCountsScalingChanged();
        EXPECT_TRUE(record.m_applyXAutoscaleMode);
        EXPECT_TRUE(record.m_applyYAutoscaleMode);
        // Modes 0 and 1 leave the edits disabled, 2 and 3 enable them, and an entry after those
        // must disable them again.
        EXPECT_EQ(store[A::kBinMinEdit].enabled, mode == 2 || mode == 3);
        EXPECT_EQ(store[A::kCountsMaxEdit].enabled, mode == 2 || mode == 3);
    }
}

// The page shown at OK is the page the next showing opens on, and Help follows the page.
TEST(HistogramGraphOptionsDialogTest, TheNextShowingOpensOnThePageOfTheLastOK) {
    // The last page is static and outlives a dialog, so it is set to 0 here and again at the end
    // to keep the tests independent of their order.
    GGraphHistogramOptsDlg::SetLastPage(0);
    HistogramWorld world;
    EXPECT_TRUE(world.Edit([](P&, A&, const Store& store) { OSSetActivePageIndex(store.Dialog(), 1); }));
    EXPECT_EQ(OSLastHelpTopic(), GGraphHistogramOptsDlg::kBinsHelpPage);
    EXPECT_EQ(GGraphHistogramOptsDlg::GetLastPage(), 1);
    // The user switches to page 0, but bin size 0 makes OK refuse, so the remembered page stays 1.
    EXPECT_FALSE(world.Edit([](P&, A&, const Store& store) {
        store.Type(A::kBinSizeEdit, L"0");
        OSSetActivePageIndex(store.Dialog(), 0);
    }));
    EXPECT_EQ(world.opened, 1);
    EXPECT_EQ(GGraphHistogramOptsDlg::GetLastPage(), 1) << "a refused OK remembers nothing";
    EXPECT_TRUE(world.Edit([](P&, A&, const Store& store) { OSSetActivePageIndex(store.Dialog(), 0); }));
    EXPECT_EQ(OSLastHelpTopic(), GGraphHistogramOptsDlg::kGraphHelpPage);
    EXPECT_EQ(GGraphHistogramOptsDlg::GetLastPage(), 0);
    GGraphHistogramOptsDlg::SetLastPage(0);
}

// The graph page: a legend click decides the legend; the title and tick style apply.
TEST(HistogramGraphOptionsDialogTest, TheGraphPageAppliesLegendTitleAndTickStyle) {
    HistogramWorld world;
    // Read first so that the click reverses the legend whatever its default is.
    const bool legendBefore = GetSGUIGraphHistogramOptions(*world.histogram).m_showLegend;
    EXPECT_TRUE(world.Edit([&](P& graphPage, A&, const Store& store) {
        OSTriStateSetState(store.Dialog(), P::kLegendCheck, true, !legendBefore);
        graphPage.OnLegendClick();
        store.Type(P::kTitleEdit, L"Counts of position");
        graphPage.OnTitleChanged();
        // No handler is called for the tick style; it has to reach the record when Edit reads the
        // pages.
        OSSetPopupIndex(store.Dialog(), P::kMinorTickStylePopup, 2);
    }));
    const SGUIGraphHistogramOptions after = GetSGUIGraphHistogramOptions(*world.histogram);
    EXPECT_EQ(after.m_showLegend, !legendBefore);
    EXPECT_EQ(after.m_title, L"Counts of position");
    EXPECT_EQ(after.m_minorTickStyle, 2);
    // Three settings changed on one page still make a single undo step.
    EXPECT_EQ(world.w.brain->GetUndoCount(), 1u);
}

// Histograms counting different columns open with nothing ticked: an untouched tree leaves each its
// own columns (no question about an empty list), a ticked column decides the list for all.
TEST(HistogramGraphOptionsDialogTest, AnUndecidedColumnListStaysUndecidedUnlessTicked) {
    HistogramWorld world;
    for (const bool tick : {false, true}) {
        SCOPED_TRACE(tick ? "ticked" : "untouched");
        SGUIGraphHistogramOptions record = GetSGUIGraphHistogramOptions(*world.histogram);
        // Stands for several histograms that disagree, without building them. m_columns still
        // holds y, yet the tree must show nothing ticked.
        record.m_applyColumns = false;
        Store store(HistogramControls());
        A bins(store.Dialog(), &record);
        bins.SetControls();
        EXPECT_TRUE(store[A::kColumnTree].treeSelection.empty());
        if (tick)
            store[A::kColumnTree].treeSelection = {world.x->GetID()};
        // With an empty tree the flag stays off and the list keeps y; with x ticked the flag goes
        // on and the list becomes x alone.
        bins.GetControls();
        EXPECT_EQ(record.m_applyColumns, tick);
        EXPECT_EQ(record.m_columns,
                  tick ? std::vector<uint32_t>{world.x->GetID()} : std::vector<uint32_t>{world.y->GetID()});
    }
}
