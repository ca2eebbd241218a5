// Print cases of their own: a graph of two Y axes prints its right axis labels where the screen shows
// them, and an axis of every value prints the labels the screen shows, its end value among them.
#include "GuiPrintLawSupport.h"

#include <gtest/gtest.h>

namespace {

using namespace printlaw;

// The graph page with a right Y axis of its own limits, 700 to 760, on a column of the graph's data set.
class DoubleYPrintTest : public PrintedDocumentTest {
protected:
    void SetUp() override {
        PrintedDocumentTest::SetUp();
        Open("shell/graph_page.ckdx");
        GPage* page = app->GetDocument()->GetCurrentPage();
        ASSERT_NE(page, nullptr);
        for (GUIObject* object : page->GetUIObjectList())
            if (graph == nullptr)
                graph = dynamic_cast<GUIGraph2D*>(object);
        ASSERT_NE(graph, nullptr);
        auto* x = dynamic_cast<GColumn*>(GetObjectByID(graph->GetXColumnID()));
        ASSERT_NE(x, nullptr);
        auto* set = dynamic_cast<GDataSet*>(x->GetParent());
        ASSERT_NE(set, nullptr);
        auto* force = new GColumn(set);
        force->SetName(L"Force", false);
        force->SetUnits(L"N");
        for (size_t row = 0; row < x->GetNumRows(); ++row)
            force->AppendValue(710.0 + 10.0 * static_cast<double>(row % 5));
        set->InsertObject(force);
        graph->SetRightYAxis(true);
        graph->AddRightYAxisColumn(force->GetID());
        graph->mRightYAutoscaleMode = 2; // the limits as set
        graph->SetRightYAxisMin(700.0, false);
        graph->SetRightYAxisMax(760.0, false);
        graph->SetSelected(false);
        DeliverAllPendingMessages();
    }
    GUIGraph2D* graph = nullptr;
};

// A graph with a right Y axis prints as the screen shows it: every object where and as large, and the
// right axis's ticks and labels, between the plot and the axis's title, where the screen draws them.
TEST_F(DoubleYPrintTest, TheRightAxisLabelsPrintWhereTheScreenShowsThem) {
    PrintsAsShown(*window, *app->GetDocument(), folder + "/doubley",
                  [this](int sheet, const std::string& pdf) { return Printed(sheet, pdf); });
    GPage* page = app->GetDocument()->GetCurrentPage();
    for (const int width : {800, 1800}) {
        SCOPED_TRACE("a window " + std::to_string(width) + " wide");
        window->resize(width, width * 3 / 4);
        RunMainLoopFor(200);
        const GRect view = window->GetPageViews().GetPageViewRect(*page);
        const GRect viewRect(0.0, 0.0, view.GetWidth(), view.GetHeight());
        StShowOnly only(*page, graph);
        std::unique_ptr<SImage> blank;
        {
            StShowOnly none(*page, nullptr);
            blank = std::make_unique<SImage>(DrawnOnScreen(*page, view));
        }
        const SImage screen(DrawnOnScreen(*page, view));
        // The strip of the labels as the screen lays the graph out: from just right of the plot's frame
        // to the right axis's title, over the graph's height.
        const GRect bounds = graph->GetXBounds();
        const GRect plot = graph->GetDataAreaRect();
        const GRect title = graph->GetArea(L"GXE_Graph2DDoubleYAxisTitle").rect;
        ASSERT_GT(title.left, plot.right);
        const GRect strip(bounds.left + plot.right + 0.02, bounds.top, bounds.left + title.left,
                          bounds.bottom);
        const GRect screenStrip = OnSurface(strip, page->GetPageBounds(), viewRect);
        const GRect onScreen = InkBox(screen, blank.get(), &screenStrip);
        ASSERT_TRUE(HasInk(onScreen)) << "the screen shows the right axis's labels";

        const std::string stem = folder + "/doubley-labels-" + std::to_string(width);
        const guiprint::SHandlerCall call = Printed(0, stem + ".pdf");
        ASSERT_GT(call.width, 0.0);
        const SImage printed(guiprint::Rasterise(stem + ".pdf", 1, stem));
        ASSERT_NE(printed.surface, nullptr);
        GRect fitted =
            FitRectInRect(GRect(0.0, 0.0, call.width, call.height), page->GetPageBounds(), GRect());
        fitted.Offset(call.marginLeft, call.marginTop);
        const GRect paperStrip = OnSurface(strip, page->GetPageBounds(), fitted);
        const GRect onPaper = InkBox(printed, nullptr, &paperStrip);
        ASSERT_TRUE(HasInk(onPaper)) << "the labels print";
        const GRect a = InPage(onScreen, viewRect);
        const GRect b = InPage(onPaper, fitted);
        EXPECT_NEAR(b.left, a.left, kTolerance);
        EXPECT_NEAR(b.top, a.top, kTolerance);
        EXPECT_NEAR(b.right, a.right, kTolerance);
        EXPECT_NEAR(b.bottom, a.bottom, kTolerance);
        if (testing::Test::HasFailure())
            cairo_surface_write_to_png(screen.surface, (stem + "-screen.png").c_str());
    }
}

// The graph page with its X column 0, 1, ..., 30 as the axis from 0 to 30, every value a major tick.
class EveryValuePrintTest : public PrintedDocumentTest {
protected:
    void SetUp() override {
        PrintedDocumentTest::SetUp();
        Open("shell/graph_page.ckdx");
        for (GUIObject* object : app->GetDocument()->GetCurrentPage()->GetUIObjectList())
            if (graph == nullptr)
                graph = dynamic_cast<GUIGraph2D*>(object);
        ASSERT_NE(graph, nullptr);
        std::vector<double> values;
        for (int i = 0; i <= 30; ++i)
            values.push_back(i);
        auto* x = dynamic_cast<GColumn*>(GetObjectByID(graph->GetXColumnID()));
        ASSERT_NE(x, nullptr);
        x->SetValues(values, 0, 0xFFFF);
        // The Y axis runs from 100 to 130: none of its labels reads as one of the X axis.
        for (double& value : values)
            value += 100.0;
        for (uint32_t id : graph->GetYColumnIDs(true))
            if (auto* column = dynamic_cast<GColumn*>(GetObjectByID(id)))
                column->SetValues(values, 0, 0xFFFF);
        graph->SetXAxisMin(0.0, false);
        graph->SetXAxisMax(30.0, false);
        graph->SetYAxisMin(100.0, false, false);
        graph->SetYAxisMax(130.0, false, false);
        graph->SetShowAllValuesAsMajorTicks(true);
        graph->SetSelected(false);
        DeliverAllPendingMessages();
    }
    GUIGraph2D* graph = nullptr;
};

// The labels of every value print as the screen shows them, and the end value is among them in the
// window as it opens and in a small one.
TEST_F(EveryValuePrintTest, ItsLabelsPrintAsTheScreenShowsThemAndTheEndValueIsLabelled) {
    GPage* page = app->GetDocument()->GetCurrentPage();
    const std::vector<std::wstring> labels = graph->mXAxis.GetTickLabels();
    ASSERT_EQ(labels.size(), 31u);
    const auto expectEndLabelled = [&](const char* window) {
        RunMainLoopFor(200);
        StShowOnly only(*page, graph);
        std::vector<std::wstring> words;
        const SImage shot(DrawnOnScreen(*page, this->window->GetPageViews().GetPageViewRect(*page), &words));
        EXPECT_EQ(std::count(words.begin(), words.end(), labels.back()), 1)
            << "in " << window << ":" << Listed(TickLabelWords(*graph, words));
    };
    window->show();
    expectEndLabelled("the window as it opens");
    PrintsAsShown(*window, *app->GetDocument(), folder + "/everyvalue",
                  [this](int sheet, const std::string& pdf) { return Printed(sheet, pdf); });
    window->resize(700, 525);
    expectEndLabelled("a small window");
}

} // namespace
