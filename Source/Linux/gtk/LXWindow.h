#pragma once
// The program's drawing-surface base: a drawing area that keeps its own rectangle from its configure
// events (left = x, top = y, right = x + width, bottom = y + height, in pixels of its parent).
//
// GUI thread only.

#include "core/GRect.h"

#include <gtkmm/drawingarea.h>

class LXWindow : public Gtk::DrawingArea {
public:
    LXWindow() = default;
    ~LXWindow() override = default;

    const GRect& GetBounds() const { return m_bounds; }

    GRect m_bounds;

protected:
    bool on_configure_event(GdkEventConfigure* event) override;
};
