// The column's document element: writing and reading four numeric columns of a million rows, against
// writing the same numbers with printf("%.12g") into a buffer and parsing that text with strtod; and
// reading many small columns, whose cost per column must not grow with their number.
#include "BenchSupport.h"

#include "core/GFileIO.h"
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
#include <cstdlib>
#include <malloc.h>
#include <memory>
#include <sstream>
#include <streambuf>
#include <string>
#include <vector>

namespace {

using bench::Reading;
using bench::WideBuffer;

constexpr int kColumns = 4;
constexpr int64_t kRows = 1000000;

// The objects a document read finds: the application and the document.
struct Context {
    Context() : app(kTypeAppBrain, nullptr), document(kTypeDocument, nullptr) {
        // Answers any message box with 0 at once, so a box raised during a read cannot stop a run
        // to wait for a click.
        SetMessageBoxResponder([](const SMessageBoxRequest&) { return 0; });
        bench::ReadEnglishStringFiles({"EnglishStrings.txt", "LocalizableStrings.txt"});
    }
    GStdObject app;
    GStdObject document;
};

Context& SharedContext() {
    // Allocated once and never deleted, so the two objects outlive every benchmark and no
    // destructor of theirs runs at process exit.
    static Context* context = new Context;
    return *context;
}

// The columns are filled on the first call only: a later call with a different row count gets the
// existing columns unchanged. The context is made before the first column.
std::vector<std::unique_ptr<GColumn>>& SharedColumns(int64_t rows) {
    static std::vector<std::unique_ptr<GColumn>> columns;
    if (columns.empty()) {
        SharedContext();
        for (int c = 0; c < kColumns; ++c) {
            columns.push_back(std::make_unique<GColumn>(nullptr));
            for (int64_t i = 0; i < rows; ++i)
                columns.back()->AppendValue(Reading(c, i));
        }
    }
    return columns;
}

// The elements are written back to back with nothing around them, which is the sequence the tag
// loops below expect.
std::wstring WriteAll(const std::vector<std::unique_ptr<GColumn>>& columns) {
    WideBuffer buffer;
    std::wostream out(&buffer);
    for (const auto& column : columns)
        column->WriteToXKDXStream(out);
    return buffer.text;
}

void BM_PrintfNumbers(benchmark::State& state) {
    // 24 bytes cover the longest "%.12g" line: sign, 12 digits, point and an exponent such as
    // e-308 make 19 characters, the newline 20 and the terminator 21.
    std::vector<char> buffer(static_cast<size_t>(kColumns * kRows * 24), '\0');
    for (auto _ : state) {
        char* p = buffer.data();
        // snprintf returns the length without the terminator, so each number overwrites the null
        // left by the one before and the text stays continuous.
        for (int c = 0; c < kColumns; ++c)
            for (int64_t i = 0; i < kRows; ++i)
                p += std::snprintf(p, 32, "%.12g\n", Reading(c, i));
        benchmark::DoNotOptimize(p);
    }
    state.SetItemsProcessed(state.iterations() * kColumns * kRows);
}
BENCHMARK(BM_PrintfNumbers)->Unit(benchmark::kMillisecond);

void BM_WriteColumns(benchmark::State& state) {
    auto& columns = SharedColumns(kRows);
    WideBuffer buffer;
    std::wostream out(&buffer);
    // The buffer's memory is touched once before timing, as the printf buffer is.
    for (const auto& column : columns)
        column->WriteToXKDXStream(out);
    for (auto _ : state) {
        // Empties the text but keeps its storage, so a pass does not pay for growing the buffer
        // again.
        buffer.text.clear();
        for (const auto& column : columns)
            column->WriteToXKDXStream(out);
        benchmark::DoNotOptimize(buffer.text.data());
    }
    state.SetItemsProcessed(state.iterations() * kColumns * kRows);
}
BENCHMARK(BM_WriteColumns)->Unit(benchmark::kMillisecond);

void BM_StrtodNumbers(benchmark::State& state) {
    std::string text;
    char line[32];
    for (int c = 0; c < kColumns; ++c)
        for (int64_t i = 0; i < kRows; ++i)
            text.append(line,
                        static_cast<size_t>(std::snprintf(line, sizeof line, "%.12g\n", Reading(c, i))));
    std::vector<double> values;
    // Room for all 4,000,000 values, so no reallocation falls inside the timed loop.
    values.reserve(static_cast<size_t>(kColumns * kRows));
    for (auto _ : state) {
        values.clear();
        const char* p = text.c_str();
        char* end = nullptr;
        // strtod skips leading white space, so the newline where the last number ended needs no
        // step of its own. At the end of the text nothing converts, end comes back equal to p and
        // the loop stops.
        for (;;) {
            double v = std::strtod(p, &end);
            if (end == p)
                break;
            values.push_back(v);
            p = end;
        }
        benchmark::DoNotOptimize(values.data());
    }
    state.SetItemsProcessed(state.iterations() * kColumns * kRows);
}
BENCHMARK(BM_StrtodNumbers)->Unit(benchmark::kMillisecond);

// Reads every DataColumn element of the stream into new columns.
void ReadAll(std::wistream& in, std::vector<std::unique_ptr<GColumn>>& read) {
    // The loop takes each element's opening tag and ReadFromFile continues from there. The first
    // tag of another kind, or the end of the text, ends the reading.
    GFileIO reader(in);
    while (reader.GetNextTag() == kTagDataColumn) {
        read.push_back(std::make_unique<GColumn>(nullptr));
        read.back()->ReadFromFile(reader);
    }
}

// The document text is in memory before timing, as the strtod text is.
void BM_ReadColumns(benchmark::State& state) {
    const std::wstring text = WriteAll(SharedColumns(kRows));
    for (auto _ : state) {
        // The string stream takes its own copy of the whole text, which is kept out of the
        // measured time.
        state.PauseTiming();
        auto in = std::make_unique<std::wistringstream>(text);
        std::vector<std::unique_ptr<GColumn>> read;
        state.ResumeTiming();
        ReadAll(*in, read);
        benchmark::DoNotOptimize(read.data());
        state.PauseTiming();
        // A read that gave up early would look fast, so the number of columns and the row count of
        // the last one are checked with the clock stopped.
        if (read.size() != kColumns || read.back()->GetNumRows() != static_cast<size_t>(kRows))
            state.SkipWithError("the columns did not read back");
        // Freeing the columns and the stream is not part of reading, so it happens before the
        // clock restarts.
        read.clear();
        in.reset();
        ClearPendingMessages();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * kColumns * kRows);
}
BENCHMARK(BM_ReadColumns)->Unit(benchmark::kMillisecond);

// Many small columns read into one data set, as the data set's reader makes them: the time per column
// stays flat as their number grows.
void BM_ReadManySmallColumns(benchmark::State& state) {
    // Needed here because this benchmark builds its own columns and does not go through
    // SharedColumns.
    SharedContext();
    const int64_t n = state.range(0);
    std::vector<std::unique_ptr<GColumn>> columns;
    for (int64_t c = 0; c < n; ++c) {
        columns.push_back(std::make_unique<GColumn>(nullptr));
        columns.back()->SetName(L"C" + std::to_wstring(c), false);
        columns.back()->SetUnits(L"m");
        for (int64_t i = 0; i < 10; ++i)
            columns.back()->AppendValue(Reading(static_cast<int>(c), i));
    }
    const std::wstring text = WriteAll(columns);
    // Only the text is needed from here on; the source columns are gone before the first timed
    // read.
    columns.clear();
    for (auto _ : state) {
        auto world = std::make_unique<GDataWorld>(nullptr);
        // The set and its columns are inserted into their parents and not deleted here; only the
        // world is reset, with the clock stopped.
        auto* set = new GDataSet(world.get());
        world->InsertObject(set);
        std::wistringstream in(text);
        GFileIO reader(in);
        while (reader.GetNextTag() == kTagDataColumn) {
            auto* column = new GColumn(set);
            // Inserted before it is read, so the column already has its place in the set while its
            // element is parsed, among all the columns read before it.
            set->InsertObject(column);
            column->ReadFromFile(reader);
        }
        benchmark::DoNotOptimize(set->GetChildCount());
        state.PauseTiming();
        world.reset();
        ClearPendingMessages();
        state.ResumeTiming();
    }
    // An item is a whole column here, not a value: flat cost per column shows as about the same
    // items per second for 100, 1000 and 3000.
    state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_ReadManySmallColumns)->Arg(100)->Arg(1000)->Arg(3000)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
