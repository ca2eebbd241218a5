// The collect handler in a run and in live readouts: the configuration checks, preparing, starting and
// stopping, the live-readout cycle and the auto-ID check.
#include "collect/framework/GKDXCollectHandler.h"

#include "collect/brain/GKDXBrain.h"
#include "collect/brain/SDeviceFamily.h"
#include "collect/framework/GKDXSource.h"
#include "collect/sensors/GKDXSensor.h"
#include "collect/sensors/KDXSensorIDNames.h"
#include "collect/settings/GCollectionRecord.h"

#include "core/GKRXData.h"
#include "core/GObjectTypes.h"
#include "core/GStdObject.h"
#include "core/GTextUtils_Convert.h"
#include "core/GTextUtils_Resources.h"
#include "core/GUtils.h"
#include "core/OSServices.h"
#include "devices/GDeviceIO.h"
#include "devices/GPortRef.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr int32_t kSensorTypePhotogate = 7;
constexpr int32_t kSensorTypeRadiation = 10;
constexpr int32_t kSensorTypeDigitalControl = 12;
// A live reading that can't get the shared data lock within this many tries is dropped, and the
// next cycle queries the sensor again.
constexpr int32_t kLiveSharedDataRetries = 10;
constexpr int32_t kPollingChangeRetries = 10;
// A live readout's pause is slept in steps of this; a source of no family pauses the default.
constexpr int32_t kPauseStepMS = 10;
constexpr int32_t kDefaultLivePauseMS = 100;

bool IsMode(const GCollectionRecord& record, int32_t mode) {
    return record.m_collectionMode == mode;
}

} // namespace

// Turns the gap between this source's delay and the largest one into whole rows of this source.
// With delays of 250 ms and 50 ms and a period of 0.03 s, the gap of 200 ms divided by 30 ms is
// 6.67, so 6 rows are discarded.
uint32_t GKDXCollectHandler::RowsToDiscardForSync(uint32_t largestDelayMS, uint32_t ownDelayMS,
                                                  double realDeltaT) {
    // The delays are unsigned, so the comparison must come before the subtraction below: a larger
    // own delay would wrap round to a huge gap. A zero period would divide by zero.
    if (!std::isfinite(realDeltaT) || realDeltaT <= 0.0 || largestDelayMS <= ownDelayMS)
        return 0;
    const double rows = std::trunc((largestDelayMS - ownDelayMS) / (realDeltaT * 1000.0));
    // The bound keeps the cast within the range of uint32_t. A count of 1.0e9 or more discards
    // nothing.
    return rows < 1.0e9 ? static_cast<uint32_t>(rows) : 0;
}

// The placeholder to replace is itself a resource string, looked up by its key. The text comes
// back unchanged when it or the placeholder is empty, or when there is no source to name.
std::wstring GKDXCollectHandler::ReplaceSourceSub(const std::wstring& text, const wchar_t* subKey) const {
    const std::wstring sub = GetStringByKey(subKey);
    if (text.empty() || sub.empty() || fSource == nullptr)
        return text;
    return ReplaceAllInString(text, sub, fSource->GetSourceDescription(false));
}

// An empty answer means no objection; otherwise the text is the message, naming this source. Only
// the digital events and full spectrum modes are refused here.
std::wstring GKDXCollectHandler::CheckConfigForCollect(const GCollectionRecord& record) {
    if (IsMode(record, GCollectionRecord::kModeDigitalEvents))
        return ReplaceSourceSub(GetStringByKey(L"IDSX_DIGRT_ERROR_NO_DIGIN_PROBE"),
                                L"IDSX_CHECK_CONFIG_COLLECT_SOURCE_SUB");
    if (IsMode(record, GCollectionRecord::kModeFullSpectrum))
        return ReplaceSourceSub(GetStringByKey(L"IDSX_FULLSPECTRUM_ERROR"),
                                L"IDSX_CHECK_CONFIG_COLLECT_SOURCE_SUB");
    return {};
}

