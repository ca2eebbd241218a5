// A sensor's value path and its units switch. CalibrateValue of 1,000,000 readings (a linear
// calibration in °C shown in °F, with a zero offset) against calling the calibration object's
// CalibrateData and the conversion's EvaluateTreeAtX directly; the allocations counted during the
// loop are reported per value. A switch of the displayed units over 10 runs of 100,000 rows (there and
// back) against a loop writing the converted values into the same columns.
#include "BenchSupport.h"

#include "collect/calibration/GKDXDataCalibration.h"
#include "collect/sensors/GKDXSensor.h"
#include "collect/sensors/SSensorRecord.h"
#include "data/GDataWorld.h"
#include "data/GEquationParser.h"
#include "data/GTreeNode.h"
#include "data/SUnitConversion.h"

#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <memory>
#include <new>
#include <vector>

namespace {

// Counts each call of the replaced operator new below, in the whole program. The counted loops
// take the difference between two reads, so allocations made while setting up stay out of the
// figure.
std::atomic<int64_t> gAllocations{0};

} // namespace

// Replacing the global operator catches the allocations of standard containers and library code as
// well; the default array form ends here too. Relaxed order is enough, as only the total is used
// and no other data depends on it.
void* operator new(size_t size) {
    gAllocations.fetch_add(1, std::memory_order_relaxed);
    // malloc(0) may return null, so a request for no bytes asks for one; null then means only that
    // memory has run out.
    if (void* p = std::malloc(size == 0 ? 1 : size))
        return p;
    throw std::bad_alloc();
}

// The replaced operator new takes its memory from malloc, so the matching delete has to give it
// back with free. Change the two together.
void operator delete(void* p) noexcept {
    std::free(p);
}

// The sized form, which the compiler may choose when it knows the type; free needs no size.
void operator delete(void* p, size_t) noexcept {
    std::free(p);
}

namespace {

constexpr size_t kReadings = 1000000;
constexpr int kRuns = 10;
constexpr int64_t kRows = 100000;

// Built on first use and never deleted, so the world and the columns in it outlast the benchmarks
// and no destructor runs at exit. The string files are read before the world is made.
GDataWorld& World() {
    static GDataWorld* world = [] {
        bench::ReadEnglishStringFiles({"EnglishStrings.txt", "LocalizableStrings.txt"});
        return new GDataWorld(nullptr);
    }();
    return *world;
}

SUnitConversion Conversion(const wchar_t* from, const wchar_t* to, const wchar_t* equation) {
    SUnitConversion conversion;
    conversion.m_fromUnits = from;
    conversion.m_toUnits = to;
    // The tree goes to a shared pointer with DeleteTree as its deleter, so copies of the
    // conversion share one tree, and it is deleted when the last copy goes.
    conversion.m_tree.reset(ParseEquationString(equation), DeleteTree);
    return conversion;
}

SSensorRecord TemperatureRecord() {
    // The world has to exist before the equations further down are parsed.
    World();
    SSensorRecord record;
    record.m_IDName = L"TMP";
    record.m_ColumnName.clear();
    SCalibrationRecord celsius;
    celsius.m_IDName = L"TMPC";
    celsius.m_Units = celsius.m_PrettyUnits = L"°C";
    celsius.m_EquationType = kCalibrationLinear;
    celsius.m_Coefficients = {-10, 25};
    record.m_Calibrations = {celsius};
    // The order matters: index 0 is °C to °F, which the value benchmarks select, and index 1 leads
    // back. 100 °C becomes 100*1.8+32 = 212 °F, and (212-32)/1.8 gives 100 again.
    record.m_UnitConversions = {Conversion(L"°C", L"°F", L"x*1.8+32"),
                                Conversion(L"°F", L"°C", L"(x-32)/1.8")};
    return record;
}

std::vector<double> Readings() {
    std::vector<double> raw(kReadings);
    for (size_t i = 0; i < kReadings; ++i)
        raw[i] = bench::Reading(0, static_cast<int64_t>(i)) * 0.1 + 2.5;
    return raw;
}

void BM_SensorCalibrateValue(benchmark::State& state) {
    const SSensorRecord record = TemperatureRecord();
    GKDXSensor sensor(record, 0, 1, record.m_Calibrations[0]);
    // Index 0 and the offset of -1.5 have to match the tree and zeroOffset of the direct
    // benchmark, or the two would time different work.
    sensor.SetSelectedUnitConversion(0);
    sensor.SetZeroOffset(-1.5);
    const std::vector<double> raw = Readings();
    std::vector<double> shown(kReadings);
    int64_t allocations = 0;
    for (auto _ : state) {
        // The counter is read twice per pass and not per value, so the cost of counting is spread
        // over a million readings.
        const int64_t before = gAllocations.load();
        for (size_t i = 0; i < kReadings; ++i)
            shown[i] = sensor.CalibrateValue(raw[i]);
        allocations += gAllocations.load() - before;
        benchmark::DoNotOptimize(shown.data());
    }
    // An average over all passes: one allocation in each CalibrateValue would show as 1, one in
    // each pass as 0.000001.
    state.counters["allocs_per_value"] =
        static_cast<double>(allocations) / static_cast<double>(state.iterations() * kReadings);
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(kReadings));
}
BENCHMARK(BM_SensorCalibrateValue)->Unit(benchmark::kMillisecond);

