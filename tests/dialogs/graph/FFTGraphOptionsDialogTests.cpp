// The FFT graph options dialog logic on a control store: the checks on OK in their order (limits, log
// scales, the selected region in each column's base, one column that is the base itself), the boxes
// and the tree it fills, and the page's FFT options edit with the logic played by a responder.

#include "dialogs/analysis/HelperBoxOptionsTestSupport.h"

#include "core/GMessenger.h"
#include "dialogs/graph/GGraphFFTOptionsDlg.h"
#include "page/graph/GUIGraphFFT.h"

#include <deque>

using helperboxoptions::BoxWorld;
using helperboxoptions::Controls;
using helperboxoptions::Store;

namespace {

using F = GGraphFFTOptionsDlg;
constexpr int kYes = -8;
constexpr int kNo = -9;

Controls FFTControls() {
    Controls controls;
    for (int32_t id :
         {F::kTitleEdit, F::kRegionStartEdit, F::kRegionEndEdit, F::kFrequencyLabelEdit, F::kFrequencyMinEdit,
          F::kFrequencyMaxEdit, F::kAmplitudeLabelEdit, F::kAmplitudeMinEdit, F::kAmplitudeMaxEdit})
        controls.emplace_back(id, EControlKind::kText);
    for (int32_t id : {F::kLegendCheck, F::kPeakFrequencyCheck, F::kHighPassCheck, F::kWindowCheck,
                       F::kSelectedRegionCheck, F::kFrequencyLogCheck, F::kAmplitudeLogCheck})
        controls.emplace_back(id, EControlKind::kTriState);
    for (int32_t id :
         {F::kTitleColorPopup, F::kBaseColumnPopup, F::kFrequencyScalingPopup, F::kAmplitudeScalingPopup,
          F::kMajorTickStylePopup, F::kMajorTickColorPopup, F::kMinorTickStylePopup, F::kMinorTickColorPopup})
        controls.emplace_back(id, EControlKind::kPopup);
    for (int32_t id : {F::kTitleColorSwatch, F::kMajorTickColorSwatch, F::kMinorTickColorSwatch})
        controls.emplace_back(id, EControlKind::kColorButton);
    controls.emplace_back(F::kColumnTree, EControlKind::kColumnTree);
    return controls;
}

// Run 1 (Time 0 to 10 s by 2, Position) from the box world, Run 2 with Time (0 to 15 s by 5) and Light, and a
// Notes data set with no Time column.
struct FFTWorld : BoxWorld {
    FFTWorld() {
        GDataSet* run2 = w.NewSet(L"Run 2");
        time2 = w.AddColumn(run2, L"Time", {0, 5, 10, 15});
        time2->SetUnits(L"s");
        light2 = w.AddColumn(run2, L"Light", {5, 6, 7, 8});
        notes = w.NewSet(L"Notes");
        count = w.AddColumn(notes, L"Count", {1, 2, 3});
        w.brain->ClearUndoAndRedo();
    }
    SGUIGraphFFTOptions Record() const {
        SGUIGraphFFTOptions r;
        r.m_baseColumnName = L"Time (s)";
        r.m_columns = {y->GetID()};
        r.m_xAutoscaleMode = 3;
        r.m_xMin = 0.0;
        r.m_xMax = 50.0;
        r.m_yAutoscaleMode = 3;
        r.m_yMin = 0.0;
        r.m_yMax = 10.0;
        return r;
    }
    GColumn* time2 = nullptr;
    GColumn* light2 = nullptr;
    GDataSet* notes = nullptr;
    GColumn* count = nullptr;
};

// One OK: the user's changes on the store, the answers to the questions; what OK answered, the first
// message shown and the focus.
struct SOutcome {
    bool ok;
    std::wstring message;
    int32_t focus;
};
SOutcome PressOK(SGUIGraphFFTOptions& record, const std::function<void(F&, const Store&)>& user,
                 std::deque<int> answers = {}) {
    Store store(FFTControls());
    F dlg;
    dlg.Initialize(store.Dialog(), &record);
    user(dlg, store);
    StScriptMessageBoxes boxes(std::move(answers));
    SOutcome outcome{dlg.OnOK(), L"", OSFocusedControl(store.Dialog())};
    if (!boxes.Requests().empty())
        outcome.message = boxes.Requests().front().message;
    return outcome;
}

// A message as shown: a question about a column names the base "Time (s)" of the record.
std::wstring Shown(const wchar_t* key) {
    return ReplaceAllInString(GetStringByKey(key), GetStringByKey(L"IDSX_FFT_NO_BASE_WARNING_SUB"),
                              L"Time (s)");
}

} // namespace

