// The heat pulser: timed pulses on a channel's heater, queued, counted in the sensor's column.
#include "collect/brain/GKDXBrain.h"
#include "collect/brain/StStopKDXActivity.h"
#include "collect/framework/GKDXCollectHandler.h"
#include "collect/framework/GKDXSource.h"
#include "collect/sensors/GKDXSensor.h"
#include "collect/sensors/KDXSensorIDNames.h"
#include "core/GUtils.h"
#include "data/GColumn.h"
#include "data/GDataSet.h"

#include <cmath>
#include <limits>

namespace {
constexpr const char* kSourceFile = "GKDXSource_Heat.cpp";
constexpr int32_t kDefaultPulseWidthMS = 1000;
constexpr int32_t kQueuedHeaterTimeoutMS = 10;

// The heat column of the channel: the first column of its sensor on this source (asserted).
GColumn* FindHeatColumn(const GKDXBrain& brain, uint32_t sourceID, int32_t channel, const char* function) {
    auto* column = dynamic_cast<GColumn*>(GetObjectByID(brain.GetFirstColumnIDForChannel(sourceID, channel)));
    Assert(column != nullptr, kSourceFile, function, __LINE__, L"A heat pulser without its column");
    return column;
}

// The base column of the latest run while the brain collects; null outside a collection and when
// the run has no base column.
GColumn* CollectingBaseColumn(const GKDXBrain* brain, const char* function) {
    if (brain == nullptr || !brain->IsCollecting())
        return nullptr;
    GDataSet* latest = GetLatestDataSetPtr();
    if (!Assert(latest != nullptr, kSourceFile, function, __LINE__, L"A collection without its latest run"))
        return nullptr;
    return latest->GetColumn(latest->GetBaseColumnID());
}

// A row of the heat column becomes NaN, broadcast as a change of that row, unless it holds a value.
void PadHeatRow(GColumn* column, uint32_t row) {
    if (column->IsValidNumber(row))
        return;
    column->SetValue(row, std::numeric_limits<double>::quiet_NaN());
    SColumnRange range{column->GetID(), static_cast<int32_t>(row), static_cast<int32_t>(row), true};
    column->Broadcast(kMsgColumnRangeChanged, &range);
}
// Kind 1 (heater on) or 2 (heater off) for the channel: queued to the collect handler while it
// collects, else sent at once with the live activity stopped.
void SendHeaterCommand(GKDXSource& source, int32_t kind, int32_t channel, int32_t commandTimeoutMS) {
    SDeferredCommand command;
    command.m_kind = kind;
    command.m_channel = channel;
    GKDXCollectHandler* handler = source.GetCollectHandler(0);
    if (source.IsCollecting() && handler != nullptr) {
        command.m_timeoutMS = kQueuedHeaterTimeoutMS;
        handler->AddDeferredCommand(command);
        return;
    }
    StStopKDXActivity stopped;
    command.m_timeoutMS = commandTimeoutMS;
    source.ProcessDeferredCommand(command);
}
} // namespace

int32_t GKDXSource::HeatPulseWidthMS(const std::vector<double>& coefficients) {
    if (coefficients.empty())
        return kDefaultPulseWidthMS;
    const double ms = coefficients.front() * 1000.0;
    // NaN fails both comparisons; the calibration comes from a document or the sensor's memory.
    if (!(ms > 0.0) || !(ms <= static_cast<double>(std::numeric_limits<int32_t>::max())))
        return kDefaultPulseWidthMS;
    return static_cast<int32_t>(ms);
}

void GKDXSource::StartHeatPulse() {
    GKDXBrain* brain = FindKDXBrain();
    if (brain == nullptr)
        return;
    for (GKDXSensor* sensor : brain->GetSensorPtrVector(kSensorIDHeatPulser, GetID())) {
        const int32_t channel = sensor->GetChannelIndex();
        bool running = false;
        for (SHeatPulseEntry& entry : m_heatPulses)
            if (entry.m_channel == channel) {
                ++entry.m_queuedPulses;
                running = true;
                break;
            }
        if (running)
            continue;
        const int32_t width = HeatPulseWidthMS(sensor->GetCalibrationCoefficients());
        DoHeatPulse(channel);
        SHeatPulseEntry& entry = m_heatPulses.emplace_back();
        entry.m_channel = channel;
        entry.m_timer = std::make_unique<GKRXTimer>();
        // The entry's channel is the timer's data: a list entry stays where it is.
        entry.m_timer->Init(width, this, kMsgSourceHeatPulseTick, &entry.m_channel);
        OSStartTimer(entry.m_timer.get());
    }
}

