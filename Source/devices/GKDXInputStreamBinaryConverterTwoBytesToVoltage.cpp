// A 12-bit reading (the top 12 bits of two bytes) as 0 to 5 V.
#include "devices/GKDXInputStreamBinaryConverterTwoBytesToVoltage.h"

double GKDXInputStreamBinaryConverterTwoBytesToVoltage::Convert(const uint8_t* bytes) {
    return Decode(bytes);
}
