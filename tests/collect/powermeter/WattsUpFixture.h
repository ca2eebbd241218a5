#pragma once
// A power-meter source on a true serial line: a pseudo-terminal whose master plays the meter at
// 115200 baud. The source's reply waits poll without sleeping their 10 ms (a 1 ms pause instead), and
// count their polls.

#include "CatalogueSensor.h"
#include "TestSupport.h"
#include "WattsUpPtyPeer.h"
#include "support/TestApplication.h"

#include "collect/brain/GKDXBrain.h"
#include "collect/powermeter/GKDXWattsUpSource.h"
#include "core/GMessenger.h"
#include "devices/GPortRef.h"
#include "devices/GSerialDevice.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <string>
#include <thread>

class TestWattsUpSource : public GKDXWattsUpSource {
public:
    using GKDXWattsUpSource::GKDXWattsUpSource;
    std::atomic<int32_t> m_polls{0};

protected:
    void PollPause(int32_t /*milliseconds*/) override {
        ++m_polls;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
};

class WattsUpLineTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(LoadTextsAndCatalogue());
        AddTimeColumn(fBrain);
        ASSERT_TRUE(fPeer.IsReady());
        fSource =
            static_cast<TestWattsUpSource*>(fBrain.AddSource(std::make_unique<TestWattsUpSource>(&fBrain)));
        ASSERT_NE(fSource, nullptr);
        const GPortRef port(GPortRef::kPortUSB, fPeer.GetSlavePathWide(), L"meter", GPortRef::kFTDIVendorID,
                            GPortRef::kFTDISerialProductID);
        ASSERT_TRUE(fSource->InitDevice(port));
        ASSERT_NE(dynamic_cast<GSerialDevice*>(fSource->GetDeviceIO()), nullptr);
        fSource->OpenDevice(port);
        ASSERT_TRUE(fSource->IsDeviceOpen());
        fSource->ConfigureSerialDevice(fSource->GetDeviceIO());
    }
    void TearDown() override { DeliverAllPendingMessages(); }

    // Sends the bytes and waits until the source's line holds them all.
    void Send(const std::string& bytes) {
        fPeer.SendRaw(bytes);
        ASSERT_TRUE(fPeer.WaitUntilSent());
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(2);
        while (fSource->KDXBytesAvailableFromInterface() < static_cast<int32_t>(bytes.size()) &&
               std::chrono::steady_clock::now() < end)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }

    TestApplication fApp;
    GKDXBrain fBrain{&fApp};
    WattsUpPtyPeer fPeer;
    TestWattsUpSource* fSource = nullptr;
};
