// Where a graph's legend sits in the main window's page: placed by the program, within the frame of
// the plot area, below the title and clear of the Y axis's labels, however long its names; dragged by
// the user, where the user left it.
#include "GuiPageWindow.h"
#include "TestSupport.h"

#include "core/GMessenger.h"
#include "data/GColumn.h"
#include "data/GDataSet.h"
#include "data/GDataWorld.h"
#include "page/GPage.h"
#include "page/analysis/GUIHelperLegend.h"
#include "page/draw/GXElementArea.h"
#include "page/graph/GUIGraphCartesian.h"
#include "page/graph/GUIGraphFFT.h"
#include "page/graph/GUIGraphHistogram.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace {

enum class EKind { kCartesian, kHistogram, kFFT };

class LegendPlaceGuiTest : public testing::Test, protected GuiPageWindow {
protected:
    void SetUp() override { Open(); }
    void Open() {
        OpenPageWindow();
        ASSERT_NE(page, nullptr);
        ASSERT_NE(view, nullptr);
        window->move(0, 0);
        window->resize(900, 700);
        window->show();
        RunMainLoopFor(300);
    }
    void TearDown() override { ClosePageWindow(); }

    // A run of two seconds of a 10 Hz sine sampled at 100 Hz, its signal named by the caller.
    void AddRun(const std::wstring& signalName) {
        GDataSet* run = app->GetDataWorld()->CreateDataSet(L"Run 1");
        run->m_bLatest = true;
        time = AddColumn(run, L"Time");
        signal = AddColumn(run, signalName);
        for (int i = 0; i < 200; ++i) {
            time->AppendValue(i * 0.01);
            signal->AppendValue(std::sin(2 * M_PI * 10 * i * 0.01));
        }
    }
    GColumn* AddColumn(GDataSet* set, const std::wstring& name) {
        auto* column = new GColumn(set);
        column->SetName(name, false);
        set->InsertObject(column);
        return column;
    }
    GUIGraph2D* AddGraph(EKind kind) {
        GUIGraph2D* graph = nullptr;
        if (kind == EKind::kCartesian)
            graph = new GUIGraphCartesian(page);
        else if (kind == EKind::kHistogram)
            graph = new GUIGraphHistogram(page);
        else
            graph = new GUIGraphFFT(page);
        page->InsertObject(graph);
        graph->SetXBounds(GRect(0.3, 0.3, 6.3, 4.3));
        if (kind == EKind::kCartesian) {
            graph->SetXColumn(time->GetID(), true);
            graph->AddYColumn(signal->GetID(), 0);
        } else {
            graph->Message(258, nullptr); // a new binned graph takes the latest run
        }
        graph->mTitle.clear();
        DeliverAllPendingMessages();
        return graph;
    }
    // The page drawn as the view draws it, every object laid out again.
    void Draw() {
        page->InvalidateAll();
        for (int i = 0; i < 3; ++i) {
            DeliverAllPendingMessages();
            RunMainLoopFor(150);
        }
    }
    static GUIHelperLegend* LegendOf(GUIGraph2D& graph) {
        for (GUIObject* box : graph.GetSubordinateObjects(kTypePageHelperLegend))
            return dynamic_cast<GUIHelperLegend*>(box);
        return nullptr;
    }
    GColumn* time = nullptr;
    GColumn* signal = nullptr;
};

} // namespace

