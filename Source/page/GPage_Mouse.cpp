// The routing of mouse events and wheel turns to the page objects and the press-drag-release gesture
// that selects, moves and resizes them.
#include "page/GPage.h"

#include "core/GUtils.h"
#include "core/GXPlatformDlg.h"
#include "page/GPageHost.h"
#include "page/GPageViewHost.h"
#include "page/GUIObject.h"
#include "page/graph/GUIGraph.h"

#include <algorithm>

namespace {

bool IsPress(const GXMouseEvent& event) {
    return event.kind == GXMouseEvent::kDown;
}

bool IsHandleMode(int32_t mode) {
    return mode == kMouseModeMove || (mode >= 0 && mode <= 7);
}

// The cursor type of an area whose element chooses the cursor by the point.
constexpr int32_t kCursorAskElement = 53;

} // namespace

void GPage::XHandleMouseEvent(const GXMouseEvent& event) {
    if (fMouseDown && event.kind != GXMouseEvent::kDown) {
        // The gesture stays with the object and the area it began on; the object is looked up
        // again, as it may have gone since the press.
        GUIObject* object = GetMouseCaptureObject();
        if (object == nullptr) {
            fMouseDown = false;
            fPressObjectID = 0;
            return;
        }
        GXMouseEvent routed = event;
        routed.responder = object;
        routed.areaName = fPressEvent.areaName;
        routed.mouseMode = fPressEvent.mouseMode;
        routed.cursorType = fPressEvent.cursorType;
        XHandleElementMouseEvent(routed);
        return;
    }
    if (GUIObject* object = FindObjectAtPoint(event.point)) {
        object->XHandleMouseEvent(event);
        return;
    }
    // On the background.
    UpdateCursorAndToolTip(event, nullptr);
    if (IsPress(event) && (event.button == 1 || event.button == 3)) {
        SelectAll(false);
        InvalidateAll();
    }
    ForgetHoverPoints(nullptr);
    if (!IsPress(event))
        return;
    if (event.button == 3)
        OSShowContextMenu(event);
    else if (event.clickCount > 1)
        EditPageOptions();
}

void GPage::XScrollWheel(const GRealPoint& point, int32_t notches, bool horizontal) {
    if (fMouseDown || notches == 0)
        return;
    if (GUIObject* object = FindObjectAtPoint(point))
        object->XScrollBy(notches, horizontal);
}

void GPage::ForgetHoverPoints(const GUIObject* under) {
    // Only the object under the mouse learns the new point; it is told right after.
    for (GUIObject* object : GetUIObjectList())
        if (object != under)
            object->Message(kMsgObjectHoverReset, nullptr);
}

bool GPage::SelectOnMouseDown(GUIObject& object, const GXMouseEvent& event, bool frontLater) {
    if (!IsPress(event) || (event.button != 1 && event.button != 3))
        return false;
    if (!event.modifiers[GXMouseEvent::kShift])
        DeselectAllButOneObject(object.GetID());
    if (object.IsSelected())
        return false;
    object.SetSelected(true);
    if (frontLater)
        return true;
    LayerSelectedObjects(kMsgPageLayerFirst, false);
    return false;
}

void GPage::CloseObjectFromItsBox(uint32_t objectID) {
    if (GPageHost* host = GetPageHost())
        host->RecordUndoStep(L"IDSX_HELPEROBJECTCLOSED", false);
    // The application deletes the object (kMsgPageDeleteObject): nothing of it is touched afterwards, as its
    // own mouse handling may still be on the stack.
    uint32_t id = objectID;
    SendAppMessage(kMsgGraphHelperRemoved, &id);
    id = objectID;
    SendAppMessage(kMsgPageDeleteObject, &id);
}

void GPage::UpdateCursorAndToolTip(const GXMouseEvent& event, GUIObject* object) {
    if (!fMouseDown)
        if (GPageViewHost* views = GetPageViewHost()) {
            int32_t cursor = event.cursorType;
            if (cursor == kCursorAskElement && object != nullptr)
                cursor = object->XGetCursorType(event);
            views->SetCursorType(static_cast<uint32_t>(std::max(cursor, 0)));
        }
    // Event points are page points already; the background has no tip, and neither has a gesture
    // under way: the tip of the area it began on would follow the pointer over the page.
    SetToolTip(event.point,
               object != nullptr && !fMouseDown ? object->GetToolTipForArea(event) : std::wstring());
}

