// The GPS receiver source: construction with an inert core, the transport made per port type (a
// serial line on a pseudo-terminal; the USB link refused with a trace), the connection test through
// the core it installs (the line set to the core's speed first), the kept fix, the core's
// replacement and the remote-data question, and the channel sensors it connects.
#include "collect/brain/GKDXBrain.h"
#include "collect/gps/GKDXCollectHandlerGPSGarmin.h"
#include "collect/gps/GKDXGPSCore.h"
#include "collect/gps/GKDXGPSCoreGarmin.h"
#include "collect/gps/GKDXGPSGarminSource.h"
#include "core/GMessenger.h"
#include "core/GObjectTypes.h"
#include "core/GTextUtils_Resources.h"
#include "devices/GPortRef.h"
#include "devices/GSerialDevice.h"

#include "CatalogueSensor.h"
#include "TestSupport.h"
#include "support/TestApplication.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

#include <cmath>
#include <memory>
#include <string>
#include <typeinfo>

namespace {

// A receiver core as the protocols behave at their connection test: it has the source set the line
// up first, then answers from the test's script.
class ConnectingCore : public GKDXGPSCore {
public:
    explicit ConnectingCore(GKDXSource* source) : GKDXGPSCore(source) {}
    int32_t GetBaudRate() const override { return baud; }
    // Longer than the 1.0 the tests ask for, so the source's answer of 2.0 can only come from this
    // core; with the inert core the answer is 1.0.
    double GetMinimumSamplePeriod() const override { return 2.0; }
    // Counts the call and still runs the base reset, so the core's receive state is treated as in
    // ordinary use.
    void ResetReceiveState() override {
        ++resets;
        GKDXGPSCore::ResetReceiveState();
    }
    // The description and version are written only when the answer is 0; on a failure the caller's
    // values stay as they were.
    int32_t TestConnection(std::wstring* description, double* version) override {
        // The line is set up before the answer is looked at, so this happens for a failing script
        // too. It needs a source that has a device.
        GetSource()->ConfigureSerialDevice(GetSource()->GetDeviceIO());
        if (answer == 0) {
            *description = L"eTrex Legend 3.70";
            *version = 3.7;
        }
        return answer;
    }
    // Without a fix, *position is left untouched and -1 returned, which lets a test see whether
    // the source keeps its previous values.
    int32_t GetCurrentPosition(SGPSPosition* position, bool /*wait*/) override {
        if (!hasFix)
            return -1;
        *position = fix;
        return 0;
    }
    // The count shows whether the source asked the core or answered from what it already knew.
    bool HasRemoteData() override {
        ++remoteQuestions;
        return true;
    }
    // The result of the connection test: 0 succeeds, and a negative value is the failure handed
    // back to the source.
    int32_t answer = 0;
    // Differs from the 9600 of the inert core, so a line found at 4800 shows that the connection
    // test really set it.
    int32_t baud = 4800;
    int32_t resets = 0;
    int32_t remoteQuestions = 0;
    bool hasFix = true;
    // These values have exact binary forms, so the tests can compare them with EXPECT_EQ instead
    // of a tolerance.
    SGPSPosition fix{-33.875, 151.25, 58.0, 0.5, 90.0, 4.5};
};

// The source whose connection test installs the scripted core.
class ConnectingSource : public GKDXGPSGarminSource {
public:
    using GKDXGPSGarminSource::GKDXGPSGarminSource;
    int32_t connectAnswer = 0;
    // A borrowed pointer, since the source owns the core. After a failed connection test the
    // source holds another core, so this one may then be compared with null but not followed.
    ConnectingCore* installed = nullptr;

protected:
    // KDXTestConnection gets its core from here. The answer is set before the core is handed over,
    // because the test uses it at once; connectAnswer must therefore be set before the connection
    // test is called.
    std::unique_ptr<GKDXGPSCore> MakeConnectionCore() override {
        auto core = std::make_unique<ConnectingCore>(this);
        core->answer = connectAnswer;
        installed = core.get();
        return core;
    }
};

// Whether the core is exactly of the class.
template <class Core> bool CoreIs(const GKDXGPSCore* core) {
    // typeid compares the exact class, where a dynamic_cast to GKDXGPSCore would also accept every
    // derived core and so could not tell an inert core from a scripted one. Null is ruled out
    // first, because typeid on a null dereference throws.
    return core != nullptr && typeid(*core) == typeid(Core);
}

// The controlling side of a pseudo-terminal; the source opens its terminal side as a serial port.
class PseudoTerminal {
public:
    // The terminal side must be granted and unlocked before it can be opened. The path is set only
    // when every step has succeeded, so a non-empty path stands for a usable terminal. ptsname may
    // return a shared buffer, hence the immediate copy.
    PseudoTerminal() {
        fMaster = posix_openpt(O_RDWR | O_NOCTTY);
        if (fMaster >= 0 && grantpt(fMaster) == 0 && unlockpt(fMaster) == 0)
            if (const char* name = ptsname(fMaster))
                fPath = name;
    }
    ~PseudoTerminal() {
        // The descriptor can be open even when the path is empty, for instance if unlocking
        // failed, so this tests the descriptor and not IsOpen.
        if (fMaster >= 0)
            close(fMaster);
    }
    // A copy would close the same descriptor a second time.
    PseudoTerminal(const PseudoTerminal&) = delete;
    PseudoTerminal& operator=(const PseudoTerminal&) = delete;
    // Widens character by character, which is right for plain ASCII paths such as /dev/pts/3.
    std::wstring Path() const { return std::wstring(fPath.begin(), fPath.end()); }
    bool IsOpen() const { return !fPath.empty(); }

private:
    int fMaster = -1;
    std::string fPath;
};

// SetUp adds the source but opens no port, since several tests are about a source without a
// device. Those that need a line call OpenOnTerminal.
class GPSReceiverSourceTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(LoadTextsAndCatalogue());
        fSource =
            static_cast<ConnectingSource*>(fBrain.AddSource(std::make_unique<ConnectingSource>(&fBrain)));
        ASSERT_NE(fSource, nullptr);
    }
    void TearDown() override { DeleteAllPendingMessages(); }
    // The source on the pseudo-terminal, its line open.
    void OpenOnTerminal() {
        // A failed ASSERT leaves only this helper, so callers wrap the call in
        // ASSERT_NO_FATAL_FAILURE to end the test as well.
        ASSERT_TRUE(fTerminal.IsOpen());
        const GPortRef port(GPortRef::kPortSerial, fTerminal.Path(), fTerminal.Path(), 0, 0);
        fSource->InitDevice(port);
        fSource->OpenDevice(port);
        ASSERT_TRUE(fSource->IsDeviceOpen());
    }

    TestApplication fApp;
    GStdObject fDocument{kTypeDocument, &fApp};
    GKDXBrain fBrain{&fApp};
    ConnectingSource* fSource = nullptr;
    PseudoTerminal fTerminal;
};

} // namespace

