// A device lost and connected again, in the running application, for each family reached through a
// serial line here (a GPS receiver, a balance, the power meter on its USB-serial adapter, the older
// multi-channel interface with its probes), each on a pseudo-terminal: connected from its Connect menu, its
// collection set up (length, time between samples), its quantities chosen and a run collected and kept; then
// the device is lost, idle or in the middle of a run, and comes back on its own port or on another one. The
// document keeps its collection set-up, the device's quantities, the kept runs' columns in their order, and
// the device's sensors with the same columns for the next run; the loss is told once, with its cause, and
// the return asks nothing.
#include "SerialDevicesTestSupport.h"

#include "app/GApplicationBrain.h"
#include "collect/brain/GKDXBrain.h"
#include "collect/brain/GKDXBrainMessages.h"
#include "collect/brain/StStopKDXActivity.h"
#include "collect/framework/GKDXSource.h"
#include "collect/powermeter/GKDXWattsUpSource.h"
#include "collect/sensors/GKDXSensor.h"
#include "collect/settings/GCollectionRecord.h"
#include "core/GKRXData.h"
#include "core/GMessenger.h"
#include "core/GObjectRegistry.h"
#include "core/GObjectTypes.h"
#include "core/GTextUtils_Convert.h"
#include "core/GTextUtils_Resources.h"
#include "data/GColumn.h"
#include "data/GDataSet.h"
#include "data/GDataWorld.h"
#include "devices/GFTDISerialDevice.h"
#include "devices/GPortRef.h"
#include "devices/GSerialDevice.h"
#include "devices/GUSBDevices.h"
#include "devices/standin/ZedIO.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

using namespace serial_test_devices;

// The user's choice of quantities: the meter reports volts and amps too (the receiver always reports
// its five and the balance its one).
void ChooseQuantities(GKDXBrain& brain, uint32_t sourceID) {
    auto* meter = dynamic_cast<GKDXWattsUpSource*>(brain.GetSourceByID(sourceID));
    if (meter == nullptr)
        return;
    // As the meter's window does: the live readouts stand still while the meter takes the choice.
    StStopKDXActivity stopActivity;
    for (int32_t channel : {2, 3}) {
        meter->ActivateChannel(channel, true);
        brain.ConnectSensorToChannel(sourceID, channel,
                                     GKDXWattsUpSource::GetSensorIDNameFromChannelIndex(channel), 0, false);
    }
    DeliverAllPendingMessages();
}

// The one notice of a loss, naming the device and its cause: kept data when it was lost during a run,
// and that it was unplugged (the device or its cable) or stopped answering.
std::wstring LossNotice(bool duringRun, bool unplugged, const std::wstring& device) {
    const wchar_t* key = duringRun
                             ? (unplugged ? L"IDSX_DEVICE_UNPLUGGED_DURING_COLLECTION"
                                          : L"IDSX_DEVICE_STOPPED_ANSWERING_DURING_COLLECTION")
                             : (unplugged ? L"IDSX_SOURCE_UNPLUGGED" : L"IDSX_SOURCE_STOPPED_ANSWERING");
    return ReplaceAllInString(GetStringByKey(key), GetStringByKey(std::wstring(key) + L"_SUB"), device);
}

const SSerialDeviceRow kFamilies[] = {
    {"GPS receiver", kTypeSourceKDXGPSGarmin, [] { return std::make_unique<SReceiver>(); }, "ttyACM37",
     "ttyACM40", false},
    {"balance", kTypeSourceKDXOhausScoutPro, [] { return std::make_unique<SBalance>(); }, "ttyS4", "ttyS5",
     false},
    {"power meter", kTypeSourceKDXWattsUp, [] { return std::make_unique<SMeter>(true); }, "ttyUSB39",
     "ttyUSB41", true},
    {"older interface", kTypeSourceKDXTessaro, [] { return std::make_unique<SInterface>(); }, "ttyS6",
     "ttyS7", false},
};

// What the document holds of the device and its runs.
struct SDocumentView {
    std::vector<std::string> sensors;           // "ID name@channel"
    std::vector<uint32_t> sensorColumns;        // the columns the next run fills
    std::vector<std::vector<std::string>> runs; // every run's columns, by name, in order
    std::vector<bool> meterChannels;            // the meter's quantities switched on
    double length = 0;
    double deltaT = 0;
    int32_t mode = 0;
};

