// A serial device connected and left idle (no run), its live readouts on or off, under the brain's
// connection watch, for each family that is watched: a balance (asked its version, or read by the
// live readouts), a power meter (asked its version, or streaming its reports to the live readouts)
// and an NMEA GPS receiver (sending its fixes by itself). One that goes silent on its line, or whose
// line hangs up, is lost once, told by one message that names it and its cause, and its source is no
// longer connected; one that is merely slow to answer stays connected and nothing is said. The same
// devices in a run: one that goes silent for several of its reading periods, or whose line hangs
// up, ends the run once, keeping the run's rows, told by one message that names it and its cause, its
// source kept offline; a slow one goes on and nothing is said.
#include "BalancePtyPeer.h"
#include "CatalogueSensor.h"
#include "GPSPtyReceiver.h"
#include "NMEAWalk.h"
#include "WattsUpPtyPeer.h"
#include "collect/brain/DeviceConnectTestSupport.h"
#include "collect/framework/RunThreadTestSupport.h"

#include "collect/balance/GKDXOhausScoutProSource.h"
#include "collect/brain/GKDXBrainMessages.h"
#include "collect/gps/GKDXGPSCoreNMEA.h"
#include "collect/gps/GKDXGPSGarminSource.h"
#include "collect/powermeter/GKDXWattsUpSource.h"
#include "collect/sensors/GKDXSensor.h"
#include "core/GObjectTypes.h"
#include "core/GTextUtils_Convert.h"
#include "core/GTextUtils_Resources.h"
#include "devices/GDeviceIO.h"
#include "devices/GUSBDevices.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <thread>

namespace {

// What the device does once it is connected.
enum class EDevice { kSilent, kUnplugged, kSlow };

// A watched device on the far side of a true serial line, connected to the brain.
class IdleDevice {
public:
    virtual ~IdleDevice() = default;
    virtual int32_t SourceType() const = 0;
    // The device connected as a source of the brain, with its sensors; false when it could not be.
    virtual bool Connect(GKDXBrain& brain) = 0;
    virtual void GoSilent() = 0;
    virtual void Unplug() = 0;
    // Slow, but within the watch's silence bound.
    virtual void GoSlow() = 0;
    // What the program has written to the device so far, and whether the watch asks it, with the
    // live readouts on or off (else it is only heard).
    virtual size_t Asked() const = 0;
    virtual bool IsAsked(bool live) const = 0;
    // What befalls the device in a row.
    void Befall(EDevice what) {
        if (what == EDevice::kSilent)
            GoSilent();
        else if (what == EDevice::kUnplugged)
            Unplug();
        else
            GoSlow();
    }
};

// An Adventurer Pro, connected from its Connect menu, that answers its version and prints 5 g;
// silent, it answers nothing more; slow, each answer comes 1.5 s after its command (within the poll's
// answer time). The peer's thread reads the state.
struct SBalanceState {
    std::atomic<bool> silent{false};
    std::atomic<int32_t> delayMS{0};
};
std::string BalanceAnswer(SBalanceState& state, const std::string& command) {
    if (state.silent)
        return "";
    if (const int32_t delay = state.delayMS; delay > 0)
        std::this_thread::sleep_for(std::chrono::milliseconds(delay));
    return ::BalanceAnswer(command);
}

class IdleBalance : public IdleDevice {
public:
    ~IdleBalance() override {
        fState->silent = true;
        fPeer.reset();
    }
    int32_t SourceType() const override { return kTypeSourceKDXOhausScoutPro; }
    bool Connect(GKDXBrain& brain) override {
        if (!fPeer->IsReady())
            return false;
        const PortNamesResponder ports = SetPortNamesResponder(
            [path = fPeer->GetSlavePathWide()] { return std::vector<std::wstring>{path}; });
        brain.AddOnlineSourceOrCheckForRemoteData(0, kTypeSourceKDXOhausScoutPro);
        DeliverAllPendingMessages();
        SetPortNamesResponder(ports);
        return !brain.GetLiveSourceIDs(kTypeSourceKDXOhausScoutPro).empty();
    }
    void GoSilent() override { fState->silent = true; }
    void Unplug() override { fPeer->CloseMaster(); }
    void GoSlow() override { fState->delayMS = 1500; }
    size_t Asked() const override { return fPeer->Commands().size(); }
    bool IsAsked(bool /*live*/) const override { return true; }

private:
    std::shared_ptr<SBalanceState> fState = std::make_shared<SBalanceState>();
    std::unique_ptr<BalancePtyPeer> fPeer = std::make_unique<BalancePtyPeer>(
        [state = fState](const std::string& command) { return BalanceAnswer(*state, command); });
};

// A power meter that answers its version and, once the live readouts set its interval, streams a
// report a second; silent, it answers and streams nothing; slow, its replies come 1.5 s after their
// question and its reports 1.5 s apart.
class IdleMeter : public IdleDevice {
public:
    static constexpr const char* kVersionQuestion = "#V,R,0;";
    static constexpr const char* kVersionReply = "#v,-,8,1,64K,1,3,2,10,200812251330,0;";

