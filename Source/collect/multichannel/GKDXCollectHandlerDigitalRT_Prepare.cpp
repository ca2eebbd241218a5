// The older interface's real-time digital handler: resetting, preparing the channels, the queries and
// the stream for a run, and starting it.
#include "collect/multichannel/GKDXCollectHandlerDigitalRT.h"

#include "collect/brain/GKDXBrain.h"
#include "collect/framework/GKDXRunningTime.h"
#include "collect/multichannel/GKDXMultiChannelQuery.h"
#include "collect/multichannel/GKDXTessaroBinaryInputStream.h"
#include "collect/multichannel/GKDXTessaroDigitalQuery.h"
#include "collect/multichannel/GKDXTessaroSource.h"
#include "collect/sensors/GKDXSensor.h"
#include "collect/sensors/KDXSensorIDNames.h"
#include "collect/settings/GCollectionRecord.h"
#include "core/GKRXData.h"
#include "core/GObjectRegistry.h"
#include "core/GStdObject.h"
#include "core/GTimeUtils.h"
#include "core/GUtils.h"
#include "core/OSServices.h"
#include "data/GColumn.h"
#include "devices/GDeviceIO.h"
#include "devices/GTessaroCommon.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr int32_t kMotionType = 6;
// The handler's other source file defines the photogate and counting types again for itself; the
// values must stay equal.
constexpr int32_t kPhotogateType = 7;
constexpr int32_t kCountingType = 10;
// GetEventTimeUnit tests this mode as a literal 3, so a change here has to be made there too.
constexpr int32_t kDigitalEventsMode = 3;
// Digital sensors only: the interface is read by queries; its records come this seldom.
constexpr double kDigitalOnlyPeriod = 15000.0;
// Two records per second, below both binary rates, so a digital-events run stays in text mode
// unless a motion sensor or a purely digital set-up asks for binary.
constexpr double kDigitalEventsPeriod = 0.5;
// Binary records above these rates (per second).
constexpr double kBinaryRateWithQueries = 10.0;
constexpr double kBinaryRate = 25.0;
// A time-based run of digital sensors only ends by the clock, this long after its length.
constexpr double kTimedStopMargin = 0.0000001 + 2.0;
// Channel 1's operation when no analog or motion sensor takes part.
constexpr int32_t kNoAnalogChannelOperation = 14;
constexpr int32_t kStartCommandPauseMS = 10;
// Interfaces older than this report the first digital channel's times late with two photogates.
constexpr double kPhotogateTimingFixedVersion = 6.063;
constexpr double kPhotogateTimeCorrection = -0.0058;

bool IsEventsCollectionModeOf(int32_t mode) {
    return mode == GCollectionRecord::kModeEventsWithEntry ||
           mode == GCollectionRecord::kModeSelectedEvents || mode == kDigitalEventsMode;
}

} // namespace

// Leaves fMode, fChannelOrder and the timed stop alone; PrepareForStart sets these itself. The
// probe tests of the base decide fTimeColumnChannels and fNoAnalogOrMotion, which
// CountRecordValues relies on later.
void GKDXCollectHandlerDigitalRT::ResetDigitalState() {
    fRecordSize = 0;
    fRecordSizeAtStart = 0;
    fEventsMode = false;
    fQueriesHeldToStop = false;
    fDiscardFirstRecord = false;
    fFirstRecordSeen = false;
    fTimeColumnChannels = CollectsNonPhotogateProbes();
    fDigitalQueries->Clear();
    fRunningTime->Reset(HasOnlyDigitalProbes());
    if (GKDXInputStream* stream = GetInputStream())
        stream->Reset();
    fNoAnalogOrMotion = HasNoAnalogOrMotionProbes();
    for (GKDXTessaroChannelCollector& collector : fCollectors)
        collector.Clear();
}

// The collectors must have their sensors attached by now, since the assertion looks at the type of
// the channel found.
void GKDXCollectHandlerDigitalRT::SetupForDigitalEventMode() {
    FindDigitalEventChannelIndex(&fDigitalEventChannel);
    const GKDXTessaroChannelCollector* collector = GetChannelCollector(fDigitalEventChannel);
    Assert(collector != nullptr && collector->GetSensorType() != 0, __FILE__, __func__, __LINE__,
           L"the digital-event channel has no sensor");
    fDigitalEventTimes.clear();
    fDigitalEventValues.clear();
}

