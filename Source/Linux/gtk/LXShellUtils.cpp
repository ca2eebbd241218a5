// Small services of the shell: small-screen layouts, icon pictures, colour conversion, widget redraws.
#include "Linux/gtk/LXShellUtils.h"

#include "Linux/gtk/LXMainWindow.h"
#include "core/GFileRef.h"
#include "core/GTextUtils_Convert.h"
#include "core/GTextUtils_Resources.h"
#include "core/GUtils.h"
#include "core/OSServices.h"

#include <cairo.h>
#include <gdkmm/pixbuf.h>
#include <gtkmm/image.h>
#include <gtkmm/widget.h>

#include <set>

// Free functions that the shell's windows call for layout choice, pictures, colours and redraws.
// They keep two things between calls, both until the program ends: the forced-layout flag and the
// set of picture paths already traced. A picture that cannot be had is traced and answered with a
// fallback, never with an exception of the loader.
bool IsSmallScreenForced() {
    static const bool forced = GetNarrowStringByKey(L"IDSX_LINUX_FORCE_SMALL_SCREEN") == "yes";
    return forced;
}

bool UseSmallScreenLayout(int32_t normalWidth, int32_t normalHeight) {
    if (IsSmallScreenForced())
        return true;
    LXMainWindow* window = LXMainWindow::Get();
    if (window == nullptr)
        return false;
    int width = 0;
    int height = 0;
    window->get_size(width, height);
    // One short side is enough: for a normal layout of 800 by 600, a main window of 1024 by 599
    // gets the small one, while exactly 800 by 600 does not.
    return width < normalWidth || height < normalHeight;
}

GXColor ColorFromGdk(const Gdk::Color& color) {
    GXColor result(color.get_red(), color.get_green(), color.get_blue());
    result.standardIndex = kCustomColor;
    return result;
}

Gdk::Color ColorToGdk(const GXColor& color) {
    Gdk::Color result;
    result.set_rgb(color.red, color.green, color.blue);
    return result;
}

void InvalidateWidget(Gtk::Widget* widget) {
    if (widget == nullptr)
        return;
    Glib::RefPtr<Gdk::Window> window = widget->get_window();
    if (!window)
        return;
    int width = 0;
    int height = 0;
    // The rectangle is in the window's own coordinates, hence 0, 0. A widget without a window of
    // its own answers its parent's here, so that whole window is redrawn.
    window->get_size(width, height);
    window->invalidate_rect(Gdk::Rectangle(0, 0, width, height), false);
}

void UnhintTextMetrics(cairo_t* cr) {
    cairo_font_options_t* options = cairo_font_options_create();
    // Starting from the surface's options keeps its antialiasing and glyph hinting; fresh options
    // would put the defaults in their place.
    cairo_surface_get_font_options(cairo_get_target(cr), options);
    cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
    cairo_set_font_options(cr, options);
    cairo_font_options_destroy(options);
}

bool LoadIconPicture(Gtk::Image& image, const std::wstring& relativePath, bool transparentBlack) {
    std::wstring folder = OSGetIconsFolder();
    // An empty folder gets no slash, so the path stays relative instead of starting at the root.
    if (!folder.empty() && folder.back() != L'/')
        folder += L'/';
    const std::wstring path = folder + relativePath;
    Glib::RefPtr<Gdk::Pixbuf> picture;
    try {
        picture = Gdk::Pixbuf::create_from_file(WideToUTF8String(path));
    } catch (const Glib::Error&) {
        picture.reset();
    }
    if (!picture) {
        // A missing or damaged picture leaves a gap; the window works without it.
        Trace(L"IMPORTANT >>>> Missing bitmap for: " + path, "LXShellUtils", "LoadIconPicture", __LINE__);
        image.clear();
        return false;
    }
    // Only pixels of exactly 0, 0, 0 turn transparent; a near black such as 1, 0, 0 stays opaque.
    if (transparentBlack)
        picture = picture->add_alpha(true, 0, 0, 0);
    image.set(picture);
    image.set_size_request(picture->get_width(), picture->get_height());
    return true;
}

std::wstring SensorPicturePath(const std::wstring& sensorIDName) {
    const std::wstring folder = OSGetIconsFolder();
    if (!sensorIDName.empty() && sensorIDName.find(L'/') == std::wstring::npos) {
        const std::wstring path = folder + L"sensor_" + sensorIDName + L".bmp";
        if (GFileRef(path).OSExists())
            return path;
        // Lists and buttons look pictures up at every refresh: one line for each name is enough.
        static std::set<std::wstring> sTraced;
        // The insertion succeeds only for a path not yet in the set, so the second lookup of the
        // same name is silent.
        if (sTraced.insert(path).second)
            Trace(L"IMPORTANT >>>> Missing bitmap for: " + path, "LXShellUtils", "SensorPicturePath",
                  __LINE__);
    } else if (!sensorIDName.empty()) {
        GTRACE(L"No picture for a sensor name with a path separator");
    }
    return folder + L"empty_sensor.png";
}
