// The 2-D graph's examine readouts: the rows that bracket an x (a few rows read where x rises), interpolated
// points and slopes, the slope at a row, the tangent segment on the page, stepping the examine line, the
// examine points of every trace and the examine line itself.
#include "page/graph/GUIGraph2D.h"

#include "core/GMessageIDs.h"
#include "core/GObjectTypes.h"
#include "core/GUtils.h"
#include "core/GUtils_Numeric.h"
#include "data/GColumn.h"
#include "data/GDataHost.h"
#include "data/GDataSet.h"
#include "data/GDataWorld.h"
#include "data/GFunctionModel.h"
#include "data/GMathEngine_Derivatives.h"
#include "page/GPage.h"
#include "page/GPageHost.h"
#include "page/GPageObjectFactory.h"
#include "page/analysis/GUIHelperPointsTangent.h"
#include "page/draw/GXStPen.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

namespace {

// Turns one x into a point, and if wanted a slope, on the graph's traces. A move enters through
// MoveExamineTo, which has SetExaminePosition refill mExamineData and from it mTangentData, and
// then tells the application. Stepping and drawing read mExamineData afterwards, so it must be
// filled for the current x before they run. With mInterpolate off an entry belongs to a row of the
// data; with it on the row is -1 and the value is interpolated between two bracketing rows or
// calculated by a model.
constexpr double kTangentHalfLength = 0.375;
// Neighbouring doubles of ordinary size lie much farther apart than this, so in effect only an
// equal x counts as the same.
constexpr double kSameX = 1.1e-99;
// Half the side in page units, so a mark is 0.1 across whatever the axes' ranges are.
constexpr double kMarkHalfSide = 0.05;

// The x of a row moved into the graph's time base.
double InTimeBase(const GColumn& base, double x, int32_t graphStart) {
    // A time-of-day column counts from its own start, and the difference of the two starts moves
    // its x onto the graph's. With m_startCollectTime 1000, x 5 and graphStart 990 the result is
    // 15. A graphStart of 0 means no shift.
    if (graphStart > 0 && base.IsTimeOfDay())
        return base.m_startCollectTime + x - graphStart;
    return x;
}

// The plot values of the rows i and j of the base and the trace, X in the graph's time base.
void ReadBracket(GColumn& base, GColumn& trace, int32_t i, int32_t j, int32_t graphStart, double& xi,
                 double& xj, double& yi, double& yj) {
    // The results of these reads are not tested: the rows come from GetBracketingIndexes, which
    // picks them from a list of valid points.
    base.GetPlotValue(static_cast<uint32_t>(i), xi);
    base.GetPlotValue(static_cast<uint32_t>(j), xj);
    trace.GetPlotValue(static_cast<uint32_t>(i), yi);
    trace.GetPlotValue(static_cast<uint32_t>(j), yj);
    xi = InTimeBase(base, xi, graphStart);
    xj = InTimeBase(base, xj, graphStart);
}
// Whether a column's row gives the trace a point: a number, or a text in a column of texts (a text in
// a number column, like a blank, gives none).
bool IsPointCell(const GColumn& column, bool textColumn, uint32_t row) {
    // The caller passes in whether the column holds texts, so that a loop over many rows asks the
    // column only once.
    return column.IsValidNumber(row) || (textColumn && column.IsPlottableRow(row));
}

// Whether a trace plots texts (of either column) at their rows' places: a slope through them would
// be one of row places, not of values, so such a trace has no tangent.
bool HasTextPoints(const GColumn& base, const GColumn& trace) {
    return base.IsTextColumn() || trace.IsTextColumn();
}

// The points nearest x at or below it and above it (the first of equal ones), by their places in
// the list; -1 for none.
struct SBracket {
    int32_t below = -1;
    int32_t above = -1;
};
// Looks at all the points and so needs no order among them. For points at x 1, 3, 3 and 6 and an x
// of 3 or 4, below is place 1 and above is place 3: the strict comparisons keep the first of the
// two equal points.
SBracket PickBracket(const std::vector<GRealPoint>& points, double x) {
    SBracket bracket;
    double belowDistance = 0.0;
    double aboveDistance = 0.0;
    for (size_t k = 0; k < points.size(); ++k) {
        const double d = x - points[k].x;
        if (d >= 0.0) {
            if (bracket.below < 0 || d < belowDistance) {
                bracket.below = static_cast<int32_t>(k);
                belowDistance = d;
            }
        } else if (bracket.above < 0 || -d < aboveDistance) {
            bracket.above = static_cast<int32_t>(k);
            aboveDistance = -d;
        }
    }
    return bracket;
}

} // namespace