class DeviceReplugThreadTest : public SerialPortsTest {
protected:
    DeviceReplugThreadTest() : SerialPortsTest("replug") {}
    // The program's start: a new document, whose set-up connects the devices present and from then
    // on answers plugs.
    static void Start() {
        PostAsyncMessageNoData(kTypeAppBrain, GApplicationBrain::kMsgAppNewDefaultDataSet, __FILE__, __func__,
                               __LINE__);
        DeliverAllPendingMessages();
    }
    // As the collection set-up's OK does with new settings: each source makes its collect handler
    // for them (the older interface samples a slow run in its own way).
    static void SettingsTaken(GKDXBrain& brain) {
        for (uint32_t id : brain.GetKDXSourceIDs(0))
            if (GKDXSource* source = brain.GetSourceByID(id))
                source->KDXCreateCollectHandler();
    }
    // Starts a run and ticks until each of the source's sensors has two rows in its column; answers
    // for each of them whether its column holds a reading (a number) then, nothing when no run went.
    static std::vector<bool> StartRun(GKDXBrain& brain, uint32_t sourceID) {
        std::vector<uint32_t> columns;
        for (const GKDXSensor* sensor : brain.GetSensorPtrVector(int32_t{GKDXBrain::kSensorsAll}, sourceID))
            columns.push_back(sensor->GetColumnIDs().front());
        EXPECT_FALSE(columns.empty());
        EXPECT_EQ(brain.StartCollection(true), 0);
        if (!brain.IsCollecting())
            return {};
        auto rows = [&](uint32_t id) {
            const GColumn* column = brain.FindOrCreateLatestDataSet()->GetColumn(id);
            return column != nullptr ? column->GetNumRows() : 0;
        };
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (brain.IsCollecting() && std::chrono::steady_clock::now() < end &&
               std::any_of(columns.begin(), columns.end(), [&](uint32_t id) { return rows(id) < 2; })) {
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
            brain.Message(kMsgKDXCollectionDisplayTick, nullptr);
            DeliverAllPendingMessages();
        }
        EXPECT_TRUE(brain.IsCollecting());
        std::vector<bool> readings;
        for (uint32_t id : columns) {
            EXPECT_GE(rows(id), 2u);
            const GColumn* column = brain.FindOrCreateLatestDataSet()->GetColumn(id);
            bool reading = false;
            for (uint32_t r = 0; column != nullptr && r < column->GetNumRows(); ++r) {
                double value = NAN;
                reading = reading || (column->GetValue(r, value, true) && !std::isnan(value));
            }
            readings.push_back(reading);
        }
        return readings;
    }
    // A time-based run of that length and interval collected and stored, then (midRun) the next
    // started and left going; answers the readings of the stored run (empty when none was collected).
    static std::vector<bool> CollectAndStoreARun(GKDXBrain& brain, uint32_t sourceID, double seconds,
                                                 double interval, bool midRun) {
        GCollectionRecord& record = brain.GetCollectionRecord();
        record.m_collectionMode = GCollectionRecord::kModeTime;
        record.m_bTriggerEnabled = false;
        record.SetMaxDuration(seconds);
        record.SetDeltaT(interval);
        SettingsTaken(brain);
        const std::vector<bool> readings = StartRun(brain, sourceID);
        if (readings.empty())
            return readings;
        brain.StopCollection();
        DeliverAllPendingMessages();
        EXPECT_NE(brain.StoreLatestRun(true), 0u);
        DeliverAllPendingMessages();
        if (midRun)
            EXPECT_EQ(StartRun(brain, sourceID), readings);
        return readings;
    }
    static SDocumentView View(GApplicationBrain& app, int32_t type) {
        GKDXBrain& brain = *app.GetKDXBrainObject();
        SDocumentView view;
        const std::vector<uint32_t> ids = brain.GetKDXSourceIDs(type);
        EXPECT_EQ(ids.size(), 1u);
        const uint32_t sourceID = ids.empty() ? 0 : ids.front();
        for (const GKDXSensor* sensor : brain.GetSensorPtrVector(int32_t{GKDXBrain::kSensorsAll}, sourceID)) {
            view.sensors.push_back(WideToUTF8String(sensor->GetSensorIDName()) + "@" +
                                   std::to_string(sensor->GetChannelIndex()));
            for (uint32_t columnID : sensor->GetColumnIDs())
                view.sensorColumns.push_back(columnID);
        }
        for (uint32_t runID : app.GetDataWorld()->GetChildIDVector()) {
            const GDataSet* run = app.GetDataWorld()->GetDataSetByID(runID);
            if (run == nullptr)
                continue;
            std::vector<std::string> columns;
            for (uint32_t columnID : run->GetColumnIDs(false))
                if (const auto* column = dynamic_cast<const GKRXData*>(GetObjectByID(columnID)))
                    columns.push_back(WideToUTF8String(column->GetFullName()));
            view.runs.push_back(columns);
        }
        if (const auto* meter = dynamic_cast<const GKDXWattsUpSource*>(brain.GetSourceByID(sourceID)))
            for (int32_t channel = GKDXWattsUpSource::kFirstChannel;
                 channel <= GKDXWattsUpSource::kLastChannel; ++channel)
                view.meterChannels.push_back(meter->IsChannelActive(channel));
        const GCollectionRecord& record = brain.GetCollectionRecord();
        view.length = record.m_maxDuration;
        view.deltaT = record.m_deltaT;
        view.mode = record.m_collectionMode;
        return view;
    }
};

} // namespace

