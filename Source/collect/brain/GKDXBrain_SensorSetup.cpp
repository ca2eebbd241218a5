// The data-collection brain's commands on connected sensors: the follow-up of a setup change, the
// calibration dialog and what it changed, zeroing, deleting a channel's sensor and the Calibrate
// menu's sensors.
//
// The dialogs are modal: a device unplugged meanwhile may take its sensors with it. Every sensor is
// found again by its channel and ID once a dialog closes; one that went gets nothing applied.
#include "collect/brain/GKDXBrain.h"

#include "collect/brain/GCollectHost.h"
#include "collect/brain/StStopKDXActivity.h"
#include "collect/calibration/SCalibrateDlgRecord.h"
#include "collect/framework/GKDXSource.h"
#include "collect/sensors/GKDXSensor.h"
#include "collect/sensors/SSensorRecord.h"

#include "core/GMessageIDs.h"
#include "core/GMessenger.h"
#include "core/GObjectRegistry.h"
#include "core/GObjectTypes.h"
#include "core/GTextUtils_Resources.h"
#include "core/GUtils.h"
#include "core/OSDialogs.h"
#include "core/OSServices.h"
#include "data/GDataSet.h"
#include "data/SSelectNamesDlgOptions.h"

#include <algorithm>
#include <limits>

namespace {

constexpr char kSourceFile[] = "GKDXBrain_SensorSetup.cpp";
constexpr uint32_t kZeroSensorsHelpTopic = 116;

// A sensor as it is found again after a modal dialog: its channel and object ID.
struct SSensorPlace {
    uint32_t sourceID = 0;
    int32_t channel = -1;
    uint32_t sensorID = 0;
};

SSensorPlace PlaceOf(const GKDXSensor& sensor) {
    return {sensor.GetSourceID(), sensor.GetChannelIndex(), sensor.GetID()};
}

void TellSensorGone() {
    MessageBox(GetStringByKey(L"IDSX_SENSOR_GONE_DURING_DIALOG"));
}

} // namespace

// ---- After a setup change.

// The follow-up of every change of the sensors: each source not updating its firmware sends its
// sensor setup to the device (after forgetting its auto-ID copy when asked), the document gets
// its creator, triggering needs a trigger sensor (unless a keyboard start), undo is emptied and
// the windows refresh.
void GKDXBrain::SensorSetupHasChanged(bool emptyAutoIDCopies) {
    StStopKDXActivity stopActivity;
    Assert(GetObjectByID(kTypeDataWorld) != nullptr, kSourceFile, "SensorSetupHasChanged", __LINE__,
           L"No data world");
    for (uint32_t id : GetKDXSourceIDs(0)) {
        GKDXSource* source = GetSourceByID(id);
        if (source == nullptr || source->IsFirmwareUpdating())
            continue;
        if (emptyAutoIDCopies)
            source->SetAutoIDValuesCopy({});
        source->SetupAllSensors();
    }
    GCollectHost& host = GetCollectHost();
    const int creator = host.GetDocumentCreatorApplication();
    if (creator == -1 || creator == 0)
        host.SetDocumentCreatorApplication(1);
    GCollectionRecord& record = *fCollectionRecord;
    if (record.m_bTriggerEnabled && !record.m_bKDXFastStart) {
        const std::vector<GKDXSensor*> triggers = GetSensorPtrVector(int32_t{kSensorsCanTrigger});
        record.m_bTriggerEnabled =
            std::any_of(triggers.begin(), triggers.end(),
                        [](const GKDXSensor* sensor) { return sensor->GetTriggerFlag(); });
    }
    host.ClearUndoAndRedo();
    SendMessageToID(kTypeMainWindow, kMsgRefreshDisplay, nullptr);
    SendMessageToID(kApplicationObjectID, kMsgKDXRefreshWindows, nullptr);
    SendMessageToID(kTypeDataBrowser, kMsgAppRebuildDataBrowser, nullptr);
}

