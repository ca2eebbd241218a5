// The trace queries of the data world: which rows count as points, the nearest point to an x value,
// points and rows inside an x range, end-point interpolation and the extents of traces.

#include "NumberTestSupport.h"
#include "TestSupport.h"

#include "core/GObjectTypes.h"
#include "core/GUtils_Numeric.h"
#include "data/GColumn.h"
#include "data/GDataSet.h"
#include "data/GDataWorld.h"
#include "data/GFunctionModel.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <vector>

namespace {

using Points = std::vector<std::pair<double, double>>;
using Rows = std::vector<int32_t>;

// Pairs have an exact == and can be printed by gtest, so a whole query result can be checked
// against a literal list. A NaN coordinate would never match, since NaN differs from itself.
Points AsPairs(const std::vector<GRealPoint>& points) {
    Points pairs;
    for (const GRealPoint& p : points)
        pairs.emplace_back(p.x, p.y);
    return pairs;
}

// Each test gets a fresh data world holding one data set. The helpers build columns and insert
// them into that set, because most queries take column IDs and look them up through the world. The
// pointers the helpers return are not owned by the test, which deletes neither the columns nor the
// set.
class TraceQueryTest : public ::testing::Test {
protected:
    // The set is given the world as its parent and is then also inserted. Only the world is held
    // by a smart pointer; fSet is a plain pointer for reaching the set and must not be used after
    // fWorld is gone.
    TraceQueryTest() : fWorld(std::make_unique<GDataWorld>(nullptr)) {
        fSet = new GDataSet(fWorld.get());
        fSet->m_setName = L"Run";
        fWorld->InsertObject(fSet);
    }

    // A column of numbers; NaN makes a blank row.
    GColumn* Numbers(const std::vector<double>& values) {
        auto* column = new GColumn(fSet);
        // The child count is read before the column is inserted, so each further column gets a new
        // number. Texts draws on the same count with another prefix.
        column->SetName(L"c" + std::to_wstring(fSet->GetChildCount()), false);
        for (double x : values) {
            // NaN is only the notation for a gap here and is never stored as a value. A cell that
            // really holds NaN has to be set with SetCell, as PointsInAnXRangeFollowTheRowRule
            // does.
            if (std::isnan(x))
                column->AppendEmptyNumber();
            else
                column->AppendValue(x);
        }
        fSet->InsertObject(column);
        return column;
    }

    GColumn* Texts(const std::vector<std::wstring>& texts) {
        auto* column = new GColumn(fSet);
        column->SetName(L"t" + std::to_wstring(fSet->GetChildCount()), false);
        for (const std::wstring& text : texts)
            column->AppendText(text);
        fSet->InsertObject(column);
        return column;
    }

    // Yields 0 to n - 1, so Range(101) ends at 100 and each value equals its row number.
    std::vector<double> Range(int n) {
        std::vector<double> values;
        for (int i = 0; i < n; ++i)
            values.push_back(i);
        return values;
    }

