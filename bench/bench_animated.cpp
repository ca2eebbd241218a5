// An animated display with trace and footprints (every tenth row, the point and one vector each) over
// 100,000 rows, redrawn on a cairo image surface, against a bare cairo loop stroking a polyline through
// the same mapped points on the same surface.
#include "BenchCairo.h"
#include "BenchSupport.h"

#include "Linux/gtk/LXCairoDrawingTarget.h"
#include "core/GObjectTypes.h"
#include "core/GStdObject.h"
#include "data/GColumn.h"
#include "data/GDataSet.h"
#include "data/GDataWorld.h"
#include "page/GPage.h"
#include "page/draw/GXDrawingContext.h"
#include "page/meters/GUIAnimatedMeter.h"

#include <benchmark/benchmark.h>
#include <cairo.h>

#include <memory>
#include <vector>

namespace {

// Both benchmarks share the one SAnimatedWorld that World() builds on first use: a canvas, two
// data columns, and a page with the display set up over them. One times the display's XDrawSelf;
// the other takes the point positions from the display's MapPoint before its timed loop, so that
// only the cairo drawing is measured. Each iteration of either clears and flushes the same
// surface, so that cost is common to both, and the rates count rows.
constexpr int64_t kRows = 100000;
constexpr int kWidth = 600;
constexpr int kHeight = 600;
// 600 pixels at 100 per unit make 6 units each way, the size given below to both the page and the
// display, so the drawing fills the image.
constexpr double kPixelsPerUnit = 100.0;

struct SAnimatedWorld : bench::SCairoCanvas {
    SAnimatedWorld()
        : SCairoCanvas(kWidth, kHeight, kPixelsPerUnit), app(kTypeAppBrain, nullptr),
          document(kTypeDocument, &app) {
        bench::ReadEnglishStringFiles({"EnglishStrings.txt", "LocalizableStrings.txt", "UserSettings.txt"});
        world = new GDataWorld(&app);
        app.InsertObject(world);
        GDataSet* set = world->CreateDataSet(L"Run 1");
        x = new GColumn(set);
        x->SetName(L"X", false);
        y = new GColumn(set);
        y->SetName(L"Y", false);
        std::vector<double> xs;
        std::vector<double> ys;
        for (int64_t i = 0; i < kRows; ++i) {
            // x swings between -40 and 40 and covers 50 radians over the run, about 8 full turns.
            // y swings about as far at twice the rate, so the trace crosses the plot many times.
            xs.push_back(40.0 * std::cos(static_cast<double>(i) * 0.0005));
            ys.push_back(4.0 * bench::Reading(0, i));
        }
        x->SetValues(xs, 0, kRows - 1);
        y->SetValues(ys, 0, kRows - 1);
        set->InsertObject(x);
        set->InsertObject(y);
        page = new GPage(&document);
        document.InsertObject(page);
        page->SetPageBounds(GRect(0.0, 0.0, 6.0, 6.0));
        display = new GUIAnimatedMeter(page);
        page->InsertObject(display);
        display->SetXBounds(GRect(0.0, 0.0, 6.0, 6.0));
        SGUIAnimatedMeterDlgOptions options = display->GetSGUIAnimatedMeterDlgOptions();
        options.m_point.m_fixedX = options.m_point.m_fixedY = false;
        options.m_point.m_xComponentID = static_cast<int32_t>(x->GetID());
        options.m_point.m_yComponentID = static_cast<int32_t>(y->GetID());
        options.m_vectors[0].m_vectorDefined = true;
        options.m_vectors[0].m_fixedXValue = 5.0;
        options.m_vectors[0].m_fixedYValue = 5.0;
        options.m_bTrace = options.m_bShowFootprints = true;
        // With 100,000 rows an interval of 10 makes 10,000 footprints.
        options.m_footprintInterval = 10;
        display->SetSGUIAnimatedMeterDlgOptions(options);

        // The mapping follows the layout of the areas. BM_BareCairoPolyline calls MapPoint without
        // drawing the display first, so it depends on both calls when it is run alone.
        display->ResizeElementAreas(context);
        display->ComputeMapping();
    }
    // Members are built in the order they are declared: app must stay ahead of document, which
    // takes it as parent.
    GStdObject app;
    GStdObject document;
    GDataWorld* world = nullptr;
    GColumn* x = nullptr;
    GColumn* y = nullptr;
    GPage* page = nullptr;
    GUIAnimatedMeter* display = nullptr;
};

SAnimatedWorld& World() {
    // Held by a pointer that is not deleted, so no destructor of the world or its canvas runs at
    // program end.
    static SAnimatedWorld* world = new SAnimatedWorld;
    return *world;
}

void BM_AnimatedDisplayRedraw(benchmark::State& state) {
    SAnimatedWorld& w = World();
    for (auto _ : state) {
        w.Clear();
        w.display->XDrawSelf(w.context);
        // Flushing inside the loop makes cairo finish any pending drawing within the measured
        // time.
        cairo_surface_flush(w.surface);
    }
    state.SetItemsProcessed(state.iterations() * kRows);
}
BENCHMARK(BM_AnimatedDisplayRedraw)->Unit(benchmark::kMillisecond);

void BM_BareCairoPolyline(benchmark::State& state) {
    SAnimatedWorld& w = World();
    // The same points where the display puts them, in device pixels.
    std::vector<double> px;
    std::vector<double> py;
    for (int64_t i = 0; i < kRows; ++i) {
        double xv = 0.0, yv = 0.0;
        w.x->GetValue(static_cast<uint32_t>(i), xv, true);
        w.y->GetValue(static_cast<uint32_t>(i), yv, true);
        const GRealPoint p = w.display->MapPoint(xv, yv);
        // This loop draws straight on cr in pixels, so page units are scaled by hand: 2.5 units
        // become 250 pixels.
        px.push_back(p.x * kPixelsPerUnit);
        py.push_back(p.y * kPixelsPerUnit);
    }
    for (auto _ : state) {
        w.Clear();
        cairo_save(w.cr);
        cairo_set_source_rgb(w.cr, 0.0, 0.0, 0.0);
        cairo_set_line_width(w.cr, 1.0);
        cairo_move_to(w.cr, px[0], py[0]);
        for (size_t i = 1; i < px.size(); ++i)
            cairo_line_to(w.cr, px[i], py[i]);
        // The whole path of 100,000 points is stroked in one call.
        cairo_stroke(w.cr);
        cairo_restore(w.cr);
        cairo_surface_flush(w.surface);
    }
    state.SetItemsProcessed(state.iterations() * kRows);
}
BENCHMARK(BM_BareCairoPolyline)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
