// The child list of GStdObject and the tree queries over it.
#include "core/GStdObject.h"

#include "core/GMessageIDs.h"
#include "core/GObjectRegistry.h"
#include "core/GObjectTypes.h"
#include "core/GUtils.h"

#include <algorithm>

namespace {
constexpr const char* kSourceFile = "GStdObject";

// Type 0 matches every object. The object must not be null, so callers test that first.
bool Matches(const GStdObject* object, int32_t type) {
    return type == 0 || object->GetType() == type;
}
} // namespace

// Puts child into this list, which from then on deletes it with the other children. On false
// nothing was inserted and child is still the caller's: it was null, its ID is already below this
// object, or no child has beforeID.
bool GStdObject::InsertObject(GStdObject* child, uint32_t beforeID, bool after) {
    if (!Assert(child != nullptr, kSourceFile, "InsertObject", __LINE__))
        return false;
    // Ordinary IDs are unique among live objects, so an object that no child list holds has no
    // namesake below this one; a singleton's ID may be held twice, and a listed object may be
    // below: both take the search.
    if ((child->fListings != 0 || child->GetID() <= uint32_t(kLastSingletonType)) &&
        FindDescendantByID(this, child->GetID()))
        return false;
    // 0 asks for the end of the list; after has no effect then.
    if (beforeID == 0) {
        fChildren.push_back(child);
        ++child->fListings;
        return true;
    }
    for (size_t i = 0; i < fChildren.size(); ++i) {
        if (!Assert(fChildren[i] != nullptr, kSourceFile, "InsertObject", __LINE__))
            continue;
        if (fChildren[i]->GetID() == beforeID) {
            // With children 10 and 20 and beforeID 10, i is 0: child goes to index 0, or with
            // after to index 1, between the two. After the last child, i + 1 is the end, which
            // insert accepts.
            fChildren.insert(fChildren.begin() + static_cast<std::ptrdiff_t>(after ? i + 1 : i), child);
            // fListings counts the child lists that hold the object. Every change to a list must
            // adjust it, because the check at the top skips the search when it is 0.
            ++child->fListings;
            return true;
        }
    }
    return false;
}

// The new order is built aside and taken over only when every check has passed, so a bad list of
// IDs leaves the children as they were. The same children stay listed, so fListings does not
// change.
void GStdObject::ReorderChildList(const std::vector<uint32_t>& ids) {
    std::vector<GStdObject*> ordered;
    ordered.reserve(ids.size());
    for (uint32_t id : ids) {
        GStdObject* child = FindChildByID(id);
        if (!Assert(child != nullptr, kSourceFile, "ReorderChildList", __LINE__))
            return;
        // A repeated ID would leave one child in the list twice and drop another one.
        if (!Assert(std::find(ordered.begin(), ordered.end(), child) == ordered.end(), kSourceFile,
                    "ReorderChildList", __LINE__))
            return;
        ordered.push_back(child);
    }
    // Known, distinct children in the right number make a full reordering. For children 1, 2, 3
    // the IDs 3, 1 pass the loop but stop here, as child 2 would be lost.
    if (!Assert(ordered.size() == fChildren.size(), kSourceFile, "ReorderChildList", __LINE__))
        return;
    fChildren = std::move(ordered);
}

// Only unlinks the first child with this ID; deleting it is left to the caller. An unknown ID
// changes nothing.
void GStdObject::RemoveChildByID(uint32_t id) {
    auto found = std::find_if(fChildren.begin(), fChildren.end(),
                              [id](const GStdObject* child) { return child && child->GetID() == id; });
    if (found != fChildren.end()) {
        // Before the erase, which makes the iterator invalid.
        --(*found)->fListings;
        fChildren.erase(found);
    }
}

void GStdObject::DeleteAllChildren() {
    while (!fChildren.empty()) {
        GStdObject* child = fChildren.front();
        // Out of the list before the delete, so the child's destructor does not find it here.
        // Taking the front anew each time also allows for a list that changes during a delete.
        fChildren.erase(fChildren.begin());
        --child->fListings;
        delete child;
    }
}

void GStdObject::ReplaceChildren(const std::vector<GStdObject*>& children) {
    for (GStdObject* child : fChildren)
        if (child)
            child->Message(kMsgLowerBroadcastLevel, nullptr);
    std::vector<GStdObject*> old;
    // The list stays empty until the last line, so nothing reached while the old children are
    // deleted can find them through it.
    old.swap(fChildren);
    for (GStdObject* child : old)
        if (child)
            --child->fListings;
    // Counted down for the old list and up for the new one, a child in both ends where it began:
    // 1, 0, 1.
    for (GStdObject* child : children)
        if (child)
            ++child->fListings;
    // A child that is also in the new list stays alive.
    for (GStdObject* child : old)
        if (std::find(children.begin(), children.end(), child) == children.end())
            delete child;
    fChildren = children;
}

