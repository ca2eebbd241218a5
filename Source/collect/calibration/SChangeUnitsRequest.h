#pragma once
// The data of the brain's change-units message: the sensor, its current units and the name of the
// unit conversion to switch to.

#include <string>

class GKDXSensor;

struct SChangeUnitsRequest {
    GKDXSensor* sensor = nullptr;
    std::wstring currentUnits;
    std::wstring newUnits; // a conversion name as GKDXSensor::GetConversionNames gives it
};
