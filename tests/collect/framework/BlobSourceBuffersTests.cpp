// The blob source's channel rings as a family reads them, the clearing of its queues, the device's
// measurement period and the transfers of the device's non-volatile memory.
#include "BlobSourceTestSupport.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <climits>
#include <cstdint>
#include <string>
#include <thread>
#include <vector>

using namespace blobtest;

namespace {

// Reads four bytes, lowest first: 07 01 00 00 gives 7 + 256 = 263. Each byte is widened before its
// shift, because a byte of 0x80 or more moved up by 24 would not fit a signed int.
uint32_t LittleEndian(const uint8_t* at) {
    return uint32_t(at[0]) | uint32_t(at[1]) << 8 | uint32_t(at[2]) << 16 | uint32_t(at[3]) << 24;
}

// One request as the device received it.
struct SRequest {
    uint8_t command = 0;
    // Set for the memory commands only; for other commands it and the address stay 0.
    uint8_t area = 0;
    uint32_t address = 0;
    int32_t count = 0;        // bytes asked for or carried; the tick count of a period
    int32_t payloadBytes = 0; // the packet's payload length
};

// The device side of the memory and period commands: 64 KB of memory and a period in ticks. Each
// request is recorded; a read's answer comes in packets of at most answerPiece payload bytes.
class BlobDevicePeer {
public:
    // Fills the memory with a pattern in which neighbours differ by 7 and which repeats only after
    // 256 bytes, so a transfer shifted by a few bytes shows. The hook captures this object's
    // address, so the object must stay where it is while hooked. The device has one hook: a newer
    // peer replaces an older one, and the tests keep one alive at a time.
    explicit BlobDevicePeer(ScriptedBlobDevice* device) : fDevice(device) {
        for (size_t k = 0; k < memory.size(); ++k)
            memory[k] = uint8_t(k * 7 + 3);
        device->onWrite = [this](const Bytes& packet) { Answer(packet); };
    }
    // The hook would otherwise call into an object that is gone at the device's next write.
    ~BlobDevicePeer() { fDevice->onWrite = nullptr; }

    // Four times the range that the tests allow, so there are bytes beyond the last valid address
    // in which a stray write would show.
    Bytes memory = Bytes(65536);
    std::vector<SRequest> requests;
    uint32_t periodTicks = 10;
    // How much of the four-byte tick count is sent, so at most 4. With 2 the answer is too short
    // to hold a period.
    size_t periodAnswerBytes = 4;
    // Must be positive, because the loop that cuts the answer advances by it.
    int32_t answerPiece = 240;
    int32_t mostPerRead = INT_MAX; // the most bytes one read answer carries
    int32_t failRequest = -1;      // this request (from 0) is answered with the failure flag
    // Requests are still recorded but get no answer. This is checked before failRequest, so a
    // silent device reports no failure either.
    bool silent = false;