    int32_t SourceType() const override { return kTypeSourceKDXWattsUp; }
    bool Connect(GKDXBrain& brain) override {
        if (!fPeer.IsReady())
            return false;
        fPeer.SetReply(kVersionQuestion, kVersionReply);
        Stream(1000);
        auto* meter =
            static_cast<GKDXWattsUpSource*>(brain.AddSource(std::make_unique<GKDXWattsUpSource>(&brain)));
        const GPortRef port(GPortRef::kPortSerial, fPeer.GetSlavePathWide(), fPeer.GetSlavePathWide(), 0, 0);
        if (meter == nullptr || !meter->InitDevice(port))
            return false;
        meter->OpenDevice(port);
        if (!meter->IsDeviceOpen())
            return false;
        meter->ConfigureSerialDevice(meter->GetDeviceIO());
        if (meter->KDXTestConnection() != 0)
            return false;
        meter->KDXCreateCollectHandler();
        meter->ConnectIdentifiedSensors();
        return brain.GetSensorForChannelIndex(meter->GetID(), 1) != nullptr;
    }
    void GoSilent() override {
        fPeer.SetReply(kVersionQuestion, "");
        fPeer.StreamReports(nullptr, 1000);
    }
    void Unplug() override { fPeer.CloseMaster(); }
    void GoSlow() override {
        fPeer.DelayReplies(1500);
        fPeer.SetStreamInterval(1500);
    }
    size_t Asked() const override { return fPeer.GetCommands().size(); }
    bool IsAsked(bool live) const override { return !live; }

private:
    void Stream(int32_t intervalMS) {
        fPeer.StreamReports(
            [](size_t n) { return WattsUpPtyPeer::MakeReport(std::to_string(n + 1), "1203", "500", "20"); },
            intervalMS);
    }
    WattsUpPtyPeer fPeer;
};

// The GPS source whose connection test takes the NMEA core, as after the Garmin protocol found no
// answer.
class NMEAGPSSource : public GKDXGPSGarminSource {
public:
    using GKDXGPSGarminSource::GKDXGPSGarminSource;

protected:
    std::unique_ptr<GKDXGPSCore> MakeConnectionCore() override {
        return std::make_unique<GKDXGPSCoreNMEA>(this);
    }
};

// An NMEA receiver that sends a fix about once a second by itself; silent, it sends nothing; slow,
// a fix every 2.5 s. Its line thread reads the pace.
class IdleReceiver : public IdleDevice {
public:
    IdleReceiver() {
        fReceiver.SetTurnMaker([walk = NMEAWalk(), every = fEvery](int64_t turn) {
            return turn % *every == 0 ? walk.Sentences(turn) : std::string();
        });
    }
    int32_t SourceType() const override { return kTypeSourceKDXGPSGarmin; }
    bool Connect(GKDXBrain& brain) override {
        if (!fReceiver.IsReady())
            return false;
        *fEvery = 1; // the connection test hears a burst of fixes
        auto* gps = static_cast<NMEAGPSSource*>(brain.AddSource(std::make_unique<NMEAGPSSource>(&brain)));
        const GPortRef port(GPortRef::kPortSerial, fReceiver.GetSlavePathWide(), fReceiver.GetSlavePathWide(),
                            0, 0);
        if (gps == nullptr || !gps->InitDevice(port))
            return false;
        gps->OpenDevice(port);
        if (!gps->IsDeviceOpen() || gps->KDXTestConnection() != 0)
            return false;
        *fEvery = 1000 / kTurnMS;
        gps->KDXCreateCollectHandler();
        gps->ConnectIdentifiedSensors();
        return brain.GetSensorForChannelIndex(gps->GetID(), 1) != nullptr;
    }
    void GoSilent() override { fReceiver.Hold(true); }
    void Unplug() override { fReceiver.CloseMaster(); }
    void GoSlow() override { *fEvery = 2500 / kTurnMS; }
    // The receiver is asked nothing: it is heard.
    size_t Asked() const override { return 0; }
    bool IsAsked(bool /*live*/) const override { return false; }

private:
    static constexpr int32_t kTurnMS = 50;
    std::shared_ptr<std::atomic<int64_t>> fEvery = std::make_shared<std::atomic<int64_t>>(1);
    GPSPtyReceiver fReceiver{GPSPtyReceiver::EKind::kNMEA, kTurnMS};
};

// The one notice of the device's loss, idle or in a run, with its cause.
std::wstring Notice(EDevice what, bool inRun, const std::wstring& description) {
    const bool unplugged = what == EDevice::kUnplugged;
    const std::wstring key = inRun
                                 ? (unplugged ? L"IDSX_DEVICE_UNPLUGGED_DURING_COLLECTION"
                                              : L"IDSX_DEVICE_STOPPED_ANSWERING_DURING_COLLECTION")
                                 : (unplugged ? L"IDSX_SOURCE_UNPLUGGED" : L"IDSX_SOURCE_STOPPED_ANSWERING");
    return ReplaceAllInString(GetStringByKey(key), GetStringByKey(key + L"_SUB"), description);
}

// The notice says what became of the device, idle or in a run: a silent one stopped answering, an
// unplugged one was unplugged. Only a run's notice speaks of what was measured and how to keep it: an
// idle device's loss kept nothing new.
void ExpectCauseTold(EDevice what, bool inRun, const std::wstring& message) {
    const std::wstring cause = what == EDevice::kUnplugged ? L"unplugged" : L"stopped answering";
    EXPECT_NE(message.find(cause), std::wstring::npos) << WideToUTF8String(message);
    const bool storeTold =
        message.find(GetStringByKey(L"IDSX_MENU_STORE_THE_LATEST_RUN")) != std::wstring::npos;
    EXPECT_EQ(storeTold, inRun) << WideToUTF8String(message);
    if (!inRun)
        EXPECT_EQ(message.find(L"kept"), std::wstring::npos) << WideToUTF8String(message);
}

enum class EFamily { kBalance, kMeter, kReceiver };

std::unique_ptr<IdleDevice> MakeDevice(EFamily family) {
    if (family == EFamily::kBalance)
        return std::make_unique<IdleBalance>();
    if (family == EFamily::kMeter)
        return std::make_unique<IdleMeter>();
    return std::make_unique<IdleReceiver>();
}

// Every watched family is silent for at most this long before it is lost.
const auto kSilentBound = std::chrono::milliseconds(GKDXOhausScoutProSource::kSilentMS);
static_assert(GKDXWattsUpSource::kSilentMS == GKDXOhausScoutProSource::kSilentMS);
static_assert(GKDXGPSGarminSource::kSilentMS == GKDXOhausScoutProSource::kSilentMS);

class SerialIdleWatchThreadTest : public DeviceTestBase {
protected:
    void SetUp() override {
        DeviceTestBase::SetUp();
        ASSERT_TRUE(LoadTextsAndCatalogue());
    }
    void TearDown() override {
        fBrain.StopSourceActivity(0);
        DeviceTestBase::TearDown();
    }
    // The watch's timer, the live readouts' ticking and a run's display tick, for the time given or
    // until done holds.
    void TickFor(std::chrono::milliseconds span, const std::function<bool()>& done = nullptr) {
        const auto end = std::chrono::steady_clock::now() + span;
        while (std::chrono::steady_clock::now() < end && !(done && done())) {
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
            fBrain.Message(kMsgKDXConnectionWatchTick, nullptr);
            fBrain.Message(kMsgKDXLiveReadoutTick, nullptr);
            fBrain.Message(kMsgKDXCollectionDisplayTick, nullptr);
            DeliverAllPendingMessages();
        }
    }
    bool Connected(int32_t type) const { return !fBrain.GetLiveSourceIDs(type).empty(); }
    void DestroySources(int32_t type) {
        fBrain.StopSourceActivity(0);
        for (uint32_t source : fBrain.GetKDXSourceIDs(type))
            fBrain.DestroyKDXSource(source, true);
        DeliverAllPendingMessages();
    }

