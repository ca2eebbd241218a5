// Choosing and changing a sensor's calibration, its calibration list and the names the calibration
// menus show.
#include "collect/sensors/GKDXSensor.h"

#include "collect/sensors/SSensorRecord.h"

#include "collect/brain/GCollectHost.h"
#include "collect/brain/GKDXBrain.h"
#include "collect/calibration/GKDXDataCalibRotary.h"
#include "collect/calibration/GKDXDataCalibration.h"
#include "collect/framework/GKDXSource.h"
#include "collect/sensors/GKDXSensorMap.h"
#include "collect/sensors/KDXSensorIDNames.h"
#include "core/GObjectRegistry.h"
#include "core/GObjectTypes.h"
#include "core/GTextUtils_Convert.h"
#include "core/GTextUtils_Format.h"
#include "core/GTextUtils_Resources.h"
#include "core/GUtils.h"

#include <algorithm>
#include <cstring>

namespace {

// Picks the calibration that best fits a request and makes it the sensor's current one, keeping
// the calibration list, the calibration object, the source and the brain's columns in step.
// ChooseCalibration and the menu selections find a record and pass it to ChangeCalibration, which
// does the switch in a fixed order and refuses while the source is collecting or showing live
// readouts. The list belongs to the sensor's own record, so edits here do not reach the shared
// catalogue. Further functions build calibrations from the pages of a sensor's memory and fill in
// the texts and ranges the menus show.
const char* const kSourceFile = "GKDXSensor_Calibration";

// Process-wide and shared by all sensors. A call left null makes the brain itself do the work.
SSensorBrainCalls gBrainCalls;

// A calibration of the auto-ID, or of any (ID value 0); every calibration passes for an auto-ID of 0
// or less.
bool PassesAutoIDFilter(const SCalibrationRecord& record, int32_t autoID) {
    // For auto-ID 12, records with ID value 12 or 0 pass and one with 7 does not.
    return autoID <= 0 || record.m_IDValue == 0 || record.m_IDValue == autoID;
}

// The brain's latest-run and column operations, or the calls a test installed in their place.
bool BrainLatestRunHasData() {
    if (gBrainCalls.latestRunHasData != nullptr)
        return gBrainCalls.latestRunHasData();
    // Without a brain there is no run to protect, so the answer is false.
    GKDXBrain* brain = FindKDXBrain();
    return brain != nullptr && brain->LatestRunHasData(false);
}

void BrainStoreAndClearLatestRun() {
    // One installed call of the two is enough to keep the brain out entirely, so a test that
    // replaces just the storing does not have a real run cleared.
    if (gBrainCalls.storeLatestRun != nullptr || gBrainCalls.clearLatestRunColumns != nullptr) {
        if (gBrainCalls.storeLatestRun != nullptr)
            gBrainCalls.storeLatestRun();
        if (gBrainCalls.clearLatestRunColumns != nullptr)
            gBrainCalls.clearLatestRunColumns();
        return;
    }
    if (GKDXBrain* brain = FindKDXBrain()) {
        // Storing comes first, because the next call clears the columns of that run.
        brain->StoreLatestRun(false);
        brain->ClearLatestRunColumns(true);
    }
}

void BrainAddColumnsForSensor(GKDXSensor* sensor) {
    if (gBrainCalls.addColumnsForSensor != nullptr)
        gBrainCalls.addColumnsForSensor(sensor);
    else if (GKDXBrain* brain = FindKDXBrain())
        brain->AddColumnsForSensor(sensor, true, false, true);
}

} // namespace

void SetSensorBrainCalls(const SSensorBrainCalls& calls) {
    gBrainCalls = calls;
}

