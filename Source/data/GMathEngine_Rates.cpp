// Rate, amplitude and period of a repeating signal, window by window along its x column, and the
// heart rate in beats per minute (rate over a time column converted to seconds).

#include "data/GMathEngine.h"

#include "core/GObjectRegistry.h"
#include "core/GTimeUtils.h"
#include "core/GUtils_Numeric.h"
#include "data/GColumn.h"
#include "data/GDataWindow.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// The rows of the first min(|y|, |x|) where both values are finite, in order.
struct SKeptRows {
    std::vector<double> y;
    std::vector<double> x;
};

SKeptRows KeepFiniteRows(const std::vector<double>& y, const std::vector<double>& x) {
    SKeptRows kept;
    const size_t m = std::min(y.size(), x.size());
    for (size_t i = 0; i < m; ++i) {
        if (IsFiniteNumber(y[i]) && IsFiniteNumber(x[i])) {
            kept.y.push_back(y[i]);
            kept.x.push_back(x[i]);
        }
    }
    return kept;
}

// The window width to use over the kept x: a width not above 0 becomes a tenth of the span. False
// when no window of that width fits (a NaN width included).
bool FitWindowWidth(const std::vector<double>& x, double& width) {
    const double xmin = GetMinimumValidValue(x);
    const double xmax = GetMaximumValidValueInRange(x, nullptr, 0, 0xFFFFFFFF);
    if (width <= 0.0)
        width = std::fabs(xmax - xmin) / 10.0;
    return width > 0.0 && width <= xmax - xmin;
}

// The first index after j whose x lies at least distance away from x[j]; x.size() when none.
size_t FirstIndexBeyond(const std::vector<double>& x, size_t j, double distance) {
    size_t k = j + 1;
    while (k < x.size() && !(std::fabs(x[k] - x[j]) >= distance))
        ++k;
    return k;
}

// Places a window's value at index k of the result (NaN rows before it), or at its end when the
// result already reaches past k.
void PlaceAt(std::vector<double>& rows, size_t k, double value) {
    if (rows.size() < k)
        rows.resize(k, kNaN);
    rows.push_back(value);
}

// The result of one window starting at j and ending before k.
using WindowValue = double (*)(const SKeptRows& kept, size_t j, size_t k, const double* settings);

// Walks the windows of width w over the kept rows: one after the other (step 0), or each starting
// the step's distance after the previous one's start.
std::vector<double> WalkWindows(const SKeptRows& kept, double width, double step, WindowValue value,
                                const double* settings) {
    std::vector<double> rows;
    const std::vector<double>& x = kept.x;
    const size_t count = x.size();
    size_t j = 0;
    while (j < count && x[count - 1] - x[j] >= width) {
        const size_t k = FirstIndexBeyond(x, j, width);
        if (k >= count)
            break; // x not ascending: the distance is measured from x[j] in both directions
        PlaceAt(rows, k, value(kept, j, k, settings));
        j = step != 0.0 ? FirstIndexBeyond(x, j, step) : k + 1;
    }
    return rows;
}

// settings: level a, level b, minimum amplitude.
double RateOfWindow(const SKeptRows& kept, size_t j, size_t k, const double* settings) {
    return ComputePeakRate(kept.y, kept.x, settings[0], settings[1], settings[2], j, k - 1, nullptr);
}

double AmplitudeOfWindow(const SKeptRows& kept, size_t j, size_t k, const double*) {
    double amplitude = 0.0;
    ComputePeakRate(kept.y, kept.x, 0.0, 0.0, 0.0, j, k - 1, &amplitude);
    return amplitude;
}

} // namespace

double ComputePeakRate(const std::vector<double>& y, const std::vector<double>& x, double a, double b,
                       double minimumAmplitude, size_t s, size_t e, double* amplitude) {
    // Rows past either list are not read: e is limited to the rows both lists hold.
    const size_t rows = std::min(y.size(), x.size());
    if (s >= rows)
        return 0.0;
    const size_t last = std::min(e, rows - 1);
    double minimum = y[s];
    double maximum = y[s];
    for (size_t i = s + 1; i <= last; ++i) {
        if (y[i] < minimum)
            minimum = y[i];
        if (y[i] > maximum)
            maximum = y[i];
    }
    const double range = maximum - minimum;
    if (!(range > minimumAmplitude))
        return 0.0;
    if (amplitude)
        *amplitude = std::fabs(maximum - minimum);
    if (s > e)
        return 0.0;

    const double upper = minimum + range * std::max(a, b) / 100.0;
    const double lower = minimum + range * std::min(a, b) / 100.0;
    bool armed = true;
    double height = 0.0;
    size_t peaks = 0;
    size_t firstPeak = 0;
    size_t lastPeak = 0;
    for (size_t i = s; i <= last; ++i) {
        if (y[i] >= upper) {
            if (armed) {
                if (peaks++ == 0)
                    firstPeak = i;
                lastPeak = i;
                armed = false;
                height = y[i];
            } else if (y[i] > height) {
                lastPeak = i;
                if (peaks == 1)
                    firstPeak = i;
                height = y[i];
            }
        } else if (y[i] <= lower) {
            armed = true;
        }
    }
    const double span = x[lastPeak] - x[firstPeak];
    if (peaks < 2 || span == 0.0)
        return 0.0;
    return static_cast<double>(peaks - 1) / span;
}

