#pragma once
// The animated displays' options window: the horizontal and vertical limits with symmetric or
// asymmetric spacing, the point and the three arrows (each opened in a window of its own), footprints
// and their interval, the trace, the axes, the colour (swatch and list, with Transparent), and the
// names, components and X/Y values shown. It edits the caller's record of one or several displays
// through its logic; a setting the displays disagree on shows mixed until it is touched. OK closes
// only when the logic accepts the numbers.
//
// Every control handler returns at once while the dialog suppresses events, else makes one call into
// the logic.
//
// GUI thread only.

#include "Linux/gtk/LXWidgetColorButton.h"
#include "Linux/gtk/LXWidgetColorCombo.h"
#include "Linux/gtk/LXWidgetTriStateCheck.h"
#include "Linux/gtk/dialogs/LXDialog.h"
#include "dialogs/displays/GAnimatedMeterOptionsDlg.h"
#include "page/meters/SGUIAnimatedMeterDlgOptions.h"

#include <gtkmm/button.h>
#include <gtkmm/entry.h>
#include <gtkmm/fixed.h>
#include <gtkmm/frame.h>
#include <gtkmm/label.h>

class LXAnimatedMeterOptionsDlg : public LXDialog {
public:
    // Builds the window on the record (owned by the caller, outliving the dialog) and fills it.
    explicit LXAnimatedMeterOptionsDlg(SGUIAnimatedMeterDlgOptions& record);
    ~LXAnimatedMeterOptionsDlg() override;

    void OnSymmetricSpaceButton();
    void OnAsymmetricSpaceButton();
    void OnArrow1Button();
    void OnArrow2Button();
    void OnArrow3Button();
    void OnSetPointButton();
    void OnFootprintsButton();
    void OnTraceButton();
    void OnShowAxesButton();
    void OnShowNameButton();
    void OnShowComponentsButton();
    void OnShowXYValueButton();
    void OnColorComboChanged();
    void OnColorPickerButton();
    void OnHMinChanged();
    void OnHMaxChanged();
    void OnVMinChanged();
    void OnVMaxChanged();
    void OnFootprintIntervalChanged();

private:
    GAnimatedMeterOptionsDlg m_logic;
    Gtk::Fixed m_fixed;
    Gtk::Frame m_limitsFrame;
    Gtk::Frame m_displayFrame;
    Gtk::Label m_horizontalCaption;
    Gtk::Label m_hMinCaption;
    Gtk::Entry m_hMin;
    Gtk::Label m_hMaxCaption;
    Gtk::Entry m_hMax;
    Gtk::Label m_verticalCaption;
    Gtk::Label m_vMinCaption;
    Gtk::Entry m_vMin;
    Gtk::Label m_vMaxCaption;
    Gtk::Entry m_vMax;
    Gtk::Button m_setPoint;
    LXWidgetTriStateCheck m_footprints;
    Gtk::Label m_intervalCaption;
    Gtk::Entry m_interval;
    Gtk::Label m_intervalUnits;
    LXWidgetTriStateCheck m_trace;
    LXWidgetTriStateCheck m_showAxes;
    Gtk::Label m_colorCaption;
    LXWidgetColorButton m_colorSwatch;
    LXWidgetColorCombo m_colorCombo;
    Gtk::Frame m_arrowsFrame;
    Gtk::Button m_arrow1;
    Gtk::Button m_arrow2;
    Gtk::Button m_arrow3;
    LXWidgetTriStateCheck m_showName;
    LXWidgetTriStateCheck m_showComponents;
    LXWidgetTriStateCheck m_showXYValue;
    Gtk::RadioButton* m_symmetric = nullptr;
    Gtk::RadioButton* m_asymmetric = nullptr;
};
