// The page's commands on its objects as a whole: inserting objects, the default objects of a new
// page, routing the analysis commands to graphs, and locking.
#include "PageTestSupport.h"

#include "data/GDataWorld.h"
#include "data/GSourceServer.h"
#include "page/graph/GUIGraph2D.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>

#include <string>

namespace {

// A 2-D graph of any graph type that records the analysis commands it receives and answers 1 to
// the curve fit when told to.
class RecordingGraph : public GUIGraph2D {
public:
    RecordingGraph(int32_t type, GStdObject* parent) : GUIGraph2D(type, parent) {}
    int32_t Message(int32_t messageID, void* data) override {
        if (messageID >= 212 && messageID <= 240) {
            fMessages.push_back(messageID);
            return messageID == 226 && fTakesFit ? 1 : 0;
        }
        return GUIGraph2D::Message(messageID, data);
    }
    std::vector<int32_t> fMessages;
    bool fTakesFit = false;
};

} // namespace

TEST(PageCommandTest, InsertCommandsMakeTheirObjectOnTopWithTheirUndoStep) {
    struct SCase {
        int32_t command;
        int32_t type; // 0: no class makes it yet
        const wchar_t* undo;
    };
    const SCase cases[] = {
        {197, 'F', L"IDSX_INSERT_GRAPHCARTESIAN"},
        {200, 'F', L"IDSX_INSERT_GRAPHSTRIPCHART"},
        {228, '^', L"IDSX_INSERT_CONSTANT"},
        {398, 'P', L"IDSX_INSERT_TEXT"},
        {399, 'S', L"IDSX_INSERT_OVAL"},
        {400, 'R', L"IDSX_INSERT_RECTANGLE"},
        {401, 'K', L"IDSX_INSERT_QTPICTURE"},
        {402, 'J', L"IDSX_INSERT_QTMOVIE"},
        {403, 'J', L"IDSX_INSERT_QTMOVIEFROMVIDEOCAPTURE"},
        {404, 'L', L"IDSX_INSERT_DIGITALMETER"},
        {405, 'M', L"IDSX_INSERT_THERMOMETER"},
        {409, 'N', L"IDSX_INSERT_GAUGE"},
        {410, 'O', L"IDSX_INSERT_ANIMATEDMETER"},
        {397, 'I', L"IDSX_INSERT_TABLE"},
        {199, 'H', L"IDSX_INSERT_GRAPHFFT"},
        {998, 0, L""},
    };
    for (const SCase& k : cases) {
        StRecordAssertions asserts; // the unknown command is reported
        PageWorld world;
        // A new graph looks for a first trace in the data world.
        world.App().InsertObject(new GDataWorld(&world.App()));
        GUIObject* old = world.Add<PlainObject>(GRect(1, 1, 2, 2));
        old->SetSelected(true);
        if (k.type == 'H') // an FFT graph makes its source in the source server
            world.App().InsertObject(new GSourceServer(&world.App()));
        world.Page()->OnInsertCommand(k.command, nullptr);
        const std::string what = std::to_string(k.command);
        ASSERT_EQ(world.Host().fUndoSteps.size(), 1u) << what;
        EXPECT_EQ(world.Host().fUndoSteps[0].first, k.undo) << what;
        EXPECT_TRUE(world.Host().fUndoSteps[0].second) << what;
        const std::vector<GUIObject*> objects = world.Page()->GetUIObjectList();
        EXPECT_EQ(asserts.Failures().size(), k.command == 998 ? 1u : 0u) << what;
        if (k.type == 0) {
            EXPECT_EQ(objects.size(), 1u) << what;
            continue;
        }
        ASSERT_EQ(objects.size(), 2u) << what;
        EXPECT_EQ(objects.back()->GetType(), k.type) << what;
        EXPECT_TRUE(objects.back()->IsSelected()) << what;
        EXPECT_FALSE(old->IsSelected()) << what;
        EXPECT_EQ(std::count(world.App().fMessages.begin(), world.App().fMessages.end(), 174), 1) << what;
    }
}

