// The storage page of the calibration dialog: storage choice, calibration list and the memory copy's
// pages.
#include "dialogs/sensors/GCalibrateStoragePanel.h"

#include "collect/calibration/SCalibrateDlgRecord.h"
#include "collect/framework/GKDXSource.h"
#include "collect/sensors/GKDXCommon.h"
#include "collect/sensors/GKDXSensor.h"
#include "collect/sensors/GKDXSensorMap.h"
#include "collect/sensors/SSensorRecord.h"
#include "core/GObjectRegistry.h"
#include "core/GTextUtils_Convert.h"
#include "core/GTextUtils_Names.h"
#include "core/GTextUtils_Resources.h"
#include "core/GUtils.h"
#include "core/OSDialogControls.h"
#include "core/OSServices.h"
#include "data/SSelectNamesDlgOptions.h"
#include "devices/GPortRef.h"
#include "dialogs/sensors/GCalibrateDlg.h"
#include "dialogs/sensors/SBurnSmartSensorRecord.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <string>
#include <utility>
#include <vector>

namespace {

// Each handler edits the dialog's shared record and then refreshes the widgets from it, so the
// record and not the controls holds the state. A page write or a factory restore changes the
// memory copy first, then has RebuildCalibrations regenerate the list entries derived from it, and
// last calls UpdatePageControls to redraw the warning and the default-page pop-up. The current
// calibration is an index into the list, so a change to the list must be followed by a new index.
// Handlers that are cancelled or refused return before they touch the copy.
constexpr char kSourceFile[] = "GCalibrateStoragePanel.cpp";

enum : int32_t {
    kSensorNumberOffset = 1,
    // Holds the index of the last page and not a count: 0 means one page and 2 means three.
    kHighestPageOffset = 68,
    kActivePageOffset = 69,
    // Counted from the start of a page, not of the record. The three 4-byte coefficients fill
    // bytes 0 to 11 of the page, so the name begins right behind them at 12.
    kPageNameOffset = 12,
    kPageCoefficients = 3,
};

// Does no range check: the caller must pass a page from 0 to kDDSNumPages - 1, or the pointer
// leaves the record.
uint8_t* PageBytes(DDSRecord& record, int32_t page) {
    return record.data() + kDDSFirstPageOffset + kDDSPageSize * page;
}

const uint8_t* PageBytes(const DDSRecord& record, int32_t page) {
    return record.data() + kDDSFirstPageOffset + kDDSPageSize * page;
}

std::wstring PageName(const DDSRecord& record, int32_t page) {
    return DDSTextFieldToString(PageBytes(record, page) + kPageNameOffset);
}

// "Page 1 (N)": the page's index and stored name.
std::wstring PageRow(const DDSRecord& record, int32_t page) {
    const std::wstring row =
        ReplaceAllInString(GetStringByKey(L"IDSX_PAGE_NAME"), GetStringByKey(L"IDSX_PAGE_NAME_INDEX_SUB"),
                           UnsignedLongToString(static_cast<uint32_t>(page)));
    return ReplaceAllInString(row, GetStringByKey(L"IDSX_PAGE_NAME_UNITS_SUB"),
                              ParenthesizeString(PageName(record, page)));
}

// Gives null both when the ID finds no object and when the object found is not a source, so
// callers must test the result.
GKDXSource* SourceOf(const GKDXSensor& sensor) {
    return dynamic_cast<GKDXSource*>(GetObjectByID(sensor.GetSourceID()));
}

} // namespace

GCalibrateStoragePanel::GCalibrateStoragePanel(SCalibrateDlgRecord& record) : fRecord(record) {}

// Tells whether the sensor itself has valid memory. The memory copy in the dialog's record is not
// consulted, so a restored factory record does not change the answer.
bool GCalibrateStoragePanel::HasMemoryRecord() const {
    return fRecord.m_sensor != nullptr && fRecord.m_sensor->GetMemoryValid();
}

