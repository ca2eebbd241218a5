#pragma once
// The options dialog logic of linear-fit boxes: the curve-fit box options over the linear-fit
// layout's controls; the uncertainty box stays enabled, and help opens the linear-fit page.
//
// GUI thread only.

#include "dialogs/analysis/GHelperDataCurveFitOptsDlg.h"

class GHelperDataLinearFitOptsDlg : public GHelperDataCurveFitOptsDlg {
public:
    enum : int32_t {
        kAppearanceButton = 2188,
        kDecimalPlacesRadio = 2189,
        kPrecisionPopup = 2190,
        kShowBoxCheck = 2191,
        kUncertaintyCheck = 2192,
        kSigFigsRadio = 2193,
        kEntireRangeCheck = 2194,
    };
    static constexpr uint32_t kHelpPage = 24; // LinearFitOptions.html

    GHelperDataLinearFitOptsDlg();
};
