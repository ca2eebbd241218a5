#pragma once
// A scoped drawing of shapes filled and outlined in one colour with a one-pixel line, as a GXStPen
// made with that colour for both draws them, for less work: each shape goes to the target as a
// single fill of the region the fill and the outline cover together, the outline's half pixel
// outside the shape included, and nothing is stroked. The region is made on the device: a circle
// grows by half a pixel; the points of an open convex polygon's outline (the edge from
// the last point back to the first is filled, not outlined) move out by half a pixel, their corners
// mitred or, where the miter's tip would lie more than four half widths from the corner, bevelled,
// and its two ends are cut square. The pixels match the pen's but for how anti-aliased edges blend.
// Other polygons (not convex, or closed by repeating the first point) and ellipses that are not
// circles are drawn with the pen as they are, in their turn; a colour that is not opaque draws every
// shape with the pen.
//
// GUI thread only, within one drawing step.

#include "core/GRealPoint.h"
#include "core/GRect.h"
#include "core/GXColor.h"

#include <memory>
#include <vector>

class GXDrawingContext;
class GXStPen;

class GXStSolidFill {
public:
    GXStSolidFill(GXDrawingContext& context, const GXColor& color);
    ~GXStSolidFill();
    GXStSolidFill(const GXStSolidFill&) = delete;
    GXStSolidFill& operator=(const GXStSolidFill&) = delete;

    // The polygon through the points, as GXStPen::OSPolygon.
    void OSPolygon(const std::vector<GRealPoint>& points);
    // The ellipse inscribed in the rectangle, as GXStPen::OSOval.
    void OSOval(const GRect& rect);

    // The region a fill and a one-pixel outline of the open polygon cover, in page units; empty when
    // the polygon is not convex, has fewer than three distinct points, repeats its first point at its
    // end or does not map to finite device points.
    static std::vector<GRealPoint> OutlinedPolygonRegion(const GXDrawingContext& context,
                                                         const std::vector<GRealPoint>& points);

private:
    GXDrawingContext& fContext;
    GXColor fColor;
    bool fSolid;
    // Fills only: its line colour is clear.
    std::unique_ptr<GXStPen> fFills;
};
