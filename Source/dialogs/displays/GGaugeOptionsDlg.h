#pragma once
// The gauge's options dialog logic: the column pop-up, the hide-name, autoscale and log boxes
// (tri-state while the gauges differ) and the two scale limits, typed and shown in the column's own
// display format. A log scale needs other limits than a linear one, so the dialog keeps a limit pair
// for each mode and shows the pair of the mode chosen.
//
// GUI thread only.

#include "core/GXPlatformDlg.h"
#include "data/GColumn.h"
#include "dialogs/GDialogs.h"
#include "page/meters/SGUIGaugeDlgOptions.h"

#include <cstdint>

class GGaugeOptionsDlg : public GXPlatformDlg {
public:
    enum : int32_t {
        kAutoscaleCheck = 2017,
        kColumnPopup = 2018,
        kHideNameCheck = 2019,
        kLogCheck = 2020,
        kMaxEdit = 2021,
        kMinEdit = 2022,
    };
    static constexpr uint32_t kHelpPage = 109;

    GGaugeOptionsDlg() = default;
    void Initialize(SPlatformDialog* dialog, SGUIGaugeDlgOptions* record);
    // Shows the limit pair of the current mode: the set limits, or both when forced; with keepTyped a
    // field holding what the user typed keeps it.
    void ShowLimits(bool force, bool keepTyped = false);
    // The column the record names (first by name, then as a qualified menu name); null when none.
    GColumn* GetColumn() const;

    void OnColumn();
    void OnHideName();
    void OnAutoscale();
    void OnLog();
    void OnMinChanged();
    void OnMaxChanged();
    bool OnOK() override;
    void OnHelp() override;

private:
    struct SLimits {
        double min;
        double max;
    };
    SColumnDisplayFormat DisplayFormat() const;
    double ReadLimit(int32_t id) const;

    SGUIGaugeDlgOptions* fRecord = nullptr; // not owned
    SLimits fLinear{0.0, 100.0};
    SLimits fLog{1.0, 1000000.0};
    // Whether the logarithmic scale has limits of its own: the gauge's, or those it showed here.
    bool fLogHasLimits = false;
    // The limits as the fields were filled with them.
    GShownNumbers fShown;
};
