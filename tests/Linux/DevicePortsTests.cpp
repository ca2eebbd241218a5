// The serial port list the platform gives: a scripted list when a responder is installed, else the
// serial terminals present in /dev.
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
