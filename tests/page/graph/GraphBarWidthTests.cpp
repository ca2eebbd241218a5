// The default width of a bar graph's bars: four fifths of the narrowest spacing of the x values over
// a table of small graphs, read from the points once while the columns stay as they were (a spectrum
// of half a million bins is not read again at each draw and autoscale) and again when they change.
#include "graph/GraphTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace {

struct BarWorld {
    explicit BarWorld(const std::vector<double>& xs) {
        GDataSet* set = world.AddDataSet(L"Run 1", true);
        x = world.AddColumn(set, L"Time", L"s", xs);
        y = world.AddColumn(set, L"Position", L"m", std::vector<double>(xs.size(), 1.0));
        graph = world.AddGraph();
        graph->SetXColumn(x->GetID(), true);
        graph->AddYColumn(y->GetID(), x->GetID());
        graph->mBarGraph = true;
        graph->SetXAxisMin(0.0, false);
        graph->SetXAxisMax(20.0, false);
    }
    void Draw() {
        GXDrawingContext context = MakeRecordingContext(world.Target(), 8.0, 6.0);
        graph->XDrawPlotData(context);
    }
    GraphWorld world;
    GColumn* x = nullptr;
    GColumn* y = nullptr;
    GUIGraphCartesian* graph = nullptr;
};

const double kNaN = std::numeric_limits<double>::quiet_NaN();

TEST(GraphBarWidthTest, FourFifthsOfTheNarrowestSpacingOfTheXValues) {
    struct Case {
        const char* name;
        std::vector<double> xs;
        double width; // data units
    };
    const Case cases[] = {
        {"even", {0, 1, 2, 3, 4}, 0.8},
        {"uneven, narrowest wins", {0, 2, 2.5, 6}, 0.4},
        {"out of order", {6, 0, 2.5, 2}, 0.4},
        {"repeated x values are no spacing", {1, 1, 3, 3, 7}, 1.6},
        {"one point takes the spacing of one", {5}, 0.8},
        {"all at one x", {4, 4, 4}, 0.8},
        {"blank rows are left out", {0, kNaN, 3, kNaN, 9}, 2.4},
        {"no rows", {}, 0.8},
    };
    for (const Case& c : cases) {
        BarWorld w(c.xs);
        EXPECT_NEAR(w.graph->GetDefaultBarDataWidth(), c.width, 1e-12) << c.name;
        // In page units at the limits: 20 data units across the plot's width.
        const double across = w.graph->GetDataAreaRect().GetWidth();
        EXPECT_NEAR(w.graph->GetDefaultBarWidth(), c.width * across / 20.0, 1e-9) << c.name;
        // Asked again, the same.
        EXPECT_NEAR(w.graph->GetDefaultBarDataWidth(), c.width, 1e-12) << c.name;
    }
}

TEST(GraphBarWidthTest, DrawsAndAutoscalesReadThePointsOnceUntilAColumnChanges) {
    BarWorld w(Ramp(5000, 0.0, 0.5));
    w.Draw();
    const size_t first = w.graph->fBarWidthReads;
    EXPECT_GE(first, 1u);
    for (int k = 0; k < 4; ++k) {
        w.graph->Autoscale(0, nullptr);
        w.Draw();
    }
    EXPECT_EQ(w.graph->fBarWidthReads, first);
    EXPECT_NEAR(w.graph->GetDefaultBarDataWidth(), 0.4, 1e-12);

    // A value changed in place: the spacing read again.
    const double moved = 0.1;
    w.x->SetNumbers(1, &moved, 1);
    w.x->Broadcast(kMsgColumnDataChanged, w.x);
    EXPECT_NEAR(w.graph->GetDefaultBarDataWidth(), 0.08, 1e-12);
    EXPECT_EQ(w.graph->fBarWidthReads, first + 1);

    // Rows appended, and a log x axis that leaves out x of 0: read again each time.
    w.x->AppendValue(2500.0);
    w.y->AppendValue(1.0);
    EXPECT_NEAR(w.graph->GetDefaultBarDataWidth(), 0.08, 1e-12);
    EXPECT_EQ(w.graph->fBarWidthReads, first + 2);
    w.graph->mXAxis.m_IsLog = true;
    EXPECT_NEAR(w.graph->GetDefaultBarDataWidth(), 0.4, 1e-12);
    EXPECT_EQ(w.graph->fBarWidthReads, first + 3);
}

} // namespace
