// A device exchange run off the GUI thread, over a balance on a pseudo-terminal: the connection test
// runs on its worker while the calling thread handles its events, each of which reads the version the
// device reported as a redrawn device window does; once the exchange ended its result and what the device
// reported are read on the calling thread. The connected balance's poll then looks at the line
// while the peer's thread answers.
#include "BalancePtyPeer.h"
#include "CatalogueSensor.h"
#include "TestSupport.h"
#include "support/TestApplication.h"

#include "collect/balance/GKDXOhausScoutProSource.h"
#include "collect/brain/GKDXBrain.h"
#include "collect/framework/GOffThreadExchange.h"
#include "core/GMessenger.h"
#include "core/GObjectTypes.h"
#include "core/GProgressMonitor.h"
#include "core/OSDialogs.h"
#include "devices/GPortRef.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace {

// Every event handled while the scope lasts runs the handler.
class StEventPump {
public:
    explicit StEventPump(EventPump pump) : fPrevious(SetEventPump(std::move(pump))) {}
    ~StEventPump() { SetEventPump(fPrevious); }
    StEventPump(const StEventPump&) = delete;
    StEventPump& operator=(const StEventPump&) = delete;

private:
    EventPump fPrevious;
};

class OffThreadExchangeThreadTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(LoadTextsAndCatalogue()); }
    void TearDown() override { DeleteAllPendingMessages(); }

    TestApplication fApp;
    GStdObject fDocument{kTypeDocument, &fApp};
    GKDXBrain fBrain{&fApp};
};

} // namespace

TEST_F(OffThreadExchangeThreadTest, AConnectionTestRunsOffTheCallingThreadWhileItsEventsAreHandled) {
    struct Case {
        const char* name;
        int32_t replyDelayMS; // how long the balance takes over its version reply
        bool answers;
        int32_t result;
        double version;
        std::wstring versionText;
    };
    const Case cases[] = {
        {"a balance that answers at once", 0, true, 0, 1.25, L"SCOUT PRO VER:1.25"},
        {"a balance that answers late", 150, true, 0, 1.25, L"SCOUT PRO VER:1.25"},
        {"a silent balance", 0, false, -1, -1.0, L""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BalancePtyPeer peer([&c](const std::string& command) {
            if (!c.answers || command != "V")
                return std::string();
            std::this_thread::sleep_for(std::chrono::milliseconds(c.replyDelayMS));
            return std::string("SCOUT PRO VER:1.25\r\n");
        });
        ASSERT_TRUE(peer.IsReady());
        auto* source = fBrain.AddSource(std::make_unique<GKDXOhausScoutProSource>(&fBrain));
        const GPortRef port(GPortRef::kPortSerial, peer.GetSlavePathWide(), peer.GetSlavePathWide(), 0, 0);
        source->InitDevice(port);
        int32_t events = 0;
        std::vector<std::wstring> versions;
        StEventPump pump([&] {
            ++events;
            // A redrawn device window shows the version the device reported.
            versions.push_back(source->GetVersionText());
        });
        const auto start = std::chrono::steady_clock::now();
        const int32_t result = fBrain.ConnectKDXSource(source->GetID());
        const auto took =
            std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start)
                .count();
        EXPECT_EQ(result, c.result) << events << " events, " << took << " ms";
        EXPECT_DOUBLE_EQ(source->GetVersionNumber(), c.version);
        EXPECT_EQ(source->GetVersionText(), c.versionText);
        EXPECT_EQ(source->IsDeviceOpen(), c.answers);
        for (const std::wstring& version : versions)
            EXPECT_TRUE(version.empty() || version == c.versionText) << "a version half written";
        if (took > 3 * GLongWork::kQuietMS) {
            // It waited long enough for the progress window, and handled events every kPumpMS.
            EXPECT_GE(events, static_cast<int32_t>(took / GLongWork::kPumpMS / 4));
            EXPECT_FALSE(GProgressMonitor::IsAnyMonitorShown()) << "the progress window stays";
        }
        if (c.replyDelayMS > 0 || !c.answers)
            EXPECT_GT(events, 0) << "a slow exchange handled no events (" << took << " ms)";
        source->CloseDevice();
        fBrain.RemoveSource(source->GetID());
        DeleteAllPendingMessages();
    }
}

