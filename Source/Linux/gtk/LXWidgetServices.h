#pragma once
// Small services on any widget.
//
// GUI thread only.

namespace Gtk {
class Widget;
}

// Queues a redraw of the widget's whole window area (without its child windows), so that GTK sends
// an expose event; nothing for none or a widget without a window yet.
void InvalidateWidget(Gtk::Widget* widget);
