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

// ZoomIn without a selection refuses a range narrower than this, so repeated zooming stops before
// the two ends meet.
constexpr double kNarrowestZoom = 1e-12;

// One axis' range in the axis' own direction: on a reversed axis min is the larger number, as in
// GAxis.
struct SZoomRange {
    double min;
    double max;
};

// The axis' range shrunk (factor 4) or grown (factor -2) by that part of its range at each end.
SZoomRange Zoomed(const GAxis& axis, double divisor, bool grow) {
    const double min = axis.m_Min;
    const double max = axis.m_Max;
    // On a log axis the range is cut in decades, not in values: 1 to 10000 with divisor 4 gives d
    // = 1 and f = 10, so the shrunk range is 10 to 1000.
    if (axis.m_IsLog) {
        const double d = std::fabs(std::log10(max) - std::log10(min)) / divisor;
        const double f = std::pow(10.0, d);
        return grow ? SZoomRange{min / f, max * f} : SZoomRange{min * f, max / f};
    }
    // The step keeps the sign of the range, so a reversed linear axis works too: 100 to 0 with
    // divisor 4 has step -25 and shrinks to 75 to 25.
    const double step = (max - min) / divisor;
    return grow ? SZoomRange{min - step, max + step} : SZoomRange{min + step, max - step};
}

// The two ends ordered by the axis' direction.
SZoomRange Ordered(const GAxis& axis, double a, double b) {
    // A selection may be dragged either way, so its ends come unsorted. On an axis from 10 to 0,
    // ends 3 and 7 become min 7 and max 3, which keeps the axis reversed.
    const double lo = std::min(a, b);
    const double hi = std::max(a, b);
    return axis.m_Max > axis.m_Min ? SZoomRange{lo, hi} : SZoomRange{hi, lo};
}

bool TooNarrow(const GAxis& axis, const SZoomRange& range) {
    // The test is written as a negated >= so that a NaN width, for which each comparison is false,
    // counts as too narrow.
    if (!(std::fabs(range.max - range.min) >= kNarrowestZoom))
        return true;
    // A log axis must still span one whole decade: 10 to 50 covers about 0.7 and is refused, 10 to
    // 100 passes.
    return axis.m_IsLog && !(std::fabs(std::log10(range.max) - std::log10(range.min)) >= 1.0);
}

} // namespace

// The kind numbers limits in pairs of min and max: 0 and 1 for X, 2 and 3 for the left Y axis, 4
// and 5 for the right one. The sender's ID goes along; the struct is a local, so its address is
// good only during the call.
void GUIGraph2D::BroadcastRangeChange(int32_t kind, double value) {
    SGraphRangeChange change{kind, value, static_cast<int32_t>(GetID())};
    Broadcast(kMsgGraphRangeChange, &change);
}

// Shared by the log and autoscale messages. The axis is 0 for X, 1 for left Y and 2 for right Y;
// the value is 0 or 1 for log, and the mode number for autoscale.
void GUIGraph2D::BroadcastAxisChange(int32_t messageID, int32_t axis, int32_t value) {
    SGraphAxisChange change{axis, value, static_cast<int32_t>(GetID())};
    Broadcast(messageID, &change);
}

// The limit setters below change nothing when the limit already is the value; a NaN never equals
// one, so it always counts as a change.
void GUIGraph2D::SetXAxisMin(double value, bool alsoDefault) {
    // Clamping comes before the comparison, so an out-of-range value that clamps to the present
    // limit is no change. The default is stored before the early return and so is updated even
    // then.
    value = ClampToValidRange(value);
    if (alsoDefault)
        mXAxis.m_DefaultMin = value;
    if (mXAxis.m_Min == value)
        return;
    // The limit and its ticks are in place before the message goes out. A listener that answers by
    // setting the same value here ends at the comparison above, which stops an echo between linked
    // graphs.
    mXAxis.m_Min = value;
    mXAxis.ComputeTicks();
    BroadcastRangeChange(0, value);
    Invalidate();
}

void GUIGraph2D::SetXAxisMax(double value, bool alsoDefault) {
    value = ClampToValidRange(value);
    if (alsoDefault)
        mXAxis.m_DefaultMax = value;
    if (mXAxis.m_Max == value)
        return;
    mXAxis.m_Max = value;
    mXAxis.ComputeTicks();
    BroadcastRangeChange(1, value);
    Invalidate();
}

// Without broadcast the limit changes for this graph alone; HandleUnitsChange uses that for limits
// converted to new units.
void GUIGraph2D::SetYAxisMin(double value, bool broadcast, bool alsoDefault) {
    value = ClampToValidRange(value);
    if (alsoDefault)
        mYAxis.m_DefaultMin = value;
    if (mYAxis.m_Min == value)
        return;
    mYAxis.m_Min = value;
    mYAxis.ComputeTicks();
    if (broadcast)
        BroadcastRangeChange(2, value);
    Invalidate();
}

