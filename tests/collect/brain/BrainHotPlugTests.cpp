// The brain's answers to USB devices plugged in (316) and unplugged (317), and to a source that stops
// answering (267): a plugged link becomes a connected, numbered source; a served location, a plug
// before the initial connection or while asleep gets nothing; an unplugged device's source goes, or
// stays offline with its sensors for the device's return; and a device lost in the middle of a run
// stops the run with every row it read kept and one notice.
#include "DeviceConnectTestSupport.h"

#include "collect/handheld/GKDXOmbrixBaseSource.h"
#include "collect/sensors/GKDXSensor.h"
#include "collect/settings/GCollectionRecord.h"
#include "core/GAppContext.h"
#include "core/GObjectTypes.h"
#include "data/GColumn.h"
#include "data/GDataSet.h"
#include "devices/standin/QuinIO.h"

#include "ZandleTestSupport.h"

#include <chrono>
#include <cmath>
#include <thread>

namespace {

class BrainHotPlug : public DeviceTestBase {
protected:
    void SetUp() override {
        DeviceTestBase::SetUp();
        fBrain.SetHotPlugHandling(true);
    }
};

} // namespace

TEST_F(BrainHotPlug, PluggedLinksBecomeNumberedConnectedSources) {
    const GPortRef a = AddDevice("link-a");
    Plug(a);
    ASSERT_EQ(Sources().size(), 1u);
    GKDXSource* first = SourceAt("link-a");
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->GetType(), kTypeSourceKDXZandle);
    EXPECT_EQ(first->GetPortName(), L"1");
    EXPECT_TRUE(first->IsDeviceOpen());
    EXPECT_TRUE(IsMessageIdQueued(kMsgKDXChooseDefaultPageText));

    Plug(AddDevice("link-b"));
    EXPECT_EQ(Names(), (std::vector<std::wstring>{L"1", L"2"}));

    // The device already served: nothing more.
    Plug(a);
    EXPECT_EQ(Sources().size(), 2u);

    // Unplugged, its source goes; the next link takes the free number.
    Unplug(a);
    EXPECT_EQ(SourceAt("link-a"), nullptr);
    Plug(AddDevice("link-c"));
    ASSERT_NE(SourceAt("link-c"), nullptr);
    EXPECT_EQ(SourceAt("link-c")->GetPortName(), L"1");
    EXPECT_EQ(Names(), (std::vector<std::wstring>{L"1", L"2"}));
}

TEST_F(BrainHotPlug, PlugsBeforeTheInitialConnectionOrAsleepAreDropped) {
    const GPortRef port = AddDevice("link");
    fBrain.SetHotPlugHandling(false);
    Plug(port);
    EXPECT_TRUE(Sources().empty());
    fBrain.SetHotPlugHandling(true);
    fHost.asleep = true;
    Plug(port);
    EXPECT_TRUE(Sources().empty());
    fHost.asleep = false;
    // Nothing was kept for later.
    DeliverAllPendingMessages();
    EXPECT_TRUE(Sources().empty());
    // 315 turns the handling on.
    fBrain.SetHotPlugHandling(false);
    fBrain.Message(kMsgKDXInitialConnectionDone, nullptr);
    Plug(port);
    EXPECT_EQ(Sources().size(), 1u);
}

TEST_F(BrainHotPlug, AnUnplugBeforeTheInitialConnectionWaitsForIt) {
    const GPortRef port = AddDevice("link");
    Plug(port);
    ASSERT_EQ(Sources().size(), 1u);
    fBrain.SetHotPlugHandling(false);
    // Without 315 on its way the unplug is dropped.
    Unplug(port);
    DeliverAllPendingMessages();
    EXPECT_EQ(Sources().size(), 1u);
    // With 315 waiting, it comes again after it.
    PostAsyncMessageNoData(kBrainObjectID, kMsgKDXInitialConnectionDone, "test", "test", __LINE__);
    Unplug(port);
    DeliverAllPendingMessages();
    DeliverAllPendingMessages();
    EXPECT_TRUE(Sources().empty());
}

