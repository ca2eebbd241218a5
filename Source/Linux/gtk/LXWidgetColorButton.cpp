// The colour button and its swatch.
#include "Linux/gtk/LXWidgetColorButton.h"

LXWidgetColorButton::LXWidgetColorButton() {
    fSwatch.set_size_request(32, 14);
    add(fSwatch);
    fSwatch.show();
    SetColor(m_color);
}

void LXWidgetColorButton::SetColor(const GXColor& color) {
    m_color = color;
    Gdk::Color shown;
    shown.set_rgb(color.red, color.green, color.blue);
    fSwatch.modify_bg(Gtk::STATE_NORMAL, shown);
    fSwatch.modify_bg(Gtk::STATE_PRELIGHT, shown);
    fSwatch.modify_bg(Gtk::STATE_ACTIVE, shown);
}
