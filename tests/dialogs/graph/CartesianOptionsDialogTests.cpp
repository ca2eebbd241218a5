// The Cartesian graph options dialog (graph page, axes page and the shell's OK), run by the page's own
// option edit on graphs of the golden documents: a responder plays the user through the three logics
// on a control store.

#include "dialogs/analysis/HelperBoxOptionsTestSupport.h"

#include "dialogs/GDialogs.h"
#include "dialogs/graph/GGraphCartesianAxesPanel.h"
#include "dialogs/graph/GGraphCartesianOptsDlg.h"
#include "dialogs/graph/GGraphCartesianOptsPanel.h"

#include <limits>

using helperboxoptions::BoxWorld;
using helperboxoptions::Store;

namespace {

using P = GGraphCartesianOptsPanel;
using A = GGraphCartesianAxesPanel;
using Record = SGUIGraphCartesianMultiDlgOptions;

helperboxoptions::Controls CartesianControls() {
    helperboxoptions::Controls controls;
    for (int32_t id : std::initializer_list<int32_t>{
             P::kAddNewDataBox, P::kBarGraphBox, P::kConnectingLinesBox, P::kRainbowBox, P::kInterpolateBox,
             P::kBaseErrorBarsBox, P::kCursorStatusBox, P::kLegendBox, P::kPointProtectorsBox,
             P::kTraceErrorBarsBox, A::kXLogBox, A::kShowAllBox, A::kLeftLogBox, A::kDoubleYBox,
             A::kRightLogBox})
        controls.emplace_back(id, EControlKind::kTriState);
    for (int32_t id :
         std::initializer_list<int32_t>{P::kTitleColorPopup, P::kMajorTickColorPopup, P::kMinorTickColorPopup,
                                        P::kMajorTickStylePopup, P::kMinorTickStylePopup, A::kXColumnPopup,
                                        A::kXMode, A::kRotationPopup, A::kLeftMode, A::kRightMode})
        controls.emplace_back(id, EControlKind::kPopup);
    for (int32_t id : std::initializer_list<int32_t>{P::kTitleColorSwatch, P::kMajorTickColorSwatch,
                                                     P::kMinorTickColorSwatch})
        controls.emplace_back(id, EControlKind::kColorButton);
    for (int32_t id : std::initializer_list<int32_t>{
             P::kTitleEdit, A::kXMinEdit, A::kXMaxEdit, A::kXMinCaption, A::kXMaxCaption, A::kLeftLabelEdit,
             A::kLeftMinEdit, A::kLeftMaxEdit, A::kRightLabelEdit, A::kRightMinEdit, A::kRightMaxEdit,
             A::kRightLabelCaption, A::kRightTreeCaption, A::kRightModeCaption, A::kRightMinCaption,
             A::kRightMaxCaption})
        controls.emplace_back(id, EControlKind::kText);
    controls.emplace_back(A::kLeftTree, EControlKind::kColumnTree);
    controls.emplace_back(A::kRightTree, EControlKind::kColumnTree);
    return controls;
}

// One showing of the dialog: its store and its three logics, opened as the window opens them.
struct Showing {
    explicit Showing(Record* record) : store(CartesianControls()) {
        shell.Initialize(store.Dialog(), record);
        graph.Initialize(store.Dialog(), record);
        axes.Initialize(store.Dialog(), record);
        graph.SetControls();
        axes.SetControls();
    }
    // Clicks a tri-state box as the user does: a mixed box becomes checked, a definite one toggles.
    void Click(int32_t id) {
        SControlState& box = store[id];
        box.checked = box.definite ? !box.checked : true;
    }
    // OK as the window runs it: both pages read back, then the shell decides.
    bool OK() {
        graph.GetControls();
        axes.GetControls();
        return shell.OnOK();
    }
    Store store;
    GGraphCartesianOptsDlg shell;
    GGraphCartesianOptsPanel graph;
    GGraphCartesianAxesPanel axes;
};

// Runs the page's edit on the graphs; the user acts on the showing and answers whether to press OK.
bool Edit(BoxWorld& world, const std::vector<GUIObject*>& graphs, const std::function<bool(Showing&)>& user) {
    StScriptDialogs dialogs([&](const std::string& name, std::any record) {
        EXPECT_EQ(name, "OSGraphCartesianOptionsDialog");
        Showing showing(std::any_cast<Record*>(record));
        return user(showing) && showing.OK();
    });
    return world.page->EditGraphCartesianOptions(graphs);
}

Record Options(GUIGraphCartesian* graph) {
    return GetSGUIGraphCartesianMultiDlgOptions(graph);
}

// A graph of the current page by its ID: undo rebuilds the page and its objects.
GUIGraphCartesian* GraphByID(BoxWorld& world, uint32_t id) {
    for (GStdObject* child : world.w.brain->GetDocument()->GetCurrentPage()->GetChildList())
        if (child->GetID() == id)
            return dynamic_cast<GUIGraphCartesian*>(child);
    return nullptr;
}

void Change(GUIGraphCartesian* graph, const std::function<void(Record&)>& change) {
    Record record = Options(graph);
    change(record);
    SetSGUIGraphCartesianMultiDlgOptions(graph, record);
}

// The world's graph beside the graph of a golden page, plotting the world's columns.
struct FixtureGraphs {
    explicit FixtureGraphs(const char* fixture) {
        const std::string bytes = ReadTestFile(FixturePath(std::string("graph/") + fixture));
        std::wistringstream in(std::wstring(bytes.begin(), bytes.end()));
        GFileIO reader(in);
        ClearObjectIDRemapping();
        EXPECT_EQ(reader.GetNextTag(), kTagPage);
        world.page->ReadFromFile(reader);
        ApplyObjectIDRemapping();
        for (GStdObject* child : world.page->GetChildList())
            if (auto* graph = dynamic_cast<GUIGraphCartesian*>(child);
                graph != nullptr && graph != world.graph)
                golden = graph;
        EXPECT_NE(golden, nullptr);
        if (golden != nullptr) {
            golden->SetXColumn(world.x->GetID(), true);
            golden->AddYColumn(world.y->GetID(), 0);
        }
        world.w.brain->ClearUndoAndRedo();
    }
    BoxWorld world;
    GUIGraphCartesian* golden = nullptr;
};

} // namespace

