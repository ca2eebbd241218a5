// The object tree: construction and destruction, the child list and its queries, deleting objects,
// the base message handler, the base document elements and the debug text.

#include "TestSupport.h"

#include "core/GFileIO.h"
#include "core/GMessageIDs.h"
#include "core/GMessenger.h"
#include "core/GObjectRegistry.h"
#include "core/GObjectTypes.h"
#include "core/GStdObject.h"
#include "core/GUtils.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace {

// Builds small object trees and checks their structure, lifetime, messages and document text.
// Nodes log each message in one shared event list before handling it, so tests can compare the
// exact order of events; a watcher adds the IDs of deleted objects to the same list. Tests clear
// that list after their setup steps, since those are logged too. An application object lives
// through each test, because broadcasts and remapping reach objects through it. Document tests
// write an object to a string, or read one from a string, without touching files.
constexpr int32_t kPlainType = 68;
constexpr int32_t kOtherType = 69;

// What the nodes saw, in order: (receiver or deleted object's ID, message id).
std::vector<std::pair<uint32_t, int32_t>> gEvents;

// A model object that records the messages it receives and passes unhandled ones to its children,
// as model classes do.
class TNode : public GStdObject {
public:
    // The parent given here only fills the parent field; the node enters a child list through
    // InsertObject.
    explicit TNode(int32_t type = kPlainType, GStdObject* parent = nullptr) : GStdObject(type, parent) {}

    int32_t Message(int32_t messageID, void* data) override {
        gEvents.emplace_back(GetID(), messageID);
        if (onMessage)
            onMessage(messageID, data);
        int32_t answer = GStdObject::Message(messageID, data);
        // An answer other than 0 stops the message at this node, so its children never log it.
        return answer != 0 ? answer : MessageToAllChildren(messageID, data);
    }

    std::function<void(int32_t, void*)> onMessage;
};

// Hears every object's 553 (deleted) and records the deleted ID.
class TWatcher : public GStdObject {
public:
    TWatcher() : GStdObject(kPlainType, nullptr) {}
    // The data holds the ID of the object being deleted. That ID is logged instead of the
    // watcher's own, so the log shows who died and not who heard it.
    int32_t Message(int32_t messageID, void* data) override {
        if (messageID == kMsgObjectDeleted)
            gEvents.emplace_back(*static_cast<uint32_t*>(data), kMsgObjectDeleted);
        return 0;
    }
};

// The parent is used twice: for the child's parent field and for the list that owns the child. The
// child is therefore deleted with its parent, and tests must not delete it themselves.
TNode* AddChild(GStdObject* parent, int32_t type = kPlainType) {
    auto* child = new TNode(type, parent);
    EXPECT_TRUE(parent->InsertObject(child));
    return child;
}

std::vector<uint32_t> IDsOf(const std::vector<GStdObject*>& objects) {
    std::vector<uint32_t> ids;
    for (GStdObject* object : objects)
        ids.push_back(object->GetID());
    return ids;
}

std::vector<uint32_t> IDsOf(const std::list<GStdObject*>& objects) {
    return IDsOf(std::vector<GStdObject*>(objects.begin(), objects.end()));
}

std::wstring Num(uint32_t value) {
    return std::to_wstring(value);
}

class StdObjectTest : public ::testing::Test {
protected:
    // The application object is built before this runs, so clearing also drops anything logged so
    // far.
    void SetUp() override {
        gEvents.clear();
        DeleteAllPendingMessages();
    }
    // Runs while the application object still exists, so no queued message outlives the test's
    // objects.
    void TearDown() override { DeleteAllPendingMessages(); }

    // Broadcasts need the application object.
    TNode fApp{kTypeAppBrain};
};

