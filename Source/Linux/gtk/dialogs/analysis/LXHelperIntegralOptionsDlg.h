#pragma once
// The options window of integral boxes (several boxes at once: a setting on which they differ shows
// undecided) on the shared box options window.
//
// GUI thread only.

#include "Linux/gtk/dialogs/analysis/LXHelperBoxOptionsDlg.h"
#include "dialogs/analysis/GHelperIntegralOptionsDlg.h"

struct SGUIHelperDataIntegralDlgOptions;

class LXHelperIntegralOptionsDlg : public LXHelperBoxOptionsDlg {
public:
    explicit LXHelperIntegralOptionsDlg(SGUIHelperDataIntegralDlgOptions& record);

private:
    GHelperIntegralOptionsDlg m_logic;
};
