#pragma once
// The gauges' options window: the column shown, the hide-name box, and the scale (autoscale, the
// minimum and maximum, log scale). It edits the caller's record of one or several gauges through its
// logic; a box the gauges disagree on starts mixed, a limit they disagree on starts empty. OK closes
// only when the logic accepts the limits.
//
// Every control handler returns at once while the dialog suppresses events, else makes one call into
// the logic.
//
// GUI thread only.

#include "Linux/gtk/LXWidgetTriStateCheck.h"
#include "Linux/gtk/dialogs/LXDialog.h"
#include "dialogs/displays/GGaugeOptionsDlg.h"
#include "page/meters/SGUIGaugeDlgOptions.h"

#include <gtkmm/comboboxtext.h>
#include <gtkmm/entry.h>
#include <gtkmm/fixed.h>
#include <gtkmm/frame.h>
#include <gtkmm/label.h>

class LXGaugeOptionsDlg : public LXDialog {
public:
    // Builds the window on the record (owned by the caller, outliving the dialog) and fills it.
    explicit LXGaugeOptionsDlg(SGUIGaugeDlgOptions& record);
    ~LXGaugeOptionsDlg() override;

    void OnHideNameButton();
    void OnAutoscaleButton();
    void OnLogButton();
    void OnMinChanged();
    void OnMaxChanged();
    void OnColumnNameChanged();

private:
    GGaugeOptionsDlg m_logic;
    Gtk::Fixed m_fixed;
    Gtk::Label m_columnCaption;
    Gtk::ComboBoxText m_column;
    LXWidgetTriStateCheck m_hideName;
    Gtk::Frame m_scaleFrame;
    LXWidgetTriStateCheck m_autoscale;
    Gtk::Label m_minCaption;
    Gtk::Entry m_min;
    Gtk::Label m_maxCaption;
    Gtk::Entry m_max;
    LXWidgetTriStateCheck m_log;
};
