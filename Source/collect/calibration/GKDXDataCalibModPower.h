#pragma once
// The modified power calibration: K0·K1^x, fitted through two points. Neither coefficient may be zero.

#include "collect/calibration/GKDXDataCalibration.h"

class GKDXDataCalibModPower : public GKDXDataCalibration {
public:
    explicit GKDXDataCalibModPower(const SCalibrationRecord& record) : GKDXDataCalibration(record) {}

    double CalibrateData(double raw, bool reverse, double offset) override;
    bool IsZeroCoefficientValueOK(int32_t index) override;
    uint32_t GetCoefficientLabelIndex() override;
    uint32_t GetCoefficientNotesIndex() override;
    int32_t CalibrateToPoints(const std::vector<SCalibrationPoint>& points,
                              const std::wstring& units) override;
};
