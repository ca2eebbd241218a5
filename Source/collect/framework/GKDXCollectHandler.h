#pragma once
// The collection engine of one device source. It runs one worker thread at a time: the collect thread
// while a run collects, or the live-readout thread while the sensors' values are only shown. The
// worker reads the device through the source (each family's DoRetrieveData), and every batch of rows
// ends in DoProcessMultiplePoints: the rows pass a ring ("pending data") that keeps the pretrigger
// history, the trigger is searched, rows are dropped for synchronisation, thinned and stamped, and the
// values go to per-column lists ("shared data") that the GUI thread takes every 30 ms under the
// shared-data lock. Commands for the device while the worker runs wait in a queue and are carried out
// on the worker.
//
// The settings a run needs (mode, delta t, time unit, sample at zero, trigger) are copied from the
// brain's collection settings into the handler on the GUI thread (PrepareForStart, SetupTriggerInfo):
// the worker never reads the collection settings while the GUI thread may change them.
//
// The end of a run: StopCollection joins the worker, then moves the rows still pending (those after
// the trigger, or all of them when no trigger was waited for) into the shared data, stamped and
// thinned as the worker would have done. It does not clear the shared data: the source takes those
// values into the columns with one more transfer after StopCollection. PrepareForStart and
// StartCollection clear what is left. FlushPendingRows is the same step for a family or source that
// stops its worker by itself.
//
// Locks: the worker holds the device I/O lock for its whole life; inside it it takes the shared-data,
// the deferred-commands or the polling-change lock, never two at once. Every lock is only tried for a
// bounded time. Flags that cross threads are atomic.
//
// Its sources: GKDXCollectHandler.cpp (construction, locks, shared and pending data, the worker),
// GKDXCollectHandler_Rows.cpp (DoProcessMultiplePoints, trigger search), GKDXCollectHandler_Run.cpp
// (checks, prepare, start, stop, live readouts, auto-ID check).

#include "collect/framework/SDeferredCommand.h"
#include "collect/framework/SSharedColumnData.h"

#include "core/OSThreads.h"

#include <atomic>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

class GCollectionRecord;
class GKDXBrain;
class GKDXSensor;
class GKDXSource;
class GKRXThread;

// The collection settings a run of one handler works with, copied on the GUI thread before the
// worker starts.
struct SHandlerRunSettings {
    int32_t m_mode = 0;
    int32_t m_timeUnit = 1;
    bool m_sampleAtZero = true;
    bool m_triggerOn = false;
    bool m_keyboardTrigger = false;
    int32_t m_triggerDirection = 0;
    double m_triggerThreshold = 0.0;
    double m_pretriggerTime = 0.0; // seconds
};

class GKDXCollectHandler {
public:
    // The longest pretrigger history a run may ask for, in rows.
    static constexpr uint32_t kMaxPretriggerRows = 1000000;
    // Rows a source drops so that its first row lines up with the source that starts sampling last:
    // trunc((largest delay - own delay) / (delta t in ms)); 0 for a bad delta t or a smaller delay.
    static uint32_t RowsToDiscardForSync(uint32_t largestDelayMS, uint32_t ownDelayMS, double realDeltaT);

    explicit GKDXCollectHandler(GKDXSource* source);
    // Joins this handler's worker (never the brain's stop of every source: the source deleting its
    // handler is being destroyed itself) and disposes of the locks. A family whose worker uses the
    // family's own members joins it in its own destructor (StopRetrievalThread) before they go.
    virtual ~GKDXCollectHandler();
    GKDXCollectHandler(const GKDXCollectHandler&) = delete;
    GKDXCollectHandler& operator=(const GKDXCollectHandler&) = delete;

    GKDXSource* GetSource() const { return fSource; }