    std::vector<int32_t> Counts() const {
        std::vector<int32_t> counts;
        for (const SRequest& request : requests)
            counts.push_back(request.count);
        return counts;
    }

private:
    // Takes a packet apart by position: the counter in byte 2, the command in byte 4, the payload
    // from byte 5. The answer is delivered from inside the write hook and carries the same counter
    // and command as the request.
    void Answer(const Bytes& packet) {
        SRequest request;
        request.command = packet[4];
        request.payloadBytes = int32_t(packet.size()) - 5;
        const uint8_t* payload = packet.data() + 5;
        const uint8_t counter = packet[2];
        if (request.command == GKDXBlobSource::kBlobCmdReadNonVolatileMemory ||
            request.command == GKDXBlobSource::kBlobCmdWriteNonVolatileMemory) {
            request.area = payload[0];
            request.address = LittleEndian(payload + 1);
            // A read's count has two bytes, lowest first, so 6144 arrives as 00 18. A write's
            // count has a single byte, and its data follow from payload byte 6.
            request.count = request.command == GKDXBlobSource::kBlobCmdReadNonVolatileMemory
                                ? int32_t(payload[5] | payload[6] << 8)
                                : int32_t(payload[5]);
        } else if (request.command == GKDXBlobSource::kBlobCmdSetMeasurementPeriod) {
            request.count = int32_t(LittleEndian(payload));
        }
        // Recorded before any early return, so the tests also see requests that fail or get no
        // answer.
        requests.push_back(request);
        if (silent)
            return;
        // The request just recorded has index size - 1, so failRequest = 1 fails the second one.
        // The return comes before the switch, so a failed write leaves the memory as it was.
        if (int32_t(requests.size()) - 1 == failRequest) {
            fDevice->Deliver(
                Response(kWhole | GKDXBlobSource::kBlobFlagFailed, request.command, counter, {}));
            return;
        }
        switch (request.command) {
        case GKDXBlobSource::kBlobCmdReadNonVolatileMemory: {
            // The answer is the smallest of three amounts: what was asked for, what mostPerRead
            // allows and what lies between the address and the end of the memory.
            const size_t count =
                std::min<size_t>(size_t(std::min(request.count, mostPerRead)),
                                 memory.size() - std::min<size_t>(request.address, memory.size()));
            const Bytes bytes(memory.begin() + request.address, memory.begin() + request.address + count);
            Bytes answer;
            size_t at = 0;
            // The body runs at least once, so an answer of no bytes is still one packet, flagged
            // both first and last. With pieces of 240, an answer of 250 bytes becomes 240 with the
            // first flag and 10 with the last.
            do {
                const size_t take = std::min(bytes.size() - at, size_t(answerPiece));
                uint8_t flags = 0;
                if (at == 0)
                    flags |= GKDXBlobSource::kBlobFlagFirst;
                if (at + take == bytes.size())
                    flags |= GKDXBlobSource::kBlobFlagLast;
                const Bytes part = Response(flags, request.command, counter,
                                            Bytes(bytes.begin() + at, bytes.begin() + at + take));
                answer.insert(answer.end(), part.begin(), part.end());
                at += take;
            } while (at < bytes.size());
            // The packets go out joined in one delivery, so the receiver has to find their borders
            // itself.
            fDevice->Deliver(answer);
            break;
        }
        case GKDXBlobSource::kBlobCmdWriteNonVolatileMemory:
            // The only place that changes the memory, so each write that is acknowledged is also
            // stored.
            std::copy(payload + 6, payload + 6 + request.count, memory.begin() + request.address);
            fDevice->Deliver(Response(kWhole, request.command, counter, {}));
            break;
        case GKDXBlobSource::kBlobCmdGetMeasurementPeriod: {
            const Bytes ticks{uint8_t(periodTicks), uint8_t(periodTicks >> 8), uint8_t(periodTicks >> 16),
                              uint8_t(periodTicks >> 24)};
            // Sends the low bytes first and only as many as periodAnswerBytes says.
            fDevice->Deliver(Response(kWhole, request.command, counter,
                                      Bytes(ticks.begin(), ticks.begin() + long(periodAnswerBytes))));
            break;
        }
        case GKDXBlobSource::kBlobCmdSetMeasurementPeriod:
            // Kept so that a later read of the period returns what was set.
            periodTicks = uint32_t(request.count);
            fDevice->Deliver(Response(kWhole, request.command, counter, {}));
            break;
        default:
            // Any other command is acknowledged with an empty payload.
            fDevice->Deliver(Response(kWhole, request.command, counter, {}));
        }
    }

    // Not owned; the device must outlive this object, whose destructor still uses it.
    ScriptedBlobDevice* fDevice;
};

// A measurement packet of one channel (mask bit) with the samples given.
Bytes MeasurementPacket(uint8_t mask, const std::vector<int16_t>& interleaved, uint8_t perChannel) {
    // The samples go round the channels of the mask in turn. Mask 0x05 with {1, -1, 2, -2} and
    // perChannel 2 gives 1, 2 to channel 0 and -1, -2 to channel 2. The list must therefore hold
    // perChannel samples for each bit set.
    Bytes rest{0, 0, mask, perChannel};
    for (int16_t sample : interleaved) {
        // Goes through the unsigned type so that the bits are taken as they are: -2 is 0xFFFE and
        // is sent as FE FF.
        rest.push_back(uint8_t(uint16_t(sample)));
        rest.push_back(uint8_t(uint16_t(sample) >> 8));
    }
    return Packet(0x20, rest);
}

// count values on channel 0, first, first + 1, ..., in packets of 50.
void DeliverNumbered(ScriptedBlobDevice* device, int32_t first, int32_t count) {
    // A count of 120 goes out as packets of 50, 50 and 20, and a count of 0 sends nothing. The
    // values must fit 16 bits, so first + count may not pass 32768.
    for (int32_t at = 0; at < count; at += 50) {
        std::vector<int16_t> samples;
        for (int32_t k = at; k < std::min(count, at + 50); ++k)
            samples.push_back(int16_t(first + k));
        device->Deliver(MeasurementPacket(0x01, samples, uint8_t(samples.size())));
    }
}

// The list to expect after DeliverNumbered with the same arguments; empty for a count of 0.
std::vector<int32_t> Numbers(int32_t first, int32_t count) {
    std::vector<int32_t> numbers;
    for (int32_t k = 0; k < count; ++k)
        numbers.push_back(first + k);
    return numbers;
}

// The last valid address itself, not one past it: the memory under test has 16384 bytes.
constexpr int32_t kMemoryEnd = 0x3FFF;

} // namespace

