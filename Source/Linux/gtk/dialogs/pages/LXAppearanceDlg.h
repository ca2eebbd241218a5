#pragma once
// The text appearance window: a font button for the family, size and styles, and the text colour and
// background colour, each a swatch with a list (Transparent, Custom, the standard colours), over
// Cancel and OK. It edits the caller's record in place; OK refuses a text colour equal to the
// background. The simple-text window is the same on a layout of its own; the one-colour window leaves
// out the background (LXAppearanceSimpleTextDlg, LXAppearanceSimpleText1ColorDlg).
//
// GUI thread only.

#include "Linux/gtk/LXWidgetColorButton.h"
#include "Linux/gtk/LXWidgetColorCombo.h"
#include "Linux/gtk/LXWidgetFontButton.h"
#include "Linux/gtk/dialogs/LXDialog.h"
#include "dialogs/pages/GAppearanceDlg.h"

#include <gtkmm/fixed.h>
#include <gtkmm/frame.h>
#include <gtkmm/label.h>

struct STextAppearance;

class LXAppearanceDlg : public LXDialog {
public:
    explicit LXAppearanceDlg(STextAppearance& record);
    ~LXAppearanceDlg() override;

    void OnColorPickerButton();
    void OnColorComboChanged();
    void OnColorPickerBackButton();
    void OnColorComboBackChanged();

protected:
    // A layout of the window: its resource, its two frames and whether it has the background controls.
    struct SLayout {
        const wchar_t* resource;
        const wchar_t* fontFrame;
        const wchar_t* colorFrame;
        bool background;
    };
    LXAppearanceDlg(STextAppearance& record, const SLayout& layout);

private:
    GAppearanceDlg m_logic;
    Gtk::Fixed m_fixed;
    Gtk::Frame m_fontFrame;
    LXWidgetFontButton m_font;
    Gtk::Frame m_colorFrame;
    Gtk::Label m_colorCaption;
    LXWidgetColorButton m_colorSwatch;
    LXWidgetColorCombo m_colorList;
    // Built only on layouts with a background.
    Gtk::Label m_backCaption;
    LXWidgetColorButton m_backSwatch;
    LXWidgetColorCombo m_backList;
};
