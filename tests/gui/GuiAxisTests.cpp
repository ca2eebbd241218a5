// Axes drawn on cairo off screen and probed at the pixels their tick values map to: major and minor
// ticks of log decades in either direction, and labels under the majors.
#include "OffscreenDrawing.h"

#include "page/graph/GAxis.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

constexpr double kScale = 100.0; // pixels per page unit
constexpr uint32_t kBlack = 0x000000;

// Black pixels of the row within one pixel of the device x.
int BlackNear(const OffscreenDrawing& image, int row, double deviceX) {
    const int x = static_cast<int>(std::floor(deviceX));
    return image.CountInRow(row, x - 1, x + 2, kBlack);
}

// Writes the picture when DP_AXIS_PNG names a folder, so that it can be looked at.
void Keep(const OffscreenDrawing& image, const std::string& name) {
    if (const char* folder = std::getenv("DP_AXIS_PNG"))
        image.WritePNG(std::string(folder) + "/" + name + ".png");
}

class GuiAxisTest : public testing::TestWithParam<bool> {};

TEST_P(GuiAxisTest, LogTicksLandOnTheirPixels) {
    const bool reversed = GetParam();
    OffscreenDrawing image(1000, 80, kScale);
    GAxis axis;
    axis.m_IsVertical = false;
    axis.m_IsLog = true;
    axis.m_Min = reversed ? 1000 : 1;
    axis.m_Max = reversed ? 1 : 1000;
    axis.SetAxisRect(GRect(0.5, 0.2, 9.5, 0.8), &image.Context()); // ticks from row 20 down
    axis.ComputeTicks();
    axis.XDraw(image.Context());
    Keep(image, reversed ? "axis-log-reversed" : "axis-log");

    std::vector<double> majors = {1, 10, 100, 1000};
    std::vector<double> minors;
    for (double decade : {1.0, 10.0, 100.0})
        for (int k = 2; k <= 9; ++k)
            minors.push_back(k * decade);
    // Rows 22 (both tick lengths) and 28 (majors only: minors are 5 pixels long, majors 10). A hairline
    // on the band's left edge lies on the edge of the tick clip and leaves no pixel inside it (the plot
    // frame draws that line); the other 27 positions each leave one pixel.
    EXPECT_EQ(image.CountInRow(22, 0, 1000, kBlack), 27);
    EXPECT_EQ(image.CountInRow(22, 0, 50, kBlack), 0) << "nothing left of the band";
    majors.erase(reversed ? majors.end() - 1 : majors.begin());
    for (double v : majors) {
        EXPECT_GE(BlackNear(image, 22, axis.ValueToCoordinate(v) * kScale), 1) << v;
        EXPECT_GE(BlackNear(image, 28, axis.ValueToCoordinate(v) * kScale), 1) << v;
    }
    for (double v : minors) {
        EXPECT_GE(BlackNear(image, 22, axis.ValueToCoordinate(v) * kScale), 1) << v;
        EXPECT_EQ(BlackNear(image, 28, axis.ValueToCoordinate(v) * kScale), 0) << v;
    }
    // Between minor ticks nothing is drawn.
    for (double v : {1.5, 15.0, 150.0, 950.0})
        EXPECT_EQ(BlackNear(image, 22, axis.ValueToCoordinate(v) * kScale), 0) << v;
    // Each major carries a label below its tick (rows 31 to 50).
    for (double v : majors) {
        const int x = static_cast<int>(axis.ValueToCoordinate(v) * kScale);
        int ink = 0;
        for (int row = 31; row < 50; ++row)
            ink += image.CountInRow(row, x - 20, x + 20, kBlack, 100);
        EXPECT_GT(ink, 0) << v;
    }
}

INSTANTIATE_TEST_SUITE_P(Directions, GuiAxisTest, testing::Values(false, true),
                         [](const testing::TestParamInfo<bool>& info) {
                             return info.param ? "Reversed" : "Ascending";
                         });

TEST(GuiAxisDrawingTest, AVerticalAxisAcrossZeroLabelsItsTicks) {
    OffscreenDrawing image(200, 500, kScale);
    GAxis axis;
    axis.m_Min = -7;
    axis.m_Max = 3;
    axis.SetAxisRect(GRect(0.2, 0.2, 1.5, 4.8), &image.Context()); // ticks from column 150 leftwards
    axis.ComputeTicks();
    axis.XDraw(image.Context());
    Keep(image, "axis-vertical");
    // -6 to 2 lie within the limits (-8 and 4 do not); one minor between each.
    for (double v = -6; v <= 2; v += 1) {
        const int y = static_cast<int>(std::floor(axis.ValueToCoordinate(v) * kScale));
        const bool major = std::fmod(std::fabs(v), 2.0) == 0.0;
        EXPECT_GE(image.CountInColumn(148, y - 1, y + 2, kBlack), 1) << v;
        EXPECT_EQ(image.CountInColumn(142, y - 1, y + 2, kBlack) >= 1, major) << v;
    }
    // Nine positions and the minors at -7 and 3 on the band's edges: the one on the upper edge lies on
    // the edge of the tick clip and leaves no pixel inside it.
    EXPECT_EQ(image.CountInColumn(148, 0, 500, kBlack), 9 + 1);
}

TEST(GuiAxisDrawingTest, ADialsTicksPointOutwardFromItsArc) {
    OffscreenDrawing image(400, 240, kScale);
    GAxis axis;
    axis.m_IsHemisphere = true;
    axis.m_Min = 0;
    axis.m_Max = 100;
    axis.ComputeTicks();
    axis.SetAxisRect(GRect(0.2, 0.2, 3.8, 2.2), &image.Context());
    axis.XDraw(image.Context());
    Keep(image, "axis-dial");
    // Every tick starts on the arc and runs its length outward: probe two thirds along each.
    int i = 0;
    for (double v = 0; v <= 100; v += 10, ++i) {
        const double length = i % 2 == 0 ? axis.m_TickLength : axis.m_TickLength / 2;
        const GRealPoint p = axis.ValueToDialPoint(v);
        const double a = axis.ValueToDialAngle(v);
        const double x = (p.x + std::cos(a) * length * 0.66) * kScale,
                     y = (p.y - std::sin(a) * length * 0.66) * kScale;
        int ink = 0;
        for (int dy = -1; dy <= 1; ++dy)
            ink += image.CountInRow(static_cast<int>(y) + dy, static_cast<int>(x) - 1,
                                    static_cast<int>(x) + 2, kBlack);
        EXPECT_GT(ink, 0) << v;
    }
    // Below the ends of the arc (whose lowest point is the 0 tick's inner end) nothing is drawn.
    const int below = static_cast<int>(axis.ValueToDialPoint(0).y * kScale) + 3;
    for (int row = below; row < 240; ++row)
        EXPECT_EQ(image.CountInRow(row, 0, 400, kBlack), 0) << row;
}

} // namespace
