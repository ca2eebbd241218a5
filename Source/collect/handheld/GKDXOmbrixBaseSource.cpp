// The handheld family's source: connection test, free devices, the handler choice and the device's
// measurement and command calls.
#include "collect/handheld/GKDXOmbrixBaseSource.h"

#include "collect/brain/GKDXBrain.h"
#include "collect/handheld/GKDXCollectHandlerOmbrix.h"
#include "collect/handheld/GKDXCollectHandlerOmbrixDigitalEvents.h"
#include "collect/handheld/GKDXCollectHandlerOmbrixRT.h"
#include "collect/sensors/GKDXSensor.h"
#include "collect/sensors/KDXSensorIDNames.h"
#include "collect/sensors/SSensorRecord.h"
#include "collect/settings/GCollectionRecord.h"
#include "core/GAppContext.h"
#include "core/GFileIO.h"
#include "core/GFileIO_Tags.h"
#include "core/GObjectTypes.h"
#include "core/GTextUtils_Convert.h"
#include "core/GUtils.h"
#include "devices/GPortRef.h"

#include <algorithm>
#include <cmath>
#include <memory>

namespace {
const char* const kSourceFile = "GKDXOmbrixBaseSource";
// The device's version and serial texts, and a device name, in bytes with the terminator.
constexpr int32_t kInfoBytes = 64;
constexpr int32_t kNameBytes = 220;
constexpr int32_t kMaxDevices = 64;
constexpr int32_t kHandheldConnectionKind = 13;
constexpr int32_t kMiniConnectionKind = 14;
} // namespace

// ---- Source.

GKDXOmbrixBaseSource::GKDXOmbrixBaseSource(int32_t interfaceKind, GStdObject* parent)
    : GKDXSource(interfaceKind, parent) {}

void GKDXOmbrixBaseSource::WriteToXKDXStream(std::wostream& out) {
    const int32_t tag = GetType() == kTypeSourceKDXOmbrixMini ? kTagKDXOmbrixMiniSource : kTagKDXOmbrixSource;
    WriteStartTag(out, tag, true);
    GKDXSource::WriteToXKDXStream(out);
    WriteEndTag(out, tag, true);
}

bool GKDXOmbrixBaseSource::InitDevice(const GPortRef& /*port*/) {
    m_deviceIO = std::make_unique<GOmbrixDevice>();
    return true;
}

QuinIODeviceHandle GKDXOmbrixBaseSource::GetDeviceHandle() const {
    auto* device = dynamic_cast<GQuinIODevice*>(GetDeviceIO());
    return device != nullptr && device->IsOpen() ? device->GetHandle() : 0;
}

GOmbrixDevice* GKDXOmbrixBaseSource::GetOmbrixDevice() const {
    return dynamic_cast<GOmbrixDevice*>(GetDeviceIO());
}

int32_t GKDXOmbrixBaseSource::KDXTestConnection() {
    const QuinIODeviceHandle device = GetDeviceHandle();
    char version[kInfoBytes] = {};
    char serial[kInfoBytes] = {};
    if (device == 0 || QuinIO_Device_GetInfo(device, version, int32_t(sizeof version), serial,
                                             int32_t(sizeof serial)) != 0) {
        Trace(L"The device reports no version", kSourceFile, "KDXTestConnection", __LINE__);
        return -1;
    }
    return TakeReportedDeviceInfo(version, serial);
}

std::wstring GKDXOmbrixBaseSource::GetDeviceID() const {
    const QuinIODeviceHandle device = GetDeviceHandle();
    char version[kInfoBytes] = {};
    char serial[kInfoBytes] = {};
    if (device == 0 ||
        QuinIO_Device_GetInfo(device, version, int32_t(sizeof version), serial, int32_t(sizeof serial)) != 0)
        return GetSerialNumber();
    return UTF8ToWideString(serial);
}

void GKDXOmbrixBaseSource::AddDefaultSensors() {
    ConnectDefaultSensor(1, kSensorIDTemperature);
}

double GKDXOmbrixBaseSource::GetMeasurementTick(int32_t channelIndex) const {
    const QuinIODeviceHandle device = GetDeviceHandle();
    double seconds = NAN;
    if (device == 0 || QuinIO_Device_GetMeasurementTick(device, channelIndex, &seconds) != 0 ||
        !std::isfinite(seconds) || seconds <= 0)
        return NAN;
    return seconds;
}

