#pragma once
// The handheld family's real-time handler: time-based runs (and the other modes that read the analog
// channels as they come). Each cycle reads every analog channel's waiting measurements, the smallest
// count over the channels so that the channels stay in step, converts them to volts and calibrates
// them; with digital sensors the analog rows get the running time and the digital sensors' timed
// events follow (DoRetrieveDigitalData), otherwise the rows are stamped from delta t.
//
// DoRetrieveData runs on the collect worker (under the device I/O lock); the rest on the GUI thread.

#include "collect/handheld/GKDXCollectHandlerOmbrix.h"

#include <cstdint>
#include <vector>

class GKDXCollectHandlerOmbrixRT : public GKDXCollectHandlerOmbrix {
public:
    explicit GKDXCollectHandlerOmbrixRT(GKDXOmbrixBaseSource* source);
    ~GKDXCollectHandlerOmbrixRT() override;

    // Stops and clears the device, sets up its sensors, sends the run's period and enables the input
    // channels: 0 when ready, -1 when not.
    int32_t PrepareForStart() override;
    // 0, or -1 after a failed read.
    int32_t DoRetrieveData() override;

private:
    int32_t RetrieveAnalog();

    std::vector<int32_t> fRaw;
    std::vector<std::vector<double>> fMatrix;
};
