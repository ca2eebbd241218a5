#include "data/GNumericalMethods.h"

#include "core/GTextUtils_Resources.h"
#include "core/GUtils.h"
#include "core/GUtils_Fit.h"

#include <fftw3.h>

#include <sys/mman.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <iterator>
#include <memory>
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

// Fresh memory costs the system one fault for every small page it hands out, on some machines more
// time than the transform spends on the page; a large page (2 MB) is one such fault for 512 small
// ones. Memory of at least this many bytes is asked to come in large pages.
constexpr size_t kLargePageWorthwhile = size_t(4) << 20;

void AdviseLargePages(void* start, size_t bytes) {
    if (bytes < kLargePageWorthwhile)
        return;
    // The advice covers whole small pages inside the range.
    const uintptr_t small = 4096;
    const uintptr_t first = (reinterpret_cast<uintptr_t>(start) + small - 1) & ~(small - 1);
    const uintptr_t end = (reinterpret_cast<uintptr_t>(start) + bytes) & ~(small - 1);
    if (end > first)
        madvise(reinterpret_cast<void*>(first), end - first, MADV_HUGEPAGE);
}

// Room for n numbers in list (whose numbers are dropped when it has less), in large pages when it is
// large.
void ReserveFresh(std::vector<double>& list, size_t n) {
    if (list.capacity() >= n)
        return;
    std::vector<double>().swap(list);
    list.reserve(n);
    AdviseLargePages(list.data(), n * sizeof(double));
}

// FFTW's planner is not safe to call from two threads at once; running a plan is.
std::mutex gPlannerLock;

// An FFTW plan of the in-place transform of `length` real values, freed (under the planner's lock)
// with the last transform that runs it.
struct SPlan {
    SPlan() = default;
    SPlan(const SPlan&) = delete;
    SPlan& operator=(const SPlan&) = delete;
    ~SPlan() {
        if (plan) {
            std::lock_guard<std::mutex> lock(gPlannerLock);
            fftw_destroy_plan(plan);
        }
    }
    size_t length = 0;
    fftw_plan plan = nullptr;
};

// The plans of the last few lengths, the latest last. Making a plan computes its tables of factors
// into fresh memory, for 2^21 values several times the work of the transform; a kept plan runs again
// on any buffer of its length (every buffer is page-aligned, as the one it was made on).
constexpr size_t kKeptPlans = 4;
std::vector<std::shared_ptr<SPlan>> gKeptPlans;

// The kept plan of the length, or a new one made on data (which planning by estimate leaves alone);
// null when FFTW cannot make one.
std::shared_ptr<SPlan> PlanFor(size_t length, double* data) {
    std::shared_ptr<SPlan> dropped; // freed after the lock is released
    std::lock_guard<std::mutex> lock(gPlannerLock);
    for (auto it = gKeptPlans.begin(); it != gKeptPlans.end(); ++it) {
        if ((*it)->length == length) {
            std::shared_ptr<SPlan> plan = *it;
            gKeptPlans.erase(it);
            gKeptPlans.push_back(plan);
            return plan;
        }
    }
    auto plan = std::make_shared<SPlan>();
    plan->length = length;
    plan->plan = fftw_plan_dft_r2c_1d(static_cast<int>(length), data, reinterpret_cast<fftw_complex*>(data),
                                      FFTW_ESTIMATE);
    if (!plan->plan)
        return nullptr;
    if (gKeptPlans.size() == kKeptPlans) {
        dropped = std::move(gKeptPlans.front());
        gKeptPlans.erase(gKeptPlans.begin());
    }
    gKeptPlans.push_back(plan);
    return plan;
}

} // namespace

void ForgetKeptFFTPlans() {
    std::vector<std::shared_ptr<SPlan>> dropped; // freed after the lock is released
    std::lock_guard<std::mutex> lock(gPlannerLock);
    dropped.swap(gKeptPlans);
}

