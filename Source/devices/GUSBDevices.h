#pragma once
// The USB devices on the program's shared libusb list (SLibusbInfo), and what the platform tells of
// the ports devices may sit on: the USB bulk-pipe devices of the maker, the serial ports, Bluetooth
// scanning and whether the USB bus is still settling after a wake-up.
//
// GUI thread only.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

struct SLibusbInfo;

// The maker's USB vendor id.
constexpr int32_t kMakerUSBVendorID = 0x2F1D;

// The devices of the list with the vendor and product id, named by bus and device address
// ("usb:001:004"), in list order; empty without a list.
std::vector<std::wstring> GetLibusbDeviceNames(const SLibusbInfo* info, int32_t vendorID, int32_t productID);

// The libusb block the main window keeps (not owned; null forgets it).
void SetSharedLibusbInfo(const SLibusbInfo* info);
const SLibusbInfo* GetSharedLibusbInfo();

// The device names of a USB family (by source type) last known to be plugged in, which the USB poll
// compares with the devices present and the start-up connection refreshes.
std::vector<std::wstring>& LastKnownUSBDeviceNames(int32_t sourceType);

// ---- The platform (Source/Linux).
// The maker's bulk-pipe devices (product 1, the older multi-channel interface) on the shared list.
std::vector<std::wstring> OSGetVendorUSBDevices();
// The serial ports present, as paths: the terminals among /dev/ttyS*, ttyUSB* and ttyACM* (at most
// 64), unless a responder gives the list (tests script it).
std::vector<std::wstring> OSGetPortNames();
using PortNamesResponder = std::function<std::vector<std::wstring>()>;
// Installs the responder behind OSGetPortNames (empty: none) and returns the one it replaces.
PortNamesResponder SetPortNamesResponder(PortNamesResponder responder);
// Whether the platform can scan for Bluetooth devices (never on Linux).
bool OSBluetoothScanAvailable();
// Whether USB devices are still appearing after a wake-up (never on Linux: hot plug reports them).
bool OSUSBDevicesSettling();
