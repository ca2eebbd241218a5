#pragma once
// The add-page dialog: what the new page starts with (blank, the standard default page or a copy of
// the current page), whether it goes before or after the current page (with the number it will get),
// and its title, colour, graph paper and page information. Every decision is the logic's; each
// handler passes one user action on (nothing while the dialog sets its own controls). The caller's
// request is used only when the run ends with OK.

#include "Linux/gtk/LXWidgetColorButton.h"
#include "Linux/gtk/LXWidgetColorCombo.h"
#include "Linux/gtk/LXWidgetTriStateCheck.h"
#include "Linux/gtk/dialogs/LXDialog.h"
#include "dialogs/pages/GAddNewPageDlg.h"

#include <gtkmm/button.h>
#include <gtkmm/comboboxtext.h>
#include <gtkmm/entry.h>
#include <gtkmm/fixed.h>
#include <gtkmm/frame.h>
#include <gtkmm/image.h>
#include <gtkmm/label.h>
#include <gtkmm/textview.h>

struct SAddPageRequest;

class LXAddNewPageDlg : public LXDialog {
public:
    explicit LXAddNewPageDlg(SAddPageRequest& request);
    ~LXAddNewPageDlg() override;

    void OnBlankButton();
    void OnStandardDefaultButton();
    void OnCopyCurrentButton();
    void OnBeforeButton();
    void OnAfterButton();
    void OnTitleChanged();
    void OnColorPickerButton();
    void OnColorComboChanged();
    void OnGraphPaperButton();
    void OnGraphColorPickerButton();
    void OnGraphColorComboChanged();
    void OnDisplayPageInfoButton();
    // The symbol chosen from the menu goes into the title at its selection.
    void OnInsertSymbolButton();

private:
    // Passes the action on unless the dialog is setting its own controls.
    void Forward(void (GAddNewPageDlg::*action)());

    GAddNewPageDlg m_logic;
    Gtk::Fixed m_fixed;
    Gtk::Frame m_kindFrame;
    Gtk::Frame m_positionFrame;
    Gtk::Frame m_settingsFrame;
    Gtk::Label m_pageNumber;
    Gtk::Label m_titleLabel;
    Gtk::Entry m_title;
    Gtk::Label m_colorLabel;
    LXWidgetColorButton m_colorPicker;
    LXWidgetColorCombo m_colorCombo;
    Gtk::Frame m_graphPaperFrame;
    LXWidgetTriStateCheck m_graphPaper;
    Gtk::Label m_lineColorLabel;
    LXWidgetColorButton m_graphColorPicker;
    LXWidgetColorCombo m_graphColorCombo;
    Gtk::Label m_lineSpacingLabel;
    Gtk::ComboBoxText m_lineSpacing;
    LXWidgetTriStateCheck m_displayPageInfo;
    Gtk::TextView m_pageInfo;
    Gtk::Button m_insertSymbol;
    Gtk::Image m_insertSymbolImage;
};
