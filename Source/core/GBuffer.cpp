#include "core/GBuffer.h"

#include "core/GUtils.h"

#include <cstdlib>
#include <cstring>

GBuffer::GBuffer(uint32_t capacity) {
    GrowReserveTo(capacity);
}

GBuffer::GBuffer(const void* src, uint32_t len) {
    Assign(src, len);
}

GBuffer::GBuffer(const GBuffer& other) {
    Assign(other);
}

GBuffer::~GBuffer() {
    FreeStorage();
}

uint32_t GBuffer::ComputeCapacity(uint32_t requested) const {
    constexpr uint32_t kLargestStep = 0x80000000u;
    if (requested <= 256)
        return 256;
    if (requested > kLargestStep)
        return requested;
    uint32_t capacity = 512;
    while (capacity < requested)
        capacity <<= 1;
    return capacity;
}

bool GBuffer::GrowReserveTo(uint32_t len) {
    if (m_capacity >= len)
        return true;
    uint32_t capacity = ComputeCapacity(len);
    void* block = nullptr;
    // A capacity short of the request would let the caller write past the block: treat it as a
    // failed allocation.
    if (capacity >= len)
        block = (m_capacity != 0 && m_data) ? std::realloc(m_data, capacity) : std::malloc(capacity);
    if (!Assert(block != nullptr, "GBuffer", "GrowReserveTo", __LINE__))
        return false;
    m_data = static_cast<uint8_t*>(block);
    m_capacity = capacity;
    return true;
}

void GBuffer::Append(const void* src, uint32_t len) {
    if (!src || len == 0)
        return;
    if (!Assert(len <= UINT32_MAX - m_size, "GBuffer", "Append", __LINE__))
        return;
    if (m_size + len > m_capacity && !GrowReserveTo(m_size + len))
        return;
    std::memmove(m_data + m_size, src, len);
    m_size += len;
}

void GBuffer::Append(const GBuffer& other) {
    Append(other.m_data, other.m_size);
}

GBuffer& GBuffer::operator+=(const GBuffer& other) {
    if (&other != this)
        Append(other);
    return *this;
}

void GBuffer::Assign(const void* src, uint32_t len) {
    if (len > m_capacity && !GrowReserveTo(len))
        return;
    if (len != 0 && src)
        std::memmove(m_data, src, len);
    m_size = src ? len : 0;
}

void GBuffer::Assign(const GBuffer& other) {
    if (&other != this)
        Assign(other.m_data, other.m_size);
}

GBuffer& GBuffer::operator=(const GBuffer& other) {
    Assign(other);
    return *this;
}

void GBuffer::CopyOut(uint8_t** dst, uint32_t len) const {
    if (!dst || !*dst || len == 0)
        return;
    if (!Assert(len <= m_size, "GBuffer", "CopyOut", __LINE__))
        len = m_size;
    if (len != 0)
        std::memcpy(*dst, m_data, len);
}

void GBuffer::FreeStorage() {
    std::free(m_data);
    m_data = nullptr;
    m_capacity = 0;
    m_size = 0;
}

bool GBuffer::operator==(const GBuffer& other) const {
    return m_size == other.m_size && (m_size == 0 || std::memcmp(m_data, other.m_data, m_size) == 0);
}
