/*
 * Supplies the forward conversion and the equation's note, while the inverse, zeroing and fitting
 * stay with the base class.
 */
#pragma once
// The geometric calibration: K0·x^(K1·x).

#include "collect/calibration/GKDXDataCalibration.h"

class GKDXDataCalibGeometric : public GKDXDataCalibration {
public:
    explicit GKDXDataCalibGeometric(const SCalibrationRecord& record) : GKDXDataCalibration(record) {}

    double CalibrateData(double raw, bool reverse, double offset) override;
    uint32_t GetCoefficientNotesIndex() override;
};
