#pragma once
// The fixture of the wireless dynamics sensor's tests.
#include "TestSupport.h"
#include "WendrixTestSupport.h"
#include "support/TestApplication.h"

#include "core/GMessenger.h"
#include "devices/standin/GStandInBlobDevice.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <vector>

// A brain with its time column, the scripted framed-packet device and its clock; AddSource opens the
// source on the device with sensors on chosen channels.
class WendrixFixture : public ::testing::Test {
protected:
    void SetUp() override {
        TraceCapture traces;
        ASSERT_TRUE(LoadTextsAndCatalogue());
        AddTimeColumn(fBrain);
    }
    void TearDown() override {
        if (fBrain.IsCollecting())
            fBrain.StopCollection();
        DeliverAllPendingMessages();
        // As the program lets a source go: its device is disconnected (the reader thread ends) before
        // the source is deleted, so that no delivery reaches a source being destroyed.
        fBrain.DestroyAllSources();
        DeliverAllPendingMessages();
    }
    // The source on the device with sensors on the channels.
    void AddSource(const std::vector<int32_t>& channels) {
        fSource = AddWendrixTestSource(fBrain, fDevice, fClock, channels, &fSensors);
        ASSERT_NE(fSource, nullptr);
    }

    TestApplication fApp;
    StopCountingBrain fBrain{&fApp};
    WendrixTestClock fClock;
    std::shared_ptr<GStandInBlobDevice> fDevice = std::make_shared<GStandInBlobDevice>();
    StandInWendrixSource* fSource = nullptr;
    std::vector<GKDXSensor*> fSensors;
};
