// Every page of every fixture document prints as the screen draws it: each object, printed alone into
// a PDF file by the real print job and rasterised, lands within 2% of the page's size of where the
// screen draws it, is as large within 2% of its own size, and nothing of it is cut at the sheet's
// edge; in a legend each line sample lies in the row of its name, a table prints the rows the screen
// shows, a graph's axes show the same tick labels and its cursor readout prints the text the screen
// shows.
#include "GuiPrintLawSupport.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using namespace printlaw;

class PrintLawTest : public PrintedDocumentTest, public testing::WithParamInterface<std::string> {};

// The graph page with a statistics box on its graph and the graph's legend, its column named with 500
// characters.
class BoxesAndLegendPrintTest : public PrintedDocumentTest {
protected:
    void SetUp() override {
        PrintedDocumentTest::SetUp();
        Open("shell/graph_page.ckdx");
        GPage* page = app->GetDocument()->GetCurrentPage();
        ASSERT_NE(page, nullptr);
        GUIGraph2D* graph = nullptr;
        for (GUIObject* object : page->GetUIObjectList())
            if (graph == nullptr)
                graph = dynamic_cast<GUIGraph2D*>(object);
        ASSERT_NE(graph, nullptr);
        const std::vector<uint32_t> ys = graph->GetYColumnIDs(true);
        ASSERT_FALSE(ys.empty());
        auto* column = dynamic_cast<GColumn*>(GetObjectByID(ys.front()));
        ASSERT_NE(column, nullptr);
        column->SetName(std::wstring(500, L'n'), false);
        auto* box = new GUIHelperDataStatistics(page);
        page->InsertObject(box);
        box->SetRangeAndTrace(-1e300, 1e300, ys.front());
        graph->AddHelperDataObjectWithOffset(box, ys.front());
        graph->Message(222, nullptr); // the legend
        for (GUIObject* subordinate : graph->GetSubordinateObjects())
            subordinate->SetSelected(false);
        graph->SetSelected(false);
    }
};

TEST_P(PrintLawTest, EachObjectPrintsWhereAndAsLargeAsTheScreenDrawsIt) {
    // Some fixtures are damaged on purpose: refused, their report answered, they are no page to print.
    GDocument* document = app->GetDocument();
    {
        const DialogResponder shell = SetDialogResponder([](const std::string&, std::any) { return false; });
        const GFileRef file(UTF8ToWideString(SourceDir() + "/tests/fixtures/documents/" + GetParam()));
        std::wstring name;
        const bool opened = document->OpenFile(&file, false, name, false);
        SetDialogResponder(shell);
        if (!opened)
            GTEST_SKIP() << "refused";
    }
    PrintsAsShown(*window, *document, folder + "/" + FixtureStem(GetParam()),
                  [this](int sheet, const std::string& pdf) { return Printed(sheet, pdf); });
}

// A graph with its analysis boxes and a legend whose name is 500 characters long.
TEST_F(BoxesAndLegendPrintTest, AnalysisBoxesAndALongLegendPrintAsTheScreenShowsThem) {
    PrintsAsShown(*window, *app->GetDocument(), folder + "/boxes",
                  [this](int sheet, const std::string& pdf) { return Printed(sheet, pdf); });
}

// The page of two graphs with their curve fits, each graph showing its legend: a line for its run and
// one for each fit.
class FitsAndLegendsPrintTest : public PrintedDocumentTest {
protected:
    void SetUp() override {
        PrintedDocumentTest::SetUp();
        Open("../graph/fits_and_fft.ckdx");
        GPage* page = app->GetDocument()->GetCurrentPage();
        ASSERT_NE(page, nullptr);
        int legends = 0;
        for (GUIObject* object : std::vector<GUIObject*>(page->GetUIObjectList()))
            if (auto* graph = dynamic_cast<GUIGraph2D*>(object)) {
                graph->Message(kMsgGraphLegendOn, nullptr);
                graph->SetSelected(false);
                ++legends;
            }
        ASSERT_GT(legends, 0);
        DeliverAllPendingMessages();
        for (GUIObject* object : page->GetUIObjectList())
            object->SetSelected(false);
    }
};

// Each analysis box is as wide and as tall on paper as on the screen, and each legend line's sample
// sits beside its name.
TEST_F(FitsAndLegendsPrintTest, BoxesAndLegendRowsPrintAsTheScreenShowsThem) {
    PrintsAsShown(*window, *app->GetDocument(), folder + "/fits",
                  [this](int sheet, const std::string& pdf) { return Printed(sheet, pdf); });
}

std::string FixtureName(const testing::TestParamInfo<std::string>& info) {
    return FixtureStem(info.param);
}

INSTANTIATE_TEST_SUITE_P(Fixtures, PrintLawTest, testing::ValuesIn(FixtureDocuments()), FixtureName);

} // namespace
