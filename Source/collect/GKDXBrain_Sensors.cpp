// The data-collection brain's sensors and the latest run's data set.
#include "collect/GKDXBrain.h"

#include "collect/GKDXSensor.h"
#include "core/GObjectRegistry.h"
#include "core/GObjectTypes.h"
#include "data/GDataSet.h"
#include "data/GDataWorld.h"

std::vector<GKDXSensor*> GKDXBrain::GetSensorPtrVector(int32_t, uint32_t) const {
    std::vector<GKDXSensor*> sensors;
    for (const auto& sensor : fSensors)
        sensors.push_back(sensor.get());
    return sensors;
}

void GKDXBrain::AddSensor(std::unique_ptr<GKDXSensor> sensor) {
    if (sensor)
        fSensors.push_back(std::move(sensor));
}

GDataSet* GetLatestDataSetPtr() {
    auto* world = dynamic_cast<GDataWorld*>(GetObjectByID(kTypeDataWorld));
    return world ? world->GetDataSetByID(world->GetLatestDataSetID()) : nullptr;
}