TEST_F(StdObjectTest, ConstructionRegistersAndDestructionUnregisters) {
    auto first = std::make_unique<TNode>();
    auto second = std::make_unique<TNode>(kOtherType);
    TNode dataWorld(kTypeDataWorld);

    // Holds only because no other object is constructed between the two.
    EXPECT_EQ(second->GetID(), first->GetID() + 1);
    EXPECT_GT(first->GetID(), uint32_t(kLastSingletonType));
    EXPECT_EQ(dataWorld.GetID(), uint32_t(kTypeDataWorld));
    EXPECT_EQ(GetObjectByID(first->GetID()), first.get());
    EXPECT_EQ(GetObjectTypeFromID(second->GetID()), kOtherType);

    // A fresh object: level 0, visible, untagged, written, accepting broadcasts, no children.
    EXPECT_EQ(first->GetBroadcastLevel(), 0);
    EXPECT_TRUE(first->IsVisible());
    EXPECT_FALSE(first->IsTagged());
    EXPECT_TRUE(first->IsWriteOn());
    EXPECT_TRUE(first->AcceptsBroadcasts());
    EXPECT_EQ(first->GetChildCount(), 0u);

    // Kept in a local because the object is gone when its ID is looked up.
    uint32_t id = first->GetID();
    first.reset();
    EXPECT_EQ(GetObjectByID(id), nullptr);
    EXPECT_EQ(GetObjectTypeFromID(id), 0);
}

TEST_F(StdObjectTest, InsertObjectPlacesOrRefuses) {
    TNode parent;
    TNode* a = AddChild(&parent);
    TNode* b = AddChild(&parent);
    TNode* grandchild = AddChild(a);

    struct Case {
        const char* what;
        uint32_t beforeID;
        bool after;
        int32_t expectedIndex; // -1: not inserted
    };
    const Case cases[] = {
        {"appended", 0, false, 2},
        {"before the first", a->GetID(), false, 0},
        {"after the first", a->GetID(), true, 1},
        {"after the last is appended", b->GetID(), true, 2},
        {"before an ID no child has", 999999, false, -1},
        {"before a grandchild's ID", grandchild->GetID(), false, -1},
    };
    for (const Case& c : cases) {
        // The test owns the child throughout. RemoveChildByID only takes it out of the list
        // without deleting it, so the list and the pointer never both delete it.
        auto child = std::make_unique<TNode>();
        bool inserted = parent.InsertObject(child.get(), c.beforeID, c.after);
        EXPECT_EQ(inserted, c.expectedIndex >= 0) << c.what;
        // GetChildIndex gives -1 for an ID that is no child, which is also the mark for a refused
        // insertion.
        EXPECT_EQ(parent.GetChildIndex(child->GetID()), c.expectedIndex) << c.what;
        if (inserted) {
            parent.RemoveChildByID(child->GetID());
            EXPECT_EQ(parent.GetChildCount(), 2u) << c.what;
        }
    }

    // An object already anywhere below the parent is never inserted twice.
    EXPECT_FALSE(parent.InsertObject(grandchild));
    EXPECT_FALSE(parent.InsertObject(b));
    EXPECT_EQ(parent.GetChildIDVector(), (std::vector<uint32_t>{a->GetID(), b->GetID()}));
    // The child's parent field is the creator's, not the list's.
    auto adopted = new TNode(kPlainType, a);
    ASSERT_TRUE(parent.InsertObject(adopted, 0, false));
    // The list of parent owns the object although its parent field names a. Code that follows
    // GetParent may thus reach a node whose list does not hold it.
    EXPECT_EQ(adopted->GetParent(), a);
    EXPECT_EQ(GetParentID(adopted), a->GetID());
}

TEST_F(StdObjectTest, InsertObjectRefusesWhateverListHoldsTheObjectBelow) {
    TNode parent;
    TNode* a = AddChild(&parent);
    TNode* b = AddChild(&parent);

    // Taken out of one list, an object goes into another; no list above that one takes it again.
    parent.RemoveChildByID(b->GetID());
    ASSERT_TRUE(a->InsertObject(b));
    EXPECT_FALSE(parent.InsertObject(b));
    a->RemoveChildByID(b->GetID());
    ASSERT_TRUE(parent.InsertObject(b));
    // Lists handed over whole hold their objects too.
    parent.RemoveChildByID(b->GetID());
    // b was taken out just before, so this call is what puts it back under an owner.
    parent.ReplaceChildren({a, b});
    EXPECT_FALSE(parent.InsertObject(b));
    EXPECT_EQ(parent.GetChildIDVector(), (std::vector<uint32_t>{a->GetID(), b->GetID()}));

    // A singleton's ID can be held twice: a namesake below refuses the other holder.
    auto* document = new TNode(kTypeDocument, a);
    ASSERT_TRUE(a->InsertObject(document));
    TNode namesake(kTypeDocument);
    // The refusal goes by ID and not by address: the two documents are different objects with the
    // same ID.
    EXPECT_FALSE(parent.InsertObject(&namesake));
    EXPECT_EQ(parent.GetChildCount(), 2u);
}

