// The brain connects sensors to channels (refusals, warnings, the range-switch question, replacing or
// keeping the channel's sensor) and the user takes them off.
#include "collect/brain/GKDXBrain.h"
#include "collect/brain/SDeviceFamily.h"

#include "collect/brain/GCollectHost.h"
#include "collect/brain/StStopKDXActivity.h"
#include "collect/framework/GKDXSource.h"
#include "collect/sensors/GKDXSensor.h"
#include "collect/sensors/GKDXSensorMap.h"
#include "collect/sensors/KDXSensorIDNames.h"
#include "collect/sensors/SAutoIDValue.h"
#include "collect/sensors/SSensorRecord.h"

#include "core/GObjectTypes.h"
#include "core/GTextUtils_Convert.h"
#include "core/GTextUtils_Resources.h"
#include "core/GUtils.h"
#include "core/OSServices.h"
#include "data/GCellStore.h"
#include "data/GColumn.h"
#include "data/GDataSet.h"
#include "data/GDataWorld.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

constexpr char kSourceFile[] = "GKDXBrain_Connect.cpp";

// The answers of the range-switch question.
constexpr int kRangeAnswerUseSensorSetting = 1;

std::wstring Replaced(const std::wstring& text, const wchar_t* placeholderKey, const std::wstring& by) {
    const std::wstring placeholder = GetStringByKey(placeholderKey);
    return placeholder.empty() ? text : ReplaceAllInString(text, placeholder, by);
}

// The switch label of the auto-ID; an auto-ID the record has no label for is the device's doing
// and gives an empty text.
std::wstring RangeText(const SSensorRecord& record, int32_t autoID) {
    const int64_t index = int64_t(autoID) - record.m_BaseAutoID;
    if (index < 0 || index >= int64_t(record.m_SwitchLabels.size())) {
        Trace(L"Brain-ConnectSensorToChannel: auto-ID " + std::to_wstring(autoID) +
                  L" outside the ranges of " + record.m_IDName,
              kSourceFile, "RangeText", __LINE__);
        return {};
    }
    return record.m_SwitchLabels[size_t(index)];
}

// The channel's identification now: its auto-ID, -1 when the channel did not answer or named no
// known sensor.
int32_t IdentifyChannel(GKDXSource& source, int32_t channel) {
    SAutoIDValue value;
    value.m_channel = channel;
    value.m_autoID = -1;
    source.AutoIDOneChannel(&value);
    return value.m_sensorIDName.empty() ? -1 : value.m_autoID;
}

bool SourceHasDevice(const GKDXSource& source) {
    return source.GetDeviceIO() != nullptr;
}

} // namespace

// The support test of a connection: false refuses the sensor (after the warning for an
// unsupported one, shown once per source and channel until the sensor is unplugged).
bool GKDXBrain::IsSensorAcceptedOnChannel(GKDXSource& source, int32_t channel,
                                          const std::wstring& sensorIDName) {
    if (IsSensorSupportedBySource(sensorIDName, source.GetType()))
        return !source.IsConflictingSensors(channel, sensorIDName);
    const uint32_t sourceID = source.GetID();
    if (sourceID == fLastUnsupportedSourceID && channel == fLastUnsupportedChannel)
        return false;
    std::wstring warning = GetStringByKey(L"IDSX_SENSOR_NOT_SUPPORTED");
    warning =
        Replaced(warning, L"IDSX_SENSOR_NOT_SUPPORTED_SENSOR", GetSensorDisplayNameFromIDName(sensorIDName));
    warning = Replaced(warning, L"IDSX_SENSOR_NOT_SUPPORTED_SOURCE", source.GetSourceDescription(false));
    fLastUnsupportedSourceID = sourceID;
    fLastUnsupportedChannel = channel;
    // Shown again as long as the channel still reports a sensor: the warning stays until unplugged.
    for (;;) {
        MessageBox(warning);
        std::vector<SAutoIDValue> values;
        source.AutoIDAllChannels(&values);
        bool stillThere = false;
        for (const SAutoIDValue& value : values)
            stillThere = stillThere || (value.m_channel == channel && !value.m_sensorIDName.empty());
        if (!stillThere)
            return false;
    }
}

