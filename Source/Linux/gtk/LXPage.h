#pragma once
// The drawing area that shows one page of the document (the native view of a GPage).
//
// Every expose redraws the whole page, whatever area was exposed: the page rectangle is stretched onto
// the view (x and y each on its own), and the page and its visible objects draw through the page's
// drawing context on a cairo context of the view's window. Mouse events reach the page through the
// embedded mouse handler, converted to page coordinates, and so do wheel turns, but not while a modal dialog
// runs or the main window blocks the mouse. The arrow, editing and navigation keys become key codes (message
// 595) for the selected objects of the current page; with nothing selected a key does nothing.
//
// Pages make, show, hide, redraw and remove their views through LXPageViews, which the main window
// owns and which packs each new view into the main window's box.
//
// GUI thread only.

#include "Linux/gtk/LXMouseHandler.h"
#include "Linux/gtk/LXWindow.h"

#include <cstdint>

class GPage;

class LXPage : public LXWindow {
public:
    // Asks for 500 by 300 pixels and takes the keyboard focus; no page yet.
    LXPage();
    // The page is not touched.
    ~LXPage() override;
    LXPage(const LXPage&) = delete;
    LXPage& operator=(const LXPage&) = delete;

    GPage* GetPage() const { return m_page; }
    void SetPage(GPage* page) { m_page = page; }
    LXMouseHandler& GetMouseHandler() { return m_mouseHandler; }

    // The whole view is redrawn at the next expose.
    void InvalidateNow();
    // The page key code of a GDK key value with the modifier state; 0 for keys without one. Ctrl+Home
    // and Ctrl+End have codes of their own.
    static int32_t KeyCodeOf(uint32_t keyval, uint32_t state = 0);
    // Sends the key's code (kMsgPageKey) when the current page has a selection; always true.
    bool OnKeyPress(GdkEventKey* event);
    // The mouse dispatch: fills in the page position and hands the event to the page.
    void HandleMouseEvent(SMouseEvent& event);
    // A wheel turn: one notch up, down, left or right for the object under the pointer; always true.
    bool OnScroll(GdkEventScroll* event);
    // Window pixels to page units with the drawing context's current mapping.
    void WindowToPage(double x, double y, double& pageX, double& pageY) const;

    GPage* m_page = nullptr;

protected:
    bool on_expose_event(GdkEventExpose* event) override;
    bool on_configure_event(GdkEventConfigure* event) override;

private:
    LXMouseHandler m_mouseHandler;
};
