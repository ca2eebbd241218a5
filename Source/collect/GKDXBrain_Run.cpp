// The data-collection brain's collection run: the start of every collecting source together, the
// 30 ms transfer of their rows with the end or the next repeat, the stop, the live readouts' update
// and the loss of a source that cannot be reached.
#include "collect/GKDXBrain.h"

#include "collect/GKDXCollectHandler.h"
#include "collect/GKDXSensor.h"
#include "collect/GKDXSource.h"
#include "core/GTimeUtils.h"
#include "core/GUtils.h"

#include <algorithm>

namespace {

// Drives a collection run across several device sources. StartCollection chooses the sources,
// fills the run state, prepares each source and then starts them together; DoCollectionUIUpdate
// moves their rows on each call and, once every listed source has finished, ends the run or begins
// the next repeat. The run is held as a list of source IDs that CollectingSources resolves afresh
// on each use, so a source removed in mid-run drops out. StopCollection and a failed preparation
// both stop the sources, reset the state through EndRunState and bring the live readout timer
// back.
const char* const kSourceFile = "GKDXBrain_Run";

// The most pretrigger rows a run keeps in memory.
constexpr uint32_t kMaxPretriggerRows = 1000000;

} // namespace

// Returns the sources in start order. It can also change the collection record and the sensors'
// trigger flags, so values read from the record before this call may be stale.
std::vector<GKDXSource*> GKDXBrain::GetCollectionSourcePtrs() {
    GCollectionRecord& record = *fCollectionRecord;
    std::vector<GKDXSource*> sources;
    for (uint32_t id : GetLiveSourceIDs(0)) {
        GKDXSource* source = GetSourceByID(id);
        // StartCollection dereferences GetCollectHandler(0) without a test, so sources without a
        // handler must be dropped here.
        if (source == nullptr || source->GetCollectHandler(0) == nullptr)
            continue;
        if (GetSensorPtrVector(int32_t{kSensorsInput}, id).empty())
            continue;
        sources.push_back(source);
    }
    if (!record.m_bTriggerEnabled || record.m_bKDXFastStart)
        return sources;
    // The trigger sensor's source leads the run.
    uint32_t triggerSourceID = 0;
    for (GKDXSensor* sensor : GetSensorPtrVector(int32_t{kSensorsAll}))
        if (sensor->GetTriggerFlag()) {
            // The first flagged sensor decides; further flags are ignored. The ID stays 0 when no
            // sensor is flagged.
            triggerSourceID = sensor->GetSourceID();
            break;
        }
    const auto trigger = std::find_if(sources.begin(), sources.end(), [&](const GKDXSource* source) {
        return source->GetID() == triggerSourceID;
    });
    if (trigger == sources.end()) {
        Trace(L"File has bad trigger source but triggering is enabled.  Disabling trigger.", kSourceFile,
              "GetCollectionSourcePtrs", __LINE__);
        record.m_bTriggerEnabled = false;
        for (GKDXSensor* sensor : GetSensorPtrVector(int32_t{kSensorsAll}))
            sensor->SetTriggerFlag(false);
        return sources;
    }
    // Moves the trigger source to the front and keeps the others in order: A, B, T, C becomes T,
    // A, B, C. StartCollection relies on front() being the trigger source.
    std::rotate(sources.begin(), trigger, trigger + 1);
    return sources;
}

void GKDXBrain::StopAllLiveReadouts() {
    StopDisplayTimers();
    for (uint32_t id : GetKDXSourceIDs(0))
        if (GKDXSource* source = GetSourceByID(id))
            source->KDXStopLiveReadouts();
}

void GKDXBrain::RestartLiveReadoutTimer() {
    if (m_bLiveReadoutsEnabled)
        StartDisplayTimer(true);
}

// IDs that no longer resolve are skipped, so the result can be shorter than m_collectingSourceIDs
// or empty.
std::vector<GKDXSource*> GKDXBrain::CollectingSources() const {
    std::vector<GKDXSource*> sources;
    for (uint32_t id : m_collectingSourceIDs)
        if (GKDXSource* source = GetSourceByID(id))
            sources.push_back(source);
    return sources;
}

