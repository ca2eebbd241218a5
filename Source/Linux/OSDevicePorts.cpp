// The ports devices may sit on, as Linux tells them: the maker's bulk-pipe devices from the shared
// libusb list; no serial port listing yet (a responder may give one); no Bluetooth scan; a USB bus
// that never needs time to settle.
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
    return responder ? responder() : std::vector<std::wstring>();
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
