// The USB interface's receive path without a device: packets split by mode into the receive buffer,
// and reads from that buffer.
#include "TestSupport.h"

#include "devices/GPortRef.h"
#include "devices/GUSBDevices.h"
#include "devices/GUSBTessaroDevice.h"

#include <gtest/gtest.h>

#include <array>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

namespace {

using Packet = std::array<uint8_t, 64>;

// A packet of four sub-packets; sub-packet s holds bytes 16 s + 1 ... (never zero) unless its bit in
// zeroMask is set, then all zeros.
Packet MakePacket(uint32_t zeroMask) {
    Packet packet{};
    for (size_t i = 0; i < packet.size(); ++i)
        packet[i] = (zeroMask >> (i / 16)) & 1u ? 0 : static_cast<uint8_t>(i + 1);
    return packet;
}

// The first n bytes of each listed sub-packet of MakePacket.
std::vector<uint8_t> Expected(std::initializer_list<size_t> subPackets, size_t n) {
    std::vector<uint8_t> bytes;
    for (size_t s : subPackets)
        for (size_t i = 0; i < n; ++i)
            bytes.push_back(static_cast<uint8_t>(16 * s + i + 1));
    return bytes;
}

std::vector<uint8_t> Split(const uint8_t* packet, size_t size, bool textMode, bool subPackets,
                           int32_t values) {
    std::vector<uint8_t> out;
    GUSBTessaroDevice::SplitReceivedPacket(packet, size, textMode, subPackets, values, out);
    return out;
}

// The transport with its reads reachable without a device on the pipe.
class ReceiveProbe : public GUSBTessaroDevice {
public:
    ReceiveProbe(bool textMode, bool subPackets, int32_t values) {
        Message(kMsgDeviceIOModeFlag, &textMode);
        Message(kMsgDeviceIOSubPacketMode, &subPackets);
        Message(kMsgDeviceIOSubPacketValues, &values);
    }
    std::vector<uint8_t> Take(int32_t count, int32_t timeoutMS = 0) {
        std::vector<uint8_t> bytes(static_cast<size_t>(count));
        EXPECT_EQ(OSRead(bytes.data(), &count, timeoutMS), 0);
        bytes.resize(static_cast<size_t>(count));
        return bytes;
    }
    int32_t Available() { return OSBytesAvailable(); }
    int32_t Clear() { return OSClearIO(); }
};

} // namespace

