#pragma once
// The handheld family's handler of digital-events runs: every state change of a photogate ("KPG") or
// every drop of a drop counter ("KDC") becomes one row that carries the latest calibrated values of the
// source's analog sensors (0 for a channel not read yet). Photogate rows carry their time: device
// time less the run's base time, which the run's first event fixes (a continued run keeps the device
// time shifted by the run's start time). A drop counter's row carries its calibrated drop count; the
// count goes on from the cells its column held when the run was prepared.
//
// The drop counter is a counting sensor, which the family otherwise reads like an analog channel: in
// this mode it is one of the digital sensors, whose events make the rows. A row puts an event's value
// in its own sensor's column (NaN in other digital columns); when the handler has a photogate every
// row carries a time, so that the rows of a batch are alike.
//
// DoRetrieveData runs on the collect worker (under the device I/O lock); the rest on the GUI thread.

#include "collect/handheld/GKDXCollectHandlerOmbrix.h"

#include <cstdint>
#include <map>
#include <vector>

class GKDXSensor;

class GKDXCollectHandlerOmbrixDigitalEvents : public GKDXCollectHandlerOmbrix {
public:
    explicit GKDXCollectHandlerOmbrixDigitalEvents(GKDXOmbrixBaseSource* source);
    ~GKDXCollectHandlerOmbrixDigitalEvents() override;

    // 0 when ready; -1 when not.
    int32_t PrepareForStart() override;
    // 0, or -1 after a failed read (the cycle's rows are dropped; deferred commands still run).
    int32_t DoRetrieveData() override;
    // The family's lists with the drop counters among the digital sensors.
    void BuildSensorLists() override;

    double GetBaseTime() const { return fBaseTime; }
    bool IsFirstEvent() const { return fFirstEvent; }

private:
    // The channel's latest analog value; 0 before one was read.
    double LatestAnalog(int32_t channel) const;
    int32_t RefreshAnalogValues();
    int32_t ReadEvents(std::vector<double>* batch);

    double fBaseTime = -1.0;
    bool fFirstEvent = true;
    std::map<int32_t, double> fLatestAnalog;
    // The drops counted so far by drop counter, from its column's valid cells at the prepare.
    std::map<const GKDXSensor*, int64_t> fDropCounts;
    bool fHasPhotogate = false;
    std::vector<int32_t> fStates;
    std::vector<int64_t> fTimes;
    std::vector<double> fRow;
};
