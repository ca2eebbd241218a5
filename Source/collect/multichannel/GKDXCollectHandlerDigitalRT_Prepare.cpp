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
constexpr int32_t kPhotogateType = 7;
constexpr int32_t kCountingType = 10;
constexpr int32_t kDigitalEventsMode = 3;
// Digital sensors only: the interface is read by queries; its records come this seldom.
constexpr double kDigitalOnlyPeriod = 15000.0;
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

void GKDXCollectHandlerDigitalRT::ResetDigitalState() {
    m_recordSize = 0;
    m_recordSizeAtStart = 0;
    m_eventsMode = false;
    m_queriesHeldToStop = false;
    m_discardFirstRecord = false;
    m_firstRecordSeen = false;
    m_timeColumnChannels = CollectsNonPhotogateProbes();
    m_digitalQueries->Clear();
    m_runningTime->Reset(HasOnlyDigitalProbes());
    if (GKDXInputStream* stream = GetInputStream())
        stream->Reset();
    m_noAnalogOrMotion = HasNoAnalogOrMotionProbes();
    for (GKDXTessaroChannelCollector& collector : m_collectors)
        collector.Clear();
}

void GKDXCollectHandlerDigitalRT::SetupForDigitalEventMode() {
    FindDigitalEventChannelIndex(&m_digitalEventChannel);
    const GKDXTessaroChannelCollector* collector = GetChannelCollector(m_digitalEventChannel);
    Assert(collector != nullptr && collector->GetSensorType() != 0, __FILE__, __func__, __LINE__,
           L"the digital-event channel has no sensor");
    m_digitalEventTimes.clear();
    m_digitalEventValues.clear();
}

void GKDXCollectHandlerDigitalRT::SetupCollectionFlags() {
    m_eventsMode = IsEventsCollectionModeOf(m_mode);
    m_photogatesPresent = HasProbeType(kPhotogateType);
    m_digitalChannelByQuery = false;
    const GKDXBrain* brain = FindKDXBrain();
    if (brain != nullptr && GetSource() != nullptr)
        for (const GKDXSensor* sensor :
             brain->GetSensorPtrVector(GKDXBrain::kSensorsInput, GetSource()->GetID()))
            if (IsNonRealTimeDigitalChannel(sensor->GetChannelIndex()))
                m_digitalChannelByQuery = true;
    m_firstRecordSeen = false;
    if (m_mode == kDigitalEventsMode)
        SetupForDigitalEventMode();
    if (m_noAnalogOrMotion)
        m_collectors[1].SetIgnore(true);
    for (GKDXTessaroChannelCollector& collector : m_collectors)
        collector.ResetForCollect(m_mode != kDigitalEventsMode, m_mode == kDigitalEventsMode, false);
}

void GKDXCollectHandlerDigitalRT::ChannelPrepareToCollect(int32_t channel) {
    GKDXTessaroChannelCollector* collector = GetChannelCollector(channel);
    if (collector == nullptr)
        return;
    if (collector->GetSensorType() != 0)
        collector->ResetForCollect(m_mode != kDigitalEventsMode, m_mode == kDigitalEventsMode, false);
    auto* tessaro = dynamic_cast<GKDXTessaroSource*>(GetSource());
    if (tessaro != nullptr && IsTessaroProbeChannel(channel) && collector->GetSensorType() == 0)
        tessaro->ClearChannel(channel, false);
    const int32_t type = collector->GetSensorType();
    if (type == 0)
        return;
    if (m_discardFirstRecord && GetTessaroOperationFlagC(type))
        collector->SetReadingsToDrop(1);
    GKDXSensor* sensor = collector->GetSensor();
    if (type == GKDXTessaroChannelCollector::kTimeCollectorType) {
        m_runningTime->Reset(HasOnlyDigitalProbes());
        if (!m_eventsMode) {
            const double start = std::max(GetLastTime(), 0.0);
            m_runningTime->SetRunningTime(start);
            const GKDXBrain* brain = FindKDXBrain();
            if (brain != nullptr)
                m_runningTime->SetTimeLimit(start + brain->GetCollectionRecord().m_maxDuration);
        }
        if (!m_timeColumnChannels)
            collector->SetSensorType(0);
    } else if (GetSource() != nullptr && sensor != nullptr) {
        GetSource()->SetupSensor(sensor);
    }
    if (sensor != nullptr && sensor->GetSensorIDName() == kSensorIDDropCounter) {
        const std::vector<uint32_t> columns = sensor->GetColumnIDs();
        auto* column = columns.empty() ? nullptr : dynamic_cast<GColumn*>(GetObjectByID(columns.front()));
        if (Assert(column != nullptr, __FILE__, __func__, __LINE__, L"the drop counter's column is missing"))
            collector->SetEventCount(column->GetNumValidCells());
    }
    if (channel == 5 && type == kPhotogateType && GetProbeTypeCount(kPhotogateType) == 2 &&
        tessaro != nullptr && tessaro->GetLastStatusValue(0) < kPhotogateTimingFixedVersion)
        collector->SetTimeOffset(kPhotogateTimeCorrection);
}

