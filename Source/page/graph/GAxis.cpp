// The axis: model, ticks, mapping and labels.
#include "page/graph/GAxis.h"

#include "core/GAppContext.h"
#include "core/GObjectRegistry.h"
#include "core/GUtils_Numeric.h"
#include "data/GColumn.h"
#include "data/GGeoDataUtils.h"
#include "page/GUIObject.h"
#include "page/draw/GXPageElement.h"
#include "page/graph/GAxisTicks.h"
#include "page/graph/GUIGraph2D.h"

#include <cmath>
#include <limits>

// These pointers are const, so they would be private to this source but for the extern
// declarations in the header included above.
const wchar_t* const kAreaAxisStretchMin = L"GXE_AxisStretchMin";
const wchar_t* const kAreaAxisScrollMiddle = L"GXE_AxisScrollMiddle";
const wchar_t* const kAreaAxisStretchMax = L"GXE_AxisStretchMax";
const wchar_t* const kAreaAxisEditMax = L"GXE_AxisEditMax";
const wchar_t* const kAreaAxisEditMin = L"GXE_AxisEditMin";

namespace {
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
// How much larger text is while the large-text preference is on.
constexpr double kLargeTextFactor = 1.25;

// Null for id 0, for an id that names no object and for an object that is not a column, so callers
// need only one test.
GColumn* ColumnByID(uint32_t id) {
    return id != 0 ? dynamic_cast<GColumn*>(GetObjectByID(id)) : nullptr;
}
} // namespace

// NaN marks limits not set yet: ComputeAxisTicks then gives no numeric ticks, and only an
// all-values column still yields some.
GAxis::GAxis() : m_Min(kNaN), m_Max(kNaN) {}

GAxis::~GAxis() {
    m_Edit.OSDisposeEdit();
}

// ---- Ticks.

void GAxis::ComputeTicks() {
    // The first column alone decides whether the scale is a time of day, a geographic one or plain
    // numbers.
    const uint32_t firstID = m_ColumnIDs.empty() ? 0 : m_ColumnIDs.front();
    GColumn* column = ColumnByID(firstID);
    m_TickCaption.clear();
    if (column) {
        std::wstring caption;
        bool done = false;
        const int32_t type = column->GetDataType();
        if (type == kColumnTimeOfDay1 || type == kColumnTimeOfDay2 || type == kColumnTimeOfDay3)
            done = ComputeTimeOfDayAxisTicks(firstID, m_Min, m_Max, &m_Ticks, &m_TickLabels, &caption,
                                             &m_MinorTickCount);
        else if (column->m_geoRole != kGeoNone) {
            // Geographic scales belong to the 2-D graph: the other axis' lower limit is the coordinate
            // of the other kind that the metres are taken at.
            auto* graph = dynamic_cast<GUIGraph2D*>(m_Owner ? m_Owner->AsPageObject() : nullptr);
            if (graph)
                done = ComputeUTMAxisTicks(
                    firstID, m_Min, m_Max, m_IsVertical ? graph->mXAxis.m_Min : graph->mYAxis.m_Min, &m_Ticks,
                    &m_TickLabels, &m_MinorTickCount,
                    [](double minimum, double maximum, std::vector<double>* ticks, uint32_t* minorTickCount) {
                        // Metre ticks are linear and take no all-values column, whatever the
                        // axis's own settings are.
                        ComputeAxisTicks(minimum, maximum, ticks, minorTickCount, false, 0);
                    });
        }
        m_TickCaption = caption;
        if (done)
            return;
    }
    // Reached without a column, for a plain column or when the special scale failed. Emptying the
    // labels removes those of an earlier computation and makes GetTickLabels format the numeric
    // ticks.
    m_TickLabels.clear();
    ComputeAxisTicks(m_Min, m_Max, &m_Ticks, &m_MinorTickCount, m_IsLog, m_AllValuesColumnID);
}

// ---- Mapping.

void GAxis::PlaceValuesBy(const GAxis* other, std::function<double(double)> toOther,
                          std::function<double(double)> fromOther) {
    // All three parts are needed; a partial set clears the placement, so the mapping methods can
    // call both conversions once fPlacedBy is set.
    const bool whole = other != nullptr && toOther && fromOther;
    fPlacedBy = whole ? other : nullptr;
    fToPlacer = whole ? std::move(toOther) : nullptr;
    fFromPlacer = whole ? std::move(fromOther) : nullptr;
}

