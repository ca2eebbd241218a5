// Thin outlined bars merged into boxes per pixel column: every pixel inside the bounds is covered by
// the boxes exactly as much (by area) as by the union of the bars grown by half the pen's width,
// computed here the slow way; the boxes never overlap, and sets the merge cannot draw are refused.
#include "page/graph/GXThinBarOutlines.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <random>
#include <string>
#include <vector>

namespace {

// Checks GXThinBarOutlines against a slow reference. Merge turns bars into boxes; BoxCoverage sums
// these into a grid of pixels, UnionCoverage does the same for the grown bars, and the grids are
// compared cell by cell. Both come from GridFor with the same bounds, so equal indexes mean equal
// pixels. Prune is tested through Merge: the bars it keeps must give the same coverage as the full
// list. Bars draws its heights from a seeded generator, so equal arguments give equal bars.
struct SGrid {
    int left, top, columns, rows;
    std::vector<double> cover;
    // Takes page pixel positions, not indexes from zero, and does not check them, so callers stay
    // within the grid. With left 3, top 2 and 12 columns, column 5 of row 4 is cell 2 * 12 + 2 =
    // 26.
    double& At(int column, int row) {
        return cover[static_cast<size_t>((row - top) * columns + column - left)];
    }
};

// Rounds outwards, so pixels cut by the bounds are counted whole: 3.4 to 14.2 becomes columns 3 to
// 14, twelve in all.
SGrid GridFor(const GRect& bounds) {
    SGrid grid;
    grid.left = static_cast<int>(std::floor(bounds.left));
    grid.top = static_cast<int>(std::floor(bounds.top));
    grid.columns = static_cast<int>(std::ceil(bounds.right)) - grid.left;
    grid.rows = static_cast<int>(std::ceil(bounds.bottom)) - grid.top;
    grid.cover.assign(static_cast<size_t>(grid.columns * grid.rows), 0.0);
    return grid;
}

// The length two intervals share; zero when they are apart or merely touch.
double Overlap(double a0, double a1, double b0, double b1) {
    return std::max(0.0, std::min(a1, b1) - std::max(a0, b0));
}

// The union of the grown bars, pixel by pixel: between two neighbouring x where a grown bar or a
// pixel column begins or ends, the union's cross-section is the same everywhere.
SGrid UnionCoverage(const std::vector<GRect>& bars, double lineWidth, const GRect& bounds) {
    SGrid grid = GridFor(bounds);
    const double grow = lineWidth / 2;
    std::vector<double> xs;
    for (const GRect& bar : bars) {
        xs.push_back(bar.left - grow);
        xs.push_back(bar.right + grow);
    }
    // Includes the right edge of the last column, so no interval between neighbours in xs crosses
    // from one pixel column into the next.
    for (int c = grid.left; c <= grid.left + grid.columns; ++c)
        xs.push_back(c);
    std::sort(xs.begin(), xs.end());
    for (size_t k = 0; k + 1 < xs.size(); ++k) {
        const double x0 = std::max(xs[k], static_cast<double>(grid.left));
        const double x1 = std::min(xs[k + 1], static_cast<double>(grid.left + grid.columns));
        // Drops the empty intervals that equal edges make and those outside the grid, which keeps
        // the column passed to At in range.
        if (!(x1 > x0))
            continue;
        // No bar begins or ends inside the interval, so the bars at its middle are the bars over
        // its whole width.
        const double mid = (x0 + x1) / 2;
        std::vector<std::pair<double, double>> spans;
        for (const GRect& bar : bars)
            if (bar.left - grow <= mid && mid <= bar.right + grow)
                spans.emplace_back(bar.top - grow, bar.bottom + grow);
        std::sort(spans.begin(), spans.end());
        std::vector<std::pair<double, double>> merged;
        // Sorted by their start, the spans join in one pass. The larger end is kept because a span
        // can lie inside the one before: (1, 4), (2, 3), (4, 6) become (1, 6).
        for (const auto& span : spans) {
            if (!merged.empty() && span.first <= merged.back().second)
                merged.back().second = std::max(merged.back().second, span.second);
            else
                merged.push_back(span);
        }
        const int column = static_cast<int>(std::floor(mid));
        for (int row = grid.top; row < grid.top + grid.rows; ++row)
            for (const auto& span : merged)
                grid.At(column, row) += (x1 - x0) * Overlap(span.first, span.second, row, row + 1);
    }
    return grid;
}

// Adds the boxes up without joining them, so an area covered by two boxes counts twice and shows
// as a difference from the union.
SGrid BoxCoverage(const std::vector<GRect>& boxes, const GRect& bounds) {
    SGrid grid = GridFor(bounds);
    for (const GRect& box : boxes)
        for (int column = grid.left; column < grid.left + grid.columns; ++column)
            for (int row = grid.top; row < grid.top + grid.rows; ++row)
                grid.At(column, row) += Overlap(box.left, box.right, column, column + 1) *
                                        Overlap(box.top, box.bottom, row, row + 1);
    return grid;
}

// Boxes must share area in both directions to count. The small tolerance lets neighbours share an
// edge despite rounding.
bool Overlapping(const std::vector<GRect>& boxes) {
    for (size_t i = 0; i < boxes.size(); ++i)
        for (size_t j = i + 1; j < boxes.size(); ++j)
            if (Overlap(boxes[i].left, boxes[i].right, boxes[j].left, boxes[j].right) > 1e-12 &&
                Overlap(boxes[i].top, boxes[i].bottom, boxes[j].top, boxes[j].bottom) > 1e-12)
                return true;
    return false;
}

// Bars side by side from x, each the width wide with the gap after it, between the base line and
// a random height within [low, high] (negative heights hang below it).
std::vector<GRect> Bars(int count, double x, double width, double gap, double base, double low, double high,
                        unsigned seed) {
    std::mt19937 random(seed);
    std::uniform_real_distribution<double> height(low, high);
    std::vector<GRect> bars;
    for (int k = 0; k < count; ++k) {
        const double h = height(random);
        // Worked out from the index instead of adding up steps, so rounding does not grow along
        // thousands of bars.
        const double left = x + k * (width + gap);
        // Y grows downwards. With the base at 15, a height of 4 gives 11 to 15 and a height of -4
        // gives 15 to 19, so top never exceeds bottom.
        bars.emplace_back(left, std::min(base, base - h), left + width, std::max(base, base - h));
    }
    return bars;
}

TEST(ThinBarOutlinesTest, BoxesCoverEachPixelAsTheGrownBarsDo) {
    struct SCase {
        std::string name;
        std::vector<GRect> bars;
        double lineWidth;
        GRect bounds;
    };
    // Same arguments and seed as the first case below, so the two differ in order alone.
    std::vector<GRect> reversed = Bars(400, 2.3, 0.02, 0.0, 20.0, 0.0, 12.0, 1);
    std::reverse(reversed.begin(), reversed.end());
    std::vector<GRect> runs = Bars(300, 1.1, 0.03, 0.0, 20.0, 0.0, 9.0, 3);
    // The pen's 1.39 takes 0.695 from each side of the gap, so about 1.01 pixels stay open and
    // must not be filled.
    runs.erase(runs.begin() + 100, runs.begin() + 180); // a gap of 2.4 pixels
    // Low and high are both 0: the bars have no area, but their outline still covers the pen's
    // width.
    std::vector<GRect> flat = Bars(200, 3.0, 0.05, 0.0, 15.0, 0.0, 0.0, 4);
    const std::vector<SCase> cases = {
        {"dense bars standing on a base line", Bars(400, 2.3, 0.02, 0.0, 20.0, 0.0, 12.0, 1), 1.39,
         GRect(0, 0, 16, 30)},
        {"the same listed right to left", reversed, 1.39, GRect(0, 0, 16, 30)},
        {"bars above and below the base line", Bars(400, 0.7, 0.02, 0.01, 15.0, -10.0, 10.0, 2), 1.0,
         GRect(0, 0, 16, 30)},
        {"runs of bars with a gap between them", runs, 1.39, GRect(0, 0, 16, 30)},
        {"bars taller than the bounds, some columns outside them",
         Bars(400, 0.5, 0.05, 0.0, 25.0, 0.0, 80.0, 5), 1.39, GRect(3.4, 2.6, 14.2, 28.5)},
        {"bars wider than a pixel, narrower than the pen", Bars(20, 1.0, 1.2, 0.1, 20.0, 0.0, 15.0, 6), 3.0,
         GRect(0, 0, 30, 30)},
        {"wide bars no taller than the pen", Bars(12, 0.5, 1.5, 0.0, 10.0, 0.0, 0.8, 7), 1.0,
         GRect(0, 0, 20, 20)},
        {"bars of no height", flat, 1.39, GRect(0, 0, 16, 30)},
    };
    for (const SCase& c : cases) {
        std::vector<GRect> boxes;
        ASSERT_TRUE(GXThinBarOutlines::Merge(c.bars, c.lineWidth, c.bounds, boxes)) << c.name;
        EXPECT_FALSE(Overlapping(boxes)) << c.name;
        SGrid expected = UnionCoverage(c.bars, c.lineWidth, c.bounds);
        SGrid actual = BoxCoverage(boxes, c.bounds);
        double worst = 0.0;
        for (size_t k = 0; k < expected.cover.size(); ++k)
            worst = std::max(worst, std::fabs(expected.cover[k] - actual.cover[k]));
        EXPECT_LT(worst, 1e-9) << c.name;
        // The bars are inside the bounds: the picture is not empty.
        double ink = 0.0;
        for (double cover : expected.cover)
            ink += cover;
        EXPECT_GT(ink, 5.0) << c.name;
        // The bars that make the union's edges merge into boxes covering every pixel the same.
        std::vector<GRect> kept;
        ASSERT_TRUE(GXThinBarOutlines::Prune(c.bars, c.lineWidth, kept)) << c.name;
        EXPECT_LE(kept.size(), c.bars.size()) << c.name;
        std::vector<GRect> keptBoxes;
        ASSERT_TRUE(GXThinBarOutlines::Merge(kept, c.lineWidth, c.bounds, keptBoxes)) << c.name;
        // Compared with the boxes of the full list, which were already checked against the union
        // above.
        SGrid fromKept = BoxCoverage(keptBoxes, c.bounds);
        worst = 0.0;
        for (size_t k = 0; k < actual.cover.size(); ++k)
            worst = std::max(worst, std::fabs(fromKept.cover[k] - actual.cover[k]));
        EXPECT_LT(worst, 1e-9) << c.name;
    }
}

// What the merge has to sweep grows with the pixel columns, not with the bars.
TEST(ThinBarOutlinesTest, PruningLeavesAFewBarsPerColumnHoweverManyBars) {
    // The bars share 100 pixels whatever their number: 0.02 wide each for 5000, 0.0002 for 500000.
    // The same limit of 800 holds for both.
    for (int count : {5000, 500000}) {
        const std::vector<GRect> bars = Bars(count, 0.0, 100.0 / count, 0.0, 200.0, 0.0, 150.0, 9);
        std::vector<GRect> kept;
        ASSERT_TRUE(GXThinBarOutlines::Prune(bars, 1.0, kept)) << count;
        EXPECT_LE(kept.size(), 100u * 8u) << count;
        EXPECT_GT(kept.size(), 100u) << count;
        // The kept bars go on to Merge, which refuses bars that are out of order.
        EXPECT_TRUE(std::is_sorted(kept.begin(), kept.end(), [](const GRect& a, const GRect& b) {
            return a.left < b.left;
        })) << count;
    }
    std::vector<GRect> kept;
    // Five by five with a pen of 1 would leave a hollow middle, which thin bars must not have.
    EXPECT_FALSE(GXThinBarOutlines::Prune({GRect(0, 0, 5, 5)}, 1.0, kept));
    EXPECT_TRUE(kept.empty());
}

TEST(ThinBarOutlinesTest, ThousandsOfBarsBecomeAFewBoxesPerColumn) {
    // 5000 bars of 0.002 span 10 pixels, some 500 to a column, and may leave no more than 60
    // boxes.
    const std::vector<GRect> bars = Bars(5000, 0.0, 0.002, 0.0, 20.0, 0.0, 3.0, 8);
    std::vector<GRect> boxes;
    ASSERT_TRUE(GXThinBarOutlines::Merge(bars, 1.0, GRect(0, 0, 12, 30), boxes));
    // Ten pixel columns (and the pen's half pixel either side), tops in three or four rows each.
    EXPECT_LE(boxes.size(), 12u * 5u);
    EXPECT_FALSE(Overlapping(boxes));
}

TEST(ThinBarOutlinesTest, SetsItCannotDrawAreRefused) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    std::vector<GRect> shuffled = Bars(50, 1.0, 0.1, 0.0, 20.0, 0.0, 5.0, 9);
    // Two bars change places, so the list runs neither left to right nor right to left; a fully
    // reversed list is accepted above.
    std::swap(shuffled[10], shuffled[30]);
    std::vector<GRect> stacked = Bars(50, 1.0, 0.1, 0.0, 20.0, 1.0, 5.0, 10);
    stacked.emplace_back(6.0, 2.0, 6.1, 4.0); // far above the others' base line
    std::vector<GRect> hollow = Bars(50, 1.0, 0.1, 0.0, 20.0, 0.0, 5.0, 11);
    // Three wide and eight tall: a pen of 1 would leave a hole of 2 by 7.
    hollow.emplace_back(6.0, 12.0, 9.0, 20.0); // its outline would leave a hole
    std::vector<GRect> notFinite = Bars(50, 1.0, 0.1, 0.0, 20.0, 0.0, 5.0, 12);
    notFinite[7].top = nan;
    std::vector<GRect> inverted = Bars(50, 1.0, 0.1, 0.0, 20.0, 1.0, 5.0, 13);
    std::swap(inverted[3].left, inverted[3].right);
    // Valid bars, used where the line width or the bounds are at fault, so the refusal cannot come
    // from the bars.
    const std::vector<GRect> fine = Bars(50, 1.0, 0.1, 0.0, 20.0, 0.0, 5.0, 14);
    const std::vector<GRect> none;
    struct SCase {
        std::string name;
        // A reference, so the vectors above have to outlive the cases; the empty list is a named
        // variable for the same reason.
        const std::vector<GRect>& bars;
        double lineWidth;
        GRect bounds;
    };
    const std::vector<SCase> cases = {
        {"out of order", shuffled, 1.0, GRect(0, 0, 30, 30)},
        {"not on one base line", stacked, 1.0, GRect(0, 0, 30, 30)},
        {"a bar wider and taller than the pen", hollow, 1.0, GRect(0, 0, 30, 30)},
        {"an edge not a number", notFinite, 1.0, GRect(0, 0, 30, 30)},
        {"a bar not normalised", inverted, 1.0, GRect(0, 0, 30, 30)},
        {"no bars", none, 1.0, GRect(0, 0, 30, 30)},
        {"no line width", fine, 0.0, GRect(0, 0, 30, 30)},
        {"a line width not a number", fine, nan, GRect(0, 0, 30, 30)},
        {"bounds too large", fine, 1.0, GRect(0, 0, 1e9, 30)},
        {"bounds not finite", fine, 1.0, GRect(0, 0, std::numeric_limits<double>::infinity(), 30)},
    };
    for (const SCase& c : cases) {
        // Starts with a box in it, to show that a refusal empties the output instead of leaving
        // old boxes behind.
        std::vector<GRect> boxes = {GRect(0, 0, 1, 1)};
        EXPECT_FALSE(GXThinBarOutlines::Merge(c.bars, c.lineWidth, c.bounds, boxes)) << c.name;
        EXPECT_TRUE(boxes.empty()) << c.name;
    }
    std::vector<GRect> boxes;
    // The same bars with a usable width and bounds are accepted, which ties the refusals above to
    // those two arguments.
    EXPECT_TRUE(GXThinBarOutlines::Merge(fine, 1.0, GRect(0, 0, 30, 30), boxes));
}

} // namespace
