// Bytes from a blob-protocol device, in arbitrary deliveries, through the source's reader, then every
// read of what it queued. The first byte chooses whether the stream starts with the device's answer to
// the sync command; then each delivery is a length byte and that many bytes. Nothing crashes, no
// internal check fails, the rings hold whole values and packets, and every queued response reads out.
#include "FuzzSupport.h"

#include "collect/GKDXBlobSource.h"
#include "core/GObjectTypes.h"
#include "devices/GDeviceIO.h"
#include "devices/GPortRef.h"

#include <algorithm>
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
};

class FuzzBlobSource : public GKDXBlobSource {
public:
    FuzzBlobSource() : GKDXBlobSource(kTypeSourceKDXWendrix, nullptr) {
        m_deviceIO = std::make_unique<FuzzDevice>();
        InitDevice(GPortRef());
        m_deviceIO->Open(GPortRef());
    }
    FuzzDevice& Device() { return static_cast<FuzzDevice&>(*m_deviceIO); }
    int32_t GetLastChannel() const override { return 7; }
    int32_t Queued() { return m_responseBuffer->GetNumBytesAvailable(); }
    void CheckRings() {
        for (size_t channel = 0; channel < m_measurementBuffers.size(); ++channel) {
            GCircularBuffer& ring = *m_measurementBuffers[channel];
            const int32_t bytes = ring.GetNumBytesAvailable();
            if (bytes % 4 != 0 || m_latestValues[channel] < -32768 || m_latestValues[channel] > 32767) {
                std::fprintf(stderr, "channel %zu: %d bytes, latest %d\n", channel, bytes,
                             m_latestValues[channel]);
                std::abort();
            }
            std::vector<int32_t> values(size_t(bytes) / 4 + 1);
            ring.Read(reinterpret_cast<uint8_t*>(values.data()), bytes);
        }
    }

    double GetMeasurementTick() const override { return 0.001; }
    double GetMinimumMeasurementPeriod(int32_t) const override { return 0.001; }
    double GetMaximumMeasurementPeriod(int32_t) const override { return 65.535; }
    double ConvertToVoltage(int32_t, int32_t, int32_t) override { return 0.0; }
};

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
    size_t at = 1;
    while (at < size) {
        const size_t wanted = data[at++];
        const size_t length = std::min(wanted, size - at);
        source.Device().Deliver(data + at, int32_t(length));
        at += length;
    }
    source.CheckRings();
    // Every queued response reads out; each read consumes at least one packet's header.
    static uint8_t payload[6144];
    for (int32_t reads = 0; source.Queued() > 0; ++reads) {
        if (reads > GKDXBlobSource::kResponseBufferSize / 4) {
            std::fprintf(stderr, "responses never drain\n");
            std::abort();
        }
        int32_t length = int32_t(sizeof payload);
        uint8_t command = 0;
        bool failed = false;
        const uint8_t signature = 255;
        source.GetNextResponse(payload, &length, &command, &failed, &signature, 0, nullptr);
        if (length < 0 || length > int32_t(sizeof payload))
            std::abort();
    }
    return 0;
}
