#pragma once
// The application's about box: name and version, build date and time, the device libraries'
// versions, the runtime support folder, the description, copyright and platform credits, with a
// button that opens the maker's web site (the box stays open) and OK.

#include "Linux/gtk/dialogs/LXDialog.h"
#include "dialogs/GAboutDlg.h"

#include <gtkmm/button.h>
#include <gtkmm/fixed.h>
#include <gtkmm/frame.h>
#include <gtkmm/label.h>

class LXAboutDlg : public LXDialog {
public:
    LXAboutDlg();
    ~LXAboutDlg() override;

    void OnWebLinkButton();

private:
    GAboutDlg m_logic;
    Gtk::Fixed m_fixed;
    Gtk::Label m_tagLine;
    Gtk::Label m_description;
    Gtk::Label m_applicationName;
    Gtk::Label m_buildDateTime;
    Gtk::Label m_libraryVersions;
    Gtk::Label m_versionsCaption;
    Gtk::Label m_supportFolder;
    Gtk::Label m_isbn;
    Gtk::Label m_copyright;
    Gtk::Label m_secondCopyright;
    Gtk::Frame m_creditsFrame;
    Gtk::Label m_platformCredits;
    Gtk::Button m_webLink;
};
