// The main loop while long commands run over 1,000,000 and 3,000,000 rows, by the wall clock and by
// what the GUI thread itself did: the longest time between two runs of the loop on the wall clock
// (what a person waits for, and what a busy machine stretches), the longest CPU time the GUI thread
// spent between two runs (what the tests' law of the main loop reads), and the GUI thread's CPU time
// over the whole command. Save, open and sort of a data set of three columns, as the menus run them;
// and over a sine sampled in time with a graph of it: an FFT graph inserted, a calculated column made
// and its Undo and Redo, the integral and statistics boxes of a range dragged over the graph.
#include "BenchAppFolder.h"

#include "app/GApplicationBrain.h"
#include "app/GDocument.h"
#include "app/GMenuCommands.h"
#include "app/GMenuDispatcher.h"
#include "core/GFileRef.h"
#include "core/GMessenger.h"
#include "core/GObjectTypes.h"
#include "core/GTextUtils.h"
#include "core/OSDialogs.h"
#include "core/OSServices.h"
#include "data/GColumn.h"
#include "data/GDataSet.h"
#include "data/GDataWorld.h"
#include "data/SCalcColumnDlgOptions.h"
#include "data/SDataSetDlgOptions.h"
#include "page/GPage.h"
#include "page/GPageObjectFactory.h"
#include "page/GPageViewHost.h"
#include "page/draw/GXDrawingContext.h"
#include "page/draw/GXDrawingTarget.h"
#include "page/graph/GUIGraph2D.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <any>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <ctime>
#include <functional>
#include <memory>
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

// A screen that draws nothing but runs every draw it is given, an offscreen image's too, and merges thin
// outlines, as the window's target does.
class ScreenTarget : public GXDrawingTarget {
public:
    bool MergesThinOutlines() const override { return true; }
    void DrawPenShapes(const GXDrawingContext&, const SXPenSpec&, const std::vector<SXPenShape>&) override {}
    void PushClip(const GXDrawingContext&, const GRect&) override {}
    void PopClip(const GXDrawingContext&) override {}
    GRealPoint MeasureString(const GXDrawingContext&, const GFontSpec&, const std::wstring& text) override {
        return GRealPoint(0.1 * static_cast<double>(text.size()), 0.2);
    }
    void DrawStringInRect(const GXDrawingContext&, const GFontSpec&, const std::wstring&,
                          const GRect&) override {}
    std::shared_ptr<GXOffscreenImage>
    DrawToOffscreenImage(const GXDrawingContext& context, const GRect& bounds,
                         const std::function<void(GXDrawingContext&)>& draw) override {
        GXDrawingContext image = context;
        image.OffsetOrigin(bounds.left, bounds.top);
        draw(image);
        return std::make_shared<GXOffscreenImage>();
    }
    void DrawOffscreenImage(const GXDrawingContext&, const GXOffscreenImage&, const GRect&) override {}
};

// The window's drawing of the page at 96 pixels an inch, on screen.
void SetUpAsTheWindow(GXDrawingContext& context) {
    context.SetTransformation(GRect(0.0, 0.0, 8.0, 6.0), GRect(0.0, 0.0, 8.0 * 96.0, 6.0 * 96.0));
    context.SetTarget(std::make_shared<ScreenTarget>());
    context.SetOutputResolution(96);
}

// A view of every page, whose context is the window's: a graph's long drawing work goes ahead of its
// draws, as in the window.
class WindowViews : public GPageViewHost {
public:
    void CreatePageView(GPage&) override {}
    void DestroyPageView(GPage&) override {}
    void ShowPageView(GPage&) override {}
    void HidePageView(GPage&) override {}
    void InvalidatePageView(GPage&) override {}
    GRect GetPageViewRect(const GPage&) const override { return GRect(0.0, 0.0, 768.0, 576.0); }
    void ShowPageViewToolTip(GPage&, const std::wstring&) override {}
    void HidePageViewToolTip(GPage&) override {}
    void SetCursorType(uint32_t) override {}
    void FocusPageView() override {}
    SPlatformMenu* GetRMBMenu(const std::wstring&) override { return nullptr; }
    bool WorkOnViewContext(GPage&, const std::function<void(GXDrawingContext&)>& work) override {
        GXDrawingContext context;
        SetUpAsTheWindow(context);
        work(context);
        return true;
    }
};

