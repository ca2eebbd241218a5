#pragma once
// The options window of ovals and rectangles: the edge (colour and thickness) and the content colour,
// which may be Transparent. It edits the caller's record of one or several shapes through its logic,
// which titles the window and picks the help page by the kind of shape; a value the shapes disagree on
// shows as no choice until it is touched. OK always closes.
//
// Every control handler returns at once while the dialog suppresses events, else makes one call into
// the logic.
//
// GUI thread only.

#include "Linux/gtk/LXWidgetColorButton.h"
#include "Linux/gtk/LXWidgetColorCombo.h"
#include "Linux/gtk/dialogs/LXDialog.h"
#include "dialogs/pages/GOvalAndRectOptionsDlg.h"
#include "page/shapes/SGUIOvalAndRectDlgOptions.h"

#include <gtkmm/button.h>
#include <gtkmm/comboboxtext.h>
#include <gtkmm/fixed.h>
#include <gtkmm/frame.h>
#include <gtkmm/label.h>

class LXOvalAndRectOptionsDlg : public LXDialog {
public:
    // Builds the window on the record (owned by the caller, outliving the dialog) and fills it.
    explicit LXOvalAndRectOptionsDlg(SGUIOvalAndRectDlgOptions& record);
    ~LXOvalAndRectOptionsDlg() override;

    void OnEdgeColorPickerClicked();
    void OnEdgeColorComboChanged();
    void OnEdgeThicknessChanged();
    void OnContentColorPickerClicked();
    void OnContentColorComboChanged();
    void OnHelpClicked();
    void OnOKClicked();

private:
    GOvalAndRectOptionsDlg m_logic;
    Gtk::Fixed m_fixed;
    Gtk::Frame m_edgeFrame;
    Gtk::Label m_edgeColorCaption;
    LXWidgetColorButton m_edgeSwatch;
    LXWidgetColorCombo m_edgeCombo;
    Gtk::Label m_thicknessCaption;
    Gtk::ComboBoxText m_thickness;
    Gtk::Frame m_contentFrame;
    Gtk::Label m_contentColorCaption;
    LXWidgetColorButton m_contentSwatch;
    LXWidgetColorCombo m_contentCombo;
    Gtk::Button m_help;
    Gtk::Button m_cancel;
    Gtk::Button m_ok;
};
