// The serial-line transport: terminals only, raw mode at the asked baud rate, read time-outs, bytes
// waiting, clearing and hang-up, over a pseudo-terminal whose master plays the interface.
#include "TessaroPtyPeer.h"
#include "TestSupport.h"

#include "devices/GPortRef.h"
#include "devices/GSerialDevice.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace {

GPortRef SerialPort(const std::string& path) {
    return GPortRef(GPortRef::kPortSerial, Wide(path), Wide(path), 0, 0);
}

// Reads until the text has come or the wall time is up.
std::string ReadFor(GSerialDevice& device, size_t wanted, int32_t limitMS = 2000) {
    std::string got;
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(limitMS);
    while (got.size() < wanted && std::chrono::steady_clock::now() < end) {
        uint8_t buffer[512];
        int32_t count = static_cast<int32_t>(std::min<size_t>(sizeof buffer, wanted - got.size()));
        if (device.Read(buffer, &count, sizeof buffer, 50) != 0)
            break;
        got.append(reinterpret_cast<const char*>(buffer), static_cast<size_t>(count));
    }
    return got;
}

bool WaitForAvailable(GSerialDevice& device, int32_t count) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(2);
    while (device.BytesAvailable() < count)
        if (std::chrono::steady_clock::now() >= end)
            return false;
        else
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
    return true;
}

} // namespace