// The window's expose of the page: every object drawn anew, on screen.
void DrawPage(GPage* page) {
    GXDrawingContext context;
    SetUpAsTheWindow(context);
    context.SetOnScreen(true);
    for (GUIObject* object : page->GetUIObjectList()) {
        object->SetCachedBitmapStale();
        object->XDraw(context);
    }
}

// What the data set holds: the sensor columns of the save, open and sort, or a sine against time
// with a graph of it on the page.
enum class EData { kSensors, kSine };

// The application, once, with one data set of the rows the benchmark asks for (made anew when they
// change), saved once.
struct Context {
    Context() {
        folder = bench::MakeAppFolder();
        SetMessageBoxResponder([](const SMessageBoxRequest&) { return -9; });
        app = new GApplicationBrain();
        bench::ReadSaveSettings(folder);
        SetPageViewHost(&views);
    }
    void Prepare(int64_t wanted, EData wantedData) {
        if (rows == wanted && data == wantedData)
            return;
        rows = wanted;
        data = wantedData;
        GPage* page = app->GetDocument()->GetCurrentPage();
        page->SelectAll(false);
        if (graphID != 0)
            page->DeleteGUIObjects({graphID});
        graphID = 0;
        app->GetDataWorld()->DeleteAllDataSets();
        GDataSet* set = app->GetDataWorld()->CreateDataSet(L"Run 1");
        if (data == EData::kSensors)
            bench::AddSensorColumns(set, kColumns, rows);
        else
            AddSine(set, page);
        DeliverAllPendingMessages();
        app->ClearUndoAndRedo();
        path = UTF8ToWideString(folder + "/rows-" + std::to_string(rows) + ".ckdx");
        Save();
    }
    // A 3 Hz sine sampled at 3 kHz, with a little of a second tone as noise, and a graph of it.
    void AddSine(GDataSet* set, GPage* page) {
        auto* t = new GColumn(set);
        t->SetName(L"Time", false);
        t->SetUnits(L"s");
        auto* y = new GColumn(set);
        y->SetName(L"Position", false);
        for (int64_t i = 0; i < rows; ++i) {
            const double time = static_cast<double>(i) / 3000.0;
            t->AppendValue(time);
            y->AppendValue(std::sin(18.85 * time) + 0.1 * std::sin(7919.0 * time));
        }
        set->AddColumn(t, false);
        set->AddColumn(y, false);
        auto* graph = dynamic_cast<GUIGraph2D*>(CreateObjectOfType(kTypePageGraphCartesian, page));
        page->InsertObject(graph);
        graph->SetXBounds(GRect(0.5, 0.5, 6.5, 4.5));
        graph->ClearAxisColumnLists();
        graph->SetXColumn(t->GetID(), true);
        graph->AddYColumn(y->GetID(), 0);
        graphID = graph->GetID();
        setID = set->GetID();
        positionID = y->GetID();
        DeliverAllPendingMessages();
        page->SelectAll(false);
    }
    GUIGraph2D* Graph() const { return dynamic_cast<GUIGraph2D*>(GetObjectByID(graphID)); }
    GPage* Page() const { return app->GetDocument()->GetCurrentPage(); }
    void Save() {
        GFileRef target(path);
        app->GetDocument()->DoSaveCurrentFile(kSavePurposeNormal, false, &target, L"", true, false);
        ClearPendingMessages();
    }
    std::string folder;
    std::wstring path;
    int64_t rows = 0;
    EData data = EData::kSensors;
    uint32_t graphID = 0;
    uint32_t setID = 0;
    uint32_t positionID = 0;
    GApplicationBrain* app = nullptr;
    WindowViews views;
};

