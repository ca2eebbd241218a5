// The statistics box options window: its layout names and ids over the shared box options window.
#include "Linux/gtk/dialogs/analysis/LXHelperStatisticsOptionsDlg.h"

LXHelperStatisticsOptionsDlg::LXHelperStatisticsOptionsDlg(SGUIHelperDataStatisticsDlgOptions& record) {
    using G = GHelperStatisticsOptionsDlg;
    Build(m_logic,
          SLayout{L"IDD_HELPER_STATISTICS_OPTIONS", L"IDC_STATIC_GROUPIDD_HELPER_STATISTICS_OPTIONS48",
                  L"IDC_STATS_DISPLAYED_PRECISION", L"IDC_STATS_APPEARANCE_BN", L"IDC_STATS_SHOW_OBJECT",
                  L"IDC_STATS_USE_ENTIRE_RANGE", L"IDC_STATS_DECIMAL_PLACES", L"IDC_STATS_SIG_FIGS",
                  G::kPrecisionPopup, G::kAppearanceButton, G::kShowObjectBox, G::kEntireRangeBox,
                  G::kDecimalPlacesRadio, G::kSigFigsRadio, G::kHelpPage});
    m_logic.Initialize(GetHandle(), &record);
}
