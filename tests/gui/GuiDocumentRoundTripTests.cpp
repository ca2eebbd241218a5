// Saving, opening and saving again in the main window writes the same markup, for every fixture
// document that opens: the page view lays each opened document out in its own shape, draws its graphs
// and lets its analysis boxes calculate, and what nobody changed stays as it was read, to the last
// digit.
#include "GuiDialogSupport.h"
#include "GuiDocumentWindowTest.h"
#include "GuiRoundTripDocument.h"
#include "GuiTestSupport.h"
#include "RoundTripSupport.h"
#include "ScriptedProgress.h"
#include "TestSupport.h"

#include "Linux/gtk/LXMainWindow.h"
#include "Linux/gtk/LXShellResponders.h"
#include "Linux/gtk/dialogs/pages/LXPageShowInfoDlg.h"
#include "app/GApplicationBrain.h"
#include "app/GDocument.h"
#include "app/GMenuDispatcher.h"
#include "app/GPreferences.h"
#include "collect/brain/GKDXBrain.h"
#include "core/GAssertReport.h"
#include "core/GFileRef.h"
#include "core/GLongWork.h"
#include "core/GMessenger.h"
#include "core/GObjectRegistry.h"
#include "core/GObjectTypes.h"
#include "core/GTextUtils_Convert.h"
#include "core/OSDialogs.h"
#include "core/OSThreads.h"
#include "data/GColumn.h"
#include "data/GDataSet.h"
#include "data/GDataWorld.h"
#include "page/GPage.h"
#include "page/GUIObject.h"
#include "page/graph/GUIGraph2D.h"
#include "page/graph/GUIGraphHistogram.h"

#include <gtest/gtest.h>
#include <gtk/gtk.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

namespace {

class GuiDocumentRoundTripTest : public GuiDocumentWindowTest {
protected:
    // A new document with a sensor added without hardware, and a graph inserted beside the sensor's:
    // answers its page, null when one of the commands was not taken.
    GPage* NewDocumentWithASensorAndAGraph() {
        if (!GMenuDispatcher().Dispatch(L"FNew"))
            return nullptr;
        Settle(100);
        document = app->GetDocument();
        if (!GMenuDispatcher().Dispatch(L"AdOX"))
            return nullptr;
        Settle(200);
        GPage* page = document->GetCurrentPage();
        if (page != nullptr) {
            page->OnInsertCommand(197, nullptr);
            Settle(200);
        }
        return page;
    }

    // Adds a page after the others and shows it.
    void ShowANewPage() {
        ASSERT_TRUE(document->InsertObject(document->NewPage()));
        document->SetCurrentPageIndex(static_cast<uint32_t>(document->GetPageCount() - 1), true);
        Settle(200);
    }

    // Opens what the step saved, takes it back to the page it was saved on (a document opens on its
    // first), saves it again and answers the first difference from what the step saved.
    std::string DifferenceOfTheSecondSave(const std::wstring& saved, const std::string& step, uint32_t page) {
        if (!OpenShown(UTF8ToWideString(folder + "/" + step + "/doc.ckdx")))
            return "not opened";
        document->SetCurrentPageIndex(page, true);
        Settle(200);
        return FirstMarkupDifference(saved, SaveAs(step + "-second"));
    }

    // The point of the graph's first trace at the row.
    static GRealPoint PointOfTheFirstTrace(GUIGraph2D& graph, uint32_t row) {
        const std::vector<STraceIDPair> traces = graph.GetPlottedColumns(true);
        GRealPoint point;
        auto* x = traces.empty() ? nullptr : dynamic_cast<GColumn*>(GetObjectByID(traces[0].m_BaseColumnID));
        auto* y = traces.empty() ? nullptr : dynamic_cast<GColumn*>(GetObjectByID(traces[0].m_TraceID));
        const bool found = x != nullptr && y != nullptr && x->GetValue(row, point.x, true) &&
                           y->GetValue(row, point.y, true);
        EXPECT_TRUE(found) << "row " << row;
        return point;
    }

    // The first Cartesian graph of the page shown.
    GUIGraph2D* FirstCartesianGraph() const {
        for (uint32_t id : document->GetCurrentPage()->GetGraphIDs())
            if (GetObjectTypeFromID(id) == kTypePageGraphCartesian)
                return dynamic_cast<GUIGraph2D*>(GetObjectByID(id));
        return nullptr;
    }
    // That graph, selected alone on its page.
    GUIGraph2D* SelectOnlyTheFirstCartesianGraph() {
        document->GetCurrentPage()->SelectAll(false);
        GUIGraph2D* graph = FirstCartesianGraph();
        if (graph != nullptr)
            graph->SetSelected(true);
        return graph;
    }
};

} // namespace

