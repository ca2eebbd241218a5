// Meters given live values: 4 digital meters, 2 gauges, 2 thermometers and a constant on a page, each
// meter sent a new live reading (message 104) and the page drawn on a cairo image surface clipped to
// the area the readings invalidated (only what they made stale is drawn again; the rest is painted
// from its cached picture) - one tick of the 30 ms display update. And a gauge or thermometer redrawn
// after a new value (cached picture plus needle or liquid) against bare cairo painting an image of the
// same size onto the same surface.
#include "BenchSupport.h"

#include "Linux/gtk/LXCairoDrawingTarget.h"
#include "core/GObjectTypes.h"
#include "core/GStdObject.h"
#include "data/GCalcColumnSource.h"
#include "data/GColumn.h"
#include "data/GDataSet.h"
#include "data/GDataWorld.h"
#include "page/GPage.h"
#include "page/draw/GXDrawingContext.h"
#include "page/meters/GUIConstant.h"
#include "page/meters/GUIDigitalMeter.h"
#include "page/meters/GUIGauge.h"
#include "page/meters/GUIThermometer.h"

#include <benchmark/benchmark.h>
#include <cairo.h>

#include <memory>
#include <vector>

namespace {

constexpr int kWidth = 1000;
constexpr int kHeight = 700;
constexpr double kPixelsPerUnit = 100.0;

struct SMeterPage {
    SMeterPage() : app(kTypeAppBrain, nullptr), document(kTypeDocument, &app) {
        bench::ReadEnglishStringFiles({"EnglishStrings.txt", "LocalizableStrings.txt", "UserSettings.txt"});
        world = new GDataWorld(&app);
        app.InsertObject(world);
        GDataSet* set = world->CreateDataSet(L"Run 1");
        columns = bench::AddSensorColumns(set, 4, 10);
        page = new GPage(&document);
        document.InsertObject(page);
        page->SetPageBounds(GRect(0.0, 0.0, 10.0, 7.0));
        for (int i = 0; i < 4; ++i)
            Add(new GUIDigitalMeter(page), GRect(0.1 + 2.5 * i, 0.1, 2.5 * (i + 1), 1.1), i);
        for (int i = 0; i < 2; ++i)
            Add(new GUIGauge(page), GRect(0.1 + 3.8 * i, 1.3, 3.8 * (i + 1), 3.5), i);
        for (int i = 0; i < 2; ++i)
            Add(new GUIThermometer(page), GRect(7.8 + 1.1 * i, 1.3, 8.8 + 1.1 * i, 6.9), i + 2);
        auto* constant = new GUIConstant(page);
        page->InsertObject(constant);
        constant->SetXBounds(GRect(0.1, 3.7, 2.1, 4.5));

        surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, kWidth, kHeight);
        cr = cairo_create(surface);
        context.SetTarget(std::make_shared<LXCairoDrawingTarget>(cr));
        context.SetTransformation(GRect(0.0, 0.0, kWidth / kPixelsPerUnit, kHeight / kPixelsPerUnit),
                                  GRect(0.0, 0.0, kWidth, kHeight));
        page->DrawPage(context); // every cached picture made once
    }
    ~SMeterPage() {
        context.SetTarget(nullptr);
        cairo_destroy(cr);
        cairo_surface_destroy(surface);
    }
    void Add(GUIMeter* meter, const GRect& bounds, int column) {
        page->InsertObject(meter);
        meter->SetXBounds(bounds);
        meter->SetColumnID(columns[column]->GetID());
        meters.push_back(meter);
    }
    void Tick(int64_t n) {
        for (size_t i = 0; i < meters.size(); ++i) {
            SLiveValueInfo reading;
            reading.m_columnID = meters[i]->GetColumnID();
            reading.m_value = 20.0 + bench::Reading(static_cast<int>(i), n) * 3.0;
            meters[i]->Message(104, &reading);
        }
        // The page view's expose draws the whole page clipped to the invalidated area: here every
        // meter's bounds, as each new reading invalidates its meter.
        cairo_save(cr);
        for (GUIMeter* meter : meters) {
            const GRect b = meter->GetXBounds();
            cairo_rectangle(cr, b.left * kPixelsPerUnit, b.top * kPixelsPerUnit,
                            b.GetWidth() * kPixelsPerUnit, b.GetHeight() * kPixelsPerUnit);
        }
        cairo_clip(cr);
        page->DrawPage(context);
        cairo_restore(cr);
        cairo_surface_flush(surface);
    }

    GStdObject app;
    GStdObject document;
    GDataWorld* world = nullptr;
    std::vector<GColumn*> columns;
    GPage* page = nullptr;
    std::vector<GUIMeter*> meters;
    cairo_surface_t* surface = nullptr;
    cairo_t* cr = nullptr;
    GXDrawingContext context;
};

// One display update with every meter given a new value.
void BM_MeterPageTick(benchmark::State& state) {
    SMeterPage page;
    int64_t n = 0;
    for (auto _ : state)
        page.Tick(++n);
}
BENCHMARK(BM_MeterPageTick)->Iterations(1000)->Unit(benchmark::kMillisecond);

// One gauge (0) or thermometer (1) redrawn after a new value: its cached picture and its live part.
void BM_ScaleMeterRedraw(benchmark::State& state) {
    SMeterPage page;
    GUIMeter* meter = page.meters[state.range(0) == 0 ? 4 : 6];
    int64_t n = 0;
    for (auto _ : state) {
        meter->SetValue(20.0 + bench::Reading(0, ++n) * 3.0);
        meter->XDraw(page.context);
    }
}
BENCHMARK(BM_ScaleMeterRedraw)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// Bare cairo: an image of the meter's size painted at its place.
void BM_BareCairoPaint(benchmark::State& state) {
    SMeterPage page;
    const GRect b = page.meters[state.range(0) == 0 ? 4 : 6]->GetXBounds();
    const int w = static_cast<int>(b.GetWidth() * kPixelsPerUnit);
    const int h = static_cast<int>(b.GetHeight() * kPixelsPerUnit);
    cairo_surface_t* image = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
    {
        // An opaque picture: a clear one would be skipped by cairo.
        cairo_t* fill = cairo_create(image);
        cairo_set_source_rgb(fill, 0.85, 0.85, 0.85);
        cairo_paint(fill);
        cairo_destroy(fill);
    }
    for (auto _ : state) {
        cairo_save(page.cr);
        cairo_set_source_surface(page.cr, image, b.left * kPixelsPerUnit, b.top * kPixelsPerUnit);
        cairo_rectangle(page.cr, b.left * kPixelsPerUnit, b.top * kPixelsPerUnit, w, h);
        cairo_fill(page.cr);
        cairo_restore(page.cr);
        cairo_surface_flush(page.surface);
    }
    cairo_surface_destroy(image);
}
BENCHMARK(BM_BareCairoPaint)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
