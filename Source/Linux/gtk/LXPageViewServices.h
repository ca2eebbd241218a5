#pragma once
// The page elements' cursor and focus requests on GTK: the cursor goes to the main window, the focus
// to the page view's drawing widget once the shell has named it.
//
// GUI thread only.

#include "page/GXPageViewServices.h"

namespace Gtk {
class Widget;
}

class LXPageViewServices : public GXPageViewServices {
public:
    // Unknown cursor types are traced and leave the cursor as it was.
    void SetCursorType(uint32_t type) override;
    void FocusPageView() override;

    // The drawing widget of the page being shown (not owned), or none.
    Gtk::Widget* m_pageView = nullptr;
};

// The shell's one instance, which InstallShellResponders installs.
LXPageViewServices& ShellPageViewServices();