// Whatever a port name from a document or the preferences names, only a terminal is opened.
TEST(SerialDeviceTest, RefusesEveryPathThatIsNotATerminal) {
    const std::string folder = MakeTestFolder("serial-refusals");
    const std::string file = WriteTestFile(folder + "/ttyUSB0", "s{7}\r");
    const std::string fifo = folder + "/ttyS1";
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    const struct {
        const char* what;
        std::string path;
    } cases[] = {
        {"empty", ""},  {"missing", folder + "/ttyACM9"},          {"regular file", file}, {"folder", folder},
        {"fifo", fifo}, {"character device, no tty", "/dev/null"}, {"relative", "ttyS0"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TraceCapture trace;
        GSerialDevice device;
        EXPECT_FALSE(GSerialDevice::IsTerminalPath(c.path));
        EXPECT_EQ(device.Open(SerialPort(c.path)), -1);
        EXPECT_FALSE(device.IsOpen());
        EXPECT_NE(trace.Text().find(L"not a terminal"), std::wstring::npos);
        int32_t count = 5;
        EXPECT_EQ(device.Write(reinterpret_cast<const uint8_t*>("s{7}\r"), &count), -1);
        EXPECT_EQ(count, 0);
    }
    // Nothing was written into the file that posed as a port.
    EXPECT_EQ(ReadTestFile(file), "s{7}\r");
}

TEST(SerialDeviceTest, RefusesUnknownBaudRatesAndKeepsTheLast) {
    GSerialDevice device;
    EXPECT_EQ(device.GetBaudRate(), 38400);
    for (int32_t baud : {0, -9600, 300, 38401, 230400}) {
        SCOPED_TRACE(baud);
        EXPECT_EQ(device.SetBaudRate(baud), -1);
        EXPECT_EQ(device.GetBaudRate(), 38400);
    }
    EXPECT_EQ(device.SetBaudRate(9600), 0);
    EXPECT_EQ(device.GetBaudRate(), 9600);
    TraceCapture trace;
    GSerialDevice odd(12345);
    EXPECT_EQ(odd.GetBaudRate(), 38400);
    EXPECT_NE(trace.Text().find(L"unknown baud rate"), std::wstring::npos);
}

// The port list holds the serial names that are terminals, in name order, bounded.
TEST(SerialDeviceThreadTest, ListsOnlySerialNamesThatAreTerminals) {
    TessaroPtyPeer first;
    TessaroPtyPeer second;
    ASSERT_TRUE(first.IsReady() && second.IsReady());
    const std::string folder = MakeTestFolder("serial-list");
    ASSERT_EQ(symlink(first.GetSlavePath().c_str(), (folder + "/ttyUSB3").c_str()), 0);
    ASSERT_EQ(symlink(second.GetSlavePath().c_str(), (folder + "/ttyACM0").c_str()), 0);
    // A terminal under another name, names without a number, and serial names that are no terminal.
    ASSERT_EQ(symlink(first.GetSlavePath().c_str(), (folder + "/ttyX1").c_str()), 0);
    ASSERT_EQ(symlink(first.GetSlavePath().c_str(), (folder + "/ttyS").c_str()), 0);
    ASSERT_EQ(symlink("/dev/null", (folder + "/ttyS0").c_str()), 0);
    WriteTestFile(folder + "/ttyS1", "");

    EXPECT_EQ(GSerialDevice::ListTerminalPorts(folder),
              (std::vector<std::wstring>{Wide(folder + "/ttyACM0"), Wide(folder + "/ttyUSB3")}));
    EXPECT_EQ(GSerialDevice::ListTerminalPorts(folder, 1),
              std::vector<std::wstring>{Wide(folder + "/ttyACM0")});
    EXPECT_TRUE(GSerialDevice::ListTerminalPorts(folder + "/none").empty());
}

// A fresh terminal is canonical and echoes; the transport makes it raw at its baud rate, so every byte
// passes both ways unchanged (CR stays CR, control characters stay data, nothing echoes back).
TEST(SerialDeviceThreadTest, OpensTheLineRawAtTheBaudRate) {
    TessaroPtyPeer peer;
    ASSERT_TRUE(peer.IsReady());
    GSerialDevice device;
    ASSERT_EQ(device.Open(SerialPort(peer.GetSlavePath())), 0);
    EXPECT_TRUE(peer.IsLineRaw());
    EXPECT_EQ(peer.GetLineBaudRate(), 38400);

    const std::string sent = std::string("s{7}\r") + "a\nb\x03\x11\x13\x7f\r";
    int32_t count = static_cast<int32_t>(sent.size());
    ASSERT_EQ(device.Write(reinterpret_cast<const uint8_t*>(sent.data()), &count), 0);
    EXPECT_EQ(count, static_cast<int32_t>(sent.size()));
    ASSERT_TRUE(peer.WaitForWrites("a\nb\x03\x11\x13\x7f\r", 1));
    EXPECT_EQ(peer.Script().GetAllWritten(), sent);

    const std::string reply = std::string("{\r\n\x03\x11\x13\x7f\0\xff}", 10);
    peer.SendRaw(reply);
    EXPECT_EQ(ReadFor(device, reply.size()), reply);
    // No echo of the commands came back.
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    EXPECT_EQ(device.BytesAvailable(), 0);

    EXPECT_EQ(device.SetBaudRate(9600), 0);
    EXPECT_EQ(peer.GetLineBaudRate(), 9600);
}

TEST(SerialDeviceThreadTest, ReadWaitsForTheTimeOutThenAnswersWhatCame) {
    TessaroPtyPeer peer;
    ASSERT_TRUE(peer.IsReady());
    GSerialDevice device;
    ASSERT_EQ(device.Open(SerialPort(peer.GetSlavePath())), 0);
    uint8_t buffer[16];
    int32_t count = 16;
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(device.Read(buffer, &count, 16, 80), 0);
    const auto waited = std::chrono::steady_clock::now() - start;
    EXPECT_EQ(count, 0);
    EXPECT_GE(waited, std::chrono::milliseconds(70));
    EXPECT_LT(waited, std::chrono::milliseconds(1500));
    // A reply short of the count is handed over at the time-out.
    peer.SendRaw("{ 9");
    count = 16;
    EXPECT_EQ(device.Read(buffer, &count, 16, 150), 0);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(buffer), static_cast<size_t>(count)), "{ 9");
}

// A reply that crosses the line in pieces is gathered by one read, which ends as soon as the count has
// come.
TEST(SerialDeviceThreadTest, OneReadGathersAReplyThatComesInPieces) {
    TessaroPtyPeer peer;
    ASSERT_TRUE(peer.IsReady());
    GSerialDevice device;
    ASSERT_EQ(device.Open(SerialPort(peer.GetSlavePath())), 0);
    std::thread pieces([&peer] {
        for (const char* piece : {"{ 1", ".25E", "+00 }"}) {
            std::this_thread::sleep_for(std::chrono::milliseconds(25));
            peer.SendRaw(piece);
        }
    });
    uint8_t buffer[32] = {};
    int32_t count = 12;
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(device.Read(buffer, &count, sizeof buffer, 3000), 0);
    const auto waited = std::chrono::steady_clock::now() - start;
    pieces.join();
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(buffer), static_cast<size_t>(count)), "{ 1.25E+00 }");
    EXPECT_LT(waited, std::chrono::milliseconds(2000));
}

