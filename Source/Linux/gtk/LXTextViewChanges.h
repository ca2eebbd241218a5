#pragma once
// Reports every change of a text view's text to a handler. Setting a dialog's text control gives the
// view a new buffer, and a handler connected to a buffer ends with it: this follows the view from
// buffer to buffer. Keep it beside the view and declare it after the view, so that it lets go first.
//
// GUI thread only.

#include <gtkmm/textview.h>
#include <sigc++/connection.h>
#include <sigc++/functors/slot.h>

class LXTextViewChanges {
public:
    LXTextViewChanges() = default;
    LXTextViewChanges(const LXTextViewChanges&) = delete;
    LXTextViewChanges& operator=(const LXTextViewChanges&) = delete;
    ~LXTextViewChanges();

    // Calls changed on each change of the view's text from now on, after the buffer's own handling
    // when after is true. Call once.
    void Follow(Gtk::TextView& view, const sigc::slot<void>& changed, bool after = false);

private:
    void ConnectToBuffer();

    Gtk::TextView* fView = nullptr;
    sigc::slot<void> fChanged;
    bool fAfter = false;
    sigc::connection fBuffers;
    sigc::connection fEdits;
};
