// The graph-match command on a page: the target data set made for the latest run's plotted columns
// with a fixed seed, its undo step and refusals, the targets plotted beside their columns, a repeat
// that replaces the targets, and the legend's score against numpy after a run is "collected"
// (tests/fixtures/math/make_graph_match_command.py).
#include "NumberTestSupport.h"
#include "graph/GraphTestSupport.h"

#include "TestSupport.h"

#include "core/GMessenger.h"
#include "core/GTextUtils_Format.h"
#include "core/GTextUtils_Resources.h"
#include "data/GSourceServer.h"
#include "page/analysis/GUIHelperLegend.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <deque>
#include <fstream>
#include <map>
#include <sstream>

namespace {

// A page with one graph of a latest run's position against its time, and a source server for
// calculated targets.
class GraphMatchPage {
public:
    // Messages left over from an earlier test are dropped before anything is built. The run is
    // marked as the latest because the command works from that run, and the graph's limits come
    // last: X sets the length of the time grid and Y the band for the target's values.
    GraphMatchPage() {
        DeleteAllPendingMessages();
        auto* server = new GSourceServer(&fWorld.Page().App());
        fWorld.Page().App().InsertObject(server);
        // 0.125 s steps across 0 to 12.375 s: 100 points, fewer than the collection's 120 samples.
        Host().fSampling.m_deltaT = 0.125;
        Host().fSampling.m_numSamples = 120;
        // The sample at zero counts as a point, so 99 steps of 0.125 s give 100 points.
        Host().fSampling.m_bSampleAtZero = true;
        fRun = fWorld.AddDataSet(L"Run 1", true);
        fTime = fWorld.AddColumn(fRun, L"Time", L"s", Ramp(50, 0, 0.25));
        fTime->m_matchTag = L"Time";
        fPosition = fWorld.AddColumn(fRun, L"Position", L"m", Ramp(50, 0.5, 0.02));
        fGraph = fWorld.AddGraph();
        fGraph->SetXColumn(fTime->GetID(), true);
        fGraph->AddYColumn(fPosition->GetID(), 0);
        SetLimits(fGraph, 0, 12.375, 0, 2);
    }
    // The message queue outlives the page, so what is still waiting is dropped before it can reach
    // objects that are gone.
    ~GraphMatchPage() { DeleteAllPendingMessages(); }

    TestPageHost& Host() { return fWorld.Page().Host(); }
    // Reads the limits, changes four and writes the whole structure back, so its other fields keep
    // their values.
    static void SetLimits(GUIGraph2D* graph, double xMin, double xMax, double yMin, double yMax) {
        SGraphLimits limits = graph->GetAxisLimits();
        limits.m_XMin = xMin;
        limits.m_XMax = xMax;
        limits.m_YMin = yMin;
        limits.m_YMax = yMax;
        graph->SetAxisLimits(limits);
    }
    // Seeds std::rand directly before the command, so that nothing else draws from the sequence
    // first and a seed gives the same target each time.
    void RunCommand(unsigned seed) {
        std::srand(seed);
        fWorld.Page().Page()->Message(kMsgPageGraphMatch, nullptr);
    }
    // Tells target sets from runs by their m_bGraphMatch flag, not by name. The result is empty
    // until a command has made targets.
    std::vector<GDataSet*> TargetSets() {
        std::vector<GDataSet*> sets;
        for (GStdObject* child : fWorld.Data()->GetChildList())
            if (auto* set = dynamic_cast<GDataSet*>(child); set != nullptr && set->m_bGraphMatch)
                sets.push_back(set);
        return sets;
    }
    // Looks in the last target set by name with units, such as "Position (m)", and returns null
    // when there is no set. The pointer is good only until the next command, which replaces the
    // targets.
    GColumn* TargetColumn(const std::wstring& name) {
        const std::vector<GDataSet*> sets = TargetSets();
        return sets.empty() ? nullptr : sets.back()->GetColumnByNameWithUnits(name);
    }

    // The pointers below lead to objects made through this world, and the page deletes none of
    // them itself.
    GraphWorld fWorld;
    GDataSet* fRun = nullptr;
    GColumn* fTime = nullptr;
    GColumn* fPosition = nullptr;
    GUIGraph2D* fGraph = nullptr;
};

// Gives each TEST_F a fresh page. The refusal test builds GraphMatchPage itself, since it needs a
// new one for every row.
class GraphMatchCommand : public ::testing::Test, public GraphMatchPage {};

} // namespace

