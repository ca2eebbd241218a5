#pragma once
// The handheld interface's sensor-setup window, for the handheld and its mini sibling: a picture of
// the device, its six channels (a button with the sensor's picture, the sensor's name and reading),
// the analog and digital sensors to drag onto them, the device's about text, Update Firmware,
// Identify and Help, and the handheld's built-in temperature sensor and microphone, each with a
// check box that turns it on or off and a button that pops up its configuration menu. Whether the
// source is the handheld is decided once, while the window is built: it chooses the picture and the
// title, and on the mini interface (which has three analog channels and no built-in sensors) the
// fourth channel's button and the temperature sensor's frame stay hidden.
//
// GUI thread only.

#include "Linux/gtk/LXKDXOmbrixInterfaceWindow.h"
#include "Linux/gtk/LXKDXOmbrixWindowControls.h"

#include <gtkmm/image.h>

class LXKDXOmbrixInterfaceWindowDlg : public LXKDXOmbrixInterfaceWindow {
public:
    // Built hidden and refreshed once.
    explicit LXKDXOmbrixInterfaceWindowDlg(GKDXOmbrixInterface& logic);
    ~LXKDXOmbrixInterfaceWindowDlg() override;

    // The channel buttons, Update Firmware, Identify, both sensor lists and the temperature sensor's
    // check box and configure button; the microphone pair, Help, the labels and frames keep their
    // state.
    void EnableControls(bool enable) override;
    void SetupAnalogSensorCatalog(const std::vector<SSensorRecord>& records,
                                  const std::wstring& title) override;
    void SetupDigitalSensorCatalog(const std::vector<SSensorRecord>& records,
                                   const std::wstring& title) override;

    // The picture's place in the window, whatever the layout says.
    static constexpr int32_t kPictureX = 428;
    static constexpr int32_t kPictureY = 24;

private:
    Gtk::Image m_InterfaceImage;
    const bool m_IsHandheld;
    LXKDXOmbrixWindowControls fControls;
};
