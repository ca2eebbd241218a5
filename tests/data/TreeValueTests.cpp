/*
 * Checks arithmetic on GTreeValue, which holds a scalar, a column of numbers or a column of texts.
 * The operators and tv_pow are wrapped as functions of two values, so that one loop can run
 * several of them over the same operands. Scalar cases fix which results become NaN, and column
 * cases fix the shape and length of a result. The tests share only constants and helpers, so they
 * can run in any order.
 */
#include "data/GTreeValue.h"

#include "NumberTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>

namespace {

// A new value starts as a scalar, so the flag has to be cleared for the texts to count as a
// column.
GTreeValue Texts(std::vector<std::wstring> texts) {
    GTreeValue value;
    value.isScalar = false;
    value.isText = true;
    value.texts = std::move(texts);
    return value;
}

// Compares rows, NaN equal to NaN.
void ExpectRows(const GTreeValue& value, const std::vector<double>& rows) {
    // A failed ASSERT leaves only this helper, and the calling test goes on. The size check comes
    // first because the loop indexes both lists by the expected length.
    ASSERT_FALSE(value.isScalar);
    ASSERT_EQ(value.values.size(), rows.size());
    for (size_t i = 0; i < rows.size(); ++i) {
        if (std::isnan(rows[i]))
            EXPECT_TRUE(std::isnan(value.values[i])) << "row " << i;
        else
            EXPECT_EQ(value.values[i], rows[i]) << "row " << i;
    }
}

using Operation = std::function<GTreeValue(const GTreeValue&, const GTreeValue&)>;
const Operation kAdd = [](const GTreeValue& a, const GTreeValue& b) { return a + b; };
const Operation kSubtract = [](const GTreeValue& a, const GTreeValue& b) { return a - b; };
const Operation kMultiply = [](const GTreeValue& a, const GTreeValue& b) { return a * b; };
const Operation kDivide = [](const GTreeValue& a, const GTreeValue& b) { return a / b; };
const Operation kPower = [](const GTreeValue& a, const GTreeValue& b) { return tv_pow(a, b); };

} // namespace

TEST(TreeValue, DefaultIsTheScalarZero) {
    GTreeValue value;
    EXPECT_TRUE(value.isScalar);
    EXPECT_EQ(value.scalar, 0.0);
    EXPECT_TRUE(value.values.empty());
    EXPECT_EQ(value.sourceColumnID, 0);
    EXPECT_FALSE(value.isText);
}

TEST(TreeValue, ScalarResults) {
    struct Case {
        const char* name;
        Operation op;
        double a, b, expected;
    };
    // Division by zero gives NaN, not an infinity, even for -1/-0, while dividing by infinity
    // gives 0. Powers are not uniform either: 0^-1 is infinite, but an infinite base gives NaN.
    const Case cases[] = {
        {"7-2", kSubtract, 7, 2, 5},
        {"3*4", kMultiply, 3, 4, 12},
        {"1/0", kDivide, 1, 0, kNaN},
        {"0/0", kDivide, 0, 0, kNaN},
        {"-1/-0", kDivide, -1, -0.0, kNaN},
        {"1/NaN", kDivide, 1, kNaN, kNaN},
        {"1/inf", kDivide, 1, kInf, 0},
        {"2^10", kPower, 2, 10, 1024},
        {"-8^(1/3)", kPower, -8, 1.0 / 3, kNaN},
        {"0^-1", kPower, 0, -1, kInf},
        {"2^NaN", kPower, 2, kNaN, kNaN},
        {"inf^2", kPower, kInf, 2, kNaN},
        {"NaN+1", kAdd, kNaN, 1, kNaN},
    };
    for (const Case& c : cases) {
        GTreeValue result = c.op(ScalarValue(c.a), ScalarValue(c.b));
        EXPECT_TRUE(result.isScalar) << c.name;
        if (std::isnan(c.expected))
            EXPECT_TRUE(std::isnan(result.scalar)) << c.name;
        else
            EXPECT_EQ(result.scalar, c.expected) << c.name;
    }
}

TEST(TreeValue, ShapesPairRowsOverTheShorterColumn) {
    const GTreeValue five = ColumnValue({1, 2, 3, 4, 5});
    const GTreeValue three = ColumnValue({10, 20, 30});
    // Rows pair from the top and the surplus is dropped: 1*10, 2*20 and 3*30, with 4 and 5 unused.
    // A scalar is applied to every row.
    ExpectRows(five * three, {10, 40, 90});
    ExpectRows(three - five, {9, 18, 27});
    ExpectRows(ScalarValue(1) - three, {-9, -19, -29});
    ExpectRows(three / ScalarValue(10), {1, 2, 3});
    ExpectRows(three / ScalarValue(0), {kNaN, kNaN, kNaN});
    // A NaN affects only its own row.
    ExpectRows(tv_pow(ScalarValue(2), ColumnValue({0, kNaN, 3})), {1, kNaN, 8});
    ExpectRows(tv_pow(ColumnValue({2, -8}), ColumnValue({2, 0.5, 7})), {4, kNaN});
    // A scalar with an empty column is an empty column, not a scalar.
    ExpectRows(ScalarValue(2) + ColumnValue({}), {});
    ExpectRows(tv_pow(ColumnValue({}), ScalarValue(2)), {});
}

TEST(TreeValue, ResultsNeverKeepTheSourceColumn) {
    GTreeValue column = ColumnValue({1, 2});
    column.sourceColumnID = 12;
    // Even multiplying by 1, which leaves the numbers as they were, must clear the source ID.
    for (const Operation& op : {kAdd, kSubtract, kMultiply, kDivide, kPower}) {
        EXPECT_EQ(op(column, ScalarValue(1)).sourceColumnID, 0);
        EXPECT_EQ(op(ScalarValue(1), column).sourceColumnID, 0);
    }
}

TEST(TreeValue, TextsJoinRowByRow) {
    GTreeValue joined = Texts({L"a", L"b"}) + Texts({L"1", L"2", L"3"});
    EXPECT_TRUE(joined.isText);
    EXPECT_FALSE(joined.isScalar);
    // Unlike numbers, texts keep the longer length: the third row has no partner and stays "3".
    EXPECT_EQ(joined.texts, (std::vector<std::wstring>{L"a1", L"b2", L"3"}));
    // A text with a number counts as a column without rows.
    ExpectRows(Texts({L"a"}) + ScalarValue(1), {});
    ExpectRows(ColumnValue({1, 2}) * Texts({L"a"}), {});
    // Only + joins texts; subtracting them gives a value that is not text.
    EXPECT_FALSE((Texts({L"a"}) - Texts({L"b"})).isText);
}