// Works from the strictest match to the loosest: an unsaved calibration as it stands, then a match
// by ID name, then by units, and finally one for the ID value whatever its units. False means that
// even the last search found nothing or that no output was given.
bool GKDXSensor::FindBestMatchingCalibration(const SCalibrationRecord& requested,
                                             SCalibrationRecord* found) const {
    if (found == nullptr)
        return false;
    int32_t storage = requested.m_StorageLocation;
    // The requested storage is corrected to what the sensor can have. Without user calibrations
    // only the catalogue remains; a memory request also falls back to the catalogue unless the
    // sensor is a DDS one or unknown.
    if (!fSensorRecord->m_UserCalibrationSupported)
        storage = kCalibrationStorageSensorMap;
    else if (storage == kCalibrationStorageSensorMemory && !fSensorRecord->m_DDS && !fSensorRecord->m_Unknown)
        storage = kCalibrationStorageSensorMap;
    // A page number has meaning for the sensor's memory alone; for other storages -1 is passed
    // instead.
    const int32_t page = storage == kCalibrationStorageSensorMemory ? requested.m_DDSIndex : -1;

    // An unsaved calibration is not looked up, since the request itself carries its values. A
    // sensor without user calibrations does not get here, as its storage was replaced above.
    if (storage == kCalibrationStorageUnsaved) {
        *found = requested;
        // An unsaved calibration belongs to no memory page, so a page left over from the request
        // is dropped.
        found->m_DDSIndex = -1;
        found->m_StorageLocation = kCalibrationStorageUnsaved;
        // A document may ask for an unsaved calibration of another name: it is taken all the same.
        if (requested.m_IDName != kSessionCalibrationIDName)
            Trace(L"An unsaved calibration is not the session calibration: " + requested.m_IDName,
                  kSourceFile, "FindBestMatchingCalibration", __LINE__);
        return true;
    }
    SCalibrationRecord entry;
    // The document's own calibration, chosen from the list while the sensor's storage still named the
    // catalogue or the sensor's memory (or for a sensor the user may not calibrate), is the one that
    // was chosen: found again by its name, not replaced by the catalogue's of its units. A memory
    // storage still asks for the memory's calibration at the next memory read (ChooseCalibration).
    if (fSensorRecord->FindCalibrationByIDName(&entry, requested.m_IDName) &&
        ((storage == kCalibrationStorageSensorMap &&
          entry.m_StorageLocation == kCalibrationStorageSensorMap) ||
         (requested.m_IDName == kDocumentCalibrationIDName &&
          entry.m_StorageLocation == kCalibrationStorageDocument))) {
        *found = entry;
        return true;
    }
    // The first search that succeeds ends the chain. Exact units go before pretty units, and each
    // is tried in the wanted storage first and then with -1 in its place. A memory request can
    // therefore end with a catalogue calibration, which ChooseCalibration checks for.
    if (GetCalibrationRecordByUnits(*fSensorRecord, found, requested.m_IDValue, &requested.m_Units, page,
                                    storage) ||
        GetCalibrationRecordByUnits(*fSensorRecord, found, requested.m_IDValue, &requested.m_Units, page,
                                    -1) ||
        GetCalibrationRecordByPrettyUnits(*fSensorRecord, found, requested.m_PrettyUnits, requested.m_IDValue,
                                          storage) ||
        GetCalibrationRecordByPrettyUnits(*fSensorRecord, found, requested.m_PrettyUnits, requested.m_IDValue,
                                          -1))
        return true;
    // Last resort: no units, page or storage are given, so the ID value is what remains of the
    // request.
    return GetCalibrationRecordByUnits(*fSensorRecord, found, requested.m_IDValue, nullptr, -1, -1);
}

// True tells that a match was found and passed on. A request that matches nothing leaves the
// sensor as it was.
bool GKDXSensor::ChooseCalibration(const SCalibrationRecord& requested, bool notify) {
    SCalibrationRecord found;
    if (!FindBestMatchingCalibration(requested, &found))
        return false;
    ChangeCalibration(found, notify, true);
    // The memory was asked for but something else was found, for instance because its pages have
    // not been read yet.
    if (requested.m_StorageLocation == kCalibrationStorageSensorMemory &&
        found.m_StorageLocation != kCalibrationStorageSensorMemory) {
        SSensorRecord catalogue;
        // The catalogue's entry decides here, not the sensor's own record. For a DDS sensor the
        // wish for the memory's calibration stays pending; for others the storage is set back to
        // the catalogue.
        if (FindSensorRecordByIDName(GetSensorIDName(), &catalogue) && catalogue.m_DDS)
            fApplyMemoryCalibration = true;
        else
            fCalibrationStorage = kCalibrationStorageSensorMap;
    }
    return true;
}

