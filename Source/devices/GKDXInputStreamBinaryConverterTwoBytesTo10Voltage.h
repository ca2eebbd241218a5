#pragma once
// A 12-bit reading (the top 12 bits of two bytes) as -10 to +10 V.

#include "devices/GKDXInputStreamBinaryConverter.h"

class GKDXInputStreamBinaryConverterTwoBytesTo10Voltage : public GKDXInputStreamBinaryConverter {
public:
    explicit GKDXInputStreamBinaryConverterTwoBytesTo10Voltage(int32_t sensorType)
        : GKDXInputStreamBinaryConverter(sensorType) {}
    uint32_t GetDataSize() const override { return 2; }
    double Convert(const uint8_t* bytes) override;
    // The value of the bytes; inline for the streams that read these columns directly.
    static double Decode(const uint8_t* bytes) {
        return static_cast<double>(PtrToUnsignedShort(bytes) >> 4) * 20.0 / 4095.0 - 10.0;
    }
};
