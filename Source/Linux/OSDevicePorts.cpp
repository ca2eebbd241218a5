// The ports devices may sit on, as Linux tells them: the maker's bulk-pipe devices from the shared
// libusb list; the serial terminals in /dev or the folder set in its place (a responder may give the
// list instead); no Bluetooth scan; a USB bus that never needs time to settle.
#include "core/GTextUtils_Convert.h"
#include "core/GUtils.h"
#include "devices/GFTDISerialDevice.h"
#include "devices/GSerialDevice.h"
#include "devices/GUSBDevices.h"

#include <cstdlib>
#include <mutex>
#include <string>
#include <sys/stat.h>
#include <utility>

namespace {
constexpr const char* kDefaultPortFolder = "/dev";
// Longer than any folder a test or a user names; a longer value is passed over.
constexpr size_t kMaxFolderLength = 4096;

PortNamesResponder& PortNames() {
    static PortNamesResponder responder;
    return responder;
}

bool IsFolder(const std::string& path) {
    struct stat info {};
    return !path.empty() && stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

// The folder of the start, read once. A test that starts the program may give, beside the ports'
// folder, the kernel's device tree in which its USB-serial adapters are described (DP_SYSFS_ROOT).
std::string StartFolder() {
    static const std::string folder = [] {
        const char* sysfs = std::getenv("DP_SYSFS_ROOT");
        if (sysfs != nullptr && *sysfs != '\0' && std::string(sysfs).size() <= kMaxFolderLength &&
            IsFolder(sysfs)) {
            SetUSBSerialSysfsRoot(sysfs);
            GTRACE(L"The USB-serial adapters are looked up in " + UTF8ToWideString(sysfs) +
                   L" (DP_SYSFS_ROOT) instead of /sys");
        }
        return OSChooseSerialPortFolder(std::getenv("DP_SERIAL_PORT_FOLDER"));
    }();
    return folder;
}

std::mutex gFolderLock;
std::string gFolder; // empty: the start folder

} // namespace

std::string OSChooseSerialPortFolder(const char* value) {
    if (value == nullptr || *value == '\0')
        return kDefaultPortFolder;
    const std::string named(value);
    if (named.size() > kMaxFolderLength || !IsFolder(named)) {
        GTRACE(L"DP_SERIAL_PORT_FOLDER names no folder; the serial ports are listed from /dev");
        return kDefaultPortFolder;
    }
    GTRACE(L"The serial ports are listed from " + UTF8ToWideString(named) +
           L" (DP_SERIAL_PORT_FOLDER) instead of /dev");
    return named;
}

std::string OSSetSerialPortFolder(const std::string& folder) {
    const std::string start = StartFolder();
    std::lock_guard<std::mutex> lock(gFolderLock);
    std::string previous = gFolder.empty() ? start : gFolder;
    gFolder = folder;
    return previous;
}

std::string OSGetSerialPortFolder() {
    const std::string start = StartFolder();
    std::lock_guard<std::mutex> lock(gFolderLock);
    return gFolder.empty() ? start : gFolder;
}

std::vector<std::wstring> OSGetVendorUSBDevices() {
    return GetLibusbDeviceNames(GetSharedLibusbInfo(), kMakerUSBVendorID, 1);
}

std::vector<std::wstring> OSGetPortNames() {
    const PortNamesResponder& responder = PortNames();
    return responder ? responder() : GSerialDevice::ListTerminalPorts(OSGetSerialPortFolder());
}

PortNamesResponder SetPortNamesResponder(PortNamesResponder responder) {
    return std::exchange(PortNames(), std::move(responder));
}

bool OSBluetoothScanAvailable() {
    return false;
}

bool OSUSBDevicesSettling() {
    return false;
}
