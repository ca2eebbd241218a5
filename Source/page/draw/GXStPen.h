#pragma once
// A scoped pen on a drawing context. Made with a line colour, a line width in page units (0: one
// device pixel), a kind (the drawing helpers pass 1; kDotted and kDashed lines are drawn as dots and
// dashes of device pixels, whatever the target), a fill colour and a no-fill flag; it saves the
// context's state when made. Move-to and line-to build one polyline per pen; rectangles, ovals and
// polygons are filled in the fill colour unless no-fill is set. When the pen ends, everything it
// buffered goes to the context's drawing target and the context's state is restored. A clip opened
// or closed on the context while the pen lives first draws the pen's rectangles, ovals and polygons
// so far (filled and outlined, in the clip then current); its lines stay buffered to the end.
//
// GUI thread only, within one drawing step.

#include "page/draw/GXDrawingTarget.h"

#include <cstdint>
#include <vector>

class GXDrawingContext;

class GXStPen {
public:
    // The kinds whose lines have a pattern (a graph's grid styles).
    static constexpr int32_t kDotted = 2;
    static constexpr int32_t kDashed = 3;

    GXStPen(GXDrawingContext& context, const GXColor& lineColor, double lineWidth, int32_t kind,
            const GXColor& fillColor, bool noFill);
    ~GXStPen();
    GXStPen(const GXStPen&) = delete;
    GXStPen& operator=(const GXStPen&) = delete;

    void OSMoveTo(double x, double y);
    void OSLineTo(double x, double y);
    void OSRectangle(const GRect& rect);
    // The ellipse inscribed in the rectangle.
    void OSOval(const GRect& rect);
    // A closed polygon through the points.
    void OSPolygon(const std::vector<GRealPoint>& points);
    // One device unit square at the point, filled in the fill colour (also by a no-fill pen) and
    // outlined.
    void OSSetPixel(double x, double y);
    // The arc of the ellipse inscribed in the rectangle from the start angle over the sweep (radians,
    // counter-clockwise on the screen from the positive x axis), outlined only. The outline runs from
    // the end of the range to its start and is joined by a line to the end of the shape before it.
    void OSArcSpecial(const GRect& rect, double startAngle, double sweepAngle);

    // Room for this many more shapes, for a caller about to add a great many.
    void ReserveShapes(size_t count);
    // Hands the rectangles, ovals and polygons buffered so far to the drawing target.
    void FlushShapes();
    bool DrawsOn(const GXDrawingContext& context) const { return &fContext == &context; }
    // The pieces of the polylines drawn on of a pen of the kind's pattern (the polylines themselves
    // for a kind without one); pixel: a device pixel in page units.
    static std::vector<SXPenShape> Patterned(std::vector<SXPenShape> shapes, int32_t kind, double pixel);

private:
    GXDrawingContext& fContext;
    SXPenSpec fSpec;
    std::vector<SXPenShape> fShapes;
};

// Draws the shapes buffered so far by the pens open on the context (see GXStClip).
void FlushOpenPenShapes(const GXDrawingContext& context);
