// The dialog base's fit to the desktop: the layouts scaled to the desktop's font, and the window fitted
// to the screen as it shows (LXScreenFit).
#include "Linux/gtk/dialogs/LXDialog.h"

#include "Linux/gtk/LXScreenFit.h"

#include <pango/pango-font.h>

#include <cmath>

namespace {

// The resolution the layouts were drawn at, and a desktop's where it names none.
constexpr double kLayoutDotsPerInch = 96.0;

// The desktop font's size in pixels: its points at the desktop's resolution, or its own pixels.
double DesktopFontPixels() {
    GtkSettings* settings = gtk_settings_get_default();
    if (settings == nullptr)
        return 0.0;
    gchar* name = nullptr;
    gint dpi = -1;
    g_object_get(settings, "gtk-font-name", &name, "gtk-xft-dpi", &dpi, nullptr);
    if (name == nullptr)
        return 0.0;
    PangoFontDescription* font = pango_font_description_from_string(name);
    g_free(name);
    const double size = double(pango_font_description_get_size(font)) / PANGO_SCALE;
    const bool pixels = pango_font_description_get_size_is_absolute(font);
    pango_font_description_free(font);
    // The X resolution in 1024ths of a dot per inch; -1 where the desktop sets none.
    const double dotsPerInch = dpi > 0 ? dpi / 1024.0 : kLayoutDotsPerInch;
    return pixels ? size : size * dotsPerInch / 72.0;
}

} // namespace

double LXDialog::LayoutScale() {
    const double drawnFor = kLayoutFontPoints * kLayoutDotsPerInch / 72.0;
    const double pixels = DesktopFontPixels();
    return std::isfinite(pixels) && pixels > drawnFor ? pixels / drawnFor : 1.0;
}

int32_t LXDialog::ComboHeight() {
    return int32_t(std::trunc(kComboHeight * LayoutScale()));
}

void LXDialog::on_show() {
    LXScreenFit::Fit(*this);
    Gtk::Dialog::on_show();
}
