#pragma once
// The rotary motion sensor's calibration: counts to a distance or an angle, by a scale from the
// counts per revolution (K0), four-times counting and, for the distance calibrations, the distance
// per revolution (π·K1). It keeps its own zero: the first reading after construction, after a change
// of four-times counting or after a start that resets on collection becomes the origin.
//
// CalibrateData moves the origin on the workers while the GUI thread zeroes, prepares collections and
// changes the scale: origin, scale and the pending reset are atomic.

#include "collect/calibration/GKDXDataCalibration.h"

#include <atomic>

class GKDXDataCalibRotary : public GKDXDataCalibration {
public:
    // The sensor may be null (then no four-times counting).
    GKDXDataCalibRotary(const SCalibrationRecord& record, GKDXSensor* sensor);

    double CalibrateData(double raw, bool reverse, double offset) override;
    double UnCalibrateData(int32_t sensorType, double value, bool reverse, double offset) override;
    void PrepareForCollection(GKDXSensor* sensor) override;
    double ZeroCalibration(double reading, bool reverse) override;
    bool IsZeroCoefficientValueOK(int32_t index) override;
    bool IsCalibrationCoefficientDisplayable(int32_t index) override;
    uint32_t GetCoefficientLabelIndex() override;
    uint32_t GetCoefficientNotesIndex() override;

    // Sets the scale for four-times counting on or off; the next reading becomes the origin.
    void SetupRotaryScale(bool x4);

    double GetScale() const { return fScale.load(std::memory_order_relaxed); }
    double GetOrigin() const { return fOrigin.load(std::memory_order_relaxed); }

private:
    std::atomic<double> fOrigin{0.0};
    std::atomic<double> fScale{0.0}; // calibrated units per count
    std::atomic<bool> fResetPending{true};
};
