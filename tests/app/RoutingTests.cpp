/*
 * Checks which owners a message ID reaches when it is sent through GApplicationBrain::Message, in
 * what order, and what answer comes back. A subclass logs deliveries at DeliverToOwner, so the
 * controller's real routing runs while the owners can be replaced by scripted answers. The ID
 * lists feed the tests of the route table, of forwarding and of the get IDs; later tests send
 * single IDs. The log keeps growing within one app, so tests clear it before a send whose owners
 * they compare. Two tests switch dry mode off because they check real changes to the document, the
 * data world or a file.
 */
#include "app/GApplicationBrain.h"

#include "TestSupport.h"
#include "app/GDataBrowser.h"
#include "app/GDocument.h"
#include "app/GMainWindow.h"
#include "app/GReplayWindow.h"
#include "collect/brain/GKDXBrain.h"
#include "core/GFileChooser.h"
#include "core/GObjectTypes.h"
#include "core/GUtils.h"
#include "data/GColumn.h"
#include "data/GDataSet.h"
#include "data/GDataWorld.h"
#include "data/GSourceServer.h"
#include "page/GPage.h"
#include "page/GTemporaryObjects.h"

#include <gtest/gtest.h>

#include <map>
#include <utility>
#include <vector>

namespace {

// The controller with its routes watched: each delivery is recorded as (owner ID, message). In dry
// mode nothing is delivered and every owner answers what the script says (0 by default).
class RoutingApp : public GApplicationBrain {
public:
    using Delivery = std::pair<uint32_t, int32_t>;
    std::vector<Delivery> deliveries;
    std::map<uint32_t, int32_t> answers;
    bool dry = true;

    // Keeps delivery order and repeats, so comparing the result also checks sequence and count.
    // Filtering by ID separates a message from others sent while it is handled, such as 240 and
    // 186 during 242.
    std::vector<uint32_t> OwnersOf(int32_t messageID) const {
        std::vector<uint32_t> owners;
        for (const Delivery& d : deliveries)
            if (d.second == messageID)
                owners.push_back(d.first);
        return owners;
    }

protected:
    int32_t DeliverToOwner(GStdObject* owner, int32_t messageID, void* data) override {
        // A missing owner leaves no record and answers 0, which the default route takes as a
        // reason to go on.
        if (owner == nullptr)
            return 0;
        // Recorded before forwarding, so an outer message stands ahead of those its handling
        // sends.
        deliveries.emplace_back(owner->GetID(), messageID);
        if (!dry)
            return GApplicationBrain::DeliverToOwner(owner, messageID, data);
        auto found = answers.find(owner->GetID());
        return found != answers.end() ? found->second : 0;
    }
};

// Both ends are included: Range(20, 24) gives 20, 21, 22, 23, 24. A first above last gives an
// empty list.
std::vector<int32_t> Range(int32_t first, int32_t last) {
    std::vector<int32_t> ids;
    for (int32_t id = first; id <= last; ++id)
        ids.push_back(id);
    return ids;
}

// Parts are appended in order without removing duplicates. An ID listed twice would be counted
// twice in EveryTableIdHasItsRoute and break its total.
std::vector<int32_t> Join(std::initializer_list<std::vector<int32_t>> parts) {
    std::vector<int32_t> ids;
    for (const auto& part : parts)
        ids.insert(ids.end(), part.begin(), part.end());
    return ids;
}

const std::vector<int32_t> kDocumentIDs = {10,  11,  12,  127, 130, 131, 136, 137, 140, 160, 162, 163,
                                           240, 373, 411, 414, 415, 416, 417, 418, 551, 612, 615};
const std::vector<int32_t> kPageIDs = Join({{13, 14, 15},
                                            Range(20, 24),
                                            Range(26, 33),
                                            {107, 123, 201, 204, 205},
                                            Range(212, 227),
                                            Range(235, 239),
                                            {247, 248},
                                            Range(376, 396),
                                            {412, 413},
                                            Range(419, 439),
                                            {451, 452, 455, 456},
                                            Range(472, 475),
                                            {574},
                                            Range(586, 592),
                                            {595}});
const std::vector<int32_t> kDataWorldIDs = {62, 63, 64, 65, 66, 68, 69, 70, 72, 109, 195};
const std::vector<int32_t> kMainWindowIDs = {117, 118, 120, 121, 172, 173, 174, 184, 185, 186, 577};
const std::vector<int32_t> kReplayIDs = {175, 177, 178, 180, 181, 182};
const std::vector<int32_t> kBrainIDs = {269, 270, 271, 272, 273, 275, 276, 277, 281, 284, 300,
                                        301, 316, 317, 326, 327, 331, 332, 361, 362, 363};
const std::vector<int32_t> kGetIDs = {61, 125, 189, 190, 488, 540, 541};
const std::vector<int32_t> kOwnIDs = {1,   2,   6,   7,   8,   9,   57,  59,  60,  126, 133, 139,
                                      142, 155, 156, 157, 158, 176, 242, 243, 262, 309, 337, 369,
                                      370, 371, 564, 566, 596, 597, 598, 599, 614, 622, 626};
// Samples only, not the full set: some lie in gaps between the routed IDs, and 627, 1000 and
// 100000 lie past the last routed one.
const std::vector<int32_t> kDefaultRouteSamples = {0, 3, 16, 58, 187, 600, 627, 1000, 100000};

} // namespace