TEST_F(StdObjectTest, ReorderChildListTakesOnlyAnExactPermutation) {
    TNode parent;
    uint32_t a = AddChild(&parent)->GetID();
    uint32_t b = AddChild(&parent)->GetID();
    uint32_t c = AddChild(&parent)->GetID();

    // The list names the new order in full: a, b, c becomes c, a, b.
    parent.ReorderChildList({c, a, b});
    EXPECT_EQ(parent.GetChildIDVector(), (std::vector<uint32_t>{c, a, b}));

    const std::vector<std::vector<uint32_t>> refused = {
        {c, a},         // too short
        {c, a, b, a},   // too long
        {c, a, 999999}, // not a child
        {c, a, a},      // a repeat would drop b and hold a twice
    };
    for (const auto& ids : refused) {
        // Made anew for each list, so the count covers one call. A refused list must raise one
        // assertion and leave the order alone.
        StRecordAssertions record;
        parent.ReorderChildList(ids);
        EXPECT_EQ(record.Count(), 1u);
        EXPECT_EQ(parent.GetChildIDVector(), (std::vector<uint32_t>{c, a, b}));
    }
}

TEST_F(StdObjectTest, TreeQueriesReachTheirDepth) {
    // root: x1(68) [ y1(69) [ z1(68) [ w1(69) ] ], x2(68) ], y2(69) [ x3(68) ]
    TNode root(kOtherType);
    TNode* x1 = AddChild(&root, kPlainType);
    TNode* y1 = AddChild(x1, kOtherType);
    TNode* z1 = AddChild(y1, kPlainType);
    TNode* w1 = AddChild(z1, kOtherType);
    TNode* x2 = AddChild(x1, kPlainType);
    TNode* y2 = AddChild(&root, kOtherType);
    TNode* x3 = AddChild(y2, kPlainType);
    auto id = [](GStdObject* o) { return o->GetID(); };

    // Each node comes before its own descendants, and siblings follow in list order.
    EXPECT_EQ(root.GetAllDescendantIDs(),
              (std::vector<uint32_t>{id(x1), id(y1), id(z1), id(w1), id(x2), id(y2), id(x3)}));
    EXPECT_EQ(root.GetDescendantIDsOfType(kOtherType), (std::vector<uint32_t>{id(y1), id(w1), id(y2)}));
    // Grouped by the order of the types asked for: first all of type 69 in tree order, then all of
    // type 68.
    EXPECT_EQ(IDsOf(root.GetDescendantListOfTypes({kOtherType, kPlainType})),
              (std::vector<uint32_t>{id(y1), id(w1), id(y2), id(x1), id(z1), id(x2), id(x3)}));
    // Two levels only: w1 and z1 are deeper.
    EXPECT_EQ(IDsOf(root.GetChildrenAndGrandchildrenOfType(kOtherType)),
              (std::vector<uint32_t>{id(y1), id(y2)}));
    // Grouped by child of the root, then by type. Under x1, type 69 gives y1 and type 68 gives x1
    // and x2; under y2, the same order gives y2 and then x3.
    EXPECT_EQ(IDsOf(root.GetChildrenAndGrandchildrenOfTypes({kOtherType, kPlainType})),
              (std::vector<uint32_t>{id(y1), id(x1), id(x2), id(y2), id(x3)}));
    // Per child and entry (a repeated type repeats the child); per entry for the list form.
    EXPECT_EQ(IDsOf(root.GetChildrenOfTypes({kPlainType, 0, kPlainType})),
              (std::vector<uint32_t>{id(x1), id(x1), id(x1), id(y2)}));
    // Here the entries lead: type 69 finds y2 first, then type 68 finds x1.
    EXPECT_EQ(IDsOf(root.GetChildListOfTypes({kOtherType, kPlainType})),
              (std::vector<uint32_t>{id(y2), id(x1)}));
    EXPECT_EQ(root.GetChildIDsOfType(0), (std::vector<uint32_t>{id(x1), id(y2)}));

    EXPECT_EQ(FindDescendantByID(&root, id(w1)), w1);
    // The search starts below the given object, so the object never finds itself.
    EXPECT_EQ(FindDescendantByID(&root, id(&root)), nullptr);
    EXPECT_EQ(root.FindChildByID(id(w1)), nullptr);
    EXPECT_TRUE(root.HasDescendantID(id(x3)));
    EXPECT_EQ(root.GetChildAtIndex(2), nullptr);
    EXPECT_EQ(root.GetChildIndex(id(x3)), -1);

    EXPECT_EQ(root.GetHighestIDOfType(0, kOtherType), id(w1) > id(y2) ? id(w1) : id(y2));
    // The object itself counts here: the only child of y2 has the other type.
    EXPECT_EQ(y2->GetHighestIDOfType(0, kOtherType), id(y2));
    // With its own ID as the first argument, y2 has no match left and the answer is 0.
    EXPECT_EQ(y2->GetHighestIDOfType(id(y2), kOtherType), 0u);

    // The result keeps one place per ID, with null for an unknown one. Callers must check each
    // element before using it.
    std::list<GStdObject*> objects = IDVectorToObjectList({id(x3), 999999, id(x1)});
    EXPECT_EQ(std::vector<GStdObject*>(objects.begin(), objects.end()),
              (std::vector<GStdObject*>{x3, nullptr, x1}));
}

