// Long lines through the cairo target with antialiasing: a line of thousands of vertices, stroked in
// pieces, looks as the same line stroked at once with bare cairo calls, and a point that is not
// finite still breaks it.
#include "OffscreenDrawing.h"

#include "Linux/gtk/LXCairoDrawingTarget.h"
#include "page/draw/GXStPen.h"

#include <gtest/gtest.h>

#include <cairo.h>

#include <cmath>
#include <limits>
#include <random>
#include <string>
#include <vector>

namespace {

constexpr int kWidth = 320;
constexpr int kHeight = 160;

const GXColor kNavy(0, 0, 40000);

// count vertices from x = 10 to 310, y given by height(k).
template <typename Height> std::vector<GRealPoint> Line(int count, Height height) {
    std::vector<GRealPoint> points;
    for (int k = 0; k < count; ++k)
        points.emplace_back(10.0 + 300.0 * k / (count - 1), height(k));
    return points;
}

cairo_t* Cairo(OffscreenDrawing& image) {
    auto* target = dynamic_cast<LXCairoDrawingTarget*>(image.Context().GetTarget().get());
    return target != nullptr ? target->GetCairo() : nullptr;
}

// The line in a one-pixel pen of the program.
void DrawWithPen(OffscreenDrawing& image, const std::vector<GRealPoint>& points) {
    cairo_set_antialias(Cairo(image), CAIRO_ANTIALIAS_DEFAULT);
    GXStPen pen(image.Context(), kNavy, 0.0, 1, kNavy, true);
    bool move = true;
    for (const GRealPoint& p : points) {
        if (move)
            pen.OSMoveTo(p.x, p.y);
        else
            pen.OSLineTo(p.x, p.y);
        move = false;
    }
}

// The same line stroked at once; a non-finite point starts a new piece.
void DrawWithCairo(OffscreenDrawing& image, const std::vector<GRealPoint>& points) {
    cairo_t* cr = Cairo(image);
    cairo_save(cr);
    cairo_set_antialias(cr, CAIRO_ANTIALIAS_DEFAULT);
    cairo_set_source_rgb(cr, 0.0, 0.0, 40000.0 / 65535.0);
    cairo_set_line_width(cr, 1.0);
    cairo_set_miter_limit(cr, 4.0);
    bool move = true;
    for (const GRealPoint& p : points) {
        if (!std::isfinite(p.y)) {
            move = true;
            continue;
        }
        if (move)
            cairo_move_to(cr, p.x, p.y);
        else
            cairo_line_to(cr, p.x, p.y);
        move = false;
    }
    cairo_stroke(cr);
    cairo_restore(cr);
}

TEST(GuiLongLineTest, ALongLineLooksAsStrokedAtOnce) {
    std::mt19937 random(11);
    std::uniform_real_distribution<double> noise(20.0, 140.0);
    const std::vector<double> heights = [&] {
        std::vector<double> values;
        for (int k = 0; k < 2000; ++k)
            values.push_back(noise(random));
        return values;
    }();
    struct SCase {
        std::string name;
        std::vector<GRealPoint> points;
        bool exact;
    };
    std::vector<GRealPoint> broken = Line(1000, [](int k) { return 80.0 + 50.0 * std::sin(k * 0.05); });
    for (int k = 480; k < 520; ++k)
        broken[k].y = std::numeric_limits<double>::quiet_NaN();
    const std::vector<SCase> cases = {
        {"a zigzag of random heights", Line(2000, [&](int k) { return heights[k]; }), false},
        {"a smooth wave", Line(3000, [](int k) { return 80.0 + 60.0 * std::sin(k * 0.01); }), false},
        {"short of one piece", Line(40, [](int k) { return 30.0 + 3.0 * k; }), true},
        {"broken by points that are not finite", broken, false},
    };
    for (const SCase& c : cases) {
        OffscreenDrawing pen(kWidth, kHeight);
        OffscreenDrawing bare(kWidth, kHeight);
        DrawWithPen(pen, c.points);
        DrawWithCairo(bare, c.points);
        // Where pieces cross, their antialiased edges are laid one over the other instead of once: such
        // pixels shade a little darker, never by much. A line of one piece is drawn as it was.
        if (c.exact) {
            EXPECT_TRUE(SameImage(pen, bare, "short-line", 0)) << c.name;
        } else {
            EXPECT_TRUE(SameImage(pen, bare, "long-line", 96)) << c.name;
            EXPECT_LE(pen.CountDifferences(bare, 48), kWidth * kHeight / 100) << c.name;
        }
        EXPECT_GT(pen.CountDifferences(OffscreenDrawing(kWidth, kHeight), 0), 100) << c.name;
    }
    // Nothing is drawn across the gap.
    OffscreenDrawing image(kWidth, kHeight);
    DrawWithPen(image, broken);
    const int from = static_cast<int>(std::ceil(broken[479].x)) + 2;
    const int to = static_cast<int>(broken[520].x) - 2;
    ASSERT_LT(from, to);
    for (int x = from; x < to; ++x)
        EXPECT_EQ(image.CountInColumn(x, 0, kHeight, 0xFFFFFF), kHeight) << x;
}

} // namespace