TEST_F(GuiDocumentRoundTripTest, SaveOpenSaveIsAFixedPointOfTheMarkupWithTheDocumentShown) {
    StScriptMessageBoxes boxes;
    size_t opened = 0;
    for (const std::string& fixture : FixtureDocuments()) {
        SCOPED_TRACE(fixture);
        if (!OpenShown(UTF8ToWideString(FixturePath(fixture))))
            continue; // damaged on purpose
        ++opened;
        const std::string step = std::to_string(opened);
        const std::wstring first = SaveAs(step + "-first");
        ASSERT_FALSE(first.empty());
        ASSERT_TRUE(OpenShown(UTF8ToWideString(folder + "/" + step + "-first/doc.ckdx")));
        const std::wstring second = SaveAs(step + "-second");
        ASSERT_FALSE(second.empty());
        EXPECT_EQ(FirstMarkupDifference(first, second), "") << fixture;
    }
    EXPECT_GT(opened, 20u);
}

// A document made in the window as a user makes one: a run plotted on the page's graph, fitted by a
// quadratic and by a cubic in (t-t0), and an FFT graph of the run. Saved, opened and saved again, twice,
// with each opened document drawn and its boxes calculated: every save writes what the one before it
// wrote.
TEST_F(GuiDocumentRoundTripTest, FitsAndAnFFTGraphMadeInTheWindowAreAFixedPoint) {
    StScriptMessageBoxes boxes;
    ASSERT_TRUE(MakeRunWithFitsAndAnFFTGraph(document->GetCurrentPage(), app->GetDataWorld()));
    Settle(400);

    std::wstring previous = SaveAs("made");
    ASSERT_FALSE(previous.empty());
    ASSERT_NE(previous.find(L"<PageGraphFFT>"), std::wstring::npos);
    ASSERT_NE(previous.find(L"(t-t0)"), std::wstring::npos);
    for (int round = 1; round <= 2; ++round) {
        SCOPED_TRACE(round);
        const std::string step = round == 1 ? "made" : "round-1";
        ASSERT_TRUE(OpenShown(UTF8ToWideString(folder + "/" + step + "/doc.ckdx")));
        const std::wstring next = SaveAs("round-" + std::to_string(round));
        ASSERT_FALSE(next.empty());
        EXPECT_EQ(FirstMarkupDifference(previous, next), "");
        previous = next;
    }
    // The fits kept what was read until their points change; then they fit again.
    const auto coefficients = [](const std::wstring& markup) {
        std::vector<std::wstring> arrays;
        for (const SMarkupElement& element : MarkupElements(markup))
            if (element.path.find(L"FunctionCoefficientArray") != std::wstring::npos)
                arrays.push_back(element.content);
        return arrays;
    };
    ASSERT_TRUE(MovePositionPoint(app->GetDataWorld()));
    RunMainLoopFor(300);
    const std::vector<std::wstring> before = coefficients(previous);
    const std::vector<std::wstring> after = coefficients(SaveAs("moved"));
    ASSERT_EQ(after.size(), before.size());
    ASSERT_GE(before.size(), 2u);
    for (size_t i = 0; i < before.size(); ++i)
        EXPECT_NE(after[i], before[i]) << i;
}

// A graph of bins whose range was set by a command (a zoom on an FFT graph; a histogram, new on the
// page, scaled from zero), or a graph of calculated columns zoomed, saved and opened: the outputs the
// document leaves out are worked out again as it opens, and the graph keeps the range it was saved
// with.
TEST_F(GuiDocumentRoundTripTest, ARangeSetOnAGraphOfBinsStaysThroughSaveAndOpen) {
    StScriptMessageBoxes boxes;
    struct Case {
        const char* fixture;
        int32_t inserted; // the graph the page is given first, 0 for none
        int32_t type;
        const wchar_t* command;
    };
    for (const Case& c : {Case{"graph/fits_and_fft.ckdx", 0, kTypePageGraphFFT, L"Zoom"},
                          Case{"documents/meters/digital_meter.ckdx", 198, kTypePageGraphHistogram, L"ASc0"},
                          Case{"documents/meters/digital_meter.ckdx", 198, kTypePageGraphHistogram, L"Zoom"},
                          Case{"documents/calc_columns.ckdx", 197, kTypePageGraphCartesian, L"Zoom"}}) {
        SCOPED_TRACE(std::string(c.fixture) + " " + WideToUTF8String(c.command));
        ASSERT_TRUE(OpenShown(UTF8ToWideString(FixturePath(c.fixture))));
        GPage* page = document->GetCurrentPage();
        ASSERT_NE(page, nullptr);
        if (c.inserted != 0) {
            page->OnInsertCommand(c.inserted, nullptr);
            Settle(300);
        }
        page->SelectAll(false);
        size_t graphs = 0;
        for (GUIObject* object : page->GetUIObjectList())
            if (object->GetType() == c.type) {
                object->SetSelected(true);
                ++graphs;
            }
        ASSERT_EQ(graphs, 1u);
        const std::wstring before = SaveAs("before");
        GMenuDispatcher().Dispatch(c.command);
        Settle(100);
        const std::wstring scaled = SaveAs("scaled");
        ASSERT_NE(FirstMarkupDifference(before, scaled), "");
        ASSERT_TRUE(OpenShown(UTF8ToWideString(folder + "/scaled/doc.ckdx")));
        EXPECT_EQ(FirstMarkupDifference(scaled, SaveAs("opened")), "");
    }
}

