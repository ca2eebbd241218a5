// The generated-column built-ins: constant, randInt and randReal.

#include "BuiltinTestSupport.h"

#include <cstdlib>
#include <functional>
#include <set>

using namespace builtin_test;

namespace {

// Checks the generators by calling them directly with scalar and column arguments and comparing
// the columns they return. The fixture reseeds the C library generator before each test, so the
// draws repeat whatever order the tests run in. A refused bound gives a NaN scalar instead of a
// column; a bound that is itself a column also leaves text in gEvaluationErrorText.
class BuiltinGeneratedTest : public ::testing::Test {
protected:
    void SetUp() override { std::srand(20240611); }
    ArgumentMessages fMessages;
};

TEST_F(BuiltinGeneratedTest, ConstantTakesItsRowCountFromANumberOrAColumn) {
    // A column argument gives its length, not its contents: twelve NaN rows still mean 12. A
    // number that is negative, NaN or infinite means no rows.
    const std::pair<GTreeValue, size_t> counts[] = {
        {Num(4), 4},
        {Num(4.9), 4}, // floored
        {Col(std::vector<double>(12, kNaN)), 12},
        {Col({}), 0},
        {Num(0), 0},
        {Num(-3), 0},
        {Num(kNaN), 0},
        {Num(kInf), 0},
        {Num(-kInf), 0},
    };
    for (const auto& c : counts) {
        SCOPED_TRACE(c.second);
        const GTreeValue result = tv_constant(Num(3.5), c.first);
        EXPECT_TRUE(IsColumn(result, std::vector<double>(c.second, 3.5)));
    }
    EXPECT_TRUE(gEvaluationErrorText.empty());
}

TEST_F(BuiltinGeneratedTest, HugeCountsAreCappedForEveryGenerator) {
    // A huge finite count meets the cap, while an infinite one gives no rows. 4294967301 is 2^32 +
    // 5, so the cap has to come before any narrowing to 32 bits.
    EXPECT_EQ(tv_constant(Num(1), Num(1e300)).values.size(), kMaxGeneratedRows);
    EXPECT_EQ(tv_constant(Num(1), Num(4294967301.0)).values.size(), kMaxGeneratedRows); // not wrapped to 5
    EXPECT_EQ(tv_randInt(Num(1), Num(6), Num(1e12)).values.size(), kMaxGeneratedRows);
    EXPECT_EQ(tv_randReal(Num(0), Num(1), Num(kMaxGeneratedRows + 1.0)).values.size(), kMaxGeneratedRows);
}

TEST_F(BuiltinGeneratedTest, RandIntDrawsWholeNumbersBetweenTheFlooredBounds) {
    // a and b are the arguments, lo and hi the extremes expected. Bounds may come reversed, and
    // flooring goes downwards for negatives: -2.5 becomes -3, not -2.
    struct SCase {
        double a, b, lo, hi;
    };
    const SCase cases[] = {
        {1, 6, 1, 6},     {6, 1, 1, 6}, {1.7, 6.9, 1, 6},
        {-2.5, 2, -3, 2}, {5, 5, 5, 5}, {-2147483648.0, -2147483640.0, -2147483648.0, -2147483640.0},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.a << " " << c.b);
        const GTreeValue result = tv_randInt(Num(c.a), Num(c.b), Num(2000));
        ASSERT_FALSE(result.isScalar);
        ASSERT_EQ(result.values.size(), 2000u);
        // 2000 draws over at most 9 distinct values make a missing one practically impossible. The
        // set is sorted, so its ends are the extremes; the size assertion above keeps them from
        // being read off an empty set.
        std::set<double> seen(result.values.begin(), result.values.end());
        EXPECT_EQ(*seen.begin(), c.lo);
        EXPECT_EQ(*seen.rbegin(), c.hi);
        EXPECT_EQ(seen.size(), static_cast<size_t>(c.hi - c.lo + 1)); // every value turns up
    }
    // One draw of the shared generator per row: lo + r mod span.
    std::srand(7);
    // Seeding twice with 7 shows the test the draw tv_randInt will make; r = 23 would give 10 + 23
    // % 10 = 13.
    const int r = std::rand();
    std::srand(7);
    EXPECT_TRUE(IsColumn(tv_randInt(Num(10), Num(19), Num(1)), {10.0 + r % 10}));
}

TEST_F(BuiltinGeneratedTest, RandIntRefusesBoundsAndSpansBeyond32Bits) {
    // Bounds that fit are not enough, the span hi - lo + 1 must fit too: -1 to 2147483647 holds
    // 2147483649 values, two more than the widest span served below.
    const std::pair<double, double> refused[] = {
        {kNaN, 6},          {1, kNaN}, {kInf, 1}, {1, 3e9}, {-3e9, 0}, {-2147483648.0, 2147483647.0},
        {-1, 2147483647.0},
    };
    for (const auto& bounds : refused) {
        SCOPED_TRACE(::testing::Message() << bounds.first << " " << bounds.second);
        EXPECT_TRUE(IsNaNScalar(tv_randInt(Num(bounds.first), Num(bounds.second), Num(3))));
    }
    // The widest span that fits a positive 32-bit integer is served.
    const GTreeValue widest = tv_randInt(Num(0), Num(2147483646.0), Num(3));
    ASSERT_EQ(widest.values.size(), 3u);
    for (double value : widest.values)
        EXPECT_TRUE(value >= 0 && value <= 2147483646.0);
}

TEST_F(BuiltinGeneratedTest, RandRealDrawsBetweenTheBounds) {
    const GTreeValue result = tv_randReal(Num(2), Num(1), Num(1000));
    ASSERT_EQ(result.values.size(), 1000u);
    for (double value : result.values)
        EXPECT_TRUE(value >= 1.0 && value <= 2.0) << value;
    EXPECT_GT(std::set<double>(result.values.begin(), result.values.end()).size(), 990u);
    // Unordered bounds (a NaN among them) both become the first.
    EXPECT_TRUE(IsColumn(tv_randReal(Num(3), Num(kNaN), Num(2)), {3, 3}));
    EXPECT_TRUE(IsColumn(tv_randReal(Num(kNaN), Num(3), Num(2)), {kNaN, kNaN}));
    // The row is lo + (hi - lo) r / 2147483647.
    std::srand(9);
    const double r = std::rand();
    std::srand(9);
    EXPECT_TRUE(IsColumn(tv_randReal(Num(-1), Num(1), Num(1)), {-1 + 2 * r / 2147483647.0}, 1e-15));
}

TEST_F(BuiltinGeneratedTest, ColumnBoundsAreRefusedWithTheFunctionsMessage) {
    const GTreeValue column = Col({1, 2});
    const std::pair<std::function<GTreeValue()>, const wchar_t*> cases[] = {
        {[&] { return tv_constant(column, Num(3)); }, L"constant: 1st real"},
        {[&] { return tv_randInt(column, Num(1), Num(3)); }, L"randInt: 1st real"},
        {[&] { return tv_randInt(Num(1), column, Num(3)); }, L"randInt: 2nd real"},
        {[&] { return tv_randReal(column, column, Num(3)); }, L"randReal: 1st real"},
        {[&] { return tv_randReal(Num(1), column, Num(3)); }, L"randReal: 2nd real"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(WideToUTF8String(c.second));
        // Emptied for each case, so the comparison sees the text of this call alone; the lambdas
        // delay the call until then.
        gEvaluationErrorText.clear();
        EXPECT_TRUE(IsNaNScalar(c.first()));
        EXPECT_EQ(gEvaluationErrorText, c.second);
    }
}

} // namespace
