// Object IDs and the registry: allocation, registration and clashes, the remap table and the
// messages that carry a remapping through the tree.

#include "TestSupport.h"

#include "core/GMessageIDs.h"
#include "core/GObjectRegistry.h"
#include "core/GObjectTypes.h"
#include "core/GStdObject.h"

#include <gtest/gtest.h>

#include <list>
#include <memory>
#include <vector>

namespace {

// Checks how IDs are handed out, claimed and remapped, using small nodes that record their
// messages. The ID counter, the ID lookup and the remap table are shared by all tests in the
// process, so each test compares with a counter or ID it has just read. The fixture empties the
// remap table around each test. A clash adds a pair to it, lookups read it, and applying it ends
// the cycle.
constexpr int32_t kPlainType = 68;

// Records the ids it receives and passes them to its children, as the application object does.
class TNode : public GStdObject {
public:
    explicit TNode(int32_t type = kPlainType) : GStdObject(type, nullptr) {}
    // Children see a message only if the base handler answered 0; any other answer ends the
    // descent here.
    int32_t Message(int32_t messageID, void* data) override {
        received.push_back(messageID);
        int32_t answer = GStdObject::Message(messageID, data);
        return answer != 0 ? answer : MessageToAllChildren(messageID, data);
    }
    bool BroadcastToDuplicateObjects(uint32_t) override { return followsDuplicates; }

