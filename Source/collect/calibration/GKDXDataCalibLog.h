/*
 * Overrides conversion, notes and fit, and leaves turning a value back into a raw reading to the
 * base, which searches a table filled through this class's CalibrateData.
 */
#pragma once
// The logarithm calibration: K0 + K1·ln x, fitted through two points.

#include "collect/calibration/GKDXDataCalibration.h"

class GKDXDataCalibLog : public GKDXDataCalibration {
public:
    explicit GKDXDataCalibLog(const SCalibrationRecord& record) : GKDXDataCalibration(record) {}

    double CalibrateData(double raw, bool reverse, double offset) override;
    uint32_t GetCoefficientNotesIndex() override;
    int32_t CalibrateToPoints(const std::vector<SCalibrationPoint>& points,
                              const std::wstring& units) override;
};
