// A tangled line drawn from the pixels its centre line passes through, on the cairo target, covers
// the pixels the same line stroked at once with bare cairo calls covers, to within its edges: a
// million strokes across a plot or a line wound round many times look as they do stroked whole.
#include "OffscreenDrawing.h"

#include "Linux/gtk/LXCairoDrawingTarget.h"
#include "page/draw/GXStPen.h"
#include "page/graph/GXTangledLine.h"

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

// The line stroked at once, one pixel wide, as the target strokes a line (antialiasing off).
void DrawWithCairo(OffscreenDrawing& image, const std::vector<GRealPoint>& points) {
    auto* target = dynamic_cast<LXCairoDrawingTarget*>(image.Context().GetTarget().get());
    ASSERT_NE(target, nullptr);
    cairo_t* cr = target->GetCairo();
    cairo_save(cr);
    cairo_set_source_rgb(cr, 0.0, 0.0, 40000.0 / 65535.0);
    cairo_set_line_width(cr, 1.0);
    for (size_t k = 0; k < points.size(); ++k)
        (k == 0 ? cairo_move_to : cairo_line_to)(cr, points[k].x, points[k].y);
    cairo_stroke(cr);
    cairo_restore(cr);
}

// The line from its pixels, in a pen one pixel wide.
void DrawFromPixels(OffscreenDrawing& image, const std::vector<GRealPoint>& points) {
    GXTangledLine line(SXDrawingGeometry::Mapping(1.0, 0.0, 1.0, 0.0),
                       GRect(0.0, 0.0, kWidth - 0.5, kHeight - 0.5));
    line.AddLine(points);
    GXStPen pen(image.Context(), kNavy, 1.0, 1, kNavy, true);
    const double inf = std::numeric_limits<double>::infinity();
    line.Stroke(pen, 1.0, -inf, inf);
}

int Covered(const OffscreenDrawing& image) {
    int count = 0;
    for (int y = 0; y < kHeight; ++y)
        count += kWidth - image.CountInRow(y, 0, kWidth, 0xFFFFFF);
    return count;
}

TEST(GuiTangledLineTest, ATangledLineFromItsPixelsCoversWhatItCoversStrokedWhole) {
    std::mt19937 random(31);
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    struct SCase {
        std::string name;
        std::vector<GRealPoint> points;
    };
    std::vector<SCase> cases;
    {
        SCase c{"a noisy decay in random order", {}};
        for (int k = 0; k < 40000; ++k) {
            const double x = 10.0 + 300.0 * unit(random);
            c.points.emplace_back(x, 150.0 - 120.0 * std::exp(-(x - 10.0) / 60.0) - 8.0 * unit(random));
        }
        cases.push_back(c);
    }
    {
        SCase c{"a ring wound round 100 times", {}};
        for (int k = 0; k < 100 * 360; ++k) {
            const double a = k * (M_PI / 180.0);
            const double r = 60.0 + 4.0 * unit(random);
            c.points.emplace_back(160.0 + 2.0 * r * std::cos(a), 80.0 + r * std::sin(a));
        }
        cases.push_back(c);
    }
    {
        SCase c{"a random walk back and forth", {}};
        GRealPoint p(160.0, 80.0);
        for (int k = 0; k < 40000; ++k) {
            p.x = std::clamp(p.x + 8.0 * (unit(random) - 0.5), 5.0, 315.0);
            p.y = std::clamp(p.y + 8.0 * (unit(random) - 0.5), 5.0, 155.0);
            c.points.push_back(p);
        }
        cases.push_back(c);
    }
    for (const SCase& c : cases) {
        OffscreenDrawing pixels(kWidth, kHeight);
        OffscreenDrawing whole(kWidth, kHeight);
        DrawFromPixels(pixels, c.points);
        DrawWithCairo(whole, c.points);
        const int covered = Covered(whole);
        const int differ = pixels.CountDifferences(whole, 0);
        EXPECT_GT(covered, 1000) << c.name;
        // A diagonal stroke stroked whole covers a little more than its centre line's pixels: the
        // edges differ, nothing else.
        EXPECT_LE(differ, covered / 8) << c.name;
        EXPECT_GT(Covered(pixels), covered * 8 / 10) << c.name;
        if (c.name.find("ring") != std::string::npos)
            EXPECT_EQ(pixels.CountInRow(80, 100, 220, 0xFFFFFF), 120) << c.name << ": the ring's middle";
    }
}

} // namespace
