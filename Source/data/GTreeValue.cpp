#include "data/GTreeValue.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// The rows of a column operand; a text operand counts as a column without rows.
const std::vector<double>& RowsOf(const GTreeValue& value) {
    static const std::vector<double> noRows;
    return value.isText ? noRows : value.values;
}

// The shape rules of the arithmetic: scalar op scalar is a scalar; a scalar with a column works on
// every row of the column; two columns pair up over the shorter length.
template <class Operation>
GTreeValue Combine(const GTreeValue& a, const GTreeValue& b, GTreeValue result, Operation op) {
    if (a.isScalar && b.isScalar) {
        result.isScalar = true;
        result.scalar = op(a.scalar, b.scalar);
        return result;
    }
    result.isScalar = false;
    if (a.isScalar) {
        const double left = a.scalar;
        const std::vector<double>& right = RowsOf(b);
        result.values.resize(right.size());
        for (size_t i = 0; i < right.size(); ++i)
            result.values[i] = op(left, right[i]);
    } else if (b.isScalar) {
        const std::vector<double>& left = RowsOf(a);
        const double right = b.scalar;
        result.values.resize(left.size());
        for (size_t i = 0; i < left.size(); ++i)
            result.values[i] = op(left[i], right);
    } else {
        const std::vector<double>& left = RowsOf(a);
        const std::vector<double>& right = RowsOf(b);
        const size_t n = std::min(left.size(), right.size());
        result.values.resize(n);
        for (size_t i = 0; i < n; ++i)
            result.values[i] = op(left[i], right[i]);
    }
    return result;
}

GTreeValue JoinTexts(const GTreeValue& a, const GTreeValue& b) {
    GTreeValue result;
    result.isScalar = false;
    result.isText = true;
    const size_t n = std::max(a.texts.size(), b.texts.size());
    result.texts.resize(n);
    for (size_t i = 0; i < n; ++i) {
        if (i < a.texts.size())
            result.texts[i] = a.texts[i];
        if (i < b.texts.size())
            result.texts[i] += b.texts[i];
    }
    return result;
}

} // namespace

GTreeValue NaNScalarValue() {
    return ScalarValue(kNaN);
}

GTreeValue ScalarValue(double number) {
    GTreeValue value;
    value.scalar = number;
    return value;
}

GTreeValue ColumnValue(std::vector<double> rows) {
    GTreeValue value;
    value.isScalar = false;
    value.values = std::move(rows);
    return value;
}

GTreeValue operator+(const GTreeValue& a, const GTreeValue& b) {
    if (a.isText && b.isText)
        return JoinTexts(a, b);
    return Combine(a, b, GTreeValue(), [](double x, double y) { return x + y; });
}

GTreeValue operator-(const GTreeValue& a, const GTreeValue& b) {
    return Combine(a, b, GTreeValue(), [](double x, double y) { return x - y; });
}

GTreeValue operator*(const GTreeValue& a, const GTreeValue& b) {
    return Combine(a, b, GTreeValue(), [](double x, double y) { return x * y; });
}

GTreeValue operator/(const GTreeValue& a, const GTreeValue& b) {
    return Combine(a, b, GTreeValue(), [](double x, double y) { return y == 0.0 ? kNaN : x / y; });
}

GTreeValue tv_pow(const GTreeValue& base, const GTreeValue& power) {
    return Combine(base, power, NaNScalarValue(), PowerOfRow);
}
