/*
 * Tests the mutex, the tick counter and the timers against real threads and the real GLib main
 * loop. Because the mutex lets its holder lock it again, contention can be seen only from another
 * thread, and two helpers provide that: one holds the mutex elsewhere, the other tries to take it
 * there. Timer messages arrive only while the main loop runs, so the tests turn the loop
 * themselves and read what a recording target has collected. Time limits are generous at the upper
 * end to allow for a busy machine.
 */
#include "core/GStdObject.h"
#include "core/OSThreads.h"

#include <gtest/gtest.h>

#include <glib.h>

#include <chrono>
#include <cstdint>
#include <functional>
#include <future>
#include <thread>
#include <vector>

namespace {
using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;

// Holds a mutex on another thread until released.
class StHeldElsewhere {
public:
    // Returns only once the other thread has the lock; otherwise a test could take the mutex
    // first. Locking and unlocking both happen on that thread, because only the holder may release
    // the mutex.
    explicit StHeldElsewhere(SOSMutex* mutex) {
        fThread = std::thread([this, mutex] {
            OSLockMutex(mutex);
            fLocked.set_value();
            fRelease.get_future().wait();
            OSUnlockMutex(mutex);
        });
        fLocked.get_future().wait();
    }
    // May be called more than once, as the destructor calls it again after an explicit release.
    // The joinable check matters because setting the promise a second time would throw.
    void Release() {
        if (fThread.joinable()) {
            fRelease.set_value();
            fThread.join();
        }
    }
    ~StHeldElsewhere() { Release(); }

private:
    std::promise<void> fLocked;
    std::promise<void> fRelease;
    std::thread fThread;
};

// Needs a thread of its own, since a try on the holder's thread would succeed. Joining it before
// the return also makes the plain bool readable without a lock.
bool TakenElsewhere(SOSMutex* mutex) {
    bool taken = false;
    std::thread([&] {
        taken = OSTryLockMutex(mutex, 0);
        if (taken)
            OSUnlockMutex(mutex);
    }).join();
    return taken;
}

struct SDelivery {
    GStdObject* target;
    int32_t message;
    void* data;
};

// A target that records the messages its timers deliver.
class StRecordTimerMessages : public GStdObject {
public:
    StRecordTimerMessages() : GStdObject(kTestObjectType, nullptr) {}
    int32_t Message(int32_t messageID, void* data) override {
        // Recorded before the callback runs, so a message still counts when its handler stops the
        // timer.
        deliveries.push_back({this, messageID, data});
        if (onDelivery)
            onDelivery();
        return 1;
    }
    std::vector<SDelivery> deliveries;
    std::function<void()> onDelivery;

private:
    static constexpr int32_t kTestObjectType = 1000;
};

// Runs the default main loop for a while, or until enough messages arrived.
void RunMainLoop(milliseconds duration, const std::vector<SDelivery>& deliveries, size_t enough = SIZE_MAX) {
    auto end = Clock::now() + duration;
    while (Clock::now() < end && deliveries.size() < enough) {
        if (!g_main_context_iteration(nullptr, FALSE))
            std::this_thread::sleep_for(milliseconds(1));
    }
}

} // namespace

TEST(OSMutexThreadTest, TryLockGivesUpAfterItsRetries) {
    SOSMutex* mutex = OSNewMutex();
    {
        StHeldElsewhere held(mutex);
        // The least wait follows one attempt plus the retries, 1 ms each: 10 retries take at least
        // 11 ms. Zero and negative counts both come down to a single attempt of 1 ms.
        const struct {
            int32_t tries;
            milliseconds least;
        } cases[] = {{10, milliseconds(11)}, {0, milliseconds(1)}, {-5, milliseconds(1)}};
        for (const auto& c : cases) {
            auto start = Clock::now();
            EXPECT_FALSE(OSTryLockMutex(mutex, c.tries));
            auto waited = Clock::now() - start;
            EXPECT_GE(waited, c.least) << c.tries;
            EXPECT_LT(waited, c.least + milliseconds(200)) << c.tries;
        }
    }
    // Got as soon as the holder lets go.
    {
        StHeldElsewhere held(mutex);
        std::thread releaser([&] {
            std::this_thread::sleep_for(milliseconds(20));
            held.Release();
        });
        auto start = Clock::now();
        // With 2000 retries the call could wait two seconds. Returning within one shows that it
        // noticed the release after about 20 ms and did not sit out its retries.
        EXPECT_TRUE(OSTryLockMutex(mutex, 2000));
        EXPECT_LT(Clock::now() - start, milliseconds(1000));
        OSUnlockMutex(mutex);
        // Joined before the block ends, because the releaser still uses the holder object by
        // reference.
        releaser.join();
    }
    // Disposing sets the caller's pointer to null, which makes the second call below a dispose of
    // null and harmless.
    OSDisposeMutex(mutex);
    EXPECT_EQ(mutex, nullptr);
    OSDisposeMutex(mutex);
    EXPECT_FALSE(OSTryLockMutex(nullptr, 3));
    EXPECT_FALSE(OSLockMutex(nullptr));
    EXPECT_FALSE(OSUnlockMutex(nullptr));
}

// Two holds need two unlocks: after the first, another thread still cannot get in. The 1 ms bound
// shows that the holder's second lock goes through without a retry wait.
TEST(OSMutexThreadTest, HolderMayTakeItAgainAndUnlocksEachHold) {
    SOSMutex* mutex = OSNewMutex();
    ASSERT_TRUE(OSLockMutex(mutex));
    auto start = Clock::now();
    EXPECT_TRUE(OSTryLockMutex(mutex, 10));
    EXPECT_LT(Clock::now() - start, milliseconds(1));
    EXPECT_FALSE(TakenElsewhere(mutex));
    EXPECT_TRUE(OSUnlockMutex(mutex));
    EXPECT_FALSE(TakenElsewhere(mutex));
    EXPECT_TRUE(OSUnlockMutex(mutex));
    EXPECT_TRUE(TakenElsewhere(mutex));
    OSDisposeMutex(mutex);
}

