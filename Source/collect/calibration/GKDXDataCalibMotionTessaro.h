#pragma once
// The motion calibration of the older multi-channel interface, which reports the echo time in units of
// 1.6 microseconds.

#include "collect/calibration/GKDXDataCalibMotion.h"

class GKDXDataCalibMotionTessaro : public GKDXDataCalibMotion {
public:
    explicit GKDXDataCalibMotionTessaro(const SCalibrationRecord& record) : GKDXDataCalibMotion(record) {}

    double CalibrateData(double raw, bool reverse, double offset) override;
    double UnCalibrateData(int32_t sensorType, double value, bool reverse, double offset) override;
};
