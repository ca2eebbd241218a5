// A 2-D graph over one trace of 1,000,000 rows: autoscale with each axis by its own mode against a bare
// loop taking the minimum and maximum of the same values in plain vectors, and one step of a selection
// drag (the rows in the selected X range sent to the tables) against a bare loop that finds the runs of
// rows whose x lies in the range.
#include "BenchSupport.h"

#include "core/GObjectTypes.h"
#include "core/GStdObject.h"
#include "data/GColumn.h"
#include "data/GDataSet.h"
#include "data/GDataWorld.h"
#include "page/GPage.h"
#include "page/draw/GXDrawingContext.h"
#include "page/draw/GXDrawingTarget.h"
#include "page/graph/GUIGraphCartesian.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <vector>

namespace {

// Sets up a single graph over one time column and one reading column, and times two of its
// operations, each paired with a plain loop over the same numbers. SWorld builds the objects,
// keeps the values in xs and ys for the plain loops, and lays the graph out once through a target
// that only measures text. All four benchmarks share that one world, so axis limits and the
// selection carry over between passes, and the graph benchmarks change them in every pass.
constexpr int64_t kRows = 1000000;

// Measures text; draws nothing (the layout only needs extents).
class MeasuringTarget : public GXDrawingTarget {
public:
    void DrawPenShapes(const GXDrawingContext&, const SXPenSpec&, const std::vector<SXPenShape>&) override {}
    void PushClip(const GXDrawingContext&, const GRect&) override {}
    void PopClip(const GXDrawingContext&) override {}
    // Extents depend only on the character count, so the layout does not vary with installed
    // fonts: five characters measure 0.5 by 0.2.
    GRealPoint MeasureString(const GXDrawingContext&, const GFontSpec&, const std::wstring& text) override {
        return GRealPoint(0.1 * static_cast<double>(text.size()), 0.2);
    }
    void DrawStringInRect(const GXDrawingContext&, const GFontSpec&, const std::wstring&,
                          const GRect&) override {}
    // The drawing callback is never run; the caller gets an empty image rather than a null
    // pointer.
    std::shared_ptr<GXOffscreenImage>
    DrawToOffscreenImage(const GXDrawingContext&, const GRect&,
                         const std::function<void(GXDrawingContext&)>&) override {
        return std::make_shared<GXOffscreenImage>();
    }
    void DrawOffscreenImage(const GXDrawingContext&, const GXOffscreenImage&, const GRect&) override {}
};

// The application holds the data world; the document holds the page with the graph.
struct SWorld {
    SWorld() : app(kTypeAppBrain, nullptr), document(kTypeDocument, &app) {
        // The static initializer reads the string files once per process, however many worlds are
        // built, and does so before the objects below are created.
        static const bool read = [] {
            bench::ReadEnglishStringFiles(
                {"EnglishStrings.txt", "LocalizableStrings.txt", "UserSettings.txt"});
            return true;
        }();
        (void)read;
        world = new GDataWorld(&app);
        app.InsertObject(world);
        GDataSet* set = world->CreateDataSet(L"Run 1");
        x = new GColumn(set);
        x->SetName(L"Time", false);
        y = new GColumn(set);
        y->SetName(L"Reading", false);
        // Times run from 0 to 9999.99 in ascending order, which the selection benchmarks rely on
        // for a single run of rows.
        for (int64_t i = 0; i < kRows; ++i) {
            xs.push_back(static_cast<double>(i) * 0.01);
            ys.push_back(bench::Reading(0, i));
        }
        x->SetValues(xs, 0, kRows - 1);
        y->SetValues(ys, 0, kRows - 1);
        set->InsertObject(x);
        set->InsertObject(y);

        page = new GPage(&document);
        document.InsertObject(page);
        page->SetPageBounds(GRect(0.0, 0.0, 10.0, 8.0));
        graph = new GUIGraphCartesian(page);
        page->InsertObject(graph);
        graph->SetXBounds(GRect(0.5, 0.5, 8.5, 6.5));
        // The graph is given its columns by ID, not by pointer.
        graph->SetXColumn(x->GetID(), true);
        graph->AddYColumn(y->GetID(), 0);
        GXDrawingContext context;
        // Maps the 10 by 8 page to 720 by 576, that is 72 device units to a page unit. The target
        // has to be set before the layout below, which measures text through it.
        context.SetTransformation(GRect(0.0, 0.0, 10.0, 8.0), GRect(0.0, 0.0, 720.0, 576.0));
        context.SetTarget(std::make_shared<MeasuringTarget>());
        graph->ResizeElementAreas(context);
    }
    GStdObject app;
    GStdObject document;
    GDataWorld* world = nullptr;
    GColumn* x = nullptr;
    GColumn* y = nullptr;
    GPage* page = nullptr;
    GUIGraphCartesian* graph = nullptr;
    std::vector<double> xs;
    std::vector<double> ys;
};

// Built on the first call, which each benchmark makes before its timed loop, so the setup is not
// measured. The world is never deleted, so its destructor does not run at exit.
SWorld& World() {
    static SWorld* world = new SWorld;
    return *world;
}

void BM_GraphAutoscale(benchmark::State& state) {
    SWorld& w = World();
    for (auto _ : state) {
        // Away from the data each time, so that every pass moves the axes.
        w.graph->SetXAxisMin(-1.0, false);
        // Both axis changes are inside the timed loop and count towards the autoscale figure.
        w.graph->SetYAxisMin(-100.0, true, false);
        w.graph->Autoscale(5);
        benchmark::DoNotOptimize(w.graph->mXAxis.m_Max);
    }
    state.SetItemsProcessed(state.iterations() * kRows);
}
BENCHMARK(BM_GraphAutoscale)->Unit(benchmark::kMillisecond);

void BM_BareMinMax(benchmark::State& state) {
    SWorld& w = World();
    for (auto _ : state) {
        // Starting from the first row needs at least one row, which kRows guarantees.
        double xLow = w.xs[0], xHigh = w.xs[0], yLow = w.ys[0], yHigh = w.ys[0];
        for (size_t i = 0; i < w.xs.size(); ++i) {
            xLow = std::min(xLow, w.xs[i]);
            xHigh = std::max(xHigh, w.xs[i]);
            yLow = std::min(yLow, w.ys[i]);
            yHigh = std::max(yHigh, w.ys[i]);
        }
        // Adding the four results makes the compiler keep all of them, though only one value is
        // passed on.
        benchmark::DoNotOptimize(xLow + xHigh + yLow + yHigh);
    }
    state.SetItemsProcessed(state.iterations() * kRows);
}
BENCHMARK(BM_BareMinMax)->Unit(benchmark::kMillisecond);

void BM_GraphSelectionStep(benchmark::State& state) {
    SWorld& w = World();
    double right = 2500.0;
    for (auto _ : state) {
        // Flips the right edge so that every pass changes the selection: the first goes to 7500,
        // the next back to 2500. The exact comparison holds because only these two literals are
        // ever assigned.
        right = right == 2500.0 ? 7500.0 : 2500.0;
        w.graph->SetSelectionRect(GRect(1000.0, 0.0, right, 1.0), true);
    }
    state.SetItemsProcessed(state.iterations() * kRows);
}
BENCHMARK(BM_GraphSelectionStep)->Unit(benchmark::kMillisecond);

void BM_BareSelectionRuns(benchmark::State& state) {
    SWorld& w = World();
    double right = 2500.0;
    for (auto _ : state) {
        right = right == 2500.0 ? 7500.0 : 2500.0;
        // Fresh vectors in each pass, so their allocation is part of the measured time.
        std::vector<uint32_t> starts;
        std::vector<uint32_t> ends;
        bool inRun = false;
        for (size_t i = 0; i < w.xs.size(); ++i) {
            // Both ends are included. With right at 2500 rows 100000 to 250000 match, and with
            // 7500 rows 100000 to 750000.
            const bool in = w.xs[i] >= 1000.0 && w.xs[i] <= right;
            if (in && !inRun)
                starts.push_back(static_cast<uint32_t>(i));
            // A run ends at the row before the first one outside, and i - 1 cannot wrap because
            // inRun is false at row 0. Runs are closed only by a later row outside the range; the
            // last time, 9999.99, lies beyond 7500, so each start gets its end.
            if (!in && inRun)
                ends.push_back(static_cast<uint32_t>(i - 1));
            inRun = in;
        }
        benchmark::DoNotOptimize(starts.data());
        benchmark::DoNotOptimize(ends.data());
    }
    state.SetItemsProcessed(state.iterations() * kRows);
}
BENCHMARK(BM_BareSelectionRuns)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