TEST_F(DeviceReplugThreadTest, ADeviceLostAndConnectedAgainKeepsItsSetUpRunsAndColumns) {
    for (const SSerialDeviceRow& family : kFamilies) {
        for (const bool midRun : {false, true}) {
            for (const bool samePort : {true, false}) {
                SCOPED_TRACE(std::string(family.what) + (midRun ? ", lost mid-run" : ", lost idle") +
                             (samePort ? ", back on its port" : ", back on another port"));
                std::unique_ptr<SDevice> device = family.make();
                ASSERT_TRUE(device->IsReady());
                const std::wstring port = Link(family.port, device->SlavePath(), family.adapter);
                GApplicationBrain app;
                GKDXBrain& brain = *app.GetKDXBrainObject();
                Start();
                ASSERT_NO_FATAL_FAILURE(ConnectFromMenu(brain, family.type, port, true));
                const std::vector<uint32_t> live = brain.GetLiveSourceIDs(family.type);
                ASSERT_EQ(live.size(), 1u);
                ChooseQuantities(brain, live[0]);
                // A run collected and kept (and, mid-run, the next going).
                const std::vector<bool> readings = CollectAndStoreARun(brain, live[0], 30.0, 1.0, midRun);
                ASSERT_FALSE(readings.empty()) << "no run was collected";
                const SDocumentView before = View(app, family.type);
                ASSERT_GE(before.runs.size(), 2u);

                // Unplugged: the line hangs up and its port goes; the source reports the trouble as a
                // failed read or write on the line does.
                StScriptMessageBoxes boxes;
                GKDXSource* source = brain.GetSourceByID(live[0]);
                const std::wstring description = source->GetSourceDescription(false);
                device.reset();
                Unlink(family.port);
                source->HandleTroubleCommunicating();
                const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
                while (!brain.GetLiveSourceIDs(family.type).empty() &&
                       std::chrono::steady_clock::now() < end) {
                    std::this_thread::sleep_for(std::chrono::milliseconds(10));
                    brain.Message(kMsgKDXCollectionDisplayTick, nullptr);
                    DeliverAllPendingMessages();
                }
                EXPECT_FALSE(brain.IsCollecting());
                EXPECT_TRUE(brain.GetLiveSourceIDs(family.type).empty());
                ASSERT_EQ(boxes.Requests().size(), 1u) << "the loss is told once";
                EXPECT_EQ(boxes.Requests()[0].message, LossNotice(midRun, true, description));
                const SDocumentView lost = View(app, family.type);
                EXPECT_EQ(lost.sensors, before.sensors);
                EXPECT_EQ(lost.runs, before.runs);

                // Back on a port: nothing is asked, and the document is as it was.
                device = family.make();
                ASSERT_TRUE(device->IsReady());
                const std::wstring back =
                    Link(samePort ? family.port : family.otherPort, device->SlavePath(), family.adapter);
                ASSERT_NO_FATAL_FAILURE(ConnectFromMenu(brain, family.type, back, true));
                EXPECT_EQ(brain.GetLiveSourceIDs(family.type).size(), 1u);
                const SDocumentView after = View(app, family.type);
                EXPECT_EQ(after.sensors, before.sensors);
                EXPECT_EQ(after.sensorColumns, before.sensorColumns);
                EXPECT_EQ(after.runs, before.runs);
                EXPECT_EQ(after.meterChannels, before.meterChannels);
                EXPECT_EQ(after.length, 30.0);
                EXPECT_EQ(after.deltaT, 1.0);
                EXPECT_EQ(after.mode, GCollectionRecord::kModeTime);
                // The next run fills those columns, each with its quantity.
                const std::vector<uint32_t> now = brain.GetLiveSourceIDs(family.type);
                ASSERT_EQ(now.size(), 1u);
                EXPECT_EQ(StartRun(brain, now[0]), readings);
                brain.StopCollection();
                DeliverAllPendingMessages();

                brain.StopSourceActivity(0);
                for (uint32_t id : brain.GetKDXSourceIDs(0))
                    if (GKDXSource* s = brain.GetSourceByID(id))
                        s->Disconnect();
                Unlink(family.port);
                Unlink(family.otherPort);
            }
        }
    }
}

