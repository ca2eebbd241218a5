// The battery timer firing among the events that a wait for a device handles: the older interface
// connected by hand on a line that answers nothing, its connection test waiting for the status reply
// on its worker, is left the line to itself.
#include "app/GApplicationBrain.h"
#include "collect/brain/GKDXBrain.h"
#include "collect/brain/GKDXBrainMessages.h"
#include "core/GMessenger.h"
#include "core/OSDialogs.h"

#include "CatalogueSensor.h"
#include "PseudoTerminal.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <unistd.h>

namespace {

// The connect menus' kind of the older interface's serial ports.
constexpr int32_t kTessaroSerialKind = 0;
// Well inside the first of the status request's 3-second reads.
constexpr auto kTickAfter = std::chrono::milliseconds(1000);

TEST(BatteryCheckDuringExchange, TheTimerLeavesAConnectionTestOnASilentLineItsDevice) {
    GApplicationBrain app;
    ASSERT_TRUE(LoadTextsAndCatalogue());
    GKDXBrain* brain = GetKDXBrain(true);
    ASSERT_NE(brain, nullptr);
    int master = -1;
    int slave = -1;
    std::string path;
    ASSERT_TRUE(OpenPseudoTerminal(&master, &slave, &path));
    TraceCapture traces;
    const auto start = std::chrono::steady_clock::now();
    bool ticked = false;
    EventPump previous = SetEventPump([&] {
        if (ticked || std::chrono::steady_clock::now() - start < kTickAfter)
            return;
        ticked = true;
        brain->Message(kMsgKDXBatteryTick, nullptr);
    });
    {
        StScriptMessageBoxes boxes({-9}); // Try again? No
        EXPECT_EQ(brain->AddOnlineSource(Wide(path), kTessaroSerialKind), 0u);
        EXPECT_EQ(boxes.Requests().size(), 1u) << "only the failure is told";
    }
    SetEventPump(previous);
    EXPECT_TRUE(ticked) << "the wait handled events";
    EXPECT_EQ(traces.Text().find(L"without the device lock"), std::wstring::npos);
    brain->DestroyAllSources();
    DeleteAllPendingMessages();
    close(master);
    close(slave);
}

} // namespace
