#pragma once
// The fixture of the older interface's tests: a brain with its time column and one source on the
// scripted interface (on USB unless asked otherwise), opened, with sensors added on channels with
// their columns, and a clock the test moves.
#include "CatalogueSensor.h"
#include "TessaroTestDevice.h"
#include "TessaroTestSource.h"
#include "TestSupport.h"
#include "support/TestApplication.h"

#include "collect/brain/GKDXBrain.h"
#include "collect/sensors/GKDXSensor.h"
#include "collect/sensors/GKDXSensorMap.h"
#include "core/GMessenger.h"
#include "core/GTextUtils_Resources.h"
#include "data/GColumn.h"
#include "data/GDataSet.h"
#include "devices/GPortRef.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

class TessaroHandlerFixture : public ::testing::Test {
protected:
    void SetUp() override {
        TraceCapture traces;
        ASSERT_TRUE(LoadTextsAndCatalogue());
        AddTimeColumn(fBrain);
        OpenSource(GPortRef::kPortUSB);
    }
    void TearDown() override { DeliverAllPendingMessages(); }

    // A new source on a new scripted interface on a port of the type (the one of SetUp goes).
    void OpenSource(int32_t portType) {
        if (fSource != nullptr)
            fBrain.DestroyKDXSource(fSource->GetID(), false);
        auto device = std::make_unique<TessaroTestDevice>(&fClock);
        fDevice = device.get();
        fSource = static_cast<TessaroTestSource*>(
            fBrain.AddSource(std::make_unique<TessaroTestSource>(&fBrain, std::move(device))));
        ASSERT_NE(fSource, nullptr);
        const GPortRef port(portType, L"tessaro-a", L"tessaro-a", GPortRef::kMakerVendorID, 1);
        fSource->SetPortRef(port);
        fSource->OpenDevice(port);
        ASSERT_TRUE(fSource->IsDeviceOpen());
    }
    // The catalogue sensor of the ID name on the channel, with its columns.
    GKDXSensor* AddSensor(const std::wstring& idName, int32_t channel) {
        GKDXSensor* sensor = fBrain.AddSensor(CatalogueSensor(idName, fSource->GetID(), channel));
        fBrain.AddColumnsForSensor(sensor, false, false, false);
        return sensor;
    }

    TessaroTestClock fClock;
    TestApplication fApp;
    GKDXBrain fBrain{&fApp};
    TessaroTestSource* fSource = nullptr;
    TessaroTestDevice* fDevice = nullptr;
};
