#pragma once
// The options window of curve-fit boxes with an automatic fit (several boxes at once: a setting on
// which they differ shows undecided). The show-uncertainty box is greyed while the record says the
// switch does not apply.
//
// GUI thread only.

#include "Linux/gtk/dialogs/analysis/LXHelperFitOptionsDlg.h"
#include "dialogs/analysis/GHelperDataCurveFitOptsDlg.h"

class LXHelperCurveFitOptionsDlg : public LXHelperFitOptionsDlg {
public:
    explicit LXHelperCurveFitOptionsDlg(SGUIHelperDataCurveFitDlgOptions& record);

private:
    GHelperDataCurveFitOptsDlg m_logic;
};
