// The page's right-button menus: the menu of the object under the mouse, the column menu of a
// Cartesian graph's axis title, or the page's own.
#include "page/GPage.h"

#include "core/GTextUtils_Resources.h"
#include "page/GPageViewHost.h"
#include "page/GUIObject.h"
#include "page/graph/GUIGraphCartesian.h"

void GPage::OSShowContextMenu(const GXMouseEvent& event) {
    GPageViewHost* views = GetPageViewHost();
    if (views == nullptr)
        return;
    GUIObject* object = event.responder != nullptr ? event.responder->AsPageObject() : nullptr;
    // The axis titles lie under the axes' drop targets, which take the mouse there: the strip decides.
    if (auto* graph = dynamic_cast<GUIGraphCartesian*>(object);
        graph != nullptr && !event.modifiers[GXMouseEvent::kControl]) {
        const int32_t axis = graph->AxisTitleAtPoint(graph->PageToLocalPoint(event.point));
        if (axis >= 0) {
            graph->OSShowAxisColumnMenu(axis);
            return;
        }
    }
    if (SPlatformMenu* menu = object != nullptr ? object->OSGetRMBMenu() : OSGetContextMenu())
        views->PopUpMenu(menu);
}

SPlatformMenu* GPage::OSGetContextMenu() {
    GPageViewHost* views = GetPageViewHost();
    return views != nullptr ? views->GetRMBMenu(GetStringByKey(L"IDSX_RMB_PAGE")) : nullptr;
}
