// The 2-D graph's axis limits, log scales and X autoscale mode, each change told to the linked objects
// (kMsgGraphRangeChange, kMsgGraphLogChange, kMsgGraphAutoscaleChange), and the zoom stack on top of them.
#include "page/graph/GUIGraph2D.h"

#include "core/GTextUtils.h"
#include "core/GUtils.h"
#include "core/GUtils_Numeric.h"
#include "data/GColumn.h"
#include "data/SUnitConversionRequest.h"
#include "page/GKDXBrainQueries.h"

#include <cmath>

namespace {

constexpr double kNarrowestZoom = 1e-12;

struct SZoomRange {
    double min;
    double max;
};

// The axis' range shrunk (factor 4) or grown (factor -2) by that part of its range at each end.
SZoomRange Zoomed(const GAxis& axis, double divisor, bool grow) {
    const double min = axis.m_Min;
    const double max = axis.m_Max;
    if (axis.m_IsLog) {
        const double d = std::fabs(std::log10(max) - std::log10(min)) / divisor;
        const double f = std::pow(10.0, d);
        return grow ? SZoomRange{min / f, max * f} : SZoomRange{min * f, max / f};
    }
    const double step = (max - min) / divisor;
    return grow ? SZoomRange{min - step, max + step} : SZoomRange{min + step, max - step};
}

// The two ends ordered by the axis' direction.
SZoomRange Ordered(const GAxis& axis, double a, double b) {
    const double lo = std::min(a, b);
    const double hi = std::max(a, b);
    return axis.m_Max > axis.m_Min ? SZoomRange{lo, hi} : SZoomRange{hi, lo};
}

bool TooNarrow(const GAxis& axis, const SZoomRange& range) {
    if (!(std::fabs(range.max - range.min) >= kNarrowestZoom))
        return true;
    return axis.m_IsLog && !(std::fabs(std::log10(range.max) - std::log10(range.min)) >= 1.0);
}

} // namespace

void GUIGraph2D::BroadcastRangeChange(int32_t kind, double value) {
    SGraphRangeChange change{kind, value, static_cast<int32_t>(GetID())};
    Broadcast(kMsgGraphRangeChange, &change);
}

void GUIGraph2D::BroadcastAxisChange(int32_t messageID, int32_t axis, int32_t value) {
    SGraphAxisChange change{axis, value, static_cast<int32_t>(GetID())};
    Broadcast(messageID, &change);
}

// The limit setters below change nothing when the limit already is the value; a NaN never equals
// one, so it always counts as a change.
void GUIGraph2D::SetXAxisMin(double value, bool alsoDefault) {
    value = ClampToValidRange(value);
    if (alsoDefault)
        m_XAxis.m_DefaultMin = value;
    if (m_XAxis.m_Min == value)
        return;
    m_XAxis.m_Min = value;
    m_XAxis.ComputeTicks();
    BroadcastRangeChange(0, value);
    Invalidate();
}

void GUIGraph2D::SetXAxisMax(double value, bool alsoDefault) {
    value = ClampToValidRange(value);
    if (alsoDefault)
        m_XAxis.m_DefaultMax = value;
    if (m_XAxis.m_Max == value)
        return;
    m_XAxis.m_Max = value;
    m_XAxis.ComputeTicks();
    BroadcastRangeChange(1, value);
    Invalidate();
}

void GUIGraph2D::SetYAxisMin(double value, bool broadcast, bool alsoDefault) {
    value = ClampToValidRange(value);
    if (alsoDefault)
        m_YAxis.m_DefaultMin = value;
    if (m_YAxis.m_Min == value)
        return;
    m_YAxis.m_Min = value;
    m_YAxis.ComputeTicks();
    if (broadcast)
        BroadcastRangeChange(2, value);
    Invalidate();
}

void GUIGraph2D::SetYAxisMax(double value, bool broadcast, bool alsoDefault) {
    value = ClampToValidRange(value);
    if (alsoDefault)
        m_YAxis.m_DefaultMax = value;
    if (m_YAxis.m_Max == value)
        return;
    m_YAxis.m_Max = value;
    m_YAxis.ComputeTicks();
    if (broadcast)
        BroadcastRangeChange(3, value);
    Invalidate();
}

