#pragma once
// Bars outlined with a square-cornered pen, as a bar graph of a long column draws them, turned into
// a few filled boxes per device pixel column. Outlining a rectangle no wider or no taller than the
// pen covers the rectangle grown by half the pen's width on every side; the union of those grown bars
// is what the device shows. Within one pixel column only how much of each pixel that union covers
// matters, so the column's slices are regrouped: the slices whose top edges fall in the same pixel
// row become one slice at their width-weighted mean top, likewise for the bottom edges, and the
// slices are laid side by side from the column's left edge. Each pixel is then covered exactly as
// much as before (by area), with a handful of boxes instead of thousands of outlines.
//
// It needs bars whose grown heights all share one band (bars standing on one base line do), whose
// left and right edges both run in one direction, and no bar both wider and taller than the pen (its
// outline would leave a hole). Other sets are refused and drawn outline by outline.
//
// Everything is in device units, with whole device pixels at whole coordinates.

#include "core/GRect.h"

#include <vector>

class GXThinBarOutlines {
public:
    // The boxes to fill for the bars (normalised rectangles) outlined with the line width, clipped
    // to the columns and rows the bounds touch; false, and no boxes, when the bars cannot be merged.
    static bool Merge(const std::vector<GRect>& bars, double lineWidth, const GRect& bounds,
                      std::vector<GRect>& boxes);
    // The bars (in their order) whose grown edges make the union's top or bottom somewhere: merged,
    // they give the boxes all the bars give, but sets of far more bars than pixel columns come down
    // to a few bars per column. False, and no bars, when the bars cannot be merged.
    static bool Prune(const std::vector<GRect>& bars, double lineWidth, std::vector<GRect>& kept);
};
