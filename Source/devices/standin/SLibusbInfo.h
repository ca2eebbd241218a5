#pragma once
// The program's libusb context and device list, shared by address between the main window, which
// fills and refreshes it, the two device libraries and the USB bulk-pipe transport, which read it.
// Hot-plug refreshes replace the list inside the block. GUI thread only.

#include <sys/types.h>

struct libusb_context;
struct libusb_device;

struct SLibusbInfo {
    libusb_context* context = nullptr;
    libusb_device** deviceList = nullptr;
    ssize_t deviceCount = 0;
};