void GPage::XHandleElementMouseEvent(const GXMouseEvent& event) {
    GUIObject* object = event.responder != nullptr ? event.responder->AsPageObject() : nullptr;
    if (object == nullptr || FindChildByID(object->GetID()) != object)
        return;
    UpdateCursorAndToolTip(event, object);
    if (event.kind == GXMouseEvent::kDown)
        HideToolTip();
    // A press on an element (a constant's spin button), on a box's close box or the press of a double
    // click (the object's options) may record a step at once: the object comes to the front after it,
    // so that its Undo gives back the objects in the order before the press.
    const bool recordingPress = event.kind == GXMouseEvent::kDown && event.button == 1 &&
                                (event.clickCount > 1 || event.mouseMode == kMouseModeElement ||
                                 event.mouseMode == kMouseModeCloseBox);
    const bool toFront = SelectOnMouseDown(*object, event, recordingPress);
    ForgetHoverPoints(object);
    object->SetHoverPoint(event.point);
    const uint32_t objectID = object->GetID();
    // A dialog that shows the element in a widget of its own (a preview graph) sees every event the
    // object still stands after (a menu command or a double click may have removed it).
    const bool goOn = RunElementGesture(*object, event);
    if (FindChildByID(objectID) != object)
        return;
    if (toFront && object->IsSelected())
        LayerSelectedObjects(kMsgPageLayerFirst, false);
    if (!goOn)
        return;
    if (GXPlatformDlg* host = object->GetHostDialog())
        host->HandleHostedPageElementMouseEvent(event, object);
}

bool GPage::RunElementGesture(GUIObject& target, const GXMouseEvent& event) {
    GUIObject* object = &target;
    switch (event.kind) {
    case GXMouseEvent::kDown:
        if (event.button == 3) {
            OSShowContextMenu(event);
            return true;
        }
        // The press of a double click starts no gesture: it is the object's double click.
        if (event.clickCount > 1) {
            object->HandleDoubleClick(event);
            return true;
        }
        if (event.button != 1)
            return true;
        if (event.mouseMode == kMouseModeCloseBox) {
            CloseObjectFromItsBox(object->GetID());
            return false;
        }
        fMouseDown = true;
        fFirstMove = true;
        fPressEvent = event;
        fPressObjectID = object->GetID();
        fLastPoint = event.point;
        object->SetMouseDown(true);
        SendAppMessage(kMsgObjectEndEdit, &fPressObjectID);
        if (event.mouseMode == kMouseModeElement)
            object->XMouseDown(event);
        return true;
    case GXMouseEvent::kMove: {
        if (!fMouseDown) {
            object->XMouseHover();
            return true;
        }
        if (!ArePointsDifferent(event.point, fLastPoint))
            return true;
        int32_t mode = event.mouseMode;
        if (mode == kMouseModeElement)
            mode = object->XMouseMoveWhileDown(event, event.point, fLastPoint, fFirstMove);
        if (mode != kMouseModeElement)
            XMoveOrResizeInMouseEvent(mode, event.point, fLastPoint, GetListOfSelected(),
                                      event.modifiers[GXMouseEvent::kControl], fFirstMove);
        fFirstMove = false;
        fLastPoint = event.point;
        return true;
    }
    case GXMouseEvent::kUp:
        if (!fMouseDown)
            return true;
        object->SetMouseDown(false);
        fMouseDown = false;
        fPressObjectID = 0;
        if (event.mouseMode == kMouseModeElement)
            object->XMouseUp(event, event.point, fLastPoint);
        else
            XMoveOrResizeInMouseEvent(event.mouseMode, event.point, fLastPoint, GetListOfSelected(),
                                      event.modifiers[GXMouseEvent::kControl], false);
        fPressEvent = GXMouseEvent();
        return true;
    default:
        return true;
    }
}

void GPage::XMoveOrResizeInMouseEvent(int32_t mode, const GRealPoint& newPoint, const GRealPoint& oldPoint,
                                      const std::vector<GUIObject*>& objects, bool modifier,
                                      bool recordUndo) {
    if (!IsHandleMode(mode))
        return;
    if (recordUndo)
        if (GPageHost* host = GetPageHost())
            host->RecordUndoStep(L"IDSX_MOVEORRESIZE", false);
    const double dx = newPoint.x - oldPoint.x, dy = newPoint.y - oldPoint.y;
    if (dx == 0.0 && dy == 0.0)
        return;
    for (GUIObject* each : objects) {
        each->EndLocalEdit(true);
        if (each->IsLocked() && !(mode == kMouseModeMove && each->IsSubordinate()))
            continue;
        const bool keepAspect = modifier != each->KeepsAspectRatio();
        each->XMoveOrResizeInMouseEvent(mode, dx, dy, keepAspect);
    }
}
