#include "core/GCircularBuffer.h"

#include "core/OSServices.h"
#include "core/OSThreads.h"

#include <algorithm>
#include <cstring>

namespace {
constexpr int32_t kLockTries = 2000;
}

GCircularBuffer::GCircularBuffer(int32_t capacity)
    : m_data(new uint8_t[std::max(capacity, 0) + 1]), m_storageSize(std::max(capacity, 0) + 1) {}

GCircularBuffer::~GCircularBuffer() {
    delete[] m_data;
}

template <typename Body, typename Result> Result GCircularBuffer::Locked(Result failed, Body body) {
    if (!m_lock)
        return body();
    if (!m_lock->mutex)
        return failed;
    int32_t priority = OSGetThreadPriority();
    bool raised = priority < m_lock->priority;
    if (raised)
        OSSetThreadPriority(m_lock->priority);
    if (!OSTryLockMutex(m_lock->mutex, kLockTries)) {
        if (raised)
            OSSetThreadPriority(priority);
        return failed;
    }
    Result result = body();
    OSUnlockMutex(m_lock->mutex);
    if (OSGetThreadPriority() != priority)
        OSSetThreadPriority(priority);
    return result;
}

int32_t GCircularBuffer::Count() const {
    int32_t count = m_writePos - m_readPos;
    return count < 0 ? count + m_storageSize : count;
}

void GCircularBuffer::Put(uint8_t byte) {
    m_data[m_writePos] = byte;
    if (++m_writePos >= m_storageSize)
        m_writePos = 0;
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
    const int32_t capacity = m_storageSize - 1;
    const int32_t count = Count();
    if (len < capacity - count) {
        if (m_writePos + len < m_storageSize) {
            std::memcpy(m_data + m_writePos, src, len);
            m_writePos += len;
        } else {
            for (int32_t k = 0; k < len; ++k)
                Put(src[k]);
        }
    } else {
        for (int32_t k = 0; k < len; ++k) {
            if (count + int64_t(k) >= capacity && ++m_readPos >= m_storageSize)
                m_readPos = 0;
            Put(src[k]);
        }
    }
    // The running total wraps instead of overflowing.
    m_totalWritten = int32_t(uint32_t(m_totalWritten) + uint32_t(len));
    return true;
}

int32_t GCircularBuffer::Read(uint8_t* dst, int32_t len) {
    return Locked(int32_t(0), [&] {
        int32_t n = std::min(std::max(len, 0), Count());
        if (!dst)
            return int32_t(0);
        // At most two runs: up to the end of the storage, then from its start.
        const int32_t first = std::min(n, m_storageSize - m_readPos);
        std::memcpy(dst, m_data + m_readPos, size_t(first));
        std::memcpy(dst + first, m_data, size_t(n - first));
        m_readPos += n;
        if (m_readPos >= m_storageSize)
            m_readPos -= m_storageSize;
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
            int32_t index = m_readPos + offset + copied;
            if (index >= m_storageSize)
                index -= m_storageSize;
            dst[copied] = m_data[index];
        }
        return copied;
    });
}

bool GCircularBuffer::Clear() {
    return Locked(false, [this] {
        m_readPos = 0;
        m_writePos = 0;
        return true;
    });
}

int32_t GCircularBuffer::GetTotalBytesWritten() {
    return Locked(int32_t(0), [this] { return m_totalWritten; });
}