TEST_F(BrainHotPlug, APlugRestartsTheDocumentMatchingCount) {
    fBrain.StartStartupTimer();
    const GKRXTimer* before = fBrain.GetStartupTimer();
    ASSERT_NE(before, nullptr);
    // Even a plug that is not acted on restarts it.
    fBrain.SetHotPlugHandling(false);
    Plug(AddDevice("link"));
    ASSERT_NE(fBrain.GetStartupTimer(), nullptr);
    EXPECT_NE(fBrain.GetStartupTimer(), before);
    fBrain.StopStartupTimer();
    // Without the timer a plug makes none.
    Plug(AddDevice("link"));
    EXPECT_EQ(fBrain.GetStartupTimer(), nullptr);
}

TEST_F(BrainHotPlug, ADeviceThatNeverAnswersLeavesNoSource) {
    const GPortRef port = AddDevice("mute");
    ZedIOStandIn_SetDeviceInfo("mute", "", "");
    Plug(port);
    EXPECT_TRUE(Sources().empty());
    // An unknown device on the maker's vendor id is passed over.
    TraceCapture traces;
    Plug(UsbPort("other", 77));
    EXPECT_TRUE(Sources().empty());
    EXPECT_NE(traces.Text().find(L"Could not resolve source type"), std::wstring::npos);
}

// The plugged link's sensor, which the link reports by its auto-ID, gets its column from the
// automatic set-up.
TEST_F(BrainHotPlug, APluggedLinkIsSetUpWithItsSensor) {
    TraceCapture traces;
    if (GetSensorMapRecords().empty())
        ASSERT_TRUE(InitMap());
    const GPortRef port = AddDevice("link");
    ZedIOStandIn_SetSensorAutoID("link", 10);
    Plug(port);
    DeliverAllPendingMessages();
    const GKDXSource* source = SourceAt("link");
    ASSERT_NE(source, nullptr);
    const std::vector<GKDXSensor*> sensors = fBrain.GetSensorPtrVector(std::wstring(), source->GetID());
    ASSERT_EQ(sensors.size(), 1u);
    EXPECT_FALSE(sensors[0]->GetColumnIDs().empty());
}

// ---- Devices lost during a run.

