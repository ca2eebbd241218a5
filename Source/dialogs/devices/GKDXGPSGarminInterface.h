#pragma once
// The sensor-setup window of the GPS receiver: its receiver line (the receiver's serial-number
// text), one readout line for each of the position channels 1 to 3 (the latest value of the
// channel sensor's first column with its units), and the Details button, which shows the
// receiver's capability text through the source's protocol core. The window host makes the native
// window; the readouts follow every live-data and sensor change while the window is shown, and a
// hidden window catches up when it is shown.

#include "app/GKDXInterface.h"

#include <cstdint>
#include <vector>

class GKDXGPSGarminInterface : public GKDXInterface {
public:
    // The receiver line and the readout lines of channels 1, 2 and 3, in channel order.
    enum : int32_t { kIDReceiverLine = 2086, kIDReadout1 = 2093, kIDReadout2 = 2094, kIDReadout3 = 2092 };

    // Builds the window and asks for its native window.
    GKDXGPSGarminInterface(GStdObject* mainWindow, uint32_t sourceID);
    ~GKDXGPSGarminInterface() override;

    // Asks the window host for the receiver's native window.
    bool OSInitialize() override;
    // The shown native window refreshes its lines (UpdateReadouts).
    void OSUpdateControls() override;
    // Enabling and disabling refresh the window (Details follows the collection).
    void OSEnable() override;
    void OSDisable() override;
    void OnSensorSetupChanged() override;
    void OnLiveDataChanged() override;
    void ShowHelp() override;

    // The Details button: the core's capability text, when the core has one.
    void OnDetails();
    // Refreshes the receiver line and the three readout lines.
    void UpdateReadouts();

    const std::vector<int32_t>& GetReadoutIDs() const { return fReadoutIDs; }

private:
    std::vector<int32_t> fReadoutIDs;
};
