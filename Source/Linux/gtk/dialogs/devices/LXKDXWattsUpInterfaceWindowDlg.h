#pragma once
// The sensor-setup window of the power meter: the meter's description, one check box per channel in
// a frame (the logic labels, ticks, enables and hides them, and refuses to let the last one go off),
// the three user settings (money rate, currency and the second value) with their Apply button, and
// Help. The logic, which makes the window as it is built, then fills the boxes and loads the meter's
// settings into it; every refresh brings the description and the channel boxes up to date. While the window
// is insensitive the settings cannot be edited or applied.
//
// GUI thread only.

#include "Linux/gtk/LXInterfaceWindow.h"

#include <gtkmm/button.h>
#include <gtkmm/checkbutton.h>
#include <gtkmm/comboboxtext.h>
#include <gtkmm/entry.h>
#include <gtkmm/fixed.h>
#include <gtkmm/frame.h>
#include <gtkmm/label.h>

#include <array>

class GKDXWattsUpInterface;

class LXKDXWattsUpInterfaceWindowDlg : public LXInterfaceWindow {
public:
    // Built hidden; the logic gets the window's controls at once and fills them.
    explicit LXKDXWattsUpInterfaceWindowDlg(GKDXWattsUpInterface& logic);
    ~LXKDXWattsUpInterfaceWindowDlg() override;

    void UpdateControls() override;
    void EnableControls(bool sensitive) override;

private:
    GKDXWattsUpInterface& fMeter;
    Gtk::Fixed m_fixed;
    Gtk::Label m_info;
    Gtk::Frame m_channelFrame;
    std::array<Gtk::CheckButton, 5> m_channels;
    Gtk::Frame m_settingsFrame;
    Gtk::Label m_rateLabel;
    Gtk::Entry m_rate;
    Gtk::Label m_currencyLabel;
    Gtk::ComboBoxText m_currency;
    Gtk::Label m_secondLabel;
    Gtk::Entry m_second;
    Gtk::Button m_apply;
    Gtk::Button m_help;
};