TEST(FFTGraphOptionsDialogTest, OKChecksLimitsLogScalesRegionAndBaseInOrder) {
    FFTWorld world;
    const uint32_t position = world.y->GetID();
    struct {
        const char* what;
        std::function<void(F&, const Store&)> user;
        std::vector<uint32_t> columns; // ticked in the tree
        std::deque<int> answers;
        bool ok;
        const wchar_t* message; // null: none shown
        int32_t focus;
    } const cases[] = {
        {"untouched", [](F&, const Store&) {}, {position}, {}, true, nullptr, 0},
        {"equal frequency limits",
         [](F& d, const Store& s) {
             OSSetPopupIndex(s.Dialog(), F::kFrequencyScalingPopup, 2);
             d.OnFrequencyScalingChanged();
             s.Type(F::kFrequencyMinEdit, L"5");
             s.Type(F::kFrequencyMaxEdit, L"5");
         },
         {position},
         {},
         false,
         L"IDSX_BAD_AXISMINMAX",
         F::kFrequencyMinEdit},
        {"a minimum above the maximum passes",
         [](F&, const Store& s) {
             OSSetPopupIndex(s.Dialog(), F::kFrequencyScalingPopup, 2);
             s.Type(F::kFrequencyMinEdit, L"9");
             s.Type(F::kFrequencyMaxEdit, L"5");
         },
         {position},
         {},
         true,
         nullptr,
         0},
        {"log frequency with automatic scaling",
         [](F& d, const Store& s) {
             OSSetPopupIndex(s.Dialog(), F::kFrequencyScalingPopup, 1);
             OSTriStateSetState(s.Dialog(), F::kFrequencyLogCheck, true, true);
             d.OnFrequencyLogClick();
         },
         {position},
         {},
         false,
         L"IDSX_BAD_LOG_AUTOSCALE",
         F::kFrequencyScalingPopup},
        {"log amplitude from 0",
         [](F& d, const Store& s) {
             OSSetPopupIndex(s.Dialog(), F::kAmplitudeScalingPopup, 2);
             OSTriStateSetState(s.Dialog(), F::kAmplitudeLogCheck, true, true);
             d.OnAmplitudeLogClick();
             s.Type(F::kAmplitudeMinEdit, L"0");
         },
         {position},
         {},
         false,
         L"IDSX_BAD_LOGAXISMINMAX",
         F::kAmplitudeMinEdit},
        {"log amplitude to 0",
         [](F& d, const Store& s) {
             OSSetPopupIndex(s.Dialog(), F::kAmplitudeScalingPopup, 2);
             OSTriStateSetState(s.Dialog(), F::kAmplitudeLogCheck, true, true);
             d.OnAmplitudeLogClick();
             s.Type(F::kAmplitudeMaxEdit, L"0");
         },
         {position},
         {},
         false,
         L"IDSX_BAD_LOGAXISMINMAX",
         F::kAmplitudeMaxEdit},
        {"a region inside the run",
         [](F& d, const Store& s) {
             OSSetCheckState(s.Dialog(), F::kSelectedRegionCheck, true);
             d.OnSelectedRegionClick();
             s.Type(F::kRegionStartEdit, L"2");
             s.Type(F::kRegionEndEdit, L"8");
         },
         {position},
         {},
         true,
         nullptr,
         0},
        {"a region starting after its end",
         [](F&, const Store& s) {
             OSSetCheckState(s.Dialog(), F::kSelectedRegionCheck, true);
             s.Type(F::kRegionStartEdit, L"8");
             s.Type(F::kRegionEndEdit, L"2");
         },
         {position},
         {},
         false,
         L"IDSX_BAD_SELECTED_REGION_FROM_TO",
         F::kRegionStartEdit},
        {"a region starting where it ends",
         [](F&, const Store& s) {
             OSSetCheckState(s.Dialog(), F::kSelectedRegionCheck, true);
             s.Type(F::kRegionStartEdit, L"4");
             s.Type(F::kRegionEndEdit, L"4");
         },
         {position},
         {},
         false,
         L"IDSX_BAD_SELECTED_REGION_FROM_TO",
         F::kRegionStartEdit},
        {"a region start that is no number",
         [](F&, const Store& s) {
             OSSetCheckState(s.Dialog(), F::kSelectedRegionCheck, true);
             s.Type(F::kRegionStartEdit, L"2abc");
             s.Type(F::kRegionEndEdit, L"8");
         },
         {position},
         {},
         false,
         L"IDSX_BAD_SELECTED_REGION_FROM",
         F::kRegionStartEdit},
        {"the region checked in the second column's own base",
         [](F&, const Store& s) {
             OSSetCheckState(s.Dialog(), F::kSelectedRegionCheck, true);
             s.Type(F::kRegionStartEdit, L"1"); // rows 1 to 2 in Run 1, row 1 to row 1 in Run 2
             s.Type(F::kRegionEndEdit, L"4");
         },
         {position, world.light2->GetID()},
         {},
         false,
         L"IDSX_BAD_SELECTED_REGION_FROM_TO",
         F::kRegionStartEdit},
        {"one column that is the base, No",
         [](F&, const Store&) {},
         {world.x->GetID()},
         {kNo},
         false,
         L"IDSX_SAME_BASETRACENAMES",
         F::kColumnTree},
        {"one column that is the base, Yes",
         [](F&, const Store&) {},
         {world.x->GetID()},
         {kYes},
         true,
         L"IDSX_SAME_BASETRACENAMES",
         0},
        {"no column, Yes skips the limit checks",
         [](F&, const Store& s) {
             OSSetPopupIndex(s.Dialog(), F::kFrequencyScalingPopup, 2);
             s.Type(F::kFrequencyMinEdit, L"5");
             s.Type(F::kFrequencyMaxEdit, L"5");
         },
         {},
         {kYes},
         true,
         L"IDSX_FFT_NO_FFT_CHOSEN",
         0},
        {"no column, No",
         [](F&, const Store&) {},
         {},
         {kNo},
         false,
         L"IDSX_FFT_NO_FFT_CHOSEN",
         F::kColumnTree},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        SGUIGraphFFTOptions record = world.Record();
        const SOutcome outcome = PressOK(
            record,
            [&](F& d, const Store& s) {
                c.user(d, s);
                s[F::kColumnTree].treeSelection = c.columns;
            },
            c.answers);
        EXPECT_EQ(outcome.ok, c.ok);
        EXPECT_EQ(outcome.message, c.message != nullptr ? Shown(c.message) : std::wstring());
        if (c.focus != 0)
            EXPECT_EQ(outcome.focus, c.focus);
    }
}