// Graphs that differ open mixed and keep their own values unless the user decides; the bar graph box
// decides lines and point markers off for every graph; each edit is one undo step.
TEST(CartesianOptionsDialogTest, GraphsThatDifferOpenMixedAndKeepTheirsUnlessDecided) {
    struct {
        const char* what;
        int32_t click; // 0: none
        bool aLegend, bLegend, lines, aMarkers, bMarkers, bars;
    } const cases[] = {
        {"untouched", 0, false, true, true, false, true, false},
        {"legend clicked", P::kLegendBox, true, true, true, false, true, false},
        {"bar graph clicked", P::kBarGraphBox, false, true, false, false, false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        FixtureGraphs f("two_runs.ckdx");
        ASSERT_NE(f.golden, nullptr);
        GUIGraphCartesian* a = f.golden;
        GUIGraphCartesian* b = f.world.graph;
        Change(a, [](Record& r) {
            r.m_Legend = false;
            r.m_ConnectLines = true;
            r.m_PointProtectors = false;
        });
        Change(b, [](Record& r) {
            r.m_Legend = true;
            r.m_ConnectLines = true;
            r.m_PointProtectors = true;
        });
        f.world.w.brain->ClearUndoAndRedo();
        EXPECT_TRUE(Edit(f.world, {a, b}, [&](Showing& s) {
            EXPECT_FALSE(s.store[P::kLegendBox].definite);
            EXPECT_FALSE(s.store[P::kPointProtectorsBox].definite);
            EXPECT_TRUE(s.store[P::kConnectingLinesBox].definite);
            EXPECT_TRUE(s.store[P::kConnectingLinesBox].checked);
            if (c.click != 0) {
                s.Click(c.click);
                s.graph.OnTriStateClick(c.click);
            }
            return true;
        }));
        EXPECT_EQ(f.world.w.brain->GetUndoCount(), 1u);
        const Record afterA = Options(a);
        const Record afterB = Options(b);
        EXPECT_EQ(afterA.m_Legend, c.aLegend);
        EXPECT_EQ(afterB.m_Legend, c.bLegend);
        EXPECT_EQ(afterA.m_ConnectLines, c.lines);
        EXPECT_EQ(afterB.m_ConnectLines, c.lines);
        EXPECT_EQ(afterA.m_PointProtectors, c.aMarkers);
        EXPECT_EQ(afterB.m_PointProtectors, c.bMarkers);
        EXPECT_EQ(afterA.m_BarGraph, c.bars);
        EXPECT_EQ(afterB.m_BarGraph, c.bars);
        const uint32_t aID = a->GetID();
        const uint32_t bID = b->GetID();
        f.world.w.brain->DoAppUndo();
        a = GraphByID(f.world, aID);
        b = GraphByID(f.world, bID);
        ASSERT_TRUE(a != nullptr && b != nullptr);
        EXPECT_FALSE(Options(a).m_Legend);
        EXPECT_TRUE(Options(b).m_Legend);
        EXPECT_TRUE(Options(b).m_PointProtectors);
        EXPECT_TRUE(Options(a).m_ConnectLines);
        EXPECT_FALSE(Options(b).m_BarGraph);
    }
}

// Limits the graphs differ in open empty and stay each graph's own; a typed one applies to all.
TEST(CartesianOptionsDialogTest, AnXLimitTheGraphsDifferInStaysTheirsUnlessTyped) {
    FixtureGraphs f("two_runs.ckdx");
    ASSERT_NE(f.golden, nullptr);
    for (GUIGraphCartesian* graph : {f.golden, f.world.graph})
        Change(graph, [&](Record& r) {
            r.m_XAxis.m_Autoscale = 2;
            r.m_XAxis.m_Min = 0.0;
            r.m_XAxis.m_Max = graph == f.golden ? 10.0 : 20.0;
        });
    for (const wchar_t* typed : {L"", L"15"}) {
        SCOPED_TRACE(typed);
        EXPECT_TRUE(Edit(f.world, {f.golden, f.world.graph}, [&](Showing& s) {
            EXPECT_EQ(s.store[A::kXMaxEdit].text, L"");
            EXPECT_EQ(s.store[A::kXMinEdit].text, L"0");
            s.store.Type(A::kXMaxEdit, typed);
            s.axes.OnXMaxChanged();
            return true;
        }));
        EXPECT_DOUBLE_EQ(Options(f.golden).m_XAxis.m_Max, *typed ? 15.0 : 10.0);
        EXPECT_DOUBLE_EQ(Options(f.world.graph).m_XAxis.m_Max, *typed ? 15.0 : 20.0);
    }
}

// A limit typed equal to the other limit of its axis makes no scale: OK is refused on the field typed
// in, whichever of the two it is, with a message naming it and the other limit's value, the text kept
// and the graph unchanged. Each axis of the window, its minimum and its maximum.
TEST(CartesianOptionsDialogTest, ALimitTypedEqualToTheOtherLimitIsRefusedOnTheFieldTypedIn) {
    struct Case {
        const char* what;
        int32_t typed, other, caption; // the field typed in, the other limit, the typed one's caption
        void (GGraphCartesianAxesPanel::*changed)();
    };
    const Case cases[] = {
        {"X maximum", A::kXMaxEdit, A::kXMinEdit, A::kXMaxCaption, &A::OnXMaxChanged},
        {"X minimum", A::kXMinEdit, A::kXMaxEdit, A::kXMinCaption, &A::OnXMinChanged},
        {"left maximum", A::kLeftMaxEdit, A::kLeftMinEdit, 0, &A::OnYMaxChanged},
        {"left minimum", A::kLeftMinEdit, A::kLeftMaxEdit, 0, &A::OnYMinChanged},
        {"right maximum", A::kRightMaxEdit, A::kRightMinEdit, A::kRightMaxCaption, &A::OnRightYMaxChanged},
        {"right minimum", A::kRightMinEdit, A::kRightMaxEdit, A::kRightMinCaption, &A::OnRightYMinChanged},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        BoxWorld world;
        GColumn* z = world.w.AddColumn(world.run, L"Speed", {2, 2, 2, 2, 2, 2});
        Change(world.graph, [&](Record& r) {
            for (SYAxisDlgOptions* y : {&r.m_YAxis, &r.m_RightYAxis}) {
                y->m_Autoscale = 2;
                y->m_Min = 2.0;
                y->m_Max = 8.0;
            }
            r.m_XAxis.m_Autoscale = 2;
            r.m_XAxis.m_Min = 2.0;
            r.m_XAxis.m_Max = 8.0;
            r.m_RightYAxis.m_RightAxis = true;
            r.m_RightYAxis.m_ColumnIDs = {static_cast<int32_t>(z->GetID())};
        });
        world.w.brain->ClearUndoAndRedo();
        const Record before = Options(world.graph);
        StScriptMessageBoxes boxes;
        std::wstring typed, name;
        EXPECT_FALSE(Edit(world, {world.graph}, [&](Showing& s) {
            typed = s.store[c.other].text;
            EXPECT_FALSE(typed.empty());
            s.store.Type(c.typed, typed);
            (s.axes.*c.changed)();
            name = FieldNameOfCaption(c.caption != 0 ? s.store[c.caption].text
                                                     : GetStringByKey(c.typed == A::kLeftMaxEdit
                                                                          ? L"IDSX_FIELD_MAXIMUM"
                                                                          : L"IDSX_FIELD_MINIMUM"));
            OSSetFocus(s.store.Dialog(), -1);
            // The window's OK checks the typed limits before it reads the pages back.
            EXPECT_FALSE(s.axes.TypedLimitsTaken());
            EXPECT_EQ(OSFocusedControl(s.store.Dialog()), c.typed);
            EXPECT_EQ(s.store[c.typed].text, typed);
            return false;
        }));
        ASSERT_EQ(boxes.Requests().size(), 1u);
        const std::wstring& message = boxes.Requests().front().message;
        EXPECT_EQ(message.rfind(name, 0), 0u) << WideToUTF8String(message);
        // The other limit's value: the minimum 2 or the maximum 8.
        const bool maximum = std::string(c.what).find("maximum") != std::string::npos;
        EXPECT_NE(message.find(maximum ? L" 2," : L" 8,"), std::wstring::npos) << WideToUTF8String(message);
        EXPECT_EQ(Options(world.graph).m_XAxis.m_Max, before.m_XAxis.m_Max);
        EXPECT_EQ(world.w.brain->GetUndoCount(), 0u);
    }
}

// The page shown at OK opens the next showing; Cancel leaves the remembered page. Help follows the page.
TEST(CartesianOptionsDialogTest, ThePageShownAtOKReopensAndHelpFollowsThePage) {
    BoxWorld world;
    GGraphCartesianOptsDlg::SetLastOptionsPage(0);
    struct {
        const char* what;
        int32_t opensOn, shows;
        bool ok;
        uint32_t help;
    } const steps[] = {
        {"OK on the axes page", 0, 1, true, GGraphCartesianOptsDlg::kAxesHelpPage},
        {"Cancel on the graph page", 1, 0, false, GGraphCartesianOptsDlg::kGraphHelpPage},
        {"reopens on the axes page", 1, 0, true, GGraphCartesianOptsDlg::kGraphHelpPage},
        {"then on the graph page", 0, 0, true, GGraphCartesianOptsDlg::kGraphHelpPage},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.what);
        Edit(world, {world.graph}, [&](Showing& s) {
            EXPECT_EQ(OSGetActivePageIndex(s.store.Dialog()), step.opensOn);
            OSSetActivePageIndex(s.store.Dialog(), step.shows);
            s.shell.OnHelp();
            EXPECT_EQ(OSLastHelpTopic(), step.help);
            return step.ok;
        });
    }
    GGraphCartesianOptsDlg::SetLastOptionsPage(0);
}

