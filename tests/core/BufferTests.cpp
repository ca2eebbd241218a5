/*
 * Checks a growable byte buffer and a fixed-size ring by comparing their contents, sizes and
 * capacities with expected values. The buffer tests follow storage from empty through growth,
 * copying and release, including a growth that fails. The ring tests start without a lock and then
 * attach one, first without a mutex, then with a mutex held by the calling thread or by another.
 * Two helpers turn either container into a vector; the one for the ring consumes what it reads, so
 * it also empties the ring for the next step.
 */
#include "core/GBuffer.h"
#include "core/GCircularBuffer.h"
#include "core/OSThreads.h"

#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <deque>
#include <future>
#include <random>
#include <thread>
#include <vector>

namespace {
std::vector<uint8_t> Bytes(const GBuffer& buffer) {
    // With size zero the range is empty even when the data pointer is null, since adding zero to a
    // null pointer is valid.
    return std::vector<uint8_t>(buffer.GetData(), buffer.GetData() + buffer.GetSize());
}

std::vector<uint8_t> ReadAll(GCircularBuffer& ring) {
    // No ring passed here holds more than 8 bytes, so one read with room for 64 drains it. The
    // resize then cuts the vector to the count that the read returned.
    std::vector<uint8_t> bytes(64);
    bytes.resize(size_t(ring.Read(bytes.data(), int32_t(bytes.size()))));
    return bytes;
}

// A buffer whose growth policy answers less room than asked, as a failed allocation would.
class GStuntedBuffer : public GBuffer {
public:
    // The answer ignores the request: a first block of 256 bytes succeeds, and anything larger
    // cannot be satisfied.
    uint32_t ComputeCapacity(uint32_t) const override { return 256; }
};
} // namespace

// The capacity is at least 256 and otherwise the next power of two, so 257 gives 512. Above
// 0x80000000 a 32-bit value has no further power of two, and the request itself is the answer.
TEST(GBufferThreadTest, CapacityGrowsTo256ThenByPowersOfTwo) {
    const struct {
        uint32_t requested, capacity;
    } cases[] = {{0, 256},
                 {256, 256},
                 {257, 512},
                 {512, 512},
                 {513, 1024},
                 {1000, 1024},
                 {4096, 4096},
                 {0x80000000u, 0x80000000u},
                 {0x80000001u, 0x80000001u}};
    GBuffer buffer;
    for (const auto& c : cases)
        EXPECT_EQ(buffer.ComputeCapacity(c.requested), c.capacity) << c.requested;
}

TEST(GBufferThreadTest, AppendGrowsAndKeepsContent) {
    GBuffer buffer(0);
    EXPECT_EQ(buffer.GetCapacity(), 0u);
    EXPECT_EQ(buffer.GetData(), nullptr);

    std::vector<uint8_t> expected;
    std::vector<uint32_t> capacities;
    // 120 appends of 10 bytes make 1200, which passes 256, 512 and 1024 and ends in a block of
    // 2048. No boundary is hit exactly: the first growth comes when 250 bytes become 260.
    for (int i = 0; i < 120; ++i) {
        uint8_t chunk[10];
        // The expected size does not change inside this loop, so a chunk is ten equal bytes: 3 for
        // the first, 73 for the second, 143 for the third. The value repeats only after 128
        // chunks, so all 120 differ and a misplaced chunk would show.
        for (uint8_t& b : chunk)
            b = uint8_t(expected.size() * 7 + 3);
        for (uint8_t b : chunk)
            expected.push_back(b);
        buffer.Append(chunk, sizeof chunk);
        // Only changes are recorded, which makes the list the sequence of growth steps.
        if (capacities.empty() || capacities.back() != buffer.GetCapacity())
            capacities.push_back(buffer.GetCapacity());
    }
    EXPECT_EQ(capacities, (std::vector<uint32_t>{256, 512, 1024, 2048}));
    EXPECT_EQ(Bytes(buffer), expected);
}

TEST(GBufferThreadTest, NoOpAppendsAndSelfOperations) {
    const uint8_t data[] = {1, 2, 3};
    GBuffer buffer(data, 3);
    // A null source with a length, or a length of zero with a valid source, leaves the contents
    // alone.
    buffer.Append(nullptr, 5);
    buffer.Append(data, 0);
    GBuffer& same = buffer;
    // Appending a buffer to itself does nothing; the three bytes are not doubled.
    buffer += same;
    buffer = same;
    buffer.Assign(buffer);
    EXPECT_EQ(Bytes(buffer), (std::vector<uint8_t>{1, 2, 3}));

    GBuffer other(data, 2);
    // A different buffer with equal leading bytes is appended, so the case above depends on
    // identity and not on content.
    buffer += other;
    EXPECT_EQ(Bytes(buffer), (std::vector<uint8_t>{1, 2, 3, 1, 2}));
}

