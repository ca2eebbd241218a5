// Sleep and device power: which devices the sleep disconnects, the identifier written into those that
// hold one, a firmware update let end first (also when it takes its source away), the saved settings
// and the interrupted-collection notice across sleep and wake, a balance taken off its serial port
// coming back, and the older interface's power mode around a collection.
#include "DeviceConnectTestSupport.h"

#include "collect/multichannel/GKDXTessaroSource.h"
#include "collect/sensors/GKDXSensor.h"
#include "collect/sensors/SSensorRecord.h"
#include "core/GObjectTypes.h"

#include "StatefulKDXSource.h"

#include <chrono>
#include <thread>

namespace {

// A connected device of the kind on the port; it may hold an identifier, and it may run a scripted
// firmware update.
class SleepingSource : public StatefulKDXSource {
public:
    SleepingSource(int32_t kind, const GPortRef& port) : StatefulKDXSource(kind) {
        SetPortRef(port);
        SetActivityState(port.GetPortType() != GPortRef::kPortOffline, false, false);
    }
    bool SupportsSleep() const override { return holdsIdentifier; }
    void SetSleepTime(const std::wstring& text) override { written.push_back(text); }

    bool holdsIdentifier = false;
    std::vector<std::wstring> written;
    std::atomic<bool> updateSucceeds{true};

protected:
    bool RunFirmwareUpdater() override { return updateSucceeds; }
};

GPortRef Port(int32_t type, int32_t vendor = 0, const wchar_t* location = L"port") {
    return GPortRef(type, location, location, vendor, 1);
}

class Sleep : public DeviceTestBase {
protected:
    SleepingSource* Add(int32_t kind, const GPortRef& port) {
        return static_cast<SleepingSource*>(fBrain.AddSource(std::make_unique<SleepingSource>(kind, port)));
    }
    // Sleep and wake with the message boxes recorded; the texts shown after the wake.
    std::vector<std::wstring> SleepAndWake() {
        StScriptMessageBoxes boxes;
        fBrain.HandleSleepDemand();
        fBrain.HandleWakeup();
        std::vector<std::wstring> shown;
        for (const auto& request : boxes.Requests())
            shown.push_back(request.message);
        return shown;
    }
};

// The older interface with its commands recorded.
class RecordingTessaro : public GKDXTessaroSource {
public:
    explicit RecordingTessaro(std::string* sent) : GKDXTessaroSource(nullptr) {
        m_deviceIO = std::make_unique<RecordingDevice>(sent);
        m_deviceIO->Open(GPortRef());
        SetPortRef(GPortRef(GPortRef::kPortUSB, L"tessaro", L"tessaro", GPortRef::kMakerVendorID, 1));
    }

private:
    class RecordingDevice : public GDeviceIO {
    public:
        explicit RecordingDevice(std::string* sent) : fSent(sent) {}

    protected:
        int32_t OSOpen(const GPortRef&) override { return 0; }
        int32_t OSWrite(const uint8_t* bytes, int32_t count) override {
            fSent->append(reinterpret_cast<const char*>(bytes), size_t(count));
            return 0;
        }

    private:
        std::string* fSent;
    };
};

constexpr char kAlwaysOn[] = "s{102,-1}\r";
constexpr char kPowerSaving[] = "s{102,0}\r";

std::unique_ptr<GKDXSensor> SensorOn(uint32_t sourceID, double warmUp, int32_t channelKind) {
    SSensorRecord record;
    record.m_IDName = L"POWER";
    record.m_WarmUpTime = warmUp;
    record.m_ChannelKind = channelKind;
    return std::make_unique<GKDXSensor>(record, sourceID, 1, SCalibrationRecord());
}

} // namespace

TEST_F(Sleep, DisconnectsOnlyTheDevicesTheSleepWouldLose) {
    const struct {
        const char* what;
        int32_t kind;
        GPortRef port;
        bool disconnected;
    } cases[] = {
        {"single-sensor link on the maker's USB", kTypeSourceKDXZandle,
         Port(GPortRef::kPortUSB, GPortRef::kMakerVendorID), true},
        {"older interface on a serial port", kTypeSourceKDXTessaro, Port(GPortRef::kPortSerial), false},
        {"GPS receiver on a serial port", kTypeSourceKDXGPSGarmin, Port(GPortRef::kPortSerial), false},
        {"data-acquisition device of another vendor", kTypeSourceKDXKorbix, Port(GPortRef::kPortUSB, 0x1234),
         false},
        {"wireless sensor on Bluetooth", kTypeSourceKDXWendrix, Port(GPortRef::kPortBluetooth), true},
        {"balance on a serial port", kTypeSourceKDXOhausScoutPro, Port(GPortRef::kPortSerial), true},
        {"spectrometer", kTypeSourceKDXSpectrometer,
         Port(GPortRef::kPortUSB, GPortRef::kSpectrometerVendorID), true},
        {"power meter", kTypeSourceKDXWattsUp, Port(GPortRef::kPortUSB, GPortRef::kFTDIVendorID), true},
        {"balance of a document, never connected", kTypeSourceKDXOhausScoutPro, Port(GPortRef::kPortOffline),
         false},
    };
    std::vector<SleepingSource*> sources;
    for (const auto& c : cases)
        sources.push_back(Add(c.kind, c.port));
    fBrain.HandleSleepDemand();
    for (size_t i = 0; i < std::size(cases); ++i) {
        const auto& c = cases[i];
        EXPECT_EQ(sources[i]->IsSleepMarked(), c.disconnected) << c.what;
        const int32_t portType = c.disconnected ? GPortRef::kPortOffline : c.port.GetPortType();
        EXPECT_EQ(sources[i]->GetPortType(), portType) << c.what;
        EXPECT_EQ(sources[i]->IsDeviceOpen(), !c.disconnected && portType != GPortRef::kPortOffline)
            << c.what;
    }
}

