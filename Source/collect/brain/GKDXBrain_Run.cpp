// The data-collection brain's collection run: the checks before a start and the collect warning, the
// start of every collecting source together, the 30 ms transfer of their rows with the end or the next
// repeat, the stop, the stops of live readouts and of all activity, and the loss of a source that
// cannot be reached.
#include "collect/brain/GKDXBrain.h"

#include "collect/brain/GCollectHost.h"
#include "collect/framework/GKDXCollectHandler.h"
#include "collect/framework/GKDXSource.h"
#include "collect/sensors/GKDXSensor.h"
#include "core/GMessageIDs.h"
#include "core/GMessenger.h"
#include "core/GObjectRegistry.h"
#include "core/GObjectTypes.h"
#include "core/GTextUtils_Convert.h"
#include "core/GTextUtils_Resources.h"
#include "core/GTimeUtils.h"
#include "core/GUtils.h"
#include "core/OSDialogs.h"
#include "core/OSServices.h"
#include "data/GColumn.h"
#include "data/GDataHost.h"
#include "data/GDataSet.h"
#include "data/GDataWorld.h"

#include <algorithm>
#include <chrono>
#include <ctime>
#include <thread>

namespace {

const char* const kSourceFile = "GKDXBrain_Run";

// The most pretrigger rows a run keeps in memory.
constexpr uint32_t kMaxPretriggerRows = 1000000;

// What a start and a stop tell the others.
enum : int32_t {
    kMsgPageCollectionStarts = 213, // to the current page's graphs and data tables
    kMsgGraphCollectionStarts = 53, // to the current page's graphs
    kMsgAppCollectionStarts = 308,  // to the application (columns take the mode, replay disabled)
    kMsgAppCollectionStopped = 309, // to the application (document, replay, main window, server)
    kMsgAppLiveReadoutsStopped = 289,
    kMsgAppRunAppended = 81,
    kMsgAppRunReplaced = 82,
};

// The choices of the collect warning, as the start goes on after it.
struct SLatestRunSettlement {
    bool proceed = true;
    bool append = false;
    bool undo = true;
};

double NowSeconds() {
    return static_cast<double>(std::time(nullptr));
}

GColumn* TimeColumnOf(GDataSet* dataSet) {
    return dataSet != nullptr ? dataSet->GetColumn(dataSet->GetTimeColumnID()) : nullptr;
}

} // namespace

// The sources that take part in a run, the trigger sensor's source first: the trigger source
// alone when it samples the time between samples at a fast rate, else every live source with an
// input sensor whose device is open. A source whose handler refuses the settings is left out and
// its message appended to *error (when given), a line break before it when *error held text.
// Triggering without a trigger source is traced and switched off.
std::vector<GKDXSource*> GKDXBrain::GetCollectionSourcePtrs(std::wstring* error) {
    GCollectionRecord& record = *fCollectionRecord;
    std::vector<GKDXSource*> candidates;
    GKDXSource* triggerSource = nullptr;
    if (record.m_bTriggerEnabled && !record.m_bKDXFastStart) {
        triggerSource = GetSourceByID(GetTriggerSourceAndChannel().first);
        if (triggerSource == nullptr) {
            Trace(L"File has bad trigger source but triggering is enabled.  Disabling trigger.", kSourceFile,
                  "GetCollectionSourcePtrs", __LINE__);
            record.m_bTriggerEnabled = false;
            SetTriggerSensor(0, -1);
        } else if (triggerSource->GetPortType() != -1 && triggerSource->IsHighSpeedDeltaT(record.m_deltaT)) {
            candidates.push_back(triggerSource);
        }
    }
    if (candidates.empty()) {
        for (uint32_t id : GetLiveSourceIDs(0)) {
            GKDXSource* source = GetSourceByID(id);
            if (source == nullptr || GetSensorPtrVector(int32_t{kSensorsInput}, id).empty())
                continue;
            candidates.push_back(source);
        }
        // The trigger sensor's source leads the run.
        const auto trigger = std::find(candidates.begin(), candidates.end(), triggerSource);
        if (triggerSource != nullptr && trigger != candidates.end())
            std::rotate(candidates.begin(), trigger, trigger + 1);
    }
    std::vector<GKDXSource*> sources;
    for (GKDXSource* source : candidates) {
        GKDXCollectHandler* handler = source->GetCollectHandler(0);
        if (handler == nullptr)
            continue;
        const std::wstring message = handler->CheckConfigForCollect(record);
        if (message.empty()) {
            sources.push_back(source);
            continue;
        }
        if (error != nullptr) {
            if (!error->empty())
                error->push_back(L'\n');
            error->append(message);
        }
    }
    return sources;
}

