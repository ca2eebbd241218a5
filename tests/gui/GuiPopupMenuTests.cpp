// The floating, axis and sensor pop-up menus under Xvfb: a dialog's logic pops its floating menu up
// through the platform call and a chosen entry reaches the calculated-column panel or inserts its
// symbol; the sensor menu's entries call their button back, checked entries show as active toggles
// and disabled ones as insensitive; a closed menu does not outlive its showing.
#include "GuiPageWindow.h"
#include "TestSupport.h"

#include "Linux/gtk/LXMenuManager.h"
#include "Linux/gtk/LXWidgetSensorSiteButton.h"
#include "Linux/gtk/dialogs/LXDialog.h"
#include "core/GTextUtils_Convert.h"
#include "core/GTextUtils_Resources.h"
#include "core/GXPlatformDlg.h"
#include "core/OSDialogControls.h"
#include "data/SCalcColumnDlgOptions.h"
#include "dialogs/columns/GCalcColumnDefPanel.h"

#include <gtest/gtest.h>
#include <gtkmm/entry.h>
#include <gtkmm/menu.h>

#include <string>
#include <vector>

namespace {

// A dialog with text fields under their ids, whose events can be held back as while it sets its own
// controls.
class FieldsDialog : public LXDialog {
public:
    // Each id gets its own entry. Packing a managed entry hands it to the dialog's box, so the
    // dialog frees it, and AddControl is what lets GetControl find it by id later.
    explicit FieldsDialog(const std::vector<int32_t>& ids) {
        for (int32_t id : ids) {
            auto* entry = Gtk::manage(new Gtk::Entry);
            get_vbox()->pack_start(*entry);
            AddControl(id, entry);
        }
        show_all();
    }
    // Valid only for ids given to the constructor, since the result of the cast is dereferenced
    // unchecked.
    Gtk::Entry& Field(int32_t id) { return *dynamic_cast<Gtk::Entry*>(GetControl(id)); }
    // Sets the depth rather than counting it, so one Suppress(false) undoes any number of
    // Suppress(true) calls.
    void Suppress(bool on) { m_suppressionDepth = on ? 1 : 0; }
};

// A channel button that records its callbacks.
class RecordingSiteButton : public LXWidgetSensorSiteButton {
public:
    RecordingSiteButton() {
        SetSourceID(0);
        SetChannel(1);
        set_label("Channel 1");
    }
    // Both overrides replace the button's own reactions, so a choice leaves only its number here,
    // in the order of the calls.
    void OnSensorChooser(int32_t position) override { chooser.push_back(position); }
    void OnSensorNames(int32_t sensor) override { names.push_back(sensor); }
    std::vector<int32_t> chooser, names;
};

// The menu item of the action of that name in the menu or its sub-menus, or null.
GtkWidget* FindItem(GtkWidget* menu, const std::string& action) {
    // Depth first, an item before its own sub-menu: a header can be found by its name as well as
    // the entries below it, and the first match wins.
    for (GList* link = GTK_MENU_SHELL(menu)->children; link != nullptr; link = link->next) {
        auto* child = static_cast<GtkWidget*>(link->data);
        if (GTK_IS_SEPARATOR_MENU_ITEM(child))
            continue;
        // An item without an action cannot match, but its sub-menu is still searched below.
        GtkAction* related = gtk_activatable_get_related_action(GTK_ACTIVATABLE(child));
        if (related != nullptr && action == gtk_action_get_name(related))
            return child;
        if (GtkWidget* sub = gtk_menu_item_get_submenu(GTK_MENU_ITEM(child)))
            if (GtkWidget* found = FindItem(sub, action))
                return found;
    }
    return nullptr;
}

// Gives the text as displayed: GTK would drop an underscore that marks a mnemonic. An item whose
// child is no label gives "".
std::string Label(GtkWidget* item) {
    GtkWidget* label = gtk_bin_get_child(GTK_BIN(item));
    return label != nullptr && GTK_IS_LABEL(label) ? gtk_label_get_text(GTK_LABEL(label)) : "";
}

// The visible pop-up menu GTK shows, or null.
GtkWidget* ShownMenu() {
    GtkWidget* shown = nullptr;
    // The caller owns this list but not the windows in it, so only the list is freed at the end.
    GList* toplevels = gtk_window_list_toplevels();
    for (GList* link = toplevels; link != nullptr; link = link->next) {
        GtkWidget* child = gtk_bin_get_child(GTK_BIN(link->data));
        // GTK keeps a popped-up menu as the child of a top-level window of its own. Sub-menus are
        // attached to their items, so the test for no attach widget leaves only the outermost
        // menu.
        if (child != nullptr && GTK_IS_MENU(child) && gtk_widget_get_visible(child) &&
            gtk_menu_get_attach_widget(GTK_MENU(child)) == nullptr)
            shown = child;
    }
    g_list_free(toplevels);
    return shown;
}

// Activating an item this way does not close its menu, so a test can choose several entries, or
// one entry twice, in a single showing. A null item ends only this helper, not the calling test.
void Choose(GtkWidget* item) {
    ASSERT_NE(item, nullptr);
    gtk_menu_item_activate(GTK_MENU_ITEM(item));
    RunMainLoopFor(50);
}

class PopupMenuGuiTest : public testing::Test, protected GuiPageWindow {
protected:
    void SetUp() override {
        OpenPageWindow();
        window->show();
        RunMainLoopFor(200);
    }
    void TearDown() override {
        // A test may end with its menu still up. It is closed, and the loop run, before the page
        // window goes, so that the next test's ShownMenu cannot find it.
        if (GtkWidget* menu = ShownMenu())
            gtk_menu_shell_deactivate(GTK_MENU_SHELL(menu));
        RunMainLoopFor(100);
        ClosePageWindow();
    }
};

TEST_F(PopupMenuGuiTest, TheInsertSymbolMenuOfAFieldInsertsTheChosenSymbol) {
    FieldsDialog dialog({30});
    GXPlatformDlg logic(dialog.GetHandle());
    dialog.SetLogic(&logic);
    dialog.Field(30).set_text("T in ");
    // Position -1 is the end of the text, so the symbol is expected after "T in ".
    dialog.Field(30).set_position(-1);
    logic.SetupInsertSymbolPopup(2037, 0, 0, 30);
    RunMainLoopFor(200);
    GtkWidget* menu = ShownMenu();
    ASSERT_NE(menu, nullptr);
    // Control 0, numbered from 0: the second symbol is float_1.
    GtkWidget* second = FindItem(menu, "float_1");
    ASSERT_NE(second, nullptr);
    // The label and the inserted text come from different strings: DISPLAY02 is shown in the menu,
    // SYMBOL02 goes into the field.
    EXPECT_EQ(Label(second), WideToUTF8String(GetStringByKey(L"IDSX_INSERT_SYMBOL_DISPLAY02")));
    Choose(second);
    EXPECT_EQ(dialog.Field(30).get_text(),
              "T in " + WideToUTF8String(GetStringByKey(L"IDSX_INSERT_SYMBOL02")));
}

TEST_F(PopupMenuGuiTest, TheFunctionMenuInsertsThroughThePanelUnlessTheDialogSetsItsControls) {
    FieldsDialog dialog({kCalcFormula});
    SCalcColumnDlgOptions options;
    GCalcColumnDefPanel panel(dialog.GetHandle(), &options);
    dialog.SetLogic(&panel);
    panel.ShowFunctionMenu(0, 0);
    RunMainLoopFor(200);
    GtkWidget* menu = ShownMenu();
    ASSERT_NE(menu, nullptr);
    // The first sub-menu holds the first functions; its header takes no command id.
    const std::string sub = "floatsub_" + std::to_string(1440 * 65536 + 1);
    // The number in a name packs two values, the upper one times 65536 plus the lower: 1440 *
    // 65536 + 1 = 94371841. The prefix "floatsub_" keeps headers apart from entries, which start
    // with "float_".
    GtkWidget* header = FindItem(menu, sub);
    ASSERT_NE(header, nullptr);
    EXPECT_EQ(Label(header), "Math");
    GtkWidget* first = FindItem(menu, "float_" + std::to_string(1440 * 65536 + kCalcFunctionMenuFirst));
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(Label(first), WideToUTF8String(GetStringByKey(L"IDSX_CALC_COLUMN_FUNCTION_sin")));
    // Opens the sub-menu for the screenshot. GTK pops sub-menus up after a delay, hence the longer
    // wait.
    gtk_menu_shell_select_item(GTK_MENU_SHELL(menu), header);
    RunMainLoopFor(600);
    SaveScreenShot("popup_floating_submenu");

    // The same item is chosen twice, so only the suppression differs between the two outcomes.
    dialog.Suppress(true);
    Choose(first);
    EXPECT_EQ(dialog.Field(kCalcFormula).get_text(), "") << "held back while the dialog sets its controls";
    dialog.Suppress(false);
    Choose(first);
    // Exactly one "sin()" also shows that the suppressed choice was dropped, not delivered late.
    EXPECT_EQ(dialog.Field(kCalcFormula).get_text(), "sin()");
    EXPECT_TRUE(options.m_bUseEquation);

    // A list of no known control with no target field does nothing but say so.
    testing::internal::CaptureStdout();
    LXMenuManager::HandleFloatingMenuChoice(&dialog, 77, 1, 0);
    EXPECT_EQ(testing::internal::GetCapturedStdout(),
              "UNKNOWN: HandleFloatingMenuChoice got unknown nControlID: 77 (nTargetCtrlID == 0)\n");
    // Without a dialog the choice has nowhere to go: the field keeps the text from the earlier
    // choice.
    LXMenuManager::HandleFloatingMenuChoice(nullptr, kCalcFunctionsButton, kCalcFunctionMenuFirst, 0);
    EXPECT_EQ(dialog.Field(kCalcFormula).get_text(), "sin()");
}

TEST_F(PopupMenuGuiTest, SensorMenuEntriesCallTheirButtonAndShowTheirStates) {
    RecordingSiteButton button;
    const std::wstring separator = GetStringByKey(L"IDSX_MENU_SEPARATOR");
    const std::wstring choose = GetStringByKey(L"IDSX_SENSOR_MENU_CHOOSE_SENSOR");
    // The two flag lists run parallel to the entries, first enabled, then checked. Entry 2,
    // Calibrate_Now, is enabled and checked; entry 3, Zero, is neither.
    Gtk::Menu* shown = menus->PopupSensorMenu(&button, {separator, choose, L"Calibrate_Now", L"Zero"},
                                              {{L"Force"}, {L"Temperature", L"Stainless", L"Surface"}},
                                              {true, true, true, false}, {false, false, true, false});
    ASSERT_NE(shown, nullptr);
    GtkWidget* menu = GTK_WIDGET(shown->gobj());
    RunMainLoopFor(200);

    GtkWidget* checked = FindItem(menu, "sensoritem_2");
    ASSERT_NE(checked, nullptr);
    ASSERT_TRUE(GTK_IS_CHECK_MENU_ITEM(checked));
    EXPECT_TRUE(gtk_check_menu_item_get_active(GTK_CHECK_MENU_ITEM(checked)));
    EXPECT_EQ(Label(checked), "Calibrate_Now") << "the underscore shows as typed";
    GtkWidget* disabled = FindItem(menu, "sensoritem_3");
    ASSERT_NE(disabled, nullptr);
    EXPECT_FALSE(gtk_widget_is_sensitive(disabled));
    // An unchecked entry is a plain item, not a toggle that is switched off.
    EXPECT_FALSE(GTK_IS_CHECK_MENU_ITEM(disabled));

    gtk_menu_shell_select_item(GTK_MENU_SHELL(menu), FindItem(menu, "sensor_0"));
    RunMainLoopFor(600);
    if (GtkWidget* group = gtk_menu_item_get_submenu(GTK_MENU_ITEM(FindItem(menu, "sensor_0"))))
        gtk_menu_shell_select_item(GTK_MENU_SHELL(group), FindItem(menu, "sensor_2"));
    RunMainLoopFor(600);
    SaveScreenShot("popup_sensor_menu");

    Choose(FindItem(menu, "sensor_4"));
    Choose(FindItem(menu, "sensor_1"));
    Choose(FindItem(menu, "sensoritem_2"));
    // Sensor positions count only what can be chosen: Force is 0, Stainless 1, Surface 2. Item
    // names count headers too, so sensor_4 (Surface) reports 2 and sensor_1 (Force) reports 0.
    EXPECT_EQ(button.names, (std::vector<int32_t>{2, 0}));
    // Here the position is the index in the entry list with the separator counted: separator 0,
    // sensor chooser 1, Calibrate_Now 2.
    EXPECT_EQ(button.chooser, (std::vector<int32_t>{2}));
}

TEST_F(PopupMenuGuiTest, AClosedMenuIsDestroyedAndAGoneButtonIsNotCalled) {
    std::vector<int32_t> calls;
    GtkWidget* menu = nullptr;
    GtkWidget* item = nullptr;
    {
        RecordingSiteButton button;
        Gtk::Menu* shown = menus->PopupSensorMenu(&button, {L"Zero"}, {}, {true}, {});
        ASSERT_NE(shown, nullptr);
        menu = GTK_WIDGET(shown->gobj());
        item = FindItem(menu, "sensoritem_0");
        ASSERT_NE(item, nullptr);
        // GLib sets the variable to null when the menu is destroyed, which the last check relies
        // on. It is declared outside the block so that it outlives the button.
        g_object_add_weak_pointer(G_OBJECT(menu), reinterpret_cast<gpointer*>(&menu));
        // The extra reference keeps the item valid for the activation after the block, whatever
        // becomes of the menu.
        g_object_ref(item);
        calls = button.chooser;
    }
    // The button went while its menu showed: its entry calls nothing.
    gtk_menu_item_activate(GTK_MENU_ITEM(item));
    g_object_unref(item);
    EXPECT_TRUE(calls.empty());
    // The menu must outlast its button, so that its end can be put down to the closing below.
    ASSERT_NE(menu, nullptr);
    gtk_menu_shell_deactivate(GTK_MENU_SHELL(menu));
    RunMainLoopFor(100);
    EXPECT_EQ(menu, nullptr) << "the closed menu is gone";
}

TEST_F(PopupMenuGuiTest, AButtonWhoseSourceIsGoneShowsNoMenuAndChoosesNothing) {
    // The plain button, not the recording one, because its own handlers are what run here.
    LXWidgetSensorSiteButton button;
    button.SetSourceID(987654);
    button.SetChannel(1);
    StRecordAssertions recorded;
    TraceCapture trace;
    EXPECT_EQ(button.ShowSensorMenu(), nullptr);
    EXPECT_EQ(ShownMenu(), nullptr);
    button.OnSensorNames(0);
    EXPECT_NE(trace.Text().find(L"no sensor of that number"), std::wstring::npos);
    button.OnSensorChooser(0);
    // Read last, so it covers all three calls: a missing source may be traced but must not raise
    // an assertion.
    EXPECT_TRUE(recorded.Failures().empty());
}

} // namespace