// Checking X log shows the log limits; unchecking shows the linear limits the user typed.
TEST(CartesianOptionsDialogTest, XLogShowsTheLogLimitsThenTheTypedLinearOnes) {
    FixtureGraphs f("two_runs.ckdx");
    GUIGraphCartesian* graph = f.world.graph;
    Change(graph, [](Record& r) {
        r.m_XAxis.m_Autoscale = 2;
        r.m_XAxis.m_Min = 0.0;
        r.m_XAxis.m_Max = 10.0;
    });
    EXPECT_TRUE(Edit(f.world, {graph}, [&](Showing& s) {
        const auto edits = [&] {
            return std::make_pair(s.store[A::kXMinEdit].text, s.store[A::kXMaxEdit].text);
        };
        EXPECT_EQ(edits(), std::make_pair(std::wstring(L"0"), std::wstring(L"10")));
        s.store.Type(A::kXMinEdit, L"2");
        s.axes.OnXMinChanged();
        s.store.Type(A::kXMaxEdit, L"8");
        s.axes.OnXMaxChanged();
        OSSetPopupIndex(s.store.Dialog(), A::kRotationPopup, 1);
        OSSetControlText(s.store.Dialog(), A::kRotationPopup, L"45");
        s.Click(A::kXLogBox);
        s.axes.OnXLogClick();
        EXPECT_EQ(edits(), std::make_pair(std::wstring(L"1"), std::wstring(L"1000000")));
        EXPECT_FALSE(s.store[A::kShowAllBox].enabled);
        EXPECT_FALSE(s.store[A::kRotationPopup].enabled);
        EXPECT_EQ(s.store[A::kRotationPopup].text, L"0");
        s.Click(A::kXLogBox);
        s.axes.OnXLogClick();
        EXPECT_EQ(edits(), std::make_pair(std::wstring(L"2"), std::wstring(L"8")));
        EXPECT_TRUE(s.store[A::kShowAllBox].enabled);
        s.Click(A::kXLogBox);
        s.axes.OnXLogClick();
        return true;
    }));
    const Record after = Options(graph);
    EXPECT_TRUE(after.m_XAxis.m_Log);
    EXPECT_DOUBLE_EQ(after.m_XAxis.m_Min, 1.0);
    EXPECT_DOUBLE_EQ(after.m_XAxis.m_Max, 1000000.0);
    EXPECT_DOUBLE_EQ(after.m_XAxis.m_LabelAngle, 0.0);
}

