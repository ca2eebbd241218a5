// The blob source's transfers of the device's non-volatile memory, in requests the packets hold.
#include "collect/framework/GKDXBlobSource.h"

#include "core/GUtils.h"
#include "core/OSThreads.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace {

constexpr const char* kSourceFile = "GKDXBlobSource_Memory.cpp";

void PutAddress(uint8_t* at, uint32_t address) {
    at[0] = uint8_t(address);
    at[1] = uint8_t(address >> 8);
    at[2] = uint8_t(address >> 16);
    at[3] = uint8_t(address >> 24);
}

// The range and the arguments of a transfer: a caller's count never sizes a loop or reaches past the
// device's memory, and nothing is sent for a transfer refused here.
bool IsMemoryTransferValid(const wchar_t* what, const void* bytes, uint32_t address, int32_t count,
                           int32_t lastAddress) {
    if (count < 0 || (count > 0 && !bytes)) {
        Trace(std::wstring(what) + L" refused: no bytes for a count of " + std::to_wstring(count) + L".",
              kSourceFile, __func__, __LINE__);
        return false;
    }
    if (int64_t(address) + count - 1 > int64_t(lastAddress)) {
        Trace(std::wstring(what) + L" refused: addresses " + std::to_wstring(address) + L" to " +
                  std::to_wstring(int64_t(address) + count - 1) + L" pass the last address " +
                  std::to_wstring(lastAddress) + L".",
              kSourceFile, __func__, __LINE__);
        return false;
    }
    return true;
}

// A transfer of count bytes from the address in steps, until every byte moved, a step fails, the
// caller cancels or the timeout passes: step(done, address, remainingMS, &moved) sends one request,
// answers the device's result and sets how many bytes it moved. 0 when all moved; the failed step's
// result, or -1 when time ran out first.
template <class Step>
int32_t TransferInSteps(int32_t count, uint32_t address, int32_t timeoutMS, bool cancel, Step&& step) {
    const uint32_t start = OSGetTickCountMS();
    int32_t done = 0;
    int32_t result = 0;
    while (result == 0 && done < count && !cancel) {
        const int64_t elapsed = int64_t(uint32_t(OSGetTickCountMS() - start));
        if (elapsed > timeoutMS)
            break;
        int32_t moved = 0;
        result = step(done, address, int32_t(timeoutMS - elapsed), &moved);
        if (result == 0) {
            done += moved;
            address += uint32_t(moved);
        }
    }
    if (result != 0)
        return result;
    return done == count ? 0 : -1;
}

} // namespace

int32_t GKDXBlobSource::ReadNonVolatileMemory(int32_t channel, uint8_t* buffer, uint32_t address,
                                              int32_t count, int32_t timeoutMS, bool cancel) {
    if (!IsMemoryTransferValid(L"Memory read", buffer, address, count, GetMaxNonVolatileMemAddr(channel)))
        return -1;
    return TransferInSteps(count, address, timeoutMS, cancel,
                           [&](int32_t done, uint32_t at, int32_t remainingMS, int32_t* moved) {
                               const int32_t chunk = std::min(count - done, int32_t(kMemoryReadChunk));
                               uint8_t request[7];
                               request[0] = uint8_t(channel);
                               PutAddress(request + 1, at);
                               request[5] = uint8_t(chunk);
                               request[6] = uint8_t(chunk >> 8);
                               int32_t received = chunk;
                               const int32_t result = SendCmdAndGetResponse(
                                   kBlobCmdReadNonVolatileMemory, request, int32_t(sizeof request),
                                   buffer + done, &received, remainingMS, nullptr);
                               *moved = std::clamp(received, 0, chunk);
                               return result;
                           });
}

int32_t GKDXBlobSource::WriteNonVolatileMemory(int32_t channel, const uint8_t* data, uint32_t address,
                                               int32_t count, int32_t timeoutMS, bool cancel) {
    if (!IsMemoryTransferValid(L"Memory write", data, address, count, GetMaxNonVolatileMemAddr(channel)))
        return -1;
    return TransferInSteps(count, address, timeoutMS, cancel,
                           [&](int32_t done, uint32_t at, int32_t remainingMS, int32_t* moved) {
                               const int32_t chunk = std::min(count - done, int32_t(kMemoryWriteChunk));
                               uint8_t request[6 + kMemoryWriteChunk];
                               request[0] = uint8_t(channel);
                               PutAddress(request + 1, at);
                               request[5] = uint8_t(chunk);
                               std::memcpy(request + 6, data + done, size_t(chunk));
                               *moved = chunk;
                               return SendCmdAndGetResponse(kBlobCmdWriteNonVolatileMemory, request,
                                                            6 + chunk, nullptr, nullptr, remainingMS,
                                                            nullptr);
                           });
}
