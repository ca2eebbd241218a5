// Following a text view's changes from buffer to buffer.
#include "Linux/gtk/LXTextViewChanges.h"

LXTextViewChanges::~LXTextViewChanges() {
    m_buffers.disconnect();
    m_edits.disconnect();
}

void LXTextViewChanges::Follow(Gtk::TextView& view, const sigc::slot<void>& changed, bool after) {
    m_view = &view;
    m_changed = changed;
    m_after = after;
    ConnectToBuffer();
    m_buffers = view.property_buffer().signal_changed().connect(
        sigc::mem_fun(*this, &LXTextViewChanges::ConnectToBuffer));
}

void LXTextViewChanges::ConnectToBuffer() {
    m_edits.disconnect();
    if (Glib::RefPtr<Gtk::TextBuffer> buffer = m_view->get_buffer())
        m_edits = buffer->signal_changed().connect(m_changed, m_after);
}
