// The older interface's non-real-time handler: the configuration check, preparing a run and its
// sampling command, the worker's fetch and hand-over, and the repeat requests.
#include "collect/multichannel/GKDXCollectHandlerNRT.h"

#include "collect/brain/GKDXBrain.h"
#include "collect/multichannel/GKDXTessaroNRTBinaryInputStream.h"
#include "collect/multichannel/GKDXTessaroNRTMultiQuery.h"
#include "collect/multichannel/GKDXTessaroSource.h"
#include "collect/sensors/GKDXSensor.h"
#include "collect/settings/GCollectionRecord.h"
#include "core/GTextUtils_Resources.h"
#include "core/GTimeUtils.h"
#include "core/GUtils.h"
#include "core/OSServices.h"
#include "core/OSThreads.h"
#include "devices/GDeviceIO.h"
#include "devices/GTessaroCommon.h"

#include <cmath>
#include <limits>

namespace {

// Records a run that the interface stores itself and hands over afterwards. PrepareForStart works
// out the sample count and the sampling command, builds the query and starts the worker last. The
// worker's DoRetrieveData sends the command once, lets the query fill fRows, and FinishRetrieval
// turns the complete columns into times and calibrated values in the shared buffers. For a repeat,
// RepeatStop and RepeatStart1 raise a request and wait for it to be taken up, while
// DoThreadRestart prepares a new query and command with the counts of the first run.
const char* const kNRTFile = "GKDXCollectHandlerNRT";
constexpr int32_t kFinishLockRetries = 100;
constexpr int32_t kRepeatPollMS = 10;
constexpr uint32_t kRepeatWaitMS = 3000;
// Times this close to 0 are rounding noise of i * dt + t0.
constexpr double kZeroTime = 1.1e-99;
// Trigger direction codes of the sampling command.
constexpr int32_t kRisingCode = 3;
constexpr int32_t kFallingCode = 2;

} // namespace

GKDXCollectHandlerNRT::GKDXCollectHandlerNRT(GKDXSource* source) : GKDXCollectHandlerTessaro(source) {}

GKDXCollectHandlerNRT::~GKDXCollectHandlerNRT() {
    // The worker uses the query and the rows: it ends before they go.
    StopRetrievalThread();
}

// Returns a message only for a time-based run with both the trigger and the fast start switched
// on; otherwise the text is empty.
std::wstring GKDXCollectHandlerNRT::CheckConfigForCollect(const GCollectionRecord& record) {
    if (record.m_collectionMode == GCollectionRecord::kModeTime && record.m_bTriggerEnabled &&
        record.m_bKDXFastStart)
        return GetStringByKey(L"IDSX_CANT_NRT_WITH_KEYBOARD_TRIGGER");
    return std::wstring();
}

void GKDXCollectHandlerNRT::MakeQuery(double deltaT) {
    int32_t factor = 0;
    const bool undersample = GetMotionUndersampleFactor(deltaT, &factor);
    // Destroys the old query before the new one is built; assigning alone would leave two queries
    // on the same source for a moment.
    fQuery.reset();
    fQuery = std::make_unique<GKDXTessaroNRTMultiQuery>(GetSource(), true);
    if (undersample)
        ConfigureStreamForCrashMode(dynamic_cast<GKDXTessaroBinaryInputStream*>(fQuery->GetInputStream()),
                                    factor);
}

