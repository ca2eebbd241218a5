// The main loop while long commands run over 1,000,000 and 3,000,000 rows, by the wall clock and by
// what the GUI thread itself did: the longest time between two runs of the loop on the wall clock
// (what a person waits for, and what a busy machine stretches), the longest CPU time the GUI thread
// spent between two runs (what the tests' law of the main loop reads), and the GUI thread's CPU time
// over the whole command. Save, open and sort of a data set of three columns, as the menus run them.
#include "BenchAppFolder.h"

#include "app/GApplicationBrain.h"
#include "app/GDocument.h"
#include "app/GMenuCommands.h"
#include "core/GFileRef.h"
#include "core/GMessenger.h"
#include "core/GTextUtils.h"
#include "core/OSDialogs.h"
#include "core/OSServices.h"
#include "data/GDataSet.h"
#include "data/GDataWorld.h"
#include "data/SDataSetDlgOptions.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <any>
#include <chrono>
#include <cstdint>
#include <ctime>
#include <string>
#include <vector>

namespace {

constexpr int kColumns = 3;

int64_t ThreadCPUNS() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return int64_t{t.tv_sec} * 1000000000 + t.tv_nsec;
}

// Ticks on every run of the main loop (the event pump the long-work runner calls) while alive.
class StLoopWatch {
public:
    using Clock = std::chrono::steady_clock;
    StLoopWatch()
        : fStartCPU(ThreadCPUNS()), fLastCPU(fStartCPU), fLast(Clock::now()),
          fPrevious(SetEventPump([this] { Tick(); })) {}
    ~StLoopWatch() { SetEventPump(std::move(fPrevious)); }
    StLoopWatch(const StLoopWatch&) = delete;
    StLoopWatch& operator=(const StLoopWatch&) = delete;
    void Tick() {
        const auto now = Clock::now();
        const int64_t cpu = ThreadCPUNS();
        fLongestWallNS = std::max<int64_t>(
            fLongestWallNS, std::chrono::duration_cast<std::chrono::nanoseconds>(now - fLast).count());
        fLongestCPUNS = std::max(fLongestCPUNS, cpu - fLastCPU);
        fLast = now;
        fLastCPU = cpu;
    }
    // The watch's figures as the benchmark's counters, the largest of the iterations so far.
    void Report(benchmark::State& state) {
        Tick();
        const auto most = [&state](const char* name, int64_t ns) {
            const double ms = static_cast<double>(ns) / 1e6;
            state.counters[name] = std::max<double>(state.counters[name], ms);
        };
        most("wall_gap_ms", fLongestWallNS);
        most("gui_cpu_gap_ms", fLongestCPUNS);
        most("gui_cpu_ms", ThreadCPUNS() - fStartCPU);
    }

private:
    int64_t fStartCPU;
    int64_t fLastCPU;
    Clock::time_point fLast;
    int64_t fLongestWallNS = 0;
    int64_t fLongestCPUNS = 0;
    EventPump fPrevious;
};

// The application, once, with one data set of the rows the benchmark asks for (made anew when they
// change), saved once.
struct Context {
    Context() {
        folder = bench::MakeAppFolder();
        SetMessageBoxResponder([](const SMessageBoxRequest&) { return -9; });
        app = new GApplicationBrain();
        bench::ReadSaveSettings(folder);
    }
    void Prepare(int64_t wanted) {
        if (rows == wanted)
            return;
        rows = wanted;
        app->GetDataWorld()->DeleteAllDataSets();
        bench::AddSensorColumns(app->GetDataWorld()->CreateDataSet(L"Run 1"), kColumns, rows);
        path = UTF8ToWideString(folder + "/rows-" + std::to_string(rows) + ".ckdx");
        Save();
    }
    void Save() {
        GFileRef target(path);
        app->GetDocument()->DoSaveCurrentFile(kSavePurposeNormal, false, &target, L"", true, false);
        ClearPendingMessages();
    }
    std::string folder;
    std::wstring path;
    int64_t rows = 0;
    GApplicationBrain* app = nullptr;
};

Context& SharedContext(int64_t rows) {
    static Context* context = new Context;
    context->Prepare(rows);
    return *context;
}

int32_t SortMessage() {
    for (size_t i = 0; i < GetMenuFamilyCount(); ++i)
        if (std::wstring(GetMenuFamily(i).subMenuCode) == L"StDS")
            return GetMenuFamily(i).number;
    return 0;
}

void BM_SaveHolds(benchmark::State& state) {
    Context& context = SharedContext(state.range(0));
    for (auto _ : state) {
        StLoopWatch watch;
        context.Save();
        watch.Report(state);
    }
    state.SetItemsProcessed(state.iterations() * kColumns * state.range(0));
}

void BM_OpenHolds(benchmark::State& state) {
    Context& context = SharedContext(state.range(0));
    for (auto _ : state) {
        StLoopWatch watch;
        GFileRef file(context.path);
        std::wstring name;
        context.app->GetDocument()->OpenFile(&file, false, name, false);
        ClearPendingMessages();
        watch.Report(state);
    }
    state.SetItemsProcessed(state.iterations() * kColumns * state.range(0));
}

void BM_SortHolds(benchmark::State& state) {
    Context& context = SharedContext(state.range(0));
    const int32_t message = SortMessage();
    bool ascending = false;
    const DialogResponder previous = SetDialogResponder([&ascending](const std::string&, std::any record) {
        if (auto* sort = std::any_cast<SSortDataSetRecord*>(&record)) {
            (*sort)->m_sortColumnName = L"Sensor 2";
            (*sort)->m_bAscending = ascending;
            return true;
        }
        return false;
    });
    for (auto _ : state) {
        ascending = !ascending;
        GDataSet* set = context.app->GetDataWorld()->GetDataSet(L"Run 1");
        std::vector<uint32_t> ids{set->GetID()};
        StLoopWatch watch;
        SendAppMessage(message, &ids);
        ClearPendingMessages();
        watch.Report(state);
    }
    SetDialogResponder(previous);
    state.SetItemsProcessed(state.iterations() * kColumns * state.range(0));
}

} // namespace

BENCHMARK(BM_SaveHolds)->Arg(1000000)->Arg(3000000)->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(BM_OpenHolds)->Arg(1000000)->Arg(3000000)->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(BM_SortHolds)->Arg(1000000)->Arg(3000000)->Unit(benchmark::kMillisecond)->Iterations(2);

BENCHMARK_MAIN();