// The strip chart's first X edit is its width: stored as the width, the window ends at the maximum.
TEST(CartesianOptionsDialogTest, AStripChartWidthTypedSetsTheWindowBelowTheMaximum) {
    struct {
        const wchar_t* typed;
        bool ok;
        double min, max;
    } const cases[] = {
        {L"10", true, 20.0, 30.0},
        {L"5", true, 25.0, 30.0},
        {L"12abc", false, 20.0, 30.0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::PrintToString(std::string(c.typed, c.typed + wcslen(c.typed))));
        FixtureGraphs f("strip_chart.ckdx");
        ASSERT_NE(f.golden, nullptr);
        GUIGraphCartesian* graph = f.golden;
        ASSERT_EQ(Options(graph).m_XAxis.m_Autoscale, A::kStripChart);
        ASSERT_DOUBLE_EQ(Options(graph).m_XAxis.m_Max, 30.0);
        StScriptMessageBoxes boxes;
        EXPECT_EQ(Edit(f.world, {graph},
                       [&](Showing& s) {
                           EXPECT_EQ(s.store[A::kXMinCaption].text, GetStringByKey(L"IDSX_WIDTH_LABEL"));
                           EXPECT_FALSE(s.store[A::kXMaxEdit].shown);
                           EXPECT_FALSE(s.store[A::kXLogBox].enabled);
                           EXPECT_EQ(s.store[A::kXMinEdit].text, L"10");
                           s.store.Type(A::kXMinEdit, c.typed);
                           s.axes.OnXMinChanged();
                           return true;
                       }),
                  c.ok);
        const Record after = Options(graph);
        EXPECT_DOUBLE_EQ(after.m_XAxis.m_Min, c.min);
        EXPECT_DOUBLE_EQ(after.m_XAxis.m_Max, c.max);
        // The width as it was (10) changes nothing and leaves no step.
        EXPECT_EQ(f.world.w.brain->GetUndoCount(), c.ok && c.min != 20.0 ? 1u : 0u);
        if (!c.ok) {
            ASSERT_EQ(boxes.Requests().size(), 1u);
            EXPECT_EQ(boxes.Requests().front().message, GetStringByKey(L"IDSX_BAD_STRIPCHART_WIDTH"));
        }
    }
}

