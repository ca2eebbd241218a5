// The integral box (type 'U'): the area under its column over its range.
#include "page/GUIHelperDataIntegral.h"

#include "core/GFileIO_Tags.h"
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
#include "page/GUIGraph2D.h"

#include <algorithm>
#include <cmath>

// Computes the area under a trace over the box's range and turns it into the box's text.
// GetRangePoints collects the points, TrapezoidArea sums them and fills the outline, and
// UpdateCalculation puts the result into the title and value lines. The outline is a side effect
// of GetArea: the graph's shading and the box's centring read what the last calculation left, so
// GetArea has to run before them.
double TrapezoidArea(const std::vector<GRealPoint>& points, std::vector<GRealPoint>* outline) {
    // Cleared before the early return, so fewer than two points leave no outline from an earlier
    // range.
    if (outline != nullptr)
        outline->clear();
    const size_t n = points.size();
    if (n < 2)
        return 0.0;
    if (outline != nullptr) {
        outline->reserve(n + 2);
        outline->emplace_back(points.front().x, 0.0);
        outline->insert(outline->end(), points.begin(), points.end());
        outline->emplace_back(points.back().x, 0.0);
    }
    double sum = 0.0;
    for (size_t i = 1; i < n; ++i) {
        const GRealPoint& a = points[i - 1];
        const GRealPoint& b = points[i];
        // Points (1,2) and (3,4) add (2 + 4) * 0.5 * 2 = 6; in the reverse order they add -6.
        // Skipping equal X also keeps an infinite Y from making the sum NaN through infinity times
        // 0.
        if (b.x != a.x)
            sum += (a.y + b.y) * 0.5 * (b.x - a.x);
    }
    return sum;
}

GUIHelperDataIntegral::GUIHelperDataIntegral(GStdObject* parent)
    : GUIHelperDataIntegral(kTypePageHelperDataIntegral, kTagPageHelperDataIntegral, parent) {}

GUIHelperDataIntegral::GUIHelperDataIntegral(int32_t typeCode, int32_t elementTag, GStdObject* parent)
    : GUIHelperData(typeCode, elementTag, parent) {
    // If this recalculates, it runs this class's UpdateCalculation and GetArea even for a derived
    // kind, whose overrides are not in force during the base constructor.
    SetSGUIHelperDataIntegralDlgOptions(SGUIHelperDataIntegralDlgOptions());
}

GUIHelperDataIntegral::~GUIHelperDataIntegral() {
    // An open edit is ended with its text accepted while this class's members still exist.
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
    // Lives to the end of the function, so it spans the broadcast that UpdateCalculation makes.
    StSuspendBroadcasts suspend(this);
    if (ApplyHelperDataBoxOptions(*this, record))
        UpdateCalculation();
}

SGUIHelperDataIntegralDlgOptions GUIHelperDataIntegral::GetSGUIHelperDataIntegralDlgOptions() const {
    SGUIHelperDataIntegralDlgOptions record;
    FillHelperDataBoxOptions(*this, record);
    return record;
}

std::vector<GRealPoint> GUIHelperDataIntegral::GetRangePoints() const {
    std::vector<GRealPoint> points;
    auto* graph = dynamic_cast<GUIGraph2D*>(GetOwner());
    // A missing graph, column or data world gives an empty list, which makes the area 0 and the
    // outline empty.
    if (graph == nullptr || GetGraphColumn(mTraceColumnID) == nullptr)
        return points;
    const uint32_t xID = graph->GetXColumnForY(mTraceColumnID);
    GDataWorld* world = GetGraphDataWorld();
    if (xID == 0 || GetGraphColumn(xID) == nullptr || world == nullptr)
        return points;
    // The range ends may be stored either way round: 5 and 2 are used as 2 to 5.
    double lo = std::min(mRangeMin, mRangeMax);
    const double hi = std::max(mRangeMin, mRangeMax);
    // A NaN lower end asks for every valid row; hi is still passed.
    if (mUseEntireRange)
        lo = std::nan("");
    const STraceGraph traceGraph = graph->GetTraceGraph();
    world->GetValidPointsInRangeWithEndPoints(&points, xID, mTraceColumnID, lo, hi, &traceGraph);
    return points;
}

double GUIHelperDataIntegral::GetArea() {
    return TrapezoidArea(GetRangePoints(), &mShadedOutline);
}

std::wstring GUIHelperDataIntegral::GetAreaText() {
    return FormatNumber(GetArea(), GetPrecision(), IsPrecisionDecimal() ? 1 : 2);
}

void GUIHelperDataIntegral::UpdateCalculation() {
    auto* graph = dynamic_cast<GUIGraph2D*>(GetOwner());
    GColumn* y = GetGraphColumn(mTraceColumnID);
    const uint32_t xID = graph != nullptr ? graph->GetXColumnForY(mTraceColumnID) : 0;
    GColumn* x = xID != 0 ? GetGraphColumn(xID) : nullptr;
    // Returns before anything is touched, so the old lines and outline stay.
    if (graph == nullptr || x == nullptr || y == nullptr)
        return;
    const std::wstring xUnits = x->GetUnits();
    const std::wstring yUnits = y->GetUnits();
    std::wstring value;
    // Both units are needed; with only one, the text without units is used.
    if (!xUnits.empty() && !yUnits.empty()) {
        value = GetStringByKey(L"IDSX_INTEGRAL_WITH_UNITS");
        value = ReplaceAllInString(value, GetStringByKey(L"IDSX_INTEGRAL_BASEUNITS_SUB"), xUnits);
        value = ReplaceAllInString(value, GetStringByKey(L"IDSX_INTEGRAL_TRACEUNITS_SUB"), yUnits);
    } else {
        value = GetStringByKey(L"IDSX_INTEGRAL_WITHOUT_UNITS");
    }
    // The area goes in last, so its digits are not searched for the unit placeholders. This call
    // also rebuilds the outline, ahead of the repaint and broadcast below.
    value = ReplaceAllInString(value, GetStringByKey(L"IDSX_INTEGRAL_VALUE_SUB"), GetAreaText());
    const std::wstring title =
        ReplaceAllInString(GetStringByKey(L"IDSX_INTEGRAL_FOR"),
                           GetStringByKey(L"IDSX_HELPER_COLUMN_NAME_SUB"), y->GetFullNameForDisplay());
    mContentLines = {title, value};
    Invalidate();
    Broadcast(kMsgObjectRead, this);
}

void GUIHelperDataIntegral::CenterAndConstrainBounds() {
    GUIGraph2D* graph = GetOwnerGraph("CenterAndConstrainBounds");
    if (graph == nullptr)
        return;
    GRealPoint centre;
    // Guards the division by the vertex count. The two base corners count too: (1,0), (1,4),
    // (3,4), (3,0) gives the centre (2,2).
    if (!mShadedOutline.empty()) {
        for (const GRealPoint& p : mShadedOutline) {
            centre.x += p.x;
            centre.y += p.y;
        }
        centre.x /= static_cast<double>(mShadedOutline.size());
        centre.y /= static_cast<double>(mShadedOutline.size());
    }
    // The centre goes from data to the graph's own coordinates and then to the page, where the box
    // is placed.
    const GRealPoint page = graph->LocalToPagePoint(graph->DataPointToPagePoint(centre, false));
    PlaceCentredOnOwner(GetXBounds(), page.x, page.y);
}
