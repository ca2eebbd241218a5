#pragma once
// The text boxes' options window: the font family, the background colour (with Transparent), make all
// text visible and the justification radios. It edits the caller's record of one or several text boxes
// through its logic; a value the boxes disagree on shows as no choice (no radio on, the mixed box, the
// colour list without an entry, the font button's mixed text) until it is touched. OK always closes.
//
// Every control handler returns at once while the dialog suppresses events, else makes one call into
// the logic. The font button is read at OK.
//
// GUI thread only.

#include "Linux/gtk/LXWidgetColorButton.h"
#include "Linux/gtk/LXWidgetColorCombo.h"
#include "Linux/gtk/LXWidgetFontButton.h"
#include "Linux/gtk/LXWidgetTriStateCheck.h"
#include "Linux/gtk/dialogs/LXDialog.h"
#include "dialogs/pages/GTextOptionsDlg.h"
#include "page/text/GUIText.h"

#include <gtkmm/fixed.h>
#include <gtkmm/label.h>
#include <gtkmm/radiobutton.h>

class LXTextOptionsDlg : public LXDialog {
public:
    // The caption beside the colour, entered though nothing addresses it.
    enum : int32_t { kColorCaption = 2761 };

    // Builds the window on the record (owned by the caller, outliving the dialog) and fills it.
    explicit LXTextOptionsDlg(SGUITextDlgOptions& record);
    ~LXTextOptionsDlg() override;

    void OnLeftClicked();
    void OnCenterClicked();
    void OnRightClicked();
    void OnMakeAllVisibleClicked();
    void OnBackColorPickerClicked();
    void OnBackColorComboChanged();

private:
    GTextOptionsDlg m_logic;
    Gtk::Fixed m_fixed;
    Gtk::Label m_fontCaption;
    LXWidgetFontButton m_font;
    Gtk::Label m_colorCaption;
    LXWidgetColorButton m_backSwatch;
    LXWidgetColorCombo m_backCombo;
    Gtk::Label m_justifyCaption;
    Gtk::Label m_visibleHint;
    LXWidgetTriStateCheck m_makeAllVisible;
    Gtk::RadioButton* m_left = nullptr;
    Gtk::RadioButton* m_center = nullptr;
    Gtk::RadioButton* m_right = nullptr;
};
