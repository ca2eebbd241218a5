// Selection, focus and editing in place; subordinates with their order, deletion and re-layering;
// X and Y links; and text annotations made on an object.
#include "PageTestSupport.h"

#include "core/GMessageIDs.h"
#include "core/GMessenger.h"
#include "core/GObjectRegistry.h"
#include "page/text/GUIArrowhead.h"
#include "page/text/GUITextAnnotation.h"

#include <gtest/gtest.h>

namespace {

// Logs the IDs of the objects about to be deleted, in order.
std::vector<uint32_t> gDeleted;

// Notes its ID when told of its coming deletion. The log holds IDs in a global, not pointers in
// the object, because it is read after the objects are gone.
class LoggedObject : public PlainObject {
public:
    using PlainObject::PlainObject;
    int32_t Message(int32_t messageID, void* data) override {
        // Logged before the base class handles the message, so the log shows the order in which
        // the messages arrive.
        if (messageID == kMsgPageAboutToDelete)
            gDeleted.push_back(GetID());
        return PlainObject::Message(messageID, data);
    }
};

// Accepts every request to edit in place and records how each edit ended, so a test can see both
// that it ended once and whether the text was accepted.
class EditingObject : public PlainObject {
public:
    using PlainObject::PlainObject;
    bool ActivateLocalEdit(const std::wstring& /*text*/) override { return true; }
    void DeactivateLocalEdit(bool accept) override { fAccepted.push_back(accept); }
    std::vector<bool> fAccepted;
};

// The object is not added to the page by hand: AddSubordinateObject also puts it among the page's
// children, as the child lists in the tests show. It is a LoggedObject so that its deletion is
// recorded.
GUIObject* Subordinate(PageWorld& world, GUIObject* owner) {
    auto* sub = new LoggedObject(world.Page(), kTypePageTextAnnotation);
    owner->AddSubordinateObject(sub);
    return sub;
}

} // namespace

TEST(PageSelectionTest, TopmostVisibleObjectFocusAndEditing) {
    PageWorld world;
    auto* back = world.Add<EditingObject>(GRect(1, 1, 3, 3));
    // Added later, so it lies on top where the two overlap, between (2, 2) and (3, 3).
    auto* front = world.Add<EditingObject>(GRect(2, 2, 4, 4));
    EXPECT_EQ(world.Page()->FindObjectAtPoint(GRealPoint(2.5, 2.5)), front);
    EXPECT_EQ(world.Page()->FindObjectAtPoint(GRealPoint(4, 4)), front); // edges included
    front->SetVisible(false);
    EXPECT_EQ(world.Page()->FindObjectAtPoint(GRealPoint(2.5, 2.5)), back);
    EXPECT_EQ(world.Page()->FindObjectAtPoint(GRealPoint(5, 5)), nullptr);

    back->SetSelected(true);
    EXPECT_TRUE(back->IsFocused());
    // Focus goes to the object selected first; selecting a second one does not move it. The second
    // is hidden at this point, which does not matter for the check.
    front->SetSelected(true);
    EXPECT_FALSE(front->IsFocused());
    EXPECT_EQ(world.Page()->GetFirstSelectedObject(), back);

    back->BeginLocalEdit(L"");
    EXPECT_TRUE(back->IsLocalEditActive());
    // Deselecting ends the edit as well as the focus. The log must hold a single true: the edit
    // was closed once, with its text accepted.
    back->SetSelected(false);
    EXPECT_FALSE(back->IsLocalEditActive());
    EXPECT_FALSE(back->IsFocused());
    EXPECT_EQ(back->fAccepted, std::vector<bool>{true});
}

TEST(PageSelectionTest, ASubordinateRefusesCopy) {
    PageWorld world;
    auto* owner = world.Add<PlainObject>(GRect(1, 1, 3, 3));
    GUIObject* sub = Subordinate(world, owner);
    owner->SetSelected(true);
    EXPECT_FALSE(sub->IsEnabledForMessage(kMsgObjectCopy));
    EXPECT_TRUE(owner->IsEnabledForMessage(kMsgObjectCopy));
}

