// The tri-state check box.
#include "Linux/gtk/LXWidgetTriStateCheck.h"

// Paints a check box grey while its state is mixed; SetDefinite keeps flag and background in step,
// which writing m_definite directly would not.
LXWidgetTriStateCheck::LXWidgetTriStateCheck(const Glib::ustring& label) : Gtk::CheckButton(label) {}

void LXWidgetTriStateCheck::SetDefinite(bool definite) {
    m_definite = definite;
    static const Gtk::StateType kStates[] = {Gtk::STATE_NORMAL, Gtk::STATE_ACTIVE, Gtk::STATE_PRELIGHT,
                                             Gtk::STATE_SELECTED, Gtk::STATE_INSENSITIVE};
    Gdk::Color grey;
    grey.set_rgb(0x7777, 0x7777, 0x7777);
    // GTK keeps one background per widget state, so a skipped state would lose the grey, for
    // instance under the pointer.
    for (Gtk::StateType state : kStates) {
        if (definite)
            unset_bg(state);
        else
            modify_bg(state, grey);
    }
}