// Keep the order: store the old run, update the list, replace the object, tell the source, then
// rebuild columns. The callers here pass a local copy of the record, and that matters: the list is
// edited while the record is still in use, so a reference to one of its entries could end up
// pointing at something else.
void GKDXSensor::ChangeCalibration(const SCalibrationRecord& record, bool notify, bool keepRuns) {
    Trace(L"Sensor-ChangeCalibration", kSourceFile, "ChangeCalibration", __LINE__);
    GKDXSource* source = GetSource();
    Assert(source != nullptr || !notify, kSourceFile, "ChangeCalibration", __LINE__,
           L"A calibration change to show needs the sensor's source");
    // The workers read the calibration object without a lock: the caller stops them first.
    if (source != nullptr && (source->AreLiveReadoutsOn() || source->IsCollecting())) {
        Trace(L"Sensor-ChangeCalibration refused: the source collects or shows live readouts", kSourceFile,
              "ChangeCalibration", __LINE__);
        return;
    }
    // Runs while the old calibration is still in place. Data already taken in other units is
    // stored and its columns cleared, so that old and new units do not mix in one run. Equal
    // units, or a run without data, need none of this.
    if (keepRuns && notify && fCalibration &&
        record.m_Units != fCalibration->GetCalibrationRecord().m_Units && BrainLatestRunHasData())
        BrainStoreAndClearLatestRun();

    std::vector<SCalibrationRecord>& list = fSensorRecord->m_Calibrations;
    // Looked up before the list is edited and not used after the erase below, which shifts the
    // later entries.
    const int32_t position = fSensorRecord->FindCalibrationIndexByIDName(record.m_IDName);
    if (position < 0) {
        if (record.m_StorageLocation == kCalibrationStorageUnsaved)
            AddCalibrationToList(record);
        else
            Trace(L"Current calibration is not in sensor calibration list yet.", kSourceFile,
                  "ChangeCalibration", __LINE__);
    } else if (record.m_StorageLocation == kCalibrationStorageUnsaved) {
        // The name is already listed, so the new unsaved values replace the old ones in place and
        // the list keeps one entry of that name.
        list[static_cast<size_t>(position)] = record;
    }
    // An unsaved calibration lives in the list no longer than it is in use: switching to any other
    // storage removes the first unsaved entry. Going from one unsaved calibration to another keeps
    // it.
    if (fCalibration &&
        fCalibration->GetCalibrationRecord().m_StorageLocation == kCalibrationStorageUnsaved &&
        record.m_StorageLocation != kCalibrationStorageUnsaved)
        for (auto it = list.begin(); it != list.end(); ++it)
            if (it->m_StorageLocation == kCalibrationStorageUnsaved) {
                list.erase(it);
                // The erase has made the iterator invalid, so the loop must end here.
                break;
            }

    const bool hadCalibration = fCalibration != nullptr;
    // Copied before the object is destroyed, because the column layouts are compared after the
    // switch.
    SCalibrationRecord previous;
    if (hadCalibration)
        previous = fCalibration->GetCalibrationRecord();
    // Destroys the old object before the new one is created; the next line alone would have both
    // alive for a moment, each tied to this sensor.
    fCalibration.reset();
    fCalibration.reset(CreateCalibrationObject(record, this));
    // The source is told even without notify, which governs the photogate units and the columns
    // below.
    if (source != nullptr)
        source->CalibrationChanged(this);
    if (notify) {
        // The two photogate calibrations also set the units text for the photogate distance, and
        // others leave it alone.
        if (record.m_IDName == GetStringByKey(kCalibrationIDKeyPhotogatePulse) ||
            record.m_IDName == GetStringByKey(kCalibrationIDKeyPhotogateGate))
            fPhotogateUnits = GetStringByKey(L"IDSX_SENSORMAP_UNITS_METERS");
        // Columns are added for a first calibration or a changed layout; with the same layout the
        // existing ones stay in use.
        if (!hadCalibration || !HaveSameColumnLayout(previous, record))
            BrainAddColumnsForSensor(this);
    }
    SetRotaryParameterFromCalibration(record);
    // Passing the present mode looks pointless, but the calibration object is new: if it is a
    // rotary one, this gives it the scale that its predecessor had.
    SetX4Mode(fX4Mode);
    GetCollectHost().ClearUndoAndRedo();
    Trace(L"Sensor-ChangeCalibration-End", kSourceFile, "ChangeCalibration", __LINE__);
}

