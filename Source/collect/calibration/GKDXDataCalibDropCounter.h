#pragma once
// The drop counter's calibration: the n-th drop is the volume (n - 1) / K1 + K0 (K1 drops per unit
// volume, K0 the volume offset). Fitted from one point: the drops counted for a known volume.

#include "collect/calibration/GKDXDataCalibration.h"

class GKDXDataCalibDropCounter : public GKDXDataCalibration {
public:
    explicit GKDXDataCalibDropCounter(const SCalibrationRecord& record) : GKDXDataCalibration(record) {}

    double CalibrateData(double raw, bool reverse, double offset) override;
    double UnCalibrateData(int32_t sensorType, double value, bool reverse, double offset) override;
    uint32_t GetCoefficientNotesIndex() override;
    int32_t CalibrateToPoints(const std::vector<SCalibrationPoint>& points,
                              const std::wstring& units) override;
};
