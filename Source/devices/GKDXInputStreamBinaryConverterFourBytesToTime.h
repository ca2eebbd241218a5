#pragma once
// A signed 32-bit time in 0.1 ms ticks, as seconds.

#include "devices/GKDXInputStreamBinaryConverter.h"

class GKDXInputStreamBinaryConverterFourBytesToTime : public GKDXInputStreamBinaryConverter {
public:
    explicit GKDXInputStreamBinaryConverterFourBytesToTime(int32_t sensorType)
        : GKDXInputStreamBinaryConverter(sensorType) {}
    uint32_t GetDataSize() const override { return 4; }
    double Convert(const uint8_t* bytes) override;
    // The value of the bytes; inline for the streams that read these columns directly.
    static double Decode(const uint8_t* bytes) { return static_cast<double>(PtrToInteger(bytes)) / 10000.0; }
};
