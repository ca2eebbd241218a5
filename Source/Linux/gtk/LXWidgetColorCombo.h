#pragma once
// The text combo box of a colour list. It keeps nothing of its own: the dialogs fill and read it as a
// plain text combo box (Transparent, Custom, then the standard colours), and the class tells the
// colour lists apart from the other combo boxes of a dialog.

#include <gtkmm/comboboxtext.h>

class LXWidgetColorCombo : public Gtk::ComboBoxText {
public:
    LXWidgetColorCombo() = default;
};
