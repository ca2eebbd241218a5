#pragma once
// The serial devices of the application-level device tests, each on its own pseudo-terminal for the
// life of the object (its end is the unplug), and a fixture whose serial ports are links in a folder
// of the test's own, a USB-serial adapter described below its own kernel tree where a port needs one.

#include "BalancePtyPeer.h"
#include "GPSPtyReceiver.h"
#include "SerialFamilyPorts.h"
#include "TessaroPtyPeer.h"
#include "TessaroTestDevice.h"
#include "TestSupport.h"
#include "USBSerialAdapterSysfs.h"
#include "WattsUpPtyPeer.h"

#include "collect/brain/GKDXBrain.h"
#include "core/GMessenger.h"
#include "core/GTextUtils_Convert.h"
#include "devices/GFTDISerialDevice.h"
#include "devices/GSerialDevice.h"
#include "devices/GUSBDevices.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <unistd.h>
#include <vector>

namespace serial_test_devices {

inline const char* const kMeterVersion = "#v,-,8,1,64K,1,3,2,10,200812251330,0;";
inline const char* const kGGA = "$GPGGA,123519,4807.038,N,01131.000,E,1,08,0.9,545.4,M,46.9,M,,*47\r\n";
inline const char* const kRMC = "$GPRMC,123519,A,4807.038,N,01131.000,E,022.4,084.4,230394,003.1,W*6A\r\n";

class SDevice {
public:
    virtual ~SDevice() = default;
    virtual bool IsReady() const = 0;
    virtual std::string SlavePath() const = 0;
    // The device falls silent: its line stays, and it answers and sends nothing more.
    virtual void GoSilent() = 0;
};
class SReceiver : public SDevice {
public:
    SReceiver() { fReceiver.SetSentences({kGGA, kRMC}); }
    bool IsReady() const override { return fReceiver.IsReady(); }
    std::string SlavePath() const override { return fReceiver.GetSlavePath(); }
    void GoSilent() override { fReceiver.Hold(true); }

private:
    GPSPtyReceiver fReceiver{GPSPtyReceiver::EKind::kNMEA, 50};
};
// A Scout Pro balance: it refuses ("ES") every line it does not know, a foreign one among them.
inline std::string ScoutProAnswer(const std::string& command) {
    if (command == "V")
        return "SCOUT PRO VER:1.25\r\n";
    if (command == "P")
        return "      5.00 g\r\n";
    return command == "T" ? "OK!\r\n" : "ES\r\n";
}

class SBalance : public SDevice {
public:
    explicit SBalance(BalancePtyPeer::Responder answer = BalanceAnswer) : fBalance(std::move(answer)) {}
    bool IsReady() const override { return fBalance.IsReady(); }
    std::string SlavePath() const override { return fBalance.GetSlavePath(); }
    void GoSilent() override {
        fBalance.SetResponder([](const std::string&) { return std::string(); });
    }
    // The command lines the balance received so far, in order.
    std::vector<std::string> Commands() const { return fBalance.Commands(); }

private:
    BalancePtyPeer fBalance;
};
// The power meter answers its version; a streaming one sends a report every 20 ms from the interval
// command on, as a logging meter sped up.
class SMeter : public SDevice {
public:
    // A meter collected beside other devices reports at its true pace (intervalMS 1000).
    explicit SMeter(bool streaming = false, int32_t intervalMS = 20) {
        fMeter.SetReply("#V,R,0;", kMeterVersion);
        if (streaming)
            fMeter.StreamReports(
                [](size_t n) { return WattsUpPtyPeer::MakeReport(std::to_string(n), "1203", "500", "61"); },
                intervalMS);
    }
    bool IsReady() const override { return fMeter.IsReady(); }
    std::string SlavePath() const override { return WideToUTF8String(fMeter.GetSlavePathWide()); }
    void GoSilent() override {
        fMeter.SetReply("#V,R,0;", "");
        fMeter.StreamReports(nullptr, 1000);
    }

private:
    WattsUpPtyPeer fMeter;
};
// The older multi-channel interface on its serial line: it answers its status (firmware 6.0627,
// device number 4711) and names its probes by their auto-IDs: a temperature probe on channel 1 and a
// voltage probe on channel 2. Each probe reads a steady voltage, live and in the samples a slow run
// stores (1.25 V and 2.5 V, nothing on the other analog channels).
class SInterface : public SDevice {
public:
    SInterface() {
        std::vector<double> status(17, 0.0);
        status[0] = 6.0627;
        status[3] = 8888;
        status[16] = 4711;
        fInterface.Script().SetReply("s{7}\r", TessaroPtyPeer::MakeStatusReply(status));
        fInterface.Script().SetReply("s{80,0}\r", TessaroTestDevice::MakeReplyBlock({10, 3, 0, 0, 0, 0}));
        fInterface.Script().SetChannelReading(1, 1.25);
        fInterface.Script().SetChannelReading(2, 2.5);
        fInterface.SetRunMaker([](uint32_t, uint32_t samples) {
            std::vector<std::vector<uint8_t>> columns;
            for (const double volts : {1.25, 2.5, 0.0, 0.0}) {
                // 12-bit readings of 0 to 5 V in the top of each word.
                const auto reading = static_cast<uint16_t>(volts / 5.0 * 4095.0 + 0.5);
                columns.push_back(TessaroPtyPeer::MakeBigEndianRecord(
                    std::vector<uint16_t>(samples, static_cast<uint16_t>(reading << 4))));
            }
            return columns;
        });
    }
    bool IsReady() const override { return fInterface.IsReady(); }
    std::string SlavePath() const override { return fInterface.GetSlavePath(); }
    void GoSilent() override { fInterface.Script().FallSilent(); }

private:
    TessaroPtyPeer fInterface;
};

// A device of a table of cases: its family, how it is made, its port and the other port it may be
// moved to.
struct SSerialDeviceRow {
    const char* what;
    int32_t type;
    std::function<std::unique_ptr<SDevice>()> make;
    const char* port;
    const char* otherPort;
    bool adapter;             // the port hangs below a USB-serial adapter
    bool temperature = false; // its sensors give a temperature column (the units switch has work)
};

// The serial ports of the test: its own port folder and kernel tree, put back as they were after it.
class SerialPortsTest : public ::testing::Test {
protected:
    explicit SerialPortsTest(const char* prefix) : fPrefix(prefix) {}
    void SetUp() override {
        fPorts = MakeTestFolder(fPrefix + "-ports");
        fSysfs = MakeTestFolder(fPrefix + "-sysfs");
        fPreviousPortFolder = OSSetSerialPortFolder(fPorts);
        fPreviousSysfs = SetUSBSerialSysfsRoot(fSysfs);
        fPreviousResponder = SetPortNamesResponder(nullptr);
    }
    void TearDown() override {
        for (const std::wstring& name : fRemembered)
            RememberUSBSerialDevice(name, kUSBSerialUnknown);
        SetPortNamesResponder(fPreviousResponder);
        SetUSBSerialSysfsRoot(fPreviousSysfs);
        OSSetSerialPortFolder(fPreviousPortFolder);
    }

