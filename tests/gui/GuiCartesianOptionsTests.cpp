// The Cartesian graph options window under Xvfb: opened by the page's own option edit on a graph
// read from a golden page, through the shell's dialog responder, with the user played on the shown
// window (the page it opens on, OK, Cancel, closing, a refused OK, Help, Enter), and built on a record
// to drive its handlers (the bar graph, the strip chart, the double Y axis, typed limits, the colour
// chooser) and to read records from damaged documents.
#include "GuiDialogSupport.h"
#include "GuiPageWindow.h"
#include "TestSupport.h"

#include "Linux/gtk/LXDialogTable.h"
#include "Linux/gtk/LXMainWindow.h"
#include "Linux/gtk/LXShellResponders.h"
#include "Linux/gtk/LXWidgetTree.h"
#include "Linux/gtk/LXWidgetTriStateCheck.h"
#include "Linux/gtk/dialogs/graph/LXGraphCartesianOptsDlg.h"
#include "app/GApplicationBrain.h"
#include "app/GDocument.h"
#include "core/GFileIO.h"
#include "core/GFileIO_Tags.h"
#include "core/GHelpTopics.h"
#include "core/GMessenger.h"
#include "core/GObjectRegistry.h"
#include "core/GTextUtils_Convert.h"
#include "core/GTextUtils_Resources.h"
#include "core/OSDialogControls.h"
#include "core/OSDialogs.h"
#include "data/GColumn.h"
#include "data/GDataSet.h"
#include "data/GDataWorld.h"
#include "page/GPage.h"
#include "page/graph/GUIGraphCartesian.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

using namespace guidialog;

namespace {

using P = GGraphCartesianOptsPanel;
using A = GGraphCartesianAxesPanel;
using Record = SGUIGraphCartesianMultiDlgOptions;

// The application with the golden page's graphs read into its first page and two runs of data.
class CartesianWindowTest : public testing::Test {
protected:
    void SetUp() override {
        StartGtk();
        DeleteAllPendingMessages();
        window = std::make_unique<LXMainWindow>();
        app = std::make_unique<GApplicationBrain>(window.get());
        DeliverAllPendingMessages();
        if (app->GetDocument()->GetPageCount() == 0)
            app->GetDocument()->AddFirstPage();
        page = app->GetDocument()->GetCurrentPage();
        ReadGoldenPage();
        for (const wchar_t* name : {L"Run 1", L"Run 2"}) {
            GDataSet* set = app->GetDataWorld()->CreateDataSet(name);
            time.push_back(Column(set, L"Time", {0, 1, 2, 3}));
            position.push_back(Column(set, L"Position", {1, 3, 5, 7}));
            velocity.push_back(Column(set, L"Velocity", {2, 2, 2, 2}));
        }
        previous = SetDialogResponder(RunShellDialog);
        RegisterDialogWindows();
        GGraphCartesianOptsDlg::SetLastOptionsPage(0);
        app->ClearUndoAndRedo();
    }
    void TearDown() override {
        GGraphCartesianOptsDlg::SetLastOptionsPage(0);
        SetDialogResponder(previous);
        app.reset();
        window.reset();
        DeleteAllPendingMessages();
    }

    void ReadGoldenPage() {
        const std::string bytes = ReadTestFile(FixturePath("graph/two_runs.ckdx"));
        std::wistringstream in(UTF8ToWideString(bytes));
        GFileIO reader(in);
        ClearObjectIDRemapping();
        ASSERT_EQ(reader.GetNextTag(), kTagPage);
        page->ReadFromFile(reader);
        ApplyObjectIDRemapping();
        for (GUIObject* object : page->GetUIObjectList())
            if (graph == nullptr)
                graph = dynamic_cast<GUIGraphCartesian*>(object);
        ASSERT_NE(graph, nullptr);
    }

    static GColumn* Column(GDataSet* set, const std::wstring& name, const std::vector<double>& values) {
        auto* column = new GColumn(set);
        column->SetName(name, false);
        for (double value : values)
            column->AppendValue(value);
        set->InsertObject(column);
        return column;
    }

