#pragma once
// One device transport: the open connection to a measuring device on its port. A source owns at most
// one. The base does the bookkeeping (open state, the device lock, 1024-byte write pieces, the read
// time-out, the mode flag) and reaches the wire through the OS… hooks, which each transport overrides;
// the base hooks answer as a device that is not there.
//
// Every transfer takes the device lock, a recursive lock that is only ever tried for a bounded time:
// a worker thread holds it for the length of a collection, and the GUI thread must never wait for it
// without end. A transfer on a closed device, or without the lock, is traced and answers a failure.

#include "core/OSThreads.h"

#include <atomic>
#include <cstdint>
#include <mutex>

class GPortRef;

// Messages of a transport (data may be null):
// 339 bool*: the text-mode flag (null means true), then the transport's text-mode hook.
// 340 bool*: the sub-packet mode (null means true).
// 341 int32_t*: two-byte values per sub-packet record.
// 343 int16_t*: the transport's expect-sub-packets hook with that byte count (-1 without data).
// 344: the transport's ignore-sub-packets hook.
enum : int32_t {
    kMsgDeviceIOModeFlag = 339,
    kMsgDeviceIOSubPacketMode = 340,
    kMsgDeviceIOSubPacketValues = 341,
    kMsgDeviceIOExpectSubPackets = 343,
    kMsgDeviceIOIgnoreSubPackets = 344,
};

class GDeviceIO {
public:
    // Called on the transport's own reader thread with every run of bytes received.
    using ReadCallback = int32_t (*)(const uint8_t* bytes, int32_t count, void* user);

    GDeviceIO();
    // Closes the device when it is open. The base destructor reaches only the base hooks: a transport
    // closes its device in its own destructor.
    virtual ~GDeviceIO();
    GDeviceIO(const GDeviceIO&) = delete;
    GDeviceIO& operator=(const GDeviceIO&) = delete;

    // Opens the device on the port; 0 when it is open, -1 when not. An open device is closed first.
    int32_t Open(const GPortRef& port);
    void Close();
    bool IsOpen() const { return fOpen; }

    // Read, Write, BytesAvailable and ClearIO called in work that was asked to stop (a device exchange
    // on the long-work runner's worker, as the program quits) throw GLongWork::Cancelled before they
    // touch the device: the exchange ends at its next transfer, whatever waits its family keeps.
    //
    // Reads up to *count bytes (and at most capacity) into buffer, waiting up to timeoutMS (negative:
    // the read time-out of the transport) for the first. *count becomes the number read. 0 or -1.
    int32_t Read(uint8_t* buffer, int32_t* count, int32_t capacity, int32_t timeoutMS = -1);
    // Writes *count bytes in pieces of at most 1024; *count becomes the number written. 0, or -1
    // when a piece fails, the device is closed or the lock is not had.
    int32_t Write(const uint8_t* bytes, int32_t* count);
    // Bytes waiting to be read; 0 for a closed device or without the lock; -1 when the hook reports
    // the device gone (unplugged, its line hung up).
    int32_t BytesAvailable();
    // Whether the transport found its device gone since it was opened: a byte count of -1, or a
    // transfer that failed because the line hung up or failed (the device or its cable unplugged),
    // not one that merely waited in vain. Any thread.
    bool IsGone() const { return fGone; }
    // Whether the line is gone, looked at now when no other thread holds it: a look that would
    // wait on a transfer under way is not taken (false, and nothing logged).
    bool LooksGoneNow();
    // Discards pending input and output; the hook's answer, -1 for a closed device or without the
    // lock.
    int32_t ClearIO();
    // 339 stores the mode flag and hands it to the transport; 0 (-1 when the lock is not had: the flag
    // is stored, the transport is not told). 340 and 341 store their value; 343 and 344 call their
    // hook and answer its answer (-1 for 343 without data, or without the lock). Any other: -1.
    int32_t Message(int32_t messageID, void* data);

    // The device lock, tried tries + 1 times 1 ms apart (once for tries <= 0). Recursive.
    bool Lock(int32_t tries = 1);
    void Unlock();

    // The read time-out in ms (2000 until set).
    int32_t GetReadTimeout() const { return fReadTimeoutMS; }
    void SetReadTimeout(int32_t timeoutMS) { fReadTimeoutMS = timeoutMS; }
    bool GetModeFlag() const { return fModeFlag; }
    bool GetSubPacketMode() const { return fSubPacketMode; }
    int32_t GetSubPacketValues() const { return fSubPacketValues; }

    // Stores the integer in the transport and answers it.
    int32_t SetMode(int32_t mode);
    int32_t GetMode() const { return fMode; }
    void SetReadCallback(ReadCallback callback, void* user);

protected:
    // ---- The transport's hooks; called with the device lock held (OSOpen and OSClose too).
    // 0 when the device on the port is open; the base: -1.
    virtual int32_t OSOpen(const GPortRef& port);
    virtual void OSClose();
    // Reads up to *count bytes; *count becomes the number read. The base: -1, nothing read.
    virtual int32_t OSRead(uint8_t* buffer, int32_t* count, int32_t timeoutMS);
    // Writes count bytes (at most 1024); 0 or -1. The base: -1.
    virtual int32_t OSWrite(const uint8_t* bytes, int32_t count);
    virtual int32_t OSBytesAvailable();
    virtual int32_t OSClearIO();
    virtual void OSSetModeFlag(bool on);
    // The sub-packet hooks of the bulk-pipe transport; here they do nothing and answer 0.
    virtual int32_t OSExpectSubPackets(int32_t byteCount);
    virtual int32_t OSIgnoreSubPackets();

    // A hook found the device gone (see IsGone); kept until the next opening.
    void MarkGone() { fGone = true; }

    // The reader thread asks for the callback while another thread may set it: each is read under a
    // lock, and the last form reads both as one pair.
    ReadCallback GetReadCallback() const;
    void* GetReadCallbackUser() const;
    void GetReadCallback(ReadCallback& callback, void*& user) const;

private:
    SOSMutex* fLock = nullptr;
    std::atomic<bool> fOpen{false};
    std::atomic<bool> fGone{false};
    std::atomic<int32_t> fReadTimeoutMS{2000};
    std::atomic<bool> fModeFlag{true};
    std::atomic<bool> fSubPacketMode{false};
    std::atomic<int32_t> fSubPacketValues{0};
    std::atomic<int32_t> fMode{0};
    mutable std::mutex fCallbackLock;
    ReadCallback fReadCallback = nullptr;
    void* fReadCallbackUser = nullptr;
};
