// UTM cell texts: 1,000,000 cells of a latitude and a longitude column shown in UTM, against the
// floor of converting the same points and formatting their metres. Benchmarks for each, then the
// best of five of both, and the ratio is printed.
#include "core/GAppContext.h"
#include "core/GTextUtils_Format.h"
#include "core/GTextUtils_Resources.h"
#include "core/GUTMConversion.h"
#include "data/GColumn.h"
#include "data/GGeoDataUtils.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <locale>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace {

constexpr int kRows = 500000; // two cells a row

void LoadStrings() {
    const std::string folder = std::string(DP_SOURCE_DIR) + "/Source/Support/en-US/";
    for (const char* file : {"LocalizableStrings.txt", "UserSettings.txt", "EnglishStrings.txt"}) {
        const std::string path = folder + file;
        ReadStringsFromFile(std::wstring(path.begin(), path.end()));
    }
}

// A walk across Europe: points spread over several zones and bands.
struct SCells {
    std::unique_ptr<GColumn> latitude = std::make_unique<GColumn>(nullptr);
    std::unique_ptr<GColumn> longitude = std::make_unique<GColumn>(nullptr);
    std::vector<double> latitudes, longitudes;
    SCells() {
        std::mt19937_64 random(3);
        std::uniform_real_distribution<double> lat(36.0, 60.0), lon(-9.0, 30.0);
        latitude->SetGeoRole(kGeoLatitude, kGeoUTM);
        longitude->SetGeoRole(kGeoLongitude, kGeoUTM);
        for (int i = 0; i < kRows; ++i) {
            latitudes.push_back(lat(random));
            longitudes.push_back(lon(random));
            latitude->AppendValue(latitudes.back());
            longitude->AppendValue(longitudes.back());
        }
    }
};

const SCells& Cells() {
    static const SCells cells;
    return cells;
}

// The cells row by row, as a table shows them; the total length keeps the work from being dropped.
size_t CellTexts(const SCells& cells) {
    size_t length = 0;
    for (uint32_t row = 0; row < kRows; ++row) {
        length += cells.latitude->GetCellText(row, false).size();
        length += cells.longitude->GetCellText(row, false).size();
    }
    return length;
}

// The floor: each cell's point converted and its metres formatted.
size_t ConvertAndFormat(const SCells& cells) {
    size_t length = 0;
    for (int i = 0; i < kRows; ++i) {
        wchar_t band = 0;
        int32_t zone = 0;
        double northing = 0, easting = 0;
        ConvertGeodeticToUTM(cells.latitudes[i], cells.longitudes[i], band, zone, northing, easting);
        length += FormatNumber(northing, 0, 1).size();
        ConvertGeodeticToUTM(cells.latitudes[i], cells.longitudes[i], band, zone, northing, easting);
        length += FormatNumber(easting, 0, 1).size();
    }
    return length;
}

void BM_UTMCellTexts(benchmark::State& state) {
    const SCells& cells = Cells();
    for (auto _ : state)
        benchmark::DoNotOptimize(CellTexts(cells));
    state.SetItemsProcessed(state.iterations() * 2 * kRows);
}
BENCHMARK(BM_UTMCellTexts)->Unit(benchmark::kMillisecond);

void BM_ConvertAndFormatNumber(benchmark::State& state) {
    const SCells& cells = Cells();
    for (auto _ : state)
        benchmark::DoNotOptimize(ConvertAndFormat(cells));
    state.SetItemsProcessed(state.iterations() * 2 * kRows);
}
BENCHMARK(BM_ConvertAndFormatNumber)->Unit(benchmark::kMillisecond);

template <class Run> double BestOfFiveMS(Run&& run) {
    double best = 1e300;
    for (int i = 0; i < 5; ++i) {
        const auto start = std::chrono::steady_clock::now();
        benchmark::DoNotOptimize(run(Cells()));
        const std::chrono::duration<double, std::milli> took = std::chrono::steady_clock::now() - start;
        best = std::min(best, took.count());
    }
    return best;
}

} // namespace

int main(int argc, char** argv) {
    SetAppLocale(std::locale::classic());
    LoadStrings();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    const double cells = BestOfFiveMS(CellTexts);
    const double floor = BestOfFiveMS(ConvertAndFormat);
    std::printf("%d UTM cell texts: %.1f ms; ConvertGeodeticToUTM plus FormatNumber: %.1f ms; ratio %.2f\n",
                2 * kRows, cells, floor, cells / floor);
    return 0;
}
