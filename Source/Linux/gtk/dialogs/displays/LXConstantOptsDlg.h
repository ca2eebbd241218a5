#pragma once
// The parameter controls' options window: the constant shown (with the button to the constants
// editor), that constant's value, decimal places and increment, the controls' font, and their text and
// background colours (swatch and list each; the background list starts with Transparent). It edits
// the caller's record of one or several controls through its logic; OK closes only when the logic
// accepts the value and the increment.
//
// Every control handler returns at once while the dialog suppresses events, else makes one call into
// the logic. The font button is read at OK.
//
// GUI thread only.

#include "Linux/gtk/LXWidgetColorButton.h"
#include "Linux/gtk/LXWidgetColorCombo.h"
#include "Linux/gtk/LXWidgetFontButton.h"
#include "Linux/gtk/dialogs/LXDialog.h"
#include "dialogs/displays/GConstantOptsDlg.h"
#include "page/meters/SGUIConstantDlgOptions.h"

#include <gtkmm/button.h>
#include <gtkmm/comboboxtext.h>
#include <gtkmm/entry.h>
#include <gtkmm/fixed.h>
#include <gtkmm/frame.h>
#include <gtkmm/label.h>

class LXConstantOptsDlg : public LXDialog {
public:
    // Builds the window on the record (owned by the caller, outliving the dialog) and fills it.
    explicit LXConstantOptsDlg(SGUIConstantDlgOptions& record);
    ~LXConstantOptsDlg() override;

    void OnParameterComboChanged();
    void OnEditButton();
    void OnValueChanged();
    void OnPlacesComboChanged();
    void OnIncrementChanged();
    void OnColorPickerButton();
    void OnColorComboChanged();
    void OnBackColorPickerButton();
    void OnBackColorComboChanged();

private:
    GConstantOptsDlg m_logic;
    Gtk::Fixed m_fixed;
    Gtk::Frame m_constantFrame;
    Gtk::ComboBoxText m_constant;
    Gtk::Button m_edit;
    Gtk::Label m_valueCaption;
    Gtk::Label m_placesCaption;
    Gtk::Label m_incrementCaption;
    Gtk::Entry m_value;
    Gtk::ComboBoxText m_places;
    Gtk::Entry m_increment;
    Gtk::Frame m_fontFrame;
    LXWidgetFontButton m_font;
    Gtk::Frame m_colorFrame;
    Gtk::Label m_textColorCaption;
    LXWidgetColorButton m_textSwatch;
    LXWidgetColorCombo m_textCombo;
    Gtk::Label m_backColorCaption;
    LXWidgetColorButton m_backSwatch;
    LXWidgetColorCombo m_backCombo;
};
