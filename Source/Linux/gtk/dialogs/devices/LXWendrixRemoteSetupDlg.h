#pragma once
// The window of the wireless sensor's remote set-up: the instructions, a group of the settings,
// trigger and sensors the sensor will log with, the disable-stop box and the battery; Help, Examine,
// Cancel and OK in the button row. OK stores the box through the logic; Examine opens the retrieval
// of the runs in the sensor's memory.

#include "Linux/gtk/LXWidgetTriStateCheck.h"
#include "Linux/gtk/dialogs/LXDialog.h"
#include "dialogs/devices/GWendrixRemoteSetupDlg.h"

#include <gtkmm/button.h>
#include <gtkmm/fixed.h>
#include <gtkmm/frame.h>
#include <gtkmm/label.h>

class GKDXWendrixSource;

class LXWendrixRemoteSetupDlg : public LXDialog {
public:
    explicit LXWendrixRemoteSetupDlg(GKDXWendrixSource& source);
    ~LXWendrixRemoteSetupDlg() override;

    void OnExamineButton();

private:
    GWendrixRemoteSetupDlg m_logic;
    Gtk::Fixed m_fixed;
    Gtk::Label m_instructions;
    Gtk::Frame m_group;
    Gtk::Label m_settingsCaption;
    Gtk::Label m_settings;
    Gtk::Label m_triggerCaption;
    Gtk::Label m_trigger;
    Gtk::Label m_sensorsCaption;
    Gtk::Label m_sensors;
    LXWidgetTriStateCheck m_disableStop;
    Gtk::Label m_battery;
    Gtk::Button m_examine;
};
