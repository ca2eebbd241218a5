// The sort window under Xvfb, run by the data world's sort command and through its launcher: the
// window of eight column buttons over twelve names moved by the scroll bar, the chosen column kept
// (and shown pressed) whatever the scroll, the order radios, the title, names that are no valid
// text, and the ways of leaving without OK.
#include "GuiAppWindowFixture.h"
#include "GuiDialogSupport.h"
#include "GuiPageWindow.h"
#include "GuiTestSupport.h"
#include "TestSupport.h"

#include "Linux/gtk/dialogs/columns/LXSortDataSetDlg.h"
#include "core/GHelpTopics.h"
#include "core/GTextUtils.h"
#include "core/GTextUtils_Convert.h"
#include "core/GTextUtils_Resources.h"
#include "core/OSDialogs.h"
#include "data/GColumn.h"
#include "data/GDataSet.h"
#include "data/GDataWorld.h"
#include "data/SDataSetDlgOptions.h"

#include <gtest/gtest.h>
#include <gtkmm/frame.h>
#include <gtkmm/radiobutton.h>
#include <gtkmm/togglebutton.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using guidialog::Click;
using guidialog::ControlAs;
using guidialog::WhenShown;
using G = GSortDataSetDlg;

// Names run from "Column 1" to "Column <count>", the numbering Expected uses for its labels; a
// count of 0 gives an empty list.
std::vector<std::wstring> Names(int32_t count) {
    std::vector<std::wstring> names;
    for (int32_t i = 1; i <= count; ++i)
        names.push_back(L"Column " + std::to_wstring(i));
    return names;
}

// The scroll bar moved as the user moves it.
void Scroll(LXSortDataSetDlg& dialog, GtkScrollType kind, double value = 0) {
    // The signal returns a boolean, so the emission needs a place to put it, though no test reads
    // it. Callers leave the value at 0 even for steps and pages, so the moves the tests expect
    // rest on the scroll kind, not on the value.
    gboolean handled = FALSE;
    g_signal_emit_by_name(dialog.GetScrollBar().gobj(), "change-value", kind, value, &handled);
}

// Reads the row buttons in the order of their IDs and skips hidden ones, so the length of the
// result is also the number of buttons in view.
std::vector<std::string> ShownLabels(LXSortDataSetDlg& dialog) {
    std::vector<std::string> labels;
    for (int32_t id = G::kFirstRow; id < G::kFirstRow + G::kRows; ++id)
        if (auto* button = ControlAs<Gtk::ToggleButton>(dialog, id); button->get_visible())
            labels.push_back(button->get_label());
    return labels;
}

// The first number counts from 1, while a scroll offset counts from 0: offset 4 with eight rows is
// Expected(5, 8), "Column 5" to "Column 12".
std::vector<std::string> Expected(int32_t first, int32_t count) {
    std::vector<std::string> labels;
    for (int32_t i = first; i < first + count; ++i)
        labels.push_back("Column " + std::to_string(i));
    return labels;
}

// Adds nothing to the shared fixture; it gives these tests a suite name of their own and the app
// they reach the data world through.
class SortDataSetTest : public guidialog::AppWindowTest {};

