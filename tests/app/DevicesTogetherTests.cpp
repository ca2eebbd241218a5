// Devices of different families on the machine at once, each on a pseudo-terminal: for every ordered
// pair of the families the program reaches through a serial line, and for all of them together, the
// second is connected while the first is idle, shows its live readouts or collects; one of them is lost
// and comes back on its port or another; the document is saved, the program quits, starts and opens it
// with every device present, one absent or one moved. After each step every device that answers is
// connected, every source is there once, its sensors and their columns once and in the order they
// were saved, the live readouts show what the devices send, and a run being collected keeps every
// sample once. No exchange reaches a device without its lock (every test program fails on that).
#include "DocumentFilesTestSupport.h"

#include "app/GApplicationBrain.h"
#include "app/GPreferences.h"
#include "collect/brain/GKDXBrain.h"
#include "collect/brain/GKDXBrainMessages.h"
#include "collect/brain/SDeviceFamily.h"
#include "collect/framework/GKDXSource.h"
#include "collect/framework/GOffThreadExchange.h"
#include "collect/sensors/GKDXSensor.h"
#include "collect/settings/GCollectionRecord.h"
#include "core/GMessenger.h"
#include "core/GObjectRegistry.h"
#include "core/GObjectTypes.h"
#include "core/GTextUtils_Convert.h"
#include "core/GTextUtils_Resources.h"
#include "data/GColumn.h"
#include "data/GDataSet.h"
#include "devices/GUSBDevices.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cmath>
#include <functional>
#include <iterator>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <thread>
#include <vector>

namespace {

using namespace serial_test_devices;

// The emulated device of each serial family, its port and the port it may move to. What the family is
// called and whether it sits below a USB-serial adapter (the balance and the power meter do) are its
// row's in the family table.
struct SFamily {
    int32_t type;
    std::function<std::unique_ptr<SDevice>()> make;
    const char* port;
    const char* otherPort;
    const char* Name() const {
        const SDeviceFamily* row = FindDeviceFamily(type);
        return row != nullptr ? row->name : "unknown family";
    }
    bool Adapter() const {
        const SDeviceFamily* row = FindDeviceFamily(type);
        return row != nullptr && row->usbSerialAdapterKind != kUSBSerialUnknown;
    }
};
const SFamily kEmulated[] = {
    {kTypeSourceKDXGPSGarmin, [] { return std::make_unique<SReceiver>(); }, "ttyACM37", "ttyACM40"},
    {kTypeSourceKDXOhausScoutPro, [] { return std::make_unique<SBalance>(); }, "ttyUSB41", "ttyUSB43"},
    {kTypeSourceKDXWattsUp, [] { return std::make_unique<SMeter>(true, 1000); }, "ttyUSB39", "ttyUSB42"},
    {kTypeSourceKDXTessaro, [] { return std::make_unique<SInterface>(); }, "ttyS6", "ttyS7"},
};

// The families the program lists, each with its emulator; a family without one fails the law.
std::vector<const SFamily*> Families() {
    std::vector<const SFamily*> families;
    for (int32_t type : GKDXBrain::GetSerialFamilies()) {
        const auto row = std::find_if(std::begin(kEmulated), std::end(kEmulated),
                                      [type](const SFamily& f) { return f.type == type; });
        EXPECT_NE(row, std::end(kEmulated)) << "no emulated device for the serial family " << type;
        if (row != std::end(kEmulated))
            families.push_back(&*row);
    }
    return families;
}

enum class EState { kIdle, kLive, kCollecting };
const char* StateText(EState state) {
    return state == EState::kIdle ? "idle" : state == EState::kLive ? "showing live readouts" : "collecting";
}

// What a person sees of the devices in the document: the latest run's columns by name in their order
// and each sensor with the columns it fills.
struct SLayout {
    std::vector<std::string> columns;
    std::vector<std::string> sensors;
    bool operator==(const SLayout& other) const {
        return columns == other.columns && sensors == other.sensors;
    }
};

std::string Joined(const std::vector<std::string>& parts) {
    std::string text;
    for (const std::string& part : parts)
        text += (text.empty() ? "" : " | ") + part;
    return text;
}

std::string NameOf(uint32_t id) {
    const auto* column = dynamic_cast<const GColumn*>(GetObjectByID(id));
    return column != nullptr ? WideToUTF8String(column->GetName()) : "#" + std::to_string(id);
}

class DevicesTogetherTest : public DocumentFilesTest {
protected:
    DevicesTogetherTest() : DocumentFilesTest("together") {}

    // The device of the family (or the one given) plugged in on its port or its other one.
    void Plug(const SFamily& family, bool otherPort, std::unique_ptr<SDevice> made = nullptr) {
        std::unique_ptr<SDevice>& device = fDevices[family.type];
        device = made ? std::move(made) : family.make();
        ASSERT_TRUE(device->IsReady()) << family.Name();
        Unlink(family.port);
        Unlink(family.otherPort);
        fWhere[family.type] =
            Link(otherPort ? family.otherPort : family.port, device->SlavePath(), family.Adapter());
    }
    // Unplugged: the line hangs up and its port goes.
    void Unplug(const SFamily& family) {
        fDevices[family.type].reset();
        Unlink(family.port);
        Unlink(family.otherPort);
        fWhere.erase(family.type);
    }