// Stops both display timers and every source's live readouts; 186 to the application.
void GKDXBrain::StopAllLiveReadouts() {
    StopDisplayTimers();
    for (uint32_t id : GetKDXSourceIDs(0))
        if (GKDXSource* source = GetSourceByID(id))
            source->KDXStopLiveReadouts();
    std::this_thread::sleep_for(std::chrono::microseconds(50));
    // The application passes 186 to the main window; it goes there directly.
    SendMessageToID(kMainWindowObjectID, kMsgRefreshDisplay, nullptr);
}

// Stops the live readouts when they run and disables them; 280 and 186 to the main window.
void GKDXBrain::TurnOffLiveReadouts() {
    if (AreLiveReadoutsRunning())
        StopAllLiveReadouts();
    m_bLiveReadoutsEnabled = false;
    SendMessageToID(kMainWindowObjectID, kMsgSourceLiveValues, nullptr);
    SendMessageToID(kMainWindowObjectID, kMsgRefreshDisplay, nullptr);
}

// Stops the collection and every source's activity, and the start-up and auto-ID timers.
void GKDXBrain::StopAllActivity() {
    StopCollection();
    StopAllLiveReadouts();
    // Outputs off, except on a source updating its firmware, which is left alone.
    for (uint32_t id : GetKDXSourceIDs(0))
        if (GKDXSource* source = GetSourceByID(id); source != nullptr && !source->IsFirmwareUpdating())
            source->StopAnalogOut();
    for (uint32_t id : GetKDXSourceIDs(0))
        if (GKDXSource* source = GetSourceByID(id); source != nullptr && !source->IsFirmwareUpdating())
            source->StopAllDigitalOut();
    StopStartupTimer();
    StopOpenAutoIDFileTimer();
}

// True but in gas-chromatograph mode, where the user confirms the stop.
bool GKDXBrain::ConfirmChromixStop() {
    if (fCollectionRecord->m_collectionMode != GCollectionRecord::kModeGasChromatograph)
        return true;
    return CustomMessageBox(GetStringByKey(L"IDSX_CHROMIX_STOP_COLLECTION_WARNING_TITLE"),
                            GetStringByKey(L"IDSX_CHROMIX_STOP_COLLECTION_WARNING"),
                            {GetStringByKey(L"IDSX_CHROMIX_STOP"), GetStringByKey(L"IDSX_CHROMIX_CANCEL")}) ==
           0;
}

// True when no collection runs, else the user's answer to quitting anyway.
bool GKDXBrain::ConfirmQuitWhileCollecting() {
    if (!m_bCollecting)
        return true;
    return YesNo(GetStringByKey(L"IDSX_QUIT_WHILE_COLLECTING"));
}

// What graphs show while a run waits: for its trigger (a keyboard trigger in fast start), else
// for data.
std::wstring GKDXBrain::GetWaitingForDataText() const {
    if (!m_bWaitingForTrigger)
        return GetStringByKey(L"IDSX_WAITING_FOR_DATA");
    return GetStringByKey(fCollectionRecord->m_bKDXFastStart ? L"IDSX_WAITING_FOR_KEYBOARD_TRIGGER"
                                                             : L"IDSX_WAITING_FOR_TRIGGER_OR_DATA");
}

// Running a collection.
std::vector<GKDXSource*> GKDXBrain::CollectingSources() const {
    std::vector<GKDXSource*> sources;
    for (uint32_t id : m_collectingSourceIDs)
        if (GKDXSource* source = GetSourceByID(id))
            sources.push_back(source);
    return sources;
}

void GKDXBrain::SynchronizedStartSources(const std::vector<GKDXSource*>& sources) {
    for (GKDXSource* source : sources)
        source->KDXSynchronizedStart();
    for (GKDXSource* source : sources)
        source->KDXSynchronizedStartCleanup();
}

