// An animated display's mapping from values to the page and its drawing: background, axes, trace,
// footprints, the point and the vectors with their labels and components. Points whose mapping is
// not finite (a range whose ends are equal) are left out, so they never reach a pen.
#include "page/meters/GUIAnimatedMeter.h"

#include "core/GFontSpec.h"
#include "core/GObjectRegistry.h"
#include "core/GTextUtils_Format.h"
#include "core/GTextUtils_Resources.h"
#include "data/GColumn.h"
#include "page/draw/GXDrawing.h"
#include "page/draw/GXDrawingContext.h"
#include "page/draw/GXStClip.h"
#include "page/draw/GXStPen.h"
#include "page/draw/GXStSolidFill.h"
#include "page/draw/GXStTextPen.h"

#include <cmath>
#include <vector>

namespace {

// Lengths here are in page units, the same as mapped points. DrawVectorArrow makes the head twice
// this long and twice this wide, 0.16 by 0.16, and the shaft two thirds of it wide, about 0.053.
constexpr double kVectorWidth = 0.08;
constexpr double kComponentWidth = 0.7 * kVectorWidth;
constexpr int32_t kComponentColor = 42;
constexpr int32_t kTraceColor = 46;
constexpr int32_t kAxesColor = 17;
constexpr int32_t kLabelSize = 8;

bool IsFinitePoint(const GRealPoint& p) {
    return std::isfinite(p.x) && std::isfinite(p.y);
}

// An id of 0 means no column, and the cast gives null when the id belongs to another kind of
// object, so callers test one pointer for both cases.
GColumn* DrawingColumn(int32_t id) {
    if (id == 0)
        return nullptr;
    return dynamic_cast<GColumn*>(GetObjectByID(static_cast<uint32_t>(id)));
}

// The valid values of the columns a draw reads, each column read once.
class SRowValues {
public:
    // The value at position i counting valid values only; false when the column is missing or has
    // none there.
    bool Get(int32_t columnID, size_t i, double& value) {
        for (auto& entry : fColumns)
            if (entry.first == columnID)
                return Take(entry.second, i, value);
        GColumn* column = DrawingColumn(columnID);
        // A missing column is kept too, as an empty list, so it is looked up once and then answers
        // false for each position. The lists last for one DrawRows call, so the next draw reads
        // the columns afresh.
        fColumns.emplace_back(columnID, column != nullptr ? column->GetValidValues() : std::vector<double>());
        return Take(fColumns.back().second, i, value);
    }
    // A copy of the component whose driven parts take their values at position i.
    template <class T> T At(const T& component, size_t i) {
        // m_fixedXValue holds either the constant coordinate or the current value of a driven one.
        // A driven coordinate whose column is missing or has run out keeps the value it came with.
        T copy = component;
        double value = 0.0;
        if (!copy.m_fixedX && Get(copy.m_xComponentID, i, value))
            copy.m_fixedXValue = value;
        if (!copy.m_fixedY && Get(copy.m_yComponentID, i, value))
            copy.m_fixedYValue = value;
        return copy;
    }

private:
    static bool Take(const std::vector<double>& values, size_t i, double& value) {
        if (i >= values.size())
            return false;
        value = values[i];
        return true;
    }
    std::vector<std::pair<int32_t, std::vector<double>>> fColumns;
};

} // namespace

// ---- Mapping ----

void GUIAnimatedMeter::ComputeMapping() {
    // Finds the scale and offset that take fHorizontalMin to area.left, fHorizontalMax to
    // area.right, fVerticalMin to area.bottom and the top value to area.top. For an area 4 wide
    // and 2 high at the origin, with x from -10 to 10 and y from -5 to 5, fXScale is 0.2 and
    // fXOffset 2, fYScale is -0.2 and fYOffset 1, so y = -5 lands on 2, the bottom edge.
    const GRect area = GetBackgroundRect();
    const double width = std::fabs(area.right - area.left), height = std::fabs(area.bottom - area.top);
    if (width == 0 && height == 0) {
        fXScale = 1.0;
        fYScale = 0.0;
        fXOffset = 1.0;
        fYOffset = 0.0;
        return;
    }
    // Page units per horizontal unit. Equal ends would divide by zero here, so the plain width
    // stands in; the horizontal scale below still comes out non-finite and the drawing methods
    // then drop the points.
    const double e =
        fHorizontalMax != fHorizontalMin ? width / std::fabs(fHorizontalMax - fHorizontalMin) : width;
    // With equal spacing the vertical range follows from the horizontal scale and the height, and
    // fVerticalMax is neither used nor changed. In the example above e is 0.2, so the top is -5 +
    // 2 / 0.2 = 5.
    const double top = fEqualSpacing ? fVerticalMin + height / e : fVerticalMax;
    fYScale = (area.bottom - area.top) / (fVerticalMin - top);
    fYOffset = (area.top * fVerticalMin - area.bottom * top) / (fVerticalMin - top);
    fXScale = (area.left - area.right) / (fHorizontalMin - fHorizontalMax);
    fXOffset = (area.right * fHorizontalMin - area.left * fHorizontalMax) / (fHorizontalMin - fHorizontalMax);
}

