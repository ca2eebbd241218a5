/*
 * Calls the math engine's functions directly on scalars and columns and compares the answers with
 * written values or with numpy's answers from a fixture file. IsScalar and IsColumn check the kind
 * of the result before its numbers, because the engine answers with one type for both kinds. Two
 * settings outside the arguments change results: the angle unit, which StAngleUnit sets and puts
 * back, and the smoothing count, which comes from a live TestDataHost. Tests that depend on either
 * set it first, so they can run in any order.
 */
#include "data/GMathEngine.h"

#include "NumberTestSupport.h"
#include "TestDataHost.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <iomanip>
#include <limits>
#include <map>
#include <sstream>

namespace {

// Written to full double precision, because some angle tests compare with it exactly.
const double kPi = 3.141592653589793;

using Unary = GTreeValue (*)(const GTreeValue&);
using Binary = GTreeValue (*)(const GTreeValue&, const GTreeValue&);

// The document's angle unit for the life of the object.
class StAngleUnit {
public:
    // The initialiser reads the old unit before the body sets the new one; the other way round the
    // destructor would restore the wrong unit.
    explicit StAngleUnit(bool radians) : fSaved(GetUseRadians()) { SetUseRadians(radians); }
    // Nested objects unwind from the inside out, so a unit set within a loop gives way to the one
    // outside it.
    ~StAngleUnit() { SetUseRadians(fSaved); }

private:
    bool fSaved;
};

::testing::AssertionResult IsScalar(const GTreeValue& value, double expected, double tolerance = 0.0) {
    // The kind is checked first: a column of one row fails here even if its row holds the expected
    // number.
    if (!value.isScalar)
        return ::testing::AssertionFailure() << "a column of " << value.values.size() << " rows";
    // NaN has to match NaN here, as many cases expect it, so a plain == would not do.
    if (!SameNumber(value.scalar, expected, tolerance))
        return ::testing::AssertionFailure() << value.scalar << " instead of " << expected;
    return ::testing::AssertionSuccess();
}

::testing::AssertionResult IsColumn(const GTreeValue& value, const std::vector<double>& expected,
                                    double tolerance = 0.0) {
    if (value.isScalar)
        return ::testing::AssertionFailure() << "the scalar " << value.scalar;
    // A computed column must not pass for the column it was read from, so its source ID has to be
    // 0.
    if (value.sourceColumnID != 0 || value.isText)
        return ::testing::AssertionFailure() << "keeps a source column or is text";
    return RowsNear(value.values, expected, tolerance);
}

// The golden data of tests/fixtures/math/statistics.txt (numpy's answers), by name.
std::map<std::string, std::vector<double>> ReadStatistics() {
    // If the file cannot be opened the map stays empty, and the at() calls of the tests throw and
    // fail them.
    std::map<std::string, std::vector<double>> columns;
    std::ifstream file(FixturePath("math/statistics.txt"));
    std::string line;
    while (std::getline(file, line)) {
        std::istringstream fields(line);
        // Each number is read as text and then given to strtod, which accepts "nan" and "inf";
        // extracting a double from the stream does not do so dependably.
        std::string name, number;
        size_t count = 0;
        // A line holds a name, the count of its numbers and then the numbers.
        fields >> name >> count;
        // The entry is made even when no numbers follow, so an empty column can still be found by
        // name. A repeated name would append to the first one's rows and fail the count.
        std::vector<double>& values = columns[name];
        while (fields >> number)
            values.push_back(std::strtod(number.c_str(), nullptr));
        // Catches a line that was cut short. An ASSERT_ would not compile here, since it needs a
        // function that returns void.
        EXPECT_EQ(values.size(), count) << name;
    }
    return columns;
}

} // namespace