TEST(PageCommandTest, AStripChartShowsATenthOfTheCollection) {
    struct SCase {
        double length; // in the collection's time unit; negative: no collection settings
        double min, max;
    };
    for (const SCase& k : {SCase{100.0, 0.0, 10.0}, SCase{2.5, 0.0, 0.25}}) {
        PageWorld world;
        world.App().InsertObject(new GDataWorld(&world.App()));
        world.Host().fCollectionLength = k.length;
        world.Page()->OnInsertCommand(200, nullptr);
        auto* graph = dynamic_cast<GUIGraph2D*>(world.Page()->GetUIObjectList().back());
        ASSERT_NE(graph, nullptr);
        EXPECT_EQ(graph->GetXAxisLimits(), std::make_pair(k.min, k.max)) << k.length;
    }
    // Without collection settings the axis keeps what a new graph has.
    PageWorld world;
    world.App().InsertObject(new GDataWorld(&world.App()));
    world.Page()->OnInsertCommand(197, nullptr);
    world.Page()->OnInsertCommand(200, nullptr);
    const std::vector<GUIObject*> graphs = world.Page()->GetUIObjectList();
    ASSERT_EQ(graphs.size(), 2u);
    EXPECT_EQ(dynamic_cast<GUIGraph2D*>(graphs[1])->GetXAxisLimits(),
              dynamic_cast<GUIGraph2D*>(graphs[0])->GetXAxisLimits());
}

TEST(PageCommandTest, DefaultObjectsStandBesideTheirTable) {
    PageWorld world(10.0, 7.5);
    world.Add<PlainObject>(GRect(1, 1, 2, 2));
    world.Page()->Message(kMsgPageNewDefaultObjects, nullptr);
    const std::vector<GUIObject*> objects = world.Page()->GetUIObjectList();
    ASSERT_EQ(objects.size(), 2u); // the old object is gone
    const struct {
        int32_t type;
        double left, right;
        bool autoCreated;
    } expected[] = {{kTypePageTable, 0.25, 3.15, false}, {kTypePageGraphCartesian, 3.4, 9.25, true}};
    for (const auto& e : expected) {
        const auto found = std::find_if(objects.begin(), objects.end(),
                                        [&](GUIObject* object) { return object->GetType() == e.type; });
        ASSERT_NE(found, objects.end()) << e.type;
        const GRect bounds = (*found)->GetXBounds();
        EXPECT_NEAR(bounds.left, e.left, 1e-12) << e.type;
        EXPECT_NEAR(bounds.right, e.right, 1e-12) << e.type;
        EXPECT_NEAR(bounds.top, 0.25, 1e-12) << e.type;
        EXPECT_NEAR(bounds.bottom, 6.75, 1e-12) << e.type;
        EXPECT_EQ((*found)->IsAutoCreated(), e.autoCreated) << e.type;
        EXPECT_FALSE((*found)->IsSelected()) << e.type;
    }
    EXPECT_TRUE(world.Page()->IsAutoArrangePending());

    // A page that has a table keeps it; one without gets one.
    world.Page()->Message(kMsgPageInsertTableIfNone, nullptr);
    EXPECT_EQ(world.Page()->GetUIObjectList().size(), 2u);
    PageWorld bare(10.0, 7.5);
    bare.Add<PlainObject>(GRect(1, 1, 2, 2));
    bare.Page()->Message(kMsgPageInsertTableIfNone, nullptr);
    const std::vector<GUIObject*> after = bare.Page()->GetUIObjectList();
    ASSERT_EQ(after.size(), 2u);
    EXPECT_EQ(after.back()->GetType(), kTypePageTable);
}

TEST(PageCommandTest, AnalysisCommandsReachTheRightGraphs) {
    struct SCase {
        const char* name;
        int32_t message;
        const char* selected; // which of F1, F2 (Cartesian) and H (FFT) are selected: "1", "2", "H"
        bool fitTaker2;       // the second Cartesian graph takes the curve fit
        std::vector<int32_t> f1, f2, h;
        const wchar_t* undo; // null: none
    };
    const SCase cases[] = {
        {"examine toggle turns on every graph", 214, "", false, {212}, {212}, {212}, L"IDSX_EXAMINE"},
        {"integral to the topmost graph", 218, "", false, {}, {}, {218}, L"IDSX_NEWHELPER"},
        {"statistics skip the FFT graph", 221, "", false, {}, {221}, {}, L"IDSX_NEWHELPER"},
        {"statistics to the selected Cartesian graphs only",
         221,
         "12H",
         false,
         {221},
         {221},
         {},
         L"IDSX_NEWHELPER"},
        {"integral to both selected graphs", 218, "12", false, {218}, {218}, {}, L"IDSX_NEWHELPER"},
        {"curve fit until one takes it, no undo", 226, "12", false, {226}, {226}, {}, nullptr},
        {"curve fit stops at the taker", 226, "2H", true, {}, {226}, {}, nullptr},
        {"autoscale to every graph", 240, "", false, {240}, {240}, {240}, L"IDSX_AUTOSCALE"},
    };
    for (const SCase& k : cases) {
        PageWorld world;
        auto* f1 = new RecordingGraph(kTypePageGraphCartesian, world.Page());
        auto* f2 = new RecordingGraph(kTypePageGraphCartesian, world.Page());
        auto* h = new RecordingGraph(kTypePageGraphFFT, world.Page());
        for (RecordingGraph* graph : {f1, f2, h})
            world.Page()->InsertObject(graph);
        const std::string selected = k.selected;
        f1->SetSelected(selected.find('1') != std::string::npos);
        f2->SetSelected(selected.find('2') != std::string::npos);
        h->SetSelected(selected.find('H') != std::string::npos);
        f2->fTakesFit = k.fitTaker2;
        world.Page()->Message(k.message, nullptr);
        EXPECT_EQ(f1->fMessages, k.f1) << k.name;
        EXPECT_EQ(f2->fMessages, k.f2) << k.name;
        EXPECT_EQ(h->fMessages, k.h) << k.name;
        if (k.undo == nullptr) {
            EXPECT_TRUE(world.Host().fUndoSteps.empty()) << k.name;
        } else {
            ASSERT_EQ(world.Host().fUndoSteps.size(), 1u) << k.name;
            EXPECT_EQ(world.Host().fUndoSteps[0].first, k.undo) << k.name;
        }
    }
}