TEST(GBufferThreadTest, AssignRegrowsAndCopiesAreEqual) {
    std::vector<uint8_t> big(300);
    for (size_t i = 0; i < big.size(); ++i)
        big[i] = uint8_t(i);
    GBuffer buffer(10);
    buffer.Assign(big.data(), 300);
    EXPECT_EQ(buffer.GetCapacity(), 512u);
    EXPECT_EQ(Bytes(buffer), big);

    GBuffer copy(buffer);
    EXPECT_EQ(copy.GetSize(), 300u);
    EXPECT_TRUE(copy == buffer);
    // An assignment reuses a block that is large enough: 300 bytes go into the 4096 already there,
    // and the capacity does not shrink to the source's 512.
    GBuffer roomy(4096);
    roomy = buffer;
    EXPECT_EQ(roomy.GetCapacity(), 4096u);
    EXPECT_TRUE(roomy == buffer);

    // Changing the last of the 300 bytes must be noticed, so the comparison has to run to the end.
    roomy.GetData()[299] ^= 1;
    EXPECT_FALSE(roomy == buffer);
    // Capacity plays no part in equality, so two empty buffers match. Size does: two bytes differ
    // from three with the same beginning.
    EXPECT_TRUE(GBuffer(0) == GBuffer(1000));
    EXPECT_FALSE(GBuffer(big.data(), 2) == GBuffer(big.data(), 3));
}

TEST(GBufferThreadTest, CopyOutAndFreeStorage) {
    const uint8_t data[] = {9, 8, 7, 6};
    GBuffer buffer(data, 4);
    uint8_t out[4] = {0, 0, 0, 0};
    uint8_t* target = out;
    // The fourth byte of the target stays 0, which shows that exactly three were copied.
    buffer.CopyOut(&target, 3);
    EXPECT_EQ(std::vector<uint8_t>(out, out + 4), (std::vector<uint8_t>{9, 8, 7, 0}));
    // Both a pointer to a null target and a null argument are accepted and copy nothing.
    uint8_t* none = nullptr;
    buffer.CopyOut(&none, 3);
    buffer.CopyOut(nullptr, 3);
    {
        // Asking for more than the buffer holds copies what it holds and reports the caller's fault.
        StRecordAssertions record;
        uint8_t wide[8] = {};
        uint8_t* wideTarget = wide;
        buffer.CopyOut(&wideTarget, 8);
        EXPECT_EQ(record.Count(), 1u);
        EXPECT_EQ(std::vector<uint8_t>(wide, wide + 8), (std::vector<uint8_t>{9, 8, 7, 6, 0, 0, 0, 0}));
    }

    buffer.FreeStorage();
    EXPECT_EQ(buffer.GetSize(), 0u);
    EXPECT_EQ(buffer.GetCapacity(), 0u);
    EXPECT_EQ(buffer.GetData(), nullptr);
    // After its storage is released the buffer is still usable, and the next append starts again
    // at the minimum block.
    buffer.Append(data, 1);
    EXPECT_EQ(buffer.GetCapacity(), 256u);
}

// The first 200 bytes fit in 256. The append then needs 200 + 100 = 300 and the assign needs 300,
// so both growths fail, each records one assertion, and size, block and bytes stay as they were.
TEST(GBufferThreadTest, FailedGrowthKeepsTheOldBlock) {
    StRecordAssertions record;
    GStuntedBuffer buffer;
    std::vector<uint8_t> first(200, 0xAB);
    buffer.Append(first.data(), 200);
    ASSERT_EQ(buffer.GetCapacity(), 256u);

    std::vector<uint8_t> more(100, 0xCD);
    buffer.Append(more.data(), 100);
    buffer.Assign(more.data(), 300);
    // This has to stop the test on a mismatch, because the next lines index into the recorded
    // failures.
    ASSERT_EQ(record.Count(), 2u);
    EXPECT_EQ(record.Failures()[0].sourceFile, "GBuffer");
    EXPECT_EQ(record.Failures()[0].function, "GrowReserveTo");
    EXPECT_EQ(buffer.GetCapacity(), 256u);
    EXPECT_EQ(Bytes(buffer), first);
}