void GKDXCollectHandlerDigitalRT::SetupCollectionFlags() {
    fEventsMode = IsEventsCollectionModeOf(fMode);
    fPhotogatesPresent = HasProbeType(kPhotogateType);
    // Looks at input sensors, whereas the queries themselves are added for all sensors of the
    // source. PrepareForStart uses the flag to choose the lower binary rate.
    fDigitalChannelByQuery = false;
    const GKDXBrain* brain = FindKDXBrain();
    if (brain != nullptr && GetSource() != nullptr)
        for (const GKDXSensor* sensor :
             brain->GetSensorPtrVector(GKDXBrain::kSensorsInput, GetSource()->GetID()))
            if (IsNonRealTimeDigitalChannel(sensor->GetChannelIndex()))
                fDigitalChannelByQuery = true;
    fFirstRecordSeen = false;
    if (fMode == kDigitalEventsMode)
        SetupForDigitalEventMode();
    // Channel 1 still takes a place in the record in this case, so its values have to be passed
    // over. Ignoring also makes IsRecordValueChannel true for it.
    if (fNoAnalogOrMotion)
        fCollectors[1].SetIgnore(true);
    // The first two arguments are opposites: false and true in digital-events mode, true and false
    // in the others.
    for (GKDXTessaroChannelCollector& collector : fCollectors)
        collector.ResetForCollect(fMode != kDigitalEventsMode, fMode == kDigitalEventsMode, false);
}

// Expects fDiscardFirstRecord, fEventsMode and the last time to be settled already, because the
// collector's drop count and the run's start and limit are taken from them.
void GKDXCollectHandlerDigitalRT::ChannelPrepareToCollect(int32_t channel) {
    GKDXTessaroChannelCollector* collector = GetChannelCollector(channel);
    if (collector == nullptr)
        return;
    if (collector->GetSensorType() != 0)
        collector->ResetForCollect(fMode != kDigitalEventsMode, fMode == kDigitalEventsMode, false);
    auto* tessaro = dynamic_cast<GKDXTessaroSource*>(GetSource());
    // A probe channel without a sensor is cleared through the source, and the method then ends at
    // the type test below.
    if (tessaro != nullptr && IsTessaroProbeChannel(channel) && collector->GetSensorType() == 0)
        tessaro->ClearChannel(channel, false);
    const int32_t type = collector->GetSensorType();
    if (type == 0)
        return;
    if (fDiscardFirstRecord && GetTessaroOperationFlagC(type))
        collector->SetReadingsToDrop(1);
    GKDXSensor* sensor = collector->GetSensor();
    // The time channel has no sensor, so it sets up the running time instead. A run continued at
    // 12 s with a length of 10 s starts at 12 and gets the limit 22; a negative last time counts
    // as 0. Event modes get neither start nor limit.
    if (type == GKDXTessaroChannelCollector::kTimeCollectorType) {
        fRunningTime->Reset(HasOnlyDigitalProbes());
        if (!fEventsMode) {
            const double start = std::max(GetLastTime(), 0.0);
            fRunningTime->SetRunningTime(start);
            const GKDXBrain* brain = FindKDXBrain();
            if (brain != nullptr)
                fRunningTime->SetTimeLimit(start + brain->GetCollectionRecord().m_maxDuration);
        }
        // The time still travels in the record; CountRecordValues adds it separately once the type
        // is 0.
        if (!fTimeColumnChannels)
            collector->SetSensorType(0);
    } else if (GetSource() != nullptr && sensor != nullptr) {
        GetSource()->SetupSensor(sensor);
    }
    // The count goes on from the cells already filled: with 8 valid cells in the sensor's first
    // column the collector starts at 8, with an empty column at 0.
    if (sensor != nullptr && sensor->GetSensorIDName() == kSensorIDDropCounter) {
        const std::vector<uint32_t> columns = sensor->GetColumnIDs();
        auto* column = columns.empty() ? nullptr : dynamic_cast<GColumn*>(GetObjectByID(columns.front()));
        if (Assert(column != nullptr, __FILE__, __func__, __LINE__, L"the drop counter's column is missing"))
            collector->SetEventCount(column->GetNumValidCells());
    }
    // Applies to the first digital port alone, and only with exactly two photogates. Status value
    // 0 is compared as the version: 6.05 gets the offset, 6.063 does not.
    if (channel == 5 && type == kPhotogateType && GetProbeTypeCount(kPhotogateType) == 2 &&
        tessaro != nullptr && tessaro->GetLastStatusValue(0) < kPhotogateTimingFixedVersion)
        collector->SetTimeOffset(kPhotogateTimeCorrection);
}

