// The legend box (its lines, records, FFT peak line, place and size) and audio graphs (the note scale
// and the tone sequence a trace plays, and when the command is offered).
#include "graph/GraphTestSupport.h"

#include "core/GFileIO.h"
#include "core/GFileIO_Tags.h"
#include "core/GMessenger.h"
#include "core/GObjectRegistry.h"
#include "core/GTextUtils_Format.h"
#include "core/GTextUtils_Resources.h"
#include "data/GSourceServer.h"
#include "page/GKDXBrainQueries.h"
#include "page/analysis/GUIHelperLegend.h"
#include "page/draw/GXElementArea.h"
#include "page/draw/GXStTextPen.h"
#include "page/graph/GAudioGraphs.h"
#include "page/graph/GAudioToneSink.h"
#include "page/graph/GUIGraphFFT.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <sstream>

namespace {

// Builds small graphs in a GraphWorld, drives them as a user's commands would, and compares the
// resulting state with expected numbers. The legend tests turn the box on by message through
// ShowLegend, let ResizeElementAreas place it against a recording context, then read its lines,
// records and bounds. The FFT tests share a fixture that adds a source server and delivers queued
// messages by hand before results are read. The audio tests pass a recording sink to the player,
// so a trace becomes a list of number pairs. ShowLegend returns null when the graph has no legend,
// so callers assert on it before going on.
GUIHelperLegend* ShowLegend(GraphWorld& world, GUIGraph2D* graph) {
    graph->Message(kMsgGraphLegendOn, nullptr);
    for (GUIObject* box : graph->GetSubordinateObjects(kTypePageHelperLegend)) {
        auto* legend = dynamic_cast<GUIHelperLegend*>(box);
        GXDrawingContext context = MakeRecordingContext(world.Target(), 8.0, 6.0);
        legend->ResizeElementAreas(context);
        return legend;
    }
    return nullptr;
}

TEST(LegendTest, ListsVisibleColumnsWithRowsInTheirColoursAndPlacesItselfBelowTheTitle) {
    // Runs with and without a title, because the title decides which top margin the legend takes.
    for (const wchar_t* title : {L"Motion", L""}) {
        GraphWorld world;
        GDataSet* run = world.AddDataSet(L"Run 1");
        GColumn* time = world.AddColumn(run, L"Time", L"s", Ramp(3));
        GColumn* shown = world.AddColumn(run, L"Position", L"m", Ramp(3));
        GColumn* hidden = world.AddColumn(run, L"Velocity", L"m/s", Ramp(3));
        // Visible but without rows, so it has to be left out of the legend just as the hidden
        // column is.
        GColumn* empty = world.AddColumn(run, L"Force", L"N", {});
        shown->m_color = GXColor(0, 0, 65535);
        hidden->SetVisible(false);
        GUIGraph2D* graph = world.AddGraph();
        graph->mTitle = title;
        graph->SetXColumn(time->GetID(), true);
        for (GColumn* column : {shown, hidden, empty})
            graph->AddYColumn(column->GetID(), 0);
        GUIHelperLegend* legend = ShowLegend(world, graph);
        ASSERT_NE(legend, nullptr);
        // Rebuilt explicitly before counting, so the checks do not depend on what showing the
        // legend already filled in.
        legend->RebuildContent(nullptr);
        // Three Y columns were added: Velocity drops out as hidden and Force as empty, which
        // leaves Position.
        ASSERT_EQ(legend->mContentLines.size(), 1u);
        EXPECT_EQ(legend->mContentLines[0], GetStringByKey(L"IDSX_SPACE") + shown->GetFullNameForDisplay());
        ASSERT_EQ(legend->mLegendEntries.size(), 1u);
        EXPECT_TRUE(AreColorsEqual(legend->mLegendEntries[0].m_color, shown->m_color));
        EXPECT_TRUE(legend->mLegendEntries[0].m_drawSample);
        const GRect box = legend->GetXBounds();
        const GRect bounds = graph->GetXBounds();
        // Below the graph's top, or the plot's top where the title's strip reaches lower.
        const double plotTop = graph->LocalRectToPage(graph->GetDataAreaRect()).top;
        // For a graph whose top is at 0.5, a titled legend starts at 0.9 and an untitled one at
        // 0.75, unless the plot itself starts lower; then the plot's top wins.
        EXPECT_NEAR(box.top, std::max(bounds.top + (*title != 0 ? 0.4 : 0.25), plotTop), 1e-9) << title;
        EXPECT_NEAR(box.right, bounds.right - 0.25, 1e-9);
    }
}

// A document keeps the legend's place as its offset in the graph, and each layout works the bounds out
// from it: laid out again after its first placement, a legend of any width stays where it was put.
TEST(LegendTest, PlacedAtTheTopRightItStaysThereThroughEveryLaterLayout) {
    // All three graphs are 6 by 4 and differ in their corner. Values such as 1.8 and 0.6 have no
    // exact binary form, so an offset taken from them and added back can pick up rounding.
    for (const GRect& bounds :
         {GRect(1.8, 1.8, 7.8, 5.8), GRect(0.6, 0.6, 6.6, 4.6), GRect(0.5, 0.5, 6.5, 4.5)})
        for (int length : {1, 6, 12, 24}) {
            SCOPED_TRACE(testing::Message() << bounds.left << " " << length);
            GraphWorld world;
            GDataSet* run = world.AddDataSet(L"Run 1");
            GColumn* time = world.AddColumn(run, L"Time", L"s", Ramp(3));
            // The name's length sets the legend's width, so the left edge differs between runs
            // while the right edge must not.
            GColumn* column = world.AddColumn(run, std::wstring(size_t(length), L'W'), L"m", Ramp(3));
            GUIGraph2D* graph = world.AddGraph(bounds);
            graph->SetXColumn(time->GetID(), true);
            graph->AddYColumn(column->GetID(), 0);
            GUIHelperLegend* legend = ShowLegend(world, graph);
            ASSERT_NE(legend, nullptr);
            const GRect placed = legend->GetXBounds();
            EXPECT_NEAR(placed.right, bounds.right - 0.25, 1e-9);
            GXDrawingContext context = MakeRecordingContext(world.Target(), 8.0, 6.0);
            legend->ResizeElementAreas(context);
            const GRect again = legend->GetXBounds();
            // Compared exactly, unlike the first placement: a rounding error in a single layout,
            // however small, would let the box creep with repeated layouts.
            EXPECT_EQ(again.left, placed.left);
            EXPECT_EQ(again.right, placed.right);
        }
}

// Read back from the document, a legend the program placed is still placed by it (a title given
// afterwards moves it below the title), and one the user dragged stays where the user left it.
TEST(LegendTest, ReadBackALegendKeepsWhetherTheUserPlacedIt) {
    for (bool dragged : {false, true}) {
        SCOPED_TRACE(dragged ? "dragged" : "placed");
        GraphWorld world;
        GDataSet* run = world.AddDataSet(L"Run 1");
        GColumn* time = world.AddColumn(run, L"Time", L"s", Ramp(3));
        GColumn* column = world.AddColumn(run, L"Position", L"m", Ramp(3));
        GUIGraph2D* graph = world.AddGraph();
        graph->SetXColumn(time->GetID(), true);
        graph->AddYColumn(column->GetID(), 0);
        GUIHelperLegend* legend = ShowLegend(world, graph);
        ASSERT_NE(legend, nullptr);
        // The move goes through the mouse handling, which is what makes this legend count as
        // placed by the user.
        if (dragged)
            legend->XMoveOrResizeInMouseEvent(kMouseModeMove, -2.0, 1.0, false);
        // Taken after the drag, so it is the expected place in both runs.
        const GRect before = legend->GetXBounds();
        std::wostringstream out;
        world.Page().Page()->WriteToXKDXStream(out);
        // Everything on the page is tagged and deleted before reading, so the graph and legend
        // found later can only come from the text. The columns belong to the data set, not the
        // page, and stay for the graph to refer to.
        for (GUIObject* object : world.Page().Page()->GetUIObjectList())
            object->SetTagged(true);
        world.Page().Page()->DeleteTaggedChildren();
        std::wistringstream in(out.str());
        GFileIO reader(in);
        // The table of changed ids is emptied before the read and applied after it, once all
        // objects that may refer to one another exist.
        ClearObjectIDRemapping();
        // Takes the page's own tag off the stream; ReadFromFile carries on from behind it.
        ASSERT_EQ(reader.GetNextTag(), kTagPage);
        world.Page().Page()->ReadFromFile(reader);
        ApplyObjectIDRemapping();
        GUIGraph2D* read = nullptr;
        for (GUIObject* object : world.Page().Page()->GetUIObjectList())
            if (auto* each = dynamic_cast<GUIGraph2D*>(object))
                read = each;
        ASSERT_NE(read, nullptr);
        // Looked up through the graph that was read, so the tie between graph and legend has to
        // survive as well.
        GUIHelperLegend* back = nullptr;
        for (GUIObject* box : read->GetSubordinateObjects(kTypePageHelperLegend))
            back = dynamic_cast<GUIHelperLegend*>(box);
        ASSERT_NE(back, nullptr);
        // Drawn as it was read, then given a title.
        GXDrawingContext context = MakeRecordingContext(world.Target(), 8.0, 6.0);
        // The graph is laid out before its legend, because the legend's top depends on where the
        // plot begins.
        world.LayOut(read);
        back->ResizeElementAreas(context);
        EXPECT_EQ(back->GetXBounds().top, before.top);
        read->mTitle = L"Motion";
        world.LayOut(read);
        back->ResizeElementAreas(context);
        const GRect after = back->GetXBounds();
        if (dragged) {
            EXPECT_EQ(after.left, before.left);
            EXPECT_EQ(after.top, before.top);
        } else {
            // A legend placed by the program follows the same top rule as a new one: the 0.4 title
            // margin or the plot's top, whichever is lower on the page. The right edge does not
            // depend on the title.
            const GRect plot = read->LocalRectToPage(read->GetDataAreaRect());
            EXPECT_NEAR(after.right, before.right, 1e-9);
            EXPECT_NEAR(after.top, std::max(read->GetXBounds().top + 0.4, plot.top), 1e-9);
            EXPECT_GT(after.top, before.top) << "below the title given afterwards";
        }
    }
}

// Pending messages are dropped before and after each test. The destructor's body runs before
// fWorld is destroyed, so no message left in the queue can reach objects of a world that has gone.
class FFTLegendTest : public ::testing::Test {
protected:
    FFTLegendTest() {
        DeleteAllPendingMessages();
        auto* server = new GSourceServer(&fWorld.Page().App());
        fWorld.Page().App().InsertObject(server);
    }
    ~FFTLegendTest() override { DeleteAllPendingMessages(); }
    // An FFT graph, laid out, of two seconds of a 10 Hz sine sampled at 100 Hz.
    GUIGraphFFT* AddSpectrumOfTenHertz() {
        GDataSet* run = fWorld.AddDataSet(L"Run 1", true);
        std::vector<double> times;
        std::vector<double> values;
        // The samples run from 0 to 1.99 s, ten to a cycle, which makes 20 whole cycles. At 100 Hz
        // a spectrum reaches to 50 Hz, so the 10 Hz peak has rows on both sides.
        for (int i = 0; i < 200; ++i) {
            times.push_back(i * 0.01);
            values.push_back(std::sin(2 * M_PI * 10 * i * 0.01));
        }
        fWorld.AddColumn(run, GetStringByKey(L"IDSX_TIME"), L"s", times);
        fWorld.AddColumn(run, L"Signal", L"V", values);
        auto* graph = fWorld.Page().Add<GUIGraphFFT>(GRect(0.5, 0.5, 6.5, 4.5));
        graph->Message(258, nullptr);
        // Queued messages are delivered before the layout, so that the layout sees what they
        // change in the graph.
        DeliverAllPendingMessages();
        fWorld.LayOut(graph);
        return graph;
    }
    GraphWorld fWorld;
};

TEST_F(FFTLegendTest, EachSpectrumAddsItsPeakLineWithoutSample) {
    GUIGraphFFT* graph = AddSpectrumOfTenHertz();
    // Set straight on the member, before the legend exists; the path through the options is tested
    // separately below.
    graph->mShowPeakFrequency = true;
    GUIHelperLegend* legend = ShowLegend(fWorld, graph);
    ASSERT_NE(legend, nullptr);
    legend->RebuildContent(nullptr);
    // The spectrum's own line comes first and its peak line second. The second has no colour
    // sample, as it describes the same trace.
    ASSERT_EQ(legend->mContentLines.size(), 2u);
    EXPECT_FALSE(legend->mLegendEntries[1].m_drawSample);
    // The source's outputs are ordered: frequencies at 0, amplitudes at 1.
    auto* amplitude = GetGraphColumn(graph->GetSourceOutputIDs().at(1));
    const std::pair<double, double> peak = legend->GetFFTPeakFrequency(*amplitude);
    // The peak row and the row after it.
    const std::vector<double> amplitudes = amplitude->GetValuesWithNANs();
    // max_element gives the first of equal maxima, so with a tie the lower frequency is the one
    // expected.
    const size_t row =
        static_cast<size_t>(std::max_element(amplitudes.begin(), amplitudes.end()) - amplitudes.begin());
    const std::vector<double> frequencies =
        GetGraphColumn(graph->GetSourceOutputIDs().at(0))->GetValuesWithNANs();
    // Exact, since both numbers have to be values of the frequency column and not interpolated
    // between rows.
    EXPECT_EQ(peak.first, frequencies[row]);
    EXPECT_EQ(peak.second, frequencies[row + 1]);
    // The sine may fall between two bins, so the nearest row can be off by up to a bin.
    EXPECT_NEAR(peak.first, 10.0, graph->GetBinSize());
    EXPECT_NE(legend->mContentLines[1].find(FormatNumber(peak.first, 2, 1)), std::wstring::npos);

    // The box is as wide as its widest line as drawn, plus the sample's room.
    GXDrawingContext context = MakeRecordingContext(fWorld.Target(), 8.0, 6.0);
    // Measures with the legend's own text style; another font or size would give other widths.
    GXStTextPen pen(context, legend->GetTextStyle());
    double widest = 0;
    for (const std::wstring& line : legend->mContentLines)
        widest = std::max(widest, pen.OSGetStringExtent(line).x);
    // The longer of the two lines decides. A widest line of 1.5 would give 1.75 plus the scaled
    // 0.076.
    EXPECT_NEAR(legend->XComputeNewExtents(context).x, widest + OSScaleLength(0.076) + 0.25, 1e-9);
}

// Switching the peak frequency in the graph's options makes the legend draw itself again at its new
// size: one line more for the spectrum while it is on, back to one when it is off.
TEST_F(FFTLegendTest, ThePeakSwitchResizesTheShownLegend) {
    GUIGraphFFT* graph = AddSpectrumOfTenHertz();
    GUIHelperLegend* legend = ShowLegend(fWorld, graph);
    ASSERT_NE(legend, nullptr);
    GXDrawingContext context = MakeRecordingContext(fWorld.Target(), 8.0, 6.0);
    legend->ResizeElementAreas(context);
    // The height with one line, for comparison. The peak option is not touched before this, so the
    // test relies on a new graph having it off.
    const double oneLine = legend->GetXBounds().GetHeight();
    const struct {
        bool peak;
        bool taller;
    } steps[] = {{true, true}, {false, false}};
    for (const auto& step : steps) {
        SCOPED_TRACE(step.peak ? "on" : "off");
        // The last drawing left the legend up to date.
        legend->XDraw(context);
        // Without this check, a legend that was stale all along would pass the test after the
        // switch.
        ASSERT_FALSE(legend->IsCachedBitmapStale());
        // Starts from the graph's current options and changes one of them. The apply flag goes
        // with the value, so turning the peak off also needs the flag set to true.
        SGUIGraphFFTOptions options = GetSGUIGraphFFTOptions(*graph);
        options.m_applyShowPeakFrequency = true;
        options.m_showPeakFrequency = step.peak;
        SetSGUIGraphFFTOptions(*graph, options, false);
        DeliverAllPendingMessages();
        EXPECT_TRUE(legend->IsCachedBitmapStale()) << "the legend is drawn again";
        legend->XDraw(context);
        // Read after XDraw, because nothing else here lays the legend out after the switch.
        const double height = legend->GetXBounds().GetHeight();
        if (step.taller)
            EXPECT_GT(height, oneLine + 0.05);
        else
            EXPECT_NEAR(height, oneLine, 1e-9);
    }
}

TEST(AudioGraphTest, TonesFollowTheNoteScale) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct Case {
        double value, a, b;
        int32_t tone;
    };
    // The scale is geometric: the middle of the range gives 439, close to the square root of 220
    // times 879, where the plain mean would be about 549. Limits given in reverse are accepted.
    // Equal limits, a value outside them and any number that is not finite give -1, which means no
    // tone.
    const Case cases[] = {
        {5, 0, 10, 439},  {10, 0, 10, 879}, {0, 0, 10, 220},       {0.001, 0, 10, 220},
        {5, 10, 0, 439},  {5, 5, 5, -1},    {11, 0, 10, -1},       {-0.1, 0, 10, -1},
        {nan, 0, 10, -1}, {5, 0, nan, -1},  {INFINITY, 0, 10, -1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(GetAudioGraphPoint(c.value, c.a, c.b), c.tone) << c.value << " " << c.a << " " << c.b;
}

// Records calls instead of sounding them and returns at once. A silent strip arrives through
// PlayTone as -1 and a pause is stored as 0, so the two can be told apart.
class RecordingToneSink : public GAudioToneSink {
public:
    void PlayTone(int32_t frequency, int32_t milliseconds) override {
        fTones.emplace_back(frequency, milliseconds);
    }
    void Pause(int32_t milliseconds) override { fTones.emplace_back(0, milliseconds); }
    std::vector<std::pair<int32_t, int32_t>> fTones; // (0, ms) for a pause
};

TEST(AudioGraphTest, ATracePlaysReferenceTonesStripsAndAClick) {
    GraphWorld world;
    GDataSet* run = world.AddDataSet(L"Run 1");
    // With the limits set below, the points are (0, 5), (1, 5) and (5, 20), the last one above the
    // Y range of 0 to 10.
    GColumn* time = world.AddColumn(run, L"Time", L"s", {0.0, 1.0, 5.0});
    GColumn* level = world.AddColumn(run, L"Level", L"", {5.0, 5.0, 20.0});
    GUIGraph2D* graph = world.AddGraph();
    graph->SetXColumn(time->GetID(), true);
    graph->AddYColumn(level->GetID(), 0);
    graph->mConnectLines = false;
    // Both axes get fixed limits, so the tones do not depend on how the graph would scale itself
    // to the data.
    graph->SetXAxisMin(0, false);
    graph->SetXAxisMax(10, false);
    graph->SetYAxisMin(0, false, false);
    graph->SetYAxisMax(10, false, false);
    RecordingToneSink sink;
    PlayAudioGraphTrace(*graph, level->GetID(), sink);
    // Two reference tones, a pause, 100 strips, a pause and the closing click make 105. Strip n is
    // therefore at index 3 + n.
    ASSERT_EQ(sink.fTones.size(), 105u);
    // The reference tones are the bottom and the top of the Y range, the same 220 and 879 that the
    // note scale gives for 0 and 10.
    EXPECT_EQ(sink.fTones[0], std::make_pair(220, 25));
    EXPECT_EQ(sink.fTones[1], std::make_pair(879, 25));
    EXPECT_EQ(sink.fTones[2], std::make_pair(0, 100));
    EXPECT_EQ(sink.fTones[3], std::make_pair(439, 50)) << "strip 0";
    // The X range of 10 is cut into 100 strips of 0.1. Strip 9 runs from 0.9 to 1.0 and takes the
    // point at 1, which leaves strip 10 without a point and silent.
    EXPECT_EQ(sink.fTones[3 + 9], std::make_pair(439, 50)) << "x = 1 lies on an edge: the lower strip";
    EXPECT_EQ(sink.fTones[3 + 10], std::make_pair(-1, 50));
    EXPECT_EQ(sink.fTones[3 + 49], std::make_pair(-1, 50)) << "20 lies above the Y range";
    EXPECT_EQ(sink.fTones[103], std::make_pair(0, 100));
    EXPECT_EQ(sink.fTones[104], std::make_pair(220, 10));

    // Connected lines fill the strips the points span.
    graph->mConnectLines = true;
    // The sink appends, so without clearing it the indexes below would still read the first run.
    sink.fTones.clear();
    PlayAudioGraphTrace(*graph, level->GetID(), sink);
    // Strip 10 is sampled at its centre, x = 1.05, on the line from (1, 5) to (5, 20): 5 + 15 *
    // 0.05 / 4 = 5.1875.
    EXPECT_EQ(sink.fTones[3 + 10].first, GetAudioGraphPoint(5.0 + 15.0 * (1.05 - 1.0) / 4.0, 0, 10));

    // Equal Y limits: the sequence keeps its time but is silent.
    graph->SetYAxisMax(0, false, false);
    sink.fTones.clear();
    PlayAudioGraphTrace(*graph, level->GetID(), sink);
    // Silent strips are -1 and pauses 0. The reference tones and the click must fall silent too,
    // as the loop makes no exception for them.
    for (const auto& tone : sink.fTones)
        EXPECT_LE(tone.first, 0);
}

} // namespace

TEST(AudioGraphTest, TheCommandIsOfferedWhileAChosenGraphPlotsATraceAndNothingIsCollected) {
    GraphWorld world;
    GDataSet* run = world.AddDataSet(L"Run 1");
    GColumn* time = world.AddColumn(run, L"Time", L"s", {0.0, 1.0});
    GColumn* level = world.AddColumn(run, L"Level", L"", {5.0, 6.0});
    EXPECT_FALSE(IsEnableAudioGraphsMenu()) << "no graph";
    GUIGraph2D* plotting = world.AddGraph();
    plotting->SetXColumn(time->GetID(), true);
    GUIGraph2D* empty = world.AddGraph(GRect(0.5, 4.6, 6.5, 5.9));
    // The graph has its X column by now, which does not count as a trace.
    EXPECT_FALSE(IsEnableAudioGraphsMenu()) << "no trace";
    plotting->AddYColumn(level->GetID(), 0);
    // Hidden traces count too.
    level->SetVisible(false);
    // Overrides a single query; the others keep the base class's answers.
    struct QueriesCollecting : GKDXBrainQueries {
        bool collecting = false;
        bool IsCollecting() override { return collecting; }
    } queries;
    // The previous object is kept and put back at the end, because queries lives on this test's
    // stack and must not stay installed after it. The checks in between are EXPECT, which do not
    // return early and skip that.
    GKDXBrainQueries* previous = SetKDXBrainQueries(&queries);
    // A selection narrows the search to the selected graphs, and one of them with a trace is
    // enough. Collecting overrules everything else.
    struct {
        const char* what;
        bool selectEmpty, selectPlotting, collecting;
        bool enabled;
    } const cases[] = {
        {"none selected: any graph", false, false, false, true},
        {"the selected graph plots nothing", true, false, false, false},
        {"one of the selected plots", true, true, false, true},
        {"collecting", false, false, true, false},
    };
    for (const auto& c : cases) {
        // Both graphs are set in each case, so no selection carries over from the one before.
        empty->SetSelected(c.selectEmpty);
        plotting->SetSelected(c.selectPlotting);
        queries.collecting = c.collecting;
        EXPECT_EQ(IsEnableAudioGraphsMenu(), c.enabled) << c.what;
    }
    SetKDXBrainQueries(previous);
}