TEST_F(GPSReceiverSourceTest, ANewSourceHasAnInertCoreAndNoFix) {
    EXPECT_EQ(fSource->GetType(), kTypeSourceKDXGPSGarmin);
    // -1.0 stands for no version known; a failed connection test leaves the same value.
    EXPECT_EQ(fSource->GetVersionNumber(), -1.0);
    EXPECT_TRUE(CoreIs<GKDXGPSCore>(fSource->GPSCore()));
    EXPECT_TRUE(fSource->GetReceiverDescription().empty());
    // NaN marks a quantity without a fix. It is unequal even to itself, so it takes isnan and not
    // EXPECT_EQ.
    for (double value : {fSource->GetGPSLatitude(), fSource->GetGPSLongitude(), fSource->GetGPSAltitude(),
                         fSource->GetGPSSpeed(), fSource->GetGPSHeading()})
        EXPECT_TRUE(std::isnan(value));
    EXPECT_EQ(fSource->GetGPSHorizontalError(), 99999.0);
    EXPECT_EQ(fSource->GetShortestSamplePeriod(1.0, true, false), 1.0);
}

TEST_F(GPSReceiverSourceTest, TheTransportFollowsThePortType) {
    struct Case {
        const char* name;
        int32_t portType;
        std::wstring location;
        bool serial;
        const wchar_t* trace;
    };
    // The menu's USB entry passes its own text as the location, so the port names no particular
    // receiver.
    const std::wstring menuText = GetStringByKey(L"IDSX_CONNECT_GPSGARMIN");
    // A null trace means that the case makes no check of the trace text, not that there must be
    // none.
    const Case cases[] = {
        {"serial port", GPortRef::kPortSerial, L"/dev/ttyUSB4", true, nullptr},
        {"USB receiver named by a document", GPortRef::kPortUSB, L"usb:001:004", false, L"no transport"},
        {"the connect menu's USB entry", GPortRef::kPortUSB, menuText, false, L"no transport"},
        {"offline", GPortRef::kPortOffline, L"/dev/ttyUSB4", false, nullptr},
        {"no name", GPortRef::kPortSerial, L"", false, nullptr},
        {"another port type", GPortRef::kPortBluetooth, L"bt", false, L"no port of this type"},
    };
    // One source goes through all the cases in turn, so the USB case after the serial one also
    // shows that InitDevice drops the earlier device.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StRecordAssertions assertions;
        TraceCapture traces;
        const GPortRef port(c.portType, c.location, c.location, 0, 0);
        // InitDevice answers true even where it makes no transport. A refusal shows only in the
        // null device and, for some port types, in the trace.
        EXPECT_TRUE(fSource->InitDevice(port));
        EXPECT_EQ(assertions.Count(), 0u);
        EXPECT_TRUE(fSource->GetPortRef() == port) << "no USB receiver stands in for the menu text";
        auto* serial = dynamic_cast<GSerialDevice*>(fSource->GetDeviceIO());
        EXPECT_EQ(serial != nullptr, c.serial);
        if (!c.serial)
            EXPECT_EQ(fSource->GetDeviceIO(), nullptr);
        else
            EXPECT_EQ(serial->GetBaudRate(), 9600) << "the inert core's speed";
        if (c.trace != nullptr)
            EXPECT_NE(traces.Text().find(c.trace), std::wstring::npos) << traces.Text();
    }
}

