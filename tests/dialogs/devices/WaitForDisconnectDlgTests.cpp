// The wait-for-disconnect dialog logic over a scripted power meter: a tick never waits for the meter
// on the GUI thread; a meter that answers keeps the dialog open, one that falls silent or refuses
// writes ends it with OK.
#include "app/GApplicationBrain.h"
#include "collect/brain/GKDXBrain.h"
#include "core/GMessenger.h"
#include "core/OSDialogControls.h"
#include "dialogs/devices/GWaitForDisconnectDlg.h"

#include "CatalogueSensor.h"
#include "TestSupport.h"
#include "WattsUpTestMeter.h"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <thread>

namespace {

constexpr const char* kVersionQuestion = "#V,R,0;";
constexpr int32_t kRunning = 0, kEndedOK = -5;

class WaitForDisconnectDlgTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(LoadTextsAndCatalogue());
        GKDXBrain* brain = GetKDXBrain(true);
        ASSERT_NE(brain, nullptr);
        fSource =
            static_cast<WattsUpTestSource*>(brain->AddSource(std::make_unique<WattsUpTestSource>(brain)));
        ASSERT_NE(fSource, nullptr);
        fStore = OSNewDialogStore();
        OSAddControl(fStore, GWaitForDisconnectDlg::kMessage, EControlKind::kText);
        fDialog.Initialize(fStore, fSource, L"Unplug the meter.");
    }
    void TearDown() override {
        OSDeleteDialogStore(fStore);
        DeleteAllPendingMessages();
    }
    // One tick; its time on this thread in milliseconds.
    int64_t TimedTick() {
        const auto start = std::chrono::steady_clock::now();
        fDialog.OnTimer();
        return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start)
            .count();
    }
    // The meter answers only its version question, or nothing when silent.
    void Answer(bool answering) {
        fSource->Meter().responder = [answering](const std::string& command) {
            return answering && command.rfind(kVersionQuestion, 0) == 0
                       ? std::string("#v,-,8,1,1000,1,2,3,4,202401021230,0;")
                       : std::string();
        };
    }
    int32_t Response() { return OSDialogResponse(fStore); }

    GApplicationBrain fApp;
    WattsUpTestSource* fSource = nullptr;
    SPlatformDialog* fStore = nullptr;
    GWaitForDisconnectDlg fDialog;
};

} // namespace

TEST_F(WaitForDisconnectDlgTest, ASilentMeterIsNotWaitedForAndEndsTheWaitOnceItsAnswerIsOverdue) {
    Answer(false);
    for (int tick = 0; tick < 3; ++tick) {
        EXPECT_LT(TimedTick(), kNoWaitBoundMS) << "tick " << tick << " waited for the meter";
        EXPECT_EQ(Response(), kRunning) << tick;
    }
    EXPECT_EQ(fSource->Meter().Count(kVersionQuestion), 1u) << "the unanswered question is not asked again";

    std::this_thread::sleep_for(std::chrono::milliseconds(GKDXWattsUpSource::kReplyTimeoutMS + 50));
    EXPECT_LT(TimedTick(), kNoWaitBoundMS);
    EXPECT_EQ(Response(), kEndedOK);
}

TEST_F(WaitForDisconnectDlgTest, AnAnsweringMeterKeepsTheWaitAndIsAskedAtEveryTick) {
    Answer(true);
    for (int tick = 0; tick < 4; ++tick) {
        EXPECT_LT(TimedTick(), kNoWaitBoundMS) << tick;
        EXPECT_EQ(Response(), kRunning) << tick;
    }
    EXPECT_EQ(fSource->Meter().Count(kVersionQuestion), 4u);
}

TEST_F(WaitForDisconnectDlgTest, AMeterThatRefusesWritesEndsTheWaitAtTheFirstTick) {
    Answer(false);
    fSource->Meter().refuseWrites = true;
    EXPECT_LT(TimedTick(), kNoWaitBoundMS);
    EXPECT_EQ(Response(), kEndedOK);
}
