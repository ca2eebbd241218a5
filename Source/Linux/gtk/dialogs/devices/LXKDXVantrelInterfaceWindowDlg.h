#pragma once
// The sensor-setup window of the USB motion detector: its channel with the sensor's picture, name and
// live reading, the device's about text, Identify and Help. Its channel takes no dropped sensors.
//
// GUI thread only.

#include "Linux/gtk/LXSingleChannelInterfaceWindow.h"

class LXKDXVantrelInterfaceWindowDlg : public LXSingleChannelInterfaceWindow {
public:
    // Built hidden and already filled in.
    explicit LXKDXVantrelInterfaceWindowDlg(GKDXInterface& logic);
    ~LXKDXVantrelInterfaceWindowDlg() override;

private:
    SChannelControls m_controls;
};
