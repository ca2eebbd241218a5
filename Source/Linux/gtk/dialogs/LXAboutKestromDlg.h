#pragma once
// The maker's about box: the maker's logo, three texts about the maker, a button on the box that
// opens the maker's web site (the box stays open) and OK.

#include "Linux/gtk/dialogs/LXDialog.h"
#include "dialogs/GAboutKestromDlg.h"

#include <gtkmm/button.h>
#include <gtkmm/fixed.h>
#include <gtkmm/image.h>
#include <gtkmm/label.h>

class LXAboutKestromDlg : public LXDialog {
public:
    LXAboutKestromDlg();
    ~LXAboutKestromDlg() override;

    void OnWebLinkButton();

private:
    GAboutKestromDlg m_logic;
    Gtk::Fixed m_fixed;
    Gtk::Image m_logo;
    Gtk::Label m_about;
    Gtk::Label m_marketing;
    Gtk::Label m_moreInfo;
    Gtk::Button m_webLink;
};
