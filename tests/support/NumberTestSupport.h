#pragma once
// Numbers in tests: the not-a-number and infinity constants, and comparisons of numbers and rows
// that treat NaN as a value.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <limits>
#include <vector>

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

// NaN matches NaN, an infinity only the same infinity; finite numbers match within the tolerance
// (relative to the expected magnitude when that exceeds 1).
inline bool SameNumber(double actual, double expected, double tolerance = 0.0) {
    if (std::isnan(actual) || std::isnan(expected))
        return std::isnan(actual) && std::isnan(expected);
    if (std::isinf(actual) || std::isinf(expected))
        return actual == expected;
    return std::fabs(actual - expected) <= tolerance * std::max(1.0, std::fabs(expected));
}

// The rows equal in number and each the same number (SameNumber) as expected.
inline ::testing::AssertionResult RowsNear(const std::vector<double>& actual,
                                           const std::vector<double>& expected, double tolerance = 0.0) {
    if (actual.size() != expected.size())
        return ::testing::AssertionFailure() << actual.size() << " rows, expected " << expected.size();
    for (size_t i = 0; i < actual.size(); ++i)
        if (!SameNumber(actual[i], expected[i], tolerance))
            return ::testing::AssertionFailure()
                   << "row " << i << ": " << actual[i] << ", expected " << expected[i] << " (off by "
                   << actual[i] - expected[i] << ")";
    return ::testing::AssertionSuccess();
}

// The runs of equal values of a trace, as lengths.
inline std::vector<size_t> FlatRuns(const std::vector<double>& values) {
    std::vector<size_t> runs;
    for (size_t i = 0; i < values.size(); ++i) {
        if (i == 0 || values[i] != values[i - 1])
            runs.push_back(0);
        ++runs.back();
    }
    return runs;
}
