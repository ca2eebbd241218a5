// The undersampled motion detector's converter: the inner reading, out-of-range ones as NaN.
#include "devices/GKDXInputStreamBinaryConverterUndersample.h"

#include "core/GUtils.h"

#include <limits>

// Filters the samples of an owned inner converter by range, answering with that converter's type
// and size. Without an inner converter the size is 0 and the value NaN.
GKDXInputStreamBinaryConverterUndersample::GKDXInputStreamBinaryConverterUndersample(
    std::unique_ptr<GKDXInputStreamBinaryConverter> inner, uint32_t factor)
    : GKDXInputStreamBinaryConverter(0), fInner(std::move(inner)), fFactor(factor) {
    if (fInner == nullptr)
        Assert(false, "GKDXInputStreamBinaryConverterUndersample", __func__, __LINE__, L"No inner converter");
}

int32_t GKDXInputStreamBinaryConverterUndersample::GetType() const {
    return fInner != nullptr ? fInner->GetType() : 0;
}

uint32_t GKDXInputStreamBinaryConverterUndersample::GetDataSize() const {
    return fInner != nullptr ? fInner->GetDataSize() : 0;
}

double GKDXInputStreamBinaryConverterUndersample::Convert(const uint8_t* bytes) {
    ++fCount;
    // With a factor of 3 the count runs 1, 2, 0; a factor of 0 or 1 holds it at 0.
    if (fCount >= fFactor)
        fCount = 0;
    if (fInner == nullptr)
        return std::numeric_limits<double>::quiet_NaN();
    const double value = fInner->Convert(bytes);
    // The limits themselves pass: 20 and 60000 are returned. An inner NaN fails both comparisons
    // and is returned as it is.
    if (value < 20.0 || value > 60000.0)
        return std::numeric_limits<double>::quiet_NaN();
    return value;
}
