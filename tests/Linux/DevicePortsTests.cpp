// The serial port list the platform gives: a scripted list when a responder is installed, else the
// serial terminals present in /dev or the folder set in its place (in tests, always a folder of their
// own).
#include "TestSupport.h"
#include "core/GTextUtils_Convert.h"
#include "devices/GSerialDevice.h"
#include "devices/GUSBDevices.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fcntl.h>
#include <string>
#include <unistd.h>
#include <vector>

TEST(DevicePortsTest, TheSerialPortListIsTheResponderOrTheTerminalsOfItsFolder) {
    const std::vector<std::wstring> scripted{L"/dev/ttyUSB7"};
    PortNamesResponder previous = SetPortNamesResponder([scripted] { return scripted; });
    EXPECT_EQ(OSGetPortNames(), scripted);
    SetPortNamesResponder(nullptr);
    // The terminals of the folder the list is read from (the test's own, never the machine's /dev): a
    // pseudo-terminal under a port's name is listed; a file under a port's name and the terminal under
    // another name are not.
    const std::string folder = MakeTestFolder("listed-ports");
    const int master = posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
    ASSERT_GE(master, 0);
    ASSERT_EQ(grantpt(master), 0);
    ASSERT_EQ(unlockpt(master), 0);
    const std::string slave = ptsname(master);
    ASSERT_EQ(symlink(slave.c_str(), (folder + "/ttyUSB3").c_str()), 0);
    ASSERT_EQ(symlink(slave.c_str(), (folder + "/modem0").c_str()), 0);
    WriteTestFile(folder + "/ttyS1", "");
    const std::string previousFolder = OSSetSerialPortFolder(folder);
    const std::vector<std::wstring> present = OSGetPortNames();
    EXPECT_EQ(present, std::vector<std::wstring>{Wide(folder + "/ttyUSB3")});
    EXPECT_EQ(present, GSerialDevice::ListTerminalPorts(folder));
    EXPECT_TRUE(GSerialDevice::IsTerminalPath(folder + "/ttyUSB3"));
    OSSetSerialPortFolder(previousFolder);
    close(master);
    SetPortNamesResponder(previous);
}

// The start-up folder of the serial ports: the variable's folder when it is one, else /dev, and a
// trace line says which whenever the variable is set.
TEST(DevicePortsTest, TheStartFolderIsTheVariablesFolderWhenItIsOne) {
    const std::string folder = MakeTestFolder("port-folder");
    const std::string file = WriteTestFile(folder + "/ttyUSB0", "");
    const struct {
        const char* what;
        const char* value;
        std::string expected;
        const wchar_t* traced; // null: nothing traced
    } cases[] = {
        {"unset", nullptr, "/dev", nullptr},
        {"empty", "", "/dev", nullptr},
        {"a folder", folder.c_str(), folder, L"listed from"},
        {"missing", "/nonexistent/ports", "/dev", L"names no folder"},
        {"a file", file.c_str(), "/dev", L"names no folder"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TraceCapture trace;
        EXPECT_EQ(OSChooseSerialPortFolder(c.value), c.expected);
        if (c.traced == nullptr)
            EXPECT_TRUE(trace.Text().empty());
        else
            EXPECT_NE(trace.Text().find(c.traced), std::wstring::npos) << WideToUTF8String(trace.Text());
    }
    // A folder set in its place lists the ports, and setting none gives the start folder back.
    const std::string start = OSGetSerialPortFolder();
    EXPECT_EQ(OSSetSerialPortFolder(folder), start);
    EXPECT_EQ(OSGetSerialPortFolder(), folder);
    EXPECT_EQ(OSSetSerialPortFolder(std::string()), folder);
    EXPECT_EQ(OSGetSerialPortFolder(), start);
}
