// The older interface's real-time digital handler: construction, the two-step stop, the small
// virtual answers, the channel tests and the configuration check of fast runs.
#include "collect/multichannel/GKDXCollectHandlerDigitalRT.h"

#include "collect/brain/GKDXBrain.h"
#include "collect/framework/GKDXRunningTime.h"
#include "collect/multichannel/GKDXMultiChannelQuery.h"
#include "collect/multichannel/GKDXTessaroSource.h"
#include "collect/sensors/GKDXSensor.h"
#include "collect/settings/GCollectionRecord.h"
#include "core/GTextUtils_Convert.h"
#include "core/GTextUtils_Resources.h"
#include "core/GUtils.h"
#include "core/OSThreads.h"
#include "devices/GTessaroCommon.h"

namespace {

// Photogates keep many events: the run's sample count does not bound them.
constexpr uint32_t kPhotogateSampleCount = 20000;
constexpr int32_t kPhotogateType = 7;
constexpr int32_t kCountingType = 10;
// The fastest time between samples with digital sensors on this interface.
constexpr double kFastestDigitalPeriod = 0.004;

} // namespace

// One override shared by all handlers of the class; it is atomic so a test can swap it while
// another thread reads it.
std::atomic<GKDXCollectHandlerDigitalRT::TickSecondsClock> GKDXCollectHandlerDigitalRT::sTickClock{nullptr};

GKDXCollectHandlerDigitalRT::GKDXCollectHandlerDigitalRT(GKDXSource* source)
    : GKDXCollectHandlerTessaro(source) {
    // The stream and both helper objects must exist before ResetDigitalState, which calls into
    // fDigitalQueries and fRunningTime without a null test.
    ResetInputStream(false, false);
    fRunningTime = std::make_unique<GKDXRunningTime>(FindKDXBrain());
    fDigitalQueries = std::make_unique<GKDXMultiChannelQuery>();
    ResetDigitalState();
}

GKDXCollectHandlerDigitalRT::~GKDXCollectHandlerDigitalRT() {
    // The worker reads the collectors, the queries and the running time: it ends before they go.
    // (Only this handler's worker: the source deleting its handler is being destroyed itself.)
    StopRetrievalThread();
}

GKDXCollectHandlerDigitalRT::TickSecondsClock
GKDXCollectHandlerDigitalRT::SetTickSecondsForTesting(TickSecondsClock clock) {
    return sTickClock.exchange(clock);
}

double GKDXCollectHandlerDigitalRT::TickSeconds() {
    // Loaded once into a local, so the null test and the call use the same pointer even if
    // SetTickSecondsForTesting swaps it in between.
    const TickSecondsClock clock = sTickClock.load();
    return clock != nullptr ? clock() : OSGetTickSeconds();
}

// Traced from a running state: the first true sets fStopping and leaves the base untouched, the
// second true reaches the base, and false clears both, so the next true counts as a first request
// again.
void GKDXCollectHandlerDigitalRT::SetCollectionDone(bool done) {
    if (!done) {
        fStopping = false;
        GKDXCollectHandlerTessaro::SetCollectionDone(false);
        return;
    }
    if (!fStopping) {
        fStopping = true;
        return;
    }
    GKDXCollectHandlerTessaro::SetCollectionDone(true);
}

// One photogate is enough to replace the base's count with 20000, even when analog sensors take
// part in the same run.
uint32_t GKDXCollectHandlerDigitalRT::GetNumSamples() const {
    return HasProbeType(kPhotogateType) ? kPhotogateSampleCount : GKDXCollectHandlerTessaro::GetNumSamples();
}

bool GKDXCollectHandlerDigitalRT::HasCountingSensors() const {
    return HasProbeType(kCountingType);
}

std::wstring GKDXCollectHandlerDigitalRT::CheckConfigForCollect(const GCollectionRecord& record) {
    return CheckDigitalConfigForCollect(record);
}

std::wstring GKDXCollectHandlerDigitalRT::CheckDigitalTimeBasedConfig(const GCollectionRecord& record) {
    if (HasOnlyDigitalProbes())
        return std::wstring();
    GKDXSource* source = GetSource();
    if (!Assert(dynamic_cast<GKDXTessaroSource*>(source) != nullptr, __FILE__, __func__, __LINE__,
                L"the digital handler's source is not an older interface"))
        return std::wstring();
    if (source->GetRealSamplePeriod(record) >= kFastestDigitalPeriod)
        return std::wstring();
    const wchar_t* key = HasProbeType(kPhotogateType) ? L"IDSX_DIGRT_ERROR_ANALOG_DIGITAL_TOO_FAST"
                                                      : L"IDSX_DIGRT_ERROR_DIGITAL_ONLY_TOO_FAST";
    // The 250 shown to the user is 1 / kFastestDigitalPeriod (1 / 0.004), written out as text;
    // change the two together. The text to be replaced is itself looked up by key.
    return ReplaceCountInString(GetStringByKey(key), GetStringByKey(L"IDSX_DIGRT_MAX_RATE_SUB"), L"250");
}

