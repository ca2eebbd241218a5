#pragma once
// A blob-protocol family for the blob source's tests: a transport that records every write and
// hands the reader whatever bytes a test delivers, packets built as the device builds them, the log
// file read back, and a source synchronised the way a family opens its device.

#include "collect/framework/GKDXBlobSource.h"
#include "core/GObjectTypes.h"
#include "core/GTextUtils_Convert.h"
#include "core/GUtils.h"
#include "devices/GDeviceIO.h"
#include "devices/GPortRef.h"

#include "TestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace blobtest {

using Bytes = std::vector<uint8_t>;

// A transport that records every write and hands the reader whatever bytes a test delivers, in
// pieces of any size.
class ScriptedBlobDevice : public GDeviceIO {
public:
    std::vector<Bytes> writes;
    int32_t writeResult = 0;
    int32_t clears = 0;
    int32_t clearResult = 0;
    std::function<void(const Bytes&)> onWrite;

    void Deliver(const Bytes& bytes, size_t piece = 1u << 20) {
        ReadCallback callback = nullptr;
        void* user = nullptr;
        GetReadCallback(callback, user);
        if (!callback)
            return;
        for (size_t at = 0; at < bytes.size(); at += piece)
            callback(bytes.data() + at, int32_t(std::min(piece, bytes.size() - at)), user);
    }

protected:
    int32_t OSOpen(const GPortRef&) override { return 0; }
    int32_t OSWrite(const uint8_t* bytes, int32_t count) override {
        writes.emplace_back(bytes, bytes + count);
        if (onWrite)
            onWrite(writes.back());
        return writeResult;
    }
    int32_t OSClearIO() override {
        ++clears;
        return clearResult;
    }
};

// A blob family with three channels, the wireless sensor's tick and period limits, and memory up to
// lastMemoryAddress.
class TestBlobSource : public GKDXBlobSource {
public:
    TestBlobSource() : GKDXBlobSource(kTypeSourceKDXWendrix, nullptr) {}

    ScriptedBlobDevice* Attach() {
        InitDevice(GPortRef());
        m_deviceIO->Open(GPortRef());
        return static_cast<ScriptedBlobDevice*>(m_deviceIO.get());
    }
    bool InitDevice(const GPortRef& port) override {
        if (!m_deviceIO)
            m_deviceIO = std::make_unique<ScriptedBlobDevice>();
        return GKDXBlobSource::InitDevice(port);
    }
    int32_t GetLastChannel() const override { return 2; }
    int32_t GetMaxNonVolatileMemAddr(int32_t) override { return lastMemoryAddress; }
    // Every maximum ReadMeasurements was asked for.
    int32_t ReadMeasurements(int32_t channel, int32_t* destination, double* timeStamps, int32_t maximum,
                             int32_t* count) override {
        readsAsked.push_back(maximum);
        return GKDXBlobSource::ReadMeasurements(channel, destination, timeStamps, maximum, count);
    }

    int32_t lastMemoryAddress = 0; // as a family without memory
    std::vector<int32_t> readsAsked;

    std::vector<int32_t> Values(int32_t channel) {
        GCircularBuffer& ring = *m_measurementBuffers.at(size_t(channel));
        std::vector<int32_t> values(size_t(ring.GetNumBytesAvailable()) / 4);
        ring.Peek(reinterpret_cast<uint8_t*>(values.data()), 0, int32_t(values.size() * 4));
        return values;
    }
    int32_t Latest(int32_t channel) const { return m_latestValues.at(size_t(channel)); }
    int32_t QueuedResponseBytes() { return m_responseBuffer->GetNumBytesAvailable(); }
    size_t ChannelBuffers() const { return m_measurementBuffers.size(); }
    int32_t LockPriority() const { return m_bufferLock ? m_bufferLock->priority : -1; }

    double GetMeasurementTick() const override { return 0.001; }
    double GetMinimumMeasurementPeriod(int32_t) const override { return 0.001; }
    double GetMaximumMeasurementPeriod(int32_t) const override { return 65.535; }
    double ConvertToVoltage(int32_t, int32_t, int32_t) override { return 0.0; }
};

// Bytes of a fixture: hexadecimal pairs, "#" to the end of a line is a comment.
inline Bytes FixtureBytes(const std::string& name) {
    std::istringstream in(ReadTestFile(FixturePath("devices/blob/" + name)));
    Bytes bytes;
    std::string line;
    while (std::getline(in, line)) {
        std::istringstream words(line.substr(0, line.find('#')));
        std::string word;
        while (words >> word)
            bytes.push_back(uint8_t(std::stoul(word, nullptr, 16)));
    }
    return bytes;
}

// A device packet: kind byte, byte 2, then the rest from byte 4; length and checksum filled in.
inline Bytes Packet(uint8_t kind, const Bytes& rest, uint8_t byte2 = 0) {
    Bytes packet{kind, 0, byte2, 0};
    packet.insert(packet.end(), rest.begin(), rest.end());
    packet[1] = uint8_t(packet.size());
    packet[3] = GKDXBlobSource::ComputeBlobChecksum(packet.data());
    return packet;
}

inline Bytes Response(uint8_t flags, uint8_t command, uint8_t signature, const Bytes& payload) {
    Bytes rest{command, signature};
    rest.insert(rest.end(), payload.begin(), payload.end());
    return Packet(uint8_t(0x80 | flags), rest);
}

inline constexpr uint8_t kWhole = GKDXBlobSource::kBlobFlagFirst | GKDXBlobSource::kBlobFlagLast;

inline Bytes SyncResponse(uint8_t counter) {
    return Response(kWhole | 0x20, GKDXBlobSource::kBlobCmdSync, counter,
                    Bytes(GKDXBlobSource::kSyncResponsePattern, GKDXBlobSource::kSyncResponsePattern + 20));
}

inline Bytes Join(std::initializer_list<Bytes> parts) {
    Bytes all;
    for (const Bytes& part : parts)
        all.insert(all.end(), part.begin(), part.end());
    return all;
}

// The log file while alive; Text closes it and reads what was logged.
class StBlobLog {
public:
    StBlobLog() : fName(OpenLogFile()) {}
    ~StBlobLog() { CloseLogFile(); }
    std::string Text() {
        CloseLogFile();
        return fName.empty() ? std::string() : ReadTestFile(WideToUTF8String(fName));
    }

private:
    std::wstring fName;
};

// A synchronised source: the sync command went out with counter 255 and its answer was read.
class BlobSource : public ::testing::Test {
protected:
    void SetUp() override {
        device = source.Attach();
        ASSERT_EQ(source.SendCmd(GKDXBlobSource::kBlobCmdSync, nullptr, 0, nullptr), 0);
        device->Deliver(SyncResponse(255));
        ASSERT_TRUE(source.IsSynchronized());
        ASSERT_EQ(source.ClearResponses(), 0);
    }
    // Sends a command and returns the counter it went out with.
    uint8_t Send(uint8_t command) {
        uint8_t counter = 0;
        EXPECT_EQ(source.SendCmd(command, nullptr, 0, &counter), 0);
        return counter;
    }

    TestBlobSource source;
    ScriptedBlobDevice* device = nullptr;
};

} // namespace blobtest
