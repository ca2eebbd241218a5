#pragma once
// The left Y-axis options window of a Cartesian graph: the axis label, the columns drawn against the
// axis (checked in a tree of data sets and their columns), the logarithmic scale, the autoscale mode
// and the limits. It edits the left Y block of the graph's options record; a refused OK keeps the
// window open as it is.
//
// GUI thread only.

#include "Linux/gtk/LXWidgetTree.h"
#include "Linux/gtk/LXWidgetTriStateCheck.h"
#include "Linux/gtk/dialogs/LXDialog.h"
#include "dialogs/graph/GYOptionsDlg.h"

#include <gtkmm/comboboxtext.h>
#include <gtkmm/entry.h>
#include <gtkmm/fixed.h>
#include <gtkmm/frame.h>
#include <gtkmm/label.h>

class LXYOptionsDlg : public LXDialog {
public:
    explicit LXYOptionsDlg(SYAxisDlgOptions& options);
    // The left Y block of the graph's record.
    explicit LXYOptionsDlg(SGUIGraphCartesianMultiDlgOptions& record);
    ~LXYOptionsDlg() override;

    void OnAutoscaleChanged();
    void OnLabelChanged();
    void OnLogClicked();
    void OnMinChanged();
    void OnMaxChanged();

private:
    GYOptionsDlg m_logic;
    Gtk::Fixed m_fixed;
    Gtk::Frame m_frame;
    Gtk::Label m_labelCaption;
    Gtk::Entry m_label;
    Gtk::Label m_columnsCaption;
    LXWidgetTree m_columns;
    LXWidgetTriStateCheck m_log;
    Gtk::Label m_autoscaleCaption;
    Gtk::ComboBoxText m_autoscale;
    Gtk::Label m_maxCaption;
    Gtk::Entry m_max;
    Gtk::Label m_minCaption;
    Gtk::Entry m_min;
    SYAxisDlgOptions& m_options;
};
