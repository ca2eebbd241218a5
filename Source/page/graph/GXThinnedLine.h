#pragma once
// The outline of a 2-D graph's line thinned to its pixel columns (GXColumnExtremesOutline), stroked.

#include "core/GRealPoint.h"

#include <vector>

class GXDrawingContext;
class GXStPen;

class GXThinnedLine {
public:
    // How far beyond the plot area a thinned line's vertices may still be seen, for a pen width wide
    // (h a device pixel in page units).
    static double Margin(double width, double h);
    // Strokes the outline with the pen as GXColumnExtremesOutline::StrokeAcross does, seen between
    // left and right (or from its pixels, GXTangledLine, where it is tangled); a draw of an area of the
    // plot (the context's update rectangle) strokes only the part of it that reaches the area. An
    // outline thinned by pixel rows (byRows) is stroked whole.
    static void Stroke(const GXDrawingContext& context, GXStPen& pen, const std::vector<GRealPoint>& outline,
                       double left, double right, double width, double h, bool byRows = false);
};
