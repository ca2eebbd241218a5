// The USB temperature probe's sensor-setup window.
#include "Linux/gtk/dialogs/devices/LXKDXTervolaInterfaceWindowDlg.h"

#include "app/GKDXInterface.h"

// Gives the single-channel base the probe's layout and six control ids, Identify's among them,
// then refreshes once so the window is filled when construction ends.
LXKDXTervolaInterfaceWindowDlg::LXKDXTervolaInterfaceWindowDlg(GKDXInterface& logic)
    : LXSingleChannelInterfaceWindow(logic) {
    BuildChannelWindow(
        m_controls, L"IDD_SENSOR_SETUP_TER_VOLA",
        {kIDChannelFrame, kIDSensorName, kIDChannelButton, kIDReading, kIDInterfaceInfo, kIDIdentify});
    UpdateControls();
}

LXKDXTervolaInterfaceWindowDlg::~LXKDXTervolaInterfaceWindowDlg() = default;
