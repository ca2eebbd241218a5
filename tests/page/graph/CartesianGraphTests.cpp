// The Cartesian graph's options record (read, applied, checked), strip-chart windows, new rows, new
// graphs, the axis title pop-ups and the options edits the page runs.
#include "graph/GraphTestSupport.h"

#include "TestSupport.h"

#include "core/GTextUtils_Resources.h"
#include "core/OSServices.h"
#include "page/graph/GUIGraphCartesian.h"

#include <gtest/gtest.h>

#include <cmath>
#include <deque>
#include <functional>
#include <limits>

namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
// Button answers handed to StScriptMessageBoxes by the validation cases. The choice matters: the
// same right axis without columns ends in code 9 for kYes and code 8 for kNo.
constexpr int kYes = -8;
constexpr int kNo = -9;

// Notes each autoscale kind and then lets the base class do the real scaling, so a test can check
// both that a rescale was asked for and the limits it produced. An empty fKinds after a change
// means that no autoscale went through this override.
class ProbeCartesian : public GUIGraphCartesian {
public:
    using GUIGraphCartesian::GUIGraphCartesian;
    void Autoscale(int32_t kind, const std::vector<GRealPoint>* points = nullptr) override {
        fKinds.push_back(kind);
        GUIGraphCartesian::Autoscale(kind, points);
    }
    // Kinds in call order. The list keeps growing for the life of the graph, so a test interested
    // in one step must clear it just before that step.
    std::vector<int32_t> fKinds;
};

// Two runs of five rows each. Time and Temperature occur in both under the same name and unit,
// Pressure only in the first and Light only in the second, so tests can tell matching by name from
// matching by ID. The graph is laid out but starts with no columns chosen; tests that need traces
// add them.
struct CartesianWorld {
    CartesianWorld() {
        run1 = world.AddDataSet(L"Run 1");
        time1 = world.AddColumn(run1, L"Time", L"s", Ramp(5));
        temp1 = world.AddColumn(run1, L"Temperature", L"C", Ramp(5, 20.0));
        pressure1 = world.AddColumn(run1, L"Pressure", L"kPa", Ramp(5, 100.0));
        run2 = world.AddDataSet(L"Run 2");
        time2 = world.AddColumn(run2, L"Time", L"s", Ramp(5));
        temp2 = world.AddColumn(run2, L"Temperature", L"C", Ramp(5, 25.0));
        light2 = world.AddColumn(run2, L"Light", L"lx", Ramp(5, 3.0));
        graph = world.Page().Add<ProbeCartesian>(GRect(0.5, 0.5, 6.5, 4.5));
        world.LayOut(graph);
    }
    // Reads the graph afresh on each call and returns a separate record, so a record held from
    // before an apply does not follow the graph's later state.
    SGUIGraphCartesianMultiDlgOptions Record() { return GetSGUIGraphCartesianMultiDlgOptions(graph); }
    GraphWorld world;
    // These pointers are set in the constructor body from what world hands out. The fixture does
    // not delete them, and they are of use only while world is alive.
    GDataSet *run1, *run2;
    GColumn *time1, *temp1, *pressure1, *time2, *temp2, *light2;
    ProbeCartesian* graph = nullptr;
};

// The data sets already exist here, yet the X column name and the left column list are empty:
// adding a graph to the page does not plot anything by itself. UserCreated, tested further down,
// is what picks columns.
TEST(CartesianGraphTest, ANewGraphHasTheDefaultRecord) {
    CartesianWorld w;
    const SGUIGraphCartesianMultiDlgOptions r = w.Record();
    EXPECT_TRUE(r.m_TraceErrorBars);
    EXPECT_FALSE(r.m_PointProtectors);
    EXPECT_EQ(r.m_MajorTickStyle, 1);
    EXPECT_TRUE(AreColorsEqual(r.m_MajorTickColor, GetStandardColor(43)));
    EXPECT_EQ(r.m_XAxis.m_Autoscale, 3);
    EXPECT_EQ(r.m_YAxis.m_Autoscale, 3);
    EXPECT_TRUE(r.m_XAxis.m_XColumn.empty());
    EXPECT_TRUE(r.m_YAxis.m_ColumnIDs.empty());
    EXPECT_FALSE(w.graph->mShowPoints);
}