void GKDXCollectHandlerDigitalRT::AddDigitalQuery(int32_t channel) {
    const GKDXTessaroChannelCollector* collector = GetChannelCollector(channel);
    if (collector == nullptr || !GetTessaroOperationFlagB(collector->GetSensorType()))
        return;
    m_digitalQueries->Add(std::make_unique<GKDXTessaroDigitalQuery>(
        channel, GetTessaroOperationFlagD(collector->GetSensorType())));
}

int32_t GKDXCollectHandlerDigitalRT::PrepareForStart() {
    if (GKDXCollectHandlerTessaro::PrepareForStart() != 0)
        return -1;
    GKDXBrain* brain = FindKDXBrain();
    GKDXSource* source = GetSource();
    if (brain == nullptr || source == nullptr)
        return -1;
    m_runBrain = brain;
    const GCollectionRecord& record = brain->GetCollectionRecord();
    m_mode = record.m_collectionMode;
    m_continuous = record.m_bContinuous;
    // The base drops the first row of a run without a sample at zero; this handler drops the whole
    // first record itself (below), which would lose a second one.
    if (!record.m_bSampleAtZero && !record.m_bTriggerEnabled && m_mode == GCollectionRecord::kModeTime &&
        GetRowsToDiscard() > 0)
        SetRowsToDiscard(GetRowsToDiscard() - 1);
    ResetDigitalState();
    for (GKDXTessaroChannelCollector& collector : m_collectors)
        collector.Clear();

    // Each input sensor's collector, with its record of the shared data.
    const std::vector<GKDXSensor*> inputs =
        brain->GetSensorPtrVector(GKDXBrain::kSensorsInput, source->GetID());
    std::vector<SSharedColumnData>& shared = GetSharedData();
    const size_t timeRecords = CollectsTime() ? 1 : 0;
    m_inputChannels.clear();
    m_photogateCount = 0;
    for (size_t i = 0; i < inputs.size(); ++i) {
        GKDXSensor* sensor = inputs[i];
        m_inputChannels.push_back(sensor->GetChannelIndex());
        GKDXTessaroChannelCollector* collector = GetChannelCollector(sensor->GetChannelIndex());
        if (collector == nullptr)
            continue;
        collector->AttachSensor(sensor);
        const size_t k = i + timeRecords;
        if (!Assert(k < shared.size(), __FILE__, __func__, __LINE__, L"no shared data for an input sensor"))
            continue;
        collector->SetTimeUnit(GetEventTimeUnit());
        collector->SetValueColumn(&shared[k]);
        if ((sensor->GetSensorType() == kPhotogateType && sensor->GetSensorIDName() == kSensorIDPhotogate) ||
            sensor->GetSensorIDName() == kSensorIDDropCounter)
            collector->SetTimeColumn(shared.empty() ? nullptr : &shared[0]);
    }
    m_blockConverterSensor = nullptr;
    for (GKDXSensor* sensor : brain->GetSensorPtrVector(GKDXBrain::kSensorsAll, source->GetID())) {
        if (sensor->GetSensorType() == kPhotogateType)
            ++m_photogateCount;
        const int32_t channel = sensor->GetChannelIndex();
        if (m_blockConverterSensor == nullptr && channel >= 0 && channel < kChannelCount &&
            GetTessaroOperationFlagB(m_collectors[static_cast<size_t>(channel)].GetSensorType()))
            m_blockConverterSensor = sensor;
    }
    if (CollectsTime() && !shared.empty()) {
        m_collectors[0].SetSensorType(GKDXTessaroChannelCollector::kTimeCollectorType);
        m_collectors[0].SetTimeUnit(GetEventTimeUnit());
        m_collectors[0].SetValueColumn(&shared[0]);
    }
    // The record's values come in channel order; the sensors' values go out in the brain's order.
    for (int32_t c = 0; c < kChannelCount; ++c)
        m_channelOrder[static_cast<size_t>(c)] = c;
    for (size_t i = 0; i < inputs.size(); ++i)
        for (size_t j = i + 1; j < inputs.size(); ++j) {
            const int32_t a = inputs[i]->GetChannelIndex();
            const int32_t b = inputs[j]->GetChannelIndex();
            if (a > b && a < kChannelCount && b >= 0)
                std::swap(m_channelOrder[static_cast<size_t>(a)], m_channelOrder[static_cast<size_t>(b)]);
        }

    GDeviceIO* device = source->GetDeviceIO();
    Assert(device != nullptr && GetInputStream() != nullptr, __FILE__, __func__, __LINE__,
           L"the digital handler needs a device and a stream");
    if (source->GetPortType() == -1 || device == nullptr || !device->IsOpen() || IsCollecting())
        return -1;
    auto* tessaro = dynamic_cast<GKDXTessaroSource*>(source);

    SHandlerRunSettings run = GetRunSettings();
    run.m_timeUnit = GetEventTimeUnit();
    SetRunSettings(run);
    m_photogateCleanupPending = true;
    ClearSharedData();
    SetupTriggerInfo();
    if (tessaro != nullptr)
        tessaro->SendBareCommand();
    device->ClearIO();

    SetupCollectionFlags();
    const bool onlyDigital = HasOnlyDigitalProbes();
    m_discardFirstRecord = !record.m_bSampleAtZero || record.m_bOversampling;
    if (brain->IsWaitingForTrigger())
        m_discardFirstRecord = false;
    else if (onlyDigital || HasProbeType(kCountingType))
        m_discardFirstRecord = true;

    double period = 0.0;
    if (onlyDigital) {
        period = kDigitalOnlyPeriod;
    } else if (m_mode == kDigitalEventsMode) {
        period = kDigitalEventsPeriod;
    } else if (m_eventsMode && HasProbeType(kCountingType)) {
        // The counting interval is kept in its own unit.
        period = ConvertTimeToSeconds(record.m_radiationInterval, record.m_radiationIntervalTimeUnit);
        m_discardFirstRecord = true;
    } else {
        period = source->GetRealSamplePeriod(record);
    }
    const double rate = period > 0.0 ? 1.0 / period : 0.0;
    const bool binary = rate > (m_digitalChannelByQuery ? kBinaryRateWithQueries : kBinaryRate) ||
                        onlyDigital || HasProbeType(kMotionType);
    m_queriesHeldToStop = binary && !onlyDigital;
    m_queryMode = onlyDigital;
    m_queryBlockMode = m_queryMode || m_queriesHeldToStop;

    ResetInputStream(binary, m_queryMode);
    SendDeviceMessage(kMsgDeviceIOSubPacketMode, nullptr);
    bool textMode = !binary;
    SendDeviceMessage(kMsgDeviceIOModeFlag, &textMode);

    m_digitalQueries->Clear();
    for (const GKDXSensor* sensor : brain->GetSensorPtrVector(GKDXBrain::kSensorsAll, source->GetID()))
        if (IsNonRealTimeDigitalChannel(sensor->GetChannelIndex()))
            AddDigitalQuery(sensor->GetChannelIndex());
    m_digitalQueries->ResetAll();
    m_runningTime->Reset(onlyDigital);

    // The channels' running time starts where this run starts (a continued run at its elapsed time).
    SetLastTime(GetStartTime());
    for (int32_t c = 0; c < kChannelCount; ++c)
        if (m_collectors[static_cast<size_t>(c)].GetSensorType() != 0)
            ChannelPrepareToCollect(c);

    m_timedStopArmed = m_mode == GCollectionRecord::kModeTime && onlyDigital;
    m_timedStopTime = m_timedStopArmed ? TickSeconds() + (record.m_maxDuration - brain->GetPreTriggerTime()) +
                                             kTimedStopMargin
                                       : -1.0;

    m_recordSize = CountRecordValues();
    m_recordSizeAtStart = m_recordSize;
    if (m_noAnalogOrMotion)
        source->KDXCommandToInterface(MakeChannelSetupCommand(1, kNoAnalogChannelOperation), 0);
    m_digitalQueries->SetAnswerSize(m_recordSize);

    if (m_mode == GCollectionRecord::kModeEventsWithEntry || m_mode == GCollectionRecord::kModeSelectedEvents)
        period = source->GetEventsWithEntryDelta();
    m_startCommand = SDeferredCommand();
    m_startCommand.m_kind = kDeferredTessaroSampling;
    m_startCommand.m_timeoutMS = kStartCommandPauseMS;
    m_startCommand.m_realDeltaT = period;

    if (binary) {
        if (m_queryMode) {
            LeaveQueryBlockMode();
        } else {
            if (GKDXTessaroBinaryInputStream* stream = GetBinaryInputStream())
                stream->ConfigureForTimeBasedSensors(
                    brain->GetSensorPtrVector(GKDXBrain::kSensorsAll, source->GetID()), m_noAnalogOrMotion);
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

    if (m_mode == kDigitalEventsMode && record.m_bEndDigitalAfterNum)
        m_runningTime->SetSampleLimit(record.m_numDigitalEvents);
    return StartRetrievalThread(false) ? 0 : -1;
}

void GKDXCollectHandlerDigitalRT::StartCollection() {
    m_runningTime->RestartClock();
    AddDeferredCommand(m_startCommand);
    GKDXCollectHandlerTessaro::StartCollection();
}