// The digital counterpart of CheckConfigForCollect, with the same convention: an empty string lets
// the run go ahead. Without a source or a brain nothing can be checked, so the answer is empty
// too.
std::wstring GKDXCollectHandler::CheckDigitalConfigForCollect(const GCollectionRecord& record) {
    const GKDXBrain* brain = FindKDXBrain();
    if (!Assert(fSource != nullptr, __FILE__, __func__, __LINE__) || brain == nullptr)
        return {};
    const uint32_t id = fSource->GetID();
    const std::vector<GKDXSensor*> digital =
        brain->GetSensorPtrVector(GKDXBrain::kSensorsDigitalInputNoMotion, id);
    // Photogates are counted, not just detected, because digital events mode accepts one and
    // refuses two, while the entry and selected events modes refuse even one.
    const auto photogates = std::count_if(digital.begin(), digital.end(), [](const GKDXSensor* sensor) {
        return sensor->GetSensorType() == kSensorTypePhotogate;
    });
    const bool radiation = std::any_of(digital.begin(), digital.end(), [](const GKDXSensor* sensor) {
        return sensor->GetSensorType() == kSensorTypeRadiation;
    });

    std::wstring message;
    switch (record.m_collectionMode) {
    case GCollectionRecord::kModeTime:
        if (record.m_bContinuous) {
            // A heat pulser is recognised by its ID name and a photogate by its type, so the
            // digital control sensors join the digital inputs in one list and a single loop finds
            // either.
            std::vector<GKDXSensor*> checked = brain->GetSensorPtrVectorOfType(kSensorTypeDigitalControl, id);
            checked.insert(checked.end(), digital.begin(), digital.end());
            for (const GKDXSensor* sensor : checked) {
                if (sensor->GetSensorType() == kSensorTypePhotogate ||
                    sensor->GetSensorIDName() == kSensorIDHeatPulser) {
                    message = GetStringByKey(L"IDSX_DIGRT_ERROR_CONTINUOUS_NOT_ALLOWED");
                    break;
                }
            }
        } else if (!digital.empty()) {
            // In a time-based run of fixed length, a source with digital inputs must have a
            // synchronization delay at least as large as that of each other source that has input
            // sensors. With 20 ms here and 50 ms on another such source the run is refused, and
            // the message names that other source; equal delays pass.
            const uint32_t ownDelay = fSource->GetSynchronizationDelay();
            for (uint32_t otherID : brain->GetKDXSourceIDs(0)) {
                if (otherID == id)
                    continue;
                const GKDXSource* other = brain->GetSourceByID(otherID);
                if (other == nullptr || brain->GetSensorPtrVector(GKDXBrain::kSensorsInput, otherID).empty())
                    continue;
                if (other->GetSynchronizationDelay() > ownDelay) {
                    const std::wstring sub = GetStringByKey(L"IDSX_DIGITALRT_SECOND_SOURCE_SUB");
                    message = GetStringByKey(L"IDSX_DIGRT_ERROR_TIME_BASED_BAD_SYNC");
                    if (!sub.empty())
                        message = ReplaceAllInString(message, sub, other->GetSourceDescription(false));
                    break;
                }
            }
        }
        // The further time-based check runs only when nothing has been refused yet, so an earlier
        // message is not overwritten.
        if (message.empty())
            message = CheckDigitalTimeBasedConfig(record);
        break;
    case GCollectionRecord::kModeEventsWithEntry:
        if (photogates > 0)
            message = GetStringByKey(L"IDSX_DIGRT_ERROR_EWE");
        break;
    case GCollectionRecord::kModeSelectedEvents:
        if (photogates > 0)
            message = GetStringByKey(L"IDSX_DIGRT_ERROR_SELECTED_EVENTS");
        break;
    case GCollectionRecord::kModeDigitalEvents:
        // The order decides which message is shown: no digital sensor first, then a radiation
        // sensor, then two or more photogates. A single photogate without a radiation sensor
        // passes.
        if (digital.empty())
            message = GetStringByKey(L"IDSX_DIGRT_ERROR_NO_DIGIN_PROBE");
        else if (radiation)
            message = GetStringByKey(L"IDSX_DIGRT_ERROR_RAD");
        else if (photogates >= 2)
            message = GetStringByKey(L"IDSX_DIGRT_ERROR_TOO_MANY_PG");
        break;
    case GCollectionRecord::kModeFullSpectrum:
        message = ReplaceSourceSub(GetStringByKey(L"IDSX_FULLSPECTRUM_ERROR"),
                                   L"IDSX_CHECK_CONFIG_COLLECT_SOURCE_SUB");
        break;
    default:
        break;
    }
    return ReplaceSourceSub(message, L"IDSX_DIGITALRT_SOURCE_SUB");
}

