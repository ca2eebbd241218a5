// The wireless dynamics sensor's collect handler: preparing and starting the device, the retrieval
// pass and the silence check.
#include "collect/wireless/GKDXCollectHandlerWendrix.h"

#include "collect/brain/GKDXBrain.h"
#include "collect/sensors/GKDXSensor.h"
#include "collect/wireless/GKDXWendrixSource.h"
#include "core/GMessenger.h"
#include "core/GTextUtils_Convert.h"
#include "core/GTextUtils_Resources.h"
#include "core/GUtils.h"
#include "core/OSServices.h"
#include "core/OSThreads.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {
const char* const kSourceFile = "GKDXCollectHandlerWendrix";
constexpr double kDefaultOverflowWait = 5.0;
} // namespace

GKDXCollectHandlerWendrix::GKDXCollectHandlerWendrix(GKDXWendrixSource* source)
    : GKDXCollectHandler(source), fWendrix(source) {
    fOverflowWait = GetStringNumberByKey(L"IDSX_WENDRIX_WAIT_BEFORE_OVERFLOW_CHECK", kDefaultOverflowWait);
    if (!std::isfinite(fOverflowWait))
        fOverflowWait = kDefaultOverflowWait;
}

GKDXCollectHandlerWendrix::~GKDXCollectHandlerWendrix() {
    // The worker reads this handler's members: it ends before they go.
    StopRetrievalThread();
}

uint32_t GKDXCollectHandlerWendrix::Now() const {
    return fTickSource ? fTickSource() : OSGetTickCountMS();
}

std::vector<uint8_t> GKDXCollectHandlerWendrix::BuildStartConfiguration(uint8_t mask, double period) {
    std::vector<uint8_t> bytes(kConfigurationBytes, 0);
    std::fill(bytes.begin() + 10, bytes.begin() + 14, uint8_t(255));
    bytes[18] = mask;
    // The period is a legal one (at most an hour of ticks); anything else is kept within 32 bits.
    double ticks = std::floor(period / GKDXWendrixSource::GetMeasurementPeriodUnit() + 0.5);
    if (!(ticks > 0.0))
        ticks = 0.0;
    ticks = std::min(ticks, 2147483647.0);
    OSConvertIntToBytes(int32_t(ticks), &bytes[22], &bytes[23], &bytes[24], &bytes[25]);
    return bytes;
}

std::wstring GKDXCollectHandlerWendrix::FormatOverflowText(const uint8_t* status) {
    std::wstring text = L"OverFlow Error ";
    if (status == nullptr)
        return text;
    if (status[5] & kStatusOverflow1)
        text += L"X1 overflow1";
    if (status[5] & kStatusOverflow2)
        text += L"X1 overflow2";
    return text;
}

int32_t GKDXCollectHandlerWendrix::PrepareForStart() {
    // A run the engine could not prepare (no usable period, no device, a pretrigger too long) has no
    // shared data to hand rows to: it does not start.
    if (GKDXCollectHandler::PrepareForStart() != 0)
        return -1;
    if (!Assert(fWendrix != nullptr, kSourceFile, "PrepareForStart", __LINE__))
        return -1;
    if (!fWendrix->StopMeasurements())
        return -1;
    const double period = GetRealDeltaTOfRun();
    int32_t result = fWendrix->SetMeasurementPeriod(period, 1, kCommandTimeoutMS);
    if (result != 0)
        return result;
    const std::vector<uint8_t> configuration =
        BuildStartConfiguration(fWendrix->ComputeChannelMaskFromActiveSensors(), period);
    result = fWendrix->SendCmdAndGetResponse(kCmdStartConfiguration, configuration.data(),
                                             int32_t(configuration.size()), nullptr, nullptr,
                                             kCommandTimeoutMS, nullptr);
    fLastDataTime = Now();
    return result;
}

void GKDXCollectHandlerWendrix::SynchronizedStart() {
    if (fWendrix == nullptr || fWendrix->SendCmd(kCmdStart, nullptr, 0, nullptr) != 0)
        Trace(L"Can't send start command on " + GetSourceDescription(fWendrix, false), kSourceFile,
              "SynchronizedStart", __LINE__);
}

