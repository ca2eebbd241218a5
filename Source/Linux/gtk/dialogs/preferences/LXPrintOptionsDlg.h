#pragma once
// The print options window: the footer (on or off, the name and comment it prints, the date, page
// title, page number and file name), whether it shows before every print, black grid lines and the
// rainbow on paper. It edits the caller's record through its logic; OK always closes it. The footer's
// controls are greyed while the footer is off, keeping their contents; the rainbow box shows only
// while a Cartesian graph of the document draws a rainbow.
//
// The footer box's handler returns at once while the dialog suppresses events, else makes one call
// into the logic. The entries and the other boxes are read at OK.
//
// GUI thread only.

#include "Linux/gtk/LXWidgetTriStateCheck.h"
#include "Linux/gtk/dialogs/LXDialog.h"
#include "app/SPrintOptions.h"
#include "dialogs/preferences/GPrintOptionsDlg.h"

#include <gtkmm/entry.h>
#include <gtkmm/fixed.h>
#include <gtkmm/frame.h>
#include <gtkmm/label.h>

class LXPrintOptionsDlg : public LXDialog {
public:
    // Builds the window on the record (owned by the caller, outliving the dialog) and fills it.
    explicit LXPrintOptionsDlg(SPrintOptions& options);
    ~LXPrintOptionsDlg() override;

    void OnFooterButton();

private:
    GPrintOptionsDlg m_logic;
    Gtk::Fixed m_fixed;
    Gtk::Frame m_footerFrame;
    LXWidgetTriStateCheck m_footer;
    Gtk::Label m_nameCaption;
    Gtk::Entry m_name;
    Gtk::Label m_commentCaption;
    Gtk::Entry m_comment;
    LXWidgetTriStateCheck m_date;
    LXWidgetTriStateCheck m_pageTitle;
    LXWidgetTriStateCheck m_pageNumber;
    LXWidgetTriStateCheck m_fileName;
    LXWidgetTriStateCheck m_alwaysShow;
    LXWidgetTriStateCheck m_gridLinesBlack;
    LXWidgetTriStateCheck m_printRainbow;
};
