// The 2-D graph's autoscale: which axes a request moves and by which mode, the fit of each axis to the
// data of its traces, and the answers to the axis changes of linked graphs (kMsgGraphRangeChange,
// kMsgGraphLogChange, kMsgGraphAutoscaleChange).
#include "page/graph/GUIGraph2D.h"

#include "core/GUtils.h"
#include "core/GUtils_Numeric.h"
#include "data/GColumn.h"
#include "data/GDataWorld.h"
#include "page/GKDXBrainQueries.h"
#include "page/graph/GAxisTicks.h"

#include <algorithm>
#include <cmath>

namespace {

// How far an autoscaled axis whose data all lie at one value reaches either side of it: the hint, or
// 1 without one; a tenth of the value where that step is lost in the value's own rounding (values
// near 1e99), so that the axis has a span to draw and label them in.
double SpreadAroundOneValue(double value, double hint) {
    double spread = hint != 0.0 ? std::fabs(hint) : 1.0;
    // Adding 1 to 1e99 gives 1e99 again, so the spread becomes 1e98 and the axis runs from 0.9e99
    // to 1.1e99. The finite test comes first because infinity also equals itself plus a step, and
    // a tenth of it is still infinite.
    if (std::isfinite(value) && (value - spread == value || value + spread == value))
        spread = std::fabs(value) * 0.1;
    return spread;
}

// A negative id is turned away before the cast; otherwise -1 would become 4294967295 and be looked
// up as a real id.
bool InList(const std::vector<uint32_t>& ids, int32_t id) {
    return id >= 0 && std::find(ids.begin(), ids.end(), static_cast<uint32_t>(id)) != ids.end();
}

} // namespace

// Turns a request into what one axis does: 0 fits the data, 1 fits and takes in zero, 2 leaves the
// axis alone, 3 only grows it, 4 keeps its width and follows the data's end. Request 5 lets the
// axis use its own mode, and a request not listed here, 2 included, leaves it alone.
int32_t GUIGraph2D::GetAxisAutoscaleMode(int32_t request, int32_t axisMode) const {
    switch (request) {
    case 0:
        return 0;
    case 5:
        return axisMode;
    // Even an axis in mode 2 is fitted by this request; mode 1 alone survives, so zero stays in
    // view there.
    case 6:
        return axisMode == 1 ? 1 : 0;
    case 7:
        return axisMode == 2 ? 2 : 3;
    // A growing axis (mode 3) gets a plain fit here, so it can shrink back to its data.
    case kAutoscaleRunEnd:
        return axisMode == 1 || axisMode == 2 || axisMode == 4 ? axisMode : 0;
    case 1:
    case 3:
    case 4:
        return request;
    default:
        return 2;
    }
}

// Drops a pair as soon as one of its two objects is gone, or hidden when visibleOnly is set; the
// order of the rest is kept.
std::vector<STraceIDPair> GUIGraph2D::KeepExistingTraces(const std::vector<STraceIDPair>& traces,
                                                         bool visibleOnly) const {
    std::vector<STraceIDPair> kept;
    for (const STraceIDPair& pair : traces) {
        GStdObject* base = GetObjectByID(pair.m_BaseColumnID);
        GStdObject* trace = GetObjectByID(pair.m_TraceID);
        if (base == nullptr || trace == nullptr)
            continue;
        if (visibleOnly && (!base->IsVisible() || !trace->IsVisible()))
            continue;
        kept.push_back(pair);
    }
    return kept;
}

// Axis 0 is X, 1 the left Y, anything else the right Y. The result compares the limits after the
// setters ran with those before, so an axis already at its defaults reports no change. The
// awaiting flag lets a growing axis fit its first data instead of growing from these defaults.
bool GUIGraph2D::ResetAxisToDefaults(int32_t axis) {
    const SGraphLimits before = GetAxisLimits();
    if (axis == 0) {
        SetXAxisMin(mXAxis.m_DefaultMin, false);
        SetXAxisMax(mXAxis.m_DefaultMax, false);
        mXAwaitingFirstData = true;
        return before.m_XMin != mXAxis.m_Min || before.m_XMax != mXAxis.m_Max;
    }
    if (axis == 1) {
        SetYAxisMin(mYAxis.m_DefaultMin, true, false);
        SetYAxisMax(mYAxis.m_DefaultMax, true, false);
        mYAwaitingFirstData = true;
        return before.m_YMin != mYAxis.m_Min || before.m_YMax != mYAxis.m_Max;
    }
    // The right axis has no default limits of its own; it takes the left axis' ones.
    const double min = mRightYAxis.m_Min;
    const double max = mRightYAxis.m_Max;
    SetRightYAxisMin(mYAxis.m_DefaultMin, true);
    SetRightYAxisMax(mYAxis.m_DefaultMax, true);
    mRightYAwaitingFirstData = true;
    return min != mRightYAxis.m_Min || max != mRightYAxis.m_Max;
}