void GKDXOmbrixBaseSource::GetUnusedPortsOfType(bool mini, bool /*asMenuText*/,
                                                std::vector<std::wstring>* names,
                                                std::vector<int32_t>* kinds) {
    if (names == nullptr)
        return;
    const QuinIOHandle library = GetQuinIOLibraryHandle();
    const int32_t deviceType = mini ? kQuinIODeviceTypeMini : kQuinIODeviceTypeHandheld;
    if (library == 0 || QuinIO_SearchForDevices(library, deviceType, kQuinIOTransportUSB) < 0)
        return;
    QuinIOSnapshotHandle snapshot = 0;
    int32_t count = 0;
    if (QuinIO_OpenDeviceListSnapshot(library, deviceType, &snapshot, &count) != 0)
        return;
    const GKDXBrain* brain = FindKDXBrain();
    char buffer[kNameBytes];
    for (int32_t i = 0; i < std::min(count, kMaxDevices); ++i) {
        if (QuinIO_DeviceListSnapshot_GetNthEntry(snapshot, i, buffer, int32_t(sizeof buffer)) != 0)
            continue;
        const std::wstring name = UTF8ToWideString(buffer);
        if (brain != nullptr && brain->IsPortNameInUse(name))
            continue;
        names->push_back(name);
        if (kinds != nullptr)
            kinds->push_back(mini ? kMiniConnectionKind : kHandheldConnectionKind);
    }
    QuinIO_CloseDeviceListSnapshot(snapshot);
}

bool GKDXOmbrixBaseSource::IsMiniInterfaceAt(const std::wstring& location) {
    const QuinIOHandle library = GetQuinIOLibraryHandle();
    if (library == 0 || QuinIO_SearchForDevices(library, kQuinIODeviceTypeMini, kQuinIOTransportUSB) < 0)
        return false;
    QuinIOSnapshotHandle snapshot = 0;
    int32_t count = 0;
    if (QuinIO_OpenDeviceListSnapshot(library, kQuinIODeviceTypeMini, &snapshot, &count) != 0)
        return false;
    bool found = false;
    char buffer[kNameBytes];
    for (int32_t i = 0; i < count && !found; ++i)
        if (QuinIO_DeviceListSnapshot_GetNthEntry(snapshot, i, buffer, int32_t(sizeof buffer)) == 0)
            found = UTF8ToWideString(buffer) == location;
    QuinIO_CloseDeviceListSnapshot(snapshot);
    return found;
}

void GKDXOmbrixBaseSource::GetRemoteRetrievalNames(bool asMenuText, std::vector<std::wstring>* names,
                                                   std::vector<int32_t>* kinds,
                                                   std::vector<std::wstring>* remoteNames,
                                                   std::vector<uint32_t>* remoteIDs) {
    GetUnusedPortsOfType(false, asMenuText, names, kinds);
    GKDXBrain* brain = FindKDXBrain();
    if (brain == nullptr || remoteNames == nullptr || remoteIDs == nullptr)
        return;
    for (uint32_t id : brain->GetLiveSourceIDs(kTypeSourceKDXOmbrix)) {
        GKDXSource* source = brain->GetSourceByID(id);
        if (source != nullptr && source->SupportsRemoteRetrieval() && source->HasRemoteData()) {
            remoteNames->push_back(source->GetSourceDescription(false));
            remoteIDs->push_back(id);
        }
    }
}

// ---- Collection.

void GKDXOmbrixBaseSource::KDXCreateCollectHandler() {
    StopDataGeneration();
    DeleteCollectHandlers();
    const GKDXBrain* brain = FindKDXBrain();
    if (brain != nullptr &&
        brain->GetCollectionRecord().m_collectionMode == GCollectionRecord::kModeDigitalEvents)
        KDXAddCollectHandler(std::make_unique<GKDXCollectHandlerOmbrixDigitalEvents>(this));
    else
        KDXAddCollectHandler(std::make_unique<GKDXCollectHandlerOmbrixRT>(this));
    Assert(GetCollectHandler(0) != nullptr, kSourceFile, "KDXCreateCollectHandler", __LINE__);
}

void GKDXOmbrixBaseSource::SendStopCommand() {
    if (auto* handler = dynamic_cast<GKDXCollectHandlerOmbrix*>(GetCollectHandler(0)))
        handler->StopAndClear();
}

int32_t GKDXOmbrixBaseSource::Checked(int32_t result, const char* function) {
    if (result == kQuinIOErrorNoAnswer) {
        Trace(L"The device does not answer", kSourceFile, function, __LINE__);
        HandleTroubleCommunicating();
    }
    return result;
}