TEST(Elementary, PerValueFunctions) {
    // The sin and atan expectations below are in radians.
    StAngleUnit radians(true);
    struct Case {
        const char* name;
        Unary f;
        double x, expected;
    };
    // A result outside the function's domain is NaN, and so is one from an infinite argument, even
    // where the C library has an answer: exp(-inf) is not 0 and ln(0) is not -inf. Only integer
    // lets an infinity through. Round takes halves upwards, so -2.5 gives -2 where std::round
    // gives -3, while integer cuts towards zero.
    const Case cases[] = {
        {"sin 30 rad", tv_sin, 30, std::sin(30.0)},
        {"atan 1", tv_atan, 1, kPi / 4},
        {"asin 2", tv_asin, 2, kNaN},
        {"acos -1.5", tv_acos, -1.5, kNaN},
        {"cos inf", tv_cos, kInf, kNaN},
        {"tanh NaN", tv_tanh, kNaN, kNaN},
        {"ln 0", tv_ln, 0, kNaN},
        {"ln e", tv_ln, std::exp(1.0), 1},
        {"log -1", tv_log, -1, kNaN},
        {"log 1000", tv_log, 1000, 3},
        {"sqrt -1", tv_sqrt, -1, kNaN},
        {"sqrt 0", tv_sqrt, 0, 0},
        {"exp NaN", tv_exp, kNaN, kNaN},
        {"exp -inf", tv_exp, -kInf, kNaN},
        {"abs -inf", tv_abs, -kInf, kNaN},
        {"abs -2", tv_abs, -2, 2},
        {"ceil 1.2", tv_ceil, 1.2, 2},
        {"floor -1.2", tv_floor, -1.2, -2},
        {"floor inf", tv_floor, kInf, kNaN},
        {"round 2.5", tv_round, 2.5, 3},
        {"round -2.5", tv_round, -2.5, -2},
        {"round -2.6", tv_round, -2.6, -3},
        {"integer -2.7", tv_integer, -2.7, -2},
        {"integer 2.7", tv_integer, 2.7, 2},
        {"integer -inf", tv_integer, -kInf, -kInf},
        {"integer NaN", tv_integer, kNaN, kNaN},
    };
    for (const Case& c : cases) {
        EXPECT_TRUE(IsScalar(c.f(ScalarValue(c.x)), c.expected, 1e-15)) << c.name;
        // The same function over a column gives the same value in each row.
        EXPECT_TRUE(IsColumn(c.f(ColumnValue({c.x, c.x})), {c.expected, c.expected}, 1e-15)) << c.name;
    }
}

// These values defeat floor(x + 0.5). The sum 0.49999999999999994 + 0.5 rounds to 1.0 and would
// give 1 instead of 0, and 4503599627370497 + 0.5 rounds to the even neighbour ending in 498.
TEST(Elementary, RoundIsExactNearHalvesAndForLargeIntegers) {
    // Halves go up; nothing else moves across a half, and whole numbers stay as they are.
    const double cases[][2] = {
        {0.5, 1},
        {-0.5, 0},
        {1.5, 2},
        {-1.5, -1},
        {0.49999999999999994, 0},
        {-0.49999999999999994, 0},
        {2.4999999999999996, 2},
        {4503599627370497.0, 4503599627370497.0}, // odd, past 2^52
        {-4503599627370497.0, -4503599627370497.0},
        {9007199254740991.0, 9007199254740991.0},
        {4503599627370495.5, 4503599627370496.0},
        {-4503599627370495.5, -4503599627370495.0},
    };
    for (const auto& c : cases) {
        // The comparison is exact, though -0.0 passes for 0. Seventeen digits are needed in the
        // message, since the default six would print 0.49999999999999994 as 0.5.
        EXPECT_EQ(tv_round(ScalarValue(c[0])).scalar, c[1]) << std::setprecision(17) << c[0];
        // Comparing whole vectors also proves that one row in gives one row out.
        EXPECT_EQ(tv_round(ColumnValue({c[0]})).values, std::vector<double>{c[1]})
            << std::setprecision(17) << c[0];
    }
}

