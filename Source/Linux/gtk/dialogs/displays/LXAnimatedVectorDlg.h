#pragma once
// The animated displays' arrow window: for one of the three arrows, the column (or a fixed number)
// behind its X and Y components, its name, scale, colour (swatch and list) and the hide box, over the
// options record of the displays' options window. Cancel and OK, no Help. OK writes the arrow, defined,
// into the record; the launcher runs the window on a copy of the record, so Cancel keeps nothing.
//
// Every control handler returns at once while the dialog suppresses events, else makes one call into
// the logic.
//
// GUI thread only.

#include "Linux/gtk/LXWidgetColorButton.h"
#include "Linux/gtk/LXWidgetColorCombo.h"
#include "Linux/gtk/LXWidgetTriStateCheck.h"
#include "Linux/gtk/dialogs/LXDialog.h"
#include "dialogs/displays/GAnimatedVectorDlg.h"
#include "page/meters/SGUIAnimatedMeterDlgOptions.h"

#include <gtkmm/comboboxtext.h>
#include <gtkmm/entry.h>
#include <gtkmm/fixed.h>
#include <gtkmm/frame.h>
#include <gtkmm/label.h>

class LXAnimatedVectorDlg : public LXDialog {
public:
    // Builds the window for the arrow (1 to 3) of the record (not owned; it outlives the dialog).
    explicit LXAnimatedVectorDlg(SAnimatedVectorRequest& request);
    ~LXAnimatedVectorDlg() override;

    void OnArrowXCompChanged();
    void OnArrowYCompChanged();
    void OnFixedArrowXChanged();
    void OnFixedArrowYChanged();
    void OnArrowNameChanged();
    void OnArrowScaleChanged();
    void OnArrowColorComboChanged();
    void OnArrowColorPickerButton();
    void OnHideArrowButton();

private:
    GAnimatedVectorDlg m_logic;
    Gtk::Fixed m_fixed;
    Gtk::Frame m_frame;
    Gtk::Label m_xCaption;
    Gtk::ComboBoxText m_xComponent;
    Gtk::Label m_fixedXCaption;
    Gtk::Entry m_fixedX;
    Gtk::Label m_yCaption;
    Gtk::ComboBoxText m_yComponent;
    Gtk::Label m_fixedYCaption;
    Gtk::Entry m_fixedY;
    Gtk::Label m_nameCaption;
    Gtk::Entry m_name;
    Gtk::Label m_scaleCaption;
    Gtk::Entry m_scale;
    Gtk::Label m_colorCaption;
    LXWidgetColorButton m_colorSwatch;
    LXWidgetColorCombo m_colorCombo;
    LXWidgetTriStateCheck m_hide;
};
