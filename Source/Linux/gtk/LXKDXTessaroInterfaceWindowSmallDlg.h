#pragma once
// The older multi-channel interface's sensor-setup window for small screens: the controls, ids and
// handlers of the full form, laid out closer together, without the interface's picture, and with
// every text that can be reached in a font smaller by IDSX_TESSARO_OMBRIX_SMALLSCREEN_FONT_SCALE
// (read once per run). Controls whose text cannot be reached (the channel buttons, Help, the lists
// and the waveform pictures) keep their fonts and say so on standard error.
//
// GUI thread only.

#include "Linux/gtk/LXKDXTessaroInterfaceWindow.h"
#include "Linux/gtk/LXKDXTessaroWindowControls.h"

class LXKDXTessaroInterfaceWindowSmallDlg : public LXKDXTessaroInterfaceWindow {
public:
    explicit LXKDXTessaroInterfaceWindowSmallDlg(GKDXTessaroInterface& logic);
    ~LXKDXTessaroInterfaceWindowSmallDlg() override;

    // As the full form's.
    void EnableControls(bool enable) override;
    void SetupAnalogSensorCatalog(const std::vector<SSensorRecord>& records,
                                  const std::wstring& title) override;
    void SetupDigitalSensorCatalog(const std::vector<SSensorRecord>& records,
                                   const std::wstring& title) override;
    void ShowOutputOff(bool off) override { fControls.ShowOutputOff(off); }

    // The font factor of this form's windows: read at the first window of the run and kept.
    static double GetFontScale();
    // The factor for a number read from the resources: 0.8 for one that is not finite or not above 0.
    static double FontScaleFrom(double value);
    static constexpr double kDefaultFontScale = 0.8;

private:
    LXKDXTessaroWindowControls fControls;
};
