// The power meter's collect handler: preparing a run (stale readings, the report interval, the
// worker) and turning the reports that arrived into rows.
#include "collect/powermeter/GKDXCollectHandlerWattsUp.h"

#include "collect/brain/GKDXBrain.h"
#include "collect/powermeter/GKDXWattsUpSource.h"
#include "collect/settings/GCollectionRecord.h"
#include "core/GUtils.h"

#include <cmath>
#include <ctime>

namespace {
const char* const kSourceFile = "GKDXCollectHandlerWattsUp";
} // namespace

GKDXCollectHandlerWattsUp::GKDXCollectHandlerWattsUp(GKDXWattsUpSource* source)
    : GKDXCollectHandler(source) {}

GKDXCollectHandlerWattsUp::~GKDXCollectHandlerWattsUp() {
    // The worker reads this handler's members: it is joined before they go.
    StopRetrievalThread();
}

double GKDXCollectHandlerWattsUp::GetSystemSeconds() const {
    return static_cast<double>(std::time(nullptr));
}

GKDXWattsUpSource* GKDXCollectHandlerWattsUp::Meter() const {
    return dynamic_cast<GKDXWattsUpSource*>(GetSource());
}

int32_t GKDXCollectHandlerWattsUp::WatchIdleConnection() {
    GKDXWattsUpSource* meter = Meter();
    return meter != nullptr ? meter->WatchIdleConnection() : 0;
}

int32_t GKDXCollectHandlerWattsUp::PrepareForStart() {
    if (GKDXCollectHandler::PrepareForStart() != 0)
        return -1;
    GKDXWattsUpSource* meter = Meter();
    GKDXBrain* brain = FindKDXBrain();
    if (!Assert(meter != nullptr, kSourceFile, "PrepareForStart", __LINE__, L"PrepareForStart") ||
        brain == nullptr)
        return -1;
    // The meter's first report comes one period after the start: it is the run's first row, not a
    // sample at time zero to be dropped when the run takes none.
    SetRowsToDiscard(0);
    // What live readouts left queued is older than the run.
    while (meter->GetQueuedReadingCount() != 0) {
        meter->ReadMeterInput();
        meter->TakeOldestReading(nullptr);
    }
    const double period = meter->GetRealSamplePeriod(brain->GetCollectionRecord());
    if (!meter->SendLoggingModeE(static_cast<int32_t>(period))) {
        Trace(L"The power meter was not told its report interval; the run is not started", kSourceFile,
              "PrepareForStart", __LINE__);
        return -1;
    }
    if (!StartRetrievalThread(false)) {
        Trace(L"The power meter's collect worker did not start", kSourceFile, "PrepareForStart", __LINE__);
        return -1;
    }
    return 0;
}

void GKDXCollectHandlerWattsUp::StartCollection() {
    fLastRowTime = 0.0;
    GKDXCollectHandler::StartCollection();
}

int32_t GKDXCollectHandlerWattsUp::DoRetrieveData() {
    GKDXWattsUpSource* meter = Meter();
    if (!Assert(meter != nullptr, kSourceFile, "DoRetrieveData", __LINE__, L"DoRetrieveData"))
        return 0;
    meter->ReadMeterInput();
    const size_t reports = meter->GetQueuedReadingCount();
    // A meter fallen silent is lost, not waited for until the run's end.
    if (reports == 0)
        meter->WatchRunStream(GetRealDeltaTOfRun());
    fRows.clear();
    for (size_t n = 0; n < reports; ++n) {
        SWattsUpReading reading;
        if (!meter->TakeOldestReading(&reading))
            break;
        // The run's period as the preparation took it from the settings (the worker does not read
        // the GUI thread's record). Every row is one period after the one before; a run that
        // samples at time zero starts its time one period before zero, so that its first report is
        // the reading at 0.
        fRows.push_back(GetRealDeltaTOfRun());
        const double values[] = {reading.m_watts, reading.m_volts, reading.m_amps, reading.m_voltAmps};
        for (int32_t channel = meter->GetFirstChannel(); channel <= meter->GetLastChannel(); ++channel)
            if (meter->IsChannelActive(channel))
                fRows.push_back(values[channel - GKDXWattsUpSource::kFirstChannel]);
        fLastRowTime = std::floor(GetSystemSeconds());
    }
    DoProcessMultiplePoints(fRows, true, true);
    return 0;
}