// The loss of a connected device of each family the program reaches through a serial line is told
// once, with its cause: unplugged (its line hangs up and its port goes), that the device or its cable
// was unplugged; silent (the line stays, nothing answers), that it stopped answering. Lost idle, or
// in the middle of a run, whose notice says how to keep the run; the source is kept offline.
TEST_F(DeviceReplugThreadTest, TheLossOfADeviceIsToldWithItsCause) {
    for (const int32_t type : GKDXBrain::GetSerialFamilies()) {
        const auto family = std::find_if(std::begin(kFamilies), std::end(kFamilies),
                                         [type](const SSerialDeviceRow& row) { return row.type == type; });
        ASSERT_NE(family, std::end(kFamilies)) << "no emulated device for the serial family " << type;
        for (const bool unplugged : {true, false}) {
            for (const bool midRun : {false, true}) {
                SCOPED_TRACE(std::string(family->what) + (unplugged ? " unplugged" : " silent") +
                             (midRun ? " mid-run" : " idle"));
                std::unique_ptr<SDevice> device = family->make();
                ASSERT_TRUE(device->IsReady());
                const std::wstring port = Link(family->port, device->SlavePath(), family->adapter);
                GApplicationBrain app;
                GKDXBrain& brain = *app.GetKDXBrainObject();
                Start();
                ASSERT_NO_FATAL_FAILURE(ConnectFromMenu(brain, type, port, true));
                const std::vector<uint32_t> live = brain.GetLiveSourceIDs(type);
                ASSERT_EQ(live.size(), 1u);
                if (midRun) {
                    GCollectionRecord& record = brain.GetCollectionRecord();
                    record.m_collectionMode = GCollectionRecord::kModeTime;
                    record.m_bTriggerEnabled = false;
                    record.SetMaxDuration(30.0);
                    record.SetDeltaT(1.0);
                    SettingsTaken(brain);
                    ASSERT_FALSE(StartRun(brain, live[0]).empty()) << "no run was collected";
                }
                StScriptMessageBoxes boxes;
                GKDXSource* source = brain.GetSourceByID(live[0]);
                const std::wstring description = source->GetSourceDescription(false);
                if (unplugged) {
                    device.reset();
                    Unlink(family->port);
                } else {
                    device->GoSilent();
                }
                // The source reports the trouble as the connection watch, or a failed exchange on the
                // line, does.
                source->HandleTroubleCommunicating();
                const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
                while (!brain.GetLiveSourceIDs(type).empty() && std::chrono::steady_clock::now() < end) {
                    std::this_thread::sleep_for(std::chrono::milliseconds(10));
                    brain.Message(kMsgKDXCollectionDisplayTick, nullptr);
                    DeliverAllPendingMessages();
                }
                EXPECT_FALSE(brain.IsCollecting());
                EXPECT_TRUE(brain.GetLiveSourceIDs(type).empty());
                EXPECT_EQ(brain.GetKDXSourceIDs(type).size(), 1u) << "the source is not kept offline";
                // The menus list it as offline, no longer on the port it let go.
                EXPECT_EQ(brain.GetSourceDescriptions(0),
                          std::vector<std::wstring>{ReplaceAllInString(
                              description, port, GetStringByKey(L"IDSX_OFFLINE") + L" 1")});
                ASSERT_EQ(boxes.Requests().size(), 1u) << "the loss is told once";
                const std::wstring& told = boxes.Requests()[0].message;
                EXPECT_EQ(told, LossNotice(midRun, unplugged, description)) << WideToUTF8String(told);
                // The two causes read differently, and a run ended says how to keep it.
                EXPECT_NE(LossNotice(midRun, true, description), LossNotice(midRun, false, description));
                if (midRun)
                    EXPECT_NE(told.find(GetStringByKey(L"IDSX_MENU_STORE_THE_LATEST_RUN")),
                              std::wstring::npos)
                        << WideToUTF8String(told);

                brain.StopSourceActivity(0);
                for (uint32_t id : brain.GetKDXSourceIDs(0))
                    if (GKDXSource* s = brain.GetSourceByID(id))
                        s->Disconnect();
                DeliverAllPendingMessages();
                device.reset();
                Unlink(family->port);
            }
        }
    }
}

