// A live collection as a person watches it: the stand-in measuring device at 4 channels x 20,000
// samples/s for 60 s on the real clock, in the application, with a page of a graph (the four channels
// against time), a table of the run and a digital meter on the first channel. Every 30 ms the display
// tick runs as the program's timer runs it (the brain's tick message and the messages it leaves), the
// page's redraw queue is flushed and the page is drawn, as its view's expose draws it, into a
// 1,280 x 900 cairo image clipped to the rectangles the tick invalidated. Every tick's time, drawing
// included: its mean, median, 99th percentile and worst, and the mean of the first and of the last
// second, and how many ticks drew the graph's picture anew or only a strip of it (DP_BENCH_LIVE_SECONDS
// sets the run's length, DP_BENCH_PNG writes the last frame, DP_BENCH_LIVE_SLOW lists ticks over 12 ms).
#include "BenchAppFolder.h"
#include "BenchCairo.h"
#include "QuinIOTestFamily.h"

#include "app/GApplicationBrain.h"
#include "app/GDocument.h"
#include "collect/brain/GKDXBrain.h"
#include "collect/brain/GKDXBrainMessages.h"
#include "collect/sensors/GKDXSensor.h"
#include "collect/sensors/GKDXSensorMap.h"
#include "collect/settings/GCollectionRecord.h"
#include "core/GMessenger.h"
#include "core/GObjectTypes.h"
#include "core/OSServices.h"
#include "data/GColumn.h"
#include "data/GDataSet.h"
#include "devices/standin/QuinIO.h"
#include "page/GPage.h"
#include "page/GPageMessages.h"
#include "page/GPageObjectFactory.h"
#include "page/GPageRedrawQueue.h"
#include "page/GPageViewHost.h"
#include "page/graph/GUIGraph2D.h"
#include "page/meters/GUIDigitalMeter.h"
#include "page/table/GUITable.h"

#include <benchmark/benchmark.h>
#include <cairo.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kWindowWidth = 1280;
constexpr int kWindowHeight = 900;
constexpr int32_t kChannels = 4;
constexpr double kDeltaT = 1.0 / 20000.0;
constexpr auto kTickPeriod = std::chrono::milliseconds(30);

// The run's length in seconds: 60 unless DP_BENCH_LIVE_SECONDS asks for 2 to 600.
int RunSeconds() {
    const char* asked = std::getenv("DP_BENCH_LIVE_SECONDS");
    const int seconds = asked != nullptr ? std::atoi(asked) : 60;
    return seconds >= 2 && seconds <= 600 ? seconds : 60;
}

// A reading of channel c at row r: a slow wave of its own with noise of a few per cent (the noise is
// what makes a thinned line work: every pixel column has its own low and high).
double Signal(int64_t row, int32_t channel) {
    const double t = static_cast<double>(row) * kDeltaT;
    uint64_t h = static_cast<uint64_t>(row) * 0x9E3779B97F4A7C15ULL + static_cast<uint64_t>(channel);
    h ^= h >> 29;
    h *= 0xBF58476D1CE4E5B9ULL;
    h ^= h >> 32;
    const double noise = static_cast<double>(h % 10000) / 10000.0 - 0.5;
    return 20.0 + 5.0 * channel + 3.0 * std::sin(t * (0.5 + 0.25 * channel)) + 0.2 * noise;
}

// The page's view: one window of 1,280 x 900 pixels; the rectangles a flush hands it are kept for
// the next expose.
class SBenchPageViews : public GPageViewHost {
public:
    SBenchPageViews() : fPrevious(SetPageViewHost(this)) {}
    ~SBenchPageViews() override { SetPageViewHost(fPrevious); }
    SBenchPageViews(const SBenchPageViews&) = delete;
    SBenchPageViews& operator=(const SBenchPageViews&) = delete;

    void CreatePageView(GPage&) override {}
    void DestroyPageView(GPage&) override {}
    void ShowPageView(GPage&) override {}
    void HidePageView(GPage&) override {}
    void InvalidatePageView(GPage&) override { fWhole = true; }
    GRect GetPageViewRect(const GPage&) const override {
        return GRect(0.0, 0.0, kWindowWidth, kWindowHeight);
    }
    void ShowPageViewToolTip(GPage&, const std::wstring&) override {}
    void HidePageViewToolTip(GPage&) override {}
    void SetCursorType(uint32_t) override {}
    void FocusPageView() override {}
    SPlatformMenu* GetRMBMenu(const std::wstring&) override { return nullptr; }
    bool InvalidatePageViewRects(GPage&, const std::vector<SDeviceRect>& rects) override {
        fRects.insert(fRects.end(), rects.begin(), rects.end());
        return true;
    }

    std::vector<SDeviceRect> fRects;
    bool fWhole = false;

private:
    GPageViewHost* fPrevious;
};