// Twelve names over eight buttons leave offsets 0 to 4. The test picks a column at offset 1,
// scrolls it out of view and back, and checks that the choice went with the column and not with
// the button that was clicked.
TEST_F(SortDataSetTest, ScrollingMovesTheButtonsAndTheChosenColumnStaysChosen) {
    SSortDataSetRecord record;
    record.m_columnNames = Names(12);
    record.m_dataSetName = L"Run 1";
    std::vector<std::string> afterStep, afterPages, afterEnd, afterBack;
    bool pressedWhileShown = false, pressedAfterBack = false, othersUp = true;
    std::vector<std::string> boxesWithWindows;
    // The steps are registered before the call that opens the window, since that call returns only
    // once the window is left. What they see is copied into locals and checked afterwards.
    WhenShown<LXSortDataSetDlg>([&](LXSortDataSetDlg& d) {
        Scroll(d, GTK_SCROLL_STEP_FORWARD);
        afterStep = ShownLabels(d);
        // At offset 1 the first button stands for "Column 2", so this click must choose the second
        // name, not the first.
        Click(d, G::kFirstRow);
        pressedWhileShown = ControlAs<Gtk::ToggleButton>(d, G::kFirstRow)->get_active();
        // The buttons lie over the box around them, not under it.
        Gtk::Widget* box = ControlAs<Gtk::Widget>(d, G::kFirstRow)->get_parent();
        // In GTK 3 a visible child with a GdkWindow of its own can cover siblings that draw on the
        // parent's window. The names of such children are gathered so that a failure has something
        // to report.
        for (Gtk::Widget* child : static_cast<Gtk::Container*>(box)->get_children())
            if (child->get_has_window() && child->get_visible())
                boxesWithWindows.push_back(child->get_name());
        // Starts from true and stays true only while each of the other seven buttons is up, so one
        // extra pressed button fails the test.
        for (int32_t id = G::kFirstRow + 1; id < G::kFirstRow + G::kRows; ++id)
            othersUp = othersUp && !ControlAs<Gtk::ToggleButton>(d, id)->get_active();
        // Lets the main loop paint the new state before the picture is taken.
        RunMainLoopFor(100);
        SaveScreenShot("sort-data-set");
        // Three pages forward from offset 1 would run past the last name, so this checks the stop
        // at the end as well as the paging.
        for (int i = 0; i < 3; ++i)
            Scroll(d, GTK_SCROLL_PAGE_FORWARD);
        afterPages = ShownLabels(d);
        Scroll(d, GTK_SCROLL_END);
        afterEnd = ShownLabels(d);
        Scroll(d, GTK_SCROLL_START);
        afterBack = ShownLabels(d);
        // Back at offset 0 "Column 2" sits on the second button, so the pressed look must have
        // moved down one row and left the first.
        pressedAfterBack = ControlAs<Gtk::ToggleButton>(d, G::kFirstRow + 1)->get_active() &&
                           !ControlAs<Gtk::ToggleButton>(d, G::kFirstRow)->get_active();
        Click(d, LXDialog::kOKButtonID);
    });
    EXPECT_TRUE(OSSortDataSetDialog(&record));
    EXPECT_EQ(afterStep, Expected(2, 8));
    EXPECT_EQ(afterPages, Expected(5, 8)) << "paging stops at offset 4";
    EXPECT_EQ(afterEnd, Expected(5, 8));
    EXPECT_EQ(afterBack, Expected(1, 8));
    EXPECT_TRUE(pressedWhileShown);
    EXPECT_TRUE(othersUp);
    EXPECT_TRUE(boxesWithWindows.empty()) << "a widget with its own window hides the buttons";
    EXPECT_TRUE(pressedAfterBack);
    EXPECT_EQ(record.m_sortColumnName, L"Column 2");
    // No radio was clicked and the record's order was not set here, so its default must come back
    // unchanged.
    EXPECT_TRUE(record.m_bAscending);
}

// The first frame under the widget, depth first.
Gtk::Frame* FindFrame(Gtk::Widget& widget) {
    // The widget itself is tested before its children, so an outer frame wins over one nested in
    // it. Widgets that are no containers end the descent, and null means no frame at all.
    if (auto* frame = dynamic_cast<Gtk::Frame*>(&widget))
        return frame;
    if (auto* container = dynamic_cast<Gtk::Container*>(&widget))
        for (Gtk::Widget* child : container->get_children())
            if (Gtk::Frame* found = FindFrame(*child))
                return found;
    return nullptr;
}

