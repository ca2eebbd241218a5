// The data-collection brain's temperature units: which temperature units the data world's columns
// carry, where the switch command goes, and the switch over sensors and stored columns.
#include "collect/brain/GKDXBrain.h"

#include "collect/sensors/GKDXSensor.h"
#include "collect/sensors/GKDXSensorMap.h"
#include "collect/sensors/KDXSensorIDNames.h"
#include "collect/sensors/SSensorRecord.h"

#include "core/GObjectRegistry.h"
#include "core/GObjectTypes.h"
#include "core/GTextUtils_Resources.h"
#include "core/GUtils.h"
#include "data/GColumn.h"
#include "data/GDataWorld.h"
#include "data/SUnitConversionRequest.h"

namespace {

constexpr char kSourceFile[] = "GKDXBrain_Temperature.cpp";

enum : int32_t {
    kTemperatureNone = 0,
    kTemperatureMixed = 1,
    kTemperatureCelsius = 2,
    kTemperatureFahrenheit = 3,
    kTemperatureKelvin = 4,
};

// The data world's columns, data set by data set; each must be a column.
std::vector<GColumn*> DataWorldColumns(const char* operation) {
    std::vector<GColumn*> columns;
    auto* world = dynamic_cast<GDataWorld*>(GetObjectByID(kTypeDataWorld));
    if (!Assert(world != nullptr, kSourceFile, operation, __LINE__, L"No data world"))
        return columns;
    for (uint32_t id : world->GetColumnIDs()) {
        auto* column = dynamic_cast<GColumn*>(GetObjectByID(id));
        if (Assert(column != nullptr, kSourceFile, operation, __LINE__, L"Not a column"))
            columns.push_back(column);
    }
    return columns;
}

} // namespace

// The temperature units of the data world's columns: 0 none, 1 mixed, 2 Celsius, 3 Fahrenheit,
// 4 Kelvin.
int32_t GKDXBrain::GetCurrentTemperatureSetting() const {
    const std::wstring celsius = GetStringByKey(L"IDSX_SENSORMAP_UNITS_CELSIUS");
    const std::wstring fahrenheit = GetStringByKey(L"IDSX_SENSORMAP_UNITS_FARENHEIT");
    const std::wstring kelvin = GetStringByKey(L"IDSX_SENSORMAP_UNITS_KELVIN");
    std::wstring first;
    bool mixed = false;
    for (GColumn* column : DataWorldColumns("GetCurrentTemperatureSetting")) {
        const std::wstring units = column->GetUnits();
        if (units != celsius && units != fahrenheit && units != kelvin)
            continue;
        if (first.empty())
            first = units;
        else if (units != first)
            mixed = true;
    }
    if (first.empty())
        return kTemperatureNone;
    if (mixed)
        return kTemperatureMixed;
    if (first == celsius)
        return kTemperatureCelsius;
    return first == fahrenheit ? kTemperatureFahrenheit : kTemperatureKelvin;
}

// Where the switch command goes: 2 (Celsius) from settings 1, 3 and 4, 3 (Fahrenheit) from 2,
// 0 without temperature columns.
int32_t GKDXBrain::GetTemperatureSwitchTarget() const {
    switch (GetCurrentTemperatureSetting()) {
    case kTemperatureMixed:
    case kTemperatureFahrenheit:
    case kTemperatureKelvin:
        return kTemperatureCelsius;
    case kTemperatureCelsius:
        return kTemperatureFahrenheit;
    default:
        return kTemperatureNone;
    }
}

// Switches every temperature sensor and every convertible temperature column to the target units.
void GKDXBrain::ChangeThermometerUnits() {
    const int32_t target = GetTemperatureSwitchTarget();
    std::wstring units;
    if (target == kTemperatureCelsius) {
        units = GetStringByKey(L"IDSX_SENSORMAP_UNITS_CELSIUS");
    } else if (target == kTemperatureFahrenheit) {
        units = GetStringByKey(L"IDSX_SENSORMAP_UNITS_FARENHEIT");
    } else {
        Trace(L"ChangeThermometerUnits: Unexpected temperature setting", kSourceFile,
              "ChangeThermometerUnits", __LINE__);
        return;
    }
    SendAppMessage(kMsgKDXSensorUnitsWillChange, nullptr);

    for (GKDXSensor* sensor : GetTemperatureSensorPtrVector())
        if (sensor->GetUnits() != units)
            sensor->SwitchDisplayedUnits(units);

    // Columns no sensor shows (stored runs) take the temperature probe's conversions. The sensors'
    // own columns are in the new units already, and no conversion leads from a unit to itself.
    SSensorRecord probe;
    if (!FindSensorRecordByIDName(kSensorIDTemperature, &probe))
        return;
    for (GColumn* column : DataWorldColumns("ChangeThermometerUnits")) {
        const std::wstring from = column->GetUnits();
        for (const SUnitConversion& conversion : probe.m_UnitConversions) {
            if (conversion.m_fromUnits != from || conversion.m_toUnits != units)
                continue;
            SUnitConversionRequest request;
            request.m_columnID = column->GetID();
            request.m_conversion = conversion;
            GKDXSensor::FindCalibrationLimits(probe, probe.m_BaseAutoID, from, &request.m_fromMin,
                                              &request.m_fromMax);
            GKDXSensor::FindCalibrationLimits(probe, probe.m_BaseAutoID, units, &request.m_toMin,
                                              &request.m_toMax);
            GKDXSensor::FindCalibrationPlaces(probe, probe.m_BaseAutoID, units, &request.m_toPlaces);
            column->SetUnits(units);
            column->ConvertUnits(request);
            break;
        }
    }
}