// Returns 0 when the run is ready and -1 when it is refused. The steps build on each other: the
// sample period and the channel count must be known before SetupTriggerInfo sizes the pending
// ring, and the trigger setting before the rows to discard are settled.
int32_t GKDXCollectHandler::PrepareForStart() {
    GKDXBrain* brain = FindKDXBrain();
    fBrain = brain;
    if (fSource == nullptr || brain == nullptr) {
        Trace(L"A handler without a source or brain cannot prepare a run", __FILE__, __func__, __LINE__);
        return -1;
    }
    const GCollectionRecord& record = brain->GetCollectionRecord();
    fCollectsTime = brain->CollectsTime();
    fRunMark = false;
    SHandlerRunSettings run;
    run.m_mode = record.m_collectionMode;
    run.m_timeUnit = record.m_timeUnit;
    run.m_sampleAtZero = record.m_bSampleAtZero;
    // Only the mode, the time unit and the sample-at-zero choice are filled in here;
    // SetupTriggerInfo writes the trigger fields into fRun further down.
    SetRunSettings(run);

    fRealDeltaT = fSource->GetRealSamplePeriod(record);
    // The period is a divisor in the pretrigger check below and the step of the time stamps in
    // TakePendingRows, so zero, negative and non-finite values end the preparation here.
    if (!std::isfinite(fRealDeltaT) || fRealDeltaT <= 0.0) {
        Trace(L"The source answers no usable sample period; the run is not prepared", __FILE__, __func__,
              __LINE__);
        return -1;
    }
    // The pretrigger time is measured in rows, so the same time can pass at a slow rate and be
    // refused at a fast one: 10 s is 100 rows at 0.1 s but 10000 at 0.001 s. The user is told,
    // unlike with the other refusals here, which are only traced.
    if (record.m_bTriggerEnabled && brain->GetPreTriggerTime() / fRealDeltaT > kMaxPretriggerRows) {
        MessageBox(GetStringByKey(L"IDSX_PRETRIGGER_TOO_LONG"));
        return -1;
    }
    GDeviceIO* device = fSource->GetDeviceIO();
    if (device == nullptr) {
        Trace(L"A source without a device cannot prepare a run", __FILE__, __func__, __LINE__);
        return -1;
    }

    // With a countdown of 1, TakePendingRows stores the first row it meets, and with a stride of 1
    // each one after it. ThinSharedData doubles the stride later, so both must be reset for a new
    // run.
    fStride = 1;
    fCountdown = 1;
    fThinRequested = false;
    fChannels =
        static_cast<uint32_t>(brain->GetSensorPtrVector(GKDXBrain::kSensorsInput, fSource->GetID()).size());
    MakeSharedData();
    ResetSharedData();
    SetupTriggerInfo();
    device->ClearIO();
    SendAppMessage(kMsgPrepareCollection, nullptr);
    BuildSensorLists();

    fRowsToDiscard = 0;
    if (!IgnoresSynchronization()) {
        const uint32_t ownDelay = fSource->GetSynchronizationDelay();
        // The search starts from the source's own delay, so the largest is never below it and the
        // source with the longest delay discards no rows for synchronization.
        uint32_t largest = ownDelay;
        for (uint32_t id : brain->GetCollectingSourceIDs())
            if (const GKDXSource* other = brain->GetSourceByID(id))
                largest = std::max(largest, other->GetSynchronizationDelay());
        fRowsToDiscard = RowsToDiscardForSync(largest, ownDelay, fRealDeltaT);
    }
    // An untriggered time-based run that does not sample at zero gives up one more row, so 6 rows
    // for synchronization become 7. This reads fRun.m_triggerOn, which is current only after
    // SetupTriggerInfo.
    if (!fRun.m_sampleAtZero && !fRun.m_triggerOn && fRun.m_mode == GCollectionRecord::kModeTime)
        ++fRowsToDiscard;
    return 0;
}

