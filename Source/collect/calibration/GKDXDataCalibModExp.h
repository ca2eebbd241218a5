/*
 * Overrides conversion and notes; the inherited CalibrateToPoints returns 0 and leaves the
 * record's coefficients as they were.
 */
#pragma once
// The modified exponential calibration: K0·e^(K1/x), 0 at x = 0.

#include "collect/calibration/GKDXDataCalibration.h"

class GKDXDataCalibModExp : public GKDXDataCalibration {
public:
    explicit GKDXDataCalibModExp(const SCalibrationRecord& record) : GKDXDataCalibration(record) {}

    double CalibrateData(double raw, bool reverse, double offset) override;
    uint32_t GetCoefficientNotesIndex() override;
};