void GCalibrateStoragePanel::SetControls() {
    GKDXSensor* sensor = fRecord.m_sensor;
    if (sensor == nullptr) {
        Trace(L"The storage page has no sensor", kSourceFile, "SetControls", __LINE__);
        return;
    }
    // From here on the order matters little for the record, but ChangeStorage and
    // UpdatePageControls read the sensor, which is why the null test comes first.
    OSSetControlText(m_dialog, kSensorName, sensor->GetDisplayName(true, true));
    // An empty catalogue list leaves nothing to choose or write.
    const bool hasList = GCalibrateDlg::HasCurrentCalibration(fRecord, "GCalibrateStoragePanel::SetControls");
    GCalibrateDlg::FillCalibrationPopup(m_dialog, kCalibrations, fRecord);
    OSEnableControl(m_dialog, kCalibrations, hasList);
    OSSetControlText(m_dialog, kDoneWarning,
                     ReplaceAllInString(GetStringByKey(L"IDSX_CALIBRATION_STORAGE_INFO"),
                                        GetStringByKey(L"IDSX_CALIBRATION_STORAGE_OKAY_DONE_SUB"),
                                        GetStringByKey(L"IDSX_OK_REPLACEMENT")));
    const bool memory = HasMemoryRecord();
    OSShowControl(m_dialog, kWriteCalibration, memory);
    OSShowControl(m_dialog, kDefaultPage, memory);
    OSShowControl(m_dialog, kDefaultPageHeading, memory);
    // Passing the record's own storage back in sets the radio buttons and the enabled states along
    // the same path as a click by the user.
    ChangeStorage(fRecord.m_storage);
    UpdatePageControls();
}

void GCalibrateStoragePanel::UpdatePageControls() {
    const GKDXSensor* sensor = fRecord.m_sensor;
    if (sensor == nullptr)
        return;
    // The warning follows a comparison of the whole copy with the record the sensor holds, so it
    // disappears again if edits bring the copy back to the same bytes.
    OSShowControl(m_dialog, kDoneWarning, fRecord.m_memoryCopy != sensor->GetHeldDDSRecord());
    // The record holds three pages whatever its page index says.
    const int32_t count = GetDDSNumValidPages(fRecord.m_memoryCopy);
    std::vector<std::wstring> rows;
    for (int32_t page = 0; page < count; ++page)
        rows.push_back(PageRow(fRecord.m_memoryCopy, page));
    // The default page is a raw byte and may name a page that is not valid. With two valid pages a
    // stored 2 gives -1, so that no row is selected, instead of an index past the rows.
    const int32_t active = fRecord.m_memoryCopy[kActivePageOffset];
    OSSetPopupItems(m_dialog, kDefaultPage, rows, std::wstring(), active < count ? active : -1);
}

void GCalibrateStoragePanel::OnChangeDefaultPage() {
    const int32_t row = OSGetPopupIndex(m_dialog, kDefaultPage);
    // A pop-up without a selection can give a negative row. The test also keeps the narrowing to
    // one byte within the valid pages.
    if (row >= 0 && row < GetDDSNumValidPages(fRecord.m_memoryCopy))
        fRecord.m_memoryCopy[kActivePageOffset] = static_cast<uint8_t>(row);
    else
        Trace(L"The chosen default page is not a page of the memory record", kSourceFile,
              "OnChangeDefaultPage", __LINE__);
    // Runs after a refused row too, which puts the pop-up back to the page stored in the copy.
    UpdatePageControls();
}

void GCalibrateStoragePanel::OnChangeCalibration() {
    GCalibrateDlg::TakeCalibrationChoice(m_dialog, kCalibrations, fRecord, "GCalibrateStoragePanel");
}

// Serves both the first display and later clicks. A storage outside the three known values is
// traced and leaves the record's storage as it was, while the captions and the enabled states are
// still refreshed.
void GCalibrateStoragePanel::ChangeStorage(int32_t storage) {
    const GKDXSensor* sensor = fRecord.m_sensor;
    if (sensor == nullptr)
        return;
    OSSetControlText(m_dialog, kStoreOnSensor, GetStringByKey(L"IDSX_CALIBRATION_STORE_ONSENSOR"));
    OSSetControlText(m_dialog, kStoreLocal, GetStringByKey(L"IDSX_CALIBRATION_STORE_LOCAL"));
    OSSetControlText(m_dialog, kStoreFile, GetStringByKey(L"IDSX_CALIBRATION_STORE_FILE"));
    const SSensorRecord& entry = sensor->GetSensorRecord();
    EnableSensorControls(entry.m_DDS || entry.m_Unknown);
    if (storage >= kCalibrationStorageSensorMemory && storage <= kCalibrationStorageDocument)
        SetStorageChoice(storage);
    else // a sensor or document without a storage choice: no radio button on
        Trace(L"No such calibration storage: " + LongToString(storage), kSourceFile, "ChangeStorage",
              __LINE__);
    UpdatePageControls();
}

