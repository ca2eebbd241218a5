// The serial families behind the connect menus, over the port folder the platform lists (a folder of
// the test's own holding links to pseudo-terminals, never /dev): what each family offers, that a
// taken port is no longer offered and a new one is, a device that answers connecting on its port,
// and every failed connection (silent, garbage, not a terminal, held by another program) asking the
// family's one question within its time-out and leaving no source behind.
#include "BalancePtyPeer.h"
#include "CatalogueSensor.h"
#include "GPSPtyReceiver.h"
#include "PseudoTerminal.h"
#include "SerialFamilyPorts.h"
#include "WattsUpPtyPeer.h"
#include "collect/brain/DeviceConnectTestSupport.h"

#include "collect/balance/GKDXOhausScoutProSource.h"
#include "collect/gps/GKDXGPSSource.h"
#include "collect/powermeter/GKDXWattsUpSource.h"
#include "core/GObjectTypes.h"
#include "core/GTextUtils_Convert.h"
#include "core/GTextUtils_Resources.h"
#include "data/GSourceServer.h"
#include "devices/GFTDISerialDevice.h"
#include "devices/GSerialDevice.h"
#include "devices/GSerialPortRefusals.h"
#include "devices/GUSBDevices.h"

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <set>
#include <sys/file.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

const char* const kMeterVersion = "#v,-,8,1,64K,1,3,2,10,200812251330,0;";
const char* const kGGA = "$GPGGA,123519,4807.038,N,01131.000,E,1,08,0.9,545.4,M,46.9,M,,*47\r\n";
const char* const kRMC = "$GPRMC,123519,A,4807.038,N,01131.000,E,022.4,084.4,230394,003.1,W*6A\r\n";

// The families as their connect menus list them.
struct SFamily {
    const char* name;
    int32_t type;
    const wchar_t* failureKey;
};
const SFamily kGPS{"GPS receiver", kTypeSourceKDXGPSGarmin, L"IDSX_COULD_NOT_CONNECT_GPSGARMIN"};
const SFamily kBalance{"balance", kTypeSourceKDXOhausScoutPro, L"IDSX_COULD_NOT_CONNECT_OHAUSSCOUTPRO"};
const SFamily kMeter{"power meter", kTypeSourceKDXWattsUp, L"IDSX_COULD_NOT_CONNECT_WATTSUP"};

class SerialConnectMenuThreadTest : public DeviceTestBase {
protected:
    void SetUp() override {
        DeviceTestBase::SetUp();
        ASSERT_TRUE(LoadTextsAndCatalogue());
        fPorts = MakeTestFolder("serial-ports");
        fSysfs = MakeTestFolder("serial-sysfs");
        fPreviousPortFolder = OSSetSerialPortFolder(fPorts);
        fPreviousSysfs = SetUSBSerialSysfsRoot(fSysfs);
        fPreviousResponder = SetPortNamesResponder(nullptr);
    }
    void TearDown() override {
        for (const std::wstring& name : fRemembered)
            RememberUSBSerialDevice(name, kUSBSerialUnknown);
        fBrain.DestroyAllSources();
        SetPortNamesResponder(fPreviousResponder);
        SetUSBSerialSysfsRoot(fPreviousSysfs);
        OSSetSerialPortFolder(fPreviousPortFolder);
        DeviceTestBase::TearDown();
    }
    // A port in the listed folder: a link to the terminal; its full path.
    std::wstring Link(const std::string& name, const std::string& target) {
        const std::string path = fPorts + "/" + name;
        EXPECT_EQ(symlink(target.c_str(), path.c_str()), 0) << path;
        fRemembered.push_back(Wide(path));
        return Wide(path);
    }
    // The terminal of that name hangs below a USB-serial adapter (0403:6001) with the product name.
    void AddAdapter(const std::string& name, const std::string& product) {
        const fs::path usb = fs::path(fSysfs) / "devices" / name / "usb1-1";
        const fs::path device = usb / "1-1:1.0" / "port";
        fs::create_directories(device);
        std::ofstream(usb / "idVendor") << "0403\n";
        std::ofstream(usb / "idProduct") << "6001\n";
        if (!product.empty())
            std::ofstream(usb / "product") << product << "\n";
        const fs::path tty = fs::path(fSysfs) / "class" / "tty" / name;
        fs::create_directories(tty);
        fs::create_directory_symlink(device, tty / "device");
    }
    std::wstring Message(const SFamily& family, const std::wstring& port) const {
        return ReplaceAllInString(GetStringByKey(family.failureKey),
                                  GetStringByKey(L"IDSX_COULD_NOT_CONNECT_DEVICE"), port);
    }
    size_t ServerChildren() const {
        GSourceServer* server = GetSourceServer();
        return server != nullptr ? server->GetChildList().size() : 0;
    }

