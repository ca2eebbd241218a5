// The data-collection brain's sensors and the latest run's data set.
#include "collect/GKDXBrain.h"

#include "collect/GKDXSensor.h"
#include "core/GObjectRegistry.h"
#include "core/GObjectTypes.h"
#include "data/GDataSet.h"
#include "data/GDataWorld.h"

#include <algorithm>

// Finds sensors by walking fSensors from front to back and hands out plain pointers, which the
// caller must not delete. The latest data set is looked up through the data world instead.
std::vector<GKDXSensor*> GKDXBrain::GetSensorPtrVector(int32_t, uint32_t) const {
    std::vector<GKDXSensor*> sensors;
    for (const auto& sensor : fSensors)
        sensors.push_back(sensor.get());
    return sensors;
}

// Both the source and the channel must match; the first such sensor is returned, or null.
GKDXSensor* GKDXBrain::GetSensorForChannelIndex(uint32_t sourceID, int32_t channelIndex) const {
    for (const auto& sensor : fSensors)
        if (sensor->GetSourceID() == sourceID && sensor->GetChannelIndex() == channelIndex)
            return sensor.get();
    return nullptr;
}

// The loop runs to the end, so if several sensors feed the column, the last one wins.
GKDXSensor* GKDXBrain::GetSensorForColumnID(uint32_t columnID) const {
    GKDXSensor* found = nullptr;
    for (const auto& sensor : fSensors)
        if (sensor->FeedsColumn(columnID))
            found = sensor.get();
    return found;
}

// Resolved anew on each call; null without a data world.
GDataSet* GetLatestDataSetPtr() {
    auto* world = dynamic_cast<GDataWorld*>(GetObjectByID(kTypeDataWorld));
    return world ? world->GetDataSetByID(world->GetLatestDataSetID()) : nullptr;
}
