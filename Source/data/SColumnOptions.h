#pragma once
// The whole definition of a column: names, units, flags, data type, time-of-day format, live readout,
// generated values and the display settings. The column dialogs, the making of new columns and the
// commands that change similar columns take it from a column (GColumn::GetColumnOptions), change it
// and hand it back (GColumn::SetColumnOptions). Only the settings whose use flag is set are applied.

#include "data/SColumnDisplayOptions.h"

#include <cstdint>
#include <string>
#include <vector>

struct SColumnOptions {
    // The options a new column starts with; every use flag set except the time-of-day format's.
    SColumnOptions();

    bool m_bEdit; // the record describes an existing column (set by GetColumnOptions)
    bool m_bUseName;
    std::wstring m_name;
    bool m_bUseShortName;
    std::wstring m_shortName;
    bool m_bUseUnits;
    std::wstring m_units;
    bool m_bEnableProtected; // read by the dialogs only
    bool m_bUseProtected;
    bool m_bProtected;      // applied only to a user-editable column
    bool m_bEnableGenerate; // read by the dialogs only
    bool m_bUserEditable;   // read only: the column's m_bUserEditable
    bool m_bUseGenerate;
    bool m_bGenerateValues;
    bool m_bShowLiveReadout; // always applied
    // The arguments of GColumn::GenerateData.
    int32_t m_generateType;
    double m_generateStart;
    double m_generateEnd;
    double m_generateIncrement;
    int32_t m_nameStart;
    int32_t m_number;
    // A sensor column: the sensor's display name, its source's ID and its unit-conversion names (an
    // empty list: the units are plain text).
    bool m_bHasSensor;
    std::wstring m_sensorName;
    int32_t m_sourceID;
    std::vector<std::wstring> m_conversionNames;
    bool m_bUseDataType;
    int32_t m_dataType;
    bool m_bUseTimeOfDayFormat;
    std::wstring m_timeOfDayFormat;
    // What the definition page offers: the units fields at all, a changeable long name, changeable
    // units, and the date and time data types.
    bool m_bShowUnits;
    bool m_bNameLocked;
    bool m_bUnitsLocked;
    bool m_bOfferTimeTypes;
    SColumnDisplayOptions m_displayOptions;

    // Working fields of the column dialogs; the column leaves them alone.
    std::vector<double> m_dialogNumbers;
    bool m_bDialogFlag;
    std::wstring m_dialogText; // starts as the IDSX_BLANK text
};