TEST(OSTickTest, TickIsMonotonicMilliseconds) {
    uint32_t first = OSGetTickCountMS();
    std::this_thread::sleep_for(milliseconds(30));
    // Unsigned subtraction stays right if the counter wraps between the readings: 5 minus
    // 4294967290 gives 11.
    uint32_t elapsed = OSGetTickCountMS() - first;
    EXPECT_GE(elapsed, 30u);
    EXPECT_LT(elapsed, 1000u);
    double seconds = OSGetTickSeconds();
    EXPECT_NEAR(seconds, OSGetTickCountMS() / 1000.0, 0.05);
}

// A blank timer stays blank when stopped; only Init moves it to the stopped state. A running ID of
// 0 means that it is not running.
TEST(GKRXTimerThreadTest, RecordStates) {
    GKRXTimer timer;
    EXPECT_EQ(timer.GetState(), GKRXTimer::kBlank);
    EXPECT_EQ(timer.GetMessage(), 55);
    EXPECT_EQ(timer.GetTarget(), nullptr);
    timer.Stop();
    EXPECT_EQ(timer.GetState(), GKRXTimer::kBlank);

    StRecordTimerMessages object;
    int data = 0;
    timer.Init(30, &object, 312, &data);
    EXPECT_EQ(timer.GetState(), GKRXTimer::kStopped);
    EXPECT_EQ(timer.GetPeriod(), 30);
    EXPECT_EQ(timer.GetTarget(), &object);
    EXPECT_EQ(timer.GetMessage(), 312);
    EXPECT_EQ(timer.GetData(), &data);
    EXPECT_EQ(timer.GetRunningID(), 0);
    timer.Stop();
    EXPECT_EQ(timer.GetState(), GKRXTimer::kStopped);
}

TEST(GKRXTimerThreadTest, SerialIDsStartAt4096AndAreNeverReused) {
    // The numbering restarts only while no timer runs, so this also confirms that earlier tests
    // left none behind. With two running, the same call is refused below.
    ASSERT_TRUE(OSResetTimerIDsForTesting());
    GKRXTimer first, second;
    first.Init(1000, nullptr, 1, nullptr);
    second.Init(1000, nullptr, 2, nullptr);
    OSStartTimer(&first);
    EXPECT_EQ(first.GetState(), GKRXTimer::kRunning);
    EXPECT_EQ(first.GetRunningID(), 4096);
    OSStartTimer(&second);
    EXPECT_EQ(second.GetRunningID(), 4097);
    EXPECT_FALSE(OSResetTimerIDsForTesting());
    first.Stop();
    EXPECT_EQ(first.GetState(), GKRXTimer::kStopped);
    EXPECT_EQ(first.GetRunningID(), 0);
    OSStartTimer(&first);
    EXPECT_EQ(first.GetRunningID(), 4098);
    // Starting a running timer replaces its run.
    OSStartTimer(&first);
    EXPECT_EQ(first.GetRunningID(), 4099);
}

TEST(GKRXTimerThreadTest, DeliversOnTheMainLoopUntilStopped) {
    StRecordTimerMessages record;
    int data = 0;
    GKRXTimer timer;
    timer.Init(10, &record, 77, &data);
    OSStartTimer(&timer);
    // Starting must not deliver anything by itself; the first message has to wait for the loop.
    EXPECT_TRUE(record.deliveries.empty());
    // Ends at the third message, with two seconds as the limit for a slow machine. The 50 ms run
    // after Stop spans five periods, enough for a surviving timeout to show.
    RunMainLoop(milliseconds(2000), record.deliveries, 3);
    ASSERT_EQ(record.deliveries.size(), 3u);
    for (const SDelivery& delivery : record.deliveries) {
        EXPECT_EQ(delivery.target, &record);
        EXPECT_EQ(delivery.message, 77);
        EXPECT_EQ(delivery.data, &data);
    }
    timer.Stop();
    RunMainLoop(milliseconds(50), record.deliveries);
    EXPECT_EQ(record.deliveries.size(), 3u);
}

TEST(GKRXTimerThreadTest, TimersThatEndDeliverNothingMore) {
    // Declared outside the blocks so that it outlives every timer that sends to it.
    StRecordTimerMessages record;
    {
        // Without a target nothing is sent.
        GKRXTimer timer;
        timer.Init(5, nullptr, 1, nullptr);
        OSStartTimer(&timer);
        RunMainLoop(milliseconds(40), record.deliveries);
        EXPECT_TRUE(record.deliveries.empty());
    }
    {
        // A destroyed timer leaves no timeout behind.
        auto* timer = new GKRXTimer;
        timer->Init(5, &record, 2, nullptr);
        OSStartTimer(timer);
        delete timer;
        RunMainLoop(milliseconds(40), record.deliveries);
        EXPECT_TRUE(record.deliveries.empty());
    }
    {
        // A target may stop its timer while handling the message.
        GKRXTimer timer;
        timer.Init(5, &record, 3, nullptr);
        // Holds the block's timer by reference, so it is cleared again before that timer goes out
        // of scope. At a 5 ms period the 60 ms run would bring several messages if the stop had no
        // effect.
        record.onDelivery = [&] { timer.Stop(); };
        OSStartTimer(&timer);
        RunMainLoop(milliseconds(60), record.deliveries);
        EXPECT_EQ(record.deliveries.size(), 1u);
        EXPECT_EQ(timer.GetState(), GKRXTimer::kStopped);
        record.onDelivery = nullptr;
    }
}