TEST_F(GraphMatchCommand, FillsATargetDataSetWithTheTimeGridAndASectionedTrace) {
    // With linear and quadratic sections off only constant ones remain, which makes the section
    // boundaries visible as steps.
    Host().fGraphMatchKinds.m_bUseLinear = false;
    Host().fGraphMatchKinds.m_bUseQuadratic = false;
    Host().fGraphMatchKinds.m_numSections = 4;
    RunCommand(7);

    ASSERT_EQ(TargetSets().size(), 1u);
    GDataSet* target = TargetSets()[0];
    EXPECT_EQ(target->GetName(), GetStringByKey(L"IDSX_GRAPH_MATCH_DATASET"));
    ASSERT_EQ(target->GetColumnIDs(true).size(), 2u);
    GColumn* time = TargetColumn(L"Time (s)");
    GColumn* position = TargetColumn(L"Position (m)");
    ASSERT_NE(time, nullptr);
    ASSERT_NE(position, nullptr);
    EXPECT_EQ(time->m_shortName, fTime->m_shortName);
    EXPECT_EQ(time->m_precision, 2);
    EXPECT_EQ(position->m_precision, 3);

    const std::vector<double> grid = time->GetValuesWithNANs();
    // The X axis ends at 12.375, which is 99 steps of 0.125, so the axis ends the grid before the
    // 120 samples do. Multiples of an eighth are exact in binary, hence the comparison without a
    // tolerance.
    ASSERT_EQ(grid.size(), 100u);
    for (size_t i = 0; i < grid.size(); ++i)
        ASSERT_EQ(grid[i], 0.125 * i) << i;

    // Constant sections only: a staircase of four levels inside the band of the Y axis (0 to 2 less
    // a tenth at each end), the boundaries near the quarters.
    const std::vector<double> trace = position->GetValuesWithNANs();
    ASSERT_EQ(trace.size(), 100u);
    for (double v : trace) {
        EXPECT_GE(v, 0.2);
        EXPECT_LE(v, 1.8);
    }
    // Holds the length of each stretch of equal values. Two neighbouring sections on the same
    // level would merge and leave fewer than four.
    const std::vector<size_t> stairs = FlatRuns(trace);
    ASSERT_EQ(stairs.size(), 4u);
    size_t boundary = 0;
    for (size_t i = 0; i < 3; ++i) {
        // Adding up the lengths gives the row where the next section starts. The allowed rows are
        // 23 to 28, 48 to 53 and 73 to 78.
        boundary += stairs[i];
        EXPECT_GE(boundary, 1 + 22 + 25 * i);
        EXPECT_LE(boundary, 1 + 27 + 25 * i);
    }

    // The target trace is plotted beside its column; one undo step with data; the new columns are
    // announced and every object re-checks its links.
    EXPECT_TRUE(fGraph->IsColumnPlotted(position->GetID()));
    EXPECT_FALSE(fGraph->IsColumnPlotted(time->GetID()));
    ASSERT_EQ(Host().fUndoSteps.size(), 1u);
    EXPECT_EQ(Host().fUndoSteps[0], std::make_pair(std::wstring(L"IDSX_GENERATE_GRAPH_MATCH"), true));
    EXPECT_EQ(fWorld.Page().App().Count(85), 1);
    EXPECT_EQ(fWorld.Page().App().Count(52), 1);
}

TEST_F(GraphMatchCommand, RepeatingReplacesTheTargetsInTheOneDataSet) {
    RunCommand(1);
    // The ID is kept instead of the pointer, because the second command deletes this column.
    const uint32_t firstPosition = TargetColumn(L"Position (m)")->GetID();
    RunCommand(2);
    ASSERT_EQ(TargetSets().size(), 1u);
    EXPECT_EQ(TargetSets()[0]->GetColumnIDs(true).size(), 2u);
    GColumn* position = TargetColumn(L"Position (m)");
    ASSERT_NE(position, nullptr);
    EXPECT_NE(position->GetID(), firstPosition);
    // The old target is gone altogether, not just taken off the graph.
    EXPECT_EQ(GetObjectByID(firstPosition), nullptr);
    EXPECT_FALSE(fGraph->IsColumnPlotted(firstPosition));
    EXPECT_TRUE(fGraph->IsColumnPlotted(position->GetID()));
    EXPECT_EQ(fWorld.Page().App().Count(kMsgPageDeleteEmptyAutoCreated), 1);
    // Each command is an undo step of its own, the repeat included.
    EXPECT_EQ(Host().fUndoSteps.size(), 2u);
}

