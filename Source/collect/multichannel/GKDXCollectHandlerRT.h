#pragma once
// The older interface's real-time collect handler: the interface streams binary records while it
// samples; the worker turns every record into a row (time increment first, then one value per column),
// calibrates it with the column's sensor and hands all rows of a cycle on in one batch.
//
// Averaging (several device readings into one point) asks the device for a shorter period and lets the
// stream average the readings; with motion detectors the device is never asked for more than 30
// readings a second. Motion detectors sharing a fast run with analog sensors are undersampled instead.
//
// PrepareForStart, SynchronizedStart, SynchronizedStartCleanup and StartCollection run on the GUI
// thread before the go flag; ProcessStreamRecords on the worker. What the worker reads of the run
// (the column sensors, the sample period) is set before the thread starts; the first-row flag is
// atomic.

#include "collect/multichannel/GKDXCollectHandlerTessaro.h"

#include <atomic>
#include <cstdint>
#include <vector>

class GKDXSensor;

class GKDXCollectHandlerRT : public GKDXCollectHandlerTessaro {
public:
    explicit GKDXCollectHandlerRT(GKDXSource* source);
    // The worker reads the column sensors: it ends first.
    ~GKDXCollectHandlerRT() override;

    // -1 on an offline source or without an open device (nothing is sent then); else the stream, the
    // device's binary records, averaging or undersampling and the device period are set up; 0.
    int32_t PrepareForStart() override;
    // The base start, with the first-row flag set before the worker may read rows.
    void StartCollection() override;
    // The real-time sampling command for the device period.
    void SynchronizedStart() override;
    // Starts the collect worker (it waits for the go flag).
    void SynchronizedStartCleanup() override;
    // Every complete record as a calibrated row, all in one batch; 0 without a row.
    int32_t ProcessStreamRecords() override;

    // Device readings averaged into one point (0 when the run does not average).
    uint32_t GetOversampleCount() const { return fOversampleCount; }
    // The motion detectors' undersampling factor (0 when not used).
    uint32_t GetUndersampleFactor() const { return fUndersampleFactor; }
    // The sensor whose converter makes column (1 the first after the time); null past the list.
    GKDXSensor* GetColumnSensor(size_t column) const;

private:
    uint32_t fOversampleCount = 0;
    uint32_t fUndersampleFactor = 0;
    // The run's sample period, for rows that come without a time increment.
    double fRunPeriod = 0.0;
    // The sensors of the stream's columns, in column order (the time column has none).
    std::vector<GKDXSensor*> fColumnSensors;
    std::atomic<bool> fFirstRow{false};
};
