// The channel button of a sensor-setup window and its sensor menu.
#include "Linux/gtk/LXWidgetSensorSiteButton.h"

#include "Linux/gtk/LXMenuManager.h"
#include "app/GKDXInterface.h"
#include "app/GPopupMenuText.h"
#include "core/GUtils.h"
#include "dialogs/GChannelSensorMenu.h"

#include <gtkmm/menu.h>

LXWidgetSensorSiteButton::LXWidgetSensorSiteButton(uint32_t sourceID, int32_t channel,
                                                   const Glib::ustring& label)
    : Gtk::Button(label), fSourceID(sourceID), fChannel(channel) {}

void LXWidgetSensorSiteButton::on_clicked() {
    Gtk::Button::on_clicked();
    ShowSensorMenu();
}

Gtk::Menu* LXWidgetSensorSiteButton::ShowSensorMenu() {
    std::vector<bool> enabled, checked;
    GChannelSensorMenu::GetCalibrationMenuForChannel(fSourceID, fChannel, &fMenuTexts, &enabled, &checked);
    std::vector<std::vector<std::wstring>> groups;
    GPopupMenuText::GetSensorChoices(fSourceID, fChannel, &groups, &fIDNames);
    if (fMenuTexts.empty() || gMenuManager == nullptr)
        return nullptr;
    return gMenuManager->PopupSensorMenu(this, fMenuTexts, groups, enabled, checked);
}

void LXWidgetSensorSiteButton::OnSensorChooser(int32_t position) {
    GChannelSensorMenu::DoActionFromCalibrationMenu(fSourceID, fChannel, fMenuTexts, position);
}

void LXWidgetSensorSiteButton::OnSensorNames(int32_t sensor) {
    if (sensor < 0 || static_cast<size_t>(sensor) >= fIDNames.size()) {
        GTRACE(L"Sensor menu: no sensor of that number");
        return;
    }
    GKDXInterface::DragSensorToChannel(fSourceID, fChannel, fIDNames[static_cast<size_t>(sensor)]);
}
