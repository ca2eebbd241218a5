// The power meter's record assembly turning 1,000,000 data reports (the bytes as the line hands them
// over, in 4 KB reads) into readings, against a bare comma-split of the same text into the same
// fields; and the two in turn for their ratio.
#include "collect/powermeter/GWattsUpRecordAssembler.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

constexpr size_t kReports = 1000000;
// A run of kPatternReports reports sent over and over: the text of a million reports without a 60 MB
// string whose reading from memory would time the machine's memory, not the assembly.
constexpr size_t kPatternReports = 1000;
constexpr size_t kRepeats = kReports / kPatternReports;
constexpr size_t kReadBytes = 4096;

using Fields = GWattsUpRecordAssembler::Fields;

const std::string& PatternText() {
    static const std::string text = [] {
        std::string result;
        for (size_t i = 0; i < kPatternReports; ++i) {
            result += "#d,-,18," + std::to_string(1000 + i % 900) + "," + std::to_string(1180 + i % 50) +
                      "," + std::to_string(500 + i % 700);
            for (int v = 3; v < 17; ++v)
                result += "," + std::to_string((i * 7 + v) % 1000);
            result += "," + std::to_string(1200 + i % 300) + ";\r\n";
        }
        return result;
    }();
    return text;
}

struct Totals {
    size_t records = 0;
    double sum = 0.0;
};

// The assembler, fed as the source feeds it, every report read into a reading.
Totals AssemblerPass() {
    const std::string& text = PatternText();
    const auto* bytes = reinterpret_cast<const uint8_t*>(text.data());
    GWattsUpRecordAssembler assembler;
    std::vector<Fields> records;
    Totals totals;
    for (size_t repeat = 0; repeat < kRepeats; ++repeat)
        for (size_t at = 0; at < text.size(); at += kReadBytes) {
            records.clear();
            assembler.Feed(bytes + at, std::min(kReadBytes, text.size() - at), &records);
            for (const Fields& fields : records) {
                SWattsUpReading reading;
                if (!GWattsUpRecordAssembler::IsDataReport(fields) ||
                    !GWattsUpRecordAssembler::ParseDataReport(fields, &reading))
                    std::abort();
                totals.sum += reading.m_watts + reading.m_voltAmps;
                ++totals.records;
            }
        }
    return totals;
}

// The same text split at "#", ";" and "," into the same fields, nothing else.
Totals BareSplitPass() {
    const std::string& text = PatternText();
    std::vector<Fields> records;
    Totals totals;
    for (size_t repeat = 0; repeat < kRepeats; ++repeat) {
        records.clear();
        size_t at = 0;
        while ((at = text.find('#', at)) != std::string::npos) {
            const size_t end = text.find(';', at);
            records.emplace_back();
            Fields& fields = records.back();
            size_t start = at + 1;
            for (size_t comma; (comma = text.find(',', start)) < end; start = comma + 1)
                fields.emplace_back(text, start, comma - start);
            fields.emplace_back(text, start, end - start);
            at = end;
        }
        for (const Fields& fields : records) {
            if (fields.size() != 21)
                std::abort();
            totals.sum += static_cast<double>(fields[3].size() + fields[20].size());
            ++totals.records;
        }
    }
    return totals;
}

void BM_AssembleReports(benchmark::State& state) {
    for (auto _ : state) {
        const Totals totals = AssemblerPass();
        if (totals.records != kReports)
            std::abort();
        benchmark::DoNotOptimize(totals.sum);
    }
}
BENCHMARK(BM_AssembleReports)->Unit(benchmark::kMillisecond);

void BM_BareCommaSplit(benchmark::State& state) {
    for (auto _ : state) {
        const Totals totals = BareSplitPass();
        if (totals.records != kReports)
            std::abort();
        benchmark::DoNotOptimize(totals.sum);
    }
}
BENCHMARK(BM_BareCommaSplit)->Unit(benchmark::kMillisecond);

void BM_AssembleOverBareRatio(benchmark::State& state) {
    std::vector<double> assembled;
    std::vector<double> bare;
    for (auto _ : state) {
        auto start = std::chrono::steady_clock::now();
        benchmark::DoNotOptimize(AssemblerPass().sum);
        assembled.push_back(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
        start = std::chrono::steady_clock::now();
        benchmark::DoNotOptimize(BareSplitPass().sum);
        bare.push_back(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
    const auto median = [](std::vector<double> times) {
        std::sort(times.begin(), times.end());
        return times.empty() ? 0.0 : times[times.size() / 2];
    };
    state.counters["assemble_ms"] = median(assembled) * 1e3;
    state.counters["bare_ms"] = median(bare) * 1e3;
    state.counters["ratio"] = median(bare) > 0.0 ? median(assembled) / median(bare) : 0.0;
}
BENCHMARK(BM_AssembleOverBareRatio)->Unit(benchmark::kMillisecond)->Iterations(10);

} // namespace

BENCHMARK_MAIN();