TEST_F(GPSReceiverSourceTest, ConnectionTestOnATerminalInstallsTheCoreAndKeepsTheVersion) {
    ASSERT_NO_FATAL_FAILURE(OpenOnTerminal());
    auto* serial = dynamic_cast<GSerialDevice*>(fSource->GetDeviceIO());
    ASSERT_NE(serial, nullptr);
    EXPECT_EQ(fSource->KDXTestConnection(), 0);
    ASSERT_NE(fSource->installed, nullptr);
    // After a success the scripted core stays in the source, so installed can still be followed
    // below.
    EXPECT_EQ(fSource->GPSCore(), fSource->installed);
    EXPECT_EQ(serial->GetBaudRate(), 4800) << "the line runs at the core's speed";
    EXPECT_EQ(serial->GetReadTimeout(), 0);
    // At least one reset is asked for, not exactly one, so further resets during the connection do
    // no harm.
    EXPECT_GE(fSource->installed->resets, 1) << "and the core starts from an empty buffer";
    EXPECT_EQ(fSource->GetVersionNumber(), 3.7);
    EXPECT_EQ(fSource->GetReceiverDescription(), L"eTrex Legend 3.70");
    ASSERT_NE(fSource->GetCollectHandler(0), nullptr);
    EXPECT_NE(dynamic_cast<GKDXCollectHandlerGPSGarmin*>(fSource->GetCollectHandler(0)), nullptr);
    // The core's minimum of 2.0 wins over the 1.0 asked for.
    EXPECT_EQ(fSource->GetShortestSamplePeriod(1.0, true, false), 2.0);
}

TEST_F(GPSReceiverSourceTest, AFailedConnectionTestLeavesAnInertCore) {
    struct Case {
        const char* name;
        bool device;
        int32_t answer;
        int32_t result;
    };
    // In the first case the script would answer 0, so the result -1 comes from the missing device
    // alone. The -3 shows that the core's own code reaches the caller unchanged.
    for (const Case& c : {Case{"no device", false, 0, -1}, Case{"the receiver does not answer", true, -1, -1},
                          Case{"another failure is passed on", true, -3, -3}}) {
        SCOPED_TRACE(c.name);
        // Takes away the line opened by the case before, so each case starts without a device.
        fSource->DeleteDevice();
        if (c.device)
            ASSERT_NO_FATAL_FAILURE(OpenOnTerminal());
        fSource->connectAnswer = c.answer;
        // Cleared for each case, or a core from the case before would pass for one tried now.
        fSource->installed = nullptr;
        StRecordAssertions assertions;
        EXPECT_EQ(fSource->KDXTestConnection(), c.result);
        EXPECT_EQ(assertions.Count(), 0u);
        EXPECT_EQ(fSource->installed != nullptr, c.device) << "the core is tried only with a device";
        EXPECT_TRUE(CoreIs<GKDXGPSCore>(fSource->GPSCore()));
        SGPSPosition position;
        // The inert core never has a fix, so it answers -1 even though the scripted core had one.
        EXPECT_EQ(fSource->GPSCore()->GetCurrentPosition(&position, false), -1);
        EXPECT_EQ(fSource->GetVersionNumber(), -1.0);
        EXPECT_EQ(fSource->GetCollectHandler(0), nullptr);
    }
}

