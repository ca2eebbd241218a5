// The USB motion detector's sensor-setup window.
#include "Linux/gtk/dialogs/devices/LXKDXVantrelInterfaceWindowDlg.h"

#include "app/GKDXInterface.h"

// Leaves the building to the single-channel base, choosing only the detector's layout and its six
// control ids, Identify included, before the first refresh.
LXKDXVantrelInterfaceWindowDlg::LXKDXVantrelInterfaceWindowDlg(GKDXInterface& logic)
    : LXSingleChannelInterfaceWindow(logic) {
    BuildChannelWindow(
        m_controls, L"IDD_SENSOR_SETUP_VANTREL",
        {kIDChannelFrame, kIDSensorName, kIDChannelButton, kIDReading, kIDInterfaceInfo, kIDIdentify});
    UpdateControls();
}

LXKDXVantrelInterfaceWindowDlg::~LXKDXVantrelInterfaceWindowDlg() = default;
