#pragma once
// The window of the motion detector's remote set-up: how to start the detector's own run once it is
// unplugged, and the run it has been set up for; Help, Cancel and OK. The set-up is sent while the
// window is made: when the detector refuses it, the error box comes first and OK stays off.

#include "Linux/gtk/dialogs/LXDialog.h"
#include "dialogs/devices/GVantrelRemoteSetupDlg.h"

#include <gtkmm/fixed.h>
#include <gtkmm/label.h>

class GKDXVantrelSource;

class LXVantrelRemoteSetupDlg : public LXDialog {
public:
    explicit LXVantrelRemoteSetupDlg(GKDXVantrelSource& source);
    ~LXVantrelRemoteSetupDlg() override;

private:
    GVantrelRemoteSetupDlg m_logic;
    Gtk::Fixed m_fixed;
    Gtk::Label m_instructions;
    Gtk::Label m_settingsCaption;
    Gtk::Label m_settings;
};
