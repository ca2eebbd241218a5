// An expose of the page view showing a page of 20 objects, one of them a graph of 1,000,000 points
// whose picture is current, against an expose of a plain drawing area of the same size that paints
// 20 ready images of the same sizes with bare cairo: what the page view and the page layer add to the
// pictures the objects keep. Needs a display (tools/bench.sh runs it under Xvfb).
#include "BenchSupport.h"

#include "Linux/gtk/LXMainWindow.h"
#include "Linux/gtk/LXPage.h"
#include "Linux/gtk/LXPageViews.h"
#include "core/GObjectTypes.h"
#include "core/GStdObject.h"
#include "data/GColumn.h"
#include "data/GDataSet.h"
#include "data/GDataWorld.h"
#include "page/GPage.h"
#include "page/graph/GUIGraphCartesian.h"
#include "page/shapes/GUIRect.h"

#include <benchmark/benchmark.h>
#include <gtkmm/drawingarea.h>
#include <gtkmm/main.h>
#include <gtkmm/window.h>

#include <cmath>
#include <memory>
#include <vector>

namespace {

constexpr int kObjects = 20;
constexpr int kGraphPoints = 1000000;
constexpr double kPageWidth = 10.0;
constexpr double kPageHeight = 8.0;

void Settle() {
    while (Gtk::Main::events_pending())
        Gtk::Main::iteration(false);
}

// The objects' rectangles: a grid of 5 by 4 on the page.
std::vector<GRect> ObjectRects() {
    std::vector<GRect> rects;
    for (int i = 0; i < kObjects; ++i) {
        const double left = 0.2 + (i % 5) * 1.9, top = 0.2 + (i / 5) * 1.9;
        rects.emplace_back(left, top, left + 1.6, top + 1.6);
    }
    return rects;
}

// The drawing area that paints the ready images with bare cairo.
class BareArea : public Gtk::DrawingArea {
public:
    std::vector<cairo_surface_t*> images;
    std::vector<GRect> places; // device pixels

protected:
    bool on_expose_event(GdkEventExpose*) override {
        cairo_t* cr = gdk_cairo_create(get_window()->gobj());
        cairo_set_source_rgb(cr, 1.0, 1.0, 1.0);
        cairo_paint(cr);
        for (size_t i = 0; i < images.size(); ++i) {
            cairo_set_source_surface(cr, images[i], places[i].left, places[i].top);
            cairo_paint(cr);
        }
        cairo_destroy(cr);
        return true;
    }
};

struct SViews {
    std::unique_ptr<LXMainWindow> window;
    std::unique_ptr<GStdObject> app;
    std::unique_ptr<GStdObject> document;
    GPage* page = nullptr;
    uint32_t yColumn = 0;
    LXPage* view = nullptr;
    Gtk::Window bareWindow;
    BareArea bare;
};

// A run of 1,000,000 rows: time and a sine of it.
void AddGraphData(SViews& views) {
    auto* data = new GDataWorld(views.app.get());
    views.app->InsertObject(data);
    GDataSet* run = data->CreateDataSet(L"Run 1");
    std::vector<double> time(kGraphPoints), position(kGraphPoints);
    for (int i = 0; i < kGraphPoints; ++i) {
        time[size_t(i)] = i * 0.001;
        position[size_t(i)] = std::sin(i * 0.0005);
    }
    auto addColumn = [run](const wchar_t* name, const std::vector<double>& values) {
        auto* column = new GColumn(run);
        column->SetName(name, false);
        run->InsertObject(column);
        column->SetNumbers(0, values.data(), values.size());
        return column;
    };
    addColumn(L"Time", time);
    views.yColumn = addColumn(L"Position", position)->GetID();
}

SViews& Views() {
    static SViews* views = [] {
        int argc = 0;
        char** argv = nullptr;
        static Gtk::Main kit(argc, argv);
        bench::ReadEnglishStringFiles({"EnglishStrings.txt", "LocalizableStrings.txt", "UserSettings.txt"});
        auto* made = new SViews;
        made->window = std::make_unique<LXMainWindow>();
        made->app = std::make_unique<GStdObject>(kTypeAppBrain, nullptr);
        made->document = std::make_unique<GStdObject>(kTypeDocument, made->app.get());
        made->page = new GPage(made->document.get());
        made->document->InsertObject(made->page);
        made->page->SetPageBounds(GRect(0.0, 0.0, kPageWidth, kPageHeight));
        AddGraphData(*made);
        for (const GRect& rect : ObjectRects()) {
            GUIObject* object = made->page->GetChildList().empty()
                                    ? static_cast<GUIObject*>(new GUIGraphCartesian(made->page))
                                    : new GUIRect(made->page);
            made->page->InsertObject(object);
            object->SetXBounds(rect);
        }
        // The first object is the graph of the run.
        static_cast<GUIGraphCartesian*>(made->page->GetChildList().front())->AddYColumn(made->yColumn, 0);
        made->view = made->window->GetPageViews().GetPageView(made->page);
        made->page->ShowPage();
        made->window->resize(820, 700);
        made->window->show();
        Settle();

        // The same number of pictures, of the sizes the objects' pictures have on the view.
        const GRect& bounds = made->view->GetBounds();
        const double xScale = bounds.GetWidth() / kPageWidth, yScale = bounds.GetHeight() / kPageHeight;
        for (const GRect& rect : ObjectRects()) {
            const GRect place(rect.left * xScale, rect.top * yScale, rect.right * xScale,
                              rect.bottom * yScale);
            cairo_surface_t* image = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, int(place.GetWidth()),
                                                                int(place.GetHeight()));
            cairo_t* cr = cairo_create(image);
            cairo_rectangle(cr, 1, 1, place.GetWidth() - 2, place.GetHeight() - 2);
            cairo_stroke(cr);
            cairo_destroy(cr);
            made->bare.images.push_back(image);
            made->bare.places.push_back(place);
        }
        made->bare.set_size_request(int(bounds.GetWidth()), int(bounds.GetHeight()));
        made->bareWindow.add(made->bare);
        made->bareWindow.show_all();
        Settle();
        return made;
    }();
    return *views;
}

void Expose(Gtk::Widget& widget) {
    widget.queue_draw();
    gdk_window_process_updates(widget.get_window()->gobj(), FALSE);
    gdk_flush();
}

void BM_PageViewExpose(benchmark::State& state) {
    SViews& views = Views();
    for (auto _ : state)
        Expose(*views.view);
    state.counters["objects"] = kObjects;
    state.counters["graph points"] = kGraphPoints;
    state.counters["width"] = views.view->GetBounds().GetWidth();
}
BENCHMARK(BM_PageViewExpose)->Unit(benchmark::kMicrosecond);

void BM_BareCairoExpose(benchmark::State& state) {
    SViews& views = Views();
    for (auto _ : state)
        Expose(views.bare);
    state.counters["images"] = double(views.bare.images.size());
}
BENCHMARK(BM_BareCairoExpose)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
