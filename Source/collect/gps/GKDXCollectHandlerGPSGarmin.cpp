// The GPS receiver's collect handler: preparing and starting a run, the core's readouts, and the
// collect thread's sampling of the source's location.
#include "collect/gps/GKDXCollectHandlerGPSGarmin.h"

#include "collect/brain/GKDXBrain.h"
#include "collect/gps/GKDXGPSGarminSource.h"
#include "collect/sensors/GKDXSensor.h"
#include "core/GMessenger.h"
#include "core/GUtils.h"
#include "core/OSThreads.h"
#include "devices/GDeviceIO.h"
#include "devices/GPortRef.h"

#include <limits>

namespace {
const char* const kSourceFile = "GKDXCollectHandlerGPSGarmin";
} // namespace

GKDXCollectHandlerGPSGarmin::GKDXCollectHandlerGPSGarmin(GKDXGPSGarminSource* source)
    : GKDXCollectHandler(source), fGPS(source) {}

GKDXCollectHandlerGPSGarmin::~GKDXCollectHandlerGPSGarmin() {
    StopRetrievalThread();
}

uint32_t GKDXCollectHandlerGPSGarmin::GetClockMS() const {
    return OSGetTickCountMS();
}

int32_t GKDXCollectHandlerGPSGarmin::PrepareForStart() {
    // As for live readouts: the core's reports begin before its worker starts.
    return PrepareClockedRunOnOpenDevice(L"the receiver", [this] {
        if (Assert(fGPS != nullptr, kSourceFile, "PrepareForStart", __LINE__, L"PrepareForStart"))
            fGPS->GPSStartCollect();
    });
}

void GKDXCollectHandlerGPSGarmin::StartCollection() {
    if (GetSource() != nullptr && Assert(fGPS != nullptr, kSourceFile, "StartCollection", __LINE__))
        if (GKDXGPSCore* core = fGPS->GPSCore())
            core->RestartInputTimeout();
    GKDXCollectHandler::StartCollection();
}

void GKDXCollectHandlerGPSGarmin::StopCollection() {
    GKDXCollectHandler::StopCollection();
}

int32_t GKDXCollectHandlerGPSGarmin::WatchIdleConnection() {
    return fGPS != nullptr ? fGPS->WatchIdleConnection() : 0;
}

bool GKDXCollectHandlerGPSGarmin::StartLiveReadouts() {
    // The core's readouts begin before the worker that reads the core runs: the core is never
    // entered from two threads at once.
    if (Assert(fGPS != nullptr, kSourceFile, "StartLiveReadouts", __LINE__))
        fGPS->StartGPSLiveReadouts();
    return GKDXCollectHandler::StartLiveReadouts();
}

void GKDXCollectHandlerGPSGarmin::StopLiveReadouts() {
    GKDXCollectHandler::StopLiveReadouts();
    if (Assert(fGPS != nullptr, kSourceFile, "StopLiveReadouts", __LINE__))
        fGPS->StopGPSLiveReadouts();
}

int32_t GKDXCollectHandlerGPSGarmin::DoRetrieveData() {
    const uint32_t now = GetClockMS();
    if (!GetRunMark()) {
        // The run's first pass samples at once.
        fRunStartMS = now;
        fSamples = 0;
    } else {
        // Unsigned: the clock may wrap during a run.
        const double elapsed = static_cast<uint32_t>(now - fRunStartMS) / 1000.0;
        if (elapsed < static_cast<double>(fSamples) * GetRealDeltaTOfRun())
            return 0;
    }
    const std::vector<GKDXSensor*>& sensors = GetInputSensors();
    if (!Assert(fGPS != nullptr, kSourceFile, "DoRetrieveData", __LINE__, L"DoRetrieveData"))
        return -1;
    Assert(sensors.size() == kInputSensors, kSourceFile, "DoRetrieveData", __LINE__, L"DoRetrieveData");

    const bool valid = fGPS->UpdateGPSLocation();
    // A sample with nothing new from the receiver since the one before (it fell silent, its port
    // went away) gets no values: its last fix is in the run already, and taking it again would stand
    // for a report it never sent. The run's first sample takes the fix the receiver has.
    const bool fresh = !GetRunMark() || fGPS->TookNewGPSReport();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    fRow.clear();
    for (const GKDXSensor* sensor : sensors) {
        double value = nan;
        if (valid && fresh) {
            switch (sensor->GetChannelIndex()) {
            case 1:
                value = fGPS->GetGPSLatitude();
                break;
            case 2:
                value = fGPS->GetGPSLongitude();
                break;
            case 3:
                value = fGPS->GetGPSAltitude();
                break;
            case 4:
                value = fGPS->GetGPSSpeed();
                break;
            case 5:
                value = fGPS->GetGPSHeading();
                break;
            default:
                // The row keeps one value per input sensor, so that the columns stay in step.
                Assert(false, kSourceFile, "DoRetrieveData", __LINE__, L"DoRetrieveData");
                break;
            }
        }
        fRow.push_back(value);
    }
    DoProcessMultiplePoints(fRow, false, true);
    ++fSamples;
    SetRunMark(true);
    if (valid)
        return 0;
    // Without a location the collect thread ends; the run is stopped so that it does not go on
    // waiting for rows that never come.
    if (IsCollecting()) {
        Trace(L"The GPS receiver has no current location; the collection is stopped", kSourceFile,
              "DoRetrieveData", __LINE__);
        PostAsyncMessageNoData(kBrainObjectID, kMsgKDXStopCollection, kSourceFile, "DoRetrieveData",
                               __LINE__);
    }
    return -1;
}