void GCalibrateStoragePanel::EnableSensorControls(bool enable) {
    const GKDXSensor* sensor = fRecord.m_sensor;
    if (sensor == nullptr)
        return;
    OSEnableControl(m_dialog, kStoreOnSensor, enable);
    const GKDXSource* source = SourceOf(*sensor);
    // A source that is gone, offline or not open turns off writing and restoring alike, and so
    // does a sensor that is neither of the two record kinds tested by the caller.
    const bool deviceOpen = enable && source != nullptr && source->GetPortType() != GPortRef::kPortOffline &&
                            source->IsDeviceOpen();
    // Writing needs a current calibration to write.
    OSEnableControl(m_dialog, kWriteCalibration,
                    deviceOpen && fRecord.m_currentCalibration >= 0 &&
                        size_t(fRecord.m_currentCalibration) < fRecord.m_calibrationList.size());
    OSEnableControl(m_dialog, kRestoreFactory, deviceOpen);
    // Reads the record held by the sensor and not the edited copy. A highest page index of 0 means
    // a single page, which leaves nothing to switch between.
    OSEnableControl(m_dialog, kPageSwitch,
                    enable && sensor->GetHeldDDSRecord()[kHighestPageOffset] != 0 && HasMemoryRecord());
    UpdatePageControls();
}

// Sets all three buttons from one value, so exactly one is on for a valid storage. The changed
// flag is only raised here: it is set when the choice differs from the sensor's own storage and is
// not lowered by a later choice.
void GCalibrateStoragePanel::SetStorageChoice(int32_t storage) {
    OSSetCheckState(m_dialog, kStoreOnSensor, storage == kCalibrationStorageSensorMemory);
    OSSetCheckState(m_dialog, kStoreLocal, storage == kCalibrationStorageSensorMap);
    OSSetCheckState(m_dialog, kStoreFile, storage == kCalibrationStorageDocument);
    fRecord.m_storage = storage;
    if (fRecord.m_sensor != nullptr && storage != fRecord.m_sensor->GetCalibrationStorage())
        fRecord.m_storageChanged = true;
    UpdatePageControls();
}

