#include "data/GNumericalMethods.h"

#include "core/GTextUtils_Resources.h"
#include "core/GUtils.h"
#include "core/GUtils_Fit.h"

#include <fftw3.h>

#include <algorithm>
#include <cmath>
#include <mutex>

namespace {
// The transform length for n values: the next power of two above n, doubled when the padding would be
// less than a tenth of it.
size_t TransformLengthFor(size_t n) {
    size_t length = NextPowerOfTwoAbove(static_cast<int32_t>(n));
    if (length * 0.1 > static_cast<double>(length - n))
        length *= 2;
    return length;
}

// FFTW's planner is not safe to call from two threads at once; running a plan is.
std::mutex gPlannerLock;

// Frees what FFTW allocated and planned.
struct SRealTransform {
    explicit SRealTransform(size_t length)
        : in(fftw_alloc_real(length)), out(fftw_alloc_complex(length / 2 + 1)) {
        if (!in || !out)
            return;
        std::lock_guard<std::mutex> lock(gPlannerLock);
        plan = fftw_plan_dft_r2c_1d(static_cast<int>(length), in, out, FFTW_ESTIMATE);
    }
    ~SRealTransform() {
        if (plan) {
            std::lock_guard<std::mutex> lock(gPlannerLock);
            fftw_destroy_plan(plan);
        }
        fftw_free(in);
        fftw_free(out);
    }
    SRealTransform(const SRealTransform&) = delete;
    SRealTransform& operator=(const SRealTransform&) = delete;
    double* in;
    fftw_complex* out;
    fftw_plan plan = nullptr;
};

// The amplitudes and frequencies of the values zero-padded to `length` (rows k < count): FFTW's
// transform of real values, half the work of the complex transform FourierTransform does of the
// same values packed as complex numbers (its terms are the conjugates of those, so the amplitudes
// are the same). False when its memory cannot be had.
bool RealAmplitudes(const std::vector<double>& values, size_t length, size_t count, double spacing,
                    std::vector<double>& frequencies, std::vector<double>& amplitudes) {
    SRealTransform transform(length);
    if (!transform.plan)
        return false;
    std::copy(values.begin(), values.end(), transform.in);
    std::fill(transform.in + values.size(), transform.in + length, 0.0);
    fftw_execute(transform.plan);
    frequencies.resize(count);
    amplitudes.resize(count);
    const double scale = static_cast<double>(length);
    for (size_t k = 0; k < count; ++k) {
        const double re = 2.0 * transform.out[k][0];
        const double im = 2.0 * transform.out[k][1];
        frequencies[k] = static_cast<double>(k) / (scale * spacing);
        amplitudes[k] = std::sqrt(re * re + im * im) / scale;
    }
    return true;
}

} // namespace

std::pair<std::vector<double>, std::vector<double>>
GetAmplitudeSpectrum(const std::vector<double>& times, const std::vector<double>& values, int32_t options) {
    std::pair<std::vector<double>, std::vector<double>> spectrum;
    if (times.size() < 2 || values.size() < 2)
        return spectrum;
    ComputeAmplitudeSpectrum(options, times, values, spectrum.first, spectrum.second);
    return spectrum;
}

void ComputeAmplitudeSpectrum(int32_t options, const std::vector<double>& times,
                              const std::vector<double>& values, std::vector<double>& frequencies,
                              std::vector<double>& amplitudes) {
    double spacing = 0.0;
    std::vector<double> timesCopy;
    std::vector<double> data;
    if (!FFTCopyDataAndInterpolate(times, values, spacing, timesCopy, data) || spacing == 0.0)
        return;
    PrepareFFTData(options, timesCopy, data);
    const size_t n = data.size();
    const size_t length = TransformLengthFor(n);
    frequencies.clear();
    amplitudes.clear();
    RealAmplitudes(data, length, std::min<size_t>(n, length / 2), spacing, frequencies, amplitudes);
}

