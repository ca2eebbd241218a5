// Binned graphs on a cairo image surface: an FFT graph of a 1,048,576-row column recomputed and drawn,
// against the amplitude spectrum alone plus a bare cairo loop filling the same bars; a histogram graph
// of 1,000,000 values recomputed and drawn, against the histogram built-in alone plus the same loop.
// With DP_BENCH_PNG naming a folder, each graph's last picture is written there to be looked at.
#include "BenchSupport.h"

#include "Linux/gtk/LXCairoDrawingTarget.h"
#include "core/GMessenger.h"
#include "core/GObjectTypes.h"
#include "core/GStdObject.h"
#include "data/GColumn.h"
#include "data/GDataSet.h"
#include "data/GDataWorld.h"
#include "data/GNumericalMethods.h"
#include "data/GSourceServer.h"
#include "page/GPage.h"
#include "page/draw/GXDrawingContext.h"
#include "page/graph/GUIGraphFFT.h"
#include "page/graph/GUIGraphHistogram.h"

#include <benchmark/benchmark.h>
#include <cairo.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int64_t kFFTRows = 1 << 20;
constexpr int64_t kHistogramRows = 1000000;
constexpr int kWidth = 800;
constexpr int kHeight = 600;
// The 8 by 6 page at 100 pixels a unit exactly fills the 800 by 600 surface. Change the page
// bounds, the surface size or this scale together.
constexpr double kPixelsPerUnit = 100.0;

