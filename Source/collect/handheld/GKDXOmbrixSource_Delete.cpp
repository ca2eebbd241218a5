// Deleting a file of the handheld unit.
#include "collect/handheld/GKDXOmbrixSource.h"

#include "devices/standin/QuinIO_Commands.h"

#include <string>

bool GKDXOmbrixSource::OXDeleteFile(const std::wstring& path) {
    const QuinIODeviceHandle device = GetDeviceHandle();
    std::string devicePath;
    if (device == 0 || !ToDevicePath(path, devicePath))
        return false;
    return Checked(QuinIO_Device_DeleteFile(device, devicePath.c_str()), "OXDeleteFile") == 0;
}