void GKDXCollectHandlerWendrix::SynchronizedStartCleanup() {
    if (Assert(fWendrix != nullptr, kSourceFile, "SynchronizedStartCleanup", __LINE__)) {
        uint8_t command = 0;
        bool error = false;
        if (fWendrix->GetNextResponse(nullptr, nullptr, &command, &error, nullptr, kCommandTimeoutMS,
                                      nullptr) != 0)
            Trace(L"Can't Get Response on " + GetSourceDescription(fWendrix, false), kSourceFile,
                  "SynchronizedStartCleanup", __LINE__);
    }
    if (!StartRetrievalThread(false))
        Trace(L"The wireless sensor's collect thread did not start", kSourceFile, "SynchronizedStartCleanup",
              __LINE__);
}

int32_t GKDXCollectHandlerWendrix::DoRetrieveData() {
    if (!Assert(fWendrix != nullptr, kSourceFile, "DoRetrieveData", __LINE__))
        return 0;
    // The run's period as the GUI thread took it from the settings when it prepared the run.
    const double period = GetRealDeltaTOfRun();
    const std::vector<GKDXSensor*>& sensors = GetInputSensors();
    size_t rows = 0;
    fValues.resize(sensors.size());
    for (size_t s = 0; s < sensors.size(); ++s) {
        GKDXSensor* sensor = sensors[s];
        const int32_t channel = sensor != nullptr ? sensor->GetChannelIndex() : 1;
        const std::vector<int32_t> raw = fWendrix->ReadAllMeasurements(channel, s == 0 ? -1 : int32_t(rows));
        if (s == 0) {
            if (raw.empty())
                break;
            rows = raw.size();
        } else if (raw.size() != rows) {
            // The device's readings are outside input: a channel that delivered fewer than the first
            // shortens the rows, so that no row reads past a channel's values.
            Trace(L"A wireless sensor channel delivered " + LongToString(int32_t(raw.size())) +
                      L" readings where the first delivered " + LongToString(int32_t(rows)),
                  kSourceFile, "DoRetrieveData", __LINE__);
            rows = std::min(rows, raw.size());
        }
        std::vector<double>& values = fValues[s];
        values.clear();
        const int32_t type = sensor != nullptr ? sensor->GetSensorType() : 0;
        for (size_t i = 0; i < raw.size() && i < rows; ++i) {
            const double value = fWendrix->ConvertToVoltage(raw[i], channel, type);
            values.push_back(sensor != nullptr ? sensor->CalibrateValue(value) : value);
        }
    }
    if (!sensors.empty() && rows >= 1) {
        fRows.clear();
        fRows.reserve(rows * sensors.size());
        for (size_t i = 0; i < rows; ++i)
            for (size_t s = 0; s < sensors.size(); ++s)
                fRows.push_back(fValues[s][i]);
        DoProcessMultiplePoints(fRows, false, true);
        fLastDataTime = Now();
        return 0;
    }
    CheckSilence(period);
    return 0;
}

void GKDXCollectHandlerWendrix::CheckSilence(double period) {
    const uint32_t now = Now();
    if (!(uint32_t(now - fLastDataTime) / 1000.0 > period + fOverflowWait))
        return;
    fLastDataTime = now;
    if (!fWendrix->StopMeasurements()) {
        // A device that cannot be stopped is gone: the run must not wait for it without end.
        Trace(L"The wireless sensor did not answer its stop command on " +
                  GetSourceDescription(fWendrix, false),
              kSourceFile, "DoRetrieveData", __LINE__);
        fWendrix->HandleTroubleCommunicating();
        PostAsyncMessageNoData(kBrainObjectID, kMsgKDXStopCollection, kSourceFile, "DoRetrieveData",
                               __LINE__);
        return;
    }
    uint8_t status[kStatusBytes] = {};
    int32_t length = kStatusBytes;
    const int32_t answer =
        fWendrix->SendCmdAndGetResponse(kCmdStatus, nullptr, 0, status, &length, kCommandTimeoutMS, nullptr);
    if (answer == 0 && (status[0] & kStatusOverflow) == 0)
        return;
    // After a failed command the bytes are all zeros: no flag text follows.
    if (answer != 0)
        std::memset(status, 0, sizeof status);
    Trace(FormatOverflowText(status), kSourceFile, "DoRetrieveData", __LINE__);
    if (answer == 0)
        fWendrix->SendCmdAndGetResponse(kCmdOverflowAcknowledge, nullptr, 0, nullptr, nullptr,
                                        kCommandTimeoutMS, nullptr);
    PostAsyncMessageNoData(kBrainObjectID, kMsgKDXStopCollection, kSourceFile, "DoRetrieveData", __LINE__);
}