// Builds a new list beside the old one and swaps it in at the end. A refreshed block goes where
// the first old entry of its storage stood, and the other old entries keep their order. For
// example, with old entries memory, memory, catalogue, unsaved and three fresh pages, the result
// is three memory entries, then catalogue and unsaved; a current index of 3 becomes 4.
void GCalibrateStoragePanel::RebuildCalibrations(int32_t select, bool fromMemory, bool fromCatalogue) {
    const GKDXSensor* sensor = fRecord.m_sensor;
    if (sensor == nullptr)
        return;
    std::vector<SCalibrationRecord> memoryEntries;
    std::vector<SCalibrationRecord> catalogueEntries;
    if (fromMemory)
        memoryEntries = MakeCalibrationsFromDDSPages(sensor->GetSensorIDName(), fRecord.m_memoryCopy,
                                                     GetDDSNumValidPages(fRecord.m_memoryCopy));
    if (fromCatalogue)
        catalogueEntries =
            GetSensorMapCalibrationsForAutoID(sensor->GetSensorIDName(), fRecord.m_sensorNumber);

    // This is a reference to the live list, so the record's list must stay untouched until the
    // search for the new current entry is done.
    const std::vector<SCalibrationRecord>& old = fRecord.m_calibrationList;
    const int32_t oldCurrent = fRecord.m_currentCalibration;
    const bool oldValid = oldCurrent >= 0 && size_t(oldCurrent) < old.size();
    std::vector<SCalibrationRecord> list;
    int32_t memoryStart = -1;
    int32_t catalogueStart = -1;
    int32_t kept = -1; // where the old current entry went when it stayed
    for (size_t i = 0; i < old.size(); ++i) {
        const SCalibrationRecord& entry = old[i];
        if (entry.m_StorageLocation == kCalibrationStorageSensorMemory) {
            // Only the first memory entry marks the block's start and inserts the fresh entries.
            // The position is noted even when memory is not being refreshed, in which case nothing
            // is inserted and the old entries are kept.
            if (memoryStart < 0) {
                memoryStart = int32_t(list.size());
                list.insert(list.end(), memoryEntries.begin(), memoryEntries.end());
            }
            if (fromMemory)
                continue;
        } else if (entry.m_StorageLocation == kCalibrationStorageSensorMap) {
            if (catalogueStart < 0) {
                catalogueStart = int32_t(list.size());
                list.insert(list.end(), catalogueEntries.begin(), catalogueEntries.end());
            }
            if (fromCatalogue)
                continue;
        }
        // Reached only by entries that stay, so an old current entry that is being replaced leaves
        // kept at -1 and has to be found again by its units.
        if (int32_t(i) == oldCurrent)
            kept = int32_t(list.size());
        list.push_back(entry);
    }
    if ((fromMemory && memoryStart < 0) || (fromCatalogue && catalogueStart < 0))
        Trace(L"The calibration list has no block to refresh: the fresh entries are left out", kSourceFile,
              "RebuildCalibrations", __LINE__);

    int32_t current = 0;
    // An entry that stayed is followed by position, which is exact even if two entries share the
    // same units. The match by units and storage is for a current entry that was replaced; without
    // a match the first entry becomes current.
    if (select == -1 && kept >= 0) {
        current = kept;
    } else if (select == -1 || memoryStart < 0) {
        if (oldValid) {
            const SCalibrationRecord& was = old[size_t(oldCurrent)];
            for (size_t i = 0; i < list.size(); ++i)
                if (list[i].m_Units == was.m_Units && list[i].m_StorageLocation == was.m_StorageLocation) {
                    current = int32_t(i);
                    break;
                }
        } else {
            Trace(L"The current calibration was not in the list", kSourceFile, "RebuildCalibrations",
                  __LINE__);
        }
    } else {
        // Turns a page number into a list index: with the memory block starting at 2, page 1 is
        // entry 3. This relies on the block holding one entry per page in page order.
        current = memoryStart + select;
    }
    // An empty list is the one case in which the index is -1; otherwise it is brought into range
    // before it is stored.
    if (list.empty()) {
        current = -1;
    } else if (current < 0 || size_t(current) >= list.size()) {
        Trace(L"The rebuilt list has no such calibration: the first one instead", kSourceFile,
              "RebuildCalibrations", __LINE__);
        current = 0;
    }
    fRecord.m_calibrationList = std::move(list);
    fRecord.m_currentCalibration = current;
    GCalibrateDlg::FillCalibrationPopup(m_dialog, kCalibrations, fRecord);
    OSEnableControl(m_dialog, kCalibrations, current >= 0);
}

