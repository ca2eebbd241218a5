#include "devices/standin/ZedIO.h"

namespace {
constexpr uint16_t kVersionMajor = 2;
constexpr uint16_t kVersionMinor = 10;
} // namespace

int32_t ZedIO_GetDLLVersion(uint16_t* majorVersion, uint16_t* minorVersion) {
    if (!majorVersion || !minorVersion)
        return -1;
    *majorVersion = kVersionMajor;
    *minorVersion = kVersionMinor;
    return 0;
}
