// A balance connected from its Connect menu and left idle (no run), its live readouts on or off, under
// the brain's connection watch: one that goes silent on its line, or whose line hangs up, is lost once,
// told by one message that names it, and its source is no longer connected; one that is merely slow to
// answer stays connected and nothing is said.
#include "BalancePtyPeer.h"
#include "CatalogueSensor.h"
#include "collect/brain/DeviceConnectTestSupport.h"

#include "collect/balance/GKDXOhausScoutProSource.h"
#include "collect/brain/GKDXBrainMessages.h"
#include "core/GObjectTypes.h"
#include "core/GTextUtils_Convert.h"
#include "core/GTextUtils_Resources.h"
#include "devices/GUSBDevices.h"

#include <atomic>
#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <thread>

namespace {

// What the balance does once it is connected.
enum class EBalance { kAnswers, kSilent, kUnplugged, kSlow };

// An Adventurer Pro that answers its version and prints 5 g; silent, it answers nothing more; slow,
// each answer comes 1.5 s after its command (within the poll's answer time). The peer's thread reads it.
struct SBalanceState {
    std::atomic<bool> silent{false};
    std::atomic<int32_t> delayMS{0};
};
std::string Answer(SBalanceState& state, const std::string& command) {
    if (state.silent)
        return "";
    if (const int32_t delay = state.delayMS; delay > 0)
        std::this_thread::sleep_for(std::chrono::milliseconds(delay));
    if (command == "V")
        return "ES\r\n";
    if (command == "PV")
        return "ADVENTURER PRO-2.10\r\n";
    return command == "P" ? "5.00 g\r\n" : "";
}

class BalanceIdleWatchThreadTest : public DeviceTestBase {
protected:
    void SetUp() override {
        DeviceTestBase::SetUp();
        ASSERT_TRUE(LoadTextsAndCatalogue());
    }
    void TearDown() override {
        fBrain.StopSourceActivity(0);
        DeviceTestBase::TearDown();
    }
    // The watch's timer and the live readouts' ticking, for the time given or until done holds.
    void TickFor(std::chrono::milliseconds span, const std::function<bool()>& done = nullptr) {
        const auto end = std::chrono::steady_clock::now() + span;
        while (std::chrono::steady_clock::now() < end && !(done && done())) {
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
            fBrain.Message(kMsgKDXConnectionWatchTick, nullptr);
            fBrain.Message(kMsgKDXLiveReadoutTick, nullptr);
            DeliverAllPendingMessages();
        }
    }
    bool Connected() const { return !fBrain.GetLiveSourceIDs(kTypeSourceKDXOhausScoutPro).empty(); }

    // The document the balance's sensor gets its column in.
    GStdObject fDocument{kTypeDocument, &fApp};
    std::shared_ptr<SBalanceState> fState = std::make_shared<SBalanceState>();
};

} // namespace

TEST_F(BalanceIdleWatchThreadTest, ASilentOrUnpluggedBalanceIsLostOnceAndASlowOneIsNot) {
    struct Case {
        const char* what;
        EBalance balance;
        bool live;
    };
    const Case cases[] = {
        {"silent, live readouts off", EBalance::kSilent, false},
        {"silent, live readouts on", EBalance::kSilent, true},
        {"unplugged, live readouts off", EBalance::kUnplugged, false},
        {"unplugged, live readouts on", EBalance::kUnplugged, true},
        {"slow, live readouts off", EBalance::kSlow, false},
        {"slow, live readouts on", EBalance::kSlow, true},
    };
    const auto silentBound = std::chrono::milliseconds(GKDXOhausScoutProSource::kSilentMS);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case on a balance of its own, connected afresh.
        fState->silent = false;
        fState->delayMS = 0;
        auto peer = std::make_unique<BalancePtyPeer>(
            [state = fState](const std::string& command) { return Answer(*state, command); });
        ASSERT_TRUE(peer->IsReady());
        const PortNamesResponder ports = SetPortNamesResponder(
            [path = peer->GetSlavePathWide()] { return std::vector<std::wstring>{path}; });
        StScriptMessageBoxes boxes({-9});
        fBrain.AddOnlineSourceOrCheckForRemoteData(0, kTypeSourceKDXOhausScoutPro);
        DeliverAllPendingMessages();
        ASSERT_TRUE(Connected());
        ASSERT_TRUE(boxes.Requests().empty()) << WideToUTF8String(boxes.Requests().front().message);
        const uint32_t id = fBrain.GetLiveSourceIDs(kTypeSourceKDXOhausScoutPro).front();
        const std::wstring description = fBrain.GetSourceByID(id)->GetSourceDescription(false);
        if (c.live)
            fBrain.EnableLiveReadouts();
        else
            fBrain.TurnOffLiveReadouts();
        // A balance that answers is watched and left alone.
        TickFor(std::chrono::seconds(1));
        EXPECT_TRUE(Connected());
        EXPECT_TRUE(boxes.Requests().empty()) << WideToUTF8String(boxes.Requests().front().message);

        const size_t asked = peer->Commands().size();
        const auto from = std::chrono::steady_clock::now();
        if (c.balance == EBalance::kSilent)
            fState->silent = true;
        else if (c.balance == EBalance::kUnplugged)
            peer->CloseMaster();
        else if (c.balance == EBalance::kSlow)
            fState->delayMS = 1500;
        TickFor(silentBound + std::chrono::seconds(2), [&] { return !Connected(); });
        const auto waited = std::chrono::steady_clock::now() - from;
        if (c.balance == EBalance::kSlow) {
            EXPECT_TRUE(Connected()) << "a slow balance was taken for lost";
            EXPECT_TRUE(boxes.Requests().empty()) << WideToUTF8String(boxes.Requests().front().message);
            EXPECT_GT(peer->Commands().size(), asked + 1) << "the slow balance was not asked";
        } else {
            EXPECT_FALSE(Connected()) << "the balance is still connected";
            EXPECT_LE(waited, silentBound + std::chrono::seconds(2));
            // Told once, by its description, as a source that stopped answering; later ticks add nothing.
            TickFor(std::chrono::seconds(1));
            EXPECT_EQ(boxes.Requests().size(), 1u);
            if (!boxes.Requests().empty())
                EXPECT_EQ(boxes.Requests()[0].message,
                          ReplaceAllInString(GetStringByKey(L"IDSX_SOURCE_STOPPED_ANSWERING"),
                                             GetStringByKey(L"IDSX_SOURCE_STOPPED_ANSWERING_SUB"),
                                             description));
        }
        fBrain.StopSourceActivity(0);
        for (uint32_t source : fBrain.GetKDXSourceIDs(kTypeSourceKDXOhausScoutPro))
            fBrain.DestroyKDXSource(source, true);
        DeliverAllPendingMessages();
        SetPortNamesResponder(ports);
        fState->silent = true;
        peer.reset();
    }
}
