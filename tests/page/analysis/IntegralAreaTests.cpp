// The integral box's area read straight from the rows against the trapezoid sum over its range points,
// and its shaded area gathered in the device pixel columns it is drawn in.
#include "analysis/AnalysisTestSupport.h"

#include "page/analysis/GUIHelperDataGCPeakIntegral.h"
#include "page/analysis/GUIHelperDataIntegral.h"
#include "page/graph/GXPixelColumnArea.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>
#include <limits>
#include <numeric>
#include <random>
#include <vector>

namespace {

// Checks the integral box's area, range points and shaded outline against slower references worked
// out from the same rows, then the pixel column area that reduces a long line to a bounded
// outline. The first tests build a world of rows, add a box and compare bit for bit, so a change
// in the order of additions shows. The column tests work out each column's cover from the whole
// sorted line, join it into a staircase and compare within a tolerance. The last test draws whole
// traces and checks the size and reach of the polygon that comes out.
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
    // The fixed seed gives the same rows on every run, so a failure can be repeated.
    std::mt19937 random(12345);
    std::uniform_real_distribution<double> noise(-1.0, 1.0);
    double y = 0.3;
    for (size_t i = 0; i < n; ++i) {
        // The noise moves x by at most 0.3 of a step, so neighbours stay between 0.4 and 1.6 steps
        // apart and x keeps rising.
        xs->push_back(start + step * (static_cast<double>(i) + 0.3 * noise(random)));
        y += noise(random) * 0.7;
        ys->push_back(y * 1e3 / 7.0);
    }
}

TEST(IntegralAreaTest, TheAreaReadFromTheRowsIsTheTrapezoidSumOverTheRangePointsBitForBit) {
    std::vector<double> xs, ys;
    // x runs from about -1.1 to 28.9; the ranges in the cases below are chosen against those ends.
    NoisyRows(3000, -1.1, 0.01, &xs, &ys);
    // Only x is reversed here; y keeps its order, so this is a different curve and not the same
    // trace read backwards.
    std::vector<double> falling(xs.rbegin(), xs.rend());
    std::vector<double> unordered = xs;
    // Row 100 now holds an x near 18.9 and row 2000 one near -0.1, so for the range 2.5 to 21.125
    // an early row moves in and a late one moves out.
    std::swap(unordered[100], unordered[2000]);
    std::vector<double> gapped = xs;
    std::vector<double> gappedY = ys;
    // x goes blank at rows 7, 104, 201 and on, y at 11, 100, 189 and on. The two series first meet
    // at 4372, past the last row, so each blank row lacks just one of its values.
    for (size_t i = 7; i < gapped.size(); i += 97)
        gapped[i] = kNaN;
    for (size_t i = 11; i < gappedY.size(); i += 89)
        gappedY[i] = kNaN;
    std::vector<double> steps; // runs of equal x
    // Rows 0 to 2 lie at 0, rows 3 to 5 at 0.05, and so on. Rows 60 to 62 share x = 1.0, which is
    // where the range of the equal x case begins.
    for (size_t i = 0; i < xs.size(); ++i)
        steps.push_back(std::floor(static_cast<double>(i) / 3.0) * 0.05);

    struct Case {
        const char* what;
        // References, so the vectors above must outlive the table of cases.
        const std::vector<double>& x;
        const std::vector<double>& y;
        // The ends may come in either order. The whole trace cases pass 0 and 0 here and rely on
        // the flag instead.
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
        {"x up and down: in order of x", unordered, ys, 2.5, 21.125, false},
        {"blank rows", gapped, gappedY, 1.01, 28.3, false},
        {"blank rows, whole trace", gapped, gappedY, 0, 0, true},
        {"equal x", steps, ys, 1.0, 31.7, false},
        {"a range narrower than a step", xs, ys, 10.001, 10.0095, false},
        {"no row in range", xs, ys, 80, 90, false},
    };
    for (const Case& c : cases) {
        AnalysisWorld w(c.x, c.y);
        // Strikes nine rows, 500 to 2908. Five of them, 500 to 1704, fall inside the range 3.3217
        // to 17.771, so the case has gaps both within the range and beyond it.
        if (c.struck)
            for (uint32_t row = 500; row < 3000; row += 301)
                w.y->StrikeThroughOrRestoreRows(row, row, true, false);
        auto* box = w.Add<GUIHelperDataIntegral>(c.from, c.to, c.entire);
        const std::vector<GRealPoint> points = box->GetRangePoints();
        std::vector<GRealPoint> outline;
        // One call gives both references: the sum for the area and the closed outline for the
        // shading and its mean.
        const double sum = TrapezoidArea(points, &outline);
        // Floating-point addition depends on its order, so equal bits demand the same terms added
        // in the same sequence, not merely a close result.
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
        // An empty outline, as when no row is in range, would otherwise divide 0 by 0 and turn the
        // expected mean into NaN.
        if (!outline.empty()) {
            mean.x /= static_cast<double>(outline.size());
            mean.y /= static_cast<double>(outline.size());
        }
        EXPECT_TRUE(SamePoints({box->GetShadedOutlineMean()}, {mean})) << c.what;
    }
}

