#include "collect/GKDXSensor.h"

#include "core/GObjectTypes.h"

GKDXSensor::GKDXSensor(GStdObject* parent) : GStdObject(kTypeKDXSensor, parent) {}
