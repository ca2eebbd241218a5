// The 2-D graph's trace cache against a scripted collection: which draws convert which points (a new
// trace, appended rows, limits, plot area and other changes), hidden traces losing their caches, and
// the trailing rows of a calculated column that are still changing while data arrive.
#include "graph/GraphTestSupport.h"

#include "core/GTextUtils.h"
#include "data/GCalcColumnSource.h"
#include "data/GDataHost.h"
#include "page/GKDXBrainQueries.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>

namespace {

class ScriptedBrain : public GKDXBrainQueries {
public:
    ScriptedBrain() : fPrevious(SetKDXBrainQueries(this)) {}
    ~ScriptedBrain() override { SetKDXBrainQueries(fPrevious); }
    ScriptedBrain(const ScriptedBrain&) = delete;
    ScriptedBrain& operator=(const ScriptedBrain&) = delete;
    bool IsCollecting() override { return fCollecting; }
    bool fCollecting = false;

private:
    GKDXBrainQueries* fPrevious;
};

// A document whose derivatives take five points.
class FivePointDocument : public GDataHost {
public:
    FivePointDocument() : fPrevious(SetDataHost(this)) {}
    ~FivePointDocument() override { SetDataHost(fPrevious); }
    FivePointDocument(const FivePointDocument&) = delete;
    FivePointDocument& operator=(const FivePointDocument&) = delete;
    int32_t GetNumDerivativePoints() const override { return 5; }

private:
    GDataHost* fPrevious;
};

struct CacheWorld {
    CacheWorld() {
        GDataSet* set = world.AddDataSet(L"Run 1", true);
        time = world.AddColumn(set, L"Time", L"s", Ramp(10));
        position = world.AddColumn(set, L"Position", L"m", Ramp(10, 0.0, 2.0));
        speed = world.AddColumn(set, L"Speed", L"m/s", Ramp(10, 1.0, 0.0));
        position->m_color = GetStandardColor(17);
        speed->m_color = GetStandardColor(5);
        graph = world.AddGraph();
        graph->SetXColumn(time->GetID(), true);
        graph->AddYColumn(position->GetID(), time->GetID());
        graph->SetXAxisMin(0.0, false);
        graph->SetXAxisMax(20.0, false);
        graph->SetYAxisMin(0.0, false, false);
        graph->SetYAxisMax(40.0, false, false);
    }
    // Draws the traces; answers the points converted by this draw.
    size_t Draw() {
        const size_t before = graph->mTraceCache.GetConversionCount();
        GXDrawingContext context = MakeRecordingContext(world.Target(), 8.0, 6.0);
        graph->XDrawPlotData(context);
        return graph->mTraceCache.GetConversionCount() - before;
    }
    // Points of the trace's line in the last draw.
    size_t DrawnPoints(const GColumn* column) {
        size_t points = 0;
        for (const SRecordedDrawing& pen : world.Target()->Pens())
            if (pen.pen.lineColor.red == column->m_color.red &&
                pen.pen.lineColor.green == column->m_color.green &&
                pen.pen.lineColor.blue == column->m_color.blue)
                for (const SXPenShape& shape : pen.shapes)
                    if (shape.kind == SXPenShape::kPolyline)
                        points += shape.points.size();
        return points;
    }
    // Rows appended to a column, told in one change record.
    void Append(GColumn* column, const std::vector<double>& values) {
        const auto first = static_cast<int32_t>(column->GetNumRows());
        for (double value : values)
            column->AppendValue(value);
        SColumnRange range{column->GetID(), first, static_cast<int32_t>(column->GetNumRows() - 1), true};
        graph->Message(kMsgGraphColumnNewPoints, &range);
    }

