#pragma once
// The main window's menu bar fitted to the screen's width: GTK lays a menu bar's titles out in one row
// and makes the window as wide as they ask, so that at a large desktop font the last menus and the
// window's right side would lie off a small screen. A bar wider than its monitor shows its titles in a
// smaller size of the desktop's font, the largest at which the row fits (no smaller than a floor, where
// the window's own width gives way), and in the desktop's font again once that fits. Done when the bar
// takes its style (the desktop's font changed) and when it is shown on a screen.
//
// GUI thread only.

namespace Gtk {
class MenuBar;
} // namespace Gtk

class LXMenuBarFit {
public:
    // Fits the bar now, and again whenever its style or screen changes.
    static void Follow(Gtk::MenuBar& bar);
    // Gives the bar's titles the largest size of their font at which the row fits the width.
    static void Fit(Gtk::MenuBar& bar, int width);

    // The smallest title size, in points: below it a title would no longer be read.
    static constexpr double kSmallestPoints = 6.0;
};
