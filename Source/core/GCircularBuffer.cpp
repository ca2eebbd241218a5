#include "core/GCircularBuffer.h"

#include "core/OSServices.h"
#include "core/OSThreads.h"

#include <algorithm>
#include <cstring>

namespace {
constexpr int32_t kLockTries = 2000;
}

GCircularBuffer::GCircularBuffer(int32_t capacity)
    : fData(new uint8_t[std::max(capacity, 0) + 1]), fStorageSize(std::max(capacity, 0) + 1) {}

GCircularBuffer::~GCircularBuffer() {
    delete[] fData;
}

template <typename Body, typename Result> Result GCircularBuffer::Locked(Result failed, Body body) {
    if (!fLock)
        return body();
    if (!fLock->mutex)
        return failed;
    int32_t priority = OSGetThreadPriority();
    bool raised = priority < fLock->priority;
    if (raised)
        OSSetThreadPriority(fLock->priority);
    if (!OSTryLockMutex(fLock->mutex, kLockTries)) {
        if (raised)
            OSSetThreadPriority(priority);
        return failed;
    }
    Result result = body();
    OSUnlockMutex(fLock->mutex);
    if (OSGetThreadPriority() != priority)
        OSSetThreadPriority(priority);
    return result;
}

int32_t GCircularBuffer::Count() const {
    int32_t count = fWritePos - fReadPos;
    return count < 0 ? count + fStorageSize : count;
}

void GCircularBuffer::Put(uint8_t byte) {
    fData[fWritePos] = byte;
    if (++fWritePos >= fStorageSize)
        fWritePos = 0;
}

int32_t GCircularBuffer::GetNumBytesAvailable() {
    return Locked(int32_t(0), [this] { return Count(); });
}

bool GCircularBuffer::Write(const uint8_t* src, int32_t len) {
    return Locked(false, [&] { return WriteHoldingLock(src, len); });
}

bool GCircularBuffer::WriteHoldingLock(const uint8_t* src, int32_t len) {
    if (!src || len <= 0)
        return true;
    const int32_t capacity = fStorageSize - 1;
    const int32_t count = Count();
    if (len < capacity - count) {
        if (fWritePos + len < fStorageSize) {
            std::memcpy(fData + fWritePos, src, len);
            fWritePos += len;
        } else {
            for (int32_t k = 0; k < len; ++k)
                Put(src[k]);
        }
    } else {
        for (int32_t k = 0; k < len; ++k) {
            if (count + int64_t(k) >= capacity && ++fReadPos >= fStorageSize)
                fReadPos = 0;
            Put(src[k]);
        }
    }
    // The running total wraps instead of overflowing.
    fTotalWritten = int32_t(uint32_t(fTotalWritten) + uint32_t(len));
    return true;
}

int32_t GCircularBuffer::Read(uint8_t* dst, int32_t len) {
    return Locked(int32_t(0), [&] {
        int32_t n = std::min(std::max(len, 0), Count());
        if (!dst)
            return int32_t(0);
        // At most two runs: up to the end of the storage, then from its start.
        const int32_t first = std::min(n, fStorageSize - fReadPos);
        std::memcpy(dst, fData + fReadPos, size_t(first));
        std::memcpy(dst + first, fData, size_t(n - first));
        fReadPos += n;
        if (fReadPos >= fStorageSize)
            fReadPos -= fStorageSize;
        return n;
    });
}

int32_t GCircularBuffer::Peek(uint8_t* dst, int32_t offset, int32_t len) {
    return Locked(int32_t(0), [&] {
        int32_t available = Count() - offset;
        if (!dst || offset < 0 || available <= 0)
            return int32_t(0);
        int32_t copied = 0;
        for (; copied < len && copied < available; ++copied) {
            int32_t index = fReadPos + offset + copied;
            if (index >= fStorageSize)
                index -= fStorageSize;
            dst[copied] = fData[index];
        }
        return copied;
    });
}

bool GCircularBuffer::Clear() {
    return Locked(false, [this] {
        fReadPos = 0;
        fWritePos = 0;
        return true;
    });
}

int32_t GCircularBuffer::GetTotalBytesWritten() {
    return Locked(int32_t(0), [this] { return fTotalWritten; });
}
