// Port texts from outside: any bytes, decoded as UTF-8, read as a port. A text that reads writes back
// a text that reads to the same port.
#include "FuzzSupport.h"

#include "core/GTextUtils_Convert.h"
#include "devices/GPortRef.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzSetUpOnce();
    FuzzAbortOnFailedAssertions();
    const std::wstring text = UTF8ToWideString(std::string(reinterpret_cast<const char*>(data), size));
    GPortRef port(GPortRef::kPortUSB, L"before", L"before", 1, 2);
    if (!port.SetFromText(text)) {
        if (port != GPortRef())
            std::abort(); // an unreadable text leaves the port offline
        return 0;
    }
    GPortRef again;
    if (!again.SetFromText(port.GetAsText()) || again != port || again.GetAsText() != port.GetAsText())
        std::abort();
    return 0;
}
