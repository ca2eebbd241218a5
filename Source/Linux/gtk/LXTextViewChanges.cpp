// Following a text view's changes from buffer to buffer.
#include "Linux/gtk/LXTextViewChanges.h"

// A sigc::connection does not disconnect when it is destroyed, so both are cut here, before the
// view could call into a dead object.
LXTextViewChanges::~LXTextViewChanges() {
    fBuffers.disconnect();
    fEdits.disconnect();
}

void LXTextViewChanges::Follow(Gtk::TextView& view, const sigc::slot<void>& changed, bool after) {
    fView = &view;
    fChanged = changed;
    fAfter = after;
    ConnectToBuffer();
    fBuffers = view.property_buffer().signal_changed().connect(
        sigc::mem_fun(*this, &LXTextViewChanges::ConnectToBuffer));
}

void LXTextViewChanges::ConnectToBuffer() {
    // Drops the former buffer first, since it may live on elsewhere and its edits are no longer
    // the view's.
    fEdits.disconnect();
    if (Glib::RefPtr<Gtk::TextBuffer> buffer = fView->get_buffer())
        fEdits = buffer->signal_changed().connect(fChanged, fAfter);
}
