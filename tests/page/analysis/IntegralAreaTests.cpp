// The integral box's area read straight from the rows against the trapezoid sum over its range points,
// and its shaded outline thinned to the device columns it is drawn in.
#include "analysis/AnalysisTestSupport.h"

#include "page/analysis/GUIHelperDataGCPeakIntegral.h"
#include "page/analysis/GUIHelperDataIntegral.h"
#include "page/graph/GXPixelColumnOutline.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <random>
#include <vector>

namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

bool SameBits(double a, double b) {
    return std::memcmp(&a, &b, sizeof a) == 0;
}

bool SamePoints(const std::vector<GRealPoint>& a, const std::vector<GRealPoint>& b) {
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (!SameBits(a[i].x, b[i].x) || !SameBits(a[i].y, b[i].y))
            return false;
    return true;
}

// n rows of x stepping by about step from start and y wandering, both with noise in every bit.
void NoisyRows(size_t n, double start, double step, std::vector<double>* xs, std::vector<double>* ys) {
    std::mt19937 random(12345);
    std::uniform_real_distribution<double> noise(-1.0, 1.0);
    double y = 0.3;
    for (size_t i = 0; i < n; ++i) {
        xs->push_back(start + step * (static_cast<double>(i) + 0.3 * noise(random)));
        y += noise(random) * 0.7;
        ys->push_back(y * 1e3 / 7.0);
    }
}

TEST(IntegralAreaTest, TheAreaReadFromTheRowsIsTheTrapezoidSumOverTheRangePointsBitForBit) {
    std::vector<double> xs, ys;
    NoisyRows(3000, -1.1, 0.01, &xs, &ys);
    std::vector<double> falling(xs.rbegin(), xs.rend());
    std::vector<double> unordered = xs;
    std::swap(unordered[100], unordered[2000]);
    std::vector<double> gapped = xs;
    std::vector<double> gappedY = ys;
    for (size_t i = 7; i < gapped.size(); i += 97)
        gapped[i] = kNaN;
    for (size_t i = 11; i < gappedY.size(); i += 89)
        gappedY[i] = kNaN;
    std::vector<double> steps; // runs of equal x
    for (size_t i = 0; i < xs.size(); ++i)
        steps.push_back(std::floor(static_cast<double>(i) / 3.0) * 0.05);

    struct Case {
        const char* what;
        const std::vector<double>& x;
        const std::vector<double>& y;
        double from, to;
        bool entire;
        bool struck = false; // some rows struck out
    };
    const Case cases[] = {
        {"the whole trace", xs, ys, 0, 0, true},
        {"ends between rows, struck rows", xs, ys, 3.3217, 17.771, false, true},
        {"ends given high to low", xs, ys, 25.5, 4.25, false},
        {"range past the data", xs, ys, -20, 50, false},
        {"falling x", falling, ys, 2.5, 21.125, false},
        {"falling x, whole trace", falling, ys, 0, 0, true},
        {"x up and down: no end points", unordered, ys, 2.5, 21.125, false},
        {"blank rows", gapped, gappedY, 1.01, 28.3, false},
        {"blank rows, whole trace", gapped, gappedY, 0, 0, true},
        {"equal x", steps, ys, 1.0, 31.7, false},
        {"a range narrower than a step", xs, ys, 10.001, 10.0095, false},
        {"no row in range", xs, ys, 80, 90, false},
    };
    for (const Case& c : cases) {
        AnalysisWorld w(c.x, c.y);
        if (c.struck)
            for (uint32_t row = 500; row < 3000; row += 301)
                w.y->StrikeThroughOrRestoreRows(row, row, true, false);
        auto* box = w.Add<GUIHelperDataIntegral>(c.from, c.to, c.entire);
        const std::vector<GRealPoint> points = box->GetRangePoints();
        std::vector<GRealPoint> outline;
        const double sum = TrapezoidArea(points, &outline);
        EXPECT_TRUE(SameBits(box->GetArea(), sum)) << c.what << ": " << box->GetArea() << " against " << sum;
        std::vector<GRealPoint> visited;
        box->ForEachRangePoint([&](const GRealPoint& p) { visited.push_back(p); });
        EXPECT_TRUE(SamePoints(visited, points)) << c.what;
        EXPECT_TRUE(SamePoints(box->GetShadedOutline(), outline)) << c.what;
        // The outline's mean, read without building it, adds in the outline's order.
        GRealPoint mean;
        for (const GRealPoint& p : outline) {
            mean.x += p.x;
            mean.y += p.y;
        }
        if (!outline.empty()) {
            mean.x /= static_cast<double>(outline.size());
            mean.y /= static_cast<double>(outline.size());
        }
        EXPECT_TRUE(SamePoints({box->GetShadedOutlineMean()}, {mean})) << c.what;
    }
}