void GKDXSource::DoHeatPulse(int32_t channel) {
    GKDXBrain* brain = FindKDXBrain();
    GColumn* heat = brain != nullptr ? FindHeatColumn(*brain, GetID(), channel, "DoHeatPulse") : nullptr;
    if (heat != nullptr)
        heat->SetCachedValue(1.0);
    SendHeaterCommand(*this, kDeferredHeatPulseOn, channel, GetCommandTimeout());

    GColumn* base = CollectingBaseColumn(brain, "DoHeatPulse");
    if (base == nullptr || heat == nullptr)
        return;
    // The pulse counts in the row of the newest sample.
    const uint32_t row = base->GetNumRows() > 0 ? static_cast<uint32_t>(base->GetNumRows() - 1) : 0;
    double count = 0.0;
    if (!heat->GetValue(row, count, true))
        count = 0.0;
    heat->SetValue(row, count + 1.0);
    SColumnRange range{heat->GetID(), static_cast<int32_t>(row), static_cast<int32_t>(row), true};
    heat->Broadcast(kMsgColumnRangeChanged, &range);
}

void GKDXSource::DoHeatOff(int32_t channel) {
    SendHeaterCommand(*this, kDeferredLineOff, channel, GetCommandTimeout());
    GKDXBrain* brain = FindKDXBrain();
    GColumn* heat = brain != nullptr ? FindHeatColumn(*brain, GetID(), channel, "DoHeatOff") : nullptr;
    if (heat != nullptr)
        heat->SetCachedValue(0.0);
}

void GKDXSource::HeatPulseTimerTick(int32_t channel) {
    if (channel != -1)
        DoHeatOff(channel);
    for (SHeatPulseEntry& entry : m_heatPulses) {
        if (entry.m_channel != channel)
            continue;
        if (entry.m_queuedPulses > 0) {
            DoHeatPulse(channel);
            --entry.m_queuedPulses;
            continue;
        }
        // This runs inside the timer's own tick: the timer is stopped and then deleted, which its
        // main-loop callback allows (it touches nothing of the timer after the tick).
        entry.m_timer.reset();
        entry.m_channel = -1;
        break;
    }
}

void GKDXSource::ClearHeatPulses() {
    while (!m_heatPulses.empty()) {
        SHeatPulseEntry& first = m_heatPulses.front();
        first.m_queuedPulses = 0;
        HeatPulseTimerTick(first.m_channel);
        // A tick of a finished entry may have finished another one; this entry goes either way.
        first.m_timer.reset();
        m_heatPulses.pop_front();
    }
}

void GKDXSource::InitializeHeatColumnsForCollection() {
    GKDXBrain* brain = FindKDXBrain();
    if (CollectingBaseColumn(brain, "InitializeHeatColumnsForCollection") == nullptr)
        return;
    for (GKDXSensor* sensor : brain->GetSensorPtrVector(kSensorIDHeatPulser, GetID()))
        if (GColumn* heat = FindHeatColumn(*brain, GetID(), sensor->GetChannelIndex(),
                                           "InitializeHeatColumnsForCollection"))
            PadHeatRow(heat, 0);
}

void GKDXSource::PostProcessHeatColumnsAfterCollection() {
    GKDXBrain* brain = FindKDXBrain();
    GColumn* base = CollectingBaseColumn(brain, "PostProcessHeatColumnsAfterCollection");
    if (base == nullptr || base->GetNumRows() == 0)
        return;
    const auto last = static_cast<uint32_t>(base->GetNumRows() - 1);
    for (GKDXSensor* sensor : brain->GetSensorPtrVector(kSensorIDHeatPulser, GetID()))
        if (GColumn* heat = FindHeatColumn(*brain, GetID(), sensor->GetChannelIndex(),
                                           "PostProcessHeatColumnsAfterCollection"))
            PadHeatRow(heat, last);
}
