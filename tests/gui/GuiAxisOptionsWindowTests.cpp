// The X and Y axis options windows of a Cartesian graph under Xvfb: opened by the page's axis
// messages on a graph of Time and Position (OK applies to the graph), the refusals at OK, the strip
// chart and the logarithmic scale of the X axis, the flags its angle and show-all controls raise,
// the data sets the Y axis's column tree lists, the question when no column is checked and the
// disabled limits outside manual modes.
#include "GuiBoxOptionsSupport.h"

#include "Linux/gtk/LXWidgetTree.h"
#include "Linux/gtk/dialogs/graph/LXXOptionsDlg.h"
#include "Linux/gtk/dialogs/graph/LXYOptionsDlg.h"
#include "core/GTextUtils_Convert.h"
#include "core/GTextUtils_Resources.h"
#include "core/OSDialogControls.h"
#include "dialogs/GDialogs.h"

#include <gtkmm/comboboxtext.h>

using namespace guidialog;
using namespace guiboxoptions;

namespace {

using X = GXOptionsDlg;
using Y = GYOptionsDlg;

// Reads a caption or a field by id: the label cast fails for an entry, which is then read instead.
// The id must belong to one of the two.
std::string Text(LXDialog& dialog, int32_t id) {
    if (auto* label = ControlAs<Gtk::Label>(dialog, id))
        return label->get_text();
    return ControlAs<Gtk::Entry>(dialog, id)->get_text();
}

// Replaces the whole content. Setting the text emits the entry's change signal, so the window
// reacts as it does to typing.
void Type(LXDialog& dialog, int32_t id, const char* text) {
    ControlAs<Gtk::Entry>(dialog, id)->set_text(text);
}

// Picks a row by its index from 0; -1 clears the choice.
void Choose(LXDialog& dialog, int32_t id, int row) {
    ControlAs<Gtk::ComboBox>(dialog, id)->set_active(row);
}

bool Checked(LXDialog& dialog, int32_t id) {
    return ControlAs<Gtk::CheckButton>(dialog, id)->get_active();
}

// The data sets the column tree lists, top to bottom, and whether each row is expanded.
std::vector<std::pair<uint32_t, bool>> ListedDataSets(LXDialog& dialog) {
    std::vector<std::pair<uint32_t, bool>> listed;
    // The tree control is a container, and the view with the rows is its child.
    auto* view = dynamic_cast<Gtk::TreeView*>(ControlAs<LXWidgetTree>(dialog, Y::kColumnTree)->get_child());
    // Goes through the top rows alone, which stand for the data sets; the columns below them are
    // not visited.
    for (const Gtk::TreeRow& row : view->get_model()->children()) {
        unsigned int id = 0;
        // Model column 2 holds the id as an unsigned int, and the variable must have exactly that
        // type for get_value.
        row.get_value(2, id);
        listed.emplace_back(id, view->row_expanded(view->get_model()->get_path(row)));
    }
    return listed;
}

// Adds to the shared graph fixture a way to run an axis window by its launcher name on a record,
// without going through the page. Tests that use Run check the record; tests that go through
// EditObjectOptions check the graph.
class AxisOptionsWindowTest : public BoxOptionsTest {
protected:
    // Runs the window of the launcher name on a copy of the graph's record, playing the user when it
    // shows; answers whether it ended with OK.
    template <class TDialog>
    bool Run(const char* launcher, SGUIGraphCartesianMultiDlgOptions& record,
             std::function<void(TDialog&)> play) {
        // Must come before the launcher, which returns only once the window has ended.
        WhenShown<TDialog>(std::move(play));
        // The any carries a pointer, not a copy, so what OK stores appears in the caller's record.
        // The type must stay exactly this pointer type, as any_cast does not convert.
        return RunShellDialog(launcher, std::any(&record));
    }
    // Reads the graph anew on every call, so a call after OK shows what was applied.
    SGUIGraphCartesianMultiDlgOptions Record() { return GetSGUIGraphCartesianMultiDlgOptions(graph); }
};

// ---- The X axis.

TEST_F(AxisOptionsWindowTest, TheXAxisMessageOpensTheWindowOnTheGraphAndOKAppliesIt) {
    StScriptMessageBoxes boxes;
    std::string column;
    WhenShown<LXXOptionsDlg>([&](LXXOptionsDlg& d) {
        column = ControlAs<Gtk::ComboBoxText>(d, X::kColumnPopup)->get_active_text();
        Shoot("x-axis-options");
        // The mode comes before the limits, because it decides what the limit fields show and
        // whether they take input.
        Choose(d, X::kAutoscalePopup, 2);
        Type(d, X::kMinEdit, "-2");
        Type(d, X::kMaxEdit, "12");
        EXPECT_TRUE(PressOK(d));
    });
    // Message 202 opens the X axis window and returns after it has ended, so the graph can be
    // checked at once.
    world->page->EditObjectOptions(202, graph);
    EXPECT_TRUE(boxes.Requests().empty());
    EXPECT_EQ(column, WideToUTF8String(Record().m_XAxis.m_XColumn));
    EXPECT_EQ(graph->mXAutoscaleMode, 2);
    EXPECT_EQ(graph->GetXAxisLimits(), std::make_pair(-2.0, 12.0));
    // Mode and both limits together make a single undo step.
    EXPECT_EQ(world->host.undoSteps.size(), 1u);
}

TEST_F(AxisOptionsWindowTest, TheXAxisRefusesWhatItsChecksRefuseAndStaysOpen) {
    const struct {
        const char* name;
        int mode;
        bool log;
        // Null leaves both limit fields as the window filled them.
        const char* min;
        const char* max;
        // The message expected at OK; null means that OK is accepted.
        const wchar_t* key;
    } cases[] = {
        // Limits typed equal make no scale, in either mode that takes typed limits: the minimum,
        // typed with the maximum, is refused.
        {"manual, equal limits", 2, false, "5", "5", L"IDSX_TYPED_FIELD_APART"},
        {"autoscale larger, equal limits", 3, false, "5", "5", L"IDSX_TYPED_FIELD_APART"},
        {"log from 0", 1, true, nullptr, nullptr, L"IDSX_BAD_LOG_AUTOSCALE"},
        {"log, manual from 0", 2, true, "0", "10", L"IDSX_BAD_LOGAXISMINMAX"},
        {"log, manual", 2, true, "0.1", "10", nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        StScriptMessageBoxes boxes;
        SGUIGraphCartesianMultiDlgOptions record = Record();
        bool closed = false;
        const bool answer = Run<LXXOptionsDlg>("OSXOptionsDialog", record, [&](LXXOptionsDlg& d) {
            Choose(d, X::kAutoscalePopup, c.mode);
            if (c.log)
                Click(d, X::kLogCheck);
            // Typed after the log box is clicked, because the click puts the other scale's limits
            // into the fields and would overwrite what was typed.
            if (c.min != nullptr) {
                Type(d, X::kMinEdit, c.min);
                Type(d, X::kMaxEdit, c.max);
            }
            closed = PressOK(d);
            // A refused OK leaves the window open, and without this Cancel the run would not end.
            // The answer is then false, matching a case with a key.
            if (!closed)
                Click(d, LXDialog::kCancelButtonID);
        });
        EXPECT_EQ(answer, c.key == nullptr);
        EXPECT_EQ(closed, c.key == nullptr);
        if (c.key == nullptr) {
            EXPECT_TRUE(boxes.Requests().empty());
            EXPECT_EQ(record.m_XAxis.m_Autoscale, c.mode);
            continue;
        }
        ASSERT_EQ(boxes.Requests().size(), 1u);
        // Builds the expected message from the resource text: the two field names come from the
        // left and right captions, and the value is the 5 typed in the equal-limits cases.
        // Replacing changes nothing where a text has no such placeholder, so the same lines serve
        // the log messages.
        std::wstring told = GetStringByKey(c.key);
        told = ReplaceAllInString(told, L"{FIELD}", FieldNameOfCaption(GetStringByKey(L"IDSX_LEFT_LABEL")));
        told = ReplaceAllInString(told, L"{OTHER}", FieldNameOfCaption(GetStringByKey(L"IDSX_RIGHT_LABEL")));
        EXPECT_EQ(boxes.Requests()[0].message, ReplaceAllInString(told, L"{VALUE}", L"5"));
    }
}

// Follows the window through strip chart, back to a manual mode and to strip chart again, since
// the minimum field serves as left limit in one mode and as width in the other.
TEST_F(AxisOptionsWindowTest, TheStripChartTakesTheWidthAndExcludesTheLogScale) {
    SGUIGraphCartesianMultiDlgOptions record = Record();
    record.m_XAxis.m_Autoscale = 2;
    record.m_XAxis.m_Min = 0.0;
    record.m_XAxis.m_Max = 10.0;
    EXPECT_TRUE(Run<LXXOptionsDlg>("OSXOptionsDialog", record, [&](LXXOptionsDlg& d) {
        // Checked first, so that choosing the strip chart has something to uncheck.
        Click(d, X::kLogCheck);
        EXPECT_TRUE(Checked(d, X::kLogCheck));
        Choose(d, X::kAutoscalePopup, 4);
        EXPECT_EQ(Text(d, X::kMinLabel), WideToUTF8String(GetStringByKey(L"IDSX_WIDTH_LABEL")));
        EXPECT_FALSE(d.GetControlWidget(X::kMaxEdit)->get_visible());
        EXPECT_FALSE(d.GetControlWidget(X::kMaxLabel)->get_visible());
        EXPECT_FALSE(Checked(d, X::kLogCheck));
        EXPECT_FALSE(Sensitive(d, X::kLogCheck));
        EXPECT_TRUE(Sensitive(d, X::kShowAllCheck));
        // 10 - 0 = 10, taken from the record's linear limits although the log scale was on a
        // moment before.
        EXPECT_EQ(Text(d, X::kMinEdit), "10") << "the span of the linear limits";
        Shoot("x-axis-options-strip-chart");
        // Leaving the strip chart gives the limits back; the log box comes back enabled, unchecked.
        Choose(d, X::kAutoscalePopup, 3);
        EXPECT_EQ(Text(d, X::kMinLabel), WideToUTF8String(GetStringByKey(L"IDSX_LEFT_LABEL")));
        EXPECT_EQ(Text(d, X::kMaxLabel), WideToUTF8String(GetStringByKey(L"IDSX_RIGHT_LABEL")));
        EXPECT_TRUE(d.GetControlWidget(X::kMaxEdit)->get_visible());
        EXPECT_TRUE(Sensitive(d, X::kLogCheck));
        EXPECT_FALSE(Checked(d, X::kLogCheck));
        Choose(d, X::kAutoscalePopup, 4);
        // Typed into the same field that holds the minimum in manual modes.
        Type(d, X::kMinEdit, "30");
        EXPECT_TRUE(PressOK(d));
    }));
    EXPECT_EQ(record.m_XAxis.m_Autoscale, 4);
    // The width has a member of its own, so the 30 lands there and leaves the minimum at 0.
    EXPECT_EQ(record.m_XAxis.m_StripWidth, 30.0);
    EXPECT_FALSE(record.m_XAxis.m_Log);
    EXPECT_EQ(record.m_XAxis.m_Min, 0.0) << "the minimum stays";
}

TEST_F(AxisOptionsWindowTest, TheXLogBoxShowsEachScalesLimitsAndOffersShowAllOnlyWhenLinear) {
    SGUIGraphCartesianMultiDlgOptions record = Record();
    record.m_XAxis.m_Autoscale = 2;
    record.m_XAxis.m_Min = -4.0;
    record.m_XAxis.m_Max = 8.0;
    // Starts checked, so that the log box has to clear it.
    record.m_XAxis.m_AllValuesAsTicks = true;
    EXPECT_FALSE(Run<LXXOptionsDlg>("OSXOptionsDialog", record, [&](LXXOptionsDlg& d) {
        EXPECT_EQ(std::make_pair(Text(d, X::kMinEdit), Text(d, X::kMaxEdit)),
                  std::make_pair(std::string("-4"), std::string("8")));
        // The window keeps separate limits for the two scales: the log scale shows 1 and 1000000,
        // as it cannot start at -4, and the second click brings -4 and 8 back.
        Click(d, X::kLogCheck);
        EXPECT_EQ(std::make_pair(Text(d, X::kMinEdit), Text(d, X::kMaxEdit)),
                  std::make_pair(std::string("1"), std::string("1000000")));
        EXPECT_FALSE(Checked(d, X::kShowAllCheck));
        EXPECT_FALSE(Sensitive(d, X::kShowAllCheck));
        Click(d, X::kLogCheck);
        EXPECT_EQ(std::make_pair(Text(d, X::kMinEdit), Text(d, X::kMaxEdit)),
                  std::make_pair(std::string("-4"), std::string("8")));
        EXPECT_TRUE(Sensitive(d, X::kShowAllCheck));
        // Ended with Cancel, hence the false expected from the run.
        Click(d, LXDialog::kCancelButtonID);
    }));
}

// A record whose angle, show-all, log, column and autoscale are undetermined keeps them so through an
// untouched OK; the user's choice of an angle or a click on show-all determines just that one.
TEST_F(AxisOptionsWindowTest, TheXAngleAndShowAllAreDeterminedOnlyByTheUser) {
    const struct {
        const char* name;
        std::function<void(LXXOptionsDlg&)> act;
        bool angle;
        bool showAll;
    } cases[] = {
        {"untouched", [](LXXOptionsDlg&) {}, false, false},
        {"angle", [](LXXOptionsDlg& d) { Choose(d, X::kAngleCombo, 1); }, true, false},
        {"show all", [](LXXOptionsDlg& d) { Click(d, X::kShowAllCheck); }, false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SGUIGraphCartesianMultiDlgOptions record = Record();
        // A reference into the record, so after the run it shows what OK stored.
        SXAxisDlgOptions& x = record.m_XAxis;
        // A cleared Defined flag marks a setting as undetermined. The lists then show no row, -1,
        // and OK must leave the flag cleared unless the user touches the control.
        x.m_XColumnDefined = x.m_AutoscaleDefined = x.m_LabelAngleDefined = false;
        x.m_AllValuesAsTicksDefined = x.m_LogDefined = false;
        // A value that is not the one the test picks, so an unwanted write shows: it stays 12 when
        // untouched and becomes 45 when row 1 is chosen.
        x.m_LabelAngle = 12.0;
        EXPECT_TRUE(Run<LXXOptionsDlg>("OSXOptionsDialog", record, [&](LXXOptionsDlg& d) {
            EXPECT_EQ(ControlAs<Gtk::ComboBox>(d, X::kColumnPopup)->get_active_row_number(), -1);
            EXPECT_EQ(ControlAs<Gtk::ComboBox>(d, X::kAngleCombo)->get_active_row_number(), -1);
            EXPECT_FALSE(Sensitive(d, X::kMinEdit)) << "no autoscale mode chosen";
            c.act(d);
            EXPECT_TRUE(PressOK(d));
        }));
        EXPECT_FALSE(x.m_XColumnDefined);
        EXPECT_FALSE(x.m_AutoscaleDefined);
        EXPECT_FALSE(x.m_LogDefined);
        EXPECT_EQ(x.m_LabelAngleDefined, c.angle);
        EXPECT_EQ(x.m_LabelAngle, c.angle ? 45.0 : 12.0);
        // One click on the undetermined box makes it both determined and checked, so the flag and
        // the value are expected alike.
        EXPECT_EQ(x.m_AllValuesAsTicksDefined, c.showAll);
        EXPECT_EQ(x.m_AllValuesAsTicks, c.showAll);
    }
}

// ---- The Y axis.

TEST_F(AxisOptionsWindowTest, TheYAxisMessageOpensTheWindowAndOKTakesTheLabelAndLimits) {
    StScriptMessageBoxes boxes;
    WhenShown<LXYOptionsDlg>([&](LXYOptionsDlg& d) {
        Shoot("y-axis-options");
        Type(d, Y::kLabelEdit, "Height (m)");
        Choose(d, Y::kAutoscalePopup, 2);
        // The limits are typed once mode 2 is chosen, as they are disabled in the modes that are
        // not manual.
        Type(d, Y::kMinEdit, "-1");
        Type(d, Y::kMaxEdit, "30");
        EXPECT_TRUE(PressOK(d));
    });
    world->page->EditObjectOptions(203, graph);
    EXPECT_TRUE(boxes.Requests().empty());
    EXPECT_EQ(graph->mYLabel, L"Height (m)");
    EXPECT_EQ(graph->mYAutoscaleMode, 2);
    // The column tree was not touched, so OK must keep the one plotted column.
    EXPECT_EQ(graph->GetYColumnIDs(false), std::vector<uint32_t>{y->GetID()});
    // Read back from the graph, which shows that the limits reached it and not just the window's
    // record.
    const SYAxisDlgOptions left = Record().m_YAxis;
    EXPECT_EQ(std::make_pair(left.m_Min, left.m_Max), std::make_pair(-1.0, 30.0));
}

TEST_F(AxisOptionsWindowTest, TheYTreeListsTheDataSetsOfASharedXNameAndExpandsThePlottedOnes) {
    GDataSet* second = world->world->CreateDataSet(L"Run 2");
    // Run 3 has no column named like the graph's X column, so it tells the two cases apart.
    GDataSet* third = world->world->CreateDataSet(L"Run 3");
    AddColumn(third, L"Clock", L"h", {1, 2});
    AddColumn(third, L"Height", L"m", {3, 4});
    const struct {
        const char* name;
        const wchar_t* secondX; // the name of Run 2's first column
        // Id and expanded state of each row. While Run 2 also has a Time column, the sets with
        // that name are listed and Run 3 is left out. Once it is renamed to Angle, no other set
        // shares the name and all three are listed. The expanded row is the one holding the
        // plotted column.
        std::vector<std::pair<uint32_t, bool>> listed;
    } cases[] = {
        {"shared", L"Time", {{run->GetID(), true}, {second->GetID(), false}}},
        {"unique", L"Angle", {{run->GetID(), true}, {second->GetID(), false}, {third->GetID(), false}}},
    };
    GColumn* secondX = AddColumn(second, L"Time", L"s", {0, 1});
    AddColumn(second, L"Position", L"m", {5, 6});
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Renamed before the window opens, as the tree is read as soon as the window shows.
        secondX->SetName(c.secondX, false);
        SGUIGraphCartesianMultiDlgOptions record = Record();
        std::vector<std::pair<uint32_t, bool>> listed;
        std::vector<uint32_t> ticked;
        EXPECT_FALSE(Run<LXYOptionsDlg>("OSYOptionsDialog", record, [&](LXYOptionsDlg& d) {
            listed = ListedDataSets(d);
            ticked = ControlAs<LXWidgetTree>(d, Y::kColumnTree)->GetSelectedIDs();
            Click(d, LXDialog::kCancelButtonID);
        }));
        EXPECT_EQ(listed, c.listed);
        // The choice of listed sets does not affect the ticks: the plotted column is ticked in
        // both cases.
        EXPECT_EQ(ticked, std::vector<uint32_t>{y->GetID()});
    }
}

TEST_F(AxisOptionsWindowTest, NoColumnCheckedAsksWhetherToShowNoYAxis) {
    // No keeps the window open; Yes closes it with the empty list.
    for (const int answer : {-9, -8}) {
        SCOPED_TRACE(answer);
        // The scripted box returns this answer to the question asked at OK.
        StScriptMessageBoxes boxes({answer});
        SGUIGraphCartesianMultiDlgOptions record = Record();
        bool closed = false;
        const bool ok = Run<LXYOptionsDlg>("OSYOptionsDialog", record, [&](LXYOptionsDlg& d) {
            // Clears all ticks, which leads OK to ask before it accepts an empty list.
            ControlAs<LXWidgetTree>(d, Y::kColumnTree)->SetSelectedIDs({});
            closed = PressOK(d);
            if (!closed)
                Click(d, LXDialog::kCancelButtonID);
        });
        ASSERT_EQ(boxes.Requests().size(), 1u);
        EXPECT_EQ(boxes.Requests()[0].message, GetStringByKey(L"IDSX_NO_YAXIS_TO_DISPLAY"));
        EXPECT_EQ(ok, answer == -8);
        EXPECT_EQ(closed, answer == -8);
        if (ok) {
            // The flag tells a deliberate empty list apart from an undetermined one, which would
            // leave the columns as they are.
            EXPECT_TRUE(record.m_YAxis.m_ColumnsDefined);
            EXPECT_TRUE(record.m_YAxis.m_ColumnIDs.empty());
        }
    }
}

TEST_F(AxisOptionsWindowTest, TheYLimitsAreOfferedInManualModesOnlyAndTheLabelCountsWhenTyped) {
    SGUIGraphCartesianMultiDlgOptions record = Record();
    // An undetermined label shows as an empty field and counts as determined once text is typed.
    record.m_YAxis.m_LabelDefined = false;
    record.m_YAxis.m_AutoscaleDefined = false;
    EXPECT_TRUE(Run<LXYOptionsDlg>("OSYOptionsDialog", record, [&](LXYOptionsDlg& d) {
        EXPECT_EQ(Text(d, Y::kLabelEdit), "");
        // -1 stands for no mode chosen. The loop ends on 3, which is therefore the mode the record
        // holds after OK.
        for (int mode : {-1, 0, 1, 2, 3}) {
            Choose(d, Y::kAutoscalePopup, mode);
            EXPECT_EQ(Sensitive(d, Y::kMinEdit), mode == 2 || mode == 3) << mode;
            EXPECT_EQ(Sensitive(d, Y::kMaxEdit), mode == 2 || mode == 3) << mode;
        }
        Type(d, Y::kLabelEdit, "Distance");
        EXPECT_TRUE(PressOK(d));
    }));
    EXPECT_TRUE(record.m_YAxis.m_LabelDefined);
    EXPECT_EQ(record.m_YAxis.m_Label, L"Distance");
    EXPECT_EQ(record.m_YAxis.m_Autoscale, 3);
}

// The windows are built directly and not run, so the Help click can be watched without a run to
// end.
TEST_F(AxisOptionsWindowTest, HelpOpensEachAxisPageAndLeavesTheWindowOpen) {
    SGUIGraphCartesianMultiDlgOptions record = Record();
    LXXOptionsDlg xDialog(record);
    LXYOptionsDlg yDialog(record);
    // Pairs each window with the help topic it must ask for, 3 for X and 4 for Y.
    for (auto [dialog, page] : {std::pair<LXDialog*, uint32_t>{&xDialog, 3u}, {&yDialog, 4u}}) {
        int responses = 0;
        // Counts responses, because a response would end a running window; Help has to do its work
        // without one.
        sigc::connection watch = dialog->signal_response().connect([&responses](int) { ++responses; });
        // An opener that does nothing keeps a real help page from opening; the earlier one is put
        // back right after the click.
        const HelpPageOpener before = SetHelpPageOpener([](const std::wstring&) {});
        Click(*dialog, LXDialog::kHelpButtonID);
        SetHelpPageOpener(before);
        // The handler refers to this turn's counter while the windows live on, so it has to be
        // disconnected before the turn ends.
        watch.disconnect();
        EXPECT_EQ(OSLastHelpTopic(), page);
        EXPECT_EQ(responses, 0);
    }
}

} // namespace