void GStdObject::DeleteTaggedChildren() {
    size_t i = 0;
    while (i < fChildren.size()) {
        GStdObject* child = fChildren[i];
        if (!child) {
            ++i;
            continue;
        }
        // Descendants go first, whether or not this child is tagged itself, so a tagged grandchild
        // below an untagged child is deleted too.
        child->DeleteTaggedChildren();
        if (!child->IsTagged()) {
            ++i;
            continue;
        }
        // Sent while the child is still in the list, so a handler can still find it under its
        // parent.
        child->Message(kMsgAboutToDelete, nullptr);
        // The handler may have changed the list: find the child again.
        auto found = std::find(fChildren.begin(), fChildren.end(), child);
        if (found == fChildren.end()) {
            ++i;
            continue;
        }
        // The next child slides into the freed place, so i does not advance. If the handler
        // removed two earlier siblings, a child once at 3 is found at 1 and the walk goes on from
        // 1. If it inserted some before it, i stays at 3 and they are visited as well.
        i = std::min(i, static_cast<size_t>(found - fChildren.begin()));
        fChildren.erase(found);
        --child->fListings;
        delete child;
    }
}

GStdObject* GStdObject::FindChildByID(uint32_t id) const {
    for (GStdObject* child : fChildren)
        if (child && child->GetID() == id)
            return child;
    return nullptr;
}

GStdObject* GStdObject::GetChildAtIndex(size_t index) const {
    return index < fChildren.size() ? fChildren[index] : nullptr;
}

// Null entries count towards the index, so it fits GetChildAtIndex. Positions in GetChildIDVector,
// which leaves nulls out, may be lower.
int32_t GStdObject::GetChildIndex(uint32_t id) const {
    for (size_t i = 0; i < fChildren.size(); ++i)
        if (fChildren[i] && fChildren[i]->GetID() == id)
            return static_cast<int32_t>(i);
    return -1;
}

std::vector<uint32_t> GStdObject::GetChildIDVector() const {
    std::vector<uint32_t> ids;
    ids.reserve(fChildren.size());
    for (GStdObject* child : fChildren)
        if (Assert(child != nullptr, kSourceFile, "GetChildIDVector", __LINE__))
            ids.push_back(child->GetID());
    return ids;
}

std::vector<uint32_t> GStdObject::GetChildIDsOfType(int32_t type) const {
    std::vector<uint32_t> ids;
    for (GStdObject* child : fChildren)
        if (child && Matches(child, type))
            ids.push_back(child->GetID());
    return ids;
}

std::vector<GStdObject*> GStdObject::GetChildVectorOfType(int32_t type) const {
    std::vector<GStdObject*> found;
    for (GStdObject* child : fChildren)
        if (child && Matches(child, type))
            found.push_back(child);
    return found;
}

std::list<GStdObject*> GStdObject::GetChildListOfType(int32_t type) const {
    std::vector<GStdObject*> found = GetChildVectorOfType(type);
    return std::list<GStdObject*>(found.begin(), found.end());
}

// In child order; a child is added once for each entry of types it matches, so a repeated type or
// a 0 beside others repeats children.
std::vector<GStdObject*> GStdObject::GetChildrenOfTypes(const std::vector<int32_t>& types) const {
    std::vector<GStdObject*> found;
    for (GStdObject* child : fChildren)
        for (int32_t type : types)
            if (child && Matches(child, type))
                found.push_back(child);
    return found;
}

// Grouped by type, unlike GetChildrenOfTypes. For children A, B, C of types 1, 2, 1 and types {2,
// 1} this gives B, A, C, the other A, B, C.
std::list<GStdObject*> GStdObject::GetChildListOfTypes(const std::vector<int32_t>& types) const {
    std::list<GStdObject*> found;
    for (int32_t type : types)
        for (GStdObject* child : fChildren)
            if (child && Matches(child, type))
                found.push_back(child);
    return found;
}

// Adds each match before its own descendants, and goes below children that do not match too. It
// appends to out without clearing it, which lets a caller gather several types.
void GStdObject::CollectDescendants(int32_t type, std::list<GStdObject*>& out) const {
    for (GStdObject* child : fChildren) {
        if (!child)
            continue;
        if (Matches(child, type))
            out.push_back(child);
        child->CollectDescendants(type, out);
    }
}