    static void Tick(GKDXBrain& brain) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        // The timers of the main loop: the run's display, the live readouts and the connection watch.
        brain.Message(kMsgKDXCollectionDisplayTick, nullptr);
        brain.Message(kMsgKDXLiveReadoutTick, nullptr);
        brain.Message(kMsgKDXConnectionWatchTick, nullptr);
        DeliverAllPendingMessages();
    }
    // Ticks until the condition holds or 10 s passed; answers the condition.
    static bool TickUntil(GKDXBrain& brain, const std::function<bool()>& done) {
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!done() && std::chrono::steady_clock::now() < end)
            Tick(brain);
        return done();
    }

    // The loss of a connected device: unplugged, its source reports the trouble as a failed read
    // does, and the brain lets it go; the loss is told once.
    void Lose(GKDXBrain& brain, const SFamily& family) {
        const std::vector<uint32_t> live = brain.GetLiveSourceIDs(family.type);
        ASSERT_EQ(live.size(), 1u) << family.Name();
        StScriptMessageBoxes boxes;
        const bool duringRun = brain.IsCollecting();
        Unplug(family);
        brain.GetSourceByID(live[0])->HandleTroubleCommunicating();
        EXPECT_TRUE(TickUntil(brain, [&] { return brain.GetLiveSourceIDs(family.type).empty(); }))
            << family.Name() << " is still connected";
        ASSERT_EQ(boxes.Requests().size(), 1u) << "the loss of the " << family.Name() << " is told once";
        // A run the loss ended is kept only until the next: the notice says how to keep it.
        if (duringRun)
            EXPECT_NE(boxes.Requests()[0].message.find(GetStringByKey(L"IDSX_MENU_STORE_THE_LATEST_RUN")),
                      std::wstring::npos)
                << WideToUTF8String(boxes.Requests()[0].message);
    }

    static SLayout LayoutOf(GKDXBrain& brain) {
        SLayout layout;
        if (const GDataSet* latest = GetLatestDataSetPtr())
            for (uint32_t id : latest->GetColumnIDs(true))
                layout.columns.push_back(NameOf(id));
        for (const GKDXSensor* sensor : brain.GetSensorPtrVector(std::wstring())) {
            std::string text = WideToUTF8String(sensor->GetSensorIDName()) + "@" +
                               std::to_string(sensor->GetChannelIndex()) + ":";
            for (uint32_t id : sensor->GetColumnIDs())
                text += " " + NameOf(id);
            layout.sensors.push_back(text);
        }
        std::sort(layout.sensors.begin(), layout.sensors.end());
        return layout;
    }

    // What holds after every step: each family plugged in is connected, and every family has one
    // source at most (one exactly when connected); no family's Connect menu offers the port of a
    // connected device; no column and no sensor stands twice.
    void ExpectSound(GKDXBrain& brain, const std::vector<const SFamily*>& families,
                     const std::set<int32_t>& notYetConnected = {}) {
        for (const SFamily* family : families) {
            SCOPED_TRACE(family->Name());
            EXPECT_LE(brain.GetKDXSourceIDs(family->type).size(), 1u) << "a source stands twice";
            if (fWhere.count(family->type) != 0 && notYetConnected.count(family->type) == 0)
                EXPECT_EQ(brain.GetLiveSourceIDs(family->type).size(), 1u) << "not connected";
        }
        for (const SFamily* family : families) {
            const std::vector<std::wstring> offered = FamilyPorts(family->type);
            for (uint32_t id : brain.GetLiveSourceIDs(0))
                if (const GKDXSource* source = brain.GetSourceByID(id))
                    EXPECT_EQ(std::count(offered.begin(), offered.end(), source->GetPortRef().GetLocation()),
                              0)
                        << "the " << family->Name() << " is offered the port of "
                        << WideToUTF8String(source->GetSourceDescription(false));
        }
        const SLayout layout = LayoutOf(brain);
        const std::set<std::string> columns(layout.columns.begin(), layout.columns.end());
        EXPECT_EQ(columns.size(), layout.columns.size()) << Joined(layout.columns);
        std::set<std::pair<uint32_t, int32_t>> channels;
        for (const GKDXSensor* sensor : brain.GetSensorPtrVector(std::wstring()))
            EXPECT_TRUE(channels.insert({sensor->GetSourceID(), sensor->GetChannelIndex()}).second)
                << "two sensors on one channel: " << Joined(layout.sensors);
    }

    // The live readouts show what each connected device sends: every live source has a reading of
    // each of its sensors, the receiver its latitude and the balance its mass.
    static void ExpectLiveReadouts(GKDXBrain& brain) {
        brain.EnableLiveReadouts();
        auto shown = [&] {
            for (uint32_t id : brain.GetLiveSourceIDs(0)) {
                const GKDXSource* source = brain.GetSourceByID(id);
                if (source == nullptr ||
                    source->GetChannelValues().size() < brain.GetSensorPtrVector(std::wstring(), id).size())
                    return false;
                // Before a device's first report its readouts hold no number.
                const std::vector<SLiveValueInfo>& values = source->GetChannelValues();
                if (std::none_of(values.begin(), values.end(),
                                 [](const SLiveValueInfo& v) { return std::isfinite(v.m_value); }))
                    return false;
            }
            return true;
        };
        EXPECT_TRUE(TickUntil(brain, shown)) << "a connected device's live readouts do not show";
        for (uint32_t id : brain.GetLiveSourceIDs(0)) {
            const GKDXSource* source = brain.GetSourceByID(id);
            // A quantity the device leaves out of a report reads as no number; each device sends one.
            const std::vector<SLiveValueInfo>& values = source->GetChannelValues();
            EXPECT_TRUE(std::any_of(values.begin(), values.end(),
                                    [](const SLiveValueInfo& v) { return std::isfinite(v.m_value); }))
                << WideToUTF8String(source->GetSourceDescription(false)) << " shows no reading";
            for (const SLiveValueInfo& value : values) {
                if (source->GetType() == kTypeSourceKDXOhausScoutPro)
                    EXPECT_NEAR(value.m_value, 5.0, 1e-9);
                if (source->GetType() == kTypeSourceKDXGPSGarmin && value.m_channel == 1)
                    EXPECT_NEAR(value.m_value, 48.1173, 1e-4);
            }
        }
    }

    // A time-based run of the first device going: ticks until its columns have two rows.
    static void StartRun(GKDXBrain& brain, uint32_t sourceID) {
        GCollectionRecord& record = brain.GetCollectionRecord();
        record.m_collectionMode = GCollectionRecord::kModeTime;
        record.m_bTriggerEnabled = false;
        record.SetMaxDuration(60.0);
        record.SetDeltaT(1.0);
        for (uint32_t id : brain.GetKDXSourceIDs(0))
            if (GKDXSource* source = brain.GetSourceByID(id))
                source->KDXCreateCollectHandler();
        ASSERT_EQ(brain.StartCollection(true), 0);
        const std::vector<GKDXSensor*> sensors =
            brain.GetSensorPtrVector(int32_t{GKDXBrain::kSensorsAll}, sourceID);
        ASSERT_FALSE(sensors.empty());
        const uint32_t column = sensors.front()->GetColumnIDs().front();
        EXPECT_TRUE(TickUntil(brain, [&] {
            const GColumn* c = brain.FindOrCreateLatestDataSet()->GetColumn(column);
            return c != nullptr && c->GetNumRows() >= 2;
        }));
    }
    // The run stopped: its time column counts up by the interval from 0, every row once, and the
    // first device's column has a reading in each row.
    static void StopRunAndExpectEverySampleOnce(GKDXBrain& brain, uint32_t sourceID) {
        const std::vector<GKDXSensor*> sensors =
            brain.GetSensorPtrVector(int32_t{GKDXBrain::kSensorsAll}, sourceID);
        ASSERT_FALSE(sensors.empty());
        const uint32_t columnID = sensors.front()->GetColumnIDs().front();
        // A few more samples while the second device is connected.
        const GDataSet* latest = brain.FindOrCreateLatestDataSet();
        const GColumn* column = latest->GetColumn(columnID);
        ASSERT_NE(column, nullptr);
        const size_t rows = column->GetNumRows();
        EXPECT_TRUE(
            TickUntil(brain, [&] { return !brain.IsCollecting() || column->GetNumRows() >= rows + 2; }));
        EXPECT_TRUE(brain.IsCollecting()) << "the run ended";
        brain.StopCollection();
        DeliverAllPendingMessages();
        const GColumn* time = nullptr;
        for (uint32_t id : latest->GetColumnIDs(true))
            if (const auto* c = latest->GetColumn(id); c != nullptr && c->GetName() == L"Time") {
                time = c;
                break;
            }
        ASSERT_NE(time, nullptr);
        column = latest->GetColumn(columnID);
        ASSERT_NE(column, nullptr);
        EXPECT_GE(time->GetNumRows(), 4u);
        // A source may collect slower than asked (the receiver every 2 s): the steps are even.
        double first = NAN;
        double step = NAN;
        ASSERT_TRUE(time->GetValue(0, first, true) && time->GetValue(1, step, true));
        step -= first;
        EXPECT_EQ(first, 0.0);
        EXPECT_GT(step, 0.0);
        for (uint32_t r = 0; r < uint32_t(time->GetNumRows()); ++r) {
            double t = NAN;
            double v = NAN;
            EXPECT_TRUE(time->GetValue(r, t, true) && std::abs(t - r * step) < 1e-6)
                << "row " << r << ": " << t;
            EXPECT_TRUE(column->GetValue(r, v, true) && std::isfinite(v)) << "row " << r;
        }
    }

    // Each row of the latest run holds what was measured: a value of some sensor in every row, and no
    // row past the moment a device still connected was next due to read (by the time between its last
    // two readings, its own pace) without that reading; with keptEveryRow, the column of the first
    // device kept a reading in each row.
    static void ExpectEveryRowMeasured(GKDXBrain& brain, const std::vector<uint32_t>& keptSourceIDs,
                                       bool keptEveryRow = false) {
        const GDataSet* latest = GetLatestDataSetPtr();
        ASSERT_NE(latest, nullptr);
        ASSERT_FALSE(keptSourceIDs.empty());
        const GColumn* time = nullptr;
        for (uint32_t id : latest->GetColumnIDs(true))
            if (const auto* c = latest->GetColumn(id); c != nullptr && c->GetName() == L"Time")
                time = c;
        ASSERT_NE(time, nullptr);
        std::vector<const GColumn*> sensorColumns;
        std::vector<std::pair<uint32_t, const GColumn*>> keptColumns;
        for (const GKDXSensor* sensor : brain.GetSensorPtrVector(std::wstring()))
            for (uint32_t id : sensor->GetColumnIDs())
                if (const GColumn* column = latest->GetColumn(id)) {
                    sensorColumns.push_back(column);
                    if (std::count(keptSourceIDs.begin(), keptSourceIDs.end(), sensor->GetSourceID()) != 0)
                        keptColumns.push_back({sensor->GetSourceID(), column});
                }
        const auto valueAt = [](const GColumn* c, uint32_t r) {
            double v = NAN;
            return c->GetValue(r, v, true) && std::isfinite(v);
        };
        size_t rows = 0;
        std::string counts;
        for (uint32_t id : latest->GetColumnIDs(true))
            if (const GColumn* column = latest->GetColumn(id)) {
                rows = std::max(rows, column->GetNumRows());
                counts += " " + NameOf(id) + "=" + std::to_string(column->GetNumRows());
            }
        ASSERT_GE(rows, 2u);
        ASSERT_EQ(time->GetNumRows(), rows);
        SCOPED_TRACE("rows:" + counts);
        for (uint32_t r = 0; r < uint32_t(rows); ++r) {
            const bool any = std::any_of(sensorColumns.begin(), sensorColumns.end(),
                                         [&](const GColumn* c) { return valueAt(c, r); });
            EXPECT_TRUE(any) << "row " << r << " holds no measurement";
        }
        double end = NAN;
        ASSERT_TRUE(time->GetValue(uint32_t(rows - 1), end, true));
        for (uint32_t id : keptSourceIDs) {
            bool any = false;
            for (const auto& [source, column] : keptColumns) {
                if (source != id)
                    continue;
                std::vector<double> times;
                for (uint32_t r = 0; r < uint32_t(rows); ++r)
                    if (double t = NAN; valueAt(column, r) && time->GetValue(r, t, true))
                        times.push_back(t);
                any = any || !times.empty();
                if (times.size() >= 2)
                    EXPECT_LT(end, times.back() + (times.back() - times[times.size() - 2]) - 1e-6)
                        << "the last row, at " << end << ", lacks " << NameOf(column->GetID())
                        << " of a device still connected";
                if (keptEveryRow && id == keptSourceIDs.front())
                    for (uint32_t r = 0; r < uint32_t(rows); ++r)
                        EXPECT_TRUE(valueAt(column, r)) << "row " << r << " lacks the device still connected";
            }
            EXPECT_TRUE(any) << "a device still connected reported nothing";
        }
    }

    // The columns of the source's sensors in the latest run, and the times of the rows in which one
    // of them holds a reading (a row put in between moves the rows after it).
    static std::vector<uint32_t> ColumnIDsOf(GKDXBrain& brain, uint32_t sourceID) {
        std::vector<uint32_t> ids;
        for (const GKDXSensor* sensor : brain.GetSensorPtrVector(int32_t{GKDXBrain::kSensorsAll}, sourceID))
            for (uint32_t id : sensor->GetColumnIDs())
                ids.push_back(id);
        return ids;
    }
    static std::set<double> MeasuredTimes(const std::vector<uint32_t>& columnIDs) {
        std::set<double> times;
        const GDataSet* latest = GetLatestDataSetPtr();
        if (latest == nullptr)
            return times;
        const GColumn* time = nullptr;
        for (uint32_t id : latest->GetColumnIDs(true))
            if (const auto* c = latest->GetColumn(id); c != nullptr && c->GetName() == L"Time")
                time = c;
        for (uint32_t id : columnIDs)
            if (const GColumn* column = latest->GetColumn(id); column != nullptr && time != nullptr)
                for (uint32_t r = 0; r < uint32_t(column->GetNumRows()); ++r)
                    if (double v = NAN, t = NAN;
                        column->GetValue(r, v, true) && std::isfinite(v) && time->GetValue(r, t, true))
                        times.insert(t);
        return times;
    }

    // What each adapter holds is asked again, as by a new process.
    void ForgetAdapterKinds() {
        for (const std::wstring& name : fRemembered)
            RememberUSBSerialDevice(name, kUSBSerialUnknown);
    }

    std::map<int32_t, std::unique_ptr<SDevice>> fDevices;
    std::map<int32_t, std::wstring> fWhere; // the port each plugged device is on
};

} // namespace

