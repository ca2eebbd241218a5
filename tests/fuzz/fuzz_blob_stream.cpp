// Bytes from a blob-protocol device, in arbitrary deliveries, through the source's reader, with the
// family's reads and clears between them and after them. The first byte chooses whether the stream
// starts with the device's answer to the sync command; then each delivery is a length byte and that
// many bytes, and a length byte of 0 is instead one operation on the source: an operation byte, a
// channel byte (signed: -1 and channels without a ring too) and, where the operation takes them,
// four-byte counts, maxima and addresses. Nothing crashes, no internal check fails, the rings hold
// whole values, every read takes no more than was waiting and asked for, and every queued response
// reads out.
#include "FuzzSupport.h"

#include "collect/framework/GKDXBlobSource.h"
#include "core/GObjectTypes.h"
#include "devices/GDeviceIO.h"
#include "devices/GPortRef.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <vector>

namespace {

class FuzzDevice : public GDeviceIO {
public:
    void Deliver(const uint8_t* bytes, int32_t count) {
        ReadCallback callback = nullptr;
        void* user = nullptr;
        GetReadCallback(callback, user);
        if (callback)
            callback(bytes, count, user);
    }

protected:
    int32_t OSOpen(const GPortRef&) override { return 0; }
    int32_t OSWrite(const uint8_t*, int32_t) override { return 0; }
    int32_t OSClearIO() override { return 0; }
};

void Fail(const char* what, long value) {
    std::fprintf(stderr, "%s (%ld)\n", what, value);
    std::abort();
}

class FuzzBlobSource : public GKDXBlobSource {
public:
    FuzzBlobSource() : GKDXBlobSource(kTypeSourceKDXWendrix, nullptr) {
        m_deviceIO = std::make_unique<FuzzDevice>();
        InitDevice(GPortRef());
        m_deviceIO->Open(GPortRef());
    }
    FuzzDevice& Device() { return static_cast<FuzzDevice&>(*m_deviceIO); }
    int32_t GetLastChannel() const override { return 7; }
    int32_t GetMaxNonVolatileMemAddr(int32_t) override { return 0xFFFF; }
    int32_t Queued() { return m_responseBuffer->GetNumBytesAvailable(); }
    int32_t Channels() const { return int32_t(m_measurementBuffers.size()); }
    void CheckRings() {
        for (size_t channel = 0; channel < m_measurementBuffers.size(); ++channel) {
            const int32_t bytes = m_measurementBuffers[channel]->GetNumBytesAvailable();
            if (bytes % 4 != 0 || m_latestValues[channel] < -32768 || m_latestValues[channel] > 32767)
                Fail("a ring out of step or a latest value past 16 bits", long(channel));
        }
    }