// Copies the trigger settings into fRun, marks the trigger time as unknown and sizes the pending
// ring for the pretrigger history. It needs fRealDeltaT and fChannels to be set already. Without a
// brain the trigger settings in fRun stay as they were.
void GKDXCollectHandler::SetupTriggerInfo() {
    GKDXBrain* brain = FindKDXBrain();
    fTriggerIndex = -1;
    if (brain != nullptr) {
        const GCollectionRecord& record = brain->GetCollectionRecord();
        fRun.m_triggerOn = record.m_bTriggerEnabled;
        fRun.m_keyboardTrigger = record.m_bKDXFastStart;
        fRun.m_triggerDirection = record.m_triggerRecord.m_triggerType;
        fRun.m_triggerThreshold = record.m_triggerRecord.m_triggerValue;
        fRun.m_pretriggerTime = brain->GetPreTriggerTime();
        if (fRun.m_triggerOn && fSource != nullptr) {
            const std::vector<GKDXSensor*> triggerable =
                brain->GetSensorPtrVector(GKDXBrain::kSensorsCanTrigger, fSource->GetID());
            // The first sensor with its trigger flag set wins. When none has it, fTriggerIndex
            // stays -1.
            for (size_t i = 0; i < triggerable.size(); ++i) {
                if (triggerable[i]->GetTriggerFlag()) {
                    fTriggerIndex = static_cast<int32_t>(i);
                    break;
                }
            }
        }
        // Unknown until a source finds the trigger (or the user gives it).
        if (fRun.m_triggerOn)
            brain->SetTriggerTime(-1.0);
    }
    double pretriggerRows = 0.0;
    if (fRun.m_triggerOn && fRealDeltaT > 0.0)
        pretriggerRows =
            std::min<double>(std::trunc(fRun.m_pretriggerTime / fRealDeltaT), kMaxPretriggerRows);
    // The extra value leaves room for a device time in front of the channels. Three channels with
    // 2 s of pretrigger at 0.5 s per row need 4 rows of 4 values, so 16.
    const uint32_t rowSize = fChannels + 1;
    const double pretriggerValues = rowSize * std::max(pretriggerRows, 0.0);
    // DeliverPendingRows does not search for the trigger until the ring holds the whole pretrigger
    // history, so the ring must have room for it, however small the minimum size is.
    SizePendingData(std::max<uint32_t>(GetMinPendingDataSize(), static_cast<uint32_t>(pretriggerValues)),
                    rowSize);
}

// Resets the state that the first delivery of rows depends on: fFirstBatch makes BeginTimeKeeping
// set the time base once, and fTriggerHandled starts true without a trigger, so rows are taken
// from the first one on.
void GKDXCollectHandler::StartCollection() {
    fBrain = FindKDXBrain();
    ClearSharedData();
    SetCollectionDone(false);
    fLastTime = fStartTime;
    fTriggerHandled = !fRun.m_triggerOn;
    if (fRun.m_triggerOn && fBrain != nullptr)
        fBrain.load()->SetWaitingForTrigger(true);
    fFirstBatch = true;
    fGo = true;
}

