// The USB interface's bulk pipe: finding it on the shared libusb list, claiming it, the listener
// thread and writes.
#include "devices/GUSBTessaroDevice.h"

#include "core/GTextUtils_Convert.h"
#include "core/GUtils.h"
#include "devices/GPortRef.h"
#include "devices/GUSBDevices.h"
#include "devices/standin/SLibusbInfo.h"

#include <libusb.h>

#include <cstdio>

namespace {
// The listener's bulk read waits this long, so that Close never waits longer for it to end.
constexpr unsigned int kListenTimeoutMS = 50;

// The device on the list whose name ("usb:BBB:AAA") is the name, when it is the interface.
libusb_device* FindInterface(const SLibusbInfo* info, const std::string& name) {
    if (info == nullptr || info->deviceList == nullptr)
        return nullptr;
    for (ssize_t i = 0; i < info->deviceCount; ++i) {
        libusb_device* device = info->deviceList[i];
        libusb_device_descriptor descriptor{};
        if (device == nullptr || libusb_get_device_descriptor(device, &descriptor) != 0)
            continue;
        if (descriptor.idVendor != kMakerUSBVendorID ||
            descriptor.idProduct != GUSBTessaroDevice::kTessaroUSBProductID)
            continue;
        char own[32];
        std::snprintf(own, sizeof own, "usb:%03u:%03u", unsigned(libusb_get_bus_number(device)),
                      unsigned(libusb_get_device_address(device)));
        if (name == own)
            return device;
    }
    return nullptr;
}

// The first interface with a bulk-in and a bulk-out endpoint; false when there is none.
bool FindBulkPipe(libusb_device* device, int* interfaceNumber, unsigned char* in, unsigned char* out) {
    libusb_config_descriptor* config = nullptr;
    if (libusb_get_active_config_descriptor(device, &config) != 0 || config == nullptr)
        return false;
    bool found = false;
    for (uint8_t i = 0; i < config->bNumInterfaces && !found; ++i) {
        const libusb_interface& choice = config->interface[i];
        if (choice.num_altsetting < 1)
            continue;
        const libusb_interface_descriptor& setting = choice.altsetting[0];
        *in = *out = 0;
        for (uint8_t e = 0; e < setting.bNumEndpoints; ++e) {
            const libusb_endpoint_descriptor& endpoint = setting.endpoint[e];
            if ((endpoint.bmAttributes & LIBUSB_TRANSFER_TYPE_MASK) != LIBUSB_TRANSFER_TYPE_BULK)
                continue;
            if ((endpoint.bEndpointAddress & LIBUSB_ENDPOINT_DIR_MASK) == LIBUSB_ENDPOINT_IN)
                *in = *in != 0 ? *in : endpoint.bEndpointAddress;
            else
                *out = *out != 0 ? *out : endpoint.bEndpointAddress;
        }
        if (*in != 0 && *out != 0) {
            *interfaceNumber = setting.bInterfaceNumber;
            found = true;
        }
    }
    libusb_free_config_descriptor(config);
    return found;
}
} // namespace

GUSBTessaroDevice::GUSBTessaroDevice() = default;

GUSBTessaroDevice::~GUSBTessaroDevice() {
    Close();
}

int32_t GUSBTessaroDevice::OSOpen(const GPortRef& port) {
    libusb_device* device = FindInterface(GetSharedLibusbInfo(), WideToUTF8String(port.GetLocation()));
    if (device == nullptr) {
        GTRACE(L"USB interface not on the device list: " + port.GetLocation());
        return -1;
    }
    int interfaceNumber = 0;
    unsigned char in = 0, out = 0;
    if (!FindBulkPipe(device, &interfaceNumber, &in, &out)) {
        GTRACE(L"USB interface without a bulk pipe: " + port.GetLocation());
        return -1;
    }
    libusb_device_handle* handle = nullptr;
    if (libusb_open(device, &handle) != 0 || handle == nullptr) {
        GTRACE(L"USB interface does not open: " + port.GetLocation());
        return -1;
    }
    libusb_set_auto_detach_kernel_driver(handle, 1);
    if (libusb_claim_interface(handle, interfaceNumber) != 0) {
        GTRACE(L"USB interface is claimed elsewhere: " + port.GetLocation());
        libusb_close(handle);
        return -1;
    }
    fHandle = handle;
    fInterface = interfaceNumber;
    fEndpointIn = in;
    fEndpointOut = out;
    fLost = false;
    {
        std::lock_guard<std::mutex> lock(fReceiveLock);
        fReceive.clear();
    }
    fListening = true;
    fListener = std::thread([this] { Listen(); });
    return 0;
}

void GUSBTessaroDevice::OSClose() {
    fListening = false;
    if (fListener.joinable())
        fListener.join();
    if (fHandle != nullptr) {
        libusb_release_interface(fHandle, fInterface);
        libusb_close(fHandle);
    }
    fHandle = nullptr;
    fReceived.notify_all();
}

int32_t GUSBTessaroDevice::OSWrite(const uint8_t* bytes, int32_t count) {
    if (fHandle == nullptr || fLost)
        return -1;
    int32_t written = 0;
    while (written < count) {
        int sent = 0;
        const int result =
            libusb_bulk_transfer(fHandle, fEndpointOut, const_cast<unsigned char*>(bytes + written),
                                 count - written, &sent, static_cast<unsigned int>(GetReadTimeout()));
        written += std::max(sent, 0);
        if (result != 0 && written < count) {
            GTRACE(L"USB write failed");
            if (result == LIBUSB_ERROR_NO_DEVICE)
                fLost = true;
            return -1;
        }
    }
    return 0;
}

void GUSBTessaroDevice::Listen() {
    uint8_t packet[kPacketBytes];
    while (fListening) {
        int got = 0;
        const int result =
            libusb_bulk_transfer(fHandle, fEndpointIn, packet, kPacketBytes, &got, kListenTimeoutMS);
        if (got > 0)
            ReceivePacket(packet, static_cast<size_t>(std::min(got, static_cast<int>(kPacketBytes))));
        if (result == 0 || result == LIBUSB_ERROR_TIMEOUT || result == LIBUSB_ERROR_INTERRUPTED)
            continue;
        // Unplugged or broken: readers are told once the buffer is empty.
        GTRACE(L"USB interface stopped answering");
        {
            std::lock_guard<std::mutex> lock(fReceiveLock);
            fLost = true;
        }
        fReceived.notify_all();
        return;
    }
}