// Binary sub-packet mode: the first sub-packet always, each further one unless all zero; from each the
// header and the record's values.
TEST(USBTessaroReceiveTest, SplitsSubPacketsAndDropsZeroOnesAfterTheFirst) {
    const struct {
        const char* what;
        uint32_t zeroMask;
        int32_t values;
        std::vector<uint8_t> expected;
    } cases[] = {
        {"all four, 4 values", 0x0, 4, Expected({0, 1, 2, 3}, 12)},
        {"second and fourth zero", 0xA, 4, Expected({0, 2}, 12)},
        {"only the first", 0xE, 2, Expected({0}, 8)},
        {"a zero first still counts", 0xF, 4, std::vector<uint8_t>(12, 0)},
        {"six values fill the sub-packet", 0x4, 6, Expected({0, 1, 3}, 16)},
        {"no values: the header alone", 0x0, 0, Expected({0, 1, 2, 3}, 4)},
        {"a negative count is no values", 0x0, -3, Expected({0, 1, 2, 3}, 4)},
        {"a count past the sub-packet stops at its end", 0x8, 1000, Expected({0, 1, 2}, 16)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const Packet packet = MakePacket(c.zeroMask);
        EXPECT_EQ(Split(packet.data(), packet.size(), false, true, c.values), c.expected);
    }
    // A sub-packet whose only non-zero byte lies past the record is not an empty one.
    Packet tail = MakePacket(0xE);
    tail[16 + 15] = 0x55;
    std::vector<uint8_t> expected = Expected({0}, 8);
    expected.insert(expected.end(), {0, 0, 0, 0, 0, 0, 0, 0});
    EXPECT_EQ(Split(tail.data(), tail.size(), false, true, 2), expected);
}

TEST(USBTessaroReceiveTest, TextModeKeepsPrintablesAndLineEndsBinaryModeKeepsAll) {
    static const char kText[] = "{ 1.5E+00,\t-2 }\r\n\0\x01\x7f\x80\xff~ ";
    const std::string text(kText, sizeof kText - 1);
    const auto* bytes = reinterpret_cast<const uint8_t*>(text.data());
    const std::string kept = "{ 1.5E+00,-2 }\r\n~ ";
    // Text mode filters whatever the sub-packet setting.
    for (bool subPackets : {false, true}) {
        const std::vector<uint8_t> out = Split(bytes, text.size(), true, subPackets, 4);
        EXPECT_EQ(std::string(out.begin(), out.end()), kept);
    }
    const Packet zeros = MakePacket(0xF);
    EXPECT_EQ(Split(zeros.data(), zeros.size(), false, false, 4),
              std::vector<uint8_t>(zeros.begin(), zeros.end()));
    // Only a full packet is split; a short one passes as it came.
    EXPECT_EQ(Split(zeros.data(), 20, false, true, 4), std::vector<uint8_t>(20, 0));
    EXPECT_TRUE(Split(nullptr, 64, false, true, 4).empty());
}

// The listener's packets reach reads in order through the transport's own mode.
TEST(USBTessaroReceiveTest, ReceivedPacketsAreReadInOrderAndCleared) {
    ReceiveProbe device(false, true, 4);
    const Packet first = MakePacket(0xA);
    const Packet second = MakePacket(0xC);
    device.ReceivePacket(first.data(), first.size());
    device.ReceivePacket(second.data(), second.size());
    ASSERT_EQ(device.Available(), 48);
    std::vector<uint8_t> all = device.Take(30);
    const std::vector<uint8_t> rest = device.Take(100);
    all.insert(all.end(), rest.begin(), rest.end());
    std::vector<uint8_t> expected = Expected({0, 2}, 12);
    const std::vector<uint8_t> more = Expected({0, 1}, 12);
    expected.insert(expected.end(), more.begin(), more.end());
    EXPECT_EQ(all, expected);
    EXPECT_EQ(device.Take(10).size(), 0u);

    // Back in text mode (message 339 without data) the same transport filters.
    device.Message(kMsgDeviceIOModeFlag, nullptr);
    const std::string reply("{ 7 }\r\0\0", 8);
    device.ReceivePacket(reinterpret_cast<const uint8_t*>(reply.data()), reply.size());
    EXPECT_EQ(device.Available(), 6);
    EXPECT_EQ(device.Clear(), 0);
    EXPECT_EQ(device.Available(), 0);
}

TEST(USBTessaroReceiveTest, TheReceiveBufferIsBounded) {
    ReceiveProbe device(false, false, 0);
    const Packet packet = MakePacket(0x0);
    TraceCapture trace;
    for (size_t i = 0; i < GUSBTessaroDevice::kMaxReceiveBytes / packet.size() + 10; ++i)
        device.ReceivePacket(packet.data(), packet.size());
    EXPECT_EQ(device.Available(), static_cast<int32_t>(GUSBTessaroDevice::kMaxReceiveBytes));
    EXPECT_NE(trace.Text().find(L"receive buffer full"), std::wstring::npos);
}

TEST(USBTessaroReceiveTest, OpensOnlyAnInterfaceOnTheDeviceList) {
    SetSharedLibusbInfo(nullptr);
    TraceCapture trace;
    GUSBTessaroDevice device;
    EXPECT_EQ(device.Open(GPortRef(GPortRef::kPortUSB, L"usb:001:002", L"Tessaro", kMakerUSBVendorID, 1)),
              -1);
    EXPECT_FALSE(device.IsOpen());
    EXPECT_NE(trace.Text().find(L"not on the device list"), std::wstring::npos);
}

// A reader waiting on the buffer gathers a reply that spans packets and wakes as soon as the last
// piece comes, not at its time-out; a short reply is handed over at the time-out.
TEST(USBTessaroReceiveThreadTest, AWaitingReadGathersPacketsUntilTheCount) {
    ReceiveProbe device(true, false, 0);
    std::thread listener([&device] {
        for (const char* piece : {"{ 2", ".5 }"}) {
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
            device.ReceivePacket(reinterpret_cast<const uint8_t*>(piece),
                                 std::char_traits<char>::length(piece));
        }
    });
    const auto start = std::chrono::steady_clock::now();
    const std::vector<uint8_t> got = device.Take(7, 5000);
    const auto waited = std::chrono::steady_clock::now() - start;
    listener.join();
    EXPECT_EQ(std::string(got.begin(), got.end()), "{ 2.5 }");
    EXPECT_LT(waited, std::chrono::milliseconds(2500));

    device.ReceivePacket(reinterpret_cast<const uint8_t*>("{ 3"), 3);
    const std::vector<uint8_t> shortReply = device.Take(7, 30);
    EXPECT_EQ(std::string(shortReply.begin(), shortReply.end()), "{ 3");
}