// An index that finds no calibration changes nothing.
void GKDXSensor::SelectCalibrationFromMenu(int32_t menuIndex, bool notify) {
    SCalibrationRecord entry;
    if (GetCalibrationByMenuIndex(menuIndex, &entry))
        ChangeCalibration(entry, notify, true);
}

// The index counts in GetCalibrationIDNames, which may be filtered by auto-ID, and not in the
// whole list. With ID values 3, 5, 5 and a reported auto-ID of 5, index 0 is the second entry of
// the list.
bool GKDXSensor::SelectCalibrationByIDNameIndex(int32_t index) {
    const std::vector<std::wstring> names = GetCalibrationIDNames();
    // The sign is tested first, since a negative index would turn into a huge one in the cast.
    if (index < 0 || static_cast<size_t>(index) >= names.size())
        return false;
    SCalibrationRecord entry;
    if (!FindCalibrationByIDName(names[static_cast<size_t>(index)], &entry))
        return false;
    ChangeCalibration(entry, true, true);
    // A direct choice ends any pending wish to take the calibration or units from the sensor's
    // memory, such as the one ChooseCalibration leaves; otherwise it could be overridden later.
    fApplyMemoryCalibration = false;
    fTakeMemoryPageUnits = false;
    return true;
}

// Swaps the list alone. The current calibration object stays, even if its record is not in the new
// list.
void GKDXSensor::ReplaceCalibrationList(const std::vector<SCalibrationRecord>& records) {
    fSensorRecord->m_Calibrations = records;
}

// New records take the places of the matching old ones in order, and the others keep theirs. With
// A (1), B (2), C (1) and the records X, Y for auto-ID 2, the result is A, X, C, Y. Matching
// entries left without a new record are dropped, and an auto-ID of 0 or less replaces the whole
// list.
void GKDXSensor::ReplaceCalibrationsForAutoID(int32_t autoID,
                                              const std::vector<SCalibrationRecord>& records) {
    std::vector<SCalibrationRecord> merged;
    merged.reserve(fSensorRecord->m_Calibrations.size() + records.size());
    auto next = records.begin();
    for (const SCalibrationRecord& entry : fSensorRecord->m_Calibrations) {
        if (!PassesAutoIDFilter(entry, autoID))
            merged.push_back(entry);
        else if (next != records.end())
            merged.push_back(*next++);
    }
    // Whatever found no old place goes to the end; with none left over this inserts nothing.
    merged.insert(merged.end(), next, records.end());
    // The result is built apart and moved in last, so the list being read is not changed during
    // the loop.
    fSensorRecord->m_Calibrations = std::move(merged);
}

// Keeps ID names from being added twice: for a name already listed the result is false and the
// existing entry is not updated.
bool GKDXSensor::AddCalibrationToList(const SCalibrationRecord& record) {
    if (fSensorRecord->FindCalibrationIndexByIDName(record.m_IDName) >= 0)
        return false;
    fSensorRecord->m_Calibrations.push_back(record);
    return true;
}

