// What every graph shares: its title and switches in the document, the cascade of new boxes, the
// legend and readout boxes coming and going, the one clean-up after a burst of changes, and the
// arrow nudges taken from a table while a graph examines.
#include "graph/GraphTestSupport.h"

#include "TestSupport.h"

#include "core/GFileIO.h"
#include "core/GFileIO_Tags.h"
#include "core/GMessenger.h"
#include "core/GObjectRegistry.h"
#include "page/analysis/GUIHelperDataStatistics.h"
#include "page/analysis/GUIHelperLegend.h"
#include "page/analysis/GUIHelperPointsTangent.h"
#include "page/table/GUITable.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

namespace {

std::wstring WritePage(GPage* page) {
    std::wostringstream out;
    page->WriteToXKDXStream(out);
    return out.str();
}

// Reads a page's text into the world's existing page and returns the first 2D graph among its
// children, or null when there is none, which is why callers assert the result before using it.
GUIGraph2D* ReadGraph(GraphWorld& world, const std::wstring& text) {
    std::wistringstream in(text);
    GFileIO reader(in);
    ClearObjectIDRemapping();
    // A step as well as a check: GetNextTag moves the reader past the page's opening tag, and
    // ReadFromFile goes on from there. The ID remapping is cleared before this and applied only
    // once the whole page is in, so that references between objects are settled when all of them
    // exist.
    EXPECT_EQ(reader.GetNextTag(), kTagPage);
    world.Page().Page()->ReadFromFile(reader);
    ApplyObjectIDRemapping();
    for (GStdObject* child : world.Page().Page()->GetChildList())
        if (auto* graph = dynamic_cast<GUIGraph2D*>(child))
            return graph;
    return nullptr;
}

// The box goes into the page first and is then handed to the graph, which places it by its cascade
// and ties it to the column.
GUIHelperData* AddStatistics(GraphWorld& world, GUIGraph2D* graph, uint32_t columnID) {
    auto* box = new GUIHelperDataStatistics(world.Page().Page());
    world.Page().Page()->InsertObject(box);
    graph->AddHelperDataObjectWithOffset(box, columnID);
    return box;
}

TEST(GraphBaseTest, TitleColourAndSwitchesWriteReadAndWriteAlike) {
    // Written from a world that is gone before the text is read, so that the IDs come back as they were.
    std::wstring first;
    {
        GraphWorld world;
        GUIGraph2D* graph = world.AddGraph();
        // Angle brackets and an ampersand are markup in the document, so this title comes back
        // whole only if it is escaped on writing and unescaped on reading.
        graph->mTitle = L"Runs <1 & 2>";
        graph->mShowPoints = true;
        graph->mInterpolate = false;
        graph->mShowTangent = true;
        graph->mShowLegend = false;
        graph->mShowCursorStatus = false;
        graph->mShowCursorDelta = true;
        // Set here but expected to be gone after reading: a graph comes back from the document
        // without a selection.
        graph->mHasSelection = true;
        graph->mTitleColor = GXColor(0x1234, 0xabcd, 0x00ff);
        first = WritePage(world.Page().Page());
    }

    GraphWorld other;
    GUIGraph2D* read = ReadGraph(other, first);
    ASSERT_NE(read, nullptr);
    // Writing the page again covers whatever the document holds, beyond the settings named below.
    // It cannot notice a setting that is never written, since both texts would lack it, so the
    // values are also checked one by one.
    EXPECT_EQ(WritePage(other.Page().Page()), first);
    EXPECT_EQ(read->mTitle, L"Runs <1 & 2>");
    EXPECT_TRUE(AreColorsEqual(read->mTitleColor, GXColor(0x1234, 0xabcd, 0x00ff)));
    EXPECT_EQ((std::vector<bool>{read->mShowPoints, read->mInterpolate, read->mShowTangent, read->mShowLegend,
                                 read->mShowCursorStatus, read->mShowCursorDelta}),
              (std::vector<bool>{true, false, true, false, false, true}));
    EXPECT_FALSE(read->HasSelection());

    // Only the value 1 switches a flag on.
    const std::pair<const wchar_t*, bool> values[] = {{L"1", true},   {L"2", false},   {L"0", false},
                                                      {L"-1", false}, {L"yes", false}, {L"", false}};
    const std::wstring written = L"<GraphShowPoints>1</GraphShowPoints>";
    // The edit below relies on this exact element: were it missing, find would give npos and
    // replace would throw.
    ASSERT_NE(first.find(written), std::wstring::npos);
    for (const auto& [value, expected] : values) {
        std::wstring edited = first;
        edited.replace(edited.find(written), written.size(),
                       std::wstring(L"<GraphShowPoints>") + value + L"</GraphShowPoints>");
        GraphWorld again;
        GUIGraph2D* g = ReadGraph(again, edited);
        ASSERT_NE(g, nullptr) << value;
        EXPECT_EQ(g->mShowPoints, expected) << value;
    }
}

TEST(GraphBaseTest, NewBoxesCascadeFromTheGraphsCorner) {
    GraphWorld world;
    GDataSet* run = world.AddDataSet(L"Run 1");
    GColumn* x = world.AddColumn(run, L"Time", L"s", Ramp(5));
    GColumn* y = world.AddColumn(run, L"Position", L"m", Ramp(5));
    GUIGraph2D* graph = world.AddGraph(GRect(1.0, 0.5, 7.0, 5.5));
    graph->SetXColumn(x->GetID(), true);
    graph->AddYColumn(y->GetID(), 0);
    // Offsets are measured from the bounds the graph reports. With its corner at (1.0, 0.5) the
    // first box lands at (2.5, 2.0) and the second 0.75 further along both axes, at (3.25, 2.75).
    const GRect g = graph->GetXBounds();
    const double expected[] = {1.5, 2.25};
    for (double offset : expected) {
        GUIHelperData* box = AddStatistics(world, graph, y->GetID());
        EXPECT_DOUBLE_EQ(box->GetXBounds().left - g.left, offset);
        EXPECT_DOUBLE_EQ(box->GetXBounds().top - g.top, offset);
        EXPECT_DOUBLE_EQ(box->GetSubordinateOffset().x, offset);
        EXPECT_TRUE(box->IsSelected());
        EXPECT_TRUE(box->IsRangeAndTraceSet());
        EXPECT_EQ(box->GetOwner(), graph);
    }
}

TEST(GraphBaseTest, AHundredColumnChangesGiveOneCleanUp) {
    GraphWorld world;
    GDataSet* run = world.AddDataSet(L"Run 1");
    GColumn* x = world.AddColumn(run, L"Time", L"s", Ramp(5));
    GColumn* y = world.AddColumn(run, L"Position", L"m", Ramp(5));
    GUIGraph2D* graph = world.AddGraph();
    graph->SetXColumn(x->GetID(), true);
    graph->AddYColumn(y->GetID(), 0);
    AxisMessageListener listener;
    graph->AddListener(listener.GetID());
    // Setting the columns may itself queue messages. They are delivered and the listener emptied
    // first, so that the count below belongs to the hundred changes alone.
    DeliverAllPendingMessages();
    listener.Clear();

    for (int i = 0; i < 100; ++i)
        graph->Message(kMsgGraphColumnChanged, y);
    // The changes only queue the clean-up; it has not run yet. Delivery then runs it once for all
    // hundred, and the queue holding none afterwards shows that the clean-up does not ask for
    // another.
    EXPECT_TRUE(IsMessageIdQueued(kMsgGraphDependentCleanUp));
    DeliverAllPendingMessages();
    EXPECT_EQ(listener.Count(kMsgGraphCleanedUp), 1);
    EXPECT_FALSE(IsMessageIdQueued(kMsgGraphDependentCleanUp));
    // The message queue is reached through free functions and not through the world, so leftovers
    // are dropped before the objects they might name are destroyed.
    ClearPendingMessages();
}

TEST(GraphBaseTest, LegendAndReadoutBoxesFollowTheSwitches) {
    GraphWorld world;
    GDataSet* run = world.AddDataSet(L"Run 1");
    GColumn* x = world.AddColumn(run, L"Time", L"s", Ramp(5));
    GColumn* y = world.AddColumn(run, L"Position", L"m", Ramp(5));
    GUIGraph2D* graph = world.AddGraph();
    graph->SetXColumn(x->GetID(), true);
    graph->AddYColumn(y->GetID(), 0);
    GUIGraph2D* other = world.AddGraph(GRect(0.5, 4.6, 6.5, 5.9));

    // On: one legend, however often asked; it lists the plotted column and sits at the top right.
    graph->Message(kMsgGraphLegendOn, nullptr);
    graph->Message(kMsgGraphLegendOn, nullptr);
    std::vector<GUIObject*> legends = graph->GetSubordinateObjects(kTypePageHelperLegend);
    ASSERT_EQ(legends.size(), 1u);
    auto* legend = dynamic_cast<GUIHelperLegend*>(legends[0]);
    ASSERT_NE(legend, nullptr);
    EXPECT_TRUE(graph->GetShowLegend());
    EXPECT_TRUE(legend->IsSelected());
    // The legend's lines and place are checked only after the graph is laid out and the legend's
    // areas are resized, a step that needs a drawing context.
    world.LayOut(graph);
    GXDrawingContext context = MakeRecordingContext(world.Target(), 8.0, 6.0);
    legend->ResizeElementAreas(context);
    EXPECT_EQ(legend->mContentLines.size(), 1u);
    EXPECT_NEAR(legend->GetXBounds().right, graph->GetXBounds().right - 0.25, 1e-9);
    // Below the graph's top, or the plot's top where the title's strip reaches lower.
    const double plotTop = graph->LocalRectToPage(graph->GetDataAreaRect()).top;
    EXPECT_NEAR(legend->GetXBounds().top, std::max(graph->GetXBounds().top + 0.25, plotTop), 1e-9);

    // Off: the legend is tagged and the next clean-up deletes it.
    graph->Message(kMsgGraphLegendOff, nullptr);
    // The switch goes off at once while the box lives on, only tagged, until a clean-up. The
    // legend pointer is good up to that point and must not be used after the clean-up message
    // below.
    EXPECT_FALSE(graph->GetShowLegend());
    EXPECT_TRUE(legend->IsTagged());
    graph->Message(kMsgGraphDependentCleanUp, nullptr);
    EXPECT_TRUE(graph->GetSubordinateObjects(kTypePageHelperLegend).empty());

    // Closing a box by hand: the legend turns its switch off, the readout box examine and tangent; a
    // box of another graph changes nothing.
    graph->Message(kMsgGraphLegendOn, nullptr);
    // The message carries the address of the box's ID. Taking it with at(0) throws if no legend
    // was made, instead of reading past the end of an empty list.
    uint32_t id = graph->GetSubordinateObjectIDs(kTypePageHelperLegend).at(0);
    graph->Message(kMsgGraphHelperRemoved, &id);
    EXPECT_FALSE(graph->GetShowLegend());

    auto* readout = new GUIHelperPointsTangent(world.Page().Page());
    world.Page().Page()->InsertObject(readout);
    other->AddSubordinateObject(readout);
    graph->mShowPoints = graph->mShowTangent = graph->mInterpolate = true;
    id = readout->GetID();
    graph->Message(kMsgGraphHelperRemoved, &id);
    EXPECT_TRUE(graph->GetShowPoints());
    // The box is detached from the other graph before this one takes it, so the same ID now names
    // a box of this graph and the same message has to act.
    other->RemoveListener(id);
    graph->AddSubordinateObject(readout);
    world.Page().App().fMessages.clear();
    graph->Message(kMsgGraphHelperRemoved, &id);
    EXPECT_FALSE(graph->GetShowPoints() || graph->GetShowTangent() || graph->GetInterpolate());
    EXPECT_EQ(world.Page().App().Count(kMsgGraphExamineMoved), 1);
    EXPECT_EQ(world.Page().App().Count(186), 1);
    ClearPendingMessages();
}

TEST(GraphBaseTest, ArrowKeysNudgeOnlyWhileExaminingAndUnknownIDsChangeNothing) {
    GraphWorld world;
    GUIGraph2D* graph = world.AddGraph();
    // A key is answered with 1 when the graph takes it and with 0 when not. Keys 1 and 2 are taken
    // while examine or tangent is on; with both off key 1 is refused, and keys 3 and 5 are refused
    // even while examining.
    struct Case {
        bool examine, tangent;
        int32_t key;
        int32_t answer;
    } cases[] = {{false, false, 1, 0},
                 {true, false, 1, 1},
                 {false, true, 2, 1},
                 {true, false, 3, 0},
                 {true, true, 5, 0}};
    for (const Case& c : cases) {
        graph->mShowPoints = c.examine;
        graph->mShowTangent = c.tangent;
        int32_t key = c.key;
        EXPECT_EQ(graph->Message(kMsgGraphKeyCommand, &key), c.answer)
            << c.examine << c.tangent << " key " << key;
    }

    // Messages naming objects that do not exist, or carrying no data.
    graph->mShowLegend = true;
    graph->mShowPoints = true;
    StRecordAssertions assertions;
    // The graph's own ID is tried too: it names an object that exists but is none of the graph's
    // boxes, so the switches must stay as they are.
    for (uint32_t id : {0u, 99999u, graph->GetID()}) {
        graph->Message(kMsgGraphHelperRemoved, &id);
        graph->Message(kMsgObjectDeleted, &id);
    }
    for (int32_t message :
         std::vector<int32_t>{kMsgGraphHelperRemoved, kMsgObjectDeleted, kMsgGraphColumnChanged,
                              kMsgGraphColumnVisibility, kMsgGraphColumnNewPoints, kMsgGraphKeyCommand})
        graph->Message(message, nullptr);
    EXPECT_TRUE(graph->GetShowLegend() && graph->GetShowPoints());
    EXPECT_TRUE(assertions.Failures().empty());
    ClearPendingMessages();
}

// A table whose typing into a cell the test switches on and off.
class TypingTable : public GUITable {
public:
    explicit TypingTable(GStdObject* parent) : GUITable(parent) {}
    bool IsLocalEditActive() const override { return typing; }
    bool typing = false;
};

TEST(GraphBaseTest, ArrowNudgesGoToExaminingGraphsUnlessTheSelectedTableIsTyping) {
    GraphWorld world;
    GUIGraph2D* graph = world.AddGraph();
    auto* table = world.Page().Add<TypingTable>(GRect(6.6, 0.5, 7.9, 4.5));
    table->SetFocused(true);
    // Typing holds the nudges back only when the table is also selected: with all four flags on
    // the graphs get none, while with the table unselected they get them although typing is on.
    struct Case {
        bool examine, tangent, tableSelected, typing;
        bool nudgesGraphs;
    } cases[] = {{false, false, true, false, false},
                 {true, false, true, false, true},
                 {false, true, false, false, true},
                 {true, true, true, true, false},
                 {true, false, false, true, true}};
    for (const Case& c : cases) {
        graph->mShowPoints = c.examine;
        graph->mShowTangent = c.tangent;
        table->SetSelected(c.tableSelected);
        table->typing = c.typing;
        const std::string label = std::to_string(c.examine) + std::to_string(c.tangent) +
                                  std::to_string(c.tableSelected) + std::to_string(c.typing);
        EXPECT_EQ(GUIGraph::IsExamineNudgeActive(), c.nudgesGraphs) << label;
        // The list of graphs depends on examine and tangent alone. In the fourth case, labelled
        // 1111, nudging is inactive and the graph is still listed.
        EXPECT_EQ(GUIGraph::GetExamineGraphIDs(),
                  c.examine || c.tangent ? std::vector<uint32_t>{graph->GetID()} : std::vector<uint32_t>{})
            << label;
        // The focused table moves its cell cursor (answers 1) only when the graphs do not take the keys.
        for (int32_t message : {kMsgTableScrollColumn, kMsgTableScrollColumnRight})
            EXPECT_EQ(table->Message(message, nullptr), c.nudgesGraphs ? 0 : 1) << label << " " << message;
    }
    ClearPendingMessages();
}

TEST(GraphBaseTest, AColumnsVisibilityReachesItsBoxesByID) {
    GraphWorld world;
    GDataSet* run = world.AddDataSet(L"Run 1");
    GColumn* x = world.AddColumn(run, L"Time", L"s", Ramp(5));
    GColumn* y = world.AddColumn(run, L"Position", L"m", Ramp(5));
    GUIGraph2D* graph = world.AddGraph();
    graph->SetXColumn(x->GetID(), true);
    graph->AddYColumn(y->GetID(), 0);
    GUIHelperData* box = AddStatistics(world, graph, y->GetID());
    y->SetVisible(false);
    // Here the data is the address of the column's ID, where kMsgGraphColumnChanged was given the
    // column itself. The message does not say shown or hidden: the same one is sent both times, so
    // the column's own state has to be set before it.
    uint32_t id = y->GetID();
    graph->Message(kMsgGraphColumnVisibility, &id);
    EXPECT_FALSE(box->IsVisible());
    y->SetVisible(true);
    graph->Message(kMsgGraphColumnVisibility, &id);
    EXPECT_TRUE(box->IsVisible());
    ClearPendingMessages();
}

} // namespace
