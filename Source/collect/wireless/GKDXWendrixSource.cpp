// The wireless dynamics sensor's source: its device, the family's buffer operations, stop, channel
// mask, battery, handler, sample period and ports.
#include "collect/wireless/GKDXWendrixSource.h"

#include "collect/brain/GKDXBrain.h"
#include "collect/sensors/GKDXSensor.h"
#include "collect/sensors/KDXSensorIDNames.h"
#include "collect/settings/GCollectionRecord.h"
#include "collect/wireless/GKDXCollectHandlerWendrix.h"
#include "core/GFileIO.h"
#include "core/GFileIO_Tags.h"
#include "core/GObjectTypes.h"
#include "core/GTextUtils_Resources.h"
#include "core/GUtils.h"
#include "devices/GDeviceIO.h"
#include "devices/GPortRef.h"

#include <cmath>
#include <memory>

namespace {
const char* const kSourceFile = "GKDXWendrixSource";
constexpr double kDefaultEventsPeriod = 0.1;
} // namespace

GKDXWendrixSource::GKDXWendrixSource(GStdObject* parent) : GKDXBlobSource(kTypeSourceKDXWendrix, parent) {}

GKDXWendrixSource::~GKDXWendrixSource() {
    // The handler's worker uses this source's operations: it ends while they are there.
    DeleteCollectHandlers();
}

void GKDXWendrixSource::WriteToXKDXStream(std::wostream& out) {
    WriteStartTag(out, kTagKDXWendrixSource, true);
    GKDXSource::WriteToXKDXStream(out);
    WriteEndTag(out, kTagKDXWendrixSource, true);
}

bool GKDXWendrixSource::InitDevice(const GPortRef& port) {
    // No Bluetooth transport on this platform: the plain transport opens nothing.
    if (!m_deviceIO)
        m_deviceIO = std::make_unique<GDeviceIO>();
    return GKDXBlobSource::InitDevice(port);
}

void GKDXWendrixSource::OpenDevice(const GPortRef& port) {
    GDeviceIOSource::OpenDevice(port);
    if (!IsDeviceOpen())
        return;
    if (SendSync() != 0)
        Trace(L"The wireless sensor did not answer the sync command", kSourceFile, "OpenDevice", __LINE__);
    if (port.GetPortType() != GPortRef::kPortOffline)
        CheckRemoteDataAvailable();
}

int32_t GKDXWendrixSource::SendSync() {
    return SendCmdAndGetResponse(kBlobCmdSync, nullptr, 0, nullptr, nullptr, kSyncTimeoutMS, nullptr);
}

void GKDXWendrixSource::AddDefaultSensors() {
    ConnectDefaultSensor(1, kSensorIDForce);
}

double GKDXWendrixSource::GetMinimumMeasurementPeriod(int32_t /*channel*/) const {
    return kShortestPeriod;
}

double GKDXWendrixSource::GetMaximumMeasurementPeriod(int32_t /*channel*/) const {
    return kLongestPeriod;
}

double GKDXWendrixSource::ConvertToVoltage(int32_t raw, int32_t channel, int32_t /*probeType*/) {
    if (channel == 7 && fChannel7Own)
        return raw * kChannel7Gain + kChannel7Offset;
    return raw * kGain + kOffset;
}

int32_t GKDXWendrixSource::GetMaxNonVolatileMemAddr(int32_t /*channel*/) {
    return kMaxMemoryAddress;
}

int32_t GKDXWendrixSource::SetSensorMask(uint32_t mask) {
    fSensorMask = mask;
    return 0;
}

std::vector<int32_t> GKDXWendrixSource::ReadAllMeasurements(int32_t channel, int32_t maximum) {
    if (channel == 7 && !fChannel7Own)
        channel = 1;
    return GKDXBlobSource::ReadAllMeasurements(channel, maximum);
}

bool GKDXWendrixSource::StopMeasurements() {
    if (SendCmdAndGetResponse(kBlobCmdStopMeasurements, nullptr, 0, nullptr, nullptr, kStopTimeoutMS,
                              nullptr) != 0)
        return false;
    return ClearMeasurements(-1) == 0;
}

uint8_t GKDXWendrixSource::ComputeChannelMaskFromActiveSensors() const {
    const GKDXBrain* brain = FindKDXBrain();
    if (brain == nullptr)
        return 0;
    uint8_t mask = 0;
    for (const GKDXSensor* sensor : brain->GetSensorPtrVector(std::wstring(), GetID())) {
        if (sensor == nullptr)
            continue;
        const int32_t channel = sensor->GetChannelIndex();
        if (!Assert(channel >= 0 && channel < kChannelCount, kSourceFile,
                    "ComputeChannelMaskFromActiveSensors", __LINE__,
                    L"A wireless sensor's channel is past 7"))
            continue;
        mask |= channel == 7 ? uint8_t(0x06) : uint8_t(1u << channel);
    }
    return mask;
}

bool GKDXWendrixSource::IsBatteryStatusOK() {
    uint8_t status[kStatusBytes] = {};
    int32_t length = kStatusBytes;
    if (SendCmdAndGetResponse(kCmdStatus, nullptr, 0, status, &length, kStatusTimeoutMS, nullptr) != 0)
        return true;
    return (status[0] & 0x0C) == 0;
}

void GKDXWendrixSource::KDXCreateCollectHandler() {
    StopDataGeneration();
    DeleteCollectHandlers();
    KDXAddCollectHandler(std::make_unique<GKDXCollectHandlerWendrix>(this));
    Assert(GetCollectHandler(0) != nullptr, kSourceFile, "KDXCreateCollectHandler", __LINE__);
}

double GKDXWendrixSource::GetRealSamplePeriod(const GCollectionRecord& record) const {
    if (IsEventsCollectionMode(record)) {
        const double period = GetStringNumberByKey(L"IDSX_WENDRIX_EVENTS_PERIOD", kDefaultEventsPeriod);
        return std::isfinite(period) ? period : kDefaultEventsPeriod;
    }
    const double effective = GetEffectiveSamplePeriod(record, record.m_maxDuration, record.m_bSampleAtZero,
                                                      record.m_bTriggerEnabled);
    return CalculateNearestLegalMeasurementPeriod(effective, 1);
}

void GKDXWendrixSource::GetRemoteRetrievalNames(bool /*asMenuText*/, std::vector<std::wstring>* names,
                                                std::vector<int32_t>* kinds,
                                                std::vector<std::wstring>* remoteNames,
                                                std::vector<uint32_t>* remoteIDs) {
    // No Bluetooth ports are found here: names and kinds stay as they are.
    (void)names;
    (void)kinds;
    GKDXBrain* brain = FindKDXBrain();
    if (brain == nullptr || remoteNames == nullptr || remoteIDs == nullptr)
        return;
    for (const uint32_t id : brain->GetLiveSourceIDs(kTypeSourceKDXWendrix)) {
        GKDXSource* source = brain->GetSourceByID(id);
        if (source != nullptr && source->HasRemoteData()) {
            remoteNames->push_back(source->GetSourceDescription(false));
            remoteIDs->push_back(id);
        }
    }
}

bool GKDXWendrixSource::ScanForDevices(std::vector<GPortRef>* /*ports*/) {
    return false;
}

bool GKDXWendrixSource::FindKnownPortByName(const std::wstring& /*name*/, GPortRef* /*port*/) {
    return false;
}

bool GKDXWendrixSource::FindKnownPortByLocation(const std::wstring& /*location*/, GPortRef* /*port*/) {
    return false;
}