TEST_F(OffThreadExchangeThreadTest, AnExchangeCalledFromAnotherOnesEventsEndsFirstAndBothResultsArrive) {
    // The outer exchange waits; one of the events it handles runs an inner exchange of its own.
    int32_t innerResult = 0;
    int32_t innerRuns = 0;
    int32_t shared = 0; // written by both workers, read on this thread after each ended
    StEventPump pump([&] {
        if (innerRuns++ > 0)
            return;
        innerResult = GOffThreadExchange::Run(
            [&shared] {
                std::this_thread::sleep_for(std::chrono::milliseconds(60));
                shared += 10;
                return 7;
            },
            L"inner", 60);
        EXPECT_EQ(shared, 10);
    });
    const int32_t outer = GOffThreadExchange::Run(
        [] {
            std::this_thread::sleep_for(std::chrono::milliseconds(300));
            return 3;
        },
        L"outer", 300);
    EXPECT_EQ(outer, 3);
    EXPECT_EQ(innerResult, 7);
    EXPECT_EQ(shared, 10);
    EXPECT_GE(innerRuns, 2) << "the outer exchange handled events only until the inner one ran";
    EXPECT_FALSE(GProgressMonitor::IsAnyMonitorShown());
}

TEST_F(OffThreadExchangeThreadTest, AnExchangeRunFromAWorkerRunsThereStraightAwayAndShowsNothing) {
    // A step of an exchange that runs an exchange of its own (a query reached from within a read):
    // the inner one runs on the outer one's worker, which waits for nothing of the GUI thread's.
    const std::thread::id caller = std::this_thread::get_id();
    std::thread::id outerThread, innerThread;
    std::atomic<int32_t> events{0};
    std::atomic<int32_t> eventsElsewhere{0};
    StEventPump pump([&] { ++(std::this_thread::get_id() == caller ? events : eventsElsewhere); });
    const int32_t outer = GOffThreadExchange::Run(
        [&] {
            outerThread = std::this_thread::get_id();
            const int32_t inner = GOffThreadExchange::Run(
                [&] {
                    innerThread = std::this_thread::get_id();
                    // Long enough for a progress window of its own.
                    std::this_thread::sleep_for(std::chrono::milliseconds(3 * GLongWork::kQuietMS));
                    return 5;
                },
                L"inner", 150);
            return inner + 1;
        },
        L"outer", 150);
    EXPECT_EQ(outer, 6);
    EXPECT_NE(outerThread, caller);
    EXPECT_EQ(innerThread, outerThread) << "the inner exchange ran on a worker of its own";
    EXPECT_GT(events.load(), 0) << "the calling thread handled its events meanwhile";
    EXPECT_EQ(eventsElsewhere.load(), 0) << "a worker handled the GUI thread's events";
    EXPECT_FALSE(GProgressMonitor::IsAnyMonitorShown());
}

TEST_F(OffThreadExchangeThreadTest, AConnectedBalancesPollAsksAgainWhileTheLineAnswers) {
    BalancePtyPeer peer([](const std::string& command) {
        return command == "V" ? std::string("SCOUT PRO VER:1.25\r\n") : std::string();
    });
    ASSERT_TRUE(peer.IsReady());
    auto* source = fBrain.AddSource(std::make_unique<GKDXOhausScoutProSource>(&fBrain));
    const GPortRef port(GPortRef::kPortSerial, peer.GetSlavePathWide(), peer.GetSlavePathWide(), 0, 0);
    source->InitDevice(port);
    ASSERT_EQ(fBrain.ConnectKDXSource(source->GetID()), 0);
    peer.ClearCommands();
    // A window's timer looks every 20 ms; each answer heard asks again.
    for (int tick = 0; tick < 15; ++tick) {
        EXPECT_EQ(source->KDXPollConnection(), 0) << "tick " << tick;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    EXPECT_GE(peer.Commands().size(), 2u) << "the poll asked once and never again";
    source->CloseDevice();
    fBrain.RemoveSource(source->GetID());
}

TEST_F(OffThreadExchangeThreadTest, TheVersionAWorkerTakesIsReadWholeMeanwhile) {
    // A connection test on its worker takes the version its device reported while a window that the
    // waiting thread redraws shows it.
    GKDXOhausScoutProSource source(&fBrain);
    const std::wstring texts[] = {L"SCOUT PRO VER:1.25", L"ADVENTURER PRO-2.10"};
    std::thread worker([&] {
        for (int i = 0; i < 2000; ++i)
            source.SetVersion(i % 2 == 0 ? 1.25 : 2.1, texts[i % 2]);
    });
    int32_t torn = 0;
    for (int i = 0; i < 2000; ++i) {
        const std::wstring text = source.GetVersionText();
        if (!text.empty() && text != texts[0] && text != texts[1])
            ++torn;
        const double number = source.GetVersionNumber();
        if (number != -1.0 && number != 1.25 && number != 2.1)
            ++torn;
    }
    worker.join();
    EXPECT_EQ(torn, 0);
    EXPECT_EQ(source.GetVersionText(), texts[1]);
    EXPECT_DOUBLE_EQ(source.GetVersionNumber(), 2.1);
}
