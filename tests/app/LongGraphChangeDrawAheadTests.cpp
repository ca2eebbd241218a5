// The draw-ahead laws of the long graphs' changes: a change of a million-row spectrum's graph, of a
// long tangled line, of a long line sorted by y or in time order, and of a graph of many fits draws
// without holding the main loop longer than the work in slices may, its work worked out ahead on a
// worker with its progress and Cancel, drawing what a draw that works it all out at once draws.
#include "LongCommandDrawAhead.h"

#include <gtest/gtest.h>

#include <memory>
#include <random>

namespace {

// A change of a million-row spectrum's graph that its bars must be worked out anew for, as its
// command or a drag of its handle makes it: the window's next draw leaves those bars to the graph's
// work ahead, on a worker with its progress, and neither holds the main loop longer than the work in
// slices may; the draw after that work draws what a draw that works it all out at once draws.
struct SSpectrumChangeRow {
    const char* name;
    void (*change)(GUIGraph2D& graph);
    // What the graph went through, and was drawn after, before the change (none: the graph as inserted).
    void (*before)(GUIGraph2D& graph) = nullptr;
};
void ZoomIn(GUIGraph2D& graph) {
    graph.Message(kMsgGraphZoomIn, nullptr);
}

// After a cancelled range, zooming out to a range not drawn before works its drawing out again.
void ExpectANewRangeWorkedOutAgain(GUIGraph2D& graph, const char* what) {
    CancellingHost host(0);
    graph.Message(kMsgGraphZoomOut, nullptr);
    DrawnOnScreen(graph);
    DeliverAllPendingMessages();
    EXPECT_TRUE(host.fShown) << "a new range works " << what << " out again";
}

// A zoom of a graph shown in a window whose drawing work (`work`, its progress window's title key)
// is cancelled: the main loop stays live, the Cancel says nothing and cancels no command around it,
// the zoom stays, and the draws at that range ask for no more work. Returns the graph's whole picture
// at the range cancelled.
std::string ExpectACancelKeepsTheZoomAndAsksNoMore(GUIGraph2D& graph, const wchar_t* work, const char* what) {
    const double before = graph.mXAxis.m_Max;
    const GLongWorkRows::StSlowerForTesting slower(kSlowerForCancelMS);
    {
        StCancellingDrawingWork host(work);
        StScriptMessageBoxes boxes;
        StMainLoopClock clock;
        ZoomIn(graph);
        DrawnOnScreen(graph);
        {
            // Delivered while a command delivers what it posted: the Cancel is the drawing's alone.
            const GLongWork::StCancellationScope around;
            DeliverAllPendingMessages();
            EXPECT_FALSE(around.WasCancelled()) << "a Cancel of the drawing cancels the command around it";
        }
        EXPECT_LT(clock.LongestGapMS(), kLongestGapMS);
        EXPECT_TRUE(host.fPressed) << "the zoom shows the progress of " << what;
        EXPECT_TRUE(boxes.Requests().empty()) << "a Cancel says nothing";
    }
    EXPECT_LT(graph.mXAxis.m_Max, before) << "the zoom stays";
    CancellingHost host(0);
    StMainLoopClock clock;
    DrawnOnScreen(graph);
    DeliverAllPendingMessages();
    graph.SetCachedBitmapStale();
    const std::string cancelled = DrawnOnScreen(graph);
    EXPECT_LT(clock.LongestGapMS(), kLongestGapMS);
    EXPECT_EQ(host.fWindows, 0) << "no more work at the range cancelled";
    return cancelled;
}

const SSpectrumChangeRow kSpectrumChanges[] = {
    {"ZoomIn", ZoomIn},
    {"ZoomOut", [](GUIGraph2D& graph) { graph.Message(kMsgGraphZoomOut, nullptr); }},
    {"Autoscale", [](GUIGraph2D& graph) { graph.Message(kMsgGraphAutoscale, nullptr); }, ZoomIn},
    {"Resize",
     [](GUIGraph2D& graph) {
         GRect bounds = graph.GetXBounds();
         bounds.right += 0.75;
         bounds.bottom += 0.25;
         graph.SetXBounds(bounds);
     }},
};

class LongSpectrumChange : public LongCommandLaw, public testing::WithParamInterface<SSpectrumChangeRow> {};

// The row's change of the graph, its work left to the graph's draw ahead while the window redraws
// the graph as its exposes do: the main loop never waits long, the progress of the work shows
// (`shows` names it), and no message comes; `worked` checks what the work left. Then the same graph
// drawn with all its work done in the draw gives the picture the change gave.
void ExpectTheChangeDrawnAhead(GUIGraph2D& graph, const SSpectrumChangeRow& row,
                               std::unique_ptr<StWindowContextViews>& views, const char* shows,
                               const std::function<void()>& worked = nullptr) {
    if (row.before != nullptr) {
        CancellingHost host(0);
        row.before(graph);
        DrawnOnScreen(graph);
        DeliverAllPendingMessages();
        DrawnOnScreen(graph);
    }
    std::string drawn;
    {
        CancellingHost host(0);
        StScriptMessageBoxes boxes;
        const GLongWorkRows::StSlowerForTesting slower(kSlowerForCancelMS);
        const GLongWork::PumpObserver previous =
            GLongWork::SetPumpObserverForTesting([&graph](GLongWork::Progress&) { DrawnOnScreen(graph); });
        StMainLoopClock clock;
        row.change(graph);
        DrawnOnScreen(graph);
        DeliverAllPendingMessages();
        // Its whole picture, not the image the window keeps of it.
        graph.SetCachedBitmapStale();
        drawn = DrawnOnScreen(graph);
        EXPECT_LT(clock.LongestGapMS(), kLongestGapMS) << row.name;
        GLongWork::SetPumpObserverForTesting(previous);
        EXPECT_TRUE(host.fShown) << row.name << " shows the progress of its " << shows;
        EXPECT_TRUE(boxes.Requests().empty()) << row.name;
    }
    if (worked)
        worked();
    views.reset();
    graph.mTraceCache.DeleteAllCaches();
    graph.SetCachedBitmapStale();
    EXPECT_TRUE(drawn == DrawnOnScreen(graph)) << row.name;
}

TEST_P(LongSpectrumChange, DrawsItsBarsAfterWorkingThemOutAhead) {
    const SSpectrumChangeRow& row = GetParam();
    const SLongDriver& insert = Drivers().at(L"FFTG");
    insert.prepare(*this);
    auto views = std::make_unique<StWindowContextViews>();
    {
        CancellingHost host(0);
        StScriptMessageBoxes boxes;
        insert.give(*this);
        DeliverAllPendingMessages();
    }
    const std::vector<GUIObject*> graphs = ObjectsOfType(kTypePageGraphFFT);
    ASSERT_EQ(graphs.size(), 1u);
    auto* graph = dynamic_cast<GUIGraph2D*>(graphs[0]);
    ASSERT_NE(graph, nullptr);
    EXPECT_FALSE(DrawnOnScreen(*graph).empty());
    ExpectTheChangeDrawnAhead(*graph, row, views, "bars");
}

// A Cancel of the work a zoom left to its graph keeps the zoom and the window live: the draws at that
// range leave those bars out and ask for no more work, until the range changes again.
TEST_F(LongSpectrumChange, ACancelOfItsBarsKeepsTheZoomAndAsksNoMore) {
    const SLongDriver& insert = Drivers().at(L"FFTG");
    insert.prepare(*this);
    // The graph is shown in a window, which leaves its long draws to the work ahead of them.
    const StWindowContextViews views;
    {
        CancellingHost host(0);
        insert.give(*this);
        DeliverAllPendingMessages();
    }
    auto* graph = dynamic_cast<GUIGraph2D*>(ObjectsOfType(kTypePageGraphFFT).at(0));
    ASSERT_NE(graph, nullptr);
    DrawnOnScreen(*graph);
    ExpectACancelKeepsTheZoomAndAsksNoMore(*graph, L"IDSX_LONG_WORK_DRAWING", "its bars");
    ExpectANewRangeWorkedOutAgain(*graph, "its bars");
}

INSTANTIATE_TEST_SUITE_P(Changes, LongSpectrumChange, testing::ValuesIn(kSpectrumChanges),
                         [](const testing::TestParamInfo<SSpectrumChangeRow>& info) {
                             return info.param.name;
                         });

// A long line whose x and y both zig-zag, as a noisy decay against time does once the rows are sorted
// by a noisy sine of the same times, drawn from the pixels it passes through: the pixels at a new
// geometry (its first draw, a zoom, an autoscale, a new size) are worked out ahead, on a worker with
// their progress, and the window's draw after that work only strokes them, drawing what a draw that
// works them out at once draws. A few hundred thousand rows are a thousand and more a pixel column.
class LongTangledLineChange : public LongCommandLaw, public testing::WithParamInterface<SSpectrumChangeRow> {
public:
    LongTangledLineChange() { fRows = 300000; }
    // The decay against time in the order of the sine (in time order when not sortedBySine), on a
    // graph of the page, its line alone; byY: then sorted by the decay itself, its times back and forth
    // under a y that runs one way.
    GUIGraph2D* AddTangledGraph(bool sortedBySine = true, bool byY = false) {
        const std::vector<double> times = Values(fTime);
        const std::vector<double> sine = Values(fPosition);
        std::vector<size_t> order(times.size());
        for (size_t k = 0; k < order.size(); ++k)
            order[k] = k;
        if (sortedBySine)
            std::stable_sort(order.begin(), order.end(),
                             [&sine](size_t a, size_t b) { return sine[a] < sine[b]; });
        GDataSet* set = app.world->CreateDataSet(L"Sorted");
        auto* t = new GColumn(set);
        t->SetName(L"Time", false);
        auto* z = new GColumn(set);
        z->SetName(L"Decay", false);
        std::mt19937 random(20261231);
        std::uniform_real_distribution<double> noise(0.0, 4.0);
        std::vector<std::pair<double, double>> rows;
        for (size_t k : order)
            rows.emplace_back(40.0 * std::exp(-times[k] / 90.0) - 10.0 + noise(random), times[k]);
        if (byY)
            std::stable_sort(rows.begin(), rows.end());
        for (const auto& [decay, time] : rows) {
            t->AppendValue(time);
            z->AppendValue(decay);
        }
        set->AddColumn(t, false);
        set->AddColumn(z, false);
        DeliverAllPendingMessages();
        GPage* page = doc.GetCurrentPage();
        auto* graph = dynamic_cast<GUIGraph2D*>(CreateObjectOfType(kTypePageGraphCartesian, page));
        if (graph == nullptr)
            return nullptr;
        page->InsertObject(graph);
        graph->SetXBounds(GRect(0.5, 0.5, 6.5, 4.5));
        graph->ClearAxisColumnLists();
        graph->SetXColumn(t->GetID(), true);
        graph->AddYColumn(z->GetID(), 0);
        graph->mShowPointProtectors = false;
        DeliverAllPendingMessages();
        page->SelectAll(false);
        return graph;
    }
};

const SSpectrumChangeRow kTangledLineChanges[] = {
    {"FirstDraw", [](GUIGraph2D&) {}},
    {"ZoomIn", ZoomIn},
    {"ZoomOut", [](GUIGraph2D& graph) { graph.Message(kMsgGraphZoomOut, nullptr); }},
    {"Autoscale", [](GUIGraph2D& graph) { graph.Message(kMsgGraphAutoscale, nullptr); }, ZoomIn},
    {"Resize",
     [](GUIGraph2D& graph) {
         GRect bounds = graph.GetXBounds();
         bounds.right += 0.75;
         bounds.bottom += 0.25;
         graph.SetXBounds(bounds);
     }},
};

TEST_P(LongTangledLineChange, DrawsItsPixelsAfterWorkingThemOutAhead) {
    const SSpectrumChangeRow& row = GetParam();
    const bool first = std::string(row.name) == "FirstDraw";
    auto views = std::make_unique<StWindowContextViews>();
    GUIGraph2D* graph = AddTangledGraph();
    ASSERT_NE(graph, nullptr);
    if (!first) {
        CancellingHost host(0);
        DrawnOnScreen(*graph);
        DeliverAllPendingMessages();
        EXPECT_FALSE(DrawnOnScreen(*graph).empty());
    }
    ExpectTheChangeDrawnAhead(*graph, row, views, "line", [&] {
        const GXTraceCache* cache = graph->mTraceCache.FindCache(graph->GetPlottedColumns(true).at(0));
        ASSERT_NE(cache, nullptr);
        EXPECT_NE(cache->GetTangledPixels().line, nullptr) << row.name << ": the line is tangled";
    });
}

// A Cancel of the work a zoom left to its graph keeps the zoom and the window live: the draws at that
// range leave the line out and ask for no more work, until the range changes again.
TEST_F(LongTangledLineChange, ACancelOfItsPixelsKeepsTheZoomAndAsksNoMore) {
    // The graph is shown in a window, which leaves its long draws to the work ahead of them.
    const StWindowContextViews views;
    GUIGraph2D* graph = AddTangledGraph();
    ASSERT_NE(graph, nullptr);
    {
        CancellingHost host(0);
        DrawnOnScreen(*graph);
        DeliverAllPendingMessages();
    }
    const std::string whole = DrawnOnScreen(*graph);
    const std::string cancelled =
        ExpectACancelKeepsTheZoomAndAsksNoMore(*graph, L"IDSX_LONG_WORK_DRAWING_LINES", "its line");
    EXPECT_LT(cancelled.size(), whole.size() / 2) << "the line is left out at the range cancelled";
    {
        // Zoomed out, the range drawn first is drawn again from the pixels kept of it.
        CancellingHost host(0);
        graph->Message(kMsgGraphZoomOut, nullptr);
        DrawnOnScreen(*graph);
        DeliverAllPendingMessages();
        graph->SetCachedBitmapStale();
        EXPECT_TRUE(DrawnOnScreen(*graph) == whole);
        EXPECT_EQ(host.fWindows, 0) << "the range drawn first";
    }
    ExpectANewRangeWorkedOutAgain(*graph, "its line");
}

// A long line sorted by y (a decay's rows sorted by the decay), which is drawn by pixel rows from
// every one of its points: at a new geometry (the sort's redraw, a zoom) that line is worked out
// ahead on a worker, and the window's draw after it only strokes it, a small share of the GUI
// thread's time of a draw that reads the rows.
TEST_F(LongTangledLineChange, ALineSortedByYIsOutlinedAheadAndDrawnWithoutItsRows) {
    GUIGraph2D* graph = AddTangledGraph(true, true);
    ASSERT_NE(graph, nullptr);
    for (const SSpectrumChangeRow& row : {kTangledLineChanges[0], kTangledLineChanges[1]}) {
        auto views = std::make_unique<StWindowContextViews>();
        ExpectTheChangeDrawnAhead(*graph, row, views, "line");
        GXTraceCache* cache = graph->mTraceCache.FindCache(graph->GetPlottedColumns(true).at(0));
        ASSERT_NE(cache, nullptr);
        EXPECT_FALSE(cache->GetRowsOutline().vertices.empty()) << row.name << ": the line is kept";
        // Once the line is kept, a draw strokes it; without it, a draw reads the rows again.
        double kept = 0;
        double read = 0;
        for (double* ms : {&kept, &read}) {
            if (ms == &read)
                cache->KeepRowsOutline(SXRowsOutline());
            graph->SetCachedBitmapStale();
            const StThreadCPUTimer timer;
            DrawnOnScreen(*graph);
            *ms = timer.ElapsedMS();
        }
        EXPECT_LT(kept, read / 4) << row.name << ": " << kept << " ms drawn from what is kept, " << read
                                  << " ms read again";
    }
}

INSTANTIATE_TEST_SUITE_P(Changes, LongTangledLineChange, testing::ValuesIn(kTangledLineChanges),
                         [](const testing::TestParamInfo<SSpectrumChangeRow>& info) {
                             return info.param.name;
                         });

// The same line in time order is kept outlined over the whole plot: its outline at a new geometry is
// worked out ahead on a worker, and the window's draw after that work strokes the outline kept, with
// nothing left to work out at that geometry.
class LongOrderedLineChange : public LongTangledLineChange {};

TEST_P(LongOrderedLineChange, DrawsItsOutlineAfterWorkingItOutAhead) {
    const SSpectrumChangeRow& row = GetParam();
    auto views = std::make_unique<StWindowContextViews>();
    GUIGraph2D* graph = AddTangledGraph(false);
    ASSERT_NE(graph, nullptr);
    {
        CancellingHost host(0);
        DrawnOnScreen(*graph);
        DeliverAllPendingMessages();
    }
    ExpectTheChangeDrawnAhead(*graph, row, views, "line", [&] {
        const GXTraceCache* cache = graph->mTraceCache.FindCache(graph->GetPlottedColumns(true).at(0));
        ASSERT_NE(cache, nullptr);
        EXPECT_FALSE(cache->GetWholeOutline().vertices.empty()) << row.name << ": the outline is kept";
        EXPECT_FALSE(cache->GetWorkAhead().wholeOutline) << row.name << ": nothing is left to work out";
    });
}

INSTANTIATE_TEST_SUITE_P(Changes, LongOrderedLineChange,
                         testing::ValuesIn(kTangledLineChanges + 1, std::end(kTangledLineChanges)),
                         [](const testing::TestParamInfo<SSpectrumChangeRow>& info) {
                             return info.param.name;
                         });

// A graph of three million rows with a linear fit and three sine fits on it: a zoom, an autoscale and
// the curve-fit window's OK over the same points leave each fit as it was, and none of them, the
// window's redraws of the graph included, holds the main loop longer than the work in slices may while
// the fits look at their points again; nor does each of them right after a number typed into a cell
// of the fitted column, nor the edit.
struct SFitsChangeRow {
    const char* name;
    void (*change)(LongCommandLaw& law);
    bool afterCellEdit = false;
};

void CurveFitOK() {
    StScriptDialogs dialogs([](const std::string& name, std::any record) {
        if (name != "OSCurveFitDialog")
            return false;
        return curvefitwindow::RunShowing(
            *std::any_cast<SCurveFitDlgRecord*>(record),
            [](GCurveFitDlg& dlg, SPlatformDialog*, SCurveFitDlgRecord&) { return dlg.OnOK(); });
    });
    GMenuDispatcher().Dispatch(L"CvFt");
}

// A number typed into a cell of the position column, as the table stores it (an undo step, the cell,
// the column's news); each edit in a row of its own.
void TypeIntoPositionCell(LongCommandLaw& law) {
    static uint32_t edits = 0;
    GetPageHost()->RecordUndoStep(L"IDSX_TABLEEDITCELL", true);
    auto* y = dynamic_cast<GColumn*>(GetObjectByID(law.fPosition));
    y->SetCellFromTypedText(law.fRows / 2 + 1000 * edits++, L"0.5");
    y->Broadcast(kMsgColumnDataChanged, y);
}

void Autoscale(LongCommandLaw& law) {
    ZoomIn(*law.Graph());
    DeliverAllPendingMessages();
    law.Graph()->Message(kMsgGraphAutoscale, nullptr);
}

const SFitsChangeRow kFitsChanges[] = {
    {"ZoomIn", [](LongCommandLaw& law) { ZoomIn(*law.Graph()); }},
    {"Autoscale", Autoscale},
    {"NewLinearFit",
     [](LongCommandLaw& law) {
         law.Graph()->SetSelected(true);
         GMenuDispatcher().Dispatch(L"LnFt");
     }},
    {"CurveFitOK", [](LongCommandLaw&) { CurveFitOK(); }},
    {"ZoomInAfterCellEdit", [](LongCommandLaw& law) { ZoomIn(*law.Graph()); }, true},
    {"AutoscaleAfterCellEdit", Autoscale, true},
    {"CurveFitOKAfterCellEdit", [](LongCommandLaw&) { CurveFitOK(); }, true},
};

// What among these changes grows with the rows is left to the work ahead of the draws. Alone, the
// sanitized build keeps them near 130 ms (an autoscale's measure of its traces is the longest), but
// beside the other test programs on two cores it reached 265, so they are held to the work in slices'
// own limit: 200 ms in the program as it is built for use.
constexpr int64_t kFitsLongestGapMS = kLongestGapMS;

class LongFitsChange : public LongCommandLaw {
public:
    LongFitsChange() { fRows = 3000000; }
};

// The changes one after the other on the same graph: a graph of three million rows is made once.
TEST_F(LongFitsChange, LeavesTheFitsAndTheWindowLive) {
    AddGraph();
    {
        CancellingHost host(0);
        StScriptMessageBoxes boxes;
        Graph()->SetSelected(true);
        GMenuDispatcher().Dispatch(L"LnFt");
        DeliverAllPendingMessages();
        StScriptDialogs dialogs([](const std::string& name, std::any record) {
            return name == "OSCurveFitDialog" &&
                   PlayCurveFitWindow(*std::any_cast<SCurveFitDlgRecord*>(record));
        });
        for (int i = 0; i < 3; ++i) {
            Graph()->SetSelected(true);
            GMenuDispatcher().Dispatch(L"CvFt");
            DeliverAllPendingMessages();
        }
    }
    ASSERT_EQ(ObjectsOfType(kTypePageHelperDataCurveFit).size(), 4u);
    // The graph is shown in a window, which leaves its long draws to the work ahead of them.
    const StWindowContextViews views;
    // The window redraws the graph as its exposes do, after each change and once its news has gone
    // round; none of it holds the main loop over the limit.
    const auto changeLive = [this](const char* name, const std::function<void()>& change) {
        CancellingHost host(0);
        StScriptMessageBoxes boxes;
        StMainLoopClock clock;
        change();
        DrawnOnScreen(*Graph());
        DeliverAllPendingMessages();
        DrawnOnScreen(*Graph());
        EXPECT_LT(clock.LongestGapMS(), kFitsLongestGapMS) << name;
    };
    for (const SFitsChangeRow& row : kFitsChanges) {
        // The fits take the edited cell in.
        if (row.afterCellEdit)
            changeLive("CellEdit", [this] { TypeIntoPositionCell(*this); });
        const std::wstring before = FitTexts(*this);
        changeLive(row.name, [this, &row] { row.change(*this); });
        // A new fit adds its own lines after those of the fits before.
        const std::wstring after = FitTexts(*this);
        EXPECT_TRUE(after.compare(0, before.size(), before) == 0) << row.name;
    }
    EXPECT_EQ(ObjectsOfType(kTypePageHelperDataCurveFit).size(), 5u);
}

} // namespace
