#pragma once
// Where a 2-D graph's traces are drawn on a drawing context: the plot area, the limits and scales of
// the axes, and how page units map to the context's device pixels. The caches of the trace drawing
// hold the geometry they were made at and compare it whole.

#include "core/GRect.h"

#include <cstdint>

class GXDrawingContext;

struct SXDrawingGeometry {
    GRect plot;
    GRect left;           // the limits of the left Y axis, with the X axis's
    GRect right;          // the limits of the right Y axis, with the X axis's
    uint32_t logAxes = 0; // a bit for each axis on a log scale: X 1, left Y 2, right Y 4
    double pixel = 0.0;   // a device pixel's length in page units
    // A page point (x, y) lies at device (x * xFactor + xOffset, y * yFactor + yOffset).
    double xFactor = 0.0;
    double xOffset = 0.0;
    double yFactor = 0.0;
    double yOffset = 0.0;

    // The context's mapping and pixel; the graph's part (plot, limits and scales) left empty.
    static SXDrawingGeometry Of(const GXDrawingContext& context);
    // The device mapping alone.
    static SXDrawingGeometry Mapping(double xFactor, double xOffset, double yFactor, double yOffset) {
        SXDrawingGeometry at;
        at.xFactor = xFactor;
        at.xOffset = xOffset;
        at.yFactor = yFactor;
        at.yOffset = yOffset;
        return at;
    }
    double DeviceX(double x) const { return x * xFactor + xOffset; }
    double DeviceY(double y) const { return y * yFactor + yOffset; }
    // The page point at a device point, the mapping undone.
    double PageX(double deviceX) const { return (deviceX - xOffset) / xFactor; }
    double PageY(double deviceY) const { return (deviceY - yOffset) / yFactor; }
    const GRect& Limits(bool rightAxis) const { return rightAxis ? right : left; }
    // The same plot, limits, scales and pixel, wherever the device puts them: what holds between a
    // draw on the page's view and one on an image of the graph.
    bool IsSameGraph(const SXDrawingGeometry& other) const;
    // The same in every field, the device mapping too.
    bool operator==(const SXDrawingGeometry& other) const;
    bool operator!=(const SXDrawingGeometry& other) const { return !(*this == other); }
};
