// The handheld family's window base: its refresh, its showing, the configuration menu and the
// built-in channels' handlers.
#include "Linux/gtk/LXKDXOmbrixInterfaceWindow.h"

#include "app/GApplicationBrain.h"
#include "app/GPopupMenuText.h"
#include "collect/brain/GKDXBrain.h"
#include "collect/handheld/GKDXOmbrixBaseSource.h"
#include "core/GTextUtils_Convert.h"
#include "core/GTextUtils_Resources.h"
#include "core/GUtils.h"
#include "core/OSDialogControls.h"
#include "devices/GQuinIODevice.h"
#include "dialogs/devices/GKDXOmbrixInterface.h"
#include "dialogs/sensors/GChannelSensorMenu.h"

#include <gtk/gtk.h>
#include <gtkmm/actiongroup.h>
#include <gtkmm/menu.h>
#include <gtkmm/toggleaction.h>
#include <gtkmm/uimanager.h>

// Refreshes the handheld windows on top of the multi-channel refresh and runs the configuration
// menus of the built-in channels. Show marks the about text as due, and the next refresh that
// finds a handheld source writes it and clears the mark. ShowConfigMenu leaves its channel and
// entries in members, and the later pick reads them in OnSensorChooser, so the two must stay a
// matching pair.
LXKDXOmbrixInterfaceWindow::LXKDXOmbrixInterfaceWindow(GKDXOmbrixInterface& logic)
    : LXKDXMultiChannelInterfaceWindow(logic) {}

LXKDXOmbrixInterfaceWindow::~LXKDXOmbrixInterfaceWindow() = default;

GKDXOmbrixInterface& LXKDXOmbrixInterfaceWindow::GetOmbrixInterface() const {
    // The constructor takes only the handheld family's logic.
    return static_cast<GKDXOmbrixInterface&>(GetInterface());
}

void LXKDXOmbrixInterfaceWindow::Show() {
    // Set before the base's Show, which refreshes the controls; set afterwards, this showing would
    // keep the old text.
    m_UpdateInterfaceInfo = true;
    LXInterfaceWindow::Show();
}

void LXKDXOmbrixInterfaceWindow::UpdateControls() {
    LXKDXMultiChannelInterfaceWindow::UpdateControls();
    // The base refresh answers nothing about whether it gave up, so the same conditions are tested
    // again here.
    if (GetApplicationBrain() == nullptr || GetKDXBrain(false) == nullptr)
        return;
    GKDXSource* found = FindSource("UpdateControls");
    // The cast of a null pointer is null too, so one test covers a source that is gone and one of
    // another family. Only the latter is traced here, as FindSource reports the former.
    if (dynamic_cast<GKDXOmbrixBaseSource*>(found) == nullptr) {
        if (found != nullptr)
            Trace(L"The window's source is not of the handheld family", "LXKDXOmbrixInterfaceWindow",
                  "UpdateControls", __LINE__);
        // Leaves m_UpdateInterfaceInfo as it is, so a due about text is still written by a later
        // refresh.
        return;
    }
    SPlatformDialog* dialog = GetHandle();
    // The device is asked for its about text once per showing, not at every refresh.
    if (m_UpdateInterfaceInfo)
        OSSetControlText(dialog, kIDInterfaceInfo, GetInterface().GetVersionInfo());
    m_UpdateInterfaceInfo = false;
    if (GetControl(kIDLibraryVersion) != nullptr)
        OSSetControlText(dialog, kIDLibraryVersion,
                         ReplaceAllInString(GetStringByKey(L"IDSX_ABOUT_OMBRIX_QuinIO_VERSION"),
                                            GetStringByKey(L"IDSX_ABOUT_OMBRIX_QuinIO_VERSION_SUB"),
                                            GetQuinIOVersionText()));
    // Runs after the base refresh so that the logic's decision stands for controls both of them
    // set, such as Identify.
    GetOmbrixInterface().UpdateDeviceControls();
    UpdateSiteButtons();
}

