#pragma once
// A person's keyboard under Xvfb: keys pressed and released through the X server (the XTest
// extension), into whichever window has the input focus, the main loop running between them as it
// runs while a person types. Included after every other header: the X11 headers define names (None,
// Status, ...) that others use.

#include "GuiTestSupport.h"

#include <gtk/gtk.h>
#include <gtkmm/widget.h>
#include <gtkmm/window.h>

#include <X11/XKBlib.h>
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>
#include <gdk/gdkx.h>

#include <string>
#include <vector>

namespace guikeyboard {

inline Display* XDisplay() {
    return GDK_DISPLAY_XDISPLAY(gdk_display_get_default());
}

// Gives the widget's window the input focus, the pointer resting on the widget, and the widget the
// window's keyboard focus.
inline void FocusForTyping(Gtk::Widget& widget) {
    Gtk::Widget* top = widget.get_toplevel();
    if (top == nullptr || !top->get_window() || !widget.get_window())
        return;
    Display* display = XDisplay();
    int x = 0;
    int y = 0;
    gdk_window_get_origin(widget.get_window()->gobj(), &x, &y);
    const Gtk::Allocation place = widget.get_allocation();
    XTestFakeMotionEvent(display, -1, x + place.get_x() + place.get_width() / 2,
                         y + place.get_y() + place.get_height() / 2, CurrentTime);
    XSetInputFocus(display, GDK_WINDOW_XID(top->get_window()->gobj()), RevertToPointerRoot, CurrentTime);
    XSync(display, False);
    widget.grab_focus();
    RunMainLoopFor(50);
}

// Presses and releases the key of the key symbol, with the modifier key held when one is given.
inline void PressKey(KeySym symbol, KeySym modifier = NoSymbol) {
    Display* display = XDisplay();
    const KeyCode code = XKeysymToKeycode(display, symbol);
    const bool shifted = XkbKeycodeToKeysym(display, code, 0, 0) != symbol;
    const KeyCode shift = XKeysymToKeycode(display, XK_Shift_L);
    const KeyCode held = modifier != NoSymbol ? XKeysymToKeycode(display, modifier) : 0;
    if (held != 0)
        XTestFakeKeyEvent(display, held, True, CurrentTime);
    if (shifted)
        XTestFakeKeyEvent(display, shift, True, CurrentTime);
    XTestFakeKeyEvent(display, code, True, CurrentTime);
    XTestFakeKeyEvent(display, code, False, CurrentTime);
    if (shifted)
        XTestFakeKeyEvent(display, shift, False, CurrentTime);
    if (held != 0)
        XTestFakeKeyEvent(display, held, False, CurrentTime);
    XSync(display, False);
}

// The key symbol of a typed character: digits, letters and the signs of numbers and formulas.
inline KeySym SymbolOf(char c) {
    switch (c) {
    case '.':
        return XK_period;
    case '-':
        return XK_minus;
    case '+':
        return XK_plus;
    case '*':
        return XK_asterisk;
    case '/':
        return XK_slash;
    case '^':
        return XK_asciicircum;
    case '(':
        return XK_parenleft;
    case ')':
        return XK_parenright;
    case ' ':
        return XK_space;
    default:
        return static_cast<KeySym>(static_cast<unsigned char>(c));
    }
}

// One key of a typing: a character, or a key of its own (End, Home, BackSpace).
struct SKey {
    SKey(char c) : symbol(SymbolOf(c)) {}
    static SKey Special(KeySym s, KeySym m = NoSymbol) {
        SKey key(' ');
        key.symbol = s;
        key.modifier = m;
        return key;
    }
    KeySym symbol;
    KeySym modifier = NoSymbol;
};

// Types the keys one after another, the main loop running pauseMS after each.
inline void TypeKeys(const std::vector<SKey>& keys, int pauseMS) {
    for (const SKey& key : keys) {
        PressKey(key.symbol, key.modifier);
        RunMainLoopFor(pauseMS);
    }
}
inline std::vector<SKey> Keys(const std::string& text) {
    return std::vector<SKey>(text.begin(), text.end());
}

} // namespace guikeyboard
