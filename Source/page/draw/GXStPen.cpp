// The scoped pen: buffers its shapes and hands them to the drawing target when it ends.
#include "page/draw/GXStPen.h"

#include "page/draw/GXDrawingContext.h"

#include <algorithm>
#include <cmath>

namespace {
// The most periods of a pattern one segment is cut into.
constexpr double kMaxPatternPeriods = 1.0e5;
// The pens alive on the GUI thread, innermost last.
std::vector<GXStPen*>& OpenPens() {
    static std::vector<GXStPen*> pens;
    return pens;
}
} // namespace

// The state saved here is restored by the destructor, so pens and clip scopes on one context have
// to nest. The list takes the pen's address, which is how a clip opened later finds the shapes
// buffered here.
GXStPen::GXStPen(GXDrawingContext& context, const GXColor& lineColor, double lineWidth, int32_t kind,
                 const GXColor& fillColor, bool noFill)
    : fContext(context) {
    fSpec.lineColor = lineColor;
    fSpec.lineWidth = lineWidth;
    fSpec.kind = kind;
    fSpec.fillColor = fillColor;
    fSpec.noFill = noFill;
    fContext.Save();
    OpenPens().push_back(this);
}

GXStPen::~GXStPen() {
    auto& pens = OpenPens();
    // The pen leaves the list before it draws, so a flush started during that drawing cannot reach
    // it again. The search is by address, so it need not be the last in the list.
    pens.erase(std::remove(pens.begin(), pens.end(), this), pens.end());
    if (fSpec.kind == kDotted || fSpec.kind == kDashed)
        fShapes = Patterned(std::move(fShapes), fSpec.kind, OSDeviceLengthToWorld(fContext, 1.0));
    if (!fShapes.empty() && fContext.GetTarget())
        fContext.GetTarget()->DrawPenShapes(fContext, fSpec, fShapes);
    fContext.Restore();
}

std::vector<SXPenShape> GXStPen::Patterned(std::vector<SXPenShape> shapes, int32_t kind, double pixel) {
    // Device pixels drawn and left out in turn: a dot and two pixels of gap, or a dash of five and
    // three.
    const double on = (kind == kDotted ? 1.0 : 5.0) * pixel;
    const double period = on + (kind == kDotted ? 2.0 : 3.0) * pixel;
    // The negated comparison also turns away a NaN pixel size; the shapes then come back uncut.
    if ((kind != kDotted && kind != kDashed) || !(pixel > 0.0) || !std::isfinite(pixel))
        return shapes;
    std::vector<SXPenShape> out;
    for (SXPenShape& shape : shapes) {
        if (shape.kind != SXPenShape::kPolyline || shape.points.size() < 2) {
            out.push_back(std::move(shape));
            continue;
        }
        // The phase runs on along the whole polyline, from a dash's start at its first vertex.
        double phase = 0.0;
        for (size_t k = 1; k < shape.points.size(); ++k) {
            const GRealPoint a = shape.points[k - 1];
            const GRealPoint b = shape.points[k];
            const double length = std::hypot(b.x - a.x, b.y - a.y);
            // A segment of more dashes than a screen holds pixels, or of no length, is drawn whole.
            if (!std::isfinite(length) || length / period > kMaxPatternPeriods) {
                SXPenShape whole;
                whole.points = {a, b};
                out.push_back(std::move(whole));
                // The phase is left alone here: adding a non-finite length would make it NaN for
                // the rest of the polyline.
                continue;
            }
            // Starting before the segment by the phase finishes the dash begun on the previous
            // one. Dashed with a pixel of 1 has on 5 and period 8: of two segments of length 10,
            // the first gives 0 to 5 and 8 to 10 and leaves a phase of 2; the second starts at -2
            // and gives 0 to 3 and 6 to 10.
            for (double from = -phase; from < length; from += period) {
                const double start = std::max(0.0, from);
                const double end = std::min(length, from + on);
                // A piece may end before the segment starts: at phase 6 a dash of 5 runs from -6
                // to -1. A segment of no length yields no piece either, so the divisions by length
                // below do not meet zero.
                if (end <= start)
                    continue;
                SXPenShape dash;
                dash.points = {
                    GRealPoint(a.x + (b.x - a.x) * start / length, a.y + (b.y - a.y) * start / length),
                    GRealPoint(a.x + (b.x - a.x) * end / length, a.y + (b.y - a.y) * end / length)};
                out.push_back(std::move(dash));
            }
            phase = std::fmod(phase + length, period);
        }
    }
    return out;
}

void GXStPen::ReserveShapes(size_t count) {
    fShapes.reserve(fShapes.size() + count);
}

void GXStPen::OSMoveTo(double x, double y) {
    SXPenShape line;
    line.kind = SXPenShape::kPolyline;
    line.points.emplace_back(x, y);
    fShapes.push_back(std::move(line));
}

void GXStPen::OSLineTo(double x, double y) {
    // After another kind of shape, or first of all, a line-to has no point to start from and acts
    // as a move, drawing no segment itself.
    if (fShapes.empty() || fShapes.back().kind != SXPenShape::kPolyline)
        OSMoveTo(x, y);
    else
        fShapes.back().points.emplace_back(x, y);
}

void GXStPen::OSRectangle(const GRect& rect) {
    SXPenShape shape;
    shape.kind = SXPenShape::kRectangle;
    shape.rect = rect;
    fShapes.push_back(std::move(shape));
}

void GXStPen::OSOval(const GRect& rect) {
    SXPenShape shape;
    shape.kind = SXPenShape::kOval;
    shape.rect = rect;
    fShapes.push_back(std::move(shape));
}

void GXStPen::OSPolygon(const std::vector<GRealPoint>& points) {
    SXPenShape shape;
    shape.kind = SXPenShape::kPolygon;
    shape.points = points;
    fShapes.push_back(std::move(shape));
}

void GXStPen::OSSetPixel(double x, double y) {
    SXPenShape shape;
    shape.kind = SXPenShape::kPixel;
    shape.points.emplace_back(x, y);
    fShapes.push_back(std::move(shape));
}

void GXStPen::OSArcSpecial(const GRect& rect, double startAngle, double sweepAngle) {
    SXPenShape shape;
    shape.kind = SXPenShape::kArc;
    shape.rect = rect;
    shape.startAngle = startAngle;
    shape.sweepAngle = sweepAngle;
    fShapes.push_back(std::move(shape));
}

void GXStPen::FlushShapes() {
    // Both lists keep the order of buffering. The polylines go back into the buffer because a
    // later line-to may still extend them. Without a target the other shapes are dropped.
    std::vector<SXPenShape> shapes;
    std::vector<SXPenShape> lines;
    for (SXPenShape& shape : fShapes)
        (shape.kind == SXPenShape::kPolyline ? lines : shapes).push_back(std::move(shape));
    fShapes = std::move(lines);
    if (!shapes.empty() && fContext.GetTarget())
        fContext.GetTarget()->DrawPenShapes(fContext, fSpec, shapes);
}

void FlushOpenPenShapes(const GXDrawingContext& context) {
    for (GXStPen* pen : OpenPens())
        if (pen->DrawsOn(context))
            pen->FlushShapes();
}
