// The data-collection brain's lookups: sensor lists in the one sorted order, single sensors, sources
// and whether a collection may start; and the latest run's data set.
#include "collect/brain/GKDXBrain.h"

#include "collect/brain/GCollectHost.h"
#include "collect/framework/GKDXSource.h"
#include "collect/sensors/GKDXSensor.h"
#include "collect/sensors/KDXSensorIDNames.h"
#include "collect/sensors/SSensorRecord.h"

#include "core/GObjectRegistry.h"
#include "core/GObjectTypes.h"
#include "core/GTextUtils_Resources.h"
#include "core/GUtils.h"
#include "data/GColumn.h"
#include "data/GDataSet.h"
#include "data/GDataWorld.h"
#include "data/GSourceServer.h"

#include <algorithm>
#include <utility>

namespace {

constexpr char kSourceFile[] = "GKDXBrain_Sensors.cpp";

bool IsMotionDetector(const GKDXSensor& sensor) {
    return sensor.GetSensorIDName() == kSensorIDMotionDetector;
}

bool IsCounting(const GKDXSensor& sensor) {
    return sensor.GetSensorType() == kSensorTypeDigitalCount || sensor.GetSensorType() == kSensorTypeRotary;
}

GKDXSource* SourceObject(uint32_t sourceID) {
    return dynamic_cast<GKDXSource*>(GetObjectByID(sourceID));
}

} // namespace

// ---- Sensor lists.

// Every sensor child, in child order; a child of another kind is reported under the operation's
// name.
std::vector<GKDXSensor*> GKDXBrain::SensorChildren(const char* operation) const {
    std::vector<GKDXSensor*> sensors;
    for (GStdObject* child : GetChildList()) {
        auto* sensor = dynamic_cast<GKDXSensor*>(child);
        if (Assert(sensor != nullptr, kSourceFile, operation, __LINE__, L"A child of the brain is no sensor"))
            sensors.push_back(sensor);
    }
    return sensors;
}

// The sensor children on the source (every source for 0), sorted after picks keeps them.
template <class Picks>
std::vector<GKDXSensor*> GKDXBrain::SelectSensors(const char* operation, uint32_t sourceID,
                                                  Picks&& picks) const {
    std::vector<GKDXSensor*> sensors;
    for (GKDXSensor* sensor : SensorChildren(operation))
        if ((sourceID == 0 || sensor->GetSourceID() == sourceID) && picks(*sensor))
            sensors.push_back(sensor);
    SortSensorPtrs(&sensors);
    return sensors;
}

// Orders by source ID, then by the source's order of its sensors (the channel index); a sensor
// whose source does not exist does not move by its own comparison.
void GKDXBrain::SortSensorPtrs(std::vector<GKDXSensor*>* sensors) const {
    if (!Assert(sensors != nullptr, kSourceFile, "SortSensorPtrs", __LINE__, L"No list"))
        return;
    std::vector<GKDXSensor*>& list = *sensors;
    // Exchanges in this order, so that a sensor whose source is gone keeps its place as far as the
    // exchanges around it allow.
    for (size_t i = 0; i + 1 < list.size(); ++i)
        for (size_t j = i + 1; j < list.size(); ++j) {
            const GKDXSource* atI = SourceObject(list[i]->GetSourceID());
            const GKDXSource* atJ = SourceObject(list[j]->GetSourceID());
            if (atI == nullptr || atJ == nullptr)
                continue;
            const bool before =
                atJ->GetID() < atI->GetID() ||
                (atJ->GetID() == atI->GetID() && list[j]->GetChannelIndex() < list[i]->GetChannelIndex());
            if (before)
                std::swap(list[i], list[j]);
        }
}

std::vector<GKDXSensor*> GKDXBrain::GetSensorPtrVector(const std::wstring& sensorIDName,
                                                       uint32_t sourceID) const {
    return SelectSensors("GetSensorPtrVector", sourceID, [&sensorIDName](const GKDXSensor& sensor) {
        return sensorIDName.empty() || sensor.GetSensorIDName() == sensorIDName;
    });
}

