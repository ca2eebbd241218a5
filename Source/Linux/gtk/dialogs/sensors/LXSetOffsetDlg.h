#pragma once
// The motion detector's zero offset: one number entry with its units beside it, and Help, Cancel and
// OK. OK is greyed while the entry holds no finite number.

#include "Linux/gtk/dialogs/LXDialog.h"
#include "dialogs/sensors/GSetOffsetDlg.h"

#include <gtkmm/entry.h>
#include <gtkmm/fixed.h>
#include <gtkmm/label.h>

struct SValueWithUnitRecord;

class LXSetOffsetDlg : public LXDialog {
public:
    explicit LXSetOffsetDlg(SValueWithUnitRecord& record);
    ~LXSetOffsetDlg() override;

    void OnOffsetChanged();

private:
    GSetOffsetDlg m_logic;
    Gtk::Fixed m_fixed;
    Gtk::Label m_prompt;
    Gtk::Entry m_offset;
    Gtk::Label m_units;
};
