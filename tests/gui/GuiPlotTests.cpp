// 2-D graphs drawn on cairo off screen and probed at the pixels their data map to: rows left out of
// a trace, the lone point's plus, markers, bars, error bars, far points, the grid, zero lines and
// frame, the spectrum band, the selection, and the overlays drawn over the cached picture (examine
// and tangent lines, the live values of an events-with-entry collection), the right axis title's
// reading direction.
#include "OffscreenDrawing.h"
#include "TestSupport.h"

#include "core/GObjectTypes.h"
#include "core/GStdObject.h"
#include "data/GCell.h"
#include "data/GColumn.h"
#include "data/GDataSet.h"
#include "data/GDataWorld.h"
#include "page/GPage.h"
#include "page/graph/GUIGraphCartesian.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <limits>
#include <numeric>
#include <sstream>
#include <string>
#include <vector>

namespace {

constexpr double kScale = 100.0; // pixels per page unit
constexpr uint32_t kBlue = 0x0000FF;
constexpr uint32_t kRed = 0xFF0000;

GXColor Rgb(uint32_t rgb) {
    GXColor color;
    color.red = static_cast<uint16_t>(((rgb >> 16) & 0xFF) * 257);
    color.green = static_cast<uint16_t>(((rgb >> 8) & 0xFF) * 257);
    color.blue = static_cast<uint16_t>((rgb & 0xFF) * 257);
    return color;
}

uint32_t RgbOf(const GXColor& color) {
    return static_cast<uint32_t>(color.red / 257) << 16 | static_cast<uint32_t>(color.green / 257) << 8 |
           static_cast<uint32_t>(color.blue / 257);
}

// A page with one 6 by 4 graph at the page's origin, X 0..10 and Y 0..100, no grid.
class PlotWorld {
public:
    PlotWorld() : fApp(kTypeAppBrain, nullptr), fDocument(kTypeDocument, &fApp) {
        fWorld = new GDataWorld(&fApp);
        fApp.InsertObject(fWorld);
        fPage = new GPage(&fDocument);
        fDocument.InsertObject(fPage);
        fPage->SetPageBounds(GRect(0.0, 0.0, 8.0, 6.0));
        fSet = fWorld->CreateDataSet(L"Run 1");
        graph = new GUIGraphCartesian(fPage);
        fPage->InsertObject(graph);
        graph->SetXBounds(GRect(0.0, 0.0, 6.0, 4.0));
        graph->mMajorTickStyle = 0;
        SetLimits(0.0, 10.0, 0.0, 100.0);
    }
    void SetLimits(double x0, double x1, double y0, double y1) {
        graph->SetXAxisMin(x0, false);
        graph->SetXAxisMax(x1, false);
        graph->SetYAxisMin(y0, false, false);
        graph->SetYAxisMax(y1, false, false);
    }
    GColumn* Column(const std::wstring& name, const std::vector<double>& values, uint32_t rgb = kBlue) {
        auto* column = new GColumn(fSet);
        column->SetName(name, false);
        for (double v : values)
            column->AppendValue(v);
        column->m_color = Rgb(rgb);
        fSet->InsertObject(column);
        return column;
    }
    // A trace of y against x (the graph's X column is the first x given).
    GColumn* Trace(const std::vector<double>& xs, const std::vector<double>& ys, uint32_t rgb = kBlue) {
        if (fX == nullptr) {
            fX = Column(L"X", xs);
            graph->SetXColumn(fX->GetID(), true);
        }
        GColumn* y = Column(L"Y" + std::to_wstring(++fTraces), ys, rgb);
        graph->AddYColumn(y->GetID(), fX->GetID());
        return y;
    }
    // The graph's picture alone (withOverlays false) or as the page shows it.
    void Draw(OffscreenDrawing& image, bool withOverlays = true) {
        graph->ResizeElementAreas(image.Context());
        if (withOverlays)
            graph->XDraw(image.Context());
        else
            graph->XDrawSelf(image.Context());
        if (const char* folder = std::getenv("DP_GRAPH_PNG")) {
            const testing::TestInfo* info = testing::UnitTest::GetInstance()->current_test_info();
            image.WritePNG(std::string(folder) + "/" + info->name() + "-" + std::to_string(++fPictures) +
                           ".png");
        }
    }
    // The pixel of a data point.
    GRealPoint Pixel(double x, double y) const {
        const GRealPoint p = graph->DataPointToPagePoint(GRealPoint(x, y), false);
        return GRealPoint(p.x * kScale, p.y * kScale);
    }
    GColumn* XColumn() const { return fX; }