TEST_F(StdObjectTest, DestructionDeletesChildrenFirstAndBroadcastsEach) {
    // Declared before the root, so it is still alive to hear the last deletion.
    TWatcher watcher;
    auto root = std::make_unique<TNode>();
    TNode* a = AddChild(root.get());
    TNode* a1 = AddChild(a);
    TNode* b = AddChild(root.get());
    // Children go before their parent and siblings in list order, so a1 comes before a, then b,
    // and the root last.
    const std::vector<uint32_t> order = {a1->GetID(), a->GetID(), b->GetID(), root->GetID()};
    for (GStdObject* object : std::vector<GStdObject*>{root.get(), a, a1, b}) {
        object->AddListener(watcher.GetID());
        // A fresh object has level 0, and this message sets it to 1. Nodes pass it on to their
        // children, so some get it twice, which changes nothing because the level is set and not
        // added to.
        object->Message(kMsgEnableBroadcasts, nullptr);
    }
    gEvents.clear();

    root.reset();

    std::vector<uint32_t> deleted;
    // The nodes log other messages during destruction too, so only the deletions are compared.
    for (auto& event : gEvents)
        if (event.second == kMsgObjectDeleted)
            deleted.push_back(event.first);
    EXPECT_EQ(deleted, order);
    for (uint32_t id : order)
        EXPECT_EQ(GetObjectByID(id), nullptr);
}

TEST_F(StdObjectTest, DeleteTaggedChildrenGoesDeepestFirst) {
    TWatcher watcher;
    TNode root;
    TNode* keep = AddChild(&root);
    TNode* tagged = AddChild(&root);
    TNode* taggedChild = AddChild(tagged);
    // Hangs below an untagged child, so the search must go on through nodes that are themselves
    // kept.
    TNode* taggedGrandchild = AddChild(keep);
    for (TNode* node : {tagged, taggedChild, taggedGrandchild}) {
        node->SetTagged(true);
        node->AddListener(watcher.GetID());
        node->Message(kMsgEnableBroadcasts, nullptr);
    }
    // The IDs are read now because the pointers are invalid after the deletion.
    const uint32_t t = tagged->GetID(), tc = taggedChild->GetID(), tg = taggedGrandchild->GetID();
    gEvents.clear();

    root.DeleteTaggedChildren();

    // Each node is warned and then deleted before its parent is warned. The child of the tagged
    // node is gone by the time that node gets its warning, so the warning is not passed down and
    // logged a second time.
    const std::vector<std::pair<uint32_t, int32_t>> expected = {
        {tg, kMsgAboutToDelete}, {tg, kMsgObjectDeleted}, {tc, kMsgAboutToDelete},
        {tc, kMsgObjectDeleted}, {t, kMsgAboutToDelete},  {t, kMsgObjectDeleted},
    };
    EXPECT_EQ(gEvents, expected);
    EXPECT_EQ(root.GetChildIDVector(), (std::vector<uint32_t>{keep->GetID()}));
    EXPECT_EQ(keep->GetChildCount(), 0u);
}

