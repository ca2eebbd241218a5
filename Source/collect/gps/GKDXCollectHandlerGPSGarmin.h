#pragma once
// The collect handler of the GPS receiver source. The receiver core reads the position reports on
// its own; the collect thread only samples the source's current location at the run's rate, on the
// computer's clock, and hands one row per sample (latitude, longitude, altitude, speed, direction,
// in the order of the source's input sensors) to the engine without a time: each row's time is the
// previous one plus delta t. A pass with no current location hands an all-NaN row, stops the run
// (message to the brain) and ends the collect thread.

#include "collect/framework/GKDXCollectHandler.h"

#include <atomic>
#include <cstdint>
#include <vector>

class GKDXGPSGarminSource;

class GKDXCollectHandlerGPSGarmin : public GKDXCollectHandler {
public:
    // The input sensors of a GPS receiver source, one per channel 1 to 5.
    static constexpr size_t kInputSensors = 5;

    explicit GKDXCollectHandlerGPSGarmin(GKDXGPSGarminSource* source);
    // The collect thread uses this handler's members: it is joined before they go.
    ~GKDXCollectHandlerGPSGarmin() override;

    // -1 for an offline source or a closed device; else the engine's preparation, then the collect
    // thread started (waiting for StartCollection) and the core's position reports started: 0.
    int32_t PrepareForStart() override;
    // The core's input time-outs restarted, then the engine's start.
    void StartCollection() override;
    void StopCollection() override;
    bool StartLiveReadouts() override;
    void StopLiveReadouts() override;
    // One pass of the collect thread: a sample when one is due. 0 to go on, -1 when the source had no
    // current location.
    int32_t DoRetrieveData() override;
    // The receiver is sampled on the computer's clock: no rows are dropped for synchronisation.
    bool IgnoresSynchronization() const override { return true; }
    // The receiver source's watch of its line (GKDXGPSGarminSource::WatchIdleConnection).
    int32_t WatchIdleConnection() override;

    // Samples handed on in this run.
    uint32_t GetSamplesTaken() const { return fSamples; }

protected:
    // The millisecond clock of the sampling (OSGetTickCountMS; tests keep their own).
    virtual uint32_t GetClockMS() const;

private:
    GKDXGPSGarminSource* fGPS;
    // Clock value of the run's first pass.
    uint32_t fRunStartMS = 0;
    std::atomic<uint32_t> fSamples{0};
    std::vector<double> fRow;
};