    GUIGraph2D* graph = nullptr;

private:
    GStdObject fApp;
    GStdObject fDocument;
    GDataWorld* fWorld = nullptr;
    GPage* fPage = nullptr;
    GDataSet* fSet = nullptr;
    GColumn* fX = nullptr;
    int fTraces = 0;
    int fPictures = 0;
};

// Pixels of the colour within radius pixels of the point (each channel within the tolerance).
int Ink(const OffscreenDrawing& image, const GRealPoint& at, int radius, uint32_t rgb, int tolerance = 8) {
    const int x = static_cast<int>(std::lround(at.x));
    const int y = static_cast<int>(std::lround(at.y));
    int count = 0;
    for (int row = y - radius; row <= y + radius; ++row)
        count += image.CountInRow(row, x - radius, x + radius + 1, rgb, tolerance);
    return count;
}

GRealPoint Offset(const GRealPoint& p, double dx, double dy) {
    return GRealPoint(p.x + dx, p.y + dy);
}

TEST(GuiPlotTest, RowsThatAreNoPointsAreLeftOutAndTheLineJoinsTheirNeighbours) {
    PlotWorld w;
    std::ifstream file(FixturePath("graph/trace_rows.txt"));
    ASSERT_TRUE(file.is_open());
    struct Row {
        double x, y;
        std::string kind;
    };
    std::vector<Row> rows;
    for (std::string line; std::getline(file, line);) {
        if (line.empty() || line[0] == '#')
            continue;
        std::istringstream in(line);
        Row row;
        in >> row.x >> row.y >> row.kind;
        rows.push_back(row);
    }
    std::vector<double> xs;
    for (const Row& row : rows)
        xs.push_back(row.x);
    GColumn* y = w.Trace(xs, {});
    for (size_t r = 0; r < rows.size(); ++r) {
        const std::string& kind = rows[r].kind;
        if (kind == "blank")
            y->AppendEmptyNumber();
        else if (kind == "nan" || kind == "inf")
            y->m_cells.emplace_back(kind == "nan" ? std::nan("") : std::numeric_limits<double>::infinity(),
                                    kCellValid, kCellNumber);
        else
            y->AppendValue(rows[r].y);
        if (kind == "struck")
            y->SetCellStatus(static_cast<uint32_t>(r), kCellStruckOut);
    }
    OffscreenDrawing image(600, 400, kScale);
    w.Draw(image);

    const Row* previous = nullptr;
    for (const Row& row : rows) {
        const GRealPoint at = w.Pixel(row.x, row.y);
        if (row.kind != "valid") {
            EXPECT_EQ(Ink(image, at, 3, kBlue), 0) << "row at x " << row.x << " (" << row.kind << ")";
            continue;
        }
        EXPECT_GT(Ink(image, at, 1, kBlue), 0) << "point at x " << row.x;
        if (previous != nullptr)
            EXPECT_GT(Ink(image, w.Pixel((previous->x + row.x) / 2, (previous->y + row.y) / 2), 1, kBlue), 0)
                << "line from x " << previous->x << " to " << row.x;
        previous = &row;
    }
}

TEST(GuiPlotTest, ALonePointDrawsAPlus) {
    PlotWorld w;
    w.Trace({5.0}, {50.0});
    OffscreenDrawing image(600, 400, kScale);
    w.Draw(image);
    // One device pixel each way from the point, drawn with the trace's pen.
    const GRealPoint p = w.Pixel(5.0, 50.0);
    EXPECT_GE(Ink(image, p, 2, kBlue), 4);
    for (const GRealPoint& away : {Offset(p, -4, 0), Offset(p, 4, 0), Offset(p, 0, -4), Offset(p, 0, 4)})
        EXPECT_EQ(Ink(image, away, 0, kBlue), 0);
    EXPECT_EQ(Ink(image, Offset(p, 3, 3), 0, kBlue), 0);
}

TEST(GuiPlotTest, MarkersFollowTheColumnsRules) {
    // Ten points at x = 0.3, 1.3, ... 9.3 without lines, square markers; a point without a marker
    // shows only its plus, one pixel each way.
    enum class Rule { kInterval, kAutomatic, kMarkerColumn, kMarkedRows, kEventMode };
    const struct {
        const char* what;
        Rule rule;
        int32_t interval;
        std::vector<int> marked;
    } cases[] = {
        {"interval 0", Rule::kInterval, 0, {}},
        {"interval 1", Rule::kInterval, 1, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9}},
        {"interval 3", Rule::kInterval, 3, {2, 5, 8}},
        {"eight automatic bands", Rule::kAutomatic, 1, {0, 1, 3, 4, 5, 6, 8, 9}},
        {"marker column", Rule::kMarkerColumn, 1, {1, 7}},
        {"marked rows", Rule::kMarkedRows, 1, {2, 6}},
        {"events mode", Rule::kEventMode, 0, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9}},
    };
    for (const auto& c : cases) {
        PlotWorld w;
        std::vector<double> xs;
        for (int k = 0; k < 10; ++k)
            xs.push_back(0.3 + k);
        GColumn* y = w.Trace(xs, std::vector<double>(10, 50.0));
        w.graph->mConnectLines = false;
        w.graph->mShowPointProtectors = true; // a new Cartesian graph starts without them
        y->m_pointStyle = 2;
        y->m_pointInterval = c.interval;
        y->m_bPointIntervalAuto = c.rule == Rule::kAutomatic;
        if (c.rule == Rule::kEventMode)
            y->m_lastDataCollectedMode = 1;
        if (c.rule == Rule::kMarkerColumn) {
            GColumn* labels = w.Column(L"Labels", {});
            for (uint32_t k = 0; k < 10; ++k)
                labels->KeepText(k, k == 1 || k == 4 || k == 7 ? L"peak" : L"");
            labels->SetCellStatus(4, kCellStruckOut);
            y->m_bPointIntervalFromColumn = true;
            y->m_pointColumnID = labels->GetID();
        }
        if (c.rule == Rule::kMarkedRows) {
            w.graph->mShowPointProtectors = false;
            w.graph->mMarkedRows.assign(12, false);
            w.graph->mMarkedRows[2] = w.graph->mMarkedRows[6] = true;
        }
        OffscreenDrawing image(600, 400, kScale);
        w.Draw(image);
        std::vector<int> found;
        for (int k = 0; k < 10; ++k)
            if (Ink(image, Offset(w.Pixel(xs[k], 50.0), 2, 2), 0, kBlue) > 0)
                found.push_back(k);
        EXPECT_EQ(found, c.marked) << c.what;
    }
}

