// Pens of many bars thinner than a pixel on cairo with antialiasing: filled as merged boxes they
// look as their outlines stroked one by one, up to how rounding shades edge pixels; pens the merge
// does not take are drawn exactly as before.
#include "OffscreenDrawing.h"

#include "Linux/gtk/LXCairoDrawingTarget.h"
#include "page/draw/GXStClip.h"
#include "page/draw/GXStPen.h"
#include "page/graph/GXThinBarOutlines.h"

#include <gtest/gtest.h>

#include <cairo.h>

#include <algorithm>
#include <functional>
#include <random>
#include <string>
#include <vector>

namespace {

constexpr int kWidth = 240;
constexpr int kHeight = 120;

const GXColor kNavy(0, 0, 40000);
// The pens' fill colour: outlined bars never show it.
const GXColor kRed(65535, 0, 0);

struct SBar {
    double left, top, right, bottom;
};

// Bars side by side from x (device units), between the base line and a random height in
// [low, high]: negative heights hang below it.
std::vector<SBar> Bars(int count, double x, double width, double base, double low, double high,
                       unsigned seed) {
    std::mt19937 random(seed);
    std::uniform_real_distribution<double> height(low, high);
    std::vector<SBar> bars;
    for (int k = 0; k < count; ++k) {
        const double h = height(random);
        const double left = x + k * width;
        bars.push_back({left, std::min(base, base - h), left + width, std::max(base, base - h)});
    }
    return bars;
}

// The picture of the drawing with antialiasing, with or without merging.
void Draw(OffscreenDrawing& image, bool merge, const std::function<void(GXDrawingContext&)>& draw) {
    auto* target = dynamic_cast<LXCairoDrawingTarget*>(image.Context().GetTarget().get());
    ASSERT_NE(target, nullptr);
    cairo_set_antialias(target->GetCairo(), CAIRO_ANTIALIAS_DEFAULT);
    LXCairoDrawingTarget::SetMergeThinOutlines(merge);
    draw(image.Context());
    LXCairoDrawingTarget::SetMergeThinOutlines(true);
}

// The bars in one pen of the width (device units; 0 is one pixel), inside the clip when it is not empty.
std::function<void(GXDrawingContext&)> BarPen(const std::vector<SBar>& bars, double width,
                                              const GRect& clip) {
    return [bars, width, clip](GXDrawingContext& context) {
        std::unique_ptr<GXStClip> clipping;
        if (!clip.IsEmpty())
            clipping = std::make_unique<GXStClip>(context, clip);
        GXStPen pen(context, kNavy, width, 1, kRed, false);
        for (const SBar& bar : bars)
            pen.OSRectangle(GRect(bar.left, bar.top, bar.right, bar.bottom));
    };
}

TEST(GuiThinBarTest, MergedBarsLookAsTheirOutlines) {
    std::vector<SBar> reversed = Bars(1600, 20.25, 0.125, 100.0, 0.0, 70.0, 2);
    std::reverse(reversed.begin(), reversed.end());
    struct SCase {
        std::string name;
        std::vector<SBar> bars;
        double width;
        GRect clip;
    };
    const std::vector<SCase> cases = {
        {"bars on a base line", Bars(1600, 20.25, 0.125, 100.0, 0.0, 70.0, 1), 0.0, GRect()},
        {"listed right to left", reversed, 0.0, GRect()},
        {"above and below the base line", Bars(1600, 20.25, 0.125, 60.0, -40.0, 40.0, 3), 0.0, GRect()},
        {"clipped on fractional edges", Bars(1600, 10.25, 0.125, 110.0, 0.0, 150.0, 4), 0.0,
         GRect(30.3, 20.6, 200.7, 108.4)},
        {"a wide pen", Bars(800, 20.25, 0.25, 100.0, 0.0, 70.0, 5), 3.0, GRect()},
    };
    for (const SCase& c : cases) {
        OffscreenDrawing merged(kWidth, kHeight);
        OffscreenDrawing outlined(kWidth, kHeight);
        Draw(merged, true, BarPen(c.bars, c.width, c.clip));
        Draw(outlined, false, BarPen(c.bars, c.width, c.clip));
        EXPECT_TRUE(SameImage(merged, outlined, "thin-bars", 4)) << c.name;
        // Drawn another way: somewhere rounding shades an edge pixel differently.
        EXPECT_GT(merged.CountDifferences(outlined, 0), 0) << c.name;
    }
}

TEST(GuiThinBarTest, PensTheMergeDoesNotTakeAreDrawnAsBefore) {
    const std::vector<SBar> bars = Bars(1600, 20.25, 0.125, 100.0, 0.0, 70.0, 7);
    struct SCase {
        std::string name;
        std::function<void(GXDrawingContext&)> draw;
    };
    const std::vector<SCase> cases = {
        {"a line in the pen",
         [&bars](GXDrawingContext& context) {
             GXStPen pen(context, kNavy, 0.0, 1, kRed, false);
             for (const SBar& bar : bars)
                 pen.OSRectangle(GRect(bar.left, bar.top, bar.right, bar.bottom));
             pen.OSMoveTo(10.0, 10.0);
             pen.OSLineTo(200.0, 50.0);
         }},
        {"fewer bars than pixel columns", BarPen(Bars(60, 20.25, 3.0, 100.0, 0.0, 70.0, 8), 0.0, GRect())},
        {"bars out of order",
         [&bars](GXDrawingContext& context) {
             std::vector<SBar> shuffled = bars;
             std::swap(shuffled[100], shuffled[900]);
             BarPen(shuffled, 0.0, GRect())(context);
         }},
    };
    for (const SCase& c : cases) {
        OffscreenDrawing merged(kWidth, kHeight);
        OffscreenDrawing outlined(kWidth, kHeight);
        Draw(merged, true, c.draw);
        Draw(outlined, false, c.draw);
        EXPECT_TRUE(SameImage(merged, outlined, "unmerged", 0)) << c.name;
        // The pen did draw.
        EXPECT_GT(merged.CountDifferences(OffscreenDrawing(kWidth, kHeight), 0), 100) << c.name;
    }
}

// Only the bars that make the merged outline's edges (GXThinBarOutlines::Prune), as a dense bar
// graph hands them on: the same pixels as all of them, on the cases of the merge above.
TEST(GuiThinBarTest, TheBarsThatMakeTheEdgesDrawTheSamePixelsAsAll) {
    struct SCase {
        std::string name;
        std::vector<SBar> bars;
        double width;
        GRect clip;
    };
    const std::vector<SCase> cases = {
        {"bars on a base line", Bars(1600, 20.25, 0.125, 100.0, 0.0, 70.0, 1), 0.0, GRect()},
        {"above and below the base line", Bars(1600, 20.25, 0.125, 60.0, -40.0, 40.0, 3), 0.0, GRect()},
        {"clipped on fractional edges", Bars(1600, 10.25, 0.125, 110.0, 0.0, 150.0, 4), 0.0,
         GRect(30.3, 20.6, 200.7, 108.4)},
        {"a wide pen", Bars(800, 20.25, 0.25, 100.0, 0.0, 70.0, 5), 3.0, GRect()},
        {"many bars a pixel", Bars(100000, 20.25, 0.002, 100.0, 0.0, 70.0, 6), 0.0, GRect()},
    };
    for (const SCase& c : cases) {
        std::vector<GRect> rects;
        for (const SBar& bar : c.bars)
            rects.emplace_back(bar.left, bar.top, bar.right, bar.bottom);
        std::vector<GRect> kept;
        ASSERT_TRUE(GXThinBarOutlines::Prune(rects, c.width == 0.0 ? 1.0 : c.width, kept)) << c.name;
        EXPECT_LT(kept.size(), rects.size()) << c.name;
        std::vector<SBar> keptBars;
        for (const GRect& r : kept)
            keptBars.push_back({r.left, r.top, r.right, r.bottom});
        OffscreenDrawing all(kWidth, kHeight);
        OffscreenDrawing pruned(kWidth, kHeight);
        Draw(all, true, BarPen(c.bars, c.width, c.clip));
        Draw(pruned, true, BarPen(keptBars, c.width, c.clip));
        // Sums of the same slices taken in other groupings may round an edge pixel one level off.
        EXPECT_EQ(pruned.CountDifferences(all, 1), 0) << c.name;
        EXPECT_LE(pruned.CountDifferences(all, 0), 4) << c.name;
        EXPECT_GT(all.CountDifferences(OffscreenDrawing(kWidth, kHeight), 0), 100) << c.name;
    }
}

} // namespace
