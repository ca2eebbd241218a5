#pragma once
// The distance a photogate's timing works with and its units: for motion timing a preset spacing (in
// meters or feet) or the user's own distance and units; for pulse and gate timing the distance between
// the gates or the object's length with typed units. Help, Cancel and OK; OK is greyed while the
// distance is no number above 0.

#include "Linux/gtk/dialogs/LXDialog.h"
#include "dialogs/collection/GSetDistanceLengthDlg.h"

#include <gtkmm/button.h>
#include <gtkmm/comboboxtext.h>
#include <gtkmm/entry.h>
#include <gtkmm/fixed.h>
#include <gtkmm/image.h>
#include <gtkmm/label.h>

struct SPhotogateDistanceRecord;

class LXSetDistanceLengthDlg : public LXDialog {
public:
    explicit LXSetDistanceLengthDlg(SPhotogateDistanceRecord& record);
    ~LXSetDistanceLengthDlg() override;

    void OnDistanceChanged();
    void OnUnitsChanged();
    void OnDistanceComboChanged();
    void OnUnitsPopupChanged();
    void OnInsertSymbolButton();

    // The insert-symbol menu the units entry's button opens.
    static constexpr int32_t kInsertSymbolMenu = 4345;

private:
    GSetDistanceLengthDlg m_logic;
    Gtk::Fixed m_fixed;
    Gtk::Label m_prompt;
    Gtk::Label m_calibration;
    Gtk::ComboBoxText m_choice;
    Gtk::Entry m_distance;
    Gtk::Label m_unitsPrompt;
    Gtk::Entry m_unitsText;
    Gtk::ComboBoxText m_unitsPopup;
    Gtk::Button m_insertSymbol;
    Gtk::Image m_insertSymbolImage;
    Gtk::Label m_quantity;
};
