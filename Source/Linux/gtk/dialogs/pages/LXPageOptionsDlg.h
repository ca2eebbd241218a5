#pragma once
// The page options window: the page's number, title (with the insert-symbol button), colour, graph
// paper (line colour and spacing, greyed while it is off) and page information (greyed while it is not
// displayed). It edits the caller's record through its logic; OK closes only when the logic accepts
// (a title longer than 128 characters is refused).
//
// Every control handler returns at once while the dialog suppresses events, else makes one call into
// the logic. The spacing list and the information text are read at OK.
//
// GUI thread only.

#include "Linux/gtk/LXWidgetColorButton.h"
#include "Linux/gtk/LXWidgetColorCombo.h"
#include "Linux/gtk/LXWidgetTriStateCheck.h"
#include "Linux/gtk/dialogs/LXDialog.h"
#include "dialogs/pages/GPageOptionsDlg.h"
#include "page/SGPageDlgOptions.h"

#include <gtkmm/button.h>
#include <gtkmm/comboboxtext.h>
#include <gtkmm/entry.h>
#include <gtkmm/fixed.h>
#include <gtkmm/frame.h>
#include <gtkmm/image.h>
#include <gtkmm/label.h>
#include <gtkmm/textview.h>

class LXPageOptionsDlg : public LXDialog {
public:
    // The menu of the insert-symbol button (its entries' ids start here).
    static constexpr int32_t kInsertSymbolMenu = 4345;
    enum : int32_t { kInsertSymbolButton = 2037 };

    // Builds the window on the record (owned by the caller, outliving the dialog) and fills it.
    explicit LXPageOptionsDlg(SGPageDlgOptions& record);
    ~LXPageOptionsDlg() override;

    void OnColorPickerClicked();
    void OnColorComboChanged();
    void OnInsertSymbolClicked();
    void OnTitleChanged();
    void OnGraphColorPickerClicked();
    void OnGraphColorComboChanged();
    void OnDisplayPageInfoClicked();
    void OnGraphPaperClicked();

private:
    GPageOptionsDlg m_logic;
    Gtk::Fixed m_fixed;
    Gtk::Label m_pageNumber;
    Gtk::Label m_titleCaption;
    Gtk::Entry m_title;
    Gtk::Button m_insertSymbol;
    Gtk::Image m_insertSymbolImage;
    Gtk::Label m_colorCaption;
    LXWidgetColorButton m_colorPicker;
    LXWidgetColorCombo m_colorCombo;
    Gtk::Frame m_graphPaperFrame;
    LXWidgetTriStateCheck m_graphPaper;
    Gtk::Label m_lineColorCaption;
    LXWidgetColorButton m_graphColorPicker;
    LXWidgetColorCombo m_graphColorCombo;
    Gtk::Label m_lineSpacingCaption;
    Gtk::ComboBoxText m_lineSpacing;
    LXWidgetTriStateCheck m_displayPageInfo;
    Gtk::TextView m_pageInfo;
};
