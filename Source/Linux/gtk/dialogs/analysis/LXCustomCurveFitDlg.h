#pragma once
// The window in which the user writes a curve-fit equation of their own: the equation's left-hand
// side as a label, its right-hand side and its description as entries, Help, Cancel and OK. OK (or
// Enter in either entry) closes only when the logic accepts the equation; a refusal has told the user
// why and leaves the focus on the equation.
//
// GUI thread only.

#include "Linux/gtk/dialogs/LXDialog.h"
#include "dialogs/analysis/GCustomCurveFitDlg.h"

#include <gtkmm/entry.h>
#include <gtkmm/fixed.h>
#include <gtkmm/frame.h>
#include <gtkmm/label.h>

struct SCustomCurveFitRecord;

class LXCustomCurveFitDlg : public LXDialog {
public:
    // The record outlives the dialog.
    explicit LXCustomCurveFitDlg(SCustomCurveFitRecord& record);
    ~LXCustomCurveFitDlg() override;

private:
    GCustomCurveFitDlg m_logic;
    Gtk::Fixed m_fixed;
    Gtk::Frame m_group;
    Gtk::Label m_functionForm;
    Gtk::Entry m_definition;
    Gtk::Label m_descriptionCaption;
    Gtk::Entry m_description;
};
