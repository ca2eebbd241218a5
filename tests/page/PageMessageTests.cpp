// The page's message dispatcher: who receives each message, the enabling rules, the forwarded edit
// commands with the page's fallback, keys, and deleting the selection.
#include "PageTestSupport.h"

#include "core/GMessageIDs.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>

namespace {

// The record grows until a test clears it, so a test that sends the same message twice must empty
// fMessages in between to tell the two apart.
bool Received(const RecordingObject* object, int32_t id) {
    return std::find(object->fMessages.begin(), object->fMessages.end(), id) != object->fMessages.end();
}

} // namespace

TEST(PageMessageTest, EveryDispatchedMessageReachesItsReceiver) {
    PageWorld world;
    auto* selected = world.Add<RecordingObject>(GRect(1, 1, 2, 2));
    auto* other = world.Add<RecordingObject>(GRect(3, 3, 4, 4));
    selected->SetLocked(true); // the delete commands leave it alone

    // What is expected of the two objects: neither gets the message, the selected one alone gets
    // it, or both do.
    enum Receiver { kPageOnly, kSelected, kAllObjects };
    std::vector<std::pair<int32_t, Receiver>> table;
    for (int32_t id : {13, 14, 15, 20, 21, 23, 28, 29, 30, 31, 32, 33, 24, 26, 27, 595})
        table.emplace_back(id, kSelected);
    for (int32_t id : {57, 123, 247, 248, 375, 551, 573, 999})
        table.emplace_back(id, kAllObjects);
    // 411 replaces the page's objects by its default ones and 86 adds a table: tested with page
    // creation.
    std::vector<int32_t> pageOnly = {22,  25,  56,  365, 374, 412, 413, 420, 421, 422, 437, 438, 439, 440,
                                     441, 442, 451, 453, 454, 456, 459, 473, 474, 475, 575, 576, 621, 201,
                                     205, 376, 390, 392, 396, 419, 212, 218, 220, 227, 235, 240};
    // The fourteen consecutive IDs from 423 to 436 also stay with the page.
    for (int32_t id = 423; id <= 436; ++id)
        pageOnly.push_back(id);
    for (int32_t id : pageOnly)
        table.emplace_back(id, kPageOnly);

    for (const auto& [id, receiver] : table) {
        // Stops at the first message that added or removed an object; the ID printed is then that
        // of the message after the culprit.
        ASSERT_EQ(world.Page()->GetChildCount(), 2u) << id;
        // Set anew on each pass, because an earlier message may have changed the selection, and
        // both records must hold this message alone.
        other->SetSelected(false);
        selected->SetSelected(true);
        selected->fMessages.clear();
        other->fMessages.clear();
        std::vector<uint32_t> ids;
        SColumnGraphsRequest graphs;
        GRect screen(0, 0, 100, 100);
        int32_t key = kKeyLeft;
        bool flag = false;
        std::wostringstream stream;
        // The receiver gets an untyped pointer, so each ID needs data of the type it expects; the
        // other messages are sent with null. The stream is converted to its wostream base first,
        // because a void pointer cannot make that conversion later.
        void* data = nullptr;
        if (id == 440 || id == 441)
            data = &ids;
        else if (id == 442)
            data = &graphs;
        else if (id == 459)
            data = &screen;
        else if (id == 595)
            data = &key;
        else if (id == 475)
            data = &flag;
        else if (id == 551)
            data = static_cast<std::wostream*>(&stream);
        if (id == kMsgPagePaste)
            ClearPageClipboard(); // the copy before it left markup this world has no data for
        world.Page()->Message(id, data);
        // Together the two lines cover the three receivers: for kSelected the first expects true
        // and the second false, for kAllObjects both are true, for kPageOnly both are false.
        EXPECT_EQ(Received(selected, id), receiver != kPageOnly) << id;
        EXPECT_EQ(Received(other, id), receiver == kAllObjects) << id;
    }
    // The check in the loop runs before each message, so the last one needs its own.
    EXPECT_EQ(world.Page()->GetChildCount(), 2u);
}

