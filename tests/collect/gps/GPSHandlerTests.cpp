// The GPS receiver source and its collect handler: the handler samples the source's location at the
// run's rate on its own clock (the core stand-in sets the location), a pass without a location ends
// the thread and stops the run, an offline source or a closed device is refused before any thread;
// the source's core calls and its receiver-trouble path; the factory's sources by type and the
// round trip of a document's GPS source.
#include "collect/brain/FactoryDataHost.h"

#include "collect/brain/GKDXBrain.h"
#include "collect/brain/GKDXSourceFactory.h"
#include "collect/gps/GKDXCollectHandlerGPSGarmin.h"
#include "collect/gps/GKDXGPSCore.h"
#include "collect/gps/GKDXGPSGarminSource.h"
#include "collect/sensors/GKDXSensor.h"
#include "collect/sensors/GKDXSensorMap.h"
#include "core/GFileIO.h"
#include "core/GFileIO_Tags.h"
#include "core/GMessenger.h"
#include "core/GObjectRegistry.h"
#include "core/GObjectTypes.h"
#include "core/GTextUtils_Escapes.h"
#include "core/GTextUtils_Resources.h"
#include "data/GDataHost.h"
#include "data/GSourceServer.h"
#include "devices/GDeviceIO.h"
#include "devices/GPortRef.h"

#include "CatalogueSensor.h"
#include "TestSupport.h"
#include "support/StSourceServer.h"
#include "support/TestApplication.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <cstdint>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace {

// A receiver core whose location the test sets; it counts the calls the source makes of it.
class StandInCore : public GKDXGPSCore {
public:
    StandInCore() : GKDXGPSCore(nullptr) {}
    void RestartInputTimeout() override { ++restarts; }
    void BeginLiveReadouts() override { ++starts; }
    void EndLiveReadouts() override { ++stops; }
    int32_t GetCurrentPosition(SGPSPosition* position, bool /*wait*/) override {
        if (!hasLocation)
            return -1;
        *position = current;
        return 0;
    }
    SGPSPosition current;
    bool hasLocation = true;
    std::atomic<int32_t> restarts{0}, starts{0}, stops{0};
};

// A GPS receiver source on an open device (unless told otherwise), with the stand-in core.
class TestGPSSource : public GKDXGPSGarminSource {
public:
    explicit TestGPSSource(GStdObject* parent) : GKDXGPSGarminSource(parent) {
        auto standIn = std::make_unique<StandInCore>();
        core = standIn.get();
        SetGPSCore(std::move(standIn));
    }
    void GoOnline(bool open) {
        m_deviceIO = std::make_unique<OpenableDevice>();
        if (open)
            m_deviceIO->Open(GPortRef());
        SetPortType(GPortRef::kPortUSB);
    }
    bool UpdateGPSLocation() override { return answersLocation && GKDXGPSGarminSource::UpdateGPSLocation(); }
    bool TookNewGPSReport() const override { return newReport; }

    StandInCore* core = nullptr;
    bool answersLocation = true;
    bool newReport = true;

private:
    class OpenableDevice : public GDeviceIO {
    protected:
        int32_t OSOpen(const GPortRef&) override { return 0; }
    };
};

// The handler on a clock the test sets, with the run configured by hand.
class TestGPSHandler : public GKDXCollectHandlerGPSGarmin {
public:
    using GKDXCollectHandler::GetThread;
    using GKDXCollectHandler::SetCollectingFlag;
    using GKDXCollectHandlerGPSGarmin::GKDXCollectHandlerGPSGarmin;

    // A run of five channels at delta t with a time column, not started.
    void Configure(double deltaT) {
        BuildSensorLists();
        SetChannelCount(kInputSensors);
        SetRealDeltaT(deltaT);
        SetCollectsTime(true);
        SizePendingData(GetMinPendingDataSize(), kInputSensors + 1);
        GetSharedData().assign(kInputSensors + 1, SSharedColumnData());
        for (uint32_t i = 0; i < kInputSensors; ++i)
            GetSharedData()[i + 1].m_channel = static_cast<int32_t>(i);
    }
    std::vector<double> Values(size_t record) const { return GetSharedData()[record].m_values; }