// The range-switch question for a sensor of the same name reporting another position: true to
// replace the sensor with the one of *autoID (the identification it reports then), false to keep it.
bool GKDXBrain::AskAboutRangeConflict(GKDXSource& source, GKDXSensor& old, int32_t channel, int32_t* autoID) {
    SCalibrationRecord oldCalibration;
    old.GetCurrentCalibrationRecord(&oldCalibration);
    SSensorRecord record;
    if (!Assert(FindSensorRecordByIDName(old.GetSensorIDName(), &record), kSourceFile,
                "AskAboutRangeConflict", __LINE__, L"The sensor is not in the catalogue"))
        record = old.GetSensorRecord();

    std::wstring sourceText = source.GetSourceDescription(false);
    const std::wstring channelName = source.GetChannelName(channel);
    if (!channelName.empty())
        sourceText = Replaced(
            Replaced(GetStringByKey(L"IDSX_CHANNEL_SOURCE"), L"IDSX_CHANNEL_SOURCE_CHANNEL", channelName),
            L"IDSX_CHANNEL_SOURCE_SOURCE", sourceText);
    std::wstring message = GetStringByKey(L"IDSX_SENSOR_RANGE_CONFLICT");
    message = Replaced(message, L"IDSX_SENSOR_RANGE_SENSOR_SUB", record.m_LocalName);
    message = Replaced(message, L"IDSX_SENSOR_RANGE_SOURCE_SUB", sourceText);
    message =
        Replaced(message, L"IDSX_SENSOR_RANGE_NEWRANGE_SUB", L"\"" + RangeText(record, *autoID) + L"\"");
    message = Replaced(message, L"IDSX_SENSOR_RANGE_OLDRANGE_SUB",
                       L"\"" + RangeText(record, oldCalibration.m_IDValue) + L"\"");
    const std::wstring title = GetStringByKey(L"IDSX_CHANGE_SENSOR_SETTING");
    const std::vector<std::wstring> buttons = {GetStringByKey(L"IDSX_OK"),
                                               GetStringByKey(L"IDSX_USE_SENSOR_SETTING")};

    for (;;) {
        const int answer = CustomMessageBox(title, message, buttons);
        const int32_t reported = IdentifyChannel(source, channel);
        // A channel that no longer identifies, or now reports a position this sensor does not have,
        // leaves nothing to switch to: the sensor stays.
        if (reported <= 0 || reported < record.m_BaseAutoID ||
            reported >= record.m_BaseAutoID + record.m_NumAutoIDs) {
            Trace(L"Brain-ConnectSensorToChannel: the channel reports no position of the sensor; it stays",
                  kSourceFile, "AskAboutRangeConflict", __LINE__);
            return false;
        }
        if (answer != kRangeAnswerUseSensorSetting) {
            if (reported == oldCalibration.m_IDValue)
                return false;
            continue;
        }
        *autoID = reported;
        SCalibrationRecord newCalibration;
        const std::wstring units = oldCalibration.m_Units;
        GDataSet* latest = GetLatestDataSetPtr();
        const uint32_t columnID = GetFirstColumnIDForChannel(source.GetID(), channel);
        GColumn* column = latest != nullptr ? latest->GetColumn(columnID) : nullptr;
        if (GetCalibrationRecordByUnits(record, &newCalibration, reported, &units, -1, -1) &&
            column != nullptr) {
            SKDXSensorRangeChange change;
            change.m_oldMin = oldCalibration.m_YMin;
            change.m_oldMax = oldCalibration.m_YMax;
            change.m_newMin = newCalibration.m_YMin;
            change.m_newMax = newCalibration.m_YMax;
            change.m_columnID = int32_t(column->GetID());
            column->Broadcast(kMsgKDXSensorRangeChanged, &change);
        }
        return true;
    }
}

