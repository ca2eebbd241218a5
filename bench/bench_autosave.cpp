// The autosave's binary column file: writing and reading four numeric columns of a million rows,
// against one plain fwrite and fread per column of the same 16-byte records.
#include "BenchSupport.h"

#include "core/GMessenger.h"
#include "core/GObjectTypes.h"
#include "core/GStdObject.h"
#include "core/GTextUtils_Resources.h"
#include "core/OSServices.h"
#include "data/GCell.h"
#include "data/GColumn.h"
#include "data/GDataSet.h"
#include "data/GDataWorld.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <malloc.h>
#include <memory>
#include <string>
#include <vector>

namespace {

using bench::Reading;

constexpr int kColumns = 4;
constexpr int64_t kRows = 1000000;

// Two int32 fields fill the first 8 bytes and the double starts at offset 8, so there is no
// padding. Four columns of a million such records make 64,000,000 bytes a pass.
struct Record {
    int32_t status;
    int32_t kind;
    double value;
};
static_assert(sizeof(Record) == 16, "the file's number record");

// Closing is the only cleanup needed: std::tmpfile removes its file when the stream is closed.
struct FileCloser {
    void operator()(FILE* f) const { std::fclose(f); }
};
using File = std::unique_ptr<FILE, FileCloser>;

// The application, the document and the data world with one data set of four columns.
struct Context {
    Context() : app(kTypeAppBrain, nullptr), document(kTypeDocument, &app), world(&app) {
        SetMessageBoxResponder([](const SMessageBoxRequest&) { return 0; });
        bench::ReadEnglishStringFiles({"EnglishStrings.txt", "LocalizableStrings.txt", "UserSettings.txt"});
        columns = bench::AddSensorColumns(world.CreateDataSet(L"Run 1"), kColumns, kRows);
    }
    // Must stay declared before document and world: members are built in declaration order, and
    // both take the address of app.
    GStdObject app;
    GStdObject document;
    GDataWorld world;
    std::vector<GColumn*> columns;
};

// Built on the first call, ahead of the caller's timed loop, and never deleted. The write and read
// benchmarks share its columns, so whatever one leaves in them is what the next one finds.
Context& SharedContext() {
    static Context* context = new Context;
    return *context;
}

// One vector per column keeps each column contiguous, so a single fwrite or fread can move it
// whole.
std::vector<std::vector<Record>> PlainRecords() {
    std::vector<std::vector<Record>> records(kColumns);
    for (int c = 0; c < kColumns; ++c)
        for (int64_t i = 0; i < kRows; ++i)
            records[static_cast<size_t>(c)].push_back({kCellValid, kCellNumber, Reading(c, i)});
    return records;
}

void BM_PlainFwrite(benchmark::State& state) {
    const auto records = PlainRecords();
    File file(std::tmpfile());
    for (auto _ : state) {
        // Going back to the start makes each pass overwrite the same bytes, so the file doesn't
        // grow with the iteration count.
        std::rewind(file.get());
        for (const auto& column : records)
            std::fwrite(column.data(), sizeof(Record), column.size(), file.get());
        // Inside the timed loop, so bytes still in the stdio buffer are counted in the pass that
        // wrote them. It hands them to the kernel and doesn't wait for the disk.
        std::fflush(file.get());
    }
    state.SetItemsProcessed(state.iterations() * kColumns * kRows);
}
BENCHMARK(BM_PlainFwrite)->Unit(benchmark::kMillisecond);

void BM_AutosaveWrite(benchmark::State& state) {
    Context& context = SharedContext();
    File file(std::tmpfile());
    for (auto _ : state) {
        std::rewind(file.get());
        if (!context.world.SaveColumnsAsBinaryData(file.get()))
            state.SkipWithError("the file was not written");
        std::fflush(file.get());
    }
    state.SetItemsProcessed(state.iterations() * kColumns * kRows);
}
BENCHMARK(BM_AutosaveWrite)->Unit(benchmark::kMillisecond);

void BM_PlainFread(benchmark::State& state) {
    // The records are written once, untimed, and then serve as the read buffers, so the loop
    // allocates nothing.
    auto records = PlainRecords();
    File file(std::tmpfile());
    for (const auto& column : records)
        std::fwrite(column.data(), sizeof(Record), column.size(), file.get());
    std::fflush(file.get());
    for (auto _ : state) {
        std::rewind(file.get());
        for (auto& column : records)
            if (std::fread(column.data(), sizeof(Record), column.size(), file.get()) != column.size())
                state.SkipWithError("short read");
        benchmark::DoNotOptimize(records.data());
    }
    state.SetItemsProcessed(state.iterations() * kColumns * kRows);
}
BENCHMARK(BM_PlainFread)->Unit(benchmark::kMillisecond);

// Reading into columns that still hold their rows (replaced in place), or into columns the
// autosaved document left empty (the recovery's case: every cell is new).
void BM_AutosaveRead(benchmark::State& state) {
    Context& context = SharedContext();
    const bool intoEmptyColumns = state.range(0) != 0;
    File file(std::tmpfile());
    // Saved while the columns are full, before any pass releases them. Each successful read puts
    // the rows back, so the next run of this function again has full columns to save.
    context.world.SaveColumnsAsBinaryData(file.get());
    std::fflush(file.get());
    for (auto _ : state) {
        if (intoEmptyColumns) {
            // Emptying the columns isn't part of the read, so the clock stops for it. Only the
            // cells go; the column objects stay, and the pointers in the context remain valid.
            state.PauseTiming();
            for (GColumn* column : context.columns)
                column->m_cells.Release();
            state.ResumeTiming();
        }
        std::rewind(file.get());
        // The row count of the last column is checked too, which catches a read that reports
        // success but left that column short.
        if (!context.world.ReadColumnsFromBinaryData(file.get()) ||
            context.columns.back()->GetNumRows() != static_cast<size_t>(kRows))
            state.SkipWithError("the file did not read back");
    }
    state.SetItemsProcessed(state.iterations() * kColumns * kRows);
}
BENCHMARK(BM_AutosaveRead)->Arg(0)->Arg(1)->ArgName("into_empty_columns")->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
