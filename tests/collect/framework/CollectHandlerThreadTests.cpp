// The collect handler with threads: the worker's run and its stop, a busy shared-data lock, the
// deferred commands, the live-readout worker and the device I/O lock the worker needs.
#include "collect/brain/SDeviceFamily.h"
#include "collect/framework/GKDXCollectHandler.h"
#include "core/GKRXThread.h"

#include "CollectHandlerTestSupport.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <thread>
#include <vector>

namespace {

// The size check is an ASSERT so that a mismatch leaves this helper before the loop can index past
// the shorter vector. It returns from the helper only, and the calling test goes on.
void ExpectValues(const std::vector<double>& actual, const std::vector<double>& expected) {
    ASSERT_EQ(actual.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i)
        EXPECT_NEAR(actual[i], expected[i], 1e-9) << "at " << i;
}

using CollectHandlerThreadTest = HandlerFixture;

} // namespace

TEST_F(CollectHandlerThreadTest, BusyLockKeepsRowsWithUnbrokenTimeStamps) {
    SHandlerRunSettings run;
    fHandler.Configure(1, 0.1, run);
    fHandler.StartCollection();
    {
        BusyLock busy(fHandler);
        // With the lock busy these three rows can only wait in the handler. They still use up
        // their time slots, so the next call's rows 4 and 5 get 3 * 0.1 = 0.3 and 4 * 0.1 = 0.4,
        // not 0.0 and 0.1.
        fHandler.DoProcessMultiplePoints({1, 2, 3}, false, true);
        EXPECT_TRUE(fHandler.Values(1).empty());
    }
    fHandler.DoProcessMultiplePoints({4, 5}, false, true);
    ExpectValues(fHandler.Values(1), {1, 2, 3, 4, 5});
    ExpectValues(fHandler.Values(0), {0.0, 0.1, 0.2, 0.3, 0.4});
}

TEST_F(CollectHandlerThreadTest, PretriggerHistoryIsBoundedAndOnlyItIsOverwritten) {
    fBrain.SetTriggerTime(-1.0);
    fHandler.minPending = 10;
    fHandler.Configure(1, 0.1, Triggered(2.0, 0, 0.2));
    fHandler.StartCollection();
    // These are rows 0 to 99, all 0.0, so a pretrigger row is easy to tell from the values of 100
    // and up that follow the trigger. At 0.1 s a row, the next one, row 100, falls at 10.0 s.
    for (int i = 0; i < 100; ++i)
        fHandler.DoProcessPoint(0.0);
    const uint32_t capacity = fHandler.GetPendingCapacity();
    EXPECT_LE(capacity, 12u);
    EXPECT_EQ(capacity % 2, 0u); // whole rows

    // Rows after the trigger are never overwritten: the ring grows while the lock is busy.
    fBrain.SetTriggerTime(10.0); // row 100
    fBrain.SetWaitingForTrigger(false);
    {
        BusyLock busy(fHandler);
        // Thirty rows are more than the capacity of at most 12 can take, so the ring has to grow
        // here or lose rows that belong to the run.
        for (int i = 0; i < 30; ++i)
            fHandler.DoProcessPoint(100 + i);
    }
    EXPECT_GT(fHandler.GetPendingCapacity(), capacity);
    // The lock is free again, so this one point also brings over the rows that waited. The total
    // is 0.2 / 0.1 = 2 pretrigger rows plus the 31 rows 100 to 130.
    fHandler.DoProcessPoint(130);
    const std::vector<double> values = fHandler.Values(1);
    ASSERT_EQ(values.size(), 33u); // two pretrigger rows, then rows 100..130
    // The two pretrigger rows hold 0.0 and are skipped. Index 2 is the trigger row with 98 + 2 =
    // 100, and the last index, 32, is 130. A lost or doubled row would shift the values after it.
    for (size_t i = 2; i < values.size(); ++i)
        EXPECT_EQ(values[i], 98.0 + i);
    // Times count from the trigger: row 100 was taken at 10.0 s and the trigger time is 10.0,
    // which gives 0.
    EXPECT_NEAR(fHandler.Values(0)[2], 0.0, 1e-9);
}

TEST_F(CollectHandlerThreadTest, FlushAtTheEndKeepsRunRowsAndDropsUntriggeredHistory) {
    SHandlerRunSettings run;
    fHandler.Configure(1, 0.1, run);
    fHandler.StartCollection();
    {
        BusyLock busy(fHandler);
        fHandler.DoProcessMultiplePoints({1, 2, 3}, false, true);
    }
    EXPECT_TRUE(fHandler.Values(1).empty());
    // No further point arrives after the lock is released, so without this flush the three rows
    // would stay pending and the run would lose its end.
    fHandler.FlushPendingRows();
    ExpectValues(fHandler.Values(1), {1, 2, 3});
    ExpectValues(fHandler.Values(0), {0.0, 0.1, 0.2});
    EXPECT_EQ(fHandler.CountPendingData(), 0u);

    fBrain.SetTriggerTime(-1.0);
    ScriptedHandler waiting(&fSource);
    waiting.Configure(1, 0.1, Triggered(9.0, 0, 0.0));
    waiting.SetTriggerIndex(0);
    waiting.StartCollection();
    waiting.DoProcessMultiplePoints({1, 2, 3}, false, true);
    // Once the waiting flag is down it no longer tells a triggered run from one that was stopped
    // early. The trigger time is still -1.0, and the flush has to drop the rows all the same.
    fBrain.SetWaitingForTrigger(false); // a stop ends the waiting; the trigger never came
    waiting.FlushPendingRows();
    EXPECT_TRUE(waiting.Values(1).empty());
    EXPECT_EQ(waiting.CountPendingData(), 0u);
}