TEST(GraphMatchCommandRefusals, NothingChangesWithoutTheLatestRunOrWhenALongTargetIsRefused) {
    struct {
        const char* name;
        bool latest;
        // The question comes up at 6000 samples but not at 4999. Zero samples is no refusal: the
        // columns are made with no rows.
        uint32_t samples;
        int answer; // to the long-calculation question (-8 Yes, -9 No); 0 when none is asked
        bool made;
    } const cases[] = {
        {"no latest run", false, 120, 0, false},         {"long target refused", true, 6000, -9, false},
        {"long target accepted", true, 6000, -8, true},  {"just below the question", true, 4999, 0, true},
        {"no samples: empty targets", true, 0, 0, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        GraphMatchPage page;
        page.fRun->m_bLatest = c.latest;
        page.Host().fSampling.m_numSamples = c.samples;
        // At 0.125 s a range of 1000 s would hold 8001 points, more than any row's sample count,
        // so here the count decides the number of rows.
        GraphMatchPage::SetLimits(page.fGraph, 0, 1000, 0, 2);
        // The script holds one answer or none, and the count of requests below shows whether the
        // question was asked.
        StScriptMessageBoxes boxes(c.answer != 0 ? std::deque<int>{c.answer} : std::deque<int>{});
        page.RunCommand(3);
        EXPECT_EQ(page.TargetSets().size(), c.made ? 1u : 0u);
        EXPECT_EQ(page.Host().fUndoSteps.size(), c.made ? 1u : 0u);
        EXPECT_EQ(boxes.Requests().size(), c.answer != 0 ? 1u : 0u);
        if (c.made) {
            EXPECT_EQ(page.TargetColumn(L"Time (s)")->GetNumRows(), c.samples);
            EXPECT_EQ(page.TargetColumn(L"Position (m)")->GetNumRows(), c.samples);
        }
    }
}

TEST_F(GraphMatchCommand, APhotogateColumnsTargetReadsOneZeroThenNaN) {
    Host().fGraphMatchKinds.m_numSections = 4;
    // The host decides what counts as a photogate column, so listing the ID here is enough to
    // change the kind of target.
    Host().fPhotogateColumns.insert(fPosition->GetID());
    RunCommand(4);
    GColumn* gate = TargetColumn(L"Position (m)");
    ASSERT_NE(gate, nullptr);
    const std::vector<double> values = gate->GetValuesWithNANs();
    // A gate target has one row fewer than the time grid of 100.
    ASSERT_EQ(values.size(), 99u);
    size_t sections = 0;
    for (size_t i = 0; i < values.size(); ++i) {
        // Each section shows up as a single 1, so counting them gives the number of sections.
        if (values[i] == 1) {
            ++sections;
            // Stops the test before the next row is read past the end.
            ASSERT_LT(i + 1, values.size());
            EXPECT_EQ(values[i + 1], 0) << i;
        } else if (values[i] != 0) {
            // NaN compares unequal to both 1 and 0, so the blank rows end up here.
            EXPECT_TRUE(std::isnan(values[i])) << i;
        }
    }
    EXPECT_EQ(values[0], 1);
    EXPECT_EQ(sections, 4u);
    EXPECT_EQ(TargetColumn(L"Time (s)")->GetNumRows(), 100u) << "the time grid is not a gate";
}

TEST_F(GraphMatchCommand, APlottedCalculatedColumnComputesFromTheTargetsOfItsInputs) {
    // With Position off the graph, it can get a target only as an input of the calculated column.
    fGraph->RemoveYColumn(fPosition->GetID());
    GColumn* twice = fRun->NewColumnFromNames(L"Twice", L"T", L"m", L"2*\"Position\"");
    ASSERT_NE(twice, nullptr);
    // The new column's messages are handled before it is plotted. The second delivery, after the
    // command, lets the calculated target compute before its values are read.
    DeliverAllPendingMessages();
    fGraph->AddYColumn(twice->GetID(), 0);
    RunCommand(5);
    DeliverAllPendingMessages();

    ASSERT_EQ(TargetSets().size(), 1u);
    ASSERT_EQ(TargetSets()[0]->GetColumnIDs(true).size(), 3u);
    GColumn* position = TargetColumn(L"Position (m)");
    GColumn* twiceTarget = TargetColumn(L"Twice (m)");
    ASSERT_NE(position, nullptr);
    ASSERT_NE(twiceTarget, nullptr);
    EXPECT_TRUE(IsFromCalcColumnSource(twiceTarget));
    EXPECT_EQ(twiceTarget->m_precision, 3);
    // The input's target: random inside the default range, which no graph of the page shows.
    const std::vector<double> inputs = position->GetValuesWithNANs();
    ASSERT_EQ(inputs.size(), 100u);
    for (double v : inputs) {
        // Position is not plotted, so the Y axis of 0 to 2 does not give it the band of 0.2 to 1.8
        // seen in the first test.
        EXPECT_GE(v, 0.698);
        EXPECT_LE(v, 2.302);
    }
    const std::vector<double> outputs = twiceTarget->GetValuesWithNANs();
    ASSERT_EQ(outputs.size(), inputs.size());
    for (size_t i = 0; i < inputs.size(); ++i)
        EXPECT_DOUBLE_EQ(outputs[i], 2 * inputs[i]) << i;
    EXPECT_TRUE(fGraph->IsColumnPlotted(twiceTarget->GetID()));
    // The input's target stays off the graph, just as its source column is.
    EXPECT_FALSE(fGraph->IsColumnPlotted(position->GetID()));
}

namespace {

// The numbers after each label of a fixture file ("label v1 v2 ...").
std::map<std::string, std::vector<double>> ReadLabelledNumbers(const std::string& path) {
    // A label that occurs on several lines collects all their numbers in order. A missing file
    // gives an empty map, and at() then throws and fails the test.
    std::map<std::string, std::vector<double>> numbers;
    std::ifstream in(FixturePath(path));
    std::string line;
    while (std::getline(in, line)) {
        std::istringstream fields(line);
        std::string label;
        // Skips blank lines, where no label can be read, as well as comments. After a successful
        // read the label has at least one character, so label[0] exists.
        if (!(fields >> label) || label[0] == '#')
            continue;
        for (double v; fields >> v;)
            numbers[label].push_back(v);
    }
    return numbers;
}

} // namespace

TEST_F(GraphMatchCommand, TheLegendScoresACollectedRunAsNumpyDoes) {
    // The seeded target, pinned so that the score below is numpy's over the same target.
    RunCommand(20261217);
    const auto target = ReadLabelledNumbers("math/graph_match_command_target.txt");
    // The stored score holds only for the stored target, so the target is compared first, point by
    // point.
    const auto score = ReadLabelledNumbers("math/graph_match_command_score.txt");
    ASSERT_EQ(score.at("rmse").size(), 1u);
    GColumn* goal = TargetColumn(L"Position (m)");
    ASSERT_NE(goal, nullptr);
    const std::vector<double> tx = TargetColumn(L"Time (s)")->GetValuesWithNANs();
    const std::vector<double> ty = goal->GetValuesWithNANs();
    ASSERT_EQ(tx.size(), target.at("tx").size());
    ASSERT_EQ(ty.size(), target.at("ty").size());
    for (size_t i = 0; i < ty.size(); ++i) {
        ASSERT_EQ(tx[i], target.at("tx")[i]) << i;
        ASSERT_NEAR(ty[i], target.at("ty")[i], 1e-12) << i;
    }

    // A new run is "collected": its rows arrive in the latest run.
    fRun->m_bLatest = false;
    GDataSet* run = fWorld.AddDataSet(L"Run 2", true);
    GColumn* time = fWorld.AddColumn(run, L"Time", L"s", {});
    time->m_matchTag = L"Time";
    GColumn* position = fWorld.AddColumn(run, L"Position", L"m", {});
    const std::vector<double>& mx = score.at("mx");
    const std::vector<double>& my = score.at("my");
    ASSERT_EQ(mx.size(), my.size());
    for (size_t i = 0; i < mx.size(); ++i) {
        time->AppendValue(mx[i]);
        position->AppendValue(my[i]);
    }
    const double rmse = score.at("rmse")[0];
    // Checks the score alone first, so that a later mismatch in the legend points to its text or
    // to the columns it picked.
    EXPECT_NEAR(GraphMatchRMSE(mx, my, tx, ty), rmse, 1e-12);

    fGraph->Message(kMsgGraphLegendOn, nullptr);
    GUIHelperLegend* legend = nullptr;
    for (GUIObject* box : fGraph->GetSubordinateObjects(kTypePageHelperLegend))
        legend = dynamic_cast<GUIHelperLegend*>(box);
    ASSERT_NE(legend, nullptr);
    // The content is rebuilt after the rows have arrived, so the score covers all of them.
    legend->RebuildContent(nullptr);
    const std::wstring space = GetStringByKey(L"IDSX_SPACE");
    // The graph still plots Run 1's column, which gets a line without a score. Run 2's column has
    // no line of its own, and its score stands after the target's name, with the unit.
    std::vector<std::wstring> expected = {space + fPosition->GetFullNameForDisplay(),
                                          space + goal->GetFullNameForDisplay() + space + L"RMSE: " +
                                              FormatNumber(rmse, 3, 1) + L" m"};
    EXPECT_EQ(legend->mContentLines, expected);
}