// The sensors of a sensor type number.
std::vector<GKDXSensor*> GKDXBrain::GetSensorPtrVectorOfType(int32_t sensorType, uint32_t sourceID) const {
    return SelectSensors("GetSensorPtrVector", sourceID, [sensorType](const GKDXSensor& sensor) {
        return sensor.GetSensorType() == sensorType;
    });
}

// The sensors of a catalogue family; every sensor for an empty name.
std::vector<GKDXSensor*> GKDXBrain::GetSensorFamilyPtrVector(const std::wstring& family,
                                                             uint32_t sourceID) const {
    return SelectSensors("GetSensorFamilyPtrVector", sourceID, [&family](const GKDXSensor& sensor) {
        return family.empty() || sensor.GetSensorRecord().m_SensorFamily == family;
    });
}

std::vector<GKDXSensor*> GKDXBrain::GetSensorPtrVector(int32_t selection) const {
    return GetSensorPtrVector(selection, 0);
}

std::vector<GKDXSensor*> GKDXBrain::GetSensorPtrVector(int32_t selection, uint32_t sourceID) const {
    return SelectSensors("GetSensorPtrVector", sourceID,
                         [this, selection](const GKDXSensor& sensor) { return Selects(selection, sensor); });
}

bool GKDXBrain::Selects(int32_t selection, const GKDXSensor& sensor) const {
    const bool input = sensor.GetSensorRecord().m_ChannelKind != kChannelKindDigitalOut;
    const bool analog = sensor.GetSensorRecord().m_ChannelClass == kChannelClassAnalog;
    const bool digital = sensor.GetSensorRecord().m_ChannelClass == kChannelClassDigital;
    const bool motion = IsMotionDetector(sensor);
    const bool counting = IsCounting(sensor);
    switch (selection) {
    case kSensorsAll:
        return true;
    case kSensorsInput:
        return input;
    case kSensorsAnalogInput:
        return input && analog;
    case kSensorsAnalogInputOrMotion:
        return input && (analog || motion);
    case kSensorsAnalogInputMotionOrCounting:
        return input && (analog || motion || counting);
    case kSensorsDigitalInput:
        return input && digital;
    case kSensorsDigitalInputNoMotion:
        return input && digital && !motion;
    case kSensorsDigitalInputNoMotionNoCounting:
        return input && digital && !motion && !counting;
    case kSensorsRemoteSupported:
        return input && sensor.GetSensorRecord().m_UserRemoteSupported;
    case kSensorsWithLiveReadoutColumn:
        return input && HasLiveReadoutColumn(sensor.GetSourceID(), sensor.GetChannelIndex());
    case kSensorsCanTrigger:
        return analog || motion || counting;
    case kSensorsCanZero:
        return sensor.GetSensorRecord().m_ZeroSupported;
    case kSensorsWithConversions:
        return !sensor.GetConversionNames().empty();
    default:
        return false;
    }
}

std::vector<std::wstring> GKDXBrain::GetSensorNames(int32_t selection) const {
    std::vector<std::wstring> names;
    for (GKDXSensor* sensor : GetSensorPtrVector(selection))
        names.push_back(sensor->GetDisplayName(true, false));
    return names;
}

// ---- Single sensors.

// The first sensor, in child order, on that channel of that source, or null.
GKDXSensor* GKDXBrain::GetSensorForChannelIndex(uint32_t sourceID, int32_t channelIndex) const {
    for (GKDXSensor* sensor : SensorChildren("GetSensorForChannelIndex"))
        if (sensor->GetSourceID() == sourceID && sensor->GetChannelIndex() == channelIndex)
            return sensor;
    return nullptr;
}

// In sorted order, the last sensor that feeds the column, or null.
GKDXSensor* GKDXBrain::GetSensorForColumnID(uint32_t columnID) const {
    GKDXSensor* found = nullptr;
    for (GKDXSensor* sensor : GetSensorPtrVector(std::wstring())) {
        const std::vector<uint32_t> ids = sensor->GetColumnIDs();
        if (std::find(ids.begin(), ids.end(), columnID) != ids.end())
            found = sensor;
    }
    return found;
}