TEST_F(StdObjectTest, DeleteDescendantByIDAndItsMessage) {
    TNode root;
    TNode* a = AddChild(&root);
    TNode* deep = AddChild(a);
    uint32_t deepID = deep->GetID();
    uint32_t unknown = 999999;

    // The answers differ: -1 for no ID, 0 for an ID not found below, 1 for a deletion. As 0 lets
    // the message travel on, an unknown ID is also offered to the children.
    EXPECT_EQ(root.Message(kMsgDeleteDescendant, nullptr), -1);
    EXPECT_EQ(root.Message(kMsgDeleteDescendant, &unknown), 0);
    EXPECT_FALSE(DeleteDescendantByID(nullptr, deepID));
    gEvents.clear();
    EXPECT_EQ(root.Message(kMsgDeleteDescendant, &deepID), 1);
    // The deleted node logged its own warning as the last event; no watcher listens in this test.
    EXPECT_EQ((std::pair<uint32_t, int32_t>(deepID, kMsgAboutToDelete)), gEvents.back());
    EXPECT_EQ(GetObjectByID(deepID), nullptr);
    EXPECT_EQ(a->GetChildCount(), 0u);
}

TEST_F(StdObjectTest, DeleteSelfAsksTheParentThroughTheQueue) {
    TNode root;
    TNode* child = AddChild(&root);
    uint32_t childID = child->GetID();

    // The request goes through the queue, so the object is not destroyed while its own handler is
    // still running.
    child->Message(kMsgDeleteSelf, nullptr);
    EXPECT_EQ(GetObjectByID(childID), child); // not yet
    DeliverAllPendingMessages();
    EXPECT_EQ(GetObjectByID(childID), nullptr);
    EXPECT_EQ(root.GetChildCount(), 0u);

    // Without a parent there is nobody to ask.
    StRecordAssertions record;
    TNode orphan;
    // The missing parent raises an assertion and nothing is queued, so the orphan lives on until
    // its scope ends.
    orphan.DeleteSelf();
    EXPECT_EQ(record.Count(), 1u);
    EXPECT_FALSE(IsMessageIdQueued(kMsgDeleteDescendant));
}

TEST_F(StdObjectTest, ReplaceChildrenDeletesOnlyTheChildrenItDrops) {
    TNode root;
    TNode* kept = AddChild(&root);
    uint32_t droppedID = AddChild(&root)->GetID();
    kept->Message(kMsgEnableBroadcasts, nullptr);
    // Belongs to no list until ReplaceChildren hands it to the root, which then owns it.
    auto* added = new TNode();

    root.ReplaceChildren({added, kept});

    EXPECT_EQ(root.GetChildIDVector(), (std::vector<uint32_t>{added->GetID(), kept->GetID()}));
    EXPECT_EQ(GetObjectByID(droppedID), nullptr);
    // The kept child had level 1 before the call. A caller that wants it to go on broadcasting
    // must enable it again.
    EXPECT_EQ(kept->GetBroadcastLevel(), 0);
}

