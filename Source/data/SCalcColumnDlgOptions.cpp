/*
 * Fills the starting record of the calculated-column dialog. The constructor takes its texts from
 * the string table by key, its destination from the data world and its display settings from a
 * local helper, so string and object lookups must already work when a record is made.
 */
#include "data/SCalcColumnDlgOptions.h"

#include "core/GObjectRegistry.h"
#include "core/GObjectTypes.h"
#include "core/GTextUtils.h"
#include "data/GDataWorld.h"

namespace {

uint32_t LatestDataSetID() {
    // A null lookup result and an object of another type both give a null pointer here, and the ID
    // is then 0.
    const auto* world = dynamic_cast<const GDataWorld*>(GetObjectByID(kTypeDataWorld));
    return world ? world->GetLatestDataSetID() : 0;
}

// Markers every point, three decimal places fixed by hand, no error bars.
SColumnDisplayOptions NewCalcColumnDisplayOptions() {
    SColumnDisplayOptions options;
    options.m_pointStyle = 9;
    options.m_pointSize = 2;
    options.m_pointInterval = 1;
    options.m_bPointIntervalAuto = false;
    options.m_color = GetStandardColor(46);
    options.m_bPrecisionDecimal = true;
    options.m_precision = 3;
    options.m_bAutomaticDecimal = false;
    options.m_bForceScientific = false;
    // With error calculations off, the error fields below still get definite values.
    options.m_bUseErrorCalculations = false;
    options.m_bErrorFixed = true;
    options.m_bErrorConstant = true;
    options.m_errorValue = 0.0;
    options.m_errorColumnIndex = -1;
    return options;
}

} // namespace

// The two ID vectors aren't listed and start empty. The destination is read once, so a data set
// added later doesn't change an existing record.
SCalcColumnDlgOptions::SCalcColumnDlgOptions()
    : m_bEdit(false), m_bUseName(true), m_name(GetStringByKey(L"IDSX_CALC_COLUMN")), m_bUseShortName(true),
      m_shortName(GetStringByKey(L"IDSX_CALC_COLUMN_SHORT_NAME")), m_bUseUnits(true),
      m_units(GetStringByKey(L"IDSX_DEFAULT_UNITS")), m_bUseEquation(true),
      m_equation(GetStringByKey(L"IDSX_BLANK")), m_bIndependentOfSensors(true), m_bUseShowLiveReadout(true),
      m_bShowLiveReadout(false), m_bLiveReadoutHidden(false), m_bLiveReadoutDefinite(true),
      m_bNameLocked(false), m_bSameDataSet(false), m_bAddToAllSimilarDataSets(true),
      m_destinationDataSetID(LatestDataSetID()), m_displayOptions(NewCalcColumnDisplayOptions()),
      m_bCreateNewDataSet(false), m_newDataSetName(GetStringByKey(L"IDSX_BLANK")) {}
