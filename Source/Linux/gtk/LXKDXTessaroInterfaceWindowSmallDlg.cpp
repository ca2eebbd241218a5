// The older multi-channel interface's sensor-setup window for small screens.
#include "Linux/gtk/LXKDXTessaroInterfaceWindowSmallDlg.h"

#include "core/GTextUtils_Resources.h"
#include "dialogs/devices/GKDXTessaroInterface.h"

#include <cmath>

LXKDXTessaroInterfaceWindowSmallDlg::LXKDXTessaroInterfaceWindowSmallDlg(GKDXTessaroInterface& logic)
    : LXKDXTessaroInterfaceWindow(logic) {
    for (int32_t n = 1; n <= LXKDXTessaroWindowControls::kChannels; ++n)
        AddSiteButton(fControls.ChannelButton(n));
    fControls.Build(*this, L"IDD_SENSOR_SETUP_TESSARO_SMALLSCREEN");
    // Before the first refresh, so that what it writes is small already.
    fControls.ScaleFonts(GetFontScale());
    EndLayout();
    UpdateControls();
}

LXKDXTessaroInterfaceWindowSmallDlg::~LXKDXTessaroInterfaceWindowSmallDlg() = default;

double LXKDXTessaroInterfaceWindowSmallDlg::FontScaleFrom(double value) {
    // A factor of 0 or below would make the texts vanish or make Pango refuse the size.
    return std::isfinite(value) && value > 0 ? value : kDefaultFontScale;
}

double LXKDXTessaroInterfaceWindowSmallDlg::GetFontScale() {
    static const double factor =
        FontScaleFrom(GetStringNumberByKey(L"IDSX_TESSARO_OMBRIX_SMALLSCREEN_FONT_SCALE", kDefaultFontScale));
    return factor;
}

void LXKDXTessaroInterfaceWindowSmallDlg::EnableControls(bool enable) {
    for (size_t n = 1; n < m_vSiteButtons.size(); ++n)
        if (m_vSiteButtons[n] != nullptr)
            m_vSiteButtons[n]->set_sensitive(enable);
    fControls.SetSensitive(enable);
}

void LXKDXTessaroInterfaceWindowSmallDlg::SetupAnalogSensorCatalog(const std::vector<SSensorRecord>& records,
                                                                   const std::wstring& title) {
    fControls.SetupCatalog(records, title, true);
}

void LXKDXTessaroInterfaceWindowSmallDlg::SetupDigitalSensorCatalog(const std::vector<SSensorRecord>& records,
                                                                    const std::wstring& title) {
    fControls.SetupCatalog(records, title, false);
}