// In sorted order, the first sensor whose first column is the column (a sensor without columns
// has column 0), or null.
GKDXSensor* GKDXBrain::GetSensorForFirstColumn(uint32_t columnID) const {
    for (GKDXSensor* sensor : GetSensorPtrVector(std::wstring())) {
        const std::vector<uint32_t> ids = sensor->GetColumnIDs();
        if ((ids.empty() ? 0u : ids.front()) == columnID)
            return sensor;
    }
    return nullptr;
}

// The channel's sensor shows live readouts in a column of the latest run that depends on its
// first column.
bool GKDXBrain::HasLiveReadoutColumn(uint32_t sourceID, int32_t channelIndex) const {
    GKDXSensor* sensor = GetSensorForChannelIndex(sourceID, channelIndex);
    GDataSet* latest = GetLatestDataSetPtr();
    if (sensor == nullptr || latest == nullptr || !sensor->ShowsLiveReadout())
        return false;
    const std::vector<uint32_t> ids = sensor->GetColumnIDs();
    GColumn* first = GetColumnFromID(ids.empty() ? 0 : ids.front());
    if (first == nullptr)
        return false;
    for (uint32_t id : latest->GetColumnIDs(true)) {
        GColumn* column = GetColumnFromID(id);
        if (column != nullptr && column->DependsOnColumn(first->GetID()) && column->GetShowLiveReadout())
            return true;
    }
    return false;
}

// The sensors of the temperature, thermocouple and internal-temperature families, in sorted order.
std::vector<GKDXSensor*> GKDXBrain::GetTemperatureSensorPtrVector(uint32_t sourceID) const {
    std::vector<GKDXSensor*> sensors;
    for (const wchar_t* key : {L"IDSX_SENSORMAP_FAMILY_TEMPERATURE", L"IDSX_SENSORMAP_FAMILY_THERMOCOUPLE",
                               L"IDSX_SENSORMAP_FAMILY_INTERNAL_TEMPERATURE"})
        for (GKDXSensor* sensor : GetSensorFamilyPtrVector(GetStringByKey(key), sourceID))
            sensors.push_back(sensor);
    SortSensorPtrs(&sensors);
    return sensors;
}

// The display range of the sensor whose first column the column is; false without one.
bool GKDXBrain::GetSensorRange(uint32_t columnID, double* min, double* max) const {
    const GKDXSensor* sensor = columnID != 0 ? GetSensorForFirstColumn(columnID) : nullptr;
    SCalibrationRecord current;
    if (sensor == nullptr || !sensor->GetCurrentCalibrationRecord(&current))
        return false;
    *min = sensor->GetYMin();
    *max = sensor->GetYMax();
    return true;
}

// The limits the calibration of the sensor feeding the column gives in the new units of a unit
// conversion; false when no sensor feeds it or its calibrations know no such units.
bool GKDXBrain::GetSensorConversionLimits(uint32_t columnID, const std::wstring& /*fromUnits*/,
                                          const std::wstring& toUnits, double* min, double* max) const {
    const GKDXSensor* sensor = GetSensorForColumnID(columnID);
    return sensor != nullptr && GKDXSensor::FindCalibrationLimits(sensor->GetSensorRecord(),
                                                                  sensor->GetAutoID(), toUnits, min, max);
}

// ---- Sources.

// Adds the source to the source server; without a server (reported) or when its ID is taken
// the source is deleted and the answer is null.
GKDXSource* GKDXBrain::AddSource(std::unique_ptr<GKDXSource> source) {
    GSourceServer* server = GetSourceServer();
    if (!Assert(server != nullptr && source != nullptr, kSourceFile, "AddSource", __LINE__,
                L"A source needs the source server"))
        return nullptr;
    GKDXSource* added = source.get();
    if (!::AddSource(server, added)) {
        Trace(L"The source's ID is already taken; the source is deleted", kSourceFile, "AddSource", __LINE__);
        return nullptr;
    }
    source.release();
    return added;
}

// Deletes the source of the ID from the source server; false when the server has no such source.
bool GKDXBrain::RemoveSource(uint32_t sourceID) {
    GSourceServer* server = GetSourceServer();
    if (server == nullptr || dynamic_cast<GKDXSource*>(server->FindChildByID(sourceID)) == nullptr)
        return false;
    return server->DeleteSource(sourceID);
}