// A right axis left without columns: Yes turns the double Y axis off, No keeps the dialog open.
TEST(CartesianOptionsDialogTest, AnEmptyRightListWithYesTurnsTheDoubleYAxisOff) {
    for (const bool yes : {true, false}) {
        SCOPED_TRACE(yes ? "Yes" : "No");
        FixtureGraphs f("two_runs.ckdx");
        GUIGraphCartesian* graph = f.world.graph;
        GColumn* z = f.world.w.AddColumn(f.world.run, L"Speed", {2, 2, 2, 2, 2, 2});
        Change(graph, [&](Record& r) {
            r.m_RightYAxis.m_RightAxis = true;
            r.m_RightYAxis.m_ColumnIDs = {static_cast<int32_t>(z->GetID())};
        });
        ASSERT_TRUE(Options(graph).m_RightYAxis.m_RightAxis);
        f.world.w.brain->ClearUndoAndRedo();
        StScriptMessageBoxes boxes({yes ? -8 : -9});
        EXPECT_EQ(Edit(f.world, {graph},
                       [&](Showing& s) {
                           EXPECT_TRUE(s.store[A::kRightTree].enabled);
                           EXPECT_EQ(s.store[A::kRightTree].treeSelection, std::vector<uint32_t>{z->GetID()});
                           s.store[A::kRightTree].treeSelection.clear();
                           return true;
                       }),
                  yes);
        ASSERT_EQ(boxes.Requests().size(), 1u);
        EXPECT_EQ(boxes.Requests().front().message, GetStringByKey(L"IDSX_ATLEAST_ONE_TRACE_TO_DISPLAY"));
        EXPECT_EQ(Options(graph).m_RightYAxis.m_RightAxis, !yes);
        EXPECT_EQ(f.world.w.brain->GetUndoCount(), yes ? 1u : 0u);
    }
}

