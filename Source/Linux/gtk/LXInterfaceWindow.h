#pragma once
// The base of the sensor-setup windows: a tool window that belongs to one sensor-setup window logic
// (which made it and deletes it) and shows that logic's source. Show refreshes the controls before
// the window appears, so a window shown after a while without refreshes never shows stale values.
// The window's close box (and Escape) hides it, as the Hide command of its logic does; it comes back
// when it is shown again.
//
// The window's place is its frame's: the top left of the window manager's frame around it (of the
// window itself without a window manager) and its size with that frame, so that windows put side by
// side by their frames stand side by side on the screen, and a frame read and given back leaves the
// window where it was.
//
// GUI thread only.

#include "Linux/gtk/LXUtilityWindow.h"
#include "core/GIntRect.h"

namespace Gtk {
class Button;
class Fixed;
} // namespace Gtk

class GKDXInterface;

class LXInterfaceWindow : public LXUtilityWindow {
public:
    // The logic is not owned; it outlives the window.
    explicit LXInterfaceWindow(GKDXInterface& logic);
    ~LXInterfaceWindow() override;

    GKDXInterface& GetInterface() const { return fLogic; }

    // UpdateControls, then shows the window.
    void Show() override;
    // The Help button: the logic opens its family's help page.
    void OnHelpButton();

    // The frame on the screen (left, top, right, bottom in pixels). A hidden window has the frame
    // it had when it was last shown, at the place it will show at.
    GIntRect GetFrameRect();
    // Puts the frame's top left at the rectangle's and gives the window the rectangle's size less
    // the frame's, as far as the whole frame stays within the work area of the main window's
    // monitor. A rectangle of no size moves the window only.
    void SetFrameRect(const GIntRect& frame);

protected:
    // Hides the window through its logic; the window stays, for the next show.
    bool on_delete_event(GdkEventAny* event) override;
    // The stock Help button at its "_X", "_Y", as high as the buttons of its row, entered as 2153: it
    // runs OnHelpButton. The area's other controls come first.
    void AddHelpButton(Gtk::Fixed& area, Gtk::Button& help);
    // The layout area takes the layout's "_H" whole: every button stands on it, and the dialog's own
    // button row is taken away.
    void EndLayout();

private:
    // What the window manager's frame adds to the window's width and height, measured while the
    // window is shown and kept for the times it is hidden.
    void MeasureFrame();

    GKDXInterface& fLogic;
    int fFrameWidth = 0;
    int fFrameHeight = 0;
};
