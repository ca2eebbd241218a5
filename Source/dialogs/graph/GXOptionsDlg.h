#pragma once
// The X-axis options dialog logic of a Cartesian graph: its base column, autoscale mode, limits (or
// strip-chart width), tick-label angle, all-values-as-ticks switch and logarithmic scale, on the X
// block of the graph's options record. The limits typed for the linear and the logarithmic scale
// are remembered apart, so switching the scale back shows what was typed for it.
//
// GUI thread only.

#include "core/GXPlatformDlg.h"
#include "dialogs/GDialogs.h"
#include "page/graph/SGUIGraphCartesianMultiDlgOptions.h"

#include <cstdint>

class GXOptionsDlg : public GXPlatformDlg {
public:
    enum : int32_t {
        kAutoscalePopup = 2865,
        kColumnPopup = 2866,
        kLogCheck = 2867,
        kMaxEdit = 2868,
        kMaxLabel = 2869,
        kMinEdit = 2870,
        kMinLabel = 2871,
        kAngleCombo = 2872,
        kShowAllCheck = 2873,
    };
    static constexpr uint32_t kHelpPage = 3;

    GXOptionsDlg() : GXPlatformDlg(nullptr) {}
    void Initialize(SPlatformDialog* dialog, SXAxisDlgOptions* options);

    void OnAutoscalePopup();
    void OnLogCheck();
    void OnMinEdit();
    void OnMaxEdit();
    bool OnOK() override;
    void OnHelp() override;

    double mLinearMin = 0.0;
    double mLinearMax = 100.0;
    double mLogMin = 1.0;
    double mLogMax = 1000000.0;
    double mStripChartWidth = 0.0;
    bool mControlsReady = false;
    // The limits as the fields were filled with them.
    GShownNumbers fShown;

private:
    void ShowLimits(double min, double max);
    double ReadLimit(int32_t id, double fallback) const;
    // Whether the limits typed for the mode are taken; one that is not has been refused with a word.
    bool TypedLimitsTaken(int32_t mode) const;

    SXAxisDlgOptions* mOptions = nullptr; // not owned
};
