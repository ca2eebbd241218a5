// The double Y axis options dialog, run by the page's own axis edit: a responder plays the user through
// the logic on a control store; OK applies the right axis block to the graph in one undo step.

#include "dialogs/analysis/HelperBoxOptionsTestSupport.h"

#include "core/GTextUtils_Convert.h"
#include "dialogs/graph/GDoubleYOptionsDlg.h"

#include <deque>

using helperboxoptions::BoxWorld;
using helperboxoptions::Controls;
using helperboxoptions::Store;

namespace {

using D = GDoubleYOptionsDlg;
constexpr int kYes = -8;
constexpr int kNo = -9;

const Controls kDoubleYControls = {
    {D::kDoubleYCheck, EControlKind::kTriState}, {D::kLabelEdit, EControlKind::kText},
    {D::kColumnTree, EControlKind::kColumnTree}, {D::kLogCheck, EControlKind::kTriState},
    {D::kAutoscalePopup, EControlKind::kPopup},  {D::kMinEdit, EControlKind::kText},
    {D::kMaxEdit, EControlKind::kText}};

// The box world's graph (Position against Time on the left) and a Pressure column to put on the right.
struct DoubleYWorld : BoxWorld {
    DoubleYWorld() {
        pressure = w.AddColumn(run, L"Pressure", {100, 101, 102, 103, 104, 105});
        w.brain->ClearUndoAndRedo();
    }
    // Runs the edit with the user's actions played on the dialog; answers whether the edit applied.
    bool Edit(const std::function<bool(D&, const Store&)>& user) {
        StScriptDialogs dialogs([&](const std::string& name, std::any record) {
            EXPECT_EQ(name, "OSDoubleYOptionsDialog");
            auto* options = std::any_cast<SGUIGraphCartesianMultiDlgOptions*>(record);
            Store store(kDoubleYControls);
            D dlg;
            dlg.Initialize(store.Dialog(), &options->m_RightYAxis, &options->m_YAxis);
            return user(dlg, store) && dlg.OnOK();
        });
        return page->EditGraphYAxisOptions({graph}, true);
    }
    SYAxisDlgOptions Right() { return GetSGUIGraphCartesianMultiDlgOptions(graph).m_RightYAxis; }
    GColumn* pressure = nullptr;
};

void Click(const Store& store, int32_t id, bool checked) {
    OSTriStateSetState(store.Dialog(), id, true, checked);
}

} // namespace

