// A 2-D graph drawing a 1,000,000-point trace (lines, markers spread automatically) on a cairo image
// surface: autoscale and a whole draw with nothing cached, against a bare cairo loop stroking the same
// points on the same surface; and the redraw after 1,000 rows were appended, which converts only
// those rows. Then a graph filling a 1,280 x 900 window at 2,000 and at 1,000,000 points, of a smooth
// reading and of random values (the worst case of the thinned line): its first draw, and its redraw
// after a zoom in, a pan by a tenth of the axis and an autoscale, each as the commands leave it. Last,
// the window's graph of 1,000,000 points with an integral box over the whole trace, its rows in the
// order of time and sorted by the reading (x zig-zags), against the same graph without the box; and
// that graph's bare trace zoomed in and autoscaled, in time order and sorted.
#include "BenchCairo.h"
#include "BenchSupport.h"

#include "Linux/gtk/LXCairoDrawingTarget.h"
#include "core/GObjectTypes.h"
#include "core/GStdObject.h"
#include "data/GColumn.h"
#include "data/GDataSet.h"
#include "data/GDataWorld.h"
#include "page/GPage.h"
#include "page/analysis/GUIHelperDataIntegral.h"
#include "page/draw/GXDrawingContext.h"
#include "page/graph/GUIGraphCartesian.h"

#include <benchmark/benchmark.h>
#include <cairo.h>

#include <algorithm>
#include <memory>
#include <numeric>
#include <random>
#include <vector>

