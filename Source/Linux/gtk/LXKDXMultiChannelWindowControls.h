#pragma once
// The controls the sensor-setup windows of both multi-channel families share: the layout area, the
// six channels (a frame and a channel button each), the interface information, Update Firmware,
// Identify, the analog and digital sensor lists with their captions, each channel's sensor name and
// reading, and Help. A family's controls derive from it, add their own and build them all in their
// layout's order from the pieces below.
//
// GUI thread only.

#include "Linux/gtk/LXWidgetSensorList.h"
#include "Linux/gtk/LXWidgetSensorSiteButton.h"

#include <gtkmm/button.h>
#include <gtkmm/fixed.h>
#include <gtkmm/frame.h>
#include <gtkmm/label.h>

#include <cstdint>
#include <string>
#include <vector>

class LXDialog;

class LXKDXMultiChannelWindowControls {
public:
    // The ids of the catalogue captions (the window bases name the other shared controls).
    enum : int32_t {
        kIDAnalogCatalogName = 2630,
        kIDDigitalCatalogName = 2643,
        kChannels = 6,
    };

    LXKDXMultiChannelWindowControls();
    ~LXKDXMultiChannelWindowControls();
    LXKDXMultiChannelWindowControls(const LXKDXMultiChannelWindowControls&) = delete;
    LXKDXMultiChannelWindowControls& operator=(const LXKDXMultiChannelWindowControls&) = delete;

    // Channel n's button (1 to 6).
    LXWidgetSensorSiteButton& ChannelButton(int32_t channel);
    // Fills the analog or the digital sensor list from the catalogue.
    void SetupCatalog(const std::vector<SSensorRecord>& records, const std::wstring& title, bool analog);

    Gtk::Fixed& Area() { return m_Fixed; }
    Gtk::Button& UpdateFirmwareButton() { return m_UpdateFirmwareButton; }
    Gtk::Button& IdentifyButton() { return m_IdentifyButton; }
    Gtk::Button& HelpButton() { return m_HelpButton; }

protected:
    // Puts the area into the window, titles and sizes it from the layout, then lays out the six
    // channels (channel n's frame under the layout name "IDC_STATIC_CH" n) and the interface
    // information.
    void BuildChannels(LXDialog& window, const std::wstring& layout);
    // Update Firmware, Identify and the two lists with their captions.
    void BuildButtonsAndLists(LXDialog& window);
    // Each channel's sensor name and reading.
    void BuildChannelTexts(LXDialog& window);
    // The stock Help button at its natural size, at the layout's place.
    void BuildHelp(LXDialog& window);
    // Update Firmware, Identify and both lists.
    void SetSharedSensitive(bool sensitive);
    // The shared controls' texts in a font of that many times their size.
    void ScaleSharedFonts(double factor);

    Gtk::Fixed m_Fixed;
    Gtk::Label m_InterfaceInfoLabel;
    Gtk::Button m_UpdateFirmwareButton;
    Gtk::Button m_IdentifyButton;
    LXWidgetSensorList m_AnalogSensorList;
    Gtk::Label m_AnalogCatalogLabel;
    LXWidgetSensorList m_DigitalSensorList;
    Gtk::Label m_DigitalCatalogLabel;
    Gtk::Button m_HelpButton;

private:
    struct SChannel {
        Gtk::Frame frame;
        LXWidgetSensorSiteButton button;
    };
    struct SChannelTexts {
        Gtk::Label name;
        Gtk::Label reading;
    };

    SChannel m_Channels[kChannels];
    SChannelTexts m_ChannelTexts[kChannels];
};