// The bytes waiting come from the line; clearing drops them; a read takes at most what it is asked.
TEST(SerialDeviceThreadTest, CountsClearsAndBoundsWaitingBytes) {
    TessaroPtyPeer peer;
    ASSERT_TRUE(peer.IsReady());
    GSerialDevice device;
    ASSERT_EQ(device.Open(SerialPort(peer.GetSlavePath())), 0);
    peer.SendRaw(std::string(37, 'x'));
    ASSERT_TRUE(WaitForAvailable(device, 37));
    EXPECT_EQ(device.BytesAvailable(), 37);
    uint8_t buffer[64] = {};
    int32_t count = 10;
    ASSERT_EQ(device.Read(buffer, &count, sizeof buffer, 100), 0);
    EXPECT_EQ(count, 10);
    EXPECT_EQ(device.BytesAvailable(), 27);
    EXPECT_EQ(device.ClearIO(), 0);
    EXPECT_EQ(device.BytesAvailable(), 0);
}

// The interface unplugged: the master goes away mid-run. What was read before stays read; then reads
// and writes fail at once instead of answering "nothing yet" until their time-outs.
TEST(SerialDeviceThreadTest, HangUpFailsReadsAndWritesAtOnce) {
    TessaroPtyPeer peer;
    ASSERT_TRUE(peer.IsReady());
    GSerialDevice device;
    ASSERT_EQ(device.Open(SerialPort(peer.GetSlavePath())), 0);
    peer.SendRaw("{ 1 }");
    EXPECT_EQ(ReadFor(device, 5), "{ 1 }");
    peer.CloseMaster();
    TraceCapture trace;
    uint8_t buffer[16];
    int32_t count = 16;
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(device.Read(buffer, &count, sizeof buffer, 2000), -1);
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(1000));
    EXPECT_EQ(count, 0);
    EXPECT_NE(trace.Text().find(L"hung up"), std::wstring::npos);
    int32_t written = 5;
    EXPECT_EQ(device.Write(reinterpret_cast<const uint8_t*>("s{7}\r"), &written), -1);
    // A stream polling for bytes learns that none will come.
    EXPECT_EQ(device.BytesAvailable(), -1);
}

// The scripted interface on the line stores a run for each counted sampling command and each repeat
// start, and sends the latest run's columns one block (and the line's trailing byte) per "g\r".
TEST(SerialDeviceThreadTest, ThePeerStoresRunsAndSendsTheirColumnsOnRequest) {
    TessaroPtyPeer peer;
    ASSERT_TRUE(peer.IsReady());
    peer.SetRunMaker([](uint32_t run, uint32_t samples) {
        std::vector<std::vector<uint8_t>> columns;
        for (uint16_t column = 0; column < 2; ++column) {
            std::vector<uint16_t> values;
            for (uint32_t i = 0; i < samples; ++i)
                values.push_back(static_cast<uint16_t>(0x1000 * (run + 1) + 0x100 * column + i));
            columns.push_back(TessaroPtyPeer::MakeBigEndianRecord(values));
        }
        return columns;
    });
    GSerialDevice device;
    ASSERT_EQ(device.Open(SerialPort(peer.GetSlavePath())), 0);
    auto send = [&device](const std::string& command) {
        int32_t count = static_cast<int32_t>(command.size());
        ASSERT_EQ(device.Write(reinterpret_cast<const uint8_t*>(command.data()), &count), 0);
    };
    send("s{3,0.05,3,0}\r");
    send("g\r");
    EXPECT_EQ(ReadFor(device, 7), std::string("\x10\x00\x10\x01\x10\x02\n", 7));
    send("g\r");
    EXPECT_EQ(ReadFor(device, 7), std::string("\x11\x00\x11\x01\x11\x02\n", 7));
    // No third column; a real-time sampling command stores nothing.
    send("g\r");
    send("s{3,0.1,-1,0}\r");
    ASSERT_TRUE(peer.WaitForWrites("s{3,0.1,-1,0}\r", 1));
    EXPECT_EQ(device.BytesAvailable(), 0);
    EXPECT_EQ(peer.GetRunsStored(), 1u);
    // The repeat start stores the next run of the same length.
    send("s{3,-1}\r");
    send("g\r");
    EXPECT_EQ(ReadFor(device, 7), std::string("\x20\x00\x20\x01\x20\x02\n", 7));
    EXPECT_EQ(peer.GetRunsStored(), 2u);
}