    // ---- Virtual operations, in the order the families know them.
    virtual void SetCollectionDone(bool done);
    virtual uint32_t GetNumSamples() const;
    virtual bool HasCountingSensors() const;
    virtual int32_t SpareHook();
    // Empty when the handler can collect with the settings, else a message for the user.
    virtual std::wstring CheckConfigForCollect(const GCollectionRecord& record);
    virtual std::wstring CheckDigitalConfigForCollect(const GCollectionRecord& record);
    // 0 when ready, -1 when not (a -1 stops the whole start).
    virtual int32_t PrepareForStart();
    virtual void StartCollection();
    virtual void StopCollection();
    // One live-readout cycle on the worker; 0.
    virtual int32_t DoLiveReadout();
    virtual bool StartLiveReadouts();
    virtual void StopLiveReadouts();
    // The minimum size of the pending data, in values.
    virtual uint32_t GetMinPendingDataSize() const;
    // One retrieval cycle on the worker: 0 to go on, -1 to end the thread.
    virtual int32_t DoRetrieveData();
    virtual bool LockDeviceIO(int32_t retries);
    virtual bool UnlockDeviceIO();
    virtual void DoThreadRestart();
    virtual void DoThreadStop();
    virtual void RepeatStop();
    virtual int32_t RepeatStart1();
    virtual void RepeatStart2();
    virtual void CheckAutoIDValues();
    virtual double GetRealDeltaT();
    virtual bool NeedsSettingsRestart() const;
    virtual void SynchronizedStart();
    virtual void SynchronizedStartCleanup();
    virtual void AfterSourceStopped();
    virtual std::wstring CheckDigitalTimeBasedConfig(const GCollectionRecord& record);
    virtual void ResetSharedData();
    virtual int32_t ProcessStreamRecords();
    virtual int32_t FinishRetrieval();
    virtual int32_t SendPendingQueries();
    virtual bool IgnoresSynchronization() const;
    virtual void BuildSensorLists();
    // Whether analog-out changes during a run are wrapped in stop and restart commands (false).
    virtual bool WrapsAnalogOut() const;
    // Whether the handler polls one reading per sample (false).
    virtual bool IsSlowCollection() const;
    // One look, for the brain's connection watch, at the device of a source connected outside a run:
    // -1 once it is found gone or silent, else 0 (here: the family finds its losses itself). GUI
    // thread.
    virtual int32_t WatchIdleConnection();
    // Whether the device hands over its reading of a moment only later, up to one of its periods
    // after it (false): a stopped run's last row waits for it.
    virtual bool ReportsAfterItsMoment() const;

    // ---- Worker requests (the thread must exist).
    void SetThreadStart();
    void SetThreadStop();
    bool IsThreadStart() const;
    bool IsThreadStop() const;

    // ---- Locks. retries >= 0: tried retries + 1 times 1 ms apart; negative: logged, then waits.
    bool LockSharedData(int32_t retries);
    void UnlockSharedData();
    bool LockDeferredCommands(int32_t retries);
    void UnlockDeferredCommands();

    // ---- Shared data (callers hold the shared-data lock where they read or change it).
    void ClearSharedData();
    void MakeSharedData();
    std::vector<SSharedColumnData>& GetSharedData() { return fSharedData; }
    const std::vector<SSharedColumnData>& GetSharedData() const { return fSharedData; }
    bool GetSharedDataForSensor(const GKDXSensor* sensor, SSharedColumnData** record);

    // ---- Pending data (the worker's; the GUI thread only before the worker starts).
    void ClearPendingData();
    bool AddPendingData(const std::vector<double>& values, uint32_t rowSize);
    uint32_t CountPendingData() const;
    double GetPendingValue(uint32_t position) const;
    void GetPointsFromPendingData(std::vector<double>* values, uint32_t start, uint32_t count);
    uint32_t GetPendingCapacity() const { return static_cast<uint32_t>(fPendingData.size()); }

    // ---- Deferred commands.
    void AddDeferredCommand(const SDeferredCommand& command);
    void ProcessDeferredCommands();
    size_t CountDeferredCommands();

