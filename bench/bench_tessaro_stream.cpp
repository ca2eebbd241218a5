// The older multi-channel interface's real-time binary stream turning 1,000,000 records of four analog
// channels and the time into rows (pulled from a device that hands out its bytes as a kernel read
// would, counted, converted, time first), against a bare loop decoding the same bytes into the same
// values; and the two in turn for their ratio.
#include "BenchAppFolder.h"
#include "collect/brain/GKDXBrain.h"
#include "collect/calibration/SCalibrationRecord.h"
#include "collect/multichannel/GKDXTessaroRTBinaryInputStream.h"
#include "collect/multichannel/GKDXTessaroSource.h"
#include "collect/sensors/GKDXSensor.h"
#include "collect/sensors/SSensorRecord.h"
#include "core/GObjectTypes.h"
#include "core/GStdObject.h"
#include "data/GDataWorld.h"
#include "data/GSourceServer.h"
#include "devices/GDeviceIO.h"
#include "devices/GPortRef.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <random>
#include <utility>
#include <vector>

namespace {

constexpr size_t kRecords = 1000000;
constexpr size_t kChannels = 4;
// Four 2-byte readings and the 4-byte time, on the USB pipe (no trailing byte).
constexpr size_t kRecordBytes = kChannels * 2 + 4;

// The interface sends a run of kPatternRecords records over and over: the bytes of a million records
// without a 12 MB array whose reading from memory would time the machine's memory, not the decoding.
constexpr size_t kPatternRecords = 1000;
constexpr size_t kRepeats = kRecords / kPatternRecords;
constexpr size_t kStreamBytes = kRecords * kRecordBytes;

const std::vector<uint8_t>& PatternBytes() {
    static const std::vector<uint8_t> bytes = [] {
        std::mt19937 random(7);
        std::vector<uint8_t> result;
        result.reserve(kPatternRecords * kRecordBytes);
        for (size_t i = 0; i < kPatternRecords; ++i) {
            for (size_t channel = 0; channel < kChannels; ++channel) {
                const uint32_t raw = (random() % 4096) << 4;
                result.push_back(static_cast<uint8_t>(raw >> 8));
                result.push_back(static_cast<uint8_t>(raw & 0xFF));
            }
            // 4 ms in 0.1 ms ticks.
            for (const uint8_t b : {0, 0, 0, 40})
                result.push_back(b);
        }
        return result;
    }();
    return bytes;
}

// A transport whose bytes all wait at once and are copied out on each read.
class MemoryDevice : public GDeviceIO {
public:
    void Rewind() { fAt = 0; }
    bool Drained() const { return fAt >= kStreamBytes; }

protected:
    int32_t OSOpen(const GPortRef& /*port*/) override { return 0; }
    void OSClose() override {}
    int32_t OSRead(uint8_t* buffer, int32_t* count, int32_t /*timeoutMS*/) override {
        const std::vector<uint8_t>& pattern = PatternBytes();
        size_t n = std::min(static_cast<size_t>(std::max(*count, 0)), kStreamBytes - fAt);
        *count = static_cast<int32_t>(n);
        while (n > 0) {
            const size_t at = fAt % pattern.size();
            const size_t piece = std::min(n, pattern.size() - at);
            std::memcpy(buffer, pattern.data() + at, piece);
            buffer += piece;
            fAt += piece;
            n -= piece;
        }
        return 0;
    }
    int32_t OSWrite(const uint8_t* /*bytes*/, int32_t /*count*/) override { return 0; }
    int32_t OSBytesAvailable() override {
        return static_cast<int32_t>(std::min<size_t>(kStreamBytes - fAt, INT32_MAX));
    }
    int32_t OSClearIO() override { return 0; }

private:
    size_t fAt = 0;
};

class MemorySource : public GKDXTessaroSource {
public:
    MemorySource(GStdObject* parent, std::unique_ptr<MemoryDevice> device)
        : GKDXTessaroSource(parent), fPending(std::move(device)) {}
    bool InitDevice(const GPortRef& /*port*/) override {
        if (fPending == nullptr)
            return false;
        m_deviceIO = std::move(fPending);
        return true;
    }

private:
    std::unique_ptr<MemoryDevice> fPending;
};

// The values of a row: the time first, then the channels' volts on the 0-5 V scale.
using Row = std::array<double, kChannels + 1>;

// What both loops do with a row: add each value to its column's total (one running sum a column, so
// that the loops are not timed by one long chain of additions).
using Totals = std::array<double, kChannels + 1>;
void AddRow(const double* row, Totals* totals) {
    for (size_t i = 0; i < kChannels + 1; ++i)
        (*totals)[i] += row[i];
}

// A brain with one interface source on the memory transport and four 0-5 V sensors, and its
// real-time stream set up as the real-time handler sets it (time first).
class StreamWorld {
    bool fReady = bench::SetUpAppFolderAndStringsOnce();

public:
    StreamWorld() {
        auto owned = std::make_unique<MemoryDevice>();
        fDevice = owned.get();
        fSource = fBrain.AddSource(std::make_unique<MemorySource>(&fBrain, std::move(owned)));
        const GPortRef port(GPortRef::kPortUSB, L"bench", L"bench", GPortRef::kMakerVendorID, 1);
        fSource->SetPortRef(port);
        fSource->OpenDevice(port);
        if (!fSource->IsDeviceOpen())
            std::abort();
        std::vector<GKDXSensor*> list;
        for (int32_t channel = 1; channel <= static_cast<int32_t>(kChannels); ++channel) {
            SSensorRecord record;
            record.m_IDName = L"BenchVoltage";
            record.m_SensorType = 2;
            fSensors.push_back(
                std::make_unique<GKDXSensor>(record, fSource->GetID(), channel, SCalibrationRecord()));
            list.push_back(fSensors.back().get());
        }
        fStream = std::make_unique<GKDXTessaroRTBinaryInputStream>(fSource);
        fStream->ConfigureForSensors(list);
        fStream->SetTimeFirst(true);
        PatternBytes();
    }
    ~StreamWorld() {
        fStream.reset();
        fBrain.DestroyKDXSource(fSource->GetID(), false);
    }

