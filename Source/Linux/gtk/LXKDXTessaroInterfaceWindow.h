#pragma once
// The base of the older multi-channel interface's sensor-setup windows (normal and small-screen):
// the multi-channel refresh, then the interface's about text (read at every refresh), the
// enhanced-timing check box and the channel buttons' pictures. The subclasses fill their two sensor
// lists from the catalogues the logic hands in.
//
// GUI thread only.

#include "Linux/gtk/LXKDXMultiChannelInterfaceWindow.h"

#include <string>
#include <vector>

class GKDXTessaroInterface;
struct SSensorRecord;

class LXKDXTessaroInterfaceWindow : public LXKDXMultiChannelInterfaceWindow {
public:
    enum : int32_t { kIDEnhancedTiming = 2174 };

    explicit LXKDXTessaroInterfaceWindow(GKDXTessaroInterface& logic);
    ~LXKDXTessaroInterfaceWindow() override;

    // The multi-channel refresh, then the about text, the enhanced-timing box (its state the
    // source's flag, enabled while no collection and no firmware update runs), the output's off
    // text and the channel buttons. Nothing more for a source gone or of another family (traced).
    void UpdateControls() override;

    // The catalogues of the analog and the digital sensors the interface takes; nothing here.
    virtual void SetupAnalogSensorCatalog(const std::vector<SSensorRecord>& /*records*/,
                                          const std::wstring& /*title*/) {}
    virtual void SetupDigitalSensorCatalog(const std::vector<SSensorRecord>& /*records*/,
                                           const std::wstring& /*title*/) {}

    // The output's off text beside the analog-output caption, shown while no waveform picture is
    // (waveforms outside 1 to 6); the forms hold it.
    virtual void ShowOutputOff(bool /*off*/) {}

    // The enhanced-timing box was clicked: the source takes its check state as its flag.
    void OnEnhancedTimingToggled();

    GKDXTessaroInterface& GetTessaroInterface() const;
};
