// Reading, applying and writing a smart sensor's memory record, and what the sensor asks its source
// about its memory and channels.
#include "collect/sensors/GKDXSensor.h"

#include "collect/brain/GKDXBrain.h"
#include "collect/calibration/GKDXDataCalibration.h"
#include "collect/framework/GKDXSource.h"
#include "collect/sensors/GKDXSensorMap.h"
#include "collect/sensors/SSensorRecord.h"
#include "core/GObjectTypes.h"
#include "core/GProgressMonitor.h"
#include "core/GTextUtils_Convert.h"
#include "core/GTextUtils_Resources.h"
#include "core/GUtils.h"
#include "core/OSServices.h"

#include <algorithm>
#include <cstring>
#include <memory>

namespace {

enum : int32_t {
    kSensorNumberOffset = 1,
    kLongNameOffset = 8,
    kLongNameSize = 20,
    kShortNameOffset = 28,
    kShortNameSize = 12,
    kUncertaintyOffset = 40,
    kAverageCurrentOffset = 42,
    kMinSamplePeriodOffset = 44,
    kTypicalSamplePeriodOffset = 48,
    kNumSamplesOffset = 52,
    kWarmUpTimeOffset = 54,
    kInterfaceOpOffset = 57,
    kEquationTypeOffset = 58,
    kHighestPageOffset = 68,
    kActivePageOffset = 69,
    kPageUnitsOffset = 12,
    kDeviceDefaultTimeout = -1,
    kProgressMaximum = 100,
    kProgressStart = 20,
};

float HeldReal(const DDSRecord& record, int32_t offset) {
    float value = 0.0f;
    std::memcpy(&value, record.data() + offset, sizeof value);
    return value;
}

uint16_t HeldShort(const DDSRecord& record, int32_t offset) {
    uint16_t value = 0;
    std::memcpy(&value, record.data() + offset, sizeof value);
    return value;
}

// A fixed-width text field of the record, up to its width or its first zero byte.
std::wstring RecordText(const DDSRecord& record, int32_t offset, int32_t width) {
    const auto* begin = reinterpret_cast<const char*>(record.data() + offset);
    return UTF8ToWideString(std::string(begin, strnlen(begin, static_cast<size_t>(width))));
}

GKDXSource* SourceOfID(uint32_t sourceID) {
    auto* brain = FindKDXBrain();
    if (brain != nullptr)
        return brain->GetSourceByID(sourceID);
    return sourceID != 0 ? dynamic_cast<GKDXSource*>(GetObjectByID(sourceID)) : nullptr;
}

} // namespace

int32_t GKDXSensor::ReadDDSMemory(bool apply) {
    GKDXSource* source = SourceOfID(fSourceID);
    if (source == nullptr)
        return -1;
    DDSRecord bytes{};
    const int32_t error = source->KDXReadSensorDDSMemoryBlock(fChannelIndex, bytes, kDeviceDefaultTimeout);
    if (error != 0)
        return error;
    if (!VerifyDDSChecksum(bytes, fSensorRecord->m_StrictChecksumRequired))
        return -1;
    fMemoryValid = true;
    fRawDDSRecord = bytes;
    if (DDSRecordNeedsConversion(this))
        ConvertDDSRecordFromSensor(fHeldDDSRecord, bytes);
    else
        fHeldDDSRecord = bytes;
    if (apply)
        ApplyDDSMemory(true);
    return 0;
}

void GKDXSensor::ApplyDDSMemory(bool choose) {
    if (!fMemoryValid || !RequeryAutoID())
        return;
    const DDSRecord& held = fHeldDDSRecord;
    SSensorRecord& record = *fSensorRecord;
    if (record.m_Unknown) {
        // An unidentified sensor is what its memory says it is.
        record.m_BaseAutoID = fReportedAutoID;
        record.m_NumAutoIDs = 1;
        record.m_ColumnName = RecordText(held, kLongNameOffset, kLongNameSize);
        record.m_ShortColumnName = RecordText(held, kShortNameOffset, kShortNameSize);
        record.m_Uncertainty = held[kUncertaintyOffset];
        record.m_AvgCurrent = held[kAverageCurrentOffset];
        record.m_WarmUpTime = HeldShort(held, kWarmUpTimeOffset);
        record.m_NumSamples = HeldShort(held, kNumSamplesOffset);
        record.m_Delta = HeldReal(held, kTypicalSamplePeriodOffset);
        record.m_MaxDelta = HeldReal(held, kMinSamplePeriodOffset);
        record.m_Calibrations.clear();
    }
    // The auto-ID the interface just reported, which the record's pages carry too.
    const int32_t autoID = fReportedAutoID;
    if (autoID < record.m_BaseAutoID || autoID >= record.m_BaseAutoID + record.m_NumAutoIDs)
        return;
    std::vector<SCalibrationRecord>& list = record.m_Calibrations;
    list.erase(std::remove_if(list.begin(), list.end(),
                              [](const SCalibrationRecord& entry) {
                                  return entry.m_StorageLocation == kCalibrationStorageSensorMemory;
                              }),
               list.end());
    const int32_t pages = GetDDSNumValidPages(held);
    for (int32_t page = 0; page < pages; ++page)
        list.push_back(MakeCalibrationFromDDSPage(record, held, page));

    int32_t page = -1;
    const bool fromMemory = fCalibration && fCalibration->GetCalibrationRecord().m_StorageLocation ==
                                                kCalibrationStorageSensorMemory;
    if (fromMemory)
        page = GetCalibrationDDSIndex();
    if (fromMemory || fApplyMemoryCalibration)
        ChooseDDSCalibrationPage(GetCalibrationUnits(), fTakeMemoryPageUnits, page, choose);
    fApplyMemoryCalibration = false;
    fTakeMemoryPageUnits = false;
}

