// The automatic set-up of the live interfaces, the live-readout tick and the removed-sensor list.
#include "collect/brain/GKDXBrain.h"

#include "collect/brain/GCollectHost.h"
#include "collect/brain/GKDXSourceOrder.h"
#include "collect/brain/StStopKDXActivity.h"
#include "collect/framework/GKDXSource.h"
#include "collect/sensors/GKDXSensor.h"
#include "collect/sensors/GSensorConflicts.h"
#include "collect/sensors/SAutoIDValue.h"

#include "core/GMessageIDs.h"
#include "core/GStdObject.h"
#include "core/GTextUtils_Resources.h"
#include "core/GUtils.h"
#include "devices/GDeviceIO.h"
#include "devices/GPortRef.h"

#include <algorithm>
#include <string>

namespace {

constexpr char kSourceFile[] = "GKDXBrain_AutoSetup.cpp";
constexpr int32_t kLiveReadoutsRefresh = 6; // 186's value: the main window refreshes its live readouts

// The auto-ID as the removed-sensor list holds it.
std::wstring AutoIDText(int32_t autoID) {
    return std::to_wstring(autoID);
}

// The family has no built-in sensor: such an interface stays with nothing plugged in.
bool HasNoBuiltInSensor(const GKDXSource& source) {
    return source.GetBuiltInSensorIDName().empty();
}

// Takes the sensor standing on the place out of the pending list; null when none is pending there.
GKDXSensor* TakePending(std::vector<GKDXSensor*>* pending, uint32_t sourceID, int32_t channel) {
    for (auto it = pending->begin(); it != pending->end(); ++it)
        if ((*it)->GetSourceID() == sourceID && (*it)->GetChannelIndex() == channel) {
            GKDXSensor* sensor = *it;
            pending->erase(it);
            return sensor;
        }
    return nullptr;
}

} // namespace

// The user removed this sensor (the auto-ID's decimal text) from the channel; a record of the
// channel with another auto-ID is dropped (another sensor was plugged in).
bool GKDXBrain::IsRemovedSensor(uint32_t sourceID, int32_t channel, int32_t autoID) {
    const std::wstring identifier = AutoIDText(autoID);
    for (auto it = m_removedSensors.begin(); it != m_removedSensors.end(); ++it) {
        if (it->m_sourceID != sourceID || it->m_channelIndex != channel)
            continue;
        if (it->m_identifier == identifier)
            return true;
        // Another sensor was plugged in since the user removed that one.
        m_removedSensors.erase(it);
        return false;
    }
    return false;
}

