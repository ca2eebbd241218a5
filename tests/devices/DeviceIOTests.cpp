// The device transport's bookkeeping over a scripted transport: open state, write pieces, read
// time-outs, the mode flag and the bounded device lock.
#include "devices/GDeviceIO.h"
#include "devices/GPortRef.h"

#include "TestSupport.h"

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

namespace {

// A transport whose hooks record their calls and answer from a script.
class ScriptedDeviceIO : public GDeviceIO {
public:
    ~ScriptedDeviceIO() override { Close(); }

    int32_t openResult = 0;
    int32_t failWritePiece = -1; // the index of the piece that fails; -1 none
    std::vector<int32_t> pieces;
    std::vector<uint8_t> written;
    std::vector<uint8_t> input;
    int32_t readResult = 0;
    int32_t reportedCount = -1; // when >= 0, the count the read hook reports whatever it was given
    std::vector<int32_t> readTimeouts;
    std::vector<bool> modeFlags;
    int32_t available = 0;
    int32_t clearResult = 0;
    int32_t closes = 0;

protected:
    int32_t OSOpen(const GPortRef&) override { return openResult; }
    void OSClose() override { ++closes; }
    int32_t OSRead(uint8_t* buffer, int32_t* count, int32_t timeoutMS) override {
        readTimeouts.push_back(timeoutMS);
        const int32_t n = std::min<int32_t>(*count, static_cast<int32_t>(input.size()));
        std::copy(input.begin(), input.begin() + n, buffer);
        input.erase(input.begin(), input.begin() + n);
        *count = reportedCount >= 0 ? reportedCount : n;
        return readResult;
    }
    int32_t OSWrite(const uint8_t* bytes, int32_t count) override {
        if (static_cast<int32_t>(pieces.size()) == failWritePiece)
            return -1;
        pieces.push_back(count);
        written.insert(written.end(), bytes, bytes + count);
        return 0;
    }
    int32_t OSBytesAvailable() override { return available; }
    int32_t OSClearIO() override { return clearResult; }
    void OSSetModeFlag(bool on) override { modeFlags.push_back(on); }
};

std::vector<uint8_t> Pattern(size_t size) {
    std::vector<uint8_t> bytes(size);
    for (size_t i = 0; i < size; ++i)
        bytes[i] = static_cast<uint8_t>(i * 7 + 3);
    return bytes;
}

} // namespace

TEST(DeviceIOTest, OpenAndCloseFollowTheHook) {
    ScriptedDeviceIO device;
    const GPortRef port(GPortRef::kPortUSB, L"usb:1", L"Interface", 1, 2);
    device.openResult = -1;
    EXPECT_EQ(-1, device.Open(port));
    EXPECT_FALSE(device.IsOpen());
    device.openResult = 0;
    EXPECT_EQ(0, device.Open(port));
    EXPECT_TRUE(device.IsOpen());
    // Opening again closes the device first.
    EXPECT_EQ(0, device.Open(port));
    EXPECT_EQ(1, device.closes);
    device.Close();
    device.Close();
    EXPECT_FALSE(device.IsOpen());
    EXPECT_EQ(2, device.closes);
}

TEST(DeviceIOTest, WriteSendsPiecesOfAtMost1024Bytes) {
    struct SCase {
        int32_t size;
        std::vector<int32_t> pieces;
    };
    const SCase cases[] = {{0, {}}, {1, {1}}, {1024, {1024}}, {1025, {1024, 1}}, {3000, {1024, 1024, 952}}};
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.size);
        ScriptedDeviceIO device;
        ASSERT_EQ(0, device.Open(GPortRef()));
        const std::vector<uint8_t> bytes = Pattern(static_cast<size_t>(c.size));
        int32_t count = c.size;
        EXPECT_EQ(0, device.Write(bytes.data(), &count));
        EXPECT_EQ(c.size, count);
        EXPECT_EQ(c.pieces, device.pieces);
        EXPECT_EQ(bytes, device.written);
    }
}

TEST(DeviceIOTest, FailingPieceStopsTheWriteAndCountsWhatWent) {
    ScriptedDeviceIO device;
    ASSERT_EQ(0, device.Open(GPortRef()));
    device.failWritePiece = 1;
    const std::vector<uint8_t> bytes = Pattern(3000);
    int32_t count = 3000;
    EXPECT_EQ(-1, device.Write(bytes.data(), &count));
    EXPECT_EQ(1024, count);
    EXPECT_EQ(std::vector<int32_t>{1024}, device.pieces);
}

