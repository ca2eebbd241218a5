// A 12-bit reading (the top 12 bits of two bytes) as 0 to 5 V.
#include "devices/GKDXInputStreamBinaryConverterTwoBytesToVoltage.h"

double GKDXInputStreamBinaryConverterTwoBytesToVoltage::Convert(const uint8_t* bytes) {
    return static_cast<double>(PtrToUnsignedShort(bytes) >> 4) * 5.0 / 4095.0;
}