// The column buttons stand in a box captioned "Sort by", all below its caption and inside it.
TEST_F(SortDataSetTest, TheColumnButtonsStandInACaptionedBox) {
    SSortDataSetRecord record;
    // Nine names, one more than there are rows, put all eight buttons in use, so each has a real
    // place to measure.
    record.m_columnNames = Names(9);
    LXSortDataSetDlg dialog(record);
    dialog.show();
    // Allocations are known only after GTK has laid the shown window out, so the loop must run
    // before they are read.
    RunMainLoopFor(100);
    Gtk::Frame* box = FindFrame(dialog);
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->get_label(), "Sort by");
    ASSERT_NE(box->get_label_widget(), nullptr);
    // The positions are compared directly, which holds as long as caption, frame and buttons are
    // placed relative to the same GdkWindow.
    const Gtk::Allocation caption = box->get_label_widget()->get_allocation();
    const Gtk::Allocation frame = box->get_allocation();
    for (int32_t id = G::kFirstRow; id < G::kFirstRow + G::kRows; ++id) {
        const Gtk::Allocation button = dialog.GetControlWidget(id)->get_allocation();
        EXPECT_GE(button.get_y(), caption.get_y() + caption.get_height()) << id;
        EXPECT_LE(button.get_y() + button.get_height(), frame.get_y() + frame.get_height()) << id;
    }
    SaveScreenShot("sort-data-set-box");
}

// The window is built but never shown: the visible flags are already set by the constructor, and
// OK is called on the logic directly.
TEST_F(SortDataSetTest, TheScrollBarShowsOnlyForMoreThanEightNames) {
    // Eight and nine lie on either side of the limit; zero covers a data set with no columns to
    // offer.
    const struct {
        int32_t names;
        int32_t buttons;
        bool scrollBar;
    } cases[] = {{3, 3, false}, {8, 8, false}, {9, 8, true}, {0, 0, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.names);
        SSortDataSetRecord record;
        record.m_columnNames = Names(c.names);
        // No column bears this name. With names present OK therefore answers the first column, and
        // with none it leaves the record's name as it was.
        record.m_sortColumnName = L"kept";
        LXSortDataSetDlg dialog(record);
        EXPECT_EQ(ShownLabels(dialog), Expected(1, c.buttons));
        EXPECT_EQ(dialog.GetScrollBar().get_visible(), c.scrollBar);
        if (c.scrollBar) {
            Gtk::Adjustment* range = dialog.GetScrollBar().get_adjustment();
            // The range counts names and the page counts rows, so for nine names the bar can move
            // only from 0 to 9 - 8 = 1.
            EXPECT_EQ(range->get_upper(), c.names);
            EXPECT_EQ(range->get_page_size(), 8);
        }
        EXPECT_TRUE(dialog.GetLogicForTesting().OnOK());
        EXPECT_EQ(record.m_sortColumnName, c.names > 0 ? L"Column 1" : L"kept");
    }
}

TEST_F(SortDataSetTest, TheOrderRadiosStartFromTheRecordAndAClickLeavesOnlyItsRadioOn) {
    SSortDataSetRecord record;
    record.m_columnNames = Names(2);
    record.m_bAscending = false;
    // Each flag starts at the opposite of what is expected, so the test also fails if the steps
    // below never run.
    bool descendingFirst = false, ascendingAfter = false, descendingAfter = true;
    WhenShown<LXSortDataSetDlg>([&](LXSortDataSetDlg& d) {
        auto* ascending = ControlAs<Gtk::RadioButton>(d, G::kAscending);
        auto* descending = ControlAs<Gtk::RadioButton>(d, G::kDescending);
        descendingFirst = descending->get_active() && !ascending->get_active();
        // The second click lands on a radio that is already on and must not turn it off.
        ascending->clicked();
        ascending->clicked();
        ascendingAfter = ascending->get_active();
        descendingAfter = descending->get_active();
        Click(d, LXDialog::kOKButtonID);
    });
    EXPECT_TRUE(OSSortDataSetDialog(&record));
    EXPECT_TRUE(descendingFirst);
    EXPECT_TRUE(ascendingAfter);
    EXPECT_FALSE(descendingAfter);
    EXPECT_TRUE(record.m_bAscending);
}

