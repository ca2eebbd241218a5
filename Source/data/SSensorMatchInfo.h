#pragma once
// What the search for a former sensor column reads of a newly attached sensor: its ID name, its two
// further catalogue texts, the units it shows, the displayed units of its current calibration and
// its unit conversions (each with the units it converts from and to).

#include "data/SUnitConversion.h"

#include <string>
#include <vector>

struct SSensorMatchInfo {
    std::wstring m_sensorIDName;
    std::wstring m_text1;
    std::wstring m_text2;
    std::wstring m_units;                  // the units the sensor shows (GetUnits)
    std::wstring m_calibrationPrettyUnits; // GetCalibrationPrettyUnits
    std::vector<SUnitConversion> m_conversions;
};
