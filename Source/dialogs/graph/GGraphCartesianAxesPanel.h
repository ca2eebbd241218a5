#pragma once
// The axes page of the Cartesian graph options dialog: the X axis (column, scaling, limits or
// strip-chart width, log scale, tick-label rotation, show-all), the left Y axis and the right (double)
// Y axis (columns, label, scaling, limits, log scale), on the axis blocks of the shared options
// record. Each axis remembers a pair of limits for the linear and one for the log scale, so switching
// the log box back shows what was typed for that scale.
//
// GUI thread only.

#include "core/GXPlatformDlg.h"
#include "dialogs/GDialogs.h"
#include "page/graph/SGUIGraphCartesianMultiDlgOptions.h"

#include <cstdint>

class GGraphCartesianAxesPanel : public GXPlatformDlg {
public:
    enum : int32_t {
        kLeftTree = 1389,
        kDoubleYBox = 1390,
        kRightTree = 1391,
        kRightTreeCaption = 1392,
        kRightMode = 1393,
        kRightModeCaption = 1394,
        kRightMaxEdit = 1395,
        kRightMaxCaption = 1396,
        kRightMinEdit = 1397,
        kRightMinCaption = 1398,
        kRightLabelEdit = 1399,
        kRightLabelCaption = 1400,
        kRightLogBox = 1401,
        kXMode = 1402,
        kXColumnPopup = 1403,
        kXLogBox = 1404,
        kXMaxEdit = 1405,
        kXMaxCaption = 1406,
        kXMinEdit = 1407,
        kXMinCaption = 1408,
        kRotationPopup = 1409,
        kShowAllBox = 1410,
        kLeftMode = 1411,
        kLeftLogBox = 1412,
        kLeftMaxEdit = 1413,
        kLeftMinEdit = 1414,
        kLeftLabelEdit = 1415,
    };
    static constexpr uint32_t kHelpPage = 2;
    static constexpr int32_t kStripChart = 4;

    GGraphCartesianAxesPanel() : GXPlatformDlg(nullptr) {}
    void Initialize(SPlatformDialog* dialog, SGUIGraphCartesianMultiDlgOptions* options);

    void SetControls() override;
    void GetControls() override;
    void OnHelp() override;
    // Whether every typed limit is one the axes take; the first that is not is refused with a word
    // and the window stays open on it. Asked before GetControls on OK.
    bool TypedLimitsTaken() const;

    void OnXColumnChanged();
    void OnXAutoscaleChanged();
    void OnXMinChanged();
    void OnXMaxChanged();
    void OnXLogClick();
    void OnShowAllClick();
    void OnLeftLabelChanged();
    void OnYAutoscaleChanged();
    void OnYMinChanged();
    void OnYMaxChanged();
    void OnYLogClick();
    void OnDoubleYClick();
    void UpdateRightYLimitControls();
    void OnRightYMinChanged();
    void OnRightYMaxChanged();
    void OnRightYLogClick();

    // The remembered limits, per axis and scale, and the strip-chart width.
    double fXLinearMin = 0.0;
    double fXLinearMax = 100.0;
    double fXLogMin = 1.0;
    double fXLogMax = 1000000.0;
    double mStripChartWidth = 0.0;
    double fLeftLinearMin = 0.0;
    double fLeftLinearMax = 100.0;
    double fLeftLogMin = 1.0;
    double fLeftLogMax = 1000000.0;
    double fRightLinearMin = 0.0;
    double fRightLinearMax = 100.0;
    double fRightLogMin = 1.0;
    double fRightLogMax = 1000000.0;
    // False while the page writes the X edits itself, so their change handlers ignore it.
    bool fXEditsLive = true;

private:
    void UpdateXAutoscaleControls();
    void FillRotationPopup();
    void UpdateDoubleYControls();
    void FillColumnTrees();
    void ReadYColumnTree();
    void ReadRightYColumnTree();
    void ShowXLimits(double min, double max);
    void ReadYAxis(SYAxisDlgOptions& axis, int32_t mode, int32_t minEdit, int32_t maxEdit, int32_t label);

    SGUIGraphCartesianMultiDlgOptions* mOptions = nullptr; // not owned
    // The limits as the fields were filled with them.
    GShownNumbers fShown;
};
