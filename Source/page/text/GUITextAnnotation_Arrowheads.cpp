// A text annotation's arrowheads: making, placing, counting and deleting them, and the pointer lines
// from each to the annotation's edge.
#include "page/text/GUITextAnnotation.h"

#include "core/GObjectRegistry.h"
#include "core/GObjectTypes.h"
#include "core/GUtils.h"
#include "data/GColumn.h"
#include "data/GDataSet.h"
#include "data/GDataWorld.h"
#include "page/GKDXBrainQueries.h"
#include "page/GPage.h"
#include "page/GPageHost.h"
#include "page/GPageObjectFactory.h"
#include "page/draw/GXStPen.h"
#include "page/graph/GUIGraph2D.h"
#include "page/text/GUIArrowhead.h"

#include <algorithm>
#include <cmath>

namespace {

// The page point of the current values of the X column and of the first other sensor column of the
// latest data set whose current value is finite, with whether that column is on the right Y axis.
bool CollectionSpot(GUIGraph2D& graph, GRealPoint& spot, bool& rightAxis) {
    // The outputs are written only just before the return of true, so on false the caller's point
    // and axis flag stand as they were.
    GKDXBrainQueries& brain = GetKDXBrainQueries();
    if (!brain.IsTimeBasedCollection() || !brain.IsCollecting())
        return false;
    auto* world = dynamic_cast<GDataWorld*>(GetObjectByID(kTypeDataWorld));
    GDataSet* latest = world != nullptr ? world->GetDataSetByID(world->GetLatestDataSetID()) : nullptr;
    if (!GASSERT(latest != nullptr, L"A collection runs without a latest data set"))
        return false;
    // One X value serves whichever Y column is picked, so X is checked before the search: with no
    // finite current X no spot exists.
    const uint32_t xID = graph.GetXColumnID();
    double x = 0.0;
    if (latest->GetColumn(xID) == nullptr || !brain.GetColumnCurrentValue(xID, &x) || !std::isfinite(x))
        return false;
    for (uint32_t id : latest->GetColumnIDs(true)) {
        GColumn* column = latest->GetColumn(id);
        if (!GASSERT(column != nullptr, L"A data set lists a missing column"))
            continue;
        // The X column is passed over so that it is not plotted against itself. The test for a
        // finite y comes last because y holds a reading only once GetColumnCurrentValue has
        // succeeded.
        double y = 0.0;
        if (id == xID || !column->m_bSensorColumn || !brain.GetColumnCurrentValue(id, &y) ||
            !std::isfinite(y))
            continue;
        // The axis is settled first because it decides the scale that turns y into a position. The
        // result is local to the graph and still has to be moved to page coordinates.
        rightAxis = graph.IsRightYAxisColumn(id);
        spot = graph.LocalToPagePoint(graph.DataPointToPagePoint(GRealPoint(x, y), rightAxis));
        return true;
    }
    return false;
}

} // namespace

uint32_t GUITextAnnotation::CreateNewArrowhead(int32_t spot) {
    GPage* page = GetHostCurrentPage();
    if (!GASSERT(page != nullptr, L"No current page"))
        return 0;
    auto* arrowhead = dynamic_cast<GUIArrowhead*>(CreateObjectOfType(kTypePageArrowHead, page));
    if (!GASSERT(arrowhead != nullptr, L"The factory made no arrowhead"))
        return 0;
    AddArrowheadObjectWithOffset(arrowhead, spot);
    Invalidate();
    return arrowhead->GetID();
}

void GUITextAnnotation::AddArrowheadObjectWithOffset(GUIArrowhead* arrowhead, int32_t spot) {
    SetNextSpotForArrowhead(arrowhead, spot);
    AddSubordinateObject(arrowhead);
    GUIObject* owner = GetOwner();
    if (!GASSERT(owner != nullptr, L"The annotation hangs on no object"))
        return;
    // Must follow the placing: the anchor is taken from the centre of the bounds
    // SetNextSpotForArrowhead has just set.
    arrowhead->SetAnchorFromPagePoint(arrowhead->GetXBounds().GetCenter());
}

void GUITextAnnotation::SetNextSpotForArrowhead(GUIArrowhead* arrowhead, int32_t spot) {
    GUIObject* owner = GetOwner();
    if (!GASSERT(owner != nullptr && arrowhead != nullptr, L"No owner or no arrowhead"))
        return;
    GRealPoint point;
    bool placed = false;
    if (auto* graph = dynamic_cast<GUIGraph2D*>(owner)) {
        bool rightAxis = false;
        placed = CollectionSpot(*graph, point, rightAxis);
        if (placed)
            arrowhead->m_RightYAxis = rightAxis;
    }
    if (!placed) {
        const GRect bounds = GetXBounds();
        // With the annotation's bottom-right corner at (3, 2), spot 0 gives (3.5, 2) and spot 2
        // gives (4, 2.5), so successive arrowheads do not pile up.
        point = GRealPoint(bounds.right + 0.5 + 0.25 * spot, bounds.bottom + 0.25 * spot);
    }
    // Normalized because std::clamp needs its low limit not above its high one. The clamp applies
    // to a collection spot too: a reading outside the owner's area puts the arrowhead on its
    // border, and the anchor then follows that clamped point. Only the centre is held inside, so
    // up to half the arrowhead may stick out.
    GRect area = owner->GetBounds();
    area.Normalize();
    point.x = std::clamp(point.x, area.left, area.right);
    point.y = std::clamp(point.y, area.top, area.bottom);
    const GRect mine = arrowhead->GetXBounds();
    const double halfWidth = mine.GetWidth() / 2;
    const double halfHeight = mine.GetHeight() / 2;
    arrowhead->SetXBounds(
        GRect(point.x - halfWidth, point.y - halfHeight, point.x + halfWidth, point.y + halfHeight));
}

