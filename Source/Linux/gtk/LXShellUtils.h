#pragma once
// Small services of the GTK shell: the choice between normal and small-screen layouts, pictures of
// the icons folder, conversion
// between the program's colour and the GDK colour, redrawing a widget's whole window and the text
// metrics of the page's drawing.
// (The system's font families: LXPangoText.h.)
//
// GUI thread only.

#include "core/GXColor.h"

#include <gdkmm/color.h>

#include <cstdint>
#include <string>

typedef struct _cairo cairo_t;

namespace Gtk {
class Image;
class Widget;
} // namespace Gtk

// Whether the resources force the small-screen layouts (IDSX_LINUX_FORCE_SMALL_SCREEN exactly "yes"),
// worked out once.
bool IsSmallScreenForced();
// True when the small-screen layouts are forced, or the main window is narrower or lower than the
// normal layout of the window about to open as drawn (LXDialog::LayoutDrawnNumber; false without a
// main window, unless forced).
bool UseSmallScreenLayout(int32_t normalWidth, int32_t normalHeight);
// Puts the picture file (relative to the icons folder) into the image, black made transparent when
// asked, and requests the picture's size for it. A picture that does not load leaves the image empty
// and without a size request (traced); false then.
bool LoadIconPicture(Gtk::Image& image, const std::wstring& relativePath, bool transparentBlack);
// The picture file of a sensor of the catalogue: its own ("sensor_" and its ID name, ".bmp", in the
// icons folder) where there is one, else the empty socket's, the one picture of every sensor without
// its own. A name without a picture is traced once, not at every lookup; a name holding a path
// separator names no picture.
std::wstring SensorPicturePath(const std::wstring& sensorIDName);
// The GDK colour's components as a custom colour.
GXColor ColorFromGdk(const Gdk::Color& color);
Gdk::Color ColorToGdk(const GXColor& color);
// Invalidates the whole window of a realized widget, so that it is exposed again; nothing for a null
// or unrealized widget.
void InvalidateWidget(Gtk::Widget* widget);
// Text is measured without hinted metrics, so that a page lays out alike on screen, off screen and
// in print (and a preview graph's labels fall where the graph measured them); the glyphs themselves
// keep the screen's antialiasing and hinting.
void UnhintTextMetrics(cairo_t* cr);