TEST(Elementary, AnglesFollowTheDocumentUnit) {
    // From here on arguments are taken and results given in degrees.
    StAngleUnit degrees(false);
    EXPECT_TRUE(IsScalar(tv_sin(ScalarValue(30)), 0.5, 1e-15));
    EXPECT_TRUE(IsScalar(tv_asin(ScalarValue(0.5)), 30, 1e-13));
    // The hyperbolic functions convert their argument too: 90 becomes pi / 2 before sinh is taken.
    EXPECT_TRUE(IsScalar(tv_sinh(ScalarValue(90)), std::sinh(kPi / 2), 1e-15));
    // The result is converted row by row, and a NaN row stays NaN.
    EXPECT_TRUE(IsColumn(tv_atan(ColumnValue({1, kNaN})), {45, kNaN}, 1e-15));
    EXPECT_TRUE(IsScalar(tv_atan2(ScalarValue(1), ScalarValue(-1)), 135, 1e-15));
    // With a function that returns its argument, only the conversion is left to see: 180 degrees
    // go in as pi, and below pi comes out as 180.
    EXPECT_EQ(CallWithAngleArgument(180, [](double x) { return x; }), kPi);
    EXPECT_EQ(CallWithAngleResult(kPi, [](double x) { return x; }), 180);
    // An infinite result becomes NaN instead of an infinite angle.
    EXPECT_TRUE(std::isnan(CallWithAngleResult(kInf, [](double x) { return x; })));
}

// Both paths give the standard two-argument arc tangent, the origin and the negative x axis included.
TEST(Elementary, Atan2AgreesOnScalarsAndColumns) {
    StAngleUnit radians(true);
    EXPECT_TRUE(IsScalar(tv_atan2(ScalarValue(1), ScalarValue(-1)), 3 * kPi / 4, 1e-15));
    // Two columns of one row each collapse to a scalar, unlike the longer columns below.
    EXPECT_TRUE(IsScalar(tv_atan2(ColumnValue({1}), ColumnValue({-1})), 3 * kPi / 4, 1e-15));
    EXPECT_TRUE(IsColumn(tv_atan2(ColumnValue({0, 0}), ColumnValue({-1, 1})), {kPi, 0}));
    EXPECT_TRUE(IsColumn(tv_atan2(ColumnValue({1, 1}), ColumnValue({0, 0})), {kPi / 2, kPi / 2}));
    // The origin has no direction; the answer is 0, not NaN.
    EXPECT_TRUE(IsColumn(tv_atan2(ColumnValue({0, 0}), ColumnValue({0, 0})), {0, 0}));
    // A scalar repeats over the column; two columns pad the shorter with NaN.
    EXPECT_TRUE(IsColumn(tv_atan2(ScalarValue(2), ColumnValue({2, kInf})), {kPi / 4, kNaN}, 1e-15));
    EXPECT_TRUE(IsColumn(tv_atan2(ColumnValue({1, 1, 1}), ColumnValue({1})), {kPi / 4, kNaN, kNaN}, 1e-15));
    // A scalar repeated over no rows is an empty column, not a scalar.
    EXPECT_TRUE(IsColumn(tv_atan2(ScalarValue(1), ColumnValue({})), {}));

    const auto data = ReadStatistics();
    for (bool useRadians : {true, false}) {
        // Lives for one pass of the loop, then hands back the radians set at the top of the test.
        StAngleUnit unit(useRadians);
        const std::vector<double>& y = data.at("atan2.y");
        const std::vector<double>& x = data.at("atan2.x");
        const std::vector<double>& expected = data.at(useRadians ? "atan2.radians" : "atan2.degrees");
        EXPECT_TRUE(IsColumn(tv_atan2(ColumnValue(y), ColumnValue(x)), expected, 1e-14));
        // The same pairs again, one at a time, so that the scalar path is held to the same answers
        // as the column path.
        for (size_t i = 0; i < y.size(); ++i)
            EXPECT_TRUE(IsScalar(tv_atan2(ScalarValue(y[i]), ScalarValue(x[i])), expected[i], 1e-14)) << i;
    }
}

