#pragma once
// The heat pulser's calibration: values pass through, negated when reversed. Its one coefficient is
// not used.

#include "collect/calibration/GKDXDataCalibration.h"

class GKDXDataCalibHeatPulser : public GKDXDataCalibration {
public:
    explicit GKDXDataCalibHeatPulser(const SCalibrationRecord& record) : GKDXDataCalibration(record) {}

    double CalibrateData(double raw, bool reverse, double offset) override;
    double UnCalibrateData(int32_t sensorType, double value, bool reverse, double offset) override;
    uint32_t GetCoefficientNotesIndex() override;
};