    std::string fPorts;
    std::string fSysfs;
    std::string fPreviousPortFolder;
    std::string fPreviousSysfs;
    PortNamesResponder fPreviousResponder;
    std::vector<std::wstring> fRemembered;
};

} // namespace

TEST_F(SerialConnectMenuThreadTest, ThePortsAreTheTerminalLinksOfTheSetFolder) {
    GPSPtyReceiver gps(GPSPtyReceiver::EKind::kNMEA, 50);
    BalancePtyPeer balance;
    ASSERT_TRUE(gps.IsReady() && balance.IsReady());
    const std::wstring acm = Link("ttyACM37", gps.GetSlavePath());
    const std::wstring usb = Link("ttyUSB38", WideToUTF8String(balance.GetSlavePathWide()));
    WriteTestFile(fPorts + "/ttyUSB5", "not a line");
    Link("ttyS3", "/dev/null");
    EXPECT_EQ(OSGetSerialPortFolder(), fPorts);
    EXPECT_EQ(OSGetPortNames(), (std::vector<std::wstring>{acm, usb}));

    // A link opens as the line it names, and while it is open no second opening of the line gets it,
    // by that link or by the terminal's own path.
    GSerialDevice line(4800);
    ASSERT_EQ(line.Open(GPortRef(GPortRef::kPortSerial, acm, acm, 0, 0)), 0);
    EXPECT_TRUE(line.IsOpen());
    for (const std::wstring& path : {acm, Wide(gps.GetSlavePath())}) {
        TraceCapture trace;
        GSerialDevice second(4800);
        EXPECT_EQ(second.Open(GPortRef(GPortRef::kPortSerial, path, path, 0, 0)), -1);
        EXPECT_FALSE(second.IsOpen());
        EXPECT_NE(trace.Text().find(L"is in use by another program"), std::wstring::npos);
    }
    line.Close();
    GSerialDevice again(4800);
    EXPECT_EQ(again.Open(GPortRef(GPortRef::kPortSerial, acm, acm, 0, 0)), 0) << "let go at its closing";
    again.Close();

    // The folder set back: the program's own again.
    const std::string mine = OSSetSerialPortFolder(std::string());
    EXPECT_EQ(mine, fPorts);
    EXPECT_NE(OSGetSerialPortFolder(), fPorts);
    OSSetSerialPortFolder(fPorts);
}

TEST_F(SerialConnectMenuThreadTest, AnAdaptersProductNameIsPlainAndBounded) {
    const struct {
        const char* terminal;
        std::string product;
        std::wstring expected;
    } cases[] = {
        {"ttyUSB0", "FT232R USB UART", L"FT232R USB UART"},
        {"ttyUSB1", "", L""},
        {"ttyUSB2", "  Power\x01Meter\x7f \xc3\xa9 ", L"PowerMeter"},
        {"ttyUSB3", std::string(500, 'x'), std::wstring(kMaxProductNameLength, L'x')},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.terminal);
        AddAdapter(c.terminal, c.product);
        EXPECT_EQ(GetUSBSerialProductName(Wide(std::string("/dev/") + c.terminal)), c.expected);
    }
    EXPECT_EQ(GetUSBSerialProductName(L"/dev/ttyACM9"), L"") << "no USB device in sysfs";
    EXPECT_EQ(GetUSBSerialProductName(L"/dev/.."), L"");
}