// A column whose data set has no base column has no region to check: the check is skipped with a
// trace, and the question about the base still comes.
TEST(FFTGraphOptionsDialogTest, AColumnWithoutABaseSkipsItsRegionCheck) {
    FFTWorld world;
    StRecordAssertions assertions;
    TraceCapture trace;
    SGUIGraphFFTOptions record = world.Record();
    const SOutcome outcome = PressOK(record,
                                     [&](F&, const Store& s) {
                                         OSSetCheckState(s.Dialog(), F::kSelectedRegionCheck, true);
                                         s.Type(F::kRegionStartEdit, L"8");
                                         s.Type(F::kRegionEndEdit, L"2");
                                         s[F::kColumnTree].treeSelection = {world.count->GetID()};
                                     },
                                     {kYes});
    EXPECT_TRUE(outcome.ok);
    EXPECT_EQ(outcome.message, Shown(L"IDSX_FFT_COLUMN_WITHOUT_BASE"));
    EXPECT_TRUE(assertions.Failures().empty());
    EXPECT_NE(trace.Text().find(L"not checked"), std::wstring::npos);
}

// A column ticked beside others whose data set has no base is asked about as a lone one is: answered
// No, the window stays open on the tree; it is never left out of the graph without a word.
TEST(FFTGraphOptionsDialogTest, AColumnWithoutABaseAmongOthersIsAskedAbout) {
    FFTWorld world;
    for (const int answer : {kNo, kYes}) {
        SCOPED_TRACE(answer == kYes ? "continued" : "not continued");
        SGUIGraphFFTOptions record = world.Record();
        record.m_applyBaseColumnName = true;
        record.m_applyColumns = true;
        const SOutcome outcome =
            PressOK(record,
                    [&](F&, const Store& s) {
                        s[F::kColumnTree].treeSelection = {world.y->GetID(), world.count->GetID()};
                    },
                    {answer});
        EXPECT_EQ(outcome.ok, answer == kYes);
        EXPECT_EQ(outcome.message, Shown(L"IDSX_FFT_COLUMN_WITHOUT_BASE"));
        if (answer == kNo)
            EXPECT_EQ(outcome.focus, F::kColumnTree);
    }
    // Columns that each have a base beside them, in two data sets, pass without a question.
    SGUIGraphFFTOptions record = world.Record();
    record.m_applyBaseColumnName = true;
    record.m_applyColumns = true;
    const SOutcome outcome = PressOK(record, [&](F&, const Store& s) {
        s[F::kColumnTree].treeSelection = {world.y->GetID(), world.light2->GetID()};
    });
    EXPECT_TRUE(outcome.ok);
    EXPECT_TRUE(outcome.message.empty());
}