GTreeValue tv_rate(const GTreeValue& y, const GTreeValue& x, const GTreeValue& width, const GTreeValue& a,
                   const GTreeValue& b, const GTreeValue& minimumAmplitude, const GTreeValue& step) {
    const wchar_t* const key = L"IDSX_rate";
    if (!CheckArgumentIsColumn(y, 1, key) || !CheckArgumentIsColumn(x, 2, key) ||
        !CheckArgumentIsReal(width, 3, key) || !CheckArgumentIsReal(a, 4, key) ||
        !CheckArgumentIsReal(b, 5, key) || !CheckArgumentIsReal(minimumAmplitude, 6, key) ||
        !CheckArgumentIsReal(step, 7, key))
        return NaNScalarValue();
    const SKeptRows kept = KeepFiniteRows(y.values, x.values);
    double w = width.scalar;
    if (kept.x.empty() || !FitWindowWidth(kept.x, w))
        return ColumnValue({});
    const double stepping = step.scalar != 0.0 && step.scalar < w ? step.scalar : 0.0;
    const double settings[] = {a.scalar, b.scalar, minimumAmplitude.scalar};
    return ColumnValue(WalkWindows(kept, w, stepping, RateOfWindow, settings));
}

GTreeValue tv_amplitude(const GTreeValue& y, const GTreeValue& x, const GTreeValue& a, const GTreeValue& b,
                        const GTreeValue& width) {
    const wchar_t* const key = L"IDSX_amplitude";
    if (!CheckArgumentIsColumn(y, 1, key) || !CheckArgumentIsColumn(x, 2, key) ||
        !CheckArgumentIsReal(width, 5, key) || !CheckArgumentIsReal(b, 4, key) ||
        !CheckArgumentIsReal(a, 3, key))
        return NaNScalarValue();
    const SKeptRows kept = KeepFiniteRows(y.values, x.values);
    double w = width.scalar;
    if (kept.x.empty() || !FitWindowWidth(kept.x, w))
        return ColumnValue({});
    return ColumnValue(WalkWindows(kept, w, 0.0, AmplitudeOfWindow, nullptr));
}

GTreeValue tv_period(const GTreeValue& y, const GTreeValue& x, const GTreeValue& a, const GTreeValue& b,
                     const GTreeValue& width) {
    const wchar_t* const key = L"IDSX_period";
    if (!CheckArgumentIsColumn(y, 1, key) || !CheckArgumentIsColumn(x, 2, key) ||
        !CheckArgumentIsReal(width, 5, key) || !CheckArgumentIsReal(b, 4, key) ||
        !CheckArgumentIsReal(a, 3, key))
        return NaNScalarValue();
    // The window needs rows in both columns and a width it can measure: columns of different lengths
    // are read over the rows they share, and no rows or a width that is not a positive finite number
    // give an empty column.
    const size_t count = std::min(y.values.size(), x.values.size());
    if (count == 0 || !(width.scalar > 0.0) || !IsFiniteNumber(width.scalar))
        return ColumnValue({});
    const std::vector<double> ys(y.values.begin(), y.values.begin() + static_cast<ptrdiff_t>(count));
    const std::vector<double> xs(x.values.begin(), x.values.begin() + static_cast<ptrdiff_t>(count));
    GDataWindow window(ys, xs);
    window.SetWidth(width.scalar);
    const ptrdiff_t start = static_cast<ptrdiff_t>(window.GetStart());
    if (window.GetEnd() <= start)
        return ColumnValue({});
    std::vector<double> rows(static_cast<size_t>(window.GetEnd() - start), kNaN);
    window.Reset();
    while (!window.IsAtEnd()) {
        rows.push_back(window.GetMeanPeriod(a.scalar / 100.0, b.scalar / 100.0));
        // A width too small to move past the last x (or a NaN x) ends at the last row.
        if (window.GetStart() + 1 >= count)
            break;
        window.Next();
    }
    return ColumnValue(std::move(rows));
}

GTreeValue tv_beatsPerMinute(const GTreeValue& y, const GTreeValue& time, const GTreeValue& width,
                             const GTreeValue& a, const GTreeValue& b, const GTreeValue& minimumAmplitude,
                             const GTreeValue& step) {
    const wchar_t* const key = L"IDSX_beatsPerMinute";
    if (!CheckArgumentIsColumn(y, 1, key) || !CheckArgumentIsColumn(time, 2, key) ||
        !CheckArgumentIsReal(width, 3, key) || !CheckArgumentIsReal(a, 4, key) ||
        !CheckArgumentIsReal(b, 5, key) || !CheckArgumentIsReal(minimumAmplitude, 6, key) ||
        !CheckArgumentIsReal(step, 7, key))
        return NaNScalarValue();
    auto* column = dynamic_cast<GColumn*>(GetObjectByID(static_cast<uint32_t>(time.sourceColumnID)));
    if (!column)
        return NaNScalarValue();
    std::vector<double> seconds = column->GetValidValues();
    const int32_t unit = GetTimeUnitsFromAbbreviation(column->GetUnits());
    if (unit != kTimeUnitSeconds) {
        for (double& t : seconds)
            t = ConvertTimeToSeconds(t, unit);
    }
    GTreeValue result = tv_rate(y, ColumnValue(std::move(seconds)), width, a, b, minimumAmplitude, step);
    for (double& rate : result.values)
        rate *= 60.0;
    return result;
}
