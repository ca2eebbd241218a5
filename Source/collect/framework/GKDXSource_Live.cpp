// The measuring-device source: live readouts, their start and stop, the readings taken into the latest
// run's columns every half second, and the texts the live-readout bar shows.
#include "collect/framework/GKDXSource.h"

#include "collect/brain/GKDXBrain.h"
#include "collect/framework/GKDXCollectHandler.h"
#include "collect/sensors/GKDXSensor.h"
#include "core/GUtils.h"
#include "data/GColumn.h"
#include "data/GDataSet.h"
#include "devices/GDeviceIO.h"

#include <algorithm>

namespace {

// Runs live readouts from start to display. KDXStartLiveReadouts prepares the device and the
// shared buffers and starts the handler's worker; KDXProcessLiveReadoutData then copies the newest
// value of each shared column and passes it to the columns and the main window.
// KDXStopLiveReadouts ends the worker before the line is cleared. The handler for index 0 owns the
// live state, and its shared data may be touched only under its lock.
const char* const kSourceFile = "GKDXSource_Live";
constexpr int32_t kTransportModeMessage = 339;
constexpr int32_t kLiveLockMS = 20;

} // namespace

// Returns 1 when readouts run or a collection is already under way, and 0 when they cannot start.
int32_t GKDXSource::KDXStartLiveReadouts() {
    if (IsCollecting())
        return 1;
    GKDXCollectHandler* handler = GetCollectHandler(0);
    if (handler == nullptr)
        return 0;
    // Readouts that run already keep their worker, which holds the device: the mode and the
    // readings' buffers are its own until it stops.
    if (handler->IsLive())
        return 1;
    if (!m_deviceIO) {
        Trace(L"Live readouts without a device", kSourceFile, "KDXStartLiveReadouts", __LINE__);
        return 0;
    }
    // The mode and the buffers must be ready before the worker starts, since from then on both
    // belong to it.
    bool modeOn = true;
    m_deviceIO->Message(kTransportModeMessage, &modeOn);
    handler->MakeSharedData();
    return handler->StartLiveReadouts() ? 1 : 0;
}

void GKDXSource::KDXStopLiveReadouts() {
    // Cleared ahead of the early return, so the wish for readouts is dropped even when none are
    // running.
    m_liveReadoutsWanted = false;
    GKDXCollectHandler* handler = GetCollectHandler(0);
    if (handler == nullptr || !handler->IsLive())
        return;
    handler->StopLiveReadouts();
    OnLiveReadoutsStopped();
    // Cleared last: while the worker still ran, it could be in the middle of a transfer on this
    // line.
    if (m_deviceIO)
        m_deviceIO->ClearIO();
}

// Does nothing here; it is called between the worker's stop and the clearing of the line.
void GKDXSource::OnLiveReadoutsStopped() {}

bool GKDXSource::AreLiveReadoutsOn() const {
    GKDXCollectHandler* handler = GetCollectHandler(0);
    return GetPortType() != GPortRef::kPortOffline && IsDeviceOpen() && handler != nullptr &&
           handler->IsLive();
}

int32_t GKDXSource::KDXProcessLiveReadoutData(bool* changed) {
    GKDXCollectHandler* handler = GetCollectHandler(0);
    if (handler != nullptr && handler->IsLive() && HasPendingData()) {
        // None while a document is replaced: its data sets go before its sources, and a device's
        // exchange on the way lets this timer run. The readings are taken, and shown nowhere.
        GDataSet* dataSet = GetLatestDataSetPtr();
        std::vector<SLiveValueInfo> readings;
        {
            // The lock covers only the copying; the broadcasts below run without it, so slow
            // receivers do not hold up the worker. If it is not free within 20 ms, this round is
            // skipped: 0 is returned, and m_channelValues and *changed stay as they were.
            StLockSharedData lock(handler, kLiveLockMS);
            if (!lock.Locked())
                return 0;
            const int32_t excluded = GetExcludedLiveChannel();
            for (const SSharedColumnData& column : handler->GetSharedData())
                if (!column.m_values.empty() && column.m_channel != excluded)
                    readings.push_back({column.m_values.back(), column.m_latestRaw, GetID(), column.m_channel,
                                        column.m_columnID});
        }
        if (m_liveReadoutsBroadcast && dataSet != nullptr) {
            for (SLiveValueInfo& reading : readings)
                if (GColumn* column = dataSet->GetColumn(reading.m_columnID)) {
                    column->SetCachedValue(reading.m_value);
                    column->Broadcast(kMsgLiveValueChanged, &reading);
                }
            if (!readings.empty())
                SendMessageToID(kMainWindowObjectID, kMsgSourceLiveValues, &readings);
        }
        // An empty round keeps the previous values instead of wiping them. This also runs without
        // a data set or with broadcasting off.
        if (!readings.empty())
            m_channelValues = readings;
    }
    // A change already flagged by the caller is left alone, and the handler's own change is then
    // not taken.
    if (changed != nullptr && !*changed && handler != nullptr)
        handler->TakePollingChange(changed);
    return 0;
}

// Appends to both lists without clearing them, one entry in each per column, so the same index
// names the same column if they start equally long.
void GKDXSource::GetLiveReadoutStrings(std::vector<std::wstring>* names,
                                       std::vector<std::wstring>* shortNames) const {
    const GKDXBrain* brain = FindKDXBrain();
    GDataSet* dataSet = GetLatestDataSetPtr();
    if (brain == nullptr || dataSet == nullptr || names == nullptr || shortNames == nullptr ||
        !brain->AreLiveReadoutsEnabled())
        return;
    // Gathers the first column of each of this source's sensors. A column is shown if it is one of
    // these or depends on one: with sensor column 5, a calculated column 9 that uses 5 appears
    // too.
    std::vector<uint32_t> sensorColumns;
    for (GKDXSensor* sensor : brain->GetSensorPtrVector(std::wstring(), GetID())) {
        const std::vector<uint32_t> ids = sensor->GetColumnIDs();
        if (!ids.empty() && dataSet->GetColumn(ids.front()) != nullptr)
            sensorColumns.push_back(ids.front());
    }
    for (uint32_t id : dataSet->GetColumnIDs(true)) {
        GColumn* column = dataSet->GetColumn(id);
        if (column == nullptr || !column->GetShowLiveReadout())
            continue;
        const bool shows =
            std::any_of(sensorColumns.begin(), sensorColumns.end(), [&](uint32_t sensorColumn) {
                return sensorColumn == id || column->DependsOnColumn(sensorColumn);
            });
        if (!shows)
            continue;
        names->push_back(column->GetReadoutText());
        shortNames->push_back(column->GetShortReadoutText());
    }
}
