// A dense trace whose x and y both go back and forth (its rows sorted by another column) is drawn
// from the pixels its line passes through: a few strokes a pixel column, the same from its summary
// and from its points, through every point it joins. And the pixel grid itself: stepping over full
// blocks leaves the pixels a walk of every step sets, and a line wound round many times stays a ring.
#include "graph/GraphTestSupport.h"

#include "page/draw/GXStPen.h"
#include "page/graph/GXTangledLine.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numeric>
#include <string>
#include <vector>

namespace {

uint64_t gState = 20261231;
double Random() {
    gState = gState * 6364136223846793005ULL + 1442695040888963407ULL;
    return static_cast<double>(gState >> 11) / 9007199254740992.0;
}

// The pixels a walk of every step of each segment passes through, as GXTangledLine walks them.
std::vector<bool> Walked(const std::vector<GRealPoint>& line, int64_t width, int64_t height) {
    std::vector<bool> set(static_cast<size_t>(width * height), false);
    for (size_t k = 1; k < line.size(); ++k) {
        const double du = line[k].x - line[k - 1].x;
        const double dv = line[k].y - line[k - 1].y;
        const double steps = std::ceil(std::max(std::fabs(du), std::fabs(dv)));
        const double perStep = steps > 0.0 ? 1.0 / steps : 0.0;
        for (double s = 0.0; s <= steps; s += 1.0) {
            const double t = s * perStep;
            const auto u =
                std::clamp(static_cast<int64_t>(std::floor(line[k - 1].x + du * t)), int64_t{0}, width - 1);
            const auto v =
                std::clamp(static_cast<int64_t>(std::floor(line[k - 1].y + dv * t)), int64_t{0}, height - 1);
            set[static_cast<size_t>(v * width + u)] = true;
        }
    }
    return set;
}

TEST(TangledLineTest, SteppingOverFullBlocksLeavesThePixelsOfAWalkOfEveryStep) {
    struct Case {
        const char* what;
        std::vector<GRealPoint> line;
    };
    std::vector<Case> cases;
    {
        Case c{"long strokes between random points", {}};
        for (int k = 0; k < 20000; ++k)
            c.line.emplace_back(1.0 + 197.0 * Random(), 1.0 + 147.0 * Random());
        cases.push_back(c);
    }
    {
        Case c{"a decay's points in random order", {}};
        for (int k = 0; k < 20000; ++k) {
            const double x = 199.0 * Random();
            c.line.emplace_back(x, 140.0 * std::exp(-x / 40.0) + 5.0 * Random());
        }
        cases.push_back(c);
    }
    {
        Case c{"short steps of a random walk", {}};
        GRealPoint p(100.0, 75.0);
        for (int k = 0; k < 20000; ++k) {
            p.x = std::clamp(p.x + 6.0 * (Random() - 0.5), 0.0, 199.9);
            p.y = std::clamp(p.y + 6.0 * (Random() - 0.5), 0.0, 149.9);
            c.line.push_back(p);
        }
        cases.push_back(c);
    }
    for (const Case& c : cases) {
        GXTangledLine grid(SXDrawingGeometry::Mapping(1.0, 0.0, 1.0, 0.0), GRect(0.0, 0.0, 199.5, 149.5));
        ASSERT_EQ(grid.GetWidth(), 200) << c.what;
        ASSERT_EQ(grid.GetHeight(), 150) << c.what;
        grid.AddLine(c.line);
        const std::vector<bool> walked = Walked(c.line, 200, 150);
        size_t differ = 0;
        for (int64_t v = 0; v < 150; ++v)
            for (int64_t u = 0; u < 200; ++u)
                differ += grid.IsSet(u, v) != walked[static_cast<size_t>(v * 200 + u)] ? 1 : 0;
        EXPECT_EQ(differ, 0u) << c.what;
        EXPECT_GT(grid.GetPixelCount(), 1000u) << c.what;
    }
}

TEST(TangledLineTest, ALineWoundRoundManyTimesStaysARingAndEachColumnsRunsAreStroked) {
    // 200 turns of a circle of radius 60 pixels about (100, 80), a little apart each time.
    std::vector<GRealPoint> ring;
    for (int k = 0; k < 200 * 720; ++k) {
        const double a = k * (M_PI / 360.0);
        const double r = 60.0 + 3.0 * Random();
        ring.emplace_back(100.0 + r * std::cos(a), 80.0 + r * std::sin(a));
    }
    // Page units of four pixels; the grid's first column and row at device 10.
    GXTangledLine grid(SXDrawingGeometry::Mapping(4.0, 0.0, 4.0, 0.0), GRect(2.5, 2.5, 50.0, 40.0));
    std::vector<GRealPoint> page;
    for (const GRealPoint& p : ring)
        page.emplace_back(p.x / 4.0, p.y / 4.0);
    grid.AddLine(page);
    EXPECT_FALSE(grid.IsSet(90, 70)) << "the ring's middle";
    EXPECT_TRUE(grid.IsSet(90, 70 - 61)) << "the ring itself";
    EXPECT_TRUE(grid.IsSet(90, 70 + 61)) << "the ring itself";
    // Through the middle, the column's two runs of pixels are stroked, each a vertical line from the
    // top of its first pixel to the bottom of its last (a pen one pixel wide reaches no further).
    std::shared_ptr<RecordingDrawingTarget> target;
    GXDrawingContext context = MakeRecordingContext(target, 50.0, 40.0, 4.0);
    {
        GXStPen pen(context, GetStandardColor(5), 0.25, 1, GetStandardColor(5), true);
        grid.Stroke(pen, 0.25, 100.0 / 4.0, 101.0 / 4.0);
    }
    std::vector<std::vector<GRealPoint>> strokes;
    for (const SRecordedDrawing& pen : target->Pens())
        for (const SXPenShape& shape : pen.shapes)
            strokes.push_back(shape.points);
    ASSERT_EQ(strokes.size(), 2u);
    for (const std::vector<GRealPoint>& stroke : strokes) {
        ASSERT_EQ(stroke.size(), 2u);
        EXPECT_EQ(stroke[0].x, 100.5);
        EXPECT_EQ(stroke[1].x, 100.5);
        EXPECT_EQ(stroke[0].y, std::floor(stroke[0].y));
        const auto top = static_cast<int64_t>(stroke[0].y) - 10;
        const auto bottom = static_cast<int64_t>(stroke[1].y) - 10;
        EXPECT_GE(bottom - top, 3);
        for (int64_t v = top; v < bottom; ++v)
            EXPECT_TRUE(grid.IsSet(90, v)) << v;
        EXPECT_FALSE(grid.IsSet(90, top - 1));
        EXPECT_FALSE(grid.IsSet(90, bottom));
    }
}

// A noisy decay of 250,000 points over ten seconds (a thousand and more a pixel column: enough for a
// line drawn as one path to show, and a sanitized run of the test stays short), in the order of a noisy sine
// of the same times (the rows sorted by another column): between two points the line jumps anywhere along the
// run and anywhere in the decay's height.
struct TangledGraphs {
    TangledGraphs() {
        constexpr int kPoints = 250000;
        std::vector<double> ts(kPoints), zs(kPoints), ys(kPoints);
        for (int k = 0; k < kPoints; ++k) {
            ts[k] = k * (10.0 / kPoints);
            zs[k] = 40.0 * std::exp(-ts[k] / 3.0) - 10.0 + 4.0 * Random();
            ys[k] = 2.5 * std::sin(18.85 * ts[k] + 0.4) + 0.3 + 0.5 * Random();
        }
        std::vector<size_t> order(kPoints);
        std::iota(order.begin(), order.end(), size_t{0});
        std::stable_sort(order.begin(), order.end(), [&ys](size_t a, size_t b) { return ys[a] < ys[b]; });
        for (size_t k : order) {
            xs.push_back(ts[k]);
            decay.push_back(zs[k]);
        }
        GDataSet* set = world.AddDataSet(L"Run 1", true);
        time = world.AddColumn(set, L"Time", L"s", xs);
        reading = world.AddColumn(set, L"Decay", L"V", decay);
        reading->m_color = GetStandardColor(5);
        reading->m_pointStyle = 1;
        reading->m_bPointIntervalAuto = false;
        reading->m_pointInterval = 100000000;
        for (GUIGraph2D*& graph : graphs) {
            graph = world.AddGraph();
            graph->SetXColumn(time->GetID(), true);
            graph->AddYColumn(reading->GetID(), time->GetID());
        }
        // The first draws the line from its summary, the second from its points (markers at an
        // interval that never comes).
        graphs[0]->mShowPointProtectors = false;
        graphs[1]->mShowPointProtectors = true;
    }
    // The trace's line in a draw of the graph: its strokes (device units).
    std::vector<std::vector<GRealPoint>> Draw(GUIGraph2D* graph, const GRect& update = GRect()) {
        world.Target()->Clear();
        GXDrawingContext context = MakeRecordingContext(world.Target(), 8.0, 6.0);
        context.SetUpdateRect(update);
        graph->XDrawPlotData(context);
        std::vector<std::vector<GRealPoint>> strokes;
        for (const SRecordedDrawing& pen : world.Target()->Pens())
            if (pen.pen.lineColor.red == reading->m_color.red &&
                pen.pen.lineColor.blue == reading->m_color.blue)
                for (const SXPenShape& shape : pen.shapes)
                    if (shape.kind == SXPenShape::kPolyline)
                        strokes.push_back(shape.points);
        return strokes;
    }

