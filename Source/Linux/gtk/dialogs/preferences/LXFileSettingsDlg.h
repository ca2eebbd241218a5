#pragma once
// The file-settings dialog: the document's angle unit, derivative and smoothing points, the
// sensor-conflict and show-zero switches, the graph-match options, and the note on the build that
// saved the document. The logic fills the controls from the caller's record and reads them back on
// OK, which it refuses (the dialog stays open) when graph matching is on without a model.

#include "Linux/gtk/LXWidgetTriStateCheck.h"
#include "Linux/gtk/dialogs/LXDialog.h"
#include "dialogs/preferences/GFileSettingsDlg.h"

#include <gtkmm/comboboxtext.h>
#include <gtkmm/fixed.h>
#include <gtkmm/frame.h>
#include <gtkmm/label.h>

struct SFileSettings;

class LXFileSettingsDlg : public LXDialog {
public:
    explicit LXFileSettingsDlg(SFileSettings& settings);
    ~LXFileSettingsDlg() override;

    void OnDegreesClicked();
    void OnRadiansClicked();
    void OnShowGraphMatchClicked();

private:
    GFileSettingsDlg m_Logic;
    Gtk::Fixed m_Fixed;
    Gtk::Label m_angleCaption;
    Gtk::Frame m_calculationsFrame;
    Gtk::Label m_derivativeCaption;
    Gtk::ComboBoxText m_derivative;
    Gtk::Label m_smoothingCaption;
    Gtk::ComboBoxText m_smoothing;
    LXWidgetTriStateCheck m_showSensorConflict;
    LXWidgetTriStateCheck m_showZero;
    Gtk::Frame m_graphMatchFrame;
    LXWidgetTriStateCheck m_showGraphMatch;
    Gtk::Label m_modelsCaption;
    LXWidgetTriStateCheck m_constant;
    LXWidgetTriStateCheck m_linear;
    LXWidgetTriStateCheck m_quadratic;
    Gtk::Label m_sectionsCaption;
    Gtk::ComboBoxText m_sections;
    Gtk::Label m_newFileWarning;
};
