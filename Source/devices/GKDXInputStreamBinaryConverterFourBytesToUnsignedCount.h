#pragma once
// An unsigned 32-bit count.

#include "devices/GKDXInputStreamBinaryConverter.h"

class GKDXInputStreamBinaryConverterFourBytesToUnsignedCount : public GKDXInputStreamBinaryConverter {
public:
    explicit GKDXInputStreamBinaryConverterFourBytesToUnsignedCount(int32_t sensorType)
        : GKDXInputStreamBinaryConverter(sensorType) {}
    uint32_t GetDataSize() const override { return 4; }
    double Convert(const uint8_t* bytes) override;
    // The value of the bytes; inline for the streams that read these columns directly.
    static double Decode(const uint8_t* bytes) { return static_cast<double>(PtrToUnsignedInt(bytes)); }
};