    uint32_t clockMS = 0;

protected:
    uint32_t GetClockMS() const override { return clockMS; }
};

class GPSHandlerTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::wstring text;
        if (!FindStringByKey(L"IDSX_DEFAULT_EQ_VAR_SUB", text))
            OSInitResourceStrings();
        if (GetSensorMapRecords().empty())
            ASSERT_TRUE(InitMap());
        fSource = static_cast<TestGPSSource*>(fBrain.AddSource(std::make_unique<TestGPSSource>(&fBrain)));
        ASSERT_NE(fSource, nullptr);
        fSource->GoOnline(true);
        auto handler = std::make_unique<TestGPSHandler>(fSource);
        fHandler = handler.get();
        fSource->KDXAddCollectHandler(std::move(handler));
        // Added out of channel order: each value still comes from its sensor's channel.
        for (int32_t channel : {3, 1, 5, 2, 4}) {
            static const wchar_t* const kNames[] = {L"GPS_LAT", L"GPS_LONG", L"GPS_ALT", L"GPS_SPEED",
                                                    L"GPS_DIRECTION"};
            fBrain.AddSensor(CatalogueSensor(kNames[channel - 1], fSource->GetID(), channel));
        }
        fSource->core->current = {45.5, -122.25, 30.0, 1.5, 270.0};
    }
    void TearDown() override { DeleteAllPendingMessages(); }

    // The value the handler handed on for the sensor on the channel, row by row.
    std::vector<double> ChannelValues(int32_t channel) const {
        const std::vector<GKDXSensor*>& sensors = fHandler->GetInputSensors();
        for (size_t i = 0; i < sensors.size(); ++i)
            if (sensors[i]->GetChannelIndex() == channel)
                return fHandler->Values(i + 1);
        return {};
    }

    TestApplication fApp;
    GStdObject fDocument{kTypeDocument, &fApp};
    GKDXBrain fBrain{&fApp};
    TestGPSSource* fSource = nullptr;
    TestGPSHandler* fHandler = nullptr;
};

TEST_F(GPSHandlerTest, SamplesAtTheRunsRateOnTheClock) {
    struct Case {
        const char* name;
        double deltaT;
        uint32_t startMS;
        // Clock values of the passes after the first, with the samples handed on after each.
        std::vector<std::pair<uint32_t, uint32_t>> passes;
    };
    const Case cases[] = {
        {"one second",
         1.0,
         5000,
         {{5500, 1}, {5999, 1}, {6000, 2}, {6400, 2}, {7100, 3}, {7999, 3}, {9000, 4}}},
        // A late pass takes one sample; the ones it missed follow in the next passes.
        {"late pass catches up one at a time", 1.0, 0, {{3500, 2}, {3510, 3}, {3520, 4}, {3530, 4}}},
        {"a quarter second", 0.25, 100, {{349, 1}, {350, 2}, {600, 3}}},
        {"the clock wraps", 1.0, 0xFFFFFF00u, {{0x000002E7u, 1}, {0x000002E8u, 2}}},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        TearDown();
        fHandler->SetRunMark(false);
        fHandler->Configure(test.deltaT);
        fHandler->StartCollection();
        fHandler->clockMS = test.startMS;
        EXPECT_EQ(fHandler->DoRetrieveData(), 0);
        EXPECT_EQ(fHandler->GetSamplesTaken(), 1u) << "the first pass samples at once";
        for (const auto& [clock, samples] : test.passes) {
            fHandler->clockMS = clock;
            EXPECT_EQ(fHandler->DoRetrieveData(), 0) << clock;
            EXPECT_EQ(fHandler->GetSamplesTaken(), samples) << clock;
        }
        // One row per sample, stamped by delta t whatever the moment of the pass.
        const uint32_t rows = test.passes.back().second;
        const std::vector<double> times = fHandler->Values(0);
        ASSERT_EQ(times.size(), rows);
        for (uint32_t i = 0; i < rows; ++i)
            EXPECT_NEAR(times[i], i * test.deltaT, 1e-9);
        EXPECT_EQ(ChannelValues(1).size(), rows);
    }
}