    GraphWorld world;
    GColumn* time = nullptr;
    GColumn* position = nullptr;
    GColumn* speed = nullptr;
    GUIGraph2D* graph = nullptr;
};

TEST(GraphTraceCacheTest, DrawsConvertOnlyWhatChanged) {
    CacheWorld w;
    struct Step {
        const char* what;
        std::function<void()> change;
        size_t converted;
        size_t caches;
    };
    const Step steps[] = {
        {"a new trace is built", [] {}, 10, 1},
        {"nothing changed", [] {}, 0, 1},
        {"appended rows",
         [&w] {
             w.Append(w.time, {10.0, 11.0, 12.0});
             w.Append(w.position, {20.0, 22.0, 24.0});
         },
         3, 1},
        {"rows appended twice before a draw",
         [&w] {
             w.Append(w.time, {13.0, 14.0});
             w.Append(w.position, {26.0});
             w.Append(w.position, {28.0});
         },
         2, 1},
        {"a limit", [&w] { w.graph->SetYAxisMax(50.0, false, false); }, 15, 1},
        {"the plot area",
         [&w] {
             w.graph->SetXBounds(GRect(1.0, 0.5, 7.0, 4.5));
             w.world.LayOut(w.graph);
         },
         15, 1},
        {"the column's data", [&w] { w.graph->ColumnDataChanged(w.position->GetID()); }, 15, 1},
        {"rows changed in place",
         [&w] {
             SColumnRange range{w.position->GetID(), 2, 2, false};
             w.graph->Message(kMsgGraphColumnNewPoints, &range);
         },
         15, 1},
        {"a second trace", [&w] { w.graph->AddYColumn(w.speed->GetID(), w.time->GetID()); }, 10, 2},
        {"the second trace hidden", [&w] { w.speed->SetVisible(false); }, 0, 1},
    };
    for (const Step& step : steps) {
        step.change();
        EXPECT_EQ(w.Draw(), step.converted) << step.what;
        EXPECT_EQ(w.graph->mTraceCache.GetCacheCount(), step.caches) << step.what;
        EXPECT_EQ(w.DrawnPoints(w.position), w.position->GetNumRows()) << step.what;
    }
}

TEST(GraphTraceCacheTest, ACalculatedColumnShowsItsChangingRowsOnlyWhenTheyAreSettled) {
    ScriptedBrain brain;
    FivePointDocument document;
    CacheWorld w;
    GDataSet* set = dynamic_cast<GDataSet*>(w.time->GetParent());
    GColumn* velocity = w.world.AddColumn(set, L"Velocity", L"m/s", Ramp(10, 2.0, 0.0));
    velocity->m_color = GetStandardColor(5);
    auto source = std::make_unique<GCalcColumnSource>(set);
    source->m_outputColumnID = velocity->GetID();
    source->SetEquationString(L"derivative(\"Position\", \"Time\")");
    source->PrepareFilter();
    velocity->m_dataSourceID = source->GetID();
    ASSERT_EQ(GetNumPointsNeededForColumn(velocity), 5);
    w.graph->SetTraces({{w.time->GetID(), velocity->GetID()}}, true);

    struct Step {
        const char* what;
        bool collecting;
        int appended;
        size_t converted;
        size_t drawn;
    };
    const Step steps[] = {
        {"the last four rows wait", true, 0, 6, 6},
        {"a repaint keeps every settled point", true, 0, 0, 6},
        {"one more row settles one more", true, 1, 1, 7},
        {"four more rows", true, 4, 4, 11},
        {"the collection stopped", false, 0, 4, 15},
    };
    double next = 10.0;
    for (const Step& step : steps) {
        brain.fCollecting = step.collecting;
        std::vector<double> times;
        for (int k = 0; k < step.appended; ++k, next += 1.0)
            times.push_back(next);
        if (!times.empty()) {
            w.Append(w.time, times);
            w.Append(velocity, std::vector<double>(times.size(), 2.0));
        }
        EXPECT_EQ(w.Draw(), step.converted) << step.what;
        EXPECT_EQ(w.DrawnPoints(velocity), step.drawn) << step.what;
    }
    velocity->m_dataSourceID = 0;
}

// While collecting, the rows a calculated column holds before its inputs settle do not count as data.
TEST(GraphTraceCacheTest, ACalculatedColumnsUnsettledRowsLeaveThePlotEmpty) {
    ScriptedBrain brain;
    FivePointDocument document;
    CacheWorld w;
    GDataSet* set = w.world.AddDataSet(L"Run 2", true);
    GColumn* time = w.world.AddColumn(set, L"Time", L"s", Ramp(4));
    w.world.AddColumn(set, L"Position", L"m", Ramp(4));
    GColumn* velocity = w.world.AddColumn(set, L"Velocity", L"m/s", Ramp(4, 2.0, 0.0));
    auto source = std::make_unique<GCalcColumnSource>(set);
    source->m_outputColumnID = velocity->GetID();
    source->SetEquationString(L"derivative(\"Position\", \"Time\")");
    source->PrepareFilter();
    velocity->m_dataSourceID = source->GetID();
    w.graph->SetTraces({{time->GetID(), velocity->GetID()}}, true);
    struct Step {
        bool collecting;
        int rows;
        bool empty;
    };
    for (const Step& step : {Step{true, 4, true}, Step{false, 4, false}, Step{true, 5, false}}) {
        brain.fCollecting = step.collecting;
        while (static_cast<int>(velocity->GetNumRows()) < step.rows) {
            time->AppendValue(static_cast<double>(time->GetNumRows()));
            velocity->AppendValue(2.0);
        }
        EXPECT_EQ(w.graph->IsPlotEmpty(false, false), step.empty) << step.collecting << " " << step.rows;
    }
    velocity->m_dataSourceID = 0;
}

TEST(GraphTraceCacheTest, TheWaitingTextFallsWhenATraceGrows) {
    ScriptedBrain brain;
    brain.fCollecting = true;
    CacheWorld w;
    w.graph->mWaitingForData = true;
    w.graph->mRecordStartCounts = true;
    w.Draw();
    EXPECT_TRUE(w.graph->mWaitingForData);
    EXPECT_FALSE(w.graph->mRecordStartCounts);
    EXPECT_EQ(w.graph->mStartPointCounts[w.position->GetID()], 10u);
    w.Draw();
    EXPECT_TRUE(w.graph->mWaitingForData);
    w.Append(w.time, {10.0});
    w.Append(w.position, {20.0});
    w.Draw();
    EXPECT_FALSE(w.graph->mWaitingForData);
}

// The cache keeps the data points for error bars only while the graph shows them: switched on after
// draws without them, off again, and with rows appended in between, each draw is the one a fresh
// cache makes.
TEST(GraphTraceCacheTest, ErrorBarsSwitchedOnAndOffDrawAsFromAFreshCache) {
    CacheWorld w;
    w.position->m_bUseErrorCalculations = true;
    w.position->m_bErrorConstant = true;
    w.position->m_errorValue = 1.5;
    const auto drawing = [&w](bool fresh) {
        if (fresh)
            w.graph->ResetTraceCache();
        w.world.Target()->Clear();
        w.Draw();
        return w.world.Target()->Text();
    };
    const auto bars = [&w](bool on) { return [&w, on] { w.graph->mShowTraceErrorBars = on; }; };
    const auto append = [&w] {
        const double next = static_cast<double>(w.time->GetNumRows());
        w.Append(w.time, {next, next + 1.0});
        w.Append(w.position, {2.0 * next, 2.0 * next + 2.0});
    };
    const std::pair<const char*, std::function<void()>> steps[] = {
        {"without bars", bars(false)},
        {"bars switched on", bars(true)},
        {"rows appended", append},
        {"bars switched off", bars(false)},
        {"rows appended without bars", append},
        {"bars on again", bars(true)},
    };
    std::map<std::string, std::string> drawn;
    for (const auto& [what, change] : steps) {
        change();
        drawn[what] = drawing(false);
        EXPECT_EQ(drawn[what], drawing(true)) << what;
    }
    // The bars were drawn.
    EXPECT_NE(drawn["bars switched on"], drawn["without bars"]);
}

TEST(GraphTraceCacheTest, AutomaticMarkersUseTheResourceCountOfBandsWithinReason) {
    const uint32_t index = GetStringIndexByKey(L"IDSX_NORMAL_PT_PROTECTORS_PER_GRAPH");
    const std::wstring saved = GetStringByIndex(index);
    const std::pair<const wchar_t*, int32_t> cases[] = {{L"0", 8},    {L"-3", 8},    {L"600", 8},
                                                        {L"many", 8}, {L"500", 500}, {L"12", 12}};
    for (const auto& [text, bands] : cases) {
        SetStringByIndex(index, text);
        EXPECT_EQ(GUIGraph2D::GetMarkerBandCount(), bands) << text;
    }
    SetStringByIndex(index, saved);
}

// A live run's dense trace (thinned), drawn after each of many appends: each draw converts and thins
// only the rows that arrived, the line it draws stays as long as the plot is wide, the graph asks for
// only the strip of the plot the new rows reach, and the strip's redraw draws the part of the same
// line that crosses it.
TEST(GraphTraceCacheTest, ALiveTracesDrawWorkFollowsTheNewRowsNotTheRun) {
    GraphWorld world;
    GDataSet* set = world.AddDataSet(L"Run 1", true);
    const auto reading = [](int64_t k) {
        return 20.0 + 10.0 * std::sin(k * 0.001) + (k * 7919 % 101) * 0.05;
    };
    std::vector<double> times;
    std::vector<double> values;
    for (int64_t k = 0; k < 20000; ++k) {
        times.push_back(k * 0.001);
        values.push_back(reading(k));
    }
    GColumn* time = world.AddColumn(set, L"Time", L"s", times);
    GColumn* value = world.AddColumn(set, L"Value", L"V", values);
    GUIGraphCartesian* graph = world.AddGraph();
    graph->SetXColumn(time->GetID(), true);
    graph->AddYColumn(value->GetID(), time->GetID());
    graph->SetXAxisMin(0.0, false);
    graph->SetXAxisMax(100.0, false);
    graph->SetYAxisMin(0.0, false, false);
    graph->SetYAxisMax(40.0, false, false);
    // The long line a target was given, in device pixels.
    const auto line = [](const std::shared_ptr<RecordingDrawingTarget>& target) {
        std::vector<GRealPoint> points;
        for (const SRecordedDrawing& pen : target->Pens())
            for (const SXPenShape& shape : pen.shapes)
                if (shape.kind == SXPenShape::kPolyline && shape.points.size() > 16)
                    points.insert(points.end(), shape.points.begin(), shape.points.end());
        return points;
    };
    // The graph drawn on the page, as the page draws it (its picture made once).
    GXDrawingContext page = MakeRecordingContext(world.Target(), 8.0, 6.0);
    const std::shared_ptr<RecordingDrawingTarget> pageTarget = world.Target();
    GXDrawingContext area = MakeRecordingContext(world.Target(), 8.0, 6.0);
    const std::shared_ptr<RecordingDrawingTarget> areaTarget = world.Target();
    graph->XDraw(page);
    ASSERT_TRUE(graph->GetCachedImage());
    const GRect plot = graph->GetDataAreaRect();

    int64_t rows = 20000;
    for (int round = 0; round < 30; ++round) {
        const auto first = static_cast<int32_t>(rows);
        for (int k = 0; k < 600; ++k, ++rows) {
            time->AppendValue(rows * 0.001);
            value->AppendValue(reading(rows));
        }
        for (GColumn* column : {value, time}) {
            SColumnRange range{column->GetID(), first, static_cast<int32_t>(rows - 1), true};
            graph->Message(kMsgGraphColumnNewPoints, &range);
        }
        // Only a strip of the picture is stale, just past the line's end as it was.
        ASSERT_FALSE(graph->IsCachedBitmapStale()) << round;
        const GRect strip = graph->GetStaleCachedArea();
        const double end = graph->DataPointToPagePoint(GRealPoint(rows * 0.001, 0.0), false).x;
        EXPECT_LT(strip.left, end) << round;
        EXPECT_GT(strip.right, end) << round;
        EXPECT_LT(strip.GetWidth(), plot.GetWidth() / 10.0) << round;

        // The strip's redraw: new rows alone converted and thinned, and the line drawn is the part of
        // the whole line that crosses the strip.
        const size_t converted = graph->mTraceCache.GetConversionCount();
        const size_t thinned = graph->mTraceCache.GetThinnedPointCount();
        areaTarget->Clear();
        area.SetUpdateRect(strip);
        graph->XDrawPlotData(area);
        EXPECT_EQ(graph->mTraceCache.GetConversionCount() - converted, 600u) << round;
        EXPECT_EQ(graph->mTraceCache.GetThinnedPointCount() - thinned, 600u) << round;
        // The columns the line closed are kept from strip to strip: all but the open one.
        const GXTraceCache* cache = graph->mTraceCache.FindCache(STraceIDPair{time->GetID(), value->GetID()});
        ASSERT_NE(cache, nullptr);
        const double lastX = graph->DataPointToPagePoint(GRealPoint((rows - 1) * 0.001, 0.0), false).x;
        EXPECT_EQ(cache->GetClosedColumns().column,
                  std::floor(page.ToDevice(GRect(lastX, 0.0, lastX, 0.0)).left))
            << round;
        EXPECT_GT(cache->GetClosedColumns().vertices.size(), 100u) << round;
        const std::vector<GRealPoint> part = line(areaTarget);
        pageTarget->Clear();
        graph->XDrawPlotData(page);
        EXPECT_EQ(graph->mTraceCache.GetThinnedPointCount() - thinned, 600u) << round;
        const std::vector<GRealPoint> whole = line(pageTarget);
        ASSERT_GT(part.size(), 1u) << round;
        const GRect pixels = page.ToDevice(strip);
        EXPECT_LE(part.front().x, pixels.left) << round;
        EXPECT_GE(part.back().x, std::min(pixels.right, whole.back().x)) << round;
        const auto same = [](const GRealPoint& a, const GRealPoint& b) { return a.x == b.x && a.y == b.y; };
        EXPECT_NE(std::search(whole.begin(), whole.end(), part.begin(), part.end(), same), whole.end())
            << round;
        // At most the eight vertices of each of the eight columns of a pixel, over the strip's pixels.
        EXPECT_LE(static_cast<double>(part.size()), 64.0 * (pixels.GetWidth() + 2.0)) << round;
        // The whole line is as long as the plot's narrow columns allow, whatever the run's length.
        EXPECT_LT(static_cast<double>(whole.size()), 8.0 * 8.0 * page.ToDevice(plot).GetWidth()) << round;
        graph->XDraw(page);
    }
}

} // namespace
