#pragma once
// The older interface's slow real-time collect handler: on each due sample time its worker asks the
// interface for one reading per collecting sensor and appends one row; for sample times of a second or
// more with oversampling on (and no digital sensors) it has the interface record a short block of
// readings instead and appends their means. Samples are due at the run's start + k delta t, a block
// starting half its length early so that it is centred on the due time.
//
// PrepareForStart runs on the GUI thread and starts the worker; DoRetrieveData runs on the worker. What
// the worker reads of the run is set before the thread starts.

#include "collect/multichannel/GKDXCollectHandlerTessaro.h"

#include <cstdint>
#include <vector>

class GKDXCollectHandlerSlowRT : public GKDXCollectHandlerTessaro {
public:
    // The millisecond clock of the due times (OSGetTickCountMS unless a test sets its own) and the
    // sleep of the block wait (OSSleepMilliseconds unless a test sets its own); each setter returns
    // the previous one.
    using TickClock = uint32_t (*)();
    using Sleeper = void (*)(int32_t milliseconds);
    static TickClock SetTickClockForTesting(TickClock clock);
    static Sleeper SetSleeperForTesting(Sleeper sleeper);

    explicit GKDXCollectHandlerSlowRT(GKDXSource* source);
    ~GKDXCollectHandlerSlowRT() override;

    // The base's preparation, the block settings (the CO2 ones when a CO2 sensor is on the source),
    // then the worker is started; 0. -1, with no worker, when the base could not prepare the run.
    int32_t PrepareForStart() override;
    // One sample when one is due: the result of the rows' hand-over, else 0.
    int32_t DoRetrieveData() override;
    bool IsSlowCollection() const override;

    int32_t GetOversamplePoints() const { return fOversamplePoints; }
    double GetOversamplePeriod() const { return fOversamplePeriod; }
    uint32_t GetSamplesTaken() const { return fSamplesTaken; }

private:
    static uint32_t TickMS();
    static void Sleep(int32_t milliseconds);
    // The block's means, one per collecting sensor, into *values; false when the sample failed.
    bool TakeOversampledSample(std::vector<double>* values);
    // One reading per collecting sensor into *values; false when one was not finite.
    bool TakePlainSample(std::vector<double>* values);

    int32_t fOversamplePoints = 0;
    double fOversamplePeriod = 0.0;
    uint32_t fSamplesTaken = 0;
    uint32_t fRunStartTick = 0;
    bool fFirstSampleTaken = false;
    // The run's settings the worker needs, taken on the GUI thread.
    double fDeltaT = 0.0;
    bool fOversampling = false;
};
