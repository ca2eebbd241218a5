// What the connection of devices reads from outside: the auto-open preference, read as bounded pairs
// of fields, and a device's firmware version text, a finite number of at least 0 or none (-1).
#include "FuzzSupport.h"

#include "collect/brain/GKDXBrain.h"
#include "collect/usblink/GKDXZandleSource.h"
#include "core/GTextUtils_Convert.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzSetUpOnce();
    FuzzAbortOnFailedAssertions();
    const std::wstring text = UTF8ToWideString(std::string(reinterpret_cast<const char*>(data), size));
    const auto pairs = GKDXBrain::ParseAutoOpenPortNames(text);
    if (pairs.size() > GKDXBrain::kMaxAutoOpenPairs)
        std::abort();
    for (const auto& [type, location] : pairs)
        if (type.size() > GKDXBrain::kMaxAutoOpenFieldLength ||
            location.size() > GKDXBrain::kMaxAutoOpenFieldLength || type.find(L';') != std::wstring::npos ||
            location.find(L';') != std::wstring::npos)
            std::abort();
    const double version = ParseFirmwareVersion(text);
    if (version != -1.0 && !(std::isfinite(version) && version >= 0.0))
        std::abort();
    return 0;
}
