#pragma once
// The handheld unit's terminal window: a group for copying one file between a folder of the computer
// and a folder of the unit (each path with its Browse button, the two copy buttons and a status
// line), a group for a command line with Send Command and its output, and Exit. Every button stands
// inside the layout; Send Command is the default, so Enter in either path presses it while it is on.

#include "Linux/gtk/dialogs/LXDialog.h"
#include "dialogs/devices/GOXTerminalDlg.h"

#include <gtkmm/button.h>
#include <gtkmm/entry.h>
#include <gtkmm/fixed.h>
#include <gtkmm/frame.h>
#include <gtkmm/label.h>
#include <gtkmm/textview.h>

class GKDXOmbrixSource;

class LXOXTerminalDlg : public LXDialog {
public:
    explicit LXOXTerminalDlg(GKDXOmbrixSource& source);
    ~LXOXTerminalDlg() override;

    GOXTerminalDlg& GetTerminalLogic() { return m_logic; }

private:
    GOXTerminalDlg m_logic;
    Gtk::Fixed m_fixed;
    Gtk::Frame m_copyGroup;
    Gtk::Label m_computerCaption;
    Gtk::Entry m_computerPath;
    Gtk::Button m_browseComputer;
    Gtk::Button m_copyToOmbrix;
    Gtk::Button m_copyToComputer;
    Gtk::Label m_status;
    Gtk::Label m_ombrixCaption;
    Gtk::Entry m_ombrixPath;
    Gtk::Button m_browseOmbrix;
    Gtk::Frame m_commandGroup;
    Gtk::Label m_commandCaption;
    Gtk::TextView m_command;
    Gtk::Button m_sendCommand;
    Gtk::Label m_resultCaption;
    Gtk::TextView m_result;
    Gtk::Button m_exit;
};