TEST(PageCommandTest, ExamineToggleTurnsOffEverywhereWhenOneGraphHasItOn) {
    PageWorld world;
    auto* f1 = new RecordingGraph(kTypePageGraphCartesian, world.Page());
    auto* f2 = new RecordingGraph(kTypePageGraphCartesian, world.Page());
    world.Page()->InsertObject(f1);
    world.Page()->InsertObject(f2);
    f2->mShowPoints = true;
    world.Page()->Message(214, nullptr);
    EXPECT_EQ(f1->fMessages, std::vector<int32_t>{213});
    EXPECT_EQ(f2->fMessages, std::vector<int32_t>{213});
}

TEST(PageCommandTest, LockingRecordsOneStepAndLockedObjectsSurviveDelete) {
    PageWorld world;
    GUIObject* a = world.Add<PlainObject>(GRect(1, 1, 2, 2));
    GUIObject* b = world.Add<PlainObject>(GRect(3, 1, 4, 2));
    a->SetSelected(true);
    world.Page()->Message(kMsgPageLock, nullptr);
    EXPECT_TRUE(a->IsLocked());
    EXPECT_FALSE(b->IsLocked());
    ASSERT_EQ(world.Host().fUndoSteps.size(), 1u);
    EXPECT_EQ(world.Host().fUndoSteps[0].first, L"IDSX_LOCKUNLOCK");
    world.Page()->SelectAll(true);
    world.Page()->DeleteSelectedUnlockedObjects();
    EXPECT_EQ(world.Page()->GetUIObjectList(), std::vector<GUIObject*>{a});
}

// Objects inserted one after another each find a place of their own while the page has room; on a
// page with no room left the new object stays where it was put.
TEST(PageCommandTest, InsertedObjectsCoverNoOtherObjectWhenThePageHasRoom) {
    const auto overlap = [](const GRect& a, const GRect& b) {
        return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
    };
    PageWorld world(10.0, 7.5);
    world.App().InsertObject(new GDataWorld(&world.App()));
    world.Add<PlainObject>(GRect(0.2, 0.2, 2.5, 1.5));
    const int32_t commands[] = {399, 400, 399, 398, 400, 399};
    for (int32_t command : commands)
        world.Page()->OnInsertCommand(command, nullptr);
    const std::vector<GUIObject*> objects = world.Page()->GetUIObjectList();
    ASSERT_EQ(objects.size(), 1 + std::size(commands));
    const GRect page = world.Page()->GetXBounds();
    for (size_t i = 0; i < objects.size(); ++i) {
        const GRect a = objects[i]->GetXBounds();
        EXPECT_TRUE(page.left <= a.left && a.right <= page.right && page.top <= a.top &&
                    a.bottom <= page.bottom)
            << i;
        for (size_t j = 0; j < i; ++j)
            EXPECT_FALSE(overlap(a, objects[j]->GetXBounds())) << i << " covers " << j;
    }

    PageWorld full(10.0, 7.5);
    full.Add<PlainObject>(GRect(0.0, 0.0, 10.0, 7.5));
    full.Page()->OnInsertCommand(399, nullptr);
    ASSERT_EQ(full.Page()->GetUIObjectList().size(), 2u);
    const GRect oval = full.Page()->GetUIObjectList().back()->GetXBounds();
    EXPECT_EQ(oval.GetWidth(), 2.0);
    EXPECT_EQ(oval.GetHeight(), 1.0);
}