int32_t GKDXCollectHandlerNRT::PrepareForStart() {
    // A run that cannot be recorded is not reported ready.
    GKDXTessaroSource* tessaro = nullptr;
    GKDXBrain* brain = nullptr;
    if (PrepareTessaroRun(kNRTFile, tessaro, brain) != 0)
        return -1;
    GKDXSource* source = tessaro;
    fSensorCount =
        static_cast<uint32_t>(brain->GetSensorPtrVector(GKDXBrain::kSensorsInput, source->GetID()).size());
    const GCollectionRecord& record = brain->GetCollectionRecord();
    const double period = source->GetRealSamplePeriod(record);
    // The settings are outside input: the count is checked before it becomes an integer, and the
    // interface stores at most kMaxSamples a channel.
    const double wanted = std::floor(record.m_maxDuration / period + 0.5);
    // A period of zero gives an infinite or undefined quotient, which counts as no samples here
    // rather than reaching the integer cast. Otherwise the quotient is rounded to the nearest
    // whole number: 2 s at 0.02 s gives 100.
    double samples = std::isfinite(wanted) && wanted > 0.0 ? wanted : 0.0;
    // The sample at the start comes on top of the intervals, so 100 intervals make 101 samples.
    if (record.m_bSampleAtZero || record.m_bTriggerEnabled)
        samples += 1.0;
    if (samples > kMaxSamples) {
        Trace(L"A stored run of " + std::to_wstring(samples) + L" samples is cut to what the interface holds",
              kNRTFile, "PrepareForStart", __LINE__);
        samples = kMaxSamples;
    }
    fSampleCount = static_cast<uint32_t>(samples);
    // Holds unless a sensor trigger is set up below, which replaces it with a count scaled to
    // fSampleCount.
    fPretriggerPoints = record.m_triggerRecord.m_preTriggerData;
    tessaro->SendBareCommand();
    int32_t factor = 0;
    if (GetMotionUndersampleFactor(period, &factor))
        SetMotionDetectorUndersample(factor);

    fPendingCommand.clear();
    const GTriggerRecord& trigger = record.m_triggerRecord;
    // Only a trigger on a channel of this very source can go into the sampling command.
    if (record.m_bTriggerEnabled && !record.m_bKDXFastStart &&
        trigger.m_triggerSourceID == static_cast<int32_t>(source->GetID())) {
        GKDXSensor* sensor = brain->GetSensorForChannelIndex(source->GetID(), trigger.m_triggerChannel);
        if (sensor == nullptr) {
            Trace(L"The trigger channel has no sensor; the run is not triggered", kNRTFile, "PrepareForStart",
                  __LINE__);
        } else {
            bool rising = trigger.m_triggerType == 1;
            // The interface compares raw readings. Where the calibration falls as the reading
            // rises, a rising value is a falling reading, so the direction is turned round and the
            // level is converted back to raw as well.
            if (!sensor->IsCalibrationIncreasing())
                rising = !rising;
            const double level = sensor->UnCalibrateValue(trigger.m_triggerValue);
            // The pre-trigger share is taken from the configured sample count and applied to the
            // actual one: 10 of 200 is 5 percent, and of 101 samples that is 5 points, rounded
            // down. A configured count of zero gives no pre-trigger points.
            const double percent = record.m_numSamples > 0 ? static_cast<double>(trigger.m_preTriggerData) *
                                                                 100.0 / record.m_numSamples
                                                           : 0.0;
            const double points = std::floor(static_cast<double>(fSampleCount) * percent / 100.0);
            fPretriggerPoints =
                points > 0.0 ? static_cast<uint32_t>(std::min<double>(points, fSampleCount)) : 0;
            fPendingCommand = MakeTriggeredSamplingCommand(period, static_cast<int32_t>(fSampleCount),
                                                           rising ? kRisingCode : kFallingCode,
                                                           sensor->GetChannelIndex(), level, percent, false);
        }
    }
    // Covers both a run without a sensor trigger and one whose trigger channel has no sensor.
    if (fPendingCommand.empty())
        fPendingCommand = MakeSamplingCommand(period, static_cast<int32_t>(fSampleCount));

    SetRealTimeBetweenSamples(period);
    fRows.clear();
    MakeQuery(period);
    EnterRealTimeBinaryMode(static_cast<int32_t>(fSampleCount));
    if (GDeviceIO* device = source->GetDeviceIO())
        device->ClearIO();
    // Comes last because the worker uses fQuery, fRows and fPendingCommand, which must be complete
    // before it runs.
    return StartRetrievalThread(false) ? 0 : -1;
}

void GKDXCollectHandlerNRT::StopCollection() {
    GKDXCollectHandlerTessaro::StopCollection();
    // Dropped only after the base class has stopped the run, since the worker fetches through this
    // query.
    fQuery.reset();
}

int32_t GKDXCollectHandlerNRT::DoRetrieveData() {
    GKDXSource* source = GetSource();
    if (source == nullptr || !IsDeviceReadyForIO() || fQuery == nullptr)
        return 0;
    // A waiting command marks a run that has not begun. Clearing it after sending makes later
    // passes only poll, and DoThreadRestart begins a repeat by filling it again.
    if (!fPendingCommand.empty()) {
        source->KDXCommandToInterface(fPendingCommand, 0);
        // The query gets the address of fRows and fills it over later passes, so the handler
        // leaves the rows alone until all columns are done.
        fQuery->Start(fSensorCount, fSampleCount, &fRows);
        fPendingCommand.clear();
    }
    ProcessStreamRecords();
    return FinishRetrieval();
}

int32_t GKDXCollectHandlerNRT::ProcessStreamRecords() {
    if (fQuery != nullptr)
        fQuery->DataReady();
    return 0;
}

