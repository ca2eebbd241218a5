#pragma once
// A check box that can also show a mixed state (the dialog edits several objects that differ): a
// definite box looks normal, a mixed one has a grey background. Being on or off is separate.

#include <gtkmm/checkbutton.h>

class LXWidgetTriStateCheck : public Gtk::CheckButton {
public:
    explicit LXWidgetTriStateCheck(const Glib::ustring& label = Glib::ustring());

    bool IsDefinite() const { return m_definite; }
    // Sets the flag and the look that goes with it.
    void SetDefinite(bool definite);

    bool m_definite = true;
};
