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
    : GKDXCollectHandler(source), m_GPS(source) {}

GKDXCollectHandlerGPSGarmin::~GKDXCollectHandlerGPSGarmin() {
    StopRetrievalThread();
}

uint32_t GKDXCollectHandlerGPSGarmin::GetClockMS() const {
    return OSGetTickCountMS();
}

int32_t GKDXCollectHandlerGPSGarmin::PrepareForStart() {
    // As for live readouts: the core's reports begin before its worker starts.
    return PrepareClockedRunOnOpenDevice(L"the receiver", [this] {
        if (Assert(m_GPS != nullptr, kSourceFile, "PrepareForStart", __LINE__, L"PrepareForStart"))
            m_GPS->GPSStartCollect();
    });
}

void GKDXCollectHandlerGPSGarmin::StartCollection() {
    if (GetSource() != nullptr && Assert(m_GPS != nullptr, kSourceFile, "StartCollection", __LINE__))
        if (GKDXGPSCore* core = m_GPS->GPSCore())
            core->RestartInputTimeout();
    GKDXCollectHandler::StartCollection();
}

void GKDXCollectHandlerGPSGarmin::StopCollection() {
    GKDXCollectHandler::StopCollection();
}

int32_t GKDXCollectHandlerGPSGarmin::WatchIdleConnection() {
    return m_GPS != nullptr ? m_GPS->WatchIdleConnection() : 0;
}

bool GKDXCollectHandlerGPSGarmin::StartLiveReadouts() {
    // The core's readouts begin before the worker that reads the core runs: the core is never
    // entered from two threads at once.
    if (Assert(m_GPS != nullptr, kSourceFile, "StartLiveReadouts", __LINE__))
        m_GPS->StartGPSLiveReadouts();
    return GKDXCollectHandler::StartLiveReadouts();
}

void GKDXCollectHandlerGPSGarmin::StopLiveReadouts() {
    GKDXCollectHandler::StopLiveReadouts();
    if (Assert(m_GPS != nullptr, kSourceFile, "StopLiveReadouts", __LINE__))
        m_GPS->StopGPSLiveReadouts();
}

int32_t GKDXCollectHandlerGPSGarmin::DoRetrieveData() {
    const uint32_t now = GetClockMS();
    if (!GetRunMark()) {
        // The run's first pass samples at once.
        m_runStartMS = now;
        m_samples = 0;
    } else {
        // Unsigned: the clock may wrap during a run.
        const double elapsed = static_cast<uint32_t>(now - m_runStartMS) / 1000.0;
        if (elapsed < static_cast<double>(m_samples) * GetRealDeltaTOfRun())
            return 0;
    }
    const std::vector<GKDXSensor*>& sensors = GetInputSensors();
    if (!Assert(m_GPS != nullptr, kSourceFile, "DoRetrieveData", __LINE__, L"DoRetrieveData"))
        return -1;
    Assert(sensors.size() == kInputSensors, kSourceFile, "DoRetrieveData", __LINE__, L"DoRetrieveData");

    const bool valid = m_GPS->UpdateGPSLocation();
    // A sample with nothing new from the receiver since the one before (it fell silent, its port
    // went away) gets no values: its last fix is in the run already, and taking it again would stand
    // for a report it never sent. The run's first sample takes the fix the receiver has.
    const bool fresh = !GetRunMark() || m_GPS->TookNewGPSReport();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    m_row.clear();
    for (const GKDXSensor* sensor : sensors) {
        double value = nan;
        if (valid && fresh) {
            switch (sensor->GetChannelIndex()) {
            case 1:
                value = m_GPS->GetGPSLatitude();
                break;
            case 2:
                value = m_GPS->GetGPSLongitude();
                break;
            case 3:
                value = m_GPS->GetGPSAltitude();
                break;
            case 4:
                value = m_GPS->GetGPSSpeed();
                break;
            case 5:
                value = m_GPS->GetGPSHeading();
                break;
            default:
                // The row keeps one value per input sensor, so that the columns stay in step.
                Assert(false, kSourceFile, "DoRetrieveData", __LINE__, L"DoRetrieveData");
                break;
            }
        }
        m_row.push_back(value);
    }
    DoProcessMultiplePoints(m_row, false, true);
    ++m_samples;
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
