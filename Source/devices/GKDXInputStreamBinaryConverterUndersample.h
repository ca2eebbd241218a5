#pragma once
// Wraps another converter for an undersampled motion detector: the inner converter's type, size and
// value, with readings outside 20 to 60000 (what an undersampled detector sends between its real
// samples) given as NaN. It counts its samples modulo the factor; the value never depends on the count.

#include "devices/GKDXInputStreamBinaryConverter.h"

#include <memory>

class GKDXInputStreamBinaryConverterUndersample : public GKDXInputStreamBinaryConverter {
public:
    // Owns inner (null: a converter of no size that gives NaN, reported).
    GKDXInputStreamBinaryConverterUndersample(std::unique_ptr<GKDXInputStreamBinaryConverter> inner,
                                              uint32_t factor);
    void Reset() override { fCount = 0; }
    int32_t GetType() const override;
    uint32_t GetDataSize() const override;
    double Convert(const uint8_t* bytes) override;
    uint32_t GetFactor() const { return fFactor; }
    uint32_t GetCount() const { return fCount; }

private:
    std::unique_ptr<GKDXInputStreamBinaryConverter> fInner;
    uint32_t fFactor;
    uint32_t fCount = 0;
};
