#pragma once
// The options window of linear-fit boxes: the curve-fit box options on the linear-fit layout; the
// show-uncertainty box always stays enabled.
//
// GUI thread only.

#include "Linux/gtk/dialogs/analysis/LXHelperFitOptionsDlg.h"
#include "dialogs/analysis/GHelperDataLinearFitOptsDlg.h"

class LXHelperLinearFitOptionsDlg : public LXHelperFitOptionsDlg {
public:
    explicit LXHelperLinearFitOptionsDlg(SGUIHelperDataCurveFitDlgOptions& record);

private:
    GHelperDataLinearFitOptsDlg m_logic;
};
