#pragma once
// The sensor-setup window of the balance: its channel with the sensor's picture, name and live
// reading (the channel button's menu calibrates, zeroes and switches the units), the balance's
// version line and Help. The balance cannot identify itself, so the window has no Identify button;
// its channel takes no dropped sensors.
//
// GUI thread only.

#include "Linux/gtk/LXSingleChannelInterfaceWindow.h"

class LXKDXOhausScoutProInterfaceWindowDlg : public LXSingleChannelInterfaceWindow {
public:
    // Built hidden and already filled in.
    explicit LXKDXOhausScoutProInterfaceWindowDlg(GKDXInterface& logic);
    ~LXKDXOhausScoutProInterfaceWindowDlg() override;

private:
    SChannelControls m_controls;
};
