// Dropping a sensor of the sensor map on a channel of a source.
#include "app/GKDXInterface.h"

#include "app/GApplicationBrain.h"
#include "collect/brain/GCollectHost.h"
#include "collect/brain/GKDXBrain.h"
#include "collect/sensors/GKDXSensor.h"
#include "collect/settings/GCollectionRecord.h"
#include "core/GUtils.h"

// Puts the named sensor on the channel by way of the brain and then settles what follows from the
// drop: the collection defaults, the sensor's manual mark and the undo history. The order matters,
// since the defaults are drawn from the sensors as they stand after the connection. A step that
// fails up to the connection answers false, and the later ones are not reached.
bool GKDXInterface::DragSensorToChannel(uint32_t sourceID, int32_t channel,
                                        const std::wstring& sensorIDName) {
    GApplicationBrain* app = GetApplicationBrain();
    if (!GASSERT(app != nullptr && app->GetDataWorld() != nullptr, L"no application or data world"))
        return false;
    GKDXBrain* brain = GetKDXBrain(false);
    if (brain == nullptr) {
        GTRACE(L"DragSensorToChannel: no data-collection brain");
        return false;
    }
    // A different sensor on the channel goes first; the same one stays and is connected again.
    if (const GKDXSensor* old = brain->GetSensorForChannelIndex(sourceID, channel);
        old != nullptr && old->GetSensorIDName() != sensorIDName)
        if (!brain->UserRemoveSensor(sourceID, channel))
            return false;
    if (!brain->ConnectSensorToChannel(sourceID, channel, sensorIDName, 0, false))
        return false;
    const std::vector<GKDXSensor*> inputs = brain->GetSensorPtrVector(GKDXBrain::kSensorsInput);
    // With the dropped sensor as the only input sensor the defaults follow it alone; a second
    // input sensor sends the choice to the branch below.
    if (inputs.size() == 1 && inputs.front()->GetSourceID() == sourceID &&
        inputs.front()->GetChannelIndex() == channel) {
        brain->SetDefaultsFollowingSensors(true);
        brain->UpdateForSingleSensor(sourceID);
    } else if (GetCollectHost().IsAutomaticSetupEnabled() &&
               brain->GetCollectionRecord().m_collectionMode == GCollectionRecord::kModeFullSpectrum) {
        brain->SetCollectionDefaultsFromSensors();
    }
    // Looked up again, because the sensor found before the connection may be gone.
    if (GKDXSensor* sensor = brain->GetSensorForChannelIndex(sourceID, channel))
        sensor->SetManualSetup(true);
    GetCollectHost().ClearUndoAndRedo();
    return true;
}