TEST_F(BlobSource, MemoryTransfersGoInRequestsThePacketsHold) {
    struct Case {
        const char* what;
        bool write;
        uint32_t address;
        int32_t count;
        // The byte counts of the requests expected on the wire, in order.
        std::vector<int32_t> requests;
    };
    // A read request asks for at most 6144 bytes, so 10000 becomes 6144 + 3856. A write carries at
    // most 244 bytes of data, so 500 becomes 244 + 244 + 12. Moving nothing succeeds without a
    // request.
    const Case cases[] = {
        {"read of nothing", false, 0, 0, {}},
        {"read of 10000", false, 100, 10000, {6144, 3856}},
        {"read of one request", false, 0, 6144, {6144}},
        {"read of the last byte", false, kMemoryEnd, 1, {1}},
        {"write of nothing", true, 0, 0, {}},
        {"write of 500", true, 7, 500, {244, 244, 12}},
        {"write up to the last byte", true, kMemoryEnd - 243, 244, {244}},
    };
    source.lastMemoryAddress = kMemoryEnd;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new peer for each case, with an empty request list and the memory pattern restored
        // after the writes before it.
        BlobDevicePeer peer(device);
        const Bytes before = peer.memory;
        // One byte longer than the transfer. The extra byte shows whether a read goes past its
        // count, and it keeps the vector from being empty when the count is 0.
        Bytes data(size_t(c.count) + 1);
        for (size_t k = 0; k < data.size(); ++k)
            data[k] = uint8_t(255 - k);
        // Not zero, because SRequest starts with area 0 and a lost area would otherwise look
        // right.
        const uint8_t area = 2;
        if (c.write)
            ASSERT_EQ(source.WriteNonVolatileMemory(area, data.data(), c.address, c.count, 2000, false), 0);
        else
            ASSERT_EQ(source.ReadNonVolatileMemory(area, data.data(), c.address, c.count, 2000, false), 0);
        EXPECT_EQ(peer.Counts(), c.requests);
        uint32_t address = c.address;
        for (const SRequest& request : peer.requests) {
            // Plain numbers rather than the constants that the peer compares with, so a change to
            // a constant fails here even though source and peer would still agree.
            EXPECT_EQ(request.command, c.write ? 0x21 : 0x27);
            EXPECT_EQ(request.area, area);
            EXPECT_EQ(request.address, address) << "each request starts where the last one ended";
            // One area byte and four address bytes, then a count of one byte and the data for a
            // write, or a count of two bytes for a read.
            EXPECT_EQ(request.payloadBytes, c.write ? 6 + request.count : 7);
            address += uint32_t(request.count);
        }
        const auto at = before.begin() + c.address;
        if (c.write) {
            EXPECT_TRUE(std::equal(data.begin(), data.begin() + c.count, peer.memory.begin() + c.address));
            EXPECT_TRUE(std::equal(before.begin(), at, peer.memory.begin())) << "nothing before the range";
            EXPECT_TRUE(std::equal(at + c.count, before.end(), peer.memory.begin() + c.address + c.count))
                << "nothing after it";
        } else {
            EXPECT_TRUE(std::equal(at, at + c.count, data.begin()));
            // The value the extra byte was filled with before the read.
            EXPECT_EQ(data[size_t(c.count)], uint8_t(255 - c.count)) << "nothing past the count";
        }
    }
}