    // The graph plots the first run's position against time, linear, Y limits typed 0 to 10, no
    // right axis.
    void PlotFirstRun() {
        graph->SetXColumn(time[0]->GetID(), true);
        Change([&](Record& r) {
            r.m_YAxis.m_ColumnIDs = {static_cast<int32_t>(position[0]->GetID())};
            r.m_YAxis.m_Log = false;
            r.m_YAxis.m_Autoscale = 2;
            r.m_YAxis.m_Min = 0.0;
            r.m_YAxis.m_Max = 10.0;
            r.m_RightYAxis.m_RightAxis = false;
        });
        app->ClearUndoAndRedo();
    }
    void Change(const std::function<void(Record&)>& change) {
        Record record = GetSGUIGraphCartesianMultiDlgOptions(graph);
        change(record);
        SetSGUIGraphCartesianMultiDlgOptions(graph, record);
    }
    Record Options() const { return GetSGUIGraphCartesianMultiDlgOptions(graph); }

    // Runs the page's option edit on the graph: the play acts on the shown window.
    bool Edit(std::function<void(LXGraphCartesianOptsDlg&)> play) {
        WhenShown<LXGraphCartesianOptsDlg>(std::move(play));
        return page->EditGraphCartesianOptions({graph});
    }

    std::unique_ptr<LXMainWindow> window;
    std::unique_ptr<GApplicationBrain> app;
    GPage* page = nullptr;
    GUIGraphCartesian* graph = nullptr;
    std::vector<GColumn*> time;
    std::vector<GColumn*> position;
    std::vector<GColumn*> velocity;
    DialogResponder previous;
};

std::string Text(LXDialog& dialog, int32_t id) {
    std::wstring text;
    OSGetControlText(dialog.GetHandle(), id, text);
    return WideToUTF8String(text);
}

void Type(LXDialog& dialog, int32_t id, const char* text) {
    ControlAs<Gtk::Entry>(dialog, id)->set_text(text);
}

std::pair<bool, bool> TriState(LXDialog& dialog, int32_t id) {
    auto* box = ControlAs<LXWidgetTriStateCheck>(dialog, id);
    return {box->IsDefinite(), box->get_active()};
}

// Shows the page, lets GTK lay it out and saves the screen.
void Shoot(LXGraphCartesianOptsDlg& dialog, int32_t page, const std::string& name) {
    dialog.SetCurrentPage(page);
    RunMainLoopFor(150);
    SaveScreenShot(name);
}

bool Visible(LXDialog& dialog, int32_t id) {
    return dialog.GetControlWidget(id)->get_visible();
}

// ---- Through the page's own edit and the shell's responder.

// The window opens on the page shown at the last accepted OK; Cancel and closing keep it. Help
// follows the page shown and keeps the window open; each accepted OK is one undo step.
TEST_F(CartesianWindowTest, ThePageShownAtAnAcceptedOKOpensTheNextShowing) {
    PlotFirstRun();
    const struct {
        const char* what;
        int32_t opensOn;
        int32_t shows;
        std::function<void(LXGraphCartesianOptsDlg&)> end;
        bool answer;
    } steps[] = {
        {"OK on the axes page", 0, 1, [](LXGraphCartesianOptsDlg& d) { Click(d, LXDialog::kOKButtonID); },
         true},
        {"Cancel on the graph page", 1, 0,
         [](LXGraphCartesianOptsDlg& d) { Click(d, LXDialog::kCancelButtonID); }, false},
        {"closing on the graph page", 1, 0,
         [](LXGraphCartesianOptsDlg& d) { d.response(Gtk::RESPONSE_DELETE_EVENT); }, false},
        {"Enter in the graph title", 1, 0,
         [](LXGraphCartesianOptsDlg& d) { ControlAs<Gtk::Entry>(d, P::kTitleEdit)->activate(); }, true},
        {"OK on the graph page", 0, 0, [](LXGraphCartesianOptsDlg& d) { Click(d, LXDialog::kOKButtonID); },
         true},
    };
    size_t undoSteps = 0;
    for (const auto& step : steps) {
        SCOPED_TRACE(step.what);
        int32_t opened = -1;
        std::string title;
        std::vector<uint32_t> topics;
        bool openAfterHelp = false;
        const bool answer = Edit([&](LXGraphCartesianOptsDlg& d) {
            opened = d.GetCurrentPage();
            title = d.get_title();
            for (int32_t page : {0, 1}) {
                d.SetCurrentPage(page);
                Click(d, LXDialog::kHelpButtonID);
                topics.push_back(OSLastHelpTopic());
            }
            openAfterHelp = d.get_visible();
            if (step.opensOn == 0 && step.answer && step.shows == 1) {
                Shoot(d, 0, "cartesian-options-graph-page");
                Shoot(d, 1, "cartesian-options-axes-page");
            }
            d.SetCurrentPage(step.shows);
            step.end(d);
        });
        EXPECT_EQ(answer, step.answer);
        EXPECT_EQ(opened, step.opensOn);
        EXPECT_EQ(title, "Graph Options");
        EXPECT_EQ(topics, (std::vector<uint32_t>{1, 2}));
        EXPECT_TRUE(openAfterHelp);
        // The first accepted OK stores the dialog's values; the OKs after it change nothing and leave
        // no step to undo.
        if (answer)
            undoSteps = 1;
        EXPECT_EQ(app->GetUndoCount(), undoSteps);
    }
}

// A refused OK leaves the window open on its page with the controls as typed; the next OK reads
// them again. The accepted edit is undone in one step.
TEST_F(CartesianWindowTest, ARefusedOKKeepsThePageAndTheControlsAndTheNextOKReadsThemAgain) {
    PlotFirstRun();
    StScriptMessageBoxes boxes;
    bool stayedOpen = false;
    int32_t pageAfterRefusal = -1;
    std::string typedMax;
    std::string typedTitle;
    const bool answer = Edit([&](LXGraphCartesianOptsDlg& d) {
        d.SetCurrentPage(1);
        Type(d, P::kTitleEdit, "Falling");
        // Equal manual limits are refused.
        Type(d, A::kLeftMinEdit, "5");
        Type(d, A::kLeftMaxEdit, "5");
        Click(d, LXDialog::kOKButtonID);
        RunMainLoopFor(50);
        stayedOpen = d.get_visible();
        pageAfterRefusal = d.GetCurrentPage();
        typedMax = Text(d, A::kLeftMaxEdit);
        typedTitle = Text(d, P::kTitleEdit);
        Type(d, A::kLeftMaxEdit, "12");
        Click(d, LXDialog::kOKButtonID);
    });
    EXPECT_TRUE(answer);
    EXPECT_TRUE(stayedOpen);
    EXPECT_EQ(pageAfterRefusal, 1);
    EXPECT_EQ(typedMax, "5");
    EXPECT_EQ(typedTitle, "Falling");
    ASSERT_EQ(boxes.Requests().size(), 1u);
    // Both limits typed, the minimum is refused, named beside the maximum's value.
    std::wstring told = GetStringByKey(L"IDSX_TYPED_FIELD_APART");
    told = ReplaceAllInString(told, L"{FIELD}", GetStringByKey(L"IDSX_FIELD_MINIMUM"));
    told = ReplaceAllInString(told, L"{OTHER}", GetStringByKey(L"IDSX_FIELD_MAXIMUM"));
    EXPECT_EQ(boxes.Requests()[0].message, ReplaceAllInString(told, L"{VALUE}", L"5"));
    EXPECT_EQ(Options().m_Title, L"Falling");
    EXPECT_DOUBLE_EQ(Options().m_YAxis.m_Min, 5.0);
    EXPECT_DOUBLE_EQ(Options().m_YAxis.m_Max, 12.0);
    EXPECT_EQ(GGraphCartesianOptsDlg::GetLastOptionsPage(), 1);
    ASSERT_EQ(app->GetUndoCount(), 1u);
    const uint32_t id = graph->GetID();
    app->DoAppUndo();
    graph = nullptr;
    for (GUIObject* object : app->GetDocument()->GetCurrentPage()->GetUIObjectList())
        if (object->GetID() == id)
            graph = dynamic_cast<GUIGraphCartesian*>(object);
    ASSERT_NE(graph, nullptr);
    EXPECT_DOUBLE_EQ(Options().m_YAxis.m_Max, 10.0);
    EXPECT_NE(Options().m_Title, L"Falling");
}

// The golden page's graph plots columns of its own file, which name nothing here: the window opens
// with no tree row ticked and without an assertion, and its OK stores no dangling id.
TEST_F(CartesianWindowTest, ColumnIDsThatNameNothingAreDropped) {
    StRecordAssertions assertions;
    StScriptMessageBoxes boxes;
    std::vector<uint32_t> ticked = {0};
    const bool answer = Edit([&](LXGraphCartesianOptsDlg& d) {
        ticked = ControlAs<LXWidgetTree>(d, A::kLeftTree)->GetSelectedIDs();
        Shoot(d, 0, "cartesian-options-golden-graph");
        Shoot(d, 1, "cartesian-options-golden-axes");
        Click(d, LXDialog::kOKButtonID);
    });
    EXPECT_TRUE(answer);
    EXPECT_TRUE(ticked.empty());
    for (int32_t id : Options().m_YAxis.m_ColumnIDs)
        EXPECT_NE(GetColumnFromID(static_cast<uint32_t>(id)), nullptr) << id;
    EXPECT_TRUE(assertions.Failures().empty());
}

// ---- Built on a record, the user played on its widgets.

// Checking the bar graph turns connecting lines and point protectors off and definite without
// passing their clicks on; unchecking it leaves them as they are.
TEST_F(CartesianWindowTest, BarGraphTurnsLinesAndProtectorsOffWithoutTheirHandlers) {
    Record record = Options();
    record.m_ConnectLines = true;
    record.m_PointProtectorsDefined = false; // the edited graphs differ
    record.m_BarGraph = false;
    LXGraphCartesianOptsDlg dialog(&record);
    int passedOn = 0;
    for (int32_t id : {P::kConnectingLinesBox, P::kPointProtectorsBox})
        ControlAs<Gtk::Button>(dialog, id)->signal_clicked().connect([&] {
            if (!dialog.IsSuppressingEvents())
                ++passedOn;
        });
    EXPECT_EQ(TriState(dialog, P::kPointProtectorsBox).first, false);
    Click(dialog, P::kBarGraphBox);
    EXPECT_EQ(passedOn, 0);
    EXPECT_EQ(TriState(dialog, P::kConnectingLinesBox), std::make_pair(true, false));
    EXPECT_EQ(TriState(dialog, P::kPointProtectorsBox), std::make_pair(true, false));
    // Unchecked again: the other two keep what the bar graph gave them, and a user's click on one
    // of them changes neither the bar graph nor the other.
    Click(dialog, P::kBarGraphBox);
    Click(dialog, P::kConnectingLinesBox);
    EXPECT_EQ(passedOn, 1);
    EXPECT_EQ(TriState(dialog, P::kPointProtectorsBox), std::make_pair(true, false));
    EXPECT_EQ(TriState(dialog, P::kBarGraphBox), std::make_pair(true, false));
    dialog.OnOKClicked();
    EXPECT_TRUE(record.m_ConnectLinesDefined && record.m_ConnectLines);
    EXPECT_TRUE(record.m_PointProtectorsDefined);
    EXPECT_FALSE(record.m_PointProtectors);
    EXPECT_FALSE(record.m_BarGraph);
}

// The strip-chart choice shows one width entry and greys X log; any other choice brings both limit
// entries and X log back.
TEST_F(CartesianWindowTest, XStripChartHidesTheMaximumAndDisablesXLog) {
    PlotFirstRun();
    Record record = Options();
    record.m_XAxis.m_Autoscale = 2;
    LXGraphCartesianOptsDlg dialog(&record);
    auto* mode = ControlAs<Gtk::ComboBoxText>(dialog, A::kXMode);
    const struct {
        int choice;
        bool both;
        const char* minCaption;
    } cases[] = {{A::kStripChart, false, "Width:"},
                 {2, true, "Left:"},
                 {A::kStripChart, false, "Width:"},
                 {0, true, "Left:"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.choice);
        mode->set_active(c.choice);
        EXPECT_EQ(Visible(dialog, A::kXMaxEdit), c.both);
        EXPECT_EQ(Visible(dialog, A::kXMaxCaption), c.both);
        EXPECT_TRUE(Visible(dialog, A::kXMinEdit));
        EXPECT_EQ(Text(dialog, A::kXMinCaption), c.minCaption);
        EXPECT_EQ(Sensitive(dialog, A::kXLogBox), c.both);
        if (!c.both)
            EXPECT_FALSE(TriState(dialog, A::kXLogBox).second);
        EXPECT_EQ(Sensitive(dialog, A::kXMinEdit), c.choice != 0);
    }
}

// Turning the double Y axis off unticks every right-axis column and greys the right axis's
// controls; on again, they can be chosen.
TEST_F(CartesianWindowTest, DoubleYOffEmptiesTheRightTreeAndGreysTheRightAxis) {
    PlotFirstRun();
    Record record = Options();
    record.m_RightYAxis.m_RightAxis = true;
    record.m_RightYAxis.m_Log = true;
    record.m_RightYAxis.m_Autoscale = 2;
    record.m_RightYAxis.m_ColumnIDs = {static_cast<int32_t>(velocity[0]->GetID()),
                                       static_cast<int32_t>(velocity[1]->GetID())};
    LXGraphCartesianOptsDlg dialog(&record);
    auto* tree = ControlAs<LXWidgetTree>(dialog, A::kRightTree);
    ASSERT_NE(tree, nullptr);
    EXPECT_EQ(tree->GetSelectedIDs(), (std::vector<uint32_t>{velocity[0]->GetID(), velocity[1]->GetID()}));
    EXPECT_TRUE(Sensitive(dialog, A::kRightMaxEdit));
    Click(dialog, A::kDoubleYBox);
    EXPECT_TRUE(tree->GetSelectedIDs().empty());
    EXPECT_FALSE(TriState(dialog, A::kRightLogBox).second);
    for (int32_t id : {A::kRightTree, A::kRightLabelEdit, A::kRightMode, A::kRightLogBox, A::kRightMinEdit,
                       A::kRightMaxEdit, A::kRightLabelCaption, A::kRightTreeCaption, A::kRightModeCaption,
                       A::kRightMinCaption, A::kRightMaxCaption})
        EXPECT_FALSE(Sensitive(dialog, id)) << id;
    Click(dialog, A::kDoubleYBox);
    for (int32_t id : {A::kRightTree, A::kRightLabelEdit, A::kRightMode, A::kRightLogBox, A::kRightMaxEdit})
        EXPECT_TRUE(Sensitive(dialog, id)) << id;
}

// An axis with no column shows its limits as plain numbers: a right Y axis shown empty, with the
// limits a new graph has, reads 0 and 100, never as clock times.
TEST_F(CartesianWindowTest, AnEmptyRightAxisShowsItsLimitsAsNumbers) {
    PlotFirstRun();
    Change([&](Record& r) {
        r.m_RightYAxis.m_RightAxis = true;
        r.m_RightYAxis.m_ColumnIDs.clear();
        r.m_RightYAxis.m_Autoscale = 2;
        r.m_RightYAxis.m_Min = 0.0;
        r.m_RightYAxis.m_Max = 100.0;
    });
    Record record = Options();
    LXGraphCartesianOptsDlg dialog(&record);
    EXPECT_EQ(Text(dialog, A::kRightMinEdit), "0");
    EXPECT_EQ(Text(dialog, A::kRightMaxEdit), "100");
    Shoot(dialog, 1, "graph-options-empty-right-axis");
}

// Each scale keeps its own typed limits: a Y maximum typed on the linear scale shows again after the
// log box is toggled twice, and OK takes it.
TEST_F(CartesianWindowTest, ATypedYMaximumSurvivesLogToggledTwice) {
    PlotFirstRun();
    Record record = Options();
    LXGraphCartesianOptsDlg dialog(&record);
    Type(dialog, A::kLeftMaxEdit, "42");
    Click(dialog, A::kLeftLogBox);
    EXPECT_EQ(Text(dialog, A::kLeftMaxEdit), "1000000");
    Click(dialog, A::kLeftLogBox);
    EXPECT_EQ(Text(dialog, A::kLeftMaxEdit), "42");
    EXPECT_FALSE(TriState(dialog, A::kLeftLogBox).second);
    dialog.OnOKClicked();
    EXPECT_DOUBLE_EQ(record.m_YAxis.m_Max, 42.0);
}

// A colour the edited graphs differ in becomes chosen only when the chooser is confirmed; a cancelled
// chooser leaves swatch, popup and flag as they were.
TEST_F(CartesianWindowTest, ACancelledColourChooserLeavesTheColourUnchosen) {
    for (bool confirmed : {false, true}) {
        SCOPED_TRACE(confirmed ? "confirmed" : "cancelled");
        Record record = Options();
        record.m_TitleColorDefined = false;
        record.m_MajorTickColorDefined = false;
        GXColor chosen = GetStandardColor(3);
        const ColorChooser before = SetColorChooser([&](GXColor& color) {
            if (confirmed)
                color = chosen;
            return confirmed;
        });
        {
            LXGraphCartesianOptsDlg dialog(&record);
            Click(dialog, P::kTitleColorSwatch);
            auto* popup = ControlAs<Gtk::ComboBoxText>(dialog, P::kMajorTickColorPopup);
            popup->set_active(0); // the custom colour: the chooser runs
            dialog.OnOKClicked();
        }
        SetColorChooser(before);
        EXPECT_EQ(record.m_TitleColorDefined, confirmed);
        EXPECT_EQ(record.m_MajorTickColorDefined, confirmed);
        if (confirmed) {
            EXPECT_EQ(record.m_TitleColor.red, chosen.red);
            EXPECT_EQ(record.m_TitleColor.blue, chosen.blue);
        }
    }
}

// Records from damaged documents: limits that are no finite number open and read back without an
// assertion; OK refuses them with a message or accepts finite ones only.
TEST_F(CartesianWindowTest, NonFiniteLimitsOpenWithoutAnAssertion) {
    PlotFirstRun();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    const struct {
        const char* what;
        std::function<void(Record&)> damage;
    } cases[] = {
        {"X limits",
         [&](Record& r) {
             r.m_XAxis.m_Min = nan;
             r.m_XAxis.m_Max = inf;
         }},
        {"strip width",
         [&](Record& r) {
             r.m_XAxis.m_Autoscale = A::kStripChart;
             r.m_XAxis.m_StripWidth = nan;
         }},
        {"log Y limits",
         [&](Record& r) {
             r.m_YAxis.m_Log = true;
             r.m_YAxis.m_Min = -inf;
             r.m_YAxis.m_Max = nan;
         }},
        {"right Y limits",
         [&](Record& r) {
             r.m_RightYAxis.m_RightAxis = true;
             r.m_RightYAxis.m_ColumnIDs = {static_cast<int32_t>(velocity[0]->GetID())};
             r.m_RightYAxis.m_Min = inf;
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        StRecordAssertions assertions;
        StScriptMessageBoxes boxes;
        Record record = Options();
        c.damage(record);
        LXGraphCartesianOptsDlg dialog(&record);
        dialog.OnOKClicked();
        EXPECT_TRUE(assertions.Failures().empty());
        // Either OK refused with its message, or the limits it accepted are finite.
        if (!boxes.Requests().empty())
            continue;
        for (double limit : {record.m_XAxis.m_Min, record.m_XAxis.m_Max, record.m_YAxis.m_Min,
                             record.m_YAxis.m_Max, record.m_RightYAxis.m_Min, record.m_RightYAxis.m_Max})
            EXPECT_TRUE(std::isfinite(limit)) << limit;
    }
}

// A symbol chosen from the insert-symbol menu goes into the title, which then counts as set even
// when the edited graphs differed in it.
TEST_F(CartesianWindowTest, AnInsertedSymbolSetsATitleThatArrivedUnset) {
    Record record = Options();
    record.m_TitleDefined = false;
    LXGraphCartesianOptsDlg dialog(&record);
    EXPECT_EQ(Text(dialog, P::kTitleEdit), "");
    // The menu's choice of its fifth entry, as the floating menu delivers it.
    dialog.GetLogic().OnInsertSymbol(P::kTitleEdit, 4);
    dialog.OnOKClicked();
    EXPECT_TRUE(record.m_TitleDefined);
    EXPECT_EQ(record.m_Title, GetStringByKey(L"IDSX_INSERT_SYMBOL05"));
    EXPECT_FALSE(record.m_Title.empty());
}

} // namespace
