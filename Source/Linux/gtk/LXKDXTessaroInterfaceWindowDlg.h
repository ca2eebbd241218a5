#pragma once
// The older multi-channel interface's sensor-setup window: the interface's picture (its black shows
// the window through) with its six channels, each a frame around the button that shows the
// sensor's picture, with the sensor's name and live reading; the interface's information, Identify,
// Update Firmware and Help; the analog and the digital sensors, which are dragged onto a channel of
// their kind; the analog output's waveform and the enhanced-timing box. The logic makes it hidden
// and already refreshed, hands the catalogues in, shows, refreshes and deletes it.
//
// GUI thread only.

#include "Linux/gtk/LXKDXTessaroInterfaceWindow.h"
#include "Linux/gtk/LXKDXTessaroWindowControls.h"

#include <gtkmm/image.h>

class LXKDXTessaroInterfaceWindowDlg : public LXKDXTessaroInterfaceWindow {
public:
    enum : int32_t { kIDInterfacePicture = 2173, kPictureX = 402, kPictureY = 26 };

    explicit LXKDXTessaroInterfaceWindowDlg(GKDXTessaroInterface& logic);
    ~LXKDXTessaroInterfaceWindowDlg() override;

    // The six channel buttons, Update Firmware, Identify, both lists and the enhanced-timing box;
    // Help and the texts and pictures keep their state.
    void EnableControls(bool enable) override;
    // The analog list takes the analog records, the digital list the digital ones (the titles are
    // not shown: the captions keep their layout texts).
    void SetupAnalogSensorCatalog(const std::vector<SSensorRecord>& records,
                                  const std::wstring& title) override;
    void SetupDigitalSensorCatalog(const std::vector<SSensorRecord>& records,
                                   const std::wstring& title) override;
    void ShowOutputOff(bool off) override { fControls.ShowOutputOff(off); }

    Gtk::Image& GetInterfacePicture() { return m_InterfaceImage; }

    static constexpr const wchar_t* kInterfacePicture = L"res/Tessaro.bmp";

private:
    Gtk::Image m_InterfaceImage;
    LXKDXTessaroWindowControls fControls;
};
