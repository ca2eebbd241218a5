#pragma once
// The double (right) Y axis window of a Cartesian graph: whether the right axis is shown, its label,
// the columns drawn against it, a logarithmic scale, the autoscale mode and the limits. It edits the
// right Y block of the graph's options record and reads the left Y block when OK checks the result; a
// refused OK keeps the window open as it is.
//
// GUI thread only.

#include "Linux/gtk/LXWidgetTree.h"
#include "Linux/gtk/LXWidgetTriStateCheck.h"
#include "Linux/gtk/dialogs/LXDialog.h"
#include "dialogs/graph/GDoubleYOptionsDlg.h"

#include <gtkmm/comboboxtext.h>
#include <gtkmm/entry.h>
#include <gtkmm/fixed.h>
#include <gtkmm/frame.h>
#include <gtkmm/label.h>

class LXDoubleYOptionsDlg : public LXDialog {
public:
    LXDoubleYOptionsDlg(SYAxisDlgOptions& rightAxis, SYAxisDlgOptions& leftAxis);
    // The right and left Y blocks of the graph's record.
    explicit LXDoubleYOptionsDlg(SGUIGraphCartesianMultiDlgOptions& record);
    ~LXDoubleYOptionsDlg() override;

    void OnDoubleYClicked();
    void OnLogClicked();
    void OnAutoscaleChanged();
    void OnMaxChanged();
    void OnMinChanged();

private:
    GDoubleYOptionsDlg m_Logic;
    Gtk::Fixed m_Fixed;
    Gtk::Frame m_frame;
    LXWidgetTriStateCheck m_doubleY;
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
};