// What one graph's record says, applied to another graph, reads back the same.
TEST(CartesianGraphTest, ARecordReadFromAGraphAppliesToAnother) {
    CartesianWorld w;
    // Starting from the graph's own record keeps the fields that are not edited below at values
    // the graph itself reported.
    SGUIGraphCartesianMultiDlgOptions r = w.Record();
    r.m_TraceErrorBars = false;
    r.m_ConnectLines = false;
    r.m_BarGraph = true;
    r.m_Legend = false;
    // The markup characters are there to show that the title passes through the record unchanged,
    // neither escaped nor cut.
    r.m_Title = L"Heating <&>";
    r.m_MinorTickStyle = 2;
    r.m_AddNewData = true;
    // The X column is given by name and unit, not by ID. Both runs have a "Time (s)", and the
    // check on GetXColumnID below expects the one from the first run.
    r.m_XAxis.m_XColumn = L"Time (s)";
    // Mode 2 goes with limits set by hand, so the minimum and maximum that follow must read back
    // exactly as written instead of being fitted to the data.
    r.m_XAxis.m_Autoscale = 2;
    r.m_XAxis.m_Min = -1.5;
    r.m_XAxis.m_Max = 7.25;
    r.m_XAxis.m_LabelAngle = 45.0;
    // The record holds column IDs as int32_t while GetID is compared with unsigned values
    // elsewhere, hence the cast.
    r.m_YAxis.m_ColumnIDs = {static_cast<int32_t>(w.temp1->GetID())};
    r.m_YAxis.m_Autoscale = 2;
    r.m_YAxis.m_Min = 10.0;
    r.m_YAxis.m_Max = 40.0;
    r.m_YAxis.m_Label = L"T";
    r.m_RightYAxis.m_RightAxis = true;
    r.m_RightYAxis.m_ColumnIDs = {static_cast<int32_t>(w.pressure1->GetID())};
    r.m_RightYAxis.m_Autoscale = 2;
    r.m_RightYAxis.m_Min = 90.0;
    r.m_RightYAxis.m_Max = 110.0;
    r.m_RightYAxis.m_Label = L"p";
    SetSGUIGraphCartesianMultiDlgOptions(w.graph, r);

    const SGUIGraphCartesianMultiDlgOptions back = w.Record();
    EXPECT_EQ(w.graph->GetXColumnID(), w.time1->GetID());
    EXPECT_FALSE(back.m_TraceErrorBars);
    EXPECT_FALSE(back.m_ConnectLines);
    EXPECT_TRUE(back.m_BarGraph);
    EXPECT_EQ(back.m_Title, r.m_Title);
    EXPECT_EQ(back.m_MinorTickStyle, 2);
    EXPECT_TRUE(back.m_AddNewData);
    EXPECT_EQ(back.m_XAxis.m_XColumn, L"Time (s)");
    EXPECT_EQ(back.m_XAxis.m_Autoscale, 2);
    EXPECT_DOUBLE_EQ(back.m_XAxis.m_Min, -1.5);
    EXPECT_DOUBLE_EQ(back.m_XAxis.m_Max, 7.25);
    EXPECT_DOUBLE_EQ(back.m_XAxis.m_LabelAngle, 45.0);
    EXPECT_EQ(back.m_YAxis.m_ColumnIDs, r.m_YAxis.m_ColumnIDs);
    EXPECT_DOUBLE_EQ(back.m_YAxis.m_Min, 10.0);
    EXPECT_DOUBLE_EQ(back.m_YAxis.m_Max, 40.0);
    EXPECT_EQ(back.m_YAxis.m_Label, L"T");
    // The test does not write any units. C is the unit of temp1, so the value read back comes from
    // the column now on the left axis, even though the label was replaced by T.
    EXPECT_EQ(back.m_YAxis.m_Units, L"C");
    EXPECT_TRUE(back.m_RightYAxis.m_RightAxis);
    EXPECT_EQ(back.m_RightYAxis.m_ColumnIDs, r.m_RightYAxis.m_ColumnIDs);
    EXPECT_DOUBLE_EQ(back.m_RightYAxis.m_Max, 110.0);
    EXPECT_EQ(back.m_RightYAxis.m_Label, L"p");

    // The second graph sits below the first on the same page, so the column IDs and the X column
    // name in the record still refer to existing columns.
    ProbeCartesian* second = w.world.Page().Add<ProbeCartesian>(GRect(0.5, 4.6, 6.5, 5.9));
    // The record applied is the one read back from the first graph, not the hand-edited one, which
    // makes this a full read, apply and read cycle.
    SetSGUIGraphCartesianMultiDlgOptions(second, back);
    const SGUIGraphCartesianMultiDlgOptions again = GetSGUIGraphCartesianMultiDlgOptions(second);
    EXPECT_EQ(again.m_YAxis.m_ColumnIDs, back.m_YAxis.m_ColumnIDs);
    EXPECT_EQ(again.m_RightYAxis.m_ColumnIDs, back.m_RightYAxis.m_ColumnIDs);
    EXPECT_DOUBLE_EQ(again.m_XAxis.m_Max, 7.25);
    EXPECT_EQ(again.m_Title, r.m_Title);
}