// A histogram left without columns, zoomed out to -50 to 150, with a data set of the document among
// the objects it listens to: as the document opens, the data set read tells its listeners its name.
// That is no change of the graph's data: the graph keeps the range the file gives it (before, it
// autoscaled and, having no data, took 0 to 100).
TEST_F(GuiDocumentRoundTripTest, AGraphOfBinsWithoutColumnsKeepsItsRangeThroughTheOpen) {
    StScriptMessageBoxes boxes;
    ASSERT_TRUE(OpenShown(UTF8ToWideString(FixturePath("documents/new_document.ckdx"))));
    GPage* page = document->GetCurrentPage();
    ASSERT_NE(page, nullptr);
    page->OnInsertCommand(198, nullptr);
    Settle(300);
    GUIGraphHistogram* histogram = nullptr;
    for (GUIObject* object : page->GetUIObjectList())
        if (auto* found = dynamic_cast<GUIGraphHistogram*>(object))
            histogram = found;
    ASSERT_NE(histogram, nullptr);
    page->SelectAll(false);
    histogram->SetSelected(true);
    GMenuDispatcher().Dispatch(L"ZOut");
    Settle(100);
    GDataSet* set = app->GetDataWorld()->GetDataSetByID(histogram->GetOutputDataSetID());
    ASSERT_NE(set, nullptr);
    set->AddListener(histogram->GetID());
    const std::wstring zoomed = SaveAs("zoomed");
    ASSERT_NE(zoomed.find(L"<GraphPlotXMin>-50</GraphPlotXMin>"), std::wstring::npos);
    ASSERT_NE(zoomed.find(L"<BulkSourceInIDs>0 </BulkSourceInIDs>"), std::wstring::npos);
    ASSERT_TRUE(OpenShown(UTF8ToWideString(folder + "/zoomed/doc.ckdx")));
    EXPECT_EQ(FirstMarkupDifference(zoomed, SaveAs("opened")), "");
}

// Graphs linked by their X axes, one of them with a growing Y axis whose limits hold its data off the
// data's tick grid: a run of temperatures switched to Fahrenheit, drawn from 32 to 212 for values of 32
// to 35.6. Opened, the graphs are told of no change, and every limit stays as the file gives it (before,
// the read graph told its linked graphs that its traces changed, and the growing axis took 31.8 from
// the data's ticks). A few rounds: the opened document's drawing and its messages interleave.
TEST_F(GuiDocumentRoundTripTest, LinkedGraphsKeepTheLimitsTheirDocumentGives) {
    StScriptMessageBoxes boxes;
    ASSERT_TRUE(OpenShown(UTF8ToWideString(FixturePath("documents/sensor_displays/merge.ckdx"))));
    ASSERT_TRUE(GMenuDispatcher().Dispatch(L"ESwi"));
    RunMainLoopFor(400);
    std::wstring previous = SaveAs("switched");
    ASSERT_NE(previous.find(L"<GraphPlotYMin>32</GraphPlotYMin>"), std::wstring::npos);
    std::string step = "switched";
    for (int round = 1; round <= 4; ++round) {
        SCOPED_TRACE(round);
        ASSERT_TRUE(OpenShown(UTF8ToWideString(folder + "/" + step + "/doc.ckdx")));
        step = "round-" + std::to_string(round);
        const std::wstring next = SaveAs(step);
        ASSERT_FALSE(next.empty());
        EXPECT_EQ(FirstMarkupDifference(previous, next), "");
        previous = next;
    }
}

// A linear fit given on a graph zoomed past all its points but one, which says that a line cannot
// be fitted: saved and opened, the box says so again and keeps its size, rather than showing the
// coefficients the line started with as a fit.
TEST_F(GuiDocumentRoundTripTest, AFitOverTooFewPointsStaysFailedThroughSaveAndOpen) {
    StScriptMessageBoxes boxes;
    ASSERT_TRUE(OpenShown(UTF8ToWideString(FixturePath("documents/sensor_displays/suitability.ckdx"))));
    GPage* page = document->GetCurrentPage();
    ASSERT_NE(page, nullptr);
    page->SelectAll(false);
    auto* graph = dynamic_cast<GUIObject*>(GetObjectByID(page->GetGraphIDs().front()));
    ASSERT_NE(graph, nullptr);
    graph->SetSelected(true);
    GMenuDispatcher().Dispatch(L"Zoom");
    GMenuDispatcher().Dispatch(L"LnFt");
    RunMainLoopFor(200);
    DeliverAllPendingMessages();
    const std::wstring fitted = SaveAs("fitted");
    ASSERT_NE(fitted.find(L"<PageHelperDataCurveFit>"), std::wstring::npos);
    ASSERT_TRUE(OpenShown(UTF8ToWideString(folder + "/fitted/doc.ckdx")));
    EXPECT_EQ(FirstMarkupDifference(fitted, SaveAs("opened")), "");
}

