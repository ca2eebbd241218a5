#pragma once
// The sensor-setup window of the GPS receiver: the receiver line, the latest latitude, longitude and
// altitude each under its caption, Details (the receiver's capability text, usable only when the
// receiver's protocol has one and no collection runs) and Help. Every refresh fills the lines
// through the window logic's UpdateReadouts.
//
// GUI thread only.

#include "Linux/gtk/LXInterfaceWindow.h"

#include <gtkmm/button.h>
#include <gtkmm/fixed.h>
#include <gtkmm/frame.h>
#include <gtkmm/label.h>

#include <array>
#include <cstdint>

class GKDXGPSGarminInterface;

class LXKDXGPSGarminInterfaceWindowDlg : public LXInterfaceWindow {
public:
    enum : int32_t { kIDDetails = 2087 };

    // Built hidden and already filled in; the logic gets the window's controls at once.
    explicit LXKDXGPSGarminInterfaceWindowDlg(GKDXGPSGarminInterface& logic);
    ~LXKDXGPSGarminInterfaceWindowDlg() override;

    void UpdateControls() override;
    void EnableControls(bool sensitive) override;

private:
    // Whether the receiver's protocol core has details to show.
    bool HasDetails() const;

    GKDXGPSGarminInterface& fGPS;
    Gtk::Fixed m_fixed;
    Gtk::Label m_receiver;
    Gtk::Frame m_frame;
    // Latitude, longitude, altitude: the caption and the readout of each.
    std::array<Gtk::Label, 3> m_captions;
    std::array<Gtk::Label, 3> m_readouts;
    Gtk::Button m_details;
    Gtk::Button m_help;
};