double GUIAnimatedMeter::MapValue(double value, bool horizontal) const {
    return horizontal ? fXOffset + value * fXScale : fYOffset + value * fYScale;
}

GRealPoint GUIAnimatedMeter::MapPoint(double x, double y) const {
    return GRealPoint(MapValue(x, true), MapValue(y, false));
}

// ---- Drawing ----

void GUIAnimatedMeter::XDrawSelf(GXDrawingContext& context) {
    // The mapping comes first because everything drawn after the background goes through MapPoint,
    // and the ranges or the size may have changed since the last draw.
    ComputeMapping();
    DrawBackground(context);
    // Set after the background so that only the content is cut at the area's edge. Later items
    // cover earlier ones: axes, trace and footprints, the point, then the vectors.
    GXStClip clip(context, GetBackgroundRect());
    if (fShowAxes)
        DrawAxes(context);
    if (fTrace || fShowFootprints)
        DrawRows(context);
    DrawPointDot(context, fPoint, fDotSize);
    for (const GArrow& vector : fVectors)
        if (!vector.m_hidden)
            DrawVector(context, fPoint.m_fixedXValue, fPoint.m_fixedYValue, vector);
}

void GUIAnimatedMeter::DrawBackground(GXDrawingContext& context) {
    if (!GetTransparent())
        XDrawBeveledRect(context, GetBackgroundRect(), true, GetBackgroundColor(), false);
}

void GUIAnimatedMeter::DrawAxes(GXDrawingContext& context) {
    const GRect area = GetBackgroundRect();
    const double width = std::fabs(area.right - area.left), height = std::fabs(area.bottom - area.top);
    const GRealPoint origin = MapPoint(0.0, 0.0);
    if (!IsFinitePoint(origin))
        return;
    const GXColor green = GetStandardColor(kAxesColor);
    GXStPen pen(context, green, 0.0, 1, green, true);
    // With the origin inside the area this is area.left: for a left edge at 1 and an origin at 3
    // it is 3 - 2 = 1, and the line runs the full width. The vertical axis is built the same way,
    // up from the bottom edge.
    const double x1 = origin.x - std::fabs(origin.x - area.left);
    pen.OSMoveTo(x1, origin.y);
    pen.OSLineTo(x1 + width, origin.y);
    const double y1 = origin.y + std::fabs(area.bottom - origin.y);
    pen.OSMoveTo(origin.x, y1);
    pen.OSLineTo(origin.x, y1 - height);
}