TEST_F(StdObjectTest, BaseMessageHandler) {
    TNode object;
    bool on = true;
    bool off = false;
    uint32_t listener = 4242;

    EXPECT_EQ(object.Message(kMsgSetTagged, &on), 0);
    EXPECT_TRUE(object.IsTagged());
    // Without data the tag stays as it was.
    object.Message(kMsgSetTagged, nullptr);
    EXPECT_TRUE(object.IsTagged());

    std::vector<GStdObject*> tagged, untagged;
    // The object adds itself to the vector that matches its tag, so one message sent down a tree
    // can gather all matching nodes.
    object.Message(kMsgCollectTagged, &tagged);
    object.Message(kMsgCollectUntagged, &untagged);
    EXPECT_EQ(tagged, (std::vector<GStdObject*>{&object}));
    EXPECT_TRUE(untagged.empty());

    object.Message(kMsgSetWriteOn, &off);
    object.Message(kMsgSetVisible, &off);
    EXPECT_FALSE(object.IsWriteOn());
    EXPECT_FALSE(object.IsVisible());
    {
        // Unlike the tag message, these two raise an assertion each when they get no data, and
        // they too leave the flag alone.
        StRecordAssertions record;
        object.Message(kMsgSetWriteOn, nullptr);
        object.Message(kMsgSetVisible, nullptr);
        EXPECT_EQ(record.Count(), 2u);
        EXPECT_FALSE(object.IsWriteOn());
        EXPECT_FALSE(object.IsVisible());
    }

    object.Message(kMsgAddListener, &listener);
    EXPECT_TRUE(object.IsListener(listener));
    object.Message(kMsgRemoveListener, &listener);
    EXPECT_FALSE(object.IsListener(listener));

    object.Message(kMsgRaiseBroadcastLevel, nullptr);
    object.Message(kMsgRaiseBroadcastLevel, nullptr);
    EXPECT_EQ(object.GetBroadcastLevel(), 2);
    // The level is a counter without a floor at 0: three steps down from 2 give 1, 0 and -1.
    object.Message(kMsgLowerBroadcastLevel, nullptr);
    object.Message(kMsgLowerBroadcastLevel, nullptr);
    object.Message(kMsgLowerBroadcastLevel, nullptr);
    EXPECT_EQ(object.GetBroadcastLevel(), -1);
    object.Message(kMsgEnableBroadcasts, nullptr);
    // Enabling sets the level to 1 whatever it was; adding one would give 0 here.
    EXPECT_EQ(object.GetBroadcastLevel(), 1);

    // End of read: a tagged object becomes ready, announces itself and is untagged; an untagged one
    // does nothing.
    TNode hearer;
    TNode fresh;
    fresh.SetTagged(true);
    fresh.AddListener(hearer.GetID());
    // The level must be raised before the announcement, or the listener would not hear it.
    fresh.Message(kMsgEndOfRead, nullptr);
    EXPECT_EQ(fresh.GetBroadcastLevel(), 1);
    EXPECT_FALSE(fresh.IsTagged());
    EXPECT_EQ(hearer.GetID(), gEvents.back().first);
    EXPECT_EQ(kMsgObjectRead, gEvents.back().second);
    // The tag is gone by now, so the second end of read does nothing and the level stays at 0.
    fresh.Message(kMsgLowerBroadcastLevel, nullptr);
    fresh.Message(kMsgEndOfRead, nullptr);
    EXPECT_EQ(fresh.GetBroadcastLevel(), 0);
}

// ---- Document elements

std::wstring Written(GStdObject& object) {
    // The indent level is a global, so it is reset to keep earlier writing from shifting the
    // expected text.
    gTagIndentLevel = 0;
    std::wostringstream out;
    object.WriteToXKDXStream(out);
    return out.str();
}

// Reads base elements followed by the closing tag of the object's element.
void ReadInto(GStdObject& object, const std::wstring& elements) {
    // Reading stops at the closing tag, so it is appended here and callers give only the inner
    // elements.
    std::wistringstream in(elements + L"</DataColumn>\n");
    GFileIO reader(in);
    object.ReadFromFile(reader);
}

TEST_F(StdObjectTest, WritesLiveListenersSortedOnce) {
    TNode three(3);
    TNode seven(kTypeMainWindow);
    uint32_t dead = std::make_unique<TNode>()->GetID();
    TNode object;
    // 7 is added twice and the last ID names no living object. The list itself drops the repeat,
    // but it keeps the dead ID.
    for (uint32_t id : {7u, 3u, 7u, dead})
        object.AddListener(id);
    object.SetVisible(false);

    // The first number is the count: two live listeners, then their IDs in rising order. The dead
    // ID is neither counted nor written.
    EXPECT_EQ(Written(object), L"<ID>" + Num(object.GetID()) +
                                   L" </ID>\n<BroadcastTo>2 3 7 </BroadcastTo>\n<Visible>0</Visible>\n");
    // Writing sorts and filters a copy; the object's own list keeps its order and its dead ID.
    EXPECT_EQ(object.GetListenerIDs(), (std::vector<uint32_t>{7, 3, dead}));

    TNode lonely;
    EXPECT_NE(Written(lonely).find(L"<BroadcastTo>0 </BroadcastTo>\n<Visible>1</Visible>"),
              std::wstring::npos);
}

TEST_F(StdObjectTest, ReadingAFreeIDTakesItAndRaisesTheCounter) {
    RaiseIDCounter(GetIDCounter() + 1000);
    // Above the counter, so no object has been given this ID yet.
    const uint32_t wanted = GetIDCounter() + 150;
    TNode object;
    ClearObjectIDRemapping();

    ReadInto(object, L"<ID>" + Num(wanted) + L" </ID><Visible>1</Visible>");

    EXPECT_EQ(object.GetID(), wanted);
    EXPECT_EQ(GetObjectByID(wanted), &object);
    // The counter moves past the ID just taken, so a later allocation cannot hand it out again.
    EXPECT_EQ(GetIDCounter(), wanted + 1);
    EXPECT_TRUE(GetObjectIDRemapping().empty());
    EXPECT_EQ(object.GetBroadcastLevel(), 0); // restored after the read
}

