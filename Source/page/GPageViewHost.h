#pragma once
// The seam through which a page reaches the platform's view of it: the widget that shows the page.
// The platform installs its host when its main window exists; every page made while a host is
// installed gets a view at once, and the page shows, hides, redraws and finally removes it through
// the host. Without a host (headless runs, tests of the lower layers) pages have no view.
//
// GUI thread only.

#include "core/GRect.h"

class GPage;

class GPageViewHost {
public:
    virtual ~GPageViewHost() = default;
    // Makes the page's view and links page and view; the view starts hidden.
    virtual void CreatePageView(GPage& page) = 0;
    // Removes the page's view, when it has one; the page is not touched.
    virtual void DestroyPageView(GPage& page) = 0;
    virtual void ShowPageView(GPage& page) = 0;
    virtual void HidePageView(GPage& page) = 0;
    // The whole view is redrawn at the next chance the main loop gives.
    virtual void InvalidatePageView(GPage& page) = 0;
    // The rectangle of the page's view in its window, in whole pixels; empty without a view.
    virtual GRect GetPageViewRect(const GPage& page) const = 0;
};

// The installed host, or null.
GPageViewHost* GetPageViewHost();
// Installs a host (null removes it) and answers the one it replaces.
GPageViewHost* SetPageViewHost(GPageViewHost* host);