TEST(Elementary, ColumnStatistics) {
    const GTreeValue gappy = ColumnValue({1, kNaN, 2});
    // The sum is a running total with one row for each input row. A NaN row adds nothing and
    // repeats the total so far: 1, 1, 3.
    EXPECT_TRUE(IsColumn(tv_sum(gappy), {1, 1, 3}));
    EXPECT_TRUE(IsColumn(tv_sum(ColumnValue({})), {}));
    // Collapse drops the rows that are not finite and closes the gaps; a scalar has no row to drop
    // and turns into NaN instead.
    EXPECT_TRUE(IsColumn(tv_collapse(ColumnValue({1, kNaN, -kInf, 2})), {1, 2}));
    EXPECT_TRUE(IsScalar(tv_collapse(ScalarValue(kInf)), kNaN));
    EXPECT_TRUE(IsScalar(tv_collapse(ScalarValue(4)), 4));
    // An even count takes the mean of the two middle values, (2 + 3) / 2. In the next case NaN is
    // left out first, so the middle of 1, 3, 4 is 3.
    EXPECT_TRUE(IsScalar(tv_median(ColumnValue({4, 1, 3, 2})), 2.5));
    EXPECT_TRUE(IsScalar(tv_median(ColumnValue({4, kNaN, 1, 3})), 3));
    // No rows and no finite rows count as the same thing.
    for (const GTreeValue& none : {ColumnValue({}), ColumnValue({kNaN, kInf})}) {
        EXPECT_TRUE(IsScalar(tv_mean(none), kNaN));
        EXPECT_TRUE(IsScalar(tv_median(none), kNaN));
    }
    // A scalar stands for itself.
    for (Unary f : {tv_sum, tv_mean, tv_median, tv_smoothAve})
        EXPECT_TRUE(IsScalar(f(ScalarValue(kNaN)), kNaN));
    EXPECT_TRUE(IsScalar(tv_mean(ScalarValue(4)), 4));

    // Each row is compared with the last finite row before it, not simply the row above: 7 follows
    // a gap and gives 7 - 3 = 4. The first finite row has nothing to compare with and is NaN.
    EXPECT_TRUE(IsColumn(tv_delta(ColumnValue({1, 3, kNaN, 7})), {kNaN, 2, kNaN, 4}));
    EXPECT_TRUE(IsColumn(tv_delta(ColumnValue({kNaN, 3, 4})), {kNaN, kNaN, 1}));
    // Without a row to compare, the answer is the scalar NaN rather than a column.
    EXPECT_TRUE(IsScalar(tv_delta(ScalarValue(3)), kNaN));
    EXPECT_TRUE(IsScalar(tv_delta(ColumnValue({})), kNaN));

    EXPECT_TRUE(IsScalar(tv_numRows(ScalarValue(8)), 1));
    // An empty column counts as NaN, not 0. In a filled column the NaN rows are counted like any
    // other.
    EXPECT_TRUE(IsScalar(tv_numRows(ColumnValue({})), kNaN));
    EXPECT_TRUE(IsScalar(tv_numRows(ColumnValue({1, kNaN, 3, 4, 5})), 5));
    EXPECT_TRUE(IsScalar(tv_TTest(ScalarValue(1), ScalarValue(2), ScalarValue(3), ScalarValue(4)), 0));
}