void GUIGraph2D::SetRightYAxisMin(double value, bool broadcast) {
    value = ClampToValidRange(value);
    if (m_rightYAxis.m_Min == value)
        return;
    m_rightYAxis.m_Min = value;
    m_rightYAxis.ComputeTicks();
    if (broadcast)
        BroadcastRangeChange(4, value);
    Invalidate();
}

void GUIGraph2D::SetRightYAxisMax(double value, bool broadcast) {
    value = ClampToValidRange(value);
    if (m_rightYAxis.m_Max == value)
        return;
    m_rightYAxis.m_Max = value;
    m_rightYAxis.ComputeTicks();
    if (broadcast)
        BroadcastRangeChange(5, value);
    Invalidate();
}

void GUIGraph2D::SetAxisLimits(const SGraphLimits& limits) {
    SetXAxisMin(limits.m_XMin, false);
    SetXAxisMax(limits.m_XMax, false);
    SetYAxisMin(limits.m_YMin, true, false);
    SetYAxisMax(limits.m_YMax, true, false);
    if (m_showRightYAxis) {
        SetRightYAxisMin(limits.m_RightYMin, true);
        SetRightYAxisMax(limits.m_RightYMax, true);
    }
}

SGraphLimits GUIGraph2D::GetAxisLimits() const {
    SGraphLimits limits;
    limits.m_XMin = m_XAxis.m_Min;
    limits.m_XMax = m_XAxis.m_Max;
    limits.m_YMin = m_YAxis.m_Min;
    limits.m_YMax = m_YAxis.m_Max;
    if (m_showRightYAxis) {
        limits.m_RightYMin = m_rightYAxis.m_Min;
        limits.m_RightYMax = m_rightYAxis.m_Max;
    }
    return limits;
}

void GUIGraph2D::SetXLog(bool on) {
    if (m_XAxis.m_IsLog == on)
        return;
    m_XAxis.m_IsLog = on;
    m_XAxis.ComputeTicks();
    BroadcastAxisChange(kMsgGraphLogChange, 0, on ? 1 : 0);
    Invalidate();
}

void GUIGraph2D::SetYLog(bool on) {
    if (m_YAxis.m_IsLog == on)
        return;
    m_YAxis.m_IsLog = on;
    m_YAxis.ComputeTicks();
    BroadcastAxisChange(kMsgGraphLogChange, 1, on ? 1 : 0);
    Invalidate();
}

void GUIGraph2D::SetRightYLog(bool on) {
    if (m_rightYAxis.m_IsLog == on)
        return;
    m_rightYAxis.m_IsLog = on;
    m_rightYAxis.ComputeTicks();
    BroadcastAxisChange(kMsgGraphLogChange, 2, on ? 1 : 0);
    Invalidate();
}

void GUIGraph2D::SetAutoscaleMode(int32_t mode) {
    if (m_XAutoscaleMode == mode)
        return;
    m_XAutoscaleMode = mode;
    if (mode == 4)
        SetXLog(false);
    BroadcastAxisChange(kMsgGraphAutoscaleChange, 0, mode);
}

void GUIGraph2D::BroadcastAxisState() {
    BroadcastRangeChange(0, m_XAxis.m_Min);
    BroadcastRangeChange(1, m_XAxis.m_Max);
    BroadcastAxisChange(kMsgGraphLogChange, 0, m_XAxis.m_IsLog ? 1 : 0);
    BroadcastAxisChange(kMsgGraphAutoscaleChange, 0, m_XAutoscaleMode);
    BroadcastRangeChange(2, m_YAxis.m_Min);
    BroadcastRangeChange(3, m_YAxis.m_Max);
    BroadcastAxisChange(kMsgGraphLogChange, 1, m_YAxis.m_IsLog ? 1 : 0);
    BroadcastAxisChange(kMsgGraphAutoscaleChange, 1, m_YAutoscaleMode);
    BroadcastRangeChange(4, m_rightYAxis.m_Min);
    BroadcastRangeChange(5, m_rightYAxis.m_Max);
    BroadcastAxisChange(kMsgGraphLogChange, 2, m_rightYAxis.m_IsLog ? 1 : 0);
    BroadcastAxisChange(kMsgGraphAutoscaleChange, 2, m_rightYAutoscaleMode);
}

