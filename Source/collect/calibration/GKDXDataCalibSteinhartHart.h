#pragma once
// The thermistor calibration (Steinhart-Hart): the raw reading is the voltage across a thermistor in
// a divider with a series resistance across a supply voltage; 1/T = K0 + K1·ln R + K2·(ln R)³ in
// kelvins, given in the record's units ("C", "F", else kelvins). Fitted exactly through three points.

#include "collect/calibration/GKDXDataCalibration.h"

class GKDXDataCalibSteinhartHart : public GKDXDataCalibration {
public:
    GKDXDataCalibSteinhartHart(const SCalibrationRecord& record, double seriesResistance,
                               double supplyVoltage);

    double CalibrateData(double raw, bool reverse, double offset) override;
    uint32_t GetCoefficientNotesIndex() override;
    std::wstring CheckCalibrationPoints(const std::vector<SCalibrationPoint>& points) override;
    int32_t CalibrateToPoints(const std::vector<SCalibrationPoint>& points,
                              const std::wstring& units) override;

    double GetSeriesResistance() const { return fSeriesResistance; }
    double GetSupplyVoltage() const { return fSupplyVoltage; }

private:
    double fSeriesResistance; // ohms
    double fSupplyVoltage;    // volts
    enum class EUnits { kKelvin, kCelsius, kFahrenheit } fUnits;
};