    // Every record the device holds, pulled and read as rows.
    Totals Pass() {
        fDevice->Rewind();
        fStream->Restart();
        size_t rows = 0;
        Totals totals{};
        while (!fDevice->Drained() || fStream->GetNumRecordsAvailable() > 0) {
            fStream->AppendAvailableBytes();
            // A record read is one row; none left gives no values.
            while (fStream->ProcessNextRecord(&fValues) > 0) {
                AddRow(fValues.data(), &totals);
                ++rows;
            }
        }
        if (rows != kRecords)
            std::abort();
        return totals;
    }

private:
    GStdObject fApp{kTypeAppBrain, nullptr};
    GStdObject fDocument{kTypeDocument, &fApp};
    GDataWorld fWorld{&fApp};
    GSourceServer fServer{nullptr};
    GKDXBrain fBrain{&fApp};
    MemoryDevice* fDevice = nullptr;
    GKDXSource* fSource = nullptr;
    std::vector<std::unique_ptr<GKDXSensor>> fSensors;
    std::unique_ptr<GKDXTessaroRTBinaryInputStream> fStream;
    std::vector<double> fValues;
};

// The same bytes decoded in place into the same rows.
Totals BarePass() {
    const std::vector<uint8_t>& bytes = PatternBytes();
    size_t rows = 0;
    Totals totals{};
    for (size_t repeat = 0; repeat < kRepeats; ++repeat) {
        for (const uint8_t* p = bytes.data(); p + kRecordBytes <= bytes.data() + bytes.size();
             p += kRecordBytes) {
            Row row;
            for (size_t channel = 0; channel < kChannels; ++channel) {
                const uint32_t raw = (static_cast<uint32_t>(p[2 * channel]) << 8) | p[2 * channel + 1];
                row[channel + 1] = static_cast<double>(raw >> 4) * 5.0 / 4095.0;
            }
            const uint8_t* t = p + 2 * kChannels;
            const auto ticks = static_cast<int32_t>((static_cast<uint32_t>(t[0]) << 24) |
                                                    (static_cast<uint32_t>(t[1]) << 16) |
                                                    (static_cast<uint32_t>(t[2]) << 8) | t[3]);
            row[0] = static_cast<double>(ticks) / 10000.0;
            AddRow(row.data(), &totals);
            ++rows;
        }
    }
    if (rows != kRecords)
        std::abort();
    return totals;
}

void BM_RealTimeStream(benchmark::State& state) {
    StreamWorld world;
    for (auto _ : state)
        benchmark::DoNotOptimize(world.Pass());
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * kRecords));
}
BENCHMARK(BM_RealTimeStream)->Unit(benchmark::kMillisecond);

void BM_BareDecodingLoop(benchmark::State& state) {
    for (auto _ : state)
        benchmark::DoNotOptimize(BarePass());
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * kRecords));
}
BENCHMARK(BM_BareDecodingLoop)->Unit(benchmark::kMillisecond);

// The two passes taken in turn, so that both see the same machine; the ratio of their median times
// (the figure to hold under 3), and both passes' rows must agree.
void BM_StreamOverBareRatio(benchmark::State& state) {
    StreamWorld world;
    std::vector<double> streamTimes;
    std::vector<double> bareTimes;
    for (auto _ : state) {
        auto start = std::chrono::steady_clock::now();
        const Totals fromStream = world.Pass();
        streamTimes.push_back(
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
        start = std::chrono::steady_clock::now();
        const Totals fromBytes = BarePass();
        bareTimes.push_back(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
        for (size_t i = 0; i < fromStream.size(); ++i)
            if (std::fabs(fromStream[i] - fromBytes[i]) > 1e-6 * (1.0 + std::fabs(fromBytes[i])))
                std::abort();
    }
    const auto median = [](std::vector<double> times) {
        std::sort(times.begin(), times.end());
        return times.empty() ? 0.0 : times[times.size() / 2];
    };
    state.counters["stream_ms"] = median(streamTimes) * 1e3;
    state.counters["bare_ms"] = median(bareTimes) * 1e3;
    state.counters["ratio"] = median(bareTimes) > 0.0 ? median(streamTimes) / median(bareTimes) : 0.0;
}
BENCHMARK(BM_StreamOverBareRatio)->Unit(benchmark::kMillisecond)->Iterations(40);

} // namespace

BENCHMARK_MAIN();