// Brings the sensors in line with what the live interfaces identify and what the document
// expects: required firmware first, then stored remote data, identification, the user's choice
// where they disagree, connecting, moving and removing sensors, and dropping interfaces left
// without any. 0 when the sensors were set up, -1 when no set-up took place.
int32_t GKDXBrain::AutoSetupAllLiveInterfaces() {
    Trace(L"AutoSetupAllLiveInterfaces begins", kSourceFile, "AutoSetupAllLiveInterfaces", __LINE__);
    m_bDocumentOpening = false;
    if (m_bCollecting) {
        // Rebuilding the collect handlers would end the run and lose its rows: an interface
        // connected during the run, still without sensors, is set up at the run's end.
        for (uint32_t id : GetLiveSourceIDs(0))
            if (GetSensorPtrVector(std::wstring(), id).empty())
                m_bAutoSetupAfterRun = true;
        Trace(L"No automatic set-up while a collection runs", kSourceFile, "AutoSetupAllLiveInterfaces",
              __LINE__);
        return -1;
    }
    int32_t result = -1;
    if (!GetLiveSourceIDs(0).empty()) {
        StStopKDXActivity stopActivity;
        const bool firmwareCurrent = UpdateFirmware(0, true);
        std::vector<GKDXSource*> live;
        for (uint32_t id : GetLiveSourceIDs(0))
            if (GKDXSource* source = GetSourceByID(id))
                live.push_back(source);
        bool setUp = false;
        if (!firmwareCurrent) {
            // Updates were started or still run; the next trigger sets up again.
            m_bCheckRemoteDataAtSetup = true;
        } else if (std::any_of(live.begin(), live.end(),
                               [](const GKDXSource* s) { return s->IsMarkedForDestroy(); })) {
            DestroyMarkedSources();
            m_bCheckRemoteDataAtSetup = true;
        } else {
            setUp = true;
        }
        bool removalAllowed = true;
        bool remoteDataFound = false;
        if (setUp) {
            for (GKDXSource* source : live)
                if (GDeviceIO* device = source->GetDeviceIO()) {
                    bool textMode = true;
                    device->Message(kMsgDeviceIOModeFlag, &textMode);
                }
            if (m_bCheckRemoteDataAtSetup)
                removalAllowed = CheckAndRetrieveRemoteData(0, &remoteDataFound);
            m_bCheckRemoteDataAtSetup = true;
            GCollectHost& host = GetCollectHost();
            const int creator = host.GetDocumentCreatorApplication();
            if (!host.HasDocument()) {
                // A set-up queued before the document went has nothing to compare the sensors with.
                Trace(L"No document to set the sensors up for", kSourceFile, "AutoSetupAllLiveInterfaces",
                      __LINE__);
                setUp = false;
            } else if (creator == 0 || (creator == -1 && m_autoSetupCount <= 0)) {
                ++m_autoSetupCount;
                DestroyAllSources();
                setUp = false;
            } else if (host.IsManualSensorConfiguration()) {
                setUp = false;
            }
        }
        if (setUp) {
            std::vector<std::vector<SAutoIDValue>> found;
            std::vector<std::vector<SAutoIDValue>> full;
            SSensorConflictList conflicts;
            AutoIDAllSources(&found, true, remoteDataFound);
            GetFullIdentificationOfAllSources(&full);
            if (!m_bAutomaticSensorSetup)
                FixSourcesWithChangableSensors(&found);
            IdentifySensorConflicts(&found, &full, &conflicts);
            if (!ReconcileSensorConflicts(&found, &conflicts)) {
                // The user keeps the document as it is: only the interfaces without sensors go.
                for (uint32_t id : GetLiveSourceIDs(0))
                    if (GetSensorPtrVector(std::wstring(), id).empty()) {
                        RememberRemovedInterfaceOf(id);
                        DestroyKDXSource(id, false);
                    }
            } else {
                ApplySensorConflicts(conflicts, removalAllowed);
                result = 0;
            }
            SetupGPSGraph();
        }
        DiscardTimeOnlyLatestDataSet();
        for (uint32_t id : GetKDXSourceIDs(0))
            if (GKDXSource* source = GetSourceByID(id))
                source->KDXCreateCollectHandler();
        for (uint32_t id : GetKDXSourceIDs(0))
            if (GKDXSource* source = GetSourceByID(id))
                source->UpdateChannelsInUse();
    }
    // A document just read, with no live interface to set up, keeps its columns as it was saved
    // until the document-matching count has run out.
    if (m_bAutomaticSensorSetup || !GetLiveSourceIDs(0).empty())
        HandlePrimaryColumns(true, false);
    m_bCheckRemoteDataAtSetup = true;
    if (GetStringNumberByKey(L"IDSX_MANUAL_SENSOR_CONFIG", 0) == 1)
        GetCollectHost().SetManualSensorConfiguration(true);
    Trace(L"AutoSetupAllLiveInterfaces ends", kSourceFile, "AutoSetupAllLiveInterfaces", __LINE__);
    return result;
}

