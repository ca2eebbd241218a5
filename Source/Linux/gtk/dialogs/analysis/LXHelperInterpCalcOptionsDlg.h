#pragma once
// The options window of interpolation-calculator boxes: the curve fit of the box's graph, the Y and X
// value (each typed one computes the other on the chosen fit, and OK is enabled only while the typed
// value reads as a number), the columns' names and units, and the appearance button.
//
// GUI thread only.

#include "Linux/gtk/dialogs/LXDialog.h"
#include "dialogs/analysis/GHelperInterpCalcOptionsDlg.h"

#include <gtkmm/button.h>
#include <gtkmm/comboboxtext.h>
#include <gtkmm/entry.h>
#include <gtkmm/fixed.h>
#include <gtkmm/label.h>

struct SGUIHelperDataInterpCalcDlgOptions;

class LXHelperInterpCalcOptionsDlg : public LXDialog {
public:
    explicit LXHelperInterpCalcOptionsDlg(SGUIHelperDataInterpCalcDlgOptions& record);
    ~LXHelperInterpCalcOptionsDlg() override;

    void OnCurveFitChanged();
    void OnValueYChanged();
    void OnValueXChanged();
    void OnAppearanceClicked();

private:
    GHelperInterpCalcOptionsDlg m_logic;
    Gtk::Fixed m_fixed;
    Gtk::Label m_text;
    Gtk::ComboBoxText m_curveFit;
    Gtk::Label m_nameY;
    Gtk::Entry m_valueY;
    Gtk::Label m_unitsY;
    Gtk::Label m_nameX;
    Gtk::Entry m_valueX;
    Gtk::Label m_unitsX;
    Gtk::Button m_appearance;
};
