// Generated columns: constant, randInt and randReal make a new column of a chosen number of rows.
//
// The random numbers come from the C library's one process-wide generator (rand, 0 .. RAND_MAX). The
// application seeds it once at start; tests seed it with srand. GUI thread only, like every
// evaluation.

#include "data/GMathEngine.h"

#include "core/GUtils.h"

#include <cmath>
#include <cstdlib>
#include <limits>
#include <string>

namespace {

static_assert(RAND_MAX == 2147483647, "the generated columns expect rand() to give 0 .. 2147483647");
constexpr double kRandMax = 2147483647.0;

// The row count a count argument asks for: a column's number of rows, or the floor of a number; no
// rows for a NaN, infinite or negative number. Capped at kMaxGeneratedRows, so that no formula can
// exhaust memory.
size_t RequestedRowCount(const GTreeValue& count, const wchar_t* functionName) {
    double rows = 0.0;
    if (!count.isScalar)
        rows = static_cast<double>(count.values.size());
    else if (IsFiniteNumber(count.scalar))
        rows = std::floor(count.scalar);
    if (!(rows > 0.0))
        return 0;
    if (rows > static_cast<double>(kMaxGeneratedRows)) {
        Trace(std::wstring(functionName) + L": row count limited to " + std::to_wstring(kMaxGeneratedRows),
              __FILE__, __func__, __LINE__);
        return kMaxGeneratedRows;
    }
    return static_cast<size_t>(rows);
}

// Whether the floored bound is a whole number that fits a 32-bit signed integer.
bool FlooredBoundFits(double bound) {
    const double floored = std::floor(bound);
    return IsFiniteNumber(floored) && floored >= static_cast<double>(std::numeric_limits<int32_t>::min()) &&
           floored <= static_cast<double>(std::numeric_limits<int32_t>::max());
}

} // namespace

GTreeValue tv_constant(const GTreeValue& value, const GTreeValue& count) {
    if (!CheckArgumentIsReal(value, 1, L"IDSX_constant"))
        return NaNScalarValue();
    return ColumnValue(std::vector<double>(RequestedRowCount(count, L"constant"), value.scalar));
}

GTreeValue tv_randInt(const GTreeValue& a, const GTreeValue& b, const GTreeValue& count) {
    if (!CheckArgumentIsReal(a, 1, L"IDSX_randInt") || !CheckArgumentIsReal(b, 2, L"IDSX_randInt"))
        return NaNScalarValue();
    // Bounds that are not numbers, or a range that the 32-bit remainder cannot serve, are refused:
    // every row would be meaningless, and an empty or overflowing span would divide by zero.
    if (!FlooredBoundFits(a.scalar) || !FlooredBoundFits(b.scalar)) {
        Trace(L"randInt: bound not a 32-bit number", __FILE__, __func__, __LINE__);
        return NaNScalarValue();
    }
    const auto fa = static_cast<int64_t>(std::floor(a.scalar));
    const auto fb = static_cast<int64_t>(std::floor(b.scalar));
    const int64_t lo = std::min(fa, fb);
    const int64_t hi = std::max(fa, fb);
    const int64_t span = hi - lo + 1;
    if (span <= 0 || span > std::numeric_limits<int32_t>::max()) {
        Trace(L"randInt: range wider than 32 bits", __FILE__, __func__, __LINE__);
        return NaNScalarValue();
    }
    std::vector<double> rows(RequestedRowCount(count, L"randInt"));
    for (double& row : rows)
        row = static_cast<double>(lo + std::rand() % span); // NOLINT(cert-msc30-c): the shared generator
    return ColumnValue(std::move(rows));
}

GTreeValue tv_randReal(const GTreeValue& a, const GTreeValue& b, const GTreeValue& count) {
    if (!CheckArgumentIsReal(a, 1, L"IDSX_randReal") || !CheckArgumentIsReal(b, 2, L"IDSX_randReal"))
        return NaNScalarValue();
    // Unordered bounds (a NaN among them) both become a.
    const double lo = a.scalar > b.scalar ? b.scalar : a.scalar;
    const double hi = a.scalar < b.scalar ? b.scalar : a.scalar;
    std::vector<double> rows(RequestedRowCount(count, L"randReal"));
    for (double& row : rows)
        row = lo + (hi - lo) * std::rand() / kRandMax; // NOLINT(cert-msc30-c): the shared generator
    return ColumnValue(std::move(rows));
}
