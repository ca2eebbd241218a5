// The USB-serial adapters among the serial ports: an adapter is a terminal below a USB device
// 0403:6001 in sysfs (a tree of the test's own); a newly plugged one is asked once whether it holds
// the power meter, and the balance's connect menu offers it by what it holds; the menus have it
// asked on a worker of its own.
#include "BalancePtyPeer.h"
#include "CatalogueSensor.h"
#include "TestSupport.h"
#include "support/TestApplication.h"

#include "collect/balance/GKDXOhausScoutProSource.h"
#include "collect/brain/GKDXBrain.h"
#include "collect/framework/GOffThreadExchange.h"
#include "core/GMessenger.h"
#include "core/GObjectTypes.h"
#include "devices/GFTDISerialDevice.h"
#include "devices/GPortRef.h"
#include "devices/GUSBDevices.h"
#include "support/LongWorkTestSupport.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

namespace {

namespace fs = std::filesystem;

class BalanceAdapterThreadTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(LoadTextsAndCatalogue());
        char pattern[] = "/tmp/dp-balance-sysfs-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        fRoot = pattern;
        fPrevious = SetUSBSerialSysfsRoot(fRoot);
    }
    void TearDown() override {
        SetUSBSerialSysfsRoot(fPrevious);
        SetPortNamesResponder(nullptr);
        for (const std::wstring& name : fRemembered)
            RememberUSBSerialDevice(name, kUSBSerialUnknown);
        std::error_code ignored;
        fs::remove_all(fRoot, ignored);
        DeleteAllPendingMessages();
    }
    // A terminal in the test's sysfs whose device hangs two levels below a USB device of the ids
    // (empty vendor: no USB device above it).
    void AddTerminal(const std::string& name, const std::string& vendor, const std::string& product) {
        const fs::path usb = fs::path(fRoot) / "devices" / name / "usb1-1";
        const fs::path device = usb / "1-1:1.0" / "port";
        fs::create_directories(device);
        if (!vendor.empty()) {
            std::ofstream(usb / "idVendor") << vendor << "\n";
            std::ofstream(usb / "idProduct") << product << "\n";
        }
        const fs::path tty = fs::path(fRoot) / "class" / "tty" / name;
        fs::create_directories(tty);
        fs::create_directory_symlink(device, tty / "device");
    }
    static std::string LastPart(const std::wstring& path) {
        const std::string narrow(path.begin(), path.end());
        return narrow.substr(narrow.find_last_of('/') + 1);
    }

    std::string fRoot;
    std::string fPrevious;
    std::vector<std::wstring> fRemembered;
    TestApplication fApp;
    GStdObject fDocument{kTypeDocument, &fApp};
    GKDXBrain fBrain{&fApp};
};

} // namespace

TEST_F(BalanceAdapterThreadTest, AnAdapterIsATerminalBelowTheUSBDevice) {
    AddTerminal("ttyUSB0", "0403", "6001");
    AddTerminal("ttyUSB1", "0403", "6015");
    AddTerminal("ttyACM0", "2f1d", "0001");
    AddTerminal("ttyS0", "", "");
    EXPECT_TRUE(IsUSBSerialAdapterPort(L"/dev/ttyUSB0"));
    EXPECT_FALSE(IsUSBSerialAdapterPort(L"/dev/ttyUSB1")) << "another product of the maker";
    EXPECT_FALSE(IsUSBSerialAdapterPort(L"/dev/ttyACM0"));
    EXPECT_FALSE(IsUSBSerialAdapterPort(L"/dev/ttyS0")) << "no USB device above it";
    EXPECT_FALSE(IsUSBSerialAdapterPort(L"/dev/ttyUSB9")) << "not in sysfs";
    EXPECT_FALSE(IsUSBSerialAdapterPort(L"/dev/.."));
    EXPECT_FALSE(IsUSBSerialAdapterPort(L""));
}

