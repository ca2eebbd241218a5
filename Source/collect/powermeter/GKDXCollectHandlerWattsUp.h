#pragma once
// The collect handler of the power meter. The meter keeps the time: the handler tells it to send one
// data report per sample period, and its worker turns every report that has arrived into one row,
// stamped with the period (a step added to the running time) rather than with a clock reading.

#include "collect/framework/GKDXCollectHandler.h"

#include <atomic>
#include <cstdint>
#include <vector>

class GKDXWattsUpSource;

class GKDXCollectHandlerWattsUp : public GKDXCollectHandler {
public:
    explicit GKDXCollectHandlerWattsUp(GKDXWattsUpSource* source);
    ~GKDXCollectHandlerWattsUp() override;

    // The framework's preparation, the readings queued before it dropped, the report interval sent
    // and the collect worker started: 0; -1 when the preparation failed or the interval command was
    // not written (no worker then).
    int32_t PrepareForStart() override;
    // The run's first row is yet to come, then the framework's start.
    void StartCollection() override;
    // One row per report that arrived since the last cycle (step, then the active channels' values);
    // always 0.
    int32_t DoRetrieveData() override;
    // The meter's reports carry the run's time: no rows are dropped to align with other sources.
    bool IgnoresSynchronization() const override { return true; }
    // The meter sends the report of a period as the period ends: the row of a moment comes one
    // period after it.
    bool ReportsAfterItsMoment() const override { return true; }
    // The meter source's watch of its line (GKDXWattsUpSource::WatchIdleConnection).
    int32_t WatchIdleConnection() override;

    // The time (s since 1970) the latest row of the run was built; 0 before the first.
    double GetLastRowTime() const { return fLastRowTime.load(); }

protected:
    // The system clock in whole seconds (tests keep their own).
    virtual double GetSystemSeconds() const;

private:
    GKDXWattsUpSource* Meter() const;

    // Set on the worker, cleared by the GUI thread's start.
    std::atomic<double> fLastRowTime{0.0};
    std::vector<double> fRows;
};