// A graph on a page not shown has not been laid out, and waits for its page to be shown to autoscale
// as its data changed. A save writes the range the graph shows once its page is shown, not the one it
// had before its data changed: the document opened from that save starts from the range it was saved
// with whenever it is asked to autoscale (before, each graph on the page not shown wrote 0 to 2 and
// took its data's range when the opened document showed it).
TEST_F(GuiDocumentRoundTripTest, AGraphOnAPageNotShownSavesTheRangeItsPageShowsAfterItsDataChanged) {
    StScriptMessageBoxes boxes;
    ASSERT_TRUE(OpenShown(UTF8ToWideString(FixturePath("documents/print/three_pages.ckdx"))));
    ASSERT_EQ(document->GetCurrentPageIndex(), 0u);
    // Every graph of the document plots this column, the one on the first page and the two on the
    // third; each autoscales.
    auto* column = dynamic_cast<GColumn*>(GetObjectByID(30008));
    ASSERT_NE(column, nullptr);
    column->SetValue(0, 7.5);
    column->Broadcast(kMsgColumnDataChanged, column);
    Settle(200);
    // The limits every graph writes, in the order of the document.
    const auto limits = [](const std::wstring& markup) {
        std::vector<std::wstring> found;
        for (const wchar_t* tag : {L"<GraphPlotYMin>", L"<GraphPlotYMax>"})
            for (size_t at = markup.find(tag); at != std::wstring::npos; at = markup.find(tag, at + 1))
                found.push_back(markup.substr(at, markup.find(L'<', at + 1) - at));
        return found;
    };
    const std::wstring changed = SaveAs("changed");
    ASSERT_FALSE(changed.empty());
    document->SetCurrentPageIndex(2, true);
    Settle(200);
    const std::vector<std::wstring> shown = limits(SaveAs("shown"));
    ASSERT_EQ(shown.size(), 6u);
    EXPECT_EQ(limits(changed), shown);
    EXPECT_EQ(std::count(shown.begin(), shown.end(), L"<GraphPlotYMax>8"), 3);
}

// A tangent box shows the slope where its graph is examined, a position the document does not keep:
// the box read back shows its lines at no position examined. Saved, opened and saved again, it keeps
// the size the file gives it until its lines are built again for a reason of their own (before, the
// opened box took the width of its unexamined lines, and the second save wrote another width).
TEST_F(GuiDocumentRoundTripTest, AnExaminedTangentBoxKeepsItsSizeThroughSaveAndOpen) {
    StScriptMessageBoxes boxes;
    ASSERT_TRUE(OpenShown(UTF8ToWideString(FixturePath("graph/fits_and_fft.ckdx"))));
    ASSERT_NE(document->GetCurrentPage(), nullptr);
    GUIGraph2D* graph = SelectOnlyTheFirstCartesianGraph();
    ASSERT_NE(graph, nullptr);
    ASSERT_TRUE(GMenuDispatcher().Dispatch(L"TgTg"));
    Settle(100);
    const std::wstring unexamined = SaveAs("unexamined");
    ASSERT_NE(unexamined.find(L"<PageHelperPointsTangent>"), std::wstring::npos);
    // Examined at the third row, where the run falls: the slope's minus sign widens the box.
    graph->MoveExamineTo(PointOfTheFirstTrace(*graph, 2));
    Settle(100);
    const std::wstring examined = SaveAs("examined");
    ASSERT_NE(FirstMarkupDifference(unexamined, examined), "");
    ASSERT_TRUE(OpenShown(UTF8ToWideString(folder + "/examined/doc.ckdx")));
    EXPECT_EQ(FirstMarkupDifference(examined, SaveAs("opened")), "");
    // Examined again where the slope is positive, the box takes the size of its lines.
    graph = FirstCartesianGraph();
    ASSERT_NE(graph, nullptr);
    graph->MoveExamineTo(PointOfTheFirstTrace(*graph, 1));
    Settle(100);
    EXPECT_EQ(FirstMarkupDifference(unexamined, SaveAs("again")), "");
}

