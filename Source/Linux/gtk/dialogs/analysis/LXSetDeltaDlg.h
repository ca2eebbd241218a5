#pragma once
// The step of one curve-fit coefficient's up and down buttons: the coefficient's name, one number
// entry, the instructions, and Cancel and OK (no Help). OK is greyed while the entry holds no finite
// number other than 0, and refuses such a text; the step is stored only on OK.

#include "Linux/gtk/dialogs/LXDialog.h"
#include "dialogs/analysis/GSetDeltaDlg.h"

#include <gtkmm/entry.h>
#include <gtkmm/fixed.h>
#include <gtkmm/label.h>

struct SSetDeltaRecord;

class LXSetDeltaDlg : public LXDialog {
public:
    explicit LXSetDeltaDlg(SSetDeltaRecord& record);
    ~LXSetDeltaDlg() override;

    void OnDeltaChanged();

private:
    GSetDeltaDlg m_logic;
    Gtk::Fixed m_fixed;
    Gtk::Label m_coefficient;
    Gtk::Entry m_delta;
    Gtk::Label m_instructions;
};