// ---- Calibrating a sensor.

// Runs the calibration dialog for the sensor on the channel and applies what it changed. Mode 0
// for the first form; mode 1 on an offline source becomes 2.
void GKDXBrain::UserCalibrateSensor(uint32_t sourceID, int32_t channel, bool firstForm, int32_t mode) {
    Trace(L"UserCalibrateSensor begins", kSourceFile, "UserCalibrateSensor", __LINE__);
    StStopKDXActivity stopActivity;
    GKDXSensor* sensor = GetSensorForChannelIndex(sourceID, channel);
    if (!Assert(sensor != nullptr, kSourceFile, "UserCalibrateSensor", __LINE__, L"No sensor on the channel"))
        return;
    const SSensorPlace place = PlaceOf(*sensor);
    const GKDXSource* source = GetSourceByID(sourceID);

    SCalibrateDlgRecord data;
    data.m_sensor = sensor;
    data.m_sensorNumber = sensor->GetReportedAutoID();
    sensor->GetCalibrationNameList(&data.m_currentCalibration, data.m_sensorNumber, true, nullptr,
                                   &data.m_calibrationList);
    data.m_memoryCopy = sensor->GetHeldDDSRecord();
    data.m_storage = sensor->GetCalibrationStorage();
    data.m_firstPage = mode;
    if (firstForm)
        data.m_firstPage = kCalibratePageInfo;
    else if (mode == kCalibratePageLive &&
             (source == nullptr || source->GetPortType() == GPortRef::kPortOffline))
        data.m_firstPage = kCalibratePageEquation;

    for (uint32_t id : GetKDXSourceIDs(0))
        if (GKDXSource* each = GetSourceByID(id))
            each->SetLiveReadoutsBroadcast(false);

    const bool confirmed = OSCalibrateDialog(data);
    // The dialog may have outlived the sensor (or the ones it calibrated besides).
    sensor = GetSensorForChannelIndex(place.sourceID, place.channel);
    const std::vector<GKDXSensor*> present = SensorChildren("UserCalibrateSensor");
    auto isPresent = [&present](const GKDXSensor* s) {
        return std::find(present.begin(), present.end(), s) != present.end();
    };
    const bool gone = sensor == nullptr || sensor->GetID() != place.sensorID ||
                      !std::all_of(data.m_otherSensors.begin(), data.m_otherSensors.end(), isPresent);
    if (confirmed && gone)
        TellSensorGone();

    if (confirmed && !gone && sensor->GetSensorRecord().m_ChannelKind != kChannelKindDigitalOut) {
        GCollectHost& host = GetCollectHost();
        const std::wstring unitsBefore = sensor->GetUnits();
        double yMinBefore = std::numeric_limits<double>::quiet_NaN();
        double yMaxBefore = std::numeric_limits<double>::quiet_NaN();
        SCalibrationRecord current;
        if (sensor->GetCurrentCalibrationRecord(&current)) {
            yMinBefore = current.m_YMin;
            yMaxBefore = current.m_YMax;
        }
        const bool memoryChanged = data.m_memoryCopy != sensor->GetHeldDDSRecord();
        bool apply = true;
        if (memoryChanged) {
            apply = sensor->ConfirmBurnDDSMemory(data.m_memoryCopy, data.m_defaultsWritten);
            if (apply) {
                sensor->BurnDDSMemory(data.m_memoryCopy, data.m_defaultsWritten, true);
                apply = sensor->ReadDDSMemory(false) == 0;
                if (apply)
                    host.SetDocumentModified();
            }
        }
        if (apply) {
            if (memoryChanged || data.m_calibrationChanged) {
                // The dialog was offered the calibrations of the reported auto-ID only.
                sensor->ReplaceCalibrationsForAutoID(data.m_sensorNumber, data.m_calibrationList);
                if (data.m_currentCalibration >= 0 &&
                    size_t(data.m_currentCalibration) < data.m_calibrationList.size())
                    sensor->ChangeCalibration(data.m_calibrationList[size_t(data.m_currentCalibration)], true,
                                              true);
                else
                    Trace(L"The dialog chose no calibration", kSourceFile, "UserCalibrateSensor", __LINE__);
                if (data.m_calibrationChanged)
                    sensor->SetSelectedUnitConversion(-1);
                sensor->MakeConversionEquation(unitsBefore, yMinBefore, yMaxBefore);
                host.SetDocumentModified();
            }
            if (Assert(data.m_otherSensors.size() == data.m_otherCalibrations.size(), kSourceFile,
                       "UserCalibrateSensor", __LINE__, L"Other sensors and calibrations differ in number"))
                for (size_t i = 0; i < data.m_otherSensors.size(); ++i) {
                    data.m_otherSensors[i]->ChangeCalibration(data.m_otherCalibrations[i], true, true);
                    data.m_otherSensors[i]->SetSelectedUnitConversion(-1);
                    host.SetDocumentModified();
                }
            if (data.m_storageChanged) {
                sensor->SetCalibrationStorage(data.m_storage);
                SendMessageToID(kTypeKDXBrain, kMsgKDXSensorStorageChanged, sensor);
                host.SetDocumentModified();
            }
        }
    }

    for (uint32_t id : GetKDXSourceIDs(0))
        if (GKDXSource* each = GetSourceByID(id))
            each->SetLiveReadoutsBroadcast(true);
    PostAsyncMessageNoData(kApplicationObjectID, kMsgKDXRefreshWindows, kSourceFile, "UserCalibrateSensor",
                           __LINE__);
    Trace(L"UserCalibrateSensor ends", kSourceFile, "UserCalibrateSensor", __LINE__);
}

