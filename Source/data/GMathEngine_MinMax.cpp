// Minimum, maximum, modulo and standard deviation. The reductions pass over NaN and infinite rows;
// the row-by-row functions give NaN rows for them.

#include "data/GMathEngine.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// The first finite row, replaced by every later finite row that `better` prefers; NaN when none.
GTreeValue Extreme(const GTreeValue& a, const wchar_t* functionKey, bool (*better)(double, double)) {
    GTreeValue result = NaNScalarValue();
    if (!CheckArgumentIsColumn(a, 1, functionKey))
        return result;
    for (double x : a.values) {
        if (IsFiniteNumber(x) && (std::isnan(result.scalar) || better(x, result.scalar)))
            result.scalar = x;
    }
    return result;
}

// Row by row: a column against a scalar (not tested: an infinite one can win, a NaN one never does)
// or against a column over the shorter length. Rows of a that are not finite give NaN.
GTreeValue Pick(const GTreeValue& a, const GTreeValue& b, const wchar_t* functionKey,
                bool (*takeRight)(double, double)) {
    GTreeValue result = NaNScalarValue();
    if (!CheckArgumentIsColumn(a, 1, functionKey))
        return result;
    std::vector<double> rows;
    if (b.isScalar) {
        rows.resize(a.values.size(), kNaN);
        for (size_t i = 0; i < a.values.size(); ++i) {
            if (IsFiniteNumber(a.values[i]))
                rows[i] = takeRight(a.values[i], b.scalar) ? b.scalar : a.values[i];
        }
    } else {
        const size_t n = std::min(a.values.size(), b.values.size());
        rows.resize(n, kNaN);
        for (size_t i = 0; i < n; ++i) {
            if (IsFiniteNumber(a.values[i]) && IsFiniteNumber(b.values[i]))
                rows[i] = takeRight(a.values[i], b.values[i]) ? b.values[i] : a.values[i];
        }
    }
    return ColumnValue(std::move(rows));
}

} // namespace

GTreeValue tv_max(const GTreeValue& a) {
    return Extreme(a, L"IDSX_max", [](double x, double best) { return x > best; });
}

GTreeValue tv_min(const GTreeValue& a) {
    return Extreme(a, L"IDSX_min", [](double x, double best) { return x < best; });
}

GTreeValue tv_stddev(const GTreeValue& a) {
    GTreeValue result = NaNScalarValue();
    if (!CheckArgumentIsColumn(a, 1, L"IDSX_stddev"))
        return result;
    if (a.values.size() < 2)
        return result;
    const double mean = tv_mean(a).scalar;
    double squares = 0.0;
    size_t count = 0;
    for (double x : a.values) {
        if (IsFiniteNumber(x)) {
            squares += (x - mean) * (x - mean);
            ++count;
        }
    }
    if (count > 1)
        result.scalar = std::sqrt(squares / static_cast<double>(count - 1));
    return result;
}

GTreeValue tv_max2(const GTreeValue& a, const GTreeValue& b) {
    return Pick(a, b, L"IDSX_max2", [](double left, double right) { return left < right; });
}

GTreeValue tv_min2(const GTreeValue& a, const GTreeValue& b) {
    return Pick(a, b, L"IDSX_min2", [](double left, double right) { return left > right; });
}

// a - b * floor(a / b), computed from the exact remainder of fmod so that large quotients lose no
// digits; the result takes the sign of b (or is 0).
double FlooredModulo(double a, double b) {
    if (!IsFiniteNumber(a) || !IsFiniteNumber(b) || b == 0.0)
        return kNaN;
    double remainder = std::fmod(a, b);
    if (remainder != 0.0 && (remainder < 0.0) != (b < 0.0))
        remainder += b;
    return remainder;
}

GTreeValue tv_modulo(const GTreeValue& a, const GTreeValue& b) {
    if (a.isScalar && b.isScalar)
        return ScalarValue(FlooredModulo(a.scalar, b.scalar));
    std::vector<double> rows;
    if (a.isScalar) {
        rows.resize(b.values.size());
        for (size_t i = 0; i < rows.size(); ++i)
            rows[i] = FlooredModulo(a.scalar, b.values[i]);
    } else if (b.isScalar) {
        rows.resize(a.values.size());
        for (size_t i = 0; i < rows.size(); ++i)
            rows[i] = FlooredModulo(a.values[i], b.scalar);
    } else {
        rows.resize(std::min(a.values.size(), b.values.size()));
        for (size_t i = 0; i < rows.size(); ++i)
            rows[i] = FlooredModulo(a.values[i], b.values[i]);
    }
    return ColumnValue(std::move(rows));
}