    // The port of that name in the listed folder: a link to the terminal, below an adapter when asked.
    std::wstring Link(const std::string& name, const std::string& target, bool adapter) {
        namespace fs = std::filesystem;
        const std::string path = fPorts + "/" + name;
        unlink(path.c_str());
        EXPECT_EQ(symlink(target.c_str(), path.c_str()), 0) << path;
        fRemembered.push_back(Wide(path));
        if (adapter && !fs::exists(fs::path(fSysfs) / "class" / "tty" / name))
            DescribeUSBSerialAdapter(fSysfs, name);
        return Wide(path);
    }
    void Unlink(const std::string& name) { unlink((fPorts + "/" + name).c_str()); }
    std::wstring PortPath(const std::string& name) const { return Wide(fPorts + "/" + name); }

    // Connects the family's device on the port from its Connect menu; no question is asked (and, when
    // noWindow is set, no window opened either).
    static void ConnectFromMenu(GKDXBrain& brain, int32_t type, const std::wstring& port,
                                bool noWindow = false) {
        const std::vector<std::wstring> offered = FamilyPorts(type);
        const auto at = std::find(offered.begin(), offered.end(), port);
        ASSERT_NE(at, offered.end()) << WideToUTF8String(port);
        StScriptMessageBoxes boxes({-9});
        std::optional<StScriptDialogs> dialogs;
        if (noWindow)
            dialogs.emplace();
        brain.AddOnlineSourceOrCheckForRemoteData(int32_t(at - offered.begin()), type);
        DeliverAllPendingMessages();
        EXPECT_TRUE(boxes.Requests().empty()) << WideToUTF8String(boxes.Requests().front().message);
        if (dialogs)
            EXPECT_TRUE(dialogs->Names().empty()) << dialogs->Names().front();
    }

    std::string fPrefix;
    std::string fPorts;
    std::string fSysfs;
    std::string fPreviousPortFolder;
    std::string fPreviousSysfs;
    PortNamesResponder fPreviousResponder;
    std::vector<std::wstring> fRemembered;
};

} // namespace serial_test_devices