TEST_F(BalanceAdapterThreadTest, ANewAdapterIsAskedOnceAndOfferedByWhatItHolds) {
    BalancePtyPeer meter;
    BalancePtyPeer balance;
    BalancePtyPeer port;
    ASSERT_TRUE(meter.IsReady() && balance.IsReady() && port.IsReady());
    meter.AnswerBytes("#V,R,0;\n\r", "#v,-,8,1,2,3,4,5,6,7;\r\n");
    AddTerminal(LastPart(meter.GetSlavePathWide()), "0403", "6001");
    AddTerminal(LastPart(balance.GetSlavePathWide()), "0403", "6001");
    fRemembered = {meter.GetSlavePathWide(), balance.GetSlavePathWide(), port.GetSlavePathWide()};
    const std::vector<std::wstring> names = fRemembered;
    SetPortNamesResponder([names] { return names; });

    std::vector<std::wstring> offered;
    std::vector<int32_t> kinds;
    GKDXOhausScoutProSource::GetUnusedPorts(&offered, &kinds);
    EXPECT_EQ(offered, (std::vector<std::wstring>{port.GetSlavePathWide(), balance.GetSlavePathWide()}));
    EXPECT_EQ(kinds, (std::vector<int32_t>{1, 7}));
    EXPECT_EQ(IdentifyUSBSerialDevice(meter.GetSlavePathWide()), kUSBSerialPowerMeter);
    EXPECT_EQ(IdentifyUSBSerialDevice(balance.GetSlavePathWide()), kUSBSerialBalance);
    EXPECT_EQ(meter.Commands(), std::vector<std::string>{"#V,R,0;\n\r"});
    EXPECT_TRUE(port.Commands().empty()) << "a plain serial port is never asked";

    // Known adapters are not asked again.
    GKDXOhausScoutProSource::GetUnusedPorts(&offered, &kinds);
    EXPECT_EQ(meter.Commands().size(), 1u);
    EXPECT_EQ(kinds, (std::vector<int32_t>{1, 7}));
}

// A meter that a program left sending its readings answers the question with a reading: it is still
// the meter, not a balance (before, it was offered under Balance and not under Power Meter).
TEST_F(BalanceAdapterThreadTest, AMeterStillSendingItsReadingsIsTheMeter) {
    BalancePtyPeer meter;
    ASSERT_TRUE(meter.IsReady());
    meter.AnswerBytes("#V,R,0;\n\r",
                      "1203,513,0,0;\r\n#d,-,18,761,1203,513,0,0,0,0,0,0,0,0,0,0,0,0,0,0,811;\r\n");
    AddTerminal(LastPart(meter.GetSlavePathWide()), "0403", "6001");
    fRemembered = {meter.GetSlavePathWide()};
    const std::vector<std::wstring> names = fRemembered;
    SetPortNamesResponder([names] { return names; });
    std::vector<std::wstring> offered;
    std::vector<int32_t> kinds;
    GKDXOhausScoutProSource::GetUnusedPorts(&offered, &kinds);
    EXPECT_TRUE(offered.empty());
    EXPECT_EQ(IdentifyUSBSerialDevice(meter.GetSlavePathWide()), kUSBSerialPowerMeter);
}

// The menus list the ports without waiting: a new adapter is asked on the probe's own worker, offered
// as nothing until its kind is known, and the ended call comes once it is. A listing that does wait
// (a connect command's) meanwhile takes the probe's answer; the adapter is not asked a second time.
TEST_F(BalanceAdapterThreadTest, TheMenusAskANewAdapterAsideAndAListingThatWaitsAsksItNoSecondTime) {
    BalancePtyPeer silent;
    ASSERT_TRUE(silent.IsReady());
    // The question is heard and answered with nothing: the probe takes its whole time.
    silent.AnswerBytes("#V,R,0;\n\r", "");
    const std::wstring adapter = silent.GetSlavePathWide();
    AddTerminal(LastPart(adapter), "0403", "6001");
    fRemembered = {adapter};
    const std::vector<std::wstring> names = fRemembered;
    SetPortNamesResponder([names] { return names; });

    std::atomic<int> ended{0};
    std::vector<std::wstring> offered;
    std::vector<int32_t> kinds;
    const StThreadOwnTimer timer;
    {
        GOffThreadExchange::StAdapterProbeAside aside([&ended] { ++ended; });
        GKDXOhausScoutProSource::GetUnusedPorts(&offered, &kinds);
    }
    const int64_t listedMS = timer.ElapsedMS();
    EXPECT_LT(listedMS, 200) << "the menus' listing waited for nothing";
    EXPECT_TRUE(offered.empty()) << "not offered as a plain port while it is asked";
    EXPECT_TRUE(GOffThreadExchange::IsUSBSerialAdapterBeingAsked(adapter));
    EXPECT_EQ(IdentifyUSBSerialDevice(adapter), kUSBSerialUnknown);

    GKDXOhausScoutProSource::GetUnusedPorts(&offered, &kinds);
    EXPECT_EQ(offered, std::vector<std::wstring>{adapter});
    EXPECT_EQ(kinds, std::vector<int32_t>{7});
    EXPECT_FALSE(GOffThreadExchange::IsUSBSerialAdapterBeingAsked(adapter));
    EXPECT_EQ(silent.Commands(), std::vector<std::string>{"#V,R,0;\n\r"}) << "asked once";
    for (int wait = 0; wait < 200 && ended == 0; ++wait)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_EQ(ended, 1);
}