// ---- Zeroing.

// Zeroes the zeroable sensors of the online sources the user chooses (363); the choice is kept
// in their zero-default flags.
void GKDXBrain::UserZeroSensors() {
    if (m_bCollecting)
        return;
    const bool liveReadoutsRan = AreLiveReadoutsRunning();
    StStopKDXActivity stopActivity;

    std::vector<GKDXSensor*> candidates;
    std::vector<bool> flagged;
    for (GKDXSensor* sensor : GetSensorPtrVector(int32_t{kSensorsCanZero})) {
        const GKDXSource* source = GetSourceByID(sensor->GetSourceID());
        if (source == nullptr || source->GetPortType() == GPortRef::kPortOffline)
            continue;
        candidates.push_back(sensor);
        flagged.push_back(sensor->GetZeroDefault());
        sensor->SetZeroDefault(false);
    }
    if (candidates.empty())
        return;
    if (std::none_of(flagged.begin(), flagged.end(), [](bool on) { return on; }))
        flagged.assign(candidates.size(), true);

    std::vector<size_t> chosen;
    for (size_t i = 0; i < candidates.size(); ++i)
        if (flagged[i])
            chosen.push_back(i);
    if (candidates.size() > 1) {
        std::vector<SSensorPlace> places;
        SSelectNamesDlgOptions options;
        for (GKDXSensor* sensor : candidates) {
            places.push_back(PlaceOf(*sensor));
            options.m_names.push_back(sensor->GetDisplayName(true, true));
        }
        options.m_title = GetStringByKey(L"IDSX_ZERO_SENSORS_TITLE");
        options.m_instructions = GetStringByKey(L"IDSX_ZERO_SENSORS_INSTRUCTIONS");
        options.m_helpTopic = kZeroSensorsHelpTopic;
        options.m_bSingleChoice = false;
        for (size_t index : chosen)
            options.m_chosen.push_back(int32_t(index));
        if (!OSSelectNamesDialog(options))
            return;
        chosen.clear();
        for (int32_t index : options.m_chosen)
            if (index >= 0 && size_t(index) < candidates.size())
                chosen.push_back(size_t(index));
        // Every chosen sensor must have outlived the dialog.
        for (size_t index : chosen) {
            const SSensorPlace& place = places[index];
            GKDXSensor* again = GetSensorForChannelIndex(place.sourceID, place.channel);
            if (again == nullptr || again->GetID() != place.sensorID) {
                TellSensorGone();
                return;
            }
        }
    }

    std::vector<SourceChannel> zeroed;
    std::vector<GKDXSensor*> sensors;
    for (size_t index : chosen) {
        GKDXSensor* sensor = candidates[index];
        zeroed.emplace_back(sensor->GetSourceID(), sensor->GetChannelIndex());
        sensor->SetZeroDefault(true);
        sensors.push_back(sensor);
    }
    ZeroSensorsBySource(sensors);
    if (!liveReadoutsRan)
        GetCollectHost().SendToCurrentPage(kMsgKDXSensorsZeroed, &zeroed);
}