TEST(GCircularBufferThreadTest, FullRingKeepsTheNewestBytes) {
    GCircularBuffer ring(4);
    const uint8_t input[] = {1, 2, 3, 4, 5, 6};
    EXPECT_TRUE(ring.Write(input, 6));
    EXPECT_EQ(ring.GetNumBytesAvailable(), 4);
    // The total counts the two bytes that were pushed out as well; reading does not lower it, so
    // the second round brings it to 12.
    EXPECT_EQ(ring.GetTotalBytesWritten(), 6);
    EXPECT_EQ(ReadAll(ring), (std::vector<uint8_t>{3, 4, 5, 6}));
    EXPECT_EQ(ring.GetNumBytesAvailable(), 0);

    // Byte by byte, the ring overflows the same way.
    for (uint8_t b : input)
        ring.Write(&b, 1);
    EXPECT_EQ(ReadAll(ring), (std::vector<uint8_t>{3, 4, 5, 6}));
    EXPECT_EQ(ring.GetTotalBytesWritten(), 12);
}

TEST(GCircularBufferThreadTest, PeekCopiesWithoutRemoving) {
    GCircularBuffer ring(4);
    const uint8_t input[] = {1, 2, 3};
    ring.Write(input, 3);
    // The length is cut to what lies behind the offset: offset 1 with length 5 gives two of the
    // three bytes. An offset at or past the end gives a count of zero, never a negative one.
    const struct {
        int32_t offset, len;
        std::vector<uint8_t> expected;
    } cases[] = {{0, 3, {1, 2, 3}}, {1, 5, {2, 3}}, {2, 1, {3}}, {3, 1, {}}, {7, 1, {}}, {0, 0, {}}};
    for (const auto& c : cases) {
        uint8_t out[8] = {};
        int32_t copied = ring.Peek(out, c.offset, c.len);
        EXPECT_EQ(std::vector<uint8_t>(out, out + copied), c.expected) << c.offset << " " << c.len;
    }
    EXPECT_EQ(ring.GetNumBytesAvailable(), 3);
}

TEST(GCircularBufferThreadTest, MatchesAQueueAcrossTheEndOfTheStorage) {
    // Random writes, peeks and reads against a model that keeps the newest `capacity` bytes.
    std::mt19937 random(7);
    // The capacity is smaller than the longest write of 11 bytes, so single writes can overrun the
    // whole ring, and positions wrap often.
    const int32_t capacity = 7;
    GCircularBuffer ring(capacity);
    std::deque<uint8_t> model;
    uint8_t next = 0;
    int32_t total = 0;
    for (int step = 0; step < 2000; ++step) {
        int32_t len = int32_t(random() % 12);
        // The extra element keeps the data pointer usable when the length is zero.
        std::vector<uint8_t> chunk(size_t(len) + 1);
        for (int32_t i = 0; i < len; ++i) {
            chunk[size_t(i)] = next++;
            model.push_back(chunk[size_t(i)]);
        }
        while (model.size() > size_t(capacity))
            model.pop_front();
        ASSERT_TRUE(ring.Write(chunk.data(), len));
        total += len;
        ASSERT_EQ(ring.GetNumBytesAvailable(), int32_t(model.size()));

        int32_t offset = int32_t(random() % 4);
        uint8_t peeked[16];
        int32_t peekedCount = ring.Peek(peeked, offset, 5);
        for (int32_t i = 0; i < peekedCount; ++i)
            ASSERT_EQ(peeked[i], model[size_t(offset + i)]);
        // With two bytes held and offset 3 the difference is -1, which the outer maximum turns
        // into an expected count of 0.
        ASSERT_EQ(peekedCount, std::max(0, std::min(5, int32_t(model.size()) - offset)));

        int32_t want = int32_t(random() % 10);
        uint8_t out[16];
        int32_t got = ring.Read(out, want);
        ASSERT_EQ(got, std::min(want, int32_t(model.size())));
        for (int32_t i = 0; i < got; ++i) {
            ASSERT_EQ(out[i], model.front());
            model.pop_front();
        }
    }
    EXPECT_EQ(ring.GetTotalBytesWritten(), total);
}

