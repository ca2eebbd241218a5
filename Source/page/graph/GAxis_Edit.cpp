// The axis: hot areas, dragged limits and limits typed in place.
#include "page/graph/GAxis.h"

#include "core/GObjectRegistry.h"
#include "core/GTextUtils_Resources.h"
#include "core/GUtils.h"
#include "core/GUtils_Numeric.h"
#include "core/OSServices.h"
#include "data/GColumn.h"
#include "page/GPageHost.h"
#include "page/draw/GXPageElement.h"

#include <cmath>
#include <limits>

namespace {
// Handles the mouse and keyboard side of an axis: which part was pressed, what a drag does to the
// limits, and typing a limit over its label. InitializeAxisElementAreas must come first, since
// rectangles have nowhere to go until the area map is set. XMouseDown then picks the mode that
// dragging, IsPointInEditArea and ActivateLocalEdit rely on. New limits are handed to the caller
// through output arguments; m_Min and m_Max are not changed here.
const char* const kSourceFile = "GAxis.cpp";
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kTiny = 1.1e-99;

// One row per hot area: its name, its priority, a cursor for each axis direction and the key of
// its tooltip text.
struct SAreaSpec {
    const wchar_t* const* name;
    int32_t priority;
    int32_t verticalCursor;
    int32_t horizontalCursor;
    const wchar_t* toolTipKey;
};

const SAreaSpec kAreaSpecs[] = {
    {&kAreaAxisStretchMin, 2, 13, 8, L"IDSX_AXIS_TOOLTIP_STRETCH_MIN_CONSTANT"},
    {&kAreaAxisScrollMiddle, 2, 14, 9, L"IDSX_AXIS_TOOLTIP_SCROLL"},
    {&kAreaAxisStretchMax, 2, 15, 10, L"IDSX_AXIS_TOOLTIP_STRETCH_MAX_CONSTANT"},
    {&kAreaAxisEditMax, 3, 19, 19, L"IDSX_AXIS_TOOLTIP_EDIT_MAX"},
    {&kAreaAxisEditMin, 3, 19, 19, L"IDSX_AXIS_TOOLTIP_EDIT_MIN"},
};

GColumn* ColumnByID(uint32_t id) {
    // The cast gives null when the ID belongs to some other kind of object, so callers test a
    // single result for both cases.
    return id != 0 ? dynamic_cast<GColumn*>(GetObjectByID(id)) : nullptr;
}
} // namespace

// The suffix keeps areas apart when several axes enter theirs in one map.
std::wstring GAxis::GetAreaName(const wchar_t* baseName) const {
    return baseName + m_AreaSuffix;
}

GRect GAxis::GetAreaRect(const wchar_t* baseName) const {
    const std::wstring name = GetAreaName(baseName);
    // An axis without a map, or an area not entered yet, yields an empty rectangle, which the hit
    // tests treat as holding no point.
    if (!m_AreaMap || !m_AreaMap->HasArea(name))
        return GRect();
    return m_AreaMap->GetArea(name).rect;
}

void GAxis::SetAreaRect(const wchar_t* baseName, const GRect& rect) {
    if (m_AreaMap)
        m_AreaMap->GetArea(GetAreaName(baseName)).rect = rect;
}

void GAxis::InitializeAxisElementAreas(GXPageElement* areaMap, const std::wstring& suffix) {
    if (!Assert(areaMap != nullptr, kSourceFile, "InitializeAxisElementAreas", __LINE__, L""))
        return;
    m_AreaMap = areaMap;
    m_AreaSuffix = suffix;
    for (const SAreaSpec& spec : kAreaSpecs) {
        GXElementArea area;
        area.priority = spec.priority;
        // The cursor is chosen once, so m_IsVertical has to be set before this call.
        area.cursorType = m_IsVertical ? spec.verticalCursor : spec.horizontalCursor;
        area.mouseMode = kMouseModeElement;
        area.toolTip = GetStringByKey(spec.toolTipKey);
        m_AreaMap->SetArea(GetAreaName(*spec.name), area);
    }
}

// Splits the strip of tick length beside the plot into three parts. With the default portion of
// 0.25 each end part takes 0.375, so a band 200 high is divided at 75 and 125.
void GAxis::LayOutDragAreas() {
    const double portion = GetStringNumberByKey(L"IDSX_STRETCHY_AXIS_SCROLLING_PORTION", 0.25);
    const double end = (1.0 - portion) / 2.0;
    const double length = m_TickLength;
    const GRect& band = m_AxisRect;
    if (m_IsVertical) {
        const double a = end * band.GetHeight();
        const double b = (portion + end) * band.GetHeight();
        const double left = m_IsFarSide ? band.left : band.right - length;
        const double right = m_IsFarSide ? band.left + length : band.right;
        // The stretch area named for the minimum is the one that keeps it fixed, so it lies at the
        // opposite end: at the top here and on the right for a horizontal axis.
        SetAreaRect(kAreaAxisStretchMin, GRect(left, band.top, right, band.top + a));
        SetAreaRect(kAreaAxisScrollMiddle, GRect(left, band.top + a, right, band.top + b));
        SetAreaRect(kAreaAxisStretchMax, GRect(left, band.top + b, right, band.bottom));
    } else {
        const double a = end * band.GetWidth();
        const double b = (portion + end) * band.GetWidth();
        const double top = m_IsFarSide ? band.bottom - length : band.top;
        const double bottom = m_IsFarSide ? band.bottom : band.top + length;
        SetAreaRect(kAreaAxisStretchMax, GRect(band.left, top, band.left + a, bottom));
        SetAreaRect(kAreaAxisScrollMiddle, GRect(band.left + a, top, band.left + b, bottom));
        SetAreaRect(kAreaAxisStretchMin, GRect(band.left + b, top, band.right, bottom));
    }
}

