// The undersampled motion detector's converter: the inner reading, out-of-range ones as NaN.
#include "devices/GKDXInputStreamBinaryConverterUndersample.h"

#include "core/GUtils.h"

#include <limits>

GKDXInputStreamBinaryConverterUndersample::GKDXInputStreamBinaryConverterUndersample(
    std::unique_ptr<GKDXInputStreamBinaryConverter> inner, uint32_t factor)
    : GKDXInputStreamBinaryConverter(0), m_inner(std::move(inner)), m_factor(factor) {
    if (m_inner == nullptr)
        Assert(false, "GKDXInputStreamBinaryConverterUndersample", __func__, __LINE__, L"No inner converter");
}

int32_t GKDXInputStreamBinaryConverterUndersample::GetType() const {
    return m_inner != nullptr ? m_inner->GetType() : 0;
}

uint32_t GKDXInputStreamBinaryConverterUndersample::GetDataSize() const {
    return m_inner != nullptr ? m_inner->GetDataSize() : 0;
}

double GKDXInputStreamBinaryConverterUndersample::Convert(const uint8_t* bytes) {
    ++m_count;
    if (m_count >= m_factor)
        m_count = 0;
    if (m_inner == nullptr)
        return std::numeric_limits<double>::quiet_NaN();
    const double value = m_inner->Convert(bytes);
    if (value < 20.0 || value > 60000.0)
        return std::numeric_limits<double>::quiet_NaN();
    return value;
}
