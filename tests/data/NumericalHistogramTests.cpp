/*
 * Runs histogram() over tables of cases and compares the bin centres and counts it writes into two
 * caller-owned vectors. Hand-worked grids come first, then input that must give no bins, then
 * reference cases read from a fixture through ReadNumericFixture and Column. In the two table
 * tests the output vectors start out non-empty, so results appended to old contents, or contents
 * left uncleared, fail the size checks.
 */
#include "NumericalTestSupport.h"
#include "data/GNumericalMethods.h"

#include "NumberTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

struct HistogramCase {
    const char* what;
    double width;
    // Places the grid rather than limiting it: edges lie at start plus whole multiples of width,
    // in both directions. With width 1 and start 0.25 the edges around the values 0 and 1 are
    // -0.75, 0.25 and 1.25.
    double start;
    std::vector<double> values;
    std::vector<double> centres;
    std::vector<double> counts;
};

TEST(NumericalHistogram, BinsOnTheGrid) {
    // A value on an edge belongs to the bin above it, so 2 with width 1 is counted at centre 2.5.
    // The last case needs the tolerance: 0.3 / 0.1 comes out just under 3 in doubles, and plain
    // truncation would open a bin at 0.2.
    const HistogramCase cases[] = {
        {"top value on an edge gets a bin", 1, 0, {0.5, 1.5, 2}, {0.5, 1.5, 2.5}, {1, 1, 1}},
        {"width sign ignored", -1, 0, {0.5, 1.5, 2}, {0.5, 1.5, 2.5}, {1, 1, 1}},
        {"grid below the smallest value", 1, 0.25, {0, 1}, {-0.25, 0.75}, {1, 1}},
        {"single value on an edge", 2, 0, {4}, {5}, {1}},
        {"single value inside a bin", 2, 0, {3}, {3}, {1}},
        {"NaN and infinities ignored", 1, 0, {1, kNaN, 2, kInf, -kInf}, {1.5, 2.5}, {1, 1}},
        {"value within tolerance of an edge goes above it",
         1,
         0,
         {0.5, 1 - 1e-12, 2.5},
         {0.5, 1.5, 2.5},
         {1, 1, 1}},
        {"empty bins kept", 1, 0, {0.5, 3.5}, {0.5, 1.5, 2.5, 3.5}, {1, 0, 0, 1}},
        {"equal values", 0.5, 0, {7.2, 7.2, 7.2}, {7.25}, {3}},
        // The tolerance is a share of a bin, whatever the width and however far from zero.
        {"narrow bins far from zero",
         0.001,
         0,
         {1000.001, 1000.002, 1000.0025, 1000.004},
         {1000.0015, 1000.0025, 1000.0035, 1000.0045},
         {1, 2, 0, 1}},
        {"wide bins", 1e9, 0, {5e8, 1.2e9}, {5e8, 1.5e9}, {1, 1}},
        {"smallest value on an edge starts the first bin", 0.1, 0, {0.3, 0.35}, {0.35}, {2}},
    };
    for (const auto& c : cases) {
        std::vector<double> centres{99};
        std::vector<double> counts{99};
        histogram(c.width, c.start, c.values, centres, counts);
        // The sizes are asserted first because the loop below indexes the expected lists by the
        // actual length.
        ASSERT_EQ(centres.size(), c.centres.size()) << c.what;
        ASSERT_EQ(counts.size(), c.counts.size()) << c.what;
        for (size_t i = 0; i < centres.size(); ++i) {
            EXPECT_NEAR(centres[i], c.centres[i], 1e-12) << c.what << " bin " << i;
            EXPECT_EQ(counts[i], c.counts[i]) << c.what << " bin " << i;
        }
    }
}

TEST(NumericalHistogram, NothingToBinGivesEmptyLists) {
    std::vector<double> spread;
    // Eleven values from 0.5 to 1.5; at width 1e-6 they would span about a million bins.
    for (int i = 0; i <= 10; ++i)
        spread.push_back(0.5 + i * 0.1);
    const struct {
        const char* what;
        double width;
        double start;
        std::vector<double> values;
    } cases[] = {
        {"NaN width", kNaN, 0, {1, 2}},
        {"infinite start", 1, kInf, {1, 2}},
        {"no values", 1, 0, {}},
        {"no finite value", 1, 0, {kNaN, kInf}},
        {"100000 bins or more", 1e-6, 0, spread},
        {"zero width", 0, 0, {1, 2}},
        {"width too small for the magnitude", 1e-300, 0, {1e10, 2e10}},
    };
    for (const auto& c : cases) {
        std::vector<double> centres{1};
        std::vector<double> counts{1};
        histogram(c.width, c.start, c.values, centres, counts);
        EXPECT_TRUE(centres.empty()) << c.what;
        EXPECT_TRUE(counts.empty()) << c.what;
    }
}

TEST(NumericalHistogram, AgreesWithNumpyReference) {
    auto fixture = ReadNumericFixture("math/histogram.txt");
    for (int i = 0; i < 4; ++i) {
        const std::string n = std::to_string(i);
        // Looking up a missing section inserts an empty table, so the size check must precede
        // settings[0]. The reference stays valid while later lookups add sections, as std::map
        // does not move its elements.
        const auto& settings = fixture["case_" + n];
        ASSERT_EQ(settings.size(), 1u) << "case " << i;
        const auto& bins = fixture["bins_" + n];
        std::vector<double> centres;
        std::vector<double> counts;
        histogram(settings[0][0], settings[0][1], Column(fixture["values_" + n]), centres, counts);
        ASSERT_EQ(centres.size(), bins.size()) << "case " << i;
        for (size_t j = 0; j < bins.size(); ++j) {
            EXPECT_NEAR(centres[j], bins[j][0], 1e-12) << "case " << i << " bin " << j;
            EXPECT_EQ(counts[j], bins[j][1]) << "case " << i << " bin " << j;
        }
    }
}
} // namespace
