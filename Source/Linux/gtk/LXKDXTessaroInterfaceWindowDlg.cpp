// The older multi-channel interface's sensor-setup window.
#include "Linux/gtk/LXKDXTessaroInterfaceWindowDlg.h"
#include "Linux/gtk/LXShellUtils.h"

#include "dialogs/devices/GKDXTessaroInterface.h"

// Assembles the full-size window in a fixed order: channel buttons, laid-out controls, picture,
// end of layout, first refresh. The refresh comes last because it writes to controls by id. It may
// call virtual methods here, since inside this constructor's body they already reach this class's
// overrides and fControls is complete; from the base constructor they would not.
LXKDXTessaroInterfaceWindowDlg::LXKDXTessaroInterfaceWindowDlg(GKDXTessaroInterface& logic)
    : LXKDXTessaroInterfaceWindow(logic) {
    for (int32_t n = 1; n <= LXKDXTessaroWindowControls::kChannels; ++n)
        AddSiteButton(fControls.ChannelButton(n));
    fControls.Build(*this, L"IDD_SENSOR_SETUP_TESSARO");
    // The interface's picture stands at its own place, over the window's background.
    LoadIconPicture(m_InterfaceImage, kInterfacePicture, true);
    fControls.Area().put(m_InterfaceImage, kPictureX, kPictureY);
    AddControl(kIDInterfacePicture, &m_InterfaceImage);
    EndLayout();
    UpdateControls();
}

LXKDXTessaroInterfaceWindowDlg::~LXKDXTessaroInterfaceWindowDlg() = default;

void LXKDXTessaroInterfaceWindowDlg::EnableControls(bool enable) {
    // Channels count from 1, so entry 0 is skipped, and empty entries are passed over.
    for (size_t n = 1; n < m_vSiteButtons.size(); ++n)
        if (m_vSiteButtons[n] != nullptr)
            m_vSiteButtons[n]->set_sensitive(enable);
    fControls.SetSensitive(enable);
}

void LXKDXTessaroInterfaceWindowDlg::SetupAnalogSensorCatalog(const std::vector<SSensorRecord>& records,
                                                              const std::wstring& title) {
    // The last argument picks the list: true for analog, false for digital.
    fControls.SetupCatalog(records, title, true);
}

void LXKDXTessaroInterfaceWindowDlg::SetupDigitalSensorCatalog(const std::vector<SSensorRecord>& records,
                                                               const std::wstring& title) {
    fControls.SetupCatalog(records, title, false);
}
