// The page element's hand-over of an internal drag to the page objects under the pointer, its drag
// cursor, and the keyboard focus of the page view.
#include "page/draw/GXPageElement.h"

#include "core/GObjectRegistry.h"
#include "page/GPage.h"
#include "page/GPageHost.h"
#include "page/GPageViewHost.h"
#include "page/GUIObject.h"
#include "page/draw/GDragInfo.h"
#include "page/draw/GXMouseEvent.h"

#include <utility>

namespace {

// The cursors of a drag: a column, anything else.
constexpr uint32_t kCursorDragColumn = 23;
constexpr uint32_t kCursorDragOther = 29;

GUIObject* ObjectUnderPointer(const GXPageElement& source, const GXMouseEvent& event) {
    GPage* page = GetHostCurrentPage();
    return page ? page->FindObjectAtPoint(source.LocalToPagePoint(event.point)) : nullptr;
}

// The area of the element that a drag at the point (element coordinates) is over: the area that takes
// the drag there, else the area under the pointer.
std::wstring DropAreaAt(const GXPageElement& element, const GRealPoint& point) {
    std::wstring name = element.FindDropAreaAtPoint(point);
    return name.empty() ? element.FindAreaAtPoint(point) : name;
}

// The event with its point in the element's own coordinates.
GXMouseEvent InElement(const GXPageElement& source, const GXPageElement& element, const GXMouseEvent& event) {
    GXMouseEvent local = event;
    local.point = element.PageToLocalPoint(source.LocalToPagePoint(event.point));
    return local;
}

GUIObject* PreviousTarget(const GDragInfo& drag) {
    if (drag.m_targetID == -1)
        return nullptr;
    return dynamic_cast<GUIObject*>(GetObjectByID(static_cast<uint32_t>(drag.m_targetID)));
}

} // namespace

void GXPageElement::OSSetFocus(bool focus) {
    GPageViewHost* services = GetPageViewHost();
    if (focus && services && GetHostCurrentPage())
        services->FocusPageView();
}

SPlatformMenu* GXPageElement::OSGetRMBMenu() {
    GPageViewHost* views = GetPageViewHost();
    return views != nullptr ? views->GetRMBMenu(GetRMBMenuName()) : nullptr;
}

void GXPageElement::OSSetDragCursor(const std::wstring& kind) {
    if (GPageViewHost* services = GetPageViewHost())
        services->SetCursorType(kind == L"column" ? kCursorDragColumn : kCursorDragOther);
}

void GXPageElement::BeginDrag(const std::wstring& kind) {
    fDrag = std::make_unique<GDragInfo>();
    fDrag->m_kind = kind;
    OSSetDragCursor(kind);
}

void GXPageElement::OSDragOverPage(const GXMouseEvent& event, GDragInfo& drag) {
    GUIObject* object = ObjectUnderPointer(*this, event);
    GUIObject* previous = PreviousTarget(drag);
    if (object && drag.m_targetID == static_cast<int32_t>(object->GetID())) {
        const GXMouseEvent local = InElement(*this, *object, event);
        drag.m_accepted = object->XDragAllowedInArea(drag, DropAreaAt(*object, local.point), local) ? 1 : 0;
    } else if (object) {
        if (previous)
            previous->XDragLeft();
        // The answer was the previous object's: this one has not been asked yet.
        drag.m_accepted = 0;
        drag.m_targetID = static_cast<int32_t>(object->GetID());
        object->XDragEntered(drag);
    } else {
        if (previous)
            previous->XDragLeft();
        drag.m_accepted = 0;
        drag.m_targetID = 0;
    }
}

void GXPageElement::OSDropOnPage(const GXMouseEvent& event, GDragInfo& drag) {
    GUIObject* object = ObjectUnderPointer(*this, event);
    if (object && drag.m_accepted && drag.m_targetID == static_cast<int32_t>(object->GetID())) {
        const GXMouseEvent local = InElement(*this, *object, event);
        object->XDropInArea(drag, DropAreaAt(*object, local.point), local);
        // The highlight goes with the drop, and the target draws what it took.
        object->ClearCurrentArea();
        object->SetCachedBitmapStale();
    }
    XEndDrag();
}

void GXPageElement::XEndDrag() {
    if (GPageViewHost* services = GetPageViewHost())
        services->SetCursorType(0);
    fDrag.reset();
    SetCachedBitmapStale();
    OSInvalidate();
}