void GKDXSensor::ChooseDDSCalibrationPage(std::wstring units, bool takePageUnits, int32_t pageIndex,
                                          bool choose) {
    if (!fMemoryValid)
        return;
    const DDSRecord& held = fHeldDDSRecord;
    const int32_t highest = std::min<int32_t>(held[kHighestPageOffset], kDDSNumPages - 1);
    if (pageIndex < 0 || pageIndex > highest)
        pageIndex = held[kActivePageOffset] <= highest ? held[kActivePageOffset] : 0;
    if (takePageUnits)
        units = DDSTextFieldToString(held.data() + kDDSFirstPageOffset + kDDSPageSize * pageIndex +
                                     kPageUnitsOffset);
    for (const SCalibrationRecord& entry : fSensorRecord->m_Calibrations)
        if (entry.m_StorageLocation == kCalibrationStorageSensorMemory &&
            entry.m_IDValue == fReportedAutoID && entry.m_Units == units && entry.m_DDSIndex == pageIndex) {
            const bool otherUnits = entry.m_Units != GetCalibrationUnits();
            ChangeCalibration(entry, choose, otherUnits);
            return;
        }
}

int32_t GKDXSensor::BurnDDSMemory(const DDSRecord& held, bool stamp, bool showProgress) {
    std::unique_ptr<GProgressMonitor> progress;
    if (showProgress) {
        progress = std::make_unique<GProgressMonitor>();
        progress->SetMaxValue(kProgressMaximum);
        progress->SetName(GetStringByKey(L"IDSX_BURNING_DDS_PROGRESS_TITLE"));
        progress->SetMessage(GetStringByKey(L"IDSX_BURNING_DDS_SENDINGDATA_STATUS"));
        progress->SetValue(kProgressStart);
        progress->ShowMonitor();
    }
    DDSRecord bytes = held;
    if (DDSRecordNeedsConversion(this))
        PrepareDDSRecordForBurn(bytes, held, stamp);
    GKDXSource* source = SourceOfID(fSourceID);
    if (source == nullptr)
        return -1;
    return source->KDXWriteSensorDDSMemoryBlock(fChannelIndex, bytes, progress.get(), kDeviceDefaultTimeout);
}

bool GKDXSensor::ConfirmBurnDDSMemory(const DDSRecord& held, bool allowOtherSensor) {
    GKDXSource* source = SourceOfID(fSourceID);
    int32_t reported = -1;
    const bool answered = source != nullptr && source->QueryChannelForID(fChannelIndex, &reported);
    std::wstring warning;
    if (answered && reported == held[kSensorNumberOffset])
        warning = L"IDSX_BURN_SENSOR_MEMORY_WARNING";
    else if (allowOtherSensor)
        warning =
            reported <= 0 ? L"IDSX_BURN_CORRUPTED_SENSOR_WARNING" : L"IDSX_BURN_DIFFERENT_SENSOR_WARNING";
    if (warning.empty()) {
        MessageBox(GetStringByKey(L"IDSX_CANNOT_BURN"));
        return false;
    }
    const int pressed =
        CustomMessageBox(GetStringByKey(L"IDSX_BURN_SENSOR_MEMORY_TITLE"), GetStringByKey(warning),
                         {GetStringByKey(L"IDSX_BURN_WRITE_BUTTON"), GetStringByKey(L"IDSX_CANCEL")});
    return pressed == 0;
}

bool GKDXSensor::ConfirmSensorTypeChangeBeforeBurn(int32_t currentAutoID, int32_t newAutoID) {
    SSensorRecord current, next;
    if (!FindSensorRecordByAutoID(currentAutoID, false, &current) ||
        !FindSensorRecordByAutoID(newAutoID, false, &next) || !current.m_DDS || !next.m_DDS)
        return YesNo(GetStringByKey(L"IDSX_BURNING_DDS_WARNING"));
    auto nameOf = [](const SSensorRecord& record, int32_t autoID) {
        std::wstring name = record.m_LocalName;
        const int32_t label = autoID - record.m_BaseAutoID;
        if (record.m_NumAutoIDs > 1) {
            name += GetStringByKey(L"IDSX_SPACE") + GetStringByKey(L"IDSX_LPAREN");
            if (label >= 0 && static_cast<size_t>(label) < record.m_SwitchLabels.size())
                name += record.m_SwitchLabels[static_cast<size_t>(label)];
            name += GetStringByKey(L"IDSX_RPAREN");
        }
        return name;
    };
    std::wstring text = GetStringByKey(L"IDSX_BURNING_DDS_CHANGE_WARNING");
    text = ReplaceAllInString(text, GetStringByKey(L"IDSX_BURNING_DDS_CHANGE_OLDTYPE_SUB"),
                              nameOf(current, currentAutoID));
    text = ReplaceAllInString(text, GetStringByKey(L"IDSX_BURNING_DDS_CHANGE_NEWTYPE_SUB"),
                              nameOf(next, newAutoID));
    return YesNo(text);
}
