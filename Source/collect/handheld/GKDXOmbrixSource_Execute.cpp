// The handheld unit's command lines.
#include "collect/handheld/GKDXOmbrixSource.h"

#include "core/GTextUtils_Convert.h"
#include "devices/standin/QuinIO_Commands.h"

#include <algorithm>
#include <string>
#include <vector>

bool GKDXOmbrixSource::OXExecute(const std::wstring& command, const std::wstring& arguments,
                                 int32_t* exitCode, std::wstring* output, bool reportTrouble, bool searchPath,
                                 int32_t timeoutMS) {
    if (exitCode == nullptr || output == nullptr)
        return false;
    output->clear();
    const QuinIODeviceHandle device = GetDeviceHandle();
    if (device == 0)
        return false;
    std::vector<char> buffer(kMaxCommandOutputBytes);
    int32_t length = 0;
    int32_t code = 0;
    int32_t result = QuinIO_Device_ExecuteCommand(
        device, WideToUTF8String(command).c_str(), WideToUTF8String(arguments).c_str(), searchPath ? 1 : 0,
        timeoutMS, &code, buffer.data(), static_cast<int32_t>(buffer.size()), &length);
    if (reportTrouble)
        result = Checked(result, "OXExecute");
    if (result != 0)
        return false;
    // The device reports the whole length; only what the buffer holds was written.
    const size_t received = static_cast<size_t>(std::clamp<int32_t>(length, 0, kMaxCommandOutputBytes));
    *output = UTF8ToWideString(std::string(buffer.data(), received));
    *exitCode = code;
    return true;
}