void GUIGraph2D::SetYAxisMax(double value, bool broadcast, bool alsoDefault) {
    value = ClampToValidRange(value);
    if (alsoDefault)
        mYAxis.m_DefaultMax = value;
    if (mYAxis.m_Max == value)
        return;
    mYAxis.m_Max = value;
    mYAxis.ComputeTicks();
    if (broadcast)
        BroadcastRangeChange(3, value);
    Invalidate();
}

void GUIGraph2D::SetRightYAxisMin(double value, bool broadcast) {
    value = ClampToValidRange(value);
    if (mRightYAxis.m_Min == value)
        return;
    mRightYAxis.m_Min = value;
    mRightYAxis.ComputeTicks();
    if (broadcast)
        BroadcastRangeChange(4, value);
    Invalidate();
}

void GUIGraph2D::SetRightYAxisMax(double value, bool broadcast) {
    value = ClampToValidRange(value);
    if (mRightYAxis.m_Max == value)
        return;
    mRightYAxis.m_Max = value;
    mRightYAxis.ComputeTicks();
    if (broadcast)
        BroadcastRangeChange(5, value);
    Invalidate();
}

// Each limit is set and told by itself, so listeners can briefly meet a mixed range: going from
// 0..10 to 20..30 passes through 20..10. The defaults stay as they are.
void GUIGraph2D::SetAxisLimits(const SGraphLimits& limits) {
    SetXAxisMin(limits.m_XMin, false);
    SetXAxisMax(limits.m_XMax, false);
    SetYAxisMin(limits.m_YMin, true, false);
    SetYAxisMax(limits.m_YMax, true, false);
    if (mShowRightYAxis) {
        SetRightYAxisMin(limits.m_RightYMin, true);
        SetRightYAxisMax(limits.m_RightYMax, true);
    }
}

SGraphLimits GUIGraph2D::GetAxisLimits() const {
    SGraphLimits limits;
    limits.m_XMin = mXAxis.m_Min;
    limits.m_XMax = mXAxis.m_Max;
    limits.m_YMin = mYAxis.m_Min;
    limits.m_YMax = mYAxis.m_Max;
    // With the right axis hidden its two fields keep what SGraphLimits starts with; SetAxisLimits
    // skips them under the same condition.
    if (mShowRightYAxis) {
        limits.m_RightYMin = mRightYAxis.m_Min;
        limits.m_RightYMax = mRightYAxis.m_Max;
    }
    return limits;
}

void GUIGraph2D::SetXLog(bool on) {
    if (mXAxis.m_IsLog == on)
        return;
    mXAxis.m_IsLog = on;
    mXAxis.ComputeTicks();
    BroadcastAxisChange(kMsgGraphLogChange, 0, on ? 1 : 0);
    Invalidate();
}

void GUIGraph2D::SetYLog(bool on) {
    if (mYAxis.m_IsLog == on)
        return;
    mYAxis.m_IsLog = on;
    mYAxis.ComputeTicks();
    BroadcastAxisChange(kMsgGraphLogChange, 1, on ? 1 : 0);
    Invalidate();
}

void GUIGraph2D::SetRightYLog(bool on) {
    if (mRightYAxis.m_IsLog == on)
        return;
    mRightYAxis.m_IsLog = on;
    mRightYAxis.ComputeTicks();
    BroadcastAxisChange(kMsgGraphLogChange, 2, on ? 1 : 0);
    Invalidate();
}

void GUIGraph2D::SetAutoscaleMode(int32_t mode) {
    if (mXAutoscaleMode == mode)
        return;
    // The mode is stored before SetXLog runs, so whoever hears the log message already finds the
    // new mode. Mode 4 needs a linear X axis.
    mXAutoscaleMode = mode;
    if (mode == 4)
        SetXLog(false);
    BroadcastAxisChange(kMsgGraphAutoscaleChange, 0, mode);
}

// Sends the full state whether or not anything changed, the right Y axis included even while it is
// hidden.
void GUIGraph2D::BroadcastAxisState() {
    BroadcastRangeChange(0, mXAxis.m_Min);
    BroadcastRangeChange(1, mXAxis.m_Max);
    BroadcastAxisChange(kMsgGraphLogChange, 0, mXAxis.m_IsLog ? 1 : 0);
    BroadcastAxisChange(kMsgGraphAutoscaleChange, 0, mXAutoscaleMode);
    BroadcastRangeChange(2, mYAxis.m_Min);
    BroadcastRangeChange(3, mYAxis.m_Max);
    BroadcastAxisChange(kMsgGraphLogChange, 1, mYAxis.m_IsLog ? 1 : 0);
    BroadcastAxisChange(kMsgGraphAutoscaleChange, 1, mYAutoscaleMode);
    BroadcastRangeChange(4, mRightYAxis.m_Min);
    BroadcastRangeChange(5, mRightYAxis.m_Max);
    BroadcastAxisChange(kMsgGraphLogChange, 2, mRightYAxis.m_IsLog ? 1 : 0);
    BroadcastAxisChange(kMsgGraphAutoscaleChange, 2, mRightYAutoscaleMode);
}