bool GKDXCollectHandlerDigitalRT::StartLiveReadouts() {
    if (!IsDeviceReadyForIO() || IsCollecting() || IsLive())
        return false;
    return GKDXCollectHandlerTessaro::StartLiveReadouts();
}

int32_t GKDXCollectHandlerDigitalRT::CountInputChannels() {
    return CountRecordValues() - (fNoAnalogOrMotion ? 0 : 1);
}

// The pointer refers into fCollectors and stays owned by the handler. Callers have to test for
// null, which is the answer for an index outside 0 to 6.
GKDXTessaroChannelCollector* GKDXCollectHandlerDigitalRT::GetChannelCollector(int32_t index) {
    if (!Assert(index >= 0 && index < kChannelCount, __FILE__, __func__, __LINE__,
                L"no such channel collector"))
        return nullptr;
    return &fCollectors[static_cast<size_t>(index)];
}

// Unlike GetChannelCollector, an index out of range is an ordinary false here, with no assertion.
bool GKDXCollectHandlerDigitalRT::IsRecordValueChannel(int32_t channel) {
    if (channel < 0 || channel >= kChannelCount)
        return false;
    const GKDXTessaroChannelCollector& collector = fCollectors[static_cast<size_t>(channel)];
    return GetTessaroOperationFlagA(collector.GetSensorType()) || collector.IsIgnoring();
}

int32_t GKDXCollectHandlerDigitalRT::CountRecordValues() {
    int32_t count = 0;
    for (const GKDXTessaroChannelCollector& collector : fCollectors)
        if (collector.GetSensorType() != 0 && IsRecordValueChannel(collector.GetChannelID()))
            ++count;
    // Stands for channel 1, which PrepareForStart sets up with an operation of its own when no
    // analog or motion sensor is there for the loop to count.
    if (fNoAnalogOrMotion)
        ++count;
    // In this case ChannelPrepareToCollect has set the time collector's type to 0, so the loop
    // passes over it and its value is added here.
    if (!fTimeColumnChannels)
        ++count;
    return count;
}

bool GKDXCollectHandlerDigitalRT::FindDigitalEventChannelIndex(int32_t* channel) {
    if (!Assert(channel != nullptr, __FILE__, __func__, __LINE__, L"no place for the channel"))
        return false;
    const GKDXBrain* brain = FindKDXBrain();
    GKDXSource* source = GetSource();
    if (brain == nullptr || source == nullptr)
        return false;
    bool found = false;
    // The loop runs on after a match, so a later sensor overrides an earlier one. Without a match
    // *channel keeps the value the caller had in it.
    for (const GKDXSensor* sensor : brain->GetSensorPtrVector(GKDXBrain::kSensorsAll, source->GetID())) {
        if (IsNonRealTimeDigitalChannel(sensor->GetChannelIndex())) {
            *channel = sensor->GetChannelIndex();
            found = true;
        }
    }
    return found;
}

// Depends on fMode, so PrepareForStart stores the mode before its first call. The handler's own
// unit is used when there is no brain.
int32_t GKDXCollectHandlerDigitalRT::GetEventTimeUnit() const {
    if (fMode == 1 || fMode == 3)
        return 1;
    const GKDXBrain* brain = FindKDXBrain();
    return brain != nullptr ? brain->GetCollectionRecord().m_timeUnit : GetTimeUnit();
}

// Both sides come from TickSeconds, so a test clock has to be set before the run is prepared. The
// unarmed value -1.0 is never compared.
bool GKDXCollectHandlerDigitalRT::IsTimedStopDue() const {
    return fTimedStopArmed && TickSeconds() > fTimedStopTime;
}

// Uses the pointer stored by PrepareForStart instead of looking the brain up; before the first
// prepare it is null and the answer is false.
bool GKDXCollectHandlerDigitalRT::IsWaitingForTrigger() const {
    return fRunBrain != nullptr && fRunBrain->IsWaitingForTrigger();
}
