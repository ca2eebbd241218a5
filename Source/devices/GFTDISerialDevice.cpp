// Telling the USB-serial adapters among the serial ports and asking a new one what it holds.
#include "devices/GFTDISerialDevice.h"

#include "core/GTextUtils_Convert.h"
#include "core/GUtils.h"
#include "devices/GPortRef.h"
#include "devices/GSerialPortRefusals.h"

#include <fstream>
#include <mutex>
#include <string>
#include <sys/stat.h>

namespace {

const char* const kProbe = "#V,R,0;\n\r";
const char* const kMeterReply = "#v,-,8,";
// A meter left sending its readings (its program ended without stopping it) answers with them.
const char* const kMeterRecord = "#d,-,";
constexpr int32_t kProbeReads = 7;
constexpr int32_t kProbeReadMS = 100;
// The folders walked up from the terminal's device to its USB device, at most.
constexpr int32_t kMostParents = 16;
constexpr int32_t kMostReplyBytes = 256;

std::mutex gRootLock;
std::string gRoot = "/sys";

std::string Root() {
    std::lock_guard<std::mutex> lock(gRootLock);
    return gRoot;
}

// The first line of a small sysfs file; empty when there is none.
std::string ReadFirstLine(const std::string& path) {
    std::ifstream in(path);
    std::string line;
    if (!in || !std::getline(in, line))
        return std::string();
    while (!line.empty() && (line.back() == '\n' || line.back() == '\r' || line.back() == ' '))
        line.pop_back();
    return line;
}

bool IsDirectory(const std::string& path) {
    struct stat info {};
    return stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

} // namespace

std::string SetUSBSerialSysfsRoot(const std::string& root) {
    std::lock_guard<std::mutex> lock(gRootLock);
    std::string previous = gRoot;
    gRoot = root.empty() ? std::string("/sys") : root;
    return previous;
}

std::string GetUSBSerialSysfsRoot() {
    return Root();
}

namespace {

// The USB device folder above the terminal the port name's last part names; empty when there is none.
std::string USBDeviceFolderOf(const std::wstring& portName) {
    const std::string path = WideToUTF8String(portName);
    const size_t slash = path.find_last_of('/');
    const std::string terminal = slash == std::string::npos ? path : path.substr(slash + 1);
    if (terminal.empty() || terminal == "." || terminal == "..")
        return std::string();
    // The terminal's device folder and its parents; the first that names a USB vendor is the one.
    std::string folder = Root() + "/class/tty/" + terminal + "/device";
    if (!IsDirectory(folder))
        return std::string();
    for (int32_t level = 0; level < kMostParents; ++level) {
        if (!ReadFirstLine(folder + "/idVendor").empty())
            return folder;
        folder += "/..";
        if (!IsDirectory(folder))
            return std::string();
    }
    return std::string();
}

} // namespace

bool IsUSBSerialAdapterPort(const std::wstring& portName) {
    const std::string folder = USBDeviceFolderOf(portName);
    return !folder.empty() && ReadFirstLine(folder + "/idVendor") == "0403" &&
           ReadFirstLine(folder + "/idProduct") == "6001";
}

std::wstring GetUSBSerialProductName(const std::wstring& portName) {
    const std::string folder = USBDeviceFolderOf(portName);
    if (folder.empty())
        return std::wstring();
    // The device's own text: kept only where it is plain, and bounded.
    std::string product = ReadFirstLine(folder + "/product");
    if (product.size() > kMaxProductNameLength)
        product.resize(kMaxProductNameLength);
    std::wstring name;
    for (const char c : product)
        if (c >= 0x20 && c < 0x7f)
            name.push_back(static_cast<wchar_t>(c));
    while (!name.empty() && name.back() == L' ')
        name.pop_back();
    while (!name.empty() && name.front() == L' ')
        name.erase(name.begin());
    return name;
}

std::wstring GetSerialPortText(const std::wstring& portName) {
    if (portName.empty() || portName[0] != L'/')
        return portName;
    const std::wstring product = GetUSBSerialProductName(portName);
    return product.empty() ? portName : portName + L" (" + product + L")";
}

int32_t ProbeUSBSerialAdapter(const std::wstring& portName) {
    GFTDISerialDevice device(GFTDISerialDevice::kPowerMeterBaudRate);
    const GPortRef port(GPortRef::kPortUSB, portName, portName, GPortRef::kFTDIVendorID,
                        GPortRef::kFTDISerialProductID);
    // The line's refusal is told once by the opening, which notes it for the wait before the next try.
    const GSerialPortRefusals::StToldOnce toldOnce;
    if (device.Open(port) != 0 || !device.IsOpen())
        return kUSBSerialUnknown;
    device.ClearIO();
    const std::string probe = kProbe;
    int32_t count = static_cast<int32_t>(probe.size());
    std::string reply;
    auto isMeter = [&reply] {
        return reply.find(kMeterReply) != std::string::npos || reply.find(kMeterRecord) != std::string::npos;
    };
    if (device.Write(reinterpret_cast<const uint8_t*>(probe.data()), &count) == 0) {
        // Up to kMostReplyBytes: the version reply, or the readings of a meter that sends them still.
        for (int32_t read = 0; read < kProbeReads && !isMeter() && reply.size() < size_t(kMostReplyBytes);
             ++read) {
            uint8_t buffer[kMostReplyBytes];
            int32_t got = static_cast<int32_t>(size_t(kMostReplyBytes) - reply.size());
            if (device.Read(buffer, &got, kMostReplyBytes, kProbeReadMS) != 0)
                break;
            reply.append(reinterpret_cast<const char*>(buffer), static_cast<size_t>(got));
        }
    }
    device.Close();
    const int32_t kind = isMeter() ? kUSBSerialPowerMeter : kUSBSerialBalance;
    RememberUSBSerialDevice(portName, kind);
    return kind;
}

void PollUSBSerialAdapters(const std::vector<std::wstring>& portNames) {
    for (const std::wstring& name : portNames)
        if (IdentifyUSBSerialDevice(name) == kUSBSerialUnknown && IsUSBSerialAdapterPort(name) &&
            !GSerialPortRefusals::IsWaitingForRetry(name))
            ProbeUSBSerialAdapter(name);
}
