#pragma once
// The controls both forms of the older multi-channel interface's sensor-setup window share, in the
// order they are built: the layout area, the six channels (a frame and a channel button each), the
// interface information, Update Firmware, Identify, the analog and digital sensor lists with their
// captions, each channel's sensor name and reading, the six analog-output waveform pictures, the
// enhanced-timing box, the waveforms' caption and Help. The window holds one by value and sets its
// channel buttons up before Build lays the controls out from its layout file. Where the pictures
// stand, the text of the output switched off shows while the refresh shows none of them, so that the
// caption never stands beside nothing (it is no control of the window's map).
//
// GUI thread only.

#include "Linux/gtk/LXKDXMultiChannelWindowControls.h"
#include "Linux/gtk/LXWidgetTriStateCheck.h"

#include <gtkmm/image.h>
#include <gtkmm/label.h>

#include <cstdint>
#include <string>

class LXKDXTessaroInterfaceWindow;

class LXKDXTessaroWindowControls : public LXKDXMultiChannelWindowControls {
public:
    // The id of the waveforms' caption (the refresh computes the others from a channel or waveform
    // number).
    enum : int32_t { kIDAnalogOutText = 2175 };

    LXKDXTessaroWindowControls();
    ~LXKDXTessaroWindowControls();
    LXKDXTessaroWindowControls(const LXKDXTessaroWindowControls&) = delete;
    LXKDXTessaroWindowControls& operator=(const LXKDXTessaroWindowControls&) = delete;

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

    // The picture files of the waveforms 1 to 6, relative to the icons folder.
    static const wchar_t* const kWaveformPictures[6];

    // The output's off text, shown while the refresh shows no waveform picture.
    void ShowOutputOff(bool off);

private:
    Gtk::Image m_AnalogOutImages[6]; // DC, ramp up, ramp down, triangle, square, sine
    Gtk::Label m_AnalogOutOffLabel;
    LXWidgetTriStateCheck m_EnhancedTimingCheck;
    Gtk::Label m_AnalogOutLabel;
};
