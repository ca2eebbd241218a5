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
    if (fCapacity >= len)
        return true;
    uint32_t capacity = ComputeCapacity(len);
    void* block = nullptr;
    // A capacity short of the request would let the caller write past the block: treat it as a
    // failed allocation.
    if (capacity >= len)
        block = (fCapacity != 0 && fData) ? std::realloc(fData, capacity) : std::malloc(capacity);
    if (!Assert(block != nullptr, "GBuffer", "GrowReserveTo", __LINE__))
        return false;
    fData = static_cast<uint8_t*>(block);
    fCapacity = capacity;
    return true;
}

void GBuffer::Append(const void* src, uint32_t len) {
    if (!src || len == 0)
        return;
    if (!Assert(len <= UINT32_MAX - fSize, "GBuffer", "Append", __LINE__))
        return;
    if (fSize + len > fCapacity && !GrowReserveTo(fSize + len))
        return;
    std::memmove(fData + fSize, src, len);
    fSize += len;
}

void GBuffer::Append(const GBuffer& other) {
    Append(other.fData, other.fSize);
}

GBuffer& GBuffer::operator+=(const GBuffer& other) {
    if (&other != this)
        Append(other);
    return *this;
}

void GBuffer::Assign(const void* src, uint32_t len) {
    if (len > fCapacity && !GrowReserveTo(len))
        return;
    if (len != 0 && src)
        std::memmove(fData, src, len);
    fSize = src ? len : 0;
}

void GBuffer::Assign(const GBuffer& other) {
    if (&other != this)
        Assign(other.fData, other.fSize);
}

GBuffer& GBuffer::operator=(const GBuffer& other) {
    Assign(other);
    return *this;
}

void GBuffer::CopyOut(uint8_t** dst, uint32_t len) const {
    if (!dst || !*dst || len == 0)
        return;
    if (!Assert(len <= fSize, "GBuffer", "CopyOut", __LINE__))
        len = fSize;
    if (len != 0)
        std::memcpy(*dst, fData, len);
}

void GBuffer::FreeStorage() {
    std::free(fData);
    fData = nullptr;
    fCapacity = 0;
    fSize = 0;
}

bool GBuffer::operator==(const GBuffer& other) const {
    return fSize == other.fSize && (fSize == 0 || std::memcmp(fData, other.fData, fSize) == 0);
}
