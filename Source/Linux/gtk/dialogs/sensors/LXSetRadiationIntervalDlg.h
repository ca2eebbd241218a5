#pragma once
// The counting interval of radiation monitors: one number entry, its time unit (milliseconds up to
// hours), and Help, Cancel and OK. OK is greyed while the entry holds no finite number above 0.
// Changing the unit converts nothing: the number is read in the unit chosen.

#include "Linux/gtk/dialogs/LXDialog.h"
#include "dialogs/sensors/GSetRadiationIntervalDlg.h"

#include <gtkmm/comboboxtext.h>
#include <gtkmm/entry.h>
#include <gtkmm/fixed.h>
#include <gtkmm/label.h>

struct SValueWithUnitRecord;

class LXSetRadiationIntervalDlg : public LXDialog {
public:
    explicit LXSetRadiationIntervalDlg(SValueWithUnitRecord& record);
    ~LXSetRadiationIntervalDlg() override;

    void OnIntervalChanged();

private:
    GSetRadiationIntervalDlg m_logic;
    Gtk::Fixed m_fixed;
    Gtk::Label m_prompt;
    Gtk::Entry m_interval;
    Gtk::ComboBoxText m_units;
    Gtk::Label m_note;
};