TEST_F(BlobSource, MemoryRangesAndCountsAreCheckedBeforeAnythingIsSent) {
    struct Case {
        const char* what;
        int32_t last;
        uint32_t address;
        int32_t count;
        bool bytes;
    };
    // The first case asks for 257 bytes from 16128, so its last byte is 16384, one beyond the end.
    // In the wrapping case the last address, 0xFFFFFFFF + 1, becomes 0 in 32 bits and would look
    // valid to a check of the end alone. INT32_MIN has no positive counterpart in 32 bits, so a
    // check must not rely on negating it.
    const Case cases[] = {
        {"one byte past the end", kMemoryEnd, kMemoryEnd - 255, 257, true},
        {"starting past the end", kMemoryEnd, kMemoryEnd + 1, 1, true},
        {"wrapping past 32 bits", INT32_MAX, 0xFFFFFFFFu, 2, true},
        {"a family without memory", 0, 0, 2, true},
        {"a negative count", kMemoryEnd, 0, -1, true},
        {"the most negative count", kMemoryEnd, 0, INT32_MIN, true},
        {"no bytes", kMemoryEnd, 0, 4, false},
    };
    // Shared by all the cases, so an empty request list at each step covers the earlier ones too.
    BlobDevicePeer peer(device);
    StRecordAssertions assertions;
    TraceCapture traces;
    // Longer than the largest count above, so the caller's buffer is not what makes a range
    // invalid.
    uint8_t bytes[300] = {};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        source.lastMemoryAddress = c.last;
        uint8_t* buffer = c.bytes ? bytes : nullptr;
        EXPECT_EQ(source.ReadNonVolatileMemory(0, buffer, c.address, c.count, 2000, false), -1);
        EXPECT_EQ(source.WriteNonVolatileMemory(0, buffer, c.address, c.count, 2000, false), -1);
        EXPECT_TRUE(peer.requests.empty());
    }
    EXPECT_EQ(assertions.Count(), 0u) << "a caller's range is refused, not an internal failure";
    EXPECT_NE(traces.Text().find(L"Memory read refused"), std::wstring::npos);
    EXPECT_NE(traces.Text().find(L"Memory write refused"), std::wstring::npos);
}

TEST_F(BlobSource, MemoryTransferEndsAtAFailureTheTimeOutOrTheCancelFlag) {
    source.lastMemoryAddress = kMemoryEnd;
    Bytes data(10000, 0xA5);
    {
        SCOPED_TRACE("a failed write request");
        BlobDevicePeer peer(device);
        // Numbered from 0: the first request of 244 bytes succeeds and the second fails.
        peer.failRequest = 1;
        const Bytes before = peer.memory;
        EXPECT_EQ(source.WriteNonVolatileMemory(0, data.data(), 0, 500, 2000, false), -1);
        // The remaining 12 bytes are not sent once a request has failed.
        EXPECT_EQ(peer.Counts(), (std::vector<int32_t>{244, 244}));
        // A transfer that fails part way is not undone: the first 244 bytes stay written, although
        // the call returns -1.
        EXPECT_EQ(Bytes(peer.memory.begin(), peer.memory.begin() + 244), Bytes(244, 0xA5)) << "kept";
        EXPECT_EQ(peer.memory[244], before[244]);
    }
    {
        SCOPED_TRACE("a failed read request");
        BlobDevicePeer peer(device);
        peer.failRequest = 1;
        EXPECT_EQ(source.ReadNonVolatileMemory(0, data.data(), 0, 10000, 2000, false), -1);
        EXPECT_EQ(peer.Counts(), (std::vector<int32_t>{6144, 3856}));
        // The same holds for a read: the caller's buffer already has the bytes of the first
        // request when -1 comes back.
        EXPECT_TRUE(std::equal(data.begin(), data.begin() + 6144, peer.memory.begin()));
    }
    {
        SCOPED_TRACE("a device that answers in pieces");
        BlobDevicePeer peer(device);
        peer.mostPerRead = 100;
        EXPECT_EQ(source.ReadNonVolatileMemory(0, data.data(), 50, 250, 2000, false), 0);
        // The transfer moves on by the bytes received, not by those asked for: 250 asked and 100
        // received, then 150 and 100, then 50. The last request starts at 50 + 200 = 250.
        EXPECT_EQ(peer.Counts(), (std::vector<int32_t>{250, 150, 50}));
        EXPECT_EQ(peer.requests.back().address, 250u);
        EXPECT_TRUE(std::equal(data.begin(), data.begin() + 250, peer.memory.begin() + 50));
    }
    {
        SCOPED_TRACE("a silent device");
        BlobDevicePeer peer(device);
        peer.silent = true;
        const auto start = std::chrono::steady_clock::now();
        EXPECT_EQ(source.ReadNonVolatileMemory(0, data.data(), 0, 10, 40, false), -1);
        EXPECT_EQ(source.WriteNonVolatileMemory(0, data.data(), 0, 10, 40, false), -1);
        // A generous limit for two time-outs of 40 ms, so that a slow machine does not fail the
        // test while a wait that ignores the time-out does.
        EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(2));
        EXPECT_EQ(peer.requests.size(), 2u) << "one request each, waited for until the time-out";
        source.ClearResponses();
    }
    {
        SCOPED_TRACE("a device that answers with no bytes");
        BlobDevicePeer peer(device);
        peer.mostPerRead = 0;
        // The device answers successfully but the transfer gets no further, so only the time-out
        // can end it. How many requests fit into 30 ms is not fixed, hence the lower bound below.
        EXPECT_EQ(source.ReadNonVolatileMemory(0, data.data(), 0, 10, 30, false), -1) << "time runs out";
        EXPECT_GE(peer.requests.size(), 1u);
    }
    {
        SCOPED_TRACE("cancelled, or no time at all");
        BlobDevicePeer peer(device);
        EXPECT_EQ(source.ReadNonVolatileMemory(0, data.data(), 0, 10, 2000, true), -1);
        EXPECT_EQ(source.WriteNonVolatileMemory(0, data.data(), 0, 10, 2000, true), -1);
        // A transfer of nothing succeeds even with the cancel flag set, so the count is looked at
        // before the flag.
        EXPECT_EQ(source.ReadNonVolatileMemory(0, data.data(), 0, 0, 2000, true), 0) << "nothing to move";
        // A negative time is already over, so the call fails before it sends a request.
        EXPECT_EQ(source.WriteNonVolatileMemory(0, data.data(), 0, 10, -1, false), -1);
        EXPECT_TRUE(peer.requests.empty());
    }
}