// The same work without the sensor: the calibration object and the conversion's tree called directly.
void BM_CalibrateDataAndEvaluateTree(benchmark::State& state) {
    const SSensorRecord record = TemperatureRecord();
    std::unique_ptr<GKDXDataCalibration> calibration(
        CreateCalibrationObject(record.m_Calibrations[0], nullptr));
    const GTreeNode* tree = record.m_UnitConversions[0].m_tree.get();
    // Empty because the conversion equations use x alone.
    const std::vector<double> parameters;
    const double zeroOffset = -1.5;
    const std::vector<double> raw = Readings();
    std::vector<double> shown(kReadings);
    int64_t allocations = 0;
    for (auto _ : state) {
        const int64_t before = gAllocations.load();
        for (size_t i = 0; i < kReadings; ++i) {
            // The offset is added after the conversion, so it counts in the displayed units: a
            // calibrated 10 °C becomes 50 °F and is shown as 48.5. y is both the input and the
            // result of the tree.
            double y = calibration->CalibrateData(raw[i], false, 0.0);
            EvaluateTreeAtX(tree, y, parameters, &y);
            shown[i] = y + zeroOffset;
        }
        allocations += gAllocations.load() - before;
        benchmark::DoNotOptimize(shown.data());
    }
    state.counters["allocs_per_value"] =
        static_cast<double>(allocations) / static_cast<double>(state.iterations() * kReadings);
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(kReadings));
}
BENCHMARK(BM_CalibrateDataAndEvaluateTree)->Unit(benchmark::kMillisecond);

// Ten runs, each with the sensor's column "Sensor 1" in °C; the sensor feeds the last one's.
std::vector<GColumn*> Runs(GKDXSensor& sensor) {
    // The runs are made once and shared by both units benchmarks, which may be entered several
    // times while the library settles on an iteration count.
    static std::vector<GColumn*> columns = [] {
        std::vector<GColumn*> made;
        for (int run = 0; run < kRuns; ++run) {
            GDataSet* set = World().CreateDataSet(L"Run " + std::to_wstring(run + 1));
            GColumn* column = bench::AddSensorColumns(set, 1, kRows, run).front();
            // The columns start in °C because the first switch, like the first conversion of the
            // loop, goes to °F.
            column->SetUnits(L"°C");
            made.push_back(column);
        }
        return made;
    }();
    // Set on each call, not with the columns, because every caller brings a new sensor while the
    // columns stay.
    sensor.SetColumnMatches({{columns.back()->GetID(), L""}});
    return columns;
}

void BM_SensorSwitchUnits(benchmark::State& state) {
    const SSensorRecord record = TemperatureRecord();
    GKDXSensor sensor(record, 0, 1, record.m_Calibrations[0]);
    Runs(sensor);
    for (auto _ : state) {
        // Each pass ends in °C again, so the next pass and the other units benchmark find the
        // units they start from.
        sensor.SwitchDisplayedUnits(L"°F");
        sensor.SwitchDisplayedUnits(L"°C");
    }
    // Two conversions of 10 runs with 100,000 rows make 2,000,000 cells per pass, the same count
    // as in the loop below.
    state.SetItemsProcessed(state.iterations() * 2 * kRuns * kRows);
}
BENCHMARK(BM_SensorSwitchUnits)->Unit(benchmark::kMillisecond);

// The converted values written into the same columns, there and back.
void BM_ConvertColumnsLoop(benchmark::State& state) {
    const SSensorRecord record = TemperatureRecord();
    GKDXSensor sensor(record, 0, 1, record.m_Calibrations[0]);
    const std::vector<GColumn*> columns = Runs(sensor);
    const std::vector<double> parameters;
    for (auto _ : state) {
        // The record's order takes all columns to °F before any goes back: 20 becomes 68, then 20
        // again but for rounding. Swapping the two conversions would apply each to values in the
        // wrong units.
        for (const SUnitConversion& conversion : record.m_UnitConversions)
            for (GColumn* column : columns)
                for (uint32_t row = 0; row < kRows; ++row) {
                    double value = 0;
                    column->GetValue(row, value, true);
                    EvaluateTreeAtX(conversion.m_tree.get(), value, parameters, &value);
                    column->SetValue(row, value);
                }
    }
    state.SetItemsProcessed(state.iterations() * 2 * kRuns * kRows);
}
BENCHMARK(BM_ConvertColumnsLoop)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
