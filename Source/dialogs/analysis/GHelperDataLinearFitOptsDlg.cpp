// The linear-fit box options dialog logic: its control ids and help page.
#include "dialogs/analysis/GHelperDataLinearFitOptsDlg.h"

GHelperDataLinearFitOptsDlg::GHelperDataLinearFitOptsDlg()
    : GHelperDataCurveFitOptsDlg(SControlIDs{kPrecisionPopup, kDecimalPlacesRadio, kSigFigsRadio,
                                             kUncertaintyCheck, kShowBoxCheck, kEntireRangeCheck, kHelpPage,
                                             false}) {}
