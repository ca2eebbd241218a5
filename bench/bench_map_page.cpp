// The HTML map page of 100,000 points (markers with annotations and a line coloured from a column),
// against appending the same record texts, made beforehand, to one string.
#include "BenchSupport.h"

#include "app/LaunchGoogleMaps.h"
#include "collect/gps/SGoogleMapsSettings.h"
#include "core/GObjectTypes.h"
#include "core/GStdObject.h"
#include "core/OSServices.h"
#include "data/GColumn.h"
#include "data/GDataSet.h"
#include "data/GDataWorld.h"

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

namespace {

constexpr int64_t kPoints = 100000;
// BM_AppendRecordTexts cuts this text by fixed offsets: characters 0 to 14 are the head with its
// newline, 15 to 23 are ReplaceMe, and the tail starts at 24. Changing the template means changing
// both offsets there.
const std::wstring kTemplate = L"<html><script>\nReplaceMe\n</script></html>\n";

struct Context {
    Context() : app(kTypeAppBrain, nullptr), document(kTypeDocument, &app), world(&app) {
        SetMessageBoxResponder([](const SMessageBoxRequest&) { return 0; });
        bench::ReadEnglishStringFiles({"EnglishStrings.txt", "LocalizableStrings.txt", "UserSettings.txt"});
        GDataSet* set = world.CreateDataSet(L"Run 1");
        GColumn* latitude = set->AddNewColumn(L"Latitude", L"Lat", L"", false, true);
        GColumn* longitude = set->AddNewColumn(L"Longitude", L"Long", L"", false, true);
        GColumn* speed = set->AddNewColumn(L"Speed", L"v", L"", false, true);
        // The three columns grow together, so row i describes one point. The last row, i = 99999,
        // lies at latitude 46.49999 and longitude -71.60002.
        for (int64_t i = 0; i < kPoints; ++i) {
            latitude->AppendValue(45.5 + 1e-5 * static_cast<double>(i));
            longitude->AppendValue(-73.6 + 2e-5 * static_cast<double>(i));
            speed->AppendValue(bench::Reading(0, i));
        }
        settings.m_latitudeColumnID = latitude->GetID();
        settings.m_longitudeColumnID = longitude->GetID();
        settings.m_lineColumnID = speed->GetID();
        settings.m_valueColumnID = speed->GetID();
        settings.m_drawLine = true;
        settings.m_showMarkers = true;
        settings.m_markerOptions = 1;
        settings.m_smooth = false;
        settings.m_minimum = -1.0;
        settings.m_maximum = 1.0;
        // One annotation is pushed per row, in row order, so the list ends as long as the columns.
        // Numbering starts at 1: row 0 becomes "Point 1".
        for (int64_t i = 0; i < kPoints; ++i)
            settings.m_annotations.push_back(L"Point " + std::to_wstring(i + 1) + L"\nSpeed: " +
                                             std::to_wstring(bench::Reading(0, i)) + L" m/s");
        // The same records, one text each, cut from a page of them.
        const std::wstring records = BuildGoogleMapsPage(L"ReplaceMe", settings);
        const std::wstring start = L"p = addPoint(";
        // Each text runs from one start mark up to the next, and the last one takes everything to
        // the end of the page. Searching from at + 1 keeps find from returning the same mark
        // again. Without any mark the list stays empty.
        for (size_t at = records.find(start); at != std::wstring::npos;) {
            const size_t next = records.find(start, at + 1);
            recordTexts.push_back(
                records.substr(at, next == std::wstring::npos ? std::wstring::npos : next - at));
            at = next;
        }
    }
    // Members are built in this order, and document and world are given the address of app, so app
    // has to stay first.
    GStdObject app;
    GStdObject document;
    GDataWorld world;
    SGoogleMapsSettings settings;
    std::vector<std::wstring> recordTexts;
};

// The context is built on the first call, which both benchmarks make before their timed loop, and
// it is never deleted, so no teardown runs at exit.
Context& SharedContext() {
    static Context* context = new Context;
    return *context;
}

void BM_AppendRecordTexts(benchmark::State& state) {
    const Context& context = SharedContext();
    for (auto _ : state) {
        // The string starts with the head alone and reserves nothing for the records, so the cost
        // of its growth is part of the baseline.
        std::wstring page = kTemplate.substr(0, 15);
        for (const std::wstring& record : context.recordTexts)
            page += record;
        page += kTemplate.substr(24);
        benchmark::DoNotOptimize(page.data());
    }
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(context.recordTexts.size()));
}
BENCHMARK(BM_AppendRecordTexts)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

void BM_MapPage(benchmark::State& state) {
    const Context& context = SharedContext();
    for (auto _ : state) {
        std::wstring page = BuildGoogleMapsPage(kTemplate, context.settings);
        benchmark::DoNotOptimize(page.data());
    }
    state.SetItemsProcessed(state.iterations() * kPoints);
}
BENCHMARK(BM_MapPage)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

} // namespace

BENCHMARK_MAIN();