bool FFTCopyDataAndInterpolate(const std::vector<double>& times, const std::vector<double>& values,
                               double& spacing, std::vector<double>& timesCopy,
                               std::vector<double>& valuesCopy) {
    const size_t n = std::min(times.size(), values.size());
    if (!Assert(n >= 2, "GNumericalMethods", "FFTCopyDataAndInterpolate", __LINE__))
        return false;
    spacing = std::fabs(times[1] - times[0]);
    timesCopy.clear();
    valuesCopy.clear();
    if (spacing > 0.0) {
        timesCopy.assign(times.begin(), times.begin() + static_cast<std::ptrdiff_t>(n));
        valuesCopy.assign(values.begin(), values.begin() + static_cast<std::ptrdiff_t>(n));
    }
    return true;
}

void PrepareFFTData(int32_t options, const std::vector<double>& times, std::vector<double>& values) {
    if (options & kFFTRemoveLinearTrend)
        RemoveLinearTrend(times, values);
    if (options & kFFTApplyWindow)
        ApplyFFTWindow(values);
}

void RemoveLinearTrend(const std::vector<double>& times, std::vector<double>& values) {
    // The line is fitted on the times less their mean and subtracted there, so that a time base far
    // from zero (seconds since 1970) does not leave the rounding of slope * time in the values.
    const size_t n = std::min(times.size(), values.size());
    if (n == 0)
        return;
    double centre = 0.0;
    for (size_t i = 0; i < n; ++i)
        centre += times[i];
    centre /= static_cast<double>(n);
    std::vector<double> offsets(n);
    for (size_t i = 0; i < n; ++i)
        offsets[i] = times[i] - centre;
    double slope = 0.0;
    double level = 0.0;
    CalculateLinearFitFromVectors(offsets, values, slope, level);
    for (size_t i = 0; i < n; ++i)
        values[i] -= offsets[i] * slope + level;
}

void ApplyFFTWindow(std::vector<double>& values) {
    ApplyFFTWindowOfType(values, GetStringByKey(L"IDSX_FFT_WINDOW_TYPE"));
}

void ApplyFFTWindowOfType(std::vector<double>& values, const std::wstring& windowType) {
    const double n = static_cast<double>(values.size());
    const double h = n * 0.5;
    if (windowType == L"Hann") {
        for (size_t i = 0; i < values.size(); ++i)
            values[i] *= (1.0 - std::cos(static_cast<double>(i) * 6.283185307179586 / n)) * 0.5;
    } else if (windowType == L"Bartlett") {
        for (size_t i = 0; i < values.size(); ++i)
            values[i] *= 1.0 - std::fabs((static_cast<double>(i) - h) / h);
    } else if (windowType == L"Welch") {
        for (size_t i = 0; i < values.size(); ++i) {
            const double r = (static_cast<double>(i) - h) / h;
            values[i] *= 1.0 - r * r;
        }
    }
}

void PackComplexAndZeroPad(std::vector<double>& values, uint32_t& transformLength, uint32_t& padding) {
    const size_t n = values.size();
    values.resize(2 * n);
    for (size_t k = n; k-- > 0;) {
        values[2 * k] = values[k];
        values[2 * k + 1] = 0.0;
    }
    // At least a tenth of the transform is padding.
    transformLength = static_cast<uint32_t>(TransformLengthFor(n));
    values.resize(2 * static_cast<size_t>(transformLength), 0.0);
    padding = transformLength - static_cast<uint32_t>(n);
}

uint32_t NextPowerOfTwoAbove(int32_t n) {
    if (n <= 0)
        return 0;
    uint32_t power = 1;
    while (power <= static_cast<uint32_t>(n))
        power <<= 1;
    return power;
}

int32_t GetIndexOfLargestMagnitude(const std::vector<double>& values, bool fromSecond) {
    double best = 0.0;
    int32_t index = -1;
    for (size_t i = fromSecond ? 1 : 0; i < values.size(); ++i) {
        if (std::fabs(values[i]) > best) {
            best = std::fabs(values[i]);
            index = static_cast<int32_t>(i);
        }
    }
    return index;
}
