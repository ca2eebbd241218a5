// The main window's page views behind the pages' view hooks.
#include "Linux/gtk/LXPageViews.h"

#include "Linux/LXWindowServices.h"
#include "Linux/gtk/LXCairoDrawingTarget.h"
#include "Linux/gtk/LXMainWindow.h"
#include "Linux/gtk/LXMenuManager.h"
#include "Linux/gtk/LXPage.h"
#include "Linux/gtk/LXShellUtils.h"
#include "core/GObjectRegistry.h"
#include "core/GTextUtils_Convert.h"
#include "core/GUtils.h"
#include "page/GPageRedrawQueue.h"

#include "page/GPage.h"
#include "page/GUIObject.h"
#include "page/draw/GXDrawingContext.h"
#include "page/table/GUITable.h"

#include <gtkmm/container.h>
#include <gtkmm/menu.h>

#include <cmath>

// Installs itself as the pages' view host on construction and keeps the host it replaced, which
// the destructor puts back.
LXPageViews::LXPageViews(std::function<void(Gtk::Widget&)> pack)
    : fPack(std::move(pack)), fPreviousHost(SetPageViewHost(this)) {}

LXPageViews::~LXPageViews() {
    // Puts the earlier host back only if this one is still installed; a host set later stays in
    // place.
    if (GetPageViewHost() == this)
        SetPageViewHost(fPreviousHost);
    // DestroyPageView erases the entry, so the loop takes the first one afresh each time and ends
    // when the map is empty. The cast is needed because the keys are const pointers; the page
    // serves only as a key.
    while (!fViews.empty())
        DestroyPageView(*const_cast<GPage*>(fViews.begin()->first));
}

void LXPageViews::CreatePageView(GPage& page) {
    if (fViews.count(&page) != 0)
        return;
    auto* view = new LXPage();
    view->SetPage(&page);
    // Recorded before packing, so that a lookup made while the view is being packed already finds
    // it. The map's entry stands for ownership: DestroyPageView deletes the view.
    fViews[&page] = view;
    if (fPack)
        fPack(*view);
}

void LXPageViews::DestroyPageView(GPage& page) {
    const auto found = fViews.find(&page);
    if (found == fViews.end())
        return;
    LXPage* view = found->second;
    // The entry goes first, so that nothing run by the removal or the deletion can still look up
    // the dying view.
    fViews.erase(found);
    if (Gtk::Container* parent = view->get_parent())
        parent->remove(*view);
    delete view;
}

void LXPageViews::ShowPageView(GPage& page) {
    if (LXPage* view = GetPageView(&page))
        view->show();
}

void LXPageViews::HidePageView(GPage& page) {
    if (LXPage* view = GetPageView(&page))
        view->hide();
}

void LXPageViews::InvalidatePageView(GPage& page) {
    if (LXPage* view = GetPageView(&page))
        view->InvalidateNow();
}

bool LXPageViews::InvalidatePageViewRects(GPage& page, const std::vector<SDeviceRect>& rects) {
    LXPage* view = GetPageView(&page);
    // A view has no GDK window until it is realized. The answer false then tells the caller that
    // no rectangle was marked.
    Glib::RefPtr<Gdk::Window> window = view != nullptr ? view->get_window() : Glib::RefPtr<Gdk::Window>();
    if (!window)
        return false;
    // The rectangles are in pixels of the view's window, and the last argument leaves child
    // windows out. An empty list marks nothing and still answers true.
    for (const SDeviceRect& r : rects)
        window->invalidate_rect(Gdk::Rectangle(r.x, r.y, r.width, r.height), false);
    return true;
}

void LXPageViews::ProcessAllUpdates() {
    // Runs the waiting exposes of all the program's GDK windows at once, so
    // LXPage::on_expose_event can run inside this call.
    gdk_window_process_all_updates();
}

LXPage* LXPageViews::GetPageView(const GPage* page) const {
    const auto found = fViews.find(page);
    return found == fViews.end() ? nullptr : found->second;
}

GRect LXPageViews::GetPageViewRect(const GPage& page) const {
    const LXPage* view = GetPageView(&page);
    if (view == nullptr)
        return GRect();
    // A view not yet given its place (GTK's first rectangle of one pixel) has no shape to lay a page
    // out in: the page waits for the view's own size.
    const GRect& bounds = view->GetBounds();
    if (bounds.GetWidth() <= 1.0 || bounds.GetHeight() <= 1.0)
        return GRect();
    // Each edge is cut toward zero on its own, so the width can change: 10.6 to 510.4 is 499.8
    // wide and becomes 10 to 510, which is 500.
    return GRect(std::trunc(bounds.left), std::trunc(bounds.top), std::trunc(bounds.right),
                 std::trunc(bounds.bottom));
}

GIntRect LXPageViews::GetShownViewScreenRect() const {
    for (const auto& [page, view] : fViews) {
        if (!view->is_visible() || !view->get_mapped())
            continue;
        Gtk::Widget* top = view->get_toplevel();
        const Glib::RefPtr<Gdk::Window> window =
            top != nullptr ? top->get_window() : Glib::RefPtr<Gdk::Window>();
        int x = 0, y = 0, originX = 0, originY = 0;
        if (!window || !view->translate_coordinates(*top, 0, 0, x, y))
            continue;
        // The view's place in its top-level window is added to that window's screen origin. With
        // the origin at (100, 50) and a view of 500 by 300 at (0, 30), the result runs from (100,
        // 80) to (600, 380).
        window->get_origin(originX, originY);
        const Gtk::Allocation area = view->get_allocation();
        // A view still at GTK's first size of one pixel is passed over and the next one tried; if
        // none fits, the rectangle is empty.
        if (area.get_width() <= 1 || area.get_height() <= 1)
            continue;
        return GIntRect(originX + x, originY + y, originX + x + area.get_width(),
                        originY + y + area.get_height());
    }
    return GIntRect();
}

