// The collect handler's construction and defaults, its locks, shared and pending data, deferred
// commands, the worker thread and its functions.
#include "collect/framework/GKDXCollectHandler.h"

#include "collect/brain/GKDXBrain.h"
#include "collect/framework/GKDXSource.h"
#include "collect/sensors/GKDXSensor.h"

#include "core/GKRXThread.h"
#include "core/GTextUtils_Resources.h"
#include "core/GUtils.h"
#include "core/OSServices.h"
#include "data/GColumn.h"
#include "data/GDataSet.h"
#include "devices/GDeviceIO.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr int32_t kSharedDataClearRetries = 1000;
constexpr int32_t kDeferredCommandRetries = 100;
// The worker's init tries the device I/O lock for about a second before it gives up.
constexpr int32_t kWorkerDeviceLockRetries = 1000;
constexpr double kDefaultAutoIDIntervalMS = 250.0;
constexpr double kAutoIDCycleMS = 130.0;
// The pending rows after a trigger grow the ring up to this many values (512 MB) while the GUI
// thread is late in taking them.
constexpr size_t kMaxPendingValues = size_t{1} << 26;

} // namespace

GKDXCollectHandler::GKDXCollectHandler(GKDXSource* source) : fSource(source) {
    fDeferredCommandsLock = OSNewMutex();
    fSharedDataLock = OSNewMutex();
    // Made here rather than with the live readouts: the auto-ID check and TakePollingChange may use
    // it at any time of the handler's life.
    fPollingChangeLock = OSNewMutex();
    const double intervalMS =
        GetStringNumberByKey(L"IDSX_LIVE_READOUT_AUTOID_INTERVAL_MS", kDefaultAutoIDIntervalMS);
    const double cycles =
        std::isfinite(intervalMS) ? std::trunc(std::trunc(intervalMS) / kAutoIDCycleMS) : 1.0;
    fAutoIDPeriod = cycles >= 1.0 && cycles < 1.0e6 ? static_cast<uint32_t>(cycles) : 1;
}

GKDXCollectHandler::~GKDXCollectHandler() {
    // Only this handler's worker is stopped: the source deletes its handler in its own destructor, so
    // asking the brain to stop every source would reach back into the source being destroyed.
    StopRetrievalThread();
    OSDisposeMutex(fSharedDataLock);
    OSDisposeMutex(fDeferredCommandsLock);
    OSDisposeMutex(fPollingChangeLock);
}

// ---- Defaults of the virtual operations.

void GKDXCollectHandler::SetCollectionDone(bool done) {
    fDone = done;
}

uint32_t GKDXCollectHandler::GetNumSamples() const {
    const GKDXBrain* brain = FindKDXBrain();
    return brain != nullptr ? brain->GetCollectionRecord().m_numSamples : 0;
}

bool GKDXCollectHandler::HasCountingSensors() const {
    return false;
}

int32_t GKDXCollectHandler::SpareHook() {
    return 0;
}

uint32_t GKDXCollectHandler::GetMinPendingDataSize() const {
    return 5000;
}

int32_t GKDXCollectHandler::DoRetrieveData() {
    return 0;
}

bool GKDXCollectHandler::LockDeviceIO(int32_t retries) {
    GDeviceIO* device = fSource != nullptr ? fSource->GetDeviceIO() : nullptr;
    return device == nullptr || device->Lock(retries);
}

bool GKDXCollectHandler::UnlockDeviceIO() {
    GDeviceIO* device = fSource != nullptr ? fSource->GetDeviceIO() : nullptr;
    if (device != nullptr)
        device->Unlock();
    return true;
}

void GKDXCollectHandler::DoThreadRestart() {}

void GKDXCollectHandler::DoThreadStop() {}

void GKDXCollectHandler::RepeatStop() {
    StopCollection();
}

int32_t GKDXCollectHandler::RepeatStart1() {
    return PrepareForStart();
}

void GKDXCollectHandler::RepeatStart2() {
    StartCollection();
}

double GKDXCollectHandler::GetRealDeltaT() {
    Assert(false, __FILE__, __func__, __LINE__);
    return 0.0;
}

bool GKDXCollectHandler::NeedsSettingsRestart() const {
    return false;
}

void GKDXCollectHandler::SynchronizedStart() {}

void GKDXCollectHandler::SynchronizedStartCleanup() {}

void GKDXCollectHandler::AfterSourceStopped() {}