namespace {

class BrainLostDeviceThreadTest : public DeviceTestBase {
protected:
    void SetUp() override {
        DeviceTestBase::SetUp();
        TraceCapture traces;
        if (GetSensorMapRecords().empty())
            ASSERT_TRUE(InitMap());
        fClock = std::make_unique<ZandleTestClock>();
        fBrain.SetHotPlugHandling(true);
        // The test sets each link's sensor up itself.
        fBrain.SetAutoSetupAfterConnect(false);
        GColumn* time = fBrain.FindOrCreateLatestDataSet()->AddNewColumn(L"Time", L"t", L"s", false, true);
        time->m_matchTag = L"Time";
        time->m_bSensorInputColumn = true;
        time->m_bUserCreated = false;
        GCollectionRecord& record = fBrain.GetCollectionRecord();
        record.m_collectionMode = GCollectionRecord::kModeTime;
        record.m_timeUnit = 1;
        record.SetDeltaT(0.01);
        record.m_bSampleAtZero = true;
        record.m_bTriggerEnabled = false;
        record.m_maxDuration = 100.0;
        record.m_numSamples = 10001;
    }
    void TearDown() override {
        if (fBrain.IsCollecting())
            fBrain.StopCollection();
        DeliverAllPendingMessages();
        fClock.reset();
        DeviceTestBase::TearDown();
    }
    // A plugged link with its sensor and column; the column's ID.
    uint32_t PlugLink(const std::string& name) {
        ZedIOStandIn_AddMeasuringDevice(name, GPortRef::kMakerVendorID, kZandleProduct, ZandleTag);
        Plug(UsbPort(name));
        GKDXSource* source = SourceAt(name);
        EXPECT_NE(source, nullptr) << name;
        if (source == nullptr)
            return 0;
        GKDXSensor* sensor = fBrain.AddSensor(CatalogueSensor(L"TMP", source->GetID(), 1));
        fBrain.AddColumnsForSensor(sensor, false, false, false);
        return sensor->GetColumnIDs().front();
    }
    void Tick() {
        fClock->Advance(0.1);
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
        fBrain.Message(kMsgKDXCollectionDisplayTick, nullptr);
        DeliverAllPendingMessages();
    }
    uint32_t Rows(uint32_t columnID) {
        GColumn* column = fBrain.FindOrCreateLatestDataSet()->GetColumn(columnID);
        return column != nullptr ? column->GetNumRows() : 0;
    }
    // Ticks until the column holds rows (or the real time is up).
    void CollectSomeRows(uint32_t columnID) {
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (Rows(columnID) < 20 && std::chrono::steady_clock::now() < end)
            Tick();
        ASSERT_GE(Rows(columnID), 20u);
    }
    // The lost link's source stays, offline, with its sensor for the link's return.
    void ExpectKeptOffline(const std::string& location) {
        const GKDXSource* source = SourceAt(location);
        ASSERT_NE(source, nullptr) << location;
        EXPECT_EQ(source->GetPortType(), GPortRef::kPortOffline) << location;
        EXPECT_EQ(fBrain.GetSensorPtrVector(std::wstring(), source->GetID()).size(), 1u) << location;
    }
    // The column holds samples 0 .. n - 1 of run 1 with n the samples the device handed out.
    void ExpectEveryRowKept(uint32_t columnID, const std::string& device) {
        GColumn* column = fBrain.FindOrCreateLatestDataSet()->GetColumn(columnID);
        ASSERT_NE(column, nullptr);
        const int64_t read = ZedIOStandIn_SamplesRead(device);
        ASSERT_GT(read, 0);
        ASSERT_EQ(int64_t(column->GetNumRows()), read) << device;
        for (uint32_t r = 0; r < column->GetNumRows(); ++r) {
            double value = NAN;
            ASSERT_TRUE(column->GetValue(r, value, true));
            ASSERT_EQ(value, ZandleTag(1, r)) << device << " row " << r;
        }
    }

    std::unique_ptr<ZandleTestClock> fClock;
};

} // namespace

TEST_F(BrainLostDeviceThreadTest, AnUnplugMidRunStopsItKeepsEveryRowAndTellsOnce) {
    const uint32_t lost = PlugLink("link-a");
    const uint32_t kept = PlugLink("link-b");
    ASSERT_NE(lost, 0u);
    ASSERT_NE(kept, 0u);
    const std::wstring description = SourceAt("link-a")->GetSourceDescription(false);
    const uint32_t lostID = SourceAt("link-a")->GetID();
    StScriptMessageBoxes boxes;
    ASSERT_EQ(fBrain.StartCollection(true), 0);
    CollectSomeRows(lost);

    Unplug(UsbPort("link-a"));
    EXPECT_FALSE(fBrain.IsCollecting());
    ExpectKeptOffline("link-a");
    ExpectEveryRowKept(lost, "link-a");
    ExpectEveryRowKept(kept, "link-b");
    ASSERT_EQ(boxes.Requests().size(), 1u);
    EXPECT_NE(boxes.Requests()[0].message.find(description), std::wstring::npos);
    EXPECT_NE(boxes.Requests()[0].message.find(L"kept"), std::wstring::npos);

    // The failing reads' report of the same device comes after: no second notice.
    uint32_t data = lostID;
    {
        TraceCapture traces;
        fBrain.Message(kMsgSourceTrouble, &data);
    }
    DeliverAllPendingMessages();
    EXPECT_EQ(boxes.Requests().size(), 1u);
}