// Starts a run of the current settings. With check, PrepareToStartCollection runs first and
// may refuse (the collection is then stopped and the answer is -1); without it only the run is
// armed and its sources started, no question asked. Then every taking-part source starts its
// handlers and the 30 ms display timer runs; 0.
int32_t GKDXBrain::StartCollection(bool check) {
    SavePowerMode();
    if (m_bCollecting) {
        Trace(L"A collection runs already", kSourceFile, "StartCollection", __LINE__);
        return -1;
    }
    const bool started = check ? PrepareToStartCollection() : ArmCollection(false);
    if (!started) {
        StopCollection();
        return -1;
    }
    GetCollectHost().PreventSleep();
    if (GDataSet* latest = GetLatestDataSetPtr()) {
        GColumn* base = latest->GetColumn(latest->GetBaseColumnID());
        if (base != nullptr && base->GetNumRows() == 0) {
            const int32_t now = static_cast<int32_t>(NowSeconds());
            base->m_startTime = now;
            if (auto* world = dynamic_cast<GDataWorld*>(GetObjectByID(kTypeDataWorld)))
                for (GStdObject* child : world->GetChildList()) {
                    auto* set = dynamic_cast<GDataSet*>(child);
                    if (set != nullptr && set->m_bPrediction)
                        if (GColumn* time = TimeColumnOf(set))
                            time->m_startTime = now;
                }
        }
    }
    for (GKDXSource* source : CollectingSources())
        source->KDXStartCollection();
    StartDisplayTimer(false);
    if (GetCollectHost().IsAutoSaveEnabled())
        GetCollectHost().RestartAutoSaveTimer();
    return 0;
}

// The checks before a run, in order, each refusal shown to the user: no latest run, the latest
// run hidden, the sources' own messages, no source, the trigger source offline, two digital
// real-time sources, the collect warning, the gas chromatograph (never ready here). Then the run
// is armed (ArmCollection) and its sources prepared and started together; false when something
// refused or a preparation failed.
bool GKDXBrain::PrepareToStartCollection() {
    GDataSet* latest = GetLatestDataSetPtr();
    if (latest == nullptr)
        return false;
    if (GetCollectHost().IsReplaying())
        return false;
    std::wstring error;
    const std::vector<GKDXSource*> sources = GetCollectionSourcePtrs(&error);
    const GCollectionRecord& record = *fCollectionRecord;
    if (!latest->IsVisible()) {
        if (OKCancel(GetStringByKey(L"IDSX_LATEST_DATA_SET_HIDDEN")))
            if (auto* world = dynamic_cast<GDataWorld*>(GetObjectByID(kTypeDataWorld)))
                world->ShowOrHideDataSet(latest->GetName(), true, true);
        return false;
    }
    if (!error.empty()) {
        MessageBox(error);
        return false;
    }
    if (sources.empty()) {
        const wchar_t* key = L"IDSX_COLLECTCONNECTIONERROR_GENERIC";
        switch (record.m_collectionMode) {
        case GCollectionRecord::kModeEventsWithEntry:
        case GCollectionRecord::kModeSelectedEvents:
            key = L"IDSX_COLLECTCONNECTIONERROR_EWEMODE";
            break;
        case GCollectionRecord::kModeDigitalEvents:
            key = L"IDSX_COLLECTCONNECTIONERROR_DEMODE";
            break;
        case GCollectionRecord::kModeFullSpectrum:
            key = L"IDSX_COLLECTCONNECTIONERROR_FULL_SPECTRUM";
            break;
        default:
            break;
        }
        MessageBox(GetStringByKey(key));
        return false;
    }
    if (record.m_bTriggerEnabled && !record.m_bKDXFastStart) {
        const GKDXSource* triggerSource = GetSourceByID(GetTriggerSourceAndChannel().first);
        if (triggerSource != nullptr && triggerSource->GetPortType() == -1) {
            MessageBox(
                ReplaceAllInString(GetStringByKey(L"IDSX_COLLECTCONNECTIONERROR_TRIGGER_SOURCE_OFFLINE"),
                                   GetStringByKey(L"IDSX_COLLECTCONNECTIONERROR_TRIGGER_SOURCE_OFFLINE_SUB"),
                                   triggerSource->GetSourceDescription(false)));
            return false;
        }
    }
    if (GColumn* time = dynamic_cast<GColumn*>(GetObjectByID(latest->GetTimeColumnID()));
        time != nullptr && time->m_bRecomputeTimePlaces) {
        time->m_bRecomputeTimePlaces = false;
        SetNumPlacesForTime();
    }
    StopAllLiveReadouts();
    SendMessageToID(kApplicationObjectID, kMsgAppLiveReadoutsStopped, nullptr);

    SLatestRunSettlement settled;
    if (LatestRunHasData(false) && GetCollectHost().IsAutomaticallyStoreRunsOn()) {
        StoreLatestRun(false);
        settled.undo = false;
    } else if (AskToStoreLatestRun()) {
        SCollectWarning warning;
        warning.m_choice = kCollectWarningCancel;
        warning.m_bAllowAppend =
            record.m_collectionMode != GCollectionRecord::kModeFullSpectrum && !record.m_bRepeat;
        if (!AnswerDialog("LXCollectWarningDlg", &warning))
            warning.m_choice = kCollectWarningCancel;
        if (warning.m_choice == kCollectWarningAppend && !warning.m_bAllowAppend) {
            Trace(L"Append chosen where it is not offered; the run is continued", kSourceFile,
                  "PrepareToStartCollection", __LINE__);
            warning.m_choice = kCollectWarningContinue;
        }
        switch (warning.m_choice) {
        case kCollectWarningStore:
            StoreLatestRun(false);
            m_bLatestRunHoldsEarlierData = false;
            settled.undo = false;
            break;
        case kCollectWarningContinue:
            m_bLatestRunHoldsEarlierData = false;
            break;
        case kCollectWarningAppend:
            m_bLatestRunHoldsEarlierData = false;
            settled.append = true;
            break;
        case kCollectWarningCancel:
            StartAllLiveReadouts();
            return false;
        default:
            break;
        }
    }
    if (record.m_collectionMode == GCollectionRecord::kModeGasChromatograph) {
        // No gas chromatograph is ever ready on this platform.
        StartAllLiveReadouts();
        return false;
    }
    if (settled.undo)
        GetDataHost().RecordUndo(GetStringByKey(L"IDSX_STARTCOLLECTION"), true, true);
    return ArmCollection(settled.append);
}

