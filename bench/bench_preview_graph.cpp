// A dialog's preview graph of a 1,000,000-point run: the preview widget's expose, which lays out and
// draws the whole graph on its own window, against the same preview graph laid out and drawn on a
// cairo image of the widget's size. Each is timed both with the graph's converted trace kept (a
// redraw) and with it dropped before every draw (all points converted). The expose of a plain drawing
// area of the same size that only paints itself white shows what any expose costs on the display.
// Needs a display (tools/bench.sh runs it under Xvfb).
#include "BenchCairo.h"
#include "BenchSupport.h"

#include "Linux/gtk/LXWidgetGraph.h"
#include "core/GObjectTypes.h"
#include "core/GStdObject.h"
#include "data/GColumn.h"
#include "data/GDataSet.h"
#include "data/GDataWorld.h"
#include "page/GPage.h"
#include "page/GTemporaryObjects.h"
#include "page/graph/GUIGraph2D.h"
#include "page/graph/GUIGraphCartesian.h"

#include <benchmark/benchmark.h>
#include <cairo.h>
#include <gdk/gdk.h>
#include <gtkmm/drawingarea.h>
#include <gtkmm/main.h>
#include <gtkmm/window.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <vector>

namespace {

constexpr int64_t kRows = 1000000;
constexpr int kWidth = 600;
constexpr int kHeight = 400;
constexpr double kPixelsPerUnit = 72.0; // the preview widget's scale

void Settle() {
    while (Gtk::Main::events_pending())
        Gtk::Main::iteration(false);
}

// A drawing area that only paints itself white.
class WhiteArea : public Gtk::DrawingArea {
protected:
    bool on_expose_event(GdkEventExpose*) override {
        cairo_t* cr = gdk_cairo_create(get_window()->gobj());
        cairo_set_source_rgb(cr, 1.0, 1.0, 1.0);
        cairo_paint(cr);
        cairo_destroy(cr);
        return true;
    }
};

struct SPreviewWorld {
    SPreviewWorld() : canvas(kWidth, kHeight, kPixelsPerUnit) {
        bench::ReadEnglishStringFiles({"EnglishStrings.txt", "LocalizableStrings.txt", "UserSettings.txt"});
        app = std::make_unique<GStdObject>(kTypeAppBrain, nullptr);
        auto* world = new GDataWorld(app.get());
        app->InsertObject(world);
        auto* holder = new GTemporaryObjects(app.get());
        app->InsertObject(holder);
        document = new GStdObject(kTypeDocument, app.get());
        app->InsertObject(document);
        GDataSet* set = world->CreateDataSet(L"Run 1");
        std::vector<double> xs(kRows);
        std::vector<double> ys(kRows);
        for (int64_t i = 0; i < kRows; ++i) {
            xs[size_t(i)] = static_cast<double>(i) * 0.01;
            ys[size_t(i)] = bench::Reading(0, i);
        }
        auto* x = new GColumn(set);
        x->SetName(L"Time", false);
        x->SetValues(xs, 0, kRows - 1);
        set->InsertObject(x);
        auto* y = new GColumn(set);
        y->SetName(L"Reading", false);
        y->SetValues(ys, 0, kRows - 1);
        set->InsertObject(y);
        auto* page = new GPage(document);
        document->InsertObject(page);
        page->SetPageBounds(GRect(0.0, 0.0, 10.0, 8.0));
        auto* graph = new GUIGraphCartesian(page);
        page->InsertObject(graph);
        graph->SetXBounds(GRect(0.0, 0.0, 8.0, 6.0));
        graph->SetXColumn(x->GetID(), true);
        graph->AddYColumn(y->GetID(), 0);
        graph->Autoscale(6);

        widget = std::make_unique<LXWidgetGraph>();
        widget->set_size_request(kWidth, kHeight);
        window.add(*widget);
        preview = widget->CreateGraph(nullptr, graph->GetID(), y->GetID(), false);
        window.show_all();
        white.set_size_request(kWidth, kHeight);
        whiteWindow.add(white);
        whiteWindow.show_all();
        Settle();
    }

    std::unique_ptr<GStdObject> app;
    GStdObject* document = nullptr;
    Gtk::Window window;
    std::unique_ptr<LXWidgetGraph> widget;
    GUIGraph2D* preview = nullptr;
    bench::SCairoCanvas canvas;
    Gtk::Window whiteWindow;
    WhiteArea white;
};

SPreviewWorld& World() {
    static SPreviewWorld* world = [] {
        int argc = 0;
        char** argv = nullptr;
        static Gtk::Main kit(argc, argv);
        auto* made = new SPreviewWorld;
        if (made->preview == nullptr) {
            std::fprintf(stderr, "the preview graph was not made\n");
            std::exit(1);
        }
        return made;
    }();
    return *world;
}

// The widget's expose, drawn and delivered to the display before the time is taken.
void Expose(Gtk::Widget& widget) {
    widget.queue_draw();
    gdk_window_process_updates(widget.get_window()->gobj(), FALSE);
    gdk_display_sync(gdk_display_get_default());
}

void ExposeWidget(SPreviewWorld& w) {
    Expose(*w.widget);
}

// The same graph as the widget draws it, on the image.
void DrawOffscreen(SPreviewWorld& w) {
    w.canvas.Clear();
    w.preview->ResizeElementAreas(w.canvas.context);
    w.preview->XDraw(w.canvas.context);
    cairo_surface_flush(w.canvas.surface);
}

void BM_PreviewWidgetExpose(benchmark::State& state) {
    SPreviewWorld& w = World();
    ExposeWidget(w);
    for (auto _ : state)
        ExposeWidget(w);
    state.SetItemsProcessed(state.iterations() * kRows);
}
BENCHMARK(BM_PreviewWidgetExpose)->Unit(benchmark::kMillisecond);

void BM_PreviewOffscreenDraw(benchmark::State& state) {
    SPreviewWorld& w = World();
    DrawOffscreen(w);
    for (auto _ : state)
        DrawOffscreen(w);
    state.SetItemsProcessed(state.iterations() * kRows);
}
BENCHMARK(BM_PreviewOffscreenDraw)->Unit(benchmark::kMillisecond);

void BM_PreviewWidgetExposeUncached(benchmark::State& state) {
    SPreviewWorld& w = World();
    for (auto _ : state) {
        w.preview->ResetTraceCache();
        ExposeWidget(w);
    }
    state.SetItemsProcessed(state.iterations() * kRows);
}
BENCHMARK(BM_PreviewWidgetExposeUncached)->Unit(benchmark::kMillisecond);

void BM_PreviewOffscreenDrawUncached(benchmark::State& state) {
    SPreviewWorld& w = World();
    for (auto _ : state) {
        w.preview->ResetTraceCache();
        DrawOffscreen(w);
    }
    state.SetItemsProcessed(state.iterations() * kRows);
}
BENCHMARK(BM_PreviewOffscreenDrawUncached)->Unit(benchmark::kMillisecond);

void BM_PlainAreaExpose(benchmark::State& state) {
    SPreviewWorld& w = World();
    for (auto _ : state)
        Expose(w.white);
}
BENCHMARK(BM_PlainAreaExpose)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