std::wstring GKDXCollectHandler::CheckDigitalTimeBasedConfig(const GCollectionRecord& /*record*/) {
    return {};
}

void GKDXCollectHandler::ResetSharedData() {
    ClearSharedData();
    if (const GKDXBrain* brain = FindKDXBrain())
        fTimeUnit = brain->GetCollectionRecord().m_timeUnit;
}

int32_t GKDXCollectHandler::ProcessStreamRecords() {
    return -1;
}

int32_t GKDXCollectHandler::FinishRetrieval() {
    return 0;
}

int32_t GKDXCollectHandler::SendPendingQueries() {
    return 0;
}

int32_t GKDXCollectHandler::WatchIdleConnection() {
    return 0;
}

bool GKDXCollectHandler::ReportsAfterItsMoment() const {
    return false;
}

bool GKDXCollectHandler::IgnoresSynchronization() const {
    return false;
}

void GKDXCollectHandler::BuildSensorLists() {
    fAnalogSensors.clear();
    fDigitalSensors.clear();
    fInputSensors.clear();
    const GKDXBrain* brain = FindKDXBrain();
    if (brain == nullptr || fSource == nullptr)
        return;
    const uint32_t id = fSource->GetID();
    fAnalogSensors = brain->GetSensorPtrVector(GKDXBrain::kSensorsAnalogInputOrMotion, id);
    fDigitalSensors = brain->GetSensorPtrVector(GKDXBrain::kSensorsDigitalInputNoMotion, id);
    fInputSensors = brain->GetSensorPtrVector(GKDXBrain::kSensorsInput, id);
}

bool GKDXCollectHandler::WrapsAnalogOut() const {
    return false;
}

bool GKDXCollectHandler::IsSlowCollection() const {
    return false;
}

// ---- Worker requests.

void GKDXCollectHandler::SetThreadStart() {
    if (Assert(fThread != nullptr, __FILE__, __func__, __LINE__))
        fThread->SetStartRequest();
}

void GKDXCollectHandler::SetThreadStop() {
    if (Assert(fThread != nullptr, __FILE__, __func__, __LINE__))
        fThread->SetStopRequest();
}

bool GKDXCollectHandler::IsThreadStart() const {
    return fThread != nullptr && fThread->IsStartRequested();
}

bool GKDXCollectHandler::IsThreadStop() const {
    return fThread != nullptr && fThread->IsStopRequested();
}

// ---- Locks.

bool GKDXCollectHandler::LockSharedData(int32_t retries) {
    if (fSharedDataLock == nullptr)
        return false;
    if (retries < 0) {
        Trace(L"Someone is trying to lock the list forever -- please use timeout to avoid deadlock", __FILE__,
              __func__, __LINE__);
        return OSLockMutex(fSharedDataLock);
    }
    return OSTryLockMutex(fSharedDataLock, retries);
}

void GKDXCollectHandler::UnlockSharedData() {
    if (fSharedDataLock != nullptr)
        OSUnlockMutex(fSharedDataLock);
}

bool GKDXCollectHandler::LockDeferredCommands(int32_t retries) {
    if (fDeferredCommandsLock == nullptr)
        return false;
    if (retries < 0) {
        Trace(L"Someone is trying to lock deferred commands forever -- please use timeout to avoid deadlock",
              __FILE__, __func__, __LINE__);
        return OSLockMutex(fDeferredCommandsLock);
    }
    return OSTryLockMutex(fDeferredCommandsLock, retries);
}

void GKDXCollectHandler::UnlockDeferredCommands() {
    if (fDeferredCommandsLock != nullptr)
        OSUnlockMutex(fDeferredCommandsLock);
}

// ---- Shared data.

void GKDXCollectHandler::ClearSharedData() {
    StLockSharedData lock(this, kSharedDataClearRetries);
    if (!lock.Locked()) {
        Trace(L"ERROR -- could not lock data list in ClearSharedData!", __FILE__, __func__, __LINE__);
        return;
    }
    for (SSharedColumnData& record : fSharedData)
        record.m_values.clear();
}