TEST_F(BlobSource, MeasurementPeriodInDeviceTicks) {
    struct Read {
        uint32_t ticks;
        size_t answerBytes;
        bool silent;
        int32_t failRequest;
        double seconds;
    };
    // A tick is one millisecond. The value 0x01000000 has only its highest byte set, so it shows
    // that all four bytes are used. Each way of getting no usable answer gives the same result,
    // 1000000 seconds.
    const Read reads[] = {
        {10, 4, false, -1, 0.010},     {65535, 4, false, -1, 65.535}, {0x01000000, 4, false, -1, 16777.216},
        {10, 2, false, -1, 1000000.0}, // an answer without a whole tick count
        {10, 4, false, 0, 1000000.0},  // the device reports failure
        {10, 4, true, -1, 1000000.0},  // no answer
    };
    for (const Read& r : reads) {
        SCOPED_TRACE("ticks " + std::to_string(r.ticks) + ", " + std::to_string(r.answerBytes) + " bytes");
        BlobDevicePeer peer(device);
        peer.periodTicks = r.ticks;
        peer.periodAnswerBytes = r.answerBytes;
        peer.silent = r.silent;
        peer.failRequest = r.failRequest;
        EXPECT_DOUBLE_EQ(source.GetMeasurementPeriod(0, 30), r.seconds);
        // Exactly one request: a failure or a time-out is not tried again.
        ASSERT_EQ(peer.requests.size(), 1u);
        EXPECT_EQ(peer.requests[0].command, 0x1C);
        EXPECT_EQ(peer.requests[0].payloadBytes, 0);
    }

    struct Write {
        double seconds;
        int32_t ticks;
    };
    // The period is rounded to the nearest tick and kept between 1 and 65535: 25.6 gives 26, 25.4
    // gives 25, 0 gives 1 and 100 s, which would be 100000 ticks, gives 65535. The upper limit
    // holds although the command carries four bytes.
    const Write writes[] = {{0.0256, 26}, {0.0254, 25}, {0.0, 1}, {1.0, 1000}, {100.0, 65535}};
    for (const Write& w : writes) {
        SCOPED_TRACE("period " + std::to_string(w.seconds));
        BlobDevicePeer peer(device);
        ASSERT_EQ(source.SetMeasurementPeriod(w.seconds, 1, 100), 0);
        ASSERT_EQ(peer.requests.size(), 1u);
        EXPECT_EQ(peer.requests[0].command, 0x1B);
        EXPECT_EQ(peer.requests[0].payloadBytes, 4);
        EXPECT_EQ(peer.requests[0].count, w.ticks);
        // The peer stored the ticks it was sent, so this reads the rounded and limited period, not
        // the one asked for.
        EXPECT_NEAR(source.GetMeasurementPeriod(1, 100), w.ticks * 0.001, 1e-12) << "reads back";
    }
    BlobDevicePeer peer(device);
    peer.silent = true;
    EXPECT_EQ(source.SetMeasurementPeriod(0.05, 1, 20), -1) << "the command's result";
}