TEST(PageSubordinateTest, OrderDeletionAndRelayering) {
    PageWorld world;
    auto* owner = world.Add<LoggedObject>(GRect(1, 1, 3, 3));
    auto* other = world.Add<LoggedObject>(GRect(4, 4, 5, 5));
    GUIObject* first = Subordinate(world, owner);
    GUIObject* second = Subordinate(world, owner);
    GUIObject* deep = Subordinate(world, first);
    // Subordinates follow their owner depth first. The deep one was created last but stands
    // directly after its own owner, ahead of the second, and all of them precede the unrelated
    // object.
    EXPECT_EQ(world.Page()->GetChildIDVector(),
              (std::vector<uint32_t>{owner->GetID(), first->GetID(), deep->GetID(), second->GetID(),
                                     other->GetID()}));

    // Re-layering takes the subordinates out and puts them back in the same order.
    const std::vector<uint32_t> before = world.Page()->GetChildIDVector();
    // This takes the whole tree below the owner off the page without deleting it. The objects must
    // be put back from the collapsed list, as below.
    owner->BuildTempSubordinateList();
    EXPECT_EQ(world.Page()->GetChildIDVector(), (std::vector<uint32_t>{owner->GetID(), other->GetID()}));
    std::vector<GUIObject*> flat;
    owner->CollapseTempSubordinateList(flat);
    // Each object goes in directly after the owner and pushes earlier ones back, so the list is
    // walked from its end. Walked forwards, it would come out reversed.
    for (auto it = flat.rbegin(); it != flat.rend(); ++it)
        world.Page()->InsertObject(*it, owner->GetID(), true);
    EXPECT_EQ(world.Page()->GetChildIDVector(), before);

    // A stray subordinate (the owner does not broadcast to it) is not deleted with the owner.
    auto* stray = world.Add<LoggedObject>(GRect(5, 5, 6, 6));
    // Only the owner's ID is set, without AddSubordinateObject, so the link runs one way: the
    // object names its owner, but the owner does not list it.
    stray->SetOwnerID(owner->GetID());
    EXPECT_EQ(owner->GetStraySubordinates(), std::vector<GUIObject*>{stray});

    // Subordinates die before their owner, the deepest and last first.
    const std::vector<uint32_t> expected{second->GetID(), deep->GetID(), first->GetID(), owner->GetID()};
    // The log is shared by every test in this file, so it is emptied right before the deletion
    // being checked.
    gDeleted.clear();
    owner->SetSelected(true);
    DoEditDelete(world.Page());
    EXPECT_EQ(gDeleted, expected);
    EXPECT_EQ(world.Page()->GetChildIDVector(), (std::vector<uint32_t>{other->GetID(), stray->GetID()}));
}

TEST(PageSubordinateTest, AddingASubordinateAgainKeepsItOnThePageOnce) {
    PageWorld world;
    auto* owner = world.Add<LoggedObject>(GRect(1, 1, 3, 3));
    GUIObject* first = Subordinate(world, owner);
    GUIObject* second = Subordinate(world, owner);
    // Stands behind the subordinates as a marker: they must be put back in front of it and not at
    // the end of the page.
    auto* other = world.Add<LoggedObject>(GRect(4, 4, 5, 5));
    // The last subordinate was its own anchor once taken out: it fell off the page.
    owner->AddSubordinateObject(second);
    EXPECT_EQ(world.Page()->GetChildIDVector(),
              (std::vector<uint32_t>{owner->GetID(), first->GetID(), second->GetID(), other->GetID()}));
    // Adding an existing subordinate again moves it behind its siblings, so first and second
    // change places.
    owner->AddSubordinateObject(first);
    EXPECT_EQ(world.Page()->GetChildIDVector(),
              (std::vector<uint32_t>{owner->GetID(), second->GetID(), first->GetID(), other->GetID()}));
}

