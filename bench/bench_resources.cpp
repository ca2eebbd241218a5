// Loading a resource file and looking texts up.
#include "core/GTextUtils_Resources.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <unistd.h>

namespace {

// A resource file of the given number of lines, with comments, blank lines and escaped texts as the
// installed files have them.
const std::string& ResourceFile(int lines) {
    // The first call writes the file and its line count holds for the whole run; later calls
    // return the same path whatever count they pass.
    static std::string path;
    if (!path.empty())
        return path;
    char pattern[] = "/tmp/bench_resources-XXXXXX";
    int fd = mkstemp(pattern);
    if (fd < 0)
        std::abort();
    // Only the unique name is needed; the file is opened again by name below.
    close(fd);
    path = pattern;
    std::string text;
    for (int i = 0; i < lines; ++i) {
        if (i % 50 == 0)
            text += "// Section " + std::to_string(i / 50) + " of the strings\n";
        else if (i % 50 == 1)
            text += "\n";
        else if (i % 5 == 0)
            text += "IDSX_BENCH_" + std::to_string(i) + "    \"Line one\\nLine \\\"two\\\" of entry " +
                    std::to_string(i) + "\"   // with escapes\n";
        else
            text += "IDSX_BENCH_" + std::to_string(i) + "    \"The text of entry number " +
                    std::to_string(i) + ", see http://example.org//help\"\n";
    }
    FILE* file = std::fopen(path.c_str(), "wb");
    std::fwrite(text.data(), 1, text.size(), file);
    std::fclose(file);
    return path;
}

const int kLines = 10000;

void BM_LoadResourceFile(benchmark::State& state) {
    const std::string& narrow = ResourceFile(kLines);
    std::wstring path(narrow.begin(), narrow.end());
    for (auto _ : state) {
        // Every load starts from an empty table; the clearing is timed with it.
        ClearStringTable();
        benchmark::DoNotOptimize(ReadStringsFromFile(path));
    }
    ClearStringTable();
    // Counts lines, including the 400 that are comments or blank.
    state.SetItemsProcessed(state.iterations() * kLines);
}
BENCHMARK(BM_LoadResourceFile)->Unit(benchmark::kMillisecond);

void BM_LookUpByKey(benchmark::State& state) {
    const std::string& narrow = ResourceFile(kLines);
    ClearStringTable();
    ReadStringsFromFile(std::wstring(narrow.begin(), narrow.end()));
    // 5002 leaves 2 on division by 50 and by 5, so this key belongs to a plain entry.
    const std::wstring key = L"IDSX_BENCH_5002";
    for (auto _ : state)
        benchmark::DoNotOptimize(GetStringByKey(key));
    ClearStringTable();
}
BENCHMARK(BM_LookUpByKey);

} // namespace

BENCHMARK_MAIN();
