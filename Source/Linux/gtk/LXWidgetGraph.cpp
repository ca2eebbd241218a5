// The preview-graph widget: its own GDK window, the whole graph drawn at each expose, mouse events.
#include "Linux/gtk/LXWidgetGraph.h"
#include "Linux/gtk/LXShellUtils.h"

#include "Linux/gtk/LXCairoDrawingTarget.h"
#include "page/GTemporaryObjects.h"
#include "page/draw/GXDrawingContext.h"
#include "page/draw/GXMouseEvent.h"
#include "page/graph/GUIGraph2D.h"

#include <gdkmm/general.h>

#include <memory>

namespace {
// Scale between widget pixels and the graph's units, used for the bounds and the mouse alike: 144
// pixels are 2.0 units.
constexpr double kPixelsPerUnit = 72.0;
constexpr int kDefaultSize = 50;

} // namespace

// The widget starts without a window of its own; on_realize creates one and clears the flag. The
// handler's lambda holds this, which is why the destructor has to remove it.
LXWidgetGraph::LXWidgetGraph() {
    set_flags(Gtk::NO_WINDOW);
    fMouseHandler.Attach(this, LXMouseHandler::kWidgetMode);
    fMouseHandler.SetWidgetHandler([this](SMouseEvent& event) { HandleMouseEvent(event); });
}

// The handler goes first, so no mouse event can reach the graph while it is being destroyed.
LXWidgetGraph::~LXWidgetGraph() {
    fMouseHandler.SetWidgetHandler(nullptr);
    DestroyPreviewGraph();
    fGraph = nullptr;
    fWindow.reset();
}

GUIGraph2D* LXWidgetGraph::CreateGraph(GXPlatformDlg* dialog, uint32_t graphID, uint32_t columnID,
                                       bool rightAxis) {
    // The bounds come from the requested size, not the allocated one, so a size request must be
    // set before this call: 144 by 72 pixels give 2.0 by 1.0 units.
    const Gtk::Requisition size = size_request();
    const GRect bounds(0.0, 0.0, size.width / kPixelsPerUnit, size.height / kPixelsPerUnit);
    // The widget stands for itself as the graph's host; the page layer only stores the pointer.
    fGraph = CreatePreviewGraph(graphID, columnID, rightAxis, bounds,
                                reinterpret_cast<SPlatformWidget*>(this), dialog);
    return fGraph;
}

void LXWidgetGraph::HandleMouseEvent(SMouseEvent& event) {
    event.pageX = event.windowX / kPixelsPerUnit;
    event.pageY = event.windowY / kPixelsPerUnit;
    if (fGraph == nullptr)
        return;
    // Converted only after the page position is filled in, so the record carries it: window x 36
    // arrives as 0.5.
    GXMouseEvent record = ToPageMouseEvent(event);
    fGraph->XHandleMouseEvent(record);
    fGraph->OSInvalidate();
    // The graph lies on no page, so its own invalidation reaches no view: this widget redraws it.
    queue_draw();
}

void LXWidgetGraph::on_size_request(Gtk::Requisition* requisition) {
    requisition->width = kDefaultSize;
    requisition->height = kDefaultSize;
}

// Can run before the widget is realized; then only the allocation is stored, and on_realize places
// the new window by it.
void LXWidgetGraph::on_size_allocate(Gtk::Allocation& allocation) {
    set_allocation(allocation);
    if (fWindow)
        fWindow->move_resize(allocation.get_x(), allocation.get_y(), allocation.get_width(),
                             allocation.get_height());
}

void LXWidgetGraph::on_realize() {
    // While NO_WINDOW is set, the base class gives the widget its parent's window, which
    // get_window() below hands on as the parent of the new child window.
    Gtk::Widget::on_realize();
    ensure_style();
    if (!fWindow) {
        GdkWindowAttr attributes{};
        const Gtk::Allocation allocation = get_allocation();
        attributes.x = allocation.get_x();
        attributes.y = allocation.get_y();
        attributes.width = allocation.get_width();
        attributes.height = allocation.get_height();
        attributes.event_mask = get_events() | Gdk::EXPOSURE_MASK;
        attributes.window_type = GDK_WINDOW_CHILD;
        attributes.wclass = GDK_INPUT_OUTPUT;
        fWindow = Gdk::Window::create(get_window(), &attributes, GDK_WA_X | GDK_WA_Y);
        unset_flags(Gtk::NO_WINDOW);
        set_window(fWindow);
        // Ties the window to this widget; without it GTK could not route the window's expose and
        // mouse events here.
        fWindow->set_user_data(gobj());
    }
}

void LXWidgetGraph::on_unrealize() {
    fWindow.reset();
    Gtk::Widget::on_unrealize();
}

bool LXWidgetGraph::on_expose_event(GdkEventExpose* /*event*/) {
    if (fGraph == nullptr || !fWindow)
        return true;
    // The whole graph, whatever part was exposed.
    Cairo::RefPtr<Cairo::Context> cr = fWindow->create_cairo_context();
    UnhintTextMetrics(cr->cobj());
    GXDrawingContext context;
    const Gtk::Requisition size = size_request();
    // Maps the graph's bounds onto the requested pixels. For 2.0 units on 144 pixels that is 72
    // pixels per unit, the scale the mouse conversion assumes.
    context.SetTransformation(fGraph->GetXBounds(), GRect(0.0, 0.0, size.width, size.height));
    context.SetTarget(std::make_shared<LXCairoDrawingTarget>(cr->cobj()));
    // The areas are laid out with the target and transformation already set, and before drawing.
    fGraph->ResizeElementAreas(context);
    fGraph->XDraw(context);
    // The target was built on the raw cairo pointer, so it is let go while cr still holds the
    // context.
    context.SetTarget(nullptr);
    return true;
}
