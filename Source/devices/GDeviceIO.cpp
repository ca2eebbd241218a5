// The device transport's bookkeeping: open state, the device lock, write pieces and read time-outs.
#include "devices/GDeviceIO.h"

#include "core/GLongWork.h"
#include "core/GUtils.h"

#include <algorithm>

namespace {

// Tries of the device lock, 1 ms apart, before a transfer gives up: long enough to wait out another
// thread's short transfer, short enough that a thread never hangs on a collection's worker.
constexpr int32_t kTransferLockTries = 100;
constexpr int32_t kMaxWritePiece = 1024;

} // namespace

GDeviceIO::GDeviceIO() : fLock(OSNewMutex()) {}

// The mutex goes last because Close still takes it.
GDeviceIO::~GDeviceIO() {
    Close();
    OSDisposeMutex(fLock);
}

// An open device is closed and fOpen cleared before the new attempt, so a failed opening leaves
// the transport closed, not attached to the former port.
int32_t GDeviceIO::Open(const GPortRef& port) {
    if (!Lock(kTransferLockTries)) {
        GTRACE(L"Device open without the device lock");
        return -1;
    }
    if (fOpen) {
        OSClose();
        fOpen = false;
    }
    // Cleared before the hook runs, so that a MarkGone made during the opening is kept.
    fGone = false;
    const bool opened = OSOpen(port) == 0;
    fOpen = opened;
    Unlock();
    return opened ? 0 : -1;
}

void GDeviceIO::Close() {
    if (!fOpen)
        return;
    if (!Lock(kTransferLockTries)) {
        GTRACE(L"Device close without the device lock; the device stays open");
        return;
    }
    // Looked at again under the lock: another thread may have closed the device since the first
    // look, and OSClose must not run twice for one opening.
    if (fOpen) {
        OSClose();
        fOpen = false;
    }
    Unlock();
}

int32_t GDeviceIO::Read(uint8_t* buffer, int32_t* count, int32_t capacity, int32_t timeoutMS) {
    // This may throw, so it stands before the lock is taken; a throw further down would skip
    // Unlock.
    GLongWork::CheckCancelledHere();
    if (!count) {
        GTRACE(L"Device read without a count");
        return -1;
    }
    // The request is held to the buffer's room: a *count of 50 with a capacity of 20 asks for 20,
    // and a negative one asks for 0. *count is then zeroed, so the failures that follow report
    // nothing read.
    const int32_t wanted = std::max<int32_t>(0, std::min(*count, capacity));
    *count = 0;
    if (!buffer && wanted > 0) {
        GTRACE(L"Device read without a buffer");
        return -1;
    }
    if (!fOpen) {
        GTRACE(L"Device read on a closed device");
        return -1;
    }
    if (!Lock(kTransferLockTries)) {
        GTRACE(L"Device read without the device lock");
        return -1;
    }
    int32_t result = -1;
    // Close may have run on another thread during the wait for the lock, so only this second look
    // decides whether the hook is called.
    if (fOpen) {
        int32_t got = wanted;
        // The hook's result and its byte count are passed on separately, so a failed read can
        // still report bytes that arrived.
        result = OSRead(buffer, &got, timeoutMS < 0 ? fReadTimeoutMS.load() : timeoutMS);
        // The hook never reports more than it was given room for.
        *count = std::clamp(got, 0, wanted);
    } else {
        GTRACE(L"Device read on a closed device");
    }
    Unlock();
    return result;
}

int32_t GDeviceIO::Write(const uint8_t* bytes, int32_t* count) {
    GLongWork::CheckCancelledHere();
    if (!count) {
        GTRACE(L"Device write without a count");
        return -1;
    }
    const int32_t total = *count;
    *count = 0;
    if (total < 0 || (!bytes && total > 0)) {
        GTRACE(L"Device write without bytes");
        return -1;
    }
    if (!fOpen) {
        GTRACE(L"Device write on a closed device");
        return -1;
    }
    if (!Lock(kTransferLockTries)) {
        GTRACE(L"Device write without the device lock");
        return -1;
    }
    int32_t result = 0;
    if (!fOpen) {
        GTRACE(L"Device write on a closed device");
        result = -1;
    }
    int32_t written = 0;
    // The lock is held over all the pieces, so no other thread's transfer gets between them. A
    // total of 2500 goes out as 1024, 1024 and 452; if the second piece fails, the loop ends with
    // *count at 1024 and -1 as the answer. A failed piece is not counted at all. A total of 0 on
    // an open device calls no hook and succeeds.
    while (result == 0 && written < total) {
        const int32_t piece = std::min(kMaxWritePiece, total - written);
        if (OSWrite(bytes + written, piece) != 0)
            result = -1;
        else
            written += piece;
    }
    *count = written;
    Unlock();
    return result;
}

// For a closed device, or one already marked, the stored flag is the answer and the lock is not
// needed. Close leaves the mark standing; Open clears it.
bool GDeviceIO::LooksGoneNow() {
    if (!fOpen || fGone)
        return fGone;
    if (!Lock(kTransferLockTries))
        return false;
    if (fOpen && OSBytesAvailable() < 0)
        MarkGone();
    Unlock();
    return fGone;
}

