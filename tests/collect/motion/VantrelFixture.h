#pragma once
// The fixture of the motion-detector handler tests.
#include "MotionDetectorTestSupport.h"
#include "TestSupport.h"
#include "support/TestApplication.h"

#include "collect/sensors/GKDXSensorMap.h"
#include "core/GMessenger.h"
#include "core/GTextUtils_Resources.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

// A brain with its time column and one stand-in detector on a test clock; the detector and its queue
// go with the test.
class VantrelFixture : public ::testing::Test {
protected:
    void SetUp() override {
        TraceCapture traces;
        ASSERT_TRUE(LoadTextsAndCatalogue());
        ZedIOStandIn_Reset();
        AddTimeColumn(fBrain);
        fClock = std::make_unique<VantrelTestClock>();
        fSource = AddVantrelTestSource(fBrain, "md-a", *fClock, &fSensor);
        ASSERT_NE(fSource, nullptr);
    }
    void TearDown() override {
        if (fBrain.IsCollecting())
            fBrain.StopCollection();
        DeliverAllPendingMessages();
        fClock.reset();
        ZedIOStandIn_Reset();
    }

    TestApplication fApp; // with its document: the brain tells it of new sensor columns
    StopCountingBrain fBrain{&fApp};
    std::unique_ptr<VantrelTestClock> fClock;
    GKDXVantrelSource* fSource = nullptr;
    GKDXSensor* fSensor = nullptr;
};
