#pragma once
// A button that shows one colour record as a swatch. The dialog that owns it decides what a click
// does; the button only holds and shows the colour.

#include "core/GXColor.h"

#include <gtkmm/button.h>
#include <gtkmm/eventbox.h>

class LXWidgetColorButton : public Gtk::Button {
public:
    LXWidgetColorButton();

    const GXColor& GetColor() const { return m_color; }
    void SetColor(const GXColor& color);

    GXColor m_color;

private:
    Gtk::EventBox fSwatch;
};