void GUIGraph2D::SetStripChartXRange() {
    if (m_XAutoscaleMode != 4 || GetObjectByID(2) == nullptr)
        return;
    const double max = GetKDXBrainQueries().GetCollectionLengthInTimeUnits() / 10.0;
    m_XAxis.m_DefaultMax = ClampToValidRange(max);
    SetXAxisMax(max, false);
    const double min = m_XAxis.m_IsLog ? 1.0 : 0.0;
    m_XAxis.m_DefaultMin = min;
    SetXAxisMin(min, false);
}

double GUIGraph2D::ConvertValueForUnitChange(const SUnitConversionRequest& change, double value) const {
    if (change.m_conversion.m_tree != nullptr)
        return ApplyUnitConversion(change.m_conversion, value);
    return change.m_toMin + (value - change.m_fromMin) * (change.m_toMax - change.m_toMin) /
                                (change.m_fromMax - change.m_fromMin);
}

bool GUIGraph2D::ZoomIn(bool apply, bool zoomY, bool zoomX) {
    SGraphZoomEntry entry;
    entry.m_Limits = GetAxisLimits();
    if (m_hasSelection)
        entry.m_Selection = m_selectionRect;
    m_zoomStack.push_back(entry);

    SZoomRange x;
    SZoomRange y;
    SZoomRange right{m_rightYAxis.m_Min, m_rightYAxis.m_Max};
    if (m_hasSelection) {
        x = Ordered(m_XAxis, m_selectionRect.left, m_selectionRect.right);
        y = Ordered(m_YAxis, m_selectionRect.top, m_selectionRect.bottom);
        if (m_showRightYAxis) {
            const GRect page = DataRectToPageRect(m_selectionRect, false);
            const GRect data = PageRectToDataRect(page, true);
            right = Ordered(m_rightYAxis, data.top, data.bottom);
        }
    } else {
        x = Zoomed(m_XAxis, 4.0, false);
        y = Zoomed(m_YAxis, 4.0, false);
        if (m_showRightYAxis)
            right = Zoomed(m_rightYAxis, 4.0, false);
        const bool refused = TooNarrow(m_XAxis, x) || TooNarrow(m_YAxis, y) ||
                             (m_showRightYAxis && TooNarrow(m_rightYAxis, right));
        if (refused) {
            m_zoomStack.pop_back();
            return false;
        }
    }
    if (!apply) {
        m_zoomStack.pop_back();
        return true;
    }
    m_hasSelection = false;
    if (x.min != x.max && zoomX) {
        SetXAxisMin(x.min, false);
        SetXAxisMax(x.max, false);
    }
    if (y.min != y.max && zoomY) {
        SetYAxisMin(y.min, true, false);
        SetYAxisMax(y.max, true, false);
    }
    if (m_showRightYAxis && zoomY) {
        SetRightYAxisMin(right.min, true);
        SetRightYAxisMax(right.max, true);
    }
    Invalidate();
    return true;
}

void GUIGraph2D::ZoomOut() {
    if (!m_zoomStack.empty()) {
        const SGraphZoomEntry entry = m_zoomStack.back();
        m_zoomStack.pop_back();
        SetAxisLimits(entry.m_Limits);
        SetSelectionRect(entry.m_Selection, false);
        const GRect& r = entry.m_Selection;
        m_hasSelection = r.left != r.right || r.top != r.bottom;
    } else {
        SGraphLimits limits = GetAxisLimits();
        const SZoomRange x = Zoomed(m_XAxis, 2.0, true);
        const SZoomRange y = Zoomed(m_YAxis, 2.0, true);
        limits.m_XMin = x.min;
        limits.m_XMax = x.max;
        limits.m_YMin = y.min;
        limits.m_YMax = y.max;
        if (m_showRightYAxis) {
            const SZoomRange right = Zoomed(m_rightYAxis, 2.0, true);
            limits.m_RightYMin = right.min;
            limits.m_RightYMax = right.max;
        }
        SetAxisLimits(limits);
    }
    Invalidate();
}
