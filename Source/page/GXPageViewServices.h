#pragma once
// What page elements ask of the platform's page view: the main window's cursor and the keyboard
// focus. The shell installs its services; without them (headless runs) nothing happens.
//
// GUI thread only.

#include <cstdint>

class GXPageViewServices {
public:
    virtual ~GXPageViewServices() = default;
    virtual void SetCursorType(uint32_t type) = 0;
    // Gives the drawing window of the current page the keyboard focus, when there is one.
    virtual void FocusPageView() = 0;
};

// The installed services, or null.
GXPageViewServices* GetPageViewServices();
// Installs services (null removes them) and answers the ones they replace.
GXPageViewServices* SetPageViewServices(GXPageViewServices* services);
