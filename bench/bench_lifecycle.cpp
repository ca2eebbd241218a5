// Undo steps and autosaves of a document holding 4 data sets of 4 columns of 250,000 rows: recording
// a step with its data and undoing it, against copying the same cells as std::vector<GCell>; an
// autosave (both files written, flushed and committed), against one write, fsync and rename of the
// companion's bytes.
#include "BenchSupport.h"

#include "app/GApplicationBrain.h"
#include "app/GDocument.h"
#include "app/GPreferences.h"
#include "core/GFileReplacer.h"
#include "core/GMessenger.h"
#include "core/GTextUtils_Convert.h"
#include "core/OSServices.h"
#include "data/GDataWorld.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

// All the benchmarks share one application, built on first use and kept until the process ends.
// The two undo benchmarks empty the history after each step, so no step carries over into the next
// iteration or benchmark. The cell copy and the plain file replacement give the baseline costs
// that a recorded step and an autosave are set against.
constexpr int kDataSets = 4;
constexpr int kColumns = 4;
// With 4 sets of 4 columns this makes 16 columns, or 4,000,000 cells for each pass.
constexpr int64_t kRows = 250000;

struct Context {
    Context() {
        // Message boxes are answered with 0 at once, so none can hold up a run waiting for a
        // person.
        SetMessageBoxResponder([](const SMessageBoxRequest&) { return 0; });
        bench::ReadEnglishStringFiles({"EnglishStrings.txt", "LocalizableStrings.txt", "UserSettings.txt"});
        app = new GApplicationBrain;
        DeliverAllPendingMessages();
        app->GetPreferences()->m_nUndoLevels = 1;
        for (int s = 0; s < kDataSets; ++s)
            bench::AddSensorColumns(app->GetDataWorld()->CreateDataSet(L"Run " + std::to_wstring(s + 1)),
                                    kColumns, kRows, s);
        // Every benchmark starts with memory the program has touched before.
        app->RecordComboUndo(L"Warm-up", true, false);
        // Going back and forward once runs both paths before the first timing; clearing afterwards
        // leaves no step behind.
        app->DoAppUndo();
        app->DoAppRedo();
        app->ClearUndoAndRedo();
        DeliverAllPendingMessages();
    }
    GApplicationBrain* app = nullptr;
};

Context& Shared() {
    // Never deleted, so the application outlives every benchmark and its destructor does not run
    // at exit.
    static Context* context = new Context;
    return *context;
}

void BM_CopyCellsAsVectors(benchmark::State& state) {
    GDataWorld& world = *Shared().app->GetDataWorld();
    for (auto _ : state) {
        // Declared inside the loop, so freeing the copies is timed along with making them.
        std::vector<GCellStore> copies;
        for (uint32_t id : GetColumnIDsBelow(&world))
            copies.push_back(GetColumnFromID(id)->GetCells());
        benchmark::DoNotOptimize(copies.data());
    }
}
BENCHMARK(BM_CopyCellsAsVectors)->Unit(benchmark::kMillisecond)->Iterations(8);

void BM_RecordUndoStepWithData(benchmark::State& state) {
    GApplicationBrain& app = *Shared().app;
    for (auto _ : state) {
        app.RecordComboUndo(L"Step", true, false);
        // Dropping the step stays out of the time, and lets each of the 8 iterations record into
        // an empty history.
        state.PauseTiming();
        app.ClearUndoAndRedo();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_RecordUndoStepWithData)->Unit(benchmark::kMillisecond)->Iterations(8);

void BM_UndoStepWithData(benchmark::State& state) {
    GApplicationBrain& app = *Shared().app;
    for (auto _ : state) {
        state.PauseTiming();
        app.RecordComboUndo(L"Step", true, false);
        state.ResumeTiming();
        app.DoAppUndo();
        state.PauseTiming();
        // Also discards any redo state the undo left, so the next step is again recorded from an
        // empty history.
        app.ClearUndoAndRedo();
        DeliverAllPendingMessages();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_UndoStepWithData)->Unit(benchmark::kMillisecond)->Iterations(8);

std::string CompanionBytes(GDataWorld& world) {
    char* buffer = nullptr;
    size_t length = 0;
    FILE* memory = open_memstream(&buffer, &length);
    world.SaveColumnsAsBinaryData(memory);
    // The stream must be closed before the buffer is read: only a flush or close brings buffer and
    // length up to date.
    std::fclose(memory);
    std::string bytes(buffer, length);
    // open_memstream allocates the buffer with malloc and leaves freeing it to the caller.
    std::free(buffer);
    return bytes;
}

void BM_WriteFsyncRenameCompanion(benchmark::State& state) {
    GApplicationBrain& app = *Shared().app;
    const std::string bytes = CompanionBytes(*app.GetDataWorld());
    const std::string path = WideToUTF8String(OSGetTempFolder()) + "bench-companion.bin";
    for (auto _ : state)
        ReplaceFileWithBytes(path, bytes);
    state.counters["companion_MB"] = static_cast<double>(bytes.size()) / 1e6;
    std::remove(path.c_str());
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(bytes.size()));
}
BENCHMARK(BM_WriteFsyncRenameCompanion)->Unit(benchmark::kMillisecond)->Iterations(8);

void BM_AutoSave(benchmark::State& state) {
    GApplicationBrain& app = *Shared().app;
    for (auto _ : state)
        app.DoAutoSaveToFile();
    const std::string companion = WideToUTF8String(app.GetAutoSaveFileRef().GetPathName()) + ".bin";
    // If the companion cannot be opened, the counter is simply left out of the results.
    if (FILE* file = std::fopen(companion.c_str(), "rb")) {
        std::fseek(file, 0, SEEK_END);
        state.counters["companion_MB"] = static_cast<double>(std::ftell(file)) / 1e6;
        std::fclose(file);
    }
    app.DeleteAutoSaveFile();
}
BENCHMARK(BM_AutoSave)->Unit(benchmark::kMillisecond)->Iterations(8);

} // namespace

BENCHMARK_MAIN();