double GAxis::ValueToCoordinate(double value) const {
    // The placing axis does the whole mapping; this axis's own limits, log mode and rectangle play
    // no part.
    if (fPlacedBy != nullptr)
        return fPlacedBy->ValueToCoordinate(fToPlacer(value));
    double lower = m_Min;
    double upper = m_Max;
    if (m_IsLog) {
        value = SafeLog10(value);
        lower = SafeLog10(lower);
        upper = SafeLog10(upper);
    }
    // Equal limits would divide by zero below.
    if (lower == upper || std::isnan(value))
        return value;
    const double range = upper - lower;
    // Limits 0 and 100 hold the value to -1000..1100. For reversed limits the range is negative,
    // so the bounds swap roles and 100 to 0 gives the same span.
    if (upper > lower)
        value = std::fmax(lower - 10.0 * range, std::fmin(value, upper + 10.0 * range));
    else
        value = std::fmax(upper + 10.0 * range, std::fmin(value, lower - 10.0 * range));
    double origin, size;
    if (m_IsVertical) {
        origin = m_AxisRect.bottom;
        // Page y grows downwards, so the size is negative: with bottom 5, top 1 and limits 0 to
        // 100, the value 25 lands at 5 - 4 * 0.25 = 4.
        size = -(m_AxisRect.bottom - m_AxisRect.top);
    } else {
        origin = m_AxisRect.left;
        size = m_AxisRect.right - m_AxisRect.left;
    }
    return origin + size * (value - lower) / range;
}

double GAxis::CoordinateToValue(double coordinate) const {
    if (fPlacedBy != nullptr)
        return fFromPlacer(fPlacedBy->CoordinateToValue(coordinate));
    double origin, size;
    if (m_IsVertical) {
        origin = m_AxisRect.bottom;
        size = -(m_AxisRect.bottom - m_AxisRect.top);
    } else {
        origin = m_AxisRect.left;
        size = m_AxisRect.right - m_AxisRect.left;
    }
    if (size == 0.0)
        return kNaN;
    // Interpolates between the exponents: halfway along 1 to 1000 is 10 to the 1.5, about 31.6.
    // Positions beyond the ends extrapolate, with no hold as in ValueToCoordinate.
    if (m_IsLog) {
        const double lower = std::log10(m_Min);
        return std::pow(10.0, lower + (coordinate - origin) * (std::log10(m_Max) - lower) / size);
    }
    return m_Min + (coordinate - origin) * (m_Max - m_Min) / size;
}

double GAxis::ValueToDialAngle(double value) const {
    double lower = m_Min;
    double upper = m_Max;
    if (m_IsLog) {
        value = SafeLog10(value);
        lower = SafeLog10(lower);
        upper = SafeLog10(upper);
    }
    if (lower == upper || !std::isfinite(value))
        return kNaN;
    // The sweep is centred on the vertical, the lower limit at the left: with 100 degrees, the
    // lower limit stands at 140, the middle at 90 and the upper limit at 40.
    return m_DialSweep * (upper - value) / (upper - lower) + (M_PI - m_DialSweep) / 2.0;
}

GRealPoint GAxis::ValueToDialPoint(double value) const {
    const double angle = ValueToDialAngle(value);
    const double width = m_DialRect.right - m_DialRect.left;
    const double height = m_DialRect.bottom - m_DialRect.top;
    // The centre is the middle of the rectangle's bottom edge; half the width and the full height
    // are the radii, so an uneven rectangle gives an elliptic arc. A NaN angle gives a NaN point.
    return GRealPoint((m_DialRect.left + m_DialRect.right) / 2.0 + std::cos(angle) * width / 2.0,
                      m_DialRect.bottom - std::sin(angle) * height);
}

// ---- Labels.

std::vector<std::wstring> GAxis::GetTickLabels() const {
    // Labels stored by the time-of-day or geographic computation take precedence over formatted
    // numbers.
    if (!m_TickLabels.empty())
        return m_TickLabels;
    return ComputeAxisTickLabels(m_Ticks, m_ColumnIDs, m_IsLog);
}

std::vector<std::wstring> GAxis::GetTickLabelsInRange() const {
    std::vector<std::wstring> labels;
    // Stored labels are usable only when they pair one to one with the ticks.
    if (m_TickLabels.size() == m_Ticks.size()) {
        for (size_t i = 0; i < m_Ticks.size(); ++i)
            if (IsBetween(m_Min, m_Ticks[i], m_Max))
                labels.push_back(m_TickLabels[i]);
        return labels;
    }
    // Ticks are filtered before formatting, because decimal places and the thinning of log labels
    // depend on the whole list passed. The texts can therefore differ from those of GetTickLabels.
    std::vector<double> ticks;
    for (double tick : m_Ticks)
        if (IsBetween(m_Min, tick, m_Max))
            ticks.push_back(tick);
    return ComputeAxisTickLabels(ticks, m_ColumnIDs, m_IsLog);
}

// ---- Owner.

GFontSpec GAxis::GetOwnerTextStyle(const GXDrawingContext* context) const {
    GFontSpec style;
    const GUIObject* object = m_Owner ? m_Owner->AsPageObject() : nullptr;
    if (object)
        style = object->GetTextStyleForContext(context);
    // The enlarged size is cut to a whole number: 11 becomes 13, not 13.75.
    if (GetAppLargeText())
        style.m_size = static_cast<int32_t>(style.m_size * kLargeTextFactor);
    return style;
}

bool GAxis::OwnerHasOwnWidget() const {
    // Page elements on this platform draw into the page view; none has a widget of its own.
    return false;
}