// The power meter connected from its menu while a balance is connected and showing its live readouts,
// the balance opened by the start, by a document opened, or connected beside the meter that is lost
// and plugged in again on another port; each case in a process that has not yet asked the adapters
// what they hold. The listing and the meter's set-up leave the balance alone: no exchange with it
// outside its lock (any fails the test), no unit command, no message, and it goes on answering.
TEST_F(DevicesTogetherTest, TheMeterConnectedBesideABalanceLeavesTheBalanceConnected) {
    const std::vector<const SFamily*> families = Families();
    const auto find = [&](int32_t type) {
        return *std::find_if(families.begin(), families.end(),
                             [type](const SFamily* f) { return f->type == type; });
    };
    const SFamily& balance = *find(kTypeSourceKDXOhausScoutPro);
    const SFamily& meter = *find(kTypeSourceKDXWattsUp);
    enum class EBalance { kAtStart, kByDocument, kMeterBackFromLoss };
    const std::wstring document = DocumentPath("balance.ckdx");
    for (const EBalance how : {EBalance::kAtStart, EBalance::kByDocument, EBalance::kMeterBackFromLoss}) {
        SCOPED_TRACE(how == EBalance::kAtStart      ? "the balance opened at start"
                     : how == EBalance::kByDocument ? "the balance connected by an opened document"
                                                    : "the meter connected again after its loss");
        ASSERT_NO_FATAL_FAILURE(Plug(balance, false));
        ASSERT_NO_FATAL_FAILURE(Plug(meter, false));
        if (how == EBalance::kByDocument) {
            // A document saved with the balance, by an earlier run of the program.
            GApplicationBrain app;
            Start();
            ASSERT_NO_FATAL_FAILURE(
                ConnectFromMenu(*app.GetKDXBrainObject(), balance.type, fWhere[balance.type], true));
            ASSERT_TRUE(Save(app, document));
            Quit(app, true);
        }
        // A new process knows no adapter yet.
        ForgetAdapterKinds();
        GApplicationBrain app;
        GKDXBrain& brain = *app.GetKDXBrainObject();
        if (how != EBalance::kByDocument)
            GApplicationBrain::GetAppPrefs()->m_lastGoodAutoOpenPortNames =
                GetStdTypeName(balance.type) + L";" + fWhere[balance.type] + L";";
        Start();
        if (how == EBalance::kByDocument) {
            StScriptDialogs dialogs;
            StScriptMessageBoxes boxes({-9});
            ASSERT_TRUE(Open(app, document));
        }
        ASSERT_EQ(brain.GetLiveSourceIDs(balance.type).size(), 1u) << "the balance is not connected";
        brain.EnableLiveReadouts();
        ExpectLiveReadouts(brain);
        if (how == EBalance::kMeterBackFromLoss) {
            GOffThreadExchange::IdentifyNewUSBSerialAdapters(OSGetPortNames());
            ASSERT_NO_FATAL_FAILURE(ConnectFromMenu(brain, meter.type, fWhere[meter.type], true));
            ExpectLiveReadouts(brain);
            ASSERT_NO_FATAL_FAILURE(Lose(brain, meter));
            ASSERT_NO_FATAL_FAILURE(Plug(meter, true));
            brain.EnableLiveReadouts();
            ExpectLiveReadouts(brain);
        }
        const auto* scale = dynamic_cast<const SBalance*>(fDevices[balance.type].get());
        ASSERT_NE(scale, nullptr);
        const size_t before = scale->Commands().size();
        {
            StScriptMessageBoxes boxes({-9});
            TraceCapture trace;
            // The Experiment menu opened: each adapter not yet known is asked what it holds.
            GOffThreadExchange::IdentifyNewUSBSerialAdapters(OSGetPortNames());
            ASSERT_NO_FATAL_FAILURE(ConnectFromMenu(brain, meter.type, fWhere[meter.type], true));
            EXPECT_TRUE(boxes.Requests().empty()) << WideToUTF8String(boxes.Requests().front().message);
            // The balance's line is not even opened by another: opening a serial line raises its
            // modem lines, which a device may take as a reset.
            EXPECT_EQ(trace.Text().find(L"holds it: " + fWhere[balance.type]), std::wstring::npos)
                << "the adapters' probe opened the balance's line";
        }
        ExpectSound(brain, families);
        ExpectLiveReadouts(brain);
        // The balance was only asked for its readings, and still is.
        const size_t connected = scale->Commands().size();
        EXPECT_TRUE(TickUntil(brain, [&] { return scale->Commands().size() >= connected + 2; }))
            << "the balance is asked nothing more";
        const std::vector<std::string> commands = scale->Commands();
        for (size_t i = before; i < commands.size(); ++i)
            EXPECT_TRUE(commands[i] == "P" || commands[i] == "V" || commands[i] == "PV")
                << "the balance was sent " << commands[i];
        EXPECT_EQ(brain.GetLiveSourceIDs(balance.type).size(), 1u) << "the balance was disconnected";
        Quit(app, true);
        Unplug(balance);
        Unplug(meter);
    }
}