namespace {

constexpr int64_t kRows = 1000000;
constexpr int kWidth = 800;
constexpr int kHeight = 600;
constexpr double kPixelsPerUnit = 100.0;

// A canvas with a page holding one graph of one run's reading against time.
struct SGraphOfOneRun : bench::SCairoCanvas {
    SGraphOfOneRun(int width, int height, double pixelsPerUnit, const std::vector<double>& xs,
                   const std::vector<double>& ys, const GRect& pageBounds, const GRect& graphBounds)
        : SCairoCanvas(width, height, pixelsPerUnit), app(kTypeAppBrain, nullptr),
          document(kTypeDocument, &app) {
        bench::ReadEnglishStringFiles({"EnglishStrings.txt", "LocalizableStrings.txt", "UserSettings.txt"});
        world = new GDataWorld(&app);
        app.InsertObject(world);
        GDataSet* set = world->CreateDataSet(L"Run 1");
        x = new GColumn(set);
        x->SetName(L"Time", false);
        y = new GColumn(set);
        y->SetName(L"Reading", false);
        y->m_pointStyle = 1;
        y->m_bPointIntervalAuto = true;
        const uint32_t last = static_cast<uint32_t>(xs.size() - 1);
        x->SetValues(xs, 0, last);
        y->SetValues(ys, 0, last);
        set->InsertObject(x);
        set->InsertObject(y);
        page = new GPage(&document);
        document.InsertObject(page);
        page->SetPageBounds(pageBounds);
        graph = new GUIGraphCartesian(page);
        page->InsertObject(graph);
        graph->SetXBounds(graphBounds);
        graph->SetXColumn(x->GetID(), true);
        graph->AddYColumn(y->GetID(), 0);
        graph->ResizeElementAreas(context);
    }
    GStdObject app;
    GStdObject document;
    GDataWorld* world = nullptr;
    GColumn* x = nullptr;
    GColumn* y = nullptr;
    GPage* page = nullptr;
    GUIGraphCartesian* graph = nullptr;
};

std::vector<double> SmoothTimes() {
    std::vector<double> xs;
    for (int64_t i = 0; i < kRows; ++i)
        xs.push_back(static_cast<double>(i) * 0.01);
    return xs;
}

std::vector<double> SmoothReadings() {
    std::vector<double> ys;
    for (int64_t i = 0; i < kRows; ++i)
        ys.push_back(bench::Reading(0, i));
    return ys;
}

struct SPlotWorld : SGraphOfOneRun {
    SPlotWorld()
        : SGraphOfOneRun(kWidth, kHeight, kPixelsPerUnit, SmoothTimes(), SmoothReadings(),
                         GRect(0.0, 0.0, 8.0, 6.0), GRect(0.0, 0.0, 8.0, 6.0)) {}
};

SPlotWorld& World() {
    static SPlotWorld* world = new SPlotWorld;
    return *world;
}

void BM_GraphAutoscaleAndDraw(benchmark::State& state) {
    SPlotWorld& w = World();
    for (auto _ : state) {
        w.Clear();
        w.graph->ResetTraceCache();
        w.graph->Autoscale(6);
        w.graph->XDrawSelf(w.context);
        cairo_surface_flush(w.surface);
    }
    state.SetItemsProcessed(state.iterations() * kRows);
}
BENCHMARK(BM_GraphAutoscaleAndDraw)->Unit(benchmark::kMillisecond);

void BM_BareCairoStroke(benchmark::State& state) {
    SPlotWorld& w = World();
    w.graph->Autoscale(6);
    w.graph->ResizeElementAreas(w.context);
    // The same points where the graph puts them, in device pixels.
    std::vector<double> px;
    std::vector<double> py;
    for (int64_t i = 0; i < kRows; ++i) {
        double value = 0.0;
        w.x->GetValue(static_cast<uint32_t>(i), value, true);
        double reading = 0.0;
        w.y->GetValue(static_cast<uint32_t>(i), reading, true);
        const GRealPoint page = w.graph->DataPointToPagePoint(GRealPoint(value, reading), false);
        px.push_back(page.x * kPixelsPerUnit);
        py.push_back(page.y * kPixelsPerUnit);
    }
    for (auto _ : state) {
        w.Clear();
        cairo_save(w.cr);
        cairo_set_source_rgb(w.cr, 0.0, 0.0, 1.0);
        cairo_set_line_width(w.cr, kPixelsPerUnit / 72.0);
        cairo_move_to(w.cr, px[0], py[0]);
        for (size_t i = 1; i < px.size(); ++i)
            cairo_line_to(w.cr, px[i], py[i]);
        cairo_stroke(w.cr);
        cairo_restore(w.cr);
        cairo_surface_flush(w.surface);
    }
    state.SetItemsProcessed(state.iterations() * kRows);
}
BENCHMARK(BM_BareCairoStroke)->Unit(benchmark::kMillisecond);

void BM_GraphRedrawAfterAppending1000Rows(benchmark::State& state) {
    SPlotWorld& w = World();
    w.graph->Autoscale(6);
    w.graph->XDrawSelf(w.context);
    int64_t next = w.x->GetNumRows();
    for (auto _ : state) {
        state.PauseTiming();
        const int32_t first = static_cast<int32_t>(w.y->GetNumRows());
        for (int k = 0; k < 1000; ++k, ++next) {
            w.x->AppendValue(static_cast<double>(next) * 0.01);
            w.y->AppendValue(bench::Reading(0, next));
        }
        SColumnRange range{w.y->GetID(), first, first + 999, true};
        w.graph->ColumnRowsChanged(&range);
        w.Clear();
        state.ResumeTiming();
        w.graph->XDrawSelf(w.context);
        cairo_surface_flush(w.surface);
    }
}
BENCHMARK(BM_GraphRedrawAfterAppending1000Rows)->Unit(benchmark::kMillisecond);

// ---- A graph filling the window, at 2,000 and 1,000,000 points, smooth and noisy.

constexpr int kWindowWidth = 1280;
constexpr int kWindowHeight = 900;
constexpr double kScreenPixelsPerUnit = 72.0;

std::vector<double> WindowTimes(int64_t rows) {
    // The same span of time whatever the count.
    std::vector<double> xs;
    for (int64_t i = 0; i < rows; ++i)
        xs.push_back(static_cast<double>(i) * 1000.0 / static_cast<double>(rows));
    return xs;
}

std::vector<double> WindowReadings(int64_t rows, bool noisy) {
    std::mt19937_64 random(20261228);
    std::uniform_real_distribution<double> spread(-10.0, 10.0);
    std::vector<double> ys;
    for (int64_t i = 0; i < rows; ++i)
        ys.push_back(noisy ? spread(random) : bench::Reading(0, i * (1000000 / rows)));
    return ys;
}

constexpr double kWindowPageWidth = kWindowWidth / kScreenPixelsPerUnit;
constexpr double kWindowPageHeight = kWindowHeight / kScreenPixelsPerUnit;

struct SWindowGraph : SGraphOfOneRun {
    SWindowGraph(int64_t rows, bool noisy)
        : SGraphOfOneRun(kWindowWidth, kWindowHeight, kScreenPixelsPerUnit, WindowTimes(rows),
                         WindowReadings(rows, noisy), GRect(0.0, 0.0, kWindowPageWidth, kWindowPageHeight),
                         GRect(0.25, 0.25, kWindowPageWidth - 0.25, kWindowPageHeight - 0.25)) {
        graph->Autoscale(6);
        home = graph->GetAxisLimits();
    }
    // The graph as after the autoscale of the import, drawn once.
    void Home() {
        graph->SetAxisLimits(home);
        graph->ResizeElementAreas(context);
        Draw();
    }
    void Draw() {
        Clear();
        graph->XDrawSelf(context);
        cairo_surface_flush(surface);
    }
    SGraphLimits home;
};

SWindowGraph& WindowGraph(int64_t rows, bool noisy) {
    static SWindowGraph* graphs[2][2] = {};
    SWindowGraph*& graph = graphs[rows > 2000 ? 1 : 0][noisy ? 1 : 0];
    if (graph == nullptr)
        graph = new SWindowGraph(rows, noisy);
    return *graph;
}

// Arguments: the point count and 1 for random values. The step runs between draws of the graph at its
// home limits; the timing holds the step and the draw after it.
template <typename Step> void StepAndDraw(benchmark::State& state, Step step) {
    SWindowGraph& w = WindowGraph(state.range(0), state.range(1) != 0);
    for (auto _ : state) {
        state.PauseTiming();
        w.Home();
        state.ResumeTiming();
        step(w);
        w.Draw();
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void WindowGraphArguments(benchmark::internal::Benchmark* b) {
    for (int64_t rows : {2000, 1000000})
        for (int noisy : {0, 1})
            b->Args({rows, noisy});
    b->ArgNames({"points", "noisy"})->Unit(benchmark::kMillisecond);
}

// Nothing cached: the graph's first draw after its data came.
void BM_WindowGraphFirstDraw(benchmark::State& state) {
    StepAndDraw(state, [](SWindowGraph& w) { w.graph->ResetTraceCache(); });
}
BENCHMARK(BM_WindowGraphFirstDraw)->Apply(WindowGraphArguments);

void BM_WindowGraphZoomIn(benchmark::State& state) {
    StepAndDraw(state, [](SWindowGraph& w) { w.graph->ZoomIn(true, true, true); });
}
BENCHMARK(BM_WindowGraphZoomIn)->Apply(WindowGraphArguments);

// The x axis moved by a tenth of its span, as a drag of the axis leaves it.
void BM_WindowGraphPan(benchmark::State& state) {
    StepAndDraw(state, [](SWindowGraph& w) {
        SGraphLimits limits = w.graph->GetAxisLimits();
        const double shift = (limits.m_XMax - limits.m_XMin) / 10.0;
        limits.m_XMin += shift;
        limits.m_XMax += shift;
        w.graph->SetAxisLimits(limits);
    });
}
BENCHMARK(BM_WindowGraphPan)->Apply(WindowGraphArguments);

void BM_WindowGraphAutoscale(benchmark::State& state) {
    StepAndDraw(state, [](SWindowGraph& w) {
        w.graph->ZoomIn(true, true, true);
        w.graph->Autoscale(6);
    });
}
BENCHMARK(BM_WindowGraphAutoscale)->Apply(WindowGraphArguments);

// ---- The integral's shaded area on the window's graph of 1,000,000 smooth points.

// The window graph's rows, in the order of time or sorted by the reading, or (tangled) in the order
// of a column of noise beside them: then the line jumps back and forth in x and in y.
struct SIntegralRows {
    explicit SIntegralRows(bool sorted, bool tangled = false) {
        const std::vector<double> times = WindowTimes(kRows);
        const std::vector<double> readings = WindowReadings(kRows, false);
        std::vector<size_t> order(times.size());
        std::iota(order.begin(), order.end(), size_t{0});
        if (sorted)
            std::stable_sort(order.begin(), order.end(),
                             [&](size_t a, size_t b) { return readings[a] < readings[b]; });
        if (tangled)
            std::shuffle(order.begin(), order.end(), std::mt19937(23));
        for (size_t i : order) {
            xs.push_back(times[i]);
            ys.push_back(readings[i]);
        }
    }
    std::vector<double> xs, ys;
};

struct SIntegralGraph : SGraphOfOneRun {
    SIntegralGraph(const SIntegralRows& rows, bool withIntegral)
        : SGraphOfOneRun(kWindowWidth, kWindowHeight, kScreenPixelsPerUnit, rows.xs, rows.ys,
                         GRect(0.0, 0.0, kWindowPageWidth, kWindowPageHeight),
                         GRect(0.25, 0.25, kWindowPageWidth - 0.25, kWindowPageHeight - 0.25)) {
        if (withIntegral) {
            auto* box = new GUIHelperDataIntegral(page);
            page->InsertObject(box);
            box->SetUseEntireRange(true);
            graph->AddHelperDataObjectWithOffset(box, y->GetID());
            box->SetRangeAndTrace(0.0, 0.0, y->GetID());
        }
        graph->Autoscale(6);
        graph->ResizeElementAreas(context);
    }
};

SIntegralGraph* IntegralGraph(bool sorted, bool withIntegral) {
    static SIntegralGraph* graphs[2][2] = {};
    SIntegralGraph*& w = graphs[sorted ? 1 : 0][withIntegral ? 1 : 0];
    if (w == nullptr)
        w = new SIntegralGraph(SIntegralRows(sorted), withIntegral);
    return w;
}

// Arguments: 1 for the rows sorted by the reading, 1 for the integral box on the graph. A whole draw
// with nothing cached.
void BM_WindowGraphIntegralDraw(benchmark::State& state) {
    SIntegralGraph* w = IntegralGraph(state.range(0) != 0, state.range(1) != 0);
    for (auto _ : state) {
        w->Clear();
        w->graph->ResetTraceCache();
        w->graph->XDrawSelf(w->context);
        cairo_surface_flush(w->surface);
    }
    state.SetItemsProcessed(state.iterations() * kRows);
}
BENCHMARK(BM_WindowGraphIntegralDraw)
    ->ArgsProduct({{0, 1}, {0, 1}})
    ->ArgNames({"sorted", "integral"})
    ->Unit(benchmark::kMillisecond);

// The bare trace of rows in the order of a column of noise, a whole draw with nothing cached: beside
// BM_WindowGraphIntegralDraw's bare traces.
void BM_WindowGraphTangledDraw(benchmark::State& state) {
    static SIntegralGraph* w = new SIntegralGraph(SIntegralRows(false, true), false);
    for (auto _ : state) {
        w->Clear();
        w->graph->ResetTraceCache();
        w->graph->XDrawSelf(w->context);
        cairo_surface_flush(w->surface);
    }
    state.SetItemsProcessed(state.iterations() * kRows);
}
BENCHMARK(BM_WindowGraphTangledDraw)->Unit(benchmark::kMillisecond);

// The same graph drawn again at the same geometry (an expose): its pixels are kept.
void BM_WindowGraphTangledRedraw(benchmark::State& state) {
    static SIntegralGraph* w = new SIntegralGraph(SIntegralRows(false, true), false);
    w->graph->XDrawSelf(w->context);
    for (auto _ : state) {
        w->Clear();
        w->graph->XDrawSelf(w->context);
        cairo_surface_flush(w->surface);
    }
    state.SetItemsProcessed(state.iterations() * kRows);
}
BENCHMARK(BM_WindowGraphTangledRedraw)->Unit(benchmark::kMillisecond);

// The bare trace of the rows in time order or sorted by the reading (argument 1), zoomed in from its
// autoscaled limits and drawn, and autoscaled again and drawn: the redraws of the commands.
void BM_WindowGraphSortedZoomAndAutoscale(benchmark::State& state) {
    SIntegralGraph* w = IntegralGraph(state.range(0) != 0, false);
    w->graph->XDrawSelf(w->context);
    for (auto _ : state) {
        w->graph->ZoomIn(true, true, true);
        w->Clear();
        w->graph->XDrawSelf(w->context);
        w->graph->Autoscale(6);
        w->Clear();
        w->graph->XDrawSelf(w->context);
        cairo_surface_flush(w->surface);
    }
    state.SetItemsProcessed(state.iterations() * kRows);
}
BENCHMARK(BM_WindowGraphSortedZoomAndAutoscale)
    ->Arg(0)
    ->Arg(1)
    ->ArgName("sorted")
    ->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
