#pragma once
// How a column is drawn and formatted: marker symbols, colour, precision and error bars. A dialog or
// a command takes the record from a column (GColumn::GetDisplayOptions), changes it and hands it back
// (GColumn::SetDisplayOptions). Every setting travels with a use flag; only flagged settings are
// applied, so one record can change a single setting of many columns.

#include "core/GXColor.h"

#include <cstdint>
#include <string>
#include <vector>

struct SColumnDisplayOptions {
    // The settings of a new column, every use flag set.
    SColumnDisplayOptions();

    bool m_bUsePointStyle;
    int32_t m_pointStyle;
    bool m_bUsePointSize;
    int32_t m_pointSize;
    bool m_bUsePointInterval;
    int32_t m_pointInterval;
    bool m_bUsePointIntervalAuto;
    bool m_bPointIntervalAuto;
    bool m_bUsePointIntervalFromColumn;
    bool m_bPointIntervalFromColumn;
    // The marker column: the full name at m_pointColumnIndex of the list (-1: none).
    bool m_bUsePointColumn;
    std::vector<std::wstring> m_pointColumnNames;
    int32_t m_pointColumnIndex;
    bool m_bUseColor;
    GXColor m_color;
    bool m_bUsePrecisionDecimal;
    bool m_bPrecisionDecimal; // the precision counts decimal places, else significant figures
    bool m_bUsePrecision;
    int32_t m_precision;
    bool m_bUserEditable; // read only: the column's m_bUserEditable
    bool m_bUseAutomaticDecimal;
    bool m_bAutomaticDecimal;
    bool m_bUseForceScientific;
    bool m_bForceScientific;
    bool m_bUseErrorCalculationsFlag;
    bool m_bUseErrorCalculations; // error bars on
    bool m_bUseErrorFixed;
    bool m_bErrorFixed;
    bool m_bUseErrorConstant;
    bool m_bErrorConstant;
    bool m_bUseErrorValue;
    double m_errorValue;
    // The error column: the full name at m_errorColumnIndex of the list (-1: none).
    bool m_bUseErrorColumn;
    std::vector<std::wstring> m_errorColumnNames;
    int32_t m_errorColumnIndex;
    // Read only: what the column is (the dialogs disable settings by them).
    bool m_bTimeOfDay;
    bool m_bFromFFT;
    bool m_bFromHistogram;
};

// The marker interval offered by the string table (the entries between IDSX_PP_INTERVAL_AUTOMATIC and
// IDSX_PP_INTERVAL_LAST) nearest to the given one; on equal distance the later entry; 1 without entries.
int32_t NearestPointInterval(int32_t interval);

// True for the marker styles that a graph's line runs through (0 and 8 to 15).
bool IsLineThroughMarkerStyle(int32_t style);
