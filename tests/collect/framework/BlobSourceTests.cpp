// The blob source: command packets on the wire, the reader that finds the sync response and cuts
// the stream into packets, waiting for responses, and the measurement packets in the channel rings.
#include "BlobSourceTestSupport.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <string>
#include <thread>
#include <vector>

using namespace blobtest;

// Builds commands without any reader traffic and checks the bytes the device recorded: kind 0x40,
// total length, counter, checksum, command, then the payload. SendCmd hands back the counter the
// packet went out with, not the one the next packet will get.
TEST(BlobProtocol, CommandPacketsOnTheWire) {
    TestBlobSource source;
    EXPECT_EQ(source.SendCmd(0x1B, nullptr, 0, nullptr), -1) << "no device";
    EXPECT_EQ(source.GetRollingCounter(), 255) << "nothing built, the counter stays";

    // The source owns the device in m_deviceIO, so this raw pointer is good only as long as the
    // source lives.
    ScriptedBlobDevice* device = source.Attach();
    // One ring per channel, 0 to GetLastChannel(), which is 2 here.
    EXPECT_EQ(source.ChannelBuffers(), 3u);
    EXPECT_EQ(source.LockPriority(), 4);
    const uint8_t ticks[4] = {0x0A, 0, 0, 0};
    uint8_t counter = 0;
    ASSERT_EQ(source.SendCmd(GKDXBlobSource::kBlobCmdSetMeasurementPeriod, ticks, 4, &counter), 0);
    EXPECT_EQ(counter, 255);
    EXPECT_EQ(device->writes.at(0), FixtureBytes("set-period-command.hex"));

    // A length without a payload goes out as no payload; the checksum is bytes 0, 1, 2 and 4.
    ASSERT_EQ(source.SendCmd(0x19, nullptr, 7, &counter), 0);
    EXPECT_EQ(counter, 254);
    // Worked through: 0x40 + 0x05 + 0xFE + 0x19 = 0x15C, of which the checksum byte keeps 0x5C.
    EXPECT_EQ(device->writes.at(1), (Bytes{0x40, 0x05, 0xFE, uint8_t(0x40 + 0x05 + 0xFE + 0x19), 0x19}));

    // The counters run down and wrap.
    std::vector<uint8_t> counters;
    // Two commands are out already, so entry k holds 253 - k modulo 256: entry 253 is 0, entry 254
    // wraps to 255, and entry 255 is back at 254.
    for (int k = 0; k < 256; ++k) {
        source.SendCmd(0x19, nullptr, 0, &counter);
        counters.push_back(counter);
    }
    EXPECT_EQ(counters.front(), 253);
    EXPECT_EQ(counters[253], 0);
    EXPECT_EQ(counters[254], 255);
    EXPECT_EQ(counters[255], 254);
    // The same rule seen on the wire over 258 writes: the last one, k = 257, carries 254 again.
    for (size_t k = 0; k < device->writes.size(); ++k)
        EXPECT_EQ(device->writes[k][2], uint8_t(255 - k)) << "byte 2 of write " << k;

    // The largest payload fits one packet; one byte more is refused unsent.
    const Bytes payload(251, 0x11);
    const size_t sent = device->writes.size();
    // 5 header bytes and 250 of payload make 255, the most the one-byte length field can state.
    ASSERT_EQ(source.SendCmd(0x30, payload.data(), 250, nullptr), 0);
    EXPECT_EQ(device->writes.back().size(), 255u);
    EXPECT_EQ(device->writes.back()[1], 255);
    {
        // Takes the assertions the two refused calls raise, one each, so that they can be counted.
        // The payload vector really has 251 bytes, so the refusal rests on the length alone.
        StRecordAssertions assertions;
        EXPECT_EQ(source.SendCmd(0x30, payload.data(), 251, nullptr), -1);
        EXPECT_EQ(source.SendCmd(0x30, payload.data(), -1, nullptr), -1);
        EXPECT_EQ(assertions.Count(), 2u);
    }
    EXPECT_EQ(device->writes.size(), sent + 1);

    TraceCapture traces;
    // The scripted device still records the packet and then returns this result, so what fails
    // here is the write, not the building of the packet.
    device->writeResult = -1;
    EXPECT_EQ(source.SendCmd(0x1B, ticks, 4, nullptr), -1) << "the write's failure is the answer";
    EXPECT_NE(traces.Text().find(L"Error writing 1bh cmd blob to device."), std::wstring::npos);
}