// Zeroes the sensor on the channel (none for sourceID 0); 0.
int32_t GKDXBrain::UserZeroSensorOnChannel(uint32_t sourceID, int32_t channel) {
    if (m_bCollecting)
        return 0;
    const bool liveReadoutsRan = AreLiveReadoutsRunning();
    StStopKDXActivity stopActivity;
    GKDXSensor* sensor = sourceID != 0 ? GetSensorForChannelIndex(sourceID, channel) : nullptr;
    if (sensor == nullptr)
        return 0;
    ZeroSensorsBySource({sensor});
    if (!liveReadoutsRan) {
        std::vector<SourceChannel> zeroed{{sourceID, channel}};
        GetCollectHost().SendToCurrentPage(kMsgKDXSensorsZeroed, &zeroed);
    }
    return 0;
}

// Each source of the sensors, in order of first appearance, zeroes its listed channels at once.
void GKDXBrain::ZeroSensorsBySource(const std::vector<GKDXSensor*>& sensors) {
    std::vector<uint32_t> sourceIDs;
    for (const GKDXSensor* sensor : sensors)
        if (std::find(sourceIDs.begin(), sourceIDs.end(), sensor->GetSourceID()) == sourceIDs.end())
            sourceIDs.push_back(sensor->GetSourceID());
    for (uint32_t sourceID : sourceIDs) {
        GKDXSource* source = GetSourceByID(sourceID, true);
        if (source == nullptr)
            continue;
        std::vector<int32_t> channels;
        for (const GKDXSensor* sensor : sensors)
            if (sensor->GetSourceID() == sourceID)
                channels.push_back(sensor->GetChannelIndex());
        source->KDXZeroSensors(channels);
    }
}

// ---- The sensors of channels.

// Destroys the first sensor on the channel and tells its source.
void GKDXBrain::DeleteSensorInChannel(uint32_t sourceID, int32_t channel) {
    for (GKDXSensor* sensor : SensorChildren("DeleteSensorInChannel")) {
        if (sensor->GetChannelIndex() != channel || sensor->GetSourceID() != sourceID)
            continue;
        RemoveChildByID(sensor->GetID());
        delete sensor;
        if (GKDXSource* source = GetSourceByID(sourceID, true))
            source->SensorRemovedFromChannel(channel);
        return;
    }
}

// The sensors of the Calibrate menu, and their names there.
std::vector<GKDXSensor*> GKDXBrain::GetCalibratableSensors() const {
    std::vector<GKDXSensor*> sensors;
    for (GKDXSensor* sensor : GetSensorPtrVector(std::wstring())) {
        const GKDXSource* source = GetSourceByID(sensor->GetSourceID());
        if (source != nullptr && source->OffersCalibration())
            sensors.push_back(sensor);
    }
    return sensors;
}

std::vector<std::wstring> GKDXBrain::GetSensorDisplayNames(const std::vector<GKDXSensor*>& sensors) const {
    std::vector<std::wstring> names;
    for (const GKDXSensor* sensor : sensors)
        names.push_back(sensor->GetDisplayName(true, true));
    return names;
}