TEST(GuiPlotTest, BarsSideBySideStackedAndClipped) {
    for (bool stacked : {false, true}) {
        PlotWorld w;
        w.Trace({2.0, 5.0, 8.0}, {40.0, 60.0, 150.0}, kBlue);
        w.Trace({2.0, 5.0, 8.0}, {30.0, 20.0, 10.0}, kRed);
        w.graph->mBarGraph = true;
        w.graph->mStackColumns = stacked;
        w.graph->mConnectLines = false;
        OffscreenDrawing image(600, 400, kScale);
        w.Draw(image);
        const std::string what = stacked ? "stacked" : "side by side";
        if (stacked) {
            // The second trace's bars sit on the first's.
            EXPECT_GT(Ink(image, w.Pixel(2.0, 20.0), 1, kBlue), 0) << what;
            EXPECT_GT(Ink(image, w.Pixel(2.0, 55.0), 1, kRed), 0) << what;
            EXPECT_EQ(Ink(image, w.Pixel(2.0, 85.0), 1, kRed), 0) << what;
            EXPECT_GT(Ink(image, w.Pixel(5.0, 70.0), 1, kRed), 0) << what;
        } else {
            // The bars are 0.8 of the X spacing wide together, each trace half of it, in list order.
            EXPECT_GT(Ink(image, w.Pixel(1.4, 10.0), 1, kBlue), 0) << what;
            EXPECT_GT(Ink(image, w.Pixel(2.6, 10.0), 1, kRed), 0) << what;
            EXPECT_EQ(Ink(image, w.Pixel(2.6, 35.0), 1, kRed), 0) << what;
            EXPECT_EQ(Ink(image, w.Pixel(3.4, 10.0), 1, kBlue) + Ink(image, w.Pixel(3.4, 10.0), 1, kRed), 0)
                << what;
        }
        // The bar taller than the plot stops at its top edge.
        const GRect plot = w.graph->GetDataAreaRect();
        const double x = w.Pixel(stacked ? 8.0 : 7.4, 0.0).x;
        EXPECT_GT(Ink(image, GRealPoint(x, plot.top * kScale + 3), 1, kBlue), 0) << what;
        EXPECT_EQ(Ink(image, GRealPoint(x, plot.top * kScale - 4), 1, kBlue), 0) << what;
    }
}

