// The live-readout bar's update for 10 sources of 10 readings each (every reading measured in its
// three forms with the bar's Pango layout, fitted to the window, the ten labels set) against
// measuring the same 300 texts once with a bare Pango layout. The update runs every 30 ms while
// collecting: it should take a tenth of that and little more than the bare measuring.
// Needs a display (tools/bench.sh runs it under Xvfb).
#include "BenchShellMenus.h"
#include "Linux/gtk/LXLiveReadoutManager.h"
#include "Linux/gtk/LXMainWindow.h"
#include "core/GTextUtils_Convert.h"

#include <benchmark/benchmark.h>
#include <gtkmm/box.h>
#include <pangomm/layout.h>

#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int32_t kSources = 10;
constexpr int32_t kReadings = 10;

std::unique_ptr<LXMainWindow> gWindow;
std::unique_ptr<LXLiveReadoutManager> gReadouts;

void OpenShell() {
    if (gWindow)
        return;
    bench::ReadShellTextsAndMenus();
    gWindow = std::make_unique<LXMainWindow>();
    gReadouts = std::make_unique<LXLiveReadoutManager>();
    for (int32_t source = 1; source <= kSources; ++source)
        gReadouts->CreateButtonForSource(1000 + source);
}

// The readings of every source as a run changes them: the value moves with the tick.
std::vector<LXLiveReadoutManager::SButtonReadings> Readings(int64_t tick) {
    std::vector<LXLiveReadoutManager::SButtonReadings> readings;
    for (int32_t source = 1; source <= kSources; ++source) {
        LXLiveReadoutManager::SButtonReadings each;
        each.m_sourceID = 1000 + source;
        for (int32_t reading = 1; reading <= kReadings; ++reading) {
            const std::wstring value =
                std::to_wstring(20 + (tick + reading) % 7) + L"." + std::to_wstring(tick % 10);
            each.m_longTexts.push_back(L"Temperature " + std::to_wstring(reading) + L" = " + value +
                                       L" \u00b0C");
            each.m_shortTexts.push_back(L"T" + std::to_wstring(reading) + L" = " + value + L" \u00b0C");
        }
        readings.push_back(std::move(each));
    }
    return readings;
}

void BM_UpdateLiveReadouts(benchmark::State& state) {
    OpenShell();
    int64_t tick = 0;
    for (auto _ : state) {
        state.PauseTiming();
        const auto readings = Readings(tick++);
        state.ResumeTiming();
        gReadouts->ShowReadings(readings, 1000);
    }
    state.counters["texts"] = kSources * kReadings * 3;
}
BENCHMARK(BM_UpdateLiveReadouts)->Unit(benchmark::kMicrosecond);

void BM_MeasureWithBarePangoLayout(benchmark::State& state) {
    OpenShell();
    Gtk::HBox box;
    Glib::RefPtr<Pango::Layout> layout = box.create_pango_layout("");
    Pango::FontDescription font = box.get_style()->get_font();
    font.set_absolute_size(13.0 * PANGO_SCALE);
    layout->set_font_description(font);
    int64_t tick = 0;
    for (auto _ : state) {
        state.PauseTiming();
        const auto readings = Readings(tick++);
        state.ResumeTiming();
        int total = 0;
        for (const auto& each : readings)
            for (int32_t i = 0; i < kReadings; ++i)
                for (const std::wstring& text : {each.m_longTexts[i], each.m_shortTexts[i],
                                                 LXLiveReadoutManager::ValueOnlyText(each.m_shortTexts[i])}) {
                    layout->set_text(WideToUTF8String(text));
                    int width = 0, height = 0;
                    layout->get_pixel_size(width, height);
                    total += width;
                }
        benchmark::DoNotOptimize(total);
    }
    state.counters["texts"] = kSources * kReadings * 3;
}
BENCHMARK(BM_MeasureWithBarePangoLayout)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv) {
    return bench::RunGtkBenchmarks(argc, argv, [] {
        gReadouts.reset();
        gWindow.reset();
    });
}
