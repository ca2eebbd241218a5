// The serial port list the platform gives: a scripted list when a responder is installed, else the
// serial terminals present in /dev or the folder set in its place.
#include "TestSupport.h"
#include "core/GTextUtils_Convert.h"
#include "devices/GSerialDevice.h"
#include "devices/GUSBDevices.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

TEST(DevicePortsTest, TheSerialPortListIsTheResponderOrTheTerminalsPresent) {
    const std::vector<std::wstring> scripted{L"/dev/ttyUSB7"};
    PortNamesResponder previous = SetPortNamesResponder([scripted] { return scripted; });
    EXPECT_EQ(OSGetPortNames(), scripted);
    SetPortNamesResponder(nullptr);
    // Whatever this machine has: only serial names in /dev that open as terminals, bounded.
    const std::vector<std::wstring> present = OSGetPortNames();
    EXPECT_LE(present.size(), size_t(GSerialDevice::kMaxPortNames));
    for (const std::wstring& name : present) {
        const std::string path(name.begin(), name.end());
        SCOPED_TRACE(path);
        EXPECT_TRUE(path.rfind("/dev/ttyS", 0) == 0 || path.rfind("/dev/ttyUSB", 0) == 0 ||
                    path.rfind("/dev/ttyACM", 0) == 0);
        EXPECT_TRUE(GSerialDevice::IsTerminalPath(path));
    }
    EXPECT_EQ(present, GSerialDevice::ListTerminalPorts("/dev"));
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