TEST(IntegralAreaTest, APeakOutlineClosesAlongItsBaseline) {
    std::vector<double> xs, ys;
    NoisyRows(400, 0.0, 0.05, &xs, &ys);
    AnalysisWorld w(xs, ys);
    auto* peak = w.Add<GUIHelperDataGCPeakIntegral>(3.3, 11.7);
    double slope = 0.0;
    double intercept = 0.0;
    peak->GetClosingLine(&slope, &intercept);
    EXPECT_EQ(slope, peak->GetBaselineSlope());
    EXPECT_EQ(intercept, peak->GetBaselineIntercept());
    const std::vector<GRealPoint> outline = peak->GetShadedOutline();
    ASSERT_GE(outline.size(), 4u);
    EXPECT_EQ(outline.front().y, slope * outline.front().x + intercept);
    EXPECT_EQ(outline.back().y, slope * outline.back().x + intercept);
    std::vector<GRealPoint> points(outline.begin() + 1, outline.end() - 1);
    EXPECT_TRUE(SamePoints(points, peak->GetRangePoints()));
}

// ---- Thinning to device columns ----

TEST(PixelColumnOutlineTest, EachColumnKeepsItsFirstExtremesCentreStepAndLastVertex) {
    using Points = std::vector<GRealPoint>;
    struct Case {
        const char* what;
        double factor, offset;
        Points in, out;
    };
    const double inf = std::numeric_limits<double>::infinity();
    const Case cases[] = {
        {"six or fewer stand",
         1,
         0,
         {{0.1, 5}, {0.2, 1}, {0.3, 9}, {0.4, 2}, {0.6, 3}, {0.7, 4}},
         {{0.1, 5}, {0.2, 1}, {0.3, 9}, {0.4, 2}, {0.6, 3}, {0.7, 4}}},
        {"a dense column",
         1,
         0,
         {{0.1, 5}, {0.2, 1}, {0.3, 9}, {0.4, 2}, {0.45, 3}, {0.55, 4}, {0.7, 6}, {0.8, 7}},
         {{0.1, 5}, {0.2, 1}, {0.3, 9}, {0.45, 3}, {0.55, 4}, {0.8, 7}}},
        {"highest first, the centre crossed before the lowest",
         1,
         0,
         {{0.1, 5}, {0.2, 9}, {0.4, 6}, {0.6, 2}, {0.7, 0}, {0.8, 3}, {0.9, 4}},
         {{0.1, 5}, {0.2, 9}, {0.4, 6}, {0.6, 2}, {0.7, 0}, {0.9, 4}}},
        {"extremes at the ends, centre not crossed",
         1,
         0,
         {{0.6, 0}, {0.65, 5}, {0.7, 4}, {0.75, 3}, {0.8, 4}, {0.85, 5}, {0.9, 9}},
         {{0.6, 0}, {0.9, 9}}},
        {"the first of equal extremes",
         1,
         0,
         {{0.6, 5}, {0.65, 9}, {0.7, 9}, {0.75, 1}, {0.8, 1}, {0.85, 5}, {0.9, 6}},
         {{0.6, 5}, {0.65, 9}, {0.75, 1}, {0.9, 6}}},
        {"columns of the device, negative x",
         10,
         -0.5,
         {{0.05, 5}, {0.06, 1}, {0.07, 9}, {0.08, 2}, {0.09, 3}, {0.11, 4}, {0.12, 6}, {0.14, 7}, {-0.2, 3}},
         {{0.05, 5}, {0.06, 1}, {0.07, 9}, {0.09, 3}, {0.11, 4}, {0.14, 7}, {-0.2, 3}}},
        {"a column left and entered again is a new run",
         1,
         0,
         {{0.1, 1}, {0.2, 2}, {0.3, 3}, {0.35, 3.5}, {1.5, 0}, {0.4, 4}, {0.6, 6}, {0.7, 7}, {0.8, 8}},
         {{0.1, 1}, {0.2, 2}, {0.3, 3}, {0.35, 3.5}, {1.5, 0}, {0.4, 4}, {0.6, 6}, {0.7, 7}, {0.8, 8}}},
        {"x not finite stands and parts runs",
         1,
         0,
         {{0.1, 1},
          {0.2, 9},
          {0.3, 0},
          {0.35, 5},
          {kNaN, 5},
          {0.4, 4},
          {0.6, 3},
          {0.7, 2},
          {0.8, 1},
          {inf, 1}},
         {{0.1, 1},
          {0.2, 9},
          {0.3, 0},
          {0.35, 5},
          {kNaN, 5},
          {0.4, 4},
          {0.6, 3},
          {0.7, 2},
          {0.8, 1},
          {inf, 1}}},
        {"no factor keeps every vertex",
         0,
         0,
         {{0.1, 5}, {0.2, 1}, {0.3, 9}, {0.4, 2}, {0.5, 3}, {0.6, 3}, {0.7, 3}},
         {{0.1, 5}, {0.2, 1}, {0.3, 9}, {0.4, 2}, {0.5, 3}, {0.6, 3}, {0.7, 3}}},
    };
    for (const Case& c : cases) {
        GXPixelColumnOutline outline(c.factor, c.offset);
        for (const GRealPoint& p : c.in)
            outline.Add(p);
        Points kept = {{-9, -9}}; // appended after what the outline already holds
        outline.AppendTo(&kept);
        Points expected = {{-9, -9}};
        expected.insert(expected.end(), c.out.begin(), c.out.end());
        EXPECT_TRUE(SamePoints(kept, expected)) << c.what;
        // Nothing is left for the next outline.
        Points again;
        outline.AppendTo(&again);
        EXPECT_TRUE(again.empty()) << c.what;
    }
}