    // The document the sensors get their columns in.
    GStdObject fDocument{kTypeDocument, &fApp};
};

} // namespace

TEST_F(SerialIdleWatchThreadTest, ASilentOrUnpluggedDeviceIsLostOnceAndASlowOneIsNot) {
    struct Case {
        const char* what;
        EFamily family;
        EDevice device;
        bool live;
    };
    const Case cases[] = {
        {"balance silent, live readouts off", EFamily::kBalance, EDevice::kSilent, false},
        {"balance silent, live readouts on", EFamily::kBalance, EDevice::kSilent, true},
        {"balance unplugged, live readouts off", EFamily::kBalance, EDevice::kUnplugged, false},
        {"balance unplugged, live readouts on", EFamily::kBalance, EDevice::kUnplugged, true},
        {"balance slow, live readouts off", EFamily::kBalance, EDevice::kSlow, false},
        {"balance slow, live readouts on", EFamily::kBalance, EDevice::kSlow, true},
        {"meter silent, live readouts off", EFamily::kMeter, EDevice::kSilent, false},
        {"meter silent, live readouts on", EFamily::kMeter, EDevice::kSilent, true},
        {"meter unplugged, live readouts off", EFamily::kMeter, EDevice::kUnplugged, false},
        {"meter unplugged, live readouts on", EFamily::kMeter, EDevice::kUnplugged, true},
        {"meter slow, live readouts off", EFamily::kMeter, EDevice::kSlow, false},
        {"meter slow, live readouts on", EFamily::kMeter, EDevice::kSlow, true},
        {"receiver silent, live readouts off", EFamily::kReceiver, EDevice::kSilent, false},
        {"receiver silent, live readouts on", EFamily::kReceiver, EDevice::kSilent, true},
        {"receiver unplugged, live readouts off", EFamily::kReceiver, EDevice::kUnplugged, false},
        {"receiver unplugged, live readouts on", EFamily::kReceiver, EDevice::kUnplugged, true},
        {"receiver slow, live readouts off", EFamily::kReceiver, EDevice::kSlow, false},
        {"receiver slow, live readouts on", EFamily::kReceiver, EDevice::kSlow, true},
    };
    const auto silentBound = kSilentBound;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case on a device of its own, connected afresh.
        std::unique_ptr<IdleDevice> device = MakeDevice(c.family);
        const int32_t type = device->SourceType();
        StScriptMessageBoxes boxes({-9});
        ASSERT_TRUE(device->Connect(fBrain));
        ASSERT_TRUE(Connected(type));
        ASSERT_TRUE(boxes.Requests().empty()) << WideToUTF8String(boxes.Requests().front().message);
        const uint32_t id = fBrain.GetLiveSourceIDs(type).front();
        const std::wstring description = fBrain.GetSourceByID(id)->GetSourceDescription(false);
        if (c.live)
            fBrain.EnableLiveReadouts();
        else
            fBrain.TurnOffLiveReadouts();
        // A device that answers is watched and left alone.
        TickFor(std::chrono::seconds(1));
        EXPECT_TRUE(Connected(type));
        EXPECT_TRUE(boxes.Requests().empty()) << WideToUTF8String(boxes.Requests().front().message);

        const size_t asked = device->Asked();
        const auto from = std::chrono::steady_clock::now();
        device->Befall(c.device);
        TickFor(silentBound + std::chrono::seconds(2), [&] { return !Connected(type); });
        const auto waited = std::chrono::steady_clock::now() - from;
        if (c.device == EDevice::kSlow) {
            EXPECT_TRUE(Connected(type)) << "a slow device was taken for lost";
            EXPECT_TRUE(boxes.Requests().empty()) << WideToUTF8String(boxes.Requests().front().message);
            if (device->IsAsked(c.live))
                EXPECT_GT(device->Asked(), asked + 1) << "the slow device was not asked";
        } else {
            EXPECT_FALSE(Connected(type)) << "the device is still connected";
            EXPECT_LE(waited, silentBound + std::chrono::seconds(2));
            // Told once, by its description, as a source that was unplugged or stopped answering;
            // later ticks add nothing.
            TickFor(std::chrono::seconds(1));
            EXPECT_EQ(boxes.Requests().size(), 1u);
            if (!boxes.Requests().empty()) {
                EXPECT_EQ(boxes.Requests()[0].message, Notice(c.device, false, description));
                ExpectCauseTold(c.device, false, boxes.Requests()[0].message);
            }
        }
        DestroySources(type);
        device.reset();
    }
}