// What OK does with the right axis box and the ticked columns.
TEST(DoubleYOptionsDialogTest, OKTurnsTheRightAxisOnOnlyWithColumnsOfItsOwn) {
    struct {
        const char* what;
        bool on;
        int32_t columns; // 0 none ticked, 1 Pressure, 2 Position (already on the left)
        std::deque<int> answers;
        bool applied;
        const wchar_t* message; // the first box shown, null: none
        bool rightAfter;
    } const cases[] = {
        {"box left off", false, 0, {}, true, nullptr, false},
        {"Pressure on the right", true, 1, {}, true, nullptr, true},
        {"no column, Yes turns the axis off",
         true,
         0,
         {kYes},
         true,
         L"IDSX_ATLEAST_ONE_TRACE_TO_DISPLAY",
         false},
        {"no column, No stays open", true, 0, {kNo}, false, L"IDSX_ATLEAST_ONE_TRACE_TO_DISPLAY", false},
        {"a trace of the left axis", true, 2, {}, false, L"IDSX_SAME_TRACES", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        DoubleYWorld world;
        StScriptMessageBoxes boxes(c.answers);
        const bool applied = world.Edit([&](D& dlg, const Store& store) {
            EXPECT_FALSE(store[D::kDoubleYCheck].checked);
            EXPECT_FALSE(store[D::kLogCheck].enabled) << "log is the right axis's only";
            Click(store, D::kDoubleYCheck, c.on);
            dlg.OnDoubleYClick();
            EXPECT_EQ(store[D::kLabelEdit].enabled, c.on);
            EXPECT_EQ(store[D::kAutoscalePopup].enabled, c.on);
            EXPECT_EQ(store[D::kLogCheck].enabled, c.on);
            EXPECT_EQ(store[D::kColumnTree].enabled, c.on);
            if (c.columns == 1)
                store[D::kColumnTree].treeSelection = {world.pressure->GetID()};
            if (c.columns == 2)
                store[D::kColumnTree].treeSelection = {world.y->GetID()};
            return true;
        });
        EXPECT_EQ(applied, c.applied);
        if (c.message == nullptr) {
            EXPECT_TRUE(boxes.Requests().empty());
        } else {
            ASSERT_EQ(boxes.Requests().size(), 1u) << "one question or refusal for one OK";
            EXPECT_EQ(boxes.Requests().front().message, GetStringByKey(c.message));
        }
        // The right axis off as it was: an OK that changed nothing leaves no step.
        EXPECT_EQ(world.w.brain->GetUndoCount(), c.applied && c.rightAfter ? 1u : 0u);
        const SYAxisDlgOptions right = world.Right();
        EXPECT_EQ(right.m_RightAxis, c.rightAfter);
        if (c.rightAfter)
            EXPECT_EQ(right.m_ColumnIDs, std::vector<int32_t>{static_cast<int32_t>(world.pressure->GetID())});
    }
}

// Unchecking the right axis empties the tree and unchecks the log box, and OK then checks nothing.
TEST(DoubleYOptionsDialogTest, TurningTheAxisOffClearsItsColumnsAndLog) {
    DoubleYWorld world;
    world.graph->AddYColumn(world.pressure->GetID(), 0);
    SGUIGraphCartesianMultiDlgOptions r = GetSGUIGraphCartesianMultiDlgOptions(world.graph);
    r.m_YAxis.m_ColumnIDs = {static_cast<int32_t>(world.y->GetID())};
    r.m_RightYAxis.m_ColumnIDs = {static_cast<int32_t>(world.pressure->GetID())};
    r.m_RightYAxis.m_RightAxis = true;
    r.m_RightYAxis.m_Log = true;
    r.m_RightYAxis.m_Min = 1.0;
    r.m_RightYAxis.m_Max = 1000.0;
    SetSGUIGraphCartesianMultiDlgOptions(world.graph, r);
    ASSERT_TRUE(world.Right().m_RightAxis);
    world.w.brain->ClearUndoAndRedo();
    StScriptMessageBoxes boxes;
    EXPECT_TRUE(world.Edit([&](D& dlg, const Store& store) {
        EXPECT_TRUE(store[D::kDoubleYCheck].checked);
        EXPECT_TRUE(store[D::kLogCheck].checked);
        EXPECT_TRUE(store[D::kLogCheck].enabled);
        EXPECT_EQ(store[D::kColumnTree].treeSelection, std::vector<uint32_t>{world.pressure->GetID()});
        Click(store, D::kDoubleYCheck, false);
        dlg.OnDoubleYClick();
        EXPECT_TRUE(store[D::kColumnTree].treeSelection.empty());
        EXPECT_FALSE(store[D::kLogCheck].checked);
        EXPECT_FALSE(store[D::kLogCheck].enabled);
        return true;
    }));
    EXPECT_TRUE(boxes.Requests().empty());
    EXPECT_FALSE(world.Right().m_RightAxis);
    EXPECT_EQ(world.w.brain->GetUndoCount(), 1u);
}

// Opened on a graph whose right axis is off, the axis's own fields take no input (what was typed there
// would be dropped on OK); turning the axis on opens them.
TEST(DoubleYOptionsDialogTest, TheRightAxisFieldsTakeInputOnlyWhileTheAxisIsOn) {
    DoubleYWorld world;
    ASSERT_FALSE(world.Right().m_RightAxis);
    EXPECT_FALSE(world.Edit([&](D& dlg, const Store& store) {
        EXPECT_FALSE(store[D::kDoubleYCheck].checked);
        for (int32_t id : {D::kLabelEdit, D::kAutoscalePopup, D::kLogCheck, D::kMinEdit, D::kMaxEdit})
            EXPECT_FALSE(store[id].enabled) << id;
        Click(store, D::kDoubleYCheck, true);
        dlg.OnDoubleYClick();
        for (int32_t id : {D::kLabelEdit, D::kAutoscalePopup, D::kLogCheck})
            EXPECT_TRUE(store[id].enabled) << id;
        return false;
    }));
}

// Each scale shows the limits last typed for it; a limit that does not read is refused on OK with a
// message, and the axis stays as it was.
TEST(DoubleYOptionsDialogTest, LimitsAreRememberedPerScaleAndUnreadableTextIsRefused) {
    DoubleYWorld world;
    // Pressure alone on the right: the limits read in its number format.
    SGUIGraphCartesianMultiDlgOptions r = GetSGUIGraphCartesianMultiDlgOptions(world.graph);
    r.m_YAxis.m_ColumnIDs = {static_cast<int32_t>(world.y->GetID())};
    r.m_RightYAxis.m_ColumnIDs = {static_cast<int32_t>(world.pressure->GetID())};
    r.m_RightYAxis.m_RightAxis = true;
    SetSGUIGraphCartesianMultiDlgOptions(world.graph, r);
    world.w.brain->ClearUndoAndRedo();
    const SYAxisDlgOptions before = world.Right();
    StScriptMessageBoxes boxes;
    EXPECT_FALSE(world.Edit([&](D& dlg, const Store& store) {
        Click(store, D::kDoubleYCheck, true);
        dlg.OnDoubleYClick();
        OSSetPopupIndex(store.Dialog(), D::kAutoscalePopup, 2);
        dlg.UpdateLimitControls();
        EXPECT_TRUE(store[D::kMinEdit].enabled);
        store.Type(D::kMinEdit, L"5");
        dlg.OnMinChanged();
        store.Type(D::kMaxEdit, L"50");
        dlg.OnMaxChanged();
        const auto setLog = [&](bool on) {
            Click(store, D::kLogCheck, on);
            dlg.OnLogClick();
            return std::make_pair(store[D::kMinEdit].text, store[D::kMaxEdit].text);
        };
        EXPECT_EQ(setLog(true), std::make_pair(std::wstring(L"1"), std::wstring(L"1000000")));
        EXPECT_EQ(setLog(false), std::make_pair(std::wstring(L"5"), std::wstring(L"50")));
        store.Type(D::kMinEdit, L"12abc");
        dlg.OnMinChanged();
        store[D::kColumnTree].treeSelection = {world.pressure->GetID()};
        return true;
    }));
    EXPECT_EQ(boxes.Requests().size(), 1u) << "12abc is no number: OK says so";
    const SYAxisDlgOptions right = world.Right();
    EXPECT_EQ(right.m_Autoscale, before.m_Autoscale);
    EXPECT_DOUBLE_EQ(right.m_Max, before.m_Max);
    EXPECT_DOUBLE_EQ(right.m_Min, before.m_Min);
}