// A tangent box moved in its graph while it kept the bounds an earlier open gave it: its height, the
// one read less the padding and the padding again, ends in another last digit than the height of its
// lines. Opened on a page that shows its information, the page view draws the box while the
// information waits to be answered, and the box, opened and saved again, keeps the bounds the file
// gives it to the last digit (before, it took the size of its lines once their slope was worked out
// after the answer, and the second save wrote the bottom with another last digit).
TEST_F(GuiDocumentRoundTripTest, ATangentBoxKeepsItsBoundsWhenItsPageShowsItsInformationAtTheOpen) {
    StScriptMessageBoxes boxes;
    // A view of the shape the document was saved from: the opened page takes the view's shape.
    window->resize(900, 606);
    Settle(100);
    const DialogResponder previous = SetDialogResponder(RunShellDialog);
    int answered = 0;
    const auto answerOnce = [&answered] {
        return guidialog::WhenShown<LXPageShowInfoDlg>([&answered](LXPageShowInfoDlg& d) {
            ++answered;
            guidialog::Click(d, LXDialog::kOKButtonID);
        });
    };
    sigc::connection answer = answerOnce();
    // No answer outlives the test, and the responder comes back whichever way it ends.
    struct StRestore {
        sigc::connection& answer;
        DialogResponder previous;
        ~StRestore() {
            answer.disconnect();
            SetDialogResponder(previous);
        }
    } restore{answer, previous};
    const std::string fixture = FixturePath("graph/tangent_box_page_info.ckdx");
    const bool opened = OpenShown(UTF8ToWideString(fixture));
    ASSERT_TRUE(opened);
    EXPECT_EQ(answered, 1);
    std::wstring written;
    ASSERT_TRUE(ReadFileIntoString(UTF8ToWideString(fixture), &written));
    EXPECT_EQ(FirstMarkupDifference(written, SaveAs("opened")), "");

    // Examined elsewhere, the box takes the size of its new lines, and keeps it through the next
    // open on the page that shows its information (before, the lines drawn while the information
    // waited, without their slope, were taken for the ones it was read with, and the box took the
    // size of its unexamined lines once their slope was worked out).
    GUIGraph2D* graph = FirstCartesianGraph();
    ASSERT_NE(graph, nullptr);
    graph->MoveExamineTo(PointOfTheFirstTrace(*graph, 3));
    Settle(100);
    const std::wstring examined = SaveAs("examined");
    ASSERT_NE(FirstMarkupDifference(written, examined), "");
    answer = answerOnce();
    ASSERT_TRUE(OpenShown(UTF8ToWideString(folder + "/examined/doc.ckdx")));
    EXPECT_EQ(answered, 2);
    EXPECT_EQ(FirstMarkupDifference(examined, SaveAs("reopened")), "");
}

// A linear fit on an FFT graph: the graph plots the fit's model beside its spectrum. Opened while
// another object holds the model's ID (the model read takes a fresh one), the graph still plots the
// model once the IDs read are remapped (before, the graph, drawn as the read ended, let go of the
// model whose ID named another object).
TEST_F(GuiDocumentRoundTripTest, AnFFTGraphKeepsTheModelFittedOnItWhenTheModelTakesAnotherID) {
    StScriptMessageBoxes boxes;
    ASSERT_TRUE(OpenShown(UTF8ToWideString(FixturePath("graph/fits_and_fft.ckdx"))));
    const auto fft = [this] {
        for (uint32_t id : document->GetCurrentPage()->GetGraphIDs())
            if (GetObjectTypeFromID(id) == kTypePageGraphFFT)
                return dynamic_cast<GUIGraph2D*>(GetObjectByID(id));
        return static_cast<GUIGraph2D*>(nullptr);
    };
    GUIGraph2D* graph = fft();
    ASSERT_NE(graph, nullptr);
    document->GetCurrentPage()->SelectAll(false);
    graph->SetSelected(true);
    ASSERT_TRUE(GMenuDispatcher().Dispatch(L"LnFt"));
    Settle(100);
    const std::vector<uint32_t> models = graph->GetFunctionModelTraceIDs();
    ASSERT_EQ(models.size(), 1u);
    const size_t traces = graph->GetTraceIDPairs().size();
    ASSERT_FALSE(SaveAs("fitted").empty());

    // Another document, then an object that holds the model's ID as the fitted one opens.
    ASSERT_TRUE(OpenShown(UTF8ToWideString(FixturePath("graph/fits_and_fft.ckdx"))));
    ASSERT_EQ(GetObjectByID(models.front()), nullptr);
    struct SHolder : GStdObject {
        SHolder() : GStdObject(1068, nullptr) {} // of no type the program makes
    } holder;
    RegisterObjectID(&holder, models.front());
    ASSERT_EQ(GetObjectByID(models.front()), &holder);
    ASSERT_TRUE(OpenShown(UTF8ToWideString(folder + "/fitted/doc.ckdx")));

    graph = fft();
    ASSERT_NE(graph, nullptr);
    EXPECT_EQ(graph->GetTraceIDPairs().size(), traces);
    const std::vector<uint32_t> read = graph->GetFunctionModelTraceIDs();
    ASSERT_EQ(read.size(), 1u);
    EXPECT_NE(read.front(), models.front());
    EXPECT_EQ(GetObjectTypeFromID(read.front()), kTypeFunctionModel);
}