// The older interface, the balance and the receiver opened by the start, then a document opened that
// names the balance, the receiver and the power meter (not plugged in) but not the interface: the
// interface stays connected without its probes, its live readouts polling for a probe plugged in. The
// meter connected from its menu then takes its sensors back and leaves the interface alone: no exchange with
// it outside its lock (any fails the test), no message, it stays connected, and the document keeps its
// collection set-up.
TEST_F(DevicesTogetherTest, TheMeterConnectedBesideAnInterfaceTheDocumentLeftBareLeavesItConnected) {
    const std::vector<const SFamily*> families = Families();
    const auto find = [&](int32_t type) {
        return *std::find_if(families.begin(), families.end(),
                             [type](const SFamily* f) { return f->type == type; });
    };
    const SFamily& tessaro = *find(kTypeSourceKDXTessaro);
    const SFamily& balance = *find(kTypeSourceKDXOhausScoutPro);
    const SFamily& receiver = *find(kTypeSourceKDXGPSGarmin);
    const SFamily& meter = *find(kTypeSourceKDXWattsUp);
    for (const SFamily* family : {&tessaro, &balance, &receiver})
        ASSERT_NO_FATAL_FAILURE(Plug(*family, false));
    const std::wstring document = DocumentPath("no-interface.ckdx");
    std::wstring remembered;
    {
        // The document of an earlier run of the program, saved before the interface was connected.
        GApplicationBrain app;
        GKDXBrain& brain = *app.GetKDXBrainObject();
        Start();
        ASSERT_NO_FATAL_FAILURE(ConnectFromMenu(brain, balance.type, fWhere[balance.type], true));
        ASSERT_NO_FATAL_FAILURE(ConnectFromMenu(brain, receiver.type, fWhere[receiver.type], true));
        ASSERT_NO_FATAL_FAILURE(Plug(meter, false));
        ASSERT_NO_FATAL_FAILURE(ConnectFromMenu(brain, meter.type, fWhere[meter.type], true));
        brain.GetCollectionRecord().SetMaxDuration(20.0);
        ASSERT_TRUE(Save(app, document));
        ASSERT_NO_FATAL_FAILURE(ConnectFromMenu(brain, tessaro.type, fWhere[tessaro.type], true));
        Quit(app);
        remembered = GApplicationBrain::GetAppPrefs()->m_lastGoodAutoOpenPortNames;
        Unplug(meter);
    }
    GApplicationBrain app;
    GKDXBrain& brain = *app.GetKDXBrainObject();
    GApplicationBrain::GetAppPrefs()->m_lastGoodAutoOpenPortNames = remembered;
    Start();
    for (const SFamily* family : {&tessaro, &balance, &receiver})
        ASSERT_EQ(brain.GetLiveSourceIDs(family->type).size(), 1u) << family->Name() << " is not opened";
    brain.EnableLiveReadouts();
    {
        StScriptDialogs dialogs;
        StScriptMessageBoxes boxes({-9});
        ASSERT_TRUE(Open(app, document));
    }
    ASSERT_EQ(brain.GetLiveSourceIDs(tessaro.type).size(), 1u) << "the document let the interface go";
    const uint32_t tessaroID = brain.GetLiveSourceIDs(tessaro.type).front();
    EXPECT_TRUE(brain.GetSensorPtrVector(std::wstring(), tessaroID).empty());
    EXPECT_EQ(brain.GetCollectionRecord().m_maxDuration, 20.0);
    // The interface's live readouts poll it for a while.
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(2);
    TickUntil(brain, [&] { return std::chrono::steady_clock::now() >= until; });
    ASSERT_TRUE(brain.AreLiveReadoutsRunning());

    ASSERT_NO_FATAL_FAILURE(Plug(meter, false));
    StScriptMessageBoxes boxes({-9});
    ASSERT_NO_FATAL_FAILURE(ConnectFromMenu(brain, meter.type, fWhere[meter.type], true));
    const auto settled = std::chrono::steady_clock::now() + std::chrono::seconds(2);
    TickUntil(brain, [&] { return std::chrono::steady_clock::now() >= settled; });
    EXPECT_TRUE(boxes.Requests().empty()) << WideToUTF8String(boxes.Requests().front().message);
    ExpectSound(brain, families);
    EXPECT_EQ(brain.GetLiveSourceIDs(tessaro.type), std::vector<uint32_t>{tessaroID})
        << "the interface was disconnected";
    EXPECT_EQ(brain.GetCollectionRecord().m_maxDuration, 20.0) << "the document's collection length changed";
    Quit(app, true);
    for (const SFamily* family : families)
        Unplug(*family);
}

