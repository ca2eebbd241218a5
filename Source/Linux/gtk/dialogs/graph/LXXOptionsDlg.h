#pragma once
// The X-axis options window of a Cartesian graph: the column plotted on X, the autoscale mode with
// the left and right limits (or the strip-chart width), the tick-label angle, the logarithmic scale
// and the all-values-as-ticks box. It edits the X block of the graph's options record; a refused OK
// keeps the window open as it is.
//
// GUI thread only.

#include "Linux/gtk/LXWidgetTriStateCheck.h"
#include "Linux/gtk/dialogs/LXDialog.h"
#include "dialogs/graph/GXOptionsDlg.h"

#include <gtkmm/comboboxtext.h>
#include <gtkmm/entry.h>
#include <gtkmm/fixed.h>
#include <gtkmm/frame.h>
#include <gtkmm/label.h>

class LXXOptionsDlg : public LXDialog {
public:
    explicit LXXOptionsDlg(SXAxisDlgOptions& options);
    // The X block of the graph's record.
    explicit LXXOptionsDlg(SGUIGraphCartesianMultiDlgOptions& record);
    ~LXXOptionsDlg() override;

    void OnColumnChanged();
    void OnAutoscaleChanged();
    void OnAngleChanged();
    void OnShowAllClicked();
    void OnLogClicked();
    void OnMinChanged();
    void OnMaxChanged();

private:
    GXOptionsDlg m_logic;
    Gtk::Fixed m_fixed;
    Gtk::Frame m_frame;
    Gtk::ComboBoxText m_column;
    Gtk::Label m_autoscaleCaption;
    Gtk::ComboBoxText m_autoscale;
    Gtk::Label m_minLabel;
    Gtk::Label m_maxLabel;
    Gtk::Entry m_min;
    Gtk::Entry m_max;
    Gtk::Label m_angleCaption;
    Gtk::ComboBoxText m_angle;
    Gtk::Label m_scaleCaption;
    LXWidgetTriStateCheck m_log;
    LXWidgetTriStateCheck m_showAll;
    SXAxisDlgOptions& m_options;
};
