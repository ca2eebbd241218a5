// Look-ups over the loaded catalogue: records by ID name and by auto-ID, the sources' lists of
// sensors, and the names, units and calibrations a sensor brings.
#include "collect/sensors/GKDXSensorMap.h"
#include "collect/sensors/KDXSensorIDNames.h"

#include "core/GUtils.h"

namespace {

// Answers questions about the loaded catalogue by walking its record list from the front, so the
// first match in catalogue order wins. Records are handed out as copies, which stay valid when the
// catalogue is reloaded. An unknown ID name gives false, zero or an empty result, while an unknown
// analog auto-ID can fall back to a stand-by record. Nothing here loads the catalogue: before
// InitMap has filled it, the searches find no record.
constexpr char kSourceFile[] = "GKDXSensorMap_Lookups.cpp";
// From this auto-ID upwards an unlisted analog sensor is still accepted: 19 is reported as not
// found, 20 gets the fallback record.
constexpr int32_t kFirstUnknownAnalogAutoID = 20;

// The pointer leads into the shared list, so it is used at once and not kept across a reload.
const SSensorRecord* FindRecord(const std::wstring& idName) {
    for (const SSensorRecord& record : GetSensorMapRecords())
        if (record.m_IDName == idName)
            return &record;
    return nullptr;
}

} // namespace

bool FindSensorRecordByIDName(const std::wstring& idName, SSensorRecord* record) {
    // A null output skips the search and counts as not found. On failure the caller's record is
    // left as it was.
    const SSensorRecord* found = record != nullptr ? FindRecord(idName) : nullptr;
    if (found == nullptr)
        return false;
    *record = *found;
    return true;
}

// The auto-ID is compared within one kind, digital or not, so a number listed for the other kind
// is no match.
bool FindSensorRecordByAutoID(int32_t autoID, bool digital, SSensorRecord* record) {
    if (record == nullptr)
        return false;
    for (const SSensorRecord& candidate : GetSensorMapRecords())
        if (candidate.IsDigital() == digital && candidate.HoldsAutoID(autoID)) {
            *record = candidate;
            return true;
        }
    // For an unlisted 25, a digital request ends here with false, while an analog one goes on to
    // the UNKNOWN_ANALOG record.
    if (digital || autoID < kFirstUnknownAnalogAutoID)
        return false;
    // The output is filled either way, with a default record if need be. A true result therefore
    // does not prove that the catalogue lists the auto-ID.
    if (const SSensorRecord* unknown = FindRecord(kSensorIDUnknownAnalog))
        *record = *unknown;
    else {
        Trace(L"The sensor map has no UNKNOWN_ANALOG record", kSourceFile, "FindSensorRecordByAutoID",
              __LINE__);
        *record = SSensorRecord();
    }
    return true;
}

// For an unlisted analog auto-ID from 20 upwards this gives the fallback record's name, not an
// empty string.
std::wstring GetSensorIDNameFromAutoID(int32_t autoID, bool digital) {
    SSensorRecord record;
    return FindSensorRecordByAutoID(autoID, digital, &record) ? record.m_IDName : std::wstring();
}

bool IsSensorSupportedBySource(const std::wstring& idName, int32_t sourceType) {
    const SSensorRecord* record = FindRecord(idName);
    return record != nullptr && record->IsSupportedBySource(sourceType);
}

std::vector<SSensorRecord> GetSupportedSensorRecords(int32_t sourceType) {
    std::vector<SSensorRecord> records;
    // All three conditions must hold: analog class, shown in the catalogue and supported by the
    // source. Catalogue order is kept.
    for (const SSensorRecord& record : GetSensorMapRecords())
        if (record.m_ChannelClass == kChannelClassAnalog && record.m_ShowInCatalog &&
            record.IsSupportedBySource(sourceType))
            records.push_back(record);
    return records;
}

std::vector<SSensorRecord> GetSupportedDigitalSensorRecords(int32_t sourceType, bool includeOutputs) {
    std::vector<SSensorRecord> records;
    // Inputs always qualify by kind, outputs when asked for; both must still be shown and
    // supported by the source.
    for (const SSensorRecord& record : GetSensorMapRecords())
        if ((record.m_ChannelKind == kChannelKindDigitalIn ||
             (includeOutputs && record.m_ChannelKind == kChannelKindDigitalOut)) &&
            record.m_ShowInCatalog && record.IsSupportedBySource(sourceType))
            records.push_back(record);
    return records;
}

std::wstring GetSensorDisplayNameFromIDName(const std::wstring& idName) {
    const SSensorRecord* record = FindRecord(idName);
    return record != nullptr ? record->m_LocalName : std::wstring();
}

// The sensor's own names are the starting point, and its default calibration replaces those it
// gives itself. The units come from that calibration alone.
bool GetColumnNameEtcFromSensorName(const std::wstring& idName, std::wstring* columnName,
                                    std::wstring* shortColumnName, std::wstring* units) {
    if (!Assert(columnName != nullptr && shortColumnName != nullptr && units != nullptr, kSourceFile,
                "GetColumnNameEtcFromSensorName", __LINE__, L"An output is missing"))
        return false;
    const SSensorRecord* record = FindRecord(idName);
    if (record == nullptr)
        return false;
    *columnName = record->m_ColumnName;
    *shortColumnName = record->m_ShortColumnName;
    // The names are already written here, so if the default calibration is not in the list the
    // result is false with the names set and the units untouched.
    for (const SCalibrationRecord& calibration : record->m_Calibrations) {
        if (calibration.m_IDName != record->m_DefaultCalIDName)
            continue;
        if (!calibration.m_ColumnName.empty())
            *columnName = calibration.m_ColumnName;
        if (!calibration.m_ShortColumnName.empty())
            *shortColumnName = calibration.m_ShortColumnName;
        *units = calibration.m_Units;
        return true;
    }
    return false;
}

// Empty user names are kept, so position i in the result is calibration i of the sensor.
std::vector<std::wstring> GetCalibrationUserNames(const std::wstring& idName) {
    std::vector<std::wstring> names;
    if (const SSensorRecord* record = FindRecord(idName))
        for (const SCalibrationRecord& calibration : record->m_Calibrations)
            names.push_back(calibration.m_UserName);
    return names;
}

// Zero means either an unknown sensor or one without calibrations.
int32_t GetNumCalibrationsForSensor(const std::wstring& idName) {
    const SSensorRecord* record = FindRecord(idName);
    return record != nullptr ? static_cast<int32_t>(record->m_Calibrations.size()) : 0;
}

std::wstring GetShortColumnNameForColumnName(const std::wstring& columnName) {
    for (const SSensorRecord& record : GetSensorMapRecords()) {
        // The sensor's own column name is tried before its calibrations, and its short name is
        // returned even when empty.
        if (record.m_ColumnName == columnName)
            return record.m_ShortColumnName;
        for (const SCalibrationRecord& calibration : record.m_Calibrations)
            if (calibration.m_ColumnName == columnName) {
                if (!calibration.m_ShortColumnName.empty())
                    return calibration.m_ShortColumnName;
                // The first calibration of that name has no short name, so the rest of this
                // sensor's calibrations are passed over and the search goes on with the next
                // sensor.
                break;
            }
    }
    return std::wstring();
}