bool GKDXSensor::FindCalibrationByIDName(const std::wstring& idName, SCalibrationRecord* record) const {
    return fSensorRecord->FindCalibrationByIDName(record, idName);
}

// Both values must match exactly; an ID value of 0 is no wildcard here. The output may be null
// when the caller just wants to know whether there is such an entry.
bool GKDXSensor::GetCalibrationByAutoIDAndPage(int32_t autoID, int32_t pageIndex,
                                               SCalibrationRecord* record) const {
    for (const SCalibrationRecord& entry : fSensorRecord->m_Calibrations)
        if (entry.m_IDValue == autoID && entry.m_DDSIndex == pageIndex) {
            if (record != nullptr)
                *record = entry;
            return true;
        }
    return false;
}

// The index is resolved with the auto-ID the sensor has reported, so the same index can mean
// another calibration once that changes.
bool GKDXSensor::GetCalibrationByMenuIndex(int32_t index, SCalibrationRecord* record) const {
    return fSensorRecord->GetCalibrationByIndex(record, index, true, fReportedAutoID);
}

std::vector<std::wstring> GKDXSensor::GetCalibrationIDNames() const {
    std::vector<std::wstring> names;
    // The filter needs both a sensor with auto-IDs and a reported one. It then takes exact
    // matches, so entries with ID value 0 are left out, unlike with PassesAutoIDFilter.
    const bool byAutoID = fSensorRecord->m_NumAutoIDs > 0 && fReportedAutoID > 0;
    for (const SCalibrationRecord& entry : fSensorRecord->m_Calibrations)
        if (!byAutoID || entry.m_IDValue == fReportedAutoID)
            names.push_back(entry.m_IDName);
    return names;
}

// Builds the menu texts for the sensor's own list or for one passed in. The position is written
// for the own list alone, and stays untouched when the current calibration is not among the
// entries that pass, so the caller should set it beforehand. Records are appended to recordsOut,
// which is not emptied first.
std::vector<std::wstring>
GKDXSensor::GetCalibrationNameList(int32_t* position, int32_t autoID, bool withStorage,
                                   const std::vector<SCalibrationRecord>* records,
                                   std::vector<SCalibrationRecord>* recordsOut) const {
    const bool ownList = records == nullptr;
    const std::vector<SCalibrationRecord>& list = ownList ? fSensorRecord->m_Calibrations : *records;
    const std::wstring currentIDName = GetCalibrationIDName();
    std::vector<std::wstring> names;
    int32_t passed = 0;
    for (const SCalibrationRecord& record : list) {
        if (!PassesAutoIDFilter(record, autoID))
            continue;
        std::wstring name = record.m_UserName;
        // Without a user name the text is made from the pretty units and the range: "N" and
        // "0->50" give "N (0->50)".
        if (name.empty()) {
            name = record.m_PrettyUnits;
            if (!record.m_RangeDesc.empty())
                name += L" (" + record.m_RangeDesc + L")";
        }
        if (withStorage) {
            // The space parts the name from the storage text, so an empty name gets none.
            if (!name.empty())
                name += GetStringByKey(L"IDSX_SPACE");
            name += GetCalibrationStorageLocDesc(record.m_StorageLocation, record.m_DDSIndex);
        }
        if (!record.m_IDName.empty())
            names.push_back(name);
        if (recordsOut != nullptr)
            recordsOut->push_back(record);
        if (ownList && position != nullptr && fCalibration && record.m_IDName == currentIDName)
            *position = passed;
        // Counts the entries that pass the filter, so the position refers to the filtered list and
        // not to the sensor's full one.
        ++passed;
    }
    return names;
}

// Acts on the rotary sensor's distance calibration alone. The size is checked before the second
// coefficient is read, and that one value replaces all earlier conversion parameters.
void GKDXSensor::SetRotaryParameterFromCalibration(const SCalibrationRecord& record) {
    if (GetSensorType() == kSensorTypeRotary && record.m_IDName == kCalibrationIDRotaryDistance &&
        record.m_Coefficients.size() >= 2)
        fConversionParameters = {record.m_Coefficients[1]};
}

