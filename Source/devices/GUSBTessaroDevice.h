#pragma once
// The older multi-channel interface over its USB bulk pipe. Open finds the interface by name
// ("usb:BBB:AAA", bus and address) on the program's shared libusb list, claims it and starts a listener
// thread that reads the bulk-in pipe packet by packet into a locked receive buffer; reads take their
// bytes from that buffer. Writes go out on the bulk-out pipe.
//
// What a packet leaves in the buffer depends on the mode the source set (kMsgDeviceIOModeFlag,
// kMsgDeviceIOSubPacketMode and kMsgDeviceIOSubPacketValues): in text mode only printable characters,
// carriage returns and line feeds; in binary sub-packet mode a 64-byte packet is four 16-byte sub-packets, of
// which the first always counts and each further one only when it is not all zeros, and each gives its first
// 4 + 2 x (values per record) bytes; otherwise every byte. SplitReceivedPacket is that rule on its own, for
// the listener and for tests.
//
// Open and Close run on the GUI thread (the shared list is the GUI thread's); the listener touches only
// the receive buffer, under its own lock, and the atomic mode flags.

#include "devices/GDeviceIO.h"

#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

struct libusb_device_handle;

class GUSBTessaroDevice : public GDeviceIO {
public:
    enum : int32_t { kDeviceKindUSBTessaro = 50, kTessaroUSBProductID = 1 };
    enum : int32_t { kPacketBytes = 64, kSubPacketBytes = 16, kSubPacketHeaderBytes = 4 };
    // Bytes the receive buffer holds at most; a reader that falls this far behind loses what comes
    // next (traced).
    enum : size_t { kMaxReceiveBytes = 1 << 20 };

    GUSBTessaroDevice();
    ~GUSBTessaroDevice() override;

    int32_t GetDeviceKind() const { return kDeviceKindUSBTessaro; }

    // Appends to out what the received packet leaves in the receive buffer under the mode. values is
    // the two-byte values per sub-packet record, taken as 0 to 6 (a record never runs past its
    // sub-packet).
    static void SplitReceivedPacket(const uint8_t* packet, size_t size, bool textMode, bool subPacketMode,
                                    int32_t values, std::vector<uint8_t>& out);
    // The listener's step: a received packet through SplitReceivedPacket with the transport's mode
    // into the receive buffer. Public so that the receive path can be fed without a device.
    void ReceivePacket(const uint8_t* packet, size_t size);
    // Whether the interface stopped answering on the pipe (unplugged).
    bool IsLost() const { return fLost; }

protected:
    int32_t OSOpen(const GPortRef& port) override;
    void OSClose() override;
    // Takes up to *count bytes from the receive buffer, waiting up to the time-out for them all. 0
    // with what came, or -1 once the interface is lost and the buffer is empty.
    int32_t OSRead(uint8_t* buffer, int32_t* count, int32_t timeoutMS) override;
    int32_t OSWrite(const uint8_t* bytes, int32_t count) override;
    int32_t OSBytesAvailable() override;
    int32_t OSClearIO() override;

private:
    void Listen();

    libusb_device_handle* fHandle = nullptr;
    int fInterface = 0;
    unsigned char fEndpointIn = 0;
    unsigned char fEndpointOut = 0;
    std::thread fListener;
    std::atomic<bool> fListening{false};
    std::atomic<bool> fLost{false};

    mutable std::mutex fReceiveLock;
    std::condition_variable fReceived;
    std::deque<uint8_t> fReceive;
    bool fOverflowTraced = false;
};