// The type decides whether a channel is queried at all, so the collectors must be attached first.
// Channels that fail the test are skipped silently, and the list takes ownership of the new query.
void GKDXCollectHandlerDigitalRT::AddDigitalQuery(int32_t channel) {
    const GKDXTessaroChannelCollector* collector = GetChannelCollector(channel);
    if (collector == nullptr || !GetTessaroOperationFlagB(collector->GetSensorType()))
        return;
    fDigitalQueries->Add(std::make_unique<GKDXTessaroDigitalQuery>(
        channel, GetTessaroOperationFlagD(collector->GetSensorType())));
}

// Returns 0 once the worker is started and -1 on any failure. The order matters: collectors are
// attached first, then the flags are set, then the stream mode is chosen from them, then the
// channels are prepared and counted, and the worker comes last.
int32_t GKDXCollectHandlerDigitalRT::PrepareForStart() {
    if (GKDXCollectHandlerTessaro::PrepareForStart() != 0)
        return -1;
    GKDXBrain* brain = FindKDXBrain();
    GKDXSource* source = GetSource();
    if (brain == nullptr || source == nullptr)
        return -1;
    fRunBrain = brain;
    const GCollectionRecord& record = brain->GetCollectionRecord();
    // Stored before anything below asks for the event time unit or the collection flags, which
    // both depend on it.
    fMode = record.m_collectionMode;
    fContinuous = record.m_bContinuous;
    // The base drops the first row of a run without a sample at zero; this handler drops the whole
    // first record itself (below), which would lose a second one.
    if (!record.m_bSampleAtZero && !record.m_bTriggerEnabled && fMode == GCollectionRecord::kModeTime &&
        GetRowsToDiscard() > 0)
        SetRowsToDiscard(GetRowsToDiscard() - 1);
    ResetDigitalState();
    for (GKDXTessaroChannelCollector& collector : fCollectors)
        collector.Clear();

    // Each input sensor's collector, with its record of the shared data.
    const std::vector<GKDXSensor*> inputs =
        brain->GetSensorPtrVector(GKDXBrain::kSensorsInput, source->GetID());
    // The collectors are given pointers to elements of this vector, so it must not be reallocated
    // while they use them.
    std::vector<SSharedColumnData>& shared = GetSharedData();
    const size_t timeRecords = CollectsTime() ? 1 : 0;
    fInputChannels.clear();
    fPhotogateCount = 0;
    for (size_t i = 0; i < inputs.size(); ++i) {
        GKDXSensor* sensor = inputs[i];
        // Added even when the channel has no collector, so that position i here still means input
        // sensor i.
        fInputChannels.push_back(sensor->GetChannelIndex());
        GKDXTessaroChannelCollector* collector = GetChannelCollector(sensor->GetChannelIndex());
        if (collector == nullptr)
            continue;
        collector->AttachSensor(sensor);
        // The time record, if there is one, comes first: the second input sensor (i = 1) uses
        // shared record 2 with time and record 1 without.
        const size_t k = i + timeRecords;
        if (!Assert(k < shared.size(), __FILE__, __func__, __LINE__, L"no shared data for an input sensor"))
            continue;
        collector->SetTimeUnit(GetEventTimeUnit());
        collector->SetValueColumn(&shared[k]);
        // These sensors also get shared record 0, for the times of their events. A photogate has
        // to match by both type and name, a drop counter by name alone.
        if ((sensor->GetSensorType() == kPhotogateType && sensor->GetSensorIDName() == kSensorIDPhotogate) ||
            sensor->GetSensorIDName() == kSensorIDDropCounter)
            collector->SetTimeColumn(shared.empty() ? nullptr : &shared[0]);
    }
    fBlockConverterSensor = nullptr;
    // Runs after the collectors are attached, because the converter sensor is chosen by its
    // collector's type. Photogates are counted among all sensors, not just the inputs.
    for (GKDXSensor* sensor : brain->GetSensorPtrVector(GKDXBrain::kSensorsAll, source->GetID())) {
        if (sensor->GetSensorType() == kPhotogateType)
            ++fPhotogateCount;
        const int32_t channel = sensor->GetChannelIndex();
        if (fBlockConverterSensor == nullptr && channel >= 0 && channel < kChannelCount &&
            GetTessaroOperationFlagB(fCollectors[static_cast<size_t>(channel)].GetSensorType()))
            fBlockConverterSensor = sensor;
    }
    if (CollectsTime() && !shared.empty()) {
        // No sensor stands behind collector 0, so its type is set by hand; a type other than 0 is
        // what gets it prepared in the channel loop below.
        fCollectors[0].SetSensorType(GKDXTessaroChannelCollector::kTimeCollectorType);
        fCollectors[0].SetTimeUnit(GetEventTimeUnit());
        fCollectors[0].SetValueColumn(&shared[0]);
    }
    // The record's values come in channel order; the sensors' values go out in the brain's order.
    for (int32_t c = 0; c < kChannelCount; ++c)
        fChannelOrder[static_cast<size_t>(c)] = c;
    // Sorts by swapping entries. Inputs on channels 3, 1, 2 in the brain's order swap entries 3
    // and 1, then 3 and 2, which leaves entries 1, 2, 3 holding 3, 1, 2.
    for (size_t i = 0; i < inputs.size(); ++i)
        for (size_t j = i + 1; j < inputs.size(); ++j) {
            const int32_t a = inputs[i]->GetChannelIndex();
            const int32_t b = inputs[j]->GetChannelIndex();
            // With a above b, testing a against the upper end and b against the lower keeps both
            // indices inside the array.
            if (a > b && a < kChannelCount && b >= 0)
                std::swap(fChannelOrder[static_cast<size_t>(a)], fChannelOrder[static_cast<size_t>(b)]);
        }

    GDeviceIO* device = source->GetDeviceIO();
    Assert(device != nullptr && GetInputStream() != nullptr, __FILE__, __func__, __LINE__,
           L"the digital handler needs a device and a stream");
    // Leaves before this method sends its own commands to the interface or changes the run
    // settings.
    if (source->GetPortType() == -1 || device == nullptr || !device->IsOpen() || IsCollecting())
        return -1;
    auto* tessaro = dynamic_cast<GKDXTessaroSource*>(source);

    // The unit is written back so that the base works in the same unit the collectors were given.
    SHandlerRunSettings run = GetRunSettings();
    run.m_timeUnit = GetEventTimeUnit();
    SetRunSettings(run);
    fPhotogateCleanupPending = true;
    ClearSharedData();
    SetupTriggerInfo();
    if (tessaro != nullptr)
        tessaro->SendBareCommand();
    device->ClearIO();

    SetupCollectionFlags();
    const bool onlyDigital = HasOnlyDigitalProbes();
    // Waiting for a trigger takes precedence and keeps the first record; otherwise digital-only
    // and counting runs drop it whatever the settings say. The event-mode branch for counting
    // sensors below sets the flag again, even while waiting for a trigger.
    fDiscardFirstRecord = !record.m_bSampleAtZero || record.m_bOversampling;
    if (brain->IsWaitingForTrigger())
        fDiscardFirstRecord = false;
    else if (onlyDigital || HasProbeType(kCountingType))
        fDiscardFirstRecord = true;

    double period = 0.0;
    // The order of the cases counts: a digital-events run with digital sensors only takes the long
    // period here, not the half second of the next case.
    if (onlyDigital) {
        period = kDigitalOnlyPeriod;
    } else if (fMode == kDigitalEventsMode) {
        period = kDigitalEventsPeriod;
    } else if (fEventsMode && HasProbeType(kCountingType)) {
        // The counting interval is kept in its own unit.
        period = ConvertTimeToSeconds(record.m_radiationInterval, record.m_radiationIntervalTimeUnit);
        fDiscardFirstRecord = true;
    } else {
        period = source->GetRealSamplePeriod(record);
    }
    // A period of 0 gives rate 0 instead of a division by zero. At 0.05 s the rate is 20: above
    // 10, so binary when an input is read by query, but below 25, so text otherwise.
    const double rate = period > 0.0 ? 1.0 / period : 0.0;
    const bool binary = rate > (fDigitalChannelByQuery ? kBinaryRateWithQueries : kBinaryRate) ||
                        onlyDigital || HasProbeType(kMotionType);
    // Three outcomes: digital sensors alone are queried throughout the run, a binary run with
    // other sensors keeps its queries for the stop, and a text run does neither.
    fQueriesHeldToStop = binary && !onlyDigital;
    fQueryMode = onlyDigital;
    fQueryBlockMode = fQueryMode || fQueriesHeldToStop;

    ResetInputStream(binary, fQueryMode);
    SendDeviceMessage(kMsgDeviceIOSubPacketMode, nullptr);
    bool textMode = !binary;
    SendDeviceMessage(kMsgDeviceIOModeFlag, &textMode);

    fDigitalQueries->Clear();
    for (const GKDXSensor* sensor : brain->GetSensorPtrVector(GKDXBrain::kSensorsAll, source->GetID()))
        if (IsNonRealTimeDigitalChannel(sensor->GetChannelIndex()))
            AddDigitalQuery(sensor->GetChannelIndex());
    fDigitalQueries->ResetAll();
    fRunningTime->Reset(onlyDigital);

    // The channels' running time starts where this run starts (a continued run at its elapsed time).
    SetLastTime(GetStartTime());
    // Follows the setting of fDiscardFirstRecord and of the last time, both of which the channels
    // read.
    for (int32_t c = 0; c < kChannelCount; ++c)
        if (fCollectors[static_cast<size_t>(c)].GetSensorType() != 0)
            ChannelPrepareToCollect(c);

    // Records 15000 s apart cannot end such a run, so the clock does. A length of 10 s with no
    // pre-trigger time is due just over 12 s from this point; 2 s of pre-trigger time shorten that
    // to 10 s.
    fTimedStopArmed = fMode == GCollectionRecord::kModeTime && onlyDigital;
    fTimedStopTime = fTimedStopArmed ? TickSeconds() + (record.m_maxDuration - brain->GetPreTriggerTime()) +
                                           kTimedStopMargin
                                     : -1.0;

    // Counted after the channel loop, which may have set the time collector's type to 0; the query
    // answers are given the same size.
    fRecordSize = CountRecordValues();
    fRecordSizeAtStart = fRecordSize;
    if (fNoAnalogOrMotion)
        source->KDXCommandToInterface(MakeChannelSetupCommand(1, kNoAnalogChannelOperation), 0);
    fDigitalQueries->SetAnswerSize(fRecordSize);

    // Changes just the period sent with the start command; the choice between binary and text was
    // made with the earlier value.
    if (fMode == GCollectionRecord::kModeEventsWithEntry || fMode == GCollectionRecord::kModeSelectedEvents)
        period = source->GetEventsWithEntryDelta();
    // Filled here but not sent: StartCollection queues it. Assigning a new object first drops what
    // an earlier run left in it.
    fStartCommand = SDeferredCommand();
    fStartCommand.m_kind = kDeferredTessaroSampling;
    fStartCommand.m_timeoutMS = kStartCommandPauseMS;
    fStartCommand.m_realDeltaT = period;

    if (binary) {
        if (fQueryMode) {
            LeaveQueryBlockMode();
        } else {
            // The stream is told the layout of the records before the interface is switched to
            // binary ones.
            if (GKDXTessaroBinaryInputStream* stream = GetBinaryInputStream())
                stream->ConfigureForTimeBasedSensors(
                    brain->GetSensorPtrVector(GKDXBrain::kSensorsAll, source->GetID()), fNoAnalogOrMotion);
            EnterRecordBinaryMode();
        }
    } else {
        EnterTextMode();
    }

    if (GKDXInputStream* stream = GetInputStream())
        stream->Restart();
    ClearSharedData();
    SendAppMessage(kMsgPrepareCollection, nullptr);
    device->ClearIO();
    OSSleepMilliseconds(10);
    ResetSharedData();

    // Placed after both resets of the running time, the one above and the one in the time
    // channel's preparation.
    if (fMode == kDigitalEventsMode && record.m_bEndDigitalAfterNum)
        fRunningTime->SetSampleLimit(record.m_numDigitalEvents);
    // The worker starts last, since it reads the collectors, queries, stream and copied settings
    // prepared above.
    return StartRetrievalThread(false) ? 0 : -1;
}

// Needs a successful PrepareForStart, which fills fStartCommand. The clock is restarted and the
// command queued before the base takes over.
void GKDXCollectHandlerDigitalRT::StartCollection() {
    fRunningTime->RestartClock();
    AddDeferredCommand(fStartCommand);
    GKDXCollectHandlerTessaro::StartCollection();
}
