#pragma once
// The motion detector's calibration: the raw reading is the time from the ping to its echo in
// seconds, the value the distance at the speed of sound of the room temperature (the preferences'
// temperature, read at every call), in metres, or in feet for the calibration "MDFT". Distances
// outside the record's legal range read NaN. Zeroing hands the sensor an offset and changes nothing.

#include "collect/calibration/GKDXDataCalibration.h"

class GKDXDataCalibMotion : public GKDXDataCalibration {
public:
    explicit GKDXDataCalibMotion(const SCalibrationRecord& record);

    double CalibrateData(double raw, bool reverse, double offset) override;
    double UnCalibrateData(int32_t sensorType, double value, bool reverse, double offset) override;
    double ZeroCalibration(double reading, bool reverse) override;
    uint32_t GetCoefficientNotesIndex() override;
    int32_t CalibrateToPoints(const std::vector<SCalibrationPoint>& points,
                              const std::wstring& units) override;

private:
    bool fInFeet; // the calibration "MDFT"
};
