#pragma once
// The motion detector's raw 16-bit reading, unchanged (its calibration converts it).

#include "devices/GKDXInputStreamBinaryConverter.h"

class GKDXInputStreamBinaryConverterTwoBytesToMeters : public GKDXInputStreamBinaryConverter {
public:
    explicit GKDXInputStreamBinaryConverterTwoBytesToMeters(int32_t sensorType)
        : GKDXInputStreamBinaryConverter(sensorType) {}
    uint32_t GetDataSize() const override { return 2; }
    double Convert(const uint8_t* bytes) override;
    // The value of the bytes; inline for the streams that read these columns directly.
    static double Decode(const uint8_t* bytes) { return static_cast<double>(PtrToUnsignedShort(bytes)); }
};
