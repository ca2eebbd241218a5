// What the brain reads and changes of a sensor beyond the sensor's own accessors.
#include "collect/GKDXBrain_SensorAccess.h"

#include "collect/GKDXSensor.h"
#include "collect/SSensorRecord.h"

#include "core/GFileIO.h"

// Forwards questions about a sensor, and changes to it, to the GKDXSensor passed in, so callers
// can work with plain functions instead of the sensor's own class. Catalogue facts are read from
// its sensor record, while columns, calibration and the document element go through its methods.
// Nothing is stored here.
int32_t SensorChannelFamily(const GKDXSensor& sensor) {
    return sensor.GetSensorRecord().m_ChannelClass;
}

int32_t SensorChannelKind(const GKDXSensor& sensor) {
    return sensor.GetSensorRecord().m_ChannelKind;
}

std::wstring SensorFamilyName(const GKDXSensor& sensor) {
    return sensor.GetSensorRecord().m_SensorFamily;
}

bool SensorSupportsZero(const GKDXSensor& sensor) {
    return sensor.GetSensorRecord().m_ZeroSupported;
}

bool SensorSupportsUserRemote(const GKDXSensor& sensor) {
    return sensor.GetSensorRecord().m_UserRemoteSupported;
}

bool SensorHasUnitConversions(const GKDXSensor& sensor) {
    return !sensor.GetConversionNames().empty();
}

bool SensorShowsLiveReadout(const GKDXSensor& sensor) {
    return sensor.ShowsLiveReadout();
}

std::vector<uint32_t> SensorColumnIDs(const GKDXSensor& sensor) {
    return sensor.GetColumnIDs();
}

void SetSensorColumnIDs(GKDXSensor& sensor, const std::vector<uint32_t>& columnIDs) {
    sensor.SetSensorColumnIDs(columnIDs);
}

void RemoveSensorColumnMatch(GKDXSensor& sensor, uint32_t columnID) {
    sensor.RemoveColumnMatch(columnID);
}

// Searches by the sensor's auto ID and the requested units, so the limits need not be those of the
// calibration in use.
bool SensorLimitsInUnits(const GKDXSensor& sensor, const std::wstring& units, double* min, double* max) {
    return GKDXSensor::FindCalibrationLimits(sensor.GetSensorRecord(), sensor.GetAutoID(), units, min, max);
}

// Drops the success result; use SensorYRange where a missing calibration must be noticed.
SCalibrationRecord SensorCalibration(const GKDXSensor& sensor) {
    SCalibrationRecord record;
    sensor.GetCurrentCalibrationRecord(&record);
    return record;
}

// Both pointers must be valid. On false they are left unwritten, so the caller must test the
// result first.
bool SensorYRange(const GKDXSensor& sensor, double* min, double* max) {
    SCalibrationRecord record;
    if (!sensor.GetCurrentCalibrationRecord(&record))
        return false;
    *min = sensor.GetYMin();
    *max = sensor.GetYMax();
    return true;
}

void WriteSensorElement(GKDXSensor& sensor, std::wostream& out) {
    sensor.WriteToXKDXStream(out);
}

void ReadSensorElement(GKDXSensor& sensor, GFileIO& reader) {
    sensor.ReadFromFile(reader);
}
