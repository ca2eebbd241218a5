/*
 * Builds the record a new column starts from, reading its default texts from the string table at
 * each construction.
 */
#include "data/SColumnOptions.h"

#include "core/GTextUtils.h"

// Members missing from this list start by their own constructors: the sensor name, conversion
// names and dialog numbers are empty, and m_displayOptions takes the defaults of
// SColumnDisplayOptions.
SColumnOptions::SColumnOptions()
    : m_bEdit(false), m_bUseName(true), m_name(GetStringByKey(L"IDSX_COLUMN")), m_bUseShortName(true),
      m_shortName(GetStringByKey(L"IDSX_COLUMN_SHORT_NAME")), m_bUseUnits(true),
      m_units(GetStringByKey(L"IDSX_DEFAULT_UNITS")), m_bEnableProtected(false), m_bUseProtected(true),
      m_bProtected(false), m_bEnableGenerate(true), m_bUserEditable(true), m_bUseGenerate(true),
      m_bGenerateValues(false), m_bShowLiveReadout(false), m_generateType(0), m_generateStart(1.0),
      m_generateEnd(100.0), m_generateIncrement(1.0), m_nameStart(0), m_number(1), m_bHasSensor(false),
      m_sourceID(0), m_bUseDataType(true), m_dataType(0), m_bUseTimeOfDayFormat(false),
      m_timeOfDayFormat(GetStringByKey(L"IDSX_TIME_OF_DAY_FORMAT_TIME")), m_bShowUnits(true),
      m_bNameLocked(false), m_bUnitsLocked(false), m_bOfferTimeTypes(true), m_bDialogFlag(false),
      m_dialogText(GetStringByKey(L"IDSX_BLANK")) {}