// Placed by the program, a legend lies within the plot area's frame: below a title given before or
// after it was placed, and with a name too long for the plot cut at the plot's edges, not reaching
// over the Y axis's labels.
TEST_F(LegendPlaceGuiTest, APlacedLegendLiesWithinThePlotArea) {
    const std::wstring longName(300, L'W');
    const struct {
        const char* what;
        EKind kind;
        bool longName;
        const wchar_t* title; // null: none
        bool titleAfter;      // the title is given once the legend is shown
    } cases[] = {
        {"Cartesian, long name, title", EKind::kCartesian, true, L"Motion of the cart", false},
        {"Cartesian, long name, title after", EKind::kCartesian, true, L"Motion of the cart", true},
        {"Cartesian, short name, title after", EKind::kCartesian, false, L"Motion of the cart", true},
        {"Cartesian, long name, no title", EKind::kCartesian, true, nullptr, false},
        {"histogram, long name, title", EKind::kHistogram, true, L"Counts", false},
        {"histogram, long name, title after", EKind::kHistogram, true, L"Counts", true},
        {"FFT, long name, title", EKind::kFFT, true, L"Spectrum", false},
        {"FFT, short name, title after", EKind::kFFT, false, L"Spectrum", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        if (&c != cases) {
            ClosePageWindow();
            DeleteAllPendingMessages();
            Open();
        }
        AddRun(c.longName ? longName : L"Position");
        GUIGraph2D* graph = AddGraph(c.kind);
        if (c.title != nullptr && !c.titleAfter)
            graph->mTitle = c.title;
        Draw();
        graph->Message(kMsgGraphLegendOn, nullptr);
        Draw();
        if (c.title != nullptr && c.titleAfter) {
            graph->mTitle = c.title;
            graph->OptionsChanged();
            Draw();
        }
        GUIHelperLegend* legend = LegendOf(*graph);
        ASSERT_NE(legend, nullptr);
        const GRect plot = graph->LocalRectToPage(graph->GetDataAreaRect());
        const GRect box = legend->GetXBounds();
        ASSERT_GT(plot.GetWidth(), 1.0) << "the graph was laid out";
        EXPECT_GE(box.left, plot.left - 1e-9) << "over the Y axis's labels";
        EXPECT_LE(box.right, plot.right + 1e-9);
        EXPECT_GE(box.top, plot.top - 1e-9) << "over the title";
        EXPECT_LE(box.bottom, plot.bottom + 1e-9);
        if (c.longName)
            EXPECT_GT(box.GetWidth(), plot.GetWidth() / 2) << "the long name fills the plot's width";
        SaveScreenShot(std::string("legend-") + std::to_string(&c - cases));
    }
}

// Dragged by the user, a legend keeps its place through later layouts and a title given afterwards,
// unless the drag would take it out of its graph.
TEST_F(LegendPlaceGuiTest, ADraggedLegendKeepsTheUsersPlaceWithinItsGraph) {
    AddRun(L"Position");
    GUIGraph2D* graph = AddGraph(EKind::kCartesian);
    Draw();
    graph->Message(kMsgGraphLegendOn, nullptr);
    Draw();
    GUIHelperLegend* legend = LegendOf(*graph);
    ASSERT_NE(legend, nullptr);
    // Down and left, over the Y axis's labels.
    const GRect plot = graph->LocalRectToPage(graph->GetDataAreaRect());
    const GRect placed = legend->GetXBounds();
    legend->XMoveOrResizeInMouseEvent(kMouseModeMove, plot.left - placed.left - 0.1, 1.0, false);
    const GRect dragged = legend->GetXBounds();
    ASSERT_LT(dragged.left, plot.left);
    graph->mTitle = L"Motion of the cart";
    graph->OptionsChanged();
    Draw();
    EXPECT_NEAR(legend->GetXBounds().left, dragged.left, 1e-9);
    EXPECT_NEAR(legend->GetXBounds().top, dragged.top, 1e-9);
    // Far past the graph's bottom right corner: it stops at the graph's edges.
    legend->XMoveOrResizeInMouseEvent(kMouseModeMove, 20.0, 20.0, false);
    Draw();
    const GRect bounds = graph->GetXBounds();
    EXPECT_LE(legend->GetXBounds().right, bounds.right + 1e-9);
    EXPECT_LE(legend->GetXBounds().bottom, bounds.bottom + 1e-9);
}
