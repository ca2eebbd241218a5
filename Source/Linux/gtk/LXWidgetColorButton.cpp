// The colour button and its swatch.
#include "Linux/gtk/LXWidgetColorButton.h"

LXWidgetColorButton::LXWidgetColorButton() {
    // Black, no standard colour, until a dialog sets one.
    m_color.standardIndex = kCustomColor;
    m_swatch.set_size_request(32, 14);
    add(m_swatch);
    m_swatch.show();
    SetColor(m_color);
}

// The insensitive state keeps the theme's background.
void LXWidgetColorButton::SetColor(const GXColor& color) {
    m_color = color;
    Gdk::Color shown;
    shown.set_rgb(color.red, color.green, color.blue);
    m_swatch.modify_bg(Gtk::STATE_NORMAL, shown);
    m_swatch.modify_bg(Gtk::STATE_PRELIGHT, shown);
    m_swatch.modify_bg(Gtk::STATE_ACTIVE, shown);
    m_swatch.modify_bg(Gtk::STATE_SELECTED, shown);
}
