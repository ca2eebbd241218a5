// Subordinates and links of page objects: owners and their subordinates, re-layering, the X and Y
// link lists, and text annotations made on an object.
#include "page/GUIObject.h"

#include "core/GMessenger.h"
#include "core/GObjectRegistry.h"
#include "core/GObjectTypes.h"
#include "core/GUtils.h"
#include "page/GPage.h"
#include "page/GPageHost.h"
#include "page/GPageObjectFactory.h"
#include "page/text/GUITextAnnotation.h"

#include <algorithm>
#include <cmath>
#include <set>

// Keeps the two kinds of relations between page objects, ownership and links, both held as IDs and
// resolved on use. A subordinate is recorded twice, by its own fOwnerID and by an entry among its
// owner's listeners, and the subordinate queries want both to agree. X and Y links are separate ID
// lists in each object, and adding a link takes in the whole group of the object linked to.
// Vanished objects leave stale IDs behind, which NormalizeIDVector filters out before lists are
// compared or walked. Annotations use the ownership half to attach themselves.
std::vector<uint32_t> NormalizeIDVector(const std::vector<uint32_t>& ids) {
    std::vector<uint32_t> result;
    for (uint32_t id : ids)
        if (GetObjectByID(id) != nullptr)
            result.push_back(id);
    std::sort(result.begin(), result.end());
    result.erase(std::unique(result.begin(), result.end()), result.end());
    return result;
}

// ---- Subordinates ----

void GUIObject::SetOwnerID(uint32_t ownerID) {
    // Zero means no owner and passes unchanged. Whether the owner exists is not checked, and its
    // listeners are not touched.
    if (ownerID != 0 && ownerID == GetID()) {
        Trace(L"GUIObject: an object cannot be its own owner; the owner is dropped");
        ownerID = 0;
    }
    fOwnerID = ownerID;
}

GUIObject* GUIObject::GetOwner() const {
    // The test against the own ID is repeated here because RemapIDs writes fOwnerID directly,
    // without going through SetOwnerID.
    if (fOwnerID == 0 || fOwnerID == GetID())
        return nullptr;
    return GetPageObjectByID(fOwnerID);
}

std::vector<GUIObject*> GUIObject::GetSubordinateObjects(int32_t typeCode) const {
    std::vector<GUIObject*> result;
    const GStdObject* parent = GetParent();
    if (parent == nullptr)
        return result;
    // Only listeners are subordinates: they are few, so they are looked for before the type.
    if (GetListenerIDs().empty())
        return result;
    // The result follows the parent's child list, so it is in page order; AddSubordinateObject
    // relies on that when it takes the last entry as its anchor.
    for (GStdObject* child : parent->GetChildList()) {
        if (child == this || !IsListener(child->GetID()))
            continue;
        auto* object = dynamic_cast<GUIObject*>(child);
        // A listener may be something else than a subordinate, a linked graph for example, so the
        // child must also name this object as its owner.
        if (object == nullptr || object->fOwnerID != GetID())
            continue;
        if (typeCode == 0 || object->GetType() == typeCode)
            result.push_back(object);
    }
    return result;
}

std::vector<uint32_t> GUIObject::GetSubordinateObjectIDs(int32_t typeCode) const {
    std::vector<uint32_t> ids;
    for (GUIObject* object : GetSubordinateObjects(typeCode))
        ids.push_back(object->GetID());
    return ids;
}

std::vector<GUIObject*> GUIObject::GetStraySubordinates() const {
    std::vector<GUIObject*> result;
    if (const GStdObject* parent = GetParent())
        for (GStdObject* child : parent->GetChildList()) {
            auto* object = dynamic_cast<GUIObject*>(child);
            // A stray names this object as its owner but is not among its listeners, the state
            // TagSubordinate and a plain Copy leave behind.
            if (object != nullptr && object != this && object->fOwnerID == GetID() &&
                !IsListener(object->GetID()))
                result.push_back(object);
        }
    return result;
}

