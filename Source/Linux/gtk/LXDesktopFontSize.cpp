// A desktop font of no size given GTK's own default size (LXDesktopFontSize.h).
#include "Linux/gtk/LXDesktopFontSize.h"

#include <gtk/gtk.h>
#include <pango/pango-font.h>

namespace {

// Serves as both the widget path and the class path of the lookup, so a label's style is found
// without building a window.
const char kLabelPath[] = "GtkWindow.GtkVBox.GtkLabel";

} // namespace

std::string LXDesktopFontSize::GivenFont() {
    GtkSettings* settings = gtk_settings_get_default();
    if (settings == nullptr)
        return std::string();
    GtkStyle* style = gtk_rc_get_style_by_paths(settings, kLabelPath, kLabelPath, GTK_TYPE_LABEL);
    std::string font;
    if (style != nullptr && style->font_desc != nullptr) {
        gchar* given = pango_font_description_to_string(style->font_desc);
        font = given != nullptr ? given : "";
        g_free(given);
    } else {
        // With no style font the setting's name is used; g_object_get hands over a copy, which is
        // freed here.
        gchar* name = nullptr;
        g_object_get(settings, "gtk-font-name", &name, nullptr);
        font = name != nullptr ? name : "";
        g_free(name);
    }
    return font;
}

// Reads the label font and overrides it only when its size is 0: "Sans 0" becomes "Sans 10", while
// "Sans 12" is left alone and gives false.
bool LXDesktopFontSize::GiveASize() {
    const std::string given = GivenFont();
    if (given.empty())
        return false;
    PangoFontDescription* font = pango_font_description_from_string(given.c_str());
    const bool sized = pango_font_description_get_size(font) > 0;
    // The family belongs to the description, so it is copied into name before the description is
    // freed.
    const char* family = pango_font_description_get_family(font);
    // Quotes and backslashes would end the style's text: a family never needs them.
    std::string name;
    for (const char* c = family != nullptr ? family : ""; *c != '\0'; ++c)
        if (*c != '"' && *c != '\\')
            name.push_back(*c);
    pango_font_description_free(font);
    if (sized)
        return false;
    if (name.empty())
        name = "Sans";
    // The "highest" priority lets this style win over the theme's own font_name.
    const std::string rc = "style \"dp-desktop-font-size\" { font_name = \"" + name + " " +
                           std::to_string(kDefaultPoints) +
                           "\" }\nwidget \"*\" style : highest \"dp-desktop-font-size\"\n";
    gtk_rc_parse_string(rc.c_str());
    // Widgets that already have a style look it up again only after this reset.
    gtk_rc_reset_styles(gtk_settings_get_default());
    return true;
}
