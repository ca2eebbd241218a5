#pragma once
// The handheld interface's sensor-setup window for small screens, for the handheld and its mini
// sibling: the normal window's channels, sensor lists, about text, buttons and built-in temperature
// sensor on a smaller layout in smaller type, with the device library's version line and without the
// device's picture and the microphone's controls.
//
// GUI thread only.

#include "Linux/gtk/LXKDXOmbrixInterfaceWindow.h"
#include "Linux/gtk/LXKDXOmbrixWindowControls.h"

class LXKDXOmbrixInterfaceWindowSmallDlg : public LXKDXOmbrixInterfaceWindow {
public:
    // Built hidden, its texts scaled by the small-screen factor, and refreshed once.
    explicit LXKDXOmbrixInterfaceWindowSmallDlg(GKDXOmbrixInterface& logic);
    ~LXKDXOmbrixInterfaceWindowSmallDlg() override;

    // As the normal window's.
    void EnableControls(bool enable) override;
    void SetupAnalogSensorCatalog(const std::vector<SSensorRecord>& records,
                                  const std::wstring& title) override;
    void SetupDigitalSensorCatalog(const std::vector<SSensorRecord>& records,
                                   const std::wstring& title) override;

    // The factor of this form's fonts: the setting's value, or the default 0.8 for a value that is no
    // number above 0; read for the first window of the run, which every window of this form uses.
    static double FontScaleFrom(double value);
    static double GetFontScale();
    static constexpr double kDefaultFontScale = 0.8;

private:
    const bool m_IsHandheld;
    LXKDXOmbrixWindowControls fControls;
};
