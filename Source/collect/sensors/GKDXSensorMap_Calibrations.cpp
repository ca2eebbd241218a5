// Look-ups over a sensor record's calibrations: by units and displayed units, the default for a new
// sensor, names for calibrations made at run time, column layouts and storage descriptions.
#include "collect/sensors/GKDXSensorMap.h"

#include "core/GTextUtils_Convert.h"
#include "core/GTextUtils_Names.h"
#include "core/GTextUtils_Resources.h"
#include "core/GUtils.h"

namespace {

// Picks calibrations out of one sensor record and describes them. Both searches walk the record's
// calibrations in list order, filter by auto-ID, units and storage, remember the first match and
// stop early at a preferred one. The default look-up tries the calibration the record names, then
// reuses the units search with no units given. The record is only read, and what is found is
// copied out to the caller.
constexpr char kSourceFile[] = "GKDXSensorMap_Calibrations.cpp";

// Zero or a negative auto-ID means no filter, so every calibration passes.
bool OfAutoID(const SCalibrationRecord& calibration, int32_t autoID) {
    return autoID <= 0 || calibration.m_IDValue == autoID;
}

// Here only a negative value switches the filter off; a storage of 0 is compared like any other.
bool InStorage(const SCalibrationRecord& calibration, int32_t storage) {
    return storage < 0 || calibration.m_StorageLocation == storage;
}

bool IsDefaultOf(const SCalibrationRecord& calibration, const SSensorRecord& record) {
    return calibration.m_IDName == record.m_DefaultCalIDName;
}

} // namespace

bool GetCalibrationRecordByUnits(const SSensorRecord& record, SCalibrationRecord* calibration, int32_t autoID,
                                 const std::wstring* units, int32_t page, int32_t storage) {
    if (autoID > 0 && !record.HoldsAutoID(autoID))
        return false;
    const SCalibrationRecord* first = nullptr;
    for (const SCalibrationRecord& candidate : record.m_Calibrations) {
        if (!OfAutoID(candidate, autoID) || (units != nullptr && candidate.m_Units != *units) ||
            !InStorage(candidate, storage))
            continue;
        if (first == nullptr)
            first = &candidate;
        // Either test ends the search, so list order decides between them. With page 2 and matches
        // on pages 0 and 2, the second is returned; with matches on pages 0 and 1 only, the one on
        // page 0 stays as the fallback.
        if ((storage == kCalibrationStorageSensorMap && IsDefaultOf(candidate, record)) ||
            candidate.m_DDSIndex == page) {
            first = &candidate;
            break;
        }
    }
    if (first == nullptr)
        return false;
    if (calibration != nullptr)
        *calibration = *first;
    return true;
}

bool GetCalibrationRecordByPrettyUnits(const SSensorRecord& record, SCalibrationRecord* calibration,
                                       const std::wstring& prettyUnits, int32_t autoID, int32_t storage) {
    // Unlike the search by units, an auto-ID outside the sensor's range is only traced here; the
    // loop still runs and filters on it.
    if (autoID > 0 && !record.HoldsAutoID(autoID))
        Trace(L"Auto-ID " + std::to_wstring(autoID) + L" is outside the range of sensor " + record.m_IDName,
              kSourceFile, "GetCalibrationRecordByPrettyUnits", __LINE__);
    // The characters in this set are dropped from both sides before comparing, so spacing and the
    // letter x cannot keep two spellings of a unit apart.
    const std::wstring ignored = GetStringByKey(L"IDSX_SPACE") + L"x";
    const std::wstring wanted = RemoveCharactersInSet(prettyUnits, ignored);
    const SCalibrationRecord* first = nullptr;
    for (const SCalibrationRecord& candidate : record.m_Calibrations) {
        if (!OfAutoID(candidate, autoID) || !InStorage(candidate, storage) ||
            !EqualsIgnoringCase(RemoveCharactersInSet(candidate.m_PrettyUnits, ignored), wanted))
            continue;
        if (first == nullptr)
            first = &candidate;
        if (storage == kCalibrationStorageSensorMap && IsDefaultOf(candidate, record)) {
            first = &candidate;
            break;
        }
    }
    if (first == nullptr)
        return false;
    if (calibration != nullptr)
        *calibration = *first;
    return true;
}

SCalibrationRecord GetDefaultCalibrationRecord(const SSensorRecord& record, int32_t autoID) {
    SCalibrationRecord result;
    SCalibrationRecord found;
    // The named default counts only if it fits the requested auto-ID; otherwise sensor memory is
    // tried for a DDS sensor, then the sensor map.
    if (record.FindCalibrationByIDName(&found, record.m_DefaultCalIDName) &&
        (autoID <= 0 || found.m_IDValue == autoID))
        return found;
    if (record.m_DDS &&
        GetCalibrationRecordByUnits(record, &result, autoID, nullptr, -1, kCalibrationStorageSensorMemory))
        return result;
    if (GetCalibrationRecordByUnits(record, &result, autoID, nullptr, -1, kCalibrationStorageSensorMap))
        return result;
    // The searches write to the result only on success, so it is still untouched here. The return
    // value is not checked: callers get a record in every case and no sign of failure.
    record.GetCalibrationByIndex(&result, 0, false, 0);
    return result;
}

std::wstring MakeUniqueCalibrationIDName(int32_t start, const SSensorRecord& record) {
    // At most one number per calibration is taken, so the walk ends.
    for (int64_t number = start;; ++number) {
        // With start 3 and "_unique_calb_id_3" taken, the result is "_unique_calb_id_4". Nothing
        // is reserved: until a calibration with that name is added to the record, the same call
        // gives the same name again.
        std::wstring name = L"_unique_calb_id_" + std::to_wstring(number);
        if (record.FindCalibrationIndexByIDName(name) < 0)
            return name;
    }
}

bool HaveSameColumnLayout(const SCalibrationRecord& a, const SCalibrationRecord& b) {
    // The limits must match exactly, without tolerance. Comparing the sizes first keeps the loop
    // below within both lists.
    if (a.m_ColumnName != b.m_ColumnName || a.m_Units != b.m_Units ||
        a.m_CalcColumns.size() != b.m_CalcColumns.size() || !(a.m_YMin == b.m_YMin) ||
        !(a.m_YMax == b.m_YMax))
        return false;
    for (size_t i = 0; i < a.m_CalcColumns.size(); ++i)
        if (a.m_CalcColumns[i].m_Name != b.m_CalcColumns[i].m_Name)
            return false;
    return true;
}

std::wstring GetCalibrationStorageLocDesc(int32_t storage, int32_t page) {
    switch (storage) {
    case kCalibrationStorageSensorMap:
        return GetStringByKey(L"IDSX_CALIBRATION_STORAGE_DESC_SENSOR_MAP");
    case kCalibrationStorageDocument:
        return GetStringByKey(L"IDSX_CALIBRATION_STORAGE_DESC_DOC");
    case kCalibrationStorageSensorMemory:
        // Only this storage place uses the page, which is put into the text in place of a marker.
        if (page == -1) {
            Trace(L"A calibration kept in sensor memory names no page", kSourceFile,
                  "GetCalibrationStorageLocDesc", __LINE__);
            return std::wstring();
        }
        return ReplaceAllInString(GetStringByKey(L"IDSX_CALIBRATION_STORAGE_DESC_SMART1"),
                                  GetStringByKey(L"IDSX_CALIBRATION_STORAGE_DESC_SMARTSUB"),
                                  std::to_wstring(page));
    default:
        return GetStringByKey(L"IDSX_CALIBRATION_STORAGE_DESC_UNSAVED");
    }
}