// A sync command restarts the stream: responses already queued, a packet half received and the
// synchronised state must be gone before the command is written. The reader then scans for the
// response that carries this command's own counter.
TEST(BlobProtocol, SyncCommandCarriesItsPatternAndDropsWhatCameBefore) {
    TestBlobSource source;
    ScriptedBlobDevice* device = source.Attach();
    ASSERT_EQ(source.SendCmd(GKDXBlobSource::kBlobCmdSync, nullptr, 0, nullptr), 0);
    EXPECT_EQ(device->writes.at(0), FixtureBytes("sync-command.hex"));
    device->Deliver(Join({SyncResponse(255), Response(kWhole, 0x19, 254, {1, 2})}));
    ASSERT_TRUE(source.IsSynchronized());
    // The sync response is queued like other responses: 4 header bytes, command, signature and 20
    // pattern bytes make 26. The second response is 4 + 2 + 2 = 8.
    EXPECT_EQ(source.QueuedResponseBytes(), 26 + 8);
    device->Deliver({0x98, 0x0A, 0x00}); // a partial packet

    // Both start at values the checks below reject, so the test also fails if the write hook never
    // runs.
    int32_t queuedAtWrite = -1;
    bool synchronizedAtWrite = true;
    // The hook runs inside the write and so sees the source as it is when the command leaves.
    // Clearing any later could throw away an answer that came at once.
    device->onWrite = [&](const Bytes&) {
        queuedAtWrite = source.QueuedResponseBytes();
        synchronizedAtWrite = source.IsSynchronized();
    };
    {
        StRecordAssertions assertions;
        const uint8_t stray[3] = {7, 7, 7};
        // The stray payload raises an assertion but does not stop the command; the packet goes out
        // with the pattern in its place.
        ASSERT_EQ(source.SendCmd(GKDXBlobSource::kBlobCmdSync, stray, 3, nullptr), 0);
        EXPECT_EQ(assertions.Count(), 1u) << "the sync command takes no payload of the caller's";
    }
    EXPECT_EQ(queuedAtWrite, 0);
    EXPECT_FALSE(synchronizedAtWrite);
    // A reference into the vector of writes, good only until another write makes the vector grow.
    const Bytes& sync = device->writes.back();
    // 5 header bytes and the 20 of the pattern; the three stray bytes would have made it 28.
    ASSERT_EQ(sync.size(), 25u);
    EXPECT_EQ(Bytes(sync.begin() + 5, sync.end()),
              Bytes(GKDXBlobSource::kSyncCommandPattern, GKDXBlobSource::kSyncCommandPattern + 20));
    EXPECT_EQ(sync[3], GKDXBlobSource::ComputeBlobChecksum(sync.data()));

    // Only the answer to this sync (counter 254) ends the scan; what comes before it is dropped.
    device->Deliver(Join({SyncResponse(255), Response(kWhole, 0x19, 1, {})}));
    EXPECT_FALSE(source.IsSynchronized());
    EXPECT_EQ(source.QueuedResponseBytes(), 0);
    device->Deliver(SyncResponse(254));
    EXPECT_TRUE(source.IsSynchronized());
    EXPECT_EQ(source.QueuedResponseBytes(), 26);
}