// Every serial family remembered by the last run is opened again by the start, whatever its type
// name: no "Unknown name" for any of them.
TEST_F(DevicesTogetherTest, EverySerialFamilyRememberedIsOpenedAgainAtStart) {
    for (const SFamily* family : Families()) {
        SCOPED_TRACE(family->Name());
        ASSERT_NO_FATAL_FAILURE(Plug(*family, false));
        GApplicationBrain app;
        GKDXBrain& brain = *app.GetKDXBrainObject();
        GApplicationBrain::GetAppPrefs()->m_lastGoodAutoOpenPortNames =
            GetStdTypeName(family->type) + L";" + fWhere[family->type] + L";";
        TraceCapture trace;
        Start();
        EXPECT_EQ(brain.GetLiveSourceIDs(family->type).size(), 1u) << "not opened at start";
        EXPECT_EQ(trace.Text().find(L"Unknown name"), std::wstring::npos) << WideToUTF8String(trace.Text());
        Quit(app, true);
        Unplug(*family);
    }
}

// Another family's question reached a device's line just before the device is connected: the power
// meter's probe of new USB-serial adapters, then a connection test of the other family on the
// device's port (a person trying the wrong port first). Each device still connects at the first try
// from its own menu, for every ordered pair of the families the program lists. The balance is a Scout
// Pro, which refuses a line it does not know.
TEST_F(DevicesTogetherTest, ADeviceConnectsAtTheFirstTryAfterAnotherFamilysQuestion) {
    const std::vector<const SFamily*> families = Families();
    ASSERT_GE(families.size(), 2u);
    for (const SFamily* asker : families)
        for (const SFamily* device : families) {
            if (asker == device)
                continue;
            SCOPED_TRACE(std::string(device->Name()) + " after the " + asker->Name() + "'s question");
            GApplicationBrain app;
            GKDXBrain& brain = *app.GetKDXBrainObject();
            Start();
            brain.TurnOffLiveReadouts();
            ASSERT_NO_FATAL_FAILURE(Plug(*device, false,
                                         device->type == kTypeSourceKDXOhausScoutPro
                                             ? std::make_unique<SBalance>(ScoutProAnswer)
                                             : nullptr));
            ForgetAdapterKinds();
            {
                StScriptMessageBoxes boxes({-9});
                StScriptDialogs dialogs;
                GOffThreadExchange::IdentifyNewUSBSerialAdapters(OSGetPortNames());
                // The meter is reached through its adapter only; the other families on a serial port.
                const std::wstring& where = fWhere[device->type];
                const GPortRef port = asker->type == kTypeSourceKDXWattsUp
                                          ? GPortRef(GPortRef::kPortUSB, where, where,
                                                     GPortRef::kFTDIVendorID, GPortRef::kFTDISerialProductID)
                                          : GPortRef(GPortRef::kPortSerial, where, where, 0, 0);
                const uint32_t tried = brain.CreateKDXSource(asker->type, port);
                DeliverAllPendingMessages();
                if (tried != 0 && brain.GetSourceByID(tried) != nullptr)
                    brain.DestroyKDXSource(tried, true);
                DeliverAllPendingMessages();
                EXPECT_TRUE(brain.GetLiveSourceIDs(asker->type).empty())
                    << "the " << asker->Name() << " took the " << device->Name() << " for its own";
            }
            ASSERT_NO_FATAL_FAILURE(ConnectFromMenu(brain, device->type, fWhere[device->type], true));
            EXPECT_EQ(brain.GetLiveSourceIDs(device->type).size(), 1u) << "not connected at the first try";
            Quit(app, true);
            Unplug(*device);
        }
}

// The rows of the pairs: each ordered pair of the serial families, the first connected (idle, live
// or collecting: each first family meets each state once over its partners), then the second; one of
// them lost and connected again on its port or the other; saved, and opened by a new start with both
// present, one absent or one moved (over the pairs each family is moved once).
struct SPairRow {
    int32_t firstType;
    int32_t secondType;
    EState state;
    bool loseFirst;
    bool backOnOther;
    int32_t reopen; // 0 both present, 1 one absent, 2 one moved
    bool changedIsFirst;
    int32_t step;
};

const SFamily* EmulatedFamily(int32_t type) {
    const auto row = std::find_if(std::begin(kEmulated), std::end(kEmulated),
                                  [type](const SFamily& f) { return f.type == type; });
    return row != std::end(kEmulated) ? &*row : nullptr;
}

// What happens to a pair: the state the first device is in, which device is lost, the port it comes
// back on, and how the document is opened again. A row for each ordered pair of the serial families
// in the order the family table lists them (the first family's partners first): each first family
// meets each state once over its partners, every combination of the rest comes once over the pairs,
// and each family is opened moved in one of its own pairs (as the first of it); the one absent or
// moved is the first of the pair when the first is the one lost.
struct SPairVariation {
    EState state;
    bool loseFirst;
    bool backOnOther;
    int32_t reopen; // 0 both present, 1 one absent, 2 one moved
};
constexpr EState kI = EState::kIdle, kL = EState::kLive, kC = EState::kCollecting;
const SPairVariation kPairVariations[] = {
    {kI, false, false, 0}, {kL, true, true, 1},   {kC, false, true, 2},  // the first family's partners
    {kI, true, false, 2},  {kL, false, false, 1}, {kC, true, true, 0},   // the second's
    {kI, false, true, 0},  {kL, true, false, 1},  {kC, false, false, 2}, // the third's
    {kI, true, true, 2},   {kL, false, true, 1},  {kC, true, false, 0},  // the fourth's
};

// The rows of the pairs, as many as there are variations: a pair past them has none (the rows' own
// test fails on it).
std::vector<SPairRow> PairRows() {
    std::vector<SPairRow> rows;
    const std::vector<int32_t> families = GKDXBrain::GetSerialFamilies();
    for (int32_t first : families)
        for (int32_t second : families) {
            if (first == second || rows.size() == std::size(kPairVariations))
                continue;
            const SPairVariation& v = kPairVariations[rows.size()];
            const bool changedIsFirst = v.reopen == 2 || v.loseFirst;
            rows.push_back(SPairRow{first, second, v.state, v.loseFirst, v.backOnOther, v.reopen,
                                    changedIsFirst, int32_t(rows.size()) + 1});
        }
    return rows;
}

// The family's name in its row of the family table.
std::string FamilyName(int32_t type) {
    const SDeviceFamily* row = FindDeviceFamily(type);
    return row != nullptr ? row->name : "family " + std::to_string(type);
}

void PrintTo(const SPairRow& row, std::ostream* out) {
    *out << "pair " << row.step << ": the " << FamilyName(row.secondType) << " beside the "
         << FamilyName(row.firstType) << " " << StateText(row.state)
         << (row.loseFirst ? ", the first lost" : ", the second lost")
         << (row.backOnOther ? " and back on the other port" : " and back on its port")
         << (row.reopen == 0   ? ", opened with both"
             : row.reopen == 1 ? ", opened with one absent"
                               : ", opened with one moved");
}

