#pragma once
// The fixture of the older interface's real-time digital handler tests: a brain with its time column,
// one source on the scripted interface (USB), sensors added on channels with their columns, the
// collection settings of a time-based run, and a clock the test moves that the interface and the
// handler's timed stop share. Prepare() readies a run the way the brain does and joins the idle worker,
// so that a test drives the handler's steps itself.
#include "CatalogueSensor.h"
#include "TessaroTestDevice.h"
#include "TessaroTestSource.h"
#include "TestSupport.h"
#include "collect/framework/RunThreadTestSupport.h"
#include "support/TestApplication.h"

#include "collect/brain/GKDXBrain.h"
#include "collect/multichannel/GKDXCollectHandlerDigitalRT.h"
#include "collect/sensors/GKDXSensor.h"
#include "collect/sensors/GKDXSensorMap.h"
#include "collect/settings/GCollectionRecord.h"
#include "core/GMessenger.h"
#include "core/GTextUtils_Resources.h"
#include "data/GColumn.h"
#include "data/GDataSet.h"
#include "devices/GPortRef.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

// The scripted interface's source; with capture on, a transfer of the collected data keeps the shared
// data's values (appended per record) instead of placing them in the run.
class DigitalRTTestSource : public TessaroTestSource {
public:
    using TessaroTestSource::TessaroTestSource;
    // These tests drive the digital handler whatever run the settings describe.
    void KDXCreateCollectHandler() override {
        StopDataGeneration();
        DeleteCollectHandlers();
        KDXAddCollectHandler(std::make_unique<GKDXCollectHandlerDigitalRT>(this));
    }
    int32_t KDXProcessCollectedData() override {
        if (!capture)
            return TessaroTestSource::KDXProcessCollectedData();
        GKDXCollectHandler* handler = GetCollectHandler(0);
        if (handler == nullptr)
            return 0;
        StLockSharedData lock(handler, 10);
        std::vector<SSharedColumnData>& shared = handler->GetSharedData();
        captured.resize(std::max(captured.size(), shared.size()));
        for (size_t i = 0; i < shared.size(); ++i) {
            captured[i].insert(captured[i].end(), shared[i].m_values.begin(), shared[i].m_values.end());
            shared[i].m_values.clear();
        }
        return 0;
    }
    bool capture = true;
    std::vector<std::vector<double>> captured;
};

class DigitalRTFixture : public ::testing::Test {
protected:
    void SetUp() override {
        sClock = &fClock;
        fPreviousClock =
            GKDXCollectHandlerDigitalRT::SetTickSecondsForTesting([] { return sClock->Seconds(); });
        TraceCapture traces;
        ASSERT_TRUE(LoadTextsAndCatalogue());
        AddTimeColumn(fBrain);
        auto device = std::make_unique<TessaroTestDevice>(&fClock);
        fDevice = device.get();
        fSource = static_cast<DigitalRTTestSource*>(
            fBrain.AddSource(std::make_unique<DigitalRTTestSource>(&fBrain, std::move(device))));
        ASSERT_NE(fSource, nullptr);
        fSourceID = fSource->GetID();
        const GPortRef port(GPortRef::kPortUSB, L"tessaro-a", L"tessaro-a", GPortRef::kMakerVendorID, 1);
        fSource->SetPortRef(port);
        fSource->OpenDevice(port);
        ASSERT_TRUE(fSource->IsDeviceOpen());
        SetTimeBased(0.2, 10.0);
    }
    void TearDown() override {
        if (GKDXCollectHandlerDigitalRT* handler = Handler())
            handler->StopRetrievalThread();
        DeliverAllPendingMessages();
        GKDXCollectHandlerDigitalRT::SetTickSecondsForTesting(fPreviousClock);
        sClock = nullptr;
    }

    // The catalogue sensor of the ID name on the channel, with its columns; the source makes its
    // handler again, as a change of the set-up does.
    GKDXSensor* AddSensor(const std::wstring& idName, int32_t channel) {
        GKDXSensor* sensor = fBrain.AddSensor(CatalogueSensor(idName, fSource->GetID(), channel));
        fBrain.AddColumnsForSensor(sensor, false, false, false);
        fSource->KDXCreateCollectHandler();
        return sensor;
    }
    void SetTimeBased(double deltaT, double duration) { SetTimeBasedRun(fBrain, deltaT, duration); }
    // The source's handler; none once the brain has let the source go.
    GKDXCollectHandlerDigitalRT* Handler() const {
        GKDXSource* source = fSourceID != 0 ? fBrain.GetSourceByID(fSourceID) : nullptr;
        return source != nullptr ? dynamic_cast<GKDXCollectHandlerDigitalRT*>(source->GetCollectHandler(0))
                                 : nullptr;
    }
    // Prepares and starts the run without letting the worker read: the test runs the rounds.
    GKDXCollectHandlerDigitalRT* Prepare() {
        GKDXCollectHandlerDigitalRT* handler = Handler();
        if (handler == nullptr)
            return nullptr;
        handler->SetStartTime(0.0);
        if (handler->PrepareForStart() != 0)
            return nullptr;
        handler->StopRetrievalThread();
        handler->StartCollection();
        return handler;
    }
    // The values the handler has handed to the shared data for the record (0 the time), with those a
    // transfer took.
    std::vector<double> Shared(size_t record) const {
        std::vector<double> values =
            record < fSource->captured.size() ? fSource->captured[record] : std::vector<double>();
        const std::vector<SSharedColumnData>& shared = Handler()->GetSharedData();
        if (record < shared.size())
            values.insert(values.end(), shared[record].m_values.begin(), shared[record].m_values.end());
        return values;
    }

    TessaroTestClock fClock;
    TestApplication fApp;
    GKDXBrain fBrain{&fApp};
    DigitalRTTestSource* fSource = nullptr;
    uint32_t fSourceID = 0;
    TessaroTestDevice* fDevice = nullptr;

private:
    static inline TessaroTestClock* sClock = nullptr;
    GKDXCollectHandlerDigitalRT::TickSecondsClock fPreviousClock = nullptr;
};
