// Histogram and FFT graphs: bins, their sources' outputs against numpy references, default columns,
// drops, options and their checks, names, documents, and the owner graph's fate when outputs go.
#include "../../data/NumericalTestSupport.h"
#include "graph/GraphTestSupport.h"

#include "core/GFileIO.h"
#include "core/GFileIO_Tags.h"
#include "core/GMessenger.h"
#include "core/GObjectRegistry.h"
#include "core/GTextUtils_Convert.h"
#include "core/GTextUtils_Resources.h"
#include "data/GBulkSource.h"
#include "data/GSourceServer.h"
#include "page/analysis/GUIHelperDataStatistics.h"
#include "page/graph/GUIGraphFFT.h"
#include "page/graph/GUIGraphHistogram.h"
#include "page/graph/GXThinBarOutlines.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <sstream>
#include <string>

namespace {

// At namespace scope so that the lambdas of the validation table can use it without a capture; a
// lambda with a capture would not convert to the plain function pointer stored there.
const double kNaN = std::numeric_limits<double>::quiet_NaN();

// A graph world with a source server, as the application has one.
class BinnedWorld : public GraphWorld {
public:
    BinnedWorld() {
        // The message queue outlives a single test, so whatever an earlier one left is thrown away
        // before this world starts posting its own.
        DeleteAllPendingMessages();
        fServer = new GSourceServer(&Page().App());
        Page().App().InsertObject(fServer);
    }
    // Runs before the base class takes the page apart, so no message is left in the queue for
    // objects that are about to go.
    ~BinnedWorld() { DeleteAllPendingMessages(); }
    // A graph made as the insert command makes it: built, inserted, set up (258), queue delivered.
    template <class T> T* NewGraph(const GRect& bounds = GRect(0.5, 0.5, 6.5, 4.5)) {
        T* graph = Page().Add<T>(bounds);
        graph->Message(258, nullptr);
        // The tests read outputs, trace pairs and axis limits straight after NewGraph, so the work
        // that the setup message queued has to be finished before the graph is laid out and handed
        // back.
        DeliverAllPendingMessages();
        LayOut(graph);
        return graph;
    }
    // A borrowed pointer: the server was handed to the application by InsertObject, and nothing in
    // this class deletes it.
    GSourceServer* fServer = nullptr;
};

// An ID that names no column gives an empty list, the same as a column without rows. Callers that
// index the result or take its front should be sure of its size first.
std::vector<double> Values(uint32_t id) {
    GColumn* column = GetGraphColumn(id);
    return column != nullptr ? column->GetValuesWithNANs() : std::vector<double>();
}

std::wstring Write(GUIObject& object) {
    std::wostringstream out;
    object.WriteToXKDXStream(out);
    return out.str();
}

// The element without its object's own ID line, which a second object cannot share.
std::wstring WithoutID(const std::wstring& text) {
    const size_t start = text.find(L"<ID>");
    // Cuts from the first ID tag through the end of its line and joins what stands before and
    // after. This relies on the ID having a line to itself, as otherwise other fields would drop
    // out of the comparison.
    return start == std::wstring::npos ? text
                                       : text.substr(0, start) + text.substr(text.find(L'\n', start) + 1);
}

// Reads the element text into the object (its opening tag first).
void Read(GUIObject& object, const std::wstring& text) {
    std::wistringstream in(text);
    GFileIO reader(in);
    // Mappings of IDs kept from an earlier read would be applied to the IDs in this text, so each
    // read starts without any.
    ClearObjectIDRemapping();
    reader.GetNextTag();
    object.ReadFromFile(reader);
}

TEST(BinnedGraphTest, BinEdgesCentresAndSameX) {
    BinnedWorld world;
    // Added without the setup message: the bin arithmetic needs the width and the dividing point,
    // but no source or data.
    auto* graph = world.Page().Add<GUIGraphHistogram>(GRect(0.5, 0.5, 6.5, 4.5));
    struct Case {
        double x, lower;
    };
    // With width 1 and a dividing point of 0.5 the edges lie at ..., -0.5, 0.5, 1.5 and so on. A
    // value on an edge belongs to the bin above it, so 0.5 starts its own bin while 0.49 falls
    // into the one from -0.5. For 3.2 the bin is 2.5 to 3.5 with its centre at 3.
    for (const Case& c : {Case{0.5, 0.5}, Case{0.49, -0.5}, Case{3.2, 2.5}})
        EXPECT_DOUBLE_EQ(graph->GetBinLowerEdge(c.x), c.lower) << c.x;
    EXPECT_DOUBLE_EQ(graph->GetBinCenter(3.2), 3.0);
    // Two x values count as the same when they are less than half a bin apart: with width 2 a
    // distance of 0.99 passes and 1.0 does not.
    graph->mBinSize = 2.0;
    EXPECT_TRUE(graph->AreAxisValuesEqual(10.0, 10.99));
    EXPECT_FALSE(graph->AreAxisValuesEqual(10.0, 11.0));
}

TEST(BinnedGraphTest, HistogramEqualsNumpyHistogramOfTheFixture) {
    const auto fixture = ReadNumericFixture("math/histogram.txt");
    for (int i = 0; i < 4; ++i) {
        const std::string n = std::to_string(i);
        // The fixture's case row holds the width first and the start second; the tables of values
        // and of expected bins for the same case carry the same number in their keys.
        const double width = fixture.at("case_" + n)[0][0];
        const double start = fixture.at("case_" + n)[0][1];
        if (width <= 0)
            continue; // the graph keeps no negative bin width
        // A fresh world for each case, so that the default column, the graph's title and its
        // source do not depend on the case before.
        BinnedWorld world;
        GDataSet* run = world.AddDataSet(L"Run 1", true);
        std::vector<double> values;
        for (const auto& row : fixture.at("values_" + n))
            values.push_back(row[0]);
        world.AddColumn(run, L"X", L"", values);
        auto* graph = world.NewGraph<GUIGraphHistogram>();
        // The bins divide at start: the grid of the fixture.
        SGUIGraphHistogramOptions options = GetSGUIGraphHistogramOptions(*graph);
        options.m_binSize = width;
        options.m_binDivide = start;
        SetSGUIGraphHistogramOptions(*graph, options, false);
        // The options change the bins and the source computes them again; the queue is delivered
        // before the outputs are read.
        DeliverAllPendingMessages();
        const std::vector<uint32_t> outputs = graph->GetSourceOutputIDs();
        ASSERT_EQ(outputs.size(), 2u);
        // The source's outputs come in pairs for each input, bin centres first and counts second.
        // Many tests below rely on this order.
        const std::vector<double> centres = Values(outputs[0]);
        const std::vector<double> counts = Values(outputs[1]);
        const NumericTable& bins = fixture.at("bins_" + n);
        ASSERT_EQ(centres.size(), bins.size()) << i;
        for (size_t k = 0; k < bins.size(); ++k) {
            // Centres are computed and may differ by rounding, while counts are whole numbers and
            // have to match exactly.
            EXPECT_NEAR(centres[k], bins[k][0], 1e-9) << i << " " << k;
            EXPECT_EQ(counts[k], bins[k][1]) << i << " " << k;
        }
        // The graph plots the pair and scales to it.
        ASSERT_EQ(graph->GetTraceIDPairs().size(), 1u);
        EXPECT_EQ(graph->mTracePairs.front().m_TraceID, outputs[1]);
        EXPECT_DOUBLE_EQ(graph->GetFallbackBarWidth(), width);
    }
}

TEST(BinnedGraphTest, HistogramBinsChangeOnlyWhenTheyDifferAndBadBinsAreKeptOut) {
    BinnedWorld world;
    GDataSet* run = world.AddDataSet(L"Run 1", true);
    world.AddColumn(run, L"X", L"", {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10});
    auto* graph = world.NewGraph<GUIGraphHistogram>();
    // Remembered to show later that new bins fill the same output column again. A replaced column
    // would have another ID, and whatever refers to the old one would lose it.
    const uint32_t counts = graph->GetSourceOutputIDs().at(1);
    EXPECT_EQ(Values(graph->GetSourceOutputIDs()[0]).front(), 0.0) << "width 1, divide 0.5: centres 0..10";
    SGUIGraphHistogramOptions options = GetSGUIGraphHistogramOptions(*graph);
    // With the dividing point at 0 the first bin runs from 0 to 1, so its centre moves from 0 to
    // 0.5.
    options.m_binDivide = 0.0;
    SetSGUIGraphHistogramOptions(*graph, options, false);
    EXPECT_EQ(Values(graph->GetSourceOutputIDs()[0]).front(), 0.5);
    EXPECT_EQ(graph->GetSourceOutputIDs().at(1), counts) << "new bins recompute, the source stays";

    // Bad widths are tried by both ways in, the options and SetBins itself. The graph must keep
    // the width 1 and the dividing point 0 set just before the loop, which also shows that a NaN
    // dividing point passed along with a bad width is not taken.
    for (double bad : {0.0, -1.0, kNaN, std::numeric_limits<double>::infinity()}) {
        options.m_binSize = bad;
        SetSGUIGraphHistogramOptions(*graph, options, false);
        EXPECT_EQ(graph->GetBinSize(), 1.0) << bad;
        graph->SetBins(bad, kNaN);
        EXPECT_EQ(graph->GetBinSize(), 1.0) << bad;
        EXPECT_EQ(graph->GetBinDivide(), 0.0) << bad;
    }
}

TEST(BinnedGraphTest, HistogramValidationAnswersItsCodes) {
    struct Case {
        const char* what;
        // Edits a fresh set of defaults, so a case states nothing but its difference from a valid
        // record.
        void (*change)(SGUIGraphHistogramOptions&);
        // 9 stands for a record that passes; the other numbers tell which check stopped it, such
        // as 0 for the width and 1 for the dividing point.
        int32_t code;
        int boxes;
    };
    // Three pairs show when a check applies. A width of 0 passes if it is not to be applied. Equal
    // limits are refused in autoscale mode 2 but pass for y in the default mode. A minimum above
    // the maximum passes, since only equal limits leave no range. An empty column list with its
    // flag set is put to the user as a question, and its code depends on the answer.
    const Case cases[] = {
        {"ok", [](SGUIGraphHistogramOptions&) {}, 9, 0},
        {"size 0", [](SGUIGraphHistogramOptions& o) { o.m_binSize = 0; }, 0, 1},
        {"size -1", [](SGUIGraphHistogramOptions& o) { o.m_binSize = -1; }, 0, 1},
        {"size NaN", [](SGUIGraphHistogramOptions& o) { o.m_binSize = kNaN; }, 0, 1},
        {"size not applied", [](SGUIGraphHistogramOptions& o) { o.m_binSize = 0, o.m_applyBinSize = false; },
         9, 0},
        {"divide NaN", [](SGUIGraphHistogramOptions& o) { o.m_binDivide = kNaN; }, 1, 1},
        {"x min", [](SGUIGraphHistogramOptions& o) { o.m_xMin = kNaN; }, 3, 1},
        {"x max", [](SGUIGraphHistogramOptions& o) { o.m_xMax = INFINITY; }, 4, 1},
        {"equal y, mode 2",
         [](SGUIGraphHistogramOptions& o) { o.m_yMin = o.m_yMax = 5, o.m_yAutoscaleMode = 2; }, 7, 1},
        {"equal y, mode 1", [](SGUIGraphHistogramOptions& o) { o.m_yMin = o.m_yMax = 5; }, 9, 0},
        {"equal x, mode 2",
         [](SGUIGraphHistogramOptions& o) { o.m_xMin = o.m_xMax = 5, o.m_xAutoscaleMode = 2; }, 8, 1},
        {"min above max", [](SGUIGraphHistogramOptions& o) { o.m_xMin = 50, o.m_xMax = 5; }, 9, 0},
        {"no columns, No", [](SGUIGraphHistogramOptions& o) { o.m_applyColumns = true; }, 2, 1},
    };
    for (const Case& c : cases) {
        SGUIGraphHistogramOptions options = GetDefaultSGUIGraphHistogramOptions();
        c.change(options);
        // Answers a box with -9, which is No in the question about columns. The number of recorded
        // boxes shows that a refused record raises one message and an accepted one none.
        StScriptMessageBoxes boxes({-9});
        EXPECT_EQ(ValidateSGUIGraphHistogramOptions(options), c.code) << c.what;
        EXPECT_EQ(static_cast<int>(boxes.Requests().size()), c.boxes) << c.what;
    }
    SGUIGraphHistogramOptions options = GetDefaultSGUIGraphHistogramOptions();
    options.m_applyColumns = true;
    // -8 is the answer Yes: the same record that gave code 2 above now passes with 9.
    StScriptMessageBoxes yes({-8});
    EXPECT_EQ(ValidateSGUIGraphHistogramOptions(options), 9) << "Yes goes on";
}

TEST(BinnedGraphTest, HistogramOptionsRoundTripAndCountLimitsTruncate) {
    BinnedWorld world;
    auto* graph = world.NewGraph<GUIGraphHistogram>();
    // The options hold the count limits as whole numbers, and reading them cuts the fraction off
    // towards zero: -0.5 becomes 0 and 12.7 becomes 12.
    graph->SetYAxisMin(-0.5, false, false);
    graph->SetYAxisMax(12.7, false, false);
    graph->SetXAxisMax(kNaN, false);
    SGUIGraphHistogramOptions read = GetSGUIGraphHistogramOptions(*graph);
    EXPECT_EQ(read.m_yMin, 0);
    EXPECT_EQ(read.m_yMax, 12);
    // The NaN given as the x maximum does not reach the options; they read 100 instead.
    EXPECT_EQ(read.m_xMax, 100.0);
    read.m_title = L"Heights";
    read.m_binSize = 0.2;
    read.m_stackColumns = true;
    read.m_xLabel = L"h";
    read.m_xLabelSet = true;
    read.m_xAutoscaleMode = 2; // fixed limits: nothing autoscales them away
    read.m_yAutoscaleMode = 2;
    SetSGUIGraphHistogramOptions(*graph, read, false);
    // Read back from the graph and not from the record just applied, so a field that was never
    // stored shows up as a difference.
    SGUIGraphHistogramOptions again = GetSGUIGraphHistogramOptions(*graph);
    EXPECT_EQ(again.m_title, L"Heights");
    EXPECT_EQ(again.m_binSize, 0.2);
    EXPECT_TRUE(again.m_stackColumns);
    EXPECT_EQ(again.m_xLabel, L"h");
    EXPECT_EQ(again.m_yMax, 12);
    EXPECT_EQ(again.m_xAutoscaleMode, 2);
    EXPECT_EQ(again.m_yAutoscaleMode, 2);

    auto* next = world.Page().Add<GUIGraphHistogram>(GRect(1, 1, 5, 4));
    // A new graph takes settings such as the bin width over from the last one made, but not its
    // title, which belongs to a single graph.
    next->CopyFromMostRecentlyCreated(graph);
    EXPECT_EQ(next->GetBinSize(), 0.2);
    EXPECT_NE(next->mTitle, L"Heights");
}

TEST(BinnedGraphTest, NewGraphsAreNamedAfterTheDataAlreadyThere) {
    BinnedWorld world;
    auto* first = world.NewGraph<GUIGraphFFT>();
    auto* second = world.NewGraph<GUIGraphFFT>();
    EXPECT_EQ(first->mTitle, GetStringByKey(L"IDSX_FFT"));
    EXPECT_EQ(second->mTitle, GetStringByKey(L"IDSX_FFT") + L" 2");
    // The two FFT graphs already on the page do not add a number here: the histogram gets its
    // plain title.
    auto* histogram = world.NewGraph<GUIGraphHistogram>();
    EXPECT_EQ(histogram->mTitle, GetStringByKey(L"IDSX_HISTOGRAM_TITLE"));
    EXPECT_TRUE(histogram->GetTraceIDPairs().empty()) << "no data: a source without inputs";
    // Even without an input the source has a data set for its outputs.
    EXPECT_NE(histogram->GetOutputDataSetID(), 0u);
}

// A run whose last column is still empty: the new histogram counts the column that holds data, and
// its counts, on the axis as in the table, carry no unit; a new FFT graph takes the same column.
TEST(BinnedGraphTest, ANewHistogramCountsTheLastColumnWithDataAndItsCountsHaveNoUnit) {
    {
        // In a block of its own, so this world and its columns are gone before the second one is
        // built below.
        BinnedWorld world;
        GDataSet* run = world.AddDataSet(L"Run 1", true);
        world.AddColumn(run, GetStringByKey(L"IDSX_TIME"), L"s", Ramp(8));
        GColumn* temperature = world.AddColumn(run, L"Temperature", L"\u00B0C", Ramp(8, 20));
        // The last column, but without rows; taking it would give a histogram with no bars.
        world.AddColumn(run, L"Temperature 2", L"\u00B0C", {});
        auto* histogram = world.NewGraph<GUIGraphHistogram>();
        ASSERT_EQ(histogram->GetSourceInputIDs(), std::vector<uint32_t>{temperature->GetID()});
        const auto pairs = histogram->GetTraceIDPairs();
        // The pair is read through both of its IDs: the base column is the bins, which keep the
        // unit of the input, and the trace is the counts, which are numbers of values and carry
        // none.
        ASSERT_EQ(pairs.size(), 1u);
        GColumn* bins = GetGraphColumn(pairs[0].m_BaseColumnID);
        GColumn* counts = GetGraphColumn(pairs[0].m_TraceID);
        ASSERT_TRUE(bins != nullptr && counts != nullptr);
        EXPECT_EQ(bins->GetUnits(), L"\u00B0C");
        EXPECT_EQ(counts->GetUnits(), L"");
        EXPECT_EQ(counts->GetNameWithUnits(), L"Temperature - " + GetStringByKey(L"IDSX_HIST"));
        EXPECT_FALSE(Values(counts->GetID()).empty());
        // A new FFT graph transforms the same column.
        EXPECT_EQ(world.NewGraph<GUIGraphFFT>()->GetFFTColumnIDs(),
                  std::vector<uint32_t>{temperature->GetID()});
    }
    // Nothing holds data: the last column still stands in, as before.
    BinnedWorld empty;
    GDataSet* fresh = empty.AddDataSet(L"Run 1", true);
    empty.AddColumn(fresh, L"X", L"", {});
    GColumn* y = empty.AddColumn(fresh, L"Y", L"", {});
    EXPECT_EQ(empty.NewGraph<GUIGraphHistogram>()->GetSourceInputIDs(), std::vector<uint32_t>{y->GetID()});
}

// A column of another data set ticked in the FFT options is transformed beside the first one: it is
// plotted, in sight (the autoscaled axes take in its spectrum, computed after OK), and the options
// read back name both.
TEST(BinnedGraphTest, AnFFTGraphTakesAColumnOfAnotherDataSet) {
    BinnedWorld world;
    const std::wstring time = GetStringByKey(L"IDSX_TIME");
    GDataSet* run1 = world.AddDataSet(L"Run 1");
    world.AddColumn(run1, time, L"s", {0, 0.25, 0.5, 0.75, 1.0, 1.25, 1.5, 1.75});
    GColumn* y = world.AddColumn(run1, L"Y", L"", {1, 0, 1, 0, 1, 0, 1, 0});
    GDataSet* run2 = world.AddDataSet(L"Run 2", true);
    // Sampled half as often as the first run, 0.5 s apart and not 0.25 s. The two spectra
    // therefore have different frequencies, and each pair needs a base column of its own.
    world.AddColumn(run2, time, L"s", {0, 0.5, 1.0, 1.5, 2.0, 2.5, 3.0, 3.5});
    GColumn* light = world.AddColumn(run2, L"Light", L"lx", {2, 1, 0, 1, 2, 1, 0, 1});
    auto* graph = world.NewGraph<GUIGraphFFT>();
    SGUIGraphFFTOptions options = GetSGUIGraphFFTOptions(*graph);
    // A field of the options takes effect when its apply flag is set, so both flags are needed
    // along with the values. The base column is given by name with its unit, which lets each data
    // set supply its own time column.
    options.m_applyBaseColumnName = true;
    options.m_baseColumnName = time + L" (s)";
    options.m_applyColumns = true;
    options.m_columns = {y->GetID(), light->GetID()};
    SetSGUIGraphFFTOptions(*graph, options, false);
    DeliverAllPendingMessages();
    const std::vector<uint32_t> both = {y->GetID(), light->GetID()};
    EXPECT_EQ(graph->GetFFTColumnIDs(), both);
    EXPECT_EQ(GetSGUIGraphFFTOptions(*graph).m_columns, both);
    EXPECT_EQ(graph->GetTraceIDPairs().size(), 2u) << "each transform is plotted";
    // Each trace is checked against its own frequencies and amplitudes, so an axis scaled to the
    // first spectrum alone would fail on the second.
    for (const STraceIDPair& pair : graph->GetTraceIDPairs()) {
        const std::vector<double> frequencies = Values(pair.m_BaseColumnID);
        const std::vector<double> amplitudes = Values(pair.m_TraceID);
        ASSERT_FALSE(amplitudes.empty());
        EXPECT_GE(graph->mXAxis.m_Max, *std::max_element(frequencies.begin(), frequencies.end()));
        EXPECT_GE(graph->mYAxis.m_Max, *std::max_element(amplitudes.begin(), amplitudes.end()));
    }
    // A box on the second transform stays when the spectra are computed again.
    auto* box = new GUIHelperDataStatistics(world.Page().Page());
    world.Page().Page()->InsertObject(box);
    box->SetUseEntireRange(true);
    graph->AddHelperDataObjectWithOffset(box, graph->GetTraceIDPairs().back().m_TraceID);
    // Kept as a number because the box could be deleted during the new computation; looking the ID
    // up tells whether it is still there without touching the pointer.
    const uint32_t boxID = box->GetID();
    light->SetValue(0, 3);
    // The broadcast announces the changed value and the delivery lets the spectra be computed
    // again. If the output columns were replaced on the way, the box would lose the trace it is
    // attached to.
    light->Broadcast(kMsgColumnDataChanged, light);
    DeliverAllPendingMessages();
    EXPECT_NE(GetObjectByID(boxID), nullptr);
}

TEST(BinnedGraphTest, FFTBinsComeFromTheFrequencies) {
    BinnedWorld world;
    auto* empty = world.NewGraph<GUIGraphFFT>();
    // Without frequencies there is nothing to take a width from, so the bins fall back to width 1
    // divided at 0.
    EXPECT_EQ(empty->GetBinSize(), 1.0);
    EXPECT_EQ(empty->GetBinDivide(), 0.0);

    GDataSet* run = world.AddDataSet(L"Run 1", true);
    world.AddColumn(run, GetStringByKey(L"IDSX_TIME"), L"s", {0, 0.25, 0.5, 0.75});
    world.AddColumn(run, L"Y", L"", {1, 0, 1, 0});
    auto* graph = world.NewGraph<GUIGraphFFT>();
    ASSERT_EQ(graph->GetSourceOutputIDs().size(), 2u);
    const std::vector<double> frequencies = Values(graph->GetSourceOutputIDs()[0]);
    ASSERT_GE(frequencies.size(), 3u);
    // The spacing of the frequencies gives the width, 0.5, and half a spacing below zero gives the
    // dividing point, -0.25. The bars then run from -0.25 to 0.25, from 0.25 to 0.75 and so on,
    // each around its frequency.
    EXPECT_EQ(frequencies[1], 0.5);
    EXPECT_DOUBLE_EQ(graph->GetBinSize(), 0.5);
    EXPECT_DOUBLE_EQ(graph->GetBinDivide(), -0.25);
}

TEST(BinnedGraphTest, ANewFFTGraphOfTheFiftyHertzSinePeaksInItsBar) {
    const auto fixture = ReadNumericFixture("math/fft_sine50.txt");
    std::vector<double> times;
    std::vector<double> values;
    for (const auto& row : fixture.at("plain_values")) {
        // The size is read before the new time is added, so the first row gets 0 and the rows
        // follow a thousandth of a second apart.
        times.push_back(static_cast<double>(times.size()) / 1000.0);
        values.push_back(row[0]);
    }
    BinnedWorld world;
    GDataSet* run = world.AddDataSet(L"Run 1", true);
    world.AddColumn(run, GetStringByKey(L"IDSX_TIME"), L"s", times);
    world.AddColumn(run, L"Voltage", L"V", values);
    auto* graph = world.NewGraph<GUIGraphFFT>();
    // The time column was found without being named by the test, and the graph stores it by its
    // name with the unit.
    EXPECT_EQ(graph->mBaseColumnName, GetStringByKey(L"IDSX_TIME") + L" (s)");
    const std::vector<uint32_t> outputs = graph->GetSourceOutputIDs();
    ASSERT_EQ(outputs.size(), 2u);
    const std::vector<double> frequencies = Values(outputs[0]);
    const std::vector<double> amplitudes = Values(outputs[1]);
    const size_t peak =
        static_cast<size_t>(std::max_element(amplitudes.begin(), amplitudes.end()) - amplitudes.begin());
    // The spectrum has values at fixed frequencies only, and the strongest is the one next to 50,
    // not 50 itself.
    EXPECT_NEAR(frequencies[peak], 49.805, 0.0005);
    EXPECT_NEAR(graph->GetBinCenter(frequencies[peak]), frequencies[peak], 1e-9)
        << "bars centred on frequencies";
    EXPECT_GE(graph->mYAxis.m_Max, amplitudes[peak]) << "the source's computation rescaled the graph";
}

TEST(BinnedGraphTest, AnFFTGraphTakesEveryColumnOverACartesianSelection) {
    BinnedWorld world;
    GDataSet* run = world.AddDataSet(L"Run 1", true);
    GColumn* time = world.AddColumn(run, GetStringByKey(L"IDSX_TIME"), L"s", Ramp(64, 0, 0.1));
    GColumn* a = world.AddColumn(run, L"A", L"", Ramp(64));
    world.AddColumn(run, L"B", L"", Ramp(64, 5));
    GUIGraphCartesian* cartesian = world.AddGraph();
    cartesian->SetXColumn(time->GetID(), true);
    cartesian->AddYColumn(a->GetID(), 0);
    // The rectangle runs from right to left, from x = 3 to x = 1, as a drag to the left leaves it.
    // The region read from the graph below must still come back in rising order, 1 to 3.
    cartesian->SetSelectionRect(GRect(3.0, 1.0, 1.0, 10.0), false);
    cartesian->mHasSelection = true;
    auto* graph = world.NewGraph<GUIGraphFFT>(GRect(1, 1, 7, 5));
    // A and B both become inputs although the Cartesian graph plots only A; the time column is the
    // base and is not transformed.
    EXPECT_EQ(graph->GetFFTColumnIDs().size(), 2u);
    double from = 0;
    double to = 0;
    EXPECT_TRUE(graph->GetSelectedRegion(from, to));
    EXPECT_EQ(from, 1.0);
    EXPECT_EQ(to, 3.0);
}

TEST(BinnedGraphTest, DroppedColumnsWithoutTheBaseColumnAreRefusedInOneWarning) {
    BinnedWorld world;
    GDataSet* run = world.AddDataSet(L"Run 1", true);
    GColumn* time = world.AddColumn(run, GetStringByKey(L"IDSX_TIME"), L"s", Ramp(8));
    GColumn* a = world.AddColumn(run, L"A", L"", Ramp(8));
    GColumn* b = world.AddColumn(run, L"B", L"", Ramp(8, 1));
    // This data set has a column in seconds as well, but not under the name of the graph's base
    // column, so C and D cannot be transformed against it.
    GDataSet* other = world.AddDataSet(L"Other");
    world.AddColumn(other, L"Clock", L"s", Ramp(8));
    GColumn* c = world.AddColumn(other, L"C", L"", Ramp(8));
    GColumn* d = world.AddColumn(other, L"D", L"", Ramp(8));
    auto* graph = world.NewGraph<GUIGraphFFT>();
    ASSERT_EQ(graph->GetFFTColumnIDs(), std::vector<uint32_t>{b->GetID()}) << "the last column of the run";
    StScriptMessageBoxes boxes;
    SGraphDragInfo drag;
    // The refused columns stand before and after the one that fits, so a refusal must not end the
    // loop over the dropped items. The single box then has to name both C and D.
    drag.m_ObjectIDs = {c->GetID(), a->GetID(), d->GetID(), time->GetID()};
    EXPECT_TRUE(graph->XDragPerformDropInArea(drag, L""));
    ASSERT_EQ(boxes.Requests().size(), 1u);
    EXPECT_NE(boxes.Requests()[0].message.find(c->GetFullName()), std::wstring::npos);
    EXPECT_NE(boxes.Requests()[0].message.find(d->GetFullName()), std::wstring::npos);
    EXPECT_EQ(graph->GetFFTColumnIDs().size(), 2u) << "A joins; the base column adds nothing";
    EXPECT_EQ(world.Page().Host().fUndoSteps.size(), 1u);
    // B is already an input, so this drop would change nothing. It is answered with false, and the
    // number of undo steps stays at one.
    drag.m_ObjectIDs = {b->GetID()};
    EXPECT_FALSE(graph->XDragPerformDropInArea(drag, L"")) << "only inputs: no drop, no undo step";
    EXPECT_EQ(world.Page().Host().fUndoSteps.size(), 1u);
}

TEST(BinnedGraphTest, RecolouringOneInputRecoloursOnlyItsOutputs) {
    BinnedWorld world;
    GDataSet* run = world.AddDataSet(L"Run 1", true);
    GColumn* a = world.AddColumn(run, L"A", L"", {1, 2, 2});
    GColumn* b = world.AddColumn(run, L"B", L"", {3, 3, 4});
    auto* graph = world.NewGraph<GUIGraphHistogram>();
    // B, the last column, was taken by default, so the outputs are B's pair at 0 and 1 followed by
    // A's pair at 2 and 3.
    graph->AddDataObjects({a->GetID()});
    const std::vector<uint32_t> outputs = graph->GetSourceOutputIDs();
    ASSERT_EQ(outputs.size(), 4u) << "B by default, then A";
    auto color = [](uint32_t id) { return dynamic_cast<GKRXData*>(GetObjectByID(id))->m_color; };
    const GXColor before = color(outputs[1]);
    // The colour is written straight into the column, so nothing changes on the graph until the
    // message below names A as the column whose options were edited.
    a->m_color = GXColor(65535, 0, 0);
    graph->Message(kMsgGraphColumnOptions, a);
    EXPECT_TRUE(AreColorsEqual(color(outputs[2]), a->m_color));
    EXPECT_TRUE(AreColorsEqual(color(outputs[3]), a->m_color));
    // B's counts are compared with their colour before the message and with B's own colour, so
    // neither a recolouring of every output nor a wrong start goes unnoticed.
    EXPECT_TRUE(AreColorsEqual(color(outputs[1]), before));
    EXPECT_TRUE(AreColorsEqual(color(outputs[1]), b->m_color));
}

TEST(BinnedGraphTest, DeletedInputsTakeTheirOutputsAndALoneGraphGoes) {
    BinnedWorld world;
    GDataSet* run = world.AddDataSet(L"Run 1", true);
    GColumn* a = world.AddColumn(run, L"A", L"", {1, 2});
    GColumn* b = world.AddColumn(run, L"B", L"", {3, 4});
    auto* graph = world.NewGraph<GUIGraphHistogram>();
    graph->AddDataObjects({a->GetID()});
    // The graph deletes itself at the end of the test, so its fate is read through the ID; the
    // pointer may not be used after the second delivery.
    const uint32_t graphID = graph->GetID();
    ASSERT_EQ(graph->GetSourceOutputIDs().size(), 4u);
    // The removal reaches the graph through the queue: B's outputs go with B, and the graph stays
    // since A is still an input. When A goes too, no trace is left and the graph is removed from
    // the page.
    DeleteDescendantByID(run, b->GetID());
    DeliverAllPendingMessages();
    ASSERT_NE(GetObjectByID(graphID), nullptr) << "it still shows A";
    EXPECT_EQ(graph->GetSourceInputIDs(), std::vector<uint32_t>{a->GetID()});
    EXPECT_EQ(graph->GetTraceIDPairs().size(), 1u);
    DeleteDescendantByID(run, a->GetID());
    DeliverAllPendingMessages();
    EXPECT_EQ(GetObjectByID(graphID), nullptr) << "nothing left to show";
}

TEST(BinnedGraphTest, ComputingHoldsWhileScalingIsHeld) {
    BinnedWorld world;
    GDataSet* run = world.AddDataSet(L"Run 1", true);
    GColumn* a = world.AddColumn(run, L"A", L"", {1, 2});
    auto* graph = world.NewGraph<GUIGraphHistogram>();
    std::vector<uint32_t> ids{a->GetID()};
    // Message 192 begins the hold for the listed columns and 193 ends it; both get the same list.
    // Until then the outputs stay at the two bins of the values 1 and 2, even though the column
    // already holds a third value.
    graph->Message(192, &ids);
    a->AppendValue(7);
    a->Broadcast(kMsgColumnDataChanged, a);
    EXPECT_EQ(Values(graph->GetSourceOutputIDs()[1]).size(), 2u);
    graph->Message(193, &ids);
    // Releasing the hold makes up for the missed computation at once, with no delivery of the
    // queue in between. The values 1, 2 and 7 give the centres 1 to 7, so there are seven bins
    // with the empty ones between.
    EXPECT_EQ(Values(graph->GetSourceOutputIDs()[1]).size(), 7u);
}

TEST(BinnedGraphTest, DocumentsRoundTripAndOlderOrBadElementsRead) {
    BinnedWorld world;
    GDataSet* run = world.AddDataSet(L"Run 1", true);
    // The name holds three characters that have a meaning in the file format. It becomes part of
    // the base column name, and so of the text that has to be written in escaped form.
    world.AddColumn(run, L"<A&B>", L"s", Ramp(8));
    world.AddColumn(run, L"Y", L"", Ramp(8));
    auto* fft = world.NewGraph<GUIGraphFFT>();
    fft->mShowPeakFrequency = true;
    fft->mWindow = false;
    // The sum is 0.30000000000000004 and not 0.3, so it survives the file only if numbers are
    // written with enough digits. The bin width of one third further down tests the same.
    fft->mSelectedRegionTo = 0.1 + 0.2;
    auto* histogram = world.NewGraph<GUIGraphHistogram>();
    histogram->mBinSize = 1.0 / 3;
    histogram->mStoredFlag = true;
    for (GUIGraphWithBins* graph : std::vector<GUIGraphWithBins*>{fft, histogram}) {
        const std::wstring first = Write(*graph);
        auto* copy = graph->GetType() == kTypePageGraphFFT
                         ? static_cast<GUIGraphWithBins*>(world.Page().Add<GUIGraphFFT>(GRect(1, 1, 4, 4)))
                         : world.Page().Add<GUIGraphHistogram>(GRect(1, 1, 4, 4));
        Read(*copy, first);
        // Comparing the two texts covers every field the writer puts out, without listing them
        // here.
        EXPECT_EQ(WithoutID(Write(*copy)), WithoutID(first));
    }
    EXPECT_NE(Write(*fft).find(L"<FFTBaseColumnName>&#60;A&#38;B&#62; (s)<"), std::wstring::npos);

    auto* old = world.Page().Add<GUIGraphHistogram>(GRect(1, 1, 4, 4));
    // An element with values the graph cannot use. The width 0 and the dividing point nan give way
    // to the defaults 1 and 0.5, the escaped label is decoded, the counts maximum goes to the y
    // axis, and the bar switch stays on although the text says 0.
    Read(*old, L"<PageGraphHistogram><GraphPlotHistogramBinSize>0</GraphPlotHistogramBinSize>"
               L"<GraphPlotHistogramBinDivide>nan</GraphPlotHistogramBinDivide>"
               L"<GraphPlotHistogramBinLabel>m &#38; s</GraphPlotHistogramBinLabel>"
               L"<GraphPlotHistogramCountsAxisMax>40</GraphPlotHistogramCountsAxisMax>"
               L"<GraphPlotHistogramGraphDataSource>999</GraphPlotHistogramGraphDataSource>"
               L"<GraphBarGraph>0</GraphBarGraph></PageGraphHistogram>");
    EXPECT_EQ(old->GetBinSize(), 1.0);
    EXPECT_EQ(old->GetBinDivide(), 0.5);
    EXPECT_EQ(old->mXLabel, L"m & s");
    EXPECT_EQ(old->mYAxis.m_Max, 40.0);
    EXPECT_TRUE(old->mBarGraph);
    // The unknown source ID is kept as read and simply yields no inputs; InitGraphDataSource is
    // the step that replaces it with a source that exists.
    EXPECT_EQ(old->mSourceID, 999);
    EXPECT_TRUE(old->GetSourceInputIDs().empty()) << "a source ID naming nothing counts as none";
    old->InitGraphDataSource();
    EXPECT_NE(old->mSourceID, 999);
    // An FFT graph naming a histogram's source takes a source of its own.
    fft->mSourceID = histogram->mSourceID;
    EXPECT_TRUE(fft->GetSourceInputIDs().empty());
    fft->InitGraphDataSource();
    EXPECT_NE(fft->mSourceID, histogram->mSourceID);
    EXPECT_EQ(histogram->GetSourceInputIDs().size(), 1u);
}

} // namespace

