#pragma once
// A fixed-size byte ring between a device reader and its consumer: the reader appends, the consumer
// takes the oldest bytes, and a full ring overwrites its oldest bytes.

#include <cstdint>

struct SOSMutex;

// The lock record of a ring, owned by the ring's owner, who may share it among several rings.
// While the mutex is held the thread runs at least at the record's priority.
struct SBufferLock {
    int32_t priority = 0;
    SOSMutex* mutex = nullptr;
};

// Without a lock record a ring belongs to one thread. With one, every operation holds the record's
// mutex for its whole body, and an operation that cannot get the mutex within 2000 tries 1 ms apart
// does nothing and answers 0 or false.
class GCircularBuffer {
public:
    explicit GCircularBuffer(int32_t capacity);
    virtual ~GCircularBuffer();
    GCircularBuffer(const GCircularBuffer&) = delete;
    GCircularBuffer& operator=(const GCircularBuffer&) = delete;

    // The record is not owned and must outlive the ring.
    void SetLock(SBufferLock* lock) { fLock = lock; }
    SBufferLock* GetLock() const { return fLock; }

    int32_t GetNumBytesAvailable();
    // Appends len bytes, dropping the oldest ones when they do not fit.
    bool Write(const uint8_t* src, int32_t len);
    // Write for a caller that holds the lock record's mutex already (or of a ring without one): the
    // mutex is not taken again. Several rings sharing one record are filled under one lock so.
    bool WriteHoldingLock(const uint8_t* src, int32_t len);
    // Moves up to len of the oldest bytes into dst; answers how many.
    int32_t Read(uint8_t* dst, int32_t len);
    // Copies up to len bytes, starting offset bytes after the oldest, without removing them.
    int32_t Peek(uint8_t* dst, int32_t offset, int32_t len);
    // Empties the ring; the running total stays.
    bool Clear();
    // All bytes ever passed to Write, overwritten ones included.
    int32_t GetTotalBytesWritten();

private:
    template <typename Body, typename Result> Result Locked(Result failed, Body body);
    int32_t Count() const;
    void Put(uint8_t byte);

    SBufferLock* fLock = nullptr;
    uint8_t* fData;
    int32_t fReadPos = 0;
    int32_t fWritePos = 0;
    int32_t fStorageSize;
    int32_t fTotalWritten = 0;
};