TEST_F(BlobSource, ReadAllTakesTheWaitingValuesInReadsOfAHundred) {
    struct Case {
        int32_t waiting;
        int32_t maximum;
        std::vector<int32_t> reads;
        int32_t taken;
    };
    // A negative maximum means no limit, and INT32_MIN is no exception. The last read asks only
    // for what remains: 20 for a maximum of 120. Exactly 100 waiting values take one read, without
    // a second that would find nothing.
    const Case cases[] = {
        {250, -1, {100, 100, 50}, 250},
        {250, INT32_MIN, {100, 100, 50}, 250},
        {250, 1000, {100, 100, 50}, 250},
        {250, 120, {100, 20}, 120},
        {250, 0, {}, 0},
        {0, -1, {}, 0},
        {100, -1, {100}, 100},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.waiting) + " waiting, maximum " + std::to_string(c.maximum));
        DeliverNumbered(device, 1000, c.waiting);
        // The record grows with each read, including the draining read at the end of the previous
        // case.
        source.readsAsked.clear();
        EXPECT_EQ(source.ReadAllMeasurements(0, c.maximum), Numbers(1000, c.taken)) << "oldest first";
        EXPECT_EQ(source.readsAsked, c.reads);
        EXPECT_EQ(source.GetNumMeasurementsAvailable(0), c.waiting - c.taken);
        // Checks that the values left behind follow on without a gap, and empties the ring for the
        // next case.
        EXPECT_EQ(source.ReadAllMeasurements(0, -1), Numbers(1000 + c.taken, c.waiting - c.taken));
    }

    // A ring that overflowed holds the newest 2000 whole values.
    DeliverNumbered(device, 0, 2100);
    // The values 0 to 2099 were delivered; the oldest 100 made room, so 100 to 2099 are left.
    EXPECT_EQ(source.GetNumMeasurementsAvailable(0), 2000);
    EXPECT_EQ(source.ReadAllMeasurements(0, -1), Numbers(100, 2000));
}

