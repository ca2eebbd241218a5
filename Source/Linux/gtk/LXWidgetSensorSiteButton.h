#pragma once
// The button of one channel of a sensor-setup window. Pressed, it pops up the channel's sensor menu:
// the channel menu of the sensor-setup logic (calibrate, zero, units and the like, with their enabled
// and checked states) and, under "Choose Sensor", the sensors the channel may take. A channel-menu
// entry is carried out by the channel menu logic; a sensor name puts that sensor on the channel.
// The lists of the last showing are kept, so a choice acts on the menu the user saw.
//
// GUI thread only.

#include <gtkmm/button.h>

#include <cstdint>
#include <string>
#include <vector>

namespace Gtk {
class Menu;
}

class LXWidgetSensorSiteButton : public Gtk::Button {
public:
    LXWidgetSensorSiteButton(uint32_t sourceID, int32_t channel,
                             const Glib::ustring& label = Glib::ustring());

    uint32_t GetSourceID() const { return fSourceID; }
    int32_t GetChannel() const { return fChannel; }

    // Builds and pops up the sensor menu; the menu shown, or null when the channel has no menu (its
    // source is gone).
    Gtk::Menu* ShowSensorMenu();
    // The channel-menu entry at that position was chosen.
    virtual void OnSensorChooser(int32_t position);
    // The sensor of that number (in the order of the menu's sensor names) was chosen.
    virtual void OnSensorNames(int32_t sensor);

protected:
    void on_clicked() override;

private:
    uint32_t fSourceID;
    int32_t fChannel;
    std::vector<std::wstring> fMenuTexts; // the channel menu last shown
    std::vector<std::wstring> fIDNames;   // the sensor-map ID names by sensor number
};
