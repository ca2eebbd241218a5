#pragma once
// The window of the older interface's remote set-up: the instructions, a group with the collection
// mode, the sampling and the sensors the interface will log with, then its battery, the sensors'
// current and their warm-up time; Help, Cancel and OK. It only informs: OK lets the set-up go ahead.

#include "Linux/gtk/dialogs/LXDialog.h"
#include "dialogs/devices/GTessaroRemoteSetupDlg.h"

#include <gtkmm/fixed.h>
#include <gtkmm/frame.h>
#include <gtkmm/label.h>

class GKDXTessaroSource;

class LXTessaroRemoteSetupDlg : public LXDialog {
public:
    explicit LXTessaroRemoteSetupDlg(GKDXTessaroSource& source);
    ~LXTessaroRemoteSetupDlg() override;

private:
    GTessaroRemoteSetupDlg m_logic;
    Gtk::Fixed m_fixed;
    Gtk::Label m_instructions;
    Gtk::Frame m_group;
    Gtk::Label m_modeCaption;
    Gtk::Label m_mode;
    Gtk::Label m_settingsCaption;
    Gtk::Label m_settings;
    Gtk::Label m_sensorsCaption;
    Gtk::Label m_sensors;
    Gtk::Label m_battery;
    Gtk::Label m_current;
    Gtk::Label m_warmUp;
};
