#pragma once
// One data report of the power meter: watts, volts, amps and volt-amps; a quantity the report did
// not give is NaN.

#include <limits>

struct SWattsUpReading {
    double m_watts = std::numeric_limits<double>::quiet_NaN();
    double m_volts = std::numeric_limits<double>::quiet_NaN();
    double m_amps = std::numeric_limits<double>::quiet_NaN();
    double m_voltAmps = std::numeric_limits<double>::quiet_NaN();
};