// Gives the rows, not the places in the point list, on either side of x. With points at x 1, 2 and
// 4 in rows 0, 1 and 2, an x of 3 gives rows 1 and 2, an x of 2 also gives 1 and 2, and an x of 9
// gives row 2 twice.
bool GUIGraph2D::GetBracketingIndexes(uint32_t traceID, double x, int32_t* lower, int32_t* upper) const {
    GDataWorld* world = GetGraphDataWorld();
    if (world == nullptr || lower == nullptr || upper == nullptr)
        return false;
    const STraceGraph graph = GetTraceGraph();
    const uint32_t xID = GetXColumnForY(traceID);
    std::vector<int32_t> rows;
    std::vector<GRealPoint> points;
    SBracket bracket;
    // Rows in order of rising x on linear axes (a run in time): the rows around x answer as all the
    // rows would, unless the answer may lie beyond them; what a range handle asks on every layout of
    // a graph of millions of rows reads a few rows, not all of them.
    GColumn* base = GetGraphColumn(xID);
    const bool rightAxis = mShowRightYAxis && IsRightYAxisColumn(traceID);
    // The short way searches the column's own values, so x must mean the same there as on the
    // graph. A time-of-day base may be shifted to the graph's start and texts are plotted at their
    // rows' places, so both take the full read.
    if (base != nullptr && std::isfinite(x) && !base->IsTimeOfDay() && !base->IsTextColumn() &&
        !mXAxis.m_IsLog && !(rightAxis ? mRightYAxis : mYAxis).m_IsLog && base->IsSortedAscending()) {
        constexpr uint32_t kAround = 64;
        const uint32_t n = static_cast<uint32_t>(base->GetNumRows());
        const uint32_t near = base->FindNearestIndex(x, 0);
        // When no nearest row is found the window is laid at the first rows, and the tests below
        // decide whether its answer can stand.
        const uint32_t at = near == kNoRow ? 0 : near;
        // The comparison keeps the unsigned subtraction from wrapping near the first row. Of 1000
        // rows, a nearest row 500 gives the window 436 up to but not including 564, and a nearest
        // row 10 gives 0 up to 74.
        const uint32_t from = at > kAround ? at - kAround : 0;
        const uint32_t to = std::min(n, at + kAround);
        world->AppendValidPoints(xID, traceID, from, points, &rows, &graph, to);
        bracket = PickBracket(points, x);
        // Below found past the window's first point (so its run of equal x starts inside it), or the
        // window starts at the first row; above found, or the window reaches the last row.
        const bool belowHeld = from == 0 || (bracket.below > 0 && points.front().x < points[bracket.below].x);
        const bool aboveHeld = to == n || bracket.above >= 0;
        // An empty bracket is also the signal for the full read below. It must be emptied here, or
        // a neighbour found in the window would be taken although a nearer one, or the first of
        // several equal ones, may lie outside.
        if (points.empty() || !belowHeld || !aboveHeld)
            bracket = SBracket();
        else if (bracket.below < 0 && bracket.above < 0)
            return false;
    }
    if (bracket.below < 0 && bracket.above < 0) {
        points = world->GetValidPoints(xID, traceID, &rows, &graph);
        bracket = PickBracket(points, x);
    }
    // The bracket holds places in points that are then used in rows, so the two lists must run in
    // step.
    if (points.empty() || !GASSERT(rows.size() == points.size(), L""))
        return false;
    if (bracket.below < 0 && bracket.above < 0)
        return false;
    // When x lies before the first point or after the last, the one neighbour found stands for
    // both sides. The interpolating callers recognise this by xi and xj being equal.
    if (bracket.below < 0)
        bracket.below = bracket.above;
    if (bracket.above < 0)
        bracket.above = bracket.below;
    *lower = rows[static_cast<size_t>(bracket.below)];
    *upper = rows[static_cast<size_t>(bracket.above)];
    return true;
}