TEST(Routing, EveryTableIdHasItsRoute) {
    const std::pair<const std::vector<int32_t>*, EAppRoute> table[] = {
        {&kDocumentIDs, EAppRoute::kDocument},
        {&kPageIDs, EAppRoute::kCurrentPage},
        {&kDataWorldIDs, EAppRoute::kDataWorld},
        {&kMainWindowIDs, EAppRoute::kMainWindow},
        {&kReplayIDs, EAppRoute::kReplayTrio},
        {&kBrainIDs, EAppRoute::kKDXBrain},
        {&kGetIDs, EAppRoute::kGet},
        {&kOwnIDs, EAppRoute::kOwn},
        {&kDefaultRouteSamples, EAppRoute::kDefault},
    };
    size_t named = 0;
    for (const auto& [ids, route] : table) {
        for (int32_t id : *ids)
            EXPECT_EQ(GetAppMessageRoute(id), route) << id;
        // Default samples stay out of the total because the sweep below counts only IDs with
        // another route.
        if (route != EAppRoute::kDefault)
            named += ids->size();
    }
    EXPECT_EQ(GetAppMessageRoute(495), EAppRoute::kSourceServer);
    EXPECT_EQ(GetAppMessageRoute(496), EAppRoute::kSourceServer);
    // Nothing in 0..626 is routed by the table that the lists above do not name.
    size_t routed = 0;
    for (int32_t id = 0; id <= GApplicationBrain::kLastRoutedAppMessage; ++id)
        if (GetAppMessageRoute(id) != EAppRoute::kDefault)
            ++routed;
    // The two extra are 495 and 496. Since the listed IDs are already checked, an equal count
    // means no unlisted ID has a route: if 4 gained one, routed would be one too high.
    EXPECT_EQ(routed, named + 2);
}

TEST(Routing, ForwardedIdsReachExactlyTheirOwners) {
    RoutingApp app;
    const uint32_t page = GetCurrentPage(true)->GetID();
    // Order matters here: replay IDs go 6, 7, 5, while the default route starts 6, 5, 7. With no
    // scripted answers every owner returns 0, so the default route runs to its end.
    const std::pair<const std::vector<int32_t>*, std::vector<uint32_t>> table[] = {
        {&kDocumentIDs, {5}},
        {&kPageIDs, {page}},
        {&kDataWorldIDs, {6}},
        {&kMainWindowIDs, {7}},
        {&kReplayIDs, {6, 7, 5}},
        {&kBrainIDs, {4}},
        {&kDefaultRouteSamples, {6, 5, 7, 13, 14, 4}},
    };
    for (const auto& [ids, owners] : table) {
        for (int32_t id : *ids) {
            app.deliveries.clear();
            app.Message(id, nullptr);
            EXPECT_EQ(app.OwnersOf(id), owners) << id;
        }
    }
    // Page and replay routes answer 0 whatever their owners say; one-owner routes pass the answer on.
    app.answers = {{page, 5}, {6, 3}, {7, 3}, {5, 3}, {4, 4}};
    // The page answers 5 to message 13, yet the sender gets 0; message 62 below returns the 3 of
    // owner 6 unchanged.
    EXPECT_EQ(app.Message(13, nullptr), 0);
    EXPECT_EQ(app.Message(175, nullptr), 0);
    EXPECT_EQ(app.Message(62, nullptr), 3);
    EXPECT_EQ(app.Message(130, nullptr), 3);
    EXPECT_EQ(app.Message(273, nullptr), 4);
}

