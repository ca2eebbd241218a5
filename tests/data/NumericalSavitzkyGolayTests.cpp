/*
 * Checks SavitskyGolay against weights known in closed form, on its largest window and on refused
 * arguments, then checks the LU pair. luDecomposition replaces the matrix by its factors and fills
 * the pivots; luBackSubstitution needs both and overwrites the right-hand side with the solution.
 * Where a call is expected to object, StRecordAssertions collects the failures so that the test
 * can count them.
 */
#include "TestSupport.h"
#include "data/GNumericalMethods.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {
// The weights run from the leftmost point to the rightmost, nl + nr + 1 of them, with the centre
// at index nl.
struct WeightCase {
    int32_t nl, nr, ld, m;
    std::vector<double> weights;
    double tolerance;
};

TEST(NumericalSavitzkyGolay, WeightsOfKnownWindows) {
    // For ld above 0 the weights give the fitted polynomial's coefficient of that power, not the
    // derivative. In the ld 2 case, applying them to k * k for k from -2 to 2 gives 8/7 - 1/7 = 1,
    // where the second derivative would be 2.
    const WeightCase cases[] = {
        {2, 2, 0, 2, {-3.0 / 35, 12.0 / 35, 17.0 / 35, 12.0 / 35, -3.0 / 35}, 1e-15},
        {2, 2, 1, 2, {-0.2, -0.1, 0, 0.1, 0.2}, 1e-15},
        {2, 2, 2, 2, {1.0 / 7, -1.0 / 14, -1.0 / 7, -1.0 / 14, 1.0 / 7}, 1e-15},
        {0, 2, 0, 1, {5.0 / 6, 1.0 / 3, -1.0 / 6}, 1e-15},
        {3, 3, 0, 2, {-2.0 / 21, 1.0 / 7, 2.0 / 7, 1.0 / 3, 2.0 / 7, 1.0 / 7, -2.0 / 21}, 1e-15},
        // A polynomial through every point reproduces the centre value (the order-6 normal equations
        // are poorly conditioned, hence the looser tolerance).
        {3, 3, 0, 6, {0, 0, 0, 1, 0, 0, 0}, 1e-11},
        {4, 2, 0, 6, {0, 0, 0, 0, 1, 0, 0}, 1e-11},
    };
    for (const auto& c : cases) {
        std::vector<double> weights;
        SavitskyGolay(weights, c.nl + c.nr + 1, c.nl, c.nr, c.ld, c.m);
        ASSERT_EQ(weights.size(), c.weights.size()) << c.nl << " " << c.nr << " " << c.ld << " " << c.m;
        for (size_t i = 0; i < weights.size(); ++i)
            EXPECT_NEAR(weights[i], c.weights[i], c.tolerance)
                << "nl " << c.nl << " nr " << c.nr << " ld " << c.ld << " m " << c.m << " index " << i;
    }
}

TEST(NumericalSavitzkyGolay, LargestWindowSmoothsAQuadraticExactly) {
    // 97 points, order 4: the weights reproduce any polynomial up to the order at the centre.
    std::vector<double> weights;
    SavitskyGolay(weights, 97, 48, 48, 0, 4);
    ASSERT_EQ(weights.size(), 97u);
    // At k = 0 the polynomial is 3, the expected result. Its values reach about -2351 at k = -48
    // and must cancel in the sum, so the tolerance is wider than for the small windows.
    double smoothed = 0;
    for (int k = -48; k <= 48; ++k)
        smoothed += weights[k + 48] * (3.0 + 2.0 * k - 0.5 * k * k + 0.01 * k * k * k);
    EXPECT_NEAR(smoothed, 3.0, 1e-8);
}

TEST(NumericalSavitzkyGolay, RefusedArgumentsLeaveWeightsUnchanged) {
    // Each row breaks a single rule and keeps the others; the negative sides, for example, still
    // satisfy np = nl + nr + 1.
    const struct {
        const char* what;
        int32_t np, nl, nr, ld, m;
    } cases[] = {
        {"order 7", 9, 4, 4, 0, 7},         {"ld above m", 5, 2, 2, 3, 2},
        {"window below m", 3, 1, 1, 0, 3},  {"negative left", 3, -1, 3, 0, 1},
        {"negative right", 3, 3, -1, 0, 1}, {"np too small", 4, 2, 2, 0, 2},
        {"np 98", 98, 48, 49, 0, 2},        {"negative ld", 5, 2, 2, -2, 2},
    };
    for (const auto& c : cases) {
        // A new recorder for each case keeps the count to that one call.
        StRecordAssertions record;
        std::vector<double> weights{1, 2, 3};
        SavitskyGolay(weights, c.np, c.nl, c.nr, c.ld, c.m);
        EXPECT_EQ(weights, (std::vector<double>{1, 2, 3})) << c.what;
        ASSERT_EQ(record.Count(), 1u) << c.what;
        EXPECT_EQ(record.Failures()[0].function, "SavitskyGolay");
        EXPECT_EQ(record.Failures()[0].sourceFile, "GNumericalMethods");
    }
}

TEST(NumericalLU, SolvesAPivotedSystem) {
    // A zero in the leading position forces a row exchange.
    GLUMatrix a = {};
    // The matrix and vectors are used from index 1, hence the shifted copy and the unused leading
    // 0 in b.
    const double rows[3][3] = {{0, 2, 1}, {1, 1, 1}, {4, -2, 3}};
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            a[i + 1][j + 1] = rows[i][j];
    GLUPivots pivots = {};
    int32_t parity = 0;
    luDecomposition(a, 3, pivots, parity);
    // The sign depends on pivots being weighed against the size of their row. After the exchange,
    // column 2 offers 1.5 in row 2 and 2 in row 3, so comparing bare magnitudes would exchange
    // again and give 1.
    EXPECT_EQ(parity, -1);      // one exchange: rows 1 and 3
    GLUVector b = {0, 7, 6, 9}; // the solution is 1, 2, 3
    luBackSubstitution(a, 3, pivots, b);
    EXPECT_NEAR(b[1], 1.0, 1e-14);
    EXPECT_NEAR(b[2], 2.0, 1e-14);
    EXPECT_NEAR(b[3], 3.0, 1e-14);
}

TEST(NumericalLU, ZeroRowsAreReportedAndThePivotsStillFilled) {
    StRecordAssertions record;
    GLUMatrix a = {};
    a[1][1] = 2;
    a[1][2] = 1; // rows 2 and 3 are all zero
    // -7 is no valid row, so an entry the decomposition leaves unfilled fails the range check
    // below.
    GLUPivots pivots = {0, -7, -7, -7};
    int32_t parity = 0;
    luDecomposition(a, 3, pivots, parity);
    EXPECT_EQ(record.Count(), 2u);
    for (int j = 1; j <= 3; ++j) {
        EXPECT_GE(pivots[j], 1) << j;
        EXPECT_LE(pivots[j], 3) << j;
    }
    GLUVector b = {0, 1, 1, 1};
    luBackSubstitution(a, 3, pivots, b); // no crash; the values are not meaningful
}
} // namespace
