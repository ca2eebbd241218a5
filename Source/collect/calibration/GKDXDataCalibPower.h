/*
 * Adds its own coefficient labels to the overridden conversion and notes; the inverse still comes
 * from the base's table search.
 */
#pragma once
// The power calibration: K0·x^K1.

#include "collect/calibration/GKDXDataCalibration.h"

class GKDXDataCalibPower : public GKDXDataCalibration {
public:
    explicit GKDXDataCalibPower(const SCalibrationRecord& record) : GKDXDataCalibration(record) {}

    double CalibrateData(double raw, bool reverse, double offset) override;
    uint32_t GetCoefficientLabelIndex() override;
    uint32_t GetCoefficientNotesIndex() override;
};
