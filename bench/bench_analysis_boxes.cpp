// The statistics and integral boxes over 1,000,000 rows: the box's path (the valid points of the trace
// taken from the data world, then the statistics; the trapezoid area read by the data world straight
// from the rows) against the same numbers computed directly from the rows (std::sort for the median, a
// plain trapezoid loop).
#include "core/GRealPoint.h"
#include "data/GColumn.h"
#include "data/GDataSet.h"
#include "data/GDataWorld.h"
#include "page/analysis/GUIHelperDataStatistics.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

namespace {

constexpr int kRows = 1000000;

struct Rows {
    Rows() : world(nullptr) {
        auto* set = new GDataSet(&world);
        world.InsertObject(set);
        auto* xc = new GColumn(set);
        auto* yc = new GColumn(set);
        set->InsertObject(xc);
        set->InsertObject(yc);
        for (int i = 0; i < kRows; ++i) {
            x.push_back(i * 0.001);
            y.push_back(std::sin(i * 0.0007) * 5.0 + (i % 97) * 0.01);
            xc->AppendValue(x.back());
            yc->AppendValue(y.back());
        }
        xID = xc->GetID();
        yID = yc->GetID();
    }
    GDataWorld world;
    std::vector<double> x, y;
    uint32_t xID = 0, yID = 0;
};

Rows& TheRows() {
    static Rows rows;
    return rows;
}

const double kNaN = std::numeric_limits<double>::quiet_NaN();

void BM_StatisticsBox(benchmark::State& state) {
    Rows& rows = TheRows();
    for (auto _ : state) {
        std::vector<GRealPoint> points;
        rows.world.GetValidPointsInRange(&points, rows.xID, rows.yID, kNaN, kNaN, 0);
        benchmark::DoNotOptimize(ComputeStatistics(points));
    }
}
BENCHMARK(BM_StatisticsBox)->Unit(benchmark::kMillisecond);

void BM_StatisticsDirect(benchmark::State& state) {
    const Rows& rows = TheRows();
    for (auto _ : state) {
        const std::vector<double>& y = rows.y;
        double lo = y[0], hi = y[0], sum = 0.0;
        for (double v : y) {
            lo = std::min(lo, v);
            hi = std::max(hi, v);
            sum += v;
        }
        const double mean = sum / y.size();
        double squares = 0.0;
        for (double v : y)
            squares += (v - mean) * (v - mean);
        std::vector<double> sorted = y;
        std::sort(sorted.begin(), sorted.end());
        const double median = (sorted[y.size() / 2 - 1] + sorted[y.size() / 2]) / 2;
        benchmark::DoNotOptimize(lo + hi + mean + median + std::sqrt(squares / (y.size() - 1)));
    }
}
BENCHMARK(BM_StatisticsDirect)->Unit(benchmark::kMillisecond);

void BM_IntegralBox(benchmark::State& state) {
    Rows& rows = TheRows();
    for (auto _ : state)
        benchmark::DoNotOptimize(
            rows.world.GetTrapezoidAreaInRangeWithEndPoints(rows.xID, rows.yID, kNaN, kNaN, nullptr));
}
BENCHMARK(BM_IntegralBox)->Unit(benchmark::kMillisecond);

// A range holding every row but the first and last: the end points need a second pass.
void BM_IntegralBoxRange(benchmark::State& state) {
    Rows& rows = TheRows();
    const double lo = rows.x[1] - 0.0005;
    const double hi = rows.x[kRows - 2] + 0.0005;
    for (auto _ : state)
        benchmark::DoNotOptimize(
            rows.world.GetTrapezoidAreaInRangeWithEndPoints(rows.xID, rows.yID, lo, hi, nullptr));
}
BENCHMARK(BM_IntegralBoxRange)->Unit(benchmark::kMillisecond);

void BM_IntegralDirect(benchmark::State& state) {
    const Rows& rows = TheRows();
    for (auto _ : state) {
        double sum = 0.0;
        for (size_t i = 1; i < rows.x.size(); ++i)
            sum += (rows.y[i - 1] + rows.y[i]) * 0.5 * (rows.x[i] - rows.x[i - 1]);
        benchmark::DoNotOptimize(sum);
    }
}
BENCHMARK(BM_IntegralDirect)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
