// Derivative built-ins: the weighted slope over NumDerivativePoints rows (derivative,
// secondDerivative) and the three-point formulas for unequal spacing (derivativeTimeShift,
// secondDerivativeTimeShift). Rows with a missing x or y are set aside before and laid back after.

#include "data/GMathEngine_Derivatives.h"
#include "data/GMathEngine.h"

#include "core/GUtils.h"

#include <algorithm>
#include <limits>

namespace {

// Computes slopes of y over x by two methods that share the same handling of missing rows.
// StripOutNANs packs the usable pairs together and notes the gap before each, the formula runs on
// the packed arrays, and ExpandKeptRows puts the results back on their rows. The gaps and the
// packed arrays must therefore come from the same call. The tv_ built-ins check that both
// arguments are columns first and return a NaN scalar if not.
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// The weighted slope at index i over count points whose coordinates xAt(k), yAt(k) give.
template <class XAt, class YAt> double WeightedSlope(size_t count, int32_t i, uint32_t n, XAt xAt, YAt yAt) {
    // The half width: n = 7 and n = 8 both give 3. Widening before the subtraction keeps n = 0
    // from wrapping; it gives 0, as do 1 and 2, and the slope is NaN.
    const int64_t h = (static_cast<int64_t>(n) - 1) / 2;
    if (h <= 0 || i < 0 || static_cast<size_t>(i) >= count)
        return kNaN;
    const int64_t last = static_cast<int64_t>(count) - 1;
    double weightedSum = 0.0;
    double weightSum = 0.0;
    for (int64_t d = 1; d <= h; ++d) {
        // Near the ends the window is clamped and becomes lopsided. For y = x * x at x = 0 to 4
        // and n = 5, index 2 gives (2 * 4 + 1 * 4) / 3 = 4, while index 0 gives (2 * 1 + 1 * 2) /
        // 3 = 4/3.
        const int64_t lo = std::max<int64_t>(0, i - d);
        const int64_t hi = std::min<int64_t>(last, i + d);
        const double dx = xAt(hi) - xAt(lo);
        // One pair with equal x makes the whole slope NaN. A single point ends here too, as lo and
        // hi are then the same.
        if (dx == 0.0)
            return kNaN;
        // The nearest pair weighs most: a half width of 3 gives the weights 3, 2, 1.
        const double weight = static_cast<double>(h - d + 1);
        weightSum += weight;
        weightedSum += weight * (yAt(hi) - yAt(lo)) / dx;
    }
    return weightedSum / weightSum;
}

// derivative's rows: the weighted slope at every kept row, laid back on the rows.
std::vector<double> WeightedDerivativeRows(const std::vector<double>& y, const std::vector<double>& x,
                                           uint32_t n) {
    std::vector<double> keptX, keptY;
    std::vector<uint32_t> gaps;
    // The rows arrive as y, x but are stripped as x, y, so the order of the arguments matters
    // here.
    StripOutNANs(x, y, &keptX, &keptY, &gaps);
    std::vector<double> slopes(keptX.size());
    for (size_t k = 0; k < keptX.size(); ++k)
        slopes[k] = ComputeWeightedSlopeOfArrays(keptX, keptY, static_cast<int32_t>(k), n);
    return ExpandKeptRows(slopes, gaps);
}

// The three-point derivative of the given order (1 or 2) at every interior kept row; the end rows are
// NaN, and fewer than four kept rows give no rows at all.
std::vector<double> ThreePointDerivativeRows(const std::vector<double>& y, const std::vector<double>& x,
                                             int order) {
    std::vector<double> keptX, keptY;
    std::vector<uint32_t> gaps;
    StripOutNANs(x, y, &keptX, &keptY, &gaps);
    const size_t count = keptX.size();
    if (count < 4)
        return {};
    std::vector<double> values(count, kNaN);
    for (size_t k = 1; k + 1 < count; ++k) {
        const double h1 = keptX[k] - keptX[k - 1];
        const double h2 = keptX[k + 1] - keptX[k];
        const double span = keptX[k + 1] - keptX[k - 1];
        // The row keeps its NaN. The span can be 0 even when neither step is, if x goes forward
        // and back by the same amount.
        if (h1 == 0.0 || h2 == 0.0 || span == 0.0)
            continue;
        const double leftSlope = (keptY[k] - keptY[k - 1]) / h1;
        const double rightSlope = (keptY[k + 1] - keptY[k]) / h2;
        // Each side's slope is weighted by the other side's step, so the closer neighbour counts
        // more. For x = 0, 1, 3 and y = 0, 1, 9 the slopes are 1 and 4, giving (2 * 1 + 1 * 4) / 3
        // = 2 and a second derivative of 2 * 3 / 3 = 2.
        if (order == 1)
            values[k] = (h2 * leftSlope + h1 * rightSlope) / span;
        else
            values[k] = 2.0 * (rightSlope - leftSlope) / span;
    }
    return ExpandKeptRows(values, gaps);
}

uint32_t DerivativePoints() {
    // Negative counts become 0 before the cast, which would otherwise turn -1 into a huge window.
    return static_cast<uint32_t>(std::max<int32_t>(0, CurrentNumDerivativePoints()));
}

// The checks every derivative built-in makes: both arguments are columns.
bool CheckColumnPair(const GTreeValue& y, const GTreeValue& x, const wchar_t* functionKey) {
    // The second check is skipped when the first fails, so the error text names the first wrong
    // argument.
    return CheckArgumentIsColumn(y, 1, functionKey) && CheckArgumentIsColumn(x, 2, functionKey);
}

} // namespace

