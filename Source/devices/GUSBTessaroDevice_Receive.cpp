// The USB interface's receive path: splitting packets by mode, the receive buffer and reads from it.
#include "devices/GUSBTessaroDevice.h"

#include "core/GUtils.h"

#include <algorithm>
#include <chrono>

namespace {
constexpr int32_t kMaxRecordValues =
    (GUSBTessaroDevice::kSubPacketBytes - GUSBTessaroDevice::kSubPacketHeaderBytes) / 2;

bool PassesInTextMode(uint8_t byte) {
    return (byte >= 0x20 && byte < 0x7F) || byte == '\r' || byte == '\n';
}
} // namespace

void GUSBTessaroDevice::SplitReceivedPacket(const uint8_t* packet, size_t size, bool textMode,
                                            bool subPacketMode, int32_t values, std::vector<uint8_t>& out) {
    if (packet == nullptr || size == 0)
        return;
    if (textMode) {
        std::copy_if(packet, packet + size, std::back_inserter(out), PassesInTextMode);
        return;
    }
    if (!subPacketMode || size != static_cast<size_t>(kPacketBytes)) {
        out.insert(out.end(), packet, packet + size);
        return;
    }
    const auto recordBytes =
        static_cast<size_t>(kSubPacketHeaderBytes + 2 * std::clamp(values, 0, kMaxRecordValues));
    for (size_t start = 0; start < size; start += kSubPacketBytes) {
        const uint8_t* sub = packet + start;
        // Unused sub-packets after the first come as zeros.
        if (start > 0 && std::all_of(sub, sub + kSubPacketBytes, [](uint8_t b) { return b == 0; }))
            continue;
        out.insert(out.end(), sub, sub + recordBytes);
    }
}

void GUSBTessaroDevice::ReceivePacket(const uint8_t* packet, size_t size) {
    std::vector<uint8_t> kept;
    SplitReceivedPacket(packet, size, GetModeFlag(), GetSubPacketMode(), GetSubPacketValues(), kept);
    if (kept.empty())
        return;
    {
        std::lock_guard<std::mutex> lock(fReceiveLock);
        const size_t room = kMaxReceiveBytes - std::min<size_t>(kMaxReceiveBytes, fReceive.size());
        if (kept.size() > room && !fOverflowTraced) {
            GTRACE(L"USB receive buffer full: received bytes are lost");
            fOverflowTraced = true;
        }
        fReceive.insert(fReceive.end(), kept.begin(),
                        kept.begin() + static_cast<std::ptrdiff_t>(std::min(room, kept.size())));
    }
    fReceived.notify_all();
}

int32_t GUSBTessaroDevice::OSRead(uint8_t* buffer, int32_t* count, int32_t timeoutMS) {
    const auto wanted = static_cast<size_t>(std::max(*count, 0));
    *count = 0;
    if (wanted == 0)
        return 0;
    std::unique_lock<std::mutex> lock(fReceiveLock);
    // A reply may span packets: wait for the whole count, or the time-out.
    fReceived.wait_for(lock, std::chrono::milliseconds(std::max(timeoutMS, 0)),
                       [this, wanted] { return fReceive.size() >= wanted || fLost; });
    if (fReceive.empty())
        return fLost ? -1 : 0;
    const size_t n = std::min(wanted, fReceive.size());
    std::copy_n(fReceive.begin(), n, buffer);
    fReceive.erase(fReceive.begin(), fReceive.begin() + static_cast<std::ptrdiff_t>(n));
    *count = static_cast<int32_t>(n);
    return 0;
}

int32_t GUSBTessaroDevice::OSBytesAvailable() {
    std::lock_guard<std::mutex> lock(fReceiveLock);
    if (fReceive.empty() && fLost)
        return -1;
    return static_cast<int32_t>(std::min<size_t>(fReceive.size(), INT32_MAX));
}

int32_t GUSBTessaroDevice::OSClearIO() {
    std::lock_guard<std::mutex> lock(fReceiveLock);
    fReceive.clear();
    fOverflowTraced = false;
    return fLost ? -1 : 0;
}