TEST_F(SerialConnectMenuThreadTest, EachFamilyOffersItsFreePortsAndNotOneTaken) {
    GPSPtyReceiver gps(GPSPtyReceiver::EKind::kNMEA, 50);
    BalancePtyPeer balance;
    WattsUpPtyPeer meter;
    ASSERT_TRUE(gps.IsReady() && balance.IsReady() && meter.IsReady());
    meter.SetReply("#V,R,0;", kMeterVersion);
    const std::wstring acm = Link("ttyACM37", gps.GetSlavePath());
    const std::wstring usbBalance = Link("ttyUSB38", WideToUTF8String(balance.GetSlavePathWide()));
    const std::wstring usbMeter = Link("ttyUSB39", WideToUTF8String(meter.GetSlavePathWide()));
    AddAdapter("ttyUSB38", "FT232R USB UART");
    AddAdapter("ttyUSB39", "FT232R USB UART");

    // The power meter's list asks the new adapters what they hold: one answers as the meter.
    EXPECT_EQ(FamilyPorts(kTypeSourceKDXWattsUp), std::vector<std::wstring>{usbMeter});
    EXPECT_EQ(IdentifyUSBSerialDevice(usbBalance), kUSBSerialBalance);
    EXPECT_EQ(FamilyPorts(kTypeSourceKDXOhausScoutPro), (std::vector<std::wstring>{acm, usbBalance}));
    EXPECT_EQ(FamilyPorts(kTypeSourceKDXGPSGarmin), (std::vector<std::wstring>{acm, usbBalance, usbMeter}));

    // The meter connected: its port is offered by no family.
    StScriptMessageBoxes boxes({-9});
    fBrain.AddOnlineSourceOrCheckForRemoteData(0, kTypeSourceKDXWattsUp);
    ASSERT_EQ(Sources(kTypeSourceKDXWattsUp).size(), 1u);
    EXPECT_TRUE(boxes.Requests().empty());
    EXPECT_TRUE(FamilyPorts(kTypeSourceKDXWattsUp).empty());
    EXPECT_EQ(FamilyPorts(kTypeSourceKDXGPSGarmin), (std::vector<std::wstring>{acm, usbBalance}));

    // A port that appears later is offered at the next listing.
    int master = -1, slave = -1;
    std::string slavePath;
    ASSERT_TRUE(OpenPseudoTerminal(&master, &slave, &slavePath));
    const std::wstring later = Link("ttyACM40", slavePath);
    EXPECT_EQ(FamilyPorts(kTypeSourceKDXGPSGarmin), (std::vector<std::wstring>{acm, later, usbBalance}));
    EXPECT_EQ(FamilyPorts(kTypeSourceKDXOhausScoutPro), (std::vector<std::wstring>{acm, later, usbBalance}));
    close(master);
    close(slave);
}

// A device that answers on the chosen port: the source is made on that port with its sensors, its
// setup window is shown and the port is remembered to be opened at the next start (the power meter's
// USB-serial adapter too: before, the meter alone was left out and did not come back with its
// document).
TEST_F(SerialConnectMenuThreadTest, ADeviceThatAnswersConnectsOnItsPort) {
    GPSPtyReceiver nmea(GPSPtyReceiver::EKind::kNMEA, 50);
    GPSPtyReceiver garmin(GPSPtyReceiver::EKind::kGarmin, 100);
    BalancePtyPeer balance(BalanceAnswer);
    WattsUpPtyPeer meter;
    ASSERT_TRUE(nmea.IsReady() && garmin.IsReady() && balance.IsReady() && meter.IsReady());
    nmea.SetSentences({kGGA, kRMC});
    meter.SetReply("#V,R,0;", kMeterVersion);
    const struct {
        const char* what;
        SFamily family;
        std::wstring port;
    } cases[] = {
        {"NMEA receiver", kGPS, Link("ttyACM37", nmea.GetSlavePath())},
        {"Garmin receiver", kGPS, Link("ttyACM38", garmin.GetSlavePath())},
        {"balance", kBalance, Link("ttyS4", WideToUTF8String(balance.GetSlavePathWide()))},
        {"power meter", kMeter, Link("ttyUSB39", WideToUTF8String(meter.GetSlavePathWide()))},
    };
    RememberUSBSerialDevice(cases[3].port, kUSBSerialPowerMeter);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::vector<std::wstring> offered = FamilyPorts(c.family.type);
        const auto at = std::find(offered.begin(), offered.end(), c.port);
        ASSERT_NE(at, offered.end());
        const size_t before = Sources(c.family.type).size();
        fHost.shownSetupWindows.clear();
        StScriptMessageBoxes boxes({-9});
        fBrain.AddOnlineSourceOrCheckForRemoteData(int32_t(at - offered.begin()), c.family.type);
        EXPECT_TRUE(boxes.Requests().empty());
        GKDXSource* source = SourceAt(WideToUTF8String(c.port));
        ASSERT_NE(source, nullptr);
        EXPECT_EQ(Sources(c.family.type).size(), before + 1);
        EXPECT_EQ(source->GetType(), c.family.type);
        EXPECT_NE(source->GetVersionNumber(), -1.0);
        // Named by its line, as the menus and messages show it.
        EXPECT_NE(source->GetSourceDescription(false).find(c.port), std::wstring::npos)
            << WideToUTF8String(source->GetSourceDescription(false));
        // The balance's sensor comes with the automatic set-up the connection posted.
        const uint32_t id = source->GetID();
        DeliverAllPendingMessages();
        ASSERT_NE(fBrain.GetSourceByID(id), nullptr);
        EXPECT_FALSE(fBrain.GetSensorPtrVector(GKDXBrain::kSensorsAll, id).empty())
            << "its sensors are connected";
        EXPECT_EQ(fHost.shownSetupWindows, std::vector<uint32_t>{id});
        EXPECT_NE(fHost.storedAutoOpen.find(c.port), std::wstring::npos);
    }
}

