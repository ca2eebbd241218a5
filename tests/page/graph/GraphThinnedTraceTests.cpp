// Dense traces drawn from their summaries: the line is the one the trace's own points give when
// thinned, at the first draw and after new limits, pans and appended rows, for smooth, noisy and
// back-and-forth readings; markers spread automatically fall on the same points; the cache keeps a
// few bytes a point and new limits read no rows again; a live line that grows dense keeps only its
// summary from then on; a double-click still finds a point. And the column thinning itself, and the
// part of a thinned line stroked for a band of the plot.
#include "graph/GraphTestSupport.h"

#include "page/draw/GXStPen.h"
#include "page/graph/GXColumnExtremesOutline.h"
#include "page/graph/GXTraceSummary.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <numeric>
#include <string>
#include <utility>
#include <vector>

namespace {

constexpr int kRows = 40000;

// Readings of the kind named: 0 smooth, 1 noisy, 2 noisy with x going back and forth, 3 a noisy sine
// sorted by the reading (x zig-zags across the run while y rises).
struct Readings {
    std::vector<double> xs;
    std::vector<double> ys;
};

Readings MakeReadings(int kind, int rows) {
    Readings r;
    uint64_t state = 20261228;
    const auto random = [&state] {
        state = state * 6364136223846793005ULL + 1442695040888963407ULL;
        return static_cast<double>(state >> 11) / 9007199254740992.0;
    };
    double x = 0.0;
    for (int k = 0; k < rows; ++k) {
        if (kind == 2)
            x += (random() - 0.3) * 0.002;
        else
            x = k * 0.00025;
        r.xs.push_back(x);
        if (kind == 3)
            r.ys.push_back(25.0 * std::sin(18.85 * x + 0.4) + 3.0 + 4.0 * random());
        else
            r.ys.push_back(kind == 0 ? 10.0 * std::sin(k * 0.0005)
                                     : 20.0 * random() - 10.0 + (k % 977 == 0 ? 30.0 : 0.0));
    }
    if (kind == 3) {
        std::vector<size_t> order(r.xs.size());
        std::iota(order.begin(), order.end(), size_t{0});
        std::stable_sort(order.begin(), order.end(), [&r](size_t a, size_t b) { return r.ys[a] < r.ys[b]; });
        Readings sorted;
        for (size_t k : order) {
            sorted.xs.push_back(r.xs[k]);
            sorted.ys.push_back(r.ys[k]);
        }
        return sorted;
    }
    return r;
}

// Two graphs of one trace on one page: the first draws it from its summary, the second from its
// points (its markers at a fixed interval that never comes keep it off the summary).
struct TwinGraphs {
    explicit TwinGraphs(int kind, int rows = kRows) : readings(MakeReadings(kind, rows)) {
        GDataSet* set = world.AddDataSet(L"Run 1", true);
        time = world.AddColumn(set, L"Time", L"s", readings.xs);
        reading = world.AddColumn(set, L"Reading", L"V", readings.ys);
        reading->m_color = GetStandardColor(5);
        reading->m_pointStyle = 1;
        reading->m_bPointIntervalAuto = false;
        reading->m_pointInterval = 100000000;
        for (GUIGraph2D*& graph : graphs) {
            graph = world.AddGraph();
            graph->SetXColumn(time->GetID(), true);
            graph->AddYColumn(reading->GetID(), time->GetID());
        }
        summed()->mShowPointProtectors = false;
        plain()->mShowPointProtectors = true;
        SetLimits(0.0, 10.0, -15.0, 45.0);
    }
    ~TwinGraphs() { GUIGraph2D::SetLineDecimation(true); }
    GUIGraph2D* summed() { return graphs[0]; }
    GUIGraph2D* plain() { return graphs[1]; }
    void SetLimits(double x0, double x1, double y0, double y1) {
        for (GUIGraph2D* graph : graphs)
            graph->SetAxisLimits(SGraphLimits{x0, x1, y0, y1, 0.0, 1.0});
    }
    // Draws the graph's traces; answers the points converted.
    size_t Draw(GUIGraph2D* graph) {
        world.Target()->Clear();
        const size_t before = graph->mTraceCache.GetConversionCount();
        GXDrawingContext context = MakeRecordingContext(world.Target(), 8.0, 6.0);
        graph->XDrawPlotData(context);
        return graph->mTraceCache.GetConversionCount() - before;
    }
    // The pen of a line (stroked a stretch at a time): it holds a polyline of more than four vertices.
    static bool IsLinePen(const SRecordedDrawing& pen) {
        for (const SXPenShape& shape : pen.shapes)
            if (shape.kind == SXPenShape::kPolyline && shape.points.size() > 4)
                return true;
        return false;
    }
    // The vertices of the trace's line in the last draw (device units).
    std::vector<GRealPoint> Line() {
        std::vector<GRealPoint> points;
        for (const SRecordedDrawing& pen : world.Target()->Pens())
            if (pen.pen.lineColor.red == reading->m_color.red &&
                pen.pen.lineColor.blue == reading->m_color.blue && IsLinePen(pen))
                for (const SXPenShape& shape : pen.shapes)
                    if (shape.kind == SXPenShape::kPolyline)
                        points.insert(points.end(), shape.points.begin(), shape.points.end());
        return points;
    }
    // Every shape of the last draw but the line pens', as text.
    std::string Markers() {
        std::string text;
        for (const SRecordedDrawing& pen : world.Target()->Pens())
            for (const SXPenShape& shape : pen.shapes)
                if (!IsLinePen(pen))
                    text += std::to_string(shape.kind) + " " + std::to_string(shape.rect.left) + " " +
                            std::to_string(shape.rect.top) + " " + std::to_string(shape.rect.right) + " " +
                            std::to_string(shape.rect.bottom) + "\n";
        return text;
    }
    const GXTraceCache* Cache(GUIGraph2D* graph) {
        return graph->mTraceCache.FindCache(STraceIDPair{time->GetID(), reading->GetID()});
    }
    void Append(int rows) {
        const Readings more = MakeReadings(0, rows);
        const double last = time->GetNumRows() > 0 ? readings.xs.back() : 0.0;
        for (GColumn* column : {time, reading}) {
            const auto first = static_cast<int32_t>(column->GetNumRows());
            for (int k = 0; k < rows; ++k) {
                const double value =
                    column == time ? last + (k + 1) * 0.00025 : more.ys[static_cast<size_t>(k)];
                column->AppendValue(value);
                if (column == time)
                    readings.xs.push_back(value);
            }
            SColumnRange range{column->GetID(), first, static_cast<int32_t>(column->GetNumRows() - 1), true};
            for (GUIGraph2D* graph : graphs)
                graph->Message(kMsgGraphColumnNewPoints, &range);
        }
    }