void GStdObject::CollectDescendantIDs(int32_t type, std::vector<uint32_t>& out) const {
    for (GStdObject* child : fChildren) {
        if (!child)
            continue;
        if (Matches(child, type))
            out.push_back(child->GetID());
        child->CollectDescendantIDs(type, out);
    }
}

std::list<GStdObject*> GStdObject::GetDescendantListOfType(int32_t type) const {
    std::list<GStdObject*> found;
    CollectDescendants(type, found);
    return found;
}

// One full walk for each type, so the result is grouped by type rather than in tree order.
std::list<GStdObject*> GStdObject::GetDescendantListOfTypes(const std::vector<int32_t>& types) const {
    std::list<GStdObject*> found;
    for (int32_t type : types)
        CollectDescendants(type, found);
    return found;
}

std::vector<uint32_t> GStdObject::GetDescendantIDsOfType(int32_t type) const {
    std::vector<uint32_t> ids;
    CollectDescendantIDs(type, ids);
    return ids;
}

std::vector<uint32_t> GStdObject::GetAllDescendantIDs() const {
    return GetDescendantIDsOfType(0);
}

// The object's own ID does not count, as the search starts with its children.
bool GStdObject::HasDescendantID(uint32_t id) const {
    return FindDescendantByID(this, id) != nullptr;
}

std::vector<GStdObject*> GStdObject::GetChildrenAndGrandchildrenOfType(int32_t type) const {
    return GetChildrenAndGrandchildrenOfTypes({type});
}

std::vector<GStdObject*>
GStdObject::GetChildrenAndGrandchildrenOfTypes(const std::vector<int32_t>& types) const {
    std::vector<GStdObject*> found;
    for (GStdObject* child : fChildren) {
        if (!child)
            continue;
        for (int32_t type : types) {
            if (Matches(child, type))
                found.push_back(child);
            // Grandchildren are tested even if their parent does not match. The result runs by
            // child, then by type, and a child comes before its own children of that type.
            for (GStdObject* grandchild : child->fChildren)
                if (grandchild && Matches(grandchild, type))
                    found.push_back(grandchild);
        }
    }
    return found;
}

// Counts this object as well as everything below it. Only the object with excludedID is left out,
// not its descendants; 0 means no match.
uint32_t GStdObject::GetHighestIDOfType(uint32_t excludedID, int32_t type) const {
    uint32_t highest = 0;
    if (fID != excludedID && Matches(this, type))
        highest = fID;
    for (GStdObject* child : fChildren)
        if (child)
            highest = std::max(highest, child->GetHighestIDOfType(excludedID, type));
    return highest;
}

// Depth first, so a match deep below the first child wins over a later direct child. The starting
// object itself is not tested.
GStdObject* FindDescendantByID(const GStdObject* object, uint32_t id) {
    if (!object)
        return nullptr;
    for (GStdObject* child : object->GetChildList()) {
        if (!child)
            continue;
        if (child->GetID() == id)
            return child;
        if (GStdObject* found = FindDescendantByID(child, id))
            return found;
    }
    return nullptr;
}

bool DeleteDescendantByID(GStdObject* object, uint32_t id) {
    if (!object)
        return false;
    // Read now, because after the handler runs the object may be gone and only its ID can be used
    // to check that.
    const uint32_t objectID = object->GetID();
    // By index: a handler below may change the list.
    for (size_t i = 0; i < object->GetChildCount(); ++i) {
        GStdObject* child = object->GetChildAtIndex(i);
        if (!child)
            continue;
        if (child->GetID() != id) {
            // Leaves at once after a find below: the handler may have changed the lists on the way
            // up.
            if (DeleteDescendantByID(child, id))
                return true;
            continue;
        }
        child->Message(kMsgAboutToDelete, nullptr);
        // The handler may have destroyed the object searched, or the child itself.
        if (GetObjectByID(objectID) == object && GetObjectByID(id) == child &&
            object->FindChildByID(id) == child) {
            // Unlinked before the delete, so the list never holds a pointer to a destroyed child.
            object->RemoveChildByID(id);
            delete child;
        }
        // True means the ID was found, even if the handler had already removed or destroyed the
        // child.
        return true;
    }
    return false;
}

// One entry for each ID, in the same order. An ID without a live object gives a null entry, which
// callers must expect.
std::list<GStdObject*> IDVectorToObjectList(const std::vector<uint32_t>& ids) {
    std::list<GStdObject*> objects;
    for (uint32_t id : ids)
        objects.push_back(GetObjectByID(id));
    return objects;
}
