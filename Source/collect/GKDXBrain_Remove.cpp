// The collection defaults from the sensors, the single-sensor update and a sensor's removal.
#include "collect/GKDXBrain.h"

void GKDXBrain::RemoveSensorFromChannel(uint32_t sourceID, int32_t channel, bool /*evenWhileOpening*/,
                                        bool /*keepColumns*/) {
    DeleteSensorInChannel(sourceID, channel);
}

void GKDXBrain::SetCollectionDefaultsFromSensors() {}

void GKDXBrain::UpdateForSingleSensor(uint32_t /*sourceID*/) {}
