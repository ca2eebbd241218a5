#pragma once
// The sensor-setup window of the GPS receiver: its receiver line (the receiver's serial-number
// text), one readout line for each of the position channels 1 to 3 (the latest value of the
// channel sensor's first column with its units), and the Details button, which shows the
// receiver's capability text through the source's protocol core. The family's native window does
// not exist on this platform: its making is refused with a trace and the controls are set only when
// a platform window is given.

#include "app/GKDXInterface.h"

#include <cstdint>
#include <vector>

class GKDXGPSGarminInterface : public GKDXInterface {
public:
    // The receiver line and the readout lines of channels 1, 2 and 3, in channel order.
    enum : int32_t { kIDReceiverLine = 2086, kIDReadout1 = 2093, kIDReadout2 = 2094, kIDReadout3 = 2092 };

    GKDXGPSGarminInterface(GStdObject* mainWindow, uint32_t sourceID);
    ~GKDXGPSGarminInterface() override;

    // The native window is not made on this platform (traced); false.
    bool OSInitialize() override;
    void ShowHelp() override;

    // The Details button: the core's capability text, when the core has one.
    void OnDetails();
    // Refreshes the receiver line and the three readout lines.
    void UpdateReadouts();

    const std::vector<int32_t>& GetReadoutIDs() const { return fReadoutIDs; }

private:
    std::vector<int32_t> fReadoutIDs;
};