// ---- The USB families that come back by themselves: the single-sensor link with a temperature
// probe, the temperature link and the motion detector, each a device of the single-sensor stand-in
// library that the main window's poll reports plugged in (316) and unplugged (317). A device lost in the
// middle of a run stops answering first: its reads fail, and the poll reports it gone once the run has
// stopped.

namespace {

// A device of the single-sensor library under that name, reporting the same serial number wherever
// it is plugged, with its raw counts and the auto-ID of the sensor plugged into it (0: the device is
// its sensor).
std::function<void(const std::string&)> ZedIODevice(uint32_t product, uint8_t autoID,
                                                    ZedIOStandInGenerator raw) {
    return [product, autoID, raw](const std::string& name) {
        ZedIOStandIn_AddMeasuringDevice(name, GPortRef::kMakerVendorID, product, raw);
        ZedIOStandIn_SetDeviceInfo(name, "1.0", "DR-4711");
        if (autoID != 0)
            ZedIOStandIn_SetSensorAutoID(name, autoID);
    };
}

struct SUSBFamilyRow {
    const char* what;
    int32_t type;
    uint32_t product;
    std::function<void(const std::string&)> plug;   // the device appears under that name
    std::function<void(const std::string&)> unplug; // and goes: every call on it fails
};
const SUSBFamilyRow kUSBFamilies[] = {
    {"single-sensor link", kTypeSourceKDXZandle, 3,
     ZedIODevice(3, 10, [](int64_t, int64_t n) { return int32_t(2000 + n % 7); }), ZedIOStandIn_Unplug},
    {"temperature link", kTypeSourceKDXTervola, 2,
     ZedIODevice(2, 0, [](int64_t, int64_t n) { return int32_t(24000 + n % 9); }), ZedIOStandIn_Unplug},
    // Echo counts of a cart about a metre away.
    {"motion detector", kTypeSourceKDXVantrel, 4,
     ZedIODevice(4, 0, [](int64_t, int64_t n) { return int32_t(-21170 + int32_t(n % 11)); }),
     ZedIOStandIn_Unplug},
};

// The main window's poll telling the brain of a plug (316) or an unplug (317) of the device.
void PollReports(GKDXBrain& brain, int32_t messageID, const SUSBFamilyRow& family, const std::string& name) {
    const std::wstring location = UTF8ToWideString(name);
    GPortRef port(GPortRef::kPortUSB, location, location, GPortRef::kMakerVendorID, int32_t(family.product));
    brain.Message(messageID, static_cast<GFileRef*>(&port));
    for (int pass = 0; pass < 4; ++pass)
        DeliverAllPendingMessages();
}

// The single-sensor stand-in library, empty.
class StZedIOStandIn {
public:
    StZedIOStandIn() { ZedIOStandIn_Reset(); }
    ~StZedIOStandIn() { ZedIOStandIn_Reset(); }
    StZedIOStandIn(const StZedIOStandIn&) = delete;
    StZedIOStandIn& operator=(const StZedIOStandIn&) = delete;
};

} // namespace

