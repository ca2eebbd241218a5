// The handheld unit's audio handler: preparing the audio service, its locks, start and the cycle.
#include "collect/handheld/GKDXCollectHandlerOmbrixAudio.h"

#include "collect/brain/GKDXBrain.h"
#include "collect/handheld/GKDXOmbrixSource.h"
#include "collect/sensors/GKDXSensor.h"
#include "collect/sensors/KDXSensorIDNames.h"
#include "core/GUtils.h"
#include "devices/GOmbrixDevice.h"

#include <algorithm>

namespace {
const char* const kSourceFile = "GKDXCollectHandlerOmbrixAudio";
constexpr int32_t kStartReplyTimeoutMS = 1000;
} // namespace

GKDXCollectHandlerOmbrixAudio::GKDXCollectHandlerOmbrixAudio(GKDXOmbrixSource* source)
    : GKDXCollectHandlerOmbrix(source), fAudio(source) {}

GKDXCollectHandlerOmbrixAudio::~GKDXCollectHandlerOmbrixAudio() {
    // The worker reads this handler's members: it ends before they go.
    StopRetrievalThread();
}

int32_t GKDXCollectHandlerOmbrixAudio::PrepareForStart() {
    const int32_t prepared = GKDXCollectHandlerOmbrix::PrepareForStart();
    if (!Assert(fAudio != nullptr, kSourceFile, "PrepareForStart", __LINE__))
        return -1;
    int32_t result = -1;
    if (prepared == 0 && fAudio->StopAndClearAudio()) {
        result = fAudio->SetAudioMeasurementPeriod(GetRealDeltaTOfRun());
        if (result != 0)
            result = PeriodRefused(result, "PrepareForStart");
        else
            result = fAudio->EnableAudioChannels() ? 0 : -1;
    }
    const GKDXBrain* brain = FindKDXBrain();
    fMicrophones = brain != nullptr ? brain->GetSensorPtrVector(kSensorIDInternalMicrophone, fAudio->GetID())
                                    : std::vector<GKDXSensor*>();
    return result;
}

bool GKDXCollectHandlerOmbrixAudio::StopAndClear() {
    if (!Assert(fAudio != nullptr, kSourceFile, "StopAndClear", __LINE__))
        return false;
    return fAudio->StopAndClearAudio();
}

bool GKDXCollectHandlerOmbrixAudio::LockDeviceIO(int32_t retries) {
    GDeviceIO* io = GetSource() != nullptr ? GetSource()->GetDeviceIO() : nullptr;
    auto* device = dynamic_cast<GOmbrixDevice*>(io);
    if (device == nullptr)
        return true;
    if (!device->LockAudio(retries))
        return false;
    if (!device->Lock(retries)) {
        // Held alone the audio lock would keep every other audio user out for nothing.
        device->UnlockAudio();
        return false;
    }
    return true;
}

bool GKDXCollectHandlerOmbrixAudio::UnlockDeviceIO() {
    GDeviceIO* io = GetSource() != nullptr ? GetSource()->GetDeviceIO() : nullptr;
    auto* device = dynamic_cast<GOmbrixDevice*>(io);
    if (device == nullptr)
        return true;
    const bool audio = device->UnlockAudio();
    device->Unlock();
    return audio;
}

void GKDXCollectHandlerOmbrixAudio::SynchronizedStart() {
    if (fAudio != nullptr &&
        fAudio->SendAudioCmd(GKDXOmbrixBaseSource::kCmdStartMeasurements, nullptr, 0) != 0)
        Trace(L"Can't send start command on " + fAudio->GetSourceDescription(false), kSourceFile,
              "SynchronizedStart", __LINE__);
}

void GKDXCollectHandlerOmbrixAudio::SynchronizedStartCleanup() {
    if (!Assert(fAudio != nullptr, kSourceFile, "SynchronizedStartCleanup", __LINE__))
        return;
    uint8_t reply[16];
    int32_t bytes = int32_t(sizeof reply);
    if (fAudio->GetNextAudioResponse(reply, &bytes, kStartReplyTimeoutMS) != 0)
        Trace(L"Can't Get Response on " + fAudio->GetSourceDescription(false), kSourceFile,
              "SynchronizedStartCleanup", __LINE__);
    StartRetrievalThread(false);
}

int32_t GKDXCollectHandlerOmbrixAudio::DoRetrieveData() {
    if (!Assert(fAudio != nullptr, kSourceFile, "DoRetrieveData", __LINE__))
        return -1;
    if (fMicrophones.empty())
        return 0;
    int32_t n = kMaxReadCount;
    for (const GKDXSensor* sensor : fMicrophones) {
        const int32_t available = fAudio->GetNumAudioMeasurementsAvailable(sensor->GetChannelIndex());
        if (available < 0)
            return FailedRead("DoRetrieveData");
        n = std::min(n, available);
        if (n < 1)
            return 0;
    }
    std::vector<std::vector<double>> matrix;
    matrix.reserve(fMicrophones.size());
    for (GKDXSensor* sensor : fMicrophones) {
        const int32_t channel = sensor->GetChannelIndex();
        fRaw.assign(size_t(n), 0);
        int32_t read = 0;
        if (fAudio->ReadMeasurementsAudio(channel, fRaw.data(), n, &read) != 0 || read != n)
            return FailedRead("DoRetrieveData");
        std::vector<double> values;
        values.reserve(size_t(n));
        for (const int32_t raw : fRaw)
            values.push_back(
                sensor->CalibrateValue(fAudio->ConvertToVolts(raw, channel, sensor->GetSensorType())));
        matrix.push_back(std::move(values));
    }
    DoProcessMatrix(matrix, false, false);
    return 0;
}