void GUIObject::GetDeepSubordinateObjects(std::vector<GUIObject*>& objects) const {
    // Breadth first over the owners; an object already met is not walked again, so a cycle of
    // owners read from a document ends.
    std::set<const GUIObject*> seen{this};
    // Objects the caller passes in count as met: they are neither added again nor walked for
    // subordinates of their own.
    for (GUIObject* object : objects)
        seen.insert(object);
    std::vector<const GUIObject*> pending{this};
    std::vector<GUIObject*> found;
    while (!pending.empty()) {
        const GUIObject* owner = pending.front();
        pending.erase(pending.begin());
        for (GUIObject* subordinate : owner->GetSubordinateObjects()) {
            if (!seen.insert(subordinate).second)
                continue;
            found.push_back(subordinate);
            pending.push_back(subordinate);
        }
    }
    // The new finds go in front of what the list held. If A owns B and C, and B owns D, an empty
    // list becomes B, C, D: one level after the other.
    objects.insert(objects.begin(), found.begin(), found.end());
}

void GUIObject::GetDeepSubordinateObjectIDs(std::vector<uint32_t>& ids) const {
    std::vector<GUIObject*> objects;
    GetDeepSubordinateObjects(objects);
    // The caller's list is replaced here, whereas GetDeepSubordinateObjects adds to the one it is
    // given.
    ids.clear();
    for (GUIObject* object : objects)
        ids.push_back(object->GetID());
}

size_t GUIObject::AddAllSubordinateObjects(std::vector<uint32_t>& ids) const {
    std::set<uint32_t> listed(ids.begin(), ids.end());
    // The list grows while it is walked, so IDs appended here get their own turn and the result is
    // deep. Starting from 1, where 1 owns 2 and 2 owns 3, it ends as 1, 2, 3. The loop needs an
    // index because push_back can invalidate iterators, and the set of listed IDs ends it in a
    // cycle.
    for (size_t i = 0; i < ids.size(); ++i) {
        GUIObject* object = GetPageObjectByID(ids[i]);
        if (!GASSERT(object != nullptr, L""))
            continue;
        for (uint32_t id : object->GetSubordinateObjectIDs())
            if (listed.insert(id).second)
                ids.push_back(id);
    }
    return ids.size();
}

void GUIObject::AddSubordinateObject(GUIObject* object) {
    if (object == nullptr || object == this)
        return;
    GPage* page = GetPage();
    if (!GASSERT(page != nullptr, L""))
        return;
    // Taken out first, so that an object already subordinate is never its own anchor.
    if (object->GetParent() != nullptr && object->GetParent()->FindChildByID(object->GetID()) == object)
        object->GetParent()->RemoveChildByID(object->GetID());
    const std::vector<GUIObject*> current = GetSubordinateObjects();
    // The new object goes in next to the last direct subordinate, or next to the owner when there
    // is none, which keeps subordinates in the order they were added.
    const GUIObject* anchor = current.empty() ? this : current.back();
    page->InsertObject(object, anchor->GetID(), true);
    // Both halves of the relation are set together. A former owner that still has the object among
    // its listeners no longer counts it, because the owner ID now differs.
    object->SetOwnerID(GetID());
    AddListener(object->GetID());
    page->OSObjectsChanged();
    object->Invalidate();
}

void GUIObject::TagSubordinate(uint32_t id) {
    // The listener is dropped even if the object itself has vanished. The object keeps its
    // fOwnerID, so GetStraySubordinates can still find it.
    RemoveListener(id);
    GUIObject* object = GetPageObjectByID(id);
    if (!GASSERT(object != nullptr, L""))
        return;
    object->Invalidate();
    object->SetTagged(true);
}

void GUIObject::TagAllSubordinates() {
    for (GUIObject* object : GetSubordinateObjects())
        object->SetTagged(true);
}

void GUIObject::SelectDeepSubordinates(bool selected) {
    // The object itself is left as it is, even in an ownership cycle, since the deep walk counts
    // it as met from the start.
    std::vector<GUIObject*> deep;
    GetDeepSubordinateObjects(deep);
    for (GUIObject* object : deep)
        object->SetSelected(selected);
}

