#pragma once
// The handheld family on the scripted stand-in library for the handler tests: a clock for the device
// that the test moves, and a brain with its time column, the library handle of the program and
// handheld sources opened on stand-in devices, with catalogue sensors and their columns.
#include "TestSupport.h"
#include "collect/framework/RunThreadTestSupport.h"
#include "collect/motion/MotionDetectorTestSupport.h"
#include "support/TestApplication.h"

#include "collect/framework/GKDXCollectHandler.h"
#include "collect/handheld/GKDXOmbrixBaseSource.h"
#include "collect/handheld/GKDXOmbrixMiniSource.h"
#include "collect/handheld/GKDXOmbrixSource.h"
#include "collect/sensors/GKDXSensor.h"
#include "collect/sensors/GKDXSensorMap.h"
#include "collect/settings/GCollectionRecord.h"
#include "core/GAppContext.h"
#include "core/GMessenger.h"
#include "core/GTextUtils_Resources.h"
#include "devices/GPortRef.h"
#include "devices/standin/QuinIO.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

// The stand-in's clock, moved by the test (any thread).
class OmbrixTestClock {
public:
    OmbrixTestClock() {
        QuinIOStandIn_SetClock([this] { return fMicroseconds.load() * 1e-6; });
    }
    ~OmbrixTestClock() { QuinIOStandIn_SetClock(nullptr); }
    OmbrixTestClock(const OmbrixTestClock&) = delete;
    OmbrixTestClock& operator=(const OmbrixTestClock&) = delete;
    void Advance(double seconds) { fMicroseconds += static_cast<int64_t>(seconds * 1e6 + 0.5); }

private:
    std::atomic<int64_t> fMicroseconds{5000000};
};

class OmbrixFixture : public ::testing::Test {
protected:
    void SetUp() override {
        TraceCapture traces;
        ASSERT_TRUE(LoadTextsAndCatalogue());
        QuinIOStandIn_Reset();
        fLibrary = QuinIO_Init();
        fPreviousLibrary = GetQuinIOLibraryHandle();
        SetQuinIOLibraryHandle(fLibrary);
        AddTimeColumn(fBrain);
        fClock = std::make_unique<OmbrixTestClock>();
    }
    void TearDown() override {
        if (fBrain.IsCollecting())
            fBrain.StopCollection();
        DeliverAllPendingMessages();
        fClock.reset();
        QuinIOStandIn_Reset();
        SetQuinIOLibraryHandle(fPreviousLibrary);
        QuinIO_Uninit(fLibrary);
    }

    // A handheld unit (or mini interface) on a new stand-in device of that name; null when it did not
    // open.
    GKDXOmbrixBaseSource* AddSource(const std::string& name, bool mini = false) {
        QuinIOStandIn_AddMeasuringDevice(name, 1, nullptr);
        std::unique_ptr<GKDXOmbrixBaseSource> made;
        if (mini)
            made = std::make_unique<GKDXOmbrixMiniSource>(&fBrain);
        else
            made = std::make_unique<GKDXOmbrixSource>(&fBrain);
        auto* source = static_cast<GKDXOmbrixBaseSource*>(fBrain.AddSource(std::move(made)));
        if (source == nullptr)
            return nullptr;
        const std::wstring location(name.begin(), name.end());
        const GPortRef port(GPortRef::kPortUSB, location, location, GPortRef::kMakerVendorID, 0);
        source->SetPortRef(port);
        source->OpenDevice(port);
        return source->IsDeviceOpen() ? source : nullptr;
    }
    // A catalogue sensor on the channel of the source, with its column.
    GKDXSensor* AddSensor(GKDXSource* source, const wchar_t* idName, int32_t channel) {
        GKDXSensor* added = fBrain.AddSensor(CatalogueSensor(idName, source->GetID(), channel));
        fBrain.AddColumnsForSensor(added, false, false, false);
        return added;
    }
    // The settings of a time-based run, in the mode.
    void SetMode(int32_t mode, double deltaT, double duration = 10.0) {
        SetTimeBasedRun(fBrain, deltaT, duration);
        fBrain.GetCollectionRecord().m_collectionMode = mode;
    }

    TestApplication fApp; // with its document: the brain tells it of new sensor columns
    StopCountingBrain fBrain{&fApp};
    std::unique_ptr<OmbrixTestClock> fClock;
    QuinIOHandle fLibrary = 0;
    intptr_t fPreviousLibrary = 0;
};

// The fixture with one handheld unit open on the stand-in device "hh-a".
class OmbrixSourceFixture : public OmbrixFixture {
protected:
    void SetUp() override {
        OmbrixFixture::SetUp();
        if (HasFatalFailure())
            return;
        fSource = AddSource("hh-a");
        ASSERT_NE(fSource, nullptr);
    }

    GKDXOmbrixBaseSource* fSource = nullptr;
};