TEST_F(Sleep, DevicesThatHoldAnIdentifierTakeTheSourceID) {
    SleepingSource* holds = Add(kTypeSourceKDXOmbrix, Port(GPortRef::kPortUSB, GPortRef::kMakerVendorID));
    holds->holdsIdentifier = true;
    holds->SetSerialNumber(L"SN-1");
    holds->SetDeviceIDText(L"old");
    SleepingSource* other = Add(kTypeSourceKDXZandle, Port(GPortRef::kPortUSB, GPortRef::kMakerVendorID));
    other->SetSerialNumber(L"SN-2");
    fBrain.HandleSleepDemand();

    const std::wstring id = std::to_wstring(holds->GetID());
    EXPECT_EQ(holds->written, std::vector<std::wstring>{id});
    EXPECT_EQ(holds->GetSerialNumber(), id);
    EXPECT_EQ(holds->GetDeviceIDText(), id) << "the wake-up recognises the device by it";
    EXPECT_TRUE(other->written.empty());
    EXPECT_EQ(other->GetSerialNumber(), L"SN-2");
}

TEST_F(Sleep, AFirmwareUpdateIsLetEndFirstEvenWhenItTakesItsSource) {
    StScriptMessageBoxes boxes;
    for (bool succeeds : {true, false}) {
        SleepingSource* updating =
            Add(kTypeSourceKDXZandle, Port(GPortRef::kPortUSB, GPortRef::kMakerVendorID));
        const uint32_t id = updating->GetID();
        updating->updateSucceeds = succeeds;
        updating->StartFirmwareUpdate();
        ASSERT_TRUE(updating->IsFirmwareUpdating());
        // The worker has posted its end (and, when it failed, the trouble report) before the sleep.
        for (int i = 0; i < 1000 && !gMessageDeliveryEnabled; ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        for (int i = 0; i < 1000 && !IsMessageIdQueued(kMsgSourceFirmwareUpdateDone); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        std::this_thread::sleep_for(std::chrono::milliseconds(20));

        fBrain.HandleSleepDemand();
        GKDXSource* after = fBrain.GetSourceByID(id);
        if (!succeeds) {
            EXPECT_EQ(after, nullptr) << "the failed update's report took the source";
            continue;
        }
        ASSERT_NE(after, nullptr);
        EXPECT_FALSE(after->IsFirmwareUpdating());
        EXPECT_FALSE(after->HasFirmwareUpdater()) << "the update's end was delivered";
        EXPECT_TRUE(after->IsSleepMarked());
        fBrain.DestroyKDXSource(id, false);
    }
}

TEST_F(Sleep, TheSettingsComeBackAndOnlyAnInterruptedRunIsTold) {
    GCollectionRecord& settings = fBrain.GetCollectionRecord();
    settings.m_deltaT = 0.25;
    settings.m_triggerRecord.m_preTriggerData = 17;
    SColumnHeader header;
    header.m_name = L"Distance";
    settings.SetEWEColumnHeader(2, header);
    const std::wstring interrupted = GetStringByKey(L"IDSX_SLEEP_COLLECTION_WAS_INTERRUPTED");

    fBrain.SetCollecting(true);
    EXPECT_EQ(SleepAndWake(), std::vector<std::wstring>{interrupted});
    EXPECT_FALSE(fBrain.IsCollecting()) << "no run resumes after a sleep";
    settings.m_deltaT = 9.0;
    settings.m_triggerRecord.m_preTriggerData = 0;
    settings.SetEWEColumnHeader(2, SColumnHeader());
    ASSERT_TRUE(IsMessageIdQueued(kMsgKDXRestoreSavedSettings));
    fBrain.Message(kMsgKDXRestoreSavedSettings, nullptr);
    EXPECT_EQ(fBrain.GetCollectionRecord().m_deltaT, 0.25);
    EXPECT_EQ(fBrain.GetCollectionRecord().m_triggerRecord.m_preTriggerData, 17);
    EXPECT_EQ(fBrain.GetCollectionRecord().GetEWEColumnHeader(2).m_name, L"Distance");

    // The next sleep came without a run.
    EXPECT_TRUE(SleepAndWake().empty());
}

TEST_F(Sleep, ABalanceComesBackOnItsSerialPortAndAnUnconnectedOneStaysAsItWas) {
    SleepingSource* connected =
        Add(kTypeSourceKDXOhausScoutPro, Port(GPortRef::kPortSerial, 0, L"/dev/ttyS0"));
    SleepingSource* unconnected =
        Add(kTypeSourceKDXOhausScoutPro, Port(GPortRef::kPortOffline, 0, L"/dev/ttyS1"));
    const uint32_t connectedID = connected->GetID();
    const uint32_t unconnectedID = unconnected->GetID();
    SleepAndWake();

    ASSERT_EQ(fBrain.GetSourceByID(connectedID), connected) << "the same source, with its sensors";
    EXPECT_EQ(connected->GetPortType(), GPortRef::kPortSerial);
    EXPECT_EQ(connected->GetPortRef().GetLocation(), L"/dev/ttyS0");
    EXPECT_FALSE(connected->IsSleepMarked());
    EXPECT_FALSE(connected->IsReconnectOnWake());
    ASSERT_EQ(fBrain.GetSourceByID(unconnectedID), unconnected);
    EXPECT_EQ(unconnected->GetPortType(), GPortRef::kPortOffline);
    EXPECT_FALSE(unconnected->IsSleepMarked());
}

TEST_F(Sleep, TheOlderInterfaceChoosesItsPowerModeFromWhatItRuns) {
    const struct {
        const char* what;
        bool enhancedTiming;
        int32_t waveform;
        double warmUp;
        int32_t channelKind;
        bool ownSensor;
        const char* sent;
    } cases[] = {
        {"nothing that needs power", false, 0, 0.0, kChannelKindAnalogIn, true, kPowerSaving},
        {"enhanced timing", true, 0, 0.0, kChannelKindAnalogIn, true, kAlwaysOn},
        {"analog output running", false, 3, 0.0, kChannelKindAnalogIn, true, kAlwaysOn},
        {"a sensor that warms up", false, 0, 10.0, kChannelKindAnalogIn, true, kAlwaysOn},
        {"a sensor on a digital output", false, 0, 0.0, kChannelKindDigitalOut, true, kAlwaysOn},
        {"another source's sensor warms up", false, 0, 10.0, kChannelKindAnalogIn, false, kPowerSaving},
    };
    for (const auto& c : cases) {
        std::string sent;
        auto* tessaro =
            static_cast<RecordingTessaro*>(fBrain.AddSource(std::make_unique<RecordingTessaro>(&sent)));
        tessaro->SetEnhancedTiming(c.enhancedTiming);
        SAnalogOutSettings analogOut;
        analogOut.m_waveform = c.waveform;
        tessaro->SetAnalogOutSettings(analogOut);
        // The output runs once its command went out, not when the setting merely names a waveform.
        tessaro->SendAnalogOut();
        EXPECT_EQ(tessaro->IsAnalogOutOn(), c.waveform != 0) << c.what;
        sent.clear();
        fBrain.AddSensor(
            SensorOn(c.ownSensor ? tessaro->GetID() : tessaro->GetID() + 1000, c.warmUp, c.channelKind));
        tessaro->SavePowerMode();
        EXPECT_EQ(sent, c.sent) << c.what;

        sent.clear();
        fBrain.SetCollecting(true);
        tessaro->SavePowerMode();
        fBrain.SetCollecting(false);
        EXPECT_EQ(sent, "") << "nothing while a collection runs: " << c.what;
        fBrain.DeleteAllSensors();
        fBrain.DestroyKDXSource(tessaro->GetID(), false);
    }
}

TEST_F(Sleep, PowerIsSavedBeforeARunAndAlwaysOnAfterIt) {
    std::string sent;
    auto* tessaro =
        static_cast<RecordingTessaro*>(fBrain.AddSource(std::make_unique<RecordingTessaro>(&sent)));
    tessaro->SetEnhancedTiming(false);
    {
        // Nothing can be collected here, but the power mode is chosen first all the same.
        TraceCapture traces;
        StScriptMessageBoxes boxes;
        EXPECT_EQ(fBrain.StartCollection(true), -1);
    }
    EXPECT_EQ(sent, kPowerSaving) << "a refused start is no run: no always-on after it";

    sent.clear();
    fBrain.SetCollecting(true);
    fBrain.StopCollection();
    // The bare command wakes the interface before it is told to stay powered.
    EXPECT_EQ(sent, std::string("s\r") + kAlwaysOn);

    // Off its port, or with its device closed, the interface is not told.
    sent.clear();
    tessaro->CloseDevice();
    fBrain.PowerAlwaysOn();
    tessaro->SetPortType(GPortRef::kPortOffline);
    fBrain.PowerAlwaysOn();
    EXPECT_EQ(sent, "");
}
