// The math-constants editor under Xvfb: the rows and the scroll bar for lists of every length, moving
// the bar (keeping what was typed), Add and Delete moving it, handlers quiet while the dialog sets its
// own controls, the insert-symbol menu of a row, and runs through the launcher and the menu command
// that leave the caller's list as it was unless OK accepts.
#include "GuiDialogSupport.h"
#include "GuiPageWindow.h"
#include "TestSupport.h"

#include "Linux/gtk/LXDialogTable.h"
#include "Linux/gtk/LXShellResponders.h"
#include "Linux/gtk/dialogs/analysis/LXEditMathConstantsDlg.h"
#include "core/GTextUtils_Convert.h"
#include "core/GTextUtils_Resources.h"
#include "core/OSDialogs.h"
#include "core/OSServices.h"
#include "data/SMathConstant.h"
#include "dialogs/analysis/GEditMathConstantsDlg.h"

#include <gtest/gtest.h>
#include <gtkmm/action.h>
#include <gtkmm/actiongroup.h>
#include <gtkmm/menu.h>
#include <gtkmm/uimanager.h>

#include <cmath>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

using namespace guidialog;

namespace {

using Rows = GEditMathConstantsDlg;

// The program's icons folder of the test run holds the insert-symbol buttons' arrow.
void InstallArrowIcon() {
    namespace fs = std::filesystem;
    const fs::path folder = WideToUTF8String(OSGetIconsFolder());
    // Both file system calls report into this error code instead of throwing, so a failed copy
    // does not stop the set-up. It shows later, when the insert-symbol test finds no picture on
    // the arrow button. Overwriting lets a second run in the same folder succeed.
    std::error_code error;
    fs::create_directories(folder, error);
    fs::copy_file(SourceDir() + "/Source/Linux/Support/icons/downarrow.png", folder / "downarrow.png",
                  fs::copy_options::overwrite_existing, error);
}

// Constants c0, c1, ... with the values 0, 1, ... shown with two places.
SMathConstantList Constants(int count) {
    // Every name is distinct, because the editor refuses OK on duplicate names. The value equals
    // the index, so a test can tell from a shown value which constant a row holds: c4 with four
    // places reads 4.0000.
    SMathConstantList list;
    for (int i = 0; i < count; ++i) {
        SMathConstant constant;
        constant.name = L"c" + std::to_wstring(i);
        constant.value = i;
        constant.numPlaces = 2;
        constant.units = L"m";
        list.push_back(constant);
    }
    return list;
}

// The id must name an entry of the dialog: the result of the cast is dereferenced without a check.
Gtk::Entry& Entry(LXDialog& dialog, int32_t id) {
    return *ControlAs<Gtk::Entry>(dialog, id);
}

// The names the visible rows show, top to bottom.
std::vector<std::string> ShownNames(LXDialog& dialog) {
    // Hidden rows are left out, so the length of the result is also the number of rows showing. An
    // empty string in it is a visible row whose constant has no name yet, as after Add.
    std::vector<std::string> names;
    for (const Rows::SRowIDs& row : Rows::kRows)
        if (Entry(dialog, row.name).get_visible())
            names.push_back(Entry(dialog, row.name).get_text());
    return names;
}

// Builds what ShownNames should return for an untouched list from Constants: first 1 and count 5
// give c1 to c5.
std::vector<std::string> NamesFrom(int first, int count) {
    std::vector<std::string> names;
    for (int i = first; i < first + count; ++i)
        names.push_back("c" + std::to_string(i));
    return names;
}

Gtk::VScrollbar& Bar(LXDialog& dialog) {
    return *ControlAs<Gtk::VScrollbar>(dialog, Rows::kScrollBar);
}

int BarPosition(LXDialog& dialog) {
    // The cast drops a fraction, so positions compare as whole row numbers.
    return static_cast<int>(Bar(dialog).get_value());
}

// The user moving the bar: the signal as GTK sends it, the bar's own handling included.
void MoveBar(LXDialog& dialog, GtkScrollType kind, double value) {
    // Setting the bar's value from code would not emit change-value, so the signal is emitted
    // directly. It returns a gboolean, and the emission needs a place to put it even though
    // nothing here reads it.
    gboolean handled = FALSE;
    g_signal_emit_by_name(G_OBJECT(Bar(dialog).gobj()), "change-value", kind, value, &handled);
}

// Typing into an entry, which the logic takes only while it has the focus.
void Type(LXDialog& dialog, int32_t id, const std::string& text) {
    // The focus has to come first: set_text emits the changed signal at once, and a handler
    // running before the entry has the focus would ignore the text.
    Entry(dialog, id).grab_focus();
    Entry(dialog, id).set_text(text);
}

// The visible pop-up menu GTK shows, or null.
GtkWidget* ShownMenu() {
    // GTK puts a pop-up menu in a top-level window of its own, as that window's child, so the
    // search goes through the top-level windows. Menus attached to a widget are passed over, which
    // leaves out those belonging to menu bar items.
    GtkWidget* shown = nullptr;
    GList* toplevels = gtk_window_list_toplevels();
    for (GList* link = toplevels; link != nullptr; link = link->next) {
        GtkWidget* child = gtk_bin_get_child(GTK_BIN(link->data));
        if (child != nullptr && GTK_IS_MENU(child) && gtk_widget_get_visible(child) &&
            gtk_menu_get_attach_widget(GTK_MENU(child)) == nullptr)
            shown = child;
    }
    // Only the list belongs to the caller; the windows in it stay GTK's.
    g_list_free(toplevels);
    return shown;
}

// The menu's item of the action of that name, or null.
GtkWidget* MenuItem(GtkWidget* menu, const std::string& action) {
    // Looks at the menu's direct children only, not into submenus. Separators are skipped before
    // the action is asked for, and items without an action never match.
    for (GList* link = GTK_MENU_SHELL(menu)->children; link != nullptr; link = link->next) {
        auto* child = static_cast<GtkWidget*>(link->data);
        if (GTK_IS_SEPARATOR_MENU_ITEM(child))
            continue;
        GtkAction* related = gtk_activatable_get_related_action(GTK_ACTIVATABLE(child));
        if (related != nullptr && action == gtk_action_get_name(related))
            return child;
    }
    return nullptr;
}

// Gives each test a fresh page window, with the shell's responder in place so that the launcher
// and the menu command open the real dialog. Tests of the rows build the dialog directly on a
// local list instead.
class MathConstantsTest : public testing::Test, protected GuiPageWindow {
protected:
    void SetUp() override {
        InstallArrowIcon();
        OpenPageWindow();
        previous = SetDialogResponder(RunShellDialog);
        RegisterDialogWindows();
    }
    void TearDown() override {
        // Activating a menu item from code does not itself close the menu, and a failed assertion
        // can also leave one open. It is closed here, and the main loop runs briefly so GTK can
        // finish before the window goes.
        if (GtkWidget* menu = ShownMenu())
            gtk_menu_shell_deactivate(GTK_MENU_SHELL(menu));
        RunMainLoopFor(50);
        SetDialogResponder(previous);
        ClosePageWindow();
    }
    DialogResponder previous;
};

TEST_F(MathConstantsTest, RowsAndTheScrollBarFollowTheListsLength) {
    // Five rows fit, so the bar appears from the sixth constant on and its last position is the
    // count less five: 12 constants give 7, which shows c7 to c11.
    const struct {
        int count;
        bool bar;
        int highest; // the bar's last position
    } cases[] = {{0, false, 0}, {3, false, 0}, {5, false, 0}, {6, true, 1}, {12, true, 7}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.count);
        SMathConstantList list = Constants(c.count);
        LXEditMathConstantsDlg dialog(list);
        EXPECT_EQ(ShownNames(dialog), NamesFrom(0, std::min(c.count, 5)));
        // The name entry stands for its whole row: the other controls must be shown or hidden
        // together with it.
        for (const Rows::SRowIDs& row : Rows::kRows) {
            const bool shown = Entry(dialog, row.name).get_visible();
            for (int32_t id : {row.value, row.units, row.insertSymbol, row.places, row.increment,
                               row.editable, row.deleteButton})
                EXPECT_EQ(dialog.GetControlWidget(id)->get_visible(), shown) << id;
        }
        EXPECT_EQ(Bar(dialog).get_visible(), c.bar);
        if (c.bar) {
            Gtk::Adjustment& range = *Bar(dialog).get_adjustment();
            EXPECT_EQ(range.get_lower(), 0);
            // A GTK scroll bar cannot go past its upper bound less the page size, so this
            // difference is the last position the user can reach.
            EXPECT_EQ(range.get_upper() - range.get_page_size(), c.highest);
            EXPECT_EQ(BarPosition(dialog), 0);
        }
    }
}

