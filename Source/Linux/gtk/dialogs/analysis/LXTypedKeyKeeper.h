#pragma once
// Keeps what a person types into a window's field while long work holds the window. The hold greys
// the window, which takes the keyboard focus from the field, and the progress window's grab takes
// the keys meanwhile: without the keeper, every key typed while the work runs is lost, and so is
// every key after it, with the field no longer focused. The keeper keeps the keys that reach the
// window or the progress window while the window is held (all but Escape, which is the progress
// window's Cancel), and once the hold ends gives the focus back to the field, with its caret and
// selection as they were, and hands the keys on to the window in the order they were typed.
//
// While it hands keys on, Replaying() answers true: a window whose field starts work on every change
// notes the change and runs that work once, from the AfterReplay action, with the field whole.
//
// GUI thread only.

#include <gdk/gdk.h>
#include <gtkmm/window.h>
#include <sigc++/connection.h>

#include <deque>
#include <functional>

class LXTypedKeyKeeper {
public:
    explicit LXTypedKeyKeeper(Gtk::Window& window);
    ~LXTypedKeyKeeper();
    LXTypedKeyKeeper(const LXTypedKeyKeeper&) = delete;
    LXTypedKeyKeeper& operator=(const LXTypedKeyKeeper&) = delete;

    bool Replaying() const { return fReplaying; }
    // Run once the kept keys of one hold were handed on.
    void SetAfterReplay(std::function<void()> action) { fAfterReplay = std::move(action); }

private:
    static gint Snoop(GtkWidget* grab, GdkEventKey* event, gpointer self);
    bool IsHeld() const;
    bool IsForThisWindow(const GdkEventKey* event) const;
    void OnFocus(Gtk::Widget* widget);
    void OnHoldChanged();
    bool HandOn();

    Gtk::Window& fWindow;
    guint fSnooper = 0;
    Gtk::Widget* fField = nullptr; // the window's last focused field
    std::deque<GdkEvent*> fKept;
    bool fReplaying = false;
    bool fHandOnPosted = false;
    std::function<void()> fAfterReplay;
    sigc::connection fFocusWatch;
    sigc::connection fHoldWatch;
    sigc::connection fHandOnIdle;
};