TEST(CartesianGraphTest, SwitchesThatFollowOthers) {
    CartesianWorld w;
    SGUIGraphCartesianMultiDlgOptions r = w.Record();
    r.m_Interpolate = true;
    // Examine is switched off in the same record that switches interpolation on. Interpolation
    // wins, so mShowPoints ends up true.
    r.m_Examine = false;
    SetSGUIGraphCartesianMultiDlgOptions(w.graph, r);
    EXPECT_TRUE(w.graph->mInterpolate);
    EXPECT_TRUE(w.graph->mShowPoints) << "interpolation examines";
    // The record has to be read again: the old one still carries m_Examine as false, and applying
    // it without interpolation would ask for the points to be hidden.
    r = w.Record();
    r.m_Interpolate = false;
    SetSGUIGraphCartesianMultiDlgOptions(w.graph, r);
    EXPECT_TRUE(w.graph->mShowPoints) << "turning it off leaves examine";

    r = w.Record();
    // The record leaves the base error bars undefined and turns on a logarithmic X axis. The
    // expected result is that the base bars go off while the trace error bars stay on.
    r.m_BaseErrorBarsDefined = false;
    r.m_XAxis.m_Log = true;
    // The limits must be above zero for a log axis; the validation cases below refuse a log
    // minimum of 0 with code 1.
    r.m_XAxis.m_Min = 1.0;
    r.m_XAxis.m_Max = 1000.0;
    // Checked first because the expectation after the apply would prove nothing if the base error
    // bars were already off.
    ASSERT_TRUE(w.graph->mShowBaseErrorBars);
    SetSGUIGraphCartesianMultiDlgOptions(w.graph, r);
    EXPECT_FALSE(w.graph->mShowBaseErrorBars);
    EXPECT_TRUE(w.graph->mShowTraceErrorBars);
}

TEST(CartesianGraphTest, StripChartWindowsAndEqualLimits) {
    struct Case {
        const char* name;
        bool log;
        // The window ends at max and reaches back by width. On a linear axis 30 and 10 give 20 to
        // 30. With max 5 and width 10 the start would be -5, so the window becomes 0 to 10. On a
        // log axis the width counts decades: 1000 and 2 give 1000 / 10^2 = 10 up to 1000.
        double max, width;
        double expectMin, expectMax;
    };
    for (const Case& c :
         {Case{"linear", false, 30.0, 10.0, 20.0, 30.0}, Case{"short", false, 5.0, 10.0, 0.0, 10.0},
          Case{"log", true, 1000.0, 2.0, 10.0, 1000.0}}) {
        SCOPED_TRACE(c.name);
        CartesianWorld w;
        // Mode 4 is the strip chart. It is set before the record is read, so the record already
        // describes a strip chart when the new width is applied.
        w.graph->SetAutoscaleMode(4);
        w.graph->SetXLog(c.log);
        w.graph->SetXAxisMax(c.max, false);
        SGUIGraphCartesianMultiDlgOptions r = w.Record();
        r.m_XAxis.m_StripWidth = c.width;
        r.m_XAxis.m_Max = 12345.0; // not applied to a strip chart
        SetSGUIGraphCartesianMultiDlgOptions(w.graph, r);
        EXPECT_DOUBLE_EQ(w.graph->mXAxis.m_Min, c.expectMin);
        EXPECT_DOUBLE_EQ(w.graph->mXAxis.m_Max, c.expectMax);
    }
    // Applying a record whose minimum equals its maximum does not leave an axis of zero length.
    // The limits fall back to 0 to 100 on a linear axis and 1 to 1000000 on a log axis, for X,
    // left and right alike.
    for (bool log : {false, true}) {
        SCOPED_TRACE(log ? "equal log limits" : "equal linear limits");
        CartesianWorld w;
        SGUIGraphCartesianMultiDlgOptions r = w.Record();
        r.m_XAxis.m_Log = r.m_YAxis.m_Log = r.m_RightYAxis.m_Log = log;
        r.m_XAxis.m_Min = r.m_XAxis.m_Max = 5.0;
        r.m_YAxis.m_Min = r.m_YAxis.m_Max = 5.0;
        r.m_RightYAxis.m_Min = r.m_RightYAxis.m_Max = 5.0;
        SetSGUIGraphCartesianMultiDlgOptions(w.graph, r);
        const double min = log ? 1.0 : 0.0;
        const double max = log ? 1000000.0 : 100.0;
        for (const GAxis* axis : {&w.graph->mXAxis, &w.graph->mYAxis, &w.graph->mRightYAxis}) {
            EXPECT_DOUBLE_EQ(axis->m_Min, min);
            EXPECT_DOUBLE_EQ(axis->m_Max, max);
        }
    }
}