uint32_t GKDXOmbrixBaseSource::ChannelMask(const std::vector<GKDXSensor*>& sensors) {
    uint32_t mask = 0;
    for (const GKDXSensor* sensor : sensors) {
        const int32_t channel = sensor != nullptr ? sensor->GetChannelIndex() : -1;
        if (channel >= 0 && channel < 32)
            mask |= uint32_t{1} << channel;
    }
    return mask;
}

bool GKDXOmbrixBaseSource::StopAndClearOn(QuinIODeviceHandle service) {
    if (service == 0)
        return false;
    if (!IsCollectionStopped()) {
        if (Checked(QuinIO_Device_SendCmd(service, kCmdStopMeasurements, nullptr, 0), "StopAndClear") != 0)
            return false;
        uint8_t reply[16];
        int32_t bytes = int32_t(sizeof reply);
        if (Checked(QuinIO_Device_GetNextResponse(service, reply, &bytes, kStopTimeoutMS), "StopAndClear") !=
            0)
            return false;
    }
    return Checked(QuinIO_Device_ClearIO(service), "StopAndClear") == 0 &&
           Checked(QuinIO_Device_ClearMeasurements(service), "StopAndClear") == 0;
}

int32_t GKDXOmbrixBaseSource::CountOn(QuinIODeviceHandle service, int32_t channel) {
    if (service == 0)
        return kQuinIOErrorNoAnswer;
    return Checked(QuinIO_Device_GetNumMeasurementsAvailable(service, channel),
                   "GetNumMeasurementsAvailable");
}

int32_t GKDXOmbrixBaseSource::ReadOn(QuinIODeviceHandle service, int32_t channel, int32_t* values,
                                     int64_t* times, int32_t count, int32_t* read) {
    if (read != nullptr)
        *read = 0;
    if (service == 0 || read == nullptr)
        return -1;
    if (count <= 0)
        return 0;
    return Checked(QuinIO_Device_ReadMeasurements(service, channel, values, times, count, read),
                   "ReadMeasurements");
}

int32_t GKDXOmbrixBaseSource::SetPeriodOn(QuinIODeviceHandle service, double seconds) {
    if (service == 0)
        return kQuinIOErrorNoAnswer;
    return Checked(QuinIO_Device_SetMeasurementPeriod(service, -1, seconds, kPeriodTimeoutMS),
                   "SetMeasurementPeriod");
}

bool GKDXOmbrixBaseSource::EnableChannelsOn(QuinIODeviceHandle service, uint32_t mask) {
    const uint8_t params[4] = {uint8_t(mask), uint8_t(mask >> 8), uint8_t(mask >> 16), uint8_t(mask >> 24)};
    if (service == 0 ||
        Checked(QuinIO_Device_SendCmd(service, kCmdEnableChannels, params, 4), "EnableChannels") != 0)
        return false;
    uint8_t reply[16];
    int32_t bytes = int32_t(sizeof reply);
    return Checked(QuinIO_Device_GetNextResponse(service, reply, &bytes, kEnableTimeoutMS),
                   "EnableChannels") == 0;
}

int32_t GKDXOmbrixBaseSource::SendCmdOn(QuinIODeviceHandle service, uint8_t command, const uint8_t* params,
                                        int32_t paramBytes) {
    if (service == 0)
        return -1;
    return Checked(QuinIO_Device_SendCmd(service, command, params, paramBytes), "SendCmd") == 0 ? 0 : -1;
}

int32_t GKDXOmbrixBaseSource::GetNextResponseOn(QuinIODeviceHandle service, uint8_t* buffer, int32_t* bytes,
                                                int32_t timeoutMS) {
    if (service == 0)
        return -1;
    return Checked(QuinIO_Device_GetNextResponse(service, buffer, bytes, timeoutMS), "GetNextResponse") == 0
               ? 0
               : -1;
}

bool GKDXOmbrixBaseSource::StopAndClearMeasurements() {
    return StopAndClearOn(GetDeviceHandle());
}

int32_t GKDXOmbrixBaseSource::GetNumMeasurementsAvailable(int32_t channel) {
    return CountOn(GetDeviceHandle(), channel);
}

int32_t GKDXOmbrixBaseSource::ReadMeasurements(int32_t channel, int32_t* values, int64_t* times,
                                               int32_t count, int32_t* read) {
    return ReadOn(GetDeviceHandle(), channel, values, times, count, read);
}

