// What the brain reads and changes of a sensor beyond the sensor's own accessors.
#include "collect/GKDXBrain_SensorAccess.h"

#include "collect/GKDXSensor.h"
#include "collect/GKDXSensorMap.h"
#include "collect/SSensorRecord.h"

#include "core/GFileIO.h"
#include "core/GFileIO_Tags.h"

#include <algorithm>

namespace {

SSensorRecord CatalogueRecordOf(const GKDXSensor& sensor) {
    SSensorRecord record;
    if (!sensor.GetSensorIDName().empty())
        FindSensorRecordByIDName(sensor.GetSensorIDName(), &record);
    return record;
}

} // namespace

int32_t SensorChannelFamily(const GKDXSensor& sensor) {
    return CatalogueRecordOf(sensor).m_ChannelClass;
}

int32_t SensorChannelKind(const GKDXSensor& sensor) {
    return CatalogueRecordOf(sensor).m_ChannelKind;
}

std::wstring SensorFamilyName(const GKDXSensor& sensor) {
    return CatalogueRecordOf(sensor).m_SensorFamily;
}

bool SensorSupportsZero(const GKDXSensor& sensor) {
    return CatalogueRecordOf(sensor).m_ZeroSupported;
}

bool SensorSupportsUserRemote(const GKDXSensor& sensor) {
    return CatalogueRecordOf(sensor).m_UserRemoteSupported;
}

bool SensorHasUnitConversions(const GKDXSensor& sensor) {
    return !sensor.GetConversionNames().empty();
}

bool SensorShowsLiveReadout(const GKDXSensor& sensor) {
    return SensorChannelKind(sensor) != kChannelKindDigitalOut;
}

std::vector<uint32_t> SensorColumnIDs(const GKDXSensor& sensor) {
    return sensor.m_columnIDs;
}

void SetSensorColumnIDs(GKDXSensor& sensor, const std::vector<uint32_t>& columnIDs) {
    sensor.m_columnIDs = columnIDs;
}

void RemoveSensorColumnMatch(GKDXSensor& sensor, uint32_t columnID) {
    auto& ids = sensor.m_columnIDs;
    ids.erase(std::remove(ids.begin(), ids.end(), columnID), ids.end());
}

bool SensorLimitsInUnits(const GKDXSensor& sensor, const std::wstring& units, double* min, double* max) {
    for (const SCalibrationRecord& calibration : CatalogueRecordOf(sensor).m_Calibrations)
        if (calibration.m_Units == units || calibration.m_PrettyUnits == units) {
            *min = calibration.m_YMin;
            *max = calibration.m_YMax;
            return true;
        }
    return false;
}

SCalibrationRecord SensorCalibration(const GKDXSensor& sensor) {
    // The catalogue's default calibration stands for the sensor's current one.
    const SSensorRecord record = CatalogueRecordOf(sensor);
    const size_t index = static_cast<size_t>(std::max<int16_t>(record.m_DefaultCalIndex, 0));
    return index < record.m_Calibrations.size() ? record.m_Calibrations[index] : SCalibrationRecord();
}

bool SensorYRange(const GKDXSensor& sensor, double* min, double* max) {
    const SSensorRecord record = CatalogueRecordOf(sensor);
    const size_t index = static_cast<size_t>(std::max<int16_t>(record.m_DefaultCalIndex, 0));
    if (index >= record.m_Calibrations.size())
        return false;
    const SCalibrationRecord calibration = SensorCalibration(sensor);
    *min = calibration.m_YMin;
    *max = calibration.m_YMax;
    return true;
}

void WriteSensorElement(GKDXSensor& /*sensor*/, std::wostream& /*out*/) {
    // The sensor has no element of its own yet: its base elements alone would read as the brain's.
}

void ReadSensorElement(GKDXSensor& sensor, GFileIO& reader) {
    sensor.ReadFromFile(reader);
}