    std::unique_ptr<GDataWorld> fWorld;
    GDataSet* fSet;
};

TEST_F(TraceQueryTest, NearestPointBisectsAnAscendingColumn) {
    // With x equal to the row number, one expected row also gives the expected x, and y follows as
    // ten times that.
    GColumn* x = Numbers(Range(101));
    std::vector<double> ys;
    for (int i = 0; i <= 100; ++i)
        ys.push_back(10.0 * i);
    GColumn* y = Numbers(ys);
    struct Case {
        double target;
        int32_t row;
    };
    // 37.5 lies as near to 38 as to 37: the bisection meets 37 first and keeps it.
    for (Case c :
         {Case{37.4, 37}, Case{37.5, 37}, Case{37.6, 38}, Case{50.0, 50}, Case{-5.0, 0}, Case{1e6, 100}}) {
        GRealPoint point;
        int32_t row = 0;
        // Targets beyond either end still succeed and take the end row: -5 gives row 0 and 1e6
        // gives row 100, however far away they are. The last argument, 0, is the start time, which
        // does not matter for a plain number column.
        EXPECT_TRUE(fWorld->GetTracePointAtX({x->GetID(), y->GetID()}, c.target, &point, &row, 0))
            << c.target;
        EXPECT_EQ(row, c.row) << c.target;
        EXPECT_EQ(point.x, c.row) << c.target;
        EXPECT_EQ(point.y, 10.0 * c.row) << c.target;
    }

    // The outputs start at 7 to show that a failed search overwrites them, with row -1 and the
    // point (0, 0).
    GRealPoint point(7, 7);
    int32_t row = 7;
    EXPECT_FALSE(fWorld->GetTracePointAtX({x->GetID(), 99999}, 3.0, &point, &row, 0));
    EXPECT_EQ(row, -1);
    EXPECT_EQ(point.x, 0.0);
    EXPECT_EQ(point.y, 0.0);
    GColumn* empty = Numbers({});
    // An x column without rows fails as well, and both output pointers may be null.
    EXPECT_FALSE(fWorld->GetTracePointAtX({empty->GetID(), y->GetID()}, 3.0, nullptr, nullptr, 0));
}

TEST_F(TraceQueryTest, NearestPointSkipsRowsThatCannotBePlotted) {
    // Blank rows in the middle, on both sides of the target.
    GColumn* x = Numbers({0, kNaN, kNaN, 3, 4, kNaN, 6});
    // Only rows 0, 3 and 6 have both an x and a y. For 4.1 row 3 is 1.1 away and row 6 is 1.9
    // away; for 1.0 row 0 is 1 away and row 3 is 2 away.
    GColumn* y = Numbers({0, 1, 2, 3, kNaN, 5, 6});
    int32_t row = 0;
    EXPECT_TRUE(fWorld->GetTracePointAtX({x->GetID(), y->GetID()}, 4.1, nullptr, &row, 0));
    EXPECT_EQ(row, 3) << "row 4 has no y, row 5 no x";
    EXPECT_TRUE(fWorld->GetTracePointAtX({x->GetID(), y->GetID()}, 1.0, nullptr, &row, 0));
    EXPECT_EQ(row, 0);
}

TEST_F(TraceQueryTest, NearestPointScansAnUnsortedColumnUpToTheFirstHit) {
    // The x value 1 stands in rows 1 and 3, and their y values, 10 and 11, tell which one was
    // found. For 2.3 no row is an exact hit, so the scan must reach the last row, where 2.4 is 0.1
    // away while the 2 in row 2 is 0.3 away.
    GColumn* x = Numbers({3, 1, 2, 1, 2.4});
    GColumn* y = Numbers({30, 10, 20, 11, 24});
    int32_t row = 0;
    GRealPoint point;
    EXPECT_TRUE(fWorld->GetTracePointAtX({x->GetID(), y->GetID()}, 1.0, &point, &row, 0));
    EXPECT_EQ(row, 1) << "the first row within 1e-8 ends the scan";
    EXPECT_EQ(point.y, 10.0);
    EXPECT_TRUE(fWorld->GetTracePointAtX({x->GetID(), y->GetID()}, 2.3, &point, &row, 0));
    EXPECT_EQ(row, 4);
}

TEST_F(TraceQueryTest, TextColumnsCountRows) {
    // A text has no numeric x, so the row number counted from 1 takes its place, while the rows
    // reported beside the points are counted from 0.
    GColumn* x = Texts({L"a", L"", L"c"});
    GColumn* y = Numbers({10, 20, 30});
    Rows rows;
    EXPECT_EQ(AsPairs(fWorld->GetValidPoints(x->GetID(), y->GetID(), &rows, nullptr)),
              (Points{{1, 10}, {2, 20}, {3, 30}}))
        << "an empty text is a valid text cell";
    EXPECT_EQ(rows, (Rows{0, 1, 2}));

    // For the nearest point an empty text cannot be plotted: rows 0 and 2 lie equally near.
    int32_t row = 7;
    // The target 2.0 is exactly where row 1 would stand. With that row skipped, x 1 and x 3 are
    // both 1 away and the earlier row wins. The preset 7 shows that the 0 was written by the call.
    EXPECT_TRUE(fWorld->GetTracePointAtX({x->GetID(), y->GetID()}, 2.0, nullptr, &row, 0));
    EXPECT_EQ(row, 0);
}

TEST_F(TraceQueryTest, PointsFollowTheGraphsAxesAndStartTime) {
    GColumn* x = Numbers({-1, 0, 1, 10});
    GColumn* y = Numbers({5, 0, 3, 4});
    const uint32_t xID = x->GetID();
    const uint32_t yID = y->GetID();

    // Without a graph, and with a default graph, x values and y values of zero or less still count
    // as points.
    EXPECT_EQ(fWorld->GetValidPoints(xID, yID, nullptr, nullptr).size(), 4u);
    STraceGraph linear;
    EXPECT_EQ(fWorld->GetValidPoints(xID, yID, nullptr, &linear).size(), 4u);

    STraceGraph logX;
    logX.m_logXAxis = true;
    Rows rows;
    // A logarithmic x axis drops x <= 0, here rows 0 and 1. The row list keeps the original row
    // numbers of the points that remain, so entry i belongs to point i.
    EXPECT_EQ(AsPairs(fWorld->GetValidPoints(xID, yID, &rows, &logX)), (Points{{1, 3}, {10, 4}}));
    EXPECT_EQ(rows, (Rows{2, 3}));

    // A logarithmic y axis drops y <= 0 only for the columns plotted against it.
    STraceGraph logLeft;
    logLeft.m_logYAxis = true;
    // m_logYAxis governs the columns listed on the left. With y listed on the right, all four
    // points stay.
    logLeft.m_rightYColumnIDs = {yID};
    EXPECT_EQ(fWorld->GetValidPoints(xID, yID, nullptr, &logLeft).size(), 4u);
    logLeft.m_rightYColumnIDs.clear();
    logLeft.m_leftYColumnIDs = {yID};
    // Only row 1 goes, for its y of 0. Row 0 stays although its x is -1, because the x axis of
    // this graph is linear.
    EXPECT_EQ(AsPairs(fWorld->GetValidPoints(xID, yID, nullptr, &logLeft)),
              (Points{{-1, 5}, {1, 3}, {10, 4}}));

    // Clock times line up on the graph's start time.
    x->m_dataType = kColumnTimeOfDay1;
    // The shift is the column's start time minus the graph's, 1000 - 400 = 600, so the first x of
    // -1 is expected at 599.
    x->m_startCollectTime = 1000;
    STraceGraph clock;
    clock.m_xColumnStartTime = 400;
    EXPECT_EQ(fWorld->GetValidPoints(xID, yID, nullptr, &clock)[0].x, -1 + 600.0);
    EXPECT_EQ(fWorld->GetValidPoints(xID, yID, nullptr, nullptr)[0].x, -1.0) << "no graph, no shift";
    int32_t row = 0;
    GRealPoint point;
    // This query takes the graph's start time directly instead of a graph. Both the target and the
    // returned x are shifted values: row 2 holds 1 and stands at 601.
    EXPECT_TRUE(fWorld->GetTracePointAtX({xID, yID}, 601.0, &point, &row, 400));
    EXPECT_EQ(row, 2);
    EXPECT_EQ(point.x, 601.0);
    // Row 3 holds 10 and stands at 610. It is therefore inside 600 to 700 and outside 0 to 20,
    // although the unshifted 10 would fit the second range.
    EXPECT_TRUE(fWorld->IsTraceRowInXRange(x, y, 3, 600, 700, 400));
    EXPECT_FALSE(fWorld->IsTraceRowInXRange(x, y, 3, 0, 20, 400));

    // Appending from a row: the row vector holds only this call's rows.
    x->m_dataType = kColumnNumber;
    std::vector<GRealPoint> points(1);
    // Row 2 is the first row read. The new points go behind the one already in the vector, whereas
    // rows still holds {2, 3} from the logarithmic query and would end with four entries if it
    // were not emptied first.
    fWorld->AppendValidPoints(xID, yID, 2, points, &rows, nullptr);
    EXPECT_EQ(AsPairs(points), (Points{{0, 0}, {1, 3}, {10, 4}}));
    EXPECT_EQ(rows, (Rows{2, 3}));
}

TEST_F(TraceQueryTest, ExtentsOfTraces) {
    GColumn* x = Numbers({3});
    GColumn* y = Numbers({5});
    std::pair<double, double> xr;
    std::pair<double, double> yr;

    STraceGraph logX;
    logX.m_logXAxis = true;
    // A single point has an x range of no width, which a logarithmic axis cannot show, so the
    // upper end becomes ten times the lower: 3 to 30. The y range stays at 5 to 5.
    EXPECT_TRUE(fWorld->GetTracesExtents({{x->GetID(), y->GetID()}}, xr, yr, false, false, false, &logX));
    EXPECT_EQ(xr, std::make_pair(3.0, 30.0));
    EXPECT_EQ(yr, std::make_pair(5.0, 5.0));

    // Stacking: the second trace rests on the first at the same x.
    GColumn* x2 = Numbers({1, 2, 3});
    GColumn* y2 = Numbers({1, 2, 4});
    GColumn* y3 = Numbers({10, 20, 40});
    const std::vector<STraceIDPair> traces{{x2->GetID(), y2->GetID()}, {x2->GetID(), y3->GetID()}};
    // The third flag turns stacking on. At x 3 the second trace reaches 4 + 40 = 44, which is the
    // maximum, while the minimum of 1 comes from the first trace alone. Without stacking the
    // maximum is the plain 40.
    EXPECT_TRUE(fWorld->GetTracesExtents(traces, xr, yr, false, false, true, nullptr));
    EXPECT_EQ(xr, std::make_pair(1.0, 3.0));
    EXPECT_EQ(yr, std::make_pair(1.0, 44.0));
    EXPECT_TRUE(fWorld->GetTracesExtents(traces, xr, yr, false, false, false, nullptr));
    EXPECT_EQ(yr, std::make_pair(1.0, 40.0));

    // Error bars widen the ranges when asked.
    y2->m_bUseErrorCalculations = true;
    y2->m_bErrorConstant = true;
    y2->m_bErrorFixed = true;
    y2->m_errorValue = 0.5;
    // The second flag includes the error bars. A fixed error of 0.5 turns the y values 1 to 4 into
    // 0.5 to 4.5. With the flag off, the column's error settings have no effect.
    EXPECT_TRUE(fWorld->GetTracesExtents({traces[0]}, xr, yr, false, true, false, nullptr));
    EXPECT_EQ(yr, std::make_pair(0.5, 4.5));
    EXPECT_TRUE(fWorld->GetTracesExtents({traces[0]}, xr, yr, false, false, false, nullptr));
    EXPECT_EQ(yr, std::make_pair(1.0, 4.0));

    EXPECT_FALSE(fWorld->GetTracesExtents({{x->GetID(), 99999}}, xr, yr, false, false, false, nullptr));
    // When no trace can be used, the range is left inverted, with the minimum above the maximum,
    // so it cannot be mistaken for a real extent.
    EXPECT_EQ(xr, std::make_pair(1e99, -1e99));
}

TEST_F(TraceQueryTest, EndPointsAreInterpolatedOntoTheRange) {
    struct Case {
        std::vector<double> xs;
        double min;
        double max;
        Points expected;
    };
    // As y is ten times x, the interpolated ends are easy to verify: 0.5 lies halfway between (0,
    // 0) and (1, 10) and gets y 5. A minimum of -1 lies before the data, so the end point falls on
    // the first point and (0, 0) appears twice. One NaN bound selects the entire range and adds no
    // end points, which is why the maximum of 2.5 is ignored there.
    const Case cases[] = {
        {{0, 1, 2, 3}, 0.5, 2.5, {{0.5, 5}, {1, 10}, {2, 20}, {2.5, 25}}},
        {{0, 1, 2, 3}, -1, 2.5, {{0, 0}, {0, 0}, {1, 10}, {2, 20}, {2.5, 25}}},
        // Rows not in order of x are taken in order of x.
        {{3, 2, 1, 0}, 0.5, 2.5, {{0.5, 5}, {1, 10}, {2, 20}, {2.5, 25}}},
        {{0, 2, 1, 3}, 0.5, 2.5, {{0.5, 5}, {1, 10}, {2, 20}, {2.5, 25}}},
        {{3, 0, 2, 1}, kNaN, 2.5, {{0, 0}, {1, 10}, {2, 20}, {3, 30}}},
        {{0, 1, 2, 3}, kNaN, 2.5, {{0, 0}, {1, 10}, {2, 20}, {3, 30}}},
    };
    for (const Case& c : cases) {
        std::vector<double> ys;
        for (double v : c.xs)
            ys.push_back(10 * v);
        GColumn* x = Numbers(c.xs);
        GColumn* y = Numbers(ys);
        // The three points already in the vector must be gone afterwards: this query replaces the
        // contents, unlike GetValidPointsInRange, which appends.
        std::vector<GRealPoint> points(3);
        fWorld->GetValidPointsInRangeWithEndPoints(&points, x->GetID(), y->GetID(), c.min, c.max, nullptr);
        EXPECT_EQ(AsPairs(points), c.expected) << c.min << " " << c.max << " first x " << c.xs[0];
    }

    StRecordAssertions record;
    // A null output vector raises exactly one assertion, which the recorder counts.
    fWorld->GetValidPointsInRangeWithEndPoints(nullptr, 1, 2, 0, 1, nullptr);
    EXPECT_EQ(record.Count(), 1u);
}

// Which rows count and where their x stands, with and without a range.
TEST_F(TraceQueryTest, EndPointsSkipUnusableRowsReadTextXAndShiftClockTimes) {
    // Only rows 0 and 3 are complete, so the ends are interpolated across the gap on the line from
    // (0, 0) to (3, 30): 0.5 gives 5 and 2.5 gives 25.
    GColumn* gappedX = Numbers({0, kNaN, 2, 3});
    GColumn* gappedY = Numbers({0, 10, kNaN, 30});
    GColumn* struckX = Numbers({0, 1, 2, 3});
    GColumn* struckY = Numbers({0, 10, 20, 30});
    // Strikes row 1 alone. The end at 0.5 is then interpolated between (0, 0) and (2, 20). struckY
    // has no struck rows, so the clock cases can use it too; its fourth row has no x there and
    // does not count.
    struckX->StrikeThroughOrRestoreRows(1, 1, true, false);
    GColumn* texts = Texts({L"a", L"b", L"c"});
    GColumn* textY = Numbers({5, 6, 7});
    GColumn* clockX = Numbers({0, 1, 2});
    clockX->m_dataType = kColumnTimeOfDay1;
    clockX->m_startCollectTime = 1000;
    STraceGraph clock;
    clock.m_xColumnStartTime = 400;
    // A copy of the clock graph that differs only in m_cartesian. The same column then keeps its
    // own x values 0, 1, 2 instead of 600, 601, 602.
    STraceGraph bins = clock;
    bins.m_cartesian = false;
    // The y values differ within each tie to show which row an end uses. At 0.5 the line runs from
    // (0, 0) to (1, 11) and gives 5.5, where the first of the tied rows would give 5. At 2.5 it
    // runs from (2, 21) to (3, 30) and gives 25.5. Ends exactly on 1 and 2 take y 11 and 21, and
    // all the tied rows still follow as points.
    GColumn* tiedX = Numbers({0, 1, 1, 2, 2, 3});
    GColumn* tiedY = Numbers({0, 10, 11, 20, 21, 30});

    struct Case {
        const char* what;
        GColumn* x;
        GColumn* y;
        double min, max;
        const STraceGraph* graph;
        Points expected;
    };
    const Case cases[] = {
        {"blank rows", gappedX, gappedY, 0.5, 2.5, nullptr, {{0.5, 5}, {2.5, 25}}},
        {"blank rows, entire range", gappedX, gappedY, kNaN, kNaN, nullptr, {{0, 0}, {3, 30}}},
        {"struck row", struckX, struckY, kNaN, 1.5, nullptr, {{0, 0}, {2, 20}, {3, 30}}},
        {"struck row in range", struckX, struckY, 0.5, 2.5, nullptr, {{0.5, 5}, {2, 20}, {2.5, 25}}},
        {"text x counts rows", texts, textY, 1.5, 2.5, nullptr, {{1.5, 5.5}, {2, 6}, {2.5, 6.5}}},
        {"clock times shifted", clockX, struckY, 600.5, 601.5, &clock, {{600.5, 5}, {601, 10}, {601.5, 15}}},
        {"clock times, entire range", clockX, struckY, kNaN, kNaN, &clock, {{600, 0}, {601, 10}, {602, 20}}},
        {"no shift on bins", clockX, struckY, 0.5, 1.5, &bins, {{0.5, 5}, {1, 10}, {1.5, 15}}},
        // Of equal x the last row counts at either end.
        {"equal x beside the ends",
         tiedX,
         tiedY,
         0.5,
         2.5,
         nullptr,
         {{0.5, 5.5}, {1, 10}, {1, 11}, {2, 20}, {2, 21}, {2.5, 25.5}}},
        {"ends on equal x",
         tiedX,
         tiedY,
         1,
         2,
         nullptr,
         {{1, 11}, {1, 10}, {1, 11}, {2, 20}, {2, 21}, {2, 21}}},
    };
    for (const Case& c : cases) {
        std::vector<GRealPoint> points;
        fWorld->GetValidPointsInRangeWithEndPoints(&points, c.x->GetID(), c.y->GetID(), c.min, c.max,
                                                   c.graph);
        EXPECT_EQ(AsPairs(points), c.expected) << c.what;
        // Visited one by one, the same points in the same order.
        std::vector<GRealPoint> visited;
        // The visiting form takes the same arguments apart from the vector, so a change to the
        // rules of one form has to reach the other.
        fWorld->ForEachValidPointInRangeWithEndPoints(c.x->GetID(), c.y->GetID(), c.min, c.max, c.graph,
                                                      [&](const GRealPoint& p) { visited.push_back(p); });
        EXPECT_EQ(AsPairs(visited), c.expected) << c.what;
    }
}

TEST_F(TraceQueryTest, PointsAndRowsInAnXRange) {
    GColumn* x = Numbers({0, 1, 2, kNaN, 3, 4, 2.5, 1});
    GColumn* y = Numbers({0, 10, 20, 99, 30, 40, 25, 11});
    const uint32_t xID = x->GetID();
    const uint32_t yID = y->GetID();

    std::vector<GRealPoint> points(1);
    // Points come in row order, not in order of x, so 2.5 from row 6 follows 3 from row 4. The (0,
    // 0) in front was in the vector before the call.
    fWorld->GetValidPointsInRange(&points, xID, yID, 3.5, 1.5, 0);
    EXPECT_EQ(AsPairs(points), (Points{{0, 0}, {2, 20}, {3, 30}, {2.5, 25}}))
        << "appended, bounds in either order";

    struct Case {
        double a;
        double b;
        int32_t first;
        int32_t last;
    };
    // The blank row 3 neither ends nor starts a run; row 5 (x 4) ends it.
    for (Case c : {Case{1.5, 3.5, 2, 4}, Case{0, 10, 0, 7}, Case{5, 6, -1, -1}, Case{1, 1, 1, 1}}) {
        int32_t first = 9;
        int32_t last = 9;
        // The result is the first unbroken run of rows in range, not the span of all matches. For
        // 1.5 to 3.5, row 6 (x 2.5) would match but lies after the end of the run. For 1 to 1, row
        // 2 ends the run at once, so row 7 is not reached. No match gives -1 for both.
        fWorld->GetValidIndexRange(xID, yID, c.a, c.b, &first, &last, 0);
        EXPECT_EQ(first, c.first) << c.a << ".." << c.b;
        EXPECT_EQ(last, c.last) << c.a << ".." << c.b;
    }

    // Over three columns: the shortest decides and each row must be usable in all three.
    GColumn* y2 = Numbers({0, 1, kNaN, 3, 4});
    int32_t first = 0;
    int32_t last = 0;
    // y2 has five rows, so rows 5 to 7 are out of reach. Row 2 lacks y2 and row 3 lacks x, yet
    // neither breaks the run from 0 to 4.
    fWorld->GetValidIndexRange2Traces(xID, yID, y2->GetID(), 0, 10, &first, &last);
    EXPECT_EQ(first, 0);
    EXPECT_EQ(last, 4);
    Rows rows{42};
    // Unlike the index range, this lists each row separately, so the unusable rows 2 and 3 are
    // left out. Row 0 lies below 0.5, and the 42 shows that rows are appended.
    fWorld->GetValidRowsInRange2Traces(xID, yID, y2->GetID(), 0.5, 10, rows);
    EXPECT_EQ(rows, (Rows{42, 1, 4}));

    StRecordAssertions record;
    // One null output in each call, one assertion for each.
    fWorld->GetValidIndexRange(xID, yID, 0, 1, nullptr, &last, 0);
    fWorld->GetValidPointsInRange(nullptr, xID, yID, 0, 1, 0);
    EXPECT_EQ(record.Count(), 2u);
}

// The points of an x range read straight from two number columns against the rule row by row: both
// rows hold valid numbers and x lies between the bounds (every x when a bound is not finite).
TEST_F(TraceQueryTest, PointsInAnXRangeFollowTheRowRule) {
    const double kInf = std::numeric_limits<double>::infinity();
    GColumn* x = Numbers({0, 1, 2, kNaN, 3, 4, 2.5, 1, -2, 7, 5, 6, 2});
    GColumn* y = Numbers({0, 10, 20, 99, 30, 40, 25, 11, -5, 70, 50, 60});
    // Rows 4 to 9 each get one oddity of their own, in x or in y, so a mismatch points to a single
    // rule. The x column is also one row longer than y, and its last x of 2 has no partner.
    x->StrikeThroughOrRestoreRows(4, 4, true, false);
    x->SetCell(5, GCell(4.0, 7, kCellNumber)); // a status of no known kind
    x->SetCell(6, GCell(kInf, kCellValid, kCellNumber));
    y->SetCell(7, GCell(kNaN, kCellValid, kCellNumber));
    y->SetText(8, L"text");
    y->SetCell(9, GCell(70.0, kCellValid, 5)); // a kind of no known kind
    // Covers bounds that are not finite on either side, the same bounds in both orders, a range of
    // a single value, finite bounds wide enough for every finite x, and a range that no row meets.
    const struct {
        double a;
        double b;
    } cases[] = {{kNaN, kNaN}, {-kInf, 3},      {3.5, 1.5}, {1.5, 3.5},
                 {2, 2},       {1e300, -1e300}, {8, 9},     {0, kNaN}};
    for (const auto& c : cases) {
        Points want;
        for (uint32_t row = 0; row < std::min(x->GetNumRows(), y->GetNumRows()); ++row) {
            double xv = 0.0;
            double yv = 0.0;
            // The expected list is built with GetValue and IsBetween themselves. The test
            // therefore proves that the query agrees with these two, not that they are right.
            if (x->GetValue(row, xv, true) && y->GetValue(row, yv, true) && IsBetween(c.a, xv, c.b))
                want.emplace_back(xv, yv);
        }
        std::vector<GRealPoint> points;
        fWorld->GetValidPointsInRange(&points, x->GetID(), y->GetID(), c.a, c.b, 0);
        EXPECT_EQ(AsPairs(points), want) << c.a << ".." << c.b;
    }
}

TEST_F(TraceQueryTest, InvalidTracesAreRemoved) {
    GColumn* x = Numbers({1});
    GColumn* y = Numbers({2});
    auto* model = new GFunctionModel(fSet);
    fSet->InsertObject(model);
    // It has an ID of its own but is never inserted into a set, so a trace that names it must go.
    GColumn outside(nullptr); // a column the data world does not hold
    std::vector<STraceIDPair> traces{{x->GetID(), y->GetID()},    {0, y->GetID()},
                                     {0, model->GetID()},         {x->GetID(), outside.GetID()},
                                     {fSet->GetID(), y->GetID()}, {x->GetID(), model->GetID()}};
    fWorld->RemoveInvalidTraces(traces);
    // A function model may stand with or without an x column, but a y column needs one: {0, model}
    // stays and {0, y} goes. The ID of the data set does not pass as an x column. The traces that
    // remain keep their order.
    EXPECT_EQ(traces, (std::vector<STraceIDPair>{
                          {x->GetID(), y->GetID()}, {0, model->GetID()}, {x->GetID(), model->GetID()}}));
}

} // namespace
