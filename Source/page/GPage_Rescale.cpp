// Carrying page objects from one rectangle into another in proportion: opening a document made on
// another screen, fitting objects to a resized window or page, forcing graphs to a size.
#include "page/GPage.h"

#include "core/GAutoPool.h"
#include "core/GObjectTypes.h"
#include "core/GTextUtils_Resources.h"
#include "core/GUtils.h"
#include "page/GUIObject.h"
#include "page/draw/GXDrawingContext.h"
#include "page/graph/GUIGraph.h"
#include "page/shapes/GUIRect.h"
#include "page/text/GUIArrowhead.h"

#include <algorithm>
#include <cmath>

namespace {

// Scales page objects by mapping their common bounding rectangle onto a target rectangle.
// MapObjectsToRect does the work; its callers differ in the target they compute and in what the
// object list holds. OnForceGraphSize goes its own way and sets graph bounds directly.
GRect Normalized(GRect rect) {
    rect.Normalize();
    return rect;
}

} // namespace

void GPage::MapObjectsToRect(const GRect& target, const std::vector<GUIObject*>& objects) {
    if (objects.empty())
        return;
    // Taken once before the loop, since moving the first object would change the union and shift
    // the mapping for the rest.
    const GRect from = GetVisibleObjectsBounds(objects);
    for (GUIObject* object : objects) {
        const GAutoPool pool;
        const GRect old = object->GetXBounds();
        const GRect mapped =
            MapRect(old, from, target, object->KeepsProportions(), object->GetProportionMargins());
        if (!std::isfinite(mapped.left) || !std::isfinite(mapped.top) || !std::isfinite(mapped.right) ||
            !std::isfinite(mapped.bottom))
            continue;
        object->SetXBoundsAtLeastMinimum(mapped, false);
        // The minimum size may make the final bounds differ from mapped, so they are read back
        // before the inner objects are resized.
        object->ResizeInternalObjects(old, object->GetXBounds());
    }
}

void GPage::FitObjectsIntoPossibleResizedWindow(const GRect& oldPageRect, const std::vector<uint32_t>& ids) {
    const GRect current = m_pageBounds;
    const double oldWidth = oldPageRect.GetWidth(), oldHeight = oldPageRect.GetHeight();
    // Written as !(x > 0.0) so that a NaN size is turned away along with zero and negative ones.
    if (current.IsEqual(oldPageRect) || !(oldWidth > 0.0) || !(oldHeight > 0.0) || !std::isfinite(oldWidth) ||
        !std::isfinite(oldHeight))
        return;
    const double sx = current.GetWidth() / oldWidth, sy = current.GetHeight() / oldHeight;
    std::vector<GUIObject*> objects;
    for (uint32_t id : ids) {
        auto* object = dynamic_cast<GUIObject*>(FindChildByID(id));
        if (GASSERT(object != nullptr, L"FitObjectsIntoPossibleResizedWindow: no page object"))
            objects.push_back(object);
    }
    // Position and size of the union are both scaled. If the page goes from 800 to 400 wide, sx is
    // 0.5 and a union from 100 to 300 is mapped to 50 to 150.
    const GRect u = GetVisibleObjectsBounds(objects);
    MapObjectsToRect(
        GRect(sx * u.left, sy * u.top, sx * u.left + sx * u.GetWidth(), sy * u.top + sy * u.GetHeight()),
        objects);
}

void GPage::HandleSizeObjectsToNewScreen(const GRect& screen) {
    // A document that recorded no screen (or a nonsense one) keeps its objects as they are.
    if (Normalized(screen).IsEmpty() || !std::isfinite(screen.left) || !std::isfinite(screen.top) ||
        !std::isfinite(screen.right) || !std::isfinite(screen.bottom))
        return;
    // The temporary rectangle stands for the old screen in the object list, so that the union
    // spans that screen. Without it a single small object would be its own union and be mapped
    // onto the whole page.
    auto* frame = dynamic_cast<GUIRect*>(FindChildByID(CreateNewUIObject(400, nullptr)));
    if (!GASSERT(frame != nullptr, L"HandleSizeObjectsToNewScreen: no temporary rectangle"))
        return;
    frame->SetXBounds(screen);
    MapObjectsToRect(m_pageBounds, GetUIObjectList());
    MessageToAllChildren(kMsgArrowPageScaled, nullptr, true);
    // The selection is cleared first because the deletion takes whatever is selected and unlocked,
    // and only the temporary rectangle may go.
    SelectAll(false);
    frame->SetSelected(true);
    DeleteSelectedUnlockedObjects();
}

void GPage::OnForceGraphSize() {
    const double height = std::trunc(GetStringNumberByKey(L"IDSX_FORCE_GRAPH_SIZE_HEIGHT", 500.0));
    const double width = std::trunc(GetStringNumberByKey(L"IDSX_FORCE_GRAPH_SIZE_WIDTH", 800.0));
    // World length of one device unit: at 0.5 per unit, a width of 800 makes a graph 400 wide.
    // Left and top stay put.
    const double pixel = OSDeviceLengthToWorld(GetDrawingContext(), 1.0);
    for (uint32_t id : GetSelectedGraphIDs(true)) {
        auto* graph = dynamic_cast<GUIGraph*>(FindChildByID(id));
        if (!GASSERT(graph != nullptr, L"OnForceGraphSize: no graph"))
            continue;
        GRect bounds = graph->GetXBounds();
        bounds.right = bounds.left + pixel * width;
        bounds.bottom = bounds.top + pixel * height;
        graph->SetXBounds(bounds);
    }
    InvalidateAll();
}

void GPage::FitAllObjectsToPage() {
    const std::vector<GUIObject*> objects = GetUIObjectList();
    if (objects.empty())
        return;
    GRect target = m_pageBounds;
    target.ResizeByHandle(-0.25, -0.25, 1, 0.0, 0.0, false);
    MapObjectsToRect(target, objects);
}
