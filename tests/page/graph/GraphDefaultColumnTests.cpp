// The column a new graph takes by itself, for every graph the Insert menu makes: one the user sees,
// that the graph can draw (a graph that computes from its column counts or transforms numbers, not
// dates or times of day), and drawn; or, when the data holds none, a word saying so.
#include "graph/GraphTestSupport.h"

#include "core/GMessageIDs.h"
#include "core/GMessenger.h"
#include "core/GTextUtils_Resources.h"
#include "data/GSourceServer.h"
#include "page/GPage.h"
#include "page/graph/GUIGraphWithBins.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace {

// Columns a graph reads: a binned graph's source inputs, a Cartesian graph's Y columns.
std::vector<uint32_t> ReadColumns(GUIGraph2D& graph) {
    if (auto* binned = dynamic_cast<GUIGraphWithBins*>(&graph))
        return binned->GetSourceInputIDs();
    return graph.GetYColumnIDs(false);
}

bool Contains(const std::vector<uint32_t>& ids, const GColumn* column) {
    return std::find(ids.begin(), ids.end(), column->GetID()) != ids.end();
}

// A trace drawn where the user can see it: a shown column holding a value other than zero.
bool DrawsSomething(GUIGraph2D& graph) {
    for (const STraceIDPair& pair : graph.GetTraceIDPairs()) {
        GColumn* y = GetGraphColumn(pair.m_TraceID);
        if (y == nullptr || !y->IsVisible())
            continue;
        for (double v : y->GetValidValues())
            if (std::isfinite(v) && std::abs(v) > 1e-9)
                return true;
    }
    return false;
}

GColumn* TimeOfDay(GraphWorld& world, GDataSet* set, const std::wstring& name, int rows) {
    GColumn* column = world.AddColumn(set, name, L"", Ramp(rows, 1e9, 0.5));
    column->m_dataType = kColumnTimeOfDay2;
    return column;
}

GColumn* Hidden(GraphWorld& world, GDataSet* set, const std::wstring& name, int rows) {
    GColumn* column = world.AddColumn(set, name, L"", Ramp(rows, 1.0, 0.5));
    column->SetVisible(false);
    return column;
}

// The world's first run, beside the source server new graphs take their data through.
GDataSet* FirstRun(GraphWorld& world) {
    world.Page().App().InsertObject(new GSourceServer(&world.Page().App()));
    return world.AddDataSet(L"Run 1");
}

// What the Insert menu's command makes, when that is a graph.
GUIGraph2D* InsertFromMenu(GraphWorld& world, int32_t command) {
    world.Page().Page()->OnInsertCommand(command, nullptr);
    DeliverAllPendingMessages();
    const std::vector<GUIObject*> made = world.Page().Page()->GetUIObjectList();
    return made.empty() ? nullptr : dynamic_cast<GUIGraph2D*>(made.back());
}

} // namespace

TEST(GraphDefaultColumnTest, EveryNewGraphDrawsAColumnItCanTakeOrSaysThereIsNone) {
    const std::wstring time = GetStringByKey(L"IDSX_TIME");
    size_t graphs = 0;
    for (const auto& [command, type] : GPage::InsertCommandTypes()) {
        // Two layouts: a run whose last columns are a date column and a hidden one beside a sine;
        // and the table fixture's, a run of time, a hidden column and dates beside a one-column run.
        for (const bool withSignal : {true, false}) {
            SCOPED_TRACE("command " + std::to_string(command) + (withSignal ? ", signal" : ", no signal"));
            GraphWorld world;
            GDataSet* run = FirstRun(world);
            std::vector<GColumn*> unfit;
            GColumn* signal = nullptr;
            if (withSignal) {
                world.AddColumn(run, time, L"s", Ramp(64, 0, 0.1));
                std::vector<double> sine;
                for (int i = 0; i < 64; ++i)
                    sine.push_back(std::sin(2.0 * M_PI * i / 8.0));
                signal = world.AddColumn(run, L"Signal", L"V", sine);
                unfit = {TimeOfDay(world, run, L"Date", 64), Hidden(world, run, L"Hidden", 64)};
            } else {
                world.AddColumn(run, time, L"", Ramp(60, 0, 0.5));
                unfit = {Hidden(world, run, L"Hidden", 60), TimeOfDay(world, run, L"Date", 60)};
                world.AddColumn(world.AddDataSet(L"Run 2"), L"Position", L"", Ramp(47, 3, 0.5));
            }
            StScriptMessageBoxes boxes;
            GUIGraph2D* graph = InsertFromMenu(world, command);
            if (graph == nullptr)
                continue; // not a graph: it takes no column
            ++graphs;
            const bool computes = dynamic_cast<GUIGraphWithBins*>(graph) != nullptr;
            const std::vector<uint32_t> read = ReadColumns(*graph);
            for (GColumn* column : unfit) {
                if (!column->IsVisible())
                    EXPECT_FALSE(Contains(read, column)) << "the hidden column is taken";
                else if (computes)
                    EXPECT_FALSE(Contains(read, column)) << "the date column is counted or transformed";
            }
            if (DrawsSomething(*graph)) {
                EXPECT_TRUE(boxes.Requests().empty());
            } else {
                EXPECT_FALSE(withSignal) << "the sine is there to draw";
                EXPECT_EQ(boxes.Requests().size(), 1u) << "an empty graph says why";
                EXPECT_TRUE(read.empty());
            }
            if (signal != nullptr && computes)
                EXPECT_TRUE(Contains(read, signal));
        }
    }
    EXPECT_GE(graphs, 4u) << "graph, histogram, FFT graph and strip chart";
}