// Draws a straight line between the bracketing points: with (2, 10) and (4, 20) an x of 3 gives y
// 15. Beyond the points the end value is held, so an x of 9 gives 20. The x handed back is the one
// asked for.
bool GUIGraph2D::GetInterpolatedPoint(uint32_t traceID, double x, GRealPoint* point) const {
    GColumn* base = GetGraphColumn(GetXColumnForY(traceID));
    GColumn* trace = GetGraphColumn(traceID);
    int32_t i = 0;
    int32_t j = 0;
    if (base == nullptr || trace == nullptr || point == nullptr || !GetBracketingIndexes(traceID, x, &i, &j))
        return false;
    double xi = 0.0;
    double xj = 0.0;
    double yi = 0.0;
    double yj = 0.0;
    // The rows' x values are put in the graph's time base here, because x is given in it and the
    // two are subtracted below.
    ReadBracket(*base, *trace, i, j, GetXColumnStartTime(), xi, xj, yi, yj);
    *point = GRealPoint(x, xj == xi ? yi : yi + (yj - yi) * (x - xi) / (xj - xi));
    return true;
}

// Gives the slope of the segment between the bracketing points, 5 for (2, 10) and (4, 20). Unlike
// GetInterpolatedPoint it fails beyond the points, where there is no segment to take a slope from.
bool GUIGraph2D::GetInterpolatedSlope(uint32_t traceID, double x, double* slope, GRealPoint* point) const {
    GColumn* base = GetGraphColumn(GetXColumnForY(traceID));
    if (base == nullptr)
        return false;
    // A model gives only its point here and slope is left as it was; CalculateTangentData takes a
    // model's slope from GetFunctionModelTangentSlope instead.
    if (auto* model = dynamic_cast<GFunctionModel*>(GetObjectByID(traceID))) {
        if (point != nullptr)
            *point = GRealPoint(x, model->CalculateValue(x));
        return true;
    }
    GColumn* trace = GetGraphColumn(traceID);
    int32_t i = 0;
    int32_t j = 0;
    if (trace == nullptr || slope == nullptr || HasTextPoints(*base, *trace) ||
        !GetBracketingIndexes(traceID, x, &i, &j))
        return false;
    double xi = 0.0;
    double xj = 0.0;
    double yi = 0.0;
    double yj = 0.0;
    ReadBracket(*base, *trace, i, j, GetXColumnStartTime(), xi, xj, yi, yj);
    // Equal x means either a single row standing for both sides or a vertical step; both would
    // divide by zero.
    if (xj == xi)
        return false;
    *slope = (yj - yi) / (xj - xi);
    if (point != nullptr)
        *point = GRealPoint(x, yi + (yj - yi) * (x - xi) / (xj - xi));
    return true;
}

