/*
 * Lets tests run the collect handler on a fake source and on batches they make up. A test either
 * calls the handler directly or queues batches; each worker cycle then carries out deferred
 * commands, takes one batch and passes it to the handler's own processing. What the handler asks
 * of its source in return is recorded for the test to compare. The script, the commands and the
 * auto-IDs are guarded by mutexes and the stop counters are atomic, while the other public members
 * have no guard of their own.
 */
#pragma once
// What the collect handler tests share: a source with an open device that records the calls a
// handler makes of it, a handler whose worker feeds scripted batches, and a fixture with the brain.

#include "collect/brain/GKDXBrain.h"
#include "collect/framework/GKDXCollectHandler.h"
#include "collect/framework/GKDXSource.h"
#include "core/GObjectTypes.h"
#include "core/GTextUtils_Resources.h"
#include "devices/GDeviceIO.h"
#include "devices/GPortRef.h"

#include "support/TestApplication.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <deque>
#include <memory>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

class HandlerTestSource : public GKDXSource {
public:
    explicit HandlerTestSource(int32_t kind = kTypeSourceKDXTessaro) : GKDXSource(kind, nullptr) {
        m_deviceIO = std::make_unique<OpenDevice>();
        m_deviceIO->Open(GPortRef());
        SetPortType(0);
    }
    void ProcessDeferredCommand(const SDeferredCommand& command) override {
        std::lock_guard<std::mutex> guard(fMutex);
        // Only the value is kept, in the order of the calls, which is what a test compares to see
        // that queued commands keep their order.
        commands.push_back(command.m_value);
    }
    void SendStopCommand() override { ++stopCommands; }
    void StopDevice() override { ++deviceStops; }
    void AutoIDAllChannels(std::vector<SAutoIDValue>* values) override {
        std::lock_guard<std::mutex> guard(fMutex);
        *values = autoIDs;
    }
    bool IsSensorPollingAllowed() const override { return true; }
    void SetHeatPulser(int32_t channel, int32_t state) override { heaterCalls.push_back({channel, state}); }
    // Returns a copy made under the lock, so a test can look at it while a worker goes on
    // appending.
    std::vector<int32_t> Commands() {
        std::lock_guard<std::mutex> guard(fMutex);
        return commands;
    }
    void SetAutoIDs(const std::vector<SAutoIDValue>& values) {
        std::lock_guard<std::mutex> guard(fMutex);
        autoIDs = values;
    }

    std::atomic<int32_t> stopCommands{0};
    std::atomic<int32_t> deviceStops{0};
    // The heater switches asked of the source (GUI thread): channel, state.
    std::vector<std::pair<int32_t, int32_t>> heaterCalls;

private:
    class OpenDevice : public GDeviceIO {
    protected:
        // Answers 0 without touching a port, so the source has an open device on a machine with
        // none attached.
        int32_t OSOpen(const GPortRef&) override { return 0; }
    };
    std::mutex fMutex;
    std::vector<int32_t> commands;
    std::vector<SAutoIDValue> autoIDs;
};

// A handler whose collect worker feeds one scripted batch per cycle.
class ScriptedHandler : public GKDXCollectHandler {
public:
    using GKDXCollectHandler::GKDXCollectHandler;
    // The worker uses this class's members: it is joined before they go.
    ~ScriptedHandler() override { StopRetrievalThread(); }
    using GKDXCollectHandler::GetThread;
    using GKDXCollectHandler::SetChannelCount;
    using GKDXCollectHandler::SetCollectsTime;
    using GKDXCollectHandler::SetRealDeltaT;
    using GKDXCollectHandler::SetRowsToDiscard;
    using GKDXCollectHandler::SetRunSettings;
    using GKDXCollectHandler::SetTriggerIndex;
    using GKDXCollectHandler::SizePendingData;