TEST(Routing, DefaultRouteStopsAtTheFirstNonZeroAnswerButAlwaysReachesTheBrain) {
    RoutingApp app;
    struct Case {
        std::map<uint32_t, int32_t> answers;
        std::vector<uint32_t> owners;
        int32_t answer;
    };
    // A negative answer stops the walk as well: -1 from 5 skips 7, 13 and 14. In the last case 14
    // answers 1 and the brain 9, and the result stays 1, so the brain's answer does not replace an
    // earlier non-zero one.
    const Case cases[] = {
        {{}, {6, 5, 7, 13, 14, 4}, 0},
        {{{6, 1}}, {6, 4}, 1},
        {{{6, 0}, {5, -1}}, {6, 5, 4}, -1},
        {{{7, 2}, {13, 1}}, {6, 5, 7, 4}, 2},
        {{{14, 1}, {4, 9}}, {6, 5, 7, 13, 14, 4}, 1},
    };
    for (const Case& c : cases) {
        app.answers = c.answers;
        app.deliveries.clear();
        EXPECT_EQ(app.Message(700, nullptr), c.answer);
        EXPECT_EQ(app.OwnersOf(700), c.owners);
    }
}

TEST(Routing, GetIdsFillTheSlotOrAnswerMinusOne) {
    RoutingApp app;
    for (int32_t id : kGetIDs) {
        app.deliveries.clear();
        EXPECT_EQ(app.Message(id, nullptr), -1) << id;
        // The controller handles these IDs itself; no owner is asked, even when there is no slot
        // to fill.
        EXPECT_TRUE(app.deliveries.empty()) << id;
    }
    const std::pair<int32_t, GStdObject*> expected[] = {
        {61, app.GetDataWorld()},         {125, app.GetDocument()},     {189, GetDataBrowser(&app)},
        {190, GetReplayWindow(&app)},     {488, app.GetSourceServer()}, {540, app.GetMainWindow()},
        {541, app.GetTemporaryObjects()},
    };
    for (const auto& [id, object] : expected) {
        void* slot = nullptr;
        EXPECT_EQ(app.Message(id, &slot), 0) << id;
        EXPECT_EQ(slot, static_cast<void*>(object)) << id;
        // Without this check, two null pointers would pass the comparison above.
        EXPECT_NE(slot, nullptr) << id;
    }
    // Callers may pass the address of a typed pointer, so the address stored in the slot must read
    // back as that type.
    GDataWorld* world = nullptr;
    app.Message(61, &world);
    EXPECT_EQ(world, app.GetDataWorld());
}

TEST(Routing, ControllerIdsSendOnByIDInTheirOrder) {
    RoutingApp app;
    const uint32_t page = GetCurrentPage(true)->GetID();
    // An empty list means no owner receives that same ID; the filter says nothing about other
    // messages sent on the way.
    const std::pair<int32_t, std::vector<uint32_t>> cases[] = {
        {309, {5, 9, 7, 13}}, {337, {7}}, {596, {page}}, {599, {page}}, {8, {}}, {262, {}}, {1, {}},
    };
    for (const auto& [id, owners] : cases) {
        app.deliveries.clear();
        EXPECT_EQ(app.Message(id, nullptr), 0) << id;
        EXPECT_EQ(app.OwnersOf(id), owners) << id;
    }
    // 9 records an undo step, then takes the default route.
    const size_t steps = app.GetUndoCount();
    app.deliveries.clear();
    app.Message(9, nullptr);
    EXPECT_EQ(app.GetUndoCount(), steps + 1);
    EXPECT_EQ(app.OwnersOf(9), (std::vector<uint32_t>{6, 5, 7, 13, 14, 4}));

    // The recorder must exist before message 2 is sent to count the assertion it raises.
    StRecordAssertions assertions;
    app.Message(2, nullptr);
    EXPECT_EQ(assertions.Count(), 1u);
}