struct SBinnedWorld {
    SBinnedWorld() : app(kTypeAppBrain, nullptr), document(kTypeDocument, &app) {
        bench::ReadEnglishStringFiles({"EnglishStrings.txt", "LocalizableStrings.txt", "UserSettings.txt"});
        world = new GDataWorld(&app);
        app.InsertObject(world);
        app.InsertObject(new GSourceServer(&app));
        GDataSet* set = world->CreateDataSet(L"Run 1");
        set->m_bLatest = true;
        time = AddColumn(set, L"Time", L"s");
        signal = AddColumn(set, L"Signal", L"V");
        std::vector<double> ts;
        std::vector<double> ys;
        for (int64_t i = 0; i < kFFTRows; ++i) {
            // Evenly spaced times, 0.001 apart: the last row, 1,048,575, is at 1048.575.
            ts.push_back(static_cast<double>(i) * 0.001);
            ys.push_back(bench::Reading(0, i));
        }
        time->SetValues(ts, 0, kFFTRows - 1);
        signal->SetValues(ys, 0, kFFTRows - 1);
        GDataSet* other = world->CreateDataSet(L"Heights");
        heights = AddColumn(other, L"Height", L"cm");
        std::vector<double> hs;
        for (int64_t i = 0; i < kHistogramRows; ++i)
            hs.push_back(bench::Reading(1, i) * 100.0);
        heights->SetValues(hs, 0, kHistogramRows - 1);

        page = new GPage(&document);
        document.InsertObject(page);
        page->SetPageBounds(GRect(0.0, 0.0, 8.0, 6.0));
        surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, kWidth, kHeight);
        cr = cairo_create(surface);
        context.SetTarget(std::make_shared<LXCairoDrawingTarget>(cr));
        // Maps page units to pixels with the same factor Bars uses, which is what puts the bare
        // loop's rectangles where the graph draws its own. It has to be set before Place, which
        // lays the graphs out with this context.
        context.SetTransformation(GRect(0.0, 0.0, kWidth / kPixelsPerUnit, kHeight / kPixelsPerUnit),
                                  GRect(0.0, 0.0, kWidth, kHeight));
        fft = Place(new GUIGraphFFT(page));
        histogram = Place(new GUIGraphHistogram(page));
        // The histogram is pointed at the heights column by ID; the FFT graph is given no inputs
        // here.
        histogram->ReplaceSourceInputs({heights->GetID()});
        // The same two values are passed to the bare histogram call in
        // BM_HistogramBuiltInAndBareBars. Change both together, or the two benchmarks bin the data
        // differently.
        histogram->SetBins(1.0, 0.0);
    }
    // Goes from user to used: the context lets go of its target, which was made on cr, then cr is
    // destroyed, then the surface it draws on.
    ~SBinnedWorld() {
        context.SetTarget(nullptr);
        cairo_destroy(cr);
        cairo_surface_destroy(surface);
    }
    GColumn* AddColumn(GDataSet* set, const std::wstring& name, const std::wstring& units) {
        auto* column = new GColumn(set);
        column->SetName(name, false);
        column->SetUnits(units);
        set->InsertObject(column);
        return column;
    }
    // The order matters: the graph joins the page and gets its bounds, then the pending messages
    // are delivered, and only then are its areas laid out, so the layout comes after whatever
    // those messages change.
    template <class T> T* Place(T* graph) {
        page->InsertObject(graph);
        graph->SetXBounds(GRect(0.0, 0.0, 8.0, 6.0));
        graph->Message(258, nullptr);
        DeliverAllPendingMessages();
        graph->ResizeElementAreas(context);
        return graph;
    }
    void Clear() {
        // Save and restore keep the white source colour from leaking into the next drawing, as the
        // graphs and the bare loop share this cairo context.
        cairo_save(cr);
        cairo_set_source_rgb(cr, 1.0, 1.0, 1.0);
        cairo_paint(cr);
        cairo_restore(cr);
    }
    // The graph's bars, one rectangle a pair of output rows, where the graph puts them, in pixels.
    std::vector<GRect> Bars(GUIGraphWithBins& graph) {
        std::vector<GRect> bars;
        // Output 0 holds the bin centres and output 1 the bar heights; at() throws if the graph
        // has fewer than two outputs.
        const std::vector<uint32_t> outputs = graph.GetSourceOutputIDs();
        auto* x = dynamic_cast<GColumn*>(GetObjectByID(outputs.at(0)));
        auto* y = dynamic_cast<GColumn*>(GetObjectByID(outputs.at(1)));
        // The x values are centres, so a bar reaches half a bin to each side: with a bin size of
        // 1, a centre of 5 gives a bar from 4.5 to 5.5.
        const double half = graph.GetBinSize() / 2.0;
        for (uint32_t row = 0; row < y->GetNumRows(); ++row) {
            double xv = 0.0;
            double yv = 0.0;
            // A row lacking either value gets no bar, so there can be fewer bars than rows.
            if (!x->GetValue(row, xv, true) || !y->GetValue(row, yv, true))
                continue;
            // Two opposite corners: the left edge at the bar's value and the right edge at zero.
            // Both come back in page units, so a page x of 2.5 becomes pixel 250.
            const GRealPoint a = graph.DataPointToPagePoint(GRealPoint(xv - half, yv), false);
            const GRealPoint b = graph.DataPointToPagePoint(GRealPoint(xv + half, 0.0), false);
            bars.emplace_back(a.x * kPixelsPerUnit, a.y * kPixelsPerUnit, b.x * kPixelsPerUnit,
                              b.y * kPixelsPerUnit);
        }
        return bars;
    }
    void FillBars(const std::vector<GRect>& bars) {
        cairo_save(cr);
        cairo_set_source_rgb(cr, 0.0, 0.0, 1.0);
        // All rectangles go into one path and are filled by one call, which keeps this floor low.
        for (const GRect& bar : bars)
            cairo_rectangle(cr, bar.left, bar.top, bar.right - bar.left, bar.bottom - bar.top);
        cairo_fill(cr);
        cairo_restore(cr);
        cairo_surface_flush(surface);
    }

    GStdObject app;
    GStdObject document;
    GDataWorld* world = nullptr;
    GColumn* time = nullptr;
    GColumn* signal = nullptr;
    GColumn* heights = nullptr;
    GPage* page = nullptr;
    GUIGraphFFT* fft = nullptr;
    GUIGraphHistogram* histogram = nullptr;
    cairo_surface_t* surface = nullptr;
    cairo_t* cr = nullptr;
    GXDrawingContext context;
};

