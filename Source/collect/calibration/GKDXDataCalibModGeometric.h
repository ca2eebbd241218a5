/*
 * Replaces the base's identity conversion and its empty notes, while point checking and the table
 * search for raw values stay inherited.
 */
#pragma once
// The modified geometric calibration: K0·x^(K1/x), 0 at x = 0.

#include "collect/calibration/GKDXDataCalibration.h"

class GKDXDataCalibModGeometric : public GKDXDataCalibration {
public:
    explicit GKDXDataCalibModGeometric(const SCalibrationRecord& record) : GKDXDataCalibration(record) {}

    double CalibrateData(double raw, bool reverse, double offset) override;
    uint32_t GetCoefficientNotesIndex() override;
};
