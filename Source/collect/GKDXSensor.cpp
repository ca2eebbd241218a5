// The sensor's names, units and unit conversions.
#include "collect/GKDXSensor.h"

#include <utility>

GKDXSensor::GKDXSensor(std::wstring sensorIDName, std::wstring longName)
    : fSensorIDName(std::move(sensorIDName)), fLongName(std::move(longName)) {}

std::wstring GKDXSensor::GetDisplayName(bool, bool) const {
    return fLongName;
}

std::wstring GetDisplayedNameFromRealName(const std::wstring&, const std::wstring& realName) {
    return realName;
}
