// Reading the auto-ID document table: a generated file of 100,000 lines read as the brain reads it at
// start-up (a wide UTF-8 stream, bounded lines, records kept), against std::getline plus strtol over
// the same file keeping the same records in narrow text. After the benchmarks both are timed once
// more, best of five, and the ratio is printed.
#include "BenchSupport.h"

#include "collect/brain/GAutoIDDocumentTable.h"
#include "core/GTextUtils.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

constexpr int kLines = 100000;

// The table in a folder of its own, removed when the program ends; every tenth line is a comment.
const std::string& TablePath() {
    static const std::string path = [] {
        (void)bench::kKeepFreedMemory;
        static std::string folder;
        char pattern[] = "/tmp/dpbench-autoid-XXXXXX";
        folder = ::mkdtemp(pattern);
        std::atexit([] { std::filesystem::remove_all(folder); });
        std::string text;
        for (int i = 0; i < kLines; ++i) {
            if (i % 10 == 9) {
                text += "# sets of the chemistry lab\n";
                continue;
            }
            const int count = 1 + i % 6;
            text += std::to_string(count);
            for (int k = 0; k < count; ++k)
                text += ' ' + std::to_string(((i * 7 + k * 13) % 90) * (k % 2 == 0 ? 1 : -1) + 1);
            text += " \"Experiment " + std::to_string(i) + ".cmbl\"\n";
        }
        const std::string file = folder + "/QPAutoIDValuesToFiles.dat";
        std::ofstream(file, std::ios::binary) << text;
        return file;
    }();
    return path;
}

struct SNarrowRecord {
    std::vector<long> autoIDs;
    std::string name;
};

// The floor: the same lines and records, with no decoding and no bound on a line.
size_t ReadWithGetline(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::vector<SNarrowRecord> records;
    for (std::string line; std::getline(in, line);) {
        const char* at = line.c_str();
        char* end = nullptr;
        const long count = std::strtol(at, &end, 10);
        if (end == at || count < 1 || count > 6)
            continue;
        SNarrowRecord record;
        bool complete = true;
        for (long k = 0; k < count && complete; ++k) {
            at = end;
            record.autoIDs.push_back(std::strtol(at, &end, 10));
            complete = end != at;
        }
        const size_t open = line.find('"');
        const size_t close = open == std::string::npos ? open : line.find('"', open + 1);
        if (!complete || close == std::string::npos || close == open + 1)
            continue;
        std::sort(record.autoIDs.begin(), record.autoIDs.end());
        record.name = line.substr(open + 1, close - open - 1);
        records.push_back(std::move(record));
    }
    return records.size();
}

size_t ReadTable(const std::string& path) {
    GAutoIDDocumentTable table;
    table.ReadFile(UTF8ToWideString(path));
    return table.GetRecords().size();
}

void BM_ReadAutoIDTable(benchmark::State& state) {
    const std::string& path = TablePath();
    for (auto _ : state)
        benchmark::DoNotOptimize(ReadTable(path));
    state.SetItemsProcessed(state.iterations() * kLines);
}
BENCHMARK(BM_ReadAutoIDTable)->Unit(benchmark::kMillisecond);

void BM_GetlineAndStrtol(benchmark::State& state) {
    const std::string& path = TablePath();
    for (auto _ : state)
        benchmark::DoNotOptimize(ReadWithGetline(path));
    state.SetItemsProcessed(state.iterations() * kLines);
}
BENCHMARK(BM_GetlineAndStrtol)->Unit(benchmark::kMillisecond);

template <class Read> double BestOfFiveMS(Read&& read) {
    double best = 1e300;
    for (int i = 0; i < 5; ++i) {
        const auto start = std::chrono::steady_clock::now();
        benchmark::DoNotOptimize(read(TablePath()));
        const std::chrono::duration<double, std::milli> took = std::chrono::steady_clock::now() - start;
        best = std::min(best, took.count());
    }
    return best;
}

} // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    if (ReadTable(TablePath()) != ReadWithGetline(TablePath())) {
        std::fprintf(stderr, "the two readers kept different numbers of records\n");
        return 1;
    }
    const double table = BestOfFiveMS(ReadTable);
    const double floor = BestOfFiveMS(ReadWithGetline);
    std::printf("auto-ID table of %d lines: %.2f ms; std::getline plus strtol: %.2f ms; ratio %.2f\n", kLines,
                table, floor, table / floor);
    return 0;
}