TEST_F(SortDataSetTest, TheTitleNamesTheDataSetAndNamesThatAreNoValidTextShowReplaced) {
    SSortDataSetRecord record;
    // A lone surrogate, as a damaged document may hold.
    record.m_columnNames = {std::wstring(L"Bad ") + wchar_t(0xD800), L"Under_score"};
    record.m_dataSetName = L"Run 7";
    LXSortDataSetDlg dialog(record);
    // The expected title is put together from the same string resources, so the check does not
    // depend on their wording.
    EXPECT_EQ(dialog.get_title(),
              WideToUTF8String(ReplaceAllInString(GetStringByKey(L"IDSX_SORT"),
                                                  GetStringByKey(L"IDSX_SORT_SUB"), L"Run 7")));
    const Glib::ustring bad = ControlAs<Gtk::ToggleButton>(dialog, G::kFirstRow)->get_label();
    EXPECT_TRUE(bad.validate());
    // These bytes are U+FFFD, the replacement character, in UTF-8: the surrogate must be shown as
    // replaced, not silently dropped.
    EXPECT_NE(bad.raw().find("\xEF\xBF\xBD"), std::string::npos);
    // An underscore of a name is no mnemonic.
    EXPECT_FALSE(ControlAs<Gtk::ToggleButton>(dialog, G::kFirstRow + 1)->get_use_underline());
}

TEST_F(SortDataSetTest, HelpCancelEscapeAndTheCloseBox) {
    const struct {
        const char* name;
        std::function<void(LXDialog&)> leave;
    } cases[] = {{"Cancel", [](LXDialog& d) { Click(d, LXDialog::kCancelButtonID); }},
                 {"Escape", [](LXDialog& d) { g_signal_emit_by_name(d.gobj(), "close"); }},
                 {"close box", [](LXDialog& d) {
                      // A delete event sent through GTK's own dispatch takes the path of a click
                      // on the window's close box.
                      GdkEvent* event = gdk_event_new(GDK_DELETE);
                      // gdk_event_free releases the event's window, so the event needs a reference
                      // of its own; without it the dialog's window would lose one it still counts
                      // on.
                      event->any.window = GDK_WINDOW(g_object_ref(d.get_window()->gobj()));
                      gtk_main_do_event(event);
                      gdk_event_free(event);
                  }}};
    // Help must not open a real page during the test. The opener is global, so the previous one is
    // put back after the loop.
    const HelpPageOpener previous = SetHelpPageOpener([](const std::wstring&) {});
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SSortDataSetRecord record;
        record.m_columnNames = Names(3);
        WhenShown<LXSortDataSetDlg>([&](LXSortDataSetDlg& d) {
            Click(d, LXDialog::kHelpButtonID);
            EXPECT_EQ(OSLastHelpTopic(), 29u);
            EXPECT_TRUE(d.get_visible());
            // A column is chosen before leaving, so a window that wrote its choice without OK
            // would show up in the record.
            Click(d, G::kFirstRow + 2);
            c.leave(d);
        });
        EXPECT_FALSE(OSSortDataSetDialog(&record));
        EXPECT_TRUE(record.m_sortColumnName.empty());
    }
    SetHelpPageOpener(previous);
}

TEST_F(SortDataSetTest, TheSortCommandOpensTheWindowAndSortsByTheChosenColumn) {
    GDataSet* set = app->GetDataWorld()->CreateDataSet(L"Run 1");
    // Sorting by Position turns 30, 10, 20 into 10, 20, 30, and Time must follow row by row as 2,
    // 3, 1. The first row then reads 10 and 2; if only the chosen column moved, Time would still
    // start with 1.
    const double values[][3] = {{1, 2, 3}, {30, 10, 20}};
    std::vector<GColumn*> columns;
    for (int c = 0; c < 2; ++c) {
        auto* column = new GColumn(set);
        column->SetName(c == 0 ? L"Time" : L"Position", false);
        for (double v : values[c])
            column->AppendValue(v);
        set->InsertObject(column);
        columns.push_back(column);
    }
    WhenShown<LXSortDataSetDlg>([](LXSortDataSetDlg& d) {
        Click(d, G::kFirstRow + 1);
        Click(d, LXDialog::kOKButtonID);
    });
    const std::vector<uint32_t> ids = {set->GetID()};
    // The command opens the window itself, so the steps above must already be waiting for it.
    app->GetDataWorld()->SortDataSet(&ids);
    double position = 0, time = 0;
    ASSERT_TRUE(columns[1]->GetValue(0, position, false));
    ASSERT_TRUE(columns[0]->GetValue(0, time, false));
    EXPECT_EQ(position, 10);
    EXPECT_EQ(time, 2);
}

} // namespace
