#pragma once
// The statistics box's options dialog logic: the integral box's design on the statistics controls and
// record. While the string table fixes the statistics precision (HasStatisticsPrecisionOverride), the
// kind radios change nothing and OK reads neither them nor the digits.
//
// GUI thread only.

#include "dialogs/analysis/GHelperIntegralOptionsDlg.h"

struct SGUIHelperDataStatisticsDlgOptions;

class GHelperStatisticsOptionsDlg : public GHelperIntegralOptionsDlg {
public:
    enum : int32_t {
        kAppearanceButton = 2723,
        kDecimalPlacesRadio = 2724,
        kPrecisionPopup = 2725,
        kShowObjectBox = 2726,
        kSigFigsRadio = 2727,
        kEntireRangeBox = 2728,
    };
    static constexpr uint32_t kHelpPage = 23;

    GHelperStatisticsOptionsDlg();

    void Initialize(SPlatformDialog* dialog, SGUIHelperDataStatisticsDlgOptions* record);
    void OnHelp() override;

protected:
    bool IsPrecisionFixed() const override;
};
