#pragma once
// The controls both forms of the handheld interface's sensor-setup window share, in the order they
// are built: the layout area, the six channels (a frame and a channel button each), the interface
// information, the device library's version line (small form), Update Firmware, Identify, the
// analog and digital sensor lists with their captions, each channel's sensor name and reading, the
// built-in temperature sensor's check box and configure button, the built-in microphone's pair
// (normal form), the frames of the two built-in channels and Help. The window holds one by value,
// sets its channel buttons up and then has Build lay the controls out from its layout file.
//
// GUI thread only.

#include "Linux/gtk/LXKDXMultiChannelWindowControls.h"
#include "Linux/gtk/LXWidgetTriStateCheck.h"

#include <gtkmm/button.h>
#include <gtkmm/frame.h>
#include <gtkmm/label.h>

#include <cstdint>
#include <string>

class LXDialog;
class LXKDXOmbrixInterfaceWindow;

class LXKDXOmbrixWindowControls : public LXKDXMultiChannelWindowControls {
public:
    // The ids of the controls only the windows themselves know (the window bases name the rest).
    enum : int32_t {
        kIDInterfacePicture = 2184,
        kIDChannel7Frame = 2639,
        kIDChannel8Frame = 2640,
    };
    // The two forms: the normal one has the microphone pair and builds both built-in frames after
    // the built-in controls; the small one has the library's version line instead of the microphone
    // pair and frames the temperature pair.
    enum class EForm { kNormal, kSmall };

    LXKDXOmbrixWindowControls();
    ~LXKDXOmbrixWindowControls();
    LXKDXOmbrixWindowControls(const LXKDXOmbrixWindowControls&) = delete;
    LXKDXOmbrixWindowControls& operator=(const LXKDXOmbrixWindowControls&) = delete;

    // Puts the area into the window, titles and sizes it from the layout, then lays out every
    // control of the form and enters it under its id; the window connects the handlers.
    void Build(LXDialog& window, const std::wstring& layout, EForm form);
    // Connects Help, Identify, Update Firmware and the built-in sensors' check boxes and configure
    // buttons to the window's handlers (the channel buttons are connected as the window enters them).
    void Wire(LXKDXOmbrixInterfaceWindow& window, EForm form);
    // The window's title for the handheld or for the mini interface.
    static std::string Title(bool handheld);
    // After the first refresh of a mini interface's window: the fourth channel's button and the
    // temperature sensor's frame are hidden for good (nothing shows them again).
    void HideMiniControls();
    // Whether the source is the handheld (not its mini sibling); false, traced, when it is gone.
    static bool IsHandheldSource(uint32_t sourceID);
    // Update Firmware, Identify, both lists, the temperature check box and its configure button (the
    // channel buttons are the window's to switch).
    void SetSensitive(bool sensitive);
    // Each control's text of the small form in a font of that many times its size, in its order
    // (Help right after Update Firmware, the temperature pair before its frame). Controls whose text
    // it cannot reach say so on standard error.
    void ScaleFonts(double factor);

    Gtk::Frame& Channel7Frame() { return m_Channel7Frame; }
    LXWidgetTriStateCheck& TemperatureCheck() { return m_TemperatureCheck; }
    Gtk::Button& ConfigureTemperatureButton() { return m_ConfigureTemperatureButton; }
    LXWidgetTriStateCheck& MicrophoneCheck() { return m_MicrophoneCheck; }
    Gtk::Button& ConfigureMicrophoneButton() { return m_ConfigureMicrophoneButton; }

private:
    Gtk::Label m_QuinIOVersionLabel; // small form only
    Gtk::Frame m_Channel7Frame;
    LXWidgetTriStateCheck m_TemperatureCheck;
    Gtk::Button m_ConfigureTemperatureButton;
    LXWidgetTriStateCheck m_MicrophoneCheck; // normal form only
    Gtk::Button m_ConfigureMicrophoneButton; // normal form only
    Gtk::Frame m_Channel8Frame;
};