    std::vector<int32_t> received;
    bool followsDuplicates = true;
};

class RegistryTest : public ::testing::Test {
protected:
    void SetUp() override { ClearObjectIDRemapping(); }
    void TearDown() override { ClearObjectIDRemapping(); }
};

TEST_F(RegistryTest, AllocationGivesSingletonsTheirTypeAndOthersTheCounter) {
    for (int32_t type : {1, 2, 6, 15})
        EXPECT_EQ(AllocateObjectID(type), uint32_t(type));
    // Type 15 still gets its own number, while 16 already draws from the counter.
    uint32_t first = AllocateObjectID(16);
    EXPECT_EQ(AllocateObjectID(kPlainType), first + 1);
    EXPECT_EQ(GetIDCounter(), first + 2);
    EXPECT_GE(first, 100u);

    RaiseIDCounter(first);
    EXPECT_EQ(GetIDCounter(), first + 2); // never lowered
    // The counter holds the next ID to hand out, so after raising it to n the next allocation
    // gives n itself.
    RaiseIDCounter(first + 10);
    EXPECT_EQ(AllocateObjectID(kPlainType), first + 10);
}

TEST_F(RegistryTest, ClashesRenumberOrdinaryObjectsAndRecordThePair) {
    TNode holder;
    TNode newcomer;
    // Read after both nodes exist, since constructing them uses up IDs. This is the ID the
    // renumbered newcomer must get.
    const uint32_t counter = GetIDCounter();

    RegisterObjectID(&newcomer, holder.GetID());

    EXPECT_EQ(newcomer.GetID(), counter);
    EXPECT_EQ(GetObjectByID(holder.GetID()), &holder);
    EXPECT_EQ(GetObjectByID(counter), &newcomer);
    EXPECT_EQ(GetObjectIDRemapping(), (std::vector<ObjectIDPair>{{holder.GetID(), counter}}));

    // Re-registering under its own ID is no clash.
    RegisterObjectID(&newcomer, newcomer.GetID());
    EXPECT_EQ(newcomer.GetID(), counter);
    EXPECT_EQ(GetObjectIDRemapping().size(), 1u);
}

TEST_F(RegistryTest, ASingletonTakesItsIDOverAndKeepsItWhenTheOldOneGoes) {
    auto old = std::make_unique<TNode>(kTypeDataWorld);
    TNode replacement(kTypeDataWorld);
    EXPECT_EQ(replacement.GetID(), uint32_t(kTypeDataWorld));
    EXPECT_EQ(GetObjectByID(kTypeDataWorld), &replacement);
    EXPECT_TRUE(GetObjectIDRemapping().empty());

    old.reset();
    // Destroying the old holder must not remove an entry that by now points to another object.
    EXPECT_EQ(GetObjectByID(kTypeDataWorld), &replacement);
}

TEST_F(RegistryTest, MapRemappedIDTakesTheLastPairUntilCleared) {
    TNode holder;
    TNode first;
    TNode second;
    RegisterObjectID(&first, holder.GetID());
    RegisterObjectID(&second, holder.GetID());

    EXPECT_EQ(MapRemappedID(holder.GetID()), second.GetID());
    // Only the first ID of a pair is looked up; an ID without a pair maps to itself.
    EXPECT_EQ(MapRemappedID(first.GetID()), first.GetID());
    ApplyObjectIDRemapping(); // no application object: the table is emptied all the same
    EXPECT_EQ(MapRemappedID(holder.GetID()), holder.GetID());
}

TEST_F(RegistryTest, ClearTagsTheTreeAndApplyUntagsItAndAnnouncesTheEnd) {
    TNode app(kTypeAppBrain);
    // On the heap because the tree deletes its children when it is destroyed.
    auto* existing = new TNode();
    app.InsertObject(existing);

    ClearObjectIDRemapping();
    EXPECT_TRUE(app.IsTagged());
    EXPECT_TRUE(existing->IsTagged());
    // Drops what clearing sent, so that only the messages of the apply step are compared.
    app.received.clear();

    ApplyObjectIDRemapping();
    EXPECT_FALSE(existing->IsTagged());
    EXPECT_EQ(app.received, (std::vector<int32_t>{kMsgSetTagged, kMsgRemappingApplied, kMsgPurgeListeners,
                                                  kMsgRemappingDone}));
}

TEST_F(RegistryTest, ReplacingAndDuplicatingListenerIDs) {
    TNode oldObject;
    const uint32_t oldID = oldObject.GetID();
    const uint32_t newID = 4000000;
    const ObjectIDPair pair{oldID, newID};
    const ObjectIDPair zeroPair{0, newID};

    TNode reader;
    for (uint32_t id : {oldID, 7u})
        reader.AddListener(id);
    reader.Message(kMsgReplaceListenerID, const_cast<ObjectIDPair*>(&zeroPair));
    reader.Message(kMsgReplaceListenerID, nullptr);
    EXPECT_EQ(reader.GetListenerIDs(), (std::vector<uint32_t>{oldID, 7}));
    // The new ID takes the place of the old one in the list: {old, 7} becomes {new, 7}.
    reader.Message(kMsgReplaceListenerID, const_cast<ObjectIDPair*>(&pair));
    EXPECT_EQ(reader.GetListenerIDs(), (std::vector<uint32_t>{newID, 7}));

    // 558 adds the duplicate only when every condition holds.
    struct Case {
        const char* what;
        bool follows;
        bool listens;
        const ObjectIDPair* pair;
        bool added;
    };
    // The temporary node dies at the end of this declaration, so its ID no longer names a live
    // object.
    const ObjectIDPair deadPair{std::make_unique<TNode>()->GetID(), newID};
    const Case cases[] = {
        {"all conditions", true, true, &pair, true},
        {"does not follow duplicates", false, true, &pair, false},
        {"does not listen to the old ID", true, false, &pair, false},
        {"old ID names no live object", true, true, &deadPair, false},
        {"old ID 0", true, true, &zeroPair, false},
        {"no pair", true, true, nullptr, false},
    };
    for (const Case& c : cases) {
        TNode existing;
        existing.followsDuplicates = c.follows;
        // Listening to the case's own old ID leaves only the condition under test unmet.
        if (c.listens)
            existing.AddListener(c.pair ? c.pair->first : oldID);
        existing.Message(kMsgAddDuplicateListener, const_cast<ObjectIDPair*>(c.pair));
        EXPECT_EQ(existing.IsListener(newID), c.added) << c.what;
    }
}

TEST_F(RegistryTest, NormalizeIDListKeepsLiveIDsSortedOnce) {
    TNode a;
    TNode b;
    uint32_t dead = std::make_unique<TNode>()->GetID();
    // Holds a repeat, a dead ID and 0, out of order; a was made before b and so has the lower ID.
    std::list<uint32_t> ids = {b.GetID(), dead, a.GetID(), b.GetID(), 0};

    std::list<uint32_t> result = NormalizeIDList(ids);

    EXPECT_EQ(result, (std::list<uint32_t>{a.GetID(), b.GetID()}));
    // The list passed in is changed too, not just the returned one.
    EXPECT_EQ(ids, result);
    EXPECT_EQ(GetParentID(nullptr), 0u);
    EXPECT_EQ(GetParentID(&a), 0u);
}

} // namespace
