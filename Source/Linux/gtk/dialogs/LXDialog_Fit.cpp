// The dialog base's fit to the desktop: the layouts scaled to the font its labels are given, and the window
// fitted to the screen as it shows (LXScreenFit), its controls' mnemonics unique (LXDialogMnemonics).
#include "Linux/gtk/dialogs/LXDialog.h"

#include "Linux/gtk/LXScreenFit.h"
#include "Linux/gtk/dialogs/LXDialogMnemonics.h"

#include <gtkmm/comboboxtext.h>
#include <pango/pango-font.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

namespace {

// The resolution the layouts were drawn at (an X server's own where the desktop names none).
constexpr double kLayoutDotsPerInch = 100.0;
// A desktop's resolution where it names none.
constexpr double kDefaultDotsPerInch = 96.0;
// A font within this much of the one the layouts were drawn for keeps them as drawn.
constexpr double kScaleTolerance = 0.01;

// The font a dialog's labels are given and the desktop's resolution (in 1024ths of a dot per inch, -1
// for none). A theme's gtkrc style gives it as well as the desktop's font name does ("gtk-font-name"
// is then only the font of widgets no style names), so it is read from the style a label in a window
// takes: the style's own font, or the desktop's where no style names one.
std::pair<std::string, int> DesktopFont() {
    GtkSettings* settings = gtk_settings_get_default();
    if (settings == nullptr)
        return {std::string(), -1};
    gchar* name = nullptr;
    gint dpi = -1;
    g_object_get(settings, "gtk-font-name", &name, "gtk-xft-dpi", &dpi, nullptr);
    std::string font = name != nullptr ? name : "";
    g_free(name);
    static const char kLabelPath[] = "GtkWindow.GtkVBox.GtkFixed.GtkLabel";
    GtkStyle* style = gtk_rc_get_style_by_paths(settings, kLabelPath, kLabelPath, GTK_TYPE_LABEL);
    if (style != nullptr && style->font_desc != nullptr) {
        gchar* given = pango_font_description_to_string(style->font_desc);
        font = given != nullptr ? given : font;
        g_free(given);
    }
    return {font, dpi};
}

// The desktop font's size in pixels: its points at the desktop's resolution, or its own pixels; 0 for
// a font of no size.
double DesktopFontPixels() {
    const auto [name, dpi] = DesktopFont();
    if (name.empty())
        return 0.0;
    PangoFontDescription* font = pango_font_description_from_string(name.c_str());
    const double size = double(pango_font_description_get_size(font)) / PANGO_SCALE;
    const bool pixels = pango_font_description_get_size_is_absolute(font);
    pango_font_description_free(font);
    const double dotsPerInch = dpi > 0 ? dpi / 1024.0 : kDefaultDotsPerInch;
    return pixels ? size : size * dotsPerInch / 72.0;
}

} // namespace

double LXDialog::LayoutScale() {
    const double drawnFor = kLayoutFontPoints * kLayoutDotsPerInch / 72.0;
    const double pixels = DesktopFontPixels();
    if (!std::isfinite(pixels) || pixels <= drawnFor * (1.0 + kScaleTolerance))
        return 1.0;
    // Kept to six places, so that a size the font makes exactly 1.6 times as large truncates as such.
    return std::round(pixels / drawnFor * 1e6) / 1e6;
}

int32_t LXDialog::ComboHeight() {
    // A pop-up's own height at the desktop's font, where its text needs more than the layouts give;
    // worked out again when the font changes.
    static std::pair<std::string, int> measuredFor;
    static int natural = 0;
    const std::pair<std::string, int> font = DesktopFont();
    if (font != measuredFor || natural == 0) {
        Gtk::ComboBoxText probe;
        probe.append_text("Xg");
        probe.set_active(0);
        natural = probe.size_request().height;
        measuredFor = font;
    }
    return std::max(int32_t(std::trunc(kComboHeight * LayoutScale())), int32_t(natural));
}

void LXDialog::on_show() {
    LXDialogMnemonics::Assign(*this);
    LXScreenFit::Fit(*this);
    Gtk::Dialog::on_show();
}