TEST(Routing, TraceMessageWritesTheTextOrDumpsTheTree) {
    RoutingApp app;
    {
        // This capture ends with its block, so the next one holds only the output of the null
        // case.
        TraceCapture trace;
        std::wstring text = L"plain words";
        app.Message(57, &text);
        EXPECT_EQ(trace.Text(), L"plain words\n");
        EXPECT_TRUE(app.deliveries.empty());
    }
    TraceCapture trace;
    app.Message(57, nullptr);
    // Owners receive nothing in dry mode, so this row of equal signs is written by the controller.
    EXPECT_NE(trace.Text().find(std::wstring(38, L'=')), std::wstring::npos);
    EXPECT_EQ(app.OwnersOf(57), (std::vector<uint32_t>{6, 5, 7, 13, 14, 4}));
}

TEST(Routing, AutoscaleRefreshesTheDisplayOnlyAfterAnIncludeZeroRequest) {
    RoutingApp app;
    GDocument* document = app.GetDocument();
    // The final false pass shows that the true pass leaves no request behind.
    for (bool flagSet : {false, true, false}) {
        document->SetIncludeZeroAutoscale(flagSet);
        app.deliveries.clear();
        app.Message(242, nullptr);
        EXPECT_EQ(app.OwnersOf(240), (std::vector<uint32_t>{5}));
        EXPECT_EQ(app.OwnersOf(186), flagSet ? std::vector<uint32_t>{7} : std::vector<uint32_t>{});
        // The document gets no message in dry mode, so the controller itself must clear the flag.
        EXPECT_FALSE(document->GetIncludeZeroAutoscale());
    }
}

TEST(Routing, NewDefaultDataSetIsShownOnTheDocument) {
    RoutingApp app;
    app.dry = false;
    const size_t before = app.GetDataWorld()->GetChildCount();
    EXPECT_EQ(app.Message(142, nullptr), 0);
    EXPECT_EQ(app.GetDataWorld()->GetChildCount(), before + 1);
    EXPECT_EQ(app.GetDocument()->GetCreatorApp(), 1);
    EXPECT_TRUE(app.GetDocument()->IsNewDocument());
    EXPECT_EQ(app.OwnersOf(411), (std::vector<uint32_t>{5}));
    // With real owners answering, 148 still gets through the whole list, so none before 14
    // returned non-zero.
    EXPECT_EQ(app.OwnersOf(148), (std::vector<uint32_t>{6, 5, 7, 13, 14, 4}));
}

TEST(Routing, ExportWritesTheChosenFileWholeOrNotAtAll) {
    RoutingApp app;
    app.dry = false;
    GDataSet* run = app.GetDataWorld()->CreateDataSet(L"Run");
    run->CreateColumn(L"Time")->AppendValue(1.5);

    const std::string folder = MakeTestFolder("export");
    // The file exists beforehand, so unchanged content proves that cancelling does not even empty
    // it.
    const std::string target = WriteTestFile(folder + "/out.csv", "old");
    int response = -6;
    // The responder captures response by reference, so assigning -5 later changes its answer
    // without installing another one.
    FileChooserResponder previous = SetFileChooserResponder([&](const SFileChooserRequest&) {
        return SFileChooserAnswer{response, Wide(target)};
    });
    EXPECT_EQ(app.Message(158, nullptr), 0);
    EXPECT_EQ(ReadTestFile(target), "old") << "a cancelled choice writes nothing";
    EXPECT_TRUE(app.OwnersOf(158).empty());

    response = -5;
    app.Message(158, nullptr);
    // The log was not cleared, so a single entry also confirms that the cancelled attempt sent
    // nothing.
    EXPECT_EQ(app.OwnersOf(158), (std::vector<uint32_t>{6}));
    EXPECT_NE(ReadTestFile(target).find("1.5"), std::string::npos);
    // The responder refers to locals of this test and must be replaced before they go out of
    // scope.
    SetFileChooserResponder(previous);
}
