// The integral box options window: its layout names and ids over the shared box options window.
#include "Linux/gtk/dialogs/analysis/LXHelperIntegralOptionsDlg.h"

// Supplies the integral layout to the shared Build and then fills the controls from the record
// through its own logic member.
LXHelperIntegralOptionsDlg::LXHelperIntegralOptionsDlg(SGUIHelperDataIntegralDlgOptions& record) {
    using G = GHelperIntegralOptionsDlg;
    // The values fill SLayout by position, control names first, then ids and the help page, so
    // their order must follow that struct.
    Build(m_logic, SLayout{L"IDD_HELPER_INTEGRAL_OPTIONS", L"IDC_STATIC_GROUPIDD_HELPER_INTEGRAL_OPTIONS51",
                           L"IDC_INTEGRAL_DISPLAYED_PRECISION", L"IDC_INTEGRAL_APPEARANCE_BN",
                           L"IDC_INTEGRAL_SHOW_OBJECT", L"IDC_INTEGRAL_USE_ENTIRE_RANGE",
                           L"IDC_INTEGRAL_DECIMAL_PLACES", L"IDC_INTEGRAL_SIG_FIGS", G::kPrecisionPopup,
                           G::kAppearanceButton, G::kShowObjectBox, G::kEntireRangeBox,
                           G::kDecimalPlacesRadio, G::kSigFigsRadio, G::kHelpPage});
    // Runs after Build, since the controls must exist before the logic can fill them.
    m_logic.Initialize(GetHandle(), &record);
}