std::string PairRowName(const testing::TestParamInfo<SPairRow>& info) {
    const auto what = [](int32_t type) {
        std::string name = FamilyName(type);
        std::replace_if(
            name.begin(), name.end(), [](char c) { return !std::isalnum(static_cast<unsigned char>(c)); },
            '_');
        return name;
    };
    const SPairRow& row = info.param;
    return what(row.secondType) + "_beside_" + what(row.firstType) + "_" +
           (row.state == EState::kIdle   ? "idle"
            : row.state == EState::kLive ? "live"
                                         : "collecting");
}

class DevicesTogetherPairTest : public DevicesTogetherTest, public testing::WithParamInterface<SPairRow> {};

TEST(DevicesTogetherRows, EverySerialFamilyHasAnEmulatedDeviceAndIsMovedInARow) {
    const size_t families = GKDXBrain::GetSerialFamilies().size();
    EXPECT_EQ(PairRows().size(), families * (families - 1))
        << "an ordered pair of families without its variation";
    std::set<std::pair<int32_t, EState>> states;
    for (const SPairRow& row : PairRows())
        states.insert({row.firstType, row.state});
    EXPECT_EQ(states.size(), families * 3) << "a first family that does not meet every state";
    std::set<int32_t> moved;
    for (const SPairRow& row : PairRows())
        if (row.reopen == 2)
            moved.insert(row.changedIsFirst ? row.firstType : row.secondType);
    for (int32_t type : GKDXBrain::GetSerialFamilies()) {
        EXPECT_NE(EmulatedFamily(type), nullptr) << "no emulated device for the serial family " << type;
        EXPECT_EQ(moved.count(type), 1u) << "the serial family " << type << " is never opened moved";
    }
}

TEST_P(DevicesTogetherPairTest, TwoDevicesOfDifferentFamiliesStayConnectedOnceAndInOrder) {
    const SPairRow& row = GetParam();
    const std::vector<const SFamily*> families = Families();
    const SFamily* first = EmulatedFamily(row.firstType);
    const SFamily* second = EmulatedFamily(row.secondType);
    ASSERT_TRUE(first != nullptr && second != nullptr);
    const EState state = row.state;
    const bool loseFirst = row.loseFirst;
    const bool backOnOther = row.backOnOther;
    const int32_t reopen = row.reopen;
    SCOPED_TRACE(std::string(second->Name()) + " connected while the " + first->Name() + " is " +
                 StateText(state));
    const std::wstring path = DocumentPath("pair-" + std::to_string(row.step) + ".ckdx");
    SLayout saved;
    std::wstring remembered;
    {
        GApplicationBrain app;
        GKDXBrain& brain = *app.GetKDXBrainObject();
        Start();
        brain.TurnOffLiveReadouts();
        ASSERT_NO_FATAL_FAILURE(Plug(*first, false));
        ASSERT_NO_FATAL_FAILURE(Plug(*second, false));
        ASSERT_NO_FATAL_FAILURE(ConnectFromMenu(brain, first->type, fWhere[first->type], true));
        const uint32_t firstID = brain.GetLiveSourceIDs(first->type).front();
        if (state == EState::kLive)
            brain.EnableLiveReadouts();
        if (state == EState::kCollecting)
            ASSERT_NO_FATAL_FAILURE(StartRun(brain, firstID));
        const SLayout before = LayoutOf(brain);
        if (state == EState::kCollecting) {
            // While a run goes the second device is not set up; the run keeps every sample.
            const std::vector<std::wstring> offered = FamilyPorts(second->type);
            const auto at = std::find(offered.begin(), offered.end(), fWhere[second->type]);
            ASSERT_NE(at, offered.end());
            StScriptMessageBoxes boxes({-9});
            StScriptDialogs dialogs;
            brain.AddOnlineSourceOrCheckForRemoteData(int32_t(at - offered.begin()), second->type);
            DeliverAllPendingMessages();
            ASSERT_NO_FATAL_FAILURE(StopRunAndExpectEverySampleOnce(brain, firstID));
            brain.StoreLatestRun(true);
            DeliverAllPendingMessages();
            if (brain.GetLiveSourceIDs(second->type).empty())
                ASSERT_NO_FATAL_FAILURE(ConnectFromMenu(brain, second->type, fWhere[second->type], true));
        } else {
            ASSERT_NO_FATAL_FAILURE(ConnectFromMenu(brain, second->type, fWhere[second->type], true));
        }
        ExpectSound(brain, families);
        // The first device's sensors and columns stand as they stood, the second's after them.
        const SLayout after = LayoutOf(brain);
        if (state != EState::kCollecting) {
            ASSERT_GE(after.columns.size(), before.columns.size());
            EXPECT_TRUE(std::equal(before.columns.begin(), before.columns.end(), after.columns.begin()))
                << Joined(before.columns) << " became " << Joined(after.columns);
        }
        ExpectLiveReadouts(brain);

        // One lost, and connected again with the other present.
        const SFamily& lost = loseFirst ? *first : *second;
        const SLayout connected = LayoutOf(brain);
        ASSERT_NO_FATAL_FAILURE(Lose(brain, lost));
        ExpectSound(brain, families);
        ASSERT_NO_FATAL_FAILURE(Plug(lost, backOnOther));
        ASSERT_NO_FATAL_FAILURE(ConnectFromMenu(brain, lost.type, fWhere[lost.type], true));
        ExpectSound(brain, families);
        EXPECT_EQ(Joined(LayoutOf(brain).columns), Joined(connected.columns)) << "back from a loss";
        EXPECT_EQ(LayoutOf(brain).sensors, connected.sensors);
        ExpectLiveReadouts(brain);

        saved = LayoutOf(brain);
        ASSERT_TRUE(Save(app, path));
        remembered = GApplicationBrain::GetAppPrefs()->m_lastGoodAutoOpenPortNames;
        Quit(app);
    }
    // A new start with the ports remembered, the document opened.
    const SFamily& changed = row.changedIsFirst ? *first : *second;
    if (reopen == 1)
        Unplug(changed);
    else if (reopen == 2)
        ASSERT_NO_FATAL_FAILURE(Plug(changed, fWhere[changed.type] == PortPath(changed.port)));
    SCOPED_TRACE(reopen == 0   ? "opened with both present"
                 : reopen == 1 ? std::string("opened without the ") + changed.Name()
                               : std::string("opened with the ") + changed.Name() + " moved");
    GApplicationBrain app;
    GKDXBrain& brain = *app.GetKDXBrainObject();
    GApplicationBrain::GetAppPrefs()->m_lastGoodAutoOpenPortNames = remembered;
    Start();
    StScriptDialogs dialogs;
    StScriptMessageBoxes boxes({-9});
    ASSERT_TRUE(Open(app, path));
    EXPECT_TRUE(dialogs.Names().empty()) << dialogs.Names().front();
    EXPECT_TRUE(boxes.Requests().empty()) << WideToUTF8String(boxes.Requests().front().message);
    // A device on another port than the document names is found there and connected.
    ExpectSound(brain, families);
    for (const SFamily* family : {first, second})
        EXPECT_EQ(brain.GetKDXSourceIDs(family->type).size(), 1u) << family->Name();
    const SLayout opened = LayoutOf(brain);
    EXPECT_EQ(Joined(opened.columns), Joined(saved.columns));
    EXPECT_EQ(opened.sensors, saved.sensors);
    ExpectLiveReadouts(brain);
    Quit(app, true);
    Unplug(*first);
    Unplug(*second);
}