TEST_F(CollectHandlerThreadTest, StopJoinsTheWorkerAndFlushesItsLastRows) {
    SHandlerRunSettings run;
    fHandler.Configure(1, 0.1, run);
    ASSERT_TRUE(fHandler.StartRetrievalThread(false));
    EXPECT_TRUE(fHandler.IsCollecting());
    EXPECT_FALSE(fHandler.IsDone());
    fHandler.StartCollection();
    {
        BusyLock busy(fHandler);
        // Each batch holds two rows, v and v + 10, so the expected order is 1, 11, 2, 12, 3, 13,
        // with six times from 0.0 to 0.5.
        for (double v : {1.0, 2.0, 3.0})
            fHandler.Script({v, v + 10});
        // An empty script only shows that the worker has taken the last batch, not that it has
        // processed it, which is why a short sleep follows while the lock is still held.
        ASSERT_TRUE(WaitFor([&] { return fHandler.ScriptLeft() == 0; }));
        std::this_thread::sleep_for(std::chrono::milliseconds(30)); // the last batch is handled
    }
    fHandler.StopCollection();
    EXPECT_EQ(fHandler.GetThread(), nullptr);
    EXPECT_FALSE(fHandler.IsCollecting());
    // Nothing the worker read is lost, and the values wait for the source's last transfer.
    ExpectValues(fHandler.Values(1), {1, 11, 2, 12, 3, 13});
    ExpectValues(fHandler.Values(0), {0.0, 0.1, 0.2, 0.3, 0.4, 0.5});
    EXPECT_EQ(fSource.stopCommands, 1);
    EXPECT_EQ(fSource.deviceStops, 1);
}

TEST_F(CollectHandlerThreadTest, WorkerThatEndsIsDoneOnceItsRowsAreHandedOver) {
    // Its -1 ends the worker for good: the handler reports done with the rows it read in the shared
    // data, also when the lock was busy as it read them, so the next tick takes them and ends this
    // source's part of the run. Collecting stays set until the stop.
    SHandlerRunSettings run;
    for (bool busyAtTheEnd : {false, true}) {
        SCOPED_TRACE(busyAtTheEnd);
        ScriptedHandler handler(&fSource);
        handler.Configure(1, 0.1, run);
        // The flag and the batch are set before the worker starts. A worker that found the script
        // empty at its first read could end without ever reading the 7.
        handler.endWhenEmpty = true;
        handler.Script({7});
        // Declared after the handler, so it is destroyed first: an assertion that leaves the test
        // early still releases the lock before the handler goes.
        std::unique_ptr<BusyLock> busy;
        if (busyAtTheEnd)
            busy = std::make_unique<BusyLock>(handler);
        ASSERT_TRUE(handler.StartRetrievalThread(false));
        handler.StartCollection();
        if (busy) {
            // The pause gives the worker time to read its row, meet the end and reach the busy
            // lock. With too short a pause the check below would hold merely because the worker
            // had not got that far.
            std::this_thread::sleep_for(std::chrono::milliseconds(150));
            EXPECT_FALSE(handler.IsDone()) << "the ending worker waits for the lock";
            busy->Release();
        }
        // Done is reported only after the rows are handed over, so the values can be read right
        // after this wait without another one.
        ASSERT_TRUE(WaitFor([&] { return handler.IsDone(); }));
        ExpectValues(handler.Values(1), {7});
        EXPECT_TRUE(handler.IsCollecting());
        handler.StopCollection();
        EXPECT_FALSE(handler.IsCollecting());
        ExpectValues(handler.Values(1), {7});
        // The next run's worker starts as not done.
        handler.Script({8});
        // The handler had reached done in the run before, so the start itself has to clear that
        // state. It is checked before StartCollection is called.
        ASSERT_TRUE(handler.StartRetrievalThread(false));
        EXPECT_FALSE(handler.IsDone());
        handler.StopCollection();
    }
}

