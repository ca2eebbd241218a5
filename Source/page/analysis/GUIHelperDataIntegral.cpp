// The integral box (type 'U'): the area under its column over its range.
#include "page/analysis/GUIHelperDataIntegral.h"

#include "core/GFileIO_Tags.h"
#include "core/GLongWorkRows.h"
#include "core/GMessageIDs.h"
#include "core/GObjectTypes.h"
#include "core/GStdObject.h"
#include "core/GTextUtils_Convert.h"
#include "core/GTextUtils_Format.h"
#include "core/GTextUtils_Resources.h"
#include "core/GUtils.h"
#include "core/StLowerBroadcastLevel.h"
#include "data/GColumn.h"
#include "data/GDataWorld.h"
#include "page/graph/GUIGraph2D.h"

#include <algorithm>
#include <cmath>

// Finds the area between a trace and y = 0 over a range, words it for display and supplies the
// outline to shade. GetRange is the gate: it resolves the graph, columns, data and ends, and when
// it fails the point list and reader come back empty and the area is 0. GetArea and GetClosingLine
// are virtual, so a derived box overrides the two together to move the lower edge, while the
// outline and mean code stays as it is. UpdateCalculation and GetShadedOutlineMean work through
// GLongWorkRows and use the result of a completed run only.
double TrapezoidArea(const std::vector<GRealPoint>& points, std::vector<GRealPoint>* outline) {
    if (outline != nullptr)
        outline->clear();
    const size_t n = points.size();
    if (n < 2)
        return 0.0;
    if (outline != nullptr) {
        outline->reserve(n + 2);
        // Both added vertices start at y = 0; GetShadedOutline moves them onto the closing line
        // afterwards.
        outline->emplace_back(points.front().x, 0.0);
        outline->insert(outline->end(), points.begin(), points.end());
        outline->emplace_back(points.back().x, 0.0);
    }
    double sum = 0.0;
    for (size_t i = 1; i < n; ++i) {
        const GRealPoint& a = points[i - 1];
        const GRealPoint& b = points[i];
        // Points (0, 0), (2, 4), (3, 2) give 4 + 3 = 7. A vertical step is skipped rather than
        // multiplied by zero, since an infinite Y would make that product NaN.
        if (b.x != a.x)
            sum += (a.y + b.y) * 0.5 * (b.x - a.x);
    }
    return sum;
}

GUIHelperDataIntegral::GUIHelperDataIntegral(GStdObject* parent)
    : GUIHelperDataIntegral(kTypePageHelperDataIntegral, kTagPageHelperDataIntegral, parent) {}

GUIHelperDataIntegral::GUIHelperDataIntegral(int32_t typeCode, int32_t elementTag, GStdObject* parent)
    : GUIHelperData(typeCode, elementTag, parent) {
    // During construction, a virtual UpdateCalculation reached from here is this class's own,
    // never that of a derived box.
    SetSGUIHelperDataIntegralDlgOptions(SGUIHelperDataIntegralDlgOptions());
}

GUIHelperDataIntegral::~GUIHelperDataIntegral() {
    if (IsLocalEditActive())
        EndLocalEdit(true);
}

bool GUIHelperDataIntegral::ProcessTag(GFileIO& reader, int32_t tag) {
    StLowerBroadcastLevel lower(this);
    return GUIHelperData::ProcessTag(reader, tag);
}

void GUIHelperDataIntegral::CopyFromMostRecentlyCreated(GUIObject* source) {
    auto* other = dynamic_cast<GUIHelperDataIntegral*>(source);
    if (other == nullptr) {
        Assert(false, "GUIHelperDataIntegral", "CopyFromMostRecentlyCreated", __LINE__);
        return;
    }
    SetSGUIHelperDataIntegralDlgOptions(other->GetSGUIHelperDataIntegralDlgOptions());
}

std::wstring GUIHelperDataIntegral::GetRMBMenuName() const {
    return GetStringByKey(L"IDSX_RMB_HELPER_INTEGRAL");
}

void GUIHelperDataIntegral::SetSGUIHelperDataIntegralDlgOptions(
    const SGUIHelperDataIntegralDlgOptions& record) {
    StSuspendBroadcasts suspend(this);
    if (ApplyHelperDataBoxOptions(*this, record))
        UpdateCalculation();
}

SGUIHelperDataIntegralDlgOptions GUIHelperDataIntegral::GetSGUIHelperDataIntegralDlgOptions() const {
    SGUIHelperDataIntegralDlgOptions record;
    FillHelperDataBoxOptions(*this, record);
    return record;
}