TEST(PageMessageTest, EnablingRules) {
    PageWorld world;
    // Has to run before any object is added.
    EXPECT_FALSE(world.Page()->IsEnabledForMessage(kMsgPageSelectAll)); // empty page
    EXPECT_TRUE(world.Page()->IsEnabledForMessage(kMsgPageAutoscaleZero));
    auto* a = world.Add<PlainObject>(GRect(1, 1, 2, 2));
    auto* b = world.Add<PlainObject>(GRect(3, 3, 4, 4));
    auto* sub = new PlainObject(world.Page(), kTypePageTextAnnotation);
    a->AddSubordinateObject(sub);
    GPage* page = world.Page();

    struct SCase {
        std::vector<GUIObject*> selected;
        std::vector<GUIObject*> locked;
        int32_t message;
        bool enabled;
    };
    // A lock disables a command only when it leaves nothing to act on: with a and b selected and a
    // locked, deleting stays enabled for b. Aligning needs two selected objects, selecting all is
    // off once everything, the subordinate included, is selected, and an unknown ID is disabled.
    const SCase cases[] = {
        {{}, {}, kMsgPageCopy, false},
        {{a}, {}, kMsgPageCopy, true},
        {{a}, {a}, kMsgPageDelete, false},
        {{a, b}, {a}, kMsgPageDelete, true},
        {{sub}, {}, kMsgPageCut, false}, // a subordinate without its owner
        {{a, sub}, {}, kMsgPageCut, true},
        {{a, b, sub}, {}, kMsgPageSelectAll, false},
        {{a}, {}, kMsgPageSelectAll, true},
        {{a, b}, {}, kMsgPageAlignFirst, true},
        {{a}, {}, kMsgPageAlignFirst, false},
        {{a, b}, {a, b}, kMsgPageAlignLast, false},
        {{a, b}, {}, 9999, false},
    };
    // Selection and locks are both reset for all three objects, so no case inherits from the one
    // before.
    for (const SCase& c : cases) {
        page->SelectAll(false);
        for (GUIObject* o : {a, b, sub})
            o->SetLocked(std::find(c.locked.begin(), c.locked.end(), o) != c.locked.end());
        for (GUIObject* o : c.selected)
            o->SetSelected(true);
        EXPECT_EQ(page->IsEnabledForMessage(c.message), c.enabled) << c.message << " " << c.selected.size();
    }
}

TEST(PageMessageTest, AnObjectThatDidTheWorkSkipsThePagesFallback) {
    PageWorld world;
    auto* object = world.Add<RecordingObject>(GRect(1, 1, 2, 2));
    object->SetSelected(true);
    // The object now answers 1, which the page returns while leaving out its own deletion and the
    // undo step.
    object->fAnswerOne[kMsgPageDelete] = true;
    EXPECT_EQ(world.Page()->Message(kMsgPageDelete, nullptr), 1);
    EXPECT_EQ(world.Page()->GetChildCount(), 1u);
    EXPECT_TRUE(world.Host().fUndoSteps.empty());

    object->fAnswerOne.clear();
    // Returns 0 although the object is gone: the result tells whether an object did the work, not
    // whether the page's fallback ran.
    EXPECT_EQ(world.Page()->Message(kMsgPageDelete, nullptr), 0);
    EXPECT_EQ(world.Page()->GetChildCount(), 0u);
}

