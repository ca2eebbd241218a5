#pragma once
// A signed (two's complement) 32-bit count.

#include "devices/GKDXInputStreamBinaryConverter.h"

class GKDXInputStreamBinaryConverterFourBytesToSignedCount : public GKDXInputStreamBinaryConverter {
public:
    explicit GKDXInputStreamBinaryConverterFourBytesToSignedCount(int32_t sensorType)
        : GKDXInputStreamBinaryConverter(sensorType) {}
    uint32_t GetDataSize() const override { return 4; }
    double Convert(const uint8_t* bytes) override;
    // The value of the bytes; inline for the streams that read these columns directly.
    static double Decode(const uint8_t* bytes) { return static_cast<double>(PtrToInteger(bytes)); }
};