TEST_F(StdObjectTest, ReadingAnUnusableIDRenumbersTheObject) {
    TNode holder;
    TNode dataWorld(kTypeDataWorld);
    struct Case {
        const wchar_t* text;
        uint32_t requested;
    };
    // The second value is the ID expected in the remap pair. Text that gives no positive integer
    // is recorded as 0. An ID in the range of the singletons is refused to an ordinary object even
    // when free, but is recorded as asked. 2147483648 is one above the largest signed 32-bit
    // value.
    const Case cases[] = {
        {L"clash", holder.GetID()},
        {L"0", 0},
        {L"none", 0},
        {L"-7", 0},
        {L"6", 6},          // the data world's
        {L"9", 9},          // a singleton's, free
        {L"2147483648", 0}, // past the signed range: no integer
        {L"3000000000 ", 0},
    };
    for (const Case& c : cases) {
        TNode object;
        // The holder's ID is known only at run time, so the table carries a word that is swapped
        // for it here.
        std::wstring text = std::wstring(c.text) == L"clash" ? Num(holder.GetID()) : c.text;
        ClearObjectIDRemapping();
        // Taken after the object was constructed, so it is the ID the renumbering hands out next.
        uint32_t counter = GetIDCounter();

        ReadInto(object, L"<ID>" + text + L" </ID>");

        EXPECT_EQ(object.GetID(), counter) << c.text;
        EXPECT_EQ(GetIDCounter(), counter + 1) << c.text;
        EXPECT_EQ(GetObjectByID(object.GetID()), &object) << c.text;
        EXPECT_EQ(GetObjectIDRemapping(), (std::vector<ObjectIDPair>{{c.requested, counter}})) << c.text;
    }
    EXPECT_EQ(GetObjectByID(holder.GetID()), &holder);
    EXPECT_EQ(GetObjectByID(kTypeDataWorld), &dataWorld);
    ClearObjectIDRemapping();

    // A singleton keeps the ID of its type whatever the document says.
    ReadInto(dataWorld, L"<ID>" + Num(holder.GetID()) + L" </ID>");
    EXPECT_EQ(dataWorld.GetID(), uint32_t(kTypeDataWorld));
    EXPECT_EQ(GetObjectByID(holder.GetID()), &holder);
}

TEST_F(StdObjectTest, ReadingListenersVisibilityAndTheClosingTag) {
    TNode hearer;
    const struct {
        const wchar_t* visible;
        bool expected;
    } visibility[] = {{L"1", true}, {L"2", false}, {L"0", false}, {L"yes", false}};
    for (const auto& v : visibility) {
        TNode object;
        // Starts from the opposite value, so the check passes only if reading really set it. Only
        // 1 means visible; 2 and words do not.
        object.SetVisible(!v.expected);
        ReadInto(object, std::wstring(L"<Visible>") + v.visible + L"</Visible>");
        EXPECT_EQ(object.IsVisible(), v.expected) << v.visible;
    }

    TNode object;
    object.AddListener(5);
    // The leading 3 is the count and not a listener. 5 is already in the list and keeps its first
    // place, while 9 is taken over although no object with that ID was made here.
    ReadInto(object, L"<BroadcastTo>3 9 5 " + Num(hearer.GetID()) + L" </BroadcastTo>");
    EXPECT_EQ(object.GetListenerIDs(), (std::vector<uint32_t>{5, 9, hearer.GetID()}));

    // The closing tag announces the object only when its level was 2 on entry (1 during the read).
    object.Message(kMsgEnableBroadcasts, nullptr);
    gEvents.clear();
    // Reading lowers the level by one while it runs: 1 becomes 0 and nothing is announced.
    ReadInto(object, L"");
    EXPECT_TRUE(gEvents.empty());
    object.Message(kMsgRaiseBroadcastLevel, nullptr);
    gEvents.clear();
    // Raised to 2 beforehand, the level is 1 during the read, so the listener hears the
    // announcement.
    ReadInto(object, L"");
    ASSERT_EQ(gEvents.size(), 1u);
    EXPECT_EQ(gEvents[0], (std::pair<uint32_t, int32_t>(hearer.GetID(), kMsgObjectRead)));
}