int32_t GDeviceIO::BytesAvailable() {
    GLongWork::CheckCancelledHere();
    if (!fOpen)
        return 0;
    if (!Lock(kTransferLockTries)) {
        GTRACE(L"Device byte count without the device lock");
        return 0;
    }
    // A hook's -1 says the device is gone (unplugged, hung up): that is passed on, not taken for 0.
    const int32_t available = fOpen ? std::max<int32_t>(-1, OSBytesAvailable()) : 0;
    // A closed device gave 0 above, so only a hook's answer from an open device can set the mark.
    if (available < 0)
        MarkGone();
    Unlock();
    return available;
}

int32_t GDeviceIO::ClearIO() {
    GLongWork::CheckCancelledHere();
    if (!fOpen) {
        GTRACE(L"Device clear on a closed device");
        return -1;
    }
    if (!Lock(kTransferLockTries)) {
        GTRACE(L"Device clear without the device lock");
        return -1;
    }
    const int32_t result = fOpen ? OSClearIO() : -1;
    Unlock();
    return result;
}

// The message alone decides the type data is read as, so the caller must pass a pointer to exactly
// that type.
int32_t GDeviceIO::Message(int32_t messageID, void* data) {
    switch (messageID) {
    case kMsgDeviceIOModeFlag: {
        const bool on = data ? *static_cast<const bool*>(data) : true;
        fModeFlag = on;
        if (!Lock(kTransferLockTries)) {
            GTRACE(L"Device mode flag without the device lock");
            return -1;
        }
        OSSetModeFlag(on);
        Unlock();
        return 0;
    }
    // This case and the next only store an atomic value and call no hook, so they need no device
    // lock.
    case kMsgDeviceIOSubPacketMode:
        fSubPacketMode = data ? *static_cast<const bool*>(data) : true;
        return 0;
    case kMsgDeviceIOSubPacketValues:
        // Null data leaves the stored number as it was and still answers 0.
        if (data)
            fSubPacketValues = *static_cast<const int32_t*>(data);
        return 0;
    case kMsgDeviceIOExpectSubPackets:
    case kMsgDeviceIOIgnoreSubPackets: {
        // Tested before the lock is taken, since the count is read through data below; the ignore
        // message takes no data.
        if (messageID == kMsgDeviceIOExpectSubPackets && !data)
            return -1;
        if (!Lock(kTransferLockTries)) {
            GTRACE(L"Device sub-packet message without the device lock");
            return -1;
        }
        const int32_t result = messageID == kMsgDeviceIOExpectSubPackets
                                   ? OSExpectSubPackets(*static_cast<const int16_t*>(data))
                                   : OSIgnoreSubPackets();
        Unlock();
        return result;
    }
    default:
        return -1;
    }
}

// Each successful call needs its own Unlock, also when the same thread locks again; after a false
// answer Unlock must not be called.
bool GDeviceIO::Lock(int32_t tries) {
    return OSTryLockMutex(fLock, tries);
}

void GDeviceIO::Unlock() {
    OSUnlockMutex(fLock);
}

// The mode is only stored here; no hook is told of it.
int32_t GDeviceIO::SetMode(int32_t mode) {
    fMode = mode;
    return mode;
}

// Both values change under one lock, so that a callback is not paired with the user pointer of
// another.
void GDeviceIO::SetReadCallback(ReadCallback callback, void* user) {
    std::lock_guard<std::mutex> lock(fCallbackLock);
    fReadCallback = callback;
    fReadCallbackUser = user;
}

GDeviceIO::ReadCallback GDeviceIO::GetReadCallback() const {
    std::lock_guard<std::mutex> lock(fCallbackLock);
    return fReadCallback;
}

void* GDeviceIO::GetReadCallbackUser() const {
    std::lock_guard<std::mutex> lock(fCallbackLock);
    return fReadCallbackUser;
}

// The caller receives copies and the lock is free again on return, so a later SetReadCallback does
// not alter a pair already fetched.
void GDeviceIO::GetReadCallback(ReadCallback& callback, void*& user) const {
    std::lock_guard<std::mutex> lock(fCallbackLock);
    callback = fReadCallback;
    user = fReadCallbackUser;
}

// With this answer Open leaves fOpen false, so transfers end at the closed-device check before
// reaching the other base hooks.
int32_t GDeviceIO::OSOpen(const GPortRef&) {
    return -1;
}

void GDeviceIO::OSClose() {}

int32_t GDeviceIO::OSRead(uint8_t*, int32_t* count, int32_t) {
    if (count)
        *count = 0;
    return -1;
}

int32_t GDeviceIO::OSWrite(const uint8_t*, int32_t) {
    return -1;
}

// The answer is 0 because a negative one would make BytesAvailable mark the device as gone.
int32_t GDeviceIO::OSBytesAvailable() {
    return 0;
}

int32_t GDeviceIO::OSClearIO() {
    return -1;
}

void GDeviceIO::OSSetModeFlag(bool) {}

// Answering 0 lets Message report success on a transport that has no sub-packets to prepare for.
int32_t GDeviceIO::OSExpectSubPackets(int32_t) {
    return 0;
}

int32_t GDeviceIO::OSIgnoreSubPackets() {
    return 0;
}
