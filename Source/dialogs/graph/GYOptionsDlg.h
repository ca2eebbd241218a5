#pragma once
// The left Y-axis options dialog logic of a Cartesian graph: the columns drawn against the axis, its
// autoscale mode, limits, label and logarithmic scale, on the left Y block of the graph's options
// record. The limits typed for the linear and the logarithmic scale are remembered apart.
//
// GUI thread only.

#include "core/GXPlatformDlg.h"
#include "dialogs/GDialogs.h"
#include "page/graph/SGUIGraphCartesianMultiDlgOptions.h"

#include <cstdint>

class GYOptionsDlg : public GXPlatformDlg {
public:
    enum : int32_t {
        kAutoscalePopup = 2874,
        kColumnTree = 2875,
        kLabelEdit = 2877,
        kLogCheck = 2878,
        kMaxEdit = 2879,
        kMinEdit = 2880,
    };
    static constexpr uint32_t kHelpPage = 4;

    GYOptionsDlg() : GXPlatformDlg(nullptr) {}
    void Initialize(SPlatformDialog* dialog, SYAxisDlgOptions* options);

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

private:
    // The limits as the fields were filled with them.
    GShownNumbers fShown;
    double ReadLimit(int32_t id, double fallback) const;

    SYAxisDlgOptions* mOptions = nullptr; // not owned
};