Gtk::Menu* LXKDXOmbrixInterfaceWindow::ShowConfigMenu(int32_t channel) {
    // Channel and entries are replaced together, even when no menu comes of it, so that a pick is
    // not carried out on another call's channel.
    m_ConfigMenuChannel = channel;
    std::vector<bool> enabled, checked;
    GChannelSensorMenu::GetCalibrationMenuForChannel(GetInterface().GetSourceID(), channel,
                                                     &m_ConfigMenuItems, &enabled, &checked);
    if (m_ConfigMenuItems.empty())
        return nullptr;
    const SPopupMenu popup = GPopupMenuText::ConfigMenu(m_ConfigMenuItems, enabled, checked);
    Glib::RefPtr<Gtk::ActionGroup> group = Gtk::ActionGroup::create("OXConfig");
    for (const SPopupMenuEntry& entry : popup.entries) {
        // The check mark is set on creation, before the handler is connected below, so showing an
        // entry as checked does not count as a pick.
        Glib::RefPtr<Gtk::ToggleAction> action =
            Gtk::ToggleAction::create(entry.name, entry.label, "", entry.active);
        action->set_sensitive(entry.sensitive);
        // Copied because the entry belongs to the local popup, which is gone by the time the user
        // picks.
        const int32_t index = entry.value;
        group->add(action, [this, index] { OnSensorChooser(index); });
    }
    Glib::RefPtr<Gtk::UIManager> ui = Gtk::UIManager::create();
    ui->insert_action_group(group, 0);
    try {
        // Throws on markup it cannot parse; fConfigUI then still holds the previous menu.
        ui->add_ui_from_string(popup.uiText);
    } catch (const Glib::Error& error) {
        Trace(L"The configuration menu could not be built: " + UTF8ToWideString(error.what()),
              "LXKDXOmbrixInterfaceWindow", "ShowConfigMenu", __LINE__);
        return nullptr;
    }
    auto* menu = dynamic_cast<Gtk::Menu*>(ui->get_widget("/" + popup.popupName));
    if (menu == nullptr)
        return nullptr;
    // The manager holds the menu until the next one replaces it.
    fConfigUI = ui;
    // Button 0 means that no mouse button press opened the menu.
    menu->popup(0, gtk_get_current_event_time());
    return menu;
}

void LXKDXOmbrixInterfaceWindow::OnSensorChooser(int32_t index) {
    // With three entries 0 to 2 pass and 3 is refused; with an empty list every index is refused.
    if (!Assert(index >= 0 && static_cast<size_t>(index) < m_ConfigMenuItems.size(),
                "LXKDXOmbrixInterfaceWindow", "OnSensorChooser", __LINE__, L""))
        return;
    GChannelSensorMenu::DoActionFromCalibrationMenu(GetInterface().GetSourceID(), m_ConfigMenuChannel,
                                                    m_ConfigMenuItems, index);
}

void LXKDXOmbrixInterfaceWindow::OnTemperatureCheckClicked() {
    // GTK also signals a check box that code changes, so without this test a refresh could switch
    // the channel.
    if (IsSuppressingEvents())
        return;
    GetOmbrixInterface().OnTemperatureCheck();
}

void LXKDXOmbrixInterfaceWindow::OnConfigureTemperatureButton() {
    if (IsSuppressingEvents())
        return;
    // The answer is dropped: with no entries for channel 7, the click simply shows nothing.
    ShowConfigMenu(kTemperatureChannel);
}

void LXKDXOmbrixInterfaceWindow::OnMicrophoneCheckClicked() {
    if (IsSuppressingEvents())
        return;
    GetOmbrixInterface().OnMicrophoneCheck();
}

void LXKDXOmbrixInterfaceWindow::OnConfigureMicrophoneButton() {
    if (IsSuppressingEvents())
        return;
    // Channel 8 replaces the remembered channel, so picks go to the microphone from here on.
    ShowConfigMenu(kMicrophoneChannel);
}
