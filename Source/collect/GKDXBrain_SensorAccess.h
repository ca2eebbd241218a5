#pragma once
// What the brain reads and changes of a sensor, in one place: the sensor's catalogue facts (channel
// family and kind, family name, zero and remote support), whether it shows live readouts, its column
// matches, its limits in given units and its document element.
//
// GUI thread only.

#include "collect/SCalibrationRecord.h"

#include <cstdint>
#include <iosfwd>
#include <string>
#include <vector>

class GFileIO;
class GKDXSensor;

// The catalogue's channel family (0 analog, 1 digital) and channel kind (0 analog input, 1 digital
// input, 2 digital output) of the sensor; analog input when the catalogue does not know it.
int32_t SensorChannelFamily(const GKDXSensor& sensor);
int32_t SensorChannelKind(const GKDXSensor& sensor);
// The catalogue's family name; empty when the catalogue does not know the sensor.
std::wstring SensorFamilyName(const GKDXSensor& sensor);
bool SensorSupportsZero(const GKDXSensor& sensor);
bool SensorSupportsUserRemote(const GKDXSensor& sensor);
bool SensorHasUnitConversions(const GKDXSensor& sensor);
// Whether the sensor's live readings are shown in its data column: never for a digital output.
bool SensorShowsLiveReadout(const GKDXSensor& sensor);

// The fed columns, the first its own.
std::vector<uint32_t> SensorColumnIDs(const GKDXSensor& sensor);
void SetSensorColumnIDs(GKDXSensor& sensor, const std::vector<uint32_t>& columnIDs);
// Removes every match of the column and keeps the others in order.
void RemoveSensorColumnMatch(GKDXSensor& sensor, uint32_t columnID);

// The range the sensor's catalogue calibration in those units gives (its Y minimum and maximum);
// false when no calibration of the sensor has those units.
bool SensorLimitsInUnits(const GKDXSensor& sensor, const std::wstring& units, double* min, double* max);

// The sensor's current calibration (a default record when it has none).
SCalibrationRecord SensorCalibration(const GKDXSensor& sensor);
// The sensor's display range (the Y minimum and maximum of its calibration); false without one.
bool SensorYRange(const GKDXSensor& sensor, double* min, double* max);

// The sensor's "KDXChannel" element of the document.
void WriteSensorElement(GKDXSensor& sensor, std::wostream& out);
void ReadSensorElement(GKDXSensor& sensor, GFileIO& reader);
