// The statistics box's options dialog logic: the integral design on the statistics controls, with the
// string table's fixed precision.
#include "dialogs/analysis/GHelperStatisticsOptionsDlg.h"

#include "core/GHelpTopics.h"
#include "page/analysis/GUIHelperDataStatistics.h"

GHelperStatisticsOptionsDlg::GHelperStatisticsOptionsDlg()
    : GHelperIntegralOptionsDlg(SControlIDs{kAppearanceButton, kDecimalPlacesRadio, kPrecisionPopup,
                                            kShowObjectBox, kSigFigsRadio, kEntireRangeBox}) {}

void GHelperStatisticsOptionsDlg::Initialize(SPlatformDialog* dialog,
                                             SGUIHelperDataStatisticsDlgOptions* record) {
    InitializeRecord(dialog, record);
}

bool GHelperStatisticsOptionsDlg::IsPrecisionFixed() const {
    return HasStatisticsPrecisionOverride();
}

void GHelperStatisticsOptionsDlg::OnHelp() {
    OSDisplayHTMLHelpPage(kHelpPage);
}