// The application with the stand-in device, its four sensors and the page of the run.
struct SLiveWindow {
    SLiveWindow() {
        bench::SetUpAppFolderAndStringsOnce();
        SetMessageBoxResponder([](const SMessageBoxRequest&) { return 0; });
        QuinIOStandIn_Reset();
        app = new GApplicationBrain;
        DeliverAllPendingMessages();
        brain = app->GetKDXBrainObject();
        InitMap();
        // The latest run's time column, as the program's new document has it.
        if (GDataSet* latest = brain->FindOrCreateLatestDataSet();
            latest != nullptr && latest->GetTimeColumnID() == 0) {
            GColumn* time = latest->AddNewColumn(L"Time", L"t", L"s", false, true);
            time->m_matchTag = L"Time";
            time->m_bUserCreated = false;
        }
        QuinIOStandIn_AddMeasuringDevice("live", kChannels, Signal);
        QuinIOStandIn_SetTiming("live", kQuinIOStandInClock);
        AddQuinIOTestSource(*brain, "live", kChannels, &sensors);
        DeliverAllPendingMessages();

        page = app->GetDocument()->GetCurrentPage();
        page->SetPageBounds(GRect(0.0, 0.0, kWindowWidth / 72.0, kWindowHeight / 72.0));
        GDataSet* latest = brain->FindOrCreateLatestDataSet();
        std::vector<uint32_t> ids;
        if (latest != nullptr) {
            ids.push_back(latest->GetTimeColumnID());
            for (const GKDXSensor* sensor : sensors)
                if (!sensor->GetColumnIDs().empty())
                    ids.push_back(sensor->GetColumnIDs().front());
        }
        graph = dynamic_cast<GUIGraph2D*>(CreateObjectOfType(kTypePageGraphCartesian, page));
        page->InsertObject(graph);
        graph->SetXBounds(GRect(0.25, 0.25, 11.0, 12.25));
        table = new GUITable(page);
        page->InsertObject(table);
        table->SetXBounds(GRect(11.25, 2.0, 17.5, 12.25));
        meter = new GUIDigitalMeter(page);
        page->InsertObject(meter);
        meter->SetXBounds(GRect(11.25, 0.25, 17.5, 1.75));
        if (ids.size() == static_cast<size_t>(kChannels) + 1) {
            graph->SetXColumn(ids[0], true);
            for (size_t k = 1; k < ids.size(); ++k)
                graph->AddYColumn(ids[k], 0);
            table->SetColumnList(ids, true);
            meter->SetColumnID(ids[1]);
        }
        columns = ids;
        DeliverAllPendingMessages();
        Expose(true);
    }
    ~SLiveWindow() {
        if (brain->IsCollecting())
            brain->StopCollection();
        DeliverAllPendingMessages();
    }

    // The page's flush and the view's expose of what it was handed (the whole view when asked).
    void Expose(bool whole) {
        page->Message(kMsgPageRedrawTimer, nullptr);
        cairo_save(canvas.cr);
        if (!whole && !views.fWhole) {
            for (const SDeviceRect& r : views.fRects)
                cairo_rectangle(canvas.cr, r.x, r.y, r.width, r.height);
            cairo_clip(canvas.cr);
        }
        const bool any = whole || views.fWhole || !views.fRects.empty();
        views.fRects.clear();
        views.fWhole = false;
        if (any) {
            GXDrawingContext& context = page->GetDrawingContext();
            context.SetTransformation(page->GetPageBounds(), GRect(0.0, 0.0, kWindowWidth, kWindowHeight));
            context.SetTarget(std::make_shared<LXCairoDrawingTarget>(canvas.cr));
            context.SetElementOrigin(GRealPoint(0.0, 0.0));
            context.SetOutputResolution(72);
            context.SetOnScreen(true);
            context.SetUpdateRect(GRect());
            page->DrawPage(context);
            context.SetTarget(nullptr);
            page->SetLastDrawTime(GPageRedrawQueue::Now());
        }
        cairo_restore(canvas.cr);
        cairo_surface_flush(canvas.surface);
    }

    // One 30 ms tick: the timer's message to the brain, the messages it leaves, the page drawn.
    double Tick() {
        const auto start = Clock::now();
        brain->Message(kMsgKDXCollectionDisplayTick, nullptr);
        DeliverAllPendingMessages();
        if (graph->IsCachedBitmapStale())
            ++wholeGraphDraws;
        else if (!graph->GetStaleCachedArea().IsEmpty())
            ++graphAreaDraws;
        Expose(false);
        return std::chrono::duration<double>(Clock::now() - start).count();
    }

    size_t RowsOf(size_t k) const {
        GDataSet* latest = brain->FindOrCreateLatestDataSet();
        const GColumn* column =
            latest != nullptr && k < columns.size() ? latest->GetColumn(columns[k]) : nullptr;
        return column != nullptr ? column->GetNumRows() : 0;
    }