// Made on first use and kept for the whole run. Callers fetch it before their loops, so building
// the columns and graphs is never timed.
SBinnedWorld& World() {
    static SBinnedWorld* world = new SBinnedWorld;
    return *world;
}

// The timed pass is the whole chain: clear, recompute, draw, flush. The bare benchmarks clear and
// flush as well, so those costs are on both sides of the comparison.
void RecomputeAndDraw(benchmark::State& state, GUIGraphWithBins& graph, int64_t rows, const char* picture) {
    SBinnedWorld& w = World();
    for (auto _ : state) {
        w.Clear();
        // The source computes again, then has the graph autoscale and redraw.
        SendMessageToID(static_cast<uint32_t>(graph.mSourceID), 489, nullptr);
        // The cache is dropped on every pass so that drawing can't reuse traces kept from the pass
        // before.
        graph.ResetTraceCache();
        graph.XDrawSelf(w.context);
        cairo_surface_flush(w.surface);
    }
    // Items are input rows, not bars, so the rate can be compared with the bare benchmark over the
    // same column.
    state.SetItemsProcessed(state.iterations() * rows);
    // After the loop, so writing the picture isn't timed. If the library runs the function several
    // times, the later picture replaces the earlier one.
    if (const char* folder = std::getenv("DP_BENCH_PNG"))
        cairo_surface_write_to_png(w.surface, (std::string(folder) + "/" + picture).c_str());
}

void BM_FFTGraphRecomputeAndDraw(benchmark::State& state) {
    RecomputeAndDraw(state, *World().fft, kFFTRows, "fft_graph.png");
}
BENCHMARK(BM_FFTGraphRecomputeAndDraw)->Unit(benchmark::kMillisecond);

void BM_AmplitudeSpectrumAndBareBars(benchmark::State& state) {
    SBinnedWorld& w = World();
    const std::vector<double> times = w.time->GetValidValues();
    const std::vector<double> values = w.signal->GetValidValues();
    // The bars are taken from the graph's own output before timing starts. The loop therefore
    // times computing a spectrum and filling ready-made rectangles, not turning that spectrum into
    // bars.
    const std::vector<GRect> bars = w.Bars(*w.fft);
    for (auto _ : state) {
        w.Clear();
        // Uses the graph's own FFT options, so both benchmarks compute under the same settings.
        const auto spectrum = GetAmplitudeSpectrum(times, values, w.fft->GetFFTOptions());
        benchmark::DoNotOptimize(spectrum.second.data());
        w.FillBars(bars);
    }
    state.SetItemsProcessed(state.iterations() * kFFTRows);
}
BENCHMARK(BM_AmplitudeSpectrumAndBareBars)->Unit(benchmark::kMillisecond);

void BM_HistogramGraphRecomputeAndDraw(benchmark::State& state) {
    RecomputeAndDraw(state, *World().histogram, kHistogramRows, "histogram_graph.png");
}
BENCHMARK(BM_HistogramGraphRecomputeAndDraw)->Unit(benchmark::kMillisecond);

void BM_HistogramBuiltInAndBareBars(benchmark::State& state) {
    SBinnedWorld& w = World();
    const std::vector<double> values = w.heights->GetValidValues();
    const std::vector<GRect> bars = w.Bars(*w.histogram);
    for (auto _ : state) {
        w.Clear();
        // New vectors on each pass, so the built-in never finds results or capacity left from the
        // last one, and their allocation counts in the time.
        std::vector<double> centres;
        std::vector<double> counts;
        histogram(1.0, 0.0, values, centres, counts);
        benchmark::DoNotOptimize(counts.data());
        w.FillBars(bars);
    }
    state.SetItemsProcessed(state.iterations() * kHistogramRows);
}
BENCHMARK(BM_HistogramBuiltInAndBareBars)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