// The order matters: the worker ends first, then the rows it left are flushed, then the device is
// told to stop, and its input is cleared last. Without a worker thread those steps are skipped,
// but heaters are still switched off and deferred commands still processed.
void GKDXCollectHandler::StopCollection() {
    if (fSource == nullptr)
        Trace(L"A handler without a source stops", __FILE__, __func__, __LINE__);
    if (GetThread() != nullptr) {
        StopRetrievalThread();
        // The rows the last cycle left pending join the shared data; the source's last transfer
        // takes them into the columns.
        FlushPendingRows();
        if (fSource != nullptr) {
            fSource->SendStopCommand();
            fSource->StopDevice();
        }
        AfterSourceStopped();
        if (GDeviceIO* device = fSource != nullptr ? fSource->GetDeviceIO() : nullptr)
            device->ClearIO();
    }
    // A heater left on by the run is switched off.
    const GKDXBrain* brain = FindKDXBrain();
    if (fSource != nullptr && brain != nullptr)
        for (const GKDXSensor* sensor : brain->GetSensorPtrVector(GKDXBrain::kSensorsAll, fSource->GetID())) {
            const int32_t channel = sensor->GetChannelIndex();
            // Only channels marked as on are touched, and the mark is cleared afterwards, so a
            // second stop does not command the heater again.
            if (!fSource->IsHeatPulseOn(channel))
                continue;
            fSource->SetHeatPulser(channel, 1);
            fSource->SetHeatPulseOn(channel, false);
        }
    ProcessDeferredCommands();
}

// Returns false, changing nothing, when there is no open device, the port type is negative, or a
// run or live readout is already going on.
bool GKDXCollectHandler::StartLiveReadouts() {
    GDeviceIO* device = fSource != nullptr ? fSource->GetDeviceIO() : nullptr;
    if (device == nullptr || !device->IsOpen() || fSource->GetPortType() < 0 || fCollecting || fLive)
        return false;
    device->ClearIO();
    BuildSensorLists();
    for (GKDXSensor* sensor : fInputSensors)
        fSource->SetupSensor(sensor);
    // Read here, on the GUI thread: the worker's auto-ID check reads no settings of its own.
    const GKDXBrain* brain = FindKDXBrain();
    // Sensor changes are polled for only when the source has no built-in sensor, hot-plug handling
    // is on and the source itself allows it. CheckAutoIDValues returns at once otherwise.
    fSensorPollingAllowed = fSource->GetBuiltInSensorIDName().empty() && brain != nullptr &&
                            brain->IsHotPlugHandlingOn() && fSource->IsSensorPollingAllowed();
    fLiveActive = true;
    // The live values need a record per sensor even before the first run.
    MakeSharedData();
    ResetSharedData();
    return StartRetrievalThread(true);
}

void GKDXCollectHandler::StopLiveReadouts() {
    if (!fLive)
        return;
    // Raised before the thread is stopped, so that DoLiveReadout leaves its pause after the
    // current step, and lowered only afterwards, ready for the next live readout.
    fStopLiveSleep = true;
    StopRetrievalThread();
    ResetSharedData();
    if (GDeviceIO* device = fSource != nullptr ? fSource->GetDeviceIO() : nullptr)
        device->ClearIO();
    fStopLiveSleep = false;
    fLiveActive = false;
}

// One cycle of the live worker: read each input sensor, look for changed sensors now and then, and
// pause. A sensor that does not answer keeps its previous live value.
int32_t GKDXCollectHandler::DoLiveReadout() {
    if (fSource != nullptr) {
        for (GKDXSensor* sensor : fInputSensors) {
            double raw = 0.0;
            if (!fSource->QueryForLiveData(sensor->GetChannelIndex(), &raw))
                continue;
            // The lock is taken for each sensor after its query, so the shared data is not held
            // while the device answers.
            StLockSharedData lock(this, kLiveSharedDataRetries);
            SSharedColumnData* record = nullptr;
            if (lock.Locked() && GetSharedDataForSensor(sensor, &record)) {
                record->m_latestRaw = raw;
                // The list is replaced by a single value, so it does not grow however long the
                // live readout runs.
                record->m_values.assign(1, sensor->CalibrateValue(raw));
            }
        }
    }
    if (++fCycleCount >= fAutoIDPeriod) {
        CheckAutoIDValues();
        fCycleCount = 0;
    }
    OSSleepMilliseconds(kPauseStepMS);
    // The family's pause is slept in short steps so that a stop ends it at once.
    const SDeviceFamily* family = fSource != nullptr ? FindDeviceFamily(fSource->GetType()) : nullptr;
    const int32_t pauseMS = family != nullptr ? family->liveReadoutPauseMS : kDefaultLivePauseMS;
    // The pause is rounded up to whole steps and comes on top of the step above: 100 ms gives ten
    // more steps, 110 ms in all, and 25 ms gives three.
    for (int32_t slept = 0; slept < pauseMS && !fStopLiveSleep; slept += kPauseStepMS)
        OSSleepMilliseconds(kPauseStepMS);
    return 0;
}