// Numbers that do not read leave their settings undecided, so the graphs keep theirs; unchecking the
// legend disables the peak frequency.
TEST(FFTGraphOptionsDialogTest, UnreadableNumbersStayUndecidedAndTheLegendGatesThePeak) {
    FFTWorld world;
    SGUIGraphFFTOptions record = world.Record();
    record.m_showLegend = true;
    const SOutcome outcome = PressOK(record, [&](F& d, const Store& s) {
        EXPECT_TRUE(s[F::kPeakFrequencyCheck].enabled);
        OSTriStateSetState(s.Dialog(), F::kLegendCheck, true, false);
        d.OnLegendClick();
        EXPECT_FALSE(s[F::kPeakFrequencyCheck].enabled);
        s.Type(F::kAmplitudeMinEdit, L"12abc");
        s.Type(F::kFrequencyMaxEdit, L"");
        s.Type(F::kAmplitudeLabelEdit, L"");
        s[F::kColumnTree].treeSelection = {world.y->GetID()};
    });
    EXPECT_TRUE(outcome.ok);
    EXPECT_FALSE(record.m_applyYMin);
    EXPECT_FALSE(record.m_applyXMax);
    EXPECT_TRUE(record.m_applyXMin);
    EXPECT_FALSE(record.m_showLegend);
}

// The tree opens on ordinary data sets; after the base changes it offers histogram data sets too,
// never FFT ones.
TEST(FFTGraphOptionsDialogTest, TheTreeTakesHistogramDataSetsOnlyAfterTheBaseChanges) {
    FFTWorld world;
    GDataSet* histogram = world.w.NewSet(L"Histogram");
    histogram->m_bHistogram = true;
    world.w.AddColumn(histogram, L"Count", {1});
    GDataSet* fft = world.w.NewSet(L"FFT");
    fft->m_bFFT = true;
    world.w.AddColumn(fft, L"Count", {1});
    SGUIGraphFFTOptions record = world.Record();
    record.m_baseColumnName = L"Count";
    Store store(FFTControls());
    F dlg;
    dlg.Initialize(store.Dialog(), &record);
    const auto has = [&](const GDataSet* set) {
        const std::vector<uint32_t>& sets = store[F::kColumnTree].treeDataSets;
        return std::find(sets.begin(), sets.end(), set->GetID()) != sets.end();
    };
    EXPECT_TRUE(has(world.notes));
    EXPECT_FALSE(has(histogram));
    EXPECT_FALSE(has(fft));
    EXPECT_EQ(store[F::kColumnTree].treeSelection, std::vector<uint32_t>{world.y->GetID()});
    dlg.OnBaseColumnChanged();
    EXPECT_TRUE(has(histogram));
    EXPECT_FALSE(has(fft));
}