void GUIObject::BuildTempSubordinateList() {
    fTempSubordinates.clear();
    GStdObject* page = GetParent();
    if (!GASSERT(page != nullptr, L""))
        return;
    // The mark is up while the subordinates are gathered, so a nested call that comes back to this
    // object passes it over. It must be taken down on the way out, or the object would be skipped
    // the next time.
    fBuildingTempList = true;
    for (GUIObject* subordinate : GetSubordinateObjects()) {
        // In an ownership cycle an owner further up is not taken, nor a subordinate taken already.
        if (subordinate->fBuildingTempList || page->FindChildByID(subordinate->GetID()) != subordinate)
            continue;
        // From here on the subordinate is out of the page's child list and is held just by
        // fTempSubordinates, until the caller puts the flattened list back.
        page->RemoveChildByID(subordinate->GetID());
        subordinate->BuildTempSubordinateList();
        fTempSubordinates.push_back(subordinate);
    }
    fBuildingTempList = false;
}

void GUIObject::CollapseTempSubordinateList(std::vector<GUIObject*>& flat) {
    std::vector<GUIObject*> list;
    // Swapping the member out first leaves it empty, so the same objects are not handed out twice,
    // also if the recursion meets this object again.
    list.swap(fTempSubordinates);
    for (GUIObject* subordinate : list) {
        // Each subordinate is followed at once by its own. If A owns B and C, and B owns D, the
        // result is B, D, C, the order that keeps subordinates behind their owners.
        flat.push_back(subordinate);
        subordinate->CollapseTempSubordinateList(flat);
    }
}

void GUIObject::ResizeInternalObjects(const GRect& oldBounds, const GRect& newBounds) {
    // Without a width or height to compare with, the scale would be a division by zero, so the
    // offsets stay as they are.
    if (oldBounds.GetWidth() == 0.0 || oldBounds.GetHeight() == 0.0)
        return;
    const double sx = newBounds.GetWidth() / oldBounds.GetWidth();
    const double sy = newBounds.GetHeight() / oldBounds.GetHeight();
    // When the bounds grow from 4 by 2 to 8 by 3, an offset of (1, 1) becomes (2, 1.5). Just the
    // offsets of direct subordinates change here, not their bounds.
    for (GUIObject* subordinate : GetSubordinateObjects()) {
        GRealPoint offset = subordinate->GetSubordinateOffset();
        offset.x *= sx;
        offset.y *= sy;
        subordinate->SetSubordinateOffset(offset);
    }
}

// ---- Links ----

namespace {

std::vector<uint32_t> WithoutID(const std::vector<uint32_t>& ids, uint32_t own) {
    std::vector<uint32_t> result;
    for (uint32_t id : ids)
        if (id != own)
            result.push_back(id);
    return result;
}

void CollectLinks(GUIObject* object, std::vector<uint32_t>& ids, bool yLinks) {
    std::vector<GUIObject*> pending{object};
    while (!pending.empty()) {
        GUIObject* current = pending.back();
        pending.pop_back();
        // The result list also serves as the record of objects visited, which ends the walk in a
        // ring of links. IDs already in it on entry are therefore not followed. Null comes from a
        // link whose object has vanished.
        if (current == nullptr || std::find(ids.begin(), ids.end(), current->GetID()) != ids.end())
            continue;
        ids.push_back(current->GetID());
        const std::vector<uint32_t> links = yLinks ? current->GetYLinkIDs() : current->GetXLinkIDs();
        // The links are pushed in reverse because the stack hands back the last one first. With 4
        // linked to 6 and 9, the result is 4, 6, 9.
        for (auto it = links.rbegin(); it != links.rend(); ++it)
            pending.push_back(GetPageObjectByID(*it));
    }
}

} // namespace

void GUIObject::SetXLinkIDs(const std::vector<uint32_t>& ids) {
    // The list is replaced, not added to, and the IDs are taken without asking whether their
    // objects exist yet.
    fXLinkIDs = WithoutID(ids, GetID());
    for (uint32_t id : fXLinkIDs)
        AddListener(id);
}

void GUIObject::SetYLinkIDs(const std::vector<uint32_t>& ids) {
    fYLinkIDs = WithoutID(ids, GetID());
    for (uint32_t id : fYLinkIDs)
        AddListener(id);
}

std::vector<uint32_t> GUIObject::GetYLinkIDs() {
    // The cleaned list is stored as well as returned, so asking for the links can change the
    // object. This is why the method is not const.
    fYLinkIDs = NormalizeIDVector(fYLinkIDs);
    return fYLinkIDs;
}

