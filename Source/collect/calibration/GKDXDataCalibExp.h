/*
 * Overrides just the forward conversion and the equation's note, leaving the inverse, zeroing and
 * fitting to the base class.
 */
#pragma once
// The exponential calibration: K0·e^(K1·x).

#include "collect/calibration/GKDXDataCalibration.h"

class GKDXDataCalibExp : public GKDXDataCalibration {
public:
    explicit GKDXDataCalibExp(const SCalibrationRecord& record) : GKDXDataCalibration(record) {}

    double CalibrateData(double raw, bool reverse, double offset) override;
    uint32_t GetCoefficientNotesIndex() override;
};