void GUIGraph2D::Autoscale(int32_t kind, const std::vector<GRealPoint>* points) {
    // Without a laid-out axis rectangle the request is put off. One request is held at a time: a
    // different kind replaces it, while a repeat of the same kind leaves the stored one as it is.
    if (mXAxis.m_AxisRect.IsEmpty()) {
        if (mPendingAutoscale && mPendingAutoscaleKind == kind)
            return;
        mPendingAutoscale = true;
        mPendingAutoscaleKind = kind;
        mPendingAutoscalePoints = points != nullptr ? *points : std::vector<GRealPoint>();
        return;
    }
    AutoscaleNow(kind);
}

void GUIGraph2D::CarryOutPendingAutoscale() {
    if (mPendingAutoscale)
        AutoscaleNow(mPendingAutoscaleKind);
}

void GUIGraph2D::AutoscaleNow(int32_t kind) {
    // Cleared before the early return below, so a direct autoscale also cancels a request still
    // waiting.
    mPendingAutoscale = false;

    // A fixed X axis holds still for kinds 5, 7 and kAutoscaleRunEnd, but an explicit fit such as
    // kind 0 or 1 still moves it.
    const bool xMayMove =
        !((kind == 5 || kind == 7 || kind == kAutoscaleRunEnd) && mXAutoscaleMode == 2) && kind != 2;
    int32_t xMode = GetAxisAutoscaleMode(kind, mXAutoscaleMode);
    // A plain fit does not stop an X axis from following the data: it keeps its width and moves to
    // the end.
    if (kind == 0 && mXAutoscaleMode == 4)
        xMode = 4;
    int32_t yMode = GetAxisAutoscaleMode(kind, mYAutoscaleMode);
    // A hidden right axis copies the left one's mode, so it cannot defeat the early return below.
    int32_t rightMode = mShowRightYAxis ? GetAxisAutoscaleMode(kind, mRightYAutoscaleMode) : yMode;
    if (!xMayMove && yMode == 2 && rightMode == 2)
        return;

    GDataWorld* world = GetGraphDataWorld();
    const STraceGraph graph = GetTraceGraph();
    const bool stack = mBarGraph && mStackColumns;
    const std::vector<STraceIDPair> left =
        KeepExistingTraces(mShowRightYAxis ? GetLeftYAxisTraces() : mTracePairs, true);
    std::pair<double, double> xRange;
    std::pair<double, double> yRange;
    bool found = world != nullptr && world->GetTracesExtents(left, xRange, yRange, mShowBaseErrorBars,
                                                             mShowTraceErrorBars, stack, &graph);
    // Taken before the fallback: if the right traces supply the extents, yRange holds their values
    // and must not be used to fit the left axis.
    bool leftData = found;
    bool changed = false;
    if (!found && mShowRightYAxis && world != nullptr)
        found = world->GetTracesExtents(KeepExistingTraces(GetRightYAxisTraces(), false), xRange, yRange,
                                        mShowBaseErrorBars, mShowTraceErrorBars, stack, &graph);
    if (!found) {
        // The reset stands left of the || so that it runs even when changed is already true.
        if (xMode != 2 && xMode != 3 && xMode != 4)
            changed = ResetAxisToDefaults(0) || changed;
        if (yMode != 2 && yMode != 3)
            changed = ResetAxisToDefaults(1) || changed;
        if (mShowRightYAxis && rightMode != 2 && rightMode != 3)
            changed = ResetAxisToDefaults(2) || changed;
        // A growing axis keeps its limits while it has no data, and waits for its first data as well.
        if (xMode == 3)
            mXAwaitingFirstData = true;
        if (yMode == 3)
            mYAwaitingFirstData = true;
        if (mShowRightYAxis && rightMode == 3)
            mRightYAwaitingFirstData = true;
    } else {
        // An axis that autoscales on its first data fits that data: a growing one does not grow from
        // the limits it had while empty (a sine about 0.3 is not drawn in the corner of 0 to 100).
        if (xMode == 3 && mXAutoscaleOnFirstData && mXAwaitingFirstData)
            xMode = 0;
        if (yMode == 3 && mYAutoscaleOnFirstData && mYAwaitingFirstData)
            yMode = 0;
        if (mShowRightYAxis && rightMode == 3 && mRightYAutoscaleOnFirstData && mRightYAwaitingFirstData)
            rightMode = 0;
        // Cleared after the three tests above have read them. A Y axis that turns out to have no
        // data may have its flag raised again by ResetAxisToDefaults below.
        mXAwaitingFirstData = mYAwaitingFirstData = mRightYAwaitingFirstData = false;
        if (xMayMove) {
            double lo = xRange.first;
            double hi = xRange.second;
            if (mBarGraph) {
                // In data units, not through the page and back: the roundings of the range the axis
                // has now would move a limit on a tick to the next one.
                const double half = std::fabs(GetDefaultBarDataWidth()) / 2;
                // Half a bar on each side keeps the outer bars whole: centres from 1 to 10 with
                // width 1 give 0.5 to 10.5.
                lo -= half;
                hi += half;
            }
            if (xMode == 4) {
                SLatestRunRange latest;
                // The end of the latest run replaces the end of the data when its column is an X
                // column here, so a longer, older trace does not hold the axis back.
                if (GetKDXBrainQueries().GetLatestRunRange(&latest) && IsXColumn(latest.m_columnID) &&
                    std::isfinite(latest.m_min) && std::isfinite(latest.m_max))
                    hi = latest.m_max;
                const double width = mXAxis.m_Max - mXAxis.m_Min;
                // The width stays and the start does not go below zero. With an axis of 0 to 10,
                // data ending at 25 give 15 to 25, and data ending at 4 give 0 to 10.
                lo = std::max(hi - width, 0.0);
                hi = std::max(hi, width);
            } else {
                // Rounding comes before zero or the current limits are merged in, so a growing
                // axis whose data lie inside its limits keeps them exactly.
                const std::pair<double, double> nice = RoundAxisLimitsToTicks(lo, hi, mXAxis.m_IsLog);
                lo = nice.first;
                hi = nice.second;
                if (xMode == 1) {
                    lo = std::min(lo, 0.0);
                    hi = std::max(hi, 0.0);
                } else if (xMode == 3) {
                    lo = std::min(lo, mXAxis.m_Min);
                    hi = std::max(hi, mXAxis.m_Max);
                }
            }
            if (AreAxisValuesEqual(lo, hi)) {
                const double spread = SpreadAroundOneValue(lo, mXAutoscaleHint);
                lo -= spread;
                hi += spread;
            }
            // A limit that is nearly the same is not set, so repeated autoscaling over unchanged
            // data neither redraws nor clears the zoom stack.
            if (!IsNearlyEqual(lo, mXAxis.m_Min)) {
                SetXAxisMin(lo, false);
                changed = true;
            }
            if (!IsNearlyEqual(hi, mXAxis.m_Max)) {
                SetXAxisMax(hi, false);
                changed = true;
            }
        }
        if (yMode != 2) {
            if (leftData)
                changed = AutoscaleYAxis(yMode, mYAxis.m_Min, mYAxis.m_Max, yRange, false) || changed;
            else if (yMode != 3)
                changed = ResetAxisToDefaults(1) || changed;
        }
        if (mShowRightYAxis && rightMode != 2) {
            std::pair<double, double> rightX;
            std::pair<double, double> rightY;
            const bool rightData =
                world != nullptr &&
                world->GetTracesExtents(KeepExistingTraces(GetRightYAxisTraces(), false), rightX, rightY,
                                        mShowBaseErrorBars, mShowTraceErrorBars, stack, &graph);
            if (rightData)
                changed =
                    AutoscaleYAxis(rightMode, mRightYAxis.m_Min, mRightYAxis.m_Max, rightY, true) || changed;
            else if (rightMode != 3)
                changed = ResetAxisToDefaults(2) || changed;
        }
    }
    // The zoom stack is emptied once a limit has moved; when nothing changed, it is kept.
    if (changed) {
        UpdateAxisColumnLists();
        mZoomStack.clear();
        Invalidate();
    }
}

