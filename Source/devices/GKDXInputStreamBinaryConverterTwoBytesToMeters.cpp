// The motion detector's raw 16-bit reading, unchanged (its calibration converts it).
#include "devices/GKDXInputStreamBinaryConverterTwoBytesToMeters.h"

double GKDXInputStreamBinaryConverterTwoBytesToMeters::Convert(const uint8_t* bytes) {
    return Decode(bytes);
}
