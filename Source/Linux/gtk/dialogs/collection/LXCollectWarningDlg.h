#pragma once
// The question before a collection overwrites the latest run: a warning text and, from left to
// right, Cancel, Append, Continue and Store. Each of the three command buttons sets the choice in the
// caller's record and ends the run with -5; Cancel and closing the window leave the choice as the
// caller set it. Append is greyed when the collection cannot append.

#include "Linux/gtk/dialogs/LXDialog.h"
#include "dialogs/collection/GCollectWarningDlg.h"

#include <gtkmm/button.h>
#include <gtkmm/fixed.h>
#include <gtkmm/label.h>

class LXCollectWarningDlg : public LXDialog {
public:
    explicit LXCollectWarningDlg(GKDXBrain::SCollectWarning& warning);
    ~LXCollectWarningDlg() override;

    void OnStoreButton();
    void OnContinueButton();
    void OnAppendButton();

private:
    GCollectWarningDlg m_logic;
    Gtk::Fixed m_fixed;
    Gtk::Label m_warningText;
    Gtk::Button m_store;
    Gtk::Button m_continue;
    Gtk::Button m_append;
    Gtk::Button m_cancel;
};