TEST_F(BlobSource, ReadsOfAChannelWithoutARingOrWithABadMaximum) {
    DeliverNumbered(device, 0, 5);
    // The device has rings for channels 0 to 2, so 3 is the first one beyond them. The value -1 is
    // left out because ClearMeasurements accepts it, as a later test shows.
    for (int32_t channel : {-2, INT32_MIN, 3, 1000}) {
        SCOPED_TRACE("channel " + std::to_string(channel));
        int32_t values[4] = {};
        // Starts with a value no case expects, so the check shows that the count is set to 0 even
        // when the read fails.
        int32_t count = 99;
        EXPECT_EQ(source.GetNumMeasurementsAvailable(channel), 0);
        EXPECT_EQ(source.ReadMeasurements(channel, values, nullptr, 4, &count), -1);
        EXPECT_EQ(count, 0);
        EXPECT_TRUE(source.ReadAllMeasurements(channel, -1).empty());
        EXPECT_EQ(source.GetLatestRawMeasurement(channel), 0);
        EXPECT_EQ(source.ClearMeasurements(channel), -1);
    }

    struct Case {
        const char* what;
        int32_t maximum;
        bool destination;
        int32_t result;
        int32_t count;
    };
    // A missing destination matters only when values are asked for; with a maximum of 0 the call
    // succeeds without one.
    const Case cases[] = {
        {"negative maximum", -1, true, -1, 0},      {"most negative maximum", INT32_MIN, true, -1, 0},
        {"no destination", 3, false, -1, 0},        {"nothing asked", 0, true, 0, 0},
        {"nothing asked, nowhere", 0, false, 0, 0}, {"three", 3, true, 0, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        int32_t values[8] = {};
        int32_t count = 99;
        EXPECT_EQ(source.ReadMeasurements(0, c.destination ? values : nullptr, nullptr, c.maximum, &count),
                  c.result);
        EXPECT_EQ(count, c.count);
    }
    // Of the five values delivered, the case "three" took 0, 1 and 2; the refused calls took none.
    EXPECT_EQ(source.GetNumMeasurementsAvailable(0), 2) << "only the three read were taken";
    int32_t values[8] = {};
    EXPECT_EQ(source.ReadMeasurements(0, values, nullptr, 8, nullptr), 0) << "no count wanted";
    EXPECT_EQ(values[1], 4);
    // The maximum is far larger than the buffer, which does no harm here because the read before
    // it emptied the ring.
    EXPECT_EQ(source.ReadMeasurements(0, values, nullptr, INT32_MAX, nullptr), 0) << "an empty ring";
}

TEST_F(BlobSource, LatestMeasurementDiscardsWhatItsChannelHasWaiting) {
    // Mask 0x05 shares the samples between channels 0 and 2, so channel 2 receives -1, -2, -3.
    device->Deliver(MeasurementPacket(0x05, {1, -1, 2, -2, 3, -3}, 3));
    EXPECT_EQ(source.GetLatestRawMeasurement(2), -3);
    EXPECT_EQ(source.GetNumMeasurementsAvailable(2), 0);
    EXPECT_EQ(source.GetNumMeasurementsAvailable(0), 3) << "other channels keep theirs";
    // The latest value is kept apart from the ring and survives its clearing.
    EXPECT_EQ(source.GetLatestRawMeasurement(2), -3) << "the latest value stays";
    EXPECT_EQ(source.GetLatestRawMeasurement(1), 0) << "a channel never measured";
    device->Deliver(MeasurementPacket(0x04, {7}, 1));
    // Only the new value is waiting; the three that were discarded do not come back.
    EXPECT_EQ(source.ReadAllMeasurements(2, -1), (std::vector<int32_t>{7}));
}

TEST_F(BlobSource, ClearIOEmptiesEverythingAndStaysSynchronised) {
    const Bytes next = MeasurementPacket(0x01, {42, 43}, 2);
    const Bytes cut = MeasurementPacket(0x04, {5, 6, 7}, 3);
    // Fills each kind of state at once: a response in the queue, one value each in the rings of
    // channels 0 and 2, and the first nine bytes of a packet whose rest does not arrive.
    device->Deliver(Join({Response(kWhole, 0x19, 1, {9}), MeasurementPacket(0x05, {1, 2}, 1),
                          Bytes(cut.begin(), cut.begin() + 9)}));
    ASSERT_GT(source.QueuedResponseBytes(), 0);

    // A transport that cannot clear: its answer, and nothing of ours is touched.
    device->clearResult = -1;
    // The transport is cleared first, and its failure is returned before any queue or ring is
    // touched.
    EXPECT_EQ(source.ClearIO(), -1);
    EXPECT_EQ(source.GetNumMeasurementsAvailable(2), 1);
    EXPECT_GT(source.QueuedResponseBytes(), 0);

    device->clearResult = 0;
    const int32_t clears = device->clears;
    EXPECT_EQ(source.ClearIO(), 0);
    // The transport is asked exactly once for each call.
    EXPECT_EQ(device->clears, clears + 1);
    EXPECT_EQ(source.QueuedResponseBytes(), 0);
    for (int32_t channel = 0; channel < 3; ++channel)
        EXPECT_EQ(source.GetNumMeasurementsAvailable(channel), 0);
    // Clearing keeps the synchronised state, so packets can follow without a new handshake.
    EXPECT_TRUE(source.IsSynchronized());

    // The partial packet went: the next bytes are framed as a packet of their own.
    device->Deliver(next);
    // Had the nine bytes been kept, the start of this packet would have been taken as their
    // continuation and the values would be lost or wrong.
    EXPECT_EQ(source.ReadAllMeasurements(0, -1), (std::vector<int32_t>{42, 43}));
    EXPECT_EQ(source.GetNumMeasurementsAvailable(2), 0);
}

TEST(BlobSourceBuffers, BeforeTheDeviceIsSetUp) {
    // Attach is not called, so the source has no device, no rings and no response queue.
    TestBlobSource source;
    EXPECT_EQ(source.ClearMeasurements(-1), 0) << "no rings: nothing fails";
    // Naming a particular channel fails, unlike -1 above, because that ring does not exist.
    EXPECT_EQ(source.ClearMeasurements(0), -1);
    EXPECT_EQ(source.ClearResponses(), -1) << "no response queue";
    EXPECT_EQ(source.ClearIO(), 0);
    EXPECT_EQ(source.GetNumMeasurementsAvailable(0), 0);
    EXPECT_TRUE(source.ReadAllMeasurements(0, -1).empty());
    EXPECT_EQ(source.GetLatestRawMeasurement(0), 0);
    // The same value that a failed or unanswered request gives.
    EXPECT_DOUBLE_EQ(source.GetMeasurementPeriod(0, 10), 1000000.0);
    EXPECT_EQ(source.SetMeasurementPeriod(0.01, 0, 10), -1);
    // With this the range below is valid and the buffer is there, so the -1 comes from the lack of
    // a device and not from the range check.
    source.lastMemoryAddress = kMemoryEnd;
    uint8_t bytes[4] = {};
    EXPECT_EQ(source.ReadNonVolatileMemory(0, bytes, 0, 4, 10, false), -1);
}

TEST(BlobSourceBuffersThreadTest, NumberedSamplesFromTheReaderArriveOnceInOrder) {
    TestBlobSource source;
    ScriptedBlobDevice* device = source.Attach();
    // The handshake has to be complete before measurements are delivered; the assertion two lines
    // down confirms it.
    ASSERT_EQ(source.SendCmd(GKDXBlobSource::kBlobCmdSync, nullptr, 0, nullptr), 0);
    device->Deliver(SyncResponse(255));
    ASSERT_TRUE(source.IsSynchronized());

    constexpr int32_t kSamples = 20000;
    // Shared by the two threads. Setting it releases the reader from its waiting loop, so the join
    // below cannot hang when the main thread gives up.
    std::atomic<bool> stop{false};
    std::thread reader([&] {
        Bytes stream;
        for (int32_t at = 0; at < kSamples; at += 40) {
            std::vector<int16_t> samples;
            // Channel 0 gets k and channel 2 gets -k, so values that end up in the wrong channel
            // show by their sign. The remainder keeps them within 16 bits should kSamples grow
            // past 30000.
            for (int32_t k = at; k < at + 40; ++k) {
                samples.push_back(int16_t(k % 30000));
                samples.push_back(int16_t(-(k % 30000)));
            }
            const Bytes packet = MeasurementPacket(0x05, samples, 40);
            stream.insert(stream.end(), packet.begin(), packet.end());
        }
        // Pieces that cut packets anywhere; the rings are never let overflow.
        for (size_t at = 0; at < stream.size() && !stop; at += 37) {
            // A ring holds 2000 values. One piece completes at most one packet of 40 per channel,
            // so a delivery that starts at 1500 ends at 1540 at the most. Only this thread adds
            // values, so the count cannot rise between the check and the delivery.
            while ((source.GetNumMeasurementsAvailable(0) > 1500 ||
                    source.GetNumMeasurementsAvailable(2) > 1500) &&
                   !stop)
                std::this_thread::sleep_for(std::chrono::microseconds(200));
            device->Deliver(
                Bytes(stream.begin() + long(at), stream.begin() + long(std::min(stream.size(), at + 37))));
        }
    });
    std::vector<int32_t> first, third;
    // A lost sample would keep the loop below waiting for good; the deadline turns that into a
    // failed size check.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while ((first.size() < kSamples || third.size() < kSamples) &&
           std::chrono::steady_clock::now() < deadline) {
        const std::vector<int32_t> a = source.ReadAllMeasurements(0, -1);
        // A maximum of 150 makes reads of 100 and 50 and may leave values behind, while channel 0
        // is emptied without a limit. Both ways run against the thread that delivers.
        const std::vector<int32_t> b = source.ReadAllMeasurements(2, 150);
        first.insert(first.end(), a.begin(), a.end());
        third.insert(third.end(), b.begin(), b.end());
        if (a.empty() && b.empty())
            std::this_thread::sleep_for(std::chrono::microseconds(100));
    }
    // Set before the join. No ASSERT stands between the start of the thread and the join, because
    // leaving the test with the thread still joinable would end the whole process.
    stop = true;
    reader.join();
    ASSERT_EQ(first.size(), size_t(kSamples));
    ASSERT_EQ(third.size(), size_t(kSamples));
    // With the sizes already right, comparing each position rules out samples that are missing,
    // repeated or out of order.
    for (int32_t k = 0; k < kSamples; ++k) {
        ASSERT_EQ(first[size_t(k)], k % 30000) << "sample " << k;
        ASSERT_EQ(third[size_t(k)], -(k % 30000)) << "sample " << k;
    }
}
