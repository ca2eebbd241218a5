#pragma once
// The window that asks the user to unplug a device: one message and Cancel. It closes by itself with
// OK once its logic's poll finds the device gone; Cancel and the close box end it without OK.

#include "Linux/gtk/dialogs/LXDialog.h"
#include "dialogs/devices/GWaitForDisconnectDlg.h"

#include <gtkmm/button.h>
#include <gtkmm/fixed.h>
#include <gtkmm/label.h>

#include <string>

class GKDXSource;

class LXWaitForDisconnectDlg : public LXDialog {
public:
    LXWaitForDisconnectDlg(GKDXSource& source, const std::wstring& message);
    ~LXWaitForDisconnectDlg() override;

    GWaitForDisconnectDlg& GetLogicObject() { return m_logic; }

private:
    GWaitForDisconnectDlg m_logic;
    Gtk::Fixed m_fixed;
    Gtk::Label m_message;
    Gtk::Button m_cancel;
};
