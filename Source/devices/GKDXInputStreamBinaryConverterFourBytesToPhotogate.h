#pragma once
// A photogate's 32-bit count; with the time flag, seconds in 0.4 us ticks, all bits set (no event)
// giving NaN.

#include "devices/GKDXInputStreamBinaryConverter.h"

class GKDXInputStreamBinaryConverterFourBytesToPhotogate : public GKDXInputStreamBinaryConverter {
public:
    explicit GKDXInputStreamBinaryConverterFourBytesToPhotogate(int32_t sensorType)
        : GKDXInputStreamBinaryConverter(sensorType) {}
    uint32_t GetDataSize() const override { return 4; }
    double Convert(const uint8_t* bytes) override;
};
