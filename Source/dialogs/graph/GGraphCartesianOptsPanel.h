#pragma once
// The graph page of the Cartesian graph options dialog: title, title colour, the display switches
// (tri-state boxes, mixed when the edited graphs differ), tick styles and tick colours, on the graph
// part of the shared options record. A user change raises the setting's set flag.
//
// GUI thread only.

#include "core/GXPlatformDlg.h"
#include "page/graph/SGUIGraphCartesianMultiDlgOptions.h"

#include <cstdint>

class GGraphCartesianOptsPanel : public GXPlatformDlg {
public:
    enum : int32_t {
        kAddNewDataBox = 2122,
        kBarGraphBox = 2123,
        kConnectingLinesBox = 2124,
        kRainbowBox = 2125,
        kTitleEdit = 2126,
        kInterpolateBox = 2127,
        kMajorTickColorPopup = 2128,
        kMajorTickColorSwatch = 2129,
        kMajorTickStylePopup = 2130,
        kMinorTickColorPopup = 2131,
        kMinorTickColorSwatch = 2132,
        kMinorTickStylePopup = 2133,
        kBaseErrorBarsBox = 2134,
        kCursorStatusBox = 2135,
        kLegendBox = 2136,
        kPointProtectorsBox = 2137,
        kTraceErrorBarsBox = 2138,
        kTitleColorPopup = 2139,
        kTitleColorSwatch = 2140,
    };
    static constexpr uint32_t kHelpPage = 1;

    GGraphCartesianOptsPanel() : GXPlatformDlg(nullptr) {}
    void Initialize(SPlatformDialog* dialog, SGUIGraphCartesianMultiDlgOptions* options);

    void SetControls() override;
    void GetControls() override;
    void OnHelp() override;

    // A click on one of the tri-state boxes (the bar graph box included).
    void OnTriStateClick(int32_t id);
    void OnTitleChanged();
    void OnColorPopupChanged(int32_t popup);
    void OnColorSwatchClick(int32_t swatch);

private:
    SGUIGraphCartesianMultiDlgOptions* mOptions = nullptr; // not owned
};