// A minute of four-channel records at 0.004 s on the test's clock crosses the line whole, also while the
// reader falls behind: every record the interface sent arrives once, in order, and none comes after
// binary output went off.
TEST(SerialDeviceThreadTest, StreamedRecordsCrossTheLineInOrderWithNoneLost) {
    TessaroTestClock clock;
    TessaroPtyPeer peer(&clock);
    ASSERT_TRUE(peer.IsReady());
    constexpr size_t kRecordBytes = 4 * 2 + 4 + 1;
    peer.Script().StreamRecords(0.004, [](uint64_t n) {
        const auto low = static_cast<uint16_t>(n & 0xFFFF);
        std::vector<uint8_t> record =
            TessaroPtyPeer::MakeBigEndianRecord({low, static_cast<uint16_t>(low ^ 0x5A5A), 0x7FFF, 0x8000});
        TessaroPtyPeer::AppendBigEndian32(record, static_cast<uint32_t>(n * 40));
        record.push_back(0x0A);
        return record;
    });
    GSerialDevice device;
    ASSERT_EQ(device.Open(SerialPort(peer.GetSlavePath())), 0);
    auto send = [&device](const std::string& command) {
        int32_t count = static_cast<int32_t>(command.size());
        ASSERT_EQ(device.Write(reinterpret_cast<const uint8_t*>(command.data()), &count), 0);
    };
    std::vector<uint8_t> received;
    auto drain = [&device, &received](int32_t timeoutMS) {
        uint8_t buffer[4096];
        int32_t count = device.BytesAvailable();
        count = count > 0 ? std::min<int32_t>(count, sizeof buffer) : 1;
        if (device.Read(buffer, &count, sizeof buffer, timeoutMS) == 0)
            received.insert(received.end(), buffer, buffer + count);
    };
    send("s{4,0,-1}\r");
    ASSERT_TRUE(peer.WaitForWrites("s{4,0,-1}\r", 1));
    // Half a minute of ticks in which the reader keeps up.
    for (int32_t tick = 0; tick < 1000; ++tick) {
        clock.Advance(0.03);
        std::this_thread::sleep_for(std::chrono::microseconds(500));
        drain(0);
    }
    // Half a minute that the reader misses: more than the line holds, so the interface waits for it.
    clock.Advance(30.0);
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    send("s{4,0,0}\r");
    ASSERT_TRUE(peer.WaitForWrites("s{4,0,0}\r", 1));
    const uint64_t sent = peer.Script().GetSamplesSent();
    ASSERT_EQ(sent, 15000u);
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (received.size() < sent * kRecordBytes && std::chrono::steady_clock::now() < end)
        drain(20);
    // Records after binary output went off never come.
    clock.Advance(1.0);
    drain(50);
    ASSERT_EQ(received.size(), sent * kRecordBytes);
    for (uint64_t n = 0; n < sent; ++n) {
        const uint8_t* record = received.data() + n * kRecordBytes;
        const uint32_t time = (uint32_t(record[8]) << 24) | (uint32_t(record[9]) << 16) |
                              (uint32_t(record[10]) << 8) | record[11];
        ASSERT_EQ(((record[0] << 8) | record[1]), static_cast<int>(n & 0xFFFF)) << n;
        ASSERT_EQ(time, n * 40) << n;
        ASSERT_EQ(record[12], 0x0A) << n;
    }
}
