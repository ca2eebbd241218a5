// A photogate's 32-bit count; with the time flag, seconds in 0.4 us ticks, all bits set (no event)
#include "devices/GKDXInputStreamBinaryConverterFourBytesToPhotogate.h"

#include <limits>

double GKDXInputStreamBinaryConverterFourBytesToPhotogate::Convert(const uint8_t* bytes) {
    const uint32_t count = PtrToUnsignedInt(bytes);
    if (!GetTimeFlag())
        return static_cast<double>(count);
    if (count == 0xFFFFFFFFu)
        return std::numeric_limits<double>::quiet_NaN();
    return static_cast<double>(count) * 0.0000004;
}
