#pragma once
// One calibration as a plain value: what turns a sensor's raw readings into values in its units
// (equation type and coefficients), the display defaults that come with it and the calculated columns
// it brings. The catalogue lists several per sensor, a smart sensor keeps up to three in its memory
// pages, a document keeps a sensor's current one; a calibration object (GKDXDataCalibration) computes
// with a copy.

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

// A calculated column that comes with a calibration.
struct SCalcColumnEntry {
    std::wstring m_Name;
    std::wstring m_ShortName;
    std::wstring m_Units;
    std::wstring m_Equation;
    double m_YMin = 0.0;
    double m_YMax = 0.0;
    bool m_Trace = false;
    bool m_LiveReadouts = true;
    bool m_StripChart = false;
    int32_t m_DecimalPlaces = 3;
    bool m_AutoAddDigitalMeter = false;
    bool m_AutoAddGauge = false;
    bool m_AutoAddThermometer = false;
};

// Where a calibration is kept.
enum : int32_t {
    kCalibrationStorageUnsaved = 0,
    kCalibrationStorageSensorMemory = 1, // page m_DDSIndex of the smart sensor's memory
    kCalibrationStorageSensorMap = 2,
    kCalibrationStorageDocument = 3,
};

struct SCalibrationRecord {
    std::wstring m_Units;       // as the equations compare them ("C", "F", "REV", ...)
    std::wstring m_PrettyUnits; // as the user sees them
    std::wstring m_IDName;      // the calibration's name within its sensor's catalogue entry
    std::wstring m_UserName;    // the name lists and dialogs show
    int32_t m_EquationType =
        0; // 0 identity, 1-12 algebraic, 13 motion, 14 rotary, 15 heat pulser, 16 drop counter
    std::wstring m_UserParameterUnits;
    int32_t m_IDValue = 0;              // auto-ID number of the sensor the calibration belongs to
    int32_t m_InterfaceOp = 0;          // operation number the older multi-channel interface needs
    std::vector<double> m_Coefficients; // K0, K1, K2 ...
    double m_YMin = 0.0;
    double m_YMax = 0.0;
    int32_t m_NumPlaces = 0; // -1 in the catalogue: computed from the calibration when it loads
    int32_t m_DDSIndex = -1; // smart-sensor memory page (0 to 2), -1 for none
    std::wstring m_RangeDesc;
    std::wstring m_ColumnName;
    std::wstring m_ShortColumnName;
    int32_t m_ExperimentType = 1;
    bool m_Trace = true; // the sensor's column goes on a graph when its columns are made
    bool m_LiveReadouts = true;
    int32_t m_NumPP = -1; // point-protector interval in points; -1 automatic
    bool m_StripChart = false;
    bool m_SetDistance = false; // the column's units follow the photogate distance units
    double m_LegalMin = NAN;    // NaN: no lower bound
    double m_LegalMax = NAN;
    int32_t m_StorageLocation = kCalibrationStorageSensorMap;
    std::vector<SCalcColumnEntry> m_CalcColumns;
};

// A calibration point: the raw reading and the known calibrated value at that reading.
struct SCalibrationPoint {
    double m_raw = 0.0;
    double m_value = 0.0;
};