void LXPageViews::ShowPageViewToolTip(GPage& page, const std::wstring& text) {
    if (LXPage* view = GetPageView(&page)) {
        // Setting the text also turns the tooltip on again after HidePageViewToolTip. The query
        // then shows it without waiting for the pointer to move.
        view->set_tooltip_text(WideToUTF8String(text));
        view->trigger_tooltip_query();
    }
}

void LXPageViews::HidePageViewToolTip(GPage& page) {
    if (LXPage* view = GetPageView(&page))
        view->set_has_tooltip(false);
}

void LXPageViews::SetCursorType(uint32_t type) {
    if (LXWindowServices* window = GetWindowServices(); window && !window->SetCursorType(type))
        GTRACE(L"Unknown cursor type " + std::to_wstring(type) + L"; the cursor stays as it was.");
}

void LXPageViews::FocusPageView() {
    // The first view with its visible flag set takes the focus; unlike in GetShownViewScreenRect,
    // it need not be mapped.
    for (const auto& [page, view] : fViews)
        if (view->get_visible()) {
            view->grab_focus();
            return;
        }
}

// The page layer holds a GTK menu as an opaque pointer: the two casts below are the only ones.
SPlatformMenu* LXPageViews::GetRMBMenu(const std::wstring& name) {
    if (gMenuManager == nullptr)
        return nullptr;
    return reinterpret_cast<SPlatformMenu*>(gMenuManager->RMBMenuByName(name));
}

void LXPageViews::PopUpMenu(SPlatformMenu* menu) {
    // The 3 names the right button as the one that opened the menu, which GTK needs to treat its
    // release properly. A null menu is ignored.
    if (Gtk::Menu* gtkMenu = ToGtkMenu(menu))
        gtkMenu->popup(3, gtk_get_current_event_time());
}

void LXPageViews::PopUpAxisColumnMenu(uint32_t graphID, int32_t axis,
                                      const std::vector<std::wstring>& names) {
    if (gMenuManager != nullptr && !names.empty())
        gMenuManager->PopupAxisMenu(graphID, axis, names);
}

Gtk::Menu* ToGtkMenu(SPlatformMenu* menu) {
    // Valid only for pointers that GetRMBMenu cast from a Gtk::Menu; going back to exactly that
    // type restores the same address.
    return reinterpret_cast<Gtk::Menu*>(menu);
}

void LXPageViews::PrintTableData(GUITable& table) {
    if (LXMainWindow* window = LXMainWindow::Get())
        window->PrintTable(&table);
}

int32_t LXPageViews::EstimateTablePrintPages(GUITable& table, GXDrawingContext& context) {
    // One pixel is enough, because the surface is there only to give the text and layout
    // measurements a cairo context.
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 1, 1);
    cairo_t* cr = cairo_create(surface);
    int32_t pages = 0;
    {
        // A copy, so the caller's context keeps its own target. The block makes the copy and its
        // target end before the cairo context they use is destroyed.
        GXDrawingContext measuring = context;
        measuring.SetTarget(std::make_shared<LXCairoDrawingTarget>(cr));
        pages = table.EstimatePrintedPages(measuring);
    }
    cairo_destroy(cr);
    cairo_surface_destroy(surface);
    return pages;
}

// Prepares a context as the expose pass does and lends it to the work, which must not keep it
// after returning. False means the work was not called.
bool LXPageViews::WorkOnViewContext(GPage& page, const std::function<void(GXDrawingContext&)>& work) {
    LXPage* view = GetPageView(&page);
    const GRect logical = page.GetPageBounds();
    if (view == nullptr || logical.IsEmpty() || !work)
        return false;
    // The view's drawing pass: the page stretched onto the view's pixels from (0, 0). A page not
    // shown is drawn next where the shown page's view stands, at that view's size.
    GRect shape = view->GetBounds();
    // If the page's view is hidden and another of 900 by 600 is visible, the page is mapped onto
    // 900 by 600. With no view visible, its own bounds stay in use.
    if (!view->is_visible())
        for (const auto& [other, otherView] : fViews)
            if (otherView->is_visible()) {
                shape = otherView->GetBounds();
                break;
            }
    const GRect device(0.0, 0.0, shape.GetWidth(), shape.GetHeight());
    if (device.IsEmpty())
        return false;
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 1, 1);
    cairo_t* cr = cairo_create(surface);
    UnhintTextMetrics(cr);
    {
        // Mapping and target are set on a copy, leaving the page's own context as its last drawing
        // pass left it. These settings must match those in LXPage::on_expose_event, or results
        // worked out here would differ from what is drawn.
        GXDrawingContext context = page.GetDrawingContext();
        context.SetTransformation(logical, device);
        context.SetTarget(std::make_shared<LXCairoDrawingTarget>(cr));
        context.SetElementOrigin(GRealPoint(0.0, 0.0));
        context.SetOutputResolution(72);
        context.SetOnScreen(true);
        context.SetUpdateRect(GRect());
        work(context);
    }
    cairo_destroy(cr);
    cairo_surface_destroy(surface);
    return true;
}
