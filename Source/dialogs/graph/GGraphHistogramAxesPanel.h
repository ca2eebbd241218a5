#pragma once
// The bins-and-counts page of the histogram graph options dialog: bin size and start, the bin axis'
// label, scaling and limits, the columns counted, stacking and the counts axis, on the bins-and-counts
// settings of an SGUIGraphHistogramOptions record whose settings may be undecided.
//
// GUI thread only.

#include "core/GXPlatformDlg.h"

#include <cstdint>

struct SGUIGraphHistogramOptions;

class GGraphHistogramAxesPanel : public GXPlatformDlg {
public:
    enum : int32_t {
        kBinScalingPopup = 1416,
        kBinLabelEdit = 1417,
        kBinSizeEdit = 1418,
        kBinStartEdit = 1419,
        kBinMaxEdit = 1420,
        kBinMinEdit = 1421,
        kCountsScalingPopup = 1526,
        kCountsLabelEdit = 1527,
        kColumnTree = 1528,
        kCountsMaxEdit = 1529,
        kCountsMinEdit = 1530,
        kStackCheck = 1531,
    };

    GGraphHistogramAxesPanel(SPlatformDialog* dialog, SGUIGraphHistogramOptions* record)
        : GXPlatformDlg(dialog), fRecord(record) {}
    void SetControls() override;
    void GetControls() override;
    // Whether the bin size (a number above 0) and the bin start typed are taken; the first that is
    // not is refused with a word naming it and what it takes, the focus on it. A field left empty
    // where the graphs differ keeps each graph's own. Asked before GetControls on OK.
    bool TypedBinsTaken() const;

    void OnStackClick();
    void OnBinScalingChanged();
    void OnCountsScalingChanged();
    void UpdateBinLimitControls();
    void UpdateCountsLimitControls();

private:
    SGUIGraphHistogramOptions* fRecord; // not owned
};