TEST_F(GPSHandlerTest, EachSensorGetsTheQuantityOfItsChannel) {
    fHandler->Configure(1.0);
    fHandler->StartCollection();
    ASSERT_EQ(fHandler->DoRetrieveData(), 0);
    fSource->core->current = {-33.875, 151.25, 58.0, 0.0, 90.0};
    fHandler->clockMS = 1000;
    ASSERT_EQ(fHandler->DoRetrieveData(), 0);
    const std::vector<std::vector<double>> expected = {
        {45.5, -33.875}, {-122.25, 151.25}, {30.0, 58.0}, {1.5, 0.0}, {270.0, 90.0}};
    for (int32_t channel = 1; channel <= 5; ++channel)
        EXPECT_EQ(ChannelValues(channel), expected[channel - 1]) << "channel " << channel;
    EXPECT_FALSE(IsMessageIdQueued(kMsgKDXStopCollection));
}

// A pass that finds nothing new from the receiver (it fell silent, its port went) takes its row
// without values rather than the receiver's last fix again: the run holds each report once. The
// first pass of a run takes the fix the receiver has.
TEST_F(GPSHandlerTest, APassWithoutANewReportTakesNoFixAgain) {
    fHandler->Configure(1.0);
    fHandler->StartCollection();
    fSource->newReport = false;
    ASSERT_EQ(fHandler->DoRetrieveData(), 0);
    fHandler->clockMS = 1000;
    ASSERT_EQ(fHandler->DoRetrieveData(), 0);
    fSource->newReport = true;
    fSource->core->current = {46.0, -122.0, 31.0, 1.0, 180.0};
    fHandler->clockMS = 2000;
    ASSERT_EQ(fHandler->DoRetrieveData(), 0);
    const std::vector<double> latitudes = ChannelValues(1);
    ASSERT_EQ(latitudes.size(), 3u);
    EXPECT_EQ(latitudes[0], 45.5);
    EXPECT_TRUE(std::isnan(latitudes[1]));
    EXPECT_EQ(latitudes[2], 46.0);
    EXPECT_EQ(fHandler->Values(0), (std::vector<double>{0.0, 1.0, 2.0})) << "each row at its sample's time";
    EXPECT_FALSE(IsMessageIdQueued(kMsgKDXStopCollection));
}

TEST_F(GPSHandlerTest, NoCurrentLocationGivesOneNaNRowEndsTheThreadAndStopsTheRun) {
    for (const bool collecting : {true, false}) {
        SCOPED_TRACE(collecting ? "while the run collects" : "after the run");
        TearDown();
        fHandler->SetRunMark(false);
        fHandler->Configure(1.0);
        fHandler->StartCollection();
        fHandler->SetCollectingFlag(collecting);
        fSource->answersLocation = false;
        StRecordAssertions assertions;
        EXPECT_EQ(fHandler->DoRetrieveData(), -1);
        EXPECT_EQ(assertions.Count(), 0u);
        for (int32_t channel = 1; channel <= 5; ++channel) {
            const std::vector<double> values = ChannelValues(channel);
            ASSERT_EQ(values.size(), 1u) << channel;
            EXPECT_TRUE(std::isnan(values[0])) << channel;
        }
        EXPECT_EQ(IsMessageIdQueued(kMsgKDXStopCollection), collecting);
        fHandler->SetCollectingFlag(false);
    }
}