TEST(IntegralAreaTest, RowsSortedAwayFromTheirXAreIntegratedOverXAndTheBoxSaysSo) {
    // 2,000 rows of a wave over rising time; the same rows sorted by y (descending), and in falling
    // time. Every order gives the area of rising time (numpy.trapz over the rows sorted by x), to the
    // bit, over the whole trace and over a range whose ends lie between rows.
    std::vector<double> xs, ys;
    for (size_t i = 0; i < 2000; ++i) {
        xs.push_back(0.01 * static_cast<double>(i));
        ys.push_back(3.0 + std::sin(xs.back()) * xs.back());
    }
    std::vector<size_t> byY(xs.size());
    std::iota(byY.begin(), byY.end(), 0);
    std::stable_sort(byY.begin(), byY.end(), [&](size_t a, size_t b) { return ys[a] > ys[b]; });
    std::vector<double> sortedX, sortedY;
    for (size_t i : byY) {
        sortedX.push_back(xs[i]);
        sortedY.push_back(ys[i]);
    }
    // Both columns are reversed together, so each y stays with its x and the curve is the same
    // one.
    const std::vector<double> fallingX(xs.rbegin(), xs.rend()), fallingY(ys.rbegin(), ys.rend());
    struct Range {
        double from, to;
        bool entire;
    };
    // The second range has its ends between rows: 3.217 lies between 3.21 and 3.22, and 14.771
    // between 14.77 and 14.78, so both end points have to be interpolated.
    for (const Range& range : {Range{0, 0, true}, Range{3.217, 14.771, false}}) {
        AnalysisWorld inOrder(xs, ys);
        auto* reference = inOrder.Add<GUIHelperDataIntegral>(range.from, range.to, range.entire);
        reference->UpdateCalculation();
        const double expected = reference->GetArea();
        EXPECT_EQ(reference->mContentLines.size(), 2u) << "rows in order of x need no word";
        // Without this, boxes that all gave zero would agree with each other and pass.
        EXPECT_GT(expected, 0.0);
        const struct {
            const char* what;
            const std::vector<double>& x;
            const std::vector<double>& y;
        } orders[] = {{"sorted by y", sortedX, sortedY}, {"falling x", fallingX, fallingY}};
        for (const auto& order : orders) {
            SCOPED_TRACE(std::string(order.what) + (range.entire ? ", whole trace" : ", a range"));
            AnalysisWorld w(order.x, order.y);
            auto* box = w.Add<GUIHelperDataIntegral>(range.from, range.to, range.entire);
            box->UpdateCalculation();
            EXPECT_TRUE(SameBits(box->GetArea(), expected)) << box->GetArea() << " against " << expected;
            // One line more than the box over ordered rows has; the figure line must stay the
            // same, and the extra line must mention Time.
            ASSERT_EQ(box->mContentLines.size(), 3u);
            EXPECT_EQ(box->mContentLines[1], reference->mContentLines[1]);
            EXPECT_NE(box->mContentLines[2].find(L"Time"), std::wstring::npos);
            EXPECT_TRUE(SamePoints(box->GetRangePoints(), reference->GetRangePoints()));
        }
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
    // Two corners on the baseline and at least two range points between them.
    ASSERT_GE(outline.size(), 4u);
    EXPECT_EQ(outline.front().y, slope * outline.front().x + intercept);
    EXPECT_EQ(outline.back().y, slope * outline.back().x + intercept);
    // With the corners taken off, what is left must be the range points themselves, to the bit.
    std::vector<GRealPoint> points(outline.begin() + 1, outline.end() - 1);
    EXPECT_TRUE(SamePoints(points, peak->GetRangePoints()));
}

// ---- The area at the resolution of its pixels ----

// What one column of the area covers, worked out from the whole line: the vertices sorted by x and
// joined, read over the column's stretch of x (from the leftmost to the rightmost vertex), with the
// closing line at the stretch's two edges. Columns are one unit of x wide (factor 1, offset 0).
struct SColumnSpan {
    double from, to, low, high;
};
std::vector<SColumnSpan> SpansOfTheWholeLine(std::vector<GRealPoint> points, double left, double right,
                                             const std::function<double(double)>& closing, double yLow,
                                             double yHigh) {
    // Non-finite vertices go first: a NaN x would break the ordering that the sort and the binary
    // search rely on. At least one finite vertex must remain, since the first and last are read
    // below.
    points.erase(
        std::remove_if(points.begin(), points.end(),
                       [](const GRealPoint& p) { return !std::isfinite(p.x) || !std::isfinite(p.y); }),
        points.end());
    std::stable_sort(points.begin(), points.end(),
                     [](const GRealPoint& a, const GRealPoint& b) { return a.x < b.x; });
    // Reads the joined line at x, holding the end heights outside it. Between vertices (1, 0) and
    // (3, 4), x = 2 gives 0 + 1/2 * 4 = 2. The search finds the first vertex not left of x, so the
    // one before it is strictly left and the division is never by zero.
    const auto lineAt = [&](double x) {
        const auto after = std::lower_bound(points.begin(), points.end(), x,
                                            [](const GRealPoint& p, double v) { return p.x < v; });
        if (after == points.begin())
            return after->y;
        if (after == points.end())
            return points.back().y;
        const GRealPoint& p = *(after - 1);
        return p.y + (x - p.x) / (after->x - p.x) * (after->y - p.y);
    };
    std::vector<SColumnSpan> spans;
    for (double c = std::floor(left); c <= std::floor(right); ++c) {
        // The stretch is cut to the line's own extent: with the leftmost vertex at 3.2, column 3
        // covers 3.2 to 4. A column wholly outside the line ends up with no width and is skipped.
        const double from = std::max(c, points.front().x);
        const double to = std::min(c + 1, points.back().x);
        if (!(to > from))
            continue;
        // A straight piece has its extremes at its ends, so the stretch's edges and the vertices
        // within it are enough. The closing lines used here are straight too and need only the
        // edges.
        double low = std::min({lineAt(from), lineAt(to), closing(from), closing(to)});
        double high = std::max({lineAt(from), lineAt(to), closing(from), closing(to)});
        for (const GRealPoint& p : points)
            if (p.x >= from && p.x <= to) {
                // Both edges are inclusive, so a vertex exactly on a column boundary counts for
                // the columns on both sides.
                low = std::min(low, p.y);
                high = std::max(high, p.y);
            }
        // Clamping comes last, after the interpolation has used the full heights: a peak of 1e300
        // with a band of -10 to 10 becomes 10.
        spans.push_back({from, to, std::clamp(low, yLow, yHigh), std::clamp(high, yLow, yHigh)});
    }
    return spans;
}

// Runs along the tops from left to right, then back along the bottoms, which closes the shape. A
// span from 2 to 3 with heights 0 to 5 gives (2, 5), (3, 5), (3, 0), (2, 0).
std::vector<GRealPoint> Staircase(const std::vector<SColumnSpan>& spans) {
    std::vector<GRealPoint> outline;
    for (const SColumnSpan& s : spans) {
        outline.emplace_back(s.from, s.high);
        outline.emplace_back(s.to, s.high);
    }
    for (auto s = spans.rbegin(); s != spans.rend(); ++s) {
        outline.emplace_back(s->to, s->low);
        outline.emplace_back(s->from, s->low);
    }
    return outline;
}

// The two sides reach their figures by different arithmetic, so they are held to 1e-9 and not to
// the bit. The test is written as a negated <= so that a NaN on either side fails.
bool NearPoints(const std::vector<GRealPoint>& a, const std::vector<GRealPoint>& b) {
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (!(std::fabs(a[i].x - b[i].x) <= 1e-9 && std::fabs(a[i].y - b[i].y) <= 1e-9))
            return false;
    return true;
}

TEST(PixelColumnAreaTest, EachColumnCoversTheLineAndTheClosingLineOverItInAnyOrderOfTheVertices) {
    using Points = std::vector<GRealPoint>;
    // One generator serves the wandering lines and the shuffles in turn, so adding or moving a
    // case changes the data of those after it.
    std::mt19937 random(777);
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    const auto wander = [&](size_t n, double from, double to) {
        Points points;
        double y = 0.0;
        for (size_t i = 0; i < n; ++i) {
            y += unit(random) - 0.5;
            // Each vertex stays within the first nine tenths of its own slot, so x rises strictly
            // and the line has a single height at each x.
            points.emplace_back(from + (to - from) * (static_cast<double>(i) + unit(random) * 0.9) /
                                           static_cast<double>(n),
                                y);
        }
        return points;
    };
    Points sineAcrossZero;
    for (int i = 0; i < 40; ++i)
        sineAcrossZero.emplace_back(0.5 + i * 0.73, 3 * std::sin(i * 0.4));
    Points withBlanks = wander(300, 2.0, 30.0);
    withBlanks[10].y = kNaN;
    withBlanks[20].x = std::numeric_limits<double>::infinity();
    Points tall = {{1.5, 0}, {2.5, 1e300}, {3.5, -1e300}, {4.5, 2}};
    const auto flat = [](double) { return 0.0; };
    const auto sloped = [](double x) { return 0.5 * x - 3.0; };
    struct Case {
        const char* what;
        Points points;
        std::function<double(double)> closing;
        // The seen stretch of x. In the case from 5 to 22 the vertices run from -25 to 70, so
        // those outside still decide the height of the line where it enters and leaves.
        double left = 0.0, right = 40.0;
        double yLow = -1e9, yHigh = 1e9;
    };
    const Case cases[] = {
        {"fewer vertices than columns", wander(12, 3.2, 35.7), flat},
        {"many vertices a column", wander(4000, 1.1, 38.9), flat},
        {"a line across the closing line", sineAcrossZero, flat},
        {"a sloped closing line", wander(500, 0.3, 39.2), sloped},
        {"vertices beyond the seen band", wander(900, -25.0, 70.0), sloped, 5.0, 22.0},
        {"vertices that are not finite are left out", withBlanks, flat},
        {"heights held within the band", tall, flat, 0.0, 40.0, -10.0, 10.0},
    };
    for (const Case& c : cases) {
        // Worked out once for the three orders, since the reference sorts the vertices itself.
        const std::vector<SColumnSpan> spans =
            SpansOfTheWholeLine(c.points, c.left, c.right, c.closing, c.yLow, c.yHigh);
        Points shuffled = c.points;
        std::shuffle(shuffled.begin(), shuffled.end(), random);
        const Points reversed(c.points.rbegin(), c.points.rend());
        // The cast gives the three pointers one type; the shuffled copy is not const, and the list
        // could not be deduced from mixed types.
        for (const Points* order : {&c.points, static_cast<const Points*>(&shuffled), &reversed}) {
            // A new area for each order, because added vertices accumulate.
            GXPixelColumnArea area(1.0, 0.0, c.left, c.right);
            for (const GRealPoint& p : *order)
                area.Add(p);
            const Points outline = area.GetOutline(c.closing, c.yLow, c.yHigh);
            EXPECT_TRUE(NearPoints(outline, Staircase(spans))) << c.what;
            // Four vertices a seen column at the most.
            EXPECT_LE(outline.size(), 4 * static_cast<size_t>(c.right - c.left + 1)) << c.what;
        }
    }
    // Fewer than two vertices, or no width, give no area; so does a drawing without a scale.
    GXPixelColumnArea one(1.0, 0.0, 0.0, 10.0);
    one.Add({2.0, 3.0});
    EXPECT_TRUE(one.GetOutline(flat, -1e9, 1e9).empty());
    // Two vertices now, but at the same x, so the line has no width.
    one.Add({2.0, 5.0});
    EXPECT_TRUE(one.GetOutline(flat, -1e9, 1e9).empty());
    GXPixelColumnArea unscaled(0.0, 0.0, 0.0, 10.0);
    unscaled.Add({2.0, 3.0});
    unscaled.Add({4.0, 3.0});
    EXPECT_TRUE(unscaled.GetOutline(flat, -1e9, 1e9).empty());
}

// A graph's integral of noisy rows over the whole trace, drawn on the 8 x 6 inch recording with the
// graph autoscaled to the rows, and where the area must reach: from the least x to the greatest, from
// the closing line (y = 0) to the lowest and the highest point.
struct SDrawnIntegral {
    // Left empty unless the drawing holds exactly one shaded polygon; the test asserts on that
    // before it uses the points.
    std::vector<GRealPoint> polygon;
    double plotPixels = 0.0; // the plot's width in device pixels
    GRect reach;             // in device pixels
};
SDrawnIntegral DrawIntegral(const std::vector<double>& xs, const std::vector<double>& ys) {
    AnalysisWorld w(xs, ys);
    w.graph->Autoscale(6);
    w.world.LayOut(w.graph);
    w.Add<GUIHelperDataIntegral>(0, 0, true);
    const SShadedDrawing drawing = DrawShadedAreas(w.world, w.graph);
    SDrawnIntegral drawn;
    if (drawing.polygons.size() == 1)
        drawn.polygon = drawing.polygons[0].second;
    const GRect plot = w.graph->GetDataAreaRect();
    // Page lengths are in inches and the recording has 72 pixels to the inch, so a plot 5 inches
    // wide gives 360.
    drawn.plotPixels = (plot.right - plot.left) * 72.0;
    const auto toDevice = [&](double x, double y) {
        const GRealPoint q = w.graph->DataPointToPagePoint(GRealPoint(x, y), false);
        return GRealPoint(q.x * 72.0, q.y * 72.0);
    };
    // Zero takes part because the area is closed along y = 0: rows that all lie above it still
    // shade down to it.
    const double lowest = std::min(0.0, *std::min_element(ys.begin(), ys.end()));
    const double highest = std::max(0.0, *std::max_element(ys.begin(), ys.end()));
    // The greatest y goes into the top, since device y grows downwards.
    drawn.reach = GRect(toDevice(*std::min_element(xs.begin(), xs.end()), 0).x, toDevice(0, highest).y,
                        toDevice(*std::max_element(xs.begin(), xs.end()), 0).x, toDevice(0, lowest).y);
    return drawn;
}

TEST(IntegralAreaTest, ATraceInAnyRowOrderIsShadedWithAtMostFourVerticesPerDevicePixel) {
    std::vector<double> xs, ys;
    NoisyRows(60000, 0.0, 0.001, &xs, &ys);
    const SDrawnIntegral inOrder = DrawIntegral(xs, ys);
    ASSERT_FALSE(inOrder.polygon.empty());
    // The 2 leaves room for columns only partly covered at the two ends. A plot 400 pixels wide
    // would allow 1,608 vertices for the 60,000 rows.
    EXPECT_LE(inOrder.polygon.size(), 4 * static_cast<size_t>(inOrder.plotPixels + 2));
    // The rows sorted by y: x zig-zags from one end of the plot to the other and back.
    std::vector<size_t> order(xs.size());
    std::iota(order.begin(), order.end(), 0);
    std::sort(order.begin(), order.end(), [&](size_t a, size_t b) { return ys[a] < ys[b]; });
    std::vector<double> sortedX, sortedY;
    for (size_t i : order) {
        sortedX.push_back(xs[i]);
        sortedY.push_back(ys[i]);
    }
    const SDrawnIntegral zigzag = DrawIntegral(sortedX, sortedY);
    // The polygon in row order is known not to be empty, so a zigzag drawing that shaded nothing
    // fails here on the count.
    EXPECT_TRUE(NearPoints(zigzag.polygon, inOrder.polygon));

    const auto byX = [](const GRealPoint& a, const GRealPoint& b) { return a.x < b.x; };
    const auto byY = [](const GRealPoint& a, const GRealPoint& b) { return a.y < b.y; };
    const std::vector<GRealPoint>& polygon = inOrder.polygon;
    // The bound on vertices alone would pass a polygon that lost its extremes; these four checks
    // hold it to the full extent of the data.
    EXPECT_NEAR(std::min_element(polygon.begin(), polygon.end(), byX)->x, inOrder.reach.left, 1e-9);
    EXPECT_NEAR(std::max_element(polygon.begin(), polygon.end(), byX)->x, inOrder.reach.right, 1e-9);
    EXPECT_NEAR(std::min_element(polygon.begin(), polygon.end(), byY)->y, inOrder.reach.top, 1e-9);
    EXPECT_NEAR(std::max_element(polygon.begin(), polygon.end(), byY)->y, inOrder.reach.bottom, 1e-9);
}

} // namespace