// The source object of the ID (through the object registry); null when the ID names no source,
// reported when reportMissing is set.
GKDXSource* GKDXBrain::GetSourceByID(uint32_t sourceID, bool reportMissing) const {
    GKDXSource* source = SourceObject(sourceID);
    if (reportMissing)
        Assert(source != nullptr, kSourceFile, "GetSourceByID", __LINE__, L"No source of that ID");
    return source;
}

// The IDs of the sources of an interface kind, in order; every source for kind 0.
std::vector<uint32_t> GKDXBrain::GetKDXSourceIDs(int32_t kind) const {
    const GSourceServer* server = GetSourceServer();
    return server != nullptr ? server->GetDeviceSourceIDs(kind) : std::vector<uint32_t>();
}

// The index-th of every source's ID; an index beyond them is reported and gives 0.
uint32_t GKDXBrain::GetSourceIDByIndex(size_t index) const {
    const std::vector<uint32_t> ids = GetKDXSourceIDs(0);
    if (!Assert(index < ids.size(), kSourceFile, "GetSourceIDByIndex", __LINE__, L"No source at that index"))
        return 0;
    return ids[index];
}

// Of GetKDXSourceIDs(kind), the sources on a port whose device is open.
std::vector<uint32_t> GKDXBrain::GetLiveSourceIDs(int32_t kind) const {
    std::vector<uint32_t> ids;
    for (uint32_t id : GetKDXSourceIDs(kind)) {
        const GKDXSource* source = GetSourceByID(id);
        if (source != nullptr && source->GetPortType() != -1)
            ids.push_back(id);
    }
    return ids;
}

bool GKDXBrain::HasLiveSource() const {
    for (uint32_t id : GetKDXSourceIDs(0)) {
        const GKDXSource* source = GetSourceByID(id);
        if (source != nullptr && source->GetPortType() != -1)
            return true;
    }
    return false;
}

// Some live source has an input sensor and the replay window is not replaying.
bool GKDXBrain::IsDoCollectOK() const {
    for (uint32_t id : GetKDXSourceIDs(0)) {
        const GKDXSource* source = GetSourceByID(id);
        if (source == nullptr || source->GetPortType() == -1)
            continue;
        if (!GetSensorPtrVector(int32_t{kSensorsInput}, id).empty())
            return !GetCollectHost().IsReplaying();
    }
    return false;
}

// Some live source with at least one sensor calls the settings' time between samples a fast rate.
bool GKDXBrain::IsFastSamplingNeeded() const {
    return IsFastSamplingNeededAmong(GetLiveSourceIDs(0));
}

// Some source of the list with sensors calls the settings' time between samples a fast rate.
bool GKDXBrain::IsFastSamplingNeededAmong(const std::vector<uint32_t>& sourceIDs) const {
    const double deltaT = fCollectionRecord->m_deltaT;
    for (uint32_t id : sourceIDs) {
        const GKDXSource* source = GetSourceByID(id);
        if (source != nullptr && source->IsHighSpeedDeltaT(deltaT) &&
            !GetSensorPtrVector(int32_t{kSensorsAll}, id).empty())
            return true;
    }
    return false;
}

// No live source updates its firmware, and every live source's firmware is at least the version
// it requires (a version never reported, -1, or NaN is below any).
bool GKDXBrain::AreLiveSourcesFirmwareCurrent() const {
    for (uint32_t id : GetLiveSourceIDs(0)) {
        const GKDXSource* source = GetSourceByID(id);
        if (source == nullptr)
            continue;
        // A version still -1 (never reported) or NaN is below any minimum.
        if (source->IsFirmwareUpdating() ||
            !(source->GetVersionNumber() >= source->GetRequiredFirmwareVersion()))
            return false;
    }
    return true;
}

GDataSet* GetLatestDataSetPtr() {
    auto* world = dynamic_cast<GDataWorld*>(GetObjectByID(kTypeDataWorld));
    return world ? world->GetDataSetByID(world->GetLatestDataSetID()) : nullptr;
}