TEST(PageLinkTest, LinkGroupsNormalisingAndRemapping) {
    PageWorld world;
    auto* a = world.Add<PlainObject>(GRect(1, 1, 2, 2));
    auto* b = world.Add<PlainObject>(GRect(2, 2, 3, 3));
    auto* c = world.Add<PlainObject>(GRect(3, 3, 4, 4));
    // Each object is given a list that includes itself, and its own ID is dropped.
    a->AddYLinkIDs({a->GetID(), b->GetID()});
    b->AddYLinkIDs({a->GetID(), b->GetID()});
    c->AddYLinkIDs({c->GetID(), a->GetID()});
    // Only a was named, but a is already linked to b, so c takes over that link as well. Being
    // linked also makes c a listener of both.
    EXPECT_EQ(c->GetYLinkIDs(), (std::vector<uint32_t>{a->GetID(), b->GetID()}));
    EXPECT_TRUE(c->IsListener(a->GetID()) && c->IsListener(b->GetID()));

    // Makes an ID that was once valid: the object is destroyed at the end of the block and just
    // its number remains.
    uint32_t gone = 0;
    {
        PlainObject vanished(nullptr);
        gone = vanished.GetID();
    }
    // Taking a as the lower ID relies on IDs growing in the order of creation.
    const uint32_t low = a->GetID(), high = b->GetID();
    // Setting a list sorts it, drops repeats and drops IDs without an object: high, low, high,
    // gone becomes low, high.
    c->SetYLinkIDs({high, low, high, gone});
    EXPECT_EQ(c->GetYLinkIDs(), (std::vector<uint32_t>{low, high}));

    c->SetOwnerID(a->GetID());
    c->SetXLinkIDs({a->GetID(), b->GetID()});
    // The pair holds the old ID first and its replacement second. One message updates the owner
    // and both link lists.
    ObjectIDPair pair(a->GetID(), b->GetID());
    c->Message(kMsgReplaceListenerID, &pair);
    EXPECT_EQ(c->GetOwnerID(), b->GetID());
    // Replacing a by b where b is already present leaves b twice in the X list but once in the Y
    // list.
    EXPECT_EQ(c->GetXLinkIDs(), (std::vector<uint32_t>{b->GetID(), b->GetID()}));
    EXPECT_EQ(c->GetYLinkIDs(), (std::vector<uint32_t>{high}));

    c->UnlinkY();
    EXPECT_TRUE(c->GetYLinkIDs().empty());
    EXPECT_EQ(b->GetYLinkIDs(), std::vector<uint32_t>{a->GetID()});
}

// Linking graphs as the page links them (each told of all of them in turn) leaves each linked to
// every other once, in ID order, as a document read back keeps its links: X and Y alike.
TEST(PageLinkTest, LinkingAGroupKeepsEachLinkOnce) {
    PageWorld world;
    std::vector<GUIObject*> objects;
    for (int i = 0; i < 3; ++i)
        objects.push_back(world.Add<PlainObject>(GRect(i, i, i + 1, i + 1)));
    std::vector<uint32_t> ids;
    for (GUIObject* object : objects)
        ids.push_back(object->GetID());
    // Every object gets the full list in turn. By the second turn the first object already has its
    // links, so extending the group must not enter any of them again.
    for (GUIObject* object : objects) {
        object->AddXLinkIDs(ids);
        object->AddYLinkIDs(ids);
    }
    for (GUIObject* object : objects) {
        std::vector<uint32_t> others;
        // The expected list follows the order of creation, which is also ascending ID order.
        for (uint32_t id : ids)
            if (id != object->GetID())
                others.push_back(id);
        EXPECT_EQ(object->GetXLinkIDs(), others);
        EXPECT_EQ(object->GetYLinkIDs(), others);
    }
}

TEST(PageLinkTest, AnnotationsTakeTheNextFreeSpotWithAnArrowhead) {
    PageWorld world;
    auto* owner = world.Add<PlainObject>(GRect(1, 1, 3, 3));
    GUIObject* first = owner->AddTextAnnotationWithOffset();
    GUIObject* second = owner->AddTextAnnotationWithOffset();
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    // Spots are 0.75 apart in both directions, counted from the owner's corner at 1: the first
    // annotation goes to 1.75 and, as that is taken, the second to 2.5.
    EXPECT_DOUBLE_EQ(first->GetXBounds().left, 1.75);
    EXPECT_DOUBLE_EQ(first->GetXBounds().top, 1.75);
    EXPECT_DOUBLE_EQ(second->GetXBounds().left, 2.5);
    EXPECT_DOUBLE_EQ(second->GetXBounds().top, 2.5);
    // The offset is measured from the owner's corner: 2.5 - 1 = 1.5.
    EXPECT_DOUBLE_EQ(second->GetSubordinateOffset().x, 1.5);
    EXPECT_EQ(owner->GetSubordinateObjects(), (std::vector<GUIObject*>{first, second}));
    // The arrowhead is a subordinate of its annotation, which is why the owner lists only the two
    // annotations.
    EXPECT_EQ(first->GetSubordinateObjects(kTypePageArrowHead).size(), 1u);
    EXPECT_TRUE(second->IsSelected());
    // Delivers what is still queued while the world's objects exist; they go out of scope right
    // after.
    DeliverAllPendingMessages();
}
