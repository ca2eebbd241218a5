#pragma once
// The graph page of the histogram graph options dialog: title and its colour, legend, add-new-data and
// the tick styles and colours, on an SGUIGraphHistogramOptions record whose settings may be undecided
// (graphs that differ).
//
// GUI thread only.

#include "core/GXPlatformDlg.h"

#include <cstdint>

struct SGUIGraphHistogramOptions;

class GGraphHistogramOptsPanel : public GXPlatformDlg {
public:
    enum : int32_t {
        kAddNewDataCheck = 2141,
        kTitleEdit = 2142,
        kMajorTickColorPopup = 2143,
        kMajorTickColorSwatch = 2144,
        kMajorTickStylePopup = 2145,
        kMinorTickColorPopup = 2146,
        kMinorTickColorSwatch = 2147,
        kMinorTickStylePopup = 2148,
        kLegendCheck = 2149,
        kTitleColorPopup = 2150,
        kTitleColorSwatch = 2151,
        kInsertSymbolButton = 2037,
    };

    GGraphHistogramOptsPanel(SPlatformDialog* dialog, SGUIGraphHistogramOptions* record)
        : GXPlatformDlg(dialog), fRecord(record) {}
    void SetControls() override;
    void GetControls() override;

    void OnTitleChanged();
    void OnInsertSymbolClick(int32_t x, int32_t y);
    void OnTitleColorPopup();
    void OnTitleColorSwatch();
    void OnMajorTickColorPopup();
    void OnMajorTickColorSwatch();
    void OnMinorTickColorPopup();
    void OnMinorTickColorSwatch();
    void OnLegendClick();
    void OnAddNewDataClick();

private:
    SGUIGraphHistogramOptions* fRecord; // not owned
};
