#include "data/GDataWindow.h"

#include "TestSupport.h"

#include <cmath>
#include <gtest/gtest.h>

namespace {

struct Signal {
    std::vector<double> x, y;
};

// Evenly sampled sine of the period, amplitude and offset over [0, span).
Signal Sine(double period, double span, double step, double amplitude = 1.0, double offset = 0.0) {
    Signal s;
    for (double t = 0.0; t < span; t += step) {
        s.x.push_back(t);
        s.y.push_back(offset + amplitude * std::sin(2.0 * M_PI * t / period));
    }
    return s;
}

} // namespace

TEST(DataWindow, SineExtremesFallOnCrestsAndTroughsAndGiveThePeriod) {
    const Signal s = Sine(2.0, 10.0, 0.01);
    GDataWindow window(s.y, s.x);
    window.SetWidth(10.0);
    std::vector<size_t> minima, maxima;
    window.FindExtremes(minima, maxima, 0.1, 0.1);
    ASSERT_EQ(maxima.size(), 5u);
    ASSERT_EQ(minima.size(), 5u);
    EXPECT_NEAR(s.x[maxima[0]], 0.5, 0.011);
    EXPECT_NEAR(s.x[minima[0]], 1.5, 0.011);
    EXPECT_NEAR(window.GetMeanPeriod(0.1, 0.1), 2.0, 1e-9);

    // Shifted well below zero the thresholds still lie inside the extremes.
    const Signal low = Sine(2.0, 10.0, 0.01, 1.0, -5.0);
    GDataWindow shifted(low.y, low.x);
    shifted.SetWidth(10.0);
    EXPECT_NEAR(shifted.GetMeanPeriod(0.1, 0.1), 2.0, 1e-9);
}

TEST(DataWindow, ZonesThatBeginAtTheirExtremeOrStayOpenAreNotRecorded) {
    // Starts at its peak and only falls, then rises into a trough that never closes.
    const std::vector<double> x{0, 1, 2, 3, 4, 5};
    const std::vector<double> y{10, 9, 5, 0, -1, -2};
    GDataWindow window(y, x);
    window.SetWidth(5);
    std::vector<size_t> minima, maxima;
    window.FindExtremes(minima, maxima, 0.1, 0.1);
    EXPECT_TRUE(maxima.empty());
    EXPECT_TRUE(minima.empty());
    EXPECT_TRUE(std::isnan(window.GetMeanPeriod(0.1, 0.1)));
}

TEST(DataWindow, EqualCountsUseTheMinima) {
    // Crests at x 2 and 8 (6 apart), troughs at x 5 and 10 (5 apart); the second trough begins
    // right where the crest's zone ends.
    const std::vector<double> x{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11};
    const std::vector<double> y{0, 9.5, 10, 0, -9.5, -10, 0, 9.5, 10, -9.5, -10, 0};
    GDataWindow window(y, x);
    window.SetWidth(11);
    EXPECT_DOUBLE_EQ(window.GetMeanPeriod(0.1, 0.1), 5.0);
}

TEST(DataWindow, WindowSlidesAndEndsBeforeTheLastPoint) {
    const std::vector<double> x{0, 1, 2, 3, 4};
    const std::vector<double> y{1, 5, 2, 4, 3};
    GDataWindow window(y, x);
    EXPECT_DOUBLE_EQ(window.GetWidth(), 0.4);
    window.SetWidth(2);
    EXPECT_EQ(window.GetEnd(), 2);
    EXPECT_EQ(window.GetMaximum(), 5);
    EXPECT_FALSE(window.IsAtEnd());
    window.Next();
    EXPECT_EQ(window.GetEnd(), 3);
    EXPECT_EQ(window.GetMinimum(), 2);
    EXPECT_FALSE(window.IsAtEnd());
    window.Next();
    EXPECT_FALSE(window.IsAtEnd()); // 2 + 2 reaches the last x
    window.Next();
    EXPECT_TRUE(window.IsAtEnd()); // 3 + 2 passes it, before start reaches the last point
    window.Reset();
    EXPECT_EQ(window.GetStart(), 0u);
    window.SetWidth(-1);
    EXPECT_LT(window.GetEnd(), 0);
    std::vector<size_t> minima, maxima;
    window.FindExtremes(minima, maxima, 0.1, 0.1);
    EXPECT_TRUE(minima.empty() && maxima.empty());
}

TEST(DataWindow, MismatchedListsAreReportedAndNotReadPastTheirEnd) {
    StRecordAssertions recorder;
    const std::vector<double> x{0, 1, 2};
    const std::vector<double> y{1};
    GDataWindow window(y, x);
    EXPECT_EQ(recorder.Count(), 1u);
    EXPECT_EQ(window.GetEnd(), 0);
}