    Readings readings;
    GraphWorld world;
    GColumn* time = nullptr;
    GColumn* reading = nullptr;
    GUIGraph2D* graphs[2] = {};
};

struct View {
    const char* what;
    double x0, x1, y0, y1;
};
const View kViews[] = {
    {"the whole run", 0.0, 10.0, -15.0, 45.0},
    {"zoomed in on the middle", 4.0, 5.0, -12.0, 12.0},
    {"panned, the run's start off the plot", 3.0, 13.0, -15.0, 45.0},
    {"panned, its end off the plot", -4.0, 6.0, -15.0, 45.0},
    {"zoomed out", -20.0, 30.0, -100.0, 100.0},
    {"zoomed in on a few points", 5.0, 5.02, -12.0, 12.0},
};

TEST(GraphThinnedTraceTest, TheLineFromTheSummaryIsTheLineFromThePoints) {
    for (int kind : {0, 1, 2, 3}) {
        TwinGraphs w(kind);
        bool first = true;
        for (const View& view : kViews) {
            const std::string what = view.what + std::string(", readings of kind ") + std::to_string(kind);
            w.SetLimits(view.x0, view.x1, view.y0, view.y1);
            // The first draw reads the rows once; new limits read none.
            EXPECT_EQ(w.Draw(w.summed()), first ? static_cast<size_t>(kRows) : 0u) << what;
            first = false;
            const std::vector<GRealPoint> summed = w.Line();
            w.Draw(w.plain());
            const std::vector<GRealPoint> plain = w.Line();
            ASSERT_EQ(summed.size(), plain.size()) << what;
            for (size_t k = 0; k < summed.size(); ++k)
                ASSERT_TRUE(summed[k].x == plain[k].x && summed[k].y == plain[k].y)
                    << what << " vertex " << k;
            ASSERT_TRUE(w.Cache(w.summed()) != nullptr && w.Cache(w.summed())->IsThinned()) << what;
            EXPECT_FALSE(w.Cache(w.plain())->IsThinned()) << what;
        }
    }
}

// A line drawn whole is kept for the draws at the same limits: drawn again, after other limits, after
// a cell of the trace changed and after rows were appended, it is the line its points give.
TEST(GraphThinnedTraceTest, ALineKeptForItsLimitsIsTheLineItsPointsGive) {
    TwinGraphs w(1);
    const auto same = [&w](const std::string& what) {
        w.Draw(w.summed());
        const std::vector<GRealPoint> summed = w.Line();
        w.Draw(w.plain());
        const std::vector<GRealPoint> plain = w.Line();
        ASSERT_FALSE(summed.empty()) << what;
        ASSERT_EQ(summed.size(), plain.size()) << what;
        for (size_t k = 0; k < summed.size(); ++k)
            ASSERT_TRUE(summed[k].x == plain[k].x && summed[k].y == plain[k].y) << what << " vertex " << k;
    };
    const auto setCell = [&w](uint32_t row, double value) {
        w.reading->SetValue(row, value);
        w.reading->Broadcast(kMsgColumnDataChanged, w.reading);
    };
    same("the first draw");
    EXPECT_EQ(w.Draw(w.summed()), 0u) << "drawn again, no row is read";
    same("drawn again");
    w.SetLimits(4.0, 5.0, -12.0, 12.0);
    same("zoomed in");
    w.SetLimits(0.0, 10.0, -15.0, 45.0);
    same("back at the first limits");
    setCell(kRows / 2, 40.0);
    same("a spike typed into a cell");
    setCell(kRows / 2, -14.0);
    same("the same cell typed again");
    w.reading->SetCellStatus(kRows / 3, kCellStruckOut);
    w.reading->Broadcast(kMsgColumnDataChanged, w.reading);
    same("a row struck out");
    w.Append(500);
    same("rows appended");
}

TEST(GraphThinnedTraceTest, TheCacheOfAThinnedLineHoldsAFewBytesAPoint) {
    TwinGraphs w(1);
    w.Draw(w.summed());
    const GXTraceCache* cache = w.Cache(w.summed());
    ASSERT_NE(cache, nullptr);
    ASSERT_TRUE(cache->IsThinned());
    EXPECT_EQ(cache->GetPagePoints().capacity() + cache->GetRowIndexes().capacity() +
                  cache->GetDataPoints().capacity(),
              0u);
    EXPECT_LT(cache->GetSummary().GetMemorySize(), 2u * kRows);
    // The line: four vertices a thinning column at most, a little over two columns a device pixel
    // across the plot (about 5 x 72 pixels).
    EXPECT_LT(w.Line().size(), 4u * 2u * 6u * 72u);
    EXPECT_GT(w.Line().size(), 2u * 5u * 72u);
    // Error bars need the points: the cache holds them again.
    w.reading->m_bUseErrorCalculations = true;
    w.summed()->mShowTraceErrorBars = true;
    w.Draw(w.summed());
    EXPECT_FALSE(w.Cache(w.summed())->IsThinned());
    EXPECT_EQ(w.Cache(w.summed())->GetDataPoints().size(), static_cast<size_t>(kRows));
}

TEST(GraphThinnedTraceTest, AutomaticallySpreadMarkersFallOnTheSamePoints) {
    for (int kind : {0, 1, 2, 3}) {
        TwinGraphs w(kind);
        for (GUIGraph2D* graph : w.graphs)
            graph->mShowPointProtectors = true;
        w.reading->m_bPointIntervalAuto = true;
        for (const View& view : kViews) {
            const std::string what = view.what + std::string(", readings of kind ") + std::to_string(kind);
            w.SetLimits(view.x0, view.x1, view.y0, view.y1);
            GUIGraph2D::SetLineDecimation(true);
            w.Draw(w.summed());
            EXPECT_TRUE(w.Cache(w.summed())->IsThinned()) << what;
            const std::string summed = w.Markers();
            GUIGraph2D::SetLineDecimation(false);
            w.Draw(w.plain());
            EXPECT_FALSE(w.Cache(w.plain())->IsThinned()) << what;
            EXPECT_EQ(summed, w.Markers()) << what;
            EXPECT_NE(summed, "") << what;
        }
    }
}

TEST(GraphThinnedTraceTest, OtherStylesOfADenseTraceDrawAsTheyDoUnthinned) {
    struct Style {
        const char* what;
        std::function<void(TwinGraphs&)> set;
        bool lineThinned; // else the whole drawing is the same
    } styles[] = {
        {"markers at an interval", [](TwinGraphs& w) { w.reading->m_pointInterval = 997; }, true},
        {"markers spread automatically", [](TwinGraphs& w) { w.reading->m_bPointIntervalAuto = true; }, true},
        {"markers alone", [](TwinGraphs& w) { w.plain()->mConnectLines = false; }, false},
        {"bars", [](TwinGraphs& w) { w.plain()->mBarGraph = true; }, false},
        {"error bars",
         [](TwinGraphs& w) {
             w.reading->m_bUseErrorCalculations = true;
             w.plain()->mShowTraceErrorBars = true;
         },
         false},
    };
    for (const Style& style : styles) {
        TwinGraphs w(1, 12000);
        style.set(w);
        GUIGraph2D::SetLineDecimation(false);
        w.Draw(w.plain());
        const std::string whole = w.world.Target()->Text();
        const std::string wholeMarkers = w.Markers();
        const size_t wholeLine = w.Line().size();
        GUIGraph2D::SetLineDecimation(true);
        w.Draw(w.plain());
        EXPECT_EQ(w.Markers(), wholeMarkers) << style.what;
        if (style.lineThinned)
            EXPECT_LT(w.Line().size(), wholeLine / 4) << style.what;
        else
            EXPECT_EQ(w.world.Target()->Text(), whole) << style.what;
    }
}

TEST(GraphThinnedTraceTest, AMillionPointsSortedByTheReadingComeDownToAFewVerticesAPixelRow) {
    // 1,000,000 points of a noisy sine sorted by the reading: the line goes back and forth across the
    // plot between every two points while it rises. Thinned by the device's pixel rows, it hands the
    // target a few vertices for each row the readings span (72 pixels a page unit), from the summary
    // and from the points alike.
    constexpr int kMillion = 1000000;
    TwinGraphs w(3, kMillion);
    const View views[] = {{"the whole run", 0.0, 250.0, -40.0, 50.0},
                          {"zoomed in", 100.0, 110.0, -5.0, 5.0},
                          {"zoomed out", -250.0, 500.0, -200.0, 200.0}};
    for (const View& view : views) {
        w.SetLimits(view.x0, view.x1, view.y0, view.y1);
        w.Draw(w.summed());
        ASSERT_TRUE(w.Cache(w.summed())->IsThinned()) << view.what;
        const std::vector<GRealPoint> summed = w.Line();
        const auto [low, high] = std::minmax_element(w.readings.ys.begin(), w.readings.ys.end());
        const double rows =
            72.0 * std::fabs(w.summed()->DataPointToPagePoint(GRealPoint(0.0, *low), false).y -
                             w.summed()->DataPointToPagePoint(GRealPoint(0.0, *high), false).y);
        EXPECT_LT(static_cast<double>(summed.size()), 8.0 * (rows + 2.0)) << view.what;
        EXPECT_GT(summed.size(), 10u) << view.what;
        w.Draw(w.plain());
        const std::vector<GRealPoint> plain = w.Line();
        ASSERT_EQ(summed.size(), plain.size()) << view.what;
        for (size_t k = 0; k < summed.size(); ++k)
            ASSERT_TRUE(summed[k].x == plain[k].x && summed[k].y == plain[k].y)
                << view.what << " vertex " << k;
    }
}

TEST(GraphThinnedTraceTest, RowsAppendedToAThinnedLineExtendItsSummary) {
    TwinGraphs w(0);
    w.SetLimits(0.0, 14.0, -15.0, 45.0);
    EXPECT_EQ(w.Draw(w.summed()), static_cast<size_t>(kRows));
    for (int rows : {1, 63, 64, 1000, 7}) {
        w.Append(rows);
        EXPECT_EQ(w.Draw(w.summed()), static_cast<size_t>(rows));
        const std::vector<GRealPoint> summed = w.Line();
        w.Draw(w.plain());
        const std::vector<GRealPoint> plain = w.Line();
        ASSERT_EQ(summed.size(), plain.size()) << rows;
        for (size_t k = 0; k < summed.size(); ++k)
            ASSERT_TRUE(summed[k].x == plain[k].x && summed[k].y == plain[k].y) << rows << " vertex " << k;
    }
    EXPECT_EQ(w.Cache(w.summed())->GetSummary().GetPointCount(), w.time->GetNumRows());
}

// A live line that starts sparse keeps its page points until it grows dense; from then on it keeps
// only its summary (made once from all its rows), and each later draw takes only the new rows into it.
TEST(GraphThinnedTraceTest, ALiveLineThatGrowsDenseKeepsOnlyItsSummaryFromThenOn) {
    TwinGraphs w(0, 1000);
    w.Draw(w.summed());
    ASSERT_FALSE(w.Cache(w.summed())->IsThinned());
    int appends = 0;
    while (!w.Cache(w.summed())->IsThinned() && appends < 8) {
        w.Append(2000);
        const size_t converted = w.Draw(w.summed());
        if (!w.Cache(w.summed())->IsThinned())
            EXPECT_EQ(converted, 2000u) << appends;
        ++appends;
    }
    const GXTraceCache* cache = w.Cache(w.summed());
    ASSERT_TRUE(cache->IsThinned()) << "still page points after " << appends << " appends";
    EXPECT_TRUE(cache->GetPagePoints().empty());
    EXPECT_TRUE(cache->GetRowIndexes().empty());
    EXPECT_TRUE(cache->GetDataPoints().empty());
    EXPECT_EQ(cache->GetSummary().GetPointCount(), w.time->GetNumRows());
    for (int rows : {1, 700}) {
        w.Append(rows);
        EXPECT_EQ(w.Draw(w.summed()), static_cast<size_t>(rows));
        const std::vector<GRealPoint> summed = w.Line();
        w.Draw(w.plain());
        const std::vector<GRealPoint> plain = w.Line();
        ASSERT_EQ(summed.size(), plain.size()) << rows;
        for (size_t k = 0; k < summed.size(); ++k)
            ASSERT_TRUE(summed[k].x == plain[k].x && summed[k].y == plain[k].y) << rows << " vertex " << k;
    }
}

TEST(GraphThinnedTraceTest, ADoubleClickOnAPointOfAThinnedLineFindsIt) {
    TwinGraphs w(1);
    w.Draw(w.summed());
    ASSERT_TRUE(w.Cache(w.summed())->IsThinned());
    const double half = GetPointSymbolSize(w.reading->m_pointSize) / 2;
    const STraceIDPair pair{w.time->GetID(), w.reading->GetID()};
    // The spike of row 977 stands alone above the noise.
    const GRealPoint spike =
        w.summed()->DataPointToPagePoint(GRealPoint(w.readings.xs[977], w.readings.ys[977]), false);
    EXPECT_TRUE(w.summed()->HitsThinnedTrace(*w.Cache(w.summed()), pair, spike, half));
    EXPECT_FALSE(w.summed()->HitsThinnedTrace(*w.Cache(w.summed()), pair,
                                              GRealPoint(spike.x, spike.y - 4.0 * half), half));
}

// The vertices of a line thinned in columns (or rows) one unit wide (perPixel 0: none).
std::vector<GRealPoint> Thinned(const std::vector<GRealPoint>& line, double perPixel = 1.0,
                                bool byRows = false) {
    GXColumnExtremesOutline outline(1.0, 0.0, perPixel, byRows);
    for (const GRealPoint& p : line)
        outline.Add(p);
    std::vector<GRealPoint> kept;
    outline.AppendTo(&kept);
    return kept;
}

// A run of n vertices in the column from x, y 0.5 but where given.
std::vector<GRealPoint> ColumnRun(double x, size_t n,
                                  const std::vector<std::pair<size_t, double>>& heights = {}) {
    std::vector<GRealPoint> run;
    for (size_t k = 0; k < n; ++k)
        run.emplace_back(x + 0.9 * static_cast<double>(k) / static_cast<double>(n), 0.5 + 0.001 * (k % 7));
    for (const auto& [at, y] : heights)
        run[at].y = y;
    return run;
}

std::vector<GRealPoint> Pick(const std::vector<GRealPoint>& line, const std::vector<size_t>& indexes) {
    std::vector<GRealPoint> picked;
    for (size_t k : indexes)
        picked.push_back(line[k]);
    return picked;
}

TEST(GraphThinnedTraceTest, AColumnKeepsItsFirstItsExtremesWithTheirNeighboursAndItsLast) {
    const size_t standing = GXColumnExtremesOutline::kStanding;
    const std::vector<GRealPoint> extremes = ColumnRun(0.0, 60, {{20, -5.0}, {40, 9.0}});
    const std::vector<GRealPoint> ties = ColumnRun(0.0, 60, {{10, -5.0}, {30, -5.0}, {50, 9.0}});
    const std::vector<GRealPoint> ends = ColumnRun(0.0, 60, {{0, -5.0}, {59, 9.0}});
    std::vector<GRealPoint> twoColumns = ColumnRun(0.0, 50, {{5, 3.0}});
    const std::vector<GRealPoint> second = ColumnRun(1.0, 50, {{45, -3.0}});
    twoColumns.insert(twoColumns.end(), second.begin(), second.end());
    std::vector<GRealPoint> broken = ColumnRun(0.0, 60, {{20, -5.0}, {40, 9.0}});
    broken[30].y = std::nan("");
    const std::vector<GRealPoint> few = ColumnRun(0.0, standing, {{3, -5.0}, {9, 9.0}});
    struct Case {
        const char* what;
        std::vector<GRealPoint> line;
        std::vector<GRealPoint> kept;
        double perPixel;
    } cases[] = {
        {"a run of up to the standing count stands", few, few, 1.0},
        {"the extremes with their neighbours in their order", extremes,
         Pick(extremes, {0, 19, 20, 21, 39, 40, 41, 59}), 1.0},
        {"the first of equal extremes", ties, Pick(ties, {0, 9, 10, 11, 49, 50, 51, 59}), 1.0},
        {"the first and the last as extremes", ends, Pick(ends, {0, 58, 59}), 1.0},
        {"each column on its own", twoColumns,
         Pick(twoColumns, {0, 4, 5, 6, 49, 50, 55, 56, 57, 94, 95, 96, 99}), 1.0},
        {"a vertex not finite stands between two runs", broken, broken, 1.0},
        {"no columns keep every vertex", extremes, extremes, 0.0},
    };
    // Thinned by rows, the same runs turned a quarter (x and y swapped) keep the same vertices.
    const auto turned = [](std::vector<GRealPoint> line) {
        for (GRealPoint& p : line)
            std::swap(p.x, p.y);
        return line;
    };
    for (const bool byRows : {false, true})
        for (const Case& c : cases) {
            const std::string what = c.what + std::string(byRows ? ", by rows" : "");
            const std::vector<GRealPoint> kept =
                byRows ? turned(Thinned(turned(c.line), c.perPixel, true)) : Thinned(c.line, c.perPixel);
            ASSERT_EQ(kept.size(), c.kept.size()) << what;
            for (size_t k = 0; k < kept.size(); ++k) {
                EXPECT_EQ(kept[k].x, c.kept[k].x) << what << " " << k;
                EXPECT_TRUE(kept[k].y == c.kept[k].y || (std::isnan(kept[k].y) && std::isnan(c.kept[k].y)))
                    << what << " " << k;
            }
        }
}

// A thinned line is stroked a stretch of columns at a time, each stretch from its first vertex to the
// next one's first, and for a band of the plot only the stretches that reach the band; a line whose
// vertices are not finite and in order of x is stroked whole.
TEST(GraphThinnedTraceTest, AThinnedLineIsStrokedByStretchesAndABandByThoseThatReachIt) {
    std::vector<GRealPoint> ordered;
    for (int k = 0; k < 300; ++k)
        ordered.emplace_back(k, (k * 37) % 11);
    std::vector<GRealPoint> backAndForth = ordered;
    std::swap(backAndForth[200].x, backAndForth[201].x);
    std::vector<GRealPoint> broken = ordered;
    broken[10].y = std::nan("");
    const double inf = std::numeric_limits<double>::infinity();
    ASSERT_EQ(GXColumnExtremesOutline::kStretchColumns, 16.0);
    std::vector<std::pair<size_t, size_t>> everyStretch;
    for (size_t k = 0; k < 288; k += 16)
        everyStretch.emplace_back(k, k + 16);
    everyStretch.emplace_back(288, 299);
    struct Case {
        const char* what;
        const std::vector<GRealPoint>& line;
        double from, to;
        std::vector<std::pair<size_t, size_t>> lines; // first and last vertex of each line stroked
    } cases[] = {
        {"the stretches that reach the band", ordered, 100.0, 120.0, {{96, 112}, {112, 128}}},
        {"the whole band: every stretch", ordered, -inf, inf, everyStretch},
        {"a band before the line: nothing", ordered, -50.0, -10.0, {}},
        {"a band past the line's end: nothing", ordered, 310.0, 320.0, {}},
        {"out of order: whole", backAndForth, 100.0, 120.0, {{0, 299}}},
        {"a break: whole", broken, 100.0, 120.0, {{0, 299}}},
    };
    const GXColumnExtremesOutline columns(1.0, 0.0, 1.0);
    for (const Case& c : cases) {
        auto target = std::make_shared<RecordingDrawingTarget>();
        GXDrawingContext context = MakeRecordingContext(target, 1000.0, 100.0, 1.0);
        {
            GXStPen pen(context, GetStandardColor(5), 1.0, 1, GetStandardColor(5), false);
            columns.StrokeAcross(pen, c.line, -inf, inf, c.from, c.to);
        }
        std::vector<GRealPoint> stroked;
        for (const SRecordedDrawing& pen : target->Pens())
            for (const SXPenShape& shape : pen.shapes)
                if (shape.kind == SXPenShape::kPolyline)
                    stroked.insert(stroked.end(), shape.points.begin(), shape.points.end());
        std::vector<GRealPoint> want;
        for (const auto& range : c.lines)
            want.insert(want.end(), c.line.begin() + static_cast<std::ptrdiff_t>(range.first),
                        c.line.begin() + static_cast<std::ptrdiff_t>(range.second) + 1);
        ASSERT_EQ(stroked.size(), want.size()) << c.what;
        for (size_t k = 0; k < stroked.size(); ++k)
            EXPECT_TRUE(stroked[k].x == want[k].x && (stroked[k].y == want[k].y || std::isnan(want[k].y)))
                << c.what << " " << k;
    }
}

// A strip of a long live line needs only the summary's blocks near it: in x order, rising or falling
// with the columns, the range found holds every block that reaches the seen columns and at most one on
// either side that does not; out of x order, or with columns that are not finite, it is every block.
TEST(GraphThinnedTraceTest, AStripFindsTheBlocksNearItAndOnlyThose) {
    const auto summaryOf = [](const std::vector<double>& xs) {
        GXTraceSummary summary;
        std::vector<GRealPoint> points;
        std::vector<int32_t> rows;
        for (size_t k = 0; k < xs.size(); ++k) {
            points.emplace_back(xs[k], std::sin(static_cast<double>(k)));
            rows.push_back(static_cast<int32_t>(k));
        }
        summary.Append(points, rows, points.size());
        return summary;
    };
    std::vector<double> rising, backAndForth;
    for (int k = 0; k < 100000; ++k) {
        rising.push_back(k * 0.01);
        backAndForth.push_back(k % 2000 < 1000 ? k % 1000 : 1000 - k % 1000);
    }
    const GXTraceSummary ordered = summaryOf(rising);
    const GXTraceSummary unordered = summaryOf(backAndForth);
    ASSERT_TRUE(ordered.IsOrdered());
    ASSERT_FALSE(unordered.IsOrdered());
    const double inf = std::numeric_limits<double>::infinity();
    const std::function<double(double)> up = [](double x) { return std::floor(x); };
    const std::function<double(double)> down = [](double x) { return std::floor(1000.0 - x); };
    const std::function<double(double)> broken = [inf](double x) { return x > 500.0 ? inf : x; };
    struct Case {
        const char* what;
        const GXTraceSummary& summary;
        const std::function<double(double)>& columnOf;
        double firstSeen, lastSeen;
        bool whole;
    };
    const Case cases[] = {
        {"rising, a band at the end", ordered, up, 980.0, 1000.0, false},
        {"rising, a band within", ordered, up, 400.0, 416.0, false},
        {"rising, a band at the start", ordered, up, -5.0, 3.0, false},
        {"rising, a band past the end", ordered, up, 2000.0, 2010.0, false},
        {"falling, a band within", ordered, down, 400.0, 416.0, false},
        {"falling, a band at the line's end", ordered, down, -3.0, 10.0, false},
        {"out of order", unordered, up, 400.0, 416.0, true},
        {"columns not finite", ordered, broken, 400.0, 416.0, true},
    };
    for (const Case& c : cases) {
        const std::vector<GXTraceSummary::SBlock>& blocks = c.summary.GetBlocks();
        const std::pair<size_t, size_t> range =
            c.summary.FindBlocksInSight(c.columnOf, c.firstSeen, c.lastSeen);
        if (c.whole) {
            EXPECT_EQ(range, std::make_pair(size_t{0}, blocks.size())) << c.what;
            continue;
        }
        ASSERT_LE(range.first, range.second) << c.what;
        ASSERT_LE(range.second, blocks.size()) << c.what;
        size_t outside = 0;
        for (size_t b = 0; b < blocks.size(); ++b) {
            const double a = c.columnOf(blocks[b].xMin), z = c.columnOf(blocks[b].xMax);
            const bool reaches = std::max(a, z) >= c.firstSeen && std::min(a, z) <= c.lastSeen;
            const bool found = b >= range.first && b < range.second;
            if (reaches)
                EXPECT_TRUE(found) << c.what << ": block " << b;
            else if (found)
                ++outside;
        }
        EXPECT_LE(outside, 2u) << c.what;
        EXPECT_LT(range.second - range.first, 30u) << c.what;
    }
}

} // namespace