void GUIObject::GetAllXLinks(GUIObject* object, std::vector<uint32_t>& ids) {
    CollectLinks(object, ids, false);
}

void GUIObject::GetAllYLinks(GUIObject* object, std::vector<uint32_t>& ids) {
    CollectLinks(object, ids, true);
}

void GUIObject::AddXLinkIDs(const std::vector<uint32_t>& ids) {
    for (uint32_t id : WithoutID(ids, GetID())) {
        GUIObject* object = GetPageObjectByID(id);
        if (!GASSERT(object != nullptr, L""))
            continue;
        std::vector<uint32_t> group;
        // Linking to one member joins its whole group: when object 5 links to 8, and 8 is linked
        // to 3, the list of 5 becomes 3, 8. Only the list of this object changes; the others must
        // be given their link by calls of their own.
        GetAllXLinks(object, group);
        for (uint32_t linked : NormalizeIDVector(group))
            // A graph linked already (a group joined again, or two of its graphs linked) is listed
            // once.
            if (linked != GetID() && std::find(fXLinkIDs.begin(), fXLinkIDs.end(), linked) == fXLinkIDs.end())
                fXLinkIDs.push_back(linked);
    }
    // Each once, in ID order, as a document read back keeps them: a later ID's group holds the IDs
    // an earlier one brought.
    fXLinkIDs = NormalizeIDVector(fXLinkIDs);
    for (uint32_t id : fXLinkIDs)
        AddListener(id);
}

void GUIObject::AddYLinkIDs(const std::vector<uint32_t>& ids) {
    for (uint32_t id : WithoutID(ids, GetID())) {
        GUIObject* object = GetPageObjectByID(id);
        if (!GASSERT(object != nullptr, L""))
            continue;
        std::vector<uint32_t> group;
        // The walk reads the lists through GetYLinkIDs, so it also cleans the stored Y list of the
        // objects it visits.
        GetAllYLinks(object, group);
        for (uint32_t linked : NormalizeIDVector(group))
            // A graph linked already (a group joined again, or two of its graphs linked) is listed
            // once.
            if (linked != GetID() && std::find(fYLinkIDs.begin(), fYLinkIDs.end(), linked) == fYLinkIDs.end())
                fYLinkIDs.push_back(linked);
    }
    // Each once, in ID order, as a document read back keeps them: a later ID's group holds the IDs
    // an earlier one brought.
    fYLinkIDs = NormalizeIDVector(fYLinkIDs);
    for (uint32_t id : fYLinkIDs)
        AddListener(id);
}

void GUIObject::RemoveXLinkIDs(const std::vector<uint32_t>& ids) {
    // This takes away one direction of the link. The objects named still list this one until they
    // are told to drop it too, as UnlinkX does.
    std::vector<uint32_t> kept;
    for (uint32_t id : fXLinkIDs)
        if (std::find(ids.begin(), ids.end(), id) == ids.end())
            kept.push_back(id);
    fXLinkIDs = kept;
    for (uint32_t id : ids)
        RemoveListener(id);
}

void GUIObject::RemoveYLinkIDs(const std::vector<uint32_t>& ids) {
    std::vector<uint32_t> kept;
    for (uint32_t id : fYLinkIDs)
        if (std::find(ids.begin(), ids.end(), id) == ids.end())
            kept.push_back(id);
    fYLinkIDs = kept;
    for (uint32_t id : ids)
        RemoveListener(id);
}

void GUIObject::UnlinkX() {
    // The loop runs over a cleaned copy, so vanished objects do not trip the assertion and changes
    // to the stored list cannot disturb it. The partners drop this object first, while their IDs
    // are still known; clearing the list before that would leave them linked to it.
    for (uint32_t id : NormalizeIDVector(fXLinkIDs)) {
        GUIObject* object = GetPageObjectByID(id);
        if (GASSERT(object != nullptr, L""))
            object->RemoveXLinkID(GetID());
    }
    fXLinkIDs.clear();
}

