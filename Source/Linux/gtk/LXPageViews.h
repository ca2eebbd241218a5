#pragma once
// The page views of the main window: the platform's host behind the pages' view hooks. A page made
// while it exists gets an LXPage, linked to it both ways and packed (hidden) into the main window's
// box by the packing function the main window gives; showing and hiding the page shows and hides its
// view, the redraw queue's rectangles are handed to the view's GDK window, and a page that goes
// removes its view from the box and deletes it.
//
// The main window makes one when its box exists and deletes it before the box goes; it installs
// itself as the page-view host for its lifetime.
//
// GUI thread only.

#include "core/GIntRect.h"
#include "page/GPageViewHost.h"

#include <functional>
#include <map>

class LXPage;

namespace Gtk {
class Menu;
class Widget;
} // namespace Gtk

// The GTK menu behind a platform menu of the page layer.
Gtk::Menu* ToGtkMenu(SPlatformMenu* menu);

class LXPageViews : public GPageViewHost {
public:
    // pack puts a new view into the main window's box (expanding).
    explicit LXPageViews(std::function<void(Gtk::Widget&)> pack);
    // Removes and deletes the views still held.
    ~LXPageViews() override;
    LXPageViews(const LXPageViews&) = delete;
    LXPageViews& operator=(const LXPageViews&) = delete;

    void CreatePageView(GPage& page) override;
    void DestroyPageView(GPage& page) override;
    void ShowPageView(GPage& page) override;
    void HidePageView(GPage& page) override;
    void InvalidatePageView(GPage& page) override;
    // Each rectangle on the view's GDK window, without its child windows; false without a window.
    bool InvalidatePageViewRects(GPage& page, const std::vector<SDeviceRect>& rects) override;
    // gdk_window_process_all_updates.
    void ProcessAllUpdates() override;
    GRect GetPageViewRect(const GPage& page) const override;
    // The shown view's rectangle on the screen; empty while none shows on a mapped window.
    GIntRect GetShownViewScreenRect() const;
    void ShowPageViewToolTip(GPage& page, const std::wstring& text) override;
    void HidePageViewToolTip(GPage& page) override;
    // The cursor goes to the main window.
    void SetCursorType(uint32_t type) override;
    // The focus goes to the view that is showing, when there is one.
    void FocusPageView() override;
    // The menu manager's right-button menu of that name.
    SPlatformMenu* GetRMBMenu(const std::wstring& name) override;
    void PopUpMenu(SPlatformMenu* menu) override;
    // The menu manager's axis column menu, popped up for no button (it opens from a click already
    // handled); a choice goes to the graph found again by its ID.
    void PopUpAxisColumnMenu(uint32_t graphID, int32_t axis, const std::vector<std::wstring>& names) override;
    // The main window's print operation for the table.
    void PrintTableData(GUITable& table) override;
    // Planned on a small cairo image: the page's own context draws only while its view is exposed.
    int32_t EstimateTablePrintPages(GUITable& table, GXDrawingContext& context) override;
    // On a small cairo image, with the view's mapping, resolution and text metrics.
    bool WorkOnViewContext(GPage& page, const std::function<void(GXDrawingContext&)>& work) override;

    // The page's view, or null.
    LXPage* GetPageView(const GPage* page) const;
    size_t GetViewCount() const { return fViews.size(); }

private:
    std::function<void(Gtk::Widget&)> fPack;
    std::map<const GPage*, LXPage*> fViews;
    GPageViewHost* fPreviousHost = nullptr;
};