// Each case starts from a record that would be accepted, changes it, and compares both the
// returned code and the last message shown. The code alone is not enough: 11 stands for two
// different log problems, and 8 is returned for a left axis without columns as well as for a right
// axis without columns answered with No.
TEST(CartesianGraphTest, ValidationCodesWithTheirMessages) {
    using Edit = std::function<void(SGUIGraphCartesianMultiDlgOptions&)>;
    struct Case {
        const char* name;
        Edit edit;
        // Filled only where the case scripts a choice between Yes and No.
        std::deque<int> answers; // the box's responses
        int32_t code;
        // Resource key of the expected message; null means that no box may appear.
        const wchar_t* key;
    };
    // Makes a valid record with two Y axes, column 3 on the left and column 7 on the right. The
    // IDs are plain numbers: this test creates no graph or columns for them to refer to.
    const auto right = [](SGUIGraphCartesianMultiDlgOptions& r) {
        r.m_RightYAxis.m_RightAxis = true;
        r.m_RightYAxis.m_ColumnIDs = {7};
        r.m_YAxis.m_ColumnIDs = {3};
    };
    const Case cases[] = {
        {"accepted", [&](auto& r) { right(r); }, {}, 0, nullptr},
        {"X equal limits",
         [](auto& r) { r.m_XAxis.m_Autoscale = 2, r.m_XAxis.m_Min = r.m_XAxis.m_Max = 4; },
         {},
         1,
         L"IDSX_BAD_AXISMINMAX"},
        {"X bad minimum", [](auto& r) { r.m_XAxis.m_Min = kNaN; }, {}, 3, L"IDSX_BAD_AXISMIN"},
        {"X bad maximum", [](auto& r) { r.m_XAxis.m_Max = INFINITY; }, {}, 4, L"IDSX_BAD_AXISMAX"},
        {"X no column, No",
         [](auto& r) { r.m_XAxis.m_XColumn.clear(); },
         {kNo},
         7,
         L"IDSX_NO_XAXIS_TO_DISPLAY"},
        {"X log not allowed",
         [](auto& r) { r.m_XAxis.m_Log = true, r.m_XAxis.m_LogAllowed = false; },
         {},
         11,
         L"IDSX_BAD_LOGAXISCOLUMN"},
        {"X log with mode 1",
         [](auto& r) { r.m_XAxis.m_Log = true, r.m_XAxis.m_Autoscale = 1; },
         {},
         11,
         L"IDSX_BAD_LOG_AUTOSCALE"},
        {"X log at zero",
         [](auto& r) { r.m_XAxis.m_Log = true, r.m_XAxis.m_Min = 0; },
         {},
         1,
         L"IDSX_BAD_LOGAXISMINMAX"},
        {"X strip width",
         [](auto& r) { r.m_XAxis.m_Autoscale = 4, r.m_XAxis.m_StripWidth = kNaN; },
         {},
         12,
         L"IDSX_BAD_STRIPCHART_WIDTH"},
        {"left equal limits",
         [](auto& r) { r.m_YAxis.m_Autoscale = 2, r.m_YAxis.m_Min = r.m_YAxis.m_Max = 1; },
         {},
         2,
         L"IDSX_BAD_AXISMINMAX"},
        {"left bad minimum", [](auto& r) { r.m_YAxis.m_Min = -INFINITY; }, {}, 5, L"IDSX_BAD_AXISMIN"},
        {"left bad maximum", [](auto& r) { r.m_YAxis.m_Max = kNaN; }, {}, 6, L"IDSX_BAD_AXISMAX"},
        {"left no columns, No",
         [](auto& r) { r.m_YAxis.m_ColumnIDs.clear(); },
         {kNo},
         8,
         L"IDSX_NO_YAXIS_TO_DISPLAY"},
        {"right no columns, Yes",
         [&](auto& r) {
             right(r);
             // Must follow the call to right, which fills this list; in the other order the record
             // would be valid again.
             r.m_RightYAxis.m_ColumnIDs.clear();
         },
         {kYes},
         9,
         L"IDSX_ATLEAST_ONE_TRACE_TO_DISPLAY"},
        {"right no columns, No",
         [&](auto& r) {
             // The same record as in the case before. Only the answer differs, and it turns the
             // result from 9 into 8.
             right(r);
             r.m_RightYAxis.m_ColumnIDs.clear();
         },
         {kNo},
         8,
         L"IDSX_ATLEAST_ONE_TRACE_TO_DISPLAY"},
        {"right column on both axes",
         [&](auto& r) {
             right(r);
             // Column 3 is already on the left axis, so a single shared ID is enough for code 10
             // although 7 is on the right axis only.
             r.m_RightYAxis.m_ColumnIDs = {3, 7};
         },
         {},
         10,
         L"IDSX_SAME_TRACES"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SGUIGraphCartesianMultiDlgOptions r = GetDefaultSGUIGraphCartesianMultiDlgOptions();
        // The X column and one left column are filled in first. Otherwise the checks for empty
        // columns could answer in place of the rule a case is about.
        r.m_XAxis.m_XColumn = L"Time (s)";
        r.m_YAxis.m_ColumnIDs = {3};
        c.edit(r);
        // Created before the validation so that its boxes are answered by the script, and made
        // anew for each case so that requests and unused answers do not carry over.
        StScriptMessageBoxes boxes(c.answers);
        EXPECT_EQ(ValidateSGUIGraphCartesianMultiDlgOptions(r), c.code);
        if (c.key == nullptr) {
            EXPECT_TRUE(boxes.Requests().empty());
            continue;
        }
        // This has to stop the test, since calling back on an empty list is undefined.
        ASSERT_FALSE(boxes.Requests().empty());
        EXPECT_EQ(boxes.Requests().back().message, GetStringByKey(c.key));
    }
}

// New rows that stay inside the axes only redraw; a value outside them autoscales.
TEST(CartesianGraphTest, NewRowsOutsideTheLimitsAutoscale) {
    CartesianWorld w;
    w.graph->SetXColumn(w.time1->GetID(), true);
    w.graph->AddYColumn(w.temp1->GetID(), w.time1->GetID());
    // The values are X from 0 to 10, then Y from 0 to 50; the appended points below are chosen
    // against these four numbers.
    w.graph->SetAxisLimits(SGraphLimits{0.0, 10.0, 0.0, 50.0, 0.0, 1.0});
    // With the waiting flags cleared, the next row counts as a later value. A graph still waiting
    // for its first data may rescale to a value that already fits.
    w.graph->mXAwaitingFirstData = w.graph->mYAwaitingFirstData = false;
    // Adds one row to both columns, reports it, and returns the autoscale kinds that this report
    // alone caused.
    const auto append = [&](double x, double y) {
        w.time1->AppendValue(x);
        w.temp1->AppendValue(y);
        const int32_t row = static_cast<int32_t>(w.temp1->GetNumRows()) - 1;
        // Cleared after the values are appended and right before the report, so nothing from
        // earlier steps is returned.
        w.graph->fKinds.clear();
        // First and last row are the same index, because exactly one row was added. X was appended
        // before Y, so the row is complete when the graph looks at it.
        SColumnRange range{w.temp1->GetID(), row, row, true};
        w.graph->ColumnRowsChanged(&range);
        return w.graph->fKinds;
    };
    EXPECT_TRUE(append(6.0, 30.0).empty());
    // 7 lies within 0 to 10 but 80 is above 50, so one axis out of range is enough for a single
    // autoscale of kind 5.
    EXPECT_EQ(append(7.0, 80.0), std::vector<int32_t>{5});
    w.graph->mXAutoscaleMode = 3;
    w.graph->mYAutoscaleMode = 2;
    // The previous step autoscaled, so the limits are put back to make 8 fall inside X and 90
    // outside Y. Y is now in mode 2 and therefore does not react.
    w.graph->SetAxisLimits(SGraphLimits{0.0, 10.0, 0.0, 50.0, 0.0, 1.0});
    EXPECT_TRUE(append(8.0, 90.0).empty()) << "manual Y ignores the value";
    // Row -1 at both ends names no row whose value could be compared with the limits. With both
    // axes in mode 3 the graph then autoscales to be sure.
    SColumnRange unknown{w.temp1->GetID(), -1, -1, true};
    w.graph->mYAutoscaleMode = 3;
    w.graph->fKinds.clear();
    w.graph->ColumnRowsChanged(&unknown);
    EXPECT_EQ(w.graph->fKinds, std::vector<int32_t>{5});
}

// A growing graph that had no data (0 to 100) and autoscales on its first data fits that data: a
// sine about 0.3 with amplitude 2.5 over 0 to 1.9 s fills the plot rather than its corner; later
// values grow the axes below as above. Without the first-data flags the axes grow from 0 to 100.
TEST(CartesianGraphTest, AGraphWaitingForItsFirstDataScalesToIt) {
    const struct {
        const char* what;
        bool onFirstData;
        // The sine runs from 0.3 - 2.5 = -2.2 to 0.3 + 2.5 = 2.8, and its axis is rounded out to
        // -3 and 3. With the flags off, the starting 0 to 100 is only widened, so just the lower Y
        // limit moves, to -3.
        SGraphLimits first; // after the sine
        SGraphLimits grown; // after a point at (2.5, -6) and one at (3, 8)
    } cases[] = {
        {"first-data flags on", true, {0.0, 1.9, -3.0, 3.0, 0.0, 1.0}, {0.0, 3.0, -7.0, 8.0, 0.0, 1.0}},
        {"flags off", false, {0.0, 100.0, -3.0, 100.0, 0.0, 1.0}, {0.0, 100.0, -7.0, 100.0, 0.0, 1.0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        GraphWorld world;
        GDataSet* run = world.AddDataSet(L"Run 1");
        // Both columns start empty, so the sine appended later really is the first data.
        GColumn* time = world.AddColumn(run, L"Time", L"s", {});
        GColumn* sine = world.AddColumn(run, L"Sine", L"V", {});
        auto* graph = world.Page().Add<GUIGraphCartesian>(GRect(0.5, 0.5, 6.5, 4.5));
        world.LayOut(graph);
        graph->SetXColumn(time->GetID(), true);
        graph->AddYColumn(sine->GetID(), time->GetID());
        graph->mXAutoscaleMode = graph->mYAutoscaleMode = 3;
        graph->mXAutoscaleOnFirstData = graph->mYAutoscaleOnFirstData = c.onFirstData;
        // The state of a graph before any data: limits 0 to 100 and an autoscale that finds no
        // values. This must come before the first append.
        graph->SetAxisLimits(SGraphLimits{0.0, 100.0, 0.0, 100.0, 0.0, 1.0});
        graph->Autoscale(5);
        // Adds a whole block of points and reports it once, as one range of rows, so the graph
        // scales to the block and not point by point.
        const auto append = [&](const std::vector<std::pair<double, double>>& points) {
            // The row count before appending is the index of the first new row; taken after the
            // loop it would point past the end of the block.
            const int32_t first = static_cast<int32_t>(sine->GetNumRows());
            for (const auto& [x, y] : points) {
                time->AppendValue(x);
                sine->AppendValue(y);
            }
            SColumnRange range{sine->GetID(), first, static_cast<int32_t>(sine->GetNumRows()) - 1, true};
            graph->ColumnRowsChanged(&range);
        };
        std::vector<std::pair<double, double>> wave;
        // 191 points at steps of 0.01 s end at 1.9 s. The sine has a period of 1 s, so the peak at
        // 0.25 s and the trough at 0.75 s are both included.
        for (int32_t i = 0; i <= 190; ++i)
            wave.emplace_back(i * 0.01, 0.3 + 2.5 * std::sin(2.0 * M_PI * i * 0.01));
        append(wave);
        const auto expectLimits = [&](const SGraphLimits& want) {
            const SGraphLimits got = graph->GetAxisLimits();
            // Compared with a tolerance because i * 0.01 need not be exactly 1.9 in floating
            // point.
            EXPECT_NEAR(got.m_XMin, want.m_XMin, 1e-9);
            EXPECT_NEAR(got.m_XMax, want.m_XMax, 1e-9);
            EXPECT_NEAR(got.m_YMin, want.m_YMin, 1e-9);
            EXPECT_NEAR(got.m_YMax, want.m_YMax, 1e-9);
        };
        expectLimits(c.first);
        // The two points are reported separately, so the axes grow twice: -6 takes the lower Y
        // limit to -7 and X to 2.5, then 8 takes the upper limit to 8 and X to 3.
        append({{2.5, -6.0}});
        append({{3.0, 8.0}});
        expectLimits(c.grown);
    }
}

// Insert > Graph on a data set without data: the graph waits for its first values and fits its axes
// to them (a sine about 0.3 is not drawn in the corner of 0 to 100). One made where there is data
// fits that data, and keeps growing its axes as before.
TEST(CartesianGraphTest, AGraphInsertedWithoutDataScalesToItsFirstData) {
    const struct {
        const char* what;
        bool hasData;
        bool onFirstData;
        // With the rows 0 and 5 already there, the graph starts from 0 to 5 on both axes. The
        // sine's low of -2.2 moves only the lower Y limit, to -3; its high of 2.8 and the times up
        // to 1.9 already fit.
        SGraphLimits fitted; // after a sine about 0.3 over 0 to 1.9 s
    } cases[] = {
        {"an empty data set", false, true, {0.0, 1.9, -3.0, 3.0, 0.0, 1.0}},
        {"a data set with data", true, false, {0.0, 5.0, -3.0, 5.0, 0.0, 1.0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        GraphWorld world;
        GDataSet* run = world.AddDataSet(L"Run 1");
        const std::vector<double> start = c.hasData ? std::vector<double>{0.0, 5.0} : std::vector<double>{};
        GColumn* time = world.AddColumn(run, L"Time", L"s", start);
        GColumn* sine = world.AddColumn(run, L"Sine", L"V", start);
        world.Page().Page()->OnInsertCommand(197, nullptr);
        // The inserted graph is taken from the end of the page's object list. A different kind of
        // object there gives null, which the next check catches.
        auto* graph = dynamic_cast<GUIGraphCartesian*>(world.Page().Page()->GetUIObjectList().back());
        ASSERT_NE(graph, nullptr);
        world.LayOut(graph); // as its first draw does
        // The test does not choose a column; the insert command itself has put Sine on the graph.
        EXPECT_TRUE(graph->IsColumnPlotted(sine->GetID()));
        EXPECT_EQ(graph->mXAutoscaleMode, 3);
        EXPECT_EQ(graph->mYAutoscaleMode, 3);
        // The first-data flags depend on whether the data set had values at the moment of
        // insertion, and the three axes get the same setting.
        EXPECT_EQ(graph->mXAutoscaleOnFirstData, c.onFirstData);
        EXPECT_EQ(graph->mYAutoscaleOnFirstData, c.onFirstData);
        EXPECT_EQ(graph->mRightYAutoscaleOnFirstData, c.onFirstData);
        // 0 for the empty data set and 2 for the one with data, so the range reported below covers
        // the sine alone.
        const int32_t first = static_cast<int32_t>(sine->GetNumRows());
        for (int32_t i = 0; i <= 190; ++i) {
            time->AppendValue(i * 0.01);
            sine->AppendValue(0.3 + 2.5 * std::sin(2.0 * M_PI * i * 0.01));
        }
        SColumnRange range{sine->GetID(), first, static_cast<int32_t>(sine->GetNumRows()) - 1, true};
        graph->ColumnRowsChanged(&range);
        const SGraphLimits got = graph->GetAxisLimits();
        EXPECT_NEAR(got.m_XMin, c.fitted.m_XMin, 1e-9);
        EXPECT_NEAR(got.m_XMax, c.fitted.m_XMax, 1e-9);
        EXPECT_NEAR(got.m_YMin, c.fitted.m_YMin, 1e-9);
        EXPECT_NEAR(got.m_YMax, c.fitted.m_YMax, 1e-9);
    }
}

TEST(CartesianGraphTest, ANewGraphTakesTheLastGraphsSettingsButIsNoStripChart) {
    CartesianWorld w;
    w.graph->SetXColumn(w.time1->GetID(), true);
    w.graph->AddYColumn(w.temp1->GetID(), w.time1->GetID());
    w.graph->SetAutoscaleMode(4);
    w.graph->mTitle = L"Last";
    w.graph->mYLabel = L"Kept";
    w.graph->mMinorTickStyle = 2;
    auto* next = w.world.Page().Add<GUIGraphCartesian>(GRect(0.5, 4.6, 6.5, 5.9));
    // Labels and tick style are carried over. The title, the traces and the X column are not, and
    // the strip-chart mode 4 turns into mode 3.
    next->CopyFromMostRecentlyCreated(w.graph);
    EXPECT_EQ(next->mXAutoscaleMode, 3);
    EXPECT_TRUE(next->mTitle.empty());
    EXPECT_EQ(next->mYLabel, L"Kept");
    EXPECT_EQ(next->mMinorTickStyle, 2);
    EXPECT_TRUE(next->mTracePairs.empty());
    EXPECT_EQ(next->GetXColumnID(), 0u);

    // Has to exist before the call with null, which is expected to raise exactly one assertion and
    // to return normally.
    StRecordAssertions assertions;
    next->CopyFromMostRecentlyCreated(nullptr);
    EXPECT_EQ(assertions.Count(), 1u);
}

TEST(CartesianGraphTest, AUserMadeGraphPlotsTheLastColumnOfTheFirstDataSet) {
    CartesianWorld w;
    w.graph->UserCreated();
    EXPECT_TRUE(w.graph->IsColumnPlotted(w.pressure1->GetID()));
    EXPECT_EQ(w.graph->GetXColumnID(), w.time1->GetID());
    // Nothing cleared the list beforehand, so this also shows that the fixture's layout did not
    // autoscale through the override.
    EXPECT_EQ(w.graph->fKinds, std::vector<int32_t>{0});
}

// Temperature of two runs against Time: listed once, then "All", the X column and "More"; each
// choice is one undo step, and choosing Temperature plots it from both runs.
TEST(CartesianGraphTest, TheLeftAxisPopUpListsEachNameOnce) {
    CartesianWorld w;
    w.graph->SetXColumn(w.time1->GetID(), true);
    w.graph->AddYColumn(w.temp1->GetID(), w.time1->GetID());
    w.graph->AddYColumn(w.temp2->GetID(), w.time2->GetID());
    const std::vector<std::wstring> list = GetPopupColumnNames(w.graph, 1);
    // Two Temperature columns give one entry. The second argument picks the axis: 1 is the left
    // axis here, and 0 below is the X axis, whose list has no All entry.
    const std::vector<std::wstring> expected = {L"Temperature", L"Pressure",
                                                L"Light",       GetStringByKey(L"IDSX_ALL"),
                                                L"Time",        GetStringByKey(L"IDSX_MORE")};
    EXPECT_EQ(list, expected);
    EXPECT_EQ(GetPopupColumnNames(w.graph, 0).back(), GetStringByKey(L"IDSX_MORE"));
    EXPECT_EQ(GetPopupColumnNames(w.graph, 0).size(), 5u) << "Time, Temperature, Pressure, Light, More";

    // Held by reference, so the sizes checked below follow the steps as they are recorded.
    auto& undo = w.world.Page().Host().fUndoSteps;
    DoPopupColumnSelection(w.graph, list, 1, 1); // Pressure alone
    EXPECT_EQ(w.graph->GetYColumnIDs(false), std::vector<uint32_t>{w.pressure1->GetID()});
    EXPECT_EQ(undo.size(), 1u);
    // The list is fetched again because an index has meaning only in the list it was taken from,
    // and the plotted columns have just changed.
    const std::vector<std::wstring> again = GetPopupColumnNames(w.graph, 1);
    DoPopupColumnSelection(w.graph, again, 0, 1); // Temperature
    const std::vector<uint32_t> plotted = w.graph->GetYColumnIDs(false);
    // Only temp1 is expected here. The choice is made while pressure1 from the first run is the
    // sole column on the axis, and temp2 does not come back with it.
    EXPECT_EQ(plotted, (std::vector<uint32_t>{w.temp1->GetID()}));
    EXPECT_EQ(undo.size(), 2u);
    EXPECT_EQ(undo.back().first, L"IDSX_ONGRAPHCARTESIANOPTIONS");

    // "More" opens the axis dialog; OK records a second step.
    StScriptDialogs dialogs;
    const std::vector<std::wstring> third = GetPopupColumnNames(w.graph, 1);
    // More is the last entry of the list, whatever its length.
    DoPopupColumnSelection(w.graph, third, static_cast<int32_t>(third.size()) - 1, 1);
    EXPECT_EQ(dialogs.Names(), std::vector<std::string>{"OSYOptionsDialog"});
    EXPECT_EQ(undo.size(), 4u);
}

TEST(CartesianGraphTest, AllPutsEveryListedNameOnTheAxis) {
    CartesianWorld w;
    w.graph->SetXColumn(w.time1->GetID(), true);
    w.graph->AddYColumn(w.temp1->GetID(), w.time1->GetID());
    w.graph->AddYColumn(w.temp2->GetID(), w.time2->GetID());
    const std::vector<std::wstring> list = GetPopupColumnNames(w.graph, 1);
    // Index 3 is All, after Temperature, Pressure and Light.
    DoPopupColumnSelection(w.graph, list, 3, 1);
    const std::vector<uint32_t> ids = w.graph->GetYColumnIDs(false);
    for (GColumn* column : {w.temp1, w.temp2, w.pressure1, w.light2})
        EXPECT_TRUE(w.graph->IsColumnPlotted(column->GetID())) << column->GetName();
    // The exact count shows that Time, which is listed after All, was not added and that no column
    // was plotted twice.
    EXPECT_EQ(ids.size(), 4u);
}

// Two graphs plotting different columns: the dialog starts from no columns with the entry
// undetermined, and OK leaves each graph's columns.
TEST(CartesianGraphTest, EditingTwoGraphsKeepsTheirOwnColumns) {
    CartesianWorld w;
    w.graph->SetXColumn(w.time1->GetID(), true);
    w.graph->AddYColumn(w.temp1->GetID(), w.time1->GetID());
    auto* second = w.world.Page().Add<GUIGraphCartesian>(GRect(0.5, 4.6, 6.5, 5.9));
    second->SetXColumn(w.time2->GetID(), true);
    second->AddYColumn(w.light2->GetID(), w.time2->GetID());
    second->mTitle = L"Second";
    SGUIGraphCartesianMultiDlgOptions seen;
    // Plays the user: keeps a copy of the record as the dialog received it, then edits the
    // original through the pointer and confirms with true. The same script also answers the axis
    // dialogs further down, so they must pass the same record type or any_cast throws.
    StScriptDialogs dialogs([&](const std::string&, std::any record) {
        auto* r = std::any_cast<SGUIGraphCartesianMultiDlgOptions*>(record);
        seen = *r;
        r->m_BarGraph = true;
        return true;
    });
    EXPECT_TRUE(w.world.Page().Page()->EditGraphCartesianOptions({w.graph, second}));
    EXPECT_FALSE(seen.m_YAxis.m_ColumnsDefined);
    EXPECT_TRUE(seen.m_YAxis.m_ColumnIDs.empty());
    // The titles are empty and "Second". As they differ, the entry is undefined, and confirming
    // the dialog leaves both as they were.
    EXPECT_FALSE(seen.m_TitleDefined);
    EXPECT_EQ(w.graph->GetYColumnIDs(false), std::vector<uint32_t>{w.temp1->GetID()});
    EXPECT_EQ(second->GetYColumnIDs(false), std::vector<uint32_t>{w.light2->GetID()});
    EXPECT_EQ(second->mTitle, L"Second");
    EXPECT_TRUE(w.graph->mBarGraph);
    EXPECT_TRUE(second->mBarGraph);
    // One confirmed dialog is one undo step, even though two graphs changed.
    EXPECT_EQ(w.world.Page().Host().fUndoSteps.size(), 1u);

    // The axis edits never touch a second graph.
    EXPECT_TRUE(w.world.Page().Page()->EditGraphXAxisOptions({w.graph, second}));
    EXPECT_TRUE(w.world.Page().Page()->EditGraphYAxisOptions({w.graph, second}, true));
    EXPECT_EQ(dialogs.Names().back(), "OSDoubleYOptionsDialog");
    // Light is still on the second graph after both axis dialogs were confirmed with it in the
    // list of graphs.
    EXPECT_EQ(second->GetYColumnIDs(false), std::vector<uint32_t>{w.light2->GetID()});
}

} // namespace