void GUIGraph2D::SetStripChartXRange() {
    if (mXAutoscaleMode != 4 || GetObjectByID(2) == nullptr)
        return;
    // The axis covers a tenth of the collection length: a length of 100 gives 0 to 10. A log axis
    // starts at 1, since zero has no logarithm.
    const double max = GetKDXBrainQueries().GetCollectionLengthInTimeUnits() / 10.0;
    mXAxis.m_DefaultMax = ClampToValidRange(max);
    SetXAxisMax(max, false);
    const double min = mXAxis.m_IsLog ? 1.0 : 0.0;
    mXAxis.m_DefaultMin = min;
    SetXAxisMin(min, false);
}

double GUIGraph2D::ConvertValueForUnitChange(const SUnitConversionRequest& change, double value) const {
    if (change.m_conversion.m_tree != nullptr)
        return ApplyUnitConversion(change.m_conversion, value);
    // Maps the old range linearly onto the new one: with 0..100 going to 32..212, a value of 25
    // becomes 32 + 25 * 180 / 100 = 77. An old range of no width gives no finite result, which
    // HandleUnitsChange tests for.
    return change.m_toMin + (value - change.m_fromMin) * (change.m_toMax - change.m_toMin) /
                                (change.m_fromMax - change.m_fromMin);
}

// With apply false this is a trial run that only answers whether a zoom is possible; the pushed
// entry is taken off again and the limits stay.
bool GUIGraph2D::ZoomIn(bool apply, bool zoomY, bool zoomX) {
    SGraphZoomEntry entry;
    entry.m_Limits = GetAxisLimits();
    if (mHasSelection)
        entry.m_Selection = mSelectionRect;
    mZoomStack.push_back(entry);

    SZoomRange x;
    SZoomRange y;
    SZoomRange right{mRightYAxis.m_Min, mRightYAxis.m_Max};
    if (mHasSelection) {
        x = Ordered(mXAxis, mSelectionRect.left, mSelectionRect.right);
        y = Ordered(mYAxis, mSelectionRect.top, mSelectionRect.bottom);
        if (mShowRightYAxis) {
            // The selection is held in left-axis data values, so the right axis' range is found by
            // going to page positions and back through the right axis' scale.
            const GRect page = DataRectToPageRect(mSelectionRect, false);
            const GRect data = PageRectToDataRect(page, true);
            right = Ordered(mRightYAxis, data.top, data.bottom);
        }
    } else {
        x = Zoomed(mXAxis, 4.0, false);
        y = Zoomed(mYAxis, 4.0, false);
        if (mShowRightYAxis)
            right = Zoomed(mRightYAxis, 4.0, false);
        const bool refused = TooNarrow(mXAxis, x) || TooNarrow(mYAxis, y) ||
                             (mShowRightYAxis && TooNarrow(mRightYAxis, right));
        if (refused) {
            mZoomStack.pop_back();
            return false;
        }
    }
    if (!apply) {
        mZoomStack.pop_back();
        return true;
    }
    mHasSelection = false;
    // A selection without width leaves the X axis alone, so a purely vertical drag zooms just Y;
    // the next test does the same for a flat one.
    if (x.min != x.max && zoomX) {
        SetXAxisMin(x.min, false);
        SetXAxisMax(x.max, false);
    }
    if (y.min != y.max && zoomY) {
        SetYAxisMin(y.min, true, false);
        SetYAxisMax(y.max, true, false);
    }
    if (mShowRightYAxis && zoomY) {
        SetRightYAxisMin(right.min, true);
        SetRightYAxisMax(right.max, true);
    }
    Invalidate();
    return true;
}

void GUIGraph2D::ZoomOut() {
    if (!mZoomStack.empty()) {
        // Copied, not referenced, because pop_back destroys the element.
        const SGraphZoomEntry entry = mZoomStack.back();
        mZoomStack.pop_back();
        SetAxisLimits(entry.m_Limits);
        SetSelectionRect(entry.m_Selection, false);
        const GRect& r = entry.m_Selection;
        // A rect with neither width nor height stands for no selection.
        mHasSelection = r.left != r.right || r.top != r.bottom;
    } else {
        SGraphLimits limits = GetAxisLimits();
        // With nothing to go back to, each end moves out by half the range. This mirrors a plain
        // ZoomIn: 0..100 zooms in to 25..75, and growing that by 25 at each end gives 0..100
        // again.
        const SZoomRange x = Zoomed(mXAxis, 2.0, true);
        const SZoomRange y = Zoomed(mYAxis, 2.0, true);
        limits.m_XMin = x.min;
        limits.m_XMax = x.max;
        limits.m_YMin = y.min;
        limits.m_YMax = y.max;
        if (mShowRightYAxis) {
            const SZoomRange right = Zoomed(mRightYAxis, 2.0, true);
            limits.m_RightYMin = right.min;
            limits.m_RightYMax = right.max;
        }
        SetAxisLimits(limits);
    }
    Invalidate();
}
