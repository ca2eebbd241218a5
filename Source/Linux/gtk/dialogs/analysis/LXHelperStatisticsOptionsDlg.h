#pragma once
// The options window of statistics boxes (several boxes at once: a setting on which they differ shows
// undecided) on the shared box options window.
//
// GUI thread only.

#include "Linux/gtk/dialogs/analysis/LXHelperBoxOptionsDlg.h"
#include "dialogs/analysis/GHelperStatisticsOptionsDlg.h"

struct SGUIHelperDataStatisticsDlgOptions;

class LXHelperStatisticsOptionsDlg : public LXHelperBoxOptionsDlg {
public:
    explicit LXHelperStatisticsOptionsDlg(SGUIHelperDataStatisticsDlgOptions& record);

private:
    GHelperStatisticsOptionsDlg m_logic;
};
