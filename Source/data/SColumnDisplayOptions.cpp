/*
 * Supplies the starting values of a display record and two free functions on marker settings, one
 * matching an interval to the offered choices and one classifying a style. Neither function reads
 * or changes a record, so callers pass the plain number. The interval choices come from the string
 * table, so its entries decide which results are possible.
 */
#include "data/SColumnDisplayOptions.h"

#include "core/GTextUtils.h"

#include <cstdlib>

SColumnDisplayOptions::SColumnDisplayOptions()
    : m_bUsePointStyle(true), m_pointStyle(9), m_bUsePointSize(true), m_pointSize(2),
      m_bUsePointInterval(true), m_pointInterval(1), m_bUsePointIntervalAuto(true),
      m_bPointIntervalAuto(false), m_bUsePointIntervalFromColumn(true), m_bPointIntervalFromColumn(false),
      m_bUsePointColumn(true), m_pointColumnIndex(-1), m_bUseColor(true), m_color(GetStandardColor(46)),
      m_bUsePrecisionDecimal(true), m_bPrecisionDecimal(true), m_bUsePrecision(true), m_precision(0),
      m_bUserEditable(true), m_bUseAutomaticDecimal(true), m_bAutomaticDecimal(true),
      m_bUseForceScientific(true), m_bForceScientific(false), m_bUseErrorCalculationsFlag(true),
      m_bUseErrorCalculations(false), m_bUseErrorFixed(true), m_bErrorFixed(true), m_bUseErrorConstant(true),
      m_bErrorConstant(true), m_bUseErrorValue(true), m_errorValue(0.0), m_bUseErrorColumn(true),
      m_errorColumnIndex(-1), m_bTimeOfDay(false), m_bFromFFT(false), m_bFromHistogram(false) {}

int32_t NearestPointInterval(int32_t interval) {
    const uint32_t first = GetStringIndexByKey(L"IDSX_PP_INTERVAL_AUTOMATIC");
    const uint32_t last = GetStringIndexByKey(L"IDSX_PP_INTERVAL_LAST");
    int64_t bestDistance = 10000;
    int32_t result = 1;
    // Both bounding entries are left out, and the choices must lie between them at consecutive
    // indices.
    for (uint32_t index = first + 1; index < last; ++index) {
        const int32_t candidate = StringToInt(GetStringByIndex(index));
        // Widened to 64 bits so that the difference of two extreme 32-bit numbers cannot overflow.
        const int64_t distance = std::llabs(int64_t(candidate) - int64_t(interval));
        // With choices 10 and 20 and an interval of 15, both distances are 5, and <= lets 20
        // replace 10.
        if (distance <= bestDistance) {
            bestDistance = distance;
            result = candidate;
            if (distance == 0)
                break;
        }
    }
    return result;
}

bool IsLineThroughMarkerStyle(int32_t style) {
    return style == 0 || (style >= 8 && style <= 15);
}