// On false the range may be partly filled, so callers must not use it.
bool GUIHelperDataIntegral::GetRange(SRange* range) const {
    auto* graph = dynamic_cast<GUIGraph2D*>(GetOwner());
    if (graph == nullptr || GetGraphColumn(mTraceColumnID) == nullptr)
        return false;
    range->xID = graph->GetXColumnForY(mTraceColumnID);
    range->world = GetGraphDataWorld();
    if (range->xID == 0 || GetGraphColumn(range->xID) == nullptr || range->world == nullptr)
        return false;
    // The ends may be stored in either order: 8 and 3 become 3 to 8.
    range->lo = std::min(mRangeMin, mRangeMax);
    range->hi = std::max(mRangeMin, mRangeMax);
    // A NaN low end is how the entire range is passed on to the data calls; the high end keeps its
    // value.
    if (mUseEntireRange)
        range->lo = std::nan("");
    range->traceGraph = graph->GetTraceGraph();
    return true;
}

std::vector<GRealPoint> GUIHelperDataIntegral::GetRangePoints() const {
    std::vector<GRealPoint> points;
    SRange range;
    if (GetRange(&range))
        range.world->GetValidPointsInRangeWithEndPoints(&points, range.xID, mTraceColumnID, range.lo,
                                                        range.hi, &range.traceGraph);
    return points;
}

void GUIHelperDataIntegral::ForEachRangePoint(const std::function<void(const GRealPoint&)>& visit) const {
    // The reader is empty when GetRange failed, and calling an empty std::function would throw.
    const SRangeReader reader = GetRangeReader();
    if (reader.read)
        reader.read(visit);
}

GUIHelperDataIntegral::SRangeReader GUIHelperDataIntegral::GetRangeReader() const {
    SRangeReader reader;
    SRange range;
    if (!GetRange(&range))
        return reader;
    reader.lo = range.lo;
    reader.hi = range.hi;
    reader.entire = mUseEntireRange;
    // Captures the range and the column ID by value, and not the box itself, so later changes to
    // the box do not reach the reader. The world is held as a plain pointer and must outlive the
    // reader.
    reader.read = [range, yID = mTraceColumnID](const std::function<void(const GRealPoint&)>& visit) {
        range.world->ForEachValidPointInRangeWithEndPoints(range.xID, yID, range.lo, range.hi,
                                                           &range.traceGraph, visit);
    };
    return reader;
}

double GUIHelperDataIntegral::GetArea() {
    SRange range;
    bool reordered = false;
    const double area =
        GetRange(&range) ? range.world->GetTrapezoidAreaInRangeWithEndPoints(
                               range.xID, mTraceColumnID, range.lo, range.hi, &range.traceGraph, &reordered)
                         : 0.0;
    // Stored once from a local, so missing data clears the flag as well as giving an area of 0.
    fAreaReordered = reordered;
    return area;
}

void GUIHelperDataIntegral::GetClosingLine(double* slope, double* intercept) const {
    *slope = 0.0;
    *intercept = 0.0;
}

std::vector<GRealPoint> GUIHelperDataIntegral::GetShadedOutline() const {
    std::vector<GRealPoint> outline;
    TrapezoidArea(GetRangePoints(), &outline);
    if (!outline.empty()) {
        double slope = 0.0;
        double intercept = 0.0;
        GetClosingLine(&slope, &intercept);
        // The first and last vertices are the ones TrapezoidArea added. With the line y = 0.5x + 1
        // and a first X of 2, the first one moves to y = 2.
        outline.front().y = slope * outline.front().x + intercept;
        outline.back().y = slope * outline.back().x + intercept;
    }
    return outline;
}