TEST(BlobProtocol, NoiseThenSyncThenPacketsInAnyDeliveries) {
    const Bytes stream = FixtureBytes("garbage-sync-measurement.hex");
    // Whole, byte by byte, split inside every packet, and in pieces longer than one lock chunk.
    for (size_t piece : {stream.size(), size_t(1), size_t(3), size_t(7), size_t(30), size_t(255)}) {
        // A new source for each piece size, because the counter must start at 255 again for the
        // sync response in the fixture to match.
        TestBlobSource source;
        ScriptedBlobDevice* device = source.Attach();
        ASSERT_EQ(source.SendCmd(GKDXBlobSource::kBlobCmdSync, nullptr, 0, nullptr), 0); // counter 255
        device->Deliver(stream, piece);
        SCOPED_TRACE("pieces of " + std::to_string(piece));
        ASSERT_TRUE(source.IsSynchronized());
        // The values reach both ends of the signed 16-bit range, so a sample widened without its
        // sign would show up here or in channel 2.
        EXPECT_EQ(source.Values(0), (std::vector<int32_t>{100, 300, 32767}));
        EXPECT_TRUE(source.Values(1).empty());
        EXPECT_EQ(source.Values(2), (std::vector<int32_t>{-2, -400, -32768}));
        EXPECT_EQ(source.Latest(0), 32767);
        EXPECT_EQ(source.Latest(2), -32768);

        uint8_t payload[32] = {};
        // The length goes in as the capacity of the buffer and comes back as the number of bytes
        // stored, which is why it is set to 32 again before the second read.
        int32_t length = 32;
        uint8_t command = 0;
        bool failed = true;
        // Without an expected signature the next response in the queue is taken. A time-out of 0
        // is enough, since Deliver runs the read callback on this thread and has queued everything
        // by now.
        ASSERT_EQ(source.GetNextResponse(payload, &length, &command, &failed, nullptr, 0, nullptr), 0);
        EXPECT_EQ(command, GKDXBlobSource::kBlobCmdSync);
        EXPECT_EQ(length, 20);
        EXPECT_FALSE(failed);
        // 254, the counter that follows the sync command's 255.
        const uint8_t expected = 0xFE;
        length = 32;
        ASSERT_EQ(source.GetNextResponse(payload, &length, &command, &failed, &expected, 0, nullptr), 0);
        EXPECT_EQ(command, GKDXBlobSource::kBlobCmdGetMeasurementPeriod);
        EXPECT_EQ(length, 4);
        EXPECT_EQ(payload[0], 0x0A);
        EXPECT_EQ(source.QueuedResponseBytes(), 0);
    }
}

