#pragma once
// The data-table options window: the columns the selected tables show (chosen in a tree of the data
// sets and their columns), their font, and whether their columns are black and white and whether
// they add new data, over the caller's SGUITableDlgOptions. A box whose setting the tables do not
// share opens mixed and stays so until it is clicked. OK closes only when the logic accepts it.
//
// The check boxes' handlers return at once while the dialog suppresses events, else make one call
// into the logic; OK and Help act whatever the suppression.
//
// GUI thread only.

#include "Linux/gtk/LXWidgetFontButton.h"
#include "Linux/gtk/LXWidgetTree.h"
#include "Linux/gtk/LXWidgetTriStateCheck.h"
#include "Linux/gtk/dialogs/LXDialog.h"
#include "dialogs/displays/GTableOptionsDlg.h"

#include <gtkmm/fixed.h>
#include <gtkmm/frame.h>

struct SGUITableDlgOptions;

class LXTableOptionsDlg : public LXDialog {
public:
    explicit LXTableOptionsDlg(SGUITableDlgOptions& record);
    ~LXTableOptionsDlg() override;

    void OnBlackAndWhiteButton();
    void OnAddNewDataButton();

    LXWidgetTree& GetColumnTree() { return m_columnTree; }

private:
    GTableOptionsDlg m_logic;
    Gtk::Fixed m_fixed;
    Gtk::Frame m_columnsFrame;
    LXWidgetTree m_columnTree;
    LXWidgetTriStateCheck m_blackAndWhite;
    Gtk::Frame m_fontFrame;
    LXWidgetFontButton m_font;
    LXWidgetTriStateCheck m_addNewData;
};