TEST_F(MathConstantsTest, MovingTheBarShowsFromItsPositionAndKeepsWhatWasTyped) {
    SMathConstantList list = Constants(6);
    LXEditMathConstantsDlg dialog(list);
    Type(dialog, Rows::kRows[0].name, "typed");
    Type(dialog, Rows::kRows[1].units, "kg");
    // After this move row 0 shows the constant at index 1. The first constant has left the page,
    // so its typed name can only be checked in the list.
    MoveBar(dialog, GTK_SCROLL_JUMP, 1.0);
    EXPECT_EQ(BarPosition(dialog), 1);
    EXPECT_EQ(ShownNames(dialog), NamesFrom(1, 5));
    EXPECT_EQ(list[0].name, L"typed");
    EXPECT_EQ(list[1].units, L"kg");
    MoveBar(dialog, GTK_SCROLL_JUMP, 0.0);
    EXPECT_EQ(ShownNames(dialog), (std::vector<std::string>{"typed", "c1", "c2", "c3", "c4"}));
    EXPECT_EQ(Entry(dialog, Rows::kRows[1].units).get_text(), "kg");

    // Each kind of move is taken once, and the bar stays within its range.
    SMathConstantList twelve = Constants(12);
    LXEditMathConstantsDlg longer(twelve);
    // The moves build on one another, each starting where the last one ended. A page is five rows:
    // from 1 a page forward gives 6, and the next would give 11 but stops at 7. Only the jumps use
    // the value, where 4.7 becomes 4 and 99 is held at 7.
    const struct {
        GtkScrollType kind;
        double value;
        int position;
    } moves[] = {
        {GTK_SCROLL_STEP_FORWARD, 0, 1},  {GTK_SCROLL_PAGE_FORWARD, 0, 6},  {GTK_SCROLL_PAGE_FORWARD, 0, 7},
        {GTK_SCROLL_STEP_BACKWARD, 0, 6}, {GTK_SCROLL_PAGE_BACKWARD, 0, 1}, {GTK_SCROLL_END, 0, 7},
        {GTK_SCROLL_START, 0, 0},         {GTK_SCROLL_JUMP, 4.7, 4},        {GTK_SCROLL_JUMP, 99, 7}};
    for (const auto& move : moves) {
        SCOPED_TRACE(move.kind);
        MoveBar(longer, move.kind, move.value);
        EXPECT_EQ(BarPosition(longer), move.position);
        EXPECT_EQ(ShownNames(longer), NamesFrom(move.position, 5));
    }
}

