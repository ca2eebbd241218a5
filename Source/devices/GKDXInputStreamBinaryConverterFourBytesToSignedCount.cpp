// A signed (two's complement) 32-bit count.
#include "devices/GKDXInputStreamBinaryConverterFourBytesToSignedCount.h"

double GKDXInputStreamBinaryConverterFourBytesToSignedCount::Convert(const uint8_t* bytes) {
    return Decode(bytes);
}