// ---- Dragging.

bool GAxis::XMouseDown(const GRealPoint& point) {
    m_MouseMode = kModeNone;
    m_LastMouseCoord = m_IsVertical ? point.y : point.x;
    // The value under the pointer at the press is kept for the whole drag; linear drags work to
    // hold it under the pointer.
    m_GrabValue = CoordinateToValue(m_LastMouseCoord);
    const wchar_t* const order[] = {kAreaAxisStretchMin, kAreaAxisScrollMiddle, kAreaAxisStretchMax,
                                    kAreaAxisEditMin, kAreaAxisEditMax};
    for (int32_t i = 0; i < 5; ++i) {
        const GRect rect = GetAreaRect(order[i]);
        // An emptied area (a label area before the next drawing, a dial's drag areas) holds no point.
        if (!rect.IsEmpty() && rect.ContainsPoint(point)) {
            // The mode is the position in the list plus one, so the order of the list must match
            // the numbers of the kMode constants. Where areas overlap, the earlier entry wins.
            m_MouseMode = i + 1;
            return true;
        }
    }
    return false;
}

// Returns true when a limit was written. An output that the drag does not move is left alone, so
// the caller should fill both in beforehand. The limits are read afresh at each move, so the
// caller must apply the result before the next one.
bool GAxis::XMouseMoveWhileDown(const GRealPoint& point, double* lower, double* upper) {
    if (!Assert(lower != nullptr && upper != nullptr, kSourceFile, "XMouseMoveWhileDown", __LINE__, L""))
        return false;
    const double q = m_IsVertical ? point.y : point.x;
    const double v = CoordinateToValue(q);
    const double minimum = m_Min;
    const double maximum = m_Max;
    bool written = false;
    if (m_IsLog) {
        // A logarithmic axis is shifted in coordinates, not values, by the distance since the last
        // move, so equal mouse steps multiply the limits by equal factors.
        const double d = m_LastMouseCoord - q;
        if (d != 0.0 && (m_MouseMode == kModeScroll || m_MouseMode == kModeStretchKeepMin ||
                         m_MouseMode == kModeStretchKeepMax)) {
            if (m_MouseMode != kModeStretchKeepMin)
                *lower = CoordinateToValue(ValueToCoordinate(minimum) + d);
            if (m_MouseMode != kModeStretchKeepMax)
                *upper = CoordinateToValue(ValueToCoordinate(maximum) + d);
            written = true;
        }
    } else if (m_MouseMode == kModeScroll) {
        // With limits 0 to 10, a grab at 4 and the pointer now over 6, the shift is -2; the limits
        // -2 to 8 bring 4 back under the pointer.
        const double d = m_GrabValue - v;
        if (d != 0.0 && std::isfinite(d)) {
            *lower = minimum + d;
            *upper = maximum + d;
            written = true;
        }
    } else if (m_MouseMode == kModeStretchKeepMin || m_MouseMode == kModeStretchKeepMax) {
        const bool keepMin = m_MouseMode == kModeStretchKeepMin;
        const double e = keepMin ? v - minimum : maximum - v;
        const double range = maximum - minimum;
        // With limits 0 to 10, a grab at 8 and the pointer now over 5, the range becomes 10 * 8 /
        // 5 = 16, and on 0 to 16 the value 8 lies where 5 was. A zero divisor is harmless here, as
        // the test below rejects it before the result is used.
        const double newRange = range * (keepMin ? m_GrabValue - minimum : maximum - m_GrabValue) / e;
        if (e != 0.0 && std::fabs(range) > kTiny && std::fabs(e) > kTiny && std::fabs(newRange) > kTiny &&
            std::isfinite(newRange) && IsBetween(minimum, v, maximum)) {
            if (keepMin)
                *upper = minimum + newRange;
            else
                *lower = maximum - newRange;
            written = true;
        }
    }
    // Updated even when nothing was written, so that the next logarithmic step counts only the new
    // movement.
    m_LastMouseCoord = q;
    return written;
}

bool GAxis::IsPointInEditArea(const GRealPoint& point) const {
    // Answers for the label pressed last; after a press anywhere else the result is false.
    GRect rect;
    if (m_MouseMode == kModeEditMin)
        rect = GetAreaRect(kAreaAxisEditMin);
    else if (m_MouseMode == kModeEditMax)
        rect = GetAreaRect(kAreaAxisEditMax);
    else
        return false;
    return !rect.IsEmpty() && rect.ContainsPoint(point);
}