TEST_F(GPSHandlerTest, AnOfflineOrClosedSourceIsNotPrepared) {
    struct Case {
        const char* name;
        bool online;
        bool open;
    };
    for (const Case& test :
         {Case{"offline, no device", false, false}, Case{"online, device closed", true, false}}) {
        SCOPED_TRACE(test.name);
        TestGPSSource* source =
            static_cast<TestGPSSource*>(fBrain.AddSource(std::make_unique<TestGPSSource>(&fBrain)));
        ASSERT_NE(source, nullptr);
        if (test.online)
            source->GoOnline(test.open);
        TestGPSHandler handler(source);
        StRecordAssertions assertions;
        EXPECT_EQ(handler.PrepareForStart(), -1);
        EXPECT_EQ(assertions.Count(), 0u);
        EXPECT_EQ(handler.GetThread(), nullptr);
        EXPECT_FALSE(handler.IsCollecting());
        EXPECT_EQ(source->core->starts, 0);
    }
}

TEST_F(GPSHandlerTest, ARunAndLiveReadoutsDriveTheCore) {
    fBrain.FindOrCreateLatestDataSet();
    ASSERT_EQ(fHandler->PrepareForStart(), 0);
    EXPECT_NE(fHandler->GetThread(), nullptr);
    EXPECT_TRUE(fHandler->IsCollecting());
    EXPECT_EQ(fSource->core->starts, 1) << "position reports start with the prepared run";
    fHandler->StartCollection();
    EXPECT_EQ(fSource->core->restarts, 1);
    fHandler->StopCollection();
    EXPECT_FALSE(fHandler->IsCollecting());

    fHandler->StartLiveReadouts();
    EXPECT_EQ(fSource->core->starts, 2);
    fHandler->StopLiveReadouts();
    EXPECT_EQ(fSource->core->stops, 1);
}

// The source's own path: a core without a location leaves the last one, and only an online, open
// source stops a run and reports the trouble.
TEST_F(GPSHandlerTest, TheSourceReportsAReceiverThatStopsAnswering) {
    EXPECT_TRUE(std::isnan(fSource->GetGPSLatitude())) << "no location before the first";
    ASSERT_TRUE(fSource->UpdateGPSLocation());
    EXPECT_EQ(fSource->GetGPSHeading(), 270.0);

    fSource->core->hasLocation = false;
    fHandler->SetCollectingFlag(true);
    EXPECT_TRUE(fSource->UpdateGPSLocation()) << "the source always answers a location";
    EXPECT_EQ(fSource->GetGPSLatitude(), 45.5) << "the last location stays";
    EXPECT_TRUE(IsMessageIdQueued(kMsgKDXStopCollection));
    EXPECT_TRUE(IsMessageIdQueued(kMsgSourceTrouble));
    fHandler->SetCollectingFlag(false);

    DeleteAllPendingMessages();
    TestGPSSource* offline =
        static_cast<TestGPSSource*>(fBrain.AddSource(std::make_unique<TestGPSSource>(&fBrain)));
    ASSERT_NE(offline, nullptr);
    offline->core->hasLocation = false;
    EXPECT_TRUE(offline->UpdateGPSLocation());
    EXPECT_FALSE(IsMessageIdQueued(kMsgKDXStopCollection));
    EXPECT_FALSE(IsMessageIdQueued(kMsgSourceTrouble));
}

TEST(GPSSourceFactory, MakesTheGPSReceiverAndNothingForFamiliesWithoutAClass) {
    struct Case {
        int32_t type;
        bool made;
    };
    const Case cases[] = {{kTypeSourceKDXChromix, false},  {kTypeSourceKDXSpectrometer, false},
                          {kTypeSourceKDXKorbix, false},   {kTypeSourceKDXKGPS, false},
                          {kTypeSourceKDXGPSGarmin, true}, {kTypeSourceKDXWattsUp, true}};
    for (const Case& test : cases) {
        SCOPED_TRACE(test.type);
        StRecordAssertions assertions;
        TraceCapture traces;
        std::unique_ptr<GDataSource> made(CreateKDXSourceOfType(test.type, nullptr));
        EXPECT_EQ(made != nullptr, test.made);
        EXPECT_EQ(assertions.Count(), 0u);
        if (!test.made)
            EXPECT_NE(traces.Text().find(L"No source class"), std::wstring::npos);
        else
            EXPECT_EQ(made->GetType(), test.type);
    }
    std::unique_ptr<GDataSource> gps(CreateKDXSourceOfType(kTypeSourceKDXGPSGarmin, nullptr));
    auto* receiver = dynamic_cast<GKDXGPSGarminSource*>(gps.get());
    ASSERT_NE(receiver, nullptr);
    EXPECT_TRUE(receiver->IsGPSSource());
    EXPECT_NE(receiver->GPSCore(), nullptr);
    EXPECT_TRUE(IsKDXSourceTypeCreatable(kTypeSourceKDXGPSGarmin)) << "a receiver found on a port is made";
    EXPECT_TRUE(IsKDXSourceFamilyBuilt(kTypeSourceKDXGPSGarmin)) << "it writes its own element";
}

