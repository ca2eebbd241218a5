// The balance's collect handler: preparing a run and the worker's timed readings.
#include "collect/balance/GKDXCollectHandlerOhausScoutPro.h"

#include "collect/balance/GKDXOhausScoutProSource.h"
#include "collect/sensors/GKDXSensor.h"
#include "core/GUtils.h"
#include "core/OSThreads.h"
#include "devices/GDeviceIO.h"
#include "devices/GPortRef.h"

#include <limits>
#include <string>

namespace {
const char* const kSourceFile = "GKDXCollectHandlerOhausScoutPro";
} // namespace

GKDXCollectHandlerOhausScoutPro::GKDXCollectHandlerOhausScoutPro(GKDXSource* source)
    : GKDXCollectHandler(source) {}

GKDXCollectHandlerOhausScoutPro::~GKDXCollectHandlerOhausScoutPro() {
    StopRetrievalThread();
}

uint32_t GKDXCollectHandlerOhausScoutPro::GetClockMS() const {
    return OSGetTickCountMS();
}

int32_t GKDXCollectHandlerOhausScoutPro::PrepareForStart() {
    // The line was cleared: the answer of a print of before is no longer waited for.
    return PrepareClockedRunOnOpenDevice(L"the balance", [this] { ForgetPrint(); });
}

bool GKDXCollectHandlerOhausScoutPro::StartLiveReadouts() {
    ForgetPrint();
    return GKDXCollectHandler::StartLiveReadouts();
}

void GKDXCollectHandlerOhausScoutPro::ForgetPrint() {
    if (auto* balance = dynamic_cast<GKDXOhausScoutProSource*>(GetSource()))
        balance->ForgetPrint();
}

int32_t GKDXCollectHandlerOhausScoutPro::WatchIdleConnection() {
    auto* balance = dynamic_cast<GKDXOhausScoutProSource*>(GetSource());
    return balance != nullptr ? balance->WatchIdleConnection() : 0;
}

bool GKDXCollectHandlerOhausScoutPro::GetScaleData(double* value, double* second) {
    if (value != nullptr)
        *value = 0.0;
    if (second != nullptr)
        *second = 0.0;
    auto* balance = dynamic_cast<GKDXOhausScoutProSource*>(GetSource());
    if (!Assert(balance != nullptr, kSourceFile, "GetScaleData", __LINE__, L"GetScaleData") ||
        value == nullptr)
        return false;
    std::string line;
    return balance->ReadScaleLine(&line) && balance->ParseScaleReading(line, value);
}

int32_t GKDXCollectHandlerOhausScoutPro::DoRetrieveData() {
    const uint32_t now = GetClockMS();
    if (!GetRunMark()) {
        fStartMS = now;
        fSamples = 0;
    } else {
        // Unsigned: the clock may wrap during a run.
        const double elapsed = static_cast<uint32_t>(now - fStartMS) / 1000.0;
        if (elapsed < static_cast<double>(fSamples) * GetRealDeltaTOfRun())
            return 0;
    }
    GKDXSource* source = GetSource();
    if (!Assert(source != nullptr, kSourceFile, "DoRetrieveData", __LINE__, L"DoRetrieveData"))
        return -1;
    const std::vector<GKDXSensor*>& sensors = GetInputSensors();
    double value = std::numeric_limits<double>::quiet_NaN();
    if (!sensors.empty() && sensors.front() != nullptr) {
        double raw = 0.0;
        if (source->QueryForLiveData(sensors.front()->GetChannelIndex(), &raw))
            value = sensors.front()->CalibrateValue(raw);
        else if (auto* balance = dynamic_cast<GKDXOhausScoutProSource*>(source);
                 balance != nullptr && balance->IsSilent())
            // A balance that answered none of the prints of its last periods is gone: lost as one
            // whose line hung up, not read as empty rows for ever. A slow one is heard in time.
            balance->HandleTroubleCommunicating();
    }
    DoProcessPoint(value);
    ++fSamples;
    SetRunMark(true);
    return 0;
}
