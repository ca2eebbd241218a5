// A signed 32-bit time in 0.1 ms ticks, as seconds.
#include "devices/GKDXInputStreamBinaryConverterFourBytesToTime.h"

double GKDXInputStreamBinaryConverterFourBytesToTime::Convert(const uint8_t* bytes) {
    return Decode(bytes);
}
