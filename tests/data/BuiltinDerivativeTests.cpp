// The derivative and Savitzky-Golay built-ins and their shared helpers, on small hand-checked data.

#include "BuiltinTestSupport.h"

#include "data/GMathEngine_Derivatives.h"

using namespace builtin_test;

namespace {

using Builtin2 = GTreeValue (*)(const GTreeValue&, const GTreeValue&);

struct SDerivativeCase {
    const char* name;
    Builtin2 function;
    int32_t points;
    std::vector<double> y;
    std::vector<double> x;
    std::vector<double> expected;
};

class BuiltinDerivativeTest : public ::testing::Test {
protected:
    ArgumentMessages fMessages;
};

TEST_F(BuiltinDerivativeTest, RowsFollowTheWindowGapsAndSpacing) {
    const std::vector<double> x5 = {0, 1, 2, 3, 4};
    const std::vector<double> squares = {0, 1, 4, 9, 16};
    const SDerivativeCase cases[] = {
        // The end rows use the one-sided pairs (0, 1) and (3, 4).
        {"width 3", tv_derivative, 3, squares, x5, {1, 2, 4, 6, 7}},
        // Weights 2 and 1 for the pairs at distance 1 and 2, cut off at the ends.
        {"width 5", tv_derivative, 5, squares, x5, {4.0 / 3, 7.0 / 3, 4, 17.0 / 3, 20.0 / 3}},
        // Even widths use the odd width below.
        {"width 4", tv_derivative, 4, squares, x5, {1, 2, 4, 6, 7}},
        // One pair with equal x values voids the row; row 1 still uses its pairs (0, 2) and (0, 3).
        {"equal x", tv_derivative, 5, {0, 1, 2, 3}, {0, 0, 1, 2}, {kNaN, 11.0 / 6, 7.0 / 6, 1}},
        // A missing row keeps its place; its neighbours are taken across it.
        {"gap", tv_derivative, 3, {1, kNaN, 3, 5}, {0, 1, 2, 3}, {1, kNaN, 4.0 / 3, 2}},
        {"missing x", tv_derivative, 3, {5, 0, 1, 2}, {kNaN, 0, 1, 2}, {kNaN, 1, 1, 1}},
        {"infinite y", tv_derivative, 3, {0, kInf, 4, 9}, {0, 1, 2, 3}, {2, kNaN, 3, 5}},
        // Trailing rows without a value are not represented.
        {"trailing gap", tv_derivative, 3, {1, 2, kNaN}, {0, 1, 2}, {1, 1}},
        {"shorter x", tv_derivative, 3, {0, 1, 4, 9}, {0, 1}, {1, 1}},
        {"no rows", tv_derivative, 3, {}, {}, {}},
        {"one row", tv_derivative, 3, {2}, {1}, {kNaN}},
        // The second pass takes the neighbours across the re-inserted gap.
        {"second",
         tv_secondDerivative,
         3,
         {0, 1, 4, 9, 16, 25, 36},
         {0, 1, 2, 3, 4, 5, 6},
         {1, 1.5, 2, 2, 2, 1.5, 1}},
        {"second gap", tv_secondDerivative, 3, {0, 1, kNaN, 9, 16}, x5, {2, 4.0 / 3, kNaN, 4.0 / 3, 2}},
        // Three-point formulas for unequal spacing: the end rows have no value.
        {"time shift", tv_derivativeTimeShift, 7, {0, 1, 9, 16}, {0, 1, 3, 4}, {kNaN, 2, 6, kNaN}},
        {"second time shift",
         tv_secondDerivativeTimeShift,
         7,
         {0, 1, 9, 16},
         {0, 1, 3, 4},
         {kNaN, 2, 2, kNaN}},
        {"time shift gap",
         tv_derivativeTimeShift,
         7,
         {0, kNaN, 1, 9, 16, kNaN},
         {0, 5, 1, 3, 4, 5},
         {kNaN, kNaN, 2, 6, kNaN}},
        {"time shift equal x",
         tv_derivativeTimeShift,
         7,
         {0, 1, 2, 3, 4},
         {0, 1, 1, 2, 3},
         {kNaN, kNaN, kNaN, 1, kNaN}},
        // Fewer than four usable rows give no rows, not NaNs.
        {"time shift 3 rows", tv_derivativeTimeShift, 7, {0, 1, kNaN, 4}, {0, 1, 2, 3}, {}},
        {"second time shift 3 rows", tv_secondDerivativeTimeShift, 7, {0, 1, 4}, {0, 1, 2}, {}},
    };
    for (const SDerivativeCase& c : cases) {
        SCOPED_TRACE(c.name);
        DocumentWithPoints document(c.points);
        EXPECT_TRUE(IsColumn(c.function(Col(c.y), Col(c.x)), c.expected, 1e-14));
        EXPECT_TRUE(gEvaluationErrorText.empty());
    }
}

TEST_F(BuiltinDerivativeTest, ScalarArgumentsAreRefusedWithTheFunctionsMessage) {
    const std::pair<Builtin2, const wchar_t*> functions[] = {
        {tv_derivative, L"derivative"},
        {tv_secondDerivative, L"secondDerivative"},
        {tv_derivativeTimeShift, L"derivativeTimeShift"},
        {tv_secondDerivativeTimeShift, L"secondDerivativeTimeShift"},
        {tv_smoothSG, L"smoothSG"},
        {tv_derivativeSG, L"derivativeSG"},
        {tv_secondDerivativeSG, L"secondDerivativeSG"},
    };
    DocumentWithPoints document(3, 3);
    const GTreeValue column = Col({1, 2, 3, 4, 5});
    for (const auto& f : functions) {
        SCOPED_TRACE(WideToUTF8String(f.second));
        EXPECT_TRUE(IsNaNScalar(f.first(Num(5), column)));
        EXPECT_EQ(gEvaluationErrorText, f.second + std::wstring(L": 1st column"));
        // The first failing check decides.
        EXPECT_TRUE(IsNaNScalar(f.first(Num(5), Num(1))));
        EXPECT_EQ(gEvaluationErrorText, f.second + std::wstring(L": 1st column"));
        EXPECT_TRUE(IsNaNScalar(f.first(column, Num(5))));
        EXPECT_EQ(gEvaluationErrorText, f.second + std::wstring(L": 2nd column"));
        gEvaluationErrorText.clear();
    }
}

TEST(BuiltinDerivativeHelpers, WeightedSlopeRefusesNarrowWindowsAndIndicesOffTheList) {
    const std::vector<GRealPoint> points = {{0, 0}, {1, 1}, {2, 4}, {3, 9}, {4, 16}};
    const std::vector<double> x = {0, 1, 2, 3, 4};
    const std::vector<double> y = {0, 1, 4, 9, 16};
    EXPECT_DOUBLE_EQ(ComputeWeightedSlopeAtIndex(points, 2, 5), 4.0);
    EXPECT_DOUBLE_EQ(ComputeWeightedSlopeAtIndex(points, 0, 5), 4.0 / 3);
    EXPECT_DOUBLE_EQ(ComputeWeightedSlopeOfArrays(x, y, 4, 5), 20.0 / 3);
    // A window wider than the list keeps pairing the end points.
    EXPECT_DOUBLE_EQ(ComputeWeightedSlopeOfArrays(x, y, 2, 97), ComputeWeightedSlopeAtIndex(points, 2, 97));
    const std::pair<int32_t, uint32_t> refused[] = {{2, 2}, {2, 1}, {2, 0}, {-1, 3}, {5, 3}, {1000, 7}};
    for (const auto& r : refused) {
        SCOPED_TRACE(::testing::Message() << "index " << r.first << " width " << r.second);
        EXPECT_TRUE(std::isnan(ComputeWeightedSlopeAtIndex(points, r.first, r.second)));
        EXPECT_TRUE(std::isnan(ComputeWeightedSlopeOfArrays(x, y, r.first, r.second)));
    }
    EXPECT_TRUE(std::isnan(ComputeWeightedSlopeAtIndex({}, 0, 7)));
    EXPECT_TRUE(std::isnan(ComputeWeightedSlopeOfArrays({}, {}, 0, 7)));
}

TEST(BuiltinDerivativeHelpers, StripOutNANsCountsTheRowsSetAsideBeforeEachKeptRow) {
    std::vector<double> keptX, keptY;
    std::vector<uint32_t> gaps;
    StripOutNANs({kNaN, 1, 2, 3, kInf, 5, 6, 7}, {0, kNaN, 2, 3, 4, 5, 6, kNaN}, &keptX, &keptY, &gaps);
    EXPECT_EQ(keptX, (std::vector<double>{2, 3, 5, 6}));
    EXPECT_EQ(keptY, (std::vector<double>{2, 3, 5, 6}));
    EXPECT_EQ(gaps, (std::vector<uint32_t>{2, 0, 1, 0}));
    EXPECT_TRUE(RowsNear(ExpandKeptRows({20, 30, 50, 60}, gaps), {kNaN, kNaN, 20, 30, kNaN, 50, 60}));

    StRecordAssertions recorded;
    StripOutNANs({1}, {1}, &keptX, nullptr, &gaps);
    EXPECT_EQ(recorded.Count(), 1u);
    EXPECT_EQ(keptX.size(), 4u);
}

TEST_F(BuiltinDerivativeTest, SavitzkyGolayReproducesQuadraticsAndLines) {
    std::vector<double> x, squares, line, halfSteps;
    for (int i = 0; i < 8; ++i) {
        x.push_back(i);
        squares.push_back(i * i);
        halfSteps.push_back(0.5 * i);
        line.push_back(3 * 0.5 * i + 1);
    }
    // Order 2 fits a quadratic exactly in every window, the end windows included.
    for (int32_t points : {3, 5, 7, 9, 97}) {
        SCOPED_TRACE(points);
        DocumentWithPoints document(points, points);
        EXPECT_TRUE(IsColumn(tv_smoothSG(Col(squares), Col(x)), squares, 1e-12));
        EXPECT_TRUE(IsColumn(tv_derivativeSG(Col(line), Col(halfSteps)), std::vector<double>(8, 3.0), 1e-12));
        EXPECT_TRUE(
            IsColumn(tv_secondDerivativeSG(Col(squares), Col(x)), std::vector<double>(8, 2.0), 1e-10));
    }
    // Three points: a quadratic through three points returns the data.
    DocumentWithPoints three(3, 3);
    const std::vector<double> noisy = {3, -1, 4, 1, -5, 9, 2, 6};
    EXPECT_TRUE(IsColumn(tv_smoothSG(Col(noisy), Col(x)), noisy, 1e-12));
}

TEST_F(BuiltinDerivativeTest, SavitzkyGolayWindowAndRowsFollowTheData) {
    {
        // The window shrinks to the five rows there are: the centre row gets the 5-point weights.
        DocumentWithPoints document(7, 9);
        const GTreeValue result = tv_smoothSG(Col({0, 1, 0, 1, 0}), Col({0, 1, 2, 3, 4}));
        ASSERT_FALSE(result.isScalar);
        ASSERT_EQ(result.values.size(), 5u);
        EXPECT_NEAR(result.values[2], 24.0 / 35, 1e-14);
    }
    {
        // Order 4 needs five rows; order 2 (three points) serves four.
        const GTreeValue y = Col({0, 1, 4, 9});
        const GTreeValue x = Col({0, 1, 2, 3});
        DocumentWithPoints seven(7);
        EXPECT_TRUE(IsColumn(tv_derivativeSG(y, x), {}));
        DocumentWithPoints three(3);
        EXPECT_TRUE(IsColumn(tv_derivativeSG(y, x), {0, 2, 4, 6}, 1e-12));
    }
    {
        // A missing row keeps its place as NaN and the fit runs as if it were not there (the kept
        // values are a quadratic in their order); a trailing missing row is not represented.
        DocumentWithPoints document(5, 5);
        const GTreeValue result =
            tv_smoothSG(Col({0, 1, 4, kNaN, 9, 16, 25, kNaN}), Col({0, 1, 2, 3, 4, 5, 6, 7}));
        EXPECT_TRUE(IsColumn(result, {0, 1, 4, kNaN, 9, 16, 25}, 1e-12));
    }
    {
        // Non-finite values anywhere in a long column (past the first few thousand rows too) are set
        // aside alone: they do not spread into their neighbours' windows. Extreme finite x values
        // are ordinary rows.
        DocumentWithPoints document(7, 7);
        std::vector<double> y(6000, 1.0), x(6000);
        for (size_t i = 0; i < x.size(); ++i)
            x[i] = static_cast<double>(i);
        x[10] = 5e-324;
        x[20] = -1.7e308;
        y[3] = -kInf;
        y[4500] = kInf;
        x[5100] = kNaN;
        std::vector<double> expected(6000, 1.0);
        expected[3] = expected[4500] = expected[5100] = kNaN;
        EXPECT_TRUE(IsColumn(tv_smoothSG(Col(y), Col(x)), expected, 1e-12));
    }
    {
        // The spacing of the first two rows stands for the whole column: y rises by 2 per row and the
        // first step of x is 0.5, so every derivative is 4 whatever the later x values.
        DocumentWithPoints document(3);
        const GTreeValue result = tv_derivativeSG(Col({0, 2, 4, 6, 8, 10}), Col({0, 0.5, 7, 9, 100, 101}));
        EXPECT_TRUE(IsColumn(result, std::vector<double>(6, 4.0), 1e-12));
        // Equal first x values leave no finite derivative.
        for (double value : tv_derivativeSG(Col({0, 2, 4, 6}), Col({1, 1, 2, 3})).values)
            EXPECT_FALSE(std::isfinite(value));
    }
    {
        // Fewer rows than the order allows give an empty column, without a message.
        DocumentWithPoints document(3, 3);
        EXPECT_TRUE(IsColumn(tv_smoothSG(Col({1, kNaN, 2}), Col({0, 1, 2})), {}));
        EXPECT_TRUE(IsColumn(tv_secondDerivativeSG(Col({}), Col({})), {}));
        EXPECT_TRUE(gEvaluationErrorText.empty());
    }
}

TEST(BuiltinDerivativeHelpers, ApplySavitskyGolayRefusesWhatItCannotFit) {
    const std::vector<double> x = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9};
    const std::vector<double> y = {0, 1, 4, 9, 16, 25, 36, 49, 64, 81};
    EXPECT_TRUE(ApplySavitskyGolay(x, y, 1, 0, 0).empty());  // a window of one row
    EXPECT_TRUE(ApplySavitskyGolay(x, y, 9, 7, 0).empty());  // beyond the largest order
    EXPECT_TRUE(ApplySavitskyGolay(x, y, 9, 2, 3).empty());  // derivative above the order
    EXPECT_TRUE(ApplySavitskyGolay(x, y, 9, 10, 0).empty()); // as many rows as the order
    EXPECT_TRUE(ApplySavitskyGolay(x, y, 3, 3, 0).empty());  // an odd order wider than the window
    EXPECT_TRUE(ApplySavitskyGolay({0, 1, 2, 3}, {0, 1, 2, 3}, 9, 3, 0).empty()); // or than the data
    // An odd order in a wide enough window fits like any other.
    EXPECT_TRUE(RowsNear(ApplySavitskyGolay(x, y, 5, 3, 0), y, 1e-10));
    // A window wider than the weights allow is served by the widest one.
    EXPECT_TRUE(RowsNear(ApplySavitskyGolay(x, y, 4000000000u, 2, 0), y, 1e-12));
    // Order 6 through seven rows passes through every point.
    EXPECT_TRUE(RowsNear(ApplySavitskyGolay(x, {3, -1, 4, 1, -5, 9, 2, 6, 5, 3}, 7, 6, 0),
                         {3, -1, 4, 1, -5, 9, 2, 6, 5, 3}, 1e-8));
}

} // namespace
