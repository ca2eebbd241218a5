#pragma once
// Windows fitted to the screen they show on: a dialog larger than the screen's room gets its content, all but
// its button row, in a scrolled window that fits the room (content that fits the room's width but for the
// vertical bar gives the bar its right margin instead of scrolling across), and a button row wider than the
// room its buttons side by side as wide as their captions, so that its buttons stay on the screen. A window
// that sizes itself after it shows (GTK's file chooser sizes itself by the font) is made no larger than the
// room once it maps, and put within it.
//
// GUI thread only.

#include <gdk/gdk.h>

namespace Gtk {
class Dialog;
class Window;
} // namespace Gtk

class LXScreenFit {
public:
    // The room a window has on the screen it shows on: the main window's monitor, less what a window
    // manager's frame and a desktop's panels may take.
    static GdkRectangle Room(Gtk::Window& window);
    // The whole monitor the main window shows on, of the window's screen (empty without a screen).
    static GdkRectangle MainWindowMonitor(Gtk::Window& window);
    // Fits the dialog to the room now (before it shows: what it asks for is what it will get).
    static void Fit(Gtk::Dialog& dialog);
    // Fits the dialog each time it shows, and keeps it within the room once it maps.
    static void FitWhenShown(Gtk::Dialog& dialog);
    // Every dialog GTK builds itself (the file chooser, the print dialog, a message box) is made no
    // larger than the room when it shows, its content scrolled where it asks for more, and kept on it
    // wherever it is put. Once per run.
    static void KeepDialogsWithinRoom();
};
