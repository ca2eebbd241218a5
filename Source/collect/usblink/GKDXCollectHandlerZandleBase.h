#pragma once
// The collect handler of the single-sensor USB link. A run is prepared with the device stopped and
// emptied and its measurement period set; the start command goes to every link first and the
// workers start once it is answered, so that the links start as near together as they can (they
// take no part in the delay-based synchronisation). The worker reads the raw measurements and hands
// them to the engine without device times: the engine stamps them by delta t.

#include "collect/framework/GKDXCollectHandler.h"

#include <atomic>
#include <cstdint>
#include <vector>

class GKDXZandleSource;

class GKDXCollectHandlerZandleBase : public GKDXCollectHandler {
public:
    // Measurements read at a time, and reads a worker cycle at most (a device that never runs dry
    // still lets the worker see a stop).
    enum : int32_t { kBatchSamples = 4096, kBatchesPerCycle = 16 };
    // How long the start waits for the device's answer to its start command, in ms.
    static constexpr int32_t kStartAnswerMS = 1000;

    explicit GKDXCollectHandlerZandleBase(GKDXZandleSource* source);
    ~GKDXCollectHandlerZandleBase() override;

    // The engine's preparation, then the device stopped, emptied and given the run's period.
    int32_t PrepareForStart() override;
    // The engine's stop, then the device stopped and emptied.
    void StopCollection() override;
    // Sends the start command without waiting.
    void SynchronizedStart() override;
    // Waits for the start command's answer, then starts the collect thread.
    void SynchronizedStartCleanup() override;
    bool IgnoresSynchronization() const override { return true; }
    int32_t DoRetrieveData() override;
    virtual int32_t SetMeasurementPeriod(double seconds);

    // Measurements the worker handed to the engine since the last preparation.
    int64_t GetSamplesHandedOver() const { return fSamplesHandedOver; }

private:
    GKDXZandleSource* fZandle;
    std::vector<int32_t> fCounts;
    std::vector<double> fRows;
    std::atomic<int64_t> fSamplesHandedOver{0};
};