TEST(Elementary, SmoothAveWeighsTheWindowTriangularly) {
    // Two rows both get their plain mean, (1 + 3) / 2.
    EXPECT_TRUE(IsColumn(tv_smoothAve(ColumnValue({1, 3})), {2, 2}));
    EXPECT_TRUE(IsColumn(tv_smoothAve(ColumnValue({5})), {5}));
    // An empty column comes back as one NaN row, where tv_sum leaves it empty.
    EXPECT_TRUE(IsColumn(tv_smoothAve(ColumnValue({})), {kNaN}));
    TestDataHost document;
    // The window holds three rows, weighted 6 for the row itself, 4 at distance one and 2 at
    // distance two. Row 1 is (4*1 + 6*2 + 4*4) / 14 = 32 / 14. At an end the window slides inwards
    // to keep three rows, so row 0 is (6*1 + 4*2 + 2*4) / 12 = 22 / 12.
    document.smoothingPoints = 3;
    EXPECT_TRUE(IsColumn(tv_smoothAve(ColumnValue({1, 2, 4, 8, 16})),
                         {22.0 / 12, 32.0 / 14, 64.0 / 14, 128.0 / 14, 136.0 / 12}, 1e-15));
    // Rows that are not finite drop out of the window; a window without a finite row is NaN.
    EXPECT_TRUE(IsColumn(tv_smoothAve(ColumnValue({1, 2, kNaN, 8, 16})),
                         {14.0 / 10, 16.0 / 10, 40.0 / 8, 112.0 / 10, 128.0 / 10}, 1e-15));
    EXPECT_TRUE(IsColumn(tv_smoothAve(ColumnValue({kNaN, kNaN, kNaN, kNaN})), {kNaN, kNaN, kNaN, kNaN}));
    // An even smoothing count over a short column: the window narrows to the odd count below.
    document.smoothingPoints = 8;
    // Four rows cannot fill eight points, so three are used: the last row is (2*2 + 4*4 + 6*8) /
    // 12 = 68 / 12.
    EXPECT_TRUE(IsColumn(tv_smoothAve(ColumnValue({1, 2, 4, 8})),
                         {22.0 / 12, 32.0 / 14, 64.0 / 14, 68.0 / 12}, 1e-15));
}

TEST(Elementary, StatisticsAgreeWithNumpy) {
    const auto data = ReadStatistics();
    for (const char* name : {"normal", "offset", "small", "even"}) {
        // A std::string is needed to append the suffixes; two character pointers cannot be added.
        const std::string key = name;
        const GTreeValue column = ColumnValue(data.at(key));
        EXPECT_TRUE(IsScalar(tv_mean(column), data.at(key + ".mean")[0], 1e-14)) << name;
        EXPECT_TRUE(IsScalar(tv_median(column), data.at(key + ".median")[0], 1e-15)) << name;
        EXPECT_TRUE(IsScalar(tv_stddev(column), data.at(key + ".stddev")[0], 1e-9)) << name;
        EXPECT_TRUE(IsScalar(tv_min(column), data.at(key + ".min")[0])) << name;
        EXPECT_TRUE(IsScalar(tv_max(column), data.at(key + ".max")[0])) << name;
        EXPECT_TRUE(IsColumn(tv_sum(column), data.at(key + ".sum"), 1e-12)) << name;
        // A negative divisor makes the sign rule count: the remainder takes the sign of the
        // divisor, as numpy's does.
        EXPECT_TRUE(IsColumn(tv_modulo(column, ScalarValue(-3.7)), data.at(key + ".modulo"), 1e-12)) << name;
    }
    EXPECT_TRUE(IsScalar(tv_stddev(ColumnValue(data.at("small"))), 2.138089935299395, 1e-15));
}

