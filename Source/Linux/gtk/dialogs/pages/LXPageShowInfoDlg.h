#pragma once
// The page information window: a page's information text, word-wrapped, with Help and OK only. It
// stores nothing: a change the user makes to the shown text is dropped with the window.
//
// GUI thread only.

#include "Linux/gtk/dialogs/LXDialog.h"
#include "dialogs/pages/GPageShowInfoDlg.h"

#include <gtkmm/button.h>
#include <gtkmm/fixed.h>
#include <gtkmm/textview.h>

#include <string>

class LXPageShowInfoDlg : public LXDialog {
public:
    explicit LXPageShowInfoDlg(const std::wstring& text);
    ~LXPageShowInfoDlg() override;

private:
    GPageShowInfoDlg m_logic;
    Gtk::Fixed m_fixed;
    Gtk::TextView m_pageInfo;
};
