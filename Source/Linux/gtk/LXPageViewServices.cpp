// The page elements' cursor and focus requests on GTK.
#include "Linux/gtk/LXPageViewServices.h"

#include "Linux/LXWindowServices.h"
#include "core/GUtils.h"

#include <gtkmm/widget.h>

#include <string>

void LXPageViewServices::SetCursorType(uint32_t type) {
    // Without window services the request is dropped silently; only a type the window refuses is
    // traced.
    if (LXWindowServices* window = GetWindowServices(); window && !window->SetCursorType(type))
        GTRACE(L"Unknown cursor type " + std::to_wstring(type) + L"; the cursor stays as it was.");
}

void LXPageViewServices::FocusPageView() {
    if (m_pageView)
        m_pageView->grab_focus();
}

LXPageViewServices& ShellPageViewServices() {
    // Built at the first call and shared by all callers, so a page view named through one call is
    // seen by the others.
    static LXPageViewServices services;
    return services;
}
