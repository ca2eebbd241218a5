#pragma once
// The full-size curve-fit window: six equation rows with their descriptions and a scroll bar, the
// preview graph with its zoom and autoscale buttons, the coefficient rows (typed, stepped up and down,
// step size from the Delta button), the fit type, the time offset, what OK makes of the fit (a column,
// its plot, the box on the graph), and Help, Try Fit, Cancel and OK. The logic decides everything;
// this window builds the controls from the "IDD_CURVE_FIT" layout and relays the user's actions.
//
// OK closes only when the logic accepts; a run that ends any other way deletes the trial model (the
// trial box goes with the preview graph's temporary objects).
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

class LXCurveFitDlg : public LXDialog {
public:
    // fitMode: true fitting a trace, false setting a model by hand. The record outlives the dialog.
    LXCurveFitDlg(SCurveFitDlgRecord& record, bool fitMode);
    ~LXCurveFitDlg() override;

    static constexpr size_t kRows = 6;
    const GCurveFitDlg& Logic() const { return m_logic; }

private:
    GCurveFitDlg m_logic;
    Gtk::Fixed m_fixed;
    std::array<Gtk::Label, kRows> m_descriptions;
    LXWidgetGraph m_graph;
    Gtk::Button m_zoomIn;
    Gtk::Image m_zoomInImage;
    Gtk::Button m_zoomOut;
    Gtk::Image m_zoomOutImage;
    Gtk::Button m_autoscale;
    Gtk::Image m_autoscaleImage;
    Gtk::VScrollbar m_scroll;
    LXWidgetTriStateCheck m_timeOffset;
    Gtk::Label m_powerLabel;
    Gtk::Entry m_power;
    Gtk::Button m_defineFunction;
    Gtk::Button m_deleteFunction;
    Gtk::Frame m_equationGroup;
    Gtk::Label m_status;
    Gtk::Frame m_fitTypeGroup;
    LXWidgetTriStateCheck m_createColumn;
    LXWidgetTriStateCheck m_plotColumn;
    LXWidgetTriStateCheck m_showCurveFit;
    Gtk::Frame m_coefficientGroup;
    Gtk::Label m_equation;
    std::array<Gtk::Entry, kRows> m_coefficients;
    std::array<Gtk::Button, kRows> m_spinUps;
    std::array<Gtk::Button, kRows> m_deltas;
    std::array<Gtk::Button, kRows> m_spinDowns;
    Gtk::Label m_errorValue;
    std::array<Gtk::Label, kRows> m_coefficientNames;
    Gtk::Label m_errorCaption;
    Gtk::Button m_tryFit;
    // The run ended with an OK the logic accepted.
    bool fAccepted = false;
};
