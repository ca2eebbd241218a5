#pragma once
// The thermometer options window: the column shown with its units beside the two limits, the
// hide-name and log boxes (mixed while the thermometers differ) and the second-axis radio buttons
// (none of them on while the thermometers differ). OK closes it only when the logic accepts the
// limits.
//
// GUI thread only.

#include "Linux/gtk/LXWidgetTriStateCheck.h"
#include "Linux/gtk/dialogs/LXDialog.h"
#include "dialogs/displays/GThermometerOptionsDlg.h"

#include <gtkmm/comboboxtext.h>
#include <gtkmm/entry.h>
#include <gtkmm/fixed.h>
#include <gtkmm/frame.h>
#include <gtkmm/label.h>

class LXThermometerOptionsDlg : public LXDialog {
public:
    explicit LXThermometerOptionsDlg(SGUIThermometerDlgOptions& options);
    ~LXThermometerOptionsDlg() override;

    void OnColumnNameChanged();
    void OnHideNameClicked();
    void OnLogClicked();
    void OnSecondAxisFClicked();
    void OnSecondAxisCClicked();
    void OnSecondAxisNoneClicked();

private:
    GThermometerOptionsDlg m_logic;
    Gtk::Fixed m_fixed;
    Gtk::Label m_columnCaption;
    Gtk::ComboBoxText m_column;
    LXWidgetTriStateCheck m_hideName;
    Gtk::Frame m_rangeFrame;
    Gtk::Label m_maxCaption;
    Gtk::Entry m_max;
    Gtk::Label m_maxUnits;
    Gtk::Label m_minCaption;
    Gtk::Entry m_min;
    Gtk::Label m_minUnits;
    Gtk::Label m_secondAxisCaption;
    LXWidgetTriStateCheck m_log;
};
