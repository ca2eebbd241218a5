#pragma once
// The collect handler of the balance source: one reading per sample period, on the millisecond
// clock, on the handler's worker. Samples follow the schedule start + n x period; a reading that
// fails becomes a NaN point, not a gap.

#include "collect/framework/GKDXCollectHandler.h"

#include <atomic>
#include <cstdint>

class GKDXOhausScoutProSource;

class GKDXCollectHandlerOhausScoutPro : public GKDXCollectHandler {
public:
    explicit GKDXCollectHandlerOhausScoutPro(GKDXSource* source);
    // The worker uses this handler's members: it is joined before they go.
    ~GKDXCollectHandlerOhausScoutPro() override;

    // -1 for an offline source or a closed device; else the engine's preparation, cleared buffers and
    // the worker started: 0.
    int32_t PrepareForStart() override;
    // The live readouts start on a cleared line.
    bool StartLiveReadouts() override;
    // One pass of the worker: a reading when one is due. 0.
    int32_t DoRetrieveData() override;
    bool IsSlowCollection() const override { return true; }
    // The balance source's watch of its line (GKDXOhausScoutProSource::WatchIdleConnection).
    int32_t WatchIdleConnection() override;

    // One printed line read and parsed; the second value stays 0.
    bool GetScaleData(double* value, double* second);

    uint32_t GetSamplesTaken() const { return fSamples; }

protected:
    // The millisecond clock of the sampling (OSGetTickCountMS; tests keep their own).
    virtual uint32_t GetClockMS() const;

private:
    // The source waits for the answer of no print asked before.
    void ForgetPrint();

    uint32_t fStartMS = 0;
    std::atomic<uint32_t> fSamples{0};
};