// The mode is remembered for every kind of calibration, so a rotary object created later by
// ChangeCalibration gets it too.
void GKDXSensor::SetX4Mode(bool on) {
    if (auto* rotary = dynamic_cast<GKDXDataCalibRotary*>(fCalibration.get())) {
        GKDXSource* source = GetSource();
        auto* brain = FindKDXBrain();
        // The channel is zeroed before the scale changes, provided that the source has a port and
        // the brain has a sensor on this channel. The scale is set up in any case.
        if (source != nullptr && source->GetPortType() != -1 && brain != nullptr &&
            brain->GetSensorForChannelIndex(fSourceID, fChannelIndex) != nullptr)
            source->KDXZeroSensors({fChannelIndex});
        rotary->SetupRotaryScale(on);
    }
    fX4Mode = on;
}

// Fills what a calibration shows from its units and values. The units must be set beforehand, as
// the texts are derived from them.
void FillCalibrationDisplayInfo(const SSensorRecord& sensorRecord, SCalibrationRecord& calibration,
                                const SCalibrationRecord* sourceRecord) {
    calibration.m_PrettyUnits = calibration.m_Units;
    if (sourceRecord != nullptr) {
        calibration.m_ColumnName = sourceRecord->m_ColumnName;
        calibration.m_ShortColumnName = sourceRecord->m_ShortColumnName;
        // Calculated columns take the new units wherever the source's pretty units occur: with "m"
        // replaced by "ft", "m/s" becomes "ft/s".
        for (SCalcColumnEntry& entry : calibration.m_CalcColumns)
            entry.m_Units =
                ReplaceAllInString(entry.m_Units, sourceRecord->m_PrettyUnits, calibration.m_Units);
    } else {
        calibration.m_ColumnName = sensorRecord.m_ColumnName;
        calibration.m_ShortColumnName = sensorRecord.m_ShortColumnName;
    }
    // The extremes come first, because the range text below prints them.
    ComputeYExtremes(sensorRecord.m_SensorType, calibration, calibration.m_YMin, calibration.m_YMax);
    calibration.m_NumPlaces = ComputeNumPlacesFromCalibration(sensorRecord.m_SensorType, calibration);
    // The range is spelled out for sensors with more than one auto-ID, where it tells the variants
    // apart; others keep the blank text.
    calibration.m_RangeDesc = GetStringByKey(L"IDSX_BLANK");
    if (sensorRecord.m_NumAutoIDs > 1)
        calibration.m_RangeDesc = FormatNumberWithPrecision(calibration.m_YMin, 2, false) + L"->" +
                                  FormatNumberWithPrecision(calibration.m_YMax, 2, false);
    // The name is put together as base name, range in parentheses and units, and an empty part is
    // left out along with its space.
    calibration.m_UserName = sensorRecord.m_SNameBase;
    if (!calibration.m_RangeDesc.empty())
        calibration.m_UserName += GetStringByKey(L"IDSX_SPACE") + GetStringByKey(L"IDSX_LPAREN") +
                                  calibration.m_RangeDesc + GetStringByKey(L"IDSX_RPAREN");
    if (!calibration.m_Units.empty())
        calibration.m_UserName += GetStringByKey(L"IDSX_SPACE") + calibration.m_Units;
}

// Reads the shared catalogue and not a sensor's own list, so user changes do not show up. A
// positive auto-ID must match exactly, and an unknown sensor gives an empty list.
std::vector<SCalibrationRecord> GetSensorMapCalibrationsForAutoID(const std::wstring& sensorIDName,
                                                                  int32_t autoID) {
    std::vector<SCalibrationRecord> calibrations;
    SSensorRecord record;
    if (!FindSensorRecordByIDName(sensorIDName, &record))
        return calibrations;
    for (const SCalibrationRecord& entry : record.m_Calibrations)
        if (entry.m_StorageLocation == kCalibrationStorageSensorMap &&
            (autoID <= 0 || entry.m_IDValue == autoID))
            calibrations.push_back(entry);
    return calibrations;
}