void GCalibrateStoragePanel::OnWriteCalibration() {
    if (fRecord.m_sensor == nullptr ||
        !GCalibrateDlg::HasCurrentCalibration(fRecord, "GCalibrateStoragePanel::OnWriteCalibration")) {
        UpdatePageControls();
        return;
    }
    // Taken by value because the list it comes from is erased from and rebuilt further down.
    const SCalibrationRecord calibration = fRecord.m_calibrationList[size_t(fRecord.m_currentCalibration)];
    DDSRecord& copy = fRecord.m_memoryCopy;

    SBurnSmartSensorRecord burn;
    burn.m_pageName = calibration.m_Units;
    // The byte is widened to int before the addition, so a stored 255 gives 256 and is caught by
    // the test below instead of wrapping to 0.
    int32_t count = copy[kHighestPageOffset] + 1;
    if (count > kDDSNumPages) {
        // A page index past the record's pages: only page 0 (the factory page) is taken for valid,
        // and the calibration goes after it.
        Trace(L"The memory record's page index is past its pages: page 0 counts as the only page",
              kSourceFile, "OnWriteCalibration", __LINE__);
        count = 1;
    }
    // While there is room the proposal is the page after the last one: with two pages that is page
    // 2. It passes the range test after the dialog only if the dialog also returns a page count of
    // 3.
    int32_t proposed = count;
    if (count == kDDSNumPages) {
        // A full record offers its last page, unless page 1 already carries the same units; then
        // that page is offered, so the units are not stored twice.
        proposed = 2;
        if (PageName(copy, 1) == calibration.m_Units)
            proposed = 1;
    }
    burn.m_pageCount = count;
    burn.m_pageToWrite = proposed;
    burn.m_defaultPage = proposed;
    burn.m_previousDefault = copy[kActivePageOffset] < count ? copy[kActivePageOffset] : proposed;
    for (int32_t page = 0; page < count; ++page)
        burn.m_pageNames.push_back(PageName(copy, page));
    if (!OSBurnSmartSensorDialog(burn)) {
        UpdatePageControls();
        return;
    }

    const int32_t pages = burn.m_pageCount;
    const int32_t page = burn.m_pageToWrite;
    // Page 0 keeps the factory calibration: only pages after it are written.
    if (pages < 2 || pages > kDDSNumPages || page < 1 || page >= pages) {
        Trace(L"The write dialog chose no page that can be written: nothing written", kSourceFile,
              "OnWriteCalibration", __LINE__);
        UpdatePageControls();
        return;
    }
    // Missing coefficients are stored as zero and those after the third are ignored. All of them
    // are checked before the first byte of the copy changes, so a refusal here leaves the copy
    // whole.
    float coefficients[kPageCoefficients] = {0.0f, 0.0f, 0.0f};
    for (size_t k = 0; k < size_t(kPageCoefficients) && k < calibration.m_Coefficients.size(); ++k) {
        const double value = calibration.m_Coefficients[k];
        // Converting a double beyond the float range is undefined in C++, so the test must precede
        // the cast. A value of 1e39 is refused, as are infinities and NaN.
        if (!std::isfinite(value) || std::fabs(value) > double(std::numeric_limits<float>::max())) {
            // The memory holds 32-bit reals: a coefficient beyond them cannot be stored.
            MessageBox(GetStringByKey(L"IDSX_CALIBRATION_COEFFICIENT_NOT_STORABLE"));
            UpdatePageControls();
            return;
        }
        coefficients[k] = static_cast<float>(value);
    }
    const int32_t chosenDefault = burn.m_defaultPage;
    if (chosenDefault >= 0 && chosenDefault < pages)
        copy[kActivePageOffset] = static_cast<uint8_t>(chosenDefault);
    else
        Trace(L"The write dialog chose no default page: the default stays", kSourceFile, "OnWriteCalibration",
              __LINE__);
    uint8_t* bytes = PageBytes(copy, page);
    StringToDDSTextField(calibration.m_Units, bytes + kPageNameOffset);
    // Without coefficients the page keeps the ones it had, and only its name is replaced.
    if (!calibration.m_Coefficients.empty())
        std::memcpy(bytes, coefficients, sizeof(coefficients));
    // Stored as the last index, so three pages give 2. It has to be set before the rebuild, which
    // takes its pages from this copy.
    copy[kHighestPageOffset] = static_cast<uint8_t>(pages - 1);

    if (calibration.m_StorageLocation == kCalibrationStorageUnsaved) {
        // The calibration made in this dialog now lives in the page written.
        fRecord.m_calibrationList.erase(fRecord.m_calibrationList.begin() + fRecord.m_currentCalibration);
        // The erased entry was the current one, so its index would now point at a neighbour. The
        // rebuild then selects the written page instead.
        fRecord.m_currentCalibration = -1;
        RebuildCalibrations(page, true, false);
    } else {
        // The source entry stays in the list. If it came from the catalogue it remains current; if
        // it came from the memory it is found again by its units.
        RebuildCalibrations(-1, true, false);
    }
    UpdatePageControls();
}

