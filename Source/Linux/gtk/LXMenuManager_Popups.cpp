// Menu manager: the floating menus of dialogs, the column menu of a graph axis and the sensor menu of a
// channel button, each shown from its own temporary action group and UI manager.
#include "Linux/gtk/LXMenuManager.h"

#include "Linux/gtk/LXMenuMnemonics.h"
#include "Linux/gtk/LXWidgetSensorSiteButton.h"
#include "Linux/gtk/dialogs/LXDialog.h"
#include "app/GPopupMenuText.h"
#include "core/GObjectRegistry.h"
#include "core/GXPlatformDlg.h"
#include "dialogs/columns/GCalcColumnDefPanel.h"
#include "dialogs/columns/GCalcColumnOptsDlg.h"
#include "page/GUIObject.h"

#include <glibmm/error.h>
#include <glibmm/main.h>
#include <gtkmm/menu.h>
#include <gtkmm/toggleaction.h>
#include <sigc++/adaptors/track_obj.h>

#include <cstdio>
#include <functional>

namespace {

// The definition panel behind a dialog: the panel itself, or the one of the tabbed calculated-column
// dialog.
GCalcColumnDefPanel* DefinitionPanel(LXDialog& dialog) {
    GXPlatformDlg* logic = dialog.GetLogic();
    if (auto* panel = dynamic_cast<GCalcColumnDefPanel*>(logic))
        return panel;
    if (auto* tabbed = dynamic_cast<GCalcColumnOptsDlg*>(logic))
        return tabbed->GetDefinitionPanel();
    return nullptr;
}

// Makes the pop-up's actions (slotFor gives each entry's callback), loads its text into a fresh UI
// manager and pops the menu up for button 0. Group and manager go when this returns; the menu, which
// GTK's pop-up window keeps, is destroyed after it closes (once a chosen item has run).
Gtk::Menu* PopUp(const SPopupMenu& popup,
                 const std::function<sigc::slot<void>(const SPopupMenuEntry&)>& slotFor) {
    Glib::RefPtr<Gtk::ActionGroup> group = Gtk::ActionGroup::create("");
    for (const SPopupMenuEntry& entry : popup.entries) {
        Glib::RefPtr<Gtk::Action> action;
        if (entry.toggle)
            action = Gtk::ToggleAction::create(entry.name, entry.label, "", entry.active);
        else
            action = Gtk::Action::create(entry.name, entry.label, "");
        action->set_sensitive(entry.sensitive);
        if (entry.subMenu)
            group->add(action);
        else
            group->add(action, slotFor(entry));
    }
    Glib::RefPtr<Gtk::UIManager> ui = Gtk::UIManager::create();
    ui->insert_action_group(group, 0);
    try {
        ui->add_ui_from_string(popup.uiText);
    } catch (const Glib::Error& error) {
        std::printf("ge domain: 0x%x '%s'  code: %d\n", static_cast<unsigned>(error.domain()),
                    g_quark_to_string(error.domain()), error.code());
        std::fflush(stdout);
        return nullptr;
    }
    auto* menu = dynamic_cast<Gtk::Menu*>(ui->get_widget("/" + popup.popupName));
    if (menu == nullptr)
        return nullptr;
    GtkWidget* widget = GTK_WIDGET(menu->gobj());
    g_object_ref(widget);
    menu->signal_deactivate().connect([widget] {
        Glib::signal_idle().connect_once([widget] {
            gtk_widget_destroy(widget);
            g_object_unref(widget);
        });
    });
    LXMenuMnemonics::Follow(*menu);
    menu->popup(0, gtk_get_current_event_time());
    return menu;
}

} // namespace

Gtk::Menu* LXMenuManager::BuildFloatingMenu(LXDialog* dialog, const std::vector<std::wstring>& texts,
                                            int32_t first, int32_t controlID, int32_t targetID) {
    const SPopupMenu popup = GPopupMenuText::FloatingMenu(texts, first, controlID, targetID);
    return PopUp(popup, [dialog, controlID, targetID](const SPopupMenuEntry& entry) -> sigc::slot<void> {
        const int32_t command = entry.value;
        auto choose = [dialog, controlID, command, targetID] {
            LXMenuManager::HandleFloatingMenuChoice(dialog, controlID, command, targetID);
        };
        if (dialog == nullptr)
            return choose;
        // The slot goes with the dialog, should it close while the menu shows.
        return sigc::track_obj(choose, *dialog);
    });
}

void LXMenuManager::HandleFloatingMenuChoice(LXDialog* dialog, int32_t controlID, int32_t command,
                                             int32_t targetID) {
    if (dialog == nullptr)
        return;
    if (controlID == kCalcFunctionsButton || controlID == kCalcConstantsButton ||
        controlID == kCalcColumnsButton) {
        if (dialog->IsSuppressingEvents())
            return;
        GCalcColumnDefPanel* panel = DefinitionPanel(*dialog);
        if (panel == nullptr)
            return;
        if (controlID == kCalcFunctionsButton)
            panel->OnFunctionMenu(command);
        else if (controlID == kCalcConstantsButton)
            panel->OnConstantMenu(command);
        else
            panel->OnColumnMenu(command);
        if (!dialog->IsSuppressingEvents())
            panel->OnEquationTextChanged();
        return;
    }
    if (targetID != 0) {
        if (GXPlatformDlg* logic = dialog->GetLogic())
            logic->OnInsertSymbol(targetID, command);
        return;
    }
    std::printf("UNKNOWN: HandleFloatingMenuChoice got unknown nControlID: %u (nTargetCtrlID == 0)\n",
                static_cast<unsigned>(controlID));
    std::fflush(stdout);
}

Gtk::Menu* LXMenuManager::PopupAxisMenu(uint32_t graphID, int32_t axis,
                                        const std::vector<std::wstring>& texts) {
    return PopUp(GPopupMenuText::AxisMenu(texts),
                 [graphID, axis](const SPopupMenuEntry& entry) -> sigc::slot<void> {
                     const int32_t position = entry.value;
                     return [graphID, axis, position] {
                         if (auto* graph = dynamic_cast<GUIObject*>(GetObjectByID(graphID)))
                             graph->HandlePopupSelection(SPopupSelection{axis, position});
                     };
                 });
}

Gtk::Menu* LXMenuManager::PopupSensorMenu(LXWidgetSensorSiteButton* button,
                                          const std::vector<std::wstring>& texts,
                                          const std::vector<std::vector<std::wstring>>& groups,
                                          const std::vector<bool>& enabled,
                                          const std::vector<bool>& checked) {
    if (button == nullptr)
        return nullptr;
    const SPopupMenu popup = GPopupMenuText::SensorMenu(texts, groups, enabled, checked);
    return PopUp(popup, [button](const SPopupMenuEntry& entry) -> sigc::slot<void> {
        // Member slots on the button are dropped with it.
        if (entry.callback == SPopupMenuEntry::ECallback::kSensorNames)
            return sigc::bind(sigc::mem_fun(*button, &LXWidgetSensorSiteButton::OnSensorNames), entry.value);
        return sigc::bind(sigc::mem_fun(*button, &LXWidgetSensorSiteButton::OnSensorChooser), entry.value);
    });
}