// Two passes, so that no source's cleanup delays the start of another.
void GKDXBrain::SynchronizedStartSources(const std::vector<GKDXSource*>& sources) {
    for (GKDXSource* source : sources)
        source->KDXSynchronizedStart();
    for (GKDXSource* source : sources)
        source->KDXSynchronizedStartCleanup();
}

int32_t GKDXBrain::StartCollection() {
    if (m_bCollecting) {
        Trace(L"A collection runs already", kSourceFile, "StartCollection", __LINE__);
        return -1;
    }
    if (!IsDoCollectOK())
        return -1;
    const GCollectionRecord& record = *fCollectionRecord;
    // The limit applies to triggered runs only and is inclusive: 1000000 rows pass, 1000001 are
    // refused.
    if (record.m_bTriggerEnabled && record.m_triggerRecord.m_preTriggerData > kMaxPretriggerRows) {
        Trace(L"Too many pretrigger points for one run; the collection does not start", kSourceFile,
              "StartCollection", __LINE__);
        return -1;
    }
    // From here on every failing exit has to restart the live readout timer, or the readouts would
    // stay stopped.
    StopAllLiveReadouts();
    const std::vector<GKDXSource*> sources = GetCollectionSourcePtrs();
    if (sources.empty() || FindOrCreateLatestDataSet() == nullptr) {
        RestartLiveReadoutTimer();
        return -1;
    }
    // GetCollectionSourcePtrs may have switched a triggering without trigger source off.
    const bool triggered = record.m_bTriggerEnabled;
    const bool keyboardTrigger = triggered && record.m_bKDXFastStart;
    m_collectingSourceIDs.clear();
    for (const GKDXSource* source : sources)
        m_collectingSourceIDs.push_back(source->GetID());
    // A keyboard trigger belongs to no source, so the ID is 0 for it as for an untriggered run.
    m_triggerSourceID = triggered && !keyboardTrigger ? sources.front()->GetID() : 0;
    // The pretrigger part is taken off the duration: 180 s with 20 s of pretrigger gives 160 s,
    // then converted to the record's time unit.
    m_runEndTime = ConvertSecondsToTimeUnits(record.m_maxDuration - GetPretriggerTime(), record.m_timeUnit);
    m_triggerTime = 0.0;
    m_bWaitingForTrigger = triggered;
    m_bFirstDataPending = triggered;
    m_bClearLatestRunOnNextData = false;
    fFinishedSourceIDs.clear();
    // Set before the sources prepare. While it is set, a second start is refused and
    // LatestRunHasData(false) answers false; EndRunState takes it back on failure.
    m_bCollecting = true;

    for (size_t i = 0; i < sources.size(); ++i) {
        sources[i]->GetCollectHandler(0)->SetStartTime(0.0);
        if (sources[i]->KDXPrepareForCollection() != -1)
            continue;
        Trace(L"A source could not prepare its collection; the collection does not start", kSourceFile,
              "StartCollection", __LINE__);
        // Includes source i, whose preparation may have got part of the way. If the second of
        // three fails, the first two are stopped and the third is left alone.
        for (size_t j = 0; j <= i; ++j)
            sources[j]->KDXStopCollection();
        EndRunState();
        RestartLiveReadoutTimer();
        return -1;
    }
    SynchronizedStartSources(sources);
    for (GKDXSource* source : sources)
        source->KDXStartCollection();
    StartDisplayTimer(false);
    return 0;
}

// Call it after the sources are stopped: it empties the ID list through which CollectingSources
// finds them.
void GKDXBrain::EndRunState() {
    m_bCollecting = false;
    m_bWaitingForTrigger = false;
    m_bFirstDataPending = false;
    m_collectingSourceIDs.clear();
    fFinishedSourceIDs.clear();
    m_triggerSourceID = 0;
}