TEST(GuiPlotTest, ErrorBarsHaveCapsAndVanishWhenTiny) {
    for (double error : {10.0, 1e-100}) {
        PlotWorld w;
        GColumn* y = w.Trace({5.0}, {50.0});
        y->m_bUseErrorCalculations = true;
        y->m_bErrorConstant = true;
        y->m_bErrorFixed = true;
        y->m_errorValue = error;
        w.graph->mShowTraceErrorBars = true;
        OffscreenDrawing image(600, 400, kScale);
        w.Draw(image);
        const bool drawn = error > 1.0;
        const GRealPoint top = w.Pixel(5.0, 60.0);
        EXPECT_EQ(Ink(image, w.Pixel(5.0, 55.0), 1, kBlue) > 0, drawn) << error;
        // The caps are 0.1 page units long, centred on the bar.
        EXPECT_EQ(Ink(image, Offset(top, 4, 0), 1, kBlue) > 0, drawn) << error;
        EXPECT_EQ(Ink(image, Offset(top, -4, 0), 1, kBlue) > 0, drawn) << error;
        EXPECT_EQ(Ink(image, Offset(top, 8, 0), 1, kBlue), 0) << error;
        EXPECT_EQ(Ink(image, w.Pixel(5.0, 38.0), 1, kBlue), 0) << error;
    }
}

TEST(GuiPlotTest, PointsFarPastTheLimitsAreHeldAtTenRanges) {
    PlotWorld w;
    w.SetLimits(0.0, 1.0, 0.0, 10.0);
    w.Trace({0.0, 1.0}, {0.0, 1e9});
    OffscreenDrawing image(600, 400, kScale);
    w.Draw(image);
    // Held at 10 + 10 * 10 = 110, the line reaches y = 9 at x = 9 / 110.
    EXPECT_GT(Ink(image, w.Pixel(9.0 / 110.0, 9.0), 1, kBlue), 0);
    EXPECT_EQ(Ink(image, w.Pixel(0.5, 9.0), 2, kBlue), 0);
}

TEST(GuiPlotTest, GridZeroLinesAndFrame) {
    for (int32_t style : {1, 0}) {
        PlotWorld w;
        w.SetLimits(-5.0, 5.0, -50.0, 50.0);
        w.graph->mMajorTickStyle = style;
        w.graph->mMajorTickColor = Rgb(kRed);
        w.graph->mMinorTickStyle = 1;
        w.graph->mMinorTickColor = Rgb(kBlue);
        OffscreenDrawing image(600, 400, kScale);
        w.Draw(image);
        const uint32_t gray = RgbOf(GetStandardColor(44));
        const std::vector<double>& ticks = w.graph->mXAxis.m_Ticks;
        ASSERT_GE(ticks.size(), 3u);
        const double step = ticks[1] - ticks[0];
        const double minor = step / (w.graph->mXAxis.m_MinorTickCount + 1);
        EXPECT_EQ(Ink(image, w.Pixel(ticks[1], 25.0), 1, kRed) > 0, style != 0) << style;
        EXPECT_EQ(Ink(image, w.Pixel(ticks[1] + minor, 25.0), 1, kBlue) > 0, style != 0) << style;
        EXPECT_EQ(Ink(image, w.Pixel(ticks[1] + minor / 2, 25.0), 1, kBlue), 0) << style;
        // Zero lines and the frame in dark gray, with or without a grid.
        EXPECT_GT(Ink(image, w.Pixel(0.0, 33.0), 1, gray), 0) << style;
        EXPECT_GT(Ink(image, w.Pixel(3.3, 0.0), 1, gray), 0) << style;
        EXPECT_GT(Ink(image, w.Pixel(-5.0, 33.0), 1, gray), 0) << style;
        EXPECT_GT(Ink(image, w.Pixel(3.3, 50.0), 1, gray), 0) << style;
    }
}

