// The devices of the shared libusb list, named by bus and address.
#include "devices/GUSBDevices.h"

#include "devices/standin/SLibusbInfo.h"

#include <libusb.h>

#include <cstdio>
#include <map>

namespace {
const SLibusbInfo* gSharedLibusb = nullptr;
} // namespace

std::vector<std::wstring> GetLibusbDeviceNames(const SLibusbInfo* info, int32_t vendorID, int32_t productID) {
    std::vector<std::wstring> names;
    if (info == nullptr || info->deviceList == nullptr)
        return names;
    for (ssize_t i = 0; i < info->deviceCount; ++i) {
        libusb_device* device = info->deviceList[i];
        libusb_device_descriptor descriptor{};
        if (device == nullptr || libusb_get_device_descriptor(device, &descriptor) != 0)
            continue;
        if (descriptor.idVendor != vendorID || descriptor.idProduct != productID)
            continue;
        char name[32];
        std::snprintf(name, sizeof name, "usb:%03u:%03u", unsigned(libusb_get_bus_number(device)),
                      unsigned(libusb_get_device_address(device)));
        std::wstring wide;
        for (const char* c = name; *c != '\0'; ++c)
            wide.push_back(static_cast<wchar_t>(*c));
        names.push_back(wide);
    }
    return names;
}

void SetSharedLibusbInfo(const SLibusbInfo* info) {
    gSharedLibusb = info;
}

const SLibusbInfo* GetSharedLibusbInfo() {
    return gSharedLibusb;
}

std::vector<std::wstring>& LastKnownUSBDeviceNames(int32_t sourceType) {
    static std::map<int32_t, std::vector<std::wstring>> lists;
    return lists[sourceType];
}
