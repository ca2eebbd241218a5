// An unsigned 32-bit count.
#include "devices/GKDXInputStreamBinaryConverterFourBytesToUnsignedCount.h"

// Widens the count to double without loss: 0xFFFFFFFF gives 4294967295.0.
double GKDXInputStreamBinaryConverterFourBytesToUnsignedCount::Convert(const uint8_t* bytes) {
    return Decode(bytes);
}