// The grid's styles as the person sees them: along a major and a minor line, the share of the pixel
// rows that hold the line's ink.
TEST(GuiPlotTest, GridLinesAreSolidDottedOrDashedByTheirStyle) {
    struct SRow {
        int32_t major;
        int32_t minor;
        bool onMinor; // the line looked along
        double least;
        double most;
    };
    const SRow rows[] = {
        {1, 1, false, 0.97, 1.0},  {1, 1, true, 0.97, 1.0},
        {3, 0, false, 0.45, 0.85}, // dashed: five pixels of eight
        {1, 2, true, 0.2, 0.7},    // dotted: one pixel of three
        {3, 2, false, 0.45, 0.85}, {3, 2, true, 0.2, 0.7},
    };
    for (const SRow& row : rows) {
        PlotWorld w;
        w.SetLimits(-5.0, 5.0, -50.0, 50.0);
        w.graph->mMajorTickStyle = row.major;
        w.graph->mMajorTickColor = Rgb(kRed);
        w.graph->mMinorTickStyle = row.minor;
        w.graph->mMinorTickColor = Rgb(kRed);
        OffscreenDrawing image(600, 400, kScale);
        w.Draw(image);
        const std::vector<double>& ticks = w.graph->mXAxis.m_Ticks;
        ASSERT_GE(ticks.size(), 3u);
        const double minor = (ticks[1] - ticks[0]) / (w.graph->mXAxis.m_MinorTickCount + 1);
        const double x = row.onMinor ? ticks[1] + minor : ticks[1];
        const int column = static_cast<int>(std::lround(w.Pixel(x, 0.0).x));
        const int top = static_cast<int>(std::lround(w.Pixel(x, 45.0).y));
        const int bottom = static_cast<int>(std::lround(w.Pixel(x, -45.0).y));
        int inked = 0;
        for (int y = top; y < bottom; ++y) {
            bool red = false;
            for (int c = column - 1; c <= column + 1; ++c) {
                const uint32_t p = image.Pixel(c, y);
                const int r = static_cast<int>(p >> 16 & 0xFF);
                const int g = static_cast<int>(p >> 8 & 0xFF);
                red = red || r - g > 60;
            }
            inked += red;
        }
        const double share = static_cast<double>(inked) / (bottom - top);
        EXPECT_GE(share, row.least) << row.major << " " << row.minor << " " << row.onMinor;
        EXPECT_LE(share, row.most) << row.major << " " << row.minor << " " << row.onMinor;
    }
}

TEST(GuiPlotTest, TheSpectrumBandShowsTheWavelengthsColour) {
    PlotWorld w;
    w.SetLimits(380.0, 780.0, 0.0, 100.0);
    w.graph->mDrawRainbow = true;
    OffscreenDrawing image(600, 400, kScale);
    w.Draw(image);
    const GRealPoint at = w.Pixel(550.0, 50.0);
    EXPECT_GT(Ink(image, at, 0, 0xA3FF00, 3), 0);
}

TEST(GuiPlotTest, TheSelectionLiesBehindTheTracesAndOutlivesAZoom) {
    PlotWorld w;
    w.Trace({0.0, 10.0}, {50.0, 50.0});
    const GRect selection(2.0, 20.0, 8.0, 80.0);
    w.graph->SetSelectionRect(selection, false);
    const uint32_t opaque = 0xFED99B;
    for (const char* step : {"drawn", "limits narrowed", "zoomed in", "zoomed out"}) {
        const std::string what = step;
        if (what == "limits narrowed")
            w.SetLimits(4.0, 6.0, 0.0, 100.0);
        if (what == "zoomed in") {
            w.SetLimits(0.0, 10.0, 0.0, 100.0);
            w.graph->ZoomIn(true, true, true);
        }
        if (what == "zoomed out")
            w.graph->ZoomOut();
        OffscreenDrawing image(600, 400, kScale);
        w.Draw(image);
        EXPECT_DOUBLE_EQ(w.graph->mSelectionRect.left, 2.0) << what;
        EXPECT_DOUBLE_EQ(w.graph->mSelectionRect.right, 8.0) << what;
        // Zooming in to the selection uses it up; zooming out brings it back.
        EXPECT_EQ(w.graph->mHasSelection, what != "zoomed in") << what;
        const double x = what == "limits narrowed" ? 5.0 : 3.0;
        EXPECT_EQ(Ink(image, w.Pixel(x, 30.0), 1, opaque, 3) > 0, what != "zoomed in") << what;
        EXPECT_GT(Ink(image, w.Pixel(x, 50.0), 1, kBlue), 0) << what;
        // Over the selection's X range, above and below it, the colour shows through.
        if (what == "drawn")
            EXPECT_GT(Ink(image, w.Pixel(x, 90.0), 1, 0xFFF3E0, 6), 0) << what;
    }
}