// The start opens the devices remembered in the order they were remembered: the sources, as the
// Disconnect and Sensor Setup menus list them, stand in that order and not by family, and the list
// for the next start keeps it.
TEST_F(SerialConnectMenuThreadTest, TheStartOpensTheRememberedDevicesInTheirOrder) {
    GPSPtyReceiver receiver(GPSPtyReceiver::EKind::kNMEA, 50);
    BalancePtyPeer balance(BalanceAnswer);
    WattsUpPtyPeer meter;
    ASSERT_TRUE(receiver.IsReady() && balance.IsReady() && meter.IsReady());
    receiver.SetSentences({kGGA, kRMC});
    meter.SetReply("#V,R,0;", kMeterVersion);
    const std::map<int32_t, std::wstring> ports = {
        {kTypeSourceKDXGPSGarmin, Link("ttyACM37", receiver.GetSlavePath())},
        {kTypeSourceKDXOhausScoutPro, Link("ttyS4", WideToUTF8String(balance.GetSlavePathWide()))},
        {kTypeSourceKDXWattsUp, Link("ttyUSB39", WideToUTF8String(meter.GetSlavePathWide()))},
    };
    AddAdapter("ttyUSB39", "FT232R USB UART");
    const std::vector<int32_t> orders[] = {
        {kTypeSourceKDXWattsUp, kTypeSourceKDXGPSGarmin, kTypeSourceKDXOhausScoutPro},
        {kTypeSourceKDXOhausScoutPro, kTypeSourceKDXWattsUp, kTypeSourceKDXGPSGarmin},
    };
    for (const std::vector<int32_t>& order : orders) {
        fHost.autoOpen.clear();
        for (int32_t type : order)
            fHost.autoOpen += GetStdTypeName(type) + L";" + ports.at(type) + L";";
        SCOPED_TRACE(WideToUTF8String(fHost.autoOpen));
        fBrain.InitAndConnect();
        DeliverAllPendingMessages();
        std::vector<int32_t> opened;
        for (const GKDXSource* source : Sources()) {
            EXPECT_NE(source->GetPortType(), GPortRef::kPortOffline);
            opened.push_back(source->GetType());
        }
        EXPECT_EQ(opened, order);
        EXPECT_EQ(WideToUTF8String(fHost.storedAutoOpen), WideToUTF8String(fHost.autoOpen))
            << "the next start opens them in the same order";
        fBrain.DestroyAllSources();
        DeliverAllPendingMessages();
    }
}