TEST_F(GPSReceiverSourceTest, TheRealConnectionCoreIsTheGarminCore) {
    // The plain receiver source installs the Garmin link core for its test.
    auto* plain =
        static_cast<GKDXGPSGarminSource*>(fBrain.AddSource(std::make_unique<GKDXGPSGarminSource>(&fBrain)));
    // OpenOnTerminal works on fSource, so the steps are repeated here for the plain source.
    ASSERT_TRUE(fTerminal.IsOpen());
    const GPortRef port(GPortRef::kPortSerial, fTerminal.Path(), fTerminal.Path(), 0, 0);
    plain->InitDevice(port);
    plain->OpenDevice(port);
    ASSERT_TRUE(plain->IsDeviceOpen());
    // The cores are installed directly, since no receiver answers on this terminal. Each call
    // replaces the core before it, which is why GPSCore() is fetched anew for every check.
    plain->InstallGarminCore();
    EXPECT_TRUE(CoreIs<GKDXGPSCoreGarmin>(plain->GPSCore()));
    plain->InstallNMEACore();
    EXPECT_EQ(plain->GPSCore()->GetSourceFlag(), false);
    plain->InstallBaseCore();
    EXPECT_TRUE(CoreIs<GKDXGPSCore>(plain->GPSCore()));
}

TEST_F(GPSReceiverSourceTest, TheFixStaysWhenTheCoreHasNone) {
    ASSERT_NO_FATAL_FAILURE(OpenOnTerminal());
    ASSERT_EQ(fSource->KDXTestConnection(), 0);
    ASSERT_TRUE(fSource->UpdateGPSLocation());
    EXPECT_EQ(fSource->GetGPSLatitude(), -33.875);
    EXPECT_EQ(fSource->GetGPSHeading(), 90.0);
    EXPECT_EQ(fSource->GetGPSHorizontalError(), 4.5);

    // Changes the core the source is using; the successful connection test above is what makes
    // this pointer usable.
    fSource->installed->hasFix = false;
    EXPECT_TRUE(fSource->UpdateGPSLocation()) << "the source always answers";
    EXPECT_EQ(fSource->GetGPSLongitude(), 151.25) << "the previous fix";
    // The messages are looked for in the queue and not delivered, so nothing acts on them;
    // TearDown deletes them.
    EXPECT_TRUE(IsMessageIdQueued(kMsgSourceTrouble)) << "an open receiver that stops answering";
    EXPECT_FALSE(IsMessageIdQueued(kMsgKDXStopCollection)) << "no run to stop";
}

TEST_F(GPSReceiverSourceTest, AnotherCoreIsAskedAgainForStoredData) {
    fSource->SetPortRef(GPortRef(GPortRef::kPortSerial, L"/dev/ttyS3", L"/dev/ttyS3", 0, 0));
    auto first = std::make_unique<ConnectingCore>(fSource);
    // The raw pointer is taken before the move, which leaves the unique_ptr empty.
    ConnectingCore* firstCore = first.get();
    fSource->SetGPSCore(std::move(first));
    EXPECT_TRUE(fSource->HasRemoteData());
    // The second question is answered from what the source remembers of the first, so the core's
    // count stays at 1.
    EXPECT_TRUE(fSource->HasRemoteData());
    EXPECT_EQ(firstCore->remoteQuestions, 1) << "asked once";

    auto second = std::make_unique<ConnectingCore>(fSource);
    ConnectingCore* secondCore = second.get();
    // Replacing the core makes the source forget the remembered answer. It also ends the first
    // core's time in the source, so firstCore is not used from here on.
    fSource->SetGPSCore(std::move(second));
    EXPECT_TRUE(fSource->HasRemoteData());
    EXPECT_EQ(secondCore->remoteQuestions, 1);

    fSource->InstallBaseCore();
    EXPECT_FALSE(fSource->HasRemoteData()) << "the inert core holds nothing";

    TraceCapture traces;
    fSource->SetGPSCore(nullptr);
    EXPECT_NE(fSource->GPSCore(), nullptr) << "a null core is refused";
}

TEST_F(GPSReceiverSourceTest, ConnectingPutsTheFiveChannelSensorsOn) {
    fSource->SetPortRef(GPortRef(GPortRef::kPortSerial, L"/dev/ttyS3", L"/dev/ttyS3", 0, 0));
    fBrain.FindOrCreateLatestDataSet();
    fSource->ConnectIdentifiedSensors();
    // Channels count from 1, so the loop runs from 1 to 5 inclusive.
    for (int32_t channel = 1; channel <= 5; ++channel) {
        const GKDXSensor* sensor = fBrain.GetSensorForChannelIndex(fSource->GetID(), channel);
        ASSERT_NE(sensor, nullptr) << channel;
        EXPECT_EQ(sensor->GetSensorIDName(), GKDXGPSSource::GetSensorIDNameFromChannelIndex(channel));
    }
}