// The set-up's application of a settled conflict list: new sensors are connected, moved ones
// keep their sensor object and columns, gone ones are taken off (unless removal is not allowed),
// unclaimed ones on interfaces without a built-in sensor are remembered as removed; then the
// collection defaults, and interfaces left without sensors go. The records of the sensors that
// are gone are moved to the front.
void GKDXBrain::ApplySensorConflicts(SSensorConflictList& conflicts, bool removalAllowed) {
    ++m_autoSetupCount;
    m_bReportEachSensorChange = false;
    for (uint32_t id : GetKDXSourceIDs(0))
        if (GKDXSource* source = GetSourceByID(id))
            source->SetHadNoSensorsBeforeSetup(GetSensorPtrVector(std::wstring(), id).empty());

    // Every sensor leaves the children and comes back as its record is handled, so that a sensor
    // still waiting never answers for the channel it stood on.
    std::vector<GKDXSensor*> pending = GetSensorPtrVector(std::wstring());
    for (GKDXSensor* sensor : pending)
        RemoveChildByID(sensor->GetID());
    auto putBack = [this, &pending](uint32_t sourceID, int32_t channel) {
        GKDXSensor* sensor = TakePending(&pending, sourceID, channel);
        if (sensor != nullptr)
            InsertSensor(sensor);
        return sensor;
    };

    // A live source taking over the sensors of an offline one (a document's) takes its place too.
    const std::vector<uint32_t> order = SourceServerOrder();
    std::vector<std::pair<uint32_t, uint32_t>> takenOver;

    // Sensors that are gone first; the others keep their order.
    std::stable_partition(conflicts.begin(), conflicts.end(),
                          [](const SSensorConflict& record) { return record.m_sensorToUse.empty(); });
    bool newSensors = false;
    for (const SSensorConflict& record : conflicts) {
        if (record.m_kind != SSensorConflict::kSettled)
            continue;
        uint32_t placeSource = record.m_documentSourceID;
        int32_t placeChannel = record.m_documentChannel;
        bool keepColumns = true;
        if (!record.HasDocumentSide()) {
            placeSource = record.m_liveSourceID;
            placeChannel = record.m_liveChannel;
            keepColumns = false;
        } else if (record.HasLiveSide() && (record.m_liveSourceID != record.m_documentSourceID ||
                                            record.m_liveChannel != record.m_documentChannel)) {
            // The sensor moved: the same sensor object, with its columns, goes to the found place.
            GKDXSensor* moved = putBack(record.m_documentSourceID, record.m_documentChannel);
            if (!Assert(moved != nullptr, kSourceFile, "AutoSetupAllLiveInterfaces", __LINE__,
                        L"The moved sensor does not exist"))
                continue;
            if (record.m_displacesDocumentSensor &&
                FindSensorConflict(conflicts, ESensorConflictSide::kDocument, record.m_liveSourceID,
                                   record.m_liveChannel) < 0) {
                if (putBack(record.m_liveSourceID, record.m_liveChannel) != nullptr && removalAllowed)
                    RemoveSensorFromChannel(record.m_liveSourceID, record.m_liveChannel, false, false);
            }
            moved->SetChannelIndex(record.m_liveChannel);
            moved->AttachToSource(record.m_liveSourceID);
            if (const GKDXSource* from = GetSourceByID(record.m_documentSourceID);
                from != nullptr && from->GetPortType() == GPortRef::kPortOffline)
                takenOver.emplace_back(record.m_documentSourceID, record.m_liveSourceID);
            ConnectSensorFromRequest(
                {record.m_liveSourceID, record.m_liveChannel, record.m_sensorToUse, record.m_autoID}, true);
            continue;
        }
        if (!record.m_sensorToUse.empty()) {
            putBack(record.m_documentSourceID, record.m_documentChannel);
            // A sensor the user removed stays off: it is no new sensor for the collection set-up.
            if (!IsRemovedSensor(placeSource, placeChannel, record.m_autoID)) {
                ConnectSensorFromRequest({placeSource, placeChannel, record.m_sensorToUse, record.m_autoID},
                                         keepColumns);
                newSensors = newSensors || !record.HasDocumentSide();
            }
        } else if (putBack(record.m_documentSourceID, record.m_documentChannel) != nullptr &&
                   removalAllowed) {
            RemoveSensorFromChannel(record.m_documentSourceID, record.m_documentChannel, true, false);
        }
    }
    for (const SSensorConflict& record : conflicts)
        if (record.m_kind == SSensorConflict::kUnclaimed) {
            const GKDXSource* source = GetSourceByID(record.m_liveSourceID);
            if (source != nullptr && HasNoBuiltInSensor(*source))
                RememberRemovedSensor(
                    {record.m_liveSourceID, record.m_liveChannel, AutoIDText(record.m_autoID)});
        }
    // A sensor no record covered would be lost with the pending list: it goes back as it was.
    Assert(pending.empty(), kSourceFile, "AutoSetupAllLiveInterfaces", __LINE__,
           L"Sensors left after the set-up");
    for (GKDXSensor* sensor : pending)
        InsertSensor(sensor);
    m_bReportEachSensorChange = true;

    // A document's own collection set-up stays while the set-up finds only the document's sensors
    // (on their devices, or moved to the devices of their kind).
    if (!GetCollectHost().AreCollectionSettingsFromFile() &&
        (newSensors || !m_bCollectionSettingsFromDocument))
        SetCollectionDefaultsFromSensors();
    TransferAnalogOutSettings();
    DropInterfacesWithoutSensors();
    PutSourcesInPlacesOf(order, takenOver);
    SensorSetupHasChanged(false);
    GetCollectHost().ClearFollowSensorsWithoutAsking();
}

// Interfaces left without sensors go (the end of ApplySensorConflicts).
void GKDXBrain::DropInterfacesWithoutSensors() {
    for (uint32_t id : GetKDXSourceIDs(0)) {
        const GKDXSource* source = GetSourceByID(id);
        if (source == nullptr || !GetSensorPtrVector(std::wstring(), id).empty())
            continue;
        const bool online = source->GetPortType() != GPortRef::kPortOffline;
        const bool hadNone = source->HadNoSensorsBeforeSetup();
        const bool destroy = (!online && !hadNone) || ((online || hadNone) && !HasNoBuiltInSensor(*source));
        if (!destroy)
            continue;
        if (online)
            RememberRemovedInterfaceOf(id);
        DestroyKDXSource(id, false);
    }
}

// The 500 ms live-readout tick (294): the live readings go into the columns; a sensor change
// found by polling starts the set-up (once the opened document has settled).
void GKDXBrain::DoLiveReadoutUIUpdate() {
    if (!AreLiveReadoutsRunning() || !GetCollectHost().CanUpdateUI())
        return;
    bool changed = false;
    for (uint32_t id : GetLiveSourceIDs(0))
        if (GKDXSource* source = GetSourceByID(id))
            source->KDXProcessLiveReadoutData(&changed);
    if (changed) {
        if (m_bAutomaticSensorSetup)
            AutoSetupAllLiveInterfaces();
        if (m_bLiveReadoutsEnabled && !AreLiveReadoutsRunning())
            StartAllLiveReadouts();
    }
    int32_t refresh = kLiveReadoutsRefresh;
    SendAppMessage(kMsgRefreshDisplay, &refresh);
}