    // A run of the channels at delta t, its shared data one record per column (the time first when
    // time is collected); not started.
    void Configure(uint32_t channels, double deltaT, const SHandlerRunSettings& run,
                   bool collectsTime = true) {
        SetChannelCount(channels);
        SetRealDeltaT(deltaT);
        SetRunSettings(run);
        SetCollectsTime(collectsTime);
        // The width of channels + 1 leaves a place for a time whether or not time is collected;
        // the shared records below count it only when it is.
        SizePendingData(GetMinPendingDataSize(), channels + 1);
        // Replaces all records, so values of an earlier run are gone. Two channels with time give
        // three records, channels 0 and 1 in records 1 and 2; without time they are records 0 and
        // 1.
        GetSharedData().assign(channels + (collectsTime ? 1 : 0), SSharedColumnData());
        for (uint32_t i = 0; i < channels; ++i)
            GetSharedData()[i + (collectsTime ? 1 : 0)].m_channel = static_cast<int32_t>(i);
    }
    void Script(const std::vector<double>& batch) {
        std::lock_guard<std::mutex> guard(fMutex);
        fBatches.push_back(batch);
    }
    // Zero means that the last batch has been taken, not that its rows are stored: a batch leaves
    // the queue before it is processed. A test that needs the rows must wait for the rows
    // themselves.
    size_t ScriptLeft() {
        std::lock_guard<std::mutex> guard(fMutex);
        return fBatches.size();
    }
    int32_t DoRetrieveData() override {
        // Done ahead of the script, so commands are carried out in cycles that find no batch as
        // well.
        ProcessDeferredCommands();
        std::vector<double> batch;
        {
            // The lock covers only the queue and is released before the batch is processed, so a
            // test can add batches meanwhile.
            std::lock_guard<std::mutex> guard(fMutex);
            if (fBatches.empty())
                return endWhenEmpty ? -1 : 0;
            batch = fBatches.front();
            fBatches.pop_front();
        }
        DoProcessMultiplePoints(batch, false, true);
        return 0;
    }
    uint32_t GetMinPendingDataSize() const override { return minPending; }
    // Takes no lock itself: call it when no worker is storing rows, or with the shared data
    // locked.
    std::vector<double> Values(size_t record) const { return GetSharedData()[record].m_values; }

    // Set it before the pending data is sized. A test lowers it to get a capacity it can work out
    // by hand.
    uint32_t minPending = 5000;
    std::atomic<bool> endWhenEmpty{false};

private:
    std::mutex fMutex;
    std::deque<std::vector<double>> fBatches;
};

class HandlerFixture : public ::testing::Test {
protected:
    void SetUp() override {
        std::wstring text;
        // One known key tells whether the strings are there already, so they are loaded only when
        // the lookup fails.
        if (!FindStringByKey(L"IDSX_PRETRIGGER_TOO_LONG", text))
            OSInitResourceStrings();
        fBrain.SetWaitingForTrigger(false);
        fBrain.SetTriggerTime(0.0);
    }
    // Direction 0 fires on a rise to the threshold and 1 on a fall to it. The pretrigger is in
    // seconds: 0.2 at a delta t of 0.1 is two rows.
    static SHandlerRunSettings Triggered(double threshold, int32_t direction, double pretriggerSeconds) {
        SHandlerRunSettings run;
        run.m_triggerOn = true;
        run.m_triggerThreshold = threshold;
        run.m_triggerDirection = direction;
        run.m_pretriggerTime = pretriggerSeconds;
        return run;
    }
    // Holds the handler's shared-data lock on another thread until Release.
    class BusyLock {
    public:
        explicit BusyLock(GKDXCollectHandler& handler) {
            // Started in the body, when both flags are initialised; fThread is declared ahead of
            // them, so an initialiser for it would run too early.
            fThread = std::thread([this, &handler] {
                handler.LockSharedData(1000);
                fHeld = true;
                while (!fRelease)
                    std::this_thread::sleep_for(std::chrono::milliseconds(1));
                handler.UnlockSharedData();
            });
            // Returns only after the other thread has come back from taking the lock; otherwise
            // the test could reach the shared data first.
            while (!fHeld)
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        ~BusyLock() { Release(); }
        // May be called early and is called again by the destructor: after the first join the
        // thread is no longer joinable, so the second call does nothing.
        void Release() {
            fRelease = true;
            if (fThread.joinable())
                fThread.join();
        }

    private:
        std::thread fThread;
        std::atomic<bool> fHeld{false};
        std::atomic<bool> fRelease{false};
    };

    // The order matters: the brain is built on the application and the handler on the source, and
    // members are destroyed in reverse, so the handler goes first.
    TestApplication fApp;
    GKDXBrain fBrain{&fApp};
    HandlerTestSource fSource;
    ScriptedHandler fHandler{&fSource};
};

// Waits up to two seconds for the condition.
template <typename Condition> bool WaitFor(Condition condition) {
    for (int i = 0; i < 2000 && !condition(); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    // Asks once more, so a condition that became true during the last sleep still counts. It is
    // evaluated many times and must bear being repeated.
    return condition();
}
