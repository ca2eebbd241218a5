// The activity guard: it stops the live readouts that run and restarts them at its end only when
// nothing in between made that wrong; nested guards restart once; without a brain it does nothing.
#include "collect/brain/GKDXBrain.h"
#include "collect/brain/StStopKDXActivity.h"
#include "core/GMessenger.h"
#include "core/GTextUtils_Resources.h"

#include "AutoSetupTestSupport.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>

namespace {

class ActivityGuard : public ::testing::Test {
protected:
    void SetUp() override {
        std::wstring text;
        if (!FindStringByKey(L"IDSX_ENABLE_LIVEREADOUTS", text))
            OSInitResourceStrings();
        fSwitch.emplace(L"IDSX_ENABLE_LIVEREADOUTS", L"ON");
        GKDXBrain::ForgetLiveReadoutsSwitch();
        fSource = static_cast<LiveSource*>(fBrain->AddSource(std::make_unique<LiveSource>(fBrain.get())));
        fSource->PlugIn(L"usb-1");
    }
    void TearDown() override {
        DeleteAllPendingMessages();
        GKDXBrain::ForgetLiveReadoutsSwitch();
    }
    void StartLive() {
        fBrain->StartAllLiveReadouts();
        ASSERT_TRUE(fBrain->AreLiveReadoutsRunning());
        fSource->liveStarts = 0;
    }

    std::optional<StReplaceKeyText> fSwitch;
    RecordingApplication fApp;
    std::unique_ptr<GKDXBrain> fBrain = std::make_unique<GKDXBrain>(&fApp);
    LiveSource* fSource = nullptr;
};

} // namespace

TEST_F(ActivityGuard, RunningReadoutsStopForTheScopeAndRestartAtItsEnd) {
    StartLive();
    {
        StStopKDXActivity guard;
        EXPECT_FALSE(fBrain->AreLiveReadoutsRunning());
        EXPECT_EQ(fSource->liveStops, 1);
        {
            // An inner guard finds nothing running and restarts nothing.
            StStopKDXActivity inner;
        }
        EXPECT_EQ(fSource->liveStarts, 0);
        EXPECT_FALSE(fBrain->AreLiveReadoutsRunning());
    }
    EXPECT_EQ(fSource->liveStarts, 1);
    EXPECT_TRUE(fBrain->AreLiveReadoutsRunning());
}

// A window's guard, kept over its timer's ticks, ends inside the scope of an operation's guard made
// after it (in the events handled while that operation's exchange waits): the readouts stay stopped
// until the operation's guard ends too, and start then once.
TEST_F(ActivityGuard, AGuardEndingInsideAnotherOnesScopeLeavesTheRestartToTheLast) {
    StartLive();
    auto window = std::make_unique<StStopKDXActivity>();
    EXPECT_FALSE(fBrain->AreLiveReadoutsRunning());
    {
        StStopKDXActivity operation;
        window.reset();
        EXPECT_EQ(fSource->liveStarts, 0) << "restarted while the operation talks to the devices";
        EXPECT_FALSE(fBrain->AreLiveReadoutsRunning());
    }
    EXPECT_EQ(fSource->liveStarts, 1);
    EXPECT_TRUE(fBrain->AreLiveReadoutsRunning());
}

TEST_F(ActivityGuard, IdleReadoutsAreNeitherStoppedNorStarted) {
    ASSERT_TRUE(fBrain->AreLiveReadoutsEnabled());
    { StStopKDXActivity guard; }
    EXPECT_EQ(fSource->liveStops, 0);
    EXPECT_EQ(fSource->liveStarts, 0);
    EXPECT_FALSE(fBrain->AreLiveReadoutsRunning());
}

TEST_F(ActivityGuard, WhatHappensInsideDecidesTheRestart) {
    const struct {
        const char* name;
        void (*inside)(GKDXBrain& brain);
        int startsAtEnd;
    } cases[] = {
        {"a collection started", [](GKDXBrain& brain) { brain.SetCollecting(true); }, 0},
        {"the user switched them off", [](GKDXBrain& brain) { brain.TurnOffLiveReadouts(); }, 0},
        {"started again already", [](GKDXBrain& brain) { brain.StartAllLiveReadouts(); }, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        fBrain->SetCollecting(false);
        fBrain->EnableLiveReadouts();
        StartLive();
        {
            StStopKDXActivity guard;
            c.inside(*fBrain);
        }
        EXPECT_EQ(fSource->liveStarts, c.startsAtEnd) << "the destructor starts nothing itself";
    }
    fBrain->SetCollecting(false);
}

TEST_F(ActivityGuard, WithoutABrainNothingHappens) {
    StartLive();
    // The guard outlives the brain (a shutdown): its end finds none and does nothing.
    auto guard = std::make_unique<StStopKDXActivity>();
    EXPECT_EQ(fSource->liveStops, 1);
    fBrain->RemoveSource(fSource->GetID());
    fBrain.reset();
    guard.reset();
    // And made without one it does nothing either.
    StStopKDXActivity none;
}