// Turning the double Y axis off empties and disables its controls; changing the X column keeps the
// columns chosen in the left tree.
TEST(CartesianOptionsDialogTest, TheRightAxisControlsFollowTheDoubleYBoxAndTreesSurviveAnXChange) {
    BoxWorld world;
    GColumn* z = world.w.AddColumn(world.run, L"Speed", {2, 2, 2, 2, 2, 2});
    EXPECT_TRUE(Edit(world, {world.graph}, [&](Showing& s) {
        EXPECT_FALSE(s.store[A::kRightMode].enabled);
        s.Click(A::kDoubleYBox);
        s.axes.OnDoubleYClick();
        for (int32_t id : {A::kRightLabelEdit, A::kRightTree, A::kRightMode, A::kRightLogBox})
            EXPECT_TRUE(s.store[id].enabled) << id;
        OSSetPopupIndex(s.store.Dialog(), A::kRightMode, 2);
        s.axes.UpdateRightYLimitControls();
        EXPECT_TRUE(s.store[A::kRightMinEdit].enabled);
        s.store[A::kRightTree].treeSelection = {z->GetID()};
        s.store[A::kRightLogBox].checked = true;
        s.Click(A::kDoubleYBox);
        s.axes.OnDoubleYClick();
        EXPECT_TRUE(s.store[A::kRightTree].treeSelection.empty());
        EXPECT_FALSE(s.store[A::kRightLogBox].checked);
        for (int32_t id :
             {A::kRightLabelEdit, A::kRightTree, A::kRightMode, A::kRightLogBox, A::kRightMinEdit})
            EXPECT_FALSE(s.store[id].enabled) << id;

        s.store[A::kLeftTree].treeSelection = {world.y->GetID(), z->GetID()};
        s.axes.OnXColumnChanged();
        EXPECT_EQ(s.store[A::kLeftTree].treeSelection, (std::vector<uint32_t>{world.y->GetID(), z->GetID()}));
        return true;
    }));
    const Record after = Options(world.graph);
    EXPECT_FALSE(after.m_RightYAxis.m_RightAxis);
    EXPECT_EQ(after.m_YAxis.m_ColumnIDs.size(), 2u);
}