Context& SharedContext(int64_t rows, EData data = EData::kSensors) {
    static Context* context = new Context;
    context->Prepare(rows, data);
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

// A command given while the watch runs, with the messages it posts delivered, as the main loop
// delivers them; then undone outside the watch, so that each iteration starts from the same document.
template <typename Give>
void RunWatched(benchmark::State& state, Context& context, Give give, bool undo = true) {
    for (auto _ : state) {
        {
            StLoopWatch watch;
            give();
            // The window draws before the messages the command posted come, and after.
            DrawPage(context.Page());
            DeliverAllPendingMessages();
            DrawPage(context.Page());
            DeliverAllPendingMessages();
            watch.Report(state);
        }
        state.counters["objects"] =
            static_cast<double>(context.Page()->GetObjectIDsByTaggedFlag(false).size() +
                                context.Page()->GetObjectIDsByTaggedFlag(true).size());
        state.counters["columns"] = static_cast<double>(
            context.app->GetDataWorld()->GetDataSetByID(context.setID)->GetColumnIDs(true).size());
        if (undo) {
            context.app->DoAppUndo();
            DeliverAllPendingMessages();
            context.app->ClearUndoAndRedo();
        }
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void BM_FFTGraphHolds(benchmark::State& state) {
    Context& context = SharedContext(state.range(0), EData::kSine);
    const int32_t insert = FindMenuCommand(L"FFTG")->number;
    RunWatched(state, context, [&context, insert] { context.Page()->OnInsertCommand(insert, nullptr); });
}

// The calculated column's window answered with twice the position, into the data set.
DialogResponder CalcColumnAnswer(Context& context) {
    return bench::AnswerCalculatedColumn(L"2*\"Position\"", context.setID);
}

void BM_NewCalcColumnHolds(benchmark::State& state) {
    Context& context = SharedContext(state.range(0), EData::kSine);
    const DialogResponder previous = CalcColumnAnswer(context);
    RunWatched(state, context, [] { GMenuDispatcher().Dispatch(L"CCol"); });
    SetDialogResponder(previous);
}

// The Undo of a new calculated column (arg 1: its Redo after).
void BM_CalcColumnUndoHolds(benchmark::State& state) {
    Context& context = SharedContext(state.range(0), EData::kSine);
    const bool redo = state.range(1) != 0;
    const DialogResponder previous = CalcColumnAnswer(context);
    for (auto _ : state) {
        state.PauseTiming();
        GMenuDispatcher().Dispatch(L"CCol");
        DeliverAllPendingMessages();
        if (redo) {
            context.app->DoAppUndo();
            DeliverAllPendingMessages();
        }
        state.ResumeTiming();
        {
            StLoopWatch watch;
            if (redo)
                context.app->DoAppRedo();
            else
                context.app->DoAppUndo();
            DrawPage(context.Page());
            DeliverAllPendingMessages();
            DrawPage(context.Page());
            DeliverAllPendingMessages();
            watch.Report(state);
        }
        state.PauseTiming();
        if (redo) {
            context.app->DoAppUndo();
            DeliverAllPendingMessages();
        }
        context.app->ClearUndoAndRedo();
        state.ResumeTiming();
    }
    SetDialogResponder(previous);
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

// The integral or statistics box of the range dragged over the middle of the graph (arg 1: 0 the
// command given over the range; 1 the range dragged again with the box on the graph).
void AnalysisHolds(benchmark::State& state, const wchar_t* code) {
    Context& context = SharedContext(state.range(0), EData::kSine);
    const bool drag = state.range(1) != 0;
    const double end = static_cast<double>(state.range(0)) / 3000.0;
    const auto select = [&context, end](double from) {
        GUIGraph2D* graph = context.Graph();
        graph->SetSelected(true);
        graph->SetSelectionRect(GRect(from * end, 10.0, 0.9 * end, -10.0), true);
    };
    if (!drag) {
        select(0.1);
        RunWatched(state, context, [code] { GMenuDispatcher().Dispatch(code); });
        return;
    }
    select(0.1);
    GMenuDispatcher().Dispatch(code);
    DeliverAllPendingMessages();
    double from = 0.1;
    RunWatched(
        state, context,
        [&select, &from] {
            from = from == 0.1 ? 0.2 : 0.1;
            select(from);
        },
        false);
    context.app->DoAppUndo();
    DeliverAllPendingMessages();
    context.app->ClearUndoAndRedo();
}

void BM_IntegralHolds(benchmark::State& state) {
    AnalysisHolds(state, L"Intg");
}
void BM_StatisticsHolds(benchmark::State& state) {
    AnalysisHolds(state, L"Stat");
}

} // namespace

BENCHMARK(BM_SaveHolds)->Arg(1000000)->Arg(3000000)->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(BM_OpenHolds)->Arg(1000000)->Arg(3000000)->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(BM_SortHolds)->Arg(1000000)->Arg(3000000)->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(BM_FFTGraphHolds)->Arg(1000000)->Arg(3000000)->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(BM_NewCalcColumnHolds)->Arg(1000000)->Arg(3000000)->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(BM_CalcColumnUndoHolds)
    ->ArgsProduct({{1000000, 3000000}, {0, 1}})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(2);
BENCHMARK(BM_IntegralHolds)
    ->ArgsProduct({{1000000, 3000000}, {0, 1}})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(2);
BENCHMARK(BM_StatisticsHolds)
    ->ArgsProduct({{1000000, 3000000}, {0, 1}})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(2);

BENCHMARK_MAIN();