TEST_F(CollectHandlerThreadTest, DeferredCommandsRunInOrderAndAreNeverDropped) {
    SHandlerRunSettings run;
    fHandler.Configure(1, 0.1, run);
    std::atomic<bool> held{false};
    std::thread holder([&] {
        fHandler.LockDeferredCommands(1000);
        held = true;
        std::this_thread::sleep_for(std::chrono::milliseconds(250)); // longer than the 100 tries
        fHandler.UnlockDeferredCommands();
    });
    while (!held)
        std::this_thread::yield();
    SDeferredCommand first;
    first.m_value = 1;
    // Added while the other thread holds the lock. No worker runs yet that could execute the
    // command, so the count of 1 after the join shows that it was kept.
    fHandler.AddDeferredCommand(first);
    holder.join();
    EXPECT_EQ(fHandler.CountDeferredCommands(), 1u);

    ASSERT_TRUE(fHandler.StartRetrievalThread(false));
    fHandler.StartCollection();
    for (int32_t value : {2, 3, 4, 5}) {
        SDeferredCommand command;
        command.m_value = value;
        fHandler.AddDeferredCommand(command);
    }
    ASSERT_TRUE(WaitFor([&] { return fSource.Commands().size() == 5; }));
    fHandler.StopCollection();
    // Compared after the stop, when no worker can add to the list. The 1 was added before the
    // worker existed and still has to come first.
    EXPECT_EQ(fSource.Commands(), (std::vector<int32_t>{1, 2, 3, 4, 5}));
}

TEST_F(CollectHandlerThreadTest, LiveReadoutPauseEndsAtOnceOnStop) {
    HandlerTestSource spectrometer(kTypeSourceKDXSpectrometer);
    ScriptedHandler handler(&spectrometer);
    ASSERT_TRUE(handler.StartLiveReadouts());
    EXPECT_TRUE(handler.IsLive());
    EXPECT_TRUE(handler.IsLiveActive());
    EXPECT_FALSE(handler.StartLiveReadouts()); // already live
    // This lets the worker get into its pause. A stop that waited for the pause to run out would
    // then take about 1000 - 50 = 950 ms, well over the 500 ms bound.
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    const auto before = std::chrono::steady_clock::now();
    handler.StopLiveReadouts();
    const auto took = std::chrono::steady_clock::now() - before;
    EXPECT_LT(took, std::chrono::milliseconds(500)); // a cycle's pause is about a second
    EXPECT_FALSE(handler.IsLive());
    EXPECT_FALSE(handler.IsLiveActive());
    EXPECT_EQ(handler.GetThread(), nullptr);
    EXPECT_EQ(FindDeviceFamily(kTypeSourceKDXSpectrometer)->liveReadoutPauseMS, 1000);

    // Every family's pause is slept in whole steps; one longer than the bound ends at once on a stop.
    for (const SDeviceFamily& family : DeviceFamilies()) {
        SCOPED_TRACE(family.name);
        EXPECT_GT(family.liveReadoutPauseMS, 0);
        EXPECT_EQ(family.liveReadoutPauseMS % 10, 0);
        // A pause shorter than the bound would end in time even when slept in full, so timing its
        // stop would prove nothing.
        if (family.liveReadoutPauseMS < 500)
            continue;
        HandlerTestSource source(family.type);
        ScriptedHandler each(&source);
        ASSERT_TRUE(each.StartLiveReadouts());
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        const auto start = std::chrono::steady_clock::now();
        each.StopLiveReadouts();
        EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(500));
    }
}

TEST_F(CollectHandlerThreadTest, DestroyingTheHandlerJoinsItsWorker) {
    auto handler = std::make_unique<ScriptedHandler>(&fSource);
    SHandlerRunSettings run;
    handler->Configure(1, 0.1, run);
    ASSERT_TRUE(handler->StartRetrievalThread(false));
    handler->StartCollection();
    handler->Script({1});
    // No StopCollection comes first, so destruction alone has to end a worker that may be in the
    // middle of its batch. The test passes by getting past this line.
    handler.reset(); // the worker is joined before the handler's state goes
    SUCCEED();
}

TEST_F(CollectHandlerThreadTest, WorkerWithoutTheDeviceLockEndsWithoutWork) {
    SHandlerRunSettings run;
    fHandler.Configure(1, 0.1, run);
    fHandler.Script({1});
    std::atomic<bool> held{false};
    std::atomic<bool> release{false};
    std::thread holder([&] {
        fSource.GetDeviceIO()->Lock(1000);
        held = true;
        while (!release)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        fSource.GetDeviceIO()->Unlock();
    });
    // The worker may start only once the other thread has the device lock, or it could win the
    // lock and do its work.
    while (!held)
        std::this_thread::yield();
    StRecordAssertions assertions;
    TraceCapture trace;
    ASSERT_TRUE(fHandler.StartRetrievalThread(false));
    fHandler.StartCollection();
    EXPECT_FALSE(fHandler.IsDone()) << "the worker still tries the lock";
    // The ended thread object stays in place until StopCollection, so it can still be asked here
    // whether it is alive.
    ASSERT_TRUE(WaitFor([&] { return !fHandler.GetThread()->IsAlive(); }));
    EXPECT_TRUE(fHandler.IsDone()) << "a worker without the device ends this source's part of the run";
    // The lock is given back only after the worker has ended. Released earlier, it could still be
    // taken by one of the worker's tries.
    release = true;
    holder.join();
    fHandler.StopCollection();
    EXPECT_EQ(assertions.Count(), 0u);
    // The one scripted batch is still there, so the worker read nothing from the source without
    // the lock.
    EXPECT_EQ(fHandler.ScriptLeft(), 1u);
    EXPECT_NE(trace.Text().find(L"device I/O lock"), std::wstring::npos);
}
