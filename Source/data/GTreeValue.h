#pragma once
// The value of one node of an expression tree while the tree is evaluated over columns: a single
// number, a column (one number per row) or a list of texts (one text per row). Every built-in
// function of the formula language takes and returns these.
//
// NaN marks a missing or invalid number; rows pair up by position, and a column's length is its
// number of rows.

#include "data/GVectorMath.h"

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

class GTreeValue {
public:
    GTreeValue() = default;
    GTreeValue(const GTreeValue&) = default;
    GTreeValue(GTreeValue&&) noexcept = default;
    GTreeValue& operator=(const GTreeValue&) = default;
    GTreeValue& operator=(GTreeValue&&) noexcept = default;
    virtual ~GTreeValue() = default;

    // true: the value is `scalar`; false: a column (`values`) or, with `isText`, a text list.
    bool isScalar = true;
    double scalar = 0.0;
    std::vector<double> values;
    // The document column whose rows `values` holds when the value was read straight from a column.
    int32_t sourceColumnID = 0;
    // true: the value is `texts` (and `isScalar` is false).
    bool isText = false;
    std::vector<std::wstring> texts;
};

// The quiet-NaN scalar, the starting value of most built-ins.
GTreeValue NaNScalarValue();
// A scalar value.
GTreeValue ScalarValue(double number);
// A numeric column value.
GTreeValue ColumnValue(std::vector<double> rows);

// The arithmetic of the formula language. A scalar with a column works row by row over the column;
// two columns pair up over the shorter length. Results never keep a source column.
// `+` of two text values joins them row by row instead.
GTreeValue operator+(const GTreeValue& a, const GTreeValue& b);
GTreeValue operator-(const GTreeValue& a, const GTreeValue& b);
GTreeValue operator*(const GTreeValue& a, const GTreeValue& b);
// A divisor of exactly 0 gives NaN.
GTreeValue operator/(const GTreeValue& a, const GTreeValue& b);
// `^`: pow(base, power) where both are finite, else NaN.
GTreeValue tv_pow(const GTreeValue& base, const GTreeValue& power);

// One row of `^`. A square is the product base * base, the correctly rounded square, which the
// library's pow misses by one unit in the last place for about one base in a thousand; whole powers
// 3 to 16 are correctly rounded too (WholePowerOfRow).
inline double PowerOfRow(double base, double power) {
    if (!std::isfinite(base) || !std::isfinite(power))
        return std::numeric_limits<double>::quiet_NaN();
    if (power == 2.0)
        return base * base;
    return IsSmallWholePower(power) ? WholePowerOfRow(base, static_cast<int>(power)) : std::pow(base, power);
}
