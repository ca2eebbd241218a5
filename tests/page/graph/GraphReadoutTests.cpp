// The 2-D graph's mouse-position and selection readout: decimal places from the screen resolution,
// the names the delta shows, where the position shows, and selections dragged either way.
#include "graph/GraphTestSupport.h"

#include "core/GTextUtils.h"

#include <gtest/gtest.h>

namespace {

// Checks the readout string by setting the graph's last mouse point and selection fields directly,
// with no mouse events, then reading the text GetMousePositionText returns for a recording
// context. ReadoutWorld holds one graph, and what PointAt and Select set stays there, so later
// checks in a test build on earlier ones. The static GetResolutionPlaces and the axis title areas
// are checked without any readout text.
TEST(GraphReadoutTest, DecimalPlacesFollowTheResolution) {
    // The expected places fit the size of one pixel's step, |span| * unit / extent: 10 / 500 =
    // 0.02 needs 2 places, and -10 * 0.01 / 5 has the same size, so the sign is dropped. Steps of
    // 1 or more need none, and a zero in any of the three gives 0.
    const struct {
        double span;
        double extent;
        double unit;
        int32_t places;
    } cases[] = {
        {10.0, 500.0, 1.0, 2}, {1e-4, 500.0, 1.0, 7},  {1e-12, 500.0, 1.0, 15},
        {-10.0, 5.0, 0.01, 2}, {500.0, 500.0, 1.0, 0}, {1e6, 500.0, 1.0, 0},
        {0.0, 500.0, 1.0, 0},  {10.0, 0.0, 1.0, 0},    {10.0, 500.0, 0.0, 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(GUIGraph2D::GetResolutionPlaces(c.span, c.extent, c.unit), c.places)
            << c.span << " over " << c.extent;
}

struct ReadoutWorld {
    ReadoutWorld() { graph = world.AddGraph(); }
    std::wstring Text() {
        GXDrawingContext context = MakeRecordingContext(world.Target(), 8.0, 6.0);
        return graph->GetMousePositionText(context);
    }
    // fx and fy are fractions of the plot area, with fy growing downward, so (1.0, 1.0) is the
    // bottom right corner and reads (100.0, 0.0).
    void PointAt(double fx, double fy) {
        const GRect d = graph->GetDataAreaRect();
        // The page keeps the pointer in page units; the plot area is in the graph's own.
        graph->mLastMousePoint =
            graph->LocalToPagePoint(GRealPoint(d.left + fx * d.GetWidth(), d.top + fy * d.GetHeight()));
    }
    // The rectangle is in data units and may be turned over, as a drag up or to the left leaves
    // it.
    void Select(const GRect& rect) {
        graph->mHasSelection = true;
        graph->mSelectionRect = rect;
    }
    GraphWorld world;
    GUIGraph2D* graph = nullptr;
};

TEST(GraphReadoutTest, ThePositionShowsInsideThePlotAndDeltasHaveNoSign) {
    ReadoutWorld w;
    w.PointAt(-0.1, 0.5);
    EXPECT_EQ(w.Text(), L"");
    w.PointAt(0.5, 0.5);
    EXPECT_EQ(w.Text(), L"(50.0, 50.0)   ");
    w.PointAt(1.0, 1.0);
    EXPECT_EQ(w.Text(), L"(100.0, 0.0)   ");

    // Twice the plot's width is outside it, so the position part goes and the delta stands alone.
    w.PointAt(2.0, 0.5);
    w.Select(GRect(20.0, 10.0, 50.0, 40.0));
    const std::wstring forward = w.Text();
    EXPECT_EQ(forward, L"   \u0394X: 30.0  \u0394Y: 30.0");
    // The same corners swapped make width and height -30, yet the text must not change.
    w.Select(GRect(50.0, 40.0, 20.0, 10.0));
    EXPECT_EQ(w.Text(), forward);
    w.graph->mShowCursorDelta = false;
    EXPECT_EQ(w.Text(), L"");
    // The selection is still set here; only the flag keeps its delta out of the text.
    w.PointAt(0.5, 0.5);
    EXPECT_EQ(w.Text(), L"(50.0, 50.0)   ");
}

TEST(GraphReadoutTest, TinySpansShowNinePlacesAtThePointerAndAllInTheDelta) {
    ReadoutWorld w;
    w.graph->SetXAxisMax(1e-12, false);
    w.graph->SetYAxisMax(1e-12, false, false);
    w.PointAt(0.5, 0.5);
    w.Select(GRect(0.0, 0.0, 1e-12, 1e-12));
    SColumnDisplayFormat position;
    position.m_numberStyle = 2;
    position.m_places = 9;
    // The delta differs from the position only in its places: a span of 1e-12 needs 15, while the
    // position stops at 9.
    SColumnDisplayFormat delta = position;
    delta.m_places = 15;
    std::wstring x;
    std::wstring d;
    FormatColumnValueText(
        w.graph->PagePointToDataPoint(w.graph->PageToLocalPoint(w.graph->mLastMousePoint), false).x, &x,
        position);
    FormatColumnValueText(1e-12, &d, delta);
    const std::wstring text = w.Text();
    EXPECT_EQ(text.find(L"(" + x + L", "), 0u) << text;
    EXPECT_NE(text.find(L"\u0394X: " + d), std::wstring::npos) << text;
}

TEST(GraphReadoutTest, DeltaNamesAreSingleLetterNamesOfTheColumns) {
    struct Names {
        const wchar_t* name;
        const wchar_t* shortName;
    };
    // A one-letter name wins over the short name (x over t2), then a one-letter short name is
    // taken. Otherwise the axis letter stands, as for Ti. Several Y columns must agree on the
    // letter: v and a give Y, v and v give v, and no column gives Y.
    const struct {
        Names x;
        std::vector<Names> ys;
        const wchar_t* xName;
        const wchar_t* yName;
    } cases[] = {
        {{L"Time", L"t"}, {{L"Position", L"x"}}, L"t", L"x"},
        {{L"x", L"t2"}, {{L"v", L"Velocity"}}, L"x", L"v"},
        {{L"Time", L"Ti"}, {{L"Velocity", L"v"}, {L"Acceleration", L"a"}}, L"X", L"Y"},
        {{L"Time", L"t"}, {{L"Velocity", L"v"}, {L"Speed", L"v"}}, L"t", L"v"},
        {{L"Time", L"t"}, {}, L"t", L"Y"},
    };
    for (const auto& c : cases) {
        ReadoutWorld w;
        GDataSet* set = w.world.AddDataSet(L"Run 1");
        GColumn* x = w.world.AddColumn(set, c.x.name, L"", Ramp(3));
        x->m_shortName = c.x.shortName;
        w.graph->SetXColumn(x->GetID(), true);
        for (const Names& names : c.ys) {
            GColumn* y = w.world.AddColumn(set, names.name, L"", Ramp(3));
            y->m_shortName = names.shortName;
            w.graph->AddYColumn(y->GetID(), x->GetID());
        }
        w.Select(GRect(1.0, 1.0, 2.0, 2.0));
        const std::wstring text = w.Text();
        // The colon is part of the search, so a longer name that merely starts with the letter
        // does not pass.
        EXPECT_NE(text.find(std::wstring(L"\u0394") + c.xName + L":"), std::wstring::npos) << text;
        EXPECT_NE(text.find(std::wstring(L"\u0394") + c.yName + L":"), std::wstring::npos) << text;
    }
}

TEST(GraphReadoutTest, APreviewGraphsAxisTitlesTakeNoClicks) {
    ReadoutWorld w;
    w.graph->DisableAxisTitleAreas();
    for (const wchar_t* name :
         {L"GXE_Graph2DYAxisTitle", L"GXE_Graph2DDoubleYAxisTitle", L"GXE_Graph2DXAxisTitle"}) {
        const GXElementArea& area = w.graph->GetArea(name);
        EXPECT_EQ(area.cursorType, 0);
        EXPECT_EQ(area.mouseMode, -2);
        EXPECT_TRUE(area.toolTip.empty());
    }
}

} // namespace
