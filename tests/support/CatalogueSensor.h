#pragma once
// Sensors for tests as the brain makes them on connection: from the catalogue record of an ID name
// (a bare record of that name when the catalogue lacks it) with its default calibration, and column
// matches set from plain column IDs; the world they need: the program's texts and the catalogue
// loaded, and the latest run's time column.

#include "collect/brain/GKDXBrain.h"
#include "collect/sensors/GKDXSensor.h"
#include "collect/sensors/GKDXSensorMap.h"
#include "collect/sensors/SSensorRecord.h"
#include "core/GTextUtils_Resources.h"
#include "data/GColumn.h"
#include "data/GDataSet.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

inline std::unique_ptr<GKDXSensor> CatalogueSensor(const std::wstring& idName, uint32_t sourceID = 0,
                                                   int32_t channelIndex = -1) {
    SSensorRecord record;
    if (!FindSensorRecordByIDName(idName, &record))
        record.m_IDName = idName;
    return std::make_unique<GKDXSensor>(record, sourceID, channelIndex,
                                        GetDefaultCalibrationRecord(record, record.m_BaseAutoID));
}

inline void SetColumnIDs(GKDXSensor& sensor, const std::vector<uint32_t>& columnIDs) {
    std::vector<SColumnMatch> matches;
    for (uint32_t id : columnIDs)
        matches.push_back({id, L""});
    sensor.SetColumnMatches(matches);
}

// The program's resource texts and the sensor catalogue, each loaded once for the test program; false
// when the catalogue did not load.
inline bool LoadTextsAndCatalogue() {
    std::wstring text;
    if (!FindStringByKey(L"IDSX_DEFAULT_EQ_VAR_SUB", text))
        OSInitResourceStrings();
    return !GetSensorMapRecords().empty() || InitMap();
}

// The latest run's time column, as a time-based run finds it.
inline void AddTimeColumn(GKDXBrain& brain) {
    GColumn* time = brain.FindOrCreateLatestDataSet()->AddNewColumn(L"Time", L"t", L"s", false, true);
    time->m_matchTag = L"Time";
    time->m_bSensorInputColumn = true;
    time->m_bUserCreated = false;
}
