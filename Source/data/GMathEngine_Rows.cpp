// Row operations on columns: Value (shift by rows), subset (every k-th usable value),
// collapseIndirect (values where a selector is usable), interpolate (fill gaps) and integral (running
// trapezoid sum). A value is usable when it is finite.

#include "data/GMathEngine.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

} // namespace

GTreeValue tv_Value(const GTreeValue& offset, const GTreeValue& column) {
    if (!CheckArgumentIsInteger(offset, 1, L"IDSX_Value") || !CheckArgumentIsColumn(column, 2, L"IDSX_Value"))
        return GTreeValue();
    const std::vector<double>& rows = column.values;
    const auto n = static_cast<int64_t>(rows.size());
    // An offset beyond the column reads no row at all; limiting it keeps the row arithmetic exact.
    const auto shift = static_cast<int64_t>(
        std::max(-static_cast<double>(n) - 1.0, std::min(offset.scalar, static_cast<double>(n) + 1.0)));
    std::vector<double> result(rows.size(), kNaN);
    for (int64_t i = 0; i < n; ++i) {
        const int64_t source = i + shift;
        if (source >= 0 && source < n)
            result[static_cast<size_t>(i)] = rows[static_cast<size_t>(source)];
    }
    return ColumnValue(std::move(result));
}

GTreeValue tv_subset(const GTreeValue& column, const GTreeValue& start, const GTreeValue& step) {
    if (!CheckArgumentIsColumn(column, 1, L"IDSX_subset") ||
        !CheckArgumentIsInteger(start, 2, L"IDSX_subset") || !CheckArgumentIsReal(step, 3, L"IDSX_subset"))
        return NaNScalarValue();
    // Start 0 and 1 both mean the first usable value; a step below 1 (or NaN) keeps every one. The
    // counts stay doubles: exact far beyond any column, and a huge start or step cannot overflow.
    double wanted = std::max(0.0, std::floor(std::fabs(start.scalar) - 1.0));
    double stride = std::floor(std::fabs(step.scalar));
    if (!(stride >= 1.0))
        stride = 1.0;
    std::vector<double> result(column.values.size(), kNaN);
    double usableCount = 0.0;
    for (size_t i = 0; i < column.values.size(); ++i) {
        const double value = column.values[i];
        if (!IsFiniteNumber(value))
            continue;
        if (usableCount == wanted) {
            result[i] = value;
            wanted += stride;
        }
        usableCount += 1.0;
    }
    return ColumnValue(std::move(result));
}

GTreeValue tv_collapseIndirect(const GTreeValue& values, const GTreeValue& selectors) {
    if (!CheckArgumentIsColumn(values, 1, L"IDSX_collapseIndirect") ||
        !CheckArgumentIsColumn(selectors, 2, L"IDSX_collapseIndirect"))
        return NaNScalarValue();
    const size_t n = std::min(values.values.size(), selectors.values.size());
    std::vector<double> result;
    for (size_t i = 0; i < n; ++i) {
        if (IsFiniteNumber(selectors.values[i]))
            result.push_back(values.values[i]);
    }
    return ColumnValue(std::move(result));
}

GTreeValue tv_interpolate(const GTreeValue& column) {
    if (!CheckArgumentIsColumn(column, 1, L"IDSX_interpolate"))
        return NaNScalarValue();
    std::vector<double> v = column.values;
    const auto first = std::find_if(v.begin(), v.end(), IsFiniteNumber);
    if (first == v.end())
        return NaNScalarValue();
    const auto f = static_cast<size_t>(first - v.begin());
    const auto l = static_cast<size_t>(v.rend() - std::find_if(v.rbegin(), v.rend(), IsFiniteNumber)) - 1;
    std::fill(v.begin(), v.begin() + static_cast<std::ptrdiff_t>(f), v[f]);
    std::fill(v.begin() + static_cast<std::ptrdiff_t>(l) + 1, v.end(), v[l]);
    // Linear in the row number between usable rows.
    size_t p = f;
    for (size_t j = f + 1; j <= l; ++j) {
        if (!IsFiniteNumber(v[j]))
            continue;
        for (size_t q = p + 1; q < j; ++q)
            v[q] = ((v[j] - v[p]) * static_cast<double>(q - p)) / static_cast<double>(j - p) + v[p];
        p = j;
    }
    return ColumnValue(std::move(v));
}

GTreeValue tv_integral(const GTreeValue& y, const GTreeValue& x) {
    if (!CheckArgumentIsColumn(y, 1, L"IDSX_integral") || !CheckArgumentIsColumn(x, 2, L"IDSX_integral"))
        return NaNScalarValue();
    if (y.values.empty() || x.values.empty())
        return NaNScalarValue();
    const size_t n = std::min(y.values.size(), x.values.size());
    std::vector<double> result(n, kNaN);
    double sum = 0.0;
    bool havePrevious = false;
    double xp = 0.0, yp = 0.0;
    for (size_t i = 0; i < n; ++i) {
        const double yi = y.values[i];
        const double xi = x.values[i];
        if (!IsFiniteNumber(yi) || !IsFiniteNumber(xi))
            continue;
        if (havePrevious) {
            sum += ((yp + yi) * 0.5) * (xi - xp);
            result[i] = sum;
        } else {
            result[i] = 0.0;
        }
        havePrevious = true;
        xp = xi;
        yp = yi;
    }
    return ColumnValue(std::move(result));
}
