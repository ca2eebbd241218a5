// The colour button and its swatch.
#include "Linux/gtk/LXWidgetColorButton.h"

LXWidgetColorButton::LXWidgetColorButton() {
    // Black, no standard colour, until a dialog sets one.
    m_color.standardIndex = kCustomColor;
    fSwatch.set_size_request(32, 14);
    add(fSwatch);
    fSwatch.show();
    SetColor(m_color);
}

// The insensitive state keeps the theme's background.
void LXWidgetColorButton::SetColor(const GXColor& color) {
    m_color = color;
    Gdk::Color shown;
    shown.set_rgb(color.red, color.green, color.blue);
    fSwatch.modify_bg(Gtk::STATE_NORMAL, shown);
    fSwatch.modify_bg(Gtk::STATE_PRELIGHT, shown);
    fSwatch.modify_bg(Gtk::STATE_ACTIVE, shown);
    fSwatch.modify_bg(Gtk::STATE_SELECTED, shown);
}