    SBenchPageViews views; // before the application: its pages get views
    bench::SCairoCanvas canvas{kWindowWidth, kWindowHeight, 72.0};
    GApplicationBrain* app = nullptr;
    GKDXBrain* brain = nullptr;
    std::vector<GKDXSensor*> sensors;
    std::vector<uint32_t> columns;
    GPage* page = nullptr;
    GUIGraph2D* graph = nullptr;
    GUITable* table = nullptr;
    GUIDigitalMeter* meter = nullptr;
    int64_t wholeGraphDraws = 0; // ticks that drew the graph's picture anew
    int64_t graphAreaDraws = 0;  // and those that drew only a strip of it again
};

double Mean(const std::vector<double>& values) {
    double sum = 0.0;
    for (double v : values)
        sum += v;
    return values.empty() ? 0.0 : sum / static_cast<double>(values.size());
}

double Percentile(std::vector<double> values, size_t percent) {
    if (values.empty())
        return 0.0;
    std::sort(values.begin(), values.end());
    return values[std::min(values.size() - 1, values.size() * percent / 100)];
}

// The run, its ticks due every 30 ms (a tick that overran its slot is not made up for: the timer
// skips to the next slot ahead, as the main loop's timeout does).
void BM_LiveCollectionWithGraphTableAndMeter(benchmark::State& state) {
    const int seconds = RunSeconds();
    for (auto _ : state) {
        SLiveWindow window;
        if (window.columns.size() != static_cast<size_t>(kChannels) + 1) {
            state.SkipWithError("the run's time and sensor columns are not there");
            break;
        }
        SetTimeBasedRows(window.brain->GetCollectionRecord(), static_cast<int64_t>(seconds) * 20000 + 1,
                         kDeltaT);
        if (window.brain->StartCollection(true) != 0) {
            state.SkipWithError("the collection did not start");
            break;
        }
        DeliverAllPendingMessages();
        const auto begin = Clock::now();
        auto due = begin + kTickPeriod;
        std::vector<double> ticks;
        std::vector<double> at; // each tick's start, in seconds of the run
        const auto end = begin + std::chrono::seconds(seconds + 30);
        while (window.brain->IsCollecting() && Clock::now() < end) {
            std::this_thread::sleep_until(due);
            const double started = std::chrono::duration<double>(Clock::now() - begin).count();
            const int64_t wholeBefore = window.wholeGraphDraws;
            const double took = window.Tick();
            // The tick that ends the run stops the source and joins its worker: counted apart.
            if (window.brain->IsCollecting()) {
                if (std::getenv("DP_BENCH_LIVE_SLOW") != nullptr && took > 0.012)
                    std::fprintf(stderr, "slow tick at %.3f s: %.2f ms%s\n", started, took * 1000.0,
                                 window.wholeGraphDraws > wholeBefore ? " (the whole graph)" : "");
                ticks.push_back(took);
                at.push_back(started);
            } else {
                state.counters["end_tick_ms"] = took * 1000.0;
            }
            due += kTickPeriod;
            while (due < Clock::now())
                due += kTickPeriod;
        }
        if (const char* png = std::getenv("DP_BENCH_PNG"))
            cairo_surface_write_to_png(window.canvas.surface, png);
        std::vector<double> first, last;
        const double lastFrom = at.empty() ? 0.0 : at.back() - 1.0;
        for (size_t k = 0; k < ticks.size(); ++k) {
            if (at[k] < 1.0)
                first.push_back(ticks[k]);
            if (at[k] >= lastFrom)
                last.push_back(ticks[k]);
        }
        state.counters["rows"] = static_cast<double>(window.RowsOf(1));
        state.counters["time_rows"] = static_cast<double>(window.RowsOf(0));
        state.counters["ticks"] = static_cast<double>(ticks.size());
        state.counters["tick_mean_ms"] = Mean(ticks) * 1000.0;
        state.counters["tick_p50_ms"] = Percentile(ticks, 50) * 1000.0;
        state.counters["tick_p99_ms"] = Percentile(ticks, 99) * 1000.0;
        state.counters["tick_max_ms"] = bench::Worst(ticks) * 1000.0;
        state.counters["first_second_mean_ms"] = Mean(first) * 1000.0;
        state.counters["last_second_mean_ms"] = Mean(last) * 1000.0;
        state.counters["last_over_first"] = Mean(first) > 0.0 ? Mean(last) / Mean(first) : 0.0;
        state.counters["graph_whole_draws"] = static_cast<double>(window.wholeGraphDraws);
        state.counters["graph_strip_draws"] = static_cast<double>(window.graphAreaDraws);
        state.counters["table_rows"] = static_cast<double>(window.table->GetMaxRowCount());
    }
}
BENCHMARK(BM_LiveCollectionWithGraphTableAndMeter)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

} // namespace

BENCHMARK_MAIN();