// The run set up after the checks (or without them): the latest run emptied or appended to, the
// trigger made to agree, the taking-part sources prepared with the run's offset and started
// together; false when nothing can be collected or a preparation failed.
bool GKDXBrain::ArmCollection(bool append) {
    GCollectionRecord& record = *fCollectionRecord;
    if (record.m_bTriggerEnabled && record.m_triggerRecord.m_preTriggerData > kMaxPretriggerRows) {
        Trace(L"Too many pretrigger points for one run; the collection does not start", kSourceFile,
              "ArmCollection", __LINE__);
        MessageBox(GetStringByKey(L"IDSX_PRETRIGGER_TOO_LONG"));
        return false;
    }
    GDataSet* latest = FindOrCreateLatestDataSet();
    if (latest == nullptr)
        return false;
    // Gathered again after the checks: the collect warning may have changed the set-up.
    const std::vector<GKDXSource*> sources = GetCollectionSourcePtrs();
    if (sources.empty())
        return false;
    StopAllLiveReadouts();

    m_bCollecting = true;
    GetCollectHost().SendToCurrentPageObjects(kMsgPageCollectionStarts, GCollectHost::kPageGraphsAndTables);
    GetCollectHost().SendToCurrentPageObjects(kMsgGraphCollectionStarts, GCollectHost::kPageGraphs);
    SendMessageToID(kApplicationObjectID, kMsgAppCollectionStarts, nullptr);
    SendMessageToID(kMainWindowObjectID, kMsgRefreshDisplay, nullptr);

    const double pretrigger = GetPreTriggerTime();
    m_runEndTime = ConvertSecondsToTimeUnits(record.m_maxDuration - pretrigger, record.m_timeUnit);
    GColumn* time = TimeColumnOf(latest);
    double offset = 0.0;
    if (append) {
        if (time != nullptr) {
            offset = NowSeconds() - static_cast<double>(time->m_startTime);
            m_runEndTime =
                ConvertSecondsToTimeUnits(record.m_maxDuration - pretrigger + offset, record.m_timeUnit);
        }
        SendMessageToID(kApplicationObjectID, kMsgAppRunAppended, nullptr);
    } else {
        ClearLatestRunColumns(true);
        if (time != nullptr)
            time->m_startTime = static_cast<int32_t>(NowSeconds());
        SendMessageToID(kApplicationObjectID, kMsgAppRunReplaced, nullptr);
    }
    if (time != nullptr)
        time->m_collectionTimeUnit = record.m_timeUnit;
    ValidateTriggerSourceAndChannel();

    const bool triggered = record.m_bTriggerEnabled;
    const bool keyboardTrigger = triggered && record.m_bKDXFastStart;
    m_collectingSourceIDs.clear();
    for (const GKDXSource* source : sources)
        m_collectingSourceIDs.push_back(source->GetID());
    m_triggerSourceID = triggered && !keyboardTrigger ? sources.front()->GetID() : 0;
    m_triggerTime = 0.0;
    m_keyboardTriggerTime = 0.0;
    m_bWaitingForTrigger = triggered;
    m_bFirstDataPending = triggered;
    m_bClearLatestRunOnNextData = false;
    fFinishedSourceIDs.clear();

    for (size_t i = 0; i < sources.size(); ++i) {
        sources[i]->GetCollectHandler(0)->SetStartTime(offset);
        if (sources[i]->KDXPrepareForCollection() != -1)
            continue;
        Trace(L"A source could not prepare its collection; the collection does not start", kSourceFile,
              "ArmCollection", __LINE__);
        // The sources prepared so far stop here; StopCollection then finds nothing running.
        for (size_t j = 0; j <= i; ++j)
            sources[j]->KDXStopCollection();
        m_collectingSourceIDs.clear();
        EndRunState();
        StartAllLiveReadouts();
        return false;
    }
    SynchronizedStartSources(sources);
    return true;
}