// At most one of the two loops runs. Going from 2 to 5 creates spots 2, 3 and 4; going from 5 to 2
// deletes indexes 4, 3 and 2.
void GUITextAnnotation::SetArrowheadCount(int32_t count) {
    count = std::clamp(count, int32_t{0}, kMostArrowheads);
    const auto now = static_cast<int32_t>(GetSubordinateObjects().size());
    for (int32_t i = now; i < count; ++i)
        CreateNewArrowhead(i);
    // Bounded by the count there was: a deletion that fails cannot keep the loop going.
    for (int32_t i = count; i < now; ++i) {
        const auto left = static_cast<int32_t>(GetSubordinateObjects().size());
        if (left <= count)
            break;
        DeleteArrowhead(left - 1);
    }
}

// The result is 1 even when there is nothing to delete or no page to ask, so it does not tell
// whether an object went; SetArrowheadCount counts again for that reason.
int32_t GUITextAnnotation::DeleteArrowhead(int32_t index) {
    const std::vector<uint32_t> ids = GetSubordinateObjectIDs();
    if (ids.empty())
        return 1;
    uint32_t id =
        ids[static_cast<size_t>(std::clamp(index, int32_t{0}, static_cast<int32_t>(ids.size()) - 1))];
    if (GPage* page = GetPage())
        page->Message(kMsgPageDeleteObject, &id);
    Invalidate();
    return 1;
}

// The index advances only past a kept object, since a deletion moves the next one into the same
// slot. With right, left, right: index 0 goes, the left one is now at 0 and is kept, and the last
// is deleted at index 1.
void GUITextAnnotation::RightYAxisRemoved() {
    int32_t index = 0;
    for (GUIObject* object : GetSubordinateObjects()) {
        auto* arrowhead = dynamic_cast<GUIArrowhead*>(object);
        if (arrowhead != nullptr && arrowhead->m_RightYAxis)
            DeleteArrowhead(index);
        else
            ++index;
    }
}

GRealPoint GUITextAnnotation::GetPointerAttachPoint(const GRealPoint& point) const {
    const GRect b = GetXBounds();
    const double midX = (b.left + b.right) / 2;
    const double midY = (b.top + b.bottom) / 2;
    const bool above = point.y <= b.top;
    const bool below = point.y >= b.bottom;
    // Straight above or below, the top or bottom middle wins even where a side is nearer. For
    // bounds from (0, 0) to (4, 1), the point (3.9, -0.2) gets (2, 0), although (4, 0.5) is
    // closer.
    if (b.left <= point.x && point.x <= b.right && above)
        return GRealPoint(midX, b.top);
    if (b.left <= point.x && point.x <= b.right && below)
        return GRealPoint(midX, b.bottom);
    const GRealPoint sides[4] = {{b.left, midY}, {midX, b.top}, {b.right, midY}, {midX, b.bottom}};
    size_t nearest = 0;
    double best = 0.0;
    for (size_t i = 0; i < 4; ++i) {
        const double dx = sides[i].x - point.x;
        const double dy = sides[i].y - point.y;
        const double distance = dx * dx + dy * dy;
        // Squared distances are enough for comparing. The strict test gives a tie to the earlier
        // entry, in the order left, top, right, bottom.
        if (i == 0 || distance < best) {
            best = distance;
            nearest = i;
        }
    }
    return sides[nearest];
}

void GUITextAnnotation::XDrawSubordinateData(GXDrawingContext& context) {
    GUIObject* owner = GetOwner();
    if (!GASSERT(owner != nullptr, L"The annotation hangs on no object"))
        return;
    GRect ownerArea = owner->GetBounds();
    ownerArea.Normalize();
    GRect mine = GetXBounds();
    mine.Normalize();
    GXStPen pen(context, m_EdgeColor, m_EdgeThickness / 72.0, 1, m_EdgeColor, true);
    for (GUIObject* object : GetSubordinateObjects()) {
        auto* arrowhead = dynamic_cast<GUIArrowhead*>(object);
        if (arrowhead == nullptr)
            continue;
        const GRealPoint middle = arrowhead->GetXBounds().GetCenter();
        // On a graph the target is where the anchor's data point lies under the current axes,
        // which may be outside the graph; on another owner it is the arrowhead's own centre.
        GRealPoint target = middle;
        if (auto* graph = dynamic_cast<GUIGraph2D*>(owner))
            target = graph->LocalToPagePoint(graph->DataPointToPagePoint(
                GRealPoint(arrowhead->m_AnchorX, arrowhead->m_AnchorY), arrowhead->m_RightYAxis));
        // No line is drawn while the target is outside the owner, or while the annotation covers
        // the arrowhead's centre.
        if (!ownerArea.ContainsPoint(target) || mine.ContainsPoint(middle))
            continue;
        // The attach point is worked out in page coordinates, as GetPointerAttachPoint compares
        // with page bounds; both ends are converted to the owner's coordinates only for drawing.
        const GRealPoint from = owner->PageToLocalPoint(middle);
        const GRealPoint to = owner->PageToLocalPoint(GetPointerAttachPoint(middle));
        pen.OSMoveTo(from.x, from.y);
        pen.OSLineTo(to.x, to.y);
    }
}