    double GetMeasurementTick() const override { return 0.001; }
    double GetMinimumMeasurementPeriod(int32_t) const override { return 0.001; }
    double GetMaximumMeasurementPeriod(int32_t) const override { return 65.535; }
    double ConvertToVoltage(int32_t, int32_t, int32_t) override { return 0.0; }
};

constexpr int32_t kMostValues = 2100; // a little more than a ring holds
constexpr int32_t kMostMemory = 16384;
// Operations that wait for the device's answer, each up to one 10 ms poll: a few per input.
constexpr int32_t kMostCommands = 8;

// A count from the input that fits a destination of most entries; negative counts stay negative.
int32_t Bounded(int32_t count, int32_t most) {
    return count > most ? count % (most + 1) : count;
}

bool IsSample(int32_t value) {
    return value >= -32768 && value <= 32767;
}

void ReadChannel(FuzzBlobSource& source, int32_t channel, int32_t maximum) {
    static int32_t values[kMostValues];
    const int32_t waiting = source.GetNumMeasurementsAvailable(channel);
    if (waiting < 0 || waiting > source.GetMeasurementBufferSize())
        Fail("values waiting", waiting);
    int32_t count = -1;
    const int32_t result = source.ReadMeasurements(channel, values, nullptr, maximum, &count);
    if (count < 0 || count > std::max(maximum, 0) || count > waiting || (result != 0 && count != 0))
        Fail("values read", count);
    for (int32_t k = 0; k < count; ++k)
        if (!IsSample(values[k]))
            Fail("a value read", values[k]);
    if (source.GetNumMeasurementsAvailable(channel) != waiting - count)
        Fail("values left", source.GetNumMeasurementsAvailable(channel));
}

void ReadAll(FuzzBlobSource& source, int32_t channel, int32_t maximum) {
    const int32_t waiting = source.GetNumMeasurementsAvailable(channel);
    const std::vector<int32_t> values = source.ReadAllMeasurements(channel, maximum);
    const int32_t taken = int32_t(values.size());
    if (taken > waiting || (maximum >= 0 && taken > maximum) || (maximum < 0 && taken != waiting))
        Fail("values read at once", taken);
    for (int32_t value : values)
        if (!IsSample(value))
            Fail("a value read at once", value);
}

void TakeLatest(FuzzBlobSource& source, int32_t channel) {
    const int32_t latest = source.GetLatestRawMeasurement(channel);
    if (!IsSample(latest) || source.GetNumMeasurementsAvailable(channel) != 0)
        Fail("the latest value", latest);
}

void ClearAll(FuzzBlobSource& source) {
    const bool synchronized = source.IsSynchronized();
    if (source.ClearIO() != 0 || source.IsSynchronized() != synchronized || source.Queued() != 0)
        Fail("clearing", source.Queued());
    for (int32_t channel = 0; channel < source.Channels(); ++channel)
        if (source.GetNumMeasurementsAvailable(channel) != 0)
            Fail("a ring left after clearing", channel);
}

void Operate(FuzzBlobSource& source, FuzzInput& in, int32_t& commands) {
    static uint8_t memory[kMostMemory];
    const uint8_t operation = in.Byte() % 11;
    const int32_t channel = int8_t(in.Byte());
    const bool inRange = channel >= 0 && channel < source.Channels();
    if (operation >= 7 && ++commands > kMostCommands)
        return;
    switch (operation) {
    case 0:
        if (!inRange && source.GetNumMeasurementsAvailable(channel) != 0)
            Fail("values waiting on a channel without a ring", channel);
        break;
    case 1:
        ReadChannel(source, channel, Bounded(in.Int(), kMostValues));
        break;
    case 2:
        ReadAll(source, channel, in.Int());
        break;
    case 3:
        TakeLatest(source, channel);
        break;
    case 4:
        ClearAll(source);
        break;
    case 5:
        if ((source.ClearMeasurements(channel) == 0) != (inRange || channel == -1))
            Fail("clearing a channel", channel);
        break;
    case 6:
        if (source.ClearResponses() != 0 || source.Queued() != 0)
            Fail("clearing the responses", source.Queued());
        break;
    case 7: {
        const double period = source.GetMeasurementPeriod(channel, 0);
        if (!std::isfinite(period) || period < 0.0)
            Fail("the measurement period", long(period));
        break;
    }
    case 8:
        source.SetMeasurementPeriod(double(uint32_t(in.Int())) / 1000.0, channel, 0);
        break;
    case 9: {
        const uint32_t address = uint32_t(in.Int());
        const int32_t count = Bounded(in.Int(), kMostMemory);
        source.ReadNonVolatileMemory(channel, memory, address, count, 0, in.Byte() & 1);
        break;
    }
    default: {
        const uint32_t address = uint32_t(in.Int());
        const int32_t count = Bounded(in.Int(), kMostMemory);
        source.WriteNonVolatileMemory(channel, memory, address, count, 0, in.Byte() & 1);
        break;
    }
    }
    source.CheckRings();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static bool once = [] {
        FuzzSetUpOnce();
        FuzzAbortOnFailedAssertions();
        return true;
    }();
    (void)once;
    if (size == 0)
        return 0;
    FuzzBlobSource source;
    source.SendCmd(GKDXBlobSource::kBlobCmdSync, nullptr, 0, nullptr); // counter 255
    if (data[0] & 1) {
        uint8_t sync[GKDXBlobSource::kSyncResponseLength] = {0xB8, GKDXBlobSource::kSyncResponseLength, 0,
                                                             0,    GKDXBlobSource::kBlobCmdSync,        255};
        for (int32_t k = 0; k < GKDXBlobSource::kSyncPatternLength; ++k)
            sync[6 + k] = GKDXBlobSource::kSyncResponsePattern[k];
        sync[3] = GKDXBlobSource::ComputeBlobChecksum(sync);
        source.Device().Deliver(sync, GKDXBlobSource::kSyncResponseLength);
    }
    FuzzInput in(data + 1, size - 1);
    int32_t commands = 0;
    while (!in.Empty()) {
        const int32_t wanted = in.Byte();
        if (wanted == 0) {
            Operate(source, in, commands);
            continue;
        }
        uint8_t piece[255];
        int32_t length = 0;
        while (length < wanted && !in.Empty())
            piece[length++] = in.Byte();
        source.Device().Deliver(piece, length);
    }
    source.CheckRings();
    // Every read once on every channel, and on channels without a ring.
    for (int32_t channel = -1; channel <= source.Channels(); ++channel) {
        ReadChannel(source, channel, 7);
        ReadAll(source, channel, 100);
        TakeLatest(source, channel);
        ReadAll(source, channel, -1);
    }
    // Every queued response reads out; each read consumes at least one packet's header.
    static uint8_t payload[6144];
    for (int32_t reads = 0; source.Queued() > 0; ++reads) {
        if (reads > GKDXBlobSource::kResponseBufferSize / 4)
            Fail("responses never drain", source.Queued());
        int32_t length = int32_t(sizeof payload);
        uint8_t command = 0;
        bool failed = false;
        const uint8_t signature = 255;
        source.GetNextResponse(payload, &length, &command, &failed, &signature, 0, nullptr);
        if (length < 0 || length > int32_t(sizeof payload))
            Fail("a response's length", length);
    }
    ClearAll(source);
    return 0;
}
