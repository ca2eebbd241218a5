#pragma once
// The legend box (type 'Z') a graph shows while its legend switch is on: one line for each visible
// column the graph plots, in the graph's order. It is bound to no trace; on its first layout it
// places itself at the graph's top right.
//
// GUI thread only.

#include "page/GUIHelper.h"

class GUIHelperLegend : public GUIHelper {
public:
    explicit GUIHelperLegend(GStdObject* parent);

    void WriteToXKDXStream(std::wostream& out) override;
    std::wstring GetRMBMenuName() const override;
    // The next layout puts the box at the graph's top right.
    void SetInitialBounds() override;
    // One line for each visible plotted column that has rows.
    void RebuildContent(const double* x) override;
    GRealPoint XComputeNewExtents(GXDrawingContext& context) override;
    void ResizeElementAreas(GXDrawingContext& context) override;
    void XDrawContent(GXDrawingContext& context) override;

    bool mPlaceTopRight = false;
};
