// The drawing geometry read from a drawing context, and its comparisons.
#include "page/graph/SXDrawingGeometry.h"

#include "page/draw/GXDrawingContext.h"

#include <tuple>

// Turns a context's mapping into a comparable record and tests records at two strengths: the
// graph's part with its pixel, or that plus the device mapping.
SXDrawingGeometry SXDrawingGeometry::Of(const GXDrawingContext& context) {
    SXDrawingGeometry at;
    at.pixel = OSDeviceLengthToWorld(context, 1.0);
    at.xFactor = context.GetXFactor();
    // The offset puts the logical left edge on the device's: with device left 100, logical left 2
    // and factor 50 it is 0, so x = 3 lands at 150.
    at.xOffset = context.GetDeviceRect().left - context.GetLogicalRect().left * at.xFactor;
    at.yFactor = context.GetYFactor();
    at.yOffset = context.GetDeviceRect().top - context.GetLogicalRect().top * at.yFactor;
    return at;
}

bool SXDrawingGeometry::IsSameGraph(const SXDrawingGeometry& other) const {
    return plot.IsEqual(other.plot) && left.IsEqual(other.left) && right.IsEqual(other.right) &&
           std::tie(logAxes, pixel) == std::tie(other.logAxes, other.pixel);
}

bool SXDrawingGeometry::operator==(const SXDrawingGeometry& other) const {
    return IsSameGraph(other) && std::tie(xFactor, xOffset, yFactor, yOffset) ==
                                     std::tie(other.xFactor, other.xOffset, other.yFactor, other.yOffset);
}