void GUIAnimatedMeter::DrawRows(GXDrawingContext& context) {
    // The number of rows comes from the column that drives x or, when x is fixed, from the one
    // that drives y. A point with both coordinates fixed has no rows, so it gets neither trace nor
    // footprints.
    int32_t driving = 0;
    if (!fPoint.m_fixedX)
        driving = fPoint.m_xComponentID;
    else if (!fPoint.m_fixedY)
        driving = fPoint.m_yComponentID;
    GColumn* column = DrawingColumn(driving);
    if (column == nullptr || column->GetNumRows() == 0)
        return;
    const size_t rows = column->GetNumRows();
    // The footprint loop steps by this value, so 0 would never end and a negative one would turn
    // into a huge unsigned step.
    if (fFootprintInterval <= 0)
        fFootprintInterval = 1;
    const auto interval = static_cast<size_t>(fFootprintInterval);
    SRowValues values;
    if (fTrace) {
        const GXColor black = GetStandardColor(kTraceColor);
        GXStPen pen(context, black, 0.0, 1, black, true);
        bool started = false;
        for (size_t i = 0; i < rows; ++i) {
            const GPoint q = values.At(fPoint, i);
            const GRealPoint p = MapPoint(q.m_fixedXValue, q.m_fixedYValue);
            if (!IsFinitePoint(p)) {
                // Breaks the line: the next point that maps starts a new piece with a move, so no
                // segment is drawn across the gap.
                started = false;
                continue;
            }
            if (started)
                pen.OSLineTo(p.x, p.y);
            else
                pen.OSMoveTo(p.x, p.y);
            started = true;
        }
    }
    if (fShowFootprints) {
        // Ten rows with an interval of 4 give footprints at rows 0, 4 and 8.
        for (size_t i = 0; i < rows; i += interval) {
            const GPoint q = values.At(fPoint, i);
            // The diameter is a whole number, so a dot size of 8 gives footprints of 2, and a size
            // below 3 gives 0, which DrawPointDot leaves out.
            DrawPointDot(context, q, fDotSize / 3);
            for (const GArrow& vector : fVectors) {
                // The vector takes its components from the same position as the point, so its tail
                // and its values belong to one row.
                const GArrow v = values.At(vector, i);
                if (!v.m_hidden)
                    DrawVector(context, q.m_fixedXValue, q.m_fixedYValue, v);
            }
        }
    }
}

void GUIAnimatedMeter::DrawPointDot(GXDrawingContext& context, const GMob& component, int32_t diameter) {
    // The diameter is in device units and is converted so that the dot keeps its size on the
    // device. The test below is written as !(d > 0) so that it also stops a NaN.
    const double d = diameter * OSDeviceLengthToWorld(context, 1.0);
    const GRealPoint centre = MapPoint(component.m_fixedXValue, component.m_fixedYValue);
    if (!IsFinitePoint(centre) || !(d > 0))
        return;
    GXColor color = component.m_color;
    if (AreColorsEqual(color, GetBackgroundColor()))
        color = GetStandardColor(41);
    GXStSolidFill pen(context, color);
    pen.OSOval(GRect(centre.x - d / 2, centre.y - d / 2, centre.x + d / 2, centre.y + d / 2));
}

void GUIAnimatedMeter::DrawVector(GXDrawingContext& context, double tx, double ty, const GArrow& vector) {
    // With separate scales the vertical component is multiplied by the ratio of the ranges, so
    // that equal components cover equal fractions of the width and the height. For ranges 20
    // across and 10 up, d is 0.5: a vector (1, 1) with scale factor 2 adds 2 to x and 1 to y, a
    // tenth of each range.
    const double d = fEqualSpacing ? 1.0 : (fVerticalMax - fVerticalMin) / (fHorizontalMax - fHorizontalMin);
    double tipX = tx, tipY = ty;
    // A component that is neither fixed nor tied to a column adds nothing, so the tip stays level
    // with the tail in that direction.
    if ((vector.m_fixedX || vector.m_xComponentID != 0) && std::isfinite(vector.m_fixedXValue))
        tipX = tx + vector.m_fixedXValue * vector.m_scaleFactor;
    if ((vector.m_fixedY || vector.m_yComponentID != 0) && std::isfinite(vector.m_fixedYValue))
        tipY = ty + vector.m_fixedYValue * vector.m_scaleFactor * d;
    const GRealPoint tip = MapPoint(tipX, tipY), tail = MapPoint(tx, ty);
    if (!IsFinitePoint(tip) || !IsFinitePoint(tail))
        return;
    DrawVectorArrow(context, tip, tail, kVectorWidth, vector.m_color, false);
    if (fShowNames)
        DrawVectorName(context, vector.m_name, vector.m_color, tip, tail);
    if (fShowXYValues)
        DrawVectorValues(context, vector, tip);
    if (fShowComponents) {
        const GXColor gray = GetStandardColor(kComponentColor);
        // Both component arrows start at the tail, one reaching the tip's x and the other its y. A
        // zero component has no length, and DrawVectorArrow skips it.
        const GRealPoint alongX = MapPoint(tipX, ty), alongY = MapPoint(tx, tipY);
        if (IsFinitePoint(alongX))
            DrawVectorArrow(context, alongX, tail, kComponentWidth, gray, false);
        if (IsFinitePoint(alongY))
            DrawVectorArrow(context, alongY, tail, kComponentWidth, gray, false);
    }
}