namespace {

// Reads one of a page's coefficients, position 0 to 2; position 2 starts 8 bytes into the page.
// The copy avoids reading a float through a pointer that may not be aligned.
double PageReal(const DDSRecord& held, int32_t pageIndex, int32_t position) {
    float value = 0;
    std::memcpy(&value, held.data() + kDDSFirstPageOffset + kDDSPageSize * pageIndex + 4 * position,
                sizeof value);
    return value;
}

} // namespace

// The page gives the units and coefficients, while bytes 1, 57 and 58 of the record are common to
// all its pages. The display texts come from a catalogue calibration of the same units if there is
// one.
SCalibrationRecord MakeCalibrationFromDDSPage(const SSensorRecord& sensorRecord, const DDSRecord& held,
                                              int32_t pageIndex) {
    SCalibrationRecord calibration;
    // Checked before any offset is formed from the index; a page that does not exist gives a
    // default calibration.
    if (!Assert(pageIndex >= 0 && pageIndex < kDDSNumPages, kSourceFile, "MakeCalibrationFromDDSPage",
                __LINE__, L"No such memory page"))
        return calibration;
    calibration.m_Units =
        DDSTextFieldToString(held.data() + kDDSFirstPageOffset + kDDSPageSize * pageIndex + 12);
    calibration.m_IDName = MakeUniqueCalibrationIDName(pageIndex, sensorRecord);
    calibration.m_StorageLocation = kCalibrationStorageSensorMemory;
    calibration.m_DDSIndex = pageIndex;
    calibration.m_EquationType = static_cast<int8_t>(held[58]);
    calibration.m_IDValue = held[1];
    calibration.m_InterfaceOp = held[57];
    calibration.m_Coefficients = {PageReal(held, pageIndex, 0), PageReal(held, pageIndex, 1),
                                  PageReal(held, pageIndex, 2)};
    SCalibrationRecord catalogue;
    // The ID value and units must be filled in by now, as they are the search key. Names, range
    // and places are then copied, but the coefficients stay those of the memory, so the sensor's
    // own calibration is what counts.
    if (GetCalibrationRecordByUnits(sensorRecord, &catalogue, calibration.m_IDValue, &calibration.m_Units, -1,
                                    kCalibrationStorageSensorMap)) {
        calibration.m_PrettyUnits = catalogue.m_PrettyUnits;
        calibration.m_UserName = catalogue.m_UserName;
        calibration.m_YMin = catalogue.m_YMin;
        calibration.m_YMax = catalogue.m_YMax;
        calibration.m_NumPlaces = catalogue.m_NumPlaces;
        calibration.m_RangeDesc = catalogue.m_RangeDesc;
        calibration.m_ColumnName = catalogue.m_ColumnName;
        calibration.m_ShortColumnName = catalogue.m_ShortColumnName;
        calibration.m_ExperimentType = catalogue.m_ExperimentType;
        calibration.m_CalcColumns = catalogue.m_CalcColumns;
    } else {
        // No catalogue calibration fits, so the texts and range are worked out from the page's own
        // values.
        FillCalibrationDisplayInfo(sensorRecord, calibration, nullptr);
    }
    return calibration;
}

std::vector<SCalibrationRecord> MakeCalibrationsFromDDSPages(const std::wstring& sensorIDName,
                                                             const DDSRecord& held, int32_t count) {
    SSensorRecord record;
    // The result is not needed: for an unknown sensor the record stays at its defaults and the
    // pages are still read.
    FindSensorRecordByIDName(sensorIDName, &record);
    std::vector<SCalibrationRecord> calibrations;
    // The count is cut to the number of pages, and zero or a negative count gives an empty list.
    for (int32_t page = 0; page < std::min(count, int32_t{kDDSNumPages}); ++page)
        calibrations.push_back(MakeCalibrationFromDDSPage(record, held, page));
    return calibrations;
}
