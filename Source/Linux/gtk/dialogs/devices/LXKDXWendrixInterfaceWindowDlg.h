#pragma once
// The sensor-setup window of the wireless dynamics sensor: the device's name, system version and
// battery line, its five built-in sensors each as a check box with a configure button in a labelled
// frame, and the memory, Identify and Help buttons. Its logic fills and enables the controls when a
// collection starts or stops; showing the window does not refresh it, and enabling or disabling it
// leaves every control as it is. Identify asks the device to identify itself; the check boxes and
// the configure and memory buttons do nothing of their own.
//
// GUI thread only.

#include "Linux/gtk/LXInterfaceWindow.h"
#include "Linux/gtk/LXWidgetTriStateCheck.h"

#include <gtkmm/button.h>
#include <gtkmm/fixed.h>
#include <gtkmm/frame.h>
#include <gtkmm/label.h>

#include <array>

class LXKDXWendrixInterfaceWindowDlg : public LXInterfaceWindow {
public:
    // Built hidden, showing the layout's texts.
    explicit LXKDXWendrixInterfaceWindowDlg(GKDXInterface& logic);
    ~LXKDXWendrixInterfaceWindowDlg() override;

    void EnableControls(bool /*sensitive*/) override {}

private:
    struct SSensorGroup {
        Gtk::Frame frame;
        LXWidgetTriStateCheck check;
        Gtk::Button configure;
    };

    Gtk::Fixed m_fixed;
    Gtk::Label m_name;
    // Force, acceleration along X, altitude, acceleration along Y and Z.
    std::array<SSensorGroup, 5> m_groups;
    Gtk::Label m_version;
    Gtk::Label m_battery;
    Gtk::Button m_memory;
    Gtk::Button m_identify;
    Gtk::Button m_help;
};