// Sums the vertices GetShadedOutline would return, without holding them in a list. Points (0, 2)
// and (2, 4) closed at y = 0 give X sums of 0 + 0 + 2 + 2 and Y sums of 0 + 2 + 4 + 0, so the mean
// is (1, 1.5). The first and last X count twice.
GRealPoint GUIHelperDataIntegral::GetShadedOutlineMean() const {
    // The sums run along the outline in its order: the closing vertex below the first point, the
    // points, the closing vertex below the last.
    double slope = 0.0;
    double intercept = 0.0;
    GetClosingLine(&slope, &intercept);
    GRealPoint sum;
    GRealPoint last;
    size_t count = 0;
    const GColumn* y = GetGraphColumn(mTraceColumnID);
    const auto outcome = GLongWorkRows::Run(GetStringByKey(L"IDSX_LONG_WORK_INTEGRAL"),
                                            y != nullptr ? y->GetNumRows() : 0, [&](GLongWork::Progress&) {
                                                ForEachRangePoint([&](const GRealPoint& p) {
                                                    if (count == 0) {
                                                        sum.x += p.x;
                                                        sum.y += slope * p.x + intercept;
                                                    }
                                                    sum.x += p.x;
                                                    sum.y += p.y;
                                                    // Kept because the closing vertex below the last
                                                    // point can be added only once the visit has ended.
                                                    last = p;
                                                    ++count;
                                                });
                                            });
    // Sums from an unfinished run are partial and are dropped. Fewer than two points form no
    // outline, as in TrapezoidArea.
    if (outcome != GLongWork::Outcome::kCompleted || count < 2)
        return GRealPoint();
    sum.x += last.x;
    sum.y += slope * last.x + intercept;
    const double vertices = static_cast<double>(count + 2);
    return GRealPoint(sum.x / vertices, sum.y / vertices);
}

std::wstring GUIHelperDataIntegral::GetAreaText() {
    // Integrates again on each call, in the caller's thread, and does not reuse the value from the
    // last UpdateCalculation.
    return FormatNumber(GetArea(), GetPrecision(), IsPrecisionDecimal() ? 1 : 2);
}

void GUIHelperDataIntegral::UpdateCalculation() {
    auto* graph = dynamic_cast<GUIGraph2D*>(GetOwner());
    GColumn* y = GetGraphColumn(mTraceColumnID);
    const uint32_t xID = graph != nullptr ? graph->GetXColumnForY(mTraceColumnID) : 0;
    GColumn* x = xID != 0 ? GetGraphColumn(xID) : nullptr;
    if (graph == nullptr || x == nullptr || y == nullptr)
        return;
    // The area on a worker; the box's lines change only once it is whole (a cancelled run leaves the
    // lines it had).
    double area = 0.0;
    // An overriding GetArea need not touch this flag. The peak box's version does not, and the
    // flag then stays false.
    fAreaReordered = false;
    if (GLongWorkRows::Run(GetStringByKey(L"IDSX_LONG_WORK_INTEGRAL"), y->GetNumRows(),
                           [&](GLongWork::Progress&) { area = GetArea(); }) != GLongWork::Outcome::kCompleted)
        return;
    const std::wstring xUnits = x->GetUnits();
    const std::wstring yUnits = y->GetUnits();
    std::wstring value;
    // The wording with units needs both of them; when one is missing, neither is shown.
    if (!xUnits.empty() && !yUnits.empty()) {
        value = GetStringByKey(L"IDSX_INTEGRAL_WITH_UNITS");
        value = ReplaceAllInString(value, GetStringByKey(L"IDSX_INTEGRAL_BASEUNITS_SUB"), xUnits);
        value = ReplaceAllInString(value, GetStringByKey(L"IDSX_INTEGRAL_TRACEUNITS_SUB"), yUnits);
    } else {
        value = GetStringByKey(L"IDSX_INTEGRAL_WITHOUT_UNITS");
    }
    value = ReplaceAllInString(value, GetStringByKey(L"IDSX_INTEGRAL_VALUE_SUB"),
                               FormatNumber(area, GetPrecision(), IsPrecisionDecimal() ? 1 : 2));
    const std::wstring title =
        ReplaceAllInString(GetStringByKey(L"IDSX_INTEGRAL_FOR"),
                           GetStringByKey(L"IDSX_HELPER_COLUMN_NAME_SUB"), y->GetFullNameForDisplay());
    mContentLines = {title, value};
    // Rows sorted by another column are integrated over x all the same, and the box says so.
    if (fAreaReordered)
        mContentLines.push_back(ReplaceAllInString(GetStringByKey(L"IDSX_INTEGRAL_IN_ORDER_OF_X"),
                                                   GetStringByKey(L"IDSX_HELPER_COLUMN_NAME_SUB"),
                                                   x->GetFullNameForDisplay()));
    Invalidate();
    Broadcast(kMsgObjectRead, this);
}

void GUIHelperDataIntegral::CenterAndConstrainBounds() {
    GUIGraph2D* graph = GetOwnerGraph("CenterAndConstrainBounds");
    if (graph == nullptr)
        return;
    // Without an outline, or after a cancelled run, the mean is (0, 0) and the box is centred on
    // that data point.
    const GRealPoint centre = GetShadedOutlineMean();
    const GRealPoint page = graph->LocalToPagePoint(graph->DataPointToPagePoint(centre, false));
    PlaceCentredOnOwner(GetXBounds(), page.x, page.y);
}