// A document long enough to show the read's progress window (a long note in its data set), opened
// while the message pump comes round at each redraw of the window, as the main loop may run it then:
// what the objects read post meanwhile waits for the whole document. The FFT graph comes first on the
// page, X-linked to the graph of the run with its fits and a statistics box. Before, the box's
// calculation once read reached the FFT graph, whose traces changed, the linked graph cleaned up
// before any data set was read and dropped every trace, the fits' models among them.
TEST_F(GuiDocumentRoundTripTest, LinkedGraphsKeepTheirTracesWhenTheMessagePumpComesRoundDuringTheRead) {
    StScriptMessageBoxes boxes;
    ASSERT_TRUE(OpenShown(UTF8ToWideString(FixturePath("graph/fits_and_fft.ckdx"))));
    GPage* page = document->GetCurrentPage();
    const std::vector<uint32_t> graphs = page->GetGraphIDs();
    ASSERT_EQ(graphs.size(), 2u);
    page->XLinkObjects(graphs);
    const auto graphOf = [this](int32_t type) {
        for (uint32_t id : document->GetCurrentPage()->GetGraphIDs())
            if (GetObjectTypeFromID(id) == type)
                return dynamic_cast<GUIGraph2D*>(GetObjectByID(id));
        return static_cast<GUIGraph2D*>(nullptr);
    };
    const auto select = [&](int32_t type) {
        page->SelectAll(false);
        graphOf(type)->SetSelected(true);
    };
    select(kTypePageGraphCartesian);
    ASSERT_TRUE(GMenuDispatcher().Dispatch(L"Stat"));
    select(kTypePageGraphFFT);
    ASSERT_TRUE(GMenuDispatcher().Dispatch(L"MvBk"));
    Settle(100);
    std::string bytes = WideToUTF8String(SaveAs("linked"));
    const std::string comments = "<DataSetComments>";
    const size_t at = bytes.find(comments);
    ASSERT_NE(at, std::string::npos);
    bytes.insert(at + comments.size(), std::string(60000, 'n'));
    const std::string path = WriteTestFile(folder + "/long.ckdx", bytes);

    struct SPumpedProgress : QuietProgress {
        SPumpedProgress(bool pump, int& redraws) : pump(pump), redraws(redraws) {}
        void OSUpdateMonitor() override {
            ++redraws;
            if (pump)
                DeliverAllPendingMessages();
        }
        bool pump;
        int& redraws;
    };
    int redraws = 0;
    const auto open = [&](const std::string& file, bool pump) {
        const FileIOProgressMaker previous = SetFileIOProgressMaker([pump, &redraws] {
            return std::unique_ptr<GFileIOProgress>(new SPumpedProgress(pump, redraws));
        });
        const bool opened = OpenShown(UTF8ToWideString(file));
        SetFileIOProgressMaker(previous);
        return opened;
    };
    ASSERT_TRUE(open(path, false));
    const std::wstring first = SaveAs("first");
    ASSERT_NE(first.find(L"<PageHelperDataStatistics>"), std::wstring::npos);
    ASSERT_NE(graphOf(kTypePageGraphCartesian), nullptr);
    const size_t traces = graphOf(kTypePageGraphCartesian)->GetTraceIDPairs().size();
    ASSERT_EQ(graphOf(kTypePageGraphCartesian)->GetFunctionModelTraceIDs().size(), 2u);

    redraws = 0;
    ASSERT_TRUE(open(folder + "/first/doc.ckdx", true));
    EXPECT_GT(redraws, 2);
    ASSERT_NE(graphOf(kTypePageGraphCartesian), nullptr);
    EXPECT_EQ(graphOf(kTypePageGraphCartesian)->GetTraceIDPairs().size(), traces);
    EXPECT_EQ(graphOf(kTypePageGraphCartesian)->GetFunctionModelTraceIDs().size(), 2u);
    EXPECT_EQ(FirstMarkupDifference(first, SaveAs("second")), "");
}

// A zoomed graph opened while sensors are set up: the collection takes the document's columns for its
// sensors and tells every page object so (the columns it kept, as a list of IDs). The columns' data
// are unchanged, and the graph keeps the range its file gives it (before, it autoscaled as after a
// change of its data).
TEST_F(GuiDocumentRoundTripTest, AZoomedGraphKeepsItsRangeWhenTheCollectionTakesItsColumns) {
    StScriptMessageBoxes boxes;
    ASSERT_TRUE(OpenShown(UTF8ToWideString(FixturePath("documents/calc_columns.ckdx"))));
    GPage* page = document->GetCurrentPage();
    ASSERT_NE(page, nullptr);
    page->OnInsertCommand(197, nullptr);
    Settle(300);
    page->SelectAll(false);
    GUIGraph2D* graph = nullptr;
    for (GUIObject* object : page->GetUIObjectList())
        if (object->GetType() == kTypePageGraphCartesian)
            graph = dynamic_cast<GUIGraph2D*>(object);
    ASSERT_NE(graph, nullptr);
    graph->SetSelected(true);
    ASSERT_TRUE(GMenuDispatcher().Dispatch(L"Zoom"));
    Settle(100);
    const std::wstring zoomed = SaveAs("zoomed");
    ASSERT_FALSE(zoomed.empty());

    document->SetModified(false);
    GFileRef file(UTF8ToWideString(folder + "/zoomed/doc.ckdx"));
    std::wstring name;
    ASSERT_TRUE(document->OpenFile(&file, false, name, false));
    std::vector<uint32_t> kept;
    if (auto* world = dynamic_cast<GDataWorld*>(GetObjectByID(kTypeDataWorld)))
        for (const std::wstring& column : world->GetUniqueColumnNames(true, false, false))
            for (uint32_t id : world->FindColumnsByName(column))
                kept.push_back(id);
    ASSERT_FALSE(kept.empty());
    SendMessageToID(kTypeAppBrain, kMsgChanged, &kept);
    Settle(400);
    EXPECT_EQ(FirstMarkupDifference(zoomed, SaveAs("opened")), "");
}