// Translates a row into a place among the valid points, since rows without a point are missing
// from that list, and fits the slope around that place. A text in either column refuses the whole
// trace.
bool GUIGraph2D::GetValidTangentValueFromIndex(uint32_t traceID, int32_t row, double* slope,
                                               GRealPoint* point, int32_t startOffset) const {
    GDataWorld* world = GetGraphDataWorld();
    if (!GASSERT(world != nullptr && slope != nullptr, L""))
        return false;
    const uint32_t baseID = GetXColumnForY(traceID);
    GColumn* base = GetGraphColumn(baseID);
    GColumn* trace = GetGraphColumn(traceID);
    if (base != nullptr && trace != nullptr && HasTextPoints(*base, *trace))
        return false;
    std::vector<int32_t> rows;
    const std::vector<GRealPoint> points = world->GetValidPoints(baseID, traceID, &rows, nullptr);
    if (points.size() < 2)
        return std::isfinite(*slope);
    size_t k = 0;
    for (size_t n = 1; n < rows.size(); ++n) {
        // A row without a point falls back to the valid one before it. For valid rows 0, 2 and 5,
        // row 5 gives place 2, row 2 gives place 1 and row 3 also gives place 1.
        if (rows[n - 1] <= row && row <= rows[n]) {
            k = rows[n] == row ? n : n - 1;
            break;
        }
    }
    if (point != nullptr) {
        *point = points[k];
        // This is the same shift as in InTimeBase. It moves only the point handed back; the slope
        // does not change when all x move by one amount.
        if (startOffset > 0 && base != nullptr && base->IsTimeOfDay())
            point->x = base->m_startCollectTime + point->x - startOffset;
    }
    // The number of points is held to at least 1 before it becomes unsigned, where a negative
    // setting would turn into a huge window.
    const int32_t window = GetDataHost().GetNumDerivativePoints();
    *slope = ComputeWeightedSlopeAtIndex(points, static_cast<int32_t>(k),
                                         static_cast<uint32_t>(std::max(window, 1)));
    return std::isfinite(*slope);
}

// Depends on mExamineData being filled for the current x. A trace without a slope is left out, so
// mTangentData can be shorter and its entries must not be matched to mExamineData by place.
void GUIGraph2D::CalculateTangentData() {
    mTangentData.clear();
    if (!mShowTangent)
        return;
    for (const SExaminePoint& entry : mExamineData) {
        double slope = 0.0;
        GRealPoint point;
        // A row of -1 marks a value that belongs to no row, interpolated or from a model; any
        // other entry has its slope fitted around its row.
        const bool ok = entry.m_Row == -1
                            ? GetInterpolatedSlope(entry.m_TraceID, entry.m_x, &slope, &point)
                            : GetValidTangentValueFromIndex(entry.m_TraceID, entry.m_Row, &slope, &point, 0);
        if (!ok)
            continue;
        // A model's slope is the one its tangent line was last drawn with.
        if (GetObjectTypeFromID(entry.m_TraceID) == kTypeFunctionModel)
            slope = GetFunctionModelTangentSlope(entry.m_TraceID);
        mTangentData.push_back({point.x, point.y, slope});
    }
}

// Finds the tangent's direction on the page by mapping two data points on it, one unit of data
// space to either side. A slope of 0.75 gives offsets of 0.8 in x and 0.6 in y. The segment's
// length is then set on the page, so it does not vary with the axes' ranges.
void GUIGraph2D::GetTangentLine(double slope, const GRealPoint& point, GRealPoint* start, GRealPoint* end,
                                bool /*printing*/, bool rightAxis) const {
    if (!GASSERT(start != nullptr && end != nullptr, L""))
        return;
    const double a = std::atan(slope);
    const GRealPoint p1 =
        DataPointToPagePoint(GRealPoint(point.x - std::cos(a), point.y - std::sin(a)), rightAxis);
    const GRealPoint p2 =
        DataPointToPagePoint(GRealPoint(point.x + std::cos(a), point.y + std::sin(a)), rightAxis);
    // The angle is taken again on the page because the axes are scaled separately, so the data
    // angle would tilt the line wrongly. atan2 also copes with a vertical tangent, where the x
    // difference is 0.
    const double b = std::atan2(p2.y - p1.y, p2.x - p1.x);
    // The segment is centred on the examined point and reaches 0.375 page units to each side, 0.75
    // in all.
    const GRealPoint c = DataPointToPagePoint(point, rightAxis);
    *start = GRealPoint(c.x - kTangentHalfLength * std::cos(b), c.y - kTangentHalfLength * std::sin(b));
    *end = GRealPoint(c.x + kTangentHalfLength * std::cos(b), c.y + kTangentHalfLength * std::sin(b));
}