namespace {

// FFTW's transform of `length` real values in place: the buffer holds the values and two numbers
// more, and after the transform the length / 2 + 1 complex terms. The buffer is mapped straight from
// the system, page-aligned, in large pages when it is large; it is unmapped with the transform.
struct SRealTransform {
    explicit SRealTransform(size_t length) {
        if (length == 0)
            return;
        bytes = (length + 2) * sizeof(double);
        void* mapped = mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        if (mapped == MAP_FAILED)
            return;
        AdviseLargePages(mapped, bytes);
        data = static_cast<double*>(mapped);
        plan = PlanFor(length, data);
    }
    ~SRealTransform() {
        if (data)
            munmap(data, bytes);
    }
    SRealTransform(const SRealTransform&) = delete;
    SRealTransform& operator=(const SRealTransform&) = delete;
    bool IsUsable() const { return plan != nullptr; }
    fftw_complex* Terms() const { return reinterpret_cast<fftw_complex*>(data); }
    void Run() const { fftw_execute_dft_r2c(plan->plan, data, Terms()); }
    double* data = nullptr;
    size_t bytes = 0;
    std::shared_ptr<SPlan> plan;
};

// The numbers f(0), f(1), ... as a forward range, so that a list is filled by assign() in one pass
// without first being filled with zeros.
template <class F> class SGenerated {
public:
    using iterator_category = std::forward_iterator_tag;
    using value_type = double;
    using difference_type = std::ptrdiff_t;
    using pointer = const double*;
    using reference = double;
    SGenerated(const F& f, size_t k) : fF(&f), fK(k) {}
    double operator*() const { return (*fF)(fK); }
    SGenerated& operator++() {
        ++fK;
        return *this;
    }
    SGenerated operator++(int) {
        SGenerated before = *this;
        ++fK;
        return before;
    }
    bool operator==(const SGenerated& other) const { return fK == other.fK; }
    bool operator!=(const SGenerated& other) const { return fK != other.fK; }
    friend difference_type operator-(const SGenerated& a, const SGenerated& b) {
        return static_cast<difference_type>(a.fK) - static_cast<difference_type>(b.fK);
    }

private:
    const F* fF;
    size_t fK;
};

// out := f(0) .. f(count - 1).
template <class F> void AssignGenerated(std::vector<double>& out, size_t count, const F& f) {
    out.assign(SGenerated<F>(f, 0), SGenerated<F>(f, count));
}

// The count of values the spectrum takes (the shorter series) and the spacing |times[1] - times[0]|;
// false, after a failed assertion, when the count is below 2.
bool CountAndSpacing(const std::vector<double>& times, const std::vector<double>& values, size_t& n,
                     double& spacing) {
    n = std::min(times.size(), values.size());
    if (!Assert(n >= 2, "GNumericalMethods", "FFTCopyDataAndInterpolate", __LINE__))
        return false;
    spacing = std::fabs(times[1] - times[0]);
    return true;
}

// Subtracts the least-squares line of values on times (n of each). The line is fitted on the times
// less their mean and subtracted there, so that a time base far from zero (seconds since 1970) does
// not leave the rounding of slope * time in the values. offsets is working room; it ends holding the
// times less their mean.
void RemoveTrend(const double* times, double* values, size_t n, std::vector<double>& offsets) {
    if (n == 0)
        return;
    double centre = 0.0;
    for (size_t i = 0; i < n; ++i)
        centre += times[i];
    centre /= static_cast<double>(n);
    ReserveFresh(offsets, n);
    offsets.assign(times, times + n);
    for (double& offset : offsets)
        offset -= centre;
    double slope = 0.0;
    double level = 0.0;
    CalculateLinearFitOfArrays(offsets.data(), values, n, slope, level);
    for (size_t i = 0; i < n; ++i)
        values[i] -= offsets[i] * slope + level;
    // Values far from zero (a slope over seconds since 1970) leave the rounding of the level in every
    // residual; their mean, small numbers summed, takes it out again.
    double mean = 0.0;
    for (size_t i = 0; i < n; ++i)
        mean += values[i];
    mean /= static_cast<double>(n);
    for (size_t i = 0; i < n; ++i)
        values[i] -= mean;
}

// Multiplies the n values by the periodic window named windowType and returns the sum of its weights
// (count for a name that is no window).
double ApplyWindow(double* values, size_t count, const std::wstring& windowType) {
    const double n = static_cast<double>(count);
    const double h = n * 0.5;
    double sum = 0.0;
    const auto weigh = [values, &sum](size_t i, double weight) {
        values[i] *= weight;
        sum += weight;
    };
    if (windowType == L"Hann") {
        for (size_t i = 0; i < count; ++i)
            weigh(i, (1.0 - std::cos(static_cast<double>(i) * 6.283185307179586 / n)) * 0.5);
    } else if (windowType == L"Bartlett") {
        for (size_t i = 0; i < count; ++i)
            weigh(i, 1.0 - std::fabs((static_cast<double>(i) - h) / h));
    } else if (windowType == L"Welch") {
        for (size_t i = 0; i < count; ++i) {
            const double r = (static_cast<double>(i) - h) / h;
            weigh(i, 1.0 - r * r);
        }
    } else {
        sum = n;
    }
    return sum;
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

// The steps of FFTCopyDataAndInterpolate, PrepareFFTData and the transform without copies of the
// series: the values go straight into the transform's buffer, are prepared there and transformed in
// place (FFTW's transform of real values, half the work of the complex transform FourierTransform
// does of the same values packed as complex numbers; its terms are the conjugates of those, so the
// amplitudes are the same). The amplitudes' list lends its room to the trend removal first.
void ComputeAmplitudeSpectrum(int32_t options, const std::vector<double>& times,
                              const std::vector<double>& values, std::vector<double>& frequencies,
                              std::vector<double>& amplitudes) {
    size_t n = 0;
    double spacing = 0.0;
    if (!CountAndSpacing(times, values, n, spacing) || spacing == 0.0)
        return;
    // A NaN spacing leaves the outputs empty.
    const size_t length = spacing > 0.0 ? TransformLengthFor(n) : 0;
    SRealTransform transform(length);
    if (!transform.IsUsable()) {
        frequencies.clear();
        amplitudes.clear();
        return;
    }
    double* data = transform.data;
    // Freshly mapped memory reads as zeros: the padding after the values needs no filling.
    std::copy(values.begin(), values.begin() + static_cast<std::ptrdiff_t>(n), data);
    if (options & kFFTRemoveLinearTrend) {
        // The amplitudes' list lends its room to the trend removal, unless it is the times' own.
        std::vector<double> ownRoom;
        RemoveTrend(times.data(), data, n, &amplitudes == &times ? ownRoom : amplitudes);
    }
    // A sine's term is its amplitude times half the sum of the weights its values were taken with (the
    // count of values without a window): the heights are twice the terms divided by that sum, whatever
    // the padding. The terms at 0 Hz and at the Nyquist frequency have no mirror among the negative
    // frequencies: their height is the term itself over the sum (a constant c reads c).
    double weights = static_cast<double>(n);
    if (options & kFFTApplyWindow)
        weights = ApplyWindow(data, n, GetStringByKey(L"IDSX_FFT_WINDOW_TYPE"));
    if (!(weights > 0.0))
        weights = static_cast<double>(n);
    transform.Run();

    // The terms from 0 Hz up to the Nyquist frequency, 1 / (2 spacing).
    const size_t count = length / 2 + 1;
    const fftw_complex* terms = transform.Terms();
    const double scale = static_cast<double>(length);
    ReserveFresh(frequencies, count);
    ReserveFresh(amplitudes, count);
    AssignGenerated(frequencies, count,
                    [scale, spacing](size_t k) { return static_cast<double>(k) / (scale * spacing); });
    AssignGenerated(amplitudes, count, [terms, weights, count](size_t k) {
        const double twice = k == 0 || k + 1 == count ? 1.0 : 2.0;
        const double re = twice * terms[k][0];
        const double im = twice * terms[k][1];
        return std::sqrt(re * re + im * im) / weights;
    });
}

bool FFTCopyDataAndInterpolate(const std::vector<double>& times, const std::vector<double>& values,
                               double& spacing, std::vector<double>& timesCopy,
                               std::vector<double>& valuesCopy) {
    size_t n = 0;
    if (!CountAndSpacing(times, values, n, spacing))
        return false;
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
    std::vector<double> offsets;
    RemoveTrend(times.data(), values.data(), std::min(times.size(), values.size()), offsets);
}

void ApplyFFTWindow(std::vector<double>& values) {
    ApplyFFTWindowOfType(values, GetStringByKey(L"IDSX_FFT_WINDOW_TYPE"));
}

void ApplyFFTWindowOfType(std::vector<double>& values, const std::wstring& windowType) {
    ApplyWindow(values.data(), values.size(), windowType);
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
