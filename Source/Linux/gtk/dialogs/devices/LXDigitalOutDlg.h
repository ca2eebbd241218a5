#pragma once
// The window of one output line of the digital control unit: whether the line is driven, the column
// that drives it, on above or below a threshold typed or taken from a document constant, the column's
// units, and which of the unit's lines it is. The logic fills it from the caller's record and stores
// it back on OK; turning the line off greys every condition control.

#include "Linux/gtk/LXWidgetTriStateCheck.h"
#include "Linux/gtk/dialogs/LXDialog.h"
#include "collect/settings/SDigitalOutSettings.h"
#include "dialogs/devices/GDigitalOutDlg.h"

#include <gtkmm/comboboxtext.h>
#include <gtkmm/entry.h>
#include <gtkmm/fixed.h>
#include <gtkmm/frame.h>
#include <gtkmm/label.h>

class LXDigitalOutDlg : public LXDialog {
public:
    explicit LXDigitalOutDlg(SDigitalOutSettings& settings);
    ~LXDigitalOutDlg() override;

    void OnEnable();
    void OnSensors();
    void OnConstantCombo();
    void OnGreaterThan();
    void OnLessThan();
    void OnManualRB();
    void OnConstantRB();

private:
    GDigitalOutDlg m_logic;
    Gtk::Fixed m_fixed;
    Gtk::Frame m_group;
    LXWidgetTriStateCheck m_enable;
    Gtk::ComboBoxText m_sensor;
    Gtk::Entry m_threshold;
    Gtk::Label m_units;
    Gtk::Label m_linesCaption;
    Gtk::ComboBoxText m_line;
    Gtk::ComboBoxText m_constant;
    Gtk::Label m_conditionCaption;
};
