#pragma once
// A growable byte array: device transports and packet builders fill it and hand it on.

#include <cstdint>

class GBuffer {
public:
    // An empty buffer with room for capacity bytes (0 allocates nothing).
    explicit GBuffer(uint32_t capacity = 0);
    GBuffer(const void* src, uint32_t len);
    GBuffer(const GBuffer& other);
    virtual ~GBuffer();

    // The capacity to allocate for a request: 256 up to 256 bytes, then the smallest power of two
    // that holds the request, up to 2^31; larger requests get exactly what they ask.
    virtual uint32_t ComputeCapacity(uint32_t requested) const;

    // Makes the capacity at least len, keeping the content. False (reported through an assertion)
    // when the room could not be had; the buffer then keeps its block.
    bool GrowReserveTo(uint32_t len);

    // Appends len bytes; a null src or len 0 does nothing.
    void Append(const void* src, uint32_t len);
    void Append(const GBuffer& other);
    GBuffer& operator+=(const GBuffer& other);

    // Replaces the content by len bytes from src.
    void Assign(const void* src, uint32_t len);
    void Assign(const GBuffer& other);
    GBuffer& operator=(const GBuffer& other);

    // Copies the first len bytes into the block *dst points to; nothing when dst, *dst or len is 0.
    void CopyOut(uint8_t** dst, uint32_t len) const;

    // Frees the block; the buffer is empty with capacity 0.
    void FreeStorage();

    bool operator==(const GBuffer& other) const;
    bool operator!=(const GBuffer& other) const { return !(*this == other); }

    uint32_t GetSize() const { return fSize; }
    uint32_t GetCapacity() const { return fCapacity; }
    const uint8_t* GetData() const { return fData; }
    uint8_t* GetData() { return fData; }

private:
    uint32_t fSize = 0;
    uint32_t fCapacity = 0;
    uint8_t* fData = nullptr;
};
