// The scoped pen: buffers its shapes and hands them to the drawing target when it ends.
#include "page/draw/GXStPen.h"

#include "page/draw/GXDrawingContext.h"

#include <algorithm>

namespace {
// The pens alive on the GUI thread, innermost last.
std::vector<GXStPen*>& OpenPens() {
    static std::vector<GXStPen*> pens;
    return pens;
}
} // namespace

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
    pens.erase(std::remove(pens.begin(), pens.end(), this), pens.end());
    if (!fShapes.empty() && fContext.GetTarget())
        fContext.GetTarget()->DrawPenShapes(fContext, fSpec, fShapes);
    fContext.Restore();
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
