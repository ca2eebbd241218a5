#pragma once
// The base of the handheld interface family's collect handlers (its sources are GKDXOmbrixBaseSource
// and subclasses). On this family the counting sensors (types 10 and 11) and the motion detectors are
// read like analog channels; the other digital input sensors give timed events. A row has the time
// first (when there is one), then one value per input sensor in the brain's order, which lists the
// analog sensors before the digital ones.
//
// Adds to the engine: the family's sensor lists, a larger pending ring, the preparation before a run
// (the source's live values are emptied), the start on the main service, the reads of a channel's
// waiting measurements, the timed digital reads (DoRetrieveDigitalData), the time column for analog
// rows merged with digital events (AddTimeIfNeededToAnalogMatrix) and StopAndClear.
// The handler reaches the device only through the source.
//
// DoRetrieveDigitalData and AddTimeIfNeededToAnalogMatrix run on the collect worker (under the device
// I/O lock); preparing and the checks on the GUI thread before the worker starts.

#include "collect/framework/GKDXCollectHandler.h"

#include <cstdint>
#include <string>
#include <vector>

class GKDXOmbrixBaseSource;
class GKDXSensor;

class GKDXCollectHandlerOmbrix : public GKDXCollectHandler {
public:
    // The most measurements one channel's read takes in a pass: device counts are bounded by it.
    static constexpr int32_t kMaxReadCount = 100000;

    explicit GKDXCollectHandlerOmbrix(GKDXOmbrixBaseSource* source);

    // The digital configuration check: digital events are accepted, full spectrum is refused.
    std::wstring CheckConfigForCollect(const GCollectionRecord& record) override;
    // The engine's preparation, then the running time 0 and the source's live values emptied; the
    // engine's -1 is passed on.
    int32_t PrepareForStart() override;
    uint32_t GetMinPendingDataSize() const override;
    std::wstring CheckDigitalTimeBasedConfig(const GCollectionRecord& record) override;
    // Analog: analog inputs, motion detectors and counting sensors; digital: the other digital inputs.
    void BuildSensorLists() override;
    // The source stops the device and empties its buffers; true on success.
    virtual bool StopAndClear();
    // Sends the start command without waiting for its reply.
    void SynchronizedStart() override;
    // Reads the start command's reply, then starts the collect worker.
    void SynchronizedStartCleanup() override;

    // One pass over the digital sensors' timed measurements: a row per measurement with a time above
    // 0 (the time, the state in the sensor's column, NaN elsewhere). 0, or -1 after a failed or short
    // read (nothing of the pass is handed on).
    int32_t DoRetrieveDigitalData();
    // With digital sensors: puts a time list in front of the analog matrix (the running time, growing
    // by delta t per row) and a NaN list per digital sensor behind it; true when it did.
    bool AddTimeIfNeededToAnalogMatrix(std::vector<std::vector<double>>* columns);

    double GetRunningTime() const { return fRunningTime; }
    void SetRunningTime(double seconds) { fRunningTime = seconds; }

protected:
    GKDXOmbrixBaseSource* GetOmbrixSource() const { return fOmbrix; }
    // A device count bounded for a read: 0 for a negative one, at most kMaxReadCount.
    static int32_t BoundedCount(int32_t count);
    // This base's preparation, then the device stopped and its measurements emptied; false when
    // either failed.
    bool PrepareAndClearDevice();
    // What ends a preparation once the run's period was sent: the refused period (-1), or the input
    // channels enabled (0, or -1 when they were not).
    int32_t EnableChannelsAfterPeriod(int32_t periodResult);
    // The measurements waiting on the channel, bounded for a read; -1 when the device would not say.
    int32_t WaitingCount(int32_t channel) const;
    // Reads the channel's n waiting measurements (and their times, for a non-null times) into the
    // lists; false after a failed or short read.
    bool ReadWaiting(int32_t channel, int32_t n, std::vector<int32_t>* values,
                     std::vector<int64_t>* times) const;
    // A raw reading of the sensor's channel converted to volts and calibrated.
    double Calibrated(GKDXSensor* sensor, int32_t raw) const;
    // A period the device refused, traced with the library's error; answers -1, which is what ends the
    // brain's start (it goes on for any other answer).
    int32_t PeriodRefused(int32_t error, const char* function);
    // Logs the failed read and asks the brain to end the run; answers -1.
    int32_t FailedRead(const char* function);

private:
    GKDXOmbrixBaseSource* fOmbrix;
    double fRunningTime = 0.0;
    std::vector<int32_t> fStates;
    std::vector<int64_t> fTimes;
};
