// A signed 32-bit time in 0.1 ms ticks, as seconds.
#include "devices/GKDXInputStreamBinaryConverterFourBytesToTime.h"

double GKDXInputStreamBinaryConverterFourBytesToTime::Convert(const uint8_t* bytes) {
    return static_cast<double>(PtrToInteger(bytes)) / 10000.0;
}
