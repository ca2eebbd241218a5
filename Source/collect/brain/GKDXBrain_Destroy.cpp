// How sources leave the brain: destroying one, all, or those connected only for a handheld file
// operation, and the user's removal of interfaces.
#include "collect/brain/GKDXBrain.h"

#include "collect/brain/GCollectHost.h"
#include "collect/brain/StStopKDXActivity.h"
#include "collect/framework/GKDXSource.h"
#include "collect/sensors/GKDXSensor.h"

#include "core/GMessageIDs.h"
#include "core/GMessenger.h"
#include "core/GObjectTypes.h"
#include "core/GStdObject.h"
#include "core/GUtils.h"
#include "devices/GPortRef.h"

namespace {

constexpr char kSourceFile[] = "GKDXBrain_Destroy.cpp";

} // namespace

// The one place a source leaves (GKDXBrain_Destroy.cpp): it is disconnected, triggering goes off
// when its sensor was the trigger sensor, its sensors are taken off (with report the sensor
// set-up change is announced), it is deleted from the source server, 542 goes to the
// application and 300 is posted to the brain.
void GKDXBrain::DestroyKDXSource(uint32_t sourceID, bool report) {
    DisconnectKDXSource(sourceID);

    // A triggered run cannot be triggered by a sensor that goes with its source.
    GCollectionRecord& settings = GetCollectionRecord();
    if (settings.m_bTriggerEnabled && !settings.m_bKDXFastStart &&
        GetTriggerSourceAndChannel().first == sourceID)
        settings.m_bTriggerEnabled = false;

    const std::vector<GKDXSensor*> sensors = GetSensorPtrVector(std::wstring(), sourceID);
    if (!sensors.empty()) {
        std::vector<int32_t> channels;
        for (const GKDXSensor* sensor : sensors)
            channels.push_back(sensor->GetChannelIndex());
        const bool reportEach = m_bReportEachSensorChange;
        m_bReportEachSensorChange = false;
        for (int32_t channel : channels)
            RemoveSensorFromChannel(sourceID, channel, false, false);
        m_bReportEachSensorChange = reportEach;
        if (report)
            SensorSetupHasChanged(true);
    }

    RemoveSource(sourceID);
    uint32_t id = sourceID;
    SendAppMessage(kMsgSourceDestroyed, &id);
    PostAsyncMessageNoData(kTypeKDXBrain, kMsgKDXResumeLiveReadouts, kSourceFile, "DestroyKDXSource",
                           __LINE__);
}

// Every source, the change announced once.
void GKDXBrain::DestroyAllSources() {
    for (uint32_t id : GetKDXSourceIDs(0))
        DestroyKDXSource(id, false);
    SensorSetupHasChanged(true);
}

// Every live source connected only for a handheld file operation (with report).
void GKDXBrain::DestroyMarkedSources() {
    for (uint32_t id : GetLiveSourceIDs(0))
        if (const GKDXSource* source = GetSourceByID(id);
            source != nullptr && source->IsMarkedForDestroy() && !source->IsHeldByWindow())
            DestroyKDXSource(id, true);
}

// Puts the online source's port location on the removed-interface list and forgets the sensors
// the user removed from it.
void GKDXBrain::RememberRemovedInterfaceOf(uint32_t sourceID) {
    const GKDXSource* source = GetSourceByID(sourceID);
    if (source == nullptr || source->GetPortType() == GPortRef::kPortOffline)
        return;
    RememberRemovedInterface(source->GetPortRef().GetLocation());
    ForgetRemovedSensorsOfSource(sourceID);
}

// The user's removal of interfaces: nothing while collecting; each port is remembered as
// removed (not reconnected automatically), the source destroyed, then the preferences written.
void GKDXBrain::RemoveInterfaces(const std::vector<uint32_t>& sourceIDs) {
    if (m_bCollecting)
        return;
    {
        StStopKDXActivity stopActivity;
        for (uint32_t id : sourceIDs) {
            RememberRemovedInterfaceOf(id);
            DestroyKDXSource(id, true);
        }
    }
    GetCollectHost().WritePreferences();
}

void GKDXBrain::RemoveInterface(uint32_t sourceID) {
    RemoveInterfaces({sourceID});
}
