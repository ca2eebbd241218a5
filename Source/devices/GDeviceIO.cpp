// The device transport's bookkeeping over its hooks.
#include "devices/GDeviceIO.h"

#include "devices/GPortRef.h"

GDeviceIO::GDeviceIO() : fLock(OSNewMutex()) {}

GDeviceIO::~GDeviceIO() {
    Close();
    OSDisposeMutex(fLock);
}

int32_t GDeviceIO::Open(const GPortRef& port) {
    fOpen = OSOpen(port) == 0;
    return fOpen ? 0 : -1;
}

void GDeviceIO::Close() {
    if (fOpen)
        OSClose();
    fOpen = false;
}

int32_t GDeviceIO::Read(uint8_t* buffer, int32_t* count, int32_t /*capacity*/, int32_t timeoutMS) {
    return OSRead(buffer, count, timeoutMS < 0 ? int32_t(fReadTimeoutMS) : timeoutMS);
}

int32_t GDeviceIO::Write(const uint8_t* bytes, int32_t* count) {
    return OSWrite(bytes, *count);
}

int32_t GDeviceIO::BytesAvailable() {
    return fOpen ? OSBytesAvailable() : 0;
}

int32_t GDeviceIO::ClearIO() {
    return fOpen ? OSClearIO() : -1;
}

int32_t GDeviceIO::Message(int32_t messageID, void* data) {
    if (messageID != kMsgDeviceIOModeFlag)
        return -1;
    fModeFlag = data == nullptr || *static_cast<bool*>(data);
    OSSetModeFlag(fModeFlag);
    return 0;
}

bool GDeviceIO::Lock(int32_t tries) {
    return OSTryLockMutex(fLock, tries);
}

void GDeviceIO::Unlock() {
    OSUnlockMutex(fLock);
}

int32_t GDeviceIO::SetMode(int32_t mode) {
    fMode = mode;
    return mode;
}

void GDeviceIO::SetReadCallback(ReadCallback callback, void* user) {
    fReadCallback = callback;
    fReadCallbackUser = user;
}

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
int32_t GDeviceIO::OSBytesAvailable() {
    return 0;
}
int32_t GDeviceIO::OSClearIO() {
    return 0;
}
void GDeviceIO::OSSetModeFlag(bool) {}