void GCalibrateStoragePanel::OnWriteFactoryDefaults() {
    GKDXSensor* sensor = fRecord.m_sensor;
    if (sensor == nullptr)
        return;
    const SSensorRecord& entry = sensor->GetSensorRecord();
    const int32_t number = sensor->GetReportedAutoID();
    int32_t chosen = sensor->GetAutoID();
    if (entry.m_NumAutoIDs >= 2) {
        SSelectNamesDlgOptions options;
        options.m_names = entry.m_SwitchLabels;
        options.m_bSingleChoice = true;
        options.m_title = GetStringByKey(L"IDSX_PROMPT_FOR_SWITCH_BEFORE_BURN");
        options.m_instructions = GetStringByKey(L"IDSX_PROMPT_FOR_SWITCH_BEFORE_BURN_INSTRUCT");
        // Preselects the row of the reported range: with a base of 5 and a reported 7, row 2 is
        // marked. A number outside the labels leaves nothing preselected.
        if (number >= entry.m_BaseAutoID &&
            number - entry.m_BaseAutoID < int32_t(entry.m_SwitchLabels.size()))
            options.m_chosen = {number - entry.m_BaseAutoID};
        if (!OSSelectNamesDialog(options)) {
            UpdatePageControls();
            return;
        }
        if (options.m_chosen.empty() || options.m_chosen.front() < 0 ||
            size_t(options.m_chosen.front()) >= entry.m_SwitchLabels.size()) {
            Trace(L"No range was chosen: nothing restored", kSourceFile, "OnWriteFactoryDefaults", __LINE__);
            UpdatePageControls();
            return;
        }
        chosen = options.m_chosen.front() + entry.m_BaseAutoID;
        if (chosen <= 0) {
            // A catalogue entry whose auto-IDs start at 0 names no sensor number to restore.
            Trace(L"The chosen range has no sensor number: nothing restored", kSourceFile,
                  "OnWriteFactoryDefaults", __LINE__);
            UpdatePageControls();
            return;
        }
        // Asked again after the dialog, since the sensor may have changed while it was open. A
        // confirmation is needed only if the sensor reports a positive number other than the
        // chosen one.
        sensor->RequeryAutoID();
        const int32_t now = sensor->GetReportedAutoID();
        if (now > 0 && now != chosen && !GKDXSensor::ConfirmSensorTypeChangeBeforeBurn(now, chosen)) {
            UpdatePageControls();
            return;
        }
    } else if (number > 0 && number != chosen &&
               !GKDXSensor::ConfirmSensorTypeChangeBeforeBurn(number, chosen)) {
        UpdatePageControls();
        return;
    }

    DDSRecord& copy = fRecord.m_memoryCopy;
    uint8_t pageZero[kDDSPageSize];
    // Saved now because the whole copy, page 0 included, is overwritten by the factory record
    // below.
    std::memcpy(pageZero, PageBytes(copy, 0), sizeof(pageZero));
    // The lookup fills a local record, so a sensor without a catalogue record leaves the memory
    // copy unchanged.
    DDSRecord factory{};
    if (!FindSensorBurnRecord(sensor->GetSensorIDName(), chosen, &factory)) {
        MessageBox(ReplaceAllInString(GetStringByKey(L"IDSX_MISSING_DEFAULT_SENSORMAP_BURN"),
                                      GetStringByKey(L"IDSX_MISSING_DEFAULT_SENSORMAP_BURN_SUB"),
                                      sensor->GetSensorIDName()));
        UpdatePageControls();
        return;
    }
    copy = factory;
    // The unit's own page 0 survives a restore of its own number.
    if (HasMemoryRecord() && fRecord.m_sensorNumber == chosen)
        std::memcpy(PageBytes(copy, 0), pageZero, sizeof(pageZero));
    // Must follow the page 0 test, which compares the old number with the chosen one, and must
    // precede the rebuild, which looks up catalogue entries by this number.
    fRecord.m_sensorNumber = chosen;
    RebuildCalibrations(-1, HasMemoryRecord(), true);
    fRecord.m_defaultsWritten = true;
    UpdatePageControls();
}
