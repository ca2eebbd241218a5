#pragma once
// A 12-bit reading (the top 12 bits of two bytes) as -10 to +10 V.

#include "devices/GKDXInputStreamBinaryConverter.h"

#include <array>

// The volts of every 12-bit reading, worked out once (at compile time, with the same rounding as at
// run time): a stream reads one of these for each sample instead of dividing.
constexpr std::array<double, 4096> MakeTwoBytesTo10VoltageTable() {
    std::array<double, 4096> table{};
    for (uint32_t reading = 0; reading < 4096; ++reading)
        table[reading] = static_cast<double>(reading) * 20.0 / 4095.0 - 10.0;
    return table;
}

class GKDXInputStreamBinaryConverterTwoBytesTo10Voltage : public GKDXInputStreamBinaryConverter {
public:
    explicit GKDXInputStreamBinaryConverterTwoBytesTo10Voltage(int32_t sensorType)
        : GKDXInputStreamBinaryConverter(sensorType) {}
    uint32_t GetDataSize() const override { return 2; }
    double Convert(const uint8_t* bytes) override;
    // The value of the bytes; inline for the streams that read these columns directly.
    static double Decode(const uint8_t* bytes) { return kVolts[PtrToUnsignedShort(bytes) >> 4]; }
    static constexpr std::array<double, 4096> kVolts = MakeTwoBytesTo10VoltageTable();
};
