#pragma once
// The motion calibration of the handheld interface family, which reports the echo time in device
// ticks; the tick of the sensor's channel is asked of the source once, when the object is made.

#include "collect/calibration/GKDXDataCalibMotion.h"

class GKDXOmbrixBaseSource;

class GKDXDataCalibMotionOmbrix : public GKDXDataCalibMotion {
public:
    GKDXDataCalibMotionOmbrix(const SCalibrationRecord& record, GKDXOmbrixBaseSource* source,
                              int32_t channelIndex);

    double CalibrateData(double raw, bool reverse, double offset) override;
    double UnCalibrateData(int32_t sensorType, double value, bool reverse, double offset) override;

    double GetTick() const { return fTick; }

private:
    double fTick; // seconds per raw unit
};