void GUIObject::UnlinkY() {
    // GetYLinkIDs returns a copy as well, already free of vanished IDs, so the same order of steps
    // holds here.
    for (uint32_t id : GetYLinkIDs()) {
        GUIObject* object = GetPageObjectByID(id);
        if (GASSERT(object != nullptr, L""))
            object->RemoveYLinkID(GetID());
    }
    fYLinkIDs.clear();
}

bool GUIObject::IsColumnInYLinks(uint32_t columnID) const {
    // Just the directly stored links are asked, not the links of the linked objects. The list is
    // read without cleaning, so vanished IDs have to be passed over below.
    for (uint32_t id : fYLinkIDs) {
        const GUIObject* object = GetPageObjectByID(id);
        if (object != nullptr && object->ShowsColumn(columnID))
            return true;
    }
    return false;
}

void GUIObject::ValidateLinks() {
    // GetOwner gives null for a vanished owner, for an ID that belongs to no page object and for
    // the object's own ID, and all three are cleared. The listeners are not changed.
    if (fOwnerID != 0 && GetOwner() == nullptr)
        fOwnerID = 0;
    fXLinkIDs = NormalizeIDVector(WithoutID(fXLinkIDs, GetID()));
    fYLinkIDs = NormalizeIDVector(WithoutID(fYLinkIDs, GetID()));
}

// ---- Annotations ----

GUIObject* GUIObject::AddTextAnnotationWithOffset() {
    GPage* page = GetHostCurrentPage();
    if (!GASSERT(page != nullptr, L""))
        return nullptr;
    auto* annotation = dynamic_cast<GUIObject*>(CreateObjectOfType(kTypePageTextAnnotation, page));
    if (!GASSERT(annotation != nullptr, L""))
        return nullptr;
    const GRect o = GetXBounds();
    const double s = 0.75;
    double x = o.left, y = o.top;
    int32_t n = 2;
    // The list is taken before the annotation is attached, so the new object cannot occupy the
    // spot it is meant to get.
    const std::vector<GUIObject*> subordinates = GetSubordinateObjects();
    auto taken = [&subordinates](double px, double py) {
        for (const GUIObject* subordinate : subordinates) {
            const GRect b = subordinate->GetXBounds();
            // The tolerance is so small that the corners must practically coincide. An annotation
            // the user has moved even slightly frees its spot.
            if (std::fabs(b.left - px) < 1.1e-99 && std::fabs(b.top - py) < 1.1e-99)
                return true;
        }
        return false;
    };
    // Bounded: there are only so many subordinates to step past.
    for (size_t guard = 0; guard <= subordinates.size() + 1; ++guard) {
        x += s;
        // Spots run down a diagonal in steps of 0.75. In an object from (0, 0) to (4, 3) they are
        // (0.75, 0.75) to (3, 3). The next would have y at 3.75, past the bottom, so n becomes 3
        // and a new diagonal starts at (2.25, 1.875). Odd diagonals start half a step lower, which
        // keeps them off the spots of their neighbours.
        if (x > o.right || (y += s) > o.bottom) {
            ++n;
            y = o.top + 2 * s + ((n % 2 != 0) ? s / 2 : 0.0);
            x = o.left + n * s;
        }
        // With three subordinates at most five spots are tried; if all were taken, the last one
        // tried would be used.
        if (!taken(x, y))
            break;
    }
    AddSubordinateObject(annotation);
    const GRect a = annotation->GetXBounds();
    // The bounds and the offset describe the same place, one on the page and the other from the
    // owner's corner, so they have to be set together.
    annotation->SetXBounds(GRect(x, y, x + a.GetWidth(), y + a.GetHeight()));
    annotation->SetSubordinateOffset(GRealPoint(x - o.left, y - o.top));
    annotation->SetSelected(true);
    if (auto* text = dynamic_cast<GUITextAnnotation*>(annotation))
        text->CreateNewArrowhead(0);
    // Editing starts later, when the posted message is handled, and so after this method has
    // finished. The message carries the ID and not a pointer, and its handler begins the edit with
    // an empty text.
    PostAsyncMessageNoData(annotation->GetID(), kMsgObjectBeginEdit, "GUIObject.cpp",
                           "AddTextAnnotationWithOffset", __LINE__);
    Invalidate();
    return annotation;
}
