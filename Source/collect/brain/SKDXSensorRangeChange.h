#pragma once
// A sensor column's range moved with the sensor's range switch; graphs that plot the column rescale.
// The layout is the one the Cartesian graphs read.

#include <cstdint>

struct SKDXSensorRangeChange {
    double m_oldMin = 0.0;
    double m_oldMax = 0.0;
    double m_newMin = 0.0;
    double m_newMax = 0.0;
    int32_t m_columnID = 0;
};