void GKDXBrain::EndRunState() {
    // A source whose trouble ended its run is lost during that run, however soon the run stops.
    if (m_bCollecting)
        for (uint32_t id : m_collectingSourceIDs)
            if (const GKDXSource* source = GetSourceByID(id);
                source != nullptr && source->IsTroubleReported())
                fSourcesLostInRun.push_back(id);
    m_bCollecting = false;
    m_bWaitingForTrigger = false;
    m_bFirstDataPending = false;
    m_collectingSourceIDs.clear();
    fFinishedSourceIDs.clear();
    m_triggerSourceID = 0;
}

// The 30 ms step (295): each collecting source whose handler has not finished moves its rows into
// the columns (a handler found finished gets one last transfer); when every handler has finished
// the run stops, or with repeat (not continuous) the next run starts, the latest run to be
// cleared before its first data. Nothing while the user interface may not be updated.
void GKDXBrain::DoCollectionUIUpdate() {
    if (!m_bCollecting || !GetCollectHost().CanUpdateUI())
        return;
    bool ended = true;
    for (GKDXSource* source : CollectingSources()) {
        const uint32_t id = source->GetID();
        if (std::find(fFinishedSourceIDs.begin(), fFinishedSourceIDs.end(), id) != fFinishedSourceIDs.end())
            continue;
        // Done is read before the transfer: the rows a handler read before it finished still go
        // into the columns, in one last transfer.
        GKDXCollectHandler* handler = source->GetCollectHandler(0);
        const bool done = handler == nullptr || handler->IsDone();
        source->KDXProcessCollectedData();
        if (done)
            fFinishedSourceIDs.push_back(id);
        else
            ended = false;
    }
    int32_t refresh = 6;
    SendMessageToID(kMainWindowObjectID, kMsgRefreshDisplay, &refresh);
    SendMessageToID(kApplicationObjectID, kMsgSourceLiveValues, nullptr);
    if (!ended || !m_bCollecting)
        return;
    const GCollectionRecord& record = *fCollectionRecord;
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
    std::vector<GKDXSource*> sources = CollectingSources();
    if (sources.empty()) {
        m_bClearLatestRunOnNextData = true;
        StopCollection();
        return;
    }
    for (GKDXSource* source : sources) {
        GKDXCollectHandler* handler = source->GetCollectHandler(0);
        if (handler == nullptr)
            continue;
        handler->RepeatStop();
        // The stop hands over what the worker read last; it belongs to the run that ended.
        source->KDXProcessCollectedData();
        handler->ResetSharedData();
    }
    m_bClearLatestRunOnNextData = true;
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
        m_collectingSourceIDs.erase(
            std::remove(m_collectingSourceIDs.begin(), m_collectingSourceIDs.end(), source->GetID()),
            m_collectingSourceIDs.end());
        DisconnectKDXSource(source->GetID());
    }
    if (prepared.empty()) {
        StopCollection();
        return;
    }
    SynchronizedStartSources(prepared);
    for (GKDXSource* source : prepared)
        source->GetCollectHandler(0)->RepeatStart2();
}

