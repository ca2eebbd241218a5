// The handheld interface's sensor-setup window.
#include "Linux/gtk/LXKDXOmbrixInterfaceWindowDlg.h"
#include "Linux/gtk/LXShellUtils.h"

#include "dialogs/devices/GKDXOmbrixInterface.h"

namespace {

// Assembles the normal-size window in its constructor: channel buttons, layout, device picture,
// title and signals, then a first refresh. Afterwards it mainly forwards, passing catalogues and
// sensitivity to fControls, which owns the channel buttons that the base reaches through
// m_vSiteButtons.
constexpr wchar_t kLayout[] = L"IDD_SENSOR_SETUP_OMBRIX";

} // namespace

LXKDXOmbrixInterfaceWindowDlg::LXKDXOmbrixInterfaceWindowDlg(GKDXOmbrixInterface& logic)
    : LXKDXOmbrixInterfaceWindow(logic),
      m_IsHandheld(LXKDXOmbrixWindowControls::IsHandheldSource(logic.GetSourceID())) {
    using Controls = LXKDXOmbrixWindowControls;
    // The order matters, as AddSiteButton numbers the buttons by call: button 1 must come first to
    // become channel 1.
    for (int32_t n = 1; n <= Controls::kChannels; ++n)
        AddSiteButton(fControls.ChannelButton(n));
    fControls.Build(*this, kLayout, Controls::EForm::kNormal);
    LoadIconPicture(m_InterfaceImage, m_IsHandheld ? L"res/Ombrix.bmp" : L"res/OmbrixMini.bmp", true);
    fControls.Area().put(m_InterfaceImage, kPictureX, kPictureY);
    AddControl(Controls::kIDInterfacePicture, &m_InterfaceImage);
    set_title(Controls::Title(m_IsHandheld));
    fControls.Wire(*this, Controls::EForm::kNormal);
    EndLayout();
    UpdateControls();
    // Follows the refresh, so the hiding is the constructor's last change to these controls.
    if (!m_IsHandheld)
        fControls.HideMiniControls();
}

LXKDXOmbrixInterfaceWindowDlg::~LXKDXOmbrixInterfaceWindowDlg() = default;

void LXKDXOmbrixInterfaceWindowDlg::EnableControls(bool enable) {
    // Entry 0 is null, hence the test in the loop.
    for (LXWidgetSensorSiteButton* button : m_vSiteButtons)
        if (button != nullptr)
            button->set_sensitive(enable);
    fControls.SetSensitive(enable);
}

void LXKDXOmbrixInterfaceWindowDlg::SetupAnalogSensorCatalog(const std::vector<SSensorRecord>& records,
                                                             const std::wstring& title) {
    // The last argument picks the list: true for analog here, false for digital below.
    fControls.SetupCatalog(records, title, true);
}

void LXKDXOmbrixInterfaceWindowDlg::SetupDigitalSensorCatalog(const std::vector<SSensorRecord>& records,
                                                              const std::wstring& title) {
    fControls.SetupCatalog(records, title, false);
}
