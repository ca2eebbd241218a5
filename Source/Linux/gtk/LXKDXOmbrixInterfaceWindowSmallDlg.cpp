// The handheld interface's sensor-setup window for small screens.
#include "Linux/gtk/LXKDXOmbrixInterfaceWindowSmallDlg.h"

#include "core/GTextUtils_Resources.h"
#include "dialogs/devices/GKDXOmbrixInterface.h"

#include <cmath>

namespace {

// Assembles the small-screen form much like the normal one, but without a device picture and with
// its texts scaled by a factor from the string resources. The factor is checked once and shared by
// the windows of this class.
constexpr wchar_t kLayout[] = L"IDD_SENSOR_SETUP_OMBRIX_SMALLSCREEN";

} // namespace

LXKDXOmbrixInterfaceWindowSmallDlg::LXKDXOmbrixInterfaceWindowSmallDlg(GKDXOmbrixInterface& logic)
    : LXKDXOmbrixInterfaceWindow(logic),
      m_IsHandheld(LXKDXOmbrixWindowControls::IsHandheldSource(logic.GetSourceID())) {
    using Controls = LXKDXOmbrixWindowControls;
    // Ascending order gives each button its own number, since AddSiteButton hands out the next
    // channel at each call.
    for (int32_t n = 1; n <= Controls::kChannels; ++n)
        AddSiteButton(fControls.ChannelButton(n));
    fControls.Build(*this, kLayout, Controls::EForm::kSmall);
    set_title(Controls::Title(m_IsHandheld));
    fControls.Wire(*this, Controls::EForm::kSmall);
    // Before the first refresh, so that what it writes is small already.
    fControls.ScaleFonts(GetFontScale());
    EndLayout();
    UpdateControls();
    // Last, after the refresh has set the controls.
    if (!m_IsHandheld)
        fControls.HideMiniControls();
}

LXKDXOmbrixInterfaceWindowSmallDlg::~LXKDXOmbrixInterfaceWindowSmallDlg() = default;

// 0.8 passes unchanged, while 0, -1, infinity and NaN give kDefaultFontScale.
double LXKDXOmbrixInterfaceWindowSmallDlg::FontScaleFrom(double value) {
    // A factor of 0 or below would make the texts vanish or make Pango refuse the size.
    return std::isfinite(value) && value > 0 ? value : kDefaultFontScale;
}

double LXKDXOmbrixInterfaceWindowSmallDlg::GetFontScale() {
    // Being static, the factor is read at the first call and kept until the program ends; a
    // resource changed later has no effect. The default also serves the lookup itself.
    static const double factor =
        FontScaleFrom(GetStringNumberByKey(L"IDSX_TESSARO_OMBRIX_SMALLSCREEN_FONT_SCALE", kDefaultFontScale));
    return factor;
}

void LXKDXOmbrixInterfaceWindowSmallDlg::EnableControls(bool enable) {
    // Skips the null entry 0, which only keeps index and channel number equal.
    for (LXWidgetSensorSiteButton* button : m_vSiteButtons)
        if (button != nullptr)
            button->set_sensitive(enable);
    fControls.SetSensitive(enable);
}

void LXKDXOmbrixInterfaceWindowSmallDlg::SetupAnalogSensorCatalog(const std::vector<SSensorRecord>& records,
                                                                  const std::wstring& title) {
    fControls.SetupCatalog(records, title, true);
}

void LXKDXOmbrixInterfaceWindowSmallDlg::SetupDigitalSensorCatalog(const std::vector<SSensorRecord>& records,
                                                                   const std::wstring& title) {
    fControls.SetupCatalog(records, title, false);
}
