#pragma once
// The double (right) Y axis options dialog logic of a Cartesian graph: whether the right axis is shown,
// the columns drawn against it, its label, autoscale mode, limits and logarithmic scale, on the right Y
// block of the graph's options record; the left Y block is read when the result is checked. The limits
// typed for the linear and the logarithmic scale are remembered apart.
//
// GUI thread only.

#include "core/GXPlatformDlg.h"
#include "dialogs/GDialogs.h"
#include "page/graph/SGUIGraphCartesianMultiDlgOptions.h"

#include <cstdint>

class GDoubleYOptionsDlg : public GXPlatformDlg {
public:
    enum : int32_t {
        kAutoscalePopup = 1888,
        kDoubleYCheck = 1889,
        kColumnTree = 1890,
        kLabelEdit = 1891,
        kMaxEdit = 1892,
        kMinEdit = 1893,
        kLogCheck = 2480,
    };
    static constexpr uint32_t kHelpPage = 4;

    GDoubleYOptionsDlg() : GXPlatformDlg(nullptr) {}
    void Initialize(SPlatformDialog* dialog, SYAxisDlgOptions* rightAxis, SYAxisDlgOptions* leftAxis);

    void OnDoubleYClick();
    void UpdateLimitControls();
    // Enables the right axis's label, columns, scaling, log box and limits while the axis is on (or
    // undecided among the graphs).
    void UpdateRightAxisControls();
    bool RightAxisOn() const;
    void OnMinChanged();
    void OnMaxChanged();
    void OnLogClick();
    bool OnOK() override;
    void OnHelp() override;

    double mLinearMin = 0.0;
    double mLinearMax = 100.0;
    double mLogMin = 1.0;
    double mLogMax = 1000000.0;

private:
    double ReadLimit(int32_t id, double fallback) const;

    SYAxisDlgOptions* fRight = nullptr; // not owned
    SYAxisDlgOptions* fLeft = nullptr;  // not owned
    // The limits as shown: a field left alone reads as the exact limit, not as its shown digits.
    GShownNumbers fShown;
};