bool GUIGraph2D::GetTracePointAtX(const STraceIDPair& pair, double x, GRealPoint* point, int32_t* row) {
    GDataWorld* world = GetGraphDataWorld();
    return world != nullptr && world->GetTracePointAtX(pair, x, point, row, GetXColumnStartTime());
}

// Answers from the last CalculateExamineData without reading the data again. False means that the
// trace had no point at that x. Either output may be null.
bool GUIGraph2D::GetExaminePointOfTrace(const STraceIDPair& pair, GRealPoint* point, int32_t* row) const {
    for (const SExaminePoint& entry : mExamineData) {
        if (entry.m_BaseColumnID != pair.m_BaseColumnID || entry.m_TraceID != pair.m_TraceID)
            continue;
        if (point != nullptr)
            *point = GRealPoint(entry.m_x, entry.y);
        if (row != nullptr)
            *row = entry.m_Row;
        return true;
    }
    return false;
}

bool GUIGraph2D::GetValidTracePoint(uint32_t traceID, double x, GRealPoint* point) const {
    GDataWorld* world = GetGraphDataWorld();
    if (!GASSERT(world != nullptr, L""))
        return false;
    // A start time of 0 is passed here, where GetTracePointAtX passes the graph's own, and the row
    // is not wanted.
    return world->GetTracePointAtX({GetXColumnForY(traceID), traceID}, x, point, nullptr, 0);
}

// Finds for each examined trace the distance to its next different x and moves by the largest of
// them. From x 2, with traces going on at 2.5 and 3, forward gives 3. When no trace has a further
// row, x comes back unchanged.
double GUIGraph2D::GetNextExamineX(double x, bool forward) const {
    const int32_t step = forward ? 1 : -1;
    double best = 0.0;
    for (const SExaminePoint& entry : mExamineData) {
        GColumn* base = GetGraphColumn(entry.m_BaseColumnID);
        GColumn* trace = GetGraphColumn(entry.m_TraceID);
        if (base == nullptr || trace == nullptr)
            continue;
        const int64_t rows = static_cast<int64_t>(std::min(base->GetNumRows(), trace->GetNumRows()));
        const bool baseText = base->IsTextColumn();
        const bool traceText = trace->IsTextColumn();
        // The row is signed and 64 bits wide so that stepping back from row 0 reaches -1 and ends
        // the loop; an unsigned row would wrap round.
        for (int64_t row = static_cast<int64_t>(entry.m_Row) + step; row >= 0 && row < rows; row += step) {
            const auto at = static_cast<uint32_t>(row);
            double value = 0.0;
            if (!IsPointCell(*base, baseText, at) || !IsPointCell(*trace, traceText, at) ||
                !base->GetPlotValue(at, value) || !std::isfinite(value))
                continue;
            // Rows that repeat the current x are passed over, as a step of 0 would leave the
            // examine line stuck on them.
            if (std::fabs(value - x) < kSameX)
                continue;
            best = std::max(best, std::fabs(value - x));
            break;
        }
    }
    return x + step * best;
}

// NaN stands for a model with no slope on record in mTangentSlopes, so callers must be ready for a
// slope that is not a number.
double GUIGraph2D::GetFunctionModelTangentSlope(uint32_t modelID) const {
    const auto found = mTangentSlopes.find(modelID);
    return found != mTangentSlopes.end() ? found->second : std::numeric_limits<double>::quiet_NaN();
}

