// The sensor's names, units and unit conversions.
#include "collect/GKDXSensor.h"

#include "core/GObjectTypes.h"

#include <utility>

GKDXSensor::GKDXSensor(GStdObject* parent, std::wstring sensorIDName, std::wstring longName)
    : GStdObject(kTypeKDXSensor, parent), fSensorIDName(std::move(sensorIDName)),
      fLongName(std::move(longName)) {}

// Both prefix flags are ignored, so a caller asking for a source or channel prefix still gets the
// bare long name.
std::wstring GKDXSensor::GetDisplayName(bool, bool) const {
    return fLongName;
}
