#pragma once
// Sensors for tests as the brain makes them on connection: from the catalogue record of an ID name
// (a bare record of that name when the catalogue lacks it) with its default calibration, and column
// matches set from plain column IDs.

#include "collect/GKDXSensor.h"
#include "collect/GKDXSensorMap.h"
#include "collect/SSensorRecord.h"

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