// Fits the left or the right Y axis and tells whether a limit was set. The current limits serve
// twice: as the range to grow from in mode 3, and as the sign of a reversed axis.
bool GUIGraph2D::AutoscaleYAxis(int32_t mode, double currentMin, double currentMax,
                                std::pair<double, double> range, bool rightAxis) {
    const GAxis& axis = rightAxis ? mRightYAxis : mYAxis;
    std::pair<double, double> nice = RoundAxisLimitsToTicks(range.first, range.second, axis.m_IsLog);
    double lo = nice.first;
    double hi = nice.second;
    if (mode == 1) {
        lo = std::min(lo, 0.0);
        hi = std::max(hi, 0.0);
    } else if (mode == 3) {
        // On a reversed axis the minimum is the larger number, so the limits are sorted before
        // being merged.
        lo = std::min(lo, std::min(currentMin, currentMax));
        hi = std::max(hi, std::max(currentMin, currentMax));
    }
    // Tested after zero is merged in: in mode 1, limits both at 5 already became 0 to 5, whereas
    // both at 0 without a hint become -1 to 1.
    if (lo == hi) {
        const double spread = SpreadAroundOneValue(lo, rightAxis ? mRightYAutoscaleHint : mYAutoscaleHint);
        lo -= spread;
        hi += spread;
    }
    // Keeps the direction of a reversed axis: with current limits 100 to 0, a fit of 0 to 12 is
    // set as 12 to 0.
    if (currentMax < currentMin)
        std::swap(lo, hi);
    bool set = false;
    if (lo != axis.m_Min) {
        if (rightAxis)
            SetRightYAxisMin(lo, true);
        else
            SetYAxisMin(lo, true, false);
        set = true;
    }
    // axis refers to the live member, so this test sees the maximum as it stands after the minimum
    // was set.
    if (hi != axis.m_Max) {
        if (rightAxis)
            SetRightYAxisMax(hi, true);
        else
            SetYAxisMax(hi, true, false);
        set = true;
    }
    return set;
}