void GKDXBrain::DoCollectionUIUpdate() {
    if (!m_bCollecting)
        return;
    // Stays true when no source is left in the list, so a run that has lost its last source still
    // comes to an end.
    bool ended = true;
    for (GKDXSource* source : CollectingSources()) {
        const uint32_t id = source->GetID();
        if (std::find(fFinishedSourceIDs.begin(), fFinishedSourceIDs.end(), id) != fFinishedSourceIDs.end())
            continue;
        // Done is read before the transfer: the rows a handler read before it finished still go
        // into the columns, in one last transfer.
        GKDXCollectHandler* handler = source->GetCollectHandler(0);
        // A source without a handler counts as done; otherwise it would hold the run open for
        // good.
        const bool done = handler == nullptr || handler->IsDone();
        source->KDXProcessCollectedData();
        if (done)
            fFinishedSourceIDs.push_back(id);
        else
            ended = false;
    }
    if (!ended)
        return;
    const GCollectionRecord& record = *fCollectionRecord;
    // Another run follows only when m_bRepeat is set and m_bContinuous is not.
    if (!record.m_bRepeat || record.m_bContinuous) {
        Trace(L"Collection Ended", kSourceFile, "DoCollectionUIUpdate", __LINE__);
        StopCollection();
        return;
    }
    StartNextRepeatRun();
}

void GKDXBrain::StartNextRepeatRun() {
    fFinishedSourceIDs.clear();
    m_bWaitingForTrigger = fCollectionRecord->m_bTriggerEnabled;
    m_bFirstDataPending = fCollectionRecord->m_bTriggerEnabled;
    // The earlier rows are not cleared here; the flag stays set until ClearLatestRunColumns resets
    // it.
    m_bClearLatestRunOnNextData = true;
    std::vector<GKDXSource*> sources = CollectingSources();
    // All handlers are stopped and reset before the first one is prepared again.
    for (GKDXSource* source : sources) {
        GKDXCollectHandler* handler = source->GetCollectHandler(0);
        if (handler == nullptr)
            continue;
        handler->RepeatStop();
        handler->ResetSharedData();
    }
    std::vector<GKDXSource*> prepared;
    for (GKDXSource* source : sources) {
        GKDXCollectHandler* handler = source->GetCollectHandler(0);
        if (handler != nullptr) {
            handler->SetStartTime(0.0);
            if (handler->RepeatStart1() != -1) {
                prepared.push_back(source);
                continue;
            }
        }
        Trace(L"A source could not prepare the next run and is disconnected", kSourceFile,
              "StartNextRepeatRun", __LINE__);
        // Erasing here does not disturb the loop, which walks its own vector of pointers.
        m_collectingSourceIDs.erase(
            std::remove(m_collectingSourceIDs.begin(), m_collectingSourceIDs.end(), source->GetID()),
            m_collectingSourceIDs.end());
        source->Disconnect();
    }
    if (prepared.empty()) {
        StopCollection();
        return;
    }
    SynchronizedStartSources(prepared);
    for (GKDXSource* source : prepared)
        source->GetCollectHandler(0)->RepeatStart2();
}

// May be called without a run: the run part is skipped and only the heat pulses are cleared.
void GKDXBrain::StopCollection() {
    if (m_bCollecting) {
        StopDisplayTimers();
        StopAveragingTimer();
        m_bAveraging = false;
        for (GKDXSource* source : CollectingSources())
            source->KDXStopCollection();
        EndRunState();
        RestartLiveReadoutTimer();
    }
    for (uint32_t id : GetKDXSourceIDs(0))
        if (GKDXSource* source = GetSourceByID(id))
            source->ClearHeatPulses();
}

void GKDXBrain::DoLiveReadoutUpdate() {
    bool changed = false;
    for (uint32_t id : GetLiveSourceIDs(0))
        if (GKDXSource* source = GetSourceByID(id))
            source->KDXProcessLiveReadoutData(&changed);
}

// The order matters: the source is stopped while still connected, leaves the run's list, and is
// removed last. The run itself goes on with the remaining sources.
void GKDXBrain::HandleSourceTrouble(uint32_t sourceID) {
    GKDXSource* source = GetSourceByID(sourceID);
    if (source == nullptr) {
        Trace(L"Trouble reported for a source that is gone", kSourceFile, "HandleSourceTrouble", __LINE__);
        return;
    }
    const auto found = std::find(m_collectingSourceIDs.begin(), m_collectingSourceIDs.end(), sourceID);
    if (found != m_collectingSourceIDs.end()) {
        // Its stop takes the rows read so far into the columns.
        source->KDXStopCollection();
        m_collectingSourceIDs.erase(found);
    }
    source->Disconnect();
    RemoveSource(sourceID);
}