// The receiver writes its own element around the framework's content: read back, it is offline on
// the same port, and written again it gives the same text; content of its own it does not know is
// dropped with the element's other unknown tags.
TEST(GPSSourceDocument, AGPSSourceRoundTripsOffline) {
    const GPortRef port(GPortRef::kPortSerial, L"/dev/ttyUSB3", L"/dev/ttyUSB3", 0, 0);
    const std::wstring block = L"<DataSourceServer>\n"
                               L"<ID>13 </ID>\n"
                               L"<KDXGPSGarminSource>\n"
                               L"<ID>140 </ID>\n"
                               L"<KDXPortRef>" +
                               CopyWithCharactersEscaped(port.GetAsText(), true) +
                               L"</KDXPortRef>\n"
                               L"<KDXGPSGarminWaypoints><Point>1 &#38; 2</Point></KDXGPSGarminWaypoints>\n"
                               L"</KDXGPSGarminSource>\n"
                               L"<KDXOceanOpticsSource>\n"
                               L"<ID>141 </ID>\n"
                               L"</KDXOceanOpticsSource>\n"
                               L"</DataSourceServer>\n";
    TestApplication app;
    GStdObject document(kTypeDocument, &app);
    StSourceServer serverScope;
    FactoryDataHost host;
    GSourceServer* server = GetSourceServer();
    ASSERT_NE(server, nullptr);
    ASSERT_NO_FATAL_FAILURE(ReadSourceServerBlock(*server, block));
    const std::vector<uint32_t> ids = server->GetDeviceSourceIDs(0);
    ASSERT_EQ(ids.size(), 1u) << "the spectrometer's element is left out";
    auto* gps = dynamic_cast<GKDXGPSGarminSource*>(GetObjectByID(ids[0]));
    ASSERT_NE(gps, nullptr);
    EXPECT_EQ(gps->GetType(), kTypeSourceKDXGPSGarmin);
    EXPECT_EQ(gps->GetPortType(), GPortRef::kPortOffline);
    EXPECT_EQ(server->GetKeptElement(ids[0]), nullptr) << "the family writes its element itself";

    std::wostringstream first;
    gps->WriteToXKDXStream(first);
    const std::wstring written = first.str();
    EXPECT_EQ(written.find(L"<KDXGPSGarminSource>"), 0u) << written;
    EXPECT_NE(written.find(L"</KDXGPSGarminSource>"), std::wstring::npos);
    EXPECT_NE(written.find(L"/dev/ttyUSB3"), std::wstring::npos) << "the port reference goes back";
    EXPECT_EQ(written.find(L"KDXGPSGarminWaypoints"), std::wstring::npos);

    const std::wstring again = L"<DataSourceServer>\n<ID>13 </ID>\n" + written + L"</DataSourceServer>\n";
    server->DeleteAllSources();
    ASSERT_NO_FATAL_FAILURE(ReadSourceServerBlock(*server, again));
    const std::vector<uint32_t> readIDs = server->GetDeviceSourceIDs(kTypeSourceKDXGPSGarmin);
    ASSERT_EQ(readIDs.size(), 1u);
    auto* reread = dynamic_cast<GKDXGPSGarminSource*>(GetObjectByID(readIDs[0]));
    ASSERT_NE(reread, nullptr);
    std::wostringstream secondText;
    reread->WriteToXKDXStream(secondText);
    EXPECT_EQ(secondText.str(), written);
}

} // namespace
