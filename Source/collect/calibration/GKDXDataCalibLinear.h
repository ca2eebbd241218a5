#pragma once
// The linear calibration: K0 + K1·x, with the sensor's offset, a legal range of raw readings, an exact
// inverse, zeroing by moving K0 and a fit through one or two points.

#include "collect/calibration/GKDXDataCalibration.h"

class GKDXDataCalibLinear : public GKDXDataCalibration {
public:
    explicit GKDXDataCalibLinear(const SCalibrationRecord& record) : GKDXDataCalibration(record) {}

    double CalibrateData(double raw, bool reverse, double offset) override;
    double UnCalibrateData(int32_t sensorType, double value, bool reverse, double offset) override;
    double ZeroCalibration(double reading, bool reverse) override;
    bool IsZeroCoefficientValueOK(int32_t index) override;
    uint32_t GetCoefficientLabelIndex() override;
    uint32_t GetCoefficientNotesIndex() override;
    std::wstring CheckCalibrationPoints(const std::vector<SCalibrationPoint>& points) override;
    int32_t CalibrateToPoints(const std::vector<SCalibrationPoint>& points,
                              const std::wstring& units) override;
};
