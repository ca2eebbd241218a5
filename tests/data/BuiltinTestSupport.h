#pragma once
// Helpers of the built-in function tests: values, a document with chosen window settings, argument
// messages with fixed texts, and column results compared with NaN as a value.

#include "core/GTextUtils.h"
#include "data/GMathEngine.h"

#include "KeyTextSupport.h"
#include "NumberTestSupport.h"
#include "TestDataHost.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace builtin_test {

inline GTreeValue Col(std::vector<double> rows) {
    return ColumnValue(std::move(rows));
}
inline GTreeValue Num(double value) {
    return ScalarValue(value);
}

// The current document's derivative and smoothing windows set for one test (played by a test host).
class DocumentWithPoints {
public:
    explicit DocumentWithPoints(int32_t derivativePoints = 7, int32_t smoothingPoints = 7) {
        fHost.derivativePoints = derivativePoints;
        fHost.smoothingPoints = smoothingPoints;
    }

private:
    TestDataHost fHost;
};

// Argument-message keys with a test's own texts, and no evaluation message before or after.
class StArgumentMessageTexts {
public:
    explicit StArgumentMessageTexts(const std::vector<std::pair<std::wstring, std::wstring>>& texts)
        : fTexts(texts) {
        gEvaluationErrorText.clear();
    }
    ~StArgumentMessageTexts() { gEvaluationErrorText.clear(); }

private:
    StPinnedKeyTexts fTexts;
};

// Every check key and every ordinal with fixed texts, so that a message shows which check and which
// argument: "<function>: <ordinal> <check>".
class ArgumentMessages : public StArgumentMessageTexts {
public:
    ArgumentMessages()
        : StArgumentMessageTexts({{L"IDSX_WRONG_ARGUMENT_SUB", L"%F"},
                                  {L"IDSX_WRONG_ARGUMENT_NUMBER_SUB", L"%N"},
                                  {L"IDSX_ARGUMENT_SHOULD_BE_COLUMN", L"%F: %N column"},
                                  {L"IDSX_ARGUMENT_SHOULD_BE_REAL", L"%F: %N real"},
                                  {L"IDSX_ARGUMENT_SHOULD_BE_INTEGER", L"%F: %N integer"},
                                  {L"IDSX_ARGUMENT_SHOULD_BE_POSITIVE", L"%F: %N positive"},
                                  {L"IDSX_ARGUMENT_SHOULD_BE_POSITIVE_INTEGER", L"%F: %N positive integer"},
                                  {L"IDSX_ARGUMENT_CANNOT_BE_ZERO", L"%F: %N not zero"},
                                  {L"IDSX_ARGUMENT_CANNOT_BE_NEGATIVE", L"%F: %N not negative"},
                                  {L"IDSX_FIRST", L"1st"},
                                  {L"IDSX_SECOND_NUM", L"2nd"},
                                  {L"IDSX_THIRD", L"3rd"},
                                  {L"IDSX_FOURTH", L"4th"},
                                  {L"IDSX_FIFTH", L"5th"},
                                  {L"IDSX_SIXTH", L"6th"},
                                  {L"IDSX_SEVENTH", L"7th"}}) {}
};

// A successful column result with these rows.
inline ::testing::AssertionResult IsColumn(const GTreeValue& value, const std::vector<double>& expected,
                                           double tolerance = 1e-12) {
    if (value.isScalar)
        return ::testing::AssertionFailure() << "a scalar " << value.scalar << ", expected a column";
    if (value.isText || value.sourceColumnID != 0)
        return ::testing::AssertionFailure() << "a text or source-column value";
    return ::RowsNear(value.values, expected, tolerance);
}

// A call that fails its argument checks: the NaN scalar and this message.
struct SArgumentErrorCase {
    std::function<GTreeValue()> call;
    const wchar_t* message;
};

inline void ExpectArgumentErrors(const std::vector<SArgumentErrorCase>& cases) {
    for (const SArgumentErrorCase& c : cases) {
        SCOPED_TRACE(WideToUTF8String(c.message));
        gEvaluationErrorText.clear();
        const GTreeValue result = c.call();
        EXPECT_TRUE(result.isScalar && std::isnan(result.scalar));
        EXPECT_EQ(gEvaluationErrorText, c.message);
    }
    gEvaluationErrorText.clear();
}

inline bool IsNaNScalar(const GTreeValue& value) {
    return value.isScalar && std::isnan(value.scalar);
}
inline bool IsZeroScalar(const GTreeValue& value) {
    return value.isScalar && value.scalar == 0.0;
}

} // namespace builtin_test
