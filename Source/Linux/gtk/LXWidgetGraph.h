#pragma once
// The drawing widget that shows a dialog's preview graph: a copy of a document graph kept among the
// temporary objects, drawn with the common drawing layer at 72 pixels to the page unit and fed with
// the widget's mouse events, so that it behaves as the graph does on a page. The widget owns no graph
// logic; going, it deletes every temporary object (the preview graph with them).
//
// GUI thread only.

#include "Linux/gtk/LXMouseHandler.h"

#include <gdkmm/window.h>
#include <gtkmm/widget.h>

#include <cstdint>

class GUIGraph2D;
class GXPlatformDlg;

class LXWidgetGraph : public Gtk::Widget {
public:
    LXWidgetGraph();
    ~LXWidgetGraph() override;
    LXWidgetGraph(const LXWidgetGraph&) = delete;
    LXWidgetGraph& operator=(const LXWidgetGraph&) = delete;

    // A copy of the document graph with the id, its bounds the widget's size request in page units,
    // plotting the column (on the right Y axis when asked). Null when the id names no graph.
    GUIGraph2D* CreateGraph(GXPlatformDlg* dialog, uint32_t graphID, uint32_t columnID, bool rightAxis);
    // A mouse event in pixels of the widget: its page point set, handed to the graph, which redraws.
    void HandleMouseEvent(SMouseEvent& event);
    GUIGraph2D* GetGraph() const { return fGraph; }

protected:
    void on_realize() override;
    void on_unrealize() override;
    void on_size_request(Gtk::Requisition* requisition) override;
    void on_size_allocate(Gtk::Allocation& allocation) override;
    bool on_expose_event(GdkEventExpose* event) override;

private:
    Glib::RefPtr<Gdk::Window> fWindow;
    GUIGraph2D* fGraph = nullptr; // among the temporary objects, not owned
    LXMouseHandler fMouseHandler;
};