// Puts the sensor of the catalogue name on the channel: a new sensor with its calibration and
// columns, or the one already there refreshed. False when refused (while collecting, an empty
// name, a sensor the source does not support, a conflicting sensor).
bool GKDXBrain::ConnectSensorToChannel(uint32_t sourceID, int32_t channel, const std::wstring& sensorIDName,
                                       int32_t autoID, bool keepColumns) {
    if (m_bCollecting || sensorIDName.empty())
        return false;
    GKDXSource* source = GetSourceByID(sourceID, true);
    if (source == nullptr || !IsSensorAcceptedOnChannel(*source, channel, sensorIDName))
        return false;
    Trace(L"Brain-ConnectSensorToChannel");
    SSensorRecord record;
    FindSensorRecordByIDName(sensorIDName, &record); // supported, so in the catalogue

    // The analog output and a sensor that is not a plus/minus 10 V one cannot share the channel.
    if (source->IsAnalogOutChannel(channel) && source->GetAnalogOutSettings().m_waveform != 0 &&
        record.m_SensorType != kSensorTypeAnalog10V &&
        YesNo(GetStringByKey(L"IDSX_ANALOG_OUT_NON_10V_SENSOR_PLUGIN_WARNING"))) {
        SAnalogOutSettings settings = source->GetAnalogOutSettings();
        settings.m_waveform = 0;
        source->SetAnalogOutSettings(settings);
    }

    GCollectHost& host = GetCollectHost();
    const bool wasModified = host.IsDocumentModified();
    StStopKDXActivity stopActivity;
    auto scratch = std::make_unique<GColumn>(this);
    bool carried = false;

    // The sensor already on the channel: none, one to replace, or one that stays.
    GKDXSensor* sensor = GetSensorForChannelIndex(sourceID, channel);
    bool replace = false;
    bool handlePrimaryColumns = true;
    if (sensor != nullptr) {
        SCalibrationRecord current;
        const bool hasCalibration = sensor->GetCurrentCalibrationRecord(&current);
        if (sensor->GetSensorRecord().m_Unknown || sensor->GetSensorIDName() != sensorIDName)
            replace = true;
        else if (hasCalibration && autoID >= kFirstRangeSwitchAutoID && autoID != current.m_IDValue &&
                 current.m_IDValue != -1 && AskAboutRangeConflict(*source, *sensor, channel, &autoID)) {
            replace = true;
            handlePrimaryColumns = false;
        }
    }

    const bool isNew = sensor == nullptr || replace;
    bool columnsMade = false;
    if (isNew) {
        std::vector<SColumnMatch> oldEntries;
        bool latestCleared = false;
        uint32_t oldFirstID = 0;
        std::wstring oldUnits;
        std::wstring oldPrettyUnits;
        int32_t oldConversion = -1;
        bool oldReverse = false;
        bool oldFamilyKnown = false;
        std::wstring oldFamily;
        if (replace) {
            if (keepColumns) {
                oldEntries = sensor->GetColumnMatches();
                GDataSet* latest = GetLatestDataSetPtr();
                GColumn* first = latest != nullptr && !oldEntries.empty()
                                     ? latest->GetColumn(oldEntries.front().m_columnID)
                                     : nullptr;
                if (Assert(first != nullptr || oldEntries.empty(), kSourceFile, "ConnectSensorToChannel",
                           __LINE__, L"The old sensor's first entry is no column") &&
                    first != nullptr) {
                    // The scratch column takes the old first column's settings alone: the cells stay
                    // in that column, which outlives the removal when it holds data, and are copied
                    // aside only before the latest run is emptied.
                    GCellStore cells = std::move(first->m_cells);
                    first->m_cells = GCellStore();
                    scratch->Copy(first);
                    first->m_cells = std::move(cells);
                    oldFirstID = first->GetID();
                    carried = true;
                }
            }
            oldUnits = sensor->GetCalibrationUnits();
            oldPrettyUnits = sensor->GetCalibrationPrettyUnits();
            oldConversion = sensor->GetSelectedUnitConversion();
            oldReverse = sensor->GetReverse();
            SSensorRecord oldRecord;
            oldFamilyKnown = FindSensorRecordByIDName(sensor->GetSensorIDName(), &oldRecord);
            oldFamily = oldRecord.m_SensorFamily;
            const bool sameFamily = sensor->GetSensorRecord().m_SensorFamily == record.m_SensorFamily;
            RemoveSensorFromChannel(sourceID, channel, false, sameFamily);
        }

        SCalibrationRecord calibration = GetDefaultCalibrationRecord(record, autoID);
        calibration.m_DDSIndex = -1;
        calibration.m_StorageLocation =
            record.m_DDS ? kCalibrationStorageSensorMemory : kCalibrationStorageSensorMap;
        auto made = std::make_unique<GKDXSensor>(record, sourceID, channel, calibration);
        made->SetReportedAutoID(autoID);
        if (replace) {
            SCalibrationRecord request;
            request.m_Units = oldUnits;
            request.m_PrettyUnits = oldPrettyUnits;
            request.m_IDValue = calibration.m_IDValue;
            request.m_StorageLocation = kCalibrationStorageSensorMemory;
            request.m_DDSIndex = -1;
            made->ChooseCalibration(request, false);
            made->SetSelectedUnitConversion(oldConversion);
            made->SetReverse(oldReverse);
            if (made->GetCalibrationUnits() != oldUnits && LatestRunHasData(false)) {
                if (GDataSet* latest = GetLatestDataSetPtr(); carried && latest != nullptr)
                    if (const GColumn* oldFirst = latest->GetColumn(oldFirstID))
                        scratch->ReplaceCells(oldFirst->GetCells());
                StoreLatestRun(false);
                ClearLatestRunColumns(true);
                host.ClearUndoAndRedo();
                latestCleared = true;
            }
        } else {
            const bool memoryCalibration = record.m_DDS || record.m_Unknown;
            made->SetApplyMemoryCalibration(memoryCalibration);
            made->SetTakeMemoryPageUnits(memoryCalibration);
        }
        sensor = made.release();
        InsertSensor(sensor);
        if (keepColumns && replace)
            sensor->SetColumnMatches(oldEntries);

        if (!m_bDocumentOpening) {
            columnsMade = true;
            if (autoID > 0 && (record.m_DDS || record.m_Unknown) && SourceHasDevice(*source))
                sensor->ReadDDSMemory(true);
            if (record.m_Unknown && sensor->GetCalibrationIDName() == L"UNKNOWN_ANALOG1") {
                SCalibrationRecord request;
                request.m_Units = carried ? scratch->GetUnits() : std::wstring();
                request.m_IDValue = calibration.m_IDValue;
                request.m_StorageLocation = kCalibrationStorageSensorMemory;
                request.m_DDSIndex = -1;
                sensor->ChooseCalibration(request, false);
            }
            // Displays are rebuilt for a first sensor and for one of another family.
            const bool setUpDisplays = !replace || (oldFamilyKnown && oldFamily != record.m_SensorFamily);
            AddColumnsForSensor(sensor, setUpDisplays, keepColumns, handlePrimaryColumns);
            if (record.m_ShowZeroButton)
                SendMessageToID(kTypeDocument, kMsgKDXShowZeroOnToolbar, nullptr);
            if (!record.m_SampleAtTimeZeroSupported)
                fCollectionRecord->SetSampleAtZero(false);
            if (record.m_Oversample)
                fCollectionRecord->m_bOversampling = true;
        }

        // The old first column's cells, name and colour go to the new first column of equal units.
        GDataSet* latest = GetLatestDataSetPtr();
        const std::vector<uint32_t> ids = sensor->GetColumnIDs();
        GColumn* first = latest != nullptr && !ids.empty() ? latest->GetColumn(ids.front()) : nullptr;
        // The units compared are also the new sensor's own: a column taken over as it stood still
        // shows the old sensor's units, and values of other units must not join its old cells.
        const std::wstring carriedUnits = scratch->GetUnits();
        if (carried && first != nullptr && first->GetUnits() == carriedUnits &&
            sensor->GetUnits() == carriedUnits) {
            // The old column taken over as it stood still holds its cells.
            if (latestCleared || first->GetID() != oldFirstID)
                first->ReplaceCells(scratch->GetCells());
            first->SetName(latest->MakeUniqueName(scratch->m_name, first->m_name), true);
            if (first->m_shortName != scratch->m_shortName) {
                first->m_shortName = scratch->m_shortName;
                first->m_bModified = true;
            }
            first->SetUnits(scratch->GetUnits());
            first->m_color = scratch->m_color;
        }
        if (m_bReportEachSensorChange)
            SensorSetupHasChanged(true);
    }

    // The sensor now on the channel, new or kept.
    source->SetupSensor(sensor);
    if (!columnsMade && autoID > 0 &&
        (sensor->GetSensorRecord().m_DDS || sensor->GetSensorRecord().m_Unknown) && SourceHasDevice(*source))
        sensor->ReadDDSMemory(true);
    sensor->SetReportedAutoID(autoID);
    {
        GDataSet* latest = GetLatestDataSetPtr();
        const std::vector<uint32_t> ids = sensor->GetColumnIDs();
        if (GColumn* first = latest != nullptr && !ids.empty() ? latest->GetColumn(ids.front()) : nullptr) {
            first->m_dataSourceID = sourceID;
            first->SetGeoRoleFromSensorName(sensor->GetSensorIDName());
        }
    }
    source->CalibrationChanged(sensor);
    if (m_bAutomaticSensorSetup && sensor->GetSensorIDName() != kSensorIDSpectrometerFullSpectrum)
        SetTimeAxisForGraphs();
    if (sensor->GetSensorIDName() == kSensorIDRadiationMonitor) {
        // Each family's row says whether the monitor samples at time zero on its channels.
        const SDeviceFamily* family = FindDeviceFamily(source->GetType());
        const ERadiationSampleAtZero atZero =
            family != nullptr ? family->radiationSampleAtZero : ERadiationSampleAtZero::kLeft;
        if (atZero != ERadiationSampleAtZero::kLeft)
            fCollectionRecord->SetSampleAtZero(atZero == ERadiationSampleAtZero::kOn);
    }
    if (sensor->GetSensorRecord().IsDigital()) {
        fCollectionRecord->m_bEWEAverageData = false;
        fCollectionRecord->m_bSEAverageData = false;
    }
    if (const GDataSet* latest = GetLatestDataSetPtr(); latest != nullptr && !latest->IsEmpty())
        m_bSetupChangedWithData = true;

    host.RestoreDocumentModified(wasModified);
    scratch.reset();
    Trace(L"Brain-ConnectSensorToChannel-end");
    return true;
}

