#pragma once
// The curve-fit window for small screens: the controls of the full form under the same ids, laid out
// from "IDD_CURVE_FIT_SMALLSCREEN", without the equation text, the error value and its caption (the
// logic's writes to those find no control). The title is the logic's.
//
// OK closes only when the logic accepts; a run that ends any other way deletes the trial model.
//
// GUI thread only.

#include "Linux/gtk/LXWidgetGraph.h"
#include "Linux/gtk/LXWidgetTriStateCheck.h"
#include "Linux/gtk/dialogs/LXDialog.h"
#include "dialogs/analysis/GCurveFitDlg.h"

#include <gtkmm/button.h>
#include <gtkmm/entry.h>
#include <gtkmm/fixed.h>
#include <gtkmm/frame.h>
#include <gtkmm/image.h>
#include <gtkmm/label.h>
#include <gtkmm/scrollbar.h>

#include <array>

struct SCurveFitDlgRecord;

class LXCurveFitSmallDlg : public LXDialog {
public:
    // fitMode: true fitting a trace, false setting a model by hand. The record outlives the dialog.
    LXCurveFitSmallDlg(SCurveFitDlgRecord& record, bool fitMode);
    ~LXCurveFitSmallDlg() override;

    static constexpr size_t kRows = 6;

private:
    GCurveFitDlg m_logic;
    Gtk::Fixed m_fixed;
    LXWidgetGraph m_graph;
    Gtk::Button m_zoomIn;
    Gtk::Image m_zoomInImage;
    Gtk::Button m_zoomOut;
    Gtk::Image m_zoomOutImage;
    Gtk::Button m_autoscale;
    Gtk::Image m_autoscaleImage;
    Gtk::Frame m_equationGroup;
    std::array<Gtk::Label, kRows> m_descriptions;
    Gtk::VScrollbar m_scroll;
    LXWidgetTriStateCheck m_timeOffset;
    Gtk::Label m_powerLabel;
    Gtk::Entry m_power;
    Gtk::Button m_defineFunction;
    Gtk::Button m_deleteFunction;
    Gtk::Frame m_fitTypeGroup;
    LXWidgetTriStateCheck m_createColumn;
    LXWidgetTriStateCheck m_plotColumn;
    LXWidgetTriStateCheck m_showCurveFit;
    Gtk::Frame m_coefficientGroup;
    std::array<Gtk::Label, kRows> m_coefficientNames;
    std::array<Gtk::Entry, kRows> m_coefficients;
    std::array<Gtk::Button, kRows> m_spinUps;
    std::array<Gtk::Button, kRows> m_deltas;
    std::array<Gtk::Button, kRows> m_spinDowns;
    Gtk::Label m_status;
    Gtk::Button m_tryFit;
    // The run ended with an OK the logic accepted.
    bool fAccepted = false;
};