    // ---- Rows from the device (on the worker).
    int32_t DoProcessMultiplePoints(const std::vector<double>& values, bool hasTime, bool timeIsDelta);
    int32_t DoProcessMatrix(const std::vector<std::vector<double>>& columns, bool hasTime, bool timeIsDelta);
    int32_t DoProcessPoint(double value);

    // After the worker is joined: the pending rows that belong to the run (after the trigger, or all
    // when no trigger is waited for) go into the shared data, stamped and thinned as a batch would be;
    // pretrigger history that never saw its trigger is dropped. Empties the pending data.
    void FlushPendingRows();

    // ---- Worker thread.
    // A run of a source that the worker reads one reading at a time on its own clock: refused (-1) for
    // an offline source or a closed device and for a run the preparation refuses; else the shared
    // data is cleared, the device's input too, the trigger is set up and the worker starts (0 once it
    // runs). what names the device in the traces ("the balance"); beforeWorker, when given, runs on
    // the calling thread just before the worker starts.
    int32_t PrepareClockedRunOnOpenDevice(const std::wstring& what,
                                          const std::function<void()>& beforeWorker = nullptr);
    bool StartRetrievalThread(bool liveReadout);
    void StopRetrievalThread();
    // On the GUI thread: true into *changed when the worker saw another sensor on a channel.
    void TakePollingChange(bool* changed);
    void SetupTriggerInfo();

