// Framing a blob-protocol device's measurement stream: 10 MB of measurement packets of 8 channels,
// delivered in 4 KB pieces through the transport's read callback as its reader thread delivers them,
// cut into packets and stored in the channel rings, the rings drained after every piece as the
// family's collection worker drains them. Against it, a bare loop that walks the same packets by
// their length bytes and de-interleaves the samples into 8 vectors. After the benchmarks both are
// timed once more, best of five, and the ratio is printed.
//
// The packets: a measurement packet carries 8 header bytes and 2 bytes per sample of every present
// channel, at most 255 bytes in all, so with all 8 channels present it holds at most 15 samples per
// channel (8 + 2 * 8 * 15 = 248 bytes). The stream is made of groups of 100 samples per channel, each
// group sent as full packets as a device fills them: six of 15 samples and one of the last 10
// (8 + 2 * 8 * 10 = 168 bytes), 1656 bytes a group.
#include "BenchSupport.h"

#include "collect/framework/GKDXBlobSource.h"
#include "core/GObjectTypes.h"
#include "devices/GDeviceIO.h"
#include "devices/GPortRef.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <vector>

namespace {

constexpr int32_t kChannels = 8;
constexpr int32_t kGroupSamples = 100;     // per channel
constexpr int32_t kMostPacketSamples = 15; // per channel: (255 - 8) / (2 * 8)
constexpr size_t kStreamBytes = 10u << 20;
constexpr size_t kPieceBytes = 4096;

constexpr int32_t PacketBytes(int32_t samples) {
    return 8 + 2 * kChannels * samples;
}

constexpr int32_t kLastPacketSamples = kGroupSamples % kMostPacketSamples;
constexpr int32_t kGroupBytes = kGroupSamples / kMostPacketSamples * PacketBytes(kMostPacketSamples) +
                                (kLastPacketSamples ? PacketBytes(kLastPacketSamples) : 0);
static_assert(PacketBytes(kMostPacketSamples) <= GKDXBlobSource::kMaxBlobLength, "a packet holds 255 bytes");

using Channels = std::array<std::vector<int32_t>, kChannels>;

// The sample of a channel at a position in the stream: every channel and position its own value.
int16_t Sample(int64_t position, int32_t channel) {
    return int16_t(uint16_t(position * 8 + channel));
}

// Whole groups of packets, as many as 10 MB holds.
const std::vector<uint8_t>& Stream() {
    static const std::vector<uint8_t> stream = [] {
        const size_t groups = kStreamBytes / size_t(kGroupBytes);
        std::vector<uint8_t> bytes;
        bytes.reserve(groups * size_t(kGroupBytes));
        int64_t position = 0;
        for (size_t group = 0; group < groups; ++group)
            for (int32_t done = 0; done < kGroupSamples;) {
                const int32_t n = std::min(kMostPacketSamples, kGroupSamples - done);
                uint8_t blob[GKDXBlobSource::kMaxBlobLength] = {
                    0x20, uint8_t(PacketBytes(n)), 0, 0, 0, 0, 0xFF, uint8_t(n)};
                for (int32_t j = 0; j < n; ++j, ++position)
                    for (int32_t m = 0; m < kChannels; ++m) {
                        const uint16_t sample = uint16_t(Sample(position, m));
                        blob[8 + 2 * (j * kChannels + m)] = uint8_t(sample);
                        blob[8 + 2 * (j * kChannels + m) + 1] = uint8_t(sample >> 8);
                    }
                blob[3] = GKDXBlobSource::ComputeBlobChecksum(blob);
                bytes.insert(bytes.end(), blob, blob + PacketBytes(n));
                done += n;
            }
        return bytes;
    }();
    return stream;
}

int64_t SamplesPerChannel() {
    return int64_t(Stream().size() / size_t(kGroupBytes)) * kGroupSamples;
}

void Reserve(Channels& channels) {
    for (auto& values : channels) {
        values.clear();
        values.reserve(size_t(SamplesPerChannel()));
    }
}

class BenchDevice : public GDeviceIO {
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

// An eight-channel blob family, synchronised as after opening its device.
class BenchBlobSource : public GKDXBlobSource {
public:
    BenchBlobSource() : GKDXBlobSource(kTypeSourceKDXWendrix, nullptr) {
        m_deviceIO = std::make_unique<BenchDevice>();
        InitDevice(GPortRef());
        m_deviceIO->Open(GPortRef());
        uint8_t counter = 0;
        SendCmd(kBlobCmdSync, nullptr, 0, &counter);
        uint8_t sync[kSyncResponseLength] = {0xB8, kSyncResponseLength, 0, 0, kBlobCmdSync, counter};
        std::copy(kSyncResponsePattern, kSyncResponsePattern + kSyncPatternLength,
                  sync + kBlobResponseHeader);
        sync[3] = ComputeBlobChecksum(sync);
        Device().Deliver(sync, kSyncResponseLength);
        ClearResponses();
    }
    BenchDevice& Device() { return static_cast<BenchDevice&>(*m_deviceIO); }
    int32_t GetLastChannel() const override { return kChannels - 1; }
    double GetMeasurementTick() const override { return 0.001; }
    double GetMinimumMeasurementPeriod(int32_t) const override { return 0.001; }
    double GetMaximumMeasurementPeriod(int32_t) const override { return 65.535; }
    double ConvertToVoltage(int32_t, int32_t, int32_t) override { return 0.0; }
};

// The stream through the source: each 4 KB piece framed into the rings, then every ring drained.
void FrameThroughSource(BenchBlobSource& source, Channels& out) {
    const std::vector<uint8_t>& stream = Stream();
    for (size_t at = 0; at < stream.size(); at += kPieceBytes) {
        source.Device().Deliver(stream.data() + at, int32_t(std::min(kPieceBytes, stream.size() - at)));
        for (int32_t channel = 0; channel < kChannels; ++channel) {
            const std::vector<int32_t> values = source.ReadAllMeasurements(channel, -1);
            out[size_t(channel)].insert(out[size_t(channel)].end(), values.begin(), values.end());
        }
    }
}

// The floor: the same packets, walked by their length bytes and de-interleaved, nothing checked.
void DeinterleaveBare(Channels& out) {
    const std::vector<uint8_t>& stream = Stream();
    for (size_t at = 0; at + 8 <= stream.size(); at += stream[at + 1]) {
        const uint8_t* packet = stream.data() + at;
        const int32_t n = packet[7];
        for (int32_t j = 0; j < n; ++j)
            for (int32_t m = 0; m < kChannels; ++m) {
                const uint8_t* sample = packet + 8 + 2 * (j * kChannels + m);
                out[size_t(m)].push_back(int32_t(int16_t(uint16_t(sample[0] | sample[1] << 8))));
            }
    }
}

double FrameOnceMS(Channels& out) {
    BenchBlobSource source;
    Reserve(out);
    const auto start = std::chrono::steady_clock::now();
    FrameThroughSource(source, out);
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

double BareOnceMS(Channels& out) {
    Reserve(out);
    const auto start = std::chrono::steady_clock::now();
    DeinterleaveBare(out);
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

void BM_FrameIntoRings(benchmark::State& state) {
    Channels out;
    for (auto _ : state) {
        state.PauseTiming();
        BenchBlobSource source;
        Reserve(out);
        state.ResumeTiming();
        FrameThroughSource(source, out);
        benchmark::DoNotOptimize(out[0].data());
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(Stream().size()));
}
BENCHMARK(BM_FrameIntoRings)->Unit(benchmark::kMillisecond);

void BM_DeinterleaveBare(benchmark::State& state) {
    Channels out;
    for (auto _ : state) {
        state.PauseTiming();
        Reserve(out);
        state.ResumeTiming();
        DeinterleaveBare(out);
        benchmark::DoNotOptimize(out[0].data());
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(Stream().size()));
}
BENCHMARK(BM_DeinterleaveBare)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    // A source reads its settings when it is made.
    bench::ReadEnglishStringFiles({"UserSettings.txt"});
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();

    Channels framed, bare;
    double framing = 1e300, floor = 1e300;
    for (int i = 0; i < 5; ++i) {
        framing = std::min(framing, FrameOnceMS(framed));
        floor = std::min(floor, BareOnceMS(bare));
    }
    // Both must hold every sample, in order, or the figures compare different work.
    for (int32_t channel = 0; channel < kChannels; ++channel) {
        const auto& values = framed[size_t(channel)];
        if (values != bare[size_t(channel)] || int64_t(values.size()) != SamplesPerChannel() ||
            values.back() != Sample(SamplesPerChannel() - 1, channel)) {
            std::fprintf(stderr, "channel %d: the framed samples differ from the packets'\n", channel);
            return 1;
        }
    }
    std::printf("%.1f MB of measurement packets, 8 channels, %lld samples each, in 4 KB pieces: framed into "
                "the rings and drained %.2f ms; bare de-interleaving %.2f ms; ratio %.2f\n",
                double(Stream().size()) / double(1 << 20), static_cast<long long>(SamplesPerChannel()),
                framing, floor, framing / floor);
    return 0;
}
