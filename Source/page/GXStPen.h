#pragma once
// A scoped pen on a drawing context. Made with a line colour, a line width in page units (0: one
// device pixel), a kind (the drawing helpers pass 1), a fill colour and a no-fill flag; it saves the
// context's state when made. Move-to and line-to build one polyline per pen; rectangles, ovals and
// polygons are filled in the fill colour unless no-fill is set. When the pen ends, everything it
// buffered goes to the context's drawing target and the context's state is restored.
//
// GUI thread only, within one drawing step.

#include "page/GXDrawingTarget.h"

class GXDrawingContext;

class GXStPen {
public:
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

private:
    GXDrawingContext& fContext;
    SXPenSpec fSpec;
    std::vector<SXPenShape> fShapes;
};
