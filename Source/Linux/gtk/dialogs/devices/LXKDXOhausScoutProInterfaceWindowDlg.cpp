// The balance's sensor-setup window.
#include "Linux/gtk/dialogs/devices/LXKDXOhausScoutProInterfaceWindowDlg.h"

#include "app/GKDXInterface.h"

// Has the single-channel base build the balance's window from its layout with five control ids,
// none for Identify, and then fills it through UpdateControls.
LXKDXOhausScoutProInterfaceWindowDlg::LXKDXOhausScoutProInterfaceWindowDlg(GKDXInterface& logic)
    : LXSingleChannelInterfaceWindow(logic) {
    BuildChannelWindow(m_controls, L"IDD_SENSOR_SETUP_OHAUS",
                       {kIDChannelFrame, kIDSensorName, kIDChannelButton, kIDReading, kIDInterfaceInfo});
    UpdateControls();
}

LXKDXOhausScoutProInterfaceWindowDlg::~LXKDXOhausScoutProInterfaceWindowDlg() = default;