void GKDXCollectHandler::MakeSharedData() {
    StLockSharedData lock(this, 1);
    if (!Assert(lock.Locked(), __FILE__, __func__, __LINE__))
        return;
    fSharedData.clear();
    fLiveReadoutSensors.clear();
    const GKDXBrain* brain = FindKDXBrain();
    if (brain == nullptr || fSource == nullptr)
        return;
    fLiveReadoutSensors =
        brain->GetSensorPtrVector(GKDXBrain::kSensorsWithLiveReadoutColumn, fSource->GetID());
    const std::vector<GKDXSensor*> inputs =
        brain->GetSensorPtrVector(GKDXBrain::kSensorsInput, fSource->GetID());
    if (inputs.empty())
        return;
    GDataSet* latest = GetLatestDataSetPtr();
    if (latest == nullptr)
        Trace(L"No latest run for the time column", __FILE__, __func__, __LINE__);
    if (fCollectsTime) {
        // The first record is the time column only in a run that collects time: the rows put the
        // sensors' values after it exactly then, whatever columns the latest run still holds.
        uint32_t columnID = 0;
        if (latest != nullptr) {
            columnID = latest->GetColumnIDFromMatchTag(L"Wavelength");
            if (columnID == 0)
                columnID = latest->GetTimeColumnID();
        }
        if (columnID != 0) {
            SSharedColumnData record;
            record.m_columnID = columnID;
            record.m_channel = 0;
            fSharedData.push_back(record);
        } else {
            // Without a column to take them the run keeps no times: the first record is then the
            // first sensor's, which must never receive them.
            Trace(L"The latest run has no time column: the run stores no times", __FILE__, __func__,
                  __LINE__);
            fCollectsTime = false;
        }
    }
    for (GKDXSensor* sensor : inputs) {
        const std::vector<uint32_t> columns = sensor->GetColumnIDs();
        if (columns.empty()) {
            Trace(L"A sensor without a data column is left out of the run", __FILE__, __func__, __LINE__);
            continue;
        }
        SSharedColumnData record;
        record.m_columnID = columns.front();
        record.m_channel = sensor->GetChannelIndex();
        fSharedData.push_back(record);
    }
}

bool GKDXCollectHandler::GetSharedDataForSensor(const GKDXSensor* sensor, SSharedColumnData** record) {
    if (!Assert(sensor != nullptr && record != nullptr, __FILE__, __func__, __LINE__))
        return false;
    for (SSharedColumnData& data : fSharedData) {
        if (data.m_channel == sensor->GetChannelIndex()) {
            *record = &data;
            return true;
        }
    }
    return false;
}

// ---- Pending data: a ring of whole rows. While the rows are history from before a trigger that is
// not yet known, a full ring drops its oldest row; otherwise it grows, so no row of the run is lost.

void GKDXCollectHandler::SizePendingData(uint32_t values, uint32_t rowSize) {
    const uint32_t row = std::max<uint32_t>(rowSize, 1);
    // Whole rows, with one row to spare so that a full ring never looks empty.
    const uint64_t rows = (static_cast<uint64_t>(values) + row - 1) / row + 1;
    fPendingData.assign(static_cast<size_t>(rows * row), 0.0);
    fPendingHead = fPendingTail = 0;
    fRowsDropped = 0;
}

void GKDXCollectHandler::ClearPendingData() {
    fPendingHead = fPendingTail = 0;
}