INSTANTIATE_TEST_SUITE_P(Pairs, DevicesTogetherPairTest, testing::ValuesIn(PairRows()), PairRowName);

// All of them at once, as a person meets them: the balance opened by the start (its port remembered)
// and showing its live readouts, then each other device connected from its Connect menu; the power
// meter lost in the middle of a run and connected again on another port; saved, quit, and a start that
// opens every device it remembers; then the document opened with the meter moved again.
TEST_F(DevicesTogetherTest, EveryFamilyTogetherStaysConnectedOnceAndComesBackAtStart) {
    const std::vector<const SFamily*> families = Families();
    const SFamily* balance = nullptr;
    const SFamily* meter = nullptr;
    for (const SFamily* family : families) {
        ASSERT_NO_FATAL_FAILURE(Plug(*family, false));
        if (family->type == kTypeSourceKDXOhausScoutPro)
            balance = family;
        if (family->type == kTypeSourceKDXWattsUp)
            meter = family;
    }
    ASSERT_NE(balance, nullptr);
    ASSERT_NE(meter, nullptr);
    const std::wstring path = DocumentPath("all.ckdx");
    SLayout saved;
    std::wstring remembered;
    {
        GApplicationBrain app;
        GKDXBrain& brain = *app.GetKDXBrainObject();
        GApplicationBrain::GetAppPrefs()->m_lastGoodAutoOpenPortNames =
            GetStdTypeName(balance->type) + L";" + fWhere[balance->type] + L";";
        Start();
        ASSERT_EQ(brain.GetLiveSourceIDs(balance->type).size(), 1u) << "the start opens the balance";
        brain.EnableLiveReadouts();
        std::set<int32_t> waiting;
        for (const SFamily* family : families)
            if (family != balance)
                waiting.insert(family->type);
        for (const SFamily* family : families)
            if (family != balance) {
                SCOPED_TRACE(std::string("connecting the ") + family->Name());
                ASSERT_NO_FATAL_FAILURE(ConnectFromMenu(brain, family->type, fWhere[family->type], true));
                waiting.erase(family->type);
                ExpectSound(brain, families, waiting);
            }
        ExpectLiveReadouts(brain);
        const SLayout connected = LayoutOf(brain);

        // The meter lost during a run and connected again on another port.
        ASSERT_NO_FATAL_FAILURE(StartRun(brain, brain.GetLiveSourceIDs(balance->type).front()));
        ASSERT_NO_FATAL_FAILURE(Lose(brain, *meter));
        EXPECT_FALSE(brain.IsCollecting());
        // The devices still connected give the last row their values; the balance every row.
        std::vector<uint32_t> kept = brain.GetLiveSourceIDs(balance->type);
        for (uint32_t id : brain.GetLiveSourceIDs(0))
            if (std::count(kept.begin(), kept.end(), id) == 0)
                kept.push_back(id);
        ExpectEveryRowMeasured(brain, kept, true);
        ExpectSound(brain, families);
        ASSERT_NO_FATAL_FAILURE(Plug(*meter, true));
        ASSERT_NO_FATAL_FAILURE(ConnectFromMenu(brain, meter->type, fWhere[meter->type], true));
        ExpectSound(brain, families);
        EXPECT_EQ(Joined(LayoutOf(brain).columns), Joined(connected.columns));
        EXPECT_EQ(LayoutOf(brain).sensors, connected.sensors);
        ExpectLiveReadouts(brain);
        saved = LayoutOf(brain);
        ASSERT_TRUE(Save(app, path));
        remembered = GApplicationBrain::GetAppPrefs()->m_lastGoodAutoOpenPortNames;
        Quit(app);
    }
    {
        SCOPED_TRACE("a start with every device remembered");
        GApplicationBrain app;
        GKDXBrain& brain = *app.GetKDXBrainObject();
        GApplicationBrain::GetAppPrefs()->m_lastGoodAutoOpenPortNames = remembered;
        TraceCapture trace;
        Start();
        for (const SFamily* family : families)
            EXPECT_EQ(brain.GetLiveSourceIDs(family->type).size(), 1u) << family->Name() << " is not opened";
        EXPECT_EQ(trace.Text().find(L"Unknown name"), std::wstring::npos) << WideToUTF8String(trace.Text());
        Quit(app);
    }
    // Opened with the meter back on its first port.
    ASSERT_NO_FATAL_FAILURE(Plug(*meter, false));
    SCOPED_TRACE("opened with the meter moved");
    GApplicationBrain app;
    GKDXBrain& brain = *app.GetKDXBrainObject();
    GApplicationBrain::GetAppPrefs()->m_lastGoodAutoOpenPortNames = remembered;
    Start();
    StScriptDialogs dialogs;
    StScriptMessageBoxes boxes({-9});
    ASSERT_TRUE(Open(app, path));
    EXPECT_TRUE(dialogs.Names().empty()) << dialogs.Names().front();
    EXPECT_TRUE(boxes.Requests().empty()) << WideToUTF8String(boxes.Requests().front().message);
    ExpectSound(brain, families);
    for (const SFamily* family : families)
        EXPECT_EQ(brain.GetKDXSourceIDs(family->type).size(), 1u) << family->Name();
    EXPECT_EQ(Joined(LayoutOf(brain).columns), Joined(saved.columns));
    EXPECT_EQ(LayoutOf(brain).sensors, saved.sensors);
    ExpectLiveReadouts(brain);
    Quit(app, true);
}