    std::vector<double> xs;
    std::vector<double> decay;
    GraphWorld world;
    GColumn* time = nullptr;
    GColumn* reading = nullptr;
    GUIGraph2D* graphs[2] = {};
};

TEST(GraphTangledTraceTest, ManyPointsTangledInXAndYComeDownToAFewStrokesAPixelColumn) {
    TangledGraphs w;
    struct View {
        const char* what;
        double x0, x1, y0, y1;
    } views[] = {{"the whole run", 0.0, 10.0, -15.0, 35.0},
                 {"zoomed in", 2.0, 4.0, 0.0, 20.0},
                 {"zoomed out", -10.0, 20.0, -60.0, 60.0}};
    for (const View& view : views) {
        for (GUIGraph2D* graph : w.graphs)
            graph->SetAxisLimits(SGraphLimits{view.x0, view.x1, view.y0, view.y1, 0.0, 1.0});
        const std::vector<std::vector<GRealPoint>> summed = w.Draw(w.graphs[0]);
        const GRect plot = w.graphs[0]->GetDataAreaRect();
        const double columns = 72.0 * plot.GetWidth();
        size_t vertices = 0;
        for (const std::vector<GRealPoint>& stroke : summed)
            vertices += stroke.size();
        // Two vertices a run, a few runs a pixel column, however many points.
        EXPECT_LT(static_cast<double>(vertices), 8.0 * columns) << view.what;
        EXPECT_GT(static_cast<double>(vertices), columns / 4.0) << view.what;
        // The same from the points.
        const std::vector<std::vector<GRealPoint>> plain = w.Draw(w.graphs[1]);
        ASSERT_EQ(plain.size(), summed.size()) << view.what;
        for (size_t k = 0; k < plain.size(); ++k)
            ASSERT_TRUE(
                std::equal(plain[k].begin(), plain[k].end(), summed[k].begin(), summed[k].end(),
                           [](const GRealPoint& a, const GRealPoint& b) { return a.x == b.x && a.y == b.y; }))
                << view.what << " stroke " << k;
        // The line passes through its points: each point in the plot lies on a stroke of its pixel
        // column.
        size_t missed = 0;
        size_t seen = 0;
        for (size_t k = 0; k < w.xs.size(); k += 241) {
            const GRealPoint q = w.graphs[0]->DataPointToPagePoint(GRealPoint(w.xs[k], w.decay[k]), false);
            if (!(q.x > plot.left && q.x < plot.right && q.y > plot.top && q.y < plot.bottom))
                continue;
            ++seen;
            const double x = std::floor(72.0 * q.x) + 0.5;
            const double y = 72.0 * q.y;
            const bool on = std::any_of(summed.begin(), summed.end(), [&](const std::vector<GRealPoint>& s) {
                return s.size() == 2 && s[0].x == x && std::min(s[0].y, s[1].y) <= y &&
                       std::max(s[0].y, s[1].y) >= y;
            });
            missed += on ? 0 : 1;
        }
        EXPECT_GT(seen, 100u) << view.what;
        EXPECT_EQ(missed, 0u) << view.what;
        // The whole draw kept the line's pixels; a strip's draw strokes from them the whole draw's
        // strokes of the columns near the strip.
        const GXTraceCache* cache =
            w.graphs[0]->mTraceCache.FindCache(STraceIDPair{w.time->GetID(), w.reading->GetID()});
        ASSERT_TRUE(cache != nullptr && cache->GetTangledPixels().line != nullptr) << view.what;
        const double middle = (plot.left + plot.right) / 2.0;
        const GRect strip(middle - 0.25, plot.top, middle + 0.25, plot.bottom);
        const std::vector<std::vector<GRealPoint>> part = w.Draw(w.graphs[0], strip);
        EXPECT_GT(part.size(), 36u) << view.what;
        std::vector<std::vector<GRealPoint>> near;
        for (const std::vector<GRealPoint>& stroke : summed)
            if (stroke[0].x > 72.0 * strip.left - 8.0 && stroke[0].x < 72.0 * strip.right + 8.0)
                near.push_back(stroke);
        ASSERT_EQ(part.size(), near.size()) << view.what;
        for (size_t k = 0; k < part.size(); ++k)
            ASSERT_TRUE(part[k].size() == 2 && part[k][0].x == near[k][0].x && part[k][0].y == near[k][0].y &&
                        part[k][1].y == near[k][1].y)
                << view.what << " stroke " << k;
    }
}

} // namespace