TEST_F(BrainLostDeviceThreadTest, FailingReadsMidRunStopItKeepEveryRowAndTellOnce) {
    const uint32_t lost = PlugLink("link-a");
    const uint32_t kept = PlugLink("link-b");
    ZedIOStandIn_SetFailAfterSamples("link-a", 150);
    StScriptMessageBoxes boxes;
    ASSERT_EQ(fBrain.StartCollection(true), 0);
    {
        TraceCapture traces;
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (fBrain.IsCollecting() && std::chrono::steady_clock::now() < end)
            Tick();
    }
    EXPECT_FALSE(fBrain.IsCollecting());
    ExpectKeptOffline("link-a");
    EXPECT_EQ(ZedIOStandIn_SamplesRead("link-a"), 150);
    ExpectEveryRowKept(lost, "link-a");
    ExpectEveryRowKept(kept, "link-b");
    // Then the device is unplugged as well: still one notice.
    Unplug(UsbPort("link-a"));
    DeliverAllPendingMessages();
    EXPECT_EQ(boxes.Requests().size(), 1u);
}

TEST_F(BrainLostDeviceThreadTest, AnUnplugOutsideARunTellsNothing) {
    PlugLink("link-a");
    StScriptMessageBoxes boxes;
    Unplug(UsbPort("link-a"));
    ExpectKeptOffline("link-a");
    EXPECT_TRUE(boxes.Requests().empty());
}

TEST_F(BrainHotPlug, HandheldsOfTheMultiChannelLibraryBecomeSourcesOfTheirFamily) {
    const QuinIOHandle library = QuinIO_Init();
    const intptr_t previous = GetQuinIOLibraryHandle();
    SetQuinIOLibraryHandle(library);
    for (const char* name : {"handheld-1", "mini-1"})
        QuinIOStandIn_AddMeasuringDevice(name, 2, [](int64_t, int32_t) { return 0.0; });
    QuinIOStandIn_SetDevices(kQuinIODeviceTypeHandheld, {"handheld-1"});
    QuinIOStandIn_SetDevices(kQuinIODeviceTypeMini, {"mini-1"});
    QuinIOStandIn_SetDeviceInfo("mini-1", "2.25", "M-1");

    Plug(UsbPort("handheld-1", 5));
    Plug(UsbPort("mini-1", 8));
    GKDXSource* handheld = SourceAt("handheld-1");
    GKDXSource* mini = SourceAt("mini-1");
    ASSERT_NE(handheld, nullptr);
    ASSERT_NE(mini, nullptr);
    EXPECT_EQ(handheld->GetType(), kTypeSourceKDXOmbrix);
    EXPECT_EQ(mini->GetType(), kTypeSourceKDXOmbrixMini);
    EXPECT_TRUE(mini->IsDeviceOpen());
    EXPECT_EQ(mini->GetVersionNumber(), 2.25);
    EXPECT_EQ(mini->GetDeviceIDText(), L"M-1");
    EXPECT_EQ(Names(), (std::vector<std::wstring>{L"1", L"1"}));
    // In use, neither is offered as free.
    std::vector<std::wstring> names;
    std::vector<int32_t> kinds;
    GKDXOmbrixBaseSource::GetUnusedPortsOfType(false, false, &names, &kinds);
    GKDXOmbrixBaseSource::GetUnusedPortsOfType(true, false, &names, &kinds);
    EXPECT_TRUE(names.empty());
    Unplug(UsbPort("mini-1", 8));
    GKDXOmbrixBaseSource::GetUnusedPortsOfType(true, false, &names, &kinds);
    EXPECT_EQ(names, std::vector<std::wstring>{L"mini-1"});
    EXPECT_EQ(kinds, std::vector<int32_t>{14});

    for (GKDXSource* source : Sources())
        fBrain.DestroyKDXSource(source->GetID(), true);
    QuinIOStandIn_Reset();
    SetQuinIOLibraryHandle(previous);
    QuinIO_Uninit(library);
}
