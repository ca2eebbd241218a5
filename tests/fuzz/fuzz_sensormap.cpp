// Arbitrary bytes as the sensor catalogue and its extensions (split at the first zero byte), loaded
// as at start-up, then every look-up over every record: nothing may crash, leak, run past a record or
// reach a failed internal check, and what the catalogue holds must keep its bounds.
#include "FuzzSupport.h"

#include "collect/sensors/GKDXSensorMap.h"
#include "core/GAppContext.h"
#include "core/GTextUtils_Convert.h"
#include "core/OSServices.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

namespace {

// Set by SetUpOnce and then constant. File names are appended to it as they are, so it has to end
// with a path separator.
std::string gSupport;

void SetUpOnce() {
    static bool done = false;
    if (done)
        return;
    done = true;
    FuzzUseOwnFoldersRemovedAtExit("/tmp/dpfuzz-sensormap-XXXXXX");
    gSupport = WideToUTF8String(GetRuntimeSupportFolder());
    // With an error code passed, a failure to create the folder does not throw, and a folder that
    // already exists is no error.
    std::error_code error;
    std::filesystem::create_directories(gSupport, error);
    FuzzLoadSourceStrings({"LocalizableStrings.txt", "UserSettings.txt", "EnglishStrings.txt"});
    SetAppPrefsExist(true);
    FuzzAbortOnFailedAssertions();
}

// Aborts by itself instead of using assert, so the checks also hold in a build with NDEBUG.
void Check(bool condition) {
    if (!condition)
        std::abort();
}

// Most look-ups here drop their results: they run only to provoke a crash or a failed internal
// check. The loop body needs at least one calibration, which is what makes front() valid inside
// it.
void VisitCalibrations(const SSensorRecord& record) {
    SCalibrationRecord found;
    // Adding one to INT32_MAX would overflow a signed integer, so that base stays as it is; a base
    // of 20 gives 21.
    const int32_t next = record.m_BaseAutoID == INT32_MAX ? INT32_MAX : record.m_BaseAutoID + 1;
    const int32_t autoIDs[] = {0, record.m_BaseAutoID, next, -1};
    for (const SCalibrationRecord& calibration : record.m_Calibrations) {
        Check(calibration.m_StorageLocation == kCalibrationStorageSensorMap);
        for (int32_t autoID : autoIDs) {
            GetCalibrationRecordByUnits(record, &found, autoID, &calibration.m_Units, calibration.m_DDSIndex,
                                        2);
            GetCalibrationRecordByUnits(record, &found, autoID, nullptr, calibration.m_DDSIndex, -1);
            GetCalibrationRecordByPrettyUnits(record, &found, calibration.m_PrettyUnits, autoID, 2);
            GetDefaultCalibrationRecord(record, autoID);
        }
        // Asks only that the name is found, not at which index, so calibrations sharing an ID name
        // pass.
        Check(record.FindCalibrationIndexByIDName(calibration.m_IDName) >= 0);
        record.FindCalibrationByIDName(&found, calibration.m_IDName);
        HaveSameColumnLayout(calibration, record.m_Calibrations.front());
        GetCalibrationStorageLocDesc(calibration.m_StorageLocation, calibration.m_DDSIndex);
        GetShortColumnNameForColumnName(calibration.m_ColumnName);
    }
    // Runs one step past the end on purpose: with three calibrations, indices 0 to 2 must succeed
    // and 3 must fail; with none, index 0 must fail.
    for (int32_t index = 0; index <= static_cast<int32_t>(record.m_Calibrations.size()); ++index)
        Check(record.GetCalibrationByIndex(&found, index, false, 0) ==
              (index < static_cast<int32_t>(record.m_Calibrations.size())));
    const std::wstring unique = MakeUniqueCalibrationIDName(0, record);
    Check(record.FindCalibrationIndexByIDName(unique) < 0);
}

void VisitRecord(const SSensorRecord& record) {
    // Must come before the label check, where the count becomes a size_t: -1 would turn into a
    // huge value and the minimum would be kMaxSwitchLabels.
    Check(record.m_NumAutoIDs >= 0);
    Check(record.m_SwitchLabels.size() == std::min<size_t>(record.m_NumAutoIDs, kMaxSwitchLabels));
    SSensorRecord found;
    Check(FindSensorRecordByIDName(record.m_IDName, &found) && found.m_IDName == record.m_IDName);
    // Tries the first ID, the last and the one after it. The sums are 64-bit because base
    // 2147483647 with a count of 1 ends at 2147483648, which the range test then skips. A found
    // record must hold the ID, except in analog look-ups from 20 upwards.
    for (int64_t autoID :
         {int64_t(record.m_BaseAutoID), int64_t(record.m_BaseAutoID) + record.m_NumAutoIDs - 1,
          int64_t(record.m_BaseAutoID) + record.m_NumAutoIDs})
        for (bool digital : {false, true})
            if (autoID >= INT32_MIN && autoID <= INT32_MAX &&
                FindSensorRecordByAutoID(static_cast<int32_t>(autoID), digital, &found))
                Check(found.HoldsAutoID(static_cast<int32_t>(autoID)) || (!digital && autoID >= 20));
    SSensorRecord first; // the first record of the name answers for it
    FindSensorRecordByIDName(record.m_IDName, &first);
    for (int32_t sourceType : {0, 32, 33, 34, 35, 36, 37, 38, 39, 40, 41, 42, 43, 44, 45, 46, 99}) {
        Check(IsSensorSupportedBySource(record.m_IDName, sourceType) ==
              first.IsSupportedBySource(sourceType));
        // An implication in one direction: the family look-up may accept a source that the record
        // itself does not support.
        Check(!record.IsSupportedBySource(sourceType) ||
              IsSensorOrFamilySupportedBySource(record, sourceType));
    }
    GetSensorDisplayNameFromIDName(record.m_IDName);
    std::wstring column, shortColumn, units;
    GetColumnNameEtcFromSensorName(record.m_IDName, &column, &shortColumn, &units);
    Check(GetCalibrationUserNames(record.m_IDName).size() ==
          static_cast<size_t>(GetNumCalibrationsForSensor(record.m_IDName)));
    GetShortColumnNameForColumnName(record.m_ColumnName);
    GetSensorFamilyMembers(record.m_IDName, true);
    GetSubstituteSensorIDName(record.m_IDName);
    VisitCalibrations(record);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzSetUpOnce();
    SetUpOnce();
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    // The bytes "ab", zero, "cd" give the catalogue "ab" and the extensions "cd"; later zeros stay
    // in the extensions.
    const size_t split = bytes.find('\0');
    FuzzWriteInputFile(gSupport + "sensormap.xml", data, split == std::string::npos ? size : split, false);
    const std::string extensions = gSupport + "sensormapextensions.xml";
    // The folder outlives a single input, so an extensions file from an earlier one would
    // otherwise be loaded with this catalogue.
    if (split == std::string::npos)
        std::remove(extensions.c_str());
    else
        FuzzWriteInputFile(extensions, data + split + 1, size - split - 1, false);

    InitMap();
    for (const SSensorRecord& record : GetSensorMapRecords())
        VisitRecord(record);
    for (const SSensorBurnEntry& entry : GetSensorBurnEntries())
        for (const DDSRecord& record : entry.m_Records) {
            Check(record[68] < kDDSNumPages && record[127] == 0);
            DDSRecord found{};
            FindSensorBurnRecord(entry.m_IDName, record[1], &found);
        }
    for (bool analog : {true, false})
        for (int32_t sourceType : {0, 32, 40}) {
            std::vector<std::vector<std::wstring>> groups;
            std::vector<std::wstring> idNames;
            GetChooseSensorPopupNames(analog, sourceType, &groups, &idNames);
            size_t names = 0;
            // A group of several names counts one less than its size, a group of one counts fully:
            // sizes 1 and 4 require 1 + 3 = 4 ID names.
            for (const auto& group : groups)
                names += group.size() > 1 ? group.size() - 1 : group.size();
            Check(names == idNames.size());
        }
    // The map is global state, so it is emptied before the next input.
    ClearSensorMap();
    return 0;
}