bool GKDXCollectHandler::AddPendingData(const std::vector<double>& values, uint32_t rowSize) {
    if (rowSize == 0)
        return false;
    const uint64_t n = values.size();
    const uint64_t d = static_cast<uint64_t>(rowSize) * fRowsToDiscard;
    if (d >= n) {
        fRowsToDiscard -= static_cast<uint32_t>(n / rowSize);
        return false;
    }
    // A ring sized for another row length (a family's own layout) is made whole for this one.
    const uint32_t capacity = GetPendingCapacity();
    if (capacity < 2 * rowSize || capacity % rowSize != 0) {
        std::vector<double> kept;
        GetPointsFromPendingData(&kept, 0, UINT32_MAX);
        kept.resize(kept.size() - kept.size() % rowSize);
        const uint64_t dropped = fRowsDropped;
        SizePendingData(std::max<uint32_t>(capacity, static_cast<uint32_t>(kept.size()) + rowSize), rowSize);
        fRowsDropped = dropped;
        std::copy(kept.begin(), kept.end(), fPendingData.begin());
        fPendingTail = static_cast<uint32_t>(kept.size() % fPendingData.size());
    }
    for (uint64_t i = d; i < n; i += rowSize) {
        const uint32_t rowValues = static_cast<uint32_t>(std::min<uint64_t>(rowSize, n - i));
        if (CountPendingData() + 2 * static_cast<uint64_t>(rowSize) > fPendingData.size()) {
            const bool canGrow = fPendingData.size() < kMaxPendingValues;
            if (!canGrow)
                Trace(L"The pending rows reached their limit; the oldest row is dropped", __FILE__, __func__,
                      __LINE__);
            if (IsHoldingPretriggerOnly() || !canGrow) {
                fPendingHead = (fPendingHead + rowSize) % static_cast<uint32_t>(fPendingData.size());
                ++fRowsDropped;
            } else {
                std::vector<double> kept;
                GetPointsFromPendingData(&kept, 0, UINT32_MAX);
                const uint64_t grown = 2 * static_cast<uint64_t>(fPendingData.size());
                const uint64_t dropped = fRowsDropped;
                SizePendingData(static_cast<uint32_t>(grown), rowSize);
                fRowsDropped = dropped;
                std::copy(kept.begin(), kept.end(), fPendingData.begin());
                fPendingTail = static_cast<uint32_t>(kept.size());
            }
        }
        for (uint32_t k = 0; k < rowValues; ++k) {
            fPendingData[fPendingTail] = values[static_cast<size_t>(i + k)];
            fPendingTail = (fPendingTail + 1) % static_cast<uint32_t>(fPendingData.size());
        }
    }
    fRowsToDiscard = 0;
    return true;
}

uint32_t GKDXCollectHandler::CountPendingData() const {
    if (fPendingTail >= fPendingHead)
        return fPendingTail - fPendingHead;
    return GetPendingCapacity() - (fPendingHead - fPendingTail);
}

double GKDXCollectHandler::GetPendingValue(uint32_t position) const {
    if (fPendingData.empty())
        return 0.0;
    return fPendingData[(static_cast<uint64_t>(position) + fPendingHead) % fPendingData.size()];
}

void GKDXCollectHandler::GetPointsFromPendingData(std::vector<double>* values, uint32_t start,
                                                  uint32_t count) {
    if (!Assert(values != nullptr, __FILE__, __func__, __LINE__))
        return;
    values->clear();
    const uint32_t capacity = GetPendingCapacity();
    if (capacity == 0)
        return;
    const uint32_t total = CountPendingData();
    start %= capacity;
    if (start >= total)
        return;
    const uint32_t available = total - start;
    const uint32_t take = count == UINT32_MAX ? available : std::min(count, available);
    values->reserve(take);
    for (uint32_t i = 0; i < take; ++i)
        values->push_back(GetPendingValue(start + i));
}

// ---- Deferred commands.

void GKDXCollectHandler::AddDeferredCommand(const SDeferredCommand& command) {
    // A command the user gave is never dropped: the GUI thread waits for the queue if it must (the
    // worker holds the queue's lock only to move the commands out).
    if (!LockDeferredCommands(kDeferredCommandRetries)) {
        Trace(L"The deferred-command queue is busy; waiting for it", __FILE__, __func__, __LINE__);
        if (!OSLockMutex(fDeferredCommandsLock))
            return;
    }
    fDeferredCommands.push_back(command);
    fDeferredCount = fDeferredCommands.size();
    UnlockDeferredCommands();
}

void GKDXCollectHandler::ProcessDeferredCommands() {
    if (fDeferredCount == 0)
        return;
    if (!LockDeferredCommands(kDeferredCommandRetries))
        return;
    std::deque<SDeferredCommand> commands;
    commands.swap(fDeferredCommands);
    fDeferredCount = 0;
    UnlockDeferredCommands();
    // Carried out outside the lock, so that the GUI thread can queue more meanwhile.
    for (const SDeferredCommand& command : commands)
        if (fSource != nullptr)
            fSource->ProcessDeferredCommand(command);
}

size_t GKDXCollectHandler::CountDeferredCommands() {
    if (!LockDeferredCommands(kDeferredCommandRetries))
        return 0;
    const size_t count = fDeferredCommands.size();
    UnlockDeferredCommands();
    return count;
}

// ---- The worker.

