#pragma once
// The reciprocal logarithm calibration: 1 / (K0·K1·ln(K2·x)). Its type declares two coefficients;
// a record without K2 computes with K2 = 0.

#include "collect/calibration/GKDXDataCalibration.h"

class GKDXDataCalibReciprocalLog : public GKDXDataCalibration {
public:
    explicit GKDXDataCalibReciprocalLog(const SCalibrationRecord& record) : GKDXDataCalibration(record) {}

    double CalibrateData(double raw, bool reverse, double offset) override;
    uint32_t GetCoefficientNotesIndex() override;
};
