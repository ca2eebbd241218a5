#pragma once
// The modified logarithm calibration: K0 + K1·ln(1/x), 0 at x = 0.

#include "collect/calibration/GKDXDataCalibration.h"

class GKDXDataCalibModLog : public GKDXDataCalibration {
public:
    explicit GKDXDataCalibModLog(const SCalibrationRecord& record) : GKDXDataCalibration(record) {}

    double CalibrateData(double raw, bool reverse, double offset) override;
    uint32_t GetCoefficientNotesIndex() override;
};