void GUIAnimatedMeter::DrawVectorArrow(GXDrawingContext& context, const GRealPoint& tip,
                                       const GRealPoint& tail, double width, const GXColor& color,
                                       bool withoutHead) {
    const double h = std::hypot(tip.x - tail.x, tip.y - tail.y);
    if (!(h > 0))
        return;
    GXStSolidFill pen(context, color);
    const double headLength = 2 * width;
    // An arrow shorter than its head is drawn as a shaft alone. Otherwise the shaft stops at end,
    // one head length before the tip: from (0, 0) to (1, 0) with width 0.08 it stops at (0.84, 0).
    const bool head = !withoutHead && h >= headLength;
    GRealPoint end = tip;
    if (head)
        end = GRealPoint(tail.x + (tip.x - tail.x) * (h - headLength) / h,
                         tail.y + (tip.y - tail.y) * (h - headLength) / h);
    const double dx = head ? tip.x - end.x : tip.x - tail.x;
    const double dy = head ? tip.y - end.y : tip.y - tail.y;
    const double u = std::hypot(dx, dy);
    if (!(u > 0))
        return;
    // Perpendicular to the arrow and as long as width. The head's base reaches n to either side of
    // end and the shaft a third of n, so both share one centre line at any angle.
    const GRealPoint n(width * -dy / u, width * dx / u);
    if (head)
        pen.OSPolygon({GRealPoint(end.x + n.x, end.y + n.y), tip, GRealPoint(end.x - n.x, end.y - n.y)});
    pen.OSPolygon({GRealPoint(tail.x + n.x / 3, tail.y + n.y / 3),
                   GRealPoint(end.x + n.x / 3, end.y + n.y / 3), GRealPoint(end.x - n.x / 3, end.y - n.y / 3),
                   GRealPoint(tail.x - n.x / 3, tail.y - n.y / 3)});
}

void GUIAnimatedMeter::DrawLabel(GXDrawingContext& context, const std::wstring& text, const GXColor& color,
                                 const GRealPoint& at) {
    GFontSpec font;
    InitDefaultTextStyle(font, false);
    font.m_size = kLabelSize;
    font.m_color = color;
    font.m_justification = 0;
    font.m_verticalJustification = 0;
    GXStTextPen pen(context, font);
    // Measured with the pen that draws, so the rectangle fits the text in this font. The point
    // passed in becomes its upper left corner.
    const GRealPoint extent = pen.OSGetStringExtent(text);
    pen.OSDrawStringInRect(text, GRect(at.x, at.y, at.x + extent.x, at.y + extent.y));
}

void GUIAnimatedMeter::DrawVectorName(GXDrawingContext& context, const std::wstring& name,
                                      const GXColor& color, const GRealPoint& tip, const GRealPoint& tail) {
    const GRealPoint m((tail.x + tip.x) / 2, (tail.y + tip.y) / 2);
    const double dx = tip.x - tail.x, dy = tip.y - tail.y;
    GRealPoint at;
    if (dx == 0) {
        at = GRealPoint(m.x + 0.1, m.y);
    } else if (dy == 0) {
        at = GRealPoint(m.x, m.y - 0.2);
    } else {
        // s is the slope of the line perpendicular to the vector, and o is chosen so that the step
        // (o, o * s) is 0.1 long. For dx = 3 and dy = 4, s is -0.75 and o is 0.08, a step of
        // (0.08, -0.06). A horizontal vector would divide by zero, hence its own branch above.
        const double s = -dx / dy, o = std::sqrt(0.01 / (s * s + 1));
        at = GRealPoint(m.x + o, m.y + o * s);
    }
    DrawLabel(context, name, color, at);
}

void GUIAnimatedMeter::DrawVectorValues(GXDrawingContext& context, const GArrow& vector,
                                        const GRealPoint& tip) {
    // Shows the components as they are stored, without the scale factor or the range ratio that
    // DrawVector applies to the arrow. For a footprint they are that row's values.
    const std::wstring text = GetStringByKey(L"IDSX_LPAREN") + FormatRoundedNumber(vector.m_fixedXValue, 3) +
                              L" , " + FormatRoundedNumber(vector.m_fixedYValue, 3) +
                              GetStringByKey(L"IDSX_RPAREN") + L" ";
    DrawLabel(context, text, vector.m_color, GRealPoint(tip.x + 0.06, tip.y + 0.05));
}