TEST(GCircularBufferThreadTest, ClearKeepsTheTotal) {
    GCircularBuffer ring(8);
    const uint8_t input[] = {1, 2, 3, 4, 5};
    ring.Write(input, 5);
    uint8_t out[2];
    ring.Read(out, 2);
    // Of five bytes two were read and three are dropped here; the total remains 5 because it
    // counts writes, not contents.
    EXPECT_TRUE(ring.Clear());
    EXPECT_EQ(ring.GetNumBytesAvailable(), 0);
    EXPECT_EQ(ring.GetTotalBytesWritten(), 5);
    ring.Write(input, 2);
    EXPECT_EQ(ReadAll(ring), (std::vector<uint8_t>{1, 2}));
}

TEST(GCircularBufferThreadTest, LockWithoutMutexRefusesEverything) {
    GCircularBuffer ring(4);
    const uint8_t input[] = {1, 2};
    ring.Write(input, 2);
    // A lock without a mutex can never be taken, so each operation returns its refusal value, and
    // even the total reads 0. The contents are untouched: after the lock is detached the total is
    // 2, so the refused write was not counted.
    SBufferLock lock;
    ring.SetLock(&lock);
    uint8_t out[4] = {};
    EXPECT_FALSE(ring.Write(input, 2));
    EXPECT_EQ(ring.GetNumBytesAvailable(), 0);
    EXPECT_EQ(ring.Read(out, 4), 0);
    EXPECT_EQ(ring.Peek(out, 0, 4), 0);
    EXPECT_FALSE(ring.Clear());
    EXPECT_EQ(ring.GetTotalBytesWritten(), 0);

    ring.SetLock(nullptr);
    EXPECT_EQ(ring.GetTotalBytesWritten(), 2);
    EXPECT_EQ(ReadAll(ring), (std::vector<uint8_t>{1, 2}));
}

TEST(GCircularBufferThreadTest, LockHolderMayUseItsRings) {
    SBufferLock lock{5, OSNewMutex()};
    GCircularBuffer first(4), second(4);
    first.SetLock(&lock);
    second.SetLock(&lock);
    const uint8_t input[] = {1, 2, 3};
    // The writes below lock the same mutex again on this thread, so it must admit its holder
    // repeatedly.
    ASSERT_TRUE(OSLockMutex(lock.mutex));
    EXPECT_TRUE(first.Write(input, 3));
    EXPECT_TRUE(second.Write(input, 1));
    EXPECT_EQ(first.GetNumBytesAvailable() + second.GetNumBytesAvailable(), 4);
    // The holder may also fill them without taking the mutex again; a full ring keeps the newest.
    EXPECT_TRUE(second.WriteHoldingLock(input, 3));
    EXPECT_EQ(second.GetTotalBytesWritten(), 4);
    OSUnlockMutex(lock.mutex);
    EXPECT_EQ(ReadAll(first), (std::vector<uint8_t>{1, 2, 3}));
    EXPECT_EQ(ReadAll(second), (std::vector<uint8_t>{1, 1, 2, 3}));
    OSDisposeMutex(lock.mutex);
}

TEST(GCircularBufferThreadTest, LockHeldElsewhereMakesWriteGiveUp) {
    SBufferLock lock{0, OSNewMutex()};
    GCircularBuffer ring(4);
    ring.SetLock(&lock);
    std::promise<void> locked, release;
    // The mutex has to be held by another thread, since its own holder would be let in. The first
    // promise tells the test that the mutex is taken, the second keeps it taken until the write
    // has given up.
    std::thread holder([&] {
        OSLockMutex(lock.mutex);
        locked.set_value();
        release.get_future().wait();
        OSUnlockMutex(lock.mutex);
    });
    locked.get_future().wait();

    const uint8_t input[] = {1};
    auto start = std::chrono::steady_clock::now();
    EXPECT_FALSE(ring.Write(input, 1));
    auto waited = std::chrono::steady_clock::now() - start;
    // The write keeps trying for at least two seconds before it returns false. Only the lower
    // bound is checked, so a slow machine does not fail the test.
    EXPECT_GE(waited, std::chrono::milliseconds(2000));

    release.set_value();
    // The join guarantees that the mutex is released before the ring is used again and the mutex
    // disposed of.
    holder.join();
    EXPECT_EQ(ring.GetTotalBytesWritten(), 0);
    EXPECT_TRUE(ring.Write(input, 1));
    EXPECT_EQ(ring.GetNumBytesAvailable(), 1);
    OSDisposeMutex(lock.mutex);
}