// What the graphs differ in opens undecided and stays theirs; the X log box opens decided with the
// first graph's value, which OK gives every graph. Under a manual sensor configuration the
// add-new-data box is shown disabled.
TEST(CartesianOptionsDialogTest, DifferingScalesAndStylesOpenAsTheFirstGraphOrUndecided) {
    for (const bool manual : {false, true}) {
        SCOPED_TRACE(manual ? "manual sensor configuration" : "sensors identified");
        FixtureGraphs f("two_runs.ckdx");
        ASSERT_NE(f.golden, nullptr);
        GUIGraphCartesian* a = f.golden;
        GUIGraphCartesian* b = f.world.graph;
        Change(a, [](Record& r) {
            r.m_XAxis.m_Autoscale = 2;
            r.m_XAxis.m_Min = 1.0;
            r.m_XAxis.m_Max = 100.0;
            r.m_XAxis.m_Log = true;
            r.m_YAxis.m_Autoscale = 2;
            r.m_MajorTickStyle = 1;
        });
        Change(b, [](Record& r) {
            r.m_YAxis.m_Autoscale = 3;
            r.m_MajorTickStyle = 2;
        });
        ASSERT_TRUE(Options(a).m_XAxis.m_Log);
        ASSERT_FALSE(Options(b).m_XAxis.m_Log);
        f.world.w.brain->SetManualSensorConfig(manual);
        EXPECT_TRUE(Edit(f.world, {a, b}, [&](Showing& s) {
            EXPECT_TRUE(s.store[A::kXLogBox].definite);
            EXPECT_TRUE(s.store[A::kXLogBox].checked);
            EXPECT_EQ(s.store[A::kLeftMode].popupIndex, -1);
            EXPECT_EQ(s.store[P::kMajorTickStylePopup].popupIndex, -1);
            EXPECT_EQ(s.store[P::kMinorTickStylePopup].popupIndex, Options(a).m_MinorTickStyle);
            EXPECT_EQ(s.store[P::kAddNewDataBox].enabled, !manual);
            return true;
        }));
        f.world.w.brain->SetManualSensorConfig(false);
        EXPECT_TRUE(Options(b).m_XAxis.m_Log);
        EXPECT_EQ(Options(a).m_YAxis.m_Autoscale, 2);
        EXPECT_EQ(Options(b).m_YAxis.m_Autoscale, 3);
        EXPECT_EQ(Options(a).m_MajorTickStyle, 1);
        EXPECT_EQ(Options(b).m_MajorTickStyle, 2);
    }
}

// Records filled from a damaged document open and confirm without an assertion: limits that are no
// numbers, modes and styles outside their popups, columns that do not exist.
TEST(CartesianOptionsDialogTest, DamagedRecordsOpenAndConfirmWithoutAnAssertion) {
    BoxWorld world;
    const double nan = std::nan("");
    const double inf = std::numeric_limits<double>::infinity();
    struct {
        const char* what;
        std::function<void(Record&)> damage;
    } const cases[] = {
        {"limits no numbers",
         [&](Record& r) {
             r.m_XAxis.m_Min = nan;
             r.m_XAxis.m_Max = inf;
             r.m_XAxis.m_StripWidth = nan;
             r.m_YAxis.m_Min = -inf;
             r.m_RightYAxis.m_Max = nan;
             r.m_XAxis.m_LabelAngle = nan;
         }},
        {"modes and styles outside their popups",
         [](Record& r) {
             r.m_XAxis.m_Autoscale = 99;
             r.m_YAxis.m_Autoscale = -7;
             r.m_RightYAxis.m_Autoscale = 1000;
             r.m_MajorTickStyle = 40;
             r.m_MinorTickStyle = -3;
         }},
        {"strip chart of no width",
         [&](Record& r) {
             r.m_XAxis.m_Autoscale = A::kStripChart;
             r.m_XAxis.m_StripWidth = nan;
         }},
        {"columns that do not exist",
         [](Record& r) {
             r.m_XAxis.m_XColumn = L"Gone (s)";
             r.m_XAxis.m_ColumnNames.clear();
             r.m_YAxis.m_ColumnIDs = {-4, 0, 999999};
             r.m_RightYAxis.m_RightAxis = true;
             r.m_RightYAxis.m_ColumnIDs = {123456};
             r.m_RightYAxis.m_Log = true;
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Record record = Options(world.graph);
        c.damage(record);
        StRecordAssertions assertions;
        StScriptMessageBoxes boxes;
        Showing s(&record);
        s.OK();
        EXPECT_EQ(assertions.Count(), 0u);
    }
}