void GUIGraph2D::BuildExamineInfo(const GRealPoint& point, SExamineInfo* info) const {
    if (!GASSERT(info != nullptr, L""))
        return;
    info->m_SenderID = GetID();
    info->m_x = point.x;
    info->y = point.y;
    info->m_BaseColumnName = GetXColumnName();
    GColumn* base = GetGraphColumn(GetXColumnID());
    info->m_BaseColumnUnits = base != nullptr ? base->GetUnits() : std::wstring();
    info->m_DataSetIDs.clear();
    // A data set is listed once per trace pair whose base column it owns, so two traces on one set
    // give its ID twice. Hidden sets are left out.
    for (const STraceIDPair& pair : mTracePairs) {
        GColumn* column = GetGraphColumn(pair.m_BaseColumnID);
        auto* set = column != nullptr ? dynamic_cast<GDataSet*>(column->GetParent()) : nullptr;
        if (set != nullptr && set->IsVisible())
            info->m_DataSetIDs.push_back(set->GetID());
    }
}

// Keeps one box for both switches: it is made when either is on and there is none yet, and given
// up when both are off. Without a current page no box is made.
void GUIGraph2D::CreateOrDestroyPointsTangent() {
    const uint32_t existing = GetFirstListenerOfType(kTypePageHelperPointsTangent);
    if (mShowPoints || mShowTangent) {
        GUIObject* box = GetPageObjectByID(existing);
        GPage* page = GetHostCurrentPage();
        if (box == nullptr && page != nullptr) {
            auto* created =
                dynamic_cast<GUIHelperPointsTangent*>(CreateObjectOfType(kTypePageHelperPointsTangent, page));
            if (GASSERT(created != nullptr, L"")) {
                page->InsertObject(created);
                AddSubordinateObject(created);
                created->SetInitialBounds();
                created->SetSelected(true);
                // The new box joins the path of an existing one, so that it too gets the rebuild
                // message below.
                box = created;
            }
        }
        // The box's lines follow the switches (a tangent line added to the examined values, or taken
        // away), built as a box read back builds them.
        if (box != nullptr) {
            box->Message(kMsgExamineRebuild, nullptr);
            box->Invalidate();
        }
    } else if (existing != 0) {
        // The box is only tagged here; OptionsChanged deletes it once all the tagging is done.
        TagSubordinate(existing);
    }
    SendAppMessage(kMsgRefreshDisplay, nullptr);
}

// Both lists are emptied before any test, so that a call that ends early leaves no values from the
// previous x behind.
void GUIGraph2D::CalculateExamineData(double x) {
    mExamineData.clear();
    mTangentData.clear();
    const std::vector<uint32_t> objects = GetYColumnIDs(true);
    if (!GASSERT(GetGraphDataWorld() != nullptr, L""))
        return;
    if (!mShowPoints && !mShowTangent)
        return;
    bool anyModel = false;
    for (uint32_t id : objects)
        anyModel = anyModel || GetObjectTypeFromID(id) == kTypeFunctionModel;
    // Models are examined only while interpolating, and then they replace the columns.
    // Interpolation off gives columns at their rows, interpolation on without a model gives
    // interpolated columns, and interpolation on with a model gives models alone.
    const bool columnMode = !mInterpolate || !anyModel;
    for (uint32_t id : objects) {
        const uint32_t base = GetXColumnForY(id);
        const int32_t type = GetObjectTypeFromID(id);
        if (type == kTypeDataColumn && columnMode) {
            GRealPoint point;
            int32_t row = -1;
            if (!mInterpolate) {
                if (!GetTracePointAtX({base, id}, x, &point, &row))
                    continue;
            } else if (!GetInterpolatedPoint(id, x, &point)) {
                continue;
            }
            mExamineData.push_back({point.x, point.y, base, id, mInterpolate ? -1 : row});
        } else if (type == kTypeFunctionModel && !columnMode) {
            auto* model = dynamic_cast<GFunctionModel*>(GetObjectByID(id));
            if (model != nullptr)
                mExamineData.push_back({x, model->CalculateValue(x), base, id, -1});
        }
    }
    // This comes last because the slopes are worked out from the entries just added.
    CalculateTangentData();
}