TEST_F(SerialIdleWatchThreadTest, ASilentOrUnpluggedDeviceEndsTheRunOnceWithItsRowsAndASlowOneDoesNot) {
    const struct {
        const char* what;
        EFamily family;
        EDevice device;
    } cases[] = {
        {"balance silent", EFamily::kBalance, EDevice::kSilent},
        {"balance unplugged", EFamily::kBalance, EDevice::kUnplugged},
        {"balance slow", EFamily::kBalance, EDevice::kSlow},
        {"meter silent", EFamily::kMeter, EDevice::kSilent},
        {"meter unplugged", EFamily::kMeter, EDevice::kUnplugged},
        {"meter slow", EFamily::kMeter, EDevice::kSlow},
        {"receiver silent", EFamily::kReceiver, EDevice::kSilent},
        {"receiver unplugged", EFamily::kReceiver, EDevice::kUnplugged},
        {"receiver slow", EFamily::kReceiver, EDevice::kSlow},
    };
    AddTimeColumn(fBrain);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::unique_ptr<IdleDevice> device = MakeDevice(c.family);
        const int32_t type = device->SourceType();
        StScriptMessageBoxes boxes({-9});
        ASSERT_TRUE(device->Connect(fBrain));
        const uint32_t id = fBrain.GetLiveSourceIDs(type).front();
        const std::wstring description = fBrain.GetSourceByID(id)->GetSourceDescription(false);
        const GKDXSensor* sensor = fBrain.GetSensorForChannelIndex(id, 1);
        ASSERT_TRUE(sensor != nullptr && !sensor->GetColumnIDs().empty());
        const uint32_t column = sensor->GetColumnIDs().front();
        const auto measured = [&] {
            const std::vector<double> values = ColumnValues(fBrain, column);
            return std::count_if(values.begin(), values.end(), [](double v) { return std::isfinite(v); });
        };
        // A reading a second: the device is silent for several of its periods before it is lost.
        SetTimeBasedRun(fBrain, 1.0, 120.0);
        ASSERT_EQ(fBrain.StartCollection(true), 0);
        TickFor(std::chrono::seconds(8), [&] { return measured() >= 3; });
        const std::vector<double> before = ColumnValues(fBrain, column);
        ASSERT_GE(measured(), 3);
        ASSERT_TRUE(fBrain.IsCollecting());
        ASSERT_TRUE(boxes.Requests().empty()) << WideToUTF8String(boxes.Requests().front().message);

        device->Befall(c.device);
        // The receiver's reads in a run wait for its fixes a while before they find it silent.
        TickFor(kSilentBound + std::chrono::seconds(6), [&] { return !Connected(type); });
        // The loss the worker reported is handled.
        DeliverAllPendingMessages();
        if (c.device == EDevice::kSlow) {
            EXPECT_TRUE(fBrain.IsCollecting()) << "a slow device ended the run";
            EXPECT_TRUE(Connected(type)) << "a slow device was taken for lost";
            EXPECT_TRUE(boxes.Requests().empty()) << WideToUTF8String(boxes.Requests().front().message);
            fBrain.StopCollection();
        } else {
            EXPECT_FALSE(fBrain.IsCollecting()) << "the run goes on without the device";
            // Told once, by its description, as a device lost or unplugged in a run; later ticks add
            // nothing.
            TickFor(std::chrono::seconds(1));
            ExpectKeptOfflineWithNotice(fBrain, id, boxes, description, c.what);
            if (!boxes.Requests().empty()) {
                EXPECT_EQ(boxes.Requests()[0].message, Notice(c.device, true, description));
                ExpectCauseTold(c.device, true, boxes.Requests()[0].message);
            }
            // The readings taken before the device went stay as they were.
            const std::vector<double> after = ColumnValues(fBrain, column);
            for (size_t r = 0; r < before.size(); ++r)
                if (std::isfinite(before[r])) {
                    ASSERT_LT(r, after.size());
                    EXPECT_EQ(after[r], before[r]) << "row " << r;
                }
        }
        DestroySources(type);
        device.reset();
    }
}

