#pragma once
// The description of one column of a run stored on a device: its names, units and equation, the
// calibration the device applies to it, its display settings and its role in the run. A device
// family writes the records into the device's memory at remote setup and reads them back with the
// run; the brain rebuilds the run's columns from them.
//
// The text form has one value per line, 33 lines, in field order: texts as they are, integers in
// decimal, reals in general notation with 6 significant digits, flags "1" or "0". Reading, a flag is
// true only when its line reads as the integer 1, an integer line that is no integer reads as 0 and
// a real line that is no number as NaN.

#include <array>
#include <cstdint>
#include <iosfwd>
#include <string>

struct SRemoteColumnInfo {
    static constexpr size_t kReservedFlags = 9;
    static constexpr size_t kLines = 33;

    std::wstring m_name;
    std::wstring m_shortName;
    std::wstring m_units;
    // A computed column's equation; for a sensor column the equation (in x) of its unit conversion,
    // empty when none.
    std::wstring m_equation;
    // The equation type of the calibration the device sends with its runs (1 linear), else 0.
    int32_t m_calibrationType = 0;
    double m_k0 = 0.0;
    double m_k1 = 0.0;
    double m_k2 = 0.0;
    double m_extraCalibrationValue = 0.0;
    // The column's display settings.
    bool m_bPrecisionDecimal = true;
    int32_t m_places = 3;
    bool m_bAutomaticPrecision = false;
    bool m_bForceScientific = false;
    int32_t m_pointInterval = 1;
    bool m_bPointIntervalAuto = false;
    // The column's role: time column (match tag "Time"), horizontal column ("Time" or "RowIndex"),
    // or plotted against the horizontal column.
    bool m_bTimeColumn = false;
    bool m_bIndependentColumn = false;
    bool m_bDependentColumn = false;
    bool m_bSampleAtZero = false;
    // The sensor zeroes at the start of a run: the values are shifted when the run is placed.
    bool m_bZeroAtCollection = false;
    // Produced by a calculated-column, FFT or histogram source: no values are stored for it.
    bool m_bComputed = false;
    // The trigger sensor zeroes at the start: the shift keeps the trigger value.
    bool m_bTriggerZero = false;
    double m_triggerValue = 0.0;
    // The column's GPS coordinate role (0 none).
    int32_t m_gpsRole = 0;
    std::array<bool, kReservedFlags> m_reserved{};
};

// Reads the 33 lines into the record; false when the stream ends before the last one (the fields
// read until then keep their values, the others theirs).
bool ReadRemoteColumnInfo(std::wistream& in, SRemoteColumnInfo& record);
// Writes the 33 lines, each ending with a line feed.
void WriteRemoteColumnInfo(std::wostream& out, const SRemoteColumnInfo& record);