// A graph zoomed in (its axes grow to take in new data) that the page's own graph still tells of its
// changes after their link was undone: the page's graph read tells it its traces, which changes nothing
// of the zoomed graph's. Opened, the zoomed graph keeps the range its file gives it (before, it grew to
// its whole data as after a change of them), and saved, opened and saved again it writes that range.
TEST_F(GuiDocumentRoundTripTest, AZoomedGraphAnotherGraphStillTellsKeepsItsRangeThroughSaveAndOpen) {
    StScriptMessageBoxes boxes;
    ASSERT_TRUE(OpenShown(UTF8ToWideString(FixturePath("graph/zoomed_after_unlink.ckdx"))));
    auto* graph = dynamic_cast<GUIGraph2D*>(GetObjectByID(181));
    ASSERT_NE(graph, nullptr);
    const SGraphLimits limits = graph->GetAxisLimits();
    EXPECT_EQ(limits.m_XMin, 0.5);
    EXPECT_EQ(limits.m_XMax, 1.5);
    EXPECT_EQ(limits.m_YMin, 25.0);
    EXPECT_EQ(limits.m_YMax, 75.0);
    const std::wstring first = SaveAs("first");
    ASSERT_FALSE(first.empty());
    EXPECT_EQ(DifferenceOfTheSecondSave(first, "first", 0), "");
}

// A graph with a linear fit, saved while its latest run replays: the save completes the replay first,
// and the file opens as it was saved.
TEST_F(GuiDocumentRoundTripTest, ADocumentSavedWhileItsRunReplaysOpensAsItWasSaved) {
    StScriptMessageBoxes boxes;
    ASSERT_TRUE(OpenShown(UTF8ToWideString(FixturePath("graph/zoomed_after_unlink.ckdx"))));
    ASSERT_NE(document->GetCurrentPage(), nullptr);
    ASSERT_NE(SelectOnlyTheFirstCartesianGraph(), nullptr);
    ASSERT_TRUE(GMenuDispatcher().Dispatch(L"LnFt"));
    Settle(200);
    ASSERT_TRUE(GMenuDispatcher().Dispatch(L"RpLt"));
    Settle(120);
    const std::wstring saved = SaveAs("replaying");
    ASSERT_FALSE(saved.empty());
    EXPECT_EQ(DifferenceOfTheSecondSave(saved, "replaying", 0), "");
}

// The page's own graph left without traces, saved where opened documents are set up for the sensors,
// and opened twice: the first open's document-matching count still runs when the second reads its
// file, and runs out before the second is set up (in the program, while a device was looked for on a
// silent port). The count is the document before's: the document just read still keeps what its file
// holds, and saving it again writes the graph it was read with.
TEST_F(GuiDocumentRoundTripTest, AnEmptyGraphOfThePageStaysWhenTheCountOfTheDocumentBeforeRunsOut) {
    StScriptMessageBoxes boxes;
    app->GetPreferences()->m_bAutomaticOpenedFileEnabled = true;
    GKDXBrain* brain = app->GetKDXBrainObject();
    ASSERT_NE(brain, nullptr);
    ASSERT_TRUE(GMenuDispatcher().Dispatch(L"FNew"));
    Settle(100);
    document = app->GetDocument();
    const std::vector<uint32_t> graphs =
        document->GetCurrentPage()->GetObjectIDsOfType(kTypePageGraphCartesian);
    ASSERT_EQ(graphs.size(), 1u);
    auto* graph = dynamic_cast<GUIGraph2D*>(GetObjectByID(graphs.front()));
    ASSERT_NE(graph, nullptr);
    ASSERT_TRUE(graph->IsAutoCreated());
    graph->ClearAxisColumnLists();
    ASSERT_TRUE(graph->IsEmpty());
    const std::wstring first = SaveAs("first");
    ASSERT_FALSE(first.empty());

    ASSERT_TRUE(OpenShown(UTF8ToWideString(folder + "/first/doc.ckdx")));
    ASSERT_NE(brain->GetStartupTimer(), nullptr);
    document->SetModified(false);
    GFileRef file(UTF8ToWideString(folder + "/first/doc.ckdx"));
    std::wstring name;
    ASSERT_TRUE(document->OpenFile(&file, false, name, false));
    // What the count sends as it runs out.
    if (const GKRXTimer* count = brain->GetStartupTimer())
        count->GetTarget()->Message(count->GetMessage(), count->GetData());
    Settle(400);
    EXPECT_EQ(document->GetCurrentPage()->GetObjectIDsOfType(kTypePageGraphCartesian).size(), 1u);
    EXPECT_EQ(FirstMarkupDifference(first, SaveAs("second")), "");
}