// Written and read back while the original lives: the copy is renumbered and, after the
// remapping, objects read with it and pre-existing objects follow.
TEST_F(StdObjectTest, ReadBackBesideTheOriginalIsRemapped) {
    class TDuplicating : public TNode {
    public:
        bool BroadcastToDuplicateObjects(uint32_t) override { return true; }
    };
    TNode* original = AddChild(&fApp);
    auto* follower = new TDuplicating();
    fApp.InsertObject(follower);
    TNode* bystander = AddChild(&fApp); // does not follow duplicates
    follower->AddListener(original->GetID());
    bystander->AddListener(original->GetID());
    TNode* originalsListener = AddChild(&fApp);
    originalsListener->AddListener(original->GetID());
    const uint32_t oldID = original->GetID();

    // Written while the original ID is still valid, so the text names the original as the listener
    // to be remapped later.
    std::wstring listenerText = Written(*originalsListener);

    // Tags mark what existed before the read. This must come after the old objects are in the tree
    // and before the copies are made, or old and new could not be told apart.
    ClearObjectIDRemapping();
    EXPECT_TRUE(original->IsTagged());
    auto* copy = new TNode();
    auto* copiesListener = new TNode();
    // The original still holds the ID in this text, so the copy gets a new one and the pair is
    // recorded.
    ReadInto(*copy, Written(*original));
    ReadInto(*copiesListener, listenerText); // its BroadcastTo names the original's ID
    // The copies must be in the tree before the remapping is applied, since its messages reach
    // only what hangs below the application object.
    fApp.InsertObject(copy);
    fApp.InsertObject(copiesListener);
    const uint32_t newID = copy->GetID();
    EXPECT_NE(newID, oldID);
    EXPECT_EQ(MapRemappedID(oldID), newID);

    ApplyObjectIDRemapping();

    // An old object that follows duplicates keeps the original ID and gains the new one behind it.
    EXPECT_EQ(follower->GetListenerIDs(), (std::vector<uint32_t>{oldID, newID}));
    EXPECT_EQ(bystander->GetListenerIDs(), (std::vector<uint32_t>{oldID}));
    EXPECT_EQ(originalsListener->GetListenerIDs(), (std::vector<uint32_t>{oldID}));
    // An object read with the copy has the ID replaced instead, so it no longer refers to the
    // original.
    EXPECT_TRUE(copiesListener->IsListener(newID));
    EXPECT_FALSE(copiesListener->IsListener(oldID));
    EXPECT_FALSE(original->IsTagged());
    // The table is empty again, so the ID maps to itself and the next read starts afresh.
    EXPECT_EQ(MapRemappedID(oldID), oldID);
}

TEST_F(StdObjectTest, DebugTextNamesTypesListenersAndParent) {
    TNode parent(kTypeDocument);
    // Only the parent field is set and no list owns the object, so these locals are each destroyed
    // once.
    TNode object(kTypeDataSet, &parent);
    TNode listener(kTypeDataColumn);
    uint32_t dead = std::make_unique<TNode>()->GetID();
    object.AddListener(listener.GetID());
    object.AddListener(dead);
    object.SetTagged(true);

    TraceCapture trace;
    object.Message(kMsgDebugTrace, nullptr);

    std::wstring text = trace.Text();
    const std::wstring id = Num(object.GetID());
    // The address changes from run to run, so the text is compared in two parts, before and after
    // it.
    EXPECT_EQ(text.rfind(L"Data Set ID: " + id + L" Address: ", 0), 0u) << text;
    // A dead listener still appears here with its ID, whereas writing the document leaves it out.
    const std::wstring rest =
        L"\n    Broadcast Enabled: 0 Tagged 1 WriteOn 1 Visible 1\r Broadcasting to:Data Column(" +
        Num(listener.GetID()) + L") NULL object (" + Num(dead) +
        L") \n    Tagged 1\n    Parent Document (5)\n";
    ASSERT_GE(text.size(), rest.size());
    // The fatal size check before this keeps the subtraction from wrapping round when the text is
    // too short.
    EXPECT_EQ(text.substr(text.size() - rest.size()), rest) << text;
}

} // namespace