int32_t GKDXCollectHandlerNRT::FinishRetrieval() {
    // Returns without effect until every sensor's column is in. The test for empty rows also makes
    // the hand-over happen once, since fRows is cleared at the end.
    if (fQuery == nullptr || fQuery->GetColumnsDone() < fSensorCount || fRows.empty())
        return 0;
    GKDXSource* source = GetSource();
    const GKDXBrain* brain = FindKDXBrain();
    if (source == nullptr || brain == nullptr) {
        Assert(false, kNRTFile, "FinishRetrieval", __LINE__, L"A source in a brain");
        return 0;
    }
    const double dt = GetRealDeltaT();
    const SHandlerRunSettings& run = GetRunSettings();
    // Time of the first sample: one period after the start, or 0 when a sample is taken at the
    // start. With a sensor trigger, time 0 is the trigger: 5 pre-trigger points at 0.1 s start the
    // run at -0.5, and sample 5 falls on 0. The trigger overrides the other two.
    double t0 = dt;
    if (run.m_sampleAtZero)
        t0 = 0.0;
    if (run.m_triggerOn && !run.m_keyboardTrigger)
        t0 = -dt * static_cast<double>(fPretriggerPoints);
    const auto stamp = [&](double seconds) {
        if (std::fabs(seconds) < kZeroTime)
            seconds = 0.0;
        return ConvertSecondsToTimeUnits(seconds, GetTimeUnit());
    };
    std::vector<double> times(static_cast<size_t>(fSampleCount) + 1, 0.0);
    for (uint32_t i = 0; i < fSampleCount; ++i)
        times[i] = stamp(static_cast<double>(i) * dt + t0);
    // The row after the run, blank in every channel, closes the run's line.
    times[fSampleCount] = stamp(static_cast<double>(fSampleCount + 1) * dt + t0);

    // On failure fRows is still untouched, so a later call can hand over the same run.
    if (!LockSharedData(kFinishLockRetries))
        return -1;
    size_t column = 0;
    for (SSharedColumnData& buffer : GetSharedData()) {
        if (buffer.m_channel == 0) {
            buffer.m_values = times;
            continue;
        }
        GKDXSensor* sensor = brain->GetSensorForChannelIndex(source->GetID(), buffer.m_channel);
        // Counts up even when the buffer's sensor is missing, so that the buffers after it still
        // meet their own columns. The fetched columns are taken to be in the order of the buffers.
        const size_t k = column++;
        if (sensor == nullptr || k >= fRows.size()) {
            Assert(false, kNRTFile, "FinishRetrieval", __LINE__,
                   L"A fetched column for each sensor's buffer");
            continue;
        }
        // The whole run replaces what the buffer held, unlike the real-time handlers, which
        // append.
        buffer.m_values.clear();
        buffer.m_values.reserve(fRows[k].size() + 1);
        for (double value : fRows[k])
            buffer.m_values.push_back(sensor->CalibrateValue(value));
        // The blank partner of the extra time at the end of the time column.
        buffer.m_values.push_back(std::numeric_limits<double>::quiet_NaN());
    }
    fRows.clear();
    UnlockSharedData();
    return 0;
}

void GKDXCollectHandlerNRT::DoThreadRestart() {
    GKDXSource* source = GetSource();
    if (source == nullptr) {
        Assert(false, kNRTFile, "DoThreadRestart", __LINE__, L"A source");
        return;
    }
    const double dt = GetRealDeltaT();
    int32_t factor = 0;
    if (GetMotionUndersampleFactor(dt, &factor))
        SetMotionDetectorUndersample(factor);
    MakeQuery(dt);
    EnterRealTimeBinaryMode(static_cast<int32_t>(fSampleCount));
    // Clears the device before the command is set, so that the new query starts without input left
    // from the previous run.
    if (GDeviceIO* device = source->GetDeviceIO())
        device->ClearIO();
    // The interface repeats the run it was set up for.
    fPendingCommand = MakeTessaroCommand({3.0, -1.0});
}

// Polls until the given request flag is no longer set. The flag is tested before the clock, so a
// request already taken up returns at once.
bool GKDXCollectHandlerNRT::WaitForWorker(bool (GKDXCollectHandler::*pending)() const) {
    const uint32_t start = OSGetTickCountMS();
    while ((this->*pending)()) {
        // The unsigned difference stays right when the tick counter wraps: from 0xFFFFFFF0 to 0x10
        // is 32 ms.
        if (static_cast<uint32_t>(OSGetTickCountMS() - start) > kRepeatWaitMS)
            return false;
        OSSleepMilliseconds(kRepeatPollMS);
    }
    return true;
}

// Asks the worker to stop and waits for the request to be taken up. The caller is not told of a
// timeout, unlike in RepeatStart1, which returns -1.
void GKDXCollectHandlerNRT::RepeatStop() {
    if (GetThread() == nullptr) {
        Assert(false, kNRTFile, "RepeatStop", __LINE__, L"A worker");
        return;
    }
    SetThreadStop();
    if (!WaitForWorker(&GKDXCollectHandler::IsThreadStop))
        Trace(L"Hung in RepeatStop!", kNRTFile, "RepeatStop", __LINE__);
}

int32_t GKDXCollectHandlerNRT::RepeatStart1() {
    if (GetThread() == nullptr) {
        Assert(false, kNRTFile, "RepeatStart1", __LINE__, L"A worker");
        return -1;
    }
    SetThreadStart();
    if (!WaitForWorker(&GKDXCollectHandler::IsThreadStart)) {
        Trace(L"Hung in RepeatStart!", kNRTFile, "RepeatStart1", __LINE__);
        return -1;
    }
    return 0;
}

// Nothing remains for a second step: the worker sends the repeat command itself in DoRetrieveData.
void GKDXCollectHandlerNRT::RepeatStart2() {}