TEST_F(MathConstantsTest, AddAndDeleteMoveTheBarAndHandlersWaitWhileTheDialogSetsControls) {
    SMathConstantList list = Constants(5);
    LXEditMathConstantsDlg dialog(list);
    EXPECT_FALSE(Bar(dialog).get_visible());
    // The list is full at five rows, so the sixth constant brings the bar and moves it to 1. The
    // new constant then sits in the last row, with an empty name and the focus, ready for typing.
    Click(dialog, Rows::kAddButton);
    ASSERT_EQ(list.size(), 6u);
    EXPECT_TRUE(Bar(dialog).get_visible());
    EXPECT_EQ(BarPosition(dialog), 1);
    EXPECT_EQ(ShownNames(dialog), (std::vector<std::string>{"c1", "c2", "c3", "c4", ""}));
    EXPECT_TRUE(Entry(dialog, Rows::kRows[4].name).is_focus());
    Type(dialog, Rows::kRows[4].name, "added");
    EXPECT_EQ(list[5].name, L"added");

    // Delete while the list starts at 1: back to 0, the bar gone.
    Click(dialog, Rows::kRows[2].deleteButton);
    EXPECT_EQ(list.size(), 5u);
    EXPECT_EQ(list[3].name, L"c4");
    EXPECT_FALSE(Bar(dialog).get_visible());
    EXPECT_EQ(ShownNames(dialog), (std::vector<std::string>{"c0", "c1", "c2", "c4", "added"}));

    // The places combo shows the page again with the places chosen.
    ControlAs<Gtk::ComboBoxText>(dialog, Rows::kRows[3].places)->set_active(4);
    EXPECT_EQ(list[3].numPlaces, 4);
    EXPECT_EQ(Entry(dialog, Rows::kRows[3].value).get_text(), "4.0000");

    // While the dialog sets its controls, the user's handlers pass nothing on.
    dialog.m_suppressionDepth = 1;
    dialog.OnAddClicked();
    dialog.OnDelete0Clicked();
    Entry(dialog, Rows::kRows[0].name).grab_focus();
    dialog.OnName0Changed();
    EXPECT_EQ(list.size(), 5u);
    EXPECT_EQ(list[0].name, L"c0");
    dialog.m_suppressionDepth = 0;
}

