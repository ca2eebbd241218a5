// The 2-D graph's message handler as one table: every message sent without its data and with it, and
// what it changes; then units changes of plotted columns.
#include "graph/GraphTestSupport.h"

#include "TestSupport.h"

#include "data/GTreeNode.h"
#include "data/SUnitConversionRequest.h"
#include "page/GKDXBrainQueries.h"
#include "page/analysis/GUIHelperDataGCPeakIntegral.h"
#include "page/analysis/GUIHelperGCPeakIntegralSummary.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>

namespace {

// Celsius to Fahrenheit for the column with 0 → 32 and 100 → 212 as references, with the equation
// x · 1.8 + 32 or without one.
SUnitConversionRequest CelsiusToFahrenheit(uint32_t columnID, bool equation) {
    // The low reference, 0, is not assigned here and comes from the request's own default; the
    // other three ends of the two ranges are set below.
    SUnitConversionRequest request;
    request.m_columnID = columnID;
    request.m_fromMax = 100.0;
    request.m_toMin = 32.0;
    request.m_toMax = 212.0;
    request.m_conversion.m_fromUnits = L"°C";
    request.m_conversion.m_toUnits = L"°F";
    if (equation) {
        // The tree is A · x + B, and reset pairs it with DeleteTree, so the whole tree is freed
        // through that function and not by a plain delete of its root. Without an equation the
        // tree and the coefficients stay as the request was created, and a receiver has just the
        // two reference ranges to go by.
        request.m_conversion.m_tree.reset(MakeAddNode(MakeMultiplyNode(MakeNameNode(kNodeVariable, "x"),
                                                                       MakeNameNode(kNodeCoefficient1, "A")),
                                                      MakeNameNode(kNodeCoefficient1 + 1, "B")),
                                          DeleteTree);
        // The order must match the node numbers in the tree: 1.8 is A at kNodeCoefficient1 and 32
        // is B one above it. An axis limit of 10 then becomes 10 · 1.8 + 32 = 50, and 50 becomes
        // 122.
        request.m_conversion.m_coefficients = {1.8, 32};
    }
    return request;
}

// A Cartesian graph that counts its autoscale requests by kind.
class ProbeGraph : public GUIGraphCartesian {
public:
    using GUIGraphCartesian::GUIGraphCartesian;
    // The kind is recorded before the call goes on to the base class, so the graph still rescales
    // as usual and the checks on axes and examine data see real results.
    void Autoscale(int32_t kind, const std::vector<GRealPoint>* points = nullptr) override {
        fKinds.push_back(kind);
        GUIGraphCartesian::Autoscale(kind, points);
    }
    // Kinds in call order. Comparing the whole vector with a single-element one therefore checks
    // both the kind and that exactly one autoscale took place.
    std::vector<int32_t> fKinds;
};

// A graph of Position against Time, and a second graph beside it.
struct MessageWorld {
    // Time and Position are ramps over the same six rows: Time runs 0 to 5 and Position is 1 + 2 ·
    // Time, so Time 2 goes with Position 5. The cases below count on these values. The kinds are
    // cleared last, so autoscales caused by plotting the columns are not taken for the effect of a
    // message.
    MessageWorld() {
        run = world.AddDataSet(L"Run 1", true);
        time = world.AddColumn(run, L"Time", L"s", Ramp(6));
        position = world.AddColumn(run, L"Position", L"m", Ramp(6, 1.0, 2.0));
        velocity = world.AddColumn(run, L"Velocity", L"m/s", Ramp(6, 3.0));
        graph = world.Page().Add<ProbeGraph>(GRect(0.5, 0.5, 6.5, 4.5));
        world.LayOut(graph);
        graph->SetXColumn(time->GetID(), true);
        graph->AddYColumn(position->GetID(), time->GetID());
        other = world.AddGraph(GRect(0.5, 4.6, 6.5, 5.9));
        other->SetXColumn(time->GetID(), true);
        other->AddYColumn(velocity->GetID(), time->GetID());
        graph->fKinds.clear();
    }
    // The plain pointers below refer to objects made through this world and are not deleted by
    // this struct; use them only while it lives.
    GraphWorld world;
    GDataSet* run = nullptr;
    GColumn* time = nullptr;
    GColumn* position = nullptr;
    GColumn* velocity = nullptr;
    ProbeGraph* graph = nullptr;
    GUIGraphCartesian* other = nullptr;
};

struct MessageCase {
    const char* name;
    int32_t id;
    // The number of assertions the handler must raise when its data pointer is null: 1 for the
    // messages that insist on data, 0 for those that ignore it or accept its absence. With data
    // the test expects none for any case.
    int assertionsWithoutData; // sent with no data
    // Prepares the world and answers the data to send (held by the world case's own storage).
    std::function<void*(MessageWorld&, std::shared_ptr<void>&)> prepare;
    // Runs only after the message was sent with its data. It may send further messages itself, as
    // the pairs hold/restore and on/off do.
    std::function<void(MessageWorld&)> check;
};

// Moves the value into shared storage and answers its raw address for Message. The
// shared_ptr<void> remembers how to destroy the real T, so one holder type serves all payloads.
// The address is good until the holder is assigned again or goes away, so call it at most once per
// holder.
template <class T> void* Hold(std::shared_ptr<void>& holder, T value) {
    auto owned = std::make_shared<T>(std::move(value));
    holder = owned;
    return owned.get();
}

std::vector<MessageCase> Cases() {
    return {
        {"strike marks rows inside the selection", kMsgGraphStrike, 0,
         [](MessageWorld& w, std::shared_ptr<void>&) -> void* {
             // The rectangle's left is 3.5 and its right 1.5, so the handler has to put the limits
             // in order. With Time 0 to 5 the range 1.5 to 3.5 covers rows 2 and 3.
             w.graph->mHasSelection = true;
             w.graph->mSelectionRect = GRect(3.5, 0.0, 1.5, 0.0); // either order
             return nullptr;
         },
         [](MessageWorld& w) {
             // Rows 1 and 4 lie just outside the range on either side. Looking at Position for one
             // edge and Time for the other shows that the strike reaches both columns of the
             // trace.
             EXPECT_TRUE(w.position->IsPlottableRow(1));
             EXPECT_FALSE(w.position->IsPlottableRow(2));
             EXPECT_FALSE(w.time->IsPlottableRow(3));
             EXPECT_TRUE(w.time->IsPlottableRow(4));
         }},
        {"53 cleans up a graph on a page", kMsgGraphDependentCleanUp, 0,
         [](MessageWorld&, std::shared_ptr<void>&) -> void* { return nullptr; },
         [](MessageWorld& w) { EXPECT_EQ(w.graph->fKinds, std::vector<int32_t>{5}); }},
        {"97 turns both error-bar kinds on and autoscales once", kMsgGraphErrorBarsChanged, 0,
         [](MessageWorld& w, std::shared_ptr<void>&) -> void* {
             // Plotting Time against itself makes it a base column and a trace column at once, so
             // one message about it can turn on both flags. Both start at false so that the check
             // sees a change.
             w.graph->AddYColumn(w.time->GetID(), w.time->GetID());
             w.graph->mShowBaseErrorBars = w.graph->mShowTraceErrorBars = false;
             w.graph->fKinds.clear();
             return w.time;
         },
         [](MessageWorld& w) {
             EXPECT_TRUE(w.graph->mShowBaseErrorBars);
             EXPECT_TRUE(w.graph->mShowTraceErrorBars);
             // Time is found in more than one role, yet a single entry of kind 5 is expected: the
             // autoscale must not be repeated per role.
             EXPECT_EQ(w.graph->fKinds, std::vector<int32_t>{5});
         }},
        {"98 autoscales once per trace of the column", kMsgGraphPlottedColumnChanged, 0,
         [](MessageWorld& w, std::shared_ptr<void>&) -> void* { return w.position; },
         [](MessageWorld& w) { EXPECT_EQ(w.graph->fKinds, std::vector<int32_t>{5}); }},
        {"99 empties the graph", kMsgGraphBaseColumnCleared, 0,
         [](MessageWorld&, std::shared_ptr<void>&) -> void* { return nullptr; },
         [](MessageWorld& w) {
             EXPECT_EQ(w.graph->GetXColumnID(), 0u);
             EXPECT_TRUE(w.graph->mTracePairs.empty());
         }},
        {"107 waits for data of a live column", kMsgGraphSensorColumnsReset, 0,
         [](MessageWorld& w, std::shared_ptr<void>&) -> void* {
             w.position->m_bSensorColumn = true;
             // A count is planted so that the empty map in the check proves it was cleared, and
             // not that it had never been filled.
             w.graph->mStartPointCounts[1] = 1;
             return nullptr;
         },
         [](MessageWorld& w) {
             EXPECT_TRUE(w.graph->mWaitingForData);
             EXPECT_TRUE(w.graph->mRecordStartCounts);
             EXPECT_TRUE(w.graph->mStartPointCounts.empty());
         }},
        {"122 takes a table's selection of the X column", kMsgGraphTableSelection, 1,
         [](MessageWorld& w, std::shared_ptr<void>& hold) -> void* {
             // The selection names the graph's own X column, so its limits 1.0 and 4.0 become the
             // left and right of the graph's selection rectangle.
             return Hold(hold, STableSelection{w.time->GetID(), 1.0, 4.0, 999});
         },
         [](MessageWorld& w) {
             EXPECT_DOUBLE_EQ(w.graph->mSelectionRect.left, 1.0);
             EXPECT_DOUBLE_EQ(w.graph->mSelectionRect.right, 4.0);
         }},
        {"192 on a strip chart holds only Y", kMsgGraphHoldScaling, 0,
         [](MessageWorld& w, std::shared_ptr<void>& hold) -> void* {
             w.graph->mXAutoscaleMode = 4;
             w.graph->mYAutoscaleMode = 3;
             return Hold(hold, std::vector<uint32_t>{w.position->GetID()});
         },
         [](MessageWorld& w) {
             EXPECT_EQ(w.graph->mXAutoscaleMode, 4);
             EXPECT_EQ(w.graph->mYAutoscaleMode, 2);
             // Restoring with the same column must bring back Y mode 3. The hold had replaced it
             // with 2, so the graph has to remember the earlier mode; X mode 4 stays through both
             // messages.
             std::vector<uint32_t> ids{w.position->GetID()};
             w.graph->Message(kMsgGraphRestoreScaling, &ids);
             EXPECT_EQ(w.graph->mXAutoscaleMode, 4);
             EXPECT_EQ(w.graph->mYAutoscaleMode, 3);
         }},
        {"212 turns examine on, 213 off with interpolate", kMsgGraphExamineOn, 0,
         [](MessageWorld&, std::shared_ptr<void>&) -> void* { return nullptr; },
         [](MessageWorld& w) {
             EXPECT_TRUE(w.graph->mShowPoints);
             // Interpolation is switched on by hand, because the message for examine does not have
             // to do so; the off message must then clear both flags.
             w.graph->mInterpolate = true;
             w.graph->Message(kMsgGraphExamineOff, nullptr);
             EXPECT_FALSE(w.graph->mShowPoints);
             EXPECT_FALSE(w.graph->mInterpolate);
         }},
        {"235 interpolates and examines, 236 stops interpolating", kMsgGraphInterpolateOn, 0,
         [](MessageWorld&, std::shared_ptr<void>&) -> void* { return nullptr; },
         [](MessageWorld& w) {
             EXPECT_TRUE(w.graph->mInterpolate);
             EXPECT_TRUE(w.graph->mShowPoints);
             // Unlike switching examine off, this leaves the points shown and ends just the
             // interpolation.
             w.graph->Message(kMsgGraphInterpolateOff, nullptr);
             EXPECT_FALSE(w.graph->mInterpolate);
             EXPECT_TRUE(w.graph->mShowPoints);
         }},
        {"244 from a graph that is not X-linked", kMsgGraphCopySelection, 0,
         [](MessageWorld& w, std::shared_ptr<void>&) -> void* {
             // The two graphs plot the same Time column but no X link is added, so the sender's
             // right edge of 3.0 must not replace the 0.0 here.
             w.other->mSelectionRect = GRect(1.0, 2.0, 3.0, 4.0);
             w.graph->mSelectionRect = GRect(0.0, 0.0, 0.0, 0.0);
             return w.other;
         },
         [](MessageWorld& w) { EXPECT_DOUBLE_EQ(w.graph->mSelectionRect.right, 0.0); }},
        {"247 from an X-linked graph with another X name", kMsgGraphExamineMoved, 0,
         [](MessageWorld& w, std::shared_ptr<void>& hold) -> void* {
             // The link is made on purpose, so that the differing X column, Velocity against Time,
             // is the one reason left to ignore the sender's position. The examine point then
             // stays at 1.0 and does not go to 4.0.
             w.graph->AddXLinkID(w.other->GetID());
             w.other->SetXColumn(w.velocity->GetID(), true);
             w.graph->mShowPoints = true;
             w.graph->mExaminePoint = GRealPoint(1.0, 1.0);
             SExamineInfo info;
             info.m_SenderID = w.other->GetID();
             info.m_x = 4.0;
             return Hold(hold, info);
         },
         [](MessageWorld& w) { EXPECT_DOUBLE_EQ(w.graph->mExaminePoint.x, 1.0); }},
        {"254 of the right axis changes nothing", kMsgGraphRangeChange, 1,
         [](MessageWorld& w, std::shared_ptr<void>& hold) -> void* {
             // The sender is Y-linked and the right axis is on, so neither can be why the value is
             // dropped. The check looks for 42 in both Y axes and expects their minimums still at
             // 0.
             w.graph->AddYLinkID(w.other->GetID());
             w.graph->SetRightYAxis(true);
             return Hold(hold, SGraphRangeChange{4, 42.0, static_cast<int32_t>(w.other->GetID())});
         },
         [](MessageWorld& w) {
             EXPECT_DOUBLE_EQ(w.graph->mRightYAxis.m_Min, 0.0);
             EXPECT_DOUBLE_EQ(w.graph->mYAxis.m_Min, 0.0);
         }},
        {"255 from an X-linked graph sets the X log scale", kMsgGraphLogChange, 1,
         [](MessageWorld& w, std::shared_ptr<void>& hold) -> void* {
             w.graph->AddXLinkID(w.other->GetID());
             // The first value picks the axis, 0 for X here and 1 for Y in the autoscale case
             // below; the second is the new setting, and the third names the sender, which must be
             // linked for that axis.
             return Hold(hold, SGraphAxisChange{0, 1, static_cast<int32_t>(w.other->GetID())});
         },
         [](MessageWorld& w) { EXPECT_TRUE(w.graph->mXAxis.m_IsLog); }},
        {"256 from a Y-linked graph stores the Y mode", kMsgGraphAutoscaleChange, 1,
         [](MessageWorld& w, std::shared_ptr<void>& hold) -> void* {
             w.graph->AddYLinkID(w.other->GetID());
             return Hold(hold, SGraphAxisChange{1, 2, static_cast<int32_t>(w.other->GetID())});
         },
         [](MessageWorld& w) { EXPECT_EQ(w.graph->mYAutoscaleMode, 2); }},
        {"309 with examine on recalculates and autoscales", kMsgGraphExaminePosition, 0,
         [](MessageWorld& w, std::shared_ptr<void>&) -> void* {
             w.graph->mShowPoints = true;
             // At Time 2 the Position is 1 + 2 · 2 = 5, which is the y the recalculated examine
             // data must hold.
             w.graph->mExaminePoint = GRealPoint(2.0, 0.0);
             return nullptr;
         },
         [](MessageWorld& w) {
             EXPECT_EQ(w.graph->fKinds, std::vector<int32_t>{GUIGraph2D::kAutoscaleRunEnd});
             ASSERT_FALSE(w.graph->mExamineData.empty());
             EXPECT_DOUBLE_EQ(w.graph->mExamineData.front().y, 5.0);
         }},
        {"328 without 329 only redraws", kMsgGraphUnitsChange, 1,
         [](MessageWorld& w, std::shared_ptr<void>& hold) -> void* {
             // The request alone would map 0 to 32 and 100 to 212. The axis keeping 0 to 100 shows
             // that an unarmed graph leaves its limits alone.
             return Hold(hold, CelsiusToFahrenheit(w.position->GetID(), false));
         },
         [](MessageWorld& w) {
             EXPECT_DOUBLE_EQ(w.graph->mYAxis.m_Min, 0.0);
             EXPECT_DOUBLE_EQ(w.graph->mYAxis.m_Max, 100.0);
         }},
        {"329 arms the units conversion", kMsgGraphPrepareUnitsChange, 0,
         [](MessageWorld&, std::shared_ptr<void>&) -> void* { return nullptr; },
         [](MessageWorld& w) { EXPECT_TRUE(w.graph->mRescaleOnUnitsChange); }},
        {"358 on clock-time X adds nothing", kMsgGraphStoredRun, 1,
         [](MessageWorld& w, std::shared_ptr<void>& hold) -> void* {
             // This pair of a plotted column and its stored copy would add a trace, as the next
             // case shows; the clock-time type of X is what prevents it.
             w.time->SetDataType(kColumnTimeOfDay1);
             return Hold(hold, std::vector<ObjectIDPair>{{w.position->GetID(), w.velocity->GetID()}});
         },
         [](MessageWorld& w) { EXPECT_FALSE(w.graph->IsColumnPlotted(w.velocity->GetID())); }},
        {"358 plots the stored copy of a plotted column", kMsgGraphStoredRun, 1,
         [](MessageWorld& w, std::shared_ptr<void>& hold) -> void* {
             // Set so that the check can see the selection dropped when the copy is plotted.
             w.graph->mHasSelection = true;
             // A pair whose column is not plotted changes nothing.
             return Hold(hold, std::vector<ObjectIDPair>{{w.velocity->GetID(), w.time->GetID()},
                                                         {w.position->GetID(), w.velocity->GetID()}});
         },
         [](MessageWorld& w) {
             EXPECT_TRUE(w.graph->IsColumnPlotted(w.velocity->GetID()));
             // Position and its copy make two; a third would mean that the pair with the unplotted
             // column had added Time.
             EXPECT_EQ(w.graph->GetYColumnIDs(false).size(), 2u);
             EXPECT_FALSE(w.graph->mHasSelection);
         }},
        {"557 renames the X column", kMsgReplaceListenerID, 0,
         [](MessageWorld& w, std::shared_ptr<void>& hold) -> void* {
             return Hold(hold, ObjectIDPair{w.time->GetID(), w.velocity->GetID()});
         },
         [](MessageWorld& w) { EXPECT_EQ(w.graph->GetXColumnID(), w.velocity->GetID()); }},
        {"624 autoscales everything", kMsgGraphAutoscaleAll, 0,
         [](MessageWorld&, std::shared_ptr<void>&) -> void* { return nullptr; },
         [](MessageWorld& w) { EXPECT_EQ(w.graph->fKinds, std::vector<int32_t>{0}); }},
    };
}

TEST(GraphMessageTest, EveryMessageWithoutAndWithItsData) {
    for (const MessageCase& c : Cases()) {
        SCOPED_TRACE(c.name);
        {
            // Each send gets a world of its own, since the first could leave changes that the
            // second would be judged by. The preparation runs here as well, so that the state is
            // the same and just the data is withheld.
            MessageWorld w;
            std::shared_ptr<void> hold;
            c.prepare(w, hold);
            w.graph->fKinds.clear();
            // Created after the preparation, so that assertions raised while setting up are not
            // counted against the message.
            StRecordAssertions assertions;
            EXPECT_EQ(w.graph->Message(c.id, nullptr), 0);
            EXPECT_EQ(static_cast<int>(assertions.Count()), c.assertionsWithoutData);
        }
        MessageWorld w;
        // Must outlive both the send and the check, because the data pointer may point into it.
        std::shared_ptr<void> hold;
        void* data = c.prepare(w, hold);
        w.graph->fKinds.clear();
        StRecordAssertions assertions;
        EXPECT_EQ(w.graph->Message(c.id, data), 0);
        c.check(w);
        // Counted after the check, so the follow-up messages a check sends must not assert either.
        EXPECT_EQ(assertions.Count(), 0u);
    }
}

TEST(GraphMessageTest, APreviewGraphIgnoresTheCleanUp) {
    GraphWorld world;
    // The graph's parent is a plain object and not a page, which is what sets it apart from the
    // same message in the table, where an autoscale of kind 5 follows. Declared after the world,
    // the dialog goes first, while the application it was given still exists.
    auto dialog = std::make_unique<GStdObject>(kTypeTimerMessageObj, &world.Page().App());
    auto* graph = new ProbeGraph(dialog.get());
    dialog->InsertObject(graph);
    EXPECT_EQ(graph->Message(kMsgGraphDependentCleanUp, nullptr), 0);
    EXPECT_TRUE(graph->fKinds.empty());
}

// Messages 147, 149 and 150 bring every peak box and peak summary table of the graph up to date.
TEST(GraphMessageTest, PeakMessagesRecalculateThePeakBoxesAndTables) {
    for (int32_t id : {static_cast<int32_t>(kMsgGraphRefreshPeaks), 149, 150}) {
        SCOPED_TRACE(id);
        GraphWorld world;
        GDataSet* run = world.AddDataSet(L"Run 1");
        GColumn* time = world.AddColumn(run, L"Time", L"min", Ramp(11));
        // Two separate peaks over Time 0 to 10: one with its top of 4 at 2, the other with its top
        // of 6 at 7. The ranges 0 to 4 and 5 to 9 below enclose one each.
        GColumn* signal = world.AddColumn(run, L"Signal", L"mV", {0, 1, 4, 1, 0, 0, 2, 6, 2, 0, 0});
        GUIGraphCartesian* graph = world.AddGraph();
        graph->SetXColumn(time->GetID(), true);
        graph->AddYColumn(signal->GetID(), 0);
        GPage* page = world.Page().Page();
        std::vector<GUIHelperDataGCPeakIntegral*> peaks;
        for (const auto& range : {std::pair<double, double>{0, 4}, {5, 9}}) {
            auto* peak = new GUIHelperDataGCPeakIntegral(page);
            page->InsertObject(peak);
            graph->AddHelperDataObjectWithOffset(peak, signal->GetID());
            peak->SetRangeAndTrace(range.first, range.second, signal->GetID());
            // Read before the push_back below, the size gives the numbers 1 and 2.
            peak->mPeakNumber = static_cast<uint16_t>(peaks.size() + 1);
            peak->UpdateCalculation();
            peaks.push_back(peak);
        }
        auto* summary = new GUIHelperGCPeakIntegralSummary(page);
        page->InsertObject(summary);
        graph->AddSubordinateObject(summary);
        summary->SetPeakIntegralIDs({peaks[0]->GetID(), peaks[1]->GetID()});
        // The second peak's row: with two peaks the table has four lines, and this is the last.
        const std::wstring before = summary->mContentLines.at(3);

        // The second peak is renumbered and joins the first one's group, whose baseline then runs
        // from 0 to 9: nothing shows it until the message.
        peaks[1]->mPeakNumber = 7;
        // The group is linked from both ends, the right peak naming the leftmost and the left peak
        // naming the rightmost. The fields are written directly, so the text stays old until the
        // message arrives.
        peaks[1]->mGroupLeftmostID = static_cast<int32_t>(peaks[0]->GetID());
        peaks[0]->mGroupRightmostID = static_cast<int32_t>(peaks[1]->GetID());
        EXPECT_EQ(summary->mContentLines.at(3), before);
        EXPECT_EQ(graph->Message(id, nullptr), 0);
        EXPECT_EQ(peaks[1]->mContentLines, std::vector<std::wstring>{L"7"});
        ASSERT_EQ(summary->mContentLines.size(), 4u);
        EXPECT_EQ(summary->mContentLines[3].substr(0, 2), L"7\t");
        EXPECT_NE(summary->mContentLines[3], before);
    }
}

// The old default range maps exactly onto the new one, whatever the equation says; other limits
// follow the linear map of the two ranges, or the equation when there is one.
TEST(GraphMessageTest, AUnitsChangeConvertsTheAxisShowingTheColumn) {
    struct Case {
        double min, max;
        bool equation;
        double expectMin, expectMax;
    };
    // The last two rows give the same limits by both routes: 10 becomes 32 + 10 · 1.8 = 50 and 50
    // becomes 122. The second row has its limits reversed, and they must stay so.
    for (const Case& c : {Case{0.0, 100.0, false, 32.0, 212.0}, Case{100.0, 0.0, true, 212.0, 32.0},
                          Case{10.0, 50.0, false, 50.0, 122.0}, Case{10.0, 50.0, true, 50.0, 122.0}}) {
        SCOPED_TRACE(c.min);
        MessageWorld w;
        w.graph->SetYAxisMin(c.min, false, false);
        w.graph->SetYAxisMax(c.max, false, false);
        SUnitConversionRequest change = CelsiusToFahrenheit(w.position->GetID(), c.equation);
        // Must come before the units change: it arms the conversion, and the change that uses it
        // disarms it again.
        w.graph->Message(kMsgGraphPrepareUnitsChange, nullptr);
        w.graph->Message(kMsgGraphUnitsChange, &change);
        EXPECT_DOUBLE_EQ(w.graph->mYAxis.m_Min, c.expectMin);
        EXPECT_DOUBLE_EQ(w.graph->mYAxis.m_Max, c.expectMax);
        EXPECT_DOUBLE_EQ(w.graph->mYAxis.m_DefaultMin, 32.0);
        EXPECT_FALSE(w.graph->mRescaleOnUnitsChange);
        // A second change without a new 329 converts nothing.
        w.graph->Message(kMsgGraphUnitsChange, &change);
        // Converting again would show at once: a minimum of 32 would turn into 32 · 1.8 + 32 =
        // 89.6.
        EXPECT_DOUBLE_EQ(w.graph->mYAxis.m_Min, c.expectMin);
    }
    // A column the graph does not show keeps the graph armed for the next change.
    MessageWorld w;
    SUnitConversionRequest change = CelsiusToFahrenheit(w.velocity->GetID(), false);
    w.graph->Message(kMsgGraphPrepareUnitsChange, nullptr);
    w.graph->Message(kMsgGraphUnitsChange, &change);
    EXPECT_TRUE(w.graph->mRescaleOnUnitsChange);

    // A range of one value gives no conversion: the limits that match it still map, the others stay.
    MessageWorld flat;
    flat.graph->SetYAxisMin(0.0, false, false);
    flat.graph->SetYAxisMax(50.0, false, false);
    change = CelsiusToFahrenheit(flat.position->GetID(), false);
    // Both ends of the old range are now 0, so it has no width to give a slope, and there is no
    // equation to use in its place. The minimum 0 matches and takes the low reference 32; 50
    // matches neither end and stays.
    change.m_fromMax = 0.0;
    flat.graph->Message(kMsgGraphPrepareUnitsChange, nullptr);
    flat.graph->Message(kMsgGraphUnitsChange, &change);
    EXPECT_DOUBLE_EQ(flat.graph->mYAxis.m_Min, 32.0);
    EXPECT_DOUBLE_EQ(flat.graph->mYAxis.m_Max, 50.0);
}

// A brain whose sensors answer calibration limits for the columns named.
class SensorLimitsBrain : public GKDXBrainQueries {
public:
    // Installs itself for its lifetime and puts the previous brain back when destroyed. Nested
    // instances must therefore end in the reverse order of their creation.
    SensorLimitsBrain() : fPrevious(SetKDXBrainQueries(this)) {}
    ~SensorLimitsBrain() override { SetKDXBrainQueries(fPrevious); }
    // A column without an entry, or any pair of units but °C to °F, gives false and leaves min and
    // max untouched. On success both are written without a null check, so the caller must pass
    // real addresses.
    bool GetSensorConversionLimits(uint32_t columnID, const std::wstring& from, const std::wstring& to,
                                   double* min, double* max) override {
        const auto found = fLimits.find(columnID);
        if (found == fLimits.end() || from != L"°C" || to != L"°F")
            return false;
        *min = found->second.first;
        *max = found->second.second;
        return true;
    }
    std::map<uint32_t, std::pair<double, double>> fLimits;

private:
    // Declared after fLimits, so the map is already built when the initializer of this member
    // registers the brain.
    GKDXBrainQueries* fPrevious;
};

// Another column of the axis, already in other units, whose sensor's limits for the new units differ
// from the axis keeps the limits that match neither end of the old range; the matching ends still map.
TEST(GraphMessageTest, AnotherSensorColumnOfTheAxisKeepsItsLimits) {
    struct Case {
        const char* name;
        const wchar_t* otherUnits;
        bool sensor;
        double sensorMin, sensorMax;
        bool otherOnRight;
        // Only the maximum varies. The minimum of 0 matches the low end of the old range and
        // becomes 32 in each row, while 50 matches neither end and is either kept or converted to
        // 122.
        double expectMax;
    };
    // The first row is the one that keeps 50; each later row changes one condition of it, which
    // shows that all of them are needed together.
    const Case cases[] = {
        {"other units, sensor limits differ: kept", L"°F", true, 32.0, 212.0, false, 50.0},
        {"other units, sensor limits are the axis's: converted", L"°F", true, 0.0, 50.0, false, 122.0},
        {"still the old units: converted", L"°C", true, 32.0, 212.0, false, 122.0},
        {"no sensor feeds it: converted", L"°F", false, 0.0, 0.0, false, 122.0},
        {"only on the right axis: converted", L"°F", true, 32.0, 212.0, true, 122.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MessageWorld w;
        // Declared after the world, so the previous brain is back in place before the world is
        // taken down.
        SensorLimitsBrain brain;
        w.velocity->SetUnits(c.otherUnits);
        w.graph->AddYColumn(w.velocity->GetID(), w.time->GetID());
        if (c.otherOnRight)
            w.graph->AddRightYAxisColumn(w.velocity->GetID());
        // Without an entry the brain answers false for the column, which is how the row with no
        // sensor is set up.
        if (c.sensor)
            brain.fLimits[w.velocity->GetID()] = {c.sensorMin, c.sensorMax};
        w.graph->SetYAxisMin(0.0, false, false);
        w.graph->SetYAxisMax(50.0, false, false);
        SUnitConversionRequest change = CelsiusToFahrenheit(w.position->GetID(), true);
        w.graph->Message(kMsgGraphPrepareUnitsChange, nullptr);
        w.graph->Message(kMsgGraphUnitsChange, &change);
        EXPECT_DOUBLE_EQ(w.graph->mYAxis.m_Min, 32.0);
        EXPECT_DOUBLE_EQ(w.graph->mYAxis.m_Max, c.expectMax);
    }
}

} // namespace