TEST(GuiPlotTest, ExamineAndTangentLinesLieOverTheCachedPicture) {
    PlotWorld w;
    w.Trace({0.0, 2.0, 4.0, 6.0, 8.0, 10.0}, {0.0, 20.0, 40.0, 60.0, 80.0, 100.0});
    w.graph->mShowPoints = true;
    w.graph->mShowTangent = true;
    w.graph->mExaminePoint = GRealPoint(4.0, 40.0);
    OffscreenDrawing picture(600, 400, kScale);
    w.Draw(picture, false);
    OffscreenDrawing shown(600, 400, kScale);
    w.Draw(shown, true);
    const uint32_t black = 0x000000;
    // The examine line runs the plot's height at x = 4; the tangent lies along the trace there.
    EXPECT_EQ(Ink(picture, w.Pixel(4.0, 80.0), 1, black), 0);
    EXPECT_GT(Ink(shown, w.Pixel(4.0, 80.0), 1, black), 0);
    EXPECT_GT(Ink(shown, w.Pixel(4.4, 44.0), 2, black), 0);
    EXPECT_EQ(Ink(picture, w.Pixel(4.4, 44.0), 2, black), 0);
}

TEST(GuiPlotTest, LiveEntryValuesShowInTheirColumnsSymbolsAgainstTheirOwnAxis) {
    PlotWorld w;
    GColumn* left = w.Trace({1.0, 2.0}, {10.0, 20.0}, kBlue);
    GColumn* right = w.Trace({1.0, 2.0}, {10.0, 20.0}, kRed);
    left->m_pointStyle = 2;
    right->m_pointStyle = 2;
    w.graph->SetRightYAxis(true);
    w.graph->SetRightYAxisColumns({right->GetID()});
    w.graph->SetRightYAxisMin(0.0, false);
    w.graph->SetRightYAxisMax(200.0, false);
    auto* graph = dynamic_cast<GUIGraphCartesian*>(w.graph);
    ASSERT_NE(graph, nullptr);
    // The pending entry: X 7, the left trace 60, the right one 150 (beyond the left axis's range).
    std::vector<SLiveEntryRecord> records = {{7.0, static_cast<int32_t>(w.XColumn()->GetID())},
                                             {60.0, static_cast<int32_t>(left->GetID())},
                                             {150.0, static_cast<int32_t>(right->GetID())}};
    graph->Message(kMsgCartesianLiveEntries, &records);
    OffscreenDrawing shown(600, 400, kScale);
    w.Draw(shown);
    const GRealPoint onRight = graph->DataPointToPagePoint(GRealPoint(7.0, 150.0), true);
    const GRealPoint rightPixel(onRight.x * kScale, onRight.y * kScale);
    EXPECT_GT(Ink(shown, w.Pixel(7.0, 60.0), 2, kBlue), 0);
    EXPECT_GT(Ink(shown, rightPixel, 2, kRed), 0);
    // The cached picture holds no live values, and they go once the collection stops.
    OffscreenDrawing picture(600, 400, kScale);
    w.Draw(picture, false);
    EXPECT_EQ(Ink(picture, w.Pixel(7.0, 60.0), 2, kBlue), 0);
    graph->Message(kMsgCartesianCollectionStopped, nullptr);
    OffscreenDrawing stopped(600, 400, kScale);
    w.Draw(stopped);
    EXPECT_EQ(Ink(stopped, w.Pixel(7.0, 60.0), 2, kBlue), 0);
    EXPECT_EQ(Ink(stopped, rightPixel, 2, kRed), 0);
}

TEST(GuiPlotTest, TheRightAxisTitleReadsUpwardsOrDownwardsAsTheSettingSays) {
    // A title heavy at its start: read upwards its start is in the strip's lower half.
    for (const bool upwards : {true, false}) {
        StReplaceKeyText setting(L"IDSX_RIGHTYAXIS_LABEL_BOTTOM_TO_TOP", upwards ? L"1" : L"0");
        PlotWorld w;
        GColumn* right = w.Trace({1.0, 2.0}, {10.0, 20.0});
        w.graph->SetRightYAxis(true);
        w.graph->SetRightYAxisColumns({right->GetID()});
        w.graph->mRightYLabel = L"MMMMMM..........";
        w.graph->mYLabelColor = Rgb(kRed);
        OffscreenDrawing image(600, 400, kScale);
        w.Draw(image);
        const GRect strip = w.graph->GetArea(L"GXE_Graph2DDoubleYAxisTitle").rect;
        const int left = static_cast<int>(strip.left * kScale);
        const int rightEdge = static_cast<int>(std::ceil(strip.right * kScale));
        const int middle = static_cast<int>((strip.top + strip.bottom) / 2 * kScale);
        int upper = 0;
        int lower = 0;
        for (int row = static_cast<int>(strip.top * kScale); row < static_cast<int>(strip.bottom * kScale);
             ++row)
            (row < middle ? upper : lower) += image.CountInRow(row, left, rightEdge, kRed, 60);
        ASSERT_GT(upper + lower, 20) << upwards;
        if (upwards)
            EXPECT_GT(lower, 2 * upper);
        else
            EXPECT_GT(upper, 2 * lower);
    }
}