// The places only show a constant: choosing others, and OK after, keeps its value and increment whole,
// on the locked pi and on a constant of the user's.
TEST_F(MathConstantsTest, ChoosingOtherPlacesKeepsEachValueWhole) {
    const double pi = std::acos(-1.0);
    SMathConstantList list = Constants(2);
    list[0].name = GetStringByKey(L"IDSX_PI");
    list[0].value = pi;
    list[0].numPlaces = 3;
    list[0].editable = false;
    list[1].value = 9.80665;
    list[1].increment = 0.123456;
    WhenShown<LXEditMathConstantsDlg>([](LXEditMathConstantsDlg& dialog) {
        // The route passes through one place, where pi shows as 3.1. If the shown text were ever
        // read back into the constant, the digits lost there could not return at seven places.
        for (int places : {5, 1, 7}) {
            ControlAs<Gtk::ComboBoxText>(dialog, Rows::kRows[0].places)->set_active(places);
            ControlAs<Gtk::ComboBoxText>(dialog, Rows::kRows[1].places)->set_active(places);
        }
        EXPECT_EQ(Entry(dialog, Rows::kRows[0].value).get_text(), "3.1415927");
        Click(dialog, LXDialog::kOKButtonID);
    });
    // The call returns only when the dialog has ended, so the play has to be handed to WhenShown
    // beforehand.
    ASSERT_TRUE(OSEditMathConstantsDialog(list));
    EXPECT_EQ(list[0].numPlaces, 7);
    // Compared exactly on purpose: a value that had gone through its seven-place text would differ
    // from pi in the later digits.
    EXPECT_EQ(list[0].value, pi);
    EXPECT_EQ(list[1].value, 9.80665);
    EXPECT_EQ(list[1].increment, 0.123456);
}

TEST_F(MathConstantsTest, RowTwosInsertSymbolChoiceLandsInItsUnits) {
    SMathConstantList list = Constants(4);
    LXEditMathConstantsDlg dialog(list);
    dialog.show();
    RunMainLoopFor(100);
    auto* arrow = dynamic_cast<Gtk::Image*>(ControlAs<Gtk::Button>(dialog, 2042)->get_image());
    ASSERT_NE(arrow, nullptr);
    EXPECT_TRUE(arrow->get_pixbuf()) << "downarrow.png not shown";
    // Position -1 puts the caret after the last character, so the symbol is expected behind the
    // existing m and not in front of it.
    Entry(dialog, 1924).set_position(-1);
    Click(dialog, 2042);
    RunMainLoopFor(100);
    GtkWidget* menu = ShownMenu();
    ASSERT_NE(menu, nullptr);
    // Numbered from 0 in the menu of a field: the third symbol.
    GtkWidget* item = MenuItem(menu, "float_2");
    ASSERT_NE(item, nullptr);
    gtk_menu_item_activate(GTK_MENU_ITEM(item));
    RunMainLoopFor(50);
    // The resource keys count from 01 while the menu's actions count from 0, so float_2 goes with
    // key 03.
    const std::wstring symbol = GetStringByKey(L"IDSX_INSERT_SYMBOL03");
    EXPECT_EQ(Entry(dialog, 1924).get_text(), "m" + WideToUTF8String(symbol));
    EXPECT_EQ(list[2].units, L"m" + symbol);
    EXPECT_EQ(list[1].units, L"m");
}