double GKDXOmbrixBaseSource::ConvertToVolts(int32_t raw, int32_t channel, int32_t sensorType) {
    const QuinIODeviceHandle device = GetDeviceHandle();
    double volts = NAN;
    if (device == 0 || Checked(QuinIO_Device_ConvertToVoltage(device, channel, raw, sensorType, &volts),
                               "ConvertToVolts") != 0)
        return NAN;
    return volts;
}

void GKDXOmbrixBaseSource::SetupSensorsBeforeCollection() {
    const GKDXBrain* brain = FindKDXBrain();
    if (brain == nullptr)
        return;
    for (GKDXSensor* sensor : brain->GetSensorPtrVectorOfType(kSensorTypeRotary, GetID()))
        SetupSensor(sensor);
}

int32_t GKDXOmbrixBaseSource::SetMeasurementPeriodForRun(double seconds, int32_t /*count*/, double lowLimit,
                                                         double highLimit, bool /*flag*/) {
    if (lowLimit > 0 && highLimit >= lowLimit)
        seconds = std::clamp(seconds, lowLimit, highLimit);
    const double tick = GetMeasurementTick(-1);
    if (!std::isfinite(tick) || !std::isfinite(seconds) || seconds <= 0) {
        Trace(L"No period for the run", kSourceFile, "SetMeasurementPeriodForRun", __LINE__);
        return kQuinIOErrorBadPeriod;
    }
    const double ticks = std::max(1.0, std::round(seconds / tick));
    return SetPeriodOn(GetDeviceHandle(), ticks * tick);
}

bool GKDXOmbrixBaseSource::EnableInputChannels() {
    const GKDXBrain* brain = FindKDXBrain();
    if (brain == nullptr)
        return false;
    return EnableChannelsOn(GetDeviceHandle(),
                            ChannelMask(brain->GetSensorPtrVector(GKDXBrain::kSensorsInput, GetID())));
}

int32_t GKDXOmbrixBaseSource::SendCmd(uint8_t command, const uint8_t* params, int32_t paramBytes) {
    return SendCmdOn(GetDeviceHandle(), command, params, paramBytes);
}

int32_t GKDXOmbrixBaseSource::GetNextResponse(uint8_t* buffer, int32_t* bytes, int32_t timeoutMS) {
    return GetNextResponseOn(GetDeviceHandle(), buffer, bytes, timeoutMS);
}

// ---- Live values.

void GKDXOmbrixBaseSource::SetLiveValue(int32_t channel, double value) {
    std::lock_guard<std::mutex> lock(fLiveLock);
    fLiveValues[channel] = value;
}

bool GKDXOmbrixBaseSource::GetLiveValue(int32_t channel, double* value) const {
    std::lock_guard<std::mutex> lock(fLiveLock);
    const auto found = fLiveValues.find(channel);
    if (found == fLiveValues.end() || value == nullptr)
        return false;
    *value = found->second;
    return true;
}

void GKDXOmbrixBaseSource::ClearLiveValues() {
    std::lock_guard<std::mutex> lock(fLiveLock);
    fLiveValues.clear();
}

size_t GKDXOmbrixBaseSource::CountLiveValues() const {
    std::lock_guard<std::mutex> lock(fLiveLock);
    return fLiveValues.size();
}

// ---- The built-in channels.

bool GKDXOmbrixBaseSource::IsAnalogChannel(int32_t channel) const {
    return (channel >= 1 && channel <= 4) || channel == kBuiltInTemperatureChannel ||
           channel == kBuiltInMicrophoneChannel;
}

bool GKDXOmbrixBaseSource::HasBuiltInChannel(int32_t channel) const {
    if (channel == kBuiltInTemperatureChannel)
        return GetType() == kTypeSourceKDXOmbrix;
    if (channel == kBuiltInMicrophoneChannel)
        return IsBuiltInMicrophoneUsable();
    return false;
}

void GKDXOmbrixBaseSource::SetBuiltInChannelOn(int32_t channel, bool on) {
    if (!HasBuiltInChannel(channel))
        return;
    (channel == kBuiltInTemperatureChannel ? fTemperatureOn : fMicrophoneOn) = on;
}

bool GKDXOmbrixBaseSource::IsBuiltInChannelOn(int32_t channel) const {
    if (!HasBuiltInChannel(channel))
        return false;
    return channel == kBuiltInTemperatureChannel ? fTemperatureOn : fMicrophoneOn;
}

std::wstring GKDXOmbrixBaseSource::GetBuiltInChannelSensorIDName(int32_t channel) const {
    if (!HasBuiltInChannel(channel))
        return std::wstring();
    return channel == kBuiltInTemperatureChannel ? kSensorIDInternalTemperature : kSensorIDInternalMicrophone;
}
