// The handheld interface unit's source: its handler choice and its audio service.
#include "collect/handheld/GKDXOmbrixSource.h"

#include "collect/brain/GKDXBrain.h"
#include "collect/handheld/GKDXCollectHandlerOmbrixAudio.h"
#include "collect/sensors/KDXSensorIDNames.h"
#include "core/GObjectTypes.h"
#include "core/GTextUtils_Resources.h"
#include "core/GUtils.h"

#include <memory>

namespace {
const char* const kSourceFile = "GKDXOmbrixSource";
} // namespace

GKDXOmbrixSource::GKDXOmbrixSource(GStdObject* parent) : GKDXOmbrixBaseSource(kTypeSourceKDXOmbrix, parent) {}

void GKDXOmbrixSource::KDXCreateCollectHandler() {
    const GKDXBrain* brain = FindKDXBrain();
    if (brain == nullptr || brain->GetSensorPtrVector(kSensorIDInternalMicrophone, GetID()).empty()) {
        GKDXOmbrixBaseSource::KDXCreateCollectHandler();
        return;
    }
    // The microphone and the other sensors exclude each other: one handler is enough.
    StopDataGeneration();
    DeleteCollectHandlers();
    KDXAddCollectHandler(std::make_unique<GKDXCollectHandlerOmbrixAudio>(this));
    Assert(GetCollectHandler(0) != nullptr, kSourceFile, "KDXCreateCollectHandler", __LINE__);
}

QuinIODeviceHandle GKDXOmbrixSource::GetAudioHandle() const {
    const GOmbrixDevice* device = GetOmbrixDevice();
    return device != nullptr && device->IsOpen() ? device->GetAudioHandle() : 0;
}

bool GKDXOmbrixSource::StopAndClearAudio() {
    return StopAndClearOn(GetAudioHandle());
}

int32_t GKDXOmbrixSource::SetAudioMeasurementPeriod(double seconds) {
    return SetPeriodOn(GetAudioHandle(), seconds);
}

bool GKDXOmbrixSource::EnableAudioChannels() {
    const GKDXBrain* brain = FindKDXBrain();
    if (brain == nullptr)
        return false;
    return EnableChannelsOn(GetAudioHandle(),
                            ChannelMask(brain->GetSensorPtrVector(kSensorIDInternalMicrophone, GetID())));
}

int32_t GKDXOmbrixSource::GetNumAudioMeasurementsAvailable(int32_t channel) {
    return CountOn(GetAudioHandle(), channel);
}

int32_t GKDXOmbrixSource::ReadMeasurementsAudio(int32_t channel, int32_t* values, int32_t count,
                                                int32_t* read) {
    return ReadOn(GetAudioHandle(), channel, values, nullptr, count, read);
}

int32_t GKDXOmbrixSource::SendAudioCmd(uint8_t command, const uint8_t* params, int32_t paramBytes) {
    return SendCmdOn(GetAudioHandle(), command, params, paramBytes);
}

int32_t GKDXOmbrixSource::GetNextAudioResponse(uint8_t* buffer, int32_t* bytes, int32_t timeoutMS) {
    return GetNextResponseOn(GetAudioHandle(), buffer, bytes, timeoutMS);
}

bool GKDXOmbrixSource::IsBuiltInMicrophoneUsable() const {
    // A device that reported no version has none new enough.
    const double required = GetStringNumberByKey(L"IDSX_QWI_UMBRELLA_VERSION_REQUIRED", 0.0);
    return GetVersionNumber() >= 0.0 && GetVersionNumber() >= required;
}
