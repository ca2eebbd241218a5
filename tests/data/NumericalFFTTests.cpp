#include "NumericalTestSupport.h"
#include "core/GTextUtils_Convert.h"
#include "core/GTextUtils_Resources.h"
#include "data/GNumericalMethods.h"

#include "NumberTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <limits>
#include <numeric>
#include <random>
#include <thread>

namespace {

std::vector<double> Times(size_t n) {
    std::vector<double> times(n);
    for (size_t i = 0; i < n; ++i)
        times[i] = static_cast<double>(i) / 1000.0;
    return times;
}

void ExpectSpectrum(const std::vector<double>& frequencies, const std::vector<double>& amplitudes,
                    const NumericTable& reference) {
    ASSERT_EQ(frequencies.size(), reference.size());
    ASSERT_EQ(amplitudes.size(), reference.size());
    for (size_t k = 0; k < reference.size(); ++k) {
        EXPECT_NEAR(frequencies[k], reference[k][0], 1e-9) << "row " << k;
        EXPECT_NEAR(amplitudes[k], reference[k][1], 1e-9) << "row " << k;
    }
}

TEST(NumericalFFT, SineMatchesReferenceSpectrum) {
    auto fixture = ReadNumericFixture("math/fft_sine50.txt");
    const std::vector<double> values = Column(fixture["plain_values"]);
    ASSERT_EQ(values.size(), 1000u);
    auto spectrum = GetAmplitudeSpectrum(Times(1000), values, 0);
    ExpectSpectrum(spectrum.first, spectrum.second, fixture["plain_spectrum"]);

    // Padded to 2048 points: the peak lies in the bin at 102 / 2.048 Hz.
    const int32_t peak = GetIndexOfLargestMagnitude(spectrum.second, true);
    ASSERT_EQ(peak, 102);
    EXPECT_NEAR(spectrum.first[peak], 49.805, 5e-4);
}

TEST(NumericalFFT, TrendRemovalAndHannWindowMatchReference) {
    auto fixture = ReadNumericFixture("math/fft_sine50.txt");
    const std::vector<double> times = Times(1000);
    std::vector<double> data = Column(fixture["trend_hann_values"]);
    RemoveLinearTrend(times, data);
    ApplyFFTWindowOfType(data, L"Hann");
    const size_t n = data.size();
    uint32_t length = 0;
    uint32_t padding = 0;
    PackComplexAndZeroPad(data, length, padding);
    ASSERT_EQ(length, 2048u);
    EXPECT_EQ(padding, 1048u);
    FourierTransform(data.data(), length);
    std::vector<double> weights(n, 1.0);
    ApplyFFTWindowOfType(weights, L"Hann");
    const double weightSum = std::accumulate(weights.begin(), weights.end(), 0.0);
    std::vector<double> frequencies;
    std::vector<double> amplitudes;
    for (size_t k = 0; k <= length / 2; ++k) {
        const double twice = k == 0 || k == length / 2 ? 1 : 2;
        frequencies.push_back(k / (length * 0.001));
        amplitudes.push_back(std::hypot(twice * data[2 * k], twice * data[2 * k + 1]) / weightSum);
    }
    ExpectSpectrum(frequencies, amplitudes, fixture["trend_hann_spectrum"]);
}

TEST(NumericalFFT, WindowSettingIsReadAtEachUse) {
    std::wstring setting;
    GetStringByIndex(0); // loads the table
    ASSERT_TRUE(FindStringByKey(L"IDSX_FFT_WINDOW_TYPE", setting)) << "IDSX_FFT_WINDOW_TYPE is missing";
    auto fixture = ReadNumericFixture("math/fft_sine50.txt");
    const std::vector<double> values = Column(fixture["trend_hann_values"]);
    {
        StReplaceKeyText window(L"IDSX_FFT_WINDOW_TYPE", L"Hann");
        auto spectrum = GetAmplitudeSpectrum(Times(1000), values, kFFTRemoveLinearTrend | kFFTApplyWindow);
        ExpectSpectrum(spectrum.first, spectrum.second, fixture["trend_hann_spectrum"]);
    }
    for (const wchar_t* other : {L"hann", L""}) {
        StReplaceKeyText window(L"IDSX_FFT_WINDOW_TYPE", other);
        auto windowed = GetAmplitudeSpectrum(Times(1000), values, kFFTRemoveLinearTrend | kFFTApplyWindow);
        auto plain = GetAmplitudeSpectrum(Times(1000), values, kFFTRemoveLinearTrend);
        EXPECT_EQ(windowed, plain) << "window type '" << std::string(other, other + wcslen(other)) << "'";
    }
}

TEST(NumericalFFT, PeaksStandAtTheSinesAmplitudesUpToTheNyquistFrequency) {
    // 1.0 V at 50 Hz and 0.5 V at 120 Hz, 2,000 samples at 1 kHz (padded to 4,096 points): each peak is
    // its sine's amplitude, less what falls between two frequency steps, with every window or none.
    const size_t n = 2000;
    std::vector<double> values(n);
    for (size_t i = 0; i < n; ++i) {
        const double t = static_cast<double>(i) / 1000.0;
        values[i] = std::sin(2 * M_PI * 50 * t) + 0.5 * std::sin(2 * M_PI * 120 * t);
    }
    const auto peakNear = [](const std::pair<std::vector<double>, std::vector<double>>& spectrum, double f) {
        double best = 0;
        for (size_t k = 0; k < spectrum.first.size(); ++k)
            if (std::fabs(spectrum.first[k] - f) < 2.0)
                best = std::max(best, spectrum.second[k]);
        return best;
    };
    for (const wchar_t* window : {L"", L"Hann", L"Bartlett", L"Welch"}) {
        SCOPED_TRACE(std::string(window, window + wcslen(window)));
        StReplaceKeyText setting(L"IDSX_FFT_WINDOW_TYPE", window);
        for (const int32_t options :
             {int32_t(kFFTApplyWindow), int32_t(kFFTRemoveLinearTrend | kFFTApplyWindow)}) {
            const auto spectrum = GetAmplitudeSpectrum(Times(n), values, options);
            ASSERT_EQ(spectrum.first.size(), 2049u);
            EXPECT_DOUBLE_EQ(spectrum.first.back(), 500.0);
            // Half a frequency step off a term (a quarter of the unpadded step) loses at most a tenth.
            for (const auto& [frequency, amplitude] : {std::pair{50.0, 1.0}, std::pair{120.0, 0.5}}) {
                EXPECT_GE(peakNear(spectrum, frequency), 0.9 * amplitude) << frequency << " Hz";
                EXPECT_LE(peakNear(spectrum, frequency), 1.01 * amplitude) << frequency << " Hz";
            }
        }
    }
}

TEST(NumericalFFT, WindowsArePeriodic) {
    const struct {
        const wchar_t* type;
        std::vector<double> weights; // over 8 points
    } cases[] = {
        {L"Hann",
         {0, (1 - std::sqrt(0.5)) / 2, 0.5, (1 + std::sqrt(0.5)) / 2, 1, (1 + std::sqrt(0.5)) / 2, 0.5,
          (1 - std::sqrt(0.5)) / 2}},
        {L"Bartlett", {0, 0.25, 0.5, 0.75, 1, 0.75, 0.5, 0.25}},
        {L"Welch", {0, 0.4375, 0.75, 0.9375, 1, 0.9375, 0.75, 0.4375}},
        {L"hann", {1, 1, 1, 1, 1, 1, 1, 1}},
        {L"", {1, 1, 1, 1, 1, 1, 1, 1}},
    };
    for (const auto& c : cases) {
        std::vector<double> values(8, 2.0);
        ApplyFFTWindowOfType(values, c.type);
        for (size_t i = 0; i < 8; ++i)
            EXPECT_NEAR(values[i], 2.0 * c.weights[i], 1e-15) << i;
    }
}

TEST(NumericalFFT, TransformLengthAndRowCount) {
    const struct {
        size_t n;
        uint32_t length;
        size_t rows;
    } cases[] = {{100, 128, 65}, {120, 256, 129}, {64, 128, 65}, {2, 4, 3}, {1000, 2048, 1025}};
    for (const auto& c : cases) {
        std::vector<double> data(c.n, 1.0);
        uint32_t length = 0;
        uint32_t padding = 0;
        PackComplexAndZeroPad(data, length, padding);
        EXPECT_EQ(length, c.length) << c.n;
        EXPECT_EQ(padding, c.length - c.n) << c.n;
        ASSERT_EQ(data.size(), 2 * static_cast<size_t>(c.length)) << c.n;
        for (size_t k = 0; k < c.length; ++k) {
            EXPECT_EQ(data[2 * k], k < c.n ? 1.0 : 0.0) << c.n << " at " << k;
            EXPECT_EQ(data[2 * k + 1], 0.0) << c.n << " at " << k;
        }

        std::vector<double> times(c.n);
        for (size_t i = 0; i < c.n; ++i)
            times[i] = 0.5 * i;
        auto spectrum = GetAmplitudeSpectrum(times, std::vector<double>(c.n, 1.0), 0);
        ASSERT_EQ(spectrum.first.size(), c.rows) << c.n;
        EXPECT_DOUBLE_EQ(spectrum.first.back(), 1.0) << c.n << ": the last term is the Nyquist frequency";
    }
}

TEST(NumericalFFT, ConstantAndStraightLineSeries) {
    const std::vector<double> times = Times(100);
    // A constant c reads c at 0 Hz and an alternating d, -d, d... reads d at the Nyquist frequency,
    // with every window: those terms have no mirror to be added to.
    for (const wchar_t* window : {L"", L"Hann", L"Bartlett", L"Welch"}) {
        SCOPED_TRACE(WideToUTF8String(window));
        StReplaceKeyText setting(L"IDSX_FFT_WINDOW_TYPE", window);
        std::vector<double> ends(100);
        for (size_t i = 0; i < ends.size(); ++i)
            ends[i] = 2.94 + (i % 2 == 0 ? 0.7 : -0.7);
        for (int32_t options : {0, int32_t(kFFTApplyWindow)}) {
            auto constant = GetAmplitudeSpectrum(times, std::vector<double>(100, 2.94), options);
            ASSERT_EQ(constant.second.size(), 65u);
            EXPECT_NEAR(constant.second[0], 2.94, 1e-12);
            if (*window != 0 && std::wstring(window) != L"Hann")
                continue; // their weights' alternating sums are not 0
            const auto both = GetAmplitudeSpectrum(times, ends, options);
            EXPECT_NEAR(both.second.front(), 2.94, 1e-12);
            EXPECT_NEAR(both.second.back(), 0.7, 1e-12);
            EXPECT_DOUBLE_EQ(both.first.back(), 500.0);
        }
    }

    std::vector<double> line(100);
    for (size_t i = 0; i < 100; ++i)
        line[i] = 3.0 - 40.0 * times[i];
    auto detrended = GetAmplitudeSpectrum(times, line, kFFTRemoveLinearTrend);
    ASSERT_EQ(detrended.second.size(), 65u);
    for (double amplitude : detrended.second)
        EXPECT_NEAR(amplitude, 0.0, 1e-12);
}

TEST(NumericalFFT, TrendRemovalOnATimeBaseFarFromZero) {
    // Logged data on a time base of seconds since 1970: an offset, a linear trend and a sine of
    // amplitude 1, sampled at 20 Hz. Removing the trend leaves no zero-frequency term.
    const size_t n = 1000;
    std::vector<double> times(n), values(n);
    for (size_t i = 0; i < n; ++i) {
        const double t = 0.05 * static_cast<double>(i);
        times[i] = 1.7e9 + t;
        values[i] = 2.5 + 0.003 * t + std::sin(2.0 * 3.141592653589793 * 1.3 * t);
    }
    const auto spectrum = GetAmplitudeSpectrum(times, values, kFFTRemoveLinearTrend);
    ASSERT_FALSE(spectrum.second.empty());
    const int32_t peak = GetIndexOfLargestMagnitude(spectrum.second, true);
    ASSERT_GT(peak, 0);
    EXPECT_NEAR(spectrum.second[peak], 1.0, 0.1);
    EXPECT_LT(spectrum.second[0], 1e-9 * spectrum.second[peak]);
}

TEST(NumericalFFT, TrendRemovalIsAsExactAtAnyTimeOrigin) {
    // 500 values, a sine plus an offset, on time bases starting at 0, at a quarter hour, at ten hours
    // and at seconds since 1970: after the trend is removed the zero-frequency term is rounding only,
    // whatever the origin. The last case also climbs with the time itself (0.002 per second), so that
    // its values are millions, and their rounding must not stay behind as a level.
    const size_t n = 500;
    const double pi = 3.141592653589793;
    const struct {
        double origin;
        double step;
        double slope;
        double frequency;
    } cases[] = {
        {0.0, 0.02, 0.0, 3.7},   {1e3, 0.02, 0.0, 3.7},     {3.6e4, 0.02, 0.0, 3.7},
        {1.7e9, 0.02, 0.0, 3.7}, {1.7e9, 0.01, 0.002, 5.0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("origin " + std::to_string(c.origin) + ", slope " + std::to_string(c.slope));
        std::vector<double> times(n);
        std::vector<double> values(n);
        for (size_t i = 0; i < n; ++i) {
            const double dt = c.step * static_cast<double>(i);
            times[i] = c.origin + dt;
            const double level = c.slope == 0.0 ? 4.25 : 3.0 + c.slope * times[i];
            values[i] = level + std::sin(2.0 * pi * c.frequency * dt);
        }
        const auto spectrum = GetAmplitudeSpectrum(times, values, kFFTRemoveLinearTrend);
        ASSERT_FALSE(spectrum.second.empty());
        const int32_t peak = GetIndexOfLargestMagnitude(spectrum.second, true);
        ASSERT_GT(peak, 0);
        EXPECT_GT(spectrum.second[peak], 0.4);
        EXPECT_LT(spectrum.second[0], 1e-14 * spectrum.second[peak]);
    }
}

TEST(NumericalFFT, SpacingAndShortSeries) {
    const std::vector<double> values{1, 2, 3, 4};
    const std::vector<double> untouched{42};
    {
        // Equal first two times: nothing is computed.
        std::vector<double> f = untouched, a = untouched;
        ComputeAmplitudeSpectrum(0, {0, 0, 1, 2}, values, f, a);
        EXPECT_EQ(f, untouched);
        EXPECT_EQ(a, untouched);
    }
    {
        // Falling times: the spacing is the absolute difference. The shorter series sets the length.
        std::vector<double> f, a;
        ComputeAmplitudeSpectrum(0, {2, 1, 0}, values, f, a);
        ASSERT_EQ(f.size(), 3u); // 3 values padded to 4 points: 0 Hz to the Nyquist frequency
        EXPECT_DOUBLE_EQ(f[1], 1.0 / 4);
    }
    {
        // A NaN among the first two times empties the outputs.
        std::vector<double> f = untouched, a = untouched;
        ComputeAmplitudeSpectrum(0, {kNaN, 1, 2}, values, f, a);
        EXPECT_TRUE(f.empty());
        EXPECT_TRUE(a.empty());
    }
    {
        StRecordAssertions record;
        std::vector<double> f = untouched, a = untouched;
        ComputeAmplitudeSpectrum(0, {0, 1, 2}, {5}, f, a);
        EXPECT_EQ(f, untouched);
        ASSERT_EQ(record.Count(), 1u);
        EXPECT_EQ(record.Failures()[0].sourceFile, "GNumericalMethods");
        EXPECT_EQ(record.Failures()[0].function, "FFTCopyDataAndInterpolate");
    }
    // The spectrum of too short a series is empty, without an assertion.
    EXPECT_TRUE(GetAmplitudeSpectrum({0}, {1}, 3).first.empty());
    EXPECT_TRUE(GetAmplitudeSpectrum({0, 1}, {}, 0).second.empty());
}

TEST(NumericalFFT, TransformHasPositiveExponent) {
    std::mt19937 random(7);
    std::uniform_real_distribution<double> uniform(-1.0, 1.0);
    // Long transforms take other paths (a tiled reordering, stages larger than a cache span): a few
    // terms of those are checked.
    for (uint32_t n : {1u, 2u, 8u, 64u, 512u, 8192u}) {
        std::vector<std::complex<double>> x(n);
        std::vector<double> data;
        for (auto& v : x) {
            v = {uniform(random), uniform(random)};
            data.push_back(v.real());
            data.push_back(v.imag());
        }
        FourierTransform(data.data(), n);
        std::vector<uint32_t> terms;
        for (uint32_t k = 0; k < n; k += n <= 64 ? 1 : 37)
            terms.push_back(k);
        terms.push_back(n - 1);
        for (uint32_t k : terms) {
            std::complex<double> expected = 0;
            for (uint32_t j = 0; j < n; ++j)
                expected += x[j] * std::polar(1.0, 2 * M_PI * ((uint64_t(j) * k) % n) / n);
            EXPECT_NEAR(data[2 * k], expected.real(), 1e-10) << n << " " << k;
            EXPECT_NEAR(data[2 * k + 1], expected.imag(), 1e-10) << n << " " << k;
        }
    }
}

// The spectrum through the steps one by one on copies of the series: the complex radix-2 transform
// of the values packed as complex numbers, amplitudes 2 |X(k)| over the sum of the window's weights
// (|X(k)| at 0 Hz and at the Nyquist frequency).
std::pair<std::vector<double>, std::vector<double>>
StepByStepSpectrum(const std::vector<double>& times, const std::vector<double>& values, int32_t options) {
    double spacing = 0.0;
    std::vector<double> timesCopy;
    std::vector<double> data;
    FFTCopyDataAndInterpolate(times, values, spacing, timesCopy, data);
    PrepareFFTData(options, timesCopy, data);
    std::vector<double> weights(data.size(), 1.0);
    if (options & kFFTApplyWindow)
        ApplyFFTWindow(weights);
    const double weightSum = std::accumulate(weights.begin(), weights.end(), 0.0);
    uint32_t length = 0;
    uint32_t padding = 0;
    PackComplexAndZeroPad(data, length, padding);
    FourierTransform(data.data(), length);
    std::pair<std::vector<double>, std::vector<double>> spectrum;
    for (size_t k = 0; k <= length / 2; ++k) {
        const double twice = k == 0 || k == length / 2 ? 1 : 2;
        spectrum.first.push_back(k / (length * spacing));
        spectrum.second.push_back(std::hypot(twice * data[2 * k], twice * data[2 * k + 1]) / weightSum);
    }
    return spectrum;
}

// A series of n points at 250 Hz: two tones, a drift and a little noise.
void SampledSeries(size_t n, std::vector<double>& times, std::vector<double>& values) {
    std::mt19937 random(static_cast<unsigned>(n));
    std::normal_distribution<double> noise(0.0, 0.05);
    times.resize(n);
    values.resize(n);
    for (size_t i = 0; i < n; ++i) {
        times[i] = 3.0 + 0.004 * static_cast<double>(i);
        values[i] = std::sin(0.03 * i) + 0.4 * std::cos(0.9 * i) + 0.002 * i + noise(random);
    }
}

void ExpectSameSpectrum(const std::pair<std::vector<double>, std::vector<double>>& spectrum,
                        const std::pair<std::vector<double>, std::vector<double>>& expected,
                        const std::string& what) {
    ASSERT_EQ(spectrum.first.size(), expected.first.size()) << what;
    ASSERT_EQ(spectrum.second.size(), expected.second.size()) << what;
    // The two transforms round differently: within 1e-12 of the largest amplitude.
    double largest = 0.0;
    for (double amplitude : expected.second)
        largest = std::max(largest, amplitude);
    for (size_t k = 0; k < expected.first.size(); ++k) {
        ASSERT_EQ(spectrum.first[k], expected.first[k]) << what << " row " << k;
        ASSERT_NEAR(spectrum.second[k], expected.second[k], 1e-12 * largest) << what << " row " << k;
    }
}

TEST(NumericalFFT, SpectrumMatchesTheStepsOneByOne) {
    // Lengths from 4 to 2^17 points, more than the transform keeps ready, each taken twice in another
    // order, with every option; a window setting is in force for option 2.
    StReplaceKeyText window(L"IDSX_FFT_WINDOW_TYPE", L"Welch");
    const size_t sizes[] = {2, 3, 5, 100, 1000, 1900, 4097, 70000, 1000, 2, 70000};
    for (size_t n : sizes) {
        std::vector<double> times, values;
        SampledSeries(n, times, values);
        for (int32_t options = 0; options <= 3; ++options) {
            const std::string what = std::to_string(n) + " points, options " + std::to_string(options);
            ExpectSameSpectrum(GetAmplitudeSpectrum(times, values, options),
                               StepByStepSpectrum(times, values, options), what);
        }
    }
    // Outputs that held other numbers, and the times' own list as the amplitudes' list.
    std::vector<double> times, values;
    SampledSeries(1000, times, values);
    const auto expected = StepByStepSpectrum(times, values, 3);
    std::vector<double> frequencies(5000, 7.0), amplitudes(3, 7.0);
    ComputeAmplitudeSpectrum(3, times, values, frequencies, amplitudes);
    ExpectSameSpectrum({frequencies, amplitudes}, expected, "outputs reused");
    std::vector<double> sharedList = times;
    ComputeAmplitudeSpectrum(3, sharedList, values, frequencies, sharedList);
    ExpectSameSpectrum({frequencies, sharedList}, expected, "times' list as the amplitudes'");
}

TEST(NumericalFFT, LongSeriesMatchesTheTransformSums) {
    // 600,000 points (2^20 after padding; buffers and outputs in large pages): a few terms against the
    // sums of the transform's definition.
    const size_t n = 600000;
    std::vector<double> times, values;
    SampledSeries(n, times, values);
    const auto spectrum = GetAmplitudeSpectrum(times, values, 0);
    const double length = 1 << 20;
    ASSERT_EQ(spectrum.second.size(), (size_t(1) << 19) + 1);
    for (size_t k : {size_t(0), size_t(1), size_t(5006), size_t(150000), size_t(1) << 19}) {
        std::complex<double> sum = 0;
        for (size_t j = 0; j < n; ++j)
            sum += values[j] *
                   std::polar(1.0, 2 * M_PI * static_cast<double>((uint64_t(j) * k) % (1 << 20)) / length);
        const double twice = k == 0 || k == size_t(1) << 19 ? 1 : 2;
        EXPECT_NEAR(spectrum.second[k], twice * std::abs(sum) / static_cast<double>(n), 1e-9) << k;
        EXPECT_EQ(spectrum.first[k], k / (length * (times[1] - times[0]))) << k;
    }
}

// Spectra of several lengths computed at once on other threads give the numbers they give alone (also
// run under ThreadSanitizer).
TEST(NumericalFFTThreadTest, SpectraOnSeveralThreadsAtOnce) {
    const size_t sizes[] = {100, 1000, 3000, 9000, 20000, 1000};
    std::vector<std::pair<std::vector<double>, std::vector<double>>> expected;
    std::vector<std::vector<double>> times(std::size(sizes)), values(std::size(sizes));
    for (size_t i = 0; i < std::size(sizes); ++i) {
        SampledSeries(sizes[i], times[i], values[i]);
        expected.push_back(GetAmplitudeSpectrum(times[i], values[i], kFFTRemoveLinearTrend));
    }
    std::vector<std::pair<std::vector<double>, std::vector<double>>> results(std::size(sizes));
    std::vector<std::thread> threads;
    for (size_t i = 0; i < std::size(sizes); ++i)
        threads.emplace_back([&, i] {
            for (int round = 0; round < 3; ++round)
                results[i] = GetAmplitudeSpectrum(times[i], values[i], kFFTRemoveLinearTrend);
        });
    for (std::thread& thread : threads)
        thread.join();
    for (size_t i = 0; i < std::size(sizes); ++i)
        EXPECT_EQ(results[i], expected[i]) << sizes[i];
}

TEST(NumericalFFT, LargestMagnitudeAndPowersOfTwo) {
    const struct {
        std::vector<double> values;
        bool fromSecond;
        int32_t index;
    } cases[] = {
        {{5, 3, 7, 7}, true, 2}, {{9, 3, 7}, true, 2},   {{9, 3, 7}, false, 0}, {{0, 0}, false, -1},
        {{kNaN, 1}, false, 1},   {{1, -4, 4}, false, 1}, {{}, true, -1},        {{8}, true, -1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(GetIndexOfLargestMagnitude(c.values, c.fromSecond), c.index);

    const std::pair<int32_t, uint32_t> powers[] = {{-5, 0}, {0, 0},  {1, 2},
                                                   {5, 8},  {8, 16}, {1 << 30, 1u << 31}};
    for (const auto& p : powers)
        EXPECT_EQ(NextPowerOfTwoAbove(p.first), p.second) << p.first;
}
} // namespace