void GUIGraph2D::HandleRangeChange(const SGraphRangeChange* change) {
    if (!GASSERT(change != nullptr, L""))
        return;
    // The sender must be in the link list of the axis it changes; a graph linked by X alone cannot
    // move Y here. Kinds 0 and 1 are the X minimum and maximum, 2 and 3 those of Y, and values are
    // passed on without rounding to ticks.
    const bool fromX = InList(GetXLinkIDs(), change->m_senderID);
    const bool fromY = InList(GetYLinkIDs(), change->m_senderID);
    switch (change->m_kind) {
    case 0:
        if (fromX)
            SetXAxisMin(change->m_value, false);
        break;
    case 1:
        if (fromX)
            SetXAxisMax(change->m_value, false);
        break;
    case 2:
        if (fromY)
            SetYAxisMin(change->m_value, true, false);
        break;
    case 3:
        if (fromY)
            SetYAxisMax(change->m_value, true, false);
        break;
    default:
        break;
    }
}

void GUIGraph2D::HandleLogChange(const SGraphAxisChange* change) {
    if (!GASSERT(change != nullptr, L""))
        return;
    if (change->m_axis == 0 && InList(GetXLinkIDs(), change->m_senderID))
        SetXLog(change->m_value != 0);
    else if (change->m_axis == 1 && InList(GetYLinkIDs(), change->m_senderID))
        SetYLog(change->m_value != 0);
}

void GUIGraph2D::HandleAutoscaleChange(const SGraphAxisChange* change) {
    if (!GASSERT(change != nullptr, L""))
        return;
    // X goes through SetAutoscaleMode, while for Y the mode is just stored and counts from the
    // next request that consults the axis's own mode.
    if (change->m_axis == 0 && InList(GetXLinkIDs(), change->m_senderID))
        SetAutoscaleMode(change->m_value);
    else if (change->m_axis == 1 && InList(GetYLinkIDs(), change->m_senderID))
        mYAutoscaleMode = change->m_value;
}

// The flags belong to the whole graph, so one column turns on the bars of its entire side. A
// column used both as X and as a trace turns on both.
void GUIGraph2D::ShowErrorBarsForColumn(uint32_t columnID) {
    bool turnedOn = false;
    if (!mShowBaseErrorBars && IsXColumn(columnID)) {
        mShowBaseErrorBars = true;
        turnedOn = true;
    }
    const std::vector<uint32_t> traces = GetYColumnIDs(false);
    if (!mShowTraceErrorBars && std::find(traces.begin(), traces.end(), columnID) != traces.end()) {
        mShowTraceErrorBars = true;
        turnedOn = true;
    }
    // Extents include error bars once the flags are set, hence the new autoscale, with kind 5 so
    // that each axis keeps its own mode. The bars need drawing even if no limit moves, so the
    // redraw is asked for separately.
    if (turnedOn) {
        Autoscale(5, nullptr);
        Invalidate();
    }
}