TEST_F(DeviceReplugThreadTest, AUSBDeviceUnpluggedAndPluggedBackKeepsItsSetUpRunsAndColumns) {
    for (const SUSBFamilyRow& family : kUSBFamilies) {
        for (const bool midRun : {false, true}) {
            for (const bool samePort : {true, false}) {
                SCOPED_TRACE(std::string(family.what) + (midRun ? ", lost mid-run" : ", unplugged idle") +
                             (samePort ? ", back on its port" : ", back on another port"));
                StZedIOStandIn standIn;
                const std::string name = std::string(family.what) + " 01";
                const std::string other = std::string(family.what) + " 02";
                GApplicationBrain app;
                GKDXBrain& brain = *app.GetKDXBrainObject();
                Start();
                ASSERT_TRUE(brain.IsHotPlugHandlingOn());
                StScriptDialogs dialogs;
                StScriptMessageBoxes boxes({-9});
                family.plug(name);
                PollReports(brain, kMsgKDXUSBPlugged, family, name);
                const std::vector<uint32_t> live = brain.GetLiveSourceIDs(family.type);
                ASSERT_EQ(live.size(), 1u);
                ASSERT_FALSE(brain.GetSensorPtrVector(std::wstring(), live[0]).empty());
                const std::vector<bool> readings = CollectAndStoreARun(brain, live[0], 20.0, 0.2, midRun);
                ASSERT_FALSE(readings.empty()) << "no run was collected";
                const SDocumentView before = View(app, family.type);
                ASSERT_GE(before.runs.size(), 2u);
                const GKDXSource* source = brain.GetSourceByID(live[0]);
                ASSERT_NE(source, nullptr);
                const std::wstring description = source->GetSourceDescription(false);
                ASSERT_TRUE(boxes.Requests().empty());

                // Unplugged: the device answers nothing more and the library lists it no longer.
                family.unplug(name);
                if (midRun) {
                    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
                    while (brain.IsCollecting() && std::chrono::steady_clock::now() < end) {
                        std::this_thread::sleep_for(std::chrono::milliseconds(10));
                        brain.Message(kMsgKDXCollectionDisplayTick, nullptr);
                        DeliverAllPendingMessages();
                    }
                    EXPECT_FALSE(brain.IsCollecting());
                }
                PollReports(brain, kMsgKDXUSBUnplugged, family, name);
                EXPECT_TRUE(brain.GetLiveSourceIDs(family.type).empty());
                // A loss during a run is told once; an unplug the poll reports of an idle device, not.
                ASSERT_EQ(boxes.Requests().size(), midRun ? 1u : 0u);
                if (midRun)
                    EXPECT_EQ(boxes.Requests()[0].message, LossNotice(true, false, description));
                const SDocumentView lost = View(app, family.type);
                EXPECT_EQ(lost.runs, before.runs);

                // Plugged back: nothing is asked, and the document is as it was.
                family.plug(samePort ? name : other);
                PollReports(brain, kMsgKDXUSBPlugged, family, samePort ? name : other);
                EXPECT_EQ(boxes.Requests().size(), midRun ? 1u : 0u);
                EXPECT_TRUE(dialogs.Names().empty()) << dialogs.Names().front();
                const std::vector<uint32_t> now = brain.GetLiveSourceIDs(family.type);
                ASSERT_EQ(now.size(), 1u);
                const SDocumentView after = View(app, family.type);
                EXPECT_EQ(after.sensors, before.sensors);
                EXPECT_EQ(after.sensorColumns, before.sensorColumns);
                EXPECT_EQ(after.runs, before.runs);
                EXPECT_EQ(after.length, 20.0);
                EXPECT_EQ(after.deltaT, 0.2);
                EXPECT_EQ(after.mode, GCollectionRecord::kModeTime);
                // The next run fills those columns.
                EXPECT_EQ(StartRun(brain, now[0]), readings);
                brain.StopCollection();
                DeliverAllPendingMessages();
                brain.StopSourceActivity(0);
                for (uint32_t id : brain.GetKDXSourceIDs(0))
                    if (GKDXSource* s = brain.GetSourceByID(id))
                        s->Disconnect();
                DeliverAllPendingMessages();
            }
        }
    }
}
