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
    : GKDXCollectHandlerOmbrix(source), m_audio(source) {}

GKDXCollectHandlerOmbrixAudio::~GKDXCollectHandlerOmbrixAudio() {
    // The worker reads this handler's members: it ends before they go.
    StopRetrievalThread();
}

int32_t GKDXCollectHandlerOmbrixAudio::PrepareForStart() {
    const int32_t prepared = GKDXCollectHandlerOmbrix::PrepareForStart();
    if (!Assert(m_audio != nullptr, kSourceFile, "PrepareForStart", __LINE__))
        return -1;
    int32_t result = -1;
    if (prepared == 0 && m_audio->StopAndClearAudio()) {
        result = m_audio->SetAudioMeasurementPeriod(GetRealDeltaTOfRun());
        if (result != 0)
            result = PeriodRefused(result, "PrepareForStart");
        else
            result = m_audio->EnableAudioChannels() ? 0 : -1;
    }
    const GKDXBrain* brain = FindKDXBrain();
    m_microphones = brain != nullptr
                        ? brain->GetSensorPtrVector(kSensorIDInternalMicrophone, m_audio->GetID())
                        : std::vector<GKDXSensor*>();
    return result;
}

bool GKDXCollectHandlerOmbrixAudio::StopAndClear() {
    if (!Assert(m_audio != nullptr, kSourceFile, "StopAndClear", __LINE__))
        return false;
    return m_audio->StopAndClearAudio();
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
    if (m_audio != nullptr &&
        m_audio->SendAudioCmd(GKDXOmbrixBaseSource::kCmdStartMeasurements, nullptr, 0) != 0)
        Trace(L"Can't send start command on " + m_audio->GetSourceDescription(false), kSourceFile,
              "SynchronizedStart", __LINE__);
}

void GKDXCollectHandlerOmbrixAudio::SynchronizedStartCleanup() {
    if (!Assert(m_audio != nullptr, kSourceFile, "SynchronizedStartCleanup", __LINE__))
        return;
    uint8_t reply[16];
    int32_t bytes = int32_t(sizeof reply);
    if (m_audio->GetNextAudioResponse(reply, &bytes, kStartReplyTimeoutMS) != 0)
        Trace(L"Can't Get Response on " + m_audio->GetSourceDescription(false), kSourceFile,
              "SynchronizedStartCleanup", __LINE__);
    StartRetrievalThread(false);
}

int32_t GKDXCollectHandlerOmbrixAudio::DoRetrieveData() {
    if (!Assert(m_audio != nullptr, kSourceFile, "DoRetrieveData", __LINE__))
        return -1;
    if (m_microphones.empty())
        return 0;
    int32_t n = kMaxReadCount;
    for (const GKDXSensor* sensor : m_microphones) {
        const int32_t available = m_audio->GetNumAudioMeasurementsAvailable(sensor->GetChannelIndex());
        if (available < 0)
            return FailedRead("DoRetrieveData");
        n = std::min(n, available);
        if (n < 1)
            return 0;
    }
    std::vector<std::vector<double>> matrix;
    matrix.reserve(m_microphones.size());
    for (GKDXSensor* sensor : m_microphones) {
        const int32_t channel = sensor->GetChannelIndex();
        m_raw.assign(size_t(n), 0);
        int32_t read = 0;
        if (m_audio->ReadMeasurementsAudio(channel, m_raw.data(), n, &read) != 0 || read != n)
            return FailedRead("DoRetrieveData");
        std::vector<double> values;
        values.reserve(size_t(n));
        for (const int32_t raw : m_raw)
            values.push_back(
                sensor->CalibrateValue(m_audio->ConvertToVolts(raw, channel, sensor->GetSensorType())));
        matrix.push_back(std::move(values));
    }
    DoProcessMatrix(matrix, false, false);
    return 0;
}