void GUIGraph2D::SetExaminePosition(const GRealPoint& position) {
    if (GetXColumnID() == 0 || mTracePairs.empty())
        return;
    CalculateExamineData(position.x);
    // Broadcast gets a copy, so whatever a listener writes into it does not reach mExaminePoint.
    // That field is set only afterwards: a listener must take the new position from the record.
    GRealPoint record = position;
    Broadcast(kMsgGraphExamineMovedHere, &record);
    mExaminePoint = position;
}

void GUIGraph2D::NudgeExamine(bool forward) {
    if (!mShowPoints && !mShowTangent)
        return;
    double x = mExaminePoint.x;
    if (mInterpolate) {
        GPage* page = GetHostCurrentPage();
        if (!Assert(page != nullptr, "GUIGraph2D", "NudgeExamine", __LINE__))
            return;
        // While interpolating every x has a value, so the line moves by one device pixel,
        // converted to page units. Otherwise it goes from row to row through GetNextExamineX.
        const double step = OSDeviceLengthToWorld(page->GetDrawingContext(), 1.0);
        x += forward ? step : -step;
    } else {
        x = GetNextExamineX(x, forward);
    }
    MoveExamineTo(GRealPoint(x, mExaminePoint.y));
}

void GUIGraph2D::MoveExamineTo(const GRealPoint& point) {
    if (!mShowPoints && !mShowTangent)
        return;
    SExamineInfo info;
    BuildExamineInfo(point, &info);
    // The position is set before the messages go out, so that their receivers find mExamineData
    // and mTangentData already worked out for the new x.
    SetExaminePosition(point);
    SendAppMessage(kMsgGraphExamineMoved, &info);
    SendAppMessage(kMsgGraphExamineInfo, &info);
    OSInvalidate();
}

void GUIGraph2D::XDrawExamineLine(GXDrawingContext& context) {
    const double x = mExaminePoint.x;
    if (!IsBetween(mXAxis.m_Min, x, mXAxis.m_Max) || !std::isfinite(x))
        return;
    GXStPen pen(context, GetStandardColor(46), 0.0, 1, GetStandardColor(46), true);
    const GRealPoint bottom = DataPointToPagePoint(GRealPoint(x, mYAxis.m_Min), false);
    const GRealPoint top = DataPointToPagePoint(GRealPoint(x, mYAxis.m_Max), false);
    pen.OSMoveTo(bottom.x, bottom.y);
    pen.OSLineTo(top.x, top.y);
    const auto mark = [&pen](const GRealPoint& p) {
        pen.OSOval(GRect(p.x - kMarkHalfSide, p.y - kMarkHalfSide, p.x + kMarkHalfSide, p.y + kMarkHalfSide));
    };
    const std::vector<uint32_t> models = GetFunctionModelTraceIDs();
    // Makes the same choice as CalculateExamineData, so that the marks belong to the values that
    // were examined: models only when interpolating and one is present, columns otherwise.
    if (!mInterpolate || models.empty()) {
        for (const STraceIDPair& pair : GetPlottedColumns(true)) {
            GColumn* base = GetGraphColumn(pair.m_BaseColumnID);
            if (base == nullptr || GetGraphColumn(pair.m_TraceID) == nullptr)
                continue;
            GRealPoint point;
            int32_t row = -1;
            if (!mInterpolate) {
                if (!GetExaminePointOfTrace(pair, &point, &row))
                    continue;
                // A base column without valid values has its rows plotted by number, counted from
                // 1, so row 0 is marked at x 1.
                if (!base->HasValidValues())
                    point.x = row + 1;
            } else if (!GetInterpolatedPoint(pair.m_TraceID, x, &point)) {
                continue;
            }
            mark(DataPointToPagePoint(point, mShowRightYAxis && IsRightYAxisColumn(pair.m_TraceID)));
        }
        return;
    }
    for (uint32_t id : models) {
        auto* model = dynamic_cast<GFunctionModel*>(GetObjectByID(id));
        if (!GASSERT(model != nullptr, L""))
            continue;
        // A model's value is calculated again at the line's x and placed on the left axis.
        mark(DataPointToPagePoint(GRealPoint(x, model->CalculateValue(x)), false));
    }
}
