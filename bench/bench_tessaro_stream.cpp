// The older multi-channel interface's real-time binary stream turning 1,000,000 records of four analog
// channels and the time into rows (pulled from a device that hands out its bytes as a kernel read
// would, counted, converted, time first), against a bare loop decoding the same bytes into the same
// values.
#include "collect/GKDXBrain.h"
#include "collect/GKDXSensor.h"
#include "collect/GKDXTessaroRTBinaryInputStream.h"
#include "collect/GKDXTessaroSource.h"
#include "collect/SCalibrationRecord.h"
#include "collect/SSensorRecord.h"
#include "core/GObjectTypes.h"
#include "core/GStdObject.h"
#include "data/GDataWorld.h"
#include "data/GSourceServer.h"
#include "devices/GDeviceIO.h"
#include "devices/GPortRef.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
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

const std::vector<uint8_t>& RecordBytes() {
    static const std::vector<uint8_t> bytes = [] {
        std::mt19937 random(7);
        std::vector<uint8_t> result;
        result.reserve(kRecords * kRecordBytes);
        for (size_t i = 0; i < kRecords; ++i) {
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
    bool Drained() const { return fAt >= RecordBytes().size(); }

protected:
    int32_t OSOpen(const GPortRef& /*port*/) override { return 0; }
    void OSClose() override {}
    int32_t OSRead(uint8_t* buffer, int32_t* count, int32_t /*timeoutMS*/) override {
        const size_t n = std::min(static_cast<size_t>(std::max(*count, 0)), RecordBytes().size() - fAt);
        std::memcpy(buffer, RecordBytes().data() + fAt, n);
        fAt += n;
        *count = static_cast<int32_t>(n);
        return 0;
    }
    int32_t OSWrite(const uint8_t* /*bytes*/, int32_t /*count*/) override { return 0; }
    int32_t OSBytesAvailable() override {
        return static_cast<int32_t>(std::min<size_t>(RecordBytes().size() - fAt, INT32_MAX));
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

// What both loops do with a row: add up its values.
double Checksum(const double* row) {
    double sum = 0.0;
    for (size_t i = 0; i < kChannels + 1; ++i)
        sum += row[i];
    return sum;
}

void BM_RealTimeStream(benchmark::State& state) {
    GStdObject app(kTypeAppBrain, nullptr);
    GStdObject document(kTypeDocument, &app);
    GDataWorld world(&app);
    GSourceServer server(nullptr);
    GKDXBrain brain(&app);
    auto owned = std::make_unique<MemoryDevice>();
    MemoryDevice* device = owned.get();
    GKDXSource* source = brain.AddSource(std::make_unique<MemorySource>(&brain, std::move(owned)));
    const GPortRef port(GPortRef::kPortUSB, L"bench", L"bench", GPortRef::kMakerVendorID, 1);
    source->SetPortRef(port);
    source->OpenDevice(port);
    if (!source->IsDeviceOpen())
        std::abort();

    std::vector<std::unique_ptr<GKDXSensor>> sensors;
    std::vector<GKDXSensor*> list;
    for (int32_t channel = 1; channel <= static_cast<int32_t>(kChannels); ++channel) {
        SSensorRecord record;
        record.m_IDName = L"BenchVoltage";
        record.m_SensorType = 2;
        sensors.push_back(
            std::make_unique<GKDXSensor>(record, source->GetID(), channel, SCalibrationRecord()));
        list.push_back(sensors.back().get());
    }
    auto stream = std::make_unique<GKDXTessaroRTBinaryInputStream>(source);
    stream->ConfigureForSensors(list);
    stream->SetTimeFirst(true);
    RecordBytes();

    std::vector<double> values;
    for (auto _ : state) {
        device->Rewind();
        stream->Restart();
        size_t rows = 0;
        double sum = 0.0;
        while (!device->Drained() || stream->GetNumRecordsAvailable() > 0) {
            stream->AppendAvailableBytes();
            while (stream->GetNumRecordsAvailable() > 0) {
                stream->ProcessNextRecord(&values);
                sum += Checksum(values.data());
                ++rows;
            }
        }
        if (rows != kRecords)
            std::abort();
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * kRecords));
    stream.reset();
    brain.DestroyKDXSource(source->GetID(), false);
}
BENCHMARK(BM_RealTimeStream)->Unit(benchmark::kMillisecond);

void BM_BareDecodingLoop(benchmark::State& state) {
    const std::vector<uint8_t>& bytes = RecordBytes();
    for (auto _ : state) {
        size_t rows = 0;
        double sum = 0.0;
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
            sum += Checksum(row.data());
            ++rows;
        }
        if (rows != kRecords)
            std::abort();
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * kRecords));
}
BENCHMARK(BM_BareDecodingLoop)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