// Ends a running collection (the last row waits for the readings due in it, each collecting source
// stops and hands over its last rows, the application and the pages are told, the live readouts
// resume); in every case each source stops its heat pulses.
void GKDXBrain::StopCollection() {
    if (fAwaitingLastRow)
        return;
    if (m_bCollecting) {
        GetCollectHost().AllowSleep();
        StopDisplayTimers();
        StopAveragingTimer();
        m_bAveraging = false;
        // The last row waits for the readings due in it.
        const std::vector<uint32_t> stopped = AwaitLastRowReadings();
        if (GetCollectHost().IsAutoSaveEnabled())
            GetCollectHost().StopAutoSaveTimerAndSave();
        // Each source joins its workers and takes the rows read since the last tick.
        for (GKDXSource* source : CollectingSources())
            if (std::find(stopped.begin(), stopped.end(), source->GetID()) == stopped.end())
                source->KDXStopCollection();
        EndRunState();
        SendMessageToID(kMainWindowObjectID, kMsgRefreshDisplay, nullptr);
        SendMessageToID(kApplicationObjectID, kMsgAppCollectionStopped, nullptr);
        if (GDataSet* latest = GetLatestDataSetPtr()) {
            SScrollToRow scroll{latest->GetID(), 1};
            SendMessageToID(kApplicationObjectID, kMsgSourceScrollToRow, &scroll);
        }
        GetCollectHost().SendToCurrentPageObjects(kMsgRedraw, GCollectHost::kPageAllObjects);
        GetCollectHost().SetDocumentModified();
        PowerAlwaysOn();
        // The live readouts resume when they are enabled and not running.
        if (!AreLiveReadoutsRunning())
            StartAllLiveReadouts();
        // A device connected during the run gets its sensors now, once the stop has settled.
        if (m_bAutoSetupAfterRun) {
            m_bAutoSetupAfterRun = false;
            PostAsyncMessageNoData(GetID(), kMsgKDXAutomaticSetup, kSourceFile, "StopCollection", __LINE__);
        }
    }
    for (uint32_t id : GetKDXSourceIDs(0))
        if (GKDXSource* source = GetSourceByID(id))
            source->ClearHeatPulses();
}

// The dispatcher's cases of a running collection, its triggers, extension and fed objects.
int32_t GKDXBrain::HandleCollectionMessage(int32_t messageID, void* data) {
    switch (messageID) {
    case kMsgKDXToggleCollection:
        if (m_bCollecting) {
            if (ConfirmChromixStop())
                StopCollection();
        } else {
            StartCollection(true);
        }
        return 0;
    case kMsgKDXTurnOffLiveReadouts:
        TurnOffLiveReadouts();
        return 0;
    case kMsgKDXToggleLiveReadouts:
        if (m_bLiveReadoutsEnabled) {
            TurnOffLiveReadouts();
        } else {
            // Enabling starts them unless a collection runs.
            EnableLiveReadouts();
            SendMessageToID(kMainWindowObjectID, kMsgRefreshDisplay, nullptr);
        }
        return 0;
    case kMsgKDXAreLiveReadoutsEnabled:
        if (!Assert(data != nullptr, kSourceFile, "Message", __LINE__,
                    L"No flag for the live-readout switch"))
            return 0;
        *static_cast<bool*>(data) = m_bLiveReadoutsEnabled;
        return 0;
    case kMsgKDXStopLiveReadouts:
        if (AreLiveReadoutsRunning())
            StopAllLiveReadouts();
        return 0;
    case kMsgKDXIsEventsMode:
        if (data == nullptr)
            return 0;
        *static_cast<bool*>(data) =
            fCollectionRecord->m_collectionMode == GCollectionRecord::kModeEventsWithEntry ||
            fCollectionRecord->m_collectionMode == GCollectionRecord::kModeSelectedEvents;
        return 0;
    case kMsgKDXExtendCollection:
        ExtendCollection();
        return 0;
    case kMsgKDXIsFedByCollection:
        if (auto* id = static_cast<uint32_t*>(data); id != nullptr && IsFedByCurrentCollection(*id))
            *id = 0;
        return 0;
    default:
        return 0;
    }
}
