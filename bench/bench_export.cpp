// The text export of four numeric columns of a million rows, against printf("%.12g") and ("%.17g") of the
// same numbers, tab-separated in lines, into a buffer it keeps; the export into memory (the clipboard's path)
// and into a file (UTF-8 through the document text stream), and the CSV export.
#include "BenchSupport.h"

#include "core/GKRXStream.h"
#include "core/GMessenger.h"
#include "core/GObjectTypes.h"
#include "core/GStdObject.h"
#include "core/GTextUtils_Resources.h"
#include "core/OSServices.h"
#include "data/GColumn.h"
#include "data/GDataSet.h"
#include "data/GDataWorld.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <malloc.h>
#include <memory>
#include <streambuf>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

using bench::Reading;
using bench::WideBuffer;

// Times the text and CSV exports of one shared data world, with snprintf over the same grid of
// readings as the yardstick. The world is built on first use and kept for the whole process, and
// the benchmarks fetch it before their timed loops. The memory exports write once untimed and then
// refill the same buffer, while the file export reopens one temporary path in each iteration.
// Items are single cells, so an iteration counts 4,000,000.
constexpr int kColumns = 4;
constexpr int64_t kRows = 1000000;

struct Context {
    Context() : app(kTypeAppBrain, nullptr), document(kTypeDocument, &app), world(&app) {
        SetMessageBoxResponder([](const SMessageBoxRequest&) { return 0; });
        bench::ReadEnglishStringFiles({"EnglishStrings.txt", "LocalizableStrings.txt", "UserSettings.txt"});
        bench::AddSensorColumns(world.CreateDataSet(L"Run 1"), kColumns, kRows, 0, 3);
    }
    // Must stay declared ahead of the other two members, which are constructed with its address;
    // members are built in this order and destroyed in reverse.
    GStdObject app;
    GStdObject document;
    GDataWorld world;
};

Context& SharedContext() {
    // Held by a pointer that is not deleted, so the world's destructor does not run at process
    // exit.
    static Context* context = new Context;
    return *context;
}

void BM_PrintfNumbers(benchmark::State& state) {
    // 24 bytes a cell is enough: the longest finite number in this format takes 19 characters,
    // such as -1.23456789012e-308, and a line end adds two.
    std::vector<char> buffer(static_cast<size_t>(kColumns * kRows * 24), '\0');
    for (auto _ : state) {
        char* p = buffer.data();
        // snprintf returns the length without the terminating null, so each number overwrites the
        // null of the one before. The last column ends the line and the others end in a tab.
        for (int64_t i = 0; i < kRows; ++i)
            for (int c = 0; c < kColumns; ++c)
                p += std::snprintf(p, 32, c + 1 < kColumns ? "%.12g\t" : "%.12g\r\n", Reading(c, i));
        benchmark::DoNotOptimize(p);
    }
    state.SetItemsProcessed(state.iterations() * kColumns * kRows);
}
BENCHMARK(BM_PrintfNumbers)->Unit(benchmark::kMillisecond);

// The same numbers at 17 significant digits, which reads every double back.
void BM_PrintfNumbers17(benchmark::State& state) {
    // 17 digits can take 24 characters with sign, point and exponent, and the line end makes 26.
    std::vector<char> buffer(static_cast<size_t>(kColumns * kRows * 26), '\0');
    for (auto _ : state) {
        char* p = buffer.data();
        for (int64_t i = 0; i < kRows; ++i)
            for (int c = 0; c < kColumns; ++c)
                p += std::snprintf(p, 32, c + 1 < kColumns ? "%.17g\t" : "%.17g\r\n", Reading(c, i));
        benchmark::DoNotOptimize(p);
    }
    state.SetItemsProcessed(state.iterations() * kColumns * kRows);
}
BENCHMARK(BM_PrintfNumbers17)->Unit(benchmark::kMillisecond);

void BM_TextExportToMemory(benchmark::State& state) {
    Context& context = SharedContext();
    WideBuffer buffer;
    std::wostream out(&buffer);
    context.world.TextExportDataSets(out); // the buffer's memory is touched once before timing
    for (auto _ : state) {
        // Emptied for each pass so that the output does not pile up from one iteration to the
        // next.
        buffer.text.clear();
        context.world.TextExportDataSets(out);
        benchmark::DoNotOptimize(buffer.text.data());
    }
    state.SetItemsProcessed(state.iterations() * kColumns * kRows);
}
BENCHMARK(BM_TextExportToMemory)->Unit(benchmark::kMillisecond);

void BM_TextExportToFile(benchmark::State& state) {
    Context& context = SharedContext();
    char path[] = "/tmp/bench_exportXXXXXX";
    // mkstemp writes the chosen name over the X characters, so the path has to be a writable
    // array, and it creates the file as well.
    const int fd = mkstemp(path);
    if (fd < 0) {
        state.SkipWithError("no temporary file");
        return;
    }
    // Only the name is needed from here on; the file stays on disk and the stream opens it by
    // path.
    close(fd);
    // Widens byte by byte, which is correct only while the path is plain ASCII, as it is here.
    const std::wstring widePath(path, path + std::char_traits<char>::length(path));
    for (auto _ : state) {
        GKRXStream stream;
        stream.Open(widePath, std::ios_base::out);
        context.world.TextExportDataSets(stream);
        // Closing belongs to the timed work, and it comes before the check so that the check sees
        // the stream's final state.
        stream.Close();
        if (stream.bad())
            state.SkipWithError("the export failed");
    }
    unlink(path);
    state.SetItemsProcessed(state.iterations() * kColumns * kRows);
}
BENCHMARK(BM_TextExportToFile)->Unit(benchmark::kMillisecond);

void BM_CSVExportToMemory(benchmark::State& state) {
    Context& context = SharedContext();
    WideBuffer buffer;
    std::wostream out(&buffer);
    context.world.CSVExportDataSets(out);
    for (auto _ : state) {
        buffer.text.clear();
        context.world.CSVExportDataSets(out);
        benchmark::DoNotOptimize(buffer.text.data());
    }
    state.SetItemsProcessed(state.iterations() * kColumns * kRows);
}
BENCHMARK(BM_CSVExportToMemory)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