TEST(IntegralAreaTest, ADenseTraceIsShadedWithAtMostSixVerticesPerDevicePixel) {
    std::vector<double> xs, ys;
    NoisyRows(20000, 0.0, 0.001, &xs, &ys);
    AnalysisWorld w(xs, ys);
    auto* box = w.Add<GUIHelperDataIntegral>(2.25, 17.5);
    const SShadedDrawing drawing = DrawShadedAreas(w.world, w.graph);
    ASSERT_EQ(drawing.polygons.size(), 1u);
    const std::vector<GRealPoint>& polygon = drawing.polygons[0].second; // 72 device pixels an inch
    const std::vector<GRealPoint> outline = box->GetShadedOutline();
    ASSERT_GT(outline.size(), 10000u);
    double left = polygon.front().x;
    double right = polygon.front().x;
    for (const GRealPoint& q : polygon) {
        left = std::min(left, q.x);
        right = std::max(right, q.x);
    }
    EXPECT_LE(polygon.size(), 6 * static_cast<size_t>(std::ceil(right - left) + 1) + 2);

    // The same reach: the closing vertices where they were, the first and last points, and the
    // outline's highest and lowest points.
    std::vector<GRealPoint> full;
    for (const GRealPoint& p : outline) {
        const GRealPoint q = w.graph->DataPointToPagePoint(p, false);
        full.emplace_back(q.x * 72.0, q.y * 72.0);
    }
    for (size_t i : {size_t{0}, size_t{1}}) {
        EXPECT_NEAR(polygon[i].x, full[i].x, 1e-9);
        EXPECT_NEAR(polygon[i].y, full[i].y, 1e-9);
        EXPECT_NEAR(polygon[polygon.size() - 1 - i].y, full[full.size() - 1 - i].y, 1e-9);
    }
    const auto byY = [](const GRealPoint& a, const GRealPoint& b) { return a.y < b.y; };
    EXPECT_NEAR(std::min_element(polygon.begin(), polygon.end(), byY)->y,
                std::min_element(full.begin(), full.end(), byY)->y, 1e-9);
    EXPECT_NEAR(std::max_element(polygon.begin(), polygon.end(), byY)->y,
                std::max_element(full.begin(), full.end(), byY)->y, 1e-9);
}

} // namespace
