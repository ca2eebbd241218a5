// The FFT amplitude spectrum: the in-place radix-2 transform against FFTW on the same length (when
// FFTW is installed), and the whole spectrum of a long series.
#include "data/GNumericalMethods.h"

#include <benchmark/benchmark.h>

#ifdef DP_HAVE_FFTW3
#include <fftw3.h>
#endif

#include <cmath>
#include <cstdint>
#include <cstring>
#include <vector>

namespace {

// Times FourierTransform, the same transform by FFTW where that is compiled in, and the complete
// amplitude spectrum call. The transforms overwrite their data, so each iteration first copies the
// untouched signal back with the clock stopped. The length here is 2 to the power 20, or 1,048,576
// points, and 4096 is run beside it as a short case.
constexpr int64_t kPoints = 1 << 20;

// A sampled signal: two tones and a slow drift, interleaved as complex numbers.
std::vector<double> ComplexSignal(int64_t n) {
    // Real parts sit at even indices and the imaginary parts between them stay zero: 4 points make
    // 8 doubles, with samples at 0, 2, 4 and 6.
    std::vector<double> data(2 * static_cast<size_t>(n), 0.0);
    for (int64_t i = 0; i < n; ++i)
        data[2 * i] = std::sin(0.01 * i) + 0.3 * std::sin(0.37 * i) + 1e-6 * i;
    return data;
}

void BM_FourierTransform(benchmark::State& state) {
    const int64_t n = state.range(0);
    const std::vector<double> input = ComplexSignal(n);
    std::vector<double> data(input.size());
    for (auto _ : state) {
        state.PauseTiming();
        // Without this copy every pass after the first would transform the previous result instead
        // of the signal.
        std::memcpy(data.data(), input.data(), input.size() * sizeof(double));
        state.ResumeTiming();
        // The length counts complex points, half the number of doubles, and a radix-2 transform
        // needs it to be a power of two.
        FourierTransform(data.data(), static_cast<uint32_t>(n));
        benchmark::DoNotOptimize(data.data());
    }
    state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_FourierTransform)->Arg(kPoints)->Arg(4096)->Unit(benchmark::kMillisecond);

#ifdef DP_HAVE_FFTW3
void RunFFTW(benchmark::State& state, unsigned flags) {
    const int64_t n = state.range(0);
    const std::vector<double> input = ComplexSignal(n);
    auto* data = static_cast<fftw_complex*>(fftw_malloc(sizeof(fftw_complex) * static_cast<size_t>(n)));
    // Input and output are the same array, so the plan works in place. Planning with FFTW_MEASURE
    // overwrites that array, so the signal is copied in only afterwards; planning time is not
    // measured.
    fftw_plan plan = fftw_plan_dft_1d(static_cast<int>(n), data, data, FFTW_BACKWARD, flags);
    for (auto _ : state) {
        state.PauseTiming();
        std::memcpy(data, input.data(), input.size() * sizeof(double));
        state.ResumeTiming();
        fftw_execute(plan);
        benchmark::DoNotOptimize(data);
    }
    fftw_destroy_plan(plan);
    // Memory from fftw_malloc has to go back through fftw_free, not free or delete.
    fftw_free(data);
    state.SetItemsProcessed(state.iterations() * n);
}
// FFTW's sign convention for exp(+2 pi i jk / N) is FFTW_BACKWARD, the same sum as ours.
void BM_FFTW_Estimate(benchmark::State& state) {
    RunFFTW(state, FFTW_ESTIMATE);
}
void BM_FFTW_Measure(benchmark::State& state) {
    RunFFTW(state, FFTW_MEASURE);
}
BENCHMARK(BM_FFTW_Estimate)->Arg(kPoints)->Arg(4096)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FFTW_Measure)->Arg(kPoints)->Arg(4096)->Unit(benchmark::kMillisecond);
#endif

void BM_AmplitudeSpectrum(benchmark::State& state) {
    const int64_t n = state.range(0);
    std::vector<double> times(static_cast<size_t>(n));
    std::vector<double> values(static_cast<size_t>(n));
    for (int64_t i = 0; i < n; ++i) {
        times[i] = 0.001 * i;
        values[i] = std::sin(0.01 * i) + 0.3 * std::sin(0.37 * i);
    }
    for (auto _ : state) {
        auto spectrum = GetAmplitudeSpectrum(times, values, kFFTRemoveLinearTrend);
        benchmark::DoNotOptimize(spectrum.second.data());
    }
    state.SetItemsProcessed(state.iterations() * n);
}
// The second length, 1,000,000, is not a power of two, so the spectrum is also timed on a series
// that a radix-2 transform cannot take as it stands.
BENCHMARK(BM_AmplitudeSpectrum)->Arg(kPoints)->Arg(1000000)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