TEST(DeviceIOTest, ClosedDeviceRefusesEveryTransfer) {
    ScriptedDeviceIO device;
    device.input = {1, 2, 3};
    device.available = 3;
    TraceCapture trace;
    uint8_t buffer[8] = {};
    int32_t count = 4;
    EXPECT_EQ(-1, device.Write(buffer, &count));
    EXPECT_EQ(0, count);
    count = 3;
    EXPECT_EQ(-1, device.Read(buffer, &count, 8));
    EXPECT_EQ(0, count);
    EXPECT_EQ(0, device.BytesAvailable());
    EXPECT_EQ(-1, device.ClearIO());
    EXPECT_TRUE(device.pieces.empty());
    EXPECT_TRUE(device.readTimeouts.empty());
    EXPECT_NE(std::wstring::npos, trace.Text().find(L"closed device"));
}

TEST(DeviceIOTest, BaseTransportIsADeviceThatIsNotThere) {
    GDeviceIO device;
    EXPECT_EQ(-1, device.Open(GPortRef(GPortRef::kPortUSB, L"usb:1", L"x", 0, 0)));
    EXPECT_FALSE(device.IsOpen());
}

TEST(DeviceIOTest, ReadPassesTheTimeoutOfEachCall) {
    ScriptedDeviceIO device;
    ASSERT_EQ(0, device.Open(GPortRef()));
    EXPECT_EQ(2000, device.GetReadTimeout());
    uint8_t buffer[4] = {};
    int32_t count = 1;
    device.Read(buffer, &count, 4);
    device.Read(buffer, &count, 4, 50);
    device.SetReadTimeout(700);
    device.Read(buffer, &count, 4, -1);
    device.Read(buffer, &count, 4, 0);
    EXPECT_EQ((std::vector<int32_t>{2000, 50, 700, 0}), device.readTimeouts);
}

TEST(DeviceIOTest, ReadTakesNoMoreThanCapacityOrTheCountWanted) {
    ScriptedDeviceIO device;
    ASSERT_EQ(0, device.Open(GPortRef()));
    device.input = Pattern(10);
    uint8_t buffer[16] = {};
    int32_t count = 10;
    EXPECT_EQ(0, device.Read(buffer, &count, 4));
    EXPECT_EQ(4, count);
    EXPECT_EQ(Pattern(4), std::vector<uint8_t>(buffer, buffer + 4));
    // A transport that claims more than it was given room for is held to the room.
    device.reportedCount = 100;
    count = 2;
    EXPECT_EQ(0, device.Read(buffer, &count, 16));
    EXPECT_EQ(2, count);
    device.reportedCount = -1;
    device.readResult = -1;
    count = 5;
    EXPECT_EQ(-1, device.Read(buffer, &count, 16));
}

TEST(DeviceIOTest, ModeFlagMessageStoresAndTellsTheTransport) {
    ScriptedDeviceIO device;
    EXPECT_TRUE(device.GetModeFlag());
    bool off = false;
    EXPECT_EQ(0, device.Message(kMsgDeviceIOModeFlag, &off));
    EXPECT_FALSE(device.GetModeFlag());
    EXPECT_EQ(0, device.Message(kMsgDeviceIOModeFlag, nullptr));
    EXPECT_TRUE(device.GetModeFlag());
    EXPECT_EQ((std::vector<bool>{false, true}), device.modeFlags);
    // 342 is no message of a transport.
    EXPECT_EQ(-1, device.Message(342, &off));
    EXPECT_EQ(2u, device.modeFlags.size());
}

TEST(DeviceIOTest, ModeClearAndAvailableAnswerFromTheTransport) {
    ScriptedDeviceIO device;
    EXPECT_EQ(4, device.SetMode(4));
    EXPECT_EQ(4, device.GetMode());
    ASSERT_EQ(0, device.Open(GPortRef()));
    device.available = 12;
    EXPECT_EQ(12, device.BytesAvailable());
    // The transport's -1 (its device gone) is passed on; below that is no count either.
    device.available = -1;
    EXPECT_EQ(-1, device.BytesAvailable());
    device.available = -7;
    EXPECT_EQ(-1, device.BytesAvailable());
    device.clearResult = -1;
    EXPECT_EQ(-1, device.ClearIO());
    device.clearResult = 0;
    EXPECT_EQ(0, device.ClearIO());
}