// Every way a connection fails asks the family's question once, naming the port, within the
// family's time-out, and no source is left in the brain or the source server.
TEST_F(SerialConnectMenuThreadTest, AFailedConnectionAsksOnceAndLeavesNoSource) {
    const std::string notATerminal = WriteTestFile(fPorts + "/ttyUSB90", "");
    std::set<std::string> described; // the adapters described in the system's folder
    for (const SFamily& family : {kGPS, kBalance, kMeter}) {
        int master = -1, slave = -1;
        std::string silentPath, heldPath;
        ASSERT_TRUE(OpenPseudoTerminal(&master, &slave, &silentPath));
        int heldMaster = -1, heldSlave = -1;
        ASSERT_TRUE(OpenPseudoTerminal(&heldMaster, &heldSlave, &heldPath));
        const int holder = open(heldPath.c_str(), O_RDWR | O_NOCTTY | O_CLOEXEC);
        ASSERT_GE(holder, 0);
        ASSERT_EQ(flock(holder, LOCK_EX | LOCK_NB), 0);
        GPSPtyReceiver garbage(GPSPtyReceiver::EKind::kNMEA, 20);
        ASSERT_TRUE(garbage.IsReady());
        garbage.SetSentences(
            {std::string("\x01\xfe#v,;\x10\x03$GP*ZZ"), "ES\r\n#?,;$GPGGA,,,*00\r\n$GPZZZ\r\n"});
        const std::string prefix = std::string("ttyUSB") + (family.type == kTypeSourceKDXWattsUp ? "7" : "6");
        enum class ERefusal { kNone, kHeld, kNotATerminal };
        const struct {
            const char* what;
            std::string target; // empty: the path is a port name as it stands
            std::string name;
            ERefusal refusal;
            bool adapter; // described as a USB-serial adapter
        } cases[] = {
            {"silent", silentPath, prefix + "1", ERefusal::kNone, false},
            {"garbage", garbage.GetSlavePath(), prefix + "2", ERefusal::kNone, false},
            {"held by another program", heldPath, prefix + "3", ERefusal::kHeld, false},
            // Before, the balance's list left a held adapter out without a word.
            {"a USB-serial adapter held by another program", heldPath, prefix + "4", ERefusal::kHeld, true},
            {"not a terminal", "", notATerminal, ERefusal::kNotATerminal, false},
        };
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(family.name) + ", " + c.what);
            const std::wstring port = c.target.empty() ? Wide(c.name) : Link(c.name, c.target);
            if (c.adapter && described.insert(c.name).second)
                AddAdapter(c.name, "FT232R USB UART");
            // A stale name from elsewhere reaches the menu through the listing responder.
            if (c.target.empty())
                SetPortNamesResponder([port] { return std::vector<std::wstring>{port}; });
            if (family.type == kTypeSourceKDXWattsUp) {
                RememberUSBSerialDevice(port, kUSBSerialPowerMeter);
                fRemembered.push_back(port);
            }
            const std::vector<std::wstring> offered = FamilyPorts(family.type);
            const auto at = std::find(offered.begin(), offered.end(), port);
            ASSERT_NE(at, offered.end());
            StScriptMessageBoxes boxes({-9});
            const auto start = std::chrono::steady_clock::now();
            fBrain.AddOnlineSourceOrCheckForRemoteData(int32_t(at - offered.begin()), family.type);
            const auto took = std::chrono::steady_clock::now() - start;
            EXPECT_LT(took, std::chrono::seconds(12));
            ASSERT_EQ(boxes.Requests().size(), 1u);
            // A port that refused to open is told as the refusal, not as a device that did not answer.
            const std::wstring refusal =
                c.refusal == ERefusal::kNone
                    ? std::wstring()
                    : GSerialPortRefusals::DescribeRefusal(port, c.refusal == ERefusal::kHeld
                                                                     ? GSerialPortRefusals::ECause::kHeld
                                                                     : GSerialPortRefusals::ECause::kRefused);
            EXPECT_EQ(boxes.Requests()[0].message,
                      refusal.empty() ? Message(family, port) : refusal + L" Try again?");
            EXPECT_TRUE(Sources().empty());
            EXPECT_EQ(ServerChildren(), 0u);
            SetPortNamesResponder(nullptr);
            if (!c.target.empty())
                unlink(WideToUTF8String(port).c_str());
        }
        close(holder);
        for (int fd : {master, slave, heldMaster, heldSlave})
            close(fd);
    }
    EXPECT_EQ(Message(kGPS, L"/dev/ttyUSB0"),
              L"No GPS receiver answered on /dev/ttyUSB0. Check that it is switched on and sends NMEA or "
              L"Garmin data. Try again?");
}