// A file whose only run is marked as an FFT's output: the columns it holds are the transform's, and
// no new graph plots them by itself; each says why it is empty rather than showing blank axes.
TEST(GraphDefaultColumnTest, ANewGraphBesideOnlyAnOutputOfAnotherGraphSaysWhyItIsEmpty) {
    for (const auto& [command, type] : GPage::InsertCommandTypes()) {
        for (const bool fft : {true, false}) {
            SCOPED_TRACE("command " + std::to_string(command) + (fft ? ", FFT output" : ", histogram"));
            GraphWorld world;
            GDataSet* run = FirstRun(world);
            world.AddColumn(run, GetStringByKey(L"IDSX_TIME"), L"s", Ramp(12, 0, 0.5));
            world.AddColumn(run, L"Gate", L"", Ramp(12, 1, 0.25));
            (fft ? run->m_bFFT : run->m_bHistogram) = true;
            StScriptMessageBoxes boxes;
            GUIGraph2D* graph = InsertFromMenu(world, command);
            if (graph == nullptr)
                continue;
            EXPECT_TRUE(ReadColumns(*graph).empty());
            EXPECT_EQ(boxes.Requests().size(), 1u) << "an empty graph says why";
        }
    }
}

// A new FFT graph of rows whose spectrum cannot be computed says on its plot why it is empty; once
// the rows give a spectrum (their times rise, their values leave a line), the word goes.
TEST(GraphDefaultColumnTest, AnFFTGraphWithoutASpectrumSaysWhyOnItsPlot) {
    const auto squares = [](int n) {
        std::vector<double> values;
        for (int k = 0; k < n; ++k)
            values.push_back(0.01 * k * k);
        return values;
    };
    const struct {
        const char* what;
        std::vector<double> times;
        std::vector<double> values;
        const wchar_t* why;
    } cases[] = {
        {"equal times", std::vector<double>(40, 2.0), squares(40), L"IDSX_FFT_EMPTY_EQUAL_TIMES"},
        {"one row", {0.0}, {1.0}, L"IDSX_FFT_EMPTY_FEW_ROWS"},
        // The trend removed (the graph's default), two rows, a constant or a steady rise leave
        // nothing to transform.
        {"two rows", {0.0, 0.5}, {1.0, 1.25}, L"IDSX_FFT_EMPTY_TWO_ROWS"},
        {"a constant", Ramp(64, 0, 0.1), std::vector<double>(64, 2.94), L"IDSX_FFT_EMPTY_LINE"},
        {"a steady rise", Ramp(64, 0, 0.1), Ramp(64, 1, 0.25), L"IDSX_FFT_EMPTY_LINE"},
        {"a line of huge values", Ramp(64, 0, 0.1), Ramp(64, 1e99, 1e97), L"IDSX_FFT_EMPTY_LINE"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        GraphWorld world;
        GDataSet* run = FirstRun(world);
        GColumn* time = world.AddColumn(run, GetStringByKey(L"IDSX_TIME"), L"s", c.times);
        GColumn* signal = world.AddColumn(run, L"Signal", L"V", c.values);
        StScriptMessageBoxes boxes;
        GUIGraph2D* graph = nullptr;
        for (const auto& [command, type] : GPage::InsertCommandTypes())
            if (type == kTypePageGraphFFT)
                graph = InsertFromMenu(world, command);
        ASSERT_NE(graph, nullptr);
        world.LayOut(graph);
        const auto notes = [graph] {
            std::shared_ptr<RecordingDrawingTarget> target;
            GXDrawingContext context = MakeRecordingContext(target, 8.0, 6.0);
            graph->XDrawPlotData(context);
            // The note's lines, as they read one after the other.
            std::wstring texts;
            for (const SRecordedDrawing& op : target->Operations())
                if (op.kind == SRecordedDrawing::kText)
                    texts += (texts.empty() ? L"" : L" ") + op.text;
            return texts;
        };
        EXPECT_EQ(notes(), GetStringByKey(c.why));
        if (c.times.size() < 3)
            continue;
        const std::vector<double> rising = Ramp(static_cast<int>(c.times.size()), 0, 0.1);
        time->SetNumbers(0, rising.data(), rising.size());
        const std::vector<double> curved = squares(static_cast<int>(c.times.size()));
        signal->SetNumbers(0, curved.data(), curved.size());
        time->Broadcast(kMsgColumnDataChanged, time);
        signal->Broadcast(kMsgColumnDataChanged, signal);
        DeliverAllPendingMessages();
        EXPECT_TRUE(notes().empty()) << "a spectrum is drawn";
    }
}