// The worker of a collection holds the device lock; another thread's transfers give up within a
// bounded time instead of waiting for the collection to end.
TEST(DeviceIOThreadTest, TransfersGiveUpWhileAnotherThreadHoldsTheLock) {
    ScriptedDeviceIO device;
    ASSERT_EQ(0, device.Open(GPortRef()));
    std::mutex m;
    std::condition_variable cv;
    bool held = false;
    bool release = false;
    std::thread worker([&] {
        const bool got = device.Lock(0);
        EXPECT_TRUE(got);
        std::unique_lock<std::mutex> lock(m);
        held = true;
        cv.notify_all();
        cv.wait(lock, [&] { return release; });
        if (got)
            device.Unlock();
    });
    {
        std::unique_lock<std::mutex> lock(m);
        cv.wait(lock, [&] { return held; });
    }
    TraceCapture trace;
    const StAllowDeviceLockMisses onPurpose;
    const auto start = std::chrono::steady_clock::now();
    uint8_t bytes[4] = {1, 2, 3, 4};
    int32_t count = 4;
    EXPECT_EQ(-1, device.Write(bytes, &count));
    EXPECT_EQ(0, count);
    count = 4;
    EXPECT_EQ(-1, device.Read(bytes, &count, 4));
    EXPECT_EQ(0, count);
    EXPECT_EQ(-1, device.ClearIO());
    EXPECT_FALSE(device.Lock(2));
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
    EXPECT_NE(std::wstring::npos, trace.Text().find(L"without the device lock"));
    {
        std::lock_guard<std::mutex> lock(m);
        release = true;
    }
    cv.notify_all();
    worker.join();
    // The lock is free again: the same thread transfers, also while it holds the lock itself.
    ASSERT_TRUE(device.Lock(0));
    count = 4;
    EXPECT_EQ(0, device.Write(bytes, &count));
    device.Unlock();
    EXPECT_EQ(std::vector<int32_t>{4}, device.pieces);
}

// Every test program holds the rule that a device is reached only under its lock: a transfer that
// gives up on the lock fails the test that made it, on whatever thread, with its trace line.
TEST(DeviceIOThreadTest, ATransferWithoutTheLockFailsTheTestThatMadeIt) {
    ScriptedDeviceIO device;
    ASSERT_EQ(0, device.Open(GPortRef()));
    std::atomic<bool> held{false};
    std::atomic<bool> release{false};
    std::thread holder([&] {
        held = device.Lock(0);
        while (!release)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        if (held)
            device.Unlock();
    });
    while (!held)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    uint8_t bytes[2] = {1, 2};
    int32_t count = 2;
    EXPECT_NONFATAL_FAILURE(device.Write(bytes, &count), "Device write without the device lock");
    // A worker's transfer as well.
    EXPECT_NONFATAL_FAILURE_ON_ALL_THREADS(std::thread([&] { device.BytesAvailable(); }).join(),
                                           "Device byte count without the device lock");
    release = true;
    holder.join();
    // Under its lock the same transfer is no fault.
    count = 2;
    EXPECT_EQ(0, device.Write(bytes, &count));
}

// The reader thread asks for the callback while the GUI thread replaces it; the pair stays whole.
TEST(DeviceIOThreadTest, ReadCallbackIsReadWholeWhileItIsSet) {
    class CallbackDeviceIO : public GDeviceIO {
    public:
        bool Pair(ReadCallback& callback, void*& user) const {
            GetReadCallback(callback, user);
            return true;
        }
    };
    static int userA = 0, userB = 0;
    auto callbackA = [](const uint8_t*, int32_t, void*) -> int32_t { return 1; };
    auto callbackB = [](const uint8_t*, int32_t, void*) -> int32_t { return 2; };
    CallbackDeviceIO device;
    std::atomic<bool> stop{false};
    std::atomic<int> torn{0};
    std::thread reader([&] {
        while (!stop) {
            GDeviceIO::ReadCallback callback = nullptr;
            void* user = nullptr;
            device.Pair(callback, user);
            if (callback && callback(nullptr, 0, nullptr) == 1 && user != &userA)
                ++torn;
            if (callback && callback(nullptr, 0, nullptr) == 2 && user != &userB)
                ++torn;
        }
    });
    for (int i = 0; i < 2000; ++i)
        device.SetReadCallback(i % 2 ? +callbackA : +callbackB, i % 2 ? &userA : &userB);
    stop = true;
    reader.join();
    EXPECT_EQ(0, torn.load());
}
