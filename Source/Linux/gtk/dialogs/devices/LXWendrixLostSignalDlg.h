#pragma once
// The window shown when a wireless sensor's connection is lost: a message and three buttons, Remove,
// Work Offline and Retry, each going to its logic operation, which ends the dialog when it is done.
// There is no OK or Cancel; closing the window leaves the source as it is.

#include "Linux/gtk/dialogs/LXDialog.h"
#include "dialogs/devices/GWendrixLostSignalDlg.h"

#include <gtkmm/button.h>
#include <gtkmm/fixed.h>
#include <gtkmm/label.h>

class GKDXSource;

class LXWendrixLostSignalDlg : public LXDialog {
public:
    explicit LXWendrixLostSignalDlg(GKDXSource& source);
    ~LXWendrixLostSignalDlg() override;

    void OnRemoveButton();
    void OnOfflineButton();
    void OnRetryButton();

private:
    GWendrixLostSignalDlg m_logic;
    Gtk::Fixed m_fixed;
    Gtk::Label m_message;
    Gtk::Button m_remove;
    Gtk::Button m_offline;
    Gtk::Button m_retry;
};