// A USB device that takes no part in the balance's run (connected, no sensor of it collecting) is
// unplugged: when its loss stops the run, the notice says so and how to keep the run (before, the run
// stopped without a word); the run's readings stay.
TEST_F(SerialIdleWatchThreadTest, ALossThatStopsARunIsToldAsARunsLoss) {
    AddTimeColumn(fBrain);
    fBrain.SetHotPlugHandling(true);
    std::unique_ptr<IdleDevice> balance = MakeDevice(EFamily::kBalance);
    StScriptMessageBoxes boxes({-9});
    ASSERT_TRUE(balance->Connect(fBrain));
    const uint32_t balanceID = fBrain.GetLiveSourceIDs(kTypeSourceKDXOhausScoutPro).front();
    const GPortRef port = AddDevice("bystander");
    Plug(port);
    DeliverAllPendingMessages();
    ASSERT_EQ(fBrain.GetLiveSourceIDs(kTypeSourceKDXZandle).size(), 1u);
    const uint32_t bystanderID = fBrain.GetLiveSourceIDs(kTypeSourceKDXZandle).front();
    const std::wstring description = fBrain.GetSourceByID(bystanderID)->GetSourceDescription(false);
    fBrain.RemoveSensorsOfSource(bystanderID);
    DeliverAllPendingMessages();
    ASSERT_TRUE(fBrain.GetSensorPtrVector(int32_t{GKDXBrain::kSensorsInput}, bystanderID).empty());
    const uint32_t column = fBrain.GetSensorForChannelIndex(balanceID, 1)->GetColumnIDs().front();
    const auto measured = [&] {
        const std::vector<double> values = ColumnValues(fBrain, column);
        return std::count_if(values.begin(), values.end(), [](double v) { return std::isfinite(v); });
    };
    SetTimeBasedRun(fBrain, 1.0, 120.0);
    ASSERT_EQ(fBrain.StartCollection(true), 0);
    TickFor(std::chrono::seconds(8), [&] { return measured() >= 2; });
    ASSERT_GE(measured(), 2);
    ASSERT_TRUE(boxes.Requests().empty()) << WideToUTF8String(boxes.Requests().front().message);

    ZedIOStandIn_Unplug("bystander");
    Unplug(port);
    TickFor(std::chrono::seconds(1));
    // The run's readings stay as they were.
    EXPECT_GE(measured(), 2);
    if (fBrain.IsCollecting()) {
        EXPECT_TRUE(boxes.Requests().empty()) << WideToUTF8String(boxes.Requests().front().message);
        fBrain.StopCollection();
    } else {
        ASSERT_EQ(boxes.Requests().size(), 1u) << "the run stopped without a word";
        EXPECT_EQ(boxes.Requests()[0].message, Notice(EDevice::kUnplugged, true, description));
        ExpectCauseTold(EDevice::kUnplugged, true, boxes.Requests()[0].message);
    }
    DestroySources(0);
}
