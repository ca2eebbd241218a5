#pragma once
// The record of the application message kMsgAppUnitConversion, sent before a column's values are converted to
// other units, and of kMsgGraphSubordinateUnitsChange, by which a graph passes it on to its boxes: the
// column, a range in the old units and what it becomes in the new ones, the places of the new values and the
// conversion, which names the old and new units and whose equation (with its coefficients) turns any old
// value into a new one. Every sender and reader of the two messages uses this record.

#include "data/SUnitConversion.h"

#include <cstdint>

struct SUnitConversionRequest {
    uint32_t m_columnID = 0;
    double m_fromMin = 0.0;
    double m_fromMax = 0.0;
    double m_toMin = 0.0;
    double m_toMax = 0.0;
    int32_t m_toPlaces = -1;
    SUnitConversion m_conversion;
};
