#pragma once
// The controls both forms of the older multi-channel interface's sensor-setup window share, in the
// order they are built: the layout area, the six channels (a frame and a channel button each), the
// interface information, Update Firmware, Identify, the analog and digital sensor lists with their
// captions, each channel's sensor name and reading, the six analog-output waveform pictures, the
// enhanced-timing box, the waveforms' caption and Help. The window holds one by value and sets its
// channel buttons up before Build lays the controls out from its layout file.
//
// GUI thread only.

#include "Linux/gtk/LXWidgetSensorList.h"
#include "Linux/gtk/LXWidgetSensorSiteButton.h"
#include "Linux/gtk/LXWidgetTriStateCheck.h"

#include <gtkmm/button.h>
#include <gtkmm/fixed.h>
#include <gtkmm/frame.h>
#include <gtkmm/image.h>
#include <gtkmm/label.h>

#include <cstdint>
#include <string>
#include <vector>

class LXKDXTessaroInterfaceWindow;

class LXKDXTessaroWindowControls {
public:
    // The ids of the controls the refresh does not compute from a channel or waveform number.
    enum : int32_t {
        kIDAnalogCatalogName = 2630,
        kIDDigitalCatalogName = 2643,
        kIDAnalogOutText = 2175,
        kChannels = 6,
    };

    LXKDXTessaroWindowControls();
    ~LXKDXTessaroWindowControls();
    LXKDXTessaroWindowControls(const LXKDXTessaroWindowControls&) = delete;
    LXKDXTessaroWindowControls& operator=(const LXKDXTessaroWindowControls&) = delete;

    // Channel n's button (1 to 6).
    LXWidgetSensorSiteButton& ChannelButton(int32_t channel);
    // Puts the area into the window, titles and sizes it from the layout, then lays out every
    // control and enters it under its id; Help, Identify, Update Firmware and the enhanced-timing box
    // run the window's handlers (the channel buttons are the window's to connect).
    void Build(LXKDXTessaroInterfaceWindow& window, const std::wstring& layout);
    // Update Firmware, Identify, both lists and the enhanced-timing box (the channel buttons are the
    // window's to switch).
    void SetSensitive(bool sensitive);
    // Each control's text in a font of that many times its size, in the order of the layout (Help
    // right after Update Firmware). Controls whose text it cannot reach say so on standard error.
    void ScaleFonts(double factor);
    void SetupCatalogs(const std::vector<SSensorRecord>& records, const std::wstring& title, bool analog);

    Gtk::Fixed& Area() { return m_Fixed; }

    // The picture files of the waveforms 1 to 6, relative to the icons folder.
    static const wchar_t* const kWaveformPictures[6];

private:
    struct SChannel {
        Gtk::Frame frame;
        LXWidgetSensorSiteButton button;
    };
    struct SChannelTexts {
        Gtk::Label name;
        Gtk::Label reading;
    };

    Gtk::Fixed m_Fixed;
    SChannel m_Channels[kChannels];
    Gtk::Label m_InterfaceInfoLabel;
    Gtk::Button m_UpdateFirmwareButton;
    Gtk::Button m_IdentifyButton;
    LXWidgetSensorList m_AnalogSensorList;
    Gtk::Label m_AnalogCatalogLabel;
    LXWidgetSensorList m_DigitalSensorList;
    Gtk::Label m_DigitalCatalogLabel;
    SChannelTexts m_ChannelTexts[kChannels];
    Gtk::Image m_AnalogOutImages[6]; // DC, ramp up, ramp down, triangle, square, sine
    LXWidgetTriStateCheck m_EnhancedTimingCheck;
    Gtk::Label m_AnalogOutLabel;
    Gtk::Button m_HelpButton;
};