// A document saved with its devices in one order, opened by a start that connected them in another:
// every device answers on the document's port, and each live source pairing with the document's
// source stands in that source's place (the readouts and the Disconnect menu follow this order).
TEST_F(DevicesTogetherTest, ADocumentOpenedWithItsDevicesAnsweringListsThemInItsOrder) {
    const int32_t gps = kTypeSourceKDXGPSGarmin;
    const int32_t balance = kTypeSourceKDXOhausScoutPro;
    const int32_t meter = kTypeSourceKDXWattsUp;
    // The families by the order the start remembers them: when saved, then when opened.
    const struct {
        std::vector<int32_t> saved;
        std::vector<int32_t> atOpen;
    } kCases[] = {
        {{balance, gps, meter}, {gps, balance, meter}},
        {{meter, gps, balance}, {balance, gps, meter}},
    };
    std::map<int32_t, const SFamily*> families;
    for (const SFamily* family : Families())
        families[family->type] = family;
    ASSERT_EQ(families.count(gps) + families.count(balance) + families.count(meter), 3u);
    for (int32_t type : {gps, balance, meter})
        ASSERT_NO_FATAL_FAILURE(Plug(*families[type], false));
    const auto remember = [&](const std::vector<int32_t>& types) {
        std::wstring ports;
        for (int32_t type : types)
            ports += GetStdTypeName(type) + L";" + fWhere[type] + L";";
        GApplicationBrain::GetAppPrefs()->m_lastGoodAutoOpenPortNames = ports;
    };
    const auto typesInOrder = [](GKDXBrain& brain) {
        std::vector<int32_t> types;
        for (uint32_t id : brain.GetKDXSourceIDs(0))
            if (const GKDXSource* source = brain.GetSourceByID(id))
                types.push_back(source->GetType());
        return types;
    };
    int32_t n = 0;
    for (const auto& row : kCases) {
        SCOPED_TRACE("case " + std::to_string(n));
        const std::wstring path = DocumentPath("order-" + std::to_string(n++) + ".ckdx");
        SLayout saved;
        {
            GApplicationBrain app;
            GKDXBrain& brain = *app.GetKDXBrainObject();
            remember(row.saved);
            Start();
            ASSERT_EQ(typesInOrder(brain), row.saved);
            saved = LayoutOf(brain);
            ASSERT_TRUE(Save(app, path));
            Quit(app, true);
        }
        GApplicationBrain app;
        GKDXBrain& brain = *app.GetKDXBrainObject();
        remember(row.atOpen);
        Start();
        ASSERT_EQ(typesInOrder(brain), row.atOpen);
        StScriptDialogs dialogs;
        StScriptMessageBoxes boxes({-9});
        // Opened once more unchanged: the second open pairs the sources as the first did.
        for (int32_t time = 0; time < 2; ++time) {
            ASSERT_TRUE(Open(app, path));
            ExpectSound(brain, {families[gps], families[balance], families[meter]});
            EXPECT_EQ(typesInOrder(brain), row.saved) << "open " << time;
            EXPECT_EQ(Joined(LayoutOf(brain).columns), Joined(saved.columns));
        }
        Quit(app, true);
    }
}

// Each family's device lost in the middle of a run beside each other one: the run ends with every row
// it kept measured; no row holds its time alone, and no reading the lost device handed over before
// its loss is dropped: a device still connected that hands its readings over late (the power meter)
// gives the last rows theirs.
TEST_F(DevicesTogetherTest, ARunEndedByALossKeepsOnlyRowsSomeDeviceMeasured) {
    const std::vector<const SFamily*> families = Families();
    for (const SFamily* lost : families)
        for (const SFamily* kept : families) {
            if (lost == kept || lost->type == kTypeSourceKDXTessaro || kept->type == kTypeSourceKDXTessaro)
                continue;
            SCOPED_TRACE(std::string("the ") + lost->Name() + " lost beside the " + kept->Name());
            ASSERT_NO_FATAL_FAILURE(Plug(*lost, false));
            ASSERT_NO_FATAL_FAILURE(Plug(*kept, false));
            GApplicationBrain app;
            GKDXBrain& brain = *app.GetKDXBrainObject();
            Start();
            ASSERT_NO_FATAL_FAILURE(ConnectFromMenu(brain, kept->type, fWhere[kept->type], true));
            ASSERT_NO_FATAL_FAILURE(ConnectFromMenu(brain, lost->type, fWhere[lost->type], true));
            ASSERT_NO_FATAL_FAILURE(StartRun(brain, brain.GetLiveSourceIDs(kept->type).front()));
            const std::vector<uint32_t> lostColumns =
                ColumnIDsOf(brain, brain.GetLiveSourceIDs(lost->type).front());
            // Two more readings of the lost device: its last may stand in a row the other device
            // has not given its reading yet.
            const size_t read = MeasuredTimes(lostColumns).size();
            TickUntil(brain, [&] { return MeasuredTimes(lostColumns).size() >= read + 2; });
            const std::set<double> handedOver = MeasuredTimes(lostColumns);
            ASSERT_NO_FATAL_FAILURE(Lose(brain, *lost));
            EXPECT_FALSE(brain.IsCollecting());
            const std::set<double> after = MeasuredTimes(lostColumns);
            EXPECT_TRUE(std::includes(after.begin(), after.end(), handedOver.begin(), handedOver.end()))
                << "a reading of the " << lost->Name()
                << " handed over before its loss was dropped: " << handedOver.size() << " readings then, "
                << after.size() << " now";
            // Every row holds a measurement, and the last one the device kept (the receiver fixes
            // only every 2 s: its rows between stand without it).
            ExpectEveryRowMeasured(brain, brain.GetLiveSourceIDs(kept->type));
            Quit(app, true);
            Unplug(*lost);
            Unplug(*kept);
        }
}

// A run of the power meter beside each other serial family, ended by a normal Stop: the meter's report
// of a moment comes about a second after the other device's reading of it, and the last row waits for
// it. Every row holds what was measured, the meter's reading in each, the last one the reading of every
// device still connected that was due; no row a device measured before the Stop is dropped.
TEST_F(DevicesTogetherTest, AStoppedRunWaitsForTheReadingsItsLastRowIsDue) {
    const std::vector<const SFamily*> families = Families();
    const auto meter = std::find_if(families.begin(), families.end(),
                                    [](const SFamily* f) { return f->type == kTypeSourceKDXWattsUp; });
    ASSERT_NE(meter, families.end());
    for (const SFamily* other : families) {
        if (other == *meter)
            continue;
        SCOPED_TRACE(std::string("the power meter beside the ") + other->Name());
        ASSERT_NO_FATAL_FAILURE(Plug(*other, false));
        ASSERT_NO_FATAL_FAILURE(Plug(**meter, false));
        GApplicationBrain app;
        GKDXBrain& brain = *app.GetKDXBrainObject();
        Start();
        ASSERT_NO_FATAL_FAILURE(ConnectFromMenu(brain, other->type, fWhere[other->type], true));
        ASSERT_NO_FATAL_FAILURE(ConnectFromMenu(brain, (*meter)->type, fWhere[(*meter)->type], true));
        const uint32_t otherID = brain.GetLiveSourceIDs(other->type).front();
        const uint32_t meterID = brain.GetLiveSourceIDs((*meter)->type).front();
        ASSERT_NO_FATAL_FAILURE(StartRun(brain, otherID));
        // The rows each device measured, as handed over so far.
        const GDataSet* latest = brain.FindOrCreateLatestDataSet();
        const auto readings = [&](uint32_t sourceID) {
            std::set<uint32_t> rows;
            for (const GKDXSensor* sensor :
                 brain.GetSensorPtrVector(int32_t{GKDXBrain::kSensorsAll}, sourceID))
                for (uint32_t id : sensor->GetColumnIDs())
                    if (const GColumn* column = latest->GetColumn(id))
                        for (uint32_t r = 0; r < uint32_t(column->GetNumRows()); ++r)
                            if (double v = NAN; column->GetValue(r, v, true) && std::isfinite(v))
                                rows.insert(r);
            return rows.size();
        };
        EXPECT_TRUE(TickUntil(brain, [&] { return readings(meterID) >= 3; })) << "the meter reports nothing";
        const size_t otherBefore = readings(otherID);
        const size_t meterBefore = readings(meterID);
        brain.StopCollection();
        DeliverAllPendingMessages();
        EXPECT_FALSE(brain.IsCollecting());
        ExpectEveryRowMeasured(brain, {meterID, otherID}, true);
        EXPECT_GE(readings(otherID), otherBefore) << "a reading of the " << other->Name() << " was dropped";
        EXPECT_GE(readings(meterID), meterBefore) << "a reading of the meter was dropped";
        Quit(app, true);
        Unplug(*other);
        Unplug(**meter);
    }
}