// Pixels of one image whose colour the other image shows nowhere within reach pixels of them.
int CountUnmatchedPixels(const OffscreenDrawing& a, const OffscreenDrawing& b, int tolerance, int reach) {
    int unmatched = 0;
    for (int y = 0; y < a.Height(); ++y)
        for (int x = 0; x < a.Width(); ++x) {
            const uint32_t rgb = a.Pixel(x, y);
            if (b.CountInRow(y, x, x + 1, rgb, tolerance) > 0)
                continue;
            int near = 0;
            for (int row = y - reach; row <= y + reach; ++row)
                near += b.CountInRow(row, x - reach, x + reach + 1, rgb, tolerance);
            unmatched += near == 0;
        }
    return unmatched;
}

TEST(GuiPlotTest, ALineThinnedToPixelColumnsLooksLikeTheWholeLine) {
    // 20,000 noisy points over about 500 pixel columns, with lone spikes.
    std::vector<double> xs;
    std::vector<double> ys;
    for (int k = 0; k < 20000; ++k) {
        xs.push_back(k * 0.0005);
        ys.push_back(50.0 + 30.0 * std::sin(k * 0.002) + ((k * 7919) % 101 - 50) * 0.2 +
                     (k % 1733 == 0 ? 40.0 : 0.0));
    }
    OffscreenDrawing images[2] = {OffscreenDrawing(600, 400, kScale), OffscreenDrawing(600, 400, kScale)};
    for (int thin = 0; thin < 2; ++thin) {
        PlotWorld w;
        w.Trace(xs, ys);
        GUIGraph2D::SetLineDecimation(thin == 1);
        w.Draw(images[thin]);
    }
    GUIGraph2D::SetLineDecimation(true);
    // Each picture's pixels show in the other within a pixel, but for a few at the tips of the
    // sharpest joins, which are within two.
    for (int reach : {1, 2}) {
        EXPECT_LE(CountUnmatchedPixels(images[1], images[0], 8, reach), reach == 1 ? 4 : 0);
        EXPECT_LE(CountUnmatchedPixels(images[0], images[1], 8, reach), reach == 1 ? 4 : 0);
    }
    EXPECT_TRUE(
        SameImage(images[1], images[0], "thinned-line", 8, images[0].Width() * images[0].Height() / 100));
}

