#pragma once
// The seam through which a page and its elements reach the platform's view of it: the widget that
// shows the page, its tool tip, the main window's cursor and the keyboard focus.
// The platform installs its host when its main window exists; every page made while a host is
// installed gets a view at once, and the page shows, hides, redraws and finally removes it through
// the host. Without a host (headless runs, tests of the lower layers) pages have no view.
//
// GUI thread only.

#include "core/GRect.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class GPage;
struct SDeviceRect;

class GUITable;
class GXDrawingContext;
// A menu of the platform, opaque to the page layer.
struct SPlatformMenu;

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
    // Shows the text as the tool tip of the page's view, or hides the one shown.
    virtual void ShowPageViewToolTip(GPage& page, const std::wstring& text) = 0;
    virtual void HidePageViewToolTip(GPage& page) = 0;
    // The main window's cursor for a page element; an unknown type is traced and changes nothing.
    virtual void SetCursorType(uint32_t type) = 0;
    // Gives the view of the page being shown the keyboard focus.
    virtual void FocusPageView() = 0;
    // The right-button menu of that name from the menu file, built for showing; null without one.
    virtual SPlatformMenu* GetRMBMenu(const std::wstring& name) = 0;
    // Pops the menu up at the pointer for the button press being handled.
    virtual void PopUpMenu(SPlatformMenu* /*menu*/) {}
    // Pops up at the pointer a menu of the names for an axis of the graph; choosing entry n hands
    // the graph, when it still exists, the selection {axis, n} (HandlePopupSelection).
    virtual void PopUpAxisColumnMenu(uint32_t /*graphID*/, int32_t /*axis*/,
                                     const std::vector<std::wstring>& /*names*/) {}
    // Marks the rectangles (pixels of the page's view) for redrawing; false when the view cannot
    // take them yet (it has no window), so that they stay queued. By default the whole view.
    virtual bool InvalidatePageViewRects(GPage& page, const std::vector<SDeviceRect>& /*rects*/) {
        InvalidatePageView(page);
        return true;
    }
    // Redraws every marked area of the display now.
    virtual void ProcessAllUpdates() {}

    // Runs the print job of a data table's every row: the job asks the table for its page count
    // (XPrGetNumberOfPages) and has it draw each page (XPrDrawPage). Without a print job nothing is
    // printed.
    virtual void PrintTableData(GUITable& /*table*/) {}
    // The page count of a data table's print-out, planned on a measuring context; by default on the
    // context given (the current page's, set up for printing).
    virtual int32_t EstimateTablePrintPages(GUITable& table, GXDrawingContext& context);
    // Runs the work on a context set up as the page's next drawing pass on its view sets up its own,
    // with a target that measures and merges as the view's and shows nothing: what a command works
    // out ahead of the draw that follows it (for a page not shown, its drawing once shown in the
    // shown page's place). False, without running it, when the page has no view.
    virtual bool WorkOnViewContext(GPage& /*page*/, const std::function<void(GXDrawingContext&)>& /*work*/) {
        return false;
    }
};

// The installed host, or null.
GPageViewHost* GetPageViewHost();
// Installs a host (null removes it) and answers the one it replaces.
GPageViewHost* SetPageViewHost(GPageViewHost* host);
