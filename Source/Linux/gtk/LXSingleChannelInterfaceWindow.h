#pragma once
// The base of the sensor-setup windows of the single-channel devices: one channel button with the
// picture of the sensor on channel 1, that sensor's name and live reading, the device's about text,
// Identify and Help. The subclasses own the widgets (an SChannelControls) and place them in their own
// order; the refresh fills them by control id.
//
// GUI thread only.

#include "Linux/gtk/LXInterfaceWindow.h"
#include "Linux/gtk/LXWidgetSensorSiteButton.h"

#include <gtkmm/button.h>
#include <gtkmm/fixed.h>
#include <gtkmm/frame.h>
#include <gtkmm/label.h>

#include <cstdint>
#include <string>
#include <vector>

class LXSingleChannelInterfaceWindow : public LXInterfaceWindow {
public:
    // The controls of the family.
    enum : int32_t {
        kIDChannelButton = 1425,
        kIDIdentify = 2156,
        kIDInterfaceInfo = 2163,
        kIDSensorList = 2195,
        kIDSensorName = 2337,
        kIDReading = 2454,
        kIDChannelFrame = 2633,
    };

    explicit LXSingleChannelInterfaceWindow(GKDXInterface& logic);
    ~LXSingleChannelInterfaceWindow() override;

    // The name and reading of the sensor on channel 1 (the reading only while live readouts are
    // on and the device is online), the about text, the channel button's picture; the channel
    // button while no collection runs, Identify while none runs and the device is online.
    void UpdateControls() override;
    // The channel button and Identify together.
    void EnableControls(bool sensitive) override;

protected:
    // The widgets every window of the family has, in the order they are made.
    struct SChannelControls {
        Gtk::Fixed area;
        Gtk::Frame frame;
        Gtk::Label name;
        LXWidgetSensorSiteButton button;
        Gtk::Label reading;
        Gtk::Label info;
        Gtk::Button identify;
        Gtk::Button help;
    };
    // Sets the channel button up for the logic's source, channel 1 and this window (taking dropped
    // analog sensors when asked), then lays the window out from its layout file: the controls of the
    // ids in that order (the sensor list, id 2195, is the one given; null when the window has none),
    // then Help. Identify asks the logic to identify the device, Help opens the family's page; a
    // click on the channel button pops up its sensor menu.
    void BuildChannelWindow(SChannelControls& controls, const std::wstring& layout,
                            const std::vector<int32_t>& order, bool takesDrops = false,
                            Gtk::Widget* sensorList = nullptr);
    // The channel button's click: its sensor menu.
    virtual void OnSiteButtonClicked();

    SChannelControls* fChannel = nullptr; // the subclass's widgets
};