bool GKDXCollectHandler::StartRetrievalThread(bool liveReadout) {
    if (fThread != nullptr) {
        // A worker that ended by itself (its -1) is reaped before a new one starts.
        fThread->OSStopThread();
        fThread.reset();
    }
    fBrain = FindKDXBrain();
    if (fSource != nullptr)
        fSource->NoteRetrievalStarting();
    fWorkerEnded = false;
    fThread = std::make_unique<GKRXThread>(liveReadout ? gLiveReadoutThreadFunction : gCollectThreadFunction,
                                           gStopThreadFunction, gStartThreadFunction, gLockThreadFunction,
                                           gUnlockThreadFunction, this);
    if (liveReadout) {
        fLive = true;
        const bool started = fThread->OSStartThread();
        fLive = started;
        return started;
    }
    SetCollectionDone(false);
    fGo = false;
    fCollecting = true;
    const bool started = fThread->OSStartThread();
    fCollecting = started;
    return started;
}

void GKDXCollectHandler::StopRetrievalThread() {
    if (fThread != nullptr) {
        fThread->OSStopThread();
        fThread.reset();
    }
    if (GKDXBrain* brain = FindKDXBrain())
        brain->SetWaitingForTrigger(false);
    fGo = false;
    fLive = false;
    fCollecting = false;
}

int gCollectThreadFunction(void* user) {
    auto* handler = static_cast<GKDXCollectHandler*>(user);
    if (!Assert(handler != nullptr, __FILE__, __func__, __LINE__))
        return -1;
    if (!handler->fWorkerHasDeviceIO) {
        // Without the device there is nothing to read: the run's part of this source is over.
        handler->fWorkerEnded = true;
        return -1;
    }
    while (!handler->fGo) {
        if (handler->fThread == nullptr || handler->fThread->IsExitRequested())
            return 0;
        OSSleepMilliseconds(10);
    }
    if (handler->fThread != nullptr && handler->fThread->IsExitRequested())
        return 0;
    const int result = handler->DoRetrieveData();
    // Rows a batch could not hand over (the shared-data lock was busy) go at the next look, also when
    // the device has nothing more to send.
    handler->RetryPendingRows();
    if (result == -1)
        handler->EndWorkerRun();
    return result;
}

int gLiveReadoutThreadFunction(void* user) {
    auto* handler = static_cast<GKDXCollectHandler*>(user);
    if (!Assert(handler != nullptr, __FILE__, __func__, __LINE__))
        return -1;
    if (!handler->fWorkerHasDeviceIO)
        return -1;
    return handler->DoLiveReadout();
}

int gStartThreadFunction(void* user) {
    if (auto* handler = static_cast<GKDXCollectHandler*>(user))
        handler->DoThreadRestart();
    else
        Assert(false, __FILE__, __func__, __LINE__);
    return 0;
}

int gStopThreadFunction(void* user) {
    if (auto* handler = static_cast<GKDXCollectHandler*>(user))
        handler->DoThreadStop();
    else
        Assert(false, __FILE__, __func__, __LINE__);
    return 0;
}

int gLockThreadFunction(void* user) {
    auto* handler = static_cast<GKDXCollectHandler*>(user);
    if (!Assert(handler != nullptr, __FILE__, __func__, __LINE__))
        return 0;
    // A device the GUI thread holds for a moment is waited for; one that stays busy ends the worker
    // without work (the work function sees no lock and answers -1), never with a failed assertion.
    handler->fWorkerHasDeviceIO = handler->LockDeviceIO(kWorkerDeviceLockRetries);
    if (!handler->fWorkerHasDeviceIO)
        Trace(L"The worker could not take the device I/O lock; it ends without work", __FILE__, __func__,
              __LINE__);
    return 1;
}

int gUnlockThreadFunction(void* user) {
    auto* handler = static_cast<GKDXCollectHandler*>(user);
    if (!Assert(handler != nullptr, __FILE__, __func__, __LINE__))
        return 0;
    if (handler->fWorkerHasDeviceIO.exchange(false))
        return handler->UnlockDeviceIO() ? 1 : 0;
    return 1;
}

// ---- Helpers.

StLockSharedData::StLockSharedData(GKDXCollectHandler* handler, int32_t retries)
    : fHandler(handler), fLocked(handler != nullptr && handler->LockSharedData(retries)) {}

StLockSharedData::~StLockSharedData() {
    if (fLocked)
        fHandler->UnlockSharedData();
}

bool IsTriggerCrossing(int32_t direction, double previous, double current, double threshold) {
    if (!std::isfinite(previous) || !std::isfinite(current))
        return false;
    if (direction == 0)
        return previous < threshold && threshold <= current;
    if (direction == 1)
        return previous > threshold && threshold >= current;
    return false;
}