// Compares the sensor IDs the device reports now with the stored copy and raises fPollingChange
// when they differ. TakePollingChange hands the flag on and clears it.
void GKDXCollectHandler::CheckAutoIDValues() {
    if (fSource == nullptr || !fSensorPollingAllowed)
        return;
    std::vector<SAutoIDValue> values;
    fSource->AutoIDAllChannels(&values);
    if (values.empty())
        return;
    const std::vector<SAutoIDValue> stored = fSource->GetAutoIDValuesCopy();
    if (!OSTryLockMutex(fPollingChangeLock, kPollingChangeRetries))
        return;
    // The first answer only becomes the copy to compare with; it does not count as a change. While
    // an earlier change is still waiting to be taken, nothing is compared and the copy stays as it
    // is, so a further difference is found once the flag is cleared.
    if (stored.empty()) {
        fSource->SetAutoIDValuesCopy(values);
    } else if (!fPollingChange) {
        bool changed = values.size() != stored.size();
        for (size_t i = 0; !changed && i < values.size(); ++i)
            changed = values[i].m_channel == stored[i].m_channel && values[i].m_autoID != stored[i].m_autoID;
        if (changed) {
            fPollingChange = true;
            // The new values are stored along with the flag, so the same change is not reported
            // again in the next check.
            fSource->SetAutoIDValuesCopy(values);
        }
    }
    OSUnlockMutex(fPollingChangeLock);
}

// The flag is first read without the lock, to return cheaply when there is nothing to take, and
// again under it before it is cleared. A caller whose value is already true takes nothing, and
// after a failed lock the flag stays up for a later call.
void GKDXCollectHandler::TakePollingChange(bool* changed) {
    if (changed == nullptr || *changed || !fPollingChange)
        return;
    if (!OSTryLockMutex(fPollingChangeLock, kPollingChangeRetries))
        return;
    if (fPollingChange) {
        *changed = true;
        fPollingChange = false;
    }
    OSUnlockMutex(fPollingChangeLock);
}

// Returns 0 once the collect thread runs and -1 when anything refuses. The qualified call to
// PrepareForStart runs this class's own version, even when a derived class overrides it.
int32_t GKDXCollectHandler::PrepareClockedRunOnOpenDevice(const std::wstring& what,
                                                          const std::function<void()>& beforeWorker) {
    GKDXSource* source = GetSource();
    if (!Assert(source != nullptr, __FILE__, __func__, __LINE__, L"A handler's source"))
        return -1;
    // An offline source (one read from a document) has no device at all: it is refused before the
    // device is looked for.
    if (source->GetPortType() == GPortRef::kPortOffline)
        return -1;
    GDeviceIO* device = source->GetDeviceIO();
    if (!Assert(device != nullptr, __FILE__, __func__, __LINE__, L"A source's device") || !device->IsOpen())
        return -1;
    // The engine's preparation copies the run's settings; a run it refuses (no sample period, a
    // pretrigger too long) is not started.
    if (GKDXCollectHandler::PrepareForStart() != 0) {
        Trace(L"The run was not prepared; " + what + L" is not read", __FILE__, __func__, __LINE__);
        return -1;
    }
    ClearSharedData();
    device->ClearIO();
    ResetSharedData();
    SetupTriggerInfo();
    // The callback is optional. It runs after the data, the device input and the trigger are
    // reset, so what it sets up is not wiped, and before the thread starts, so the worker finds it
    // in place.
    if (beforeWorker)
        beforeWorker();
    if (!StartRetrievalThread(false)) {
        Trace(L"The collect thread for " + what + L" did not start", __FILE__, __func__, __LINE__);
        return -1;
    }
    return 0;
}
