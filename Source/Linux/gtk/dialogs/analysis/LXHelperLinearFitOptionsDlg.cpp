// The linear-fit box options window: its layout names and ids over the shared fit options window.
#include "Linux/gtk/dialogs/analysis/LXHelperLinearFitOptionsDlg.h"

// Hands the linear-fit layout, the record and its own logic to the shared fit window's Build, then
// initializes the logic on the same record.
LXHelperLinearFitOptionsDlg::LXHelperLinearFitOptionsDlg(SGUIHelperDataCurveFitDlgOptions& record) {
    using G = GHelperDataLinearFitOptsDlg;
    // The SLayout is a temporary that ends with this call, so Build may use it only while running
    // or copy what its handlers need.
    Build(m_logic, record,
          SLayout{L"IDD_HELPER_LINEARFIT_OPTIONS", L"IDC_STATIC_GROUPIDD_HELPER_LINEARFIT_OPTIONS49",
                  L"IDC_LINEARFIT_DISPLAYED_PRECISION", L"IDC_LINEARFIT_APPEARANCE_BN",
                  L"IDC_LINEARFIT_SHOW_UNCERTAINTY", L"IDC_LINEARFIT_SHOW_OBJECT",
                  L"IDC_LINEARFIT_USE_ENTIRE_RANGE", L"IDC_LINEARFIT_DECIMAL_PLACES",
                  L"IDC_LINEARFIT_SIG_FIGS", G::kPrecisionPopup, G::kAppearanceButton, G::kUncertaintyCheck,
                  G::kShowBoxCheck, G::kEntireRangeCheck, G::kDecimalPlacesRadio, G::kSigFigsRadio,
                  G::kHelpPage});
    m_logic.Initialize(GetHandle(), &record);
}
