// The curve-fit box options window: its layout names and ids over the shared fit options window.
#include "Linux/gtk/dialogs/analysis/LXHelperCurveFitOptionsDlg.h"

// Supplies only names and ids; the inherited Build makes the window from them, and must run before
// Initialize so that the logic finds its controls.
LXHelperCurveFitOptionsDlg::LXHelperCurveFitOptionsDlg(SGUIHelperDataCurveFitDlgOptions& record) {
    using G = GHelperDataCurveFitOptsDlg;
    // SLayout is filled by position, and neighbouring entries share a type: a swapped pair would
    // still compile but tie a control to the wrong name or id.
    Build(m_logic, record,
          SLayout{L"IDD_HELPER_CURVEFIT_OPTIONS", L"IDC_STATIC_GROUPIDD_HELPER_CURVEFIT_OPTIONS50",
                  L"IDC_CURVEFIT_DISPLAYED_PRECISION", L"IDC_CURVEFIT_APPEARANCE_BN",
                  L"IDC_CURVEFIT_UNCERTAINTY", L"IDC_CURVEFIT_SHOW_OBJECT", L"IDC_CURVEFIT_USE_ENTIRE_RANGE",
                  L"IDC_CURVEFIT_DECIMAL_PLACES", L"IDC_CURVEFIT_SIG_FIGS", G::kPrecisionPopup,
                  G::kAppearanceButton, G::kUncertaintyCheck, G::kShowBoxCheck, G::kEntireRangeCheck,
                  G::kDecimalPlacesRadio, G::kSigFigsRadio, G::kHelpPage});
    m_logic.Initialize(GetHandle(), &record);
}
