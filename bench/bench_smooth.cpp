// Savitzky-Golay smoothing of a column (the smoothSG built-in with its default 7-point window)
// against the same 7-point convolution written directly over a plain vector.
#include "data/GMathEngine.h"
#include "data/GMathEngine_Derivatives.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <vector>

namespace {

constexpr int64_t kRows = 1000000;

// Sensor-like readings on an even time base.
const GTreeValue& Times() {
    static const GTreeValue times = [] {
        std::vector<double> rows(kRows);
        for (int64_t i = 0; i < kRows; ++i)
            rows[static_cast<size_t>(i)] = 0.01 * static_cast<double>(i);
        return ColumnValue(std::move(rows));
    }();
    return times;
}

const GTreeValue& Readings() {
    static const GTreeValue readings = [] {
        std::vector<double> rows(kRows);
        for (int64_t i = 0; i < kRows; ++i)
            rows[static_cast<size_t>(i)] =
                std::sin(0.001 * static_cast<double>(i)) + 0.01 * static_cast<double>(i % 7);
        return ColumnValue(std::move(rows));
    }();
    return readings;
}

// The 7-point quadratic smoothing weights, convolved over the rows; the three rows at each end are
// copied. A fresh result per pass, as the built-in makes.
void BM_DirectConvolution7(benchmark::State& state) {
    const std::vector<double>& y = Readings().values;
    const double weights[7] = {-2.0 / 21, 3.0 / 21, 6.0 / 21, 7.0 / 21, 6.0 / 21, 3.0 / 21, -2.0 / 21};
    for (auto _ : state) {
        std::vector<double> out(y.size());
        for (size_t k = 0; k < 3; ++k) {
            out[k] = y[k];
            out[y.size() - 1 - k] = y[y.size() - 1 - k];
        }
        for (size_t k = 3; k + 3 < y.size(); ++k) {
            double sum = 0.0;
            for (size_t j = 0; j < 7; ++j)
                sum += weights[j] * y[k - 3 + j];
            out[k] = sum;
        }
        benchmark::DoNotOptimize(out.data());
    }
    state.SetItemsProcessed(state.iterations() * kRows);
}
BENCHMARK(BM_DirectConvolution7)->Unit(benchmark::kMillisecond);

// smoothSG without a document: the window of a new document, 7 rows.
void BM_SmoothSG(benchmark::State& state) {
    for (auto _ : state) {
        GTreeValue result = tv_smoothSG(Readings(), Times());
        benchmark::DoNotOptimize(result.values.data());
    }
    state.SetItemsProcessed(state.iterations() * kRows);
}
BENCHMARK(BM_SmoothSG)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
