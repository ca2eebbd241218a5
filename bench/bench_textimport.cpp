// Importing a comma-separated file of four numeric columns and a million rows, against a bare strtod
// loop over the same file read into memory. The import reads the file itself (UTF-8 decoding), cuts
// its rows and fills the columns of a new data set.
#include "BenchSupport.h"

#include "core/GMessenger.h"
#include "core/GObjectTypes.h"
#include "core/GStdObject.h"
#include "core/OSServices.h"
#include "data/GDataWorld.h"
#include "data/GSourceServer.h"
#include "data/STextImportRequest.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

using bench::Reading;

constexpr int kColumns = 4;
constexpr int64_t kRows = 1000000;

struct Context {
    Context() : app(kTypeAppBrain, nullptr), world(&app), server(&app) {
        SetMessageBoxResponder([](const SMessageBoxRequest&) { return 0; });
        bench::ReadEnglishStringFiles({"EnglishStrings.txt", "LocalizableStrings.txt", "UserSettings.txt"});
        path = "/tmp/bench_textimport_" + std::to_string(getpid()) + ".csv";
        std::FILE* file = std::fopen(path.c_str(), "wb");
        std::fputs("A,B,C,D\n", file);
        char line[160];
        for (int64_t i = 0; i < kRows; ++i) {
            std::snprintf(line, sizeof line, "%.12g,%.12g,%.12g,%.12g\n", Reading(0, i), Reading(1, i),
                          Reading(2, i), Reading(3, i));
            std::fputs(line, file);
        }
        std::fclose(file);
    }
    ~Context() { std::remove(path.c_str()); }
    GStdObject app;
    GDataWorld world;
    GSourceServer server;
    std::string path;
};

Context& SharedContext() {
    static Context* context = new Context;
    return *context;
}

void BM_StrtodLoop(benchmark::State& state) {
    Context& context = SharedContext();
    std::ifstream in(context.path, std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    const std::string text = bytes.str();
    std::vector<double> values(static_cast<size_t>(kColumns * kRows));
    for (auto _ : state) {
        const char* p = text.c_str() + text.find('\n') + 1;
        const char* end = text.c_str() + text.size();
        size_t n = 0;
        while (p < end && n < values.size()) {
            char* next = nullptr;
            values[n++] = std::strtod(p, &next);
            p = next + 1; // the comma or the line feed
        }
        benchmark::DoNotOptimize(values.data());
    }
    state.SetItemsProcessed(state.iterations() * kColumns * kRows);
}
BENCHMARK(BM_StrtodLoop)->Unit(benchmark::kMillisecond);

void BM_ImportCSV(benchmark::State& state) {
    Context& context = SharedContext();
    for (auto _ : state) {
        STextImportRequest request;
        request.path = std::wstring(context.path.begin(), context.path.end());
        benchmark::DoNotOptimize(context.server.Message(kMsgImportCSVFile, &request));
        state.PauseTiming();
        context.world.DeleteAllDataSets();
        ClearPendingMessages();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * kColumns * kRows);
}
BENCHMARK(BM_ImportCSV)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