// Sends each bad packet directly ahead of a good response and a good measurement. Both must
// arrive, which shows that the reader drops just the bad packet and finds the start of the next
// one.
TEST_F(BlobSource, BadPacketsAreDroppedAndFramingGoesOn) {
    struct Case {
        const char* what;
        Bytes bad;
        const char* logged; // in the log file, or empty
        const char* traced; // on the trace output, or empty
    };
    Bytes corrupt = Response(kWhole, 0x19, 5, {1, 2, 3});
    // Only the checksum is damaged. The length byte still holds, so the reader can step over the
    // packet.
    corrupt[3] ^= 0x01;
    // Apart from the first, these packets have a valid checksum and so reach the later checks. The
    // logged type is the top three bits of the kind byte: 0x7F gives 60h. A response needs 6
    // bytes, for its header, command and signature. Mask 0x03 with 4 samples needs 8 + 2 * 4 * 2 =
    // 24 bytes, but that packet has 12. The one claiming 2 bytes still takes up the 4 of a header,
    // or the good response after it would be misread.
    const Case cases[] = {
        {"bad checksum", corrupt, "Input blob discarded because of bad checksum.", ""},
        {"command kind", Packet(0x40, {0x19, 0}), "Unrecognized blob received: type = 40h ; length = 6h", ""},
        {"kind 011", Packet(0x7F, {0x19}), "Unrecognized blob received: type = 60h ; length = 5h", ""},
        {"kind 110", Packet(0xC0, {}), "Unrecognized blob received: type = c0h ; length = 4h", ""},
        {"response of 5", Packet(0x98, {0x19}), "", "length = 5h is too small"},
        {"response of 4", Packet(0x98, {}), "", "length = 4h is too small"},
        {"response claiming 2", Bytes{0x98, 0x02, 0x00, 0x9A}, "", "length = 2h is too small"},
        {"samples past the length", Packet(0x20, {0, 0, 0x03, 0x04, 1, 0, 2, 0}), "", "run past its length"},
        {"measurement header cut", Packet(0x20, {0, 0, 0x01}), "", "run past its length"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        StBlobLog log;
        TraceCapture traces;
        const Bytes good = Response(kWhole, 0x19, 9, {0xAB});
        // One sample of 5 for channel 0.
        const Bytes measurement = Packet(0x20, {0, 0, 0x01, 0x01, 0x05, 0x00});
        device->Deliver(Join({c.bad, good, measurement}));
        EXPECT_EQ(source.QueuedResponseBytes(), int32_t(good.size())) << "only the good response";
        uint8_t payload[4] = {};
        int32_t length = 4;
        uint8_t command = 0;
        const uint8_t signature = 9;
        EXPECT_EQ(source.GetNextResponse(payload, &length, &command, nullptr, &signature, 0, nullptr), 0);
        EXPECT_EQ(payload[0], 0xAB);
        EXPECT_EQ(source.Latest(0), 5) << "the packet after the good one is framed";
        // Channel 1 is in the mask of the packet whose samples run past its length, so a partly
        // stored packet would leave values here.
        EXPECT_EQ(source.Values(1).size(), 0u) << "nothing of the bad packet stored";
        // Text closes the log file before reading it, so it comes after the deliveries and reads
        // whose messages are wanted.
        const std::string text = log.Text();
        if (*c.logged)
            EXPECT_NE(text.find(c.logged), std::string::npos) << text;
        if (*c.traced)
            EXPECT_NE(traces.Text().find(Wide(c.traced)), std::wstring::npos);
        ASSERT_EQ(source.ClearMeasurements(-1), 0);
    }
}

TEST_F(BlobSource, MeasurementPacketsFillTheChannelRings) {
    // Mask 0x05, three samples: channel 0 at bytes 8, 12, 16 and channel 2 at 10, 14, 18.
    device->Deliver(Packet(0x20, {0, 0, 0x05, 0x03, 1, 0, 0xFF, 0xFF, 2, 0, 0xFE, 0xFF, 3, 0, 0x00, 0x80}));
    // Samples are signed 16-bit, low byte first, and go round the channels of the mask in
    // ascending order: FE FF is -2 and 00 80 is -32768.
    EXPECT_EQ(source.Values(0), (std::vector<int32_t>{1, 2, 3}));
    EXPECT_EQ(source.Values(2), (std::vector<int32_t>{-1, -2, -32768}));
    EXPECT_EQ(source.Latest(0), 3);
    EXPECT_EQ(source.Latest(2), -32768);

    // Channel 3 has no buffer on a three-channel device: nothing at all is stored.
    device->Deliver(Packet(0x20, {0, 0, 0x09, 0x01, 7, 0, 8, 0}));
    // No channels, or no samples: nothing.
    device->Deliver(Packet(0x20, {0, 0, 0x00, 0x02}));
    device->Deliver(Packet(0x20, {0, 0, 0x01, 0x00}));
    // Mask 0x09 names channel 0 as well as channel 3. Channel 0 still has three values and not a
    // fourth of 7, so the packet was refused as a whole.
    EXPECT_EQ(source.Values(0).size(), 3u);
    EXPECT_EQ(source.Latest(0), 3);

    // A start with channel 1's buffer not empty is reported; the command still goes.
    device->Deliver(Packet(0x20, {0, 0, 0x02, 0x01, 9, 0}));
    StRecordAssertions assertions;
    EXPECT_EQ(source.SendCmd(GKDXBlobSource::kBlobCmdStartMeasurements, nullptr, 0, nullptr), 0);
    // One assertion for the command, although all three rings hold samples by now.
    EXPECT_EQ(assertions.Count(), 1u);
}

// A response may span several packets, from one flagged first to one flagged last, and is read
// back as one payload. Three such responses are queued and then read with capacities of 8, 4 and
// 0.
TEST_F(BlobSource, ResponsesJoinTheirPacketsWithinTheCapacity) {
    const uint8_t counter = Send(0x27);
    // The last packet carries signature 0 instead of the counter and is still joined: the first
    // packet is the one that has to match.
    device->Deliver(
        Join({Response(GKDXBlobSource::kBlobFlagFirst, 0x27, counter, {1, 2, 3}),
              Response(0, 0x27, counter, {4, 5}), Response(GKDXBlobSource::kBlobFlagLast, 0x27, 0, {6})}));
    const Bytes whole = Join({Response(GKDXBlobSource::kBlobFlagFirst, 0x27, counter, {1, 2, 3}),
                              Response(GKDXBlobSource::kBlobFlagLast, 0x27, 0, {4, 5, 6})});
    device->Deliver(whole);
    device->Deliver(whole);

    // The device's reader queues each delivery on its own thread: each read waits for its packets.
    constexpr int32_t kWait = 2000;
    uint8_t payload[8] = {};
    int32_t length = 8;
    uint8_t command = 0;
    ASSERT_EQ(source.GetNextResponse(payload, &length, &command, nullptr, &counter, kWait, nullptr), 0);
    EXPECT_EQ(length, 6);
    EXPECT_EQ(Bytes(payload, payload + 6), (Bytes{1, 2, 3, 4, 5, 6}));
    EXPECT_EQ(command, 0x27);

    // Six bytes are waiting for a capacity of 4. The read stores 1 to 4 and consumes the other
    // two, so the next read starts at the third response and not at a leftover.
    length = 4;
    ASSERT_EQ(source.GetNextResponse(payload, &length, &command, nullptr, &counter, kWait, nullptr), 0);
    EXPECT_EQ(length, 4) << "the capacity, the rest dropped";
    length = 0;
    ASSERT_EQ(source.GetNextResponse(nullptr, &length, &command, nullptr, nullptr, kWait, nullptr), 0);
    EXPECT_EQ(length, 0);
    EXPECT_EQ(source.QueuedResponseBytes(), 0) << "the last packets were consumed";
}

TEST_F(BlobSource, ResponsesThatDoNotAnswerFail) {
    struct Case {
        const char* what;
        // Builds the device's reply from the counter of the command just written, so a case can
        // echo it or deliberately miss it.
        std::function<Bytes(uint8_t counter)> answer;
        int32_t expected;
        const char* traced;
    };
    // The first two replies carry the right signature and are found, then refused for their
    // failure flag or their command. In the next three no complete response with the right
    // signature turns up, so the wait itself fails. The last is the control that must succeed.
    const Case cases[] = {
        {"device failure", [](uint8_t c) { return Response(kWhole | 0x04, 0x1C, c, {0xEE}); }, -1,
         "Blob device reported an error over the wire. cmd sent = 1ch. cmd returned = 1ch."},
        {"another command", [](uint8_t c) { return Response(kWhole, 0x1B, c, {}); }, -1,
         "Blob device reported cmd response mismatch. cmd sent = 1ch. cmd returned = 1bh."},
        {"another signature", [](uint8_t c) { return Response(kWhole, 0x1C, uint8_t(c + 1), {}); }, -1,
         "Error waiting for response to 1ch blob cmd."},
        {"middle without a first",
         [](uint8_t c) { return Response(GKDXBlobSource::kBlobFlagLast, 0x1C, c, {}); }, -1,
         "Error waiting for response to 1ch blob cmd."},
        {"two firsts",
         [](uint8_t c) {
             // A second packet flagged first stands where a continuation or last packet is due, so
             // the response never completes.
             return Join({Response(GKDXBlobSource::kBlobFlagFirst, 0x1C, c, {}),
                          Response(GKDXBlobSource::kBlobFlagFirst, 0x1C, c, {})});
         },
         -1, "Error waiting for response to 1ch blob cmd."},
        {"the answer",
         [](uint8_t c) {
             return Response(kWhole, 0x1C, c, {0x0A, 0, 0, 0});
         },
         0, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The reply is delivered from inside the write and is queued before the command call
        // starts to wait, so a time-out of 0 finds it.
        device->onWrite = [&](const Bytes& packet) { device->Deliver(c.answer(packet[2])); };
        TraceCapture traces;
        uint8_t payload[8] = {};
        int32_t length = 8;
        EXPECT_EQ(source.SendCmdAndGetResponse(0x1C, nullptr, 0, payload, &length, 0, nullptr), c.expected);
        if (*c.traced)
            EXPECT_NE(traces.Text().find(Wide(c.traced)), std::wstring::npos) << traces.Text();
        // Removes whatever a refused reply left in the queue, so that the next case meets only its
        // own.
        EXPECT_EQ(source.ClearResponses(), 0);
    }

    // The failure flag: the wait itself succeeds and tells of the failure; the payload is kept.
    device->onWrite = nullptr;
    // With the write hook still set, this command would at once get the last case's good answer,
    // ahead of the failure delivered below.
    const uint8_t counter = Send(0x1C);
    device->Deliver(Response(kWhole | 0x04, 0x1C, counter, {0xEE, 0xEF}));
    uint8_t payload[8] = {};
    int32_t length = 1;
    bool failed = false;
    // SendCmdAndGetResponse turns the failure flag into -1; here the result is 0 and the caller
    // has to look at failed. The capacity of 1 keeps EE and drops EF.
    EXPECT_EQ(source.GetNextResponse(payload, &length, nullptr, &failed, &counter, 0, nullptr), 0);
    EXPECT_TRUE(failed);
    EXPECT_EQ(length, 1);
    EXPECT_EQ(payload[0], 0xEE);
}

TEST_F(BlobSource, WaitEndsAtTheTimeOutOrWhenCancelled) {
    StBlobLog log;
    int32_t length = 0;
    EXPECT_EQ(source.GetNextResponse(nullptr, &length, nullptr, nullptr, nullptr, 30, nullptr), -1);
    // Set before the wait begins, so the call must notice it without any response arriving.
    std::atomic<bool> cancel{true};
    EXPECT_EQ(source.GetNextResponse(nullptr, &length, nullptr, nullptr, nullptr, 5000, &cancel), -1);
    const std::string text = log.Text();
    const size_t first = text.find("Timed out waiting for blob command response.");
    ASSERT_NE(first, std::string::npos);
    // Had the second call run to its time-out instead of heeding the flag, the message would be in
    // the log twice.
    EXPECT_EQ(text.find("Timed out", first + 1), std::string::npos) << "a cancelled wait is no time-out";
}

// Delivers 100 responses of 206 bytes without reading any. 97 of them take 19982 bytes and a 98th
// would need 20188, so the expected count depends on the ring's capacity and changes with it.
TEST_F(BlobSource, FullResponseRingTakesNoPartOfAPacket) {
    TraceCapture traces;
    const Bytes big = Response(kWhole, 0x27, 1, Bytes(200, 0x55)); // 206 bytes
    for (int k = 0; k < 100; ++k)
        device->Deliver(big);
    EXPECT_EQ(source.QueuedResponseBytes(), 97 * 206) << "whole packets only, the newest dropped";
    EXPECT_NE(traces.Text().find(L"response buffer is full"), std::wstring::npos);
    int32_t responses = 0;
    int32_t length = 0;
    // A capacity of 0 discards the payloads but still consumes the packets. The loop ends when the
    // empty queue gives -1; a packet stored in part would upset the reads after it and the count.
    while (source.GetNextResponse(nullptr, &length, nullptr, nullptr, nullptr, 0, nullptr) == 0)
        ++responses;
    EXPECT_EQ(responses, 97) << "every queued packet reads back whole";
}

// Delivers from a second thread while this one waits, in pieces of 5, 3 and 2 bytes, so packets
// are completed across callbacks while the wait is looking at the queue.
TEST(BlobSourceThreadTest, ResponseFromTheReaderThreadEndsTheWait) {
    TestBlobSource source;
    ScriptedBlobDevice* device = source.Attach();
    ASSERT_EQ(source.SendCmd(GKDXBlobSource::kBlobCmdSync, nullptr, 0, nullptr), 0);
    std::thread reader([&] {
        device->Deliver(SyncResponse(255), 5);
        // Gives the main thread time to take the sync response and enter its second wait before
        // the measurements and the answer arrive.
        std::this_thread::sleep_for(std::chrono::milliseconds(30));
        for (int k = 0; k < 50; ++k)
            device->Deliver(Packet(0x20, {0, 0, 0x01, 0x01, uint8_t(k), 0}), 3);
        device->Deliver(Response(kWhole, 0x1C, 254, {0x0A, 0, 0, 0}), 2);
    });
    uint8_t payload[4] = {};
    int32_t length = 4;
    uint8_t command = 0;
    ASSERT_EQ(source.GetNextResponse(payload, &length, &command, nullptr, nullptr, 5000, nullptr), 0);
    EXPECT_EQ(command, GKDXBlobSource::kBlobCmdSync);
    const uint8_t expected = 254;
    length = 4;
    EXPECT_EQ(source.GetNextResponse(payload, &length, &command, nullptr, &expected, 5000, nullptr), 0);
    // The rings are read only after the join, when the reader thread can no longer change them.
    // The answer was delivered last, so all 50 samples went in before it.
    reader.join();
    EXPECT_EQ(command, 0x1C);
    EXPECT_EQ(source.Values(0).size(), 50u);
    EXPECT_EQ(source.Latest(0), 49);
}

TEST(BlobProtocol, ChecksumOfEveryLength) {
    // Bytes 0 to 2 and 4 up to the length byte, whatever the length and the byte values.
    for (int32_t length = 0; length <= 255; ++length) {
        for (uint8_t fill : {uint8_t(0x00), uint8_t(0xFF), uint8_t(0x5A)}) {
            uint8_t packet[256];
            // The whole array is filled, also beyond the length under test, so that a sum running
            // too far picks up other bytes. As 37 is odd, the 256 values all differ before the
            // length is written in.
            for (int32_t k = 0; k < 256; ++k)
                packet[k] = uint8_t(fill ^ (k * 37));
            packet[1] = uint8_t(length);
            // Bytes 0 to 2 count even when the length is below 3, and byte 3, the checksum's own
            // place, is left out. For length 6 the sum takes bytes 0, 1, 2, 4 and 5.
            uint32_t sum = uint32_t(packet[0]) + packet[1] + packet[2];
            for (int32_t k = 4; k < length; ++k)
                sum += packet[k];
            ASSERT_EQ(GKDXBlobSource::ComputeBlobChecksum(packet), uint8_t(sum)) << "length " << length;
        }
    }
}

TEST(BlobProtocol, LongDeliveriesFrameEveryPacketWhereverTheyAreCut) {
    // Three-channel packets of 1 to 15 samples and a 246-byte response after every fifth, about 10 KB
    // in all: whole, in pieces around the reader's 255-byte chunk, and byte by byte.
    Bytes stream;
    // What each channel must read back. The numbers run on across channels and packets, so a lost,
    // repeated or swapped sample shows. They end at 2324, well inside the signed 16-bit range.
    std::vector<int32_t> expected[3];
    int32_t responses = 0;
    int32_t next = 0;
    for (int32_t packet = 0; packet < 100; ++packet) {
        const int32_t n = 1 + packet % 15;
        Bytes rest{0, 0, 0x07, uint8_t(n)};
        for (int32_t j = 0; j < n; ++j)
            for (int32_t m = 0; m < 3; ++m, ++next) {
                rest.push_back(uint8_t(next));
                rest.push_back(uint8_t(next >> 8));
                expected[m].push_back(next);
            }
        const Bytes blob = Packet(0x20, rest);
        stream.insert(stream.end(), blob.begin(), blob.end());
        // Packets 4, 9 and so on to 99, which makes 20 responses of 4 + 2 + 240 = 246 bytes.
        if (packet % 5 == 4) {
            const Bytes response = Response(kWhole, 0x27, uint8_t(packet), Bytes(240, uint8_t(packet)));
            stream.insert(stream.end(), response.begin(), response.end());
            ++responses;
        }
    }
    for (size_t piece : {stream.size(), size_t(4096), size_t(256), size_t(255), size_t(254), size_t(1)}) {
        SCOPED_TRACE("pieces of " + std::to_string(piece));
        TestBlobSource source;
        ScriptedBlobDevice* device = source.Attach();
        ASSERT_EQ(source.SendCmd(GKDXBlobSource::kBlobCmdSync, nullptr, 0, nullptr), 0);
        device->Deliver(SyncResponse(255));
        // Takes the sync response out of the queue, so that the byte count at the end covers only
        // the stream's own responses.
        ASSERT_EQ(source.ClearResponses(), 0);
        device->Deliver(stream, piece);
        for (int32_t m = 0; m < 3; ++m)
            EXPECT_EQ(source.ReadAllMeasurements(m, -1), expected[m]) << "channel " << m;
        // 20 * 246 = 4920 bytes, little enough for the response ring to hold without a read in
        // between.
        EXPECT_EQ(source.QueuedResponseBytes(), responses * 246);
    }
}