namespace {

TEST(BinnedGraphTest, OptionsEditsMergeTheGraphsAndApplyUnderOneUndoStep) {
    BinnedWorld world;
    GDataSet* run = world.AddDataSet(L"Run 1", true);
    world.AddColumn(run, GetStringByKey(L"IDSX_TIME"), L"s", Ramp(16, 0, 0.1));
    GColumn* a = world.AddColumn(run, L"A", L"", Ramp(16));
    world.AddColumn(run, L"B", L"", Ramp(16, 3));
    auto* first = world.NewGraph<GUIGraphHistogram>();
    auto* second = world.NewGraph<GUIGraphHistogram>();
    second->AddDataObjects({a->GetID()});
    // The graphs now differ in width, 1 and 2, and in their columns, B alone against B and A, but
    // agree in the dividing point 0.5. The merged record has to tell these two situations apart.
    second->SetBins(2.0, 0.5);
    SGUIGraphHistogramOptions shown;
    StScriptDialogs dialogs([&](const std::string& name, std::any record) {
        EXPECT_EQ(name, "OSGraphHistogramOptionsDialog");
        auto* options = std::any_cast<SGUIGraphHistogramOptions*>(record);
        // Copied before the edit, so the checks below see the record as the dialog was given it.
        // Returning true stands for closing the dialog with OK.
        shown = *options;
        options->m_binDivide = 0.25;
        return true;
    });
    EXPECT_TRUE(world.Page().Page()->EditGraphHistogramOptions({first, second}));
    EXPECT_FALSE(shown.m_applyBinSize) << "1 and 2 differ";
    EXPECT_FALSE(shown.m_applyColumns);
    EXPECT_TRUE(shown.m_columns.empty()) << "differing columns leave an empty list";
    // Just the dividing point was edited. The widths 1 and 2 stay because their field was not
    // marked for applying, and the same holds for the differing columns.
    EXPECT_EQ(first->GetBinSize(), 1.0);
    EXPECT_EQ(second->GetBinSize(), 2.0);
    EXPECT_EQ(first->GetBinDivide(), 0.25);
    EXPECT_EQ(second->GetBinDivide(), 0.25);
    EXPECT_EQ(second->GetSourceInputIDs().size(), 2u) << "the undetermined columns stay";
    ASSERT_EQ(world.Page().Host().fUndoSteps.size(), 1u);
    EXPECT_EQ(world.Page().Host().fUndoSteps[0],
              std::make_pair(std::wstring(L"IDSX_ONGRAPHHISTOGRAMOPTIONS"), true));

    auto* fft = world.NewGraph<GUIGraphFFT>();
    StScriptDialogs fftDialogs([&](const std::string& name, std::any record) {
        EXPECT_EQ(name, "OSGraphFFTOptionsDialog");
        std::any_cast<SGUIGraphFFTOptions*>(record)->m_window = false;
        return true;
    });
    EXPECT_TRUE(world.Page().Page()->EditGraphFFTOptions({fft}));
    EXPECT_FALSE(fft->mWindow);
    // The options are a set of flags: with the window switched off, the removal of the linear
    // trend is the one left.
    EXPECT_EQ(fft->GetFFTOptions(), kFFTRemoveLinearTrend);
}

TEST(BinnedGraphTest, AHistogramBoxFindsTheRawColumnItsBarsCount) {
    BinnedWorld world;
    GDataSet* run = world.AddDataSet(L"Run 1", true);
    GColumn* speed = world.AddColumn(run, L"Speed", L"", {1.0, 2.0, 3.0});
    GColumn* height = world.AddColumn(run, L"Height", L"", {10.0, 20.0, 60.0});
    auto* graph = world.NewGraph<GUIGraphHistogram>();
    // Replaces the default input, the last column, with both columns in a known order, so that
    // "the first input" in the cases below means Speed.
    graph->ReplaceSourceInputs({speed->GetID(), height->GetID()});
    DeliverAllPendingMessages();
    // The counts column of each input, named after it.
    const auto countsOf = [&](const std::wstring& input) {
        uint32_t found = 0;
        // Both outputs of an input may begin with its name, so the loop does not stop at the first
        // match. It keeps the last one, which is the counts column because the counts follow the
        // bins.
        for (uint32_t id : graph->GetSourceOutputIDs())
            if (GColumn* column = GetGraphColumn(id);
                column != nullptr && column->GetName().rfind(input, 0) == 0)
                found = id;
        return found;
    };
    ASSERT_NE(countsOf(L"Height"), 0u);
    ASSERT_NE(countsOf(L"Speed"), 0u);
    // Taken while the column still has its old name; after the renaming below, a search by name
    // would no longer find it.
    const uint32_t renamed = countsOf(L"Speed");
    struct Case {
        const char* what;
        uint32_t trace;
        // The raw column the box already refers to before it is attached, with 0 for none. A
        // stored column wins over a guess from the names.
        uint32_t stored;
        uint32_t expected;
    } cases[] = {
        {"named after the second input", countsOf(L"Height"), 0, height->GetID()},
        {"named after the first input", countsOf(L"Speed"), 0, speed->GetID()},
        {"a stored column stays", countsOf(L"Height"), speed->GetID(), speed->GetID()},
        {"no name matches: the first input", renamed, 0, speed->GetID()},
    };
    for (const Case& c : cases) {
        // Two cases use this trace, so the case's name decides which one renames it. That case has
        // to come last, since the second case still needs the name that begins with Speed.
        if (c.trace == renamed && std::string(c.what).rfind("no name", 0) == 0)
            GetGraphColumn(renamed)->SetName(L"Counts", false);
        auto* box = new GUIHelperDataStatistics(world.Page().Page());
        world.Page().Page()->InsertObject(box);
        box->mUnderlyingColumnID = c.stored;
        graph->AddHelperDataObjectWithOffset(box, c.trace);
        EXPECT_EQ(box->GetUnderlyingColumnID(), c.expected) << c.what;
    }

    // A box on a graph of another kind guesses nothing.
    GUIGraph2D* other = world.AddGraph(GRect(0.5, 4.6, 6.5, 5.9));
    // Both columns on this graph are raw data and not the outputs of a source, so there is no
    // input to find and the box must stay at 0.
    other->SetXColumn(speed->GetID(), true);
    other->AddYColumn(height->GetID(), speed->GetID());
    auto* plain = new GUIHelperDataStatistics(world.Page().Page());
    world.Page().Page()->InsertObject(plain);
    other->AddHelperDataObjectWithOffset(plain, height->GetID());
    EXPECT_EQ(plain->GetUnderlyingColumnID(), 0u);
    DeliverAllPendingMessages();
}

TEST(BinnedGraphTest, AHistogramsStatisticsDescribeTheRawValuesNotTheBars) {
    BinnedWorld world;
    GDataSet* run = world.AddDataSet(L"Run 1", true);
    // Raw values far from any count: the bars of this histogram are 0 or 1 high, so a mean of 30
    // or a median of 20 can come only from the column itself.
    GColumn* height = world.AddColumn(run, L"Height", L"", {10.0, 20.0, 60.0});
    auto* graph = world.NewGraph<GUIGraphHistogram>();
    ASSERT_EQ(graph->mTracePairs.size(), 1u);
    auto* box = new GUIHelperDataStatistics(world.Page().Page());
    world.Page().Page()->InsertObject(box);
    box->SetUseEntireRange(true);
    graph->AddHelperDataObjectWithOffset(box, graph->mTracePairs.front().m_TraceID);
    ASSERT_EQ(box->GetUnderlyingColumnID(), height->GetID());
    const std::vector<std::wstring> lines = box->GetContentLines();
    ASSERT_GE(lines.size(), 3u);
    EXPECT_NE(lines[0].find(height->GetFullNameForDisplay()), std::wstring::npos)
        << WideToUTF8String(lines[0]);
    // Mean 30 and median 20 of the three values.
    EXPECT_NE(lines[2].find(L"30"), std::wstring::npos) << WideToUTF8String(lines[2]);
    EXPECT_NE(lines[2].find(L"20"), std::wstring::npos) << WideToUTF8String(lines[2]);

    // A box whose raw column this document lacks (pasted with its histogram, or its column gone)
    // shows no figures, and no check fails.
    auto* stray = new GUIHelperDataStatistics(world.Page().Page());
    world.Page().Page()->InsertObject(stray);
    stray->mUnderlyingColumnID = 999999;
    // Attaching keeps a stored ID even if it names nothing, so the box has no column to describe
    // and answers with no lines instead of falling back to the bars.
    graph->AddHelperDataObjectWithOffset(stray, graph->mTracePairs.front().m_TraceID);
    EXPECT_TRUE(stray->GetContentLines().empty());
    DeliverAllPendingMessages();
}

// A target that fills the union of thin outlines, as the screen's does.
class MergingTarget : public RecordingDrawingTarget {
public:
    bool MergesThinOutlines() const override { return fMerges; }
    // Switching this off gives the same picture from a target that wants every outline, which is
    // what the pruned bars are compared with.
    bool fMerges = true;
};

// The rectangles an FFT graph of the rows hands its target, and their boxes as the merge fills them.
struct SDrawnBars {
    // As handed to the target, each rectangle in its normal orientation; boxes holds what the
    // merge makes of them.
    std::vector<GRect> bars; // device units
    std::vector<GRect> boxes;
};

// A chirp over a sine, or (noisy) a sine in noise, whose spectrum is a ragged floor but for one bin.
SDrawnBars DrawFFTBars(size_t rows, bool merges, bool noisy = false, double dpi = 72.0) {
    std::vector<double> times;
    std::vector<double> values;
    for (size_t k = 0; k < rows; ++k) {
        times.push_back(static_cast<double>(k) / 1000.0);
        const double x = static_cast<double>(k);
        // Both signals are computed and not random, so each call with the same rows sees the same
        // data. The chirp's phase is divided by the number of rows, which keeps its highest
        // frequency the same for any length. In the noisy form the phase grows with the square of
        // the row undivided and wraps around irregularly, which spreads its energy over the
        // spectrum.
        values.push_back(std::sin(0.3 * x) +
                         (noisy ? 0.2 * std::sin(0.77 * x * x) : 0.5 * std::sin(0.0071 * x * x / rows)));
    }
    BinnedWorld world;
    GDataSet* run = world.AddDataSet(L"Run 1", true);
    world.AddColumn(run, GetStringByKey(L"IDSX_TIME"), L"s", times);
    world.AddColumn(run, L"Voltage", L"V", values);
    auto* graph = world.NewGraph<GUIGraphFFT>();
    auto target = std::make_shared<MergingTarget>();
    target->fMerges = merges;
    GXDrawingContext context;
    // Maps a page of 8 by 6 units to pixels, 576 by 432 at a dpi of 72. The resolution given below
    // must be the same, as the bars are counted against the pixel columns of this width.
    context.SetTransformation(GRect(0.0, 0.0, 8.0, 6.0), GRect(0.0, 0.0, 8.0 * dpi, 6.0 * dpi));
    context.SetTarget(target);
    context.SetOutputResolution(static_cast<int32_t>(dpi));
    graph->XDrawPlotData(context);
    SDrawnBars drawn;
    double width = 1.0;
    for (const SRecordedDrawing& pen : target->Pens())
        for (const SXPenShape& shape : pen.shapes)
            if (shape.kind == SXPenShape::kRectangle) {
                // Worked on as a copy, since normalising swaps the sides of a reversed rectangle
                // and the recording should stay as it was drawn.
                GRect bar = shape.rect;
                bar.Normalize();
                drawn.bars.push_back(bar);
                // The pen's width is in page units and the merge works in pixels. The last
                // rectangle's pen sets the width for the whole merge, which assumes that all bars
                // are drawn with one width.
                width = pen.pen.lineWidth * dpi;
            }
    const GRect plot = graph->GetDataAreaRect();
    // Run here for both kinds of target, so the boxes differ only if the bars handed on differ;
    // the plot area is scaled to pixels like the bars.
    GXThinBarOutlines::Merge(drawn.bars, width,
                             GRect(plot.left * dpi, plot.top * dpi, plot.right * dpi, plot.bottom * dpi),
                             drawn.boxes);
    DeliverAllPendingMessages();
    return drawn;
}

// A dense FFT graph hands the target a few bars per pixel column however many bins it has, and they
// fill the very boxes all its bars do; a target that strokes each outline still gets them all. The
// ragged floor of a noisy sine's spectrum, which pruning takes down to fewer bars than the target
// merges, is topped up with bars left out rather than handed on whole.
TEST(BinnedGraphTest, ADenseFFTGraphHandsOnBarsByPixelsNotByBins) {
    struct Case {
        size_t rows;
        bool noisy;
        double dpi;
    };
    for (const Case& c : {Case{8000, false, 72.0}, Case{400000, false, 72.0}, Case{200000, true, 96.0}}) {
        const size_t rows = c.rows;
        // The pixel columns of the whole page, 576 or 768, and not just those of the plot area, so
        // the limits below are generous.
        const double columns = 8.0 * c.dpi;
        const std::string name = std::to_string(rows) + (c.noisy ? " noisy" : "");
        const SDrawnBars all = DrawFFTBars(rows, false, c.noisy, c.dpi);
        const SDrawnBars kept = DrawFFTBars(rows, true, c.noisy, c.dpi);
        // A real signal gives about half as many frequencies as it has rows; two are allowed for
        // the ends. This makes sure that the comparison drawing really holds every bar.
        EXPECT_GE(all.bars.size(), rows / 2 - 2) << name;
        // Only the bars that make the union's top somewhere are left: a few per pixel column over
        // most of a spectrum, one a bin only where the bars climb or fall steadily.
        EXPECT_LE(static_cast<double>(kept.bars.size()), 16.0 * columns) << name;
        // The limit by pixels alone says little while there are few bins. With 400000 rows there
        // are about 200000 bars, and fewer than a twentieth of those drawn may be left.
        if (rows > 100000)
            EXPECT_LT(kept.bars.size() * 20, all.bars.size()) << name;
        ASSERT_FALSE(all.boxes.empty()) << name;
        ASSERT_EQ(kept.boxes.size(), all.boxes.size()) << name;
        // The largest shift of an edge over all boxes, in pixels. The lists were found equally
        // long just before, so the boxes can be compared one by one.
        double worst = 0.0;
        for (size_t k = 0; k < all.boxes.size(); ++k)
            worst = std::max({worst, std::fabs(all.boxes[k].left - kept.boxes[k].left),
                              std::fabs(all.boxes[k].right - kept.boxes[k].right),
                              std::fabs(all.boxes[k].top - kept.boxes[k].top),
                              std::fabs(all.boxes[k].bottom - kept.boxes[k].bottom)});
        EXPECT_LT(worst, 1e-6) << name;
    }
}

// A binned graph keeps its page points while nothing they hang on changes: a second draw reads no
// points. New limits, a new size or new data are drawn as a graph drawing them afresh draws them.
TEST(BinnedGraphTest, ARedrawReadsNoPointsUntilRangeSizeOrDataChange) {
    struct Case {
        const char* name;
        bool fft;
    };
    for (const Case& c : {Case{"FFT", true}, Case{"histogram", false}}) {
        std::vector<double> times;
        std::vector<double> values;
        for (size_t k = 0; k < 4000; ++k) {
            times.push_back(static_cast<double>(k) / 1000.0);
            values.push_back(std::sin(0.3 * static_cast<double>(k)) + 0.1 * std::sin(0.77 * k * k));
        }
        BinnedWorld world;
        GDataSet* run = world.AddDataSet(L"Run 1", true);
        world.AddColumn(run, GetStringByKey(L"IDSX_TIME"), L"s", times);
        GColumn* input = world.AddColumn(run, L"Voltage", L"V", values);
        GUIGraph2D* graph = c.fft ? static_cast<GUIGraph2D*>(world.NewGraph<GUIGraphFFT>())
                                  : static_cast<GUIGraph2D*>(world.NewGraph<GUIGraphHistogram>());
        auto target = std::make_shared<MergingTarget>();
        // The operations of one draw, and the points it converted.
        const auto draw = [&](size_t* converted) {
            // Pending changes are computed first, so the conversions counted below belong to this
            // draw and to the data it shows.
            DeliverAllPendingMessages();
            target->Clear();
            // The counter is never reset here, so the work of one draw is the difference between
            // its values before and after.
            const size_t before = graph->mTraceCache.GetConversionCount();
            GXDrawingContext context;
            context.SetTransformation(GRect(0.0, 0.0, 8.0, 6.0), GRect(0.0, 0.0, 8.0 * 72.0, 6.0 * 72.0));
            context.SetTarget(target);
            context.SetOutputResolution(72);
            graph->XDrawSelf(context);
            if (converted != nullptr)
                *converted = graph->mTraceCache.GetConversionCount() - before;
            return target->Text();
        };
        // The same after the caches are dropped: the picture of a graph drawing its points afresh.
        const auto fresh = [&]() {
            // Leaves the cache filled again for the current limits, size and data, so each of the
            // following steps starts from a valid cache that its change has to make stale.
            graph->ResetTraceCache();
            return draw(nullptr);
        };
        size_t converted = 0;
        const std::string first = draw(&converted);
        EXPECT_GT(converted, 0u) << c.name;
        // The count is read in the next statement and not in this one, because it holds the new
        // draw's number only once that call has returned.
        EXPECT_EQ(draw(&converted), first) << c.name;
        EXPECT_EQ(converted, 0u) << c.name << ": nothing changed, no point read";

        // Both axes change at once. The picture must differ from the first, which shows that old
        // points were not reused, and equal a fresh one, which shows that the new ones are right.
        graph->SetXAxisMax(graph->mXAxis.m_Max / 2.0, false);
        graph->SetYAxisMax(graph->mYAxis.m_Max * 1.5, false, false);
        const std::string zoomed = draw(&converted);
        EXPECT_GT(converted, 0u) << c.name;
        EXPECT_NE(zoomed, first) << c.name;
        EXPECT_EQ(zoomed, fresh()) << c.name << ": new limits";

        graph->SetXBounds(GRect(0.5, 0.5, 7.5, 5.5));
        // The new bounds reach the plot area through the layout, so this has to come before the
        // draw.
        world.LayOut(graph);
        const std::string grown = draw(&converted);
        EXPECT_GT(converted, 0u) << c.name;
        EXPECT_EQ(grown, fresh()) << c.name << ": new size";

        // Every third value is changed to twice itself plus 0.5, which keeps the number of rows. A
        // cache that watched only the length of the data would miss it.
        for (size_t k = 0; k < values.size(); k += 3)
            values[k] = 2.0 * values[k] + 0.5;
        input->SetNumbers(0, values.data(), values.size());
        // SetNumbers fills the column and the broadcast tells the graph's source; the next draw
        // delivers the queue first, so it shows the outputs computed from the new values.
        input->Broadcast(kMsgColumnDataChanged, input);
        const std::string changed = draw(&converted);
        EXPECT_GT(converted, 0u) << c.name;
        EXPECT_NE(changed, grown) << c.name;
        EXPECT_EQ(changed, fresh()) << c.name << ": new data";
        // Drawn once more after the fresh picture has filled the cache, to show that the cache
        // still works after all three kinds of change.
        draw(&converted);
        EXPECT_EQ(converted, 0u) << c.name;
    }
}

} // namespace