TEST(PageMessageTest, KeysWhileTheBrainWaitsAndAnUnhandledSpace) {
    PageWorld world;
    auto* object = world.Add<RecordingObject>(GRect(1, 1, 2, 2));
    object->SetSelected(true);
    // While the host waits, Return goes to the application, whose answer of 1 comes back as the
    // result, and the selected object is not asked.
    world.Host().fWaiting = true;
    world.App().fAnswers[kMsgAppUserContinue] = 1;
    int32_t key = kKeyReturn;
    EXPECT_EQ(world.Page()->Message(kMsgPageKey, &key), 1);
    EXPECT_EQ(world.App().fMessages, std::vector<int32_t>{kMsgAppUserContinue});
    EXPECT_FALSE(Received(object, kMsgPageKey));

    world.Host().fWaiting = false;
    // Cleared because the next check compares the whole list, which also proves that nothing else
    // was sent.
    world.App().fMessages.clear();
    key = kKeySpace;
    world.Page()->Message(kMsgPageKey, &key);
    EXPECT_TRUE(Received(object, kMsgPageKey));
    EXPECT_EQ(world.App().fMessages, std::vector<int32_t>{kMsgAppCollectToggle});

    // A space the object handles starts nothing.
    world.App().fMessages.clear();
    object->fAnswerOne[kMsgPageKey] = true;
    EXPECT_EQ(world.Page()->Message(kMsgPageKey, &key), 1);
    EXPECT_TRUE(world.App().fMessages.empty());
}

TEST(PageMessageTest, DeleteRecordsOneStepBeforeDeleting) {
    PageWorld world;
    auto* locked = world.Add<RecordingObject>(GRect(1, 1, 2, 2));
    locked->SetLocked(true);
    locked->SetSelected(true);
    // With only a locked object selected there is nothing to delete, so not even an undo step may
    // appear.
    DoEditDelete(world.Page());
    EXPECT_TRUE(world.Host().fUndoSteps.empty());
    EXPECT_EQ(world.Page()->GetChildCount(), 1u);

    auto* doomed = world.Add<RecordingObject>(GRect(3, 3, 4, 4));
    doomed->SetSelected(true);
    size_t objectsWhenRecorded = 0;
    // Notes how many objects the page holds at the moment the step is recorded, which shows
    // whether recording comes before deletion.
    class CountingHost : public TestPageHost {
    public:
        explicit CountingHost(GPage* page, size_t* count) : fCount(count) { fPage = page; }
        void RecordUndoStep(const std::wstring& nameKey, bool dataIncluded) override {
            // The base still stores the step, so the checks on fUndoSteps work with this host too.
            TestPageHost::RecordUndoStep(nameKey, dataIncluded);
            *fCount = fPage->GetChildCount();
        }
        size_t* fCount;
    } host(world.Page(), &objectsWhenRecorded);
    GPageHost* previous = SetPageHost(&host);
    world.Page()->Message(kMsgPageDeleteKey, nullptr);
    // Restored before the first ASSERT, which would leave the function early. The host is
    // destroyed before the world, so a pointer left in place would dangle while the page is taken
    // down.
    SetPageHost(previous);
    ASSERT_EQ(host.fUndoSteps.size(), 1u);
    EXPECT_EQ(host.fUndoSteps[0], std::make_pair(std::wstring(L"IDSX_EDITDELETE"), false));
    // Two means the locked and the doomed object were both still there; afterwards only the locked
    // one is left.
    EXPECT_EQ(objectsWhenRecorded, 2u);
    EXPECT_EQ(world.Page()->GetChildIDVector(), std::vector<uint32_t>{locked->GetID()});
}

TEST(PageMessageTest, PredictModeAndItsQuery) {
    PageWorld world;
    // Starts as the opposite of the expected answer, so the check proves that the query wrote to
    // it.
    bool predict = true;
    world.Page()->Message(kMsgPageGetPredict, &predict);
    EXPECT_FALSE(predict);
    world.Page()->Message(kMsgPagePredictOn, nullptr);
    world.Page()->Message(kMsgPageGetPredict, &predict);
    EXPECT_TRUE(predict);
    EXPECT_EQ(world.Page()->Message(kMsgPageGetPredict, nullptr), 0); // no data: nothing changes
    EXPECT_TRUE(world.Page()->GetPredictMode());
}