TEST_F(MathConstantsTest, TheCallersListChangesOnlyWhenOKAccepts) {
    // One way of ending the same editing session, with the launcher's expected answer and the
    // number of message boxes it should raise.
    struct Case {
        const char* name;
        std::function<void(LXEditMathConstantsDlg&)> end;
        bool answer;
        size_t messages;
    };
    const Case cases[] = {
        {"OK takes the edits", [](LXEditMathConstantsDlg& d) { Click(d, LXDialog::kOKButtonID); }, true, 0},
        {"Enter in an entry acts as OK",
         [](LXEditMathConstantsDlg& d) { Entry(d, Rows::kRows[1].value).activate(); }, true, 0},
        {"a duplicate name refuses OK; Cancel then keeps the list",
         [](LXEditMathConstantsDlg& d) {
             // Add has moved the seven constants to position 2, so row 2 is index 4. Its new name
             // repeats the one given to index 1, which is scrolled out of sight: the check covers
             // the whole list, not just the visible rows.
             Type(d, Rows::kRows[2].name, "speed");
             Click(d, LXDialog::kOKButtonID);
             RunMainLoopFor(50);
             EXPECT_TRUE(d.get_visible());
             EXPECT_TRUE(Entry(d, Rows::kRows[2].name).is_focus());
             SaveScreenShot("math-constants-duplicate");
             // The refused OK leaves the dialog running, so the case must end it for the launcher
             // to return.
             Click(d, LXDialog::kCancelButtonID);
         },
         false, 1},
        {"Cancel keeps the list", [](LXEditMathConstantsDlg& d) { Click(d, LXDialog::kCancelButtonID); },
         false, 0},
        {"closing the window keeps the list",
         [](LXEditMathConstantsDlg& d) { d.response(Gtk::RESPONSE_DELETE_EVENT); }, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StScriptMessageBoxes boxes;
        SMathConstantList list = Constants(6);
        WhenShown<LXEditMathConstantsDlg>([&](LXEditMathConstantsDlg& dialog) {
            // Typed before Add, while row 1 is still index 1. After Add the list starts at 2, and
            // row 4 is the new constant at index 6.
            Type(dialog, Rows::kRows[1].name, "speed");
            Click(dialog, Rows::kAddButton);
            Type(dialog, Rows::kRows[4].name, "added");
            c.end(dialog);
        });
        EXPECT_EQ(OSEditMathConstantsDialog(list), c.answer);
        EXPECT_EQ(boxes.Requests().size(), c.messages);
        ASSERT_EQ(list.size(), c.answer ? 7u : 6u);
        EXPECT_EQ(list[1].name, c.answer ? L"speed" : L"c1");
        if (c.answer)
            EXPECT_EQ(list[6].name, L"added");
    }
}

// The Data menu's command opens the editor on the document's constants; OK hands the edits back.
TEST_F(MathConstantsTest, TheMenuCommandEditsTheDocumentsConstants) {
    GDocument* document = app->GetDocument();
    document->SetMathConstants(Constants(2));
    // The menus are refreshed after the document has its constants, so the sensitivity checked
    // below reflects the current state.
    menus->UpdateAllMenus();
    Glib::RefPtr<Gtk::Action> command;
    for (const Glib::RefPtr<Gtk::ActionGroup>& group : menus->GetUIManager()->get_action_groups())
        if ((command = group->get_action("EMaC")))
            break;
    ASSERT_TRUE(command);
    EXPECT_TRUE(command->is_sensitive());
    // The play's steps run only if the dialog opens; this flag makes a command that opens nothing
    // fail the test.
    bool shown = false;
    WhenShown<LXEditMathConstantsDlg>([&](LXEditMathConstantsDlg& dialog) {
        shown = true;
        // Three constants fit without scrolling, so the new one is both row 2 and index 2.
        Click(dialog, Rows::kAddButton);
        Type(dialog, Rows::kRows[2].name, "g");
        Type(dialog, Rows::kRows[2].value, "9.81");
        Type(dialog, Rows::kRows[2].units, "m/s²");
        RunMainLoopFor(100);
        SaveScreenShot("math-constants");
        Click(dialog, LXDialog::kOKButtonID);
    });
    command->activate();
    RunMainLoopFor(50);
    EXPECT_TRUE(shown);
    const SMathConstantList& edited = document->GetMathConstants();
    ASSERT_EQ(edited.size(), 3u);
    EXPECT_EQ(edited[2].name, L"g");
    EXPECT_DOUBLE_EQ(edited[2].value, 9.81);
    EXPECT_EQ(edited[2].units, L"m/s²");
}

} // namespace
