// A 12-bit reading (the top 12 bits of two bytes) as -10 to +10 V.
#include "devices/GKDXInputStreamBinaryConverterTwoBytesTo10Voltage.h"

double GKDXInputStreamBinaryConverterTwoBytesTo10Voltage::Convert(const uint8_t* bytes) {
    return Decode(bytes);
}