// ---- Typed limits.

namespace {
// The number format of typed and shown limits: the first column's, else plain numbers.
SColumnDisplayFormat LimitFormat(const std::vector<uint32_t>& columnIDs) {
    GColumn* column = columnIDs.empty() ? nullptr : ColumnByID(columnIDs.front());
    if (column)
        return column->GetDisplayFormat();
    SColumnDisplayFormat format;
    format.m_numberStyle = 3;
    format.m_timeOfDayFormat = GetStringByKey(L"IDSX_TIME_OF_DAY_FORMAT_TIME");
    return format;
}
} // namespace

GRect GAxis::EditRect() const {
    GRect rect;
    if (m_EditMode == kModeEditMin) {
        rect = GetAreaRect(kAreaAxisEditMin);
        // The area may reach on to the edge of the band, so the field takes only one label height
        // of it: the lowest part for the minimum, the highest for the maximum.
        rect.top = rect.bottom - m_LabelHeight;
    } else {
        rect = GetAreaRect(kAreaAxisEditMax);
        rect.bottom = rect.top + m_LabelHeight;
    }
    // The areas lie in the graph's own coordinates.
    return m_Owner != nullptr ? m_Owner->LocalRectToPage(rect) : rect;
}

bool GAxis::ActivateLocalEdit(const std::wstring& initialText) {
    // Copied so that a later mouse press cannot change which limit the open field belongs to.
    m_EditMode = m_MouseMode;
    // Only the two limit labels are edited in place.
    if (m_EditMode != kModeEditMin && m_EditMode != kModeEditMax)
        return false;
    if (!GetHostCurrentPage())
        return false;
    std::wstring text = initialText;
    const bool built = text.empty();
    if (built) {
        SColumnDisplayFormat format = LimitFormat(m_ColumnIDs);
        format.m_numberStyle = 2;
        format.m_places = 4;
        FormatColumnValueText(m_EditMode == kModeEditMin ? m_Min : m_Max, &text, format);
    }
    // The place is also passed as a function, so it can be worked out again from the current
    // areas. The function holds this axis by address.
    m_Edit.SetOwner(m_Owner, [this] { return EditRect(); });
    m_Edit.OSCreateEdit(EditRect(), text);
    m_EditStartText = text;
    return true;
}

bool GAxis::DeactivateLocalEdit(bool accept, double* lower, double* upper) {
    if (!Assert(lower != nullptr && upper != nullptr, kSourceFile, "DeactivateLocalEdit", __LINE__, L""))
        return false;
    if (!m_Edit.IsOpen())
        return false;
    // The text must be read before the field is disposed of. The field closes in any case, also
    // when the value is refused further down.
    const std::wstring typed = m_Edit.OSGetText();
    m_Edit.OSDisposeEdit();
    // Unchanged text is no edit: the text shown may hold fewer digits than the limit, and reading
    // it back would shift the limit slightly.
    if (!accept || typed == m_EditStartText)
        return false;

    double value;
    GColumn* first = m_ColumnIDs.empty() ? nullptr : ColumnByID(m_ColumnIDs.front());
    if (first && first->IsTextColumn()) {
        // A text column's axis runs over row positions: the typed text names a row.
        const int32_t row = first->RowNumberFromText(typed);
        if (row < 1) {
            MessageBox(GetStringByKey(L"IDSX_BAD_ROW"));
            return false;
        }
        value = row;
    } else {
        // NaN is the fallback for text that cannot be read, so such input ends without a message
        // and leaves the limit as it was.
        value = ParseColumnValueText(typed, LimitFormat(m_ColumnIDs), kNaN);
        if (!std::isfinite(value))
            return false;
        if (m_IsLog && value <= 0.0) {
            MessageBox(GetStringByKey(L"IDSX_BAD_LOGAXISMINMAX"));
            return false;
        }
    }

    if (m_EditMode == kModeEditMin) {
        if (value == m_Max) {
            MessageBox(GetStringByKey(L"IDSX_BAD_AXISMINMAX"));
            return false;
        }
        // Asks only when the value would turn an ascending axis around: with limits 0 to 10, a
        // minimum of 12 is questioned. An axis that already descends takes it without asking.
        if (!(m_Max <= m_Min) && value > m_Max && !YesNo(GetStringByKey(L"IDSX_WARNING_AXISMINMAX")))
            return false;
        *lower = value;
        return true;
    }
    if (m_EditMode == kModeEditMax) {
        if (value == m_Min) {
            MessageBox(GetStringByKey(L"IDSX_BAD_AXISMINMAX"));
            return false;
        }
        if (!(m_Max <= m_Min) && value < m_Min && !YesNo(GetStringByKey(L"IDSX_WARNING_AXISMINMAX")))
            return false;
        *upper = value;
        return true;
    }
    return false;
}