void StripOutNANs(const std::vector<double>& x, const std::vector<double>& y, std::vector<double>* keptX,
                  std::vector<double>* keptY, std::vector<uint32_t>* gaps) {
    if (!GASSERT(keptX != nullptr && keptY != nullptr && gaps != nullptr, L"StripOutNANs needs its outputs"))
        return;
    const size_t count = std::min(x.size(), y.size());
    // The outputs are appended to, not cleared, so callers pass empty vectors.
    keptX->reserve(keptX->size() + count);
    keptY->reserve(keptY->size() + count);
    gaps->reserve(gaps->size() + count);
    uint32_t setAside = 0;
    for (size_t i = 0; i < count; ++i) {
        if (IsFiniteNumber(x[i]) && IsFiniteNumber(y[i])) {
            keptX->push_back(x[i]);
            keptY->push_back(y[i]);
            // Each gap counts the rows set aside just before its kept row. Rows 1, NaN, 3, 4, NaN
            // give the gaps 0, 1, 0; the missing row at the end is not recorded.
            gaps->push_back(setAside);
            setAside = 0;
        } else {
            ++setAside;
        }
    }
}

// Values a, b, c with gaps 0, 1, 0 become a, NaN, b, c. Missing rows after the last kept one are
// not restored, so the result can be shorter than the input.
std::vector<double> ExpandKeptRows(const std::vector<double>& keptValues, const std::vector<uint32_t>& gaps) {
    const size_t count = std::min(keptValues.size(), gaps.size());
    size_t rows = count;
    for (size_t k = 0; k < count; ++k)
        rows += gaps[k];
    std::vector<double> result;
    result.reserve(rows);
    for (size_t k = 0; k < count; ++k) {
        result.insert(result.end(), gaps[k], kNaN);
        result.push_back(keptValues[k]);
    }
    return result;
}

double ComputeWeightedSlopeAtIndex(const std::vector<GRealPoint>& points, int32_t i, uint32_t n) {
    return WeightedSlope(
        points.size(), i, n, [&](int64_t k) { return points[static_cast<size_t>(k)].x; },
        [&](int64_t k) { return points[static_cast<size_t>(k)].y; });
}

double ComputeWeightedSlopeOfArrays(const std::vector<double>& x, const std::vector<double>& y, int32_t i,
                                    uint32_t n) {
    return WeightedSlope(
        std::min(x.size(), y.size()), i, n, [&](int64_t k) { return x[static_cast<size_t>(k)]; },
        [&](int64_t k) { return y[static_cast<size_t>(k)]; });
}

GTreeValue tv_derivative(const GTreeValue& y, const GTreeValue& x) {
    if (!CheckColumnPair(y, x, L"IDSX_derivative"))
        return NaNScalarValue();
    return ColumnValue(WeightedDerivativeRows(y.values, x.values, DerivativePoints()));
}

GTreeValue tv_secondDerivative(const GTreeValue& y, const GTreeValue& x) {
    if (!CheckColumnPair(y, x, L"IDSX_secondDerivative"))
        return NaNScalarValue();
    const uint32_t n = DerivativePoints();
    // The second pass pairs the first derivative with x row by row, which works because the first
    // pass has put its values back on their rows. Rows that are NaN after it are set aside again.
    return ColumnValue(WeightedDerivativeRows(WeightedDerivativeRows(y.values, x.values, n), x.values, n));
}

GTreeValue tv_derivativeTimeShift(const GTreeValue& y, const GTreeValue& x) {
    if (!CheckColumnPair(y, x, L"IDSX_derivativeTimeShift"))
        return NaNScalarValue();
    return ColumnValue(ThreePointDerivativeRows(y.values, x.values, 1));
}

GTreeValue tv_secondDerivativeTimeShift(const GTreeValue& y, const GTreeValue& x) {
    if (!CheckColumnPair(y, x, L"IDSX_secondDerivativeTimeShift"))
        return NaNScalarValue();
    return ColumnValue(ThreePointDerivativeRows(y.values, x.values, 2));
}
