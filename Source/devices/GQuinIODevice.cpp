// The multi-channel device library's transport.
#include "devices/GQuinIODevice.h"

#include "core/GAppContext.h"
#include "core/GTextUtils_Convert.h"
#include "devices/GPortRef.h"

GQuinIODevice::~GQuinIODevice() {
    Close();
}

int32_t GQuinIODevice::OSOpen(const GPortRef& port) {
    QuinIODeviceHandle device = 0;
    const QuinIOHandle library = GetQuinIOLibraryHandle();
    if (library == 0 ||
        QuinIO_OpenDevice(library, WideToUTF8String(port.GetLocation()).c_str(), &device) != 0 || device == 0)
        return -1;
    fDevice = device;
    return 0;
}

void GQuinIODevice::OSClose() {
    const QuinIODeviceHandle device = fDevice.exchange(0);
    if (device != 0)
        QuinIO_CloseDevice(device);
}

int32_t GQuinIODevice::OSClearIO() {
    const QuinIODeviceHandle device = fDevice;
    return device != 0 && QuinIO_Device_ClearIO(device) == 0 ? 0 : -1;
}

std::wstring GetQuinIOVersionText() {
    uint16_t majorVersion = 0;
    uint16_t minorVersion = 0;
    if (QuinIO_GetDLLVersion(GetQuinIOLibraryHandle(), &majorVersion, &minorVersion) != 0)
        return std::wstring();
    return std::to_wstring(majorVersion) + L"." + std::to_wstring(minorVersion);
}