// A box on a second graph of a sensor's column (a fit, statistics, an integral), and then a second
// sensor of that kind added without hardware, whose column goes to the other graph: the first sensor's
// column is numbered ("Temperature 1", "Temp 1") and the box names it anew at once, so that the save
// writes the width of the lines it shows, which is what the opened document lays out again.
TEST_F(GuiDocumentRoundTripTest, ABoxNamingAColumnRenumberedByASecondSensorIsAFixedPoint) {
    StScriptMessageBoxes boxes;
    for (const wchar_t* command : {L"LnFt", L"Stat", L"Intg"}) {
        SCOPED_TRACE(WideToUTF8String(command));
        GPage* page = NewDocumentWithASensorAndAGraph();
        ASSERT_NE(page, nullptr);
        page->SelectAll(false);
        const std::vector<uint32_t> graphs = page->GetObjectIDsOfType(kTypePageGraphCartesian);
        ASSERT_EQ(graphs.size(), 2u);
        auto* graph = dynamic_cast<GUIObject*>(GetObjectByID(graphs.back()));
        ASSERT_NE(graph, nullptr);
        graph->SetSelected(true);
        ASSERT_TRUE(GMenuDispatcher().Dispatch(command));
        Settle(200);
        ASSERT_TRUE(GMenuDispatcher().Dispatch(L"AdTe"));
        Settle(200);
        const std::string step = WideToUTF8String(command);
        const std::wstring first = SaveAs(step + "-first");
        ASSERT_NE(first.find(L"<DataObjectName>Temperature 1</DataObjectName>"), std::wstring::npos);
        ASSERT_NE(first.find(L"<PageHelperData"), std::wstring::npos);
        ASSERT_TRUE(OpenShown(UTF8ToWideString(folder + "/" + step + "-first/doc.ckdx")));
        EXPECT_EQ(FirstMarkupDifference(first, SaveAs(step + "-second")), "");
    }
}

// A fit, statistics and integral box name their data set in their lines. The data set renamed while
// another page is shown: the boxes' page is not drawn meanwhile, and the save writes each box the
// width of the lines it shows, which is what the opened document lays out again (before, the save wrote
// the width of the old name's lines, and the open sized them for the new name).
TEST_F(GuiDocumentRoundTripTest, BoxesOnAPageNotShownAreSavedTheSizeOfTheirLinesAfterARename) {
    StScriptMessageBoxes boxes;
    GPage* page = NewDocumentWithASensorAndAGraph();
    ASSERT_NE(page, nullptr);
    const std::vector<uint32_t> graphs = page->GetObjectIDsOfType(kTypePageGraphCartesian);
    ASSERT_FALSE(graphs.empty());
    for (const wchar_t* command : {L"LnFt", L"Stat", L"Intg", L"Lgnd"}) {
        page->SelectAll(false);
        auto* graph = dynamic_cast<GUIObject*>(GetObjectByID(graphs.front()));
        ASSERT_NE(graph, nullptr);
        graph->SetSelected(true);
        ASSERT_TRUE(GMenuDispatcher().Dispatch(command));
        Settle(200);
    }
    ShowANewPage();
    auto* world = dynamic_cast<GDataWorld*>(GetObjectByID(kTypeDataWorld));
    ASSERT_NE(world, nullptr);
    const std::vector<uint32_t> sets = world->GetVisibleDataSetIDs();
    ASSERT_FALSE(sets.empty());
    GDataSet* set = world->GetDataSetByID(sets.front());
    ASSERT_NE(set, nullptr);
    SDataSetOptions options = set->GetDataSetOptions();
    options.m_name = L"2.5";
    set->SetDataSetOptions(options);
    Settle(200);
    const std::wstring first = SaveAs("renamed");
    ASSERT_NE(first.find(L"<DataSetName>2.5</DataSetName>"), std::wstring::npos);
    ASSERT_NE(first.find(L"<PageHelperDataIntegral>"), std::wstring::npos);
    EXPECT_EQ(DifferenceOfTheSecondSave(first, "renamed", 1), "");
}

// A table scrolled down its rows, on a page not shown when the data sets it shows are hidden: what is
// left fits the table, which shows it from the first row once its page is shown, and so the save writes
// it (before, the save wrote the row it was scrolled to, and the opened document's layout the first).
TEST_F(GuiDocumentRoundTripTest, ATableOnAPageNotShownIsSavedScrolledAsItsPageShowsIt) {
    StScriptMessageBoxes boxes;
    ASSERT_TRUE(OpenShown(UTF8ToWideString(FixturePath("documents/table/table.ckdx"))));
    GPage* page = document->GetCurrentPage();
    ASSERT_NE(page, nullptr);
    const std::vector<uint32_t> tables = page->GetObjectIDsOfType(kTypePageTable);
    ASSERT_EQ(tables.size(), 1u);
    ASSERT_NE(SaveAs("scrolled").find(L"<StartIndex> 37 </StartIndex>"), std::wstring::npos);
    ShowANewPage();
    auto* world = dynamic_cast<GDataWorld*>(GetObjectByID(kTypeDataWorld));
    ASSERT_NE(world, nullptr);
    for (const wchar_t* name : {L"Run 1", L"Run 2"})
        world->ShowOrHideDataSet(name, false, true);
    Settle(200);
    const std::wstring first = SaveAs("hidden");
    ASSERT_NE(first.find(L"<StartIndex> 0 </StartIndex>"), std::wstring::npos);
    EXPECT_EQ(DifferenceOfTheSecondSave(first, "hidden", 1), "");
}