// A noisy sine of 1,000,000 points sorted by its reading: x goes back and forth across the plot from
// each point to the next while y rises. Thinned by pixel rows, its picture is that of the whole line,
// and each of its draws takes about the time of the first draw of the same points in the order of x.
TEST(GuiPlotTest, ALineSortedByItsReadingLooksLikeTheWholeLineAndDrawsAsFastAsInTimeOrder) {
    constexpr int kPoints = 1000000;
    std::vector<double> xs;
    std::vector<double> ys;
    uint64_t state = 20261231;
    for (int k = 0; k < kPoints; ++k) {
        state = state * 6364136223846793005ULL + 1442695040888963407ULL;
        const double noise = static_cast<double>(state >> 11) / 9007199254740992.0 - 0.5;
        xs.push_back(k * 1e-5);
        ys.push_back(50.0 + 30.0 * std::sin(18.85 * xs.back() + 0.4) + 6.0 * noise);
    }
    std::vector<size_t> order(xs.size());
    std::iota(order.begin(), order.end(), size_t{0});
    std::stable_sort(order.begin(), order.end(), [&ys](size_t a, size_t b) { return ys[a] < ys[b]; });
    std::vector<double> sortedXs;
    std::vector<double> sortedYs;
    for (size_t k : order) {
        sortedXs.push_back(xs[k]);
        sortedYs.push_back(ys[k]);
    }
    const auto seconds = [](const std::function<void()>& draw) {
        const auto start = std::chrono::steady_clock::now();
        draw();
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    };
    // The first draw (every row read) and a redraw at new limits, thinned, of the rows in time order
    // and sorted; then the sorted rows unthinned.
    double times[2][2] = {};
    OffscreenDrawing images[2] = {OffscreenDrawing(600, 400, kScale), OffscreenDrawing(600, 400, kScale)};
    for (int sorted = 0; sorted < 2; ++sorted) {
        PlotWorld w;
        w.Trace(sorted ? sortedXs : xs, sorted ? sortedYs : ys);
        OffscreenDrawing first(600, 400, kScale);
        times[sorted][0] = seconds([&] { w.Draw(first); });
        w.SetLimits(2.0, 8.0, 10.0, 90.0);
        OffscreenDrawing zoomed(600, 400, kScale);
        times[sorted][1] = seconds([&] { w.Draw(zoomed); });
        if (sorted) {
            w.SetLimits(0.0, 10.0, 0.0, 100.0);
            w.Draw(images[1]);
        }
    }
    {
        PlotWorld w;
        w.Trace(sortedXs, sortedYs);
        GUIGraph2D::SetLineDecimation(false);
        w.Draw(images[0]);
        GUIGraph2D::SetLineDecimation(true);
    }
    for (int reach : {1, 2}) {
        EXPECT_LE(CountUnmatchedPixels(images[1], images[0], 8, reach), reach == 1 ? 4 : 0);
        EXPECT_LE(CountUnmatchedPixels(images[0], images[1], 8, reach), reach == 1 ? 4 : 0);
    }
    EXPECT_TRUE(
        SameImage(images[1], images[0], "sorted-line", 8, images[0].Width() * images[0].Height() / 100));
    for (int draw = 0; draw < 2; ++draw) {
        const std::string what = draw == 0 ? "first draw" : "redraw at new limits";
        std::printf("%s: in time order %.3f s, sorted by the reading %.3f s\n", what.c_str(), times[0][draw],
                    times[1][draw]);
        // Each draw of the sorted rows reads them all, as the first draw in time order does.
        EXPECT_LT(times[1][draw], 3.0 * times[0][0] + 0.1) << what;
    }
}

// A live run drawn as the page draws it while rows arrive: each batch of rows redraws only a strip of
// the graph's picture, and after many batches the picture is the one a single draw of all the rows
// makes, pixel for pixel (a dense thinned line with automatic markers).
TEST(GuiPlotTest, ALiveTraceDrawnStripByStripLooksLikeOneDrawOfTheWholeRun) {
    const auto y = [](int k) { return 50.0 + 30.0 * std::sin(k * 0.002) + ((k * 7919) % 101 - 50) * 0.2; };
    std::vector<double> xs;
    std::vector<double> ys;
    for (int k = 0; k < 20000; ++k) {
        xs.push_back(k * 0.0004);
        ys.push_back(y(k));
    }
    const int start = 10000;
    OffscreenDrawing live(600, 400, kScale);
    PlotWorld w;
    GColumn* trace = w.Trace(std::vector<double>(xs.begin(), xs.begin() + start),
                             std::vector<double>(ys.begin(), ys.begin() + start));
    trace->m_pointStyle = 1;
    trace->m_bPointIntervalAuto = true;
    w.Draw(live);
    int strips = 0;
    for (int first = start; first < 20000; first += 500) {
        for (int k = first; k < first + 500; ++k) {
            w.XColumn()->AppendValue(xs[static_cast<size_t>(k)]);
            trace->AppendValue(ys[static_cast<size_t>(k)]);
        }
        for (GColumn* column : {trace, w.XColumn()}) {
            SColumnRange range{column->GetID(), first, first + 499, true};
            w.graph->Message(kMsgGraphColumnNewPoints, &range);
        }
        ASSERT_FALSE(w.graph->IsCachedBitmapStale()) << first;
        strips += !w.graph->GetStaleCachedArea().IsEmpty();
        w.Draw(live);
    }
    EXPECT_EQ(strips, 20);

    OffscreenDrawing whole(600, 400, kScale);
    PlotWorld once;
    GColumn* all = once.Trace(xs, ys);
    all->m_pointStyle = 1;
    all->m_bPointIntervalAuto = true;
    once.Draw(whole);
    EXPECT_TRUE(SameImage(live, whole, "live-strips", 0, 0));
}

} // namespace
