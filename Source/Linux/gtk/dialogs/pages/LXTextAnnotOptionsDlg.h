#pragma once
// The text annotations' options window: the font family, the background colour (with Transparent),
// the edge (colour, thickness, shown or not), the arrowheads (count, right Y axis, pointer style) and
// the justification radios. It edits the caller's record of one or several annotations through its
// logic; a value the annotations disagree on shows as no choice (no radio on, mixed boxes, popups
// without an entry) until it is touched. OK always closes.
//
// Every control handler returns at once while the dialog suppresses events, else makes one call into
// the logic. The font button and the thickness, arrowhead and pointer popups are read at OK.
//
// GUI thread only.

#include "Linux/gtk/LXWidgetColorButton.h"
#include "Linux/gtk/LXWidgetColorCombo.h"
#include "Linux/gtk/LXWidgetFontButton.h"
#include "Linux/gtk/LXWidgetTriStateCheck.h"
#include "Linux/gtk/dialogs/LXDialog.h"
#include "dialogs/pages/GTextAnnotationOptionsDlg.h"
#include "page/text/GUITextAnnotation.h"

#include <gtkmm/comboboxtext.h>
#include <gtkmm/fixed.h>
#include <gtkmm/frame.h>
#include <gtkmm/label.h>
#include <gtkmm/radiobutton.h>

class LXTextAnnotOptionsDlg : public LXDialog {
public:
    // The caption beside the colours, entered though nothing addresses it.
    enum : int32_t { kColorCaption = 2761 };

    // Builds the window on the record (owned by the caller, outliving the dialog) and fills it.
    explicit LXTextAnnotOptionsDlg(SGUITextAnnotationDlgOptions& record);
    ~LXTextAnnotOptionsDlg() override;

    void OnLeftClicked();
    void OnCenterClicked();
    void OnRightClicked();
    void OnEdgeColorPickerClicked();
    void OnShowEdgeClicked();
    void OnBackColorPickerClicked();
    void OnEdgeColorComboChanged();
    void OnBackColorComboChanged();
    void OnRightYAxisClicked();
    void OnArrowheadsChanged();

private:
    GTextAnnotationOptionsDlg m_logic;
    Gtk::Fixed m_fixed;
    Gtk::Label m_fontCaption;
    LXWidgetFontButton m_font;
    Gtk::Label m_colorCaption;
    LXWidgetColorButton m_backSwatch;
    LXWidgetColorCombo m_backCombo;
    Gtk::Label m_backCaption;
    Gtk::Label m_edgeTitle;
    Gtk::Label m_edgeColorCaption;
    LXWidgetColorButton m_edgeSwatch;
    LXWidgetColorCombo m_edgeCombo;
    Gtk::Label m_thicknessCaption;
    Gtk::ComboBoxText m_thickness;
    LXWidgetTriStateCheck m_showEdge;
    Gtk::Frame m_arrowFrame;
    Gtk::Label m_arrowheadsCaption;
    Gtk::ComboBoxText m_arrowheads;
    LXWidgetTriStateCheck m_rightYAxis;
    Gtk::Label m_pointerCaption;
    Gtk::ComboBoxText m_pointer;
    Gtk::RadioButton* m_left = nullptr;
    Gtk::RadioButton* m_center = nullptr;
    Gtk::RadioButton* m_right = nullptr;
};
