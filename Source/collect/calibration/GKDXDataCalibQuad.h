/*
 * Supplies conversion and notes, and inherits the point check, which asks for as many points as
 * coefficients.
 */
#pragma once
// The quadratic calibration: K0 + K1·x + K2·x².

#include "collect/calibration/GKDXDataCalibration.h"

class GKDXDataCalibQuad : public GKDXDataCalibration {
public:
    explicit GKDXDataCalibQuad(const SCalibrationRecord& record) : GKDXDataCalibration(record) {}

    double CalibrateData(double raw, bool reverse, double offset) override;
    uint32_t GetCoefficientNotesIndex() override;
};