TEST(Elementary, LogicOnTruthColumns) {
    struct Case {
        const char* name;
        Binary f;
        std::vector<double> a, b, expected;
    };
    // Only exactly 1 and 0 are truth values. Any other number makes its row NaN, even 0.999 or 2,
    // and even where the other operand is usable. The shorter column is padded, so the third row
    // of "AND longer" is NaN.
    const Case cases[] = {
        {"AND longer", tv_AND, {1, 0, 1}, {1, 1}, {1, 0, kNaN}},
        {"AND table", tv_AND, {1, 1, 0, 0}, {1, 0, 1, 0}, {1, 0, 0, 0}},
        {"OR table", tv_OR, {1, 1, 0, 0}, {1, 0, 1, 0}, {1, 1, 1, 0}},
        {"XOR table", tv_XOR, {1, 1, 0, 0}, {1, 0, 1, 0}, {0, 1, 1, 0}},
        {"OR unusable", tv_OR, {2, 0.5, kNaN}, {0, 0, 0}, {kNaN, kNaN, kNaN}},
        {"XOR unusable second", tv_XOR, {1, 0, 1}, {kInf, -1, 0.999}, {kNaN, kNaN, kNaN}},
        {"AND empty", tv_AND, {}, {}, {}},
    };
    for (const Case& c : cases)
        EXPECT_TRUE(IsColumn(c.f(ColumnValue(c.a), ColumnValue(c.b)), c.expected)) << c.name;
    // 0.999 is not rounded to true, so it has no opposite.
    EXPECT_TRUE(IsColumn(tv_NOT(ColumnValue({1, 0, 0.999, kInf})), {0, 1, kNaN, kNaN}));
}

TEST(Elementary, MinimumMaximumAndModulo) {
    // Both extremes skip rows that are not finite, so the largest value here is 7 and not
    // infinity.
    const GTreeValue mixed = ColumnValue({3, kNaN, kInf, 7, -2});
    EXPECT_TRUE(IsScalar(tv_max(mixed), 7));
    EXPECT_TRUE(IsScalar(tv_min(mixed), -2));
    EXPECT_TRUE(IsScalar(tv_max(ColumnValue({kNaN, kNaN})), kNaN));
    EXPECT_TRUE(IsScalar(tv_min(ColumnValue({})), kNaN));
    // A deviation needs two finite rows; in the next case the NaN leaves only one.
    EXPECT_TRUE(IsScalar(tv_stddev(ColumnValue({5})), kNaN));
    EXPECT_TRUE(IsScalar(tv_stddev(ColumnValue({1, kNaN})), kNaN));

    // A NaN row stays NaN; the scalar does not fill it in.
    EXPECT_TRUE(IsColumn(tv_max2(ColumnValue({1, 5, kNaN}), ScalarValue(3)), {3, 5, kNaN}));
    EXPECT_TRUE(IsColumn(tv_min2(ColumnValue({1, 5, kNaN}), ScalarValue(3)), {1, 3, kNaN}));
    // Two columns are cut to the shorter one: the 3 has no partner and gets no row.
    EXPECT_TRUE(IsColumn(tv_max2(ColumnValue({1, 2, 3}), ColumnValue({4, kNaN})), {4, kNaN}));
    // The scalar is not tested: an infinite one wins, a NaN one never does.
    EXPECT_TRUE(IsColumn(tv_max2(ColumnValue({1, 2}), ScalarValue(kInf)), {kInf, kInf}));
    EXPECT_TRUE(IsColumn(tv_min2(ColumnValue({1, 2}), ScalarValue(kNaN)), {1, 2}));

    struct Case {
        double a, b, expected;
    };
    // The remainder takes the sign of the divisor: -7 - 3 * floor(-7 / 3) = -7 + 9 = 2, and 7 with
    // -3 gives 7 - 9 = -2. A zero divisor or an operand that is not finite gives NaN.
    for (const Case& c : {Case{-7, 3, 2}, Case{7, -3, -2}, Case{5.5, 2, 1.5}, Case{5, 0, kNaN},
                          Case{kInf, 2, kNaN}, Case{6, 3, 0}, Case{1, kNaN, kNaN}})
        EXPECT_TRUE(IsScalar(tv_modulo(ScalarValue(c.a), ScalarValue(c.b)), c.expected)) << c.a << " " << c.b;
    // Modulo cuts to the shorter column, where atan2 pads with NaN.
    EXPECT_TRUE(IsColumn(tv_modulo(ColumnValue({1, 2, 3, 4}), ColumnValue({3, 3})), {1, 2}));
    EXPECT_TRUE(IsColumn(tv_modulo(ScalarValue(7), ColumnValue({2, 0, -4})), {1, kNaN, -1}));
}