    // ---- State.
    bool IsCollecting() const { return fCollecting; }
    bool IsLive() const { return fLive; }
    // Done: the family reported all samples (SetCollectionDone), or the collect worker ended for good
    // (its -1, or an init without the device lock) after handing over the rows it had read.
    bool IsDone() const { return fDone || fWorkerEnded; }
    bool IsGo() const { return fGo; }
    bool IsLiveActive() const { return fLiveActive; }
    bool IsPollingChangePending() const { return fPollingChange; }
    int32_t GetTimeUnit() const { return fTimeUnit; }
    // The run stores times (the first shared-data record is the time column's): its mode collects
    // time and the latest run had a time column when the shared data was made.
    bool CollectsTime() const { return fCollectsTime; }
    double GetStartTime() const { return fStartTime; }
    // The run's start offset (s): 0 for a new run, the elapsed time of a continued one. Set before
    // PrepareForStart.
    void SetStartTime(double seconds) { fStartTime = seconds; }
    double GetLastTime() const { return fLastTime; }
    void SetLastTime(double seconds) { fLastTime = seconds; }
    double GetRealDeltaTOfRun() const { return fRealDeltaT; }
    int32_t GetTriggerIndex() const { return fTriggerIndex; }
    uint32_t GetRowsToDiscard() const { return fRowsToDiscard; }
    uint32_t GetChannelCount() const { return fChannels; }
    bool IsTriggerHandled() const { return fTriggerHandled; }
    bool GetRunMark() const { return fRunMark; }
    void SetRunMark(bool on) { fRunMark = on; }
    // Thinning, asked by the GUI thread under the shared-data lock.
    void RequestThinning(bool keepOdd) {
        fKeepOdd = keepOdd;
        fThinRequested = true;
    }
    bool IsThinRequested() const { return fThinRequested; }
    int32_t GetStride() const { return fStride; }
    const std::vector<GKDXSensor*>& GetAnalogSensors() const { return fAnalogSensors; }
    const std::vector<GKDXSensor*>& GetDigitalSensors() const { return fDigitalSensors; }
    const std::vector<GKDXSensor*>& GetInputSensors() const { return fInputSensors; }
    // The input sensors that show live readouts in a column of the latest run, found with the shared
    // data, on the GUI thread: the worker never reads the document's columns.
    const std::vector<GKDXSensor*>& GetLiveReadoutSensors() const { return fLiveReadoutSensors; }
    const SHandlerRunSettings& GetRunSettings() const { return fRun; }
    // Whether this handler's source holds the run's trigger sensor (and no keyboard trigger is used).
    bool IsTriggerSource() const { return fTriggerIndex >= 0 && fRun.m_triggerOn && !fRun.m_keyboardTrigger; }

protected:
    // For families that prepare on their own, and tests: the run's settings as the GUI thread copied
    // them, and the trigger index among the source's triggerable sensors.
    void SetRunSettings(const SHandlerRunSettings& run) {
        fRun = run;
        fTimeUnit = run.m_timeUnit;
    }
    void SetTriggerIndex(int32_t index) { fTriggerIndex = index; }
    void SetCollectsTime(bool on) { fCollectsTime = on; }
    // Makes the pending ring hold at least values values, in whole rows of rowSize, and empties it.
    void SizePendingData(uint32_t values, uint32_t rowSize);
    // For families and tests that drive the states themselves.
    void SetCollectingFlag(bool on) { fCollecting = on; }
    void SetLiveFlag(bool on) { fLive = on; }
    void SetRowsToDiscard(uint32_t rows) { fRowsToDiscard = rows; }
    void SetChannelCount(uint32_t channels) { fChannels = channels; }
    void SetRealDeltaT(double seconds) { fRealDeltaT = seconds; }
    // For a family's own choice of sensor lists (its BuildSensorLists).
    void SetSensorLists(std::vector<GKDXSensor*> analog, std::vector<GKDXSensor*> digital,
                        std::vector<GKDXSensor*> input) {
        fAnalogSensors = std::move(analog);
        fDigitalSensors = std::move(digital);
        fInputSensors = std::move(input);
    }
    GKRXThread* GetThread() const { return fThread.get(); }
    bool IsStopLiveSleep() const { return fStopLiveSleep; }

private:
    // Hands the ring's rows to the shared data under the lock (batch: the rows just added, or null
    // for a retry of rows that missed the lock).
    void DeliverPendingRows(const std::vector<double>* batch);
    // On the worker after each retrieval cycle.
    void RetryPendingRows();
    // On the collect worker as it ends by itself: the rows still pending go to the shared data (the
    // lock waited for longer than a cycle would), then the handler reports done.
    void EndWorkerRun();
    // The first batch of a run starts the time stamps (once a run).
    void BeginTimeKeeping();
    friend int gCollectThreadFunction(void* user);
    friend int gLiveReadoutThreadFunction(void* user);
    friend int gLockThreadFunction(void* user);
    friend int gUnlockThreadFunction(void* user);

    // The trigger search over the pending rows; true when the trigger was found in this batch.
    bool SearchTrigger(uint32_t rowSize, uint32_t batchValues, bool hasTime);
    // Thins every shared-data list when the GUI thread asked for it (shared-data lock held).
    void ThinSharedData();
    // Takes the pending rows from start (a value position) into the shared data and empties the ring
    // (shared-data lock held).
    void TakePendingRows(uint32_t start, uint32_t rowSize, bool hasTime, bool timeIsDelta);
    // Whether rows in the ring are history from before a trigger not yet known (then the oldest may
    // be overwritten).
    bool IsHoldingPretriggerOnly() const;
    // The run's trigger time (s) once it is known: the brain no longer waits and its trigger time is
    // set (SetupTriggerInfo marks it unknown with -1 before a triggered run).
    bool GetKnownTriggerTime(double* seconds) const;
    // Where the taking of rows begins once the trigger is known; false while it is not known.
    bool ComputeTriggerStart(uint32_t rowSize, uint32_t* start);
    std::wstring ReplaceSourceSub(const std::wstring& text, const wchar_t* subKey) const;

