// The solid fill scope: shapes and their one-pixel outline drawn as one fill each.
#include "page/draw/GXStSolidFill.h"

#include "page/draw/GXDrawingContext.h"
#include "page/draw/GXStPen.h"

#include <cmath>

namespace {

// Half the one-pixel line, in device pixels.
constexpr double kHalfLine = 0.5;
// The pens' miter limit: a corner is mitred while the miter's tip stays within this many half widths
// of the corner, else bevelled.
constexpr double kMiterLimit = 4.0;

bool IsFinite(const GRealPoint& p) {
    return std::isfinite(p.x) && std::isfinite(p.y);
}

double Cross(const GRealPoint& a, const GRealPoint& b, const GRealPoint& c) {
    return (b.x - a.x) * (c.y - b.y) - (b.y - a.y) * (c.x - b.x);
}

} // namespace

GXStSolidFill::GXStSolidFill(GXDrawingContext& context, const GXColor& color)
    : fContext(context), fColor(color), fSolid(color.alpha == 65535) {
    // A translucent colour shows where the fill and the outline overlap: the pen draws it all.
    GXColor line = color;
    if (fSolid)
        line.alpha = 0;
    fFills = std::make_unique<GXStPen>(context, line, 0.0, 1, color, false);
}

GXStSolidFill::~GXStSolidFill() = default;

std::vector<GRealPoint> GXStSolidFill::OutlinedPolygonRegion(const GXDrawingContext& context,
                                                             const std::vector<GRealPoint>& points) {
    std::vector<GRealPoint> d;
    d.reserve(points.size());
    for (const GRealPoint& point : points) {
        const GRealPoint device = context.ToDevice(point);
        if (!IsFinite(point) || !IsFinite(device))
            return {};
        if (d.empty() || device.x != d.back().x || device.y != d.back().y)
            d.push_back(device);
    }
    const size_t n = d.size();
    if (n < 3 || (d.front().x == d.back().x && d.front().y == d.back().y))
        return {};
    double area = 0.0;
    for (size_t i = 0; i < n; ++i)
        area += d[i].x * d[(i + 1) % n].y - d[(i + 1) % n].x * d[i].y;
    if (!(std::fabs(area) > 1e-9))
        return {};
    const double side = area > 0.0 ? 1.0 : -1.0;
    for (size_t i = 0; i < n; ++i)
        if (side * Cross(d[(i + n - 1) % n], d[i], d[(i + 1) % n]) < -1e-9)
            return {};

    // Unit directions and outward normals of the outlined edges (all but the closing one).
    std::vector<GRealPoint> u(n - 1);
    std::vector<GRealPoint> normal(n - 1);
    for (size_t k = 0; k + 1 < n; ++k) {
        const double length = std::hypot(d[k + 1].x - d[k].x, d[k + 1].y - d[k].y);
        u[k] = GRealPoint((d[k + 1].x - d[k].x) / length, (d[k + 1].y - d[k].y) / length);
        normal[k] = GRealPoint(side * u[k].y, -side * u[k].x);
    }
    const auto out = [](const GRealPoint& p, const GRealPoint& direction, double length) {
        return GRealPoint(p.x + length * direction.x, p.y + length * direction.y);
    };
    // An end of the outline is cut square across its edge. Where the corner there is sharper than a
    // right angle, the inner half of the cut pokes out of the polygon past the edge that is not
    // outlined: the region takes in that sliver, from the cut's inner end to the unoutlined edge.
    const double closingLength = std::hypot(d[0].x - d[n - 1].x, d[0].y - d[n - 1].y);
    const GRealPoint closing((d[n - 1].x - d[0].x) / closingLength, (d[n - 1].y - d[0].y) / closingLength);
    std::vector<GRealPoint> region;
    region.reserve(2 * n + 4);
    const auto addEnd = [&](const GRealPoint& v, const GRealPoint& along, const GRealPoint& edgeNormal,
                            const GRealPoint& unoutlined, bool start) {
        const double cosine = along.x * unoutlined.x + along.y * unoutlined.y;
        const double inward = -(unoutlined.x * edgeNormal.x + unoutlined.y * edgeNormal.y);
        if (cosine > 0.0 && inward > 0.0 && kHalfLine / inward < closingLength) {
            const GRealPoint cutEnd = out(v, edgeNormal, -kHalfLine);
            const GRealPoint onEdge = out(v, unoutlined, kHalfLine / inward);
            region.push_back(start ? onEdge : cutEnd);
            region.push_back(start ? cutEnd : onEdge);
        } else {
            region.push_back(v);
        }
    };
    addEnd(d[0], u[0], normal[0], closing, true);
    region.push_back(out(d[0], normal[0], kHalfLine));
    for (size_t k = 1; k + 1 < n; ++k) {
        const GRealPoint& a = normal[k - 1];
        const GRealPoint& b = normal[k];
        const double dot = u[k - 1].x * u[k].x + u[k - 1].y * u[k].y;
        if (2.0 <= kMiterLimit * kMiterLimit * (1.0 + dot)) {
            const GRealPoint sum(a.x + b.x, a.y + b.y);
            region.push_back(out(d[k], sum, kHalfLine / (1.0 + dot)));
        } else {
            region.push_back(out(d[k], a, kHalfLine));
            region.push_back(out(d[k], b, kHalfLine));
        }
    }
    region.push_back(out(d[n - 1], normal[n - 2], kHalfLine));
    addEnd(d[n - 1], GRealPoint(-u[n - 2].x, -u[n - 2].y), normal[n - 2], GRealPoint(-closing.x, -closing.y),
           false);
    for (GRealPoint& point : region)
        point = context.ToPage(point);
    return region;
}

void GXStSolidFill::OSPolygon(const std::vector<GRealPoint>& points) {
    if (!fSolid) {
        fFills->OSPolygon(points);
        return;
    }
    const std::vector<GRealPoint> region = OutlinedPolygonRegion(fContext, points);
    if (!region.empty()) {
        fFills->OSPolygon(region);
        return;
    }
    fFills->FlushShapes();
    GXStPen pen(fContext, fColor, 0.0, 1, fColor, false);
    pen.OSPolygon(points);
}

void GXStSolidFill::OSOval(const GRect& rect) {
    if (!fSolid) {
        fFills->OSOval(rect);
        return;
    }
    // A circle's outline covers a circle half a pixel larger; an ellipse's outline is not an ellipse.
    const GRealPoint a = fContext.ToDevice(GRealPoint(rect.left, rect.top));
    const GRealPoint b = fContext.ToDevice(GRealPoint(rect.right, rect.bottom));
    const double width = std::fabs(b.x - a.x);
    const double height = std::fabs(b.y - a.y);
    if (IsFinite(a) && IsFinite(b) && width > 0.0 && std::fabs(width - height) <= 1e-6 * width) {
        const GRealPoint topLeft(std::fmin(a.x, b.x) - kHalfLine, std::fmin(a.y, b.y) - kHalfLine);
        const GRealPoint bottomRight(std::fmax(a.x, b.x) + kHalfLine, std::fmax(a.y, b.y) + kHalfLine);
        const GRealPoint p = fContext.ToPage(topLeft);
        const GRealPoint q = fContext.ToPage(bottomRight);
        fFills->OSOval(GRect(p.x, p.y, q.x, q.y));
        return;
    }
    fFills->FlushShapes();
    GXStPen pen(fContext, fColor, 0.0, 1, fColor, false);
    pen.OSOval(rect);
}