// The tree offers only what can be transformed: for every base the popup offers, the data sets that
// hold a column of that name, whether one data set holds it or several.
TEST(FFTGraphOptionsDialogTest, TheTreeOffersOnlyTheDataSetsHoldingTheBase) {
    FFTWorld world;
    SGUIGraphFFTOptions record = world.Record();
    Store store(FFTControls());
    F dlg;
    dlg.Initialize(store.Dialog(), &record);
    const std::vector<std::wstring> names = store[F::kBaseColumnPopup].items;
    ASSERT_GE(names.size(), 3u); // Time (s) in two data sets, Position (m) and Count in one each
    for (size_t index = 0; index < names.size(); ++index) {
        SCOPED_TRACE(names[index]);
        OSSetPopupIndex(store.Dialog(), F::kBaseColumnPopup, static_cast<int32_t>(index));
        dlg.OnBaseColumnChanged();
        std::vector<uint32_t> holding;
        for (GStdObject* child : world.w.world->GetChildList())
            if (auto* set = dynamic_cast<GDataSet*>(child))
                if (set->GetColumnByNameWithUnits(names[index]) != nullptr)
                    holding.push_back(set->GetID());
        EXPECT_EQ(store[F::kColumnTree].treeDataSets, holding);
    }
}

// Choosing the base again refills the tree but keeps the column ticked to transform: OK goes through
// without a warning and hands that column back.
TEST(FFTGraphOptionsDialogTest, ChoosingTheBaseKeepsTheTickedColumn) {
    FFTWorld world;
    for (const int32_t base : {0, 1}) {
        SCOPED_TRACE(base);
        SGUIGraphFFTOptions record = world.Record();
        const SOutcome outcome = PressOK(record, [&](F& d, const Store& s) {
            OSSetPopupIndex(s.Dialog(), F::kBaseColumnPopup, base);
            d.OnBaseColumnChanged();
            OSSetPopupIndex(s.Dialog(), F::kBaseColumnPopup, 0);
            d.OnBaseColumnChanged();
        });
        EXPECT_TRUE(outcome.ok);
        EXPECT_EQ(outcome.message, L"");
        EXPECT_EQ(record.m_columns, std::vector<uint32_t>{world.y->GetID()});
        EXPECT_EQ(record.m_baseColumnName, L"Time (s)");
    }
}

// The page's FFT options edit through the logic: what the user turned off applies in one undo step.
TEST(FFTGraphOptionsDialogTest, ThePagesEditAppliesTheDialogInOneUndoStep) {
    FFTWorld world;
    auto* graph = new GUIGraphFFT(world.page);
    world.page->InsertObject(graph);
    graph->Message(258, nullptr);
    DeliverAllPendingMessages();
    world.w.brain->ClearUndoAndRedo();
    const bool windowBefore = graph->mWindow;
    StScriptDialogs dialogs([&](const std::string& name, std::any record) {
        EXPECT_EQ(name, "OSGraphFFTOptionsDialog");
        Store store(FFTControls());
        F dlg;
        dlg.Initialize(store.Dialog(), std::any_cast<SGUIGraphFFTOptions*>(record));
        OSTriStateSetState(store.Dialog(), F::kWindowCheck, true, !windowBefore);
        dlg.OnWindowClick();
        store.Type(F::kTitleEdit, L"Spectrum");
        dlg.OnTitleChanged();
        return dlg.OnOK();
    });
    StScriptMessageBoxes boxes({kYes, kYes});
    EXPECT_TRUE(world.page->EditGraphFFTOptions({graph}));
    EXPECT_EQ(graph->mWindow, !windowBefore);
    EXPECT_EQ(world.w.brain->GetUndoCount(), 1u);
}

// Graphs on different bases open with no base chosen: an untouched OK leaves each its own base, a
// base the user chooses decides it for all.
TEST(FFTGraphOptionsDialogTest, AnUndecidedBaseStaysUndecidedUnlessChosen) {
    FFTWorld world;
    for (const bool choose : {false, true}) {
        SCOPED_TRACE(choose ? "chosen" : "untouched");
        SGUIGraphFFTOptions record = world.Record();
        record.m_applyBaseColumnName = false;
        int32_t shown = 0;
        const SOutcome outcome = PressOK(record,
                                         [&](F& d, const Store& s) {
                                             shown = OSGetPopupIndex(s.Dialog(), F::kBaseColumnPopup);
                                             if (choose) {
                                                 OSSetPopupIndex(s.Dialog(), F::kBaseColumnPopup, 0);
                                                 d.OnBaseColumnChanged();
                                             }
                                             s[F::kColumnTree].treeSelection = {world.y->GetID()};
                                         },
                                         {kYes, kYes, kYes});
        EXPECT_EQ(shown, -1);
        EXPECT_EQ(record.m_applyBaseColumnName, choose);
    }
}
