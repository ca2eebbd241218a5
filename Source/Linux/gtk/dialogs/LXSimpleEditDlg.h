#pragma once
// The simple-edit dialog: one line of text under the caller's title. OK (or Enter in the entry)
// copies the entry into the record and ends the run with -5; Cancel ends it with -6 and leaves the
// record's text as it was.

#include "Linux/gtk/dialogs/LXDialog.h"
#include "dialogs/GSimpleEditDlg.h"

#include <gtkmm/entry.h>
#include <gtkmm/fixed.h>

class LXSimpleEditDlg : public LXDialog {
public:
    explicit LXSimpleEditDlg(SSimpleEditDlgOptions& record);
    ~LXSimpleEditDlg() override;

    Gtk::Entry& GetEntry() { return m_entry; }

private:
    GSimpleEditDlg m_logic;
    Gtk::Fixed m_fixed;
    Gtk::Entry m_entry;
};