bool GKDXBrain::ConnectSensorFromRequest(const SSensorConnectRequest& request, bool keepColumns) {
    return ConnectSensorToChannel(request.m_sourceID, request.m_channel, request.m_sensorIDName,
                                  request.m_autoID, keepColumns);
}

// The user's removal of the channel's sensor; true when there was one.
bool GKDXBrain::UserRemoveSensor(uint32_t sourceID, int32_t channel) {
    Assert(GetObjectByID(kTypeDataWorld) != nullptr, kSourceFile, "UserRemoveSensor", __LINE__,
           L"No data world");
    StStopKDXActivity stopActivity;
    bool removed = false;
    if (GKDXSensor* sensor = GetSensorForChannelIndex(sourceID, channel)) {
        const int32_t autoID = sensor->GetReportedAutoID();
        if (autoID != 0)
            RememberRemovedSensor({sourceID, channel, std::to_wstring(autoID)});
        bool holdsData = false;
        if (const GDataSet* latest = GetLatestDataSetPtr())
            for (uint32_t id : sensor->GetColumnIDs())
                if (const GColumn* column = latest->GetColumn(id))
                    holdsData = holdsData || column->HasValidValues();
        if (holdsData)
            StoreLatestRun(false);
        RemoveSensorFromChannel(sourceID, channel, false, false);
        removed = true;
    }
    GKDXSource* source = GetSourceByID(sourceID, true);
    if (source != nullptr && !GetSensorPtrVector(std::wstring()).empty())
        source->KDXCreateCollectHandler();
    return removed;
}

// Every sensor of the source (of every source for 0).
void GKDXBrain::RemoveSensorsOfSource(uint32_t sourceID) {
    // The channels first: each removal deletes a sensor of the list.
    std::vector<std::pair<uint32_t, int32_t>> channels;
    for (const GKDXSensor* sensor : GetSensorPtrVector(std::wstring()))
        if (sourceID == 0 || sensor->GetSourceID() == sourceID)
            channels.emplace_back(sensor->GetSourceID(), sensor->GetChannelIndex());
    for (const auto& [ofSource, channel] : channels)
        RemoveSensorFromChannel(ofSource, channel, false, false);
}
