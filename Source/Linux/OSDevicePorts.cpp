// The ports devices may sit on, as Linux tells them: the maker's bulk-pipe devices from the shared
// libusb list; the serial terminals in /dev (a responder may give the list instead); no Bluetooth
// scan; a USB bus that never needs time to settle.
#include "devices/GSerialDevice.h"
#include "devices/GUSBDevices.h"

#include <utility>

namespace {
PortNamesResponder& PortNames() {
    static PortNamesResponder responder;
    return responder;
}
} // namespace

std::vector<std::wstring> OSGetVendorUSBDevices() {
    return GetLibusbDeviceNames(GetSharedLibusbInfo(), kMakerUSBVendorID, 1);
}

std::vector<std::wstring> OSGetPortNames() {
    const PortNamesResponder& responder = PortNames();
    return responder ? responder() : GSerialDevice::ListTerminalPorts("/dev");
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