    GKDXSource* fSource;
    std::atomic<bool> fCollecting{false};
    std::atomic<bool> fLive{false};
    std::unique_ptr<GKRXThread> fThread;
    SOSMutex* fSharedDataLock = nullptr;
    std::vector<SSharedColumnData> fSharedData;
    // Set again on the GUI thread between repeated runs while the worker, which keeps running, reads it.
    std::atomic<int32_t> fTimeUnit{1};
    bool fCollectsTime = true;
    SOSMutex* fDeferredCommandsLock = nullptr;
    std::deque<SDeferredCommand> fDeferredCommands;
    double fStartTime = 0.0;
    double fLastTime = 0.0;
    std::atomic<bool> fLiveActive{false};
    int32_t fTriggerIndex = -1;
    bool fRunMark = false;
    std::vector<double> fPendingData;
    uint32_t fPendingHead = 0;
    uint32_t fPendingTail = 0;
    SOSMutex* fPollingChangeLock = nullptr;
    std::atomic<bool> fPollingChange{false};
    double fRealDeltaT = 0.0;
    std::vector<GKDXSensor*> fAnalogSensors;
    std::vector<GKDXSensor*> fDigitalSensors;
    std::vector<GKDXSensor*> fInputSensors;
    std::vector<GKDXSensor*> fLiveReadoutSensors;
    bool fTriggerHandled = false;
    std::atomic<bool> fDone{true};
    std::atomic<bool> fGo{false};
    uint32_t fRowsToDiscard = 0;
    uint32_t fChannels = 0;
    bool fFirstBatch = true;
    std::atomic<bool> fStopLiveSleep{false};
    bool fThinRequested = false;
    bool fKeepOdd = false;
    int32_t fStride = 1;
    int32_t fCountdown = 1;
    uint32_t fAutoIDPeriod = 1;
    uint32_t fCycleCount = 0;
    SHandlerRunSettings fRun;
    // Rows dropped from the front of the ring since the run began (pretrigger overflow): the ring's
    // position 0 is this row of the run.
    uint64_t fRowsDropped = 0;
    // Time keeping without device times: last time = fTimeBase + fRowsSinceBase * delta t.
    double fTimeBase = 0.0;
    uint64_t fRowsSinceBase = 0;
    bool fSensorPollingAllowed = true;
    // The row layout of the latest batch, for the rows a stop flushes.
    uint32_t fLastRowSize = 0;
    bool fLastHasTime = false;
    bool fLastTimeIsDelta = true;
    // The brain of the run, found on the GUI thread (prepare, start) so the worker never looks it up.
    std::atomic<GKDXBrain*> fBrain{nullptr};
    // Commands queued, readable without the queue's lock.
    std::atomic<size_t> fDeferredCount{0};
    // The worker holds the device I/O lock (taken by its init function).
    std::atomic<bool> fWorkerHasDeviceIO{false};
    // The collect worker ended by itself; cleared as the next worker starts.
    std::atomic<bool> fWorkerEnded{false};
};

// The worker functions the handler's thread runs; each takes the handler.
int gCollectThreadFunction(void* user);
int gLiveReadoutThreadFunction(void* user);
int gStartThreadFunction(void* user);
int gStopThreadFunction(void* user);
int gLockThreadFunction(void* user);
int gUnlockThreadFunction(void* user);

// Holds a handler's shared-data lock for a scope, tried with the retries; Locked() tells whether it
// was had. A null handler gives a guard that holds nothing.
class StLockSharedData {
public:
    StLockSharedData(GKDXCollectHandler* handler, int32_t retries);
    virtual ~StLockSharedData();
    StLockSharedData(const StLockSharedData&) = delete;
    StLockSharedData& operator=(const StLockSharedData&) = delete;
    bool Locked() const { return fLocked; }

private:
    GKDXCollectHandler* fHandler;
    bool fLocked;
};

// Whether a trigger fires between two readings: both finite; direction 0 rising (previous <
// threshold <= current), 1 falling (previous > threshold >= current), any other never.
bool IsTriggerCrossing(int32_t direction, double previous, double current, double threshold);
