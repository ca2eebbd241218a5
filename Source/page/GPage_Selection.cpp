// The page's object lists, selection and deletion.
#include "page/GPage.h"

#include "core/GObjectRegistry.h"
#include "core/GObjectTypes.h"
#include "core/GUtils.h"
#include "page/GPageHost.h"
#include "page/GUIObject.h"
#include "page/graph/GUIGraph.h"

#include <algorithm>
#include <set>
#include <unordered_map>

// Treats the page's child list as the one source of order: the list methods filter it anew at each
// call, and the selected state lives in the objects. Later children count as lying on top. The
// lists returned are copies, so changing the selection while walking one does not disturb the
// walk. The delete paths meet in DeleteObjectsSubordinatesFirst, which adds dependent objects and
// frees them all. Data IDs have to be gathered through CollectDataIDsForCopy before that, as the
// objects themselves supply them.
std::vector<GUIObject*> GPage::GetUIObjectList() const {
    std::vector<GUIObject*> objects;
    objects.reserve(GetChildCount());
    for (GStdObject* child : GetChildList()) {
        auto* object = dynamic_cast<GUIObject*>(child);
        if (GASSERT(object != nullptr, L""))
            objects.push_back(object);
    }
    return objects;
}

GUIObject* GPage::FindObjectAtPoint(const GRealPoint& point) const {
    const std::vector<GUIObject*> objects = GetUIObjectList();
    // Backwards, so that of two overlapping visible objects the later child wins.
    for (auto it = objects.rbegin(); it != objects.rend(); ++it)
        if ((*it)->IsVisible() && (*it)->GetXBounds().ContainsPoint(point))
            return *it;
    return nullptr;
}

GUIObject* GPage::GetFirstObject() const {
    return GetChildCount() == 0 ? nullptr : dynamic_cast<GUIObject*>(GetChildAtIndex(0));
}

std::vector<GUIObject*> GPage::GetObjectsAfter(const GUIObject* object) const {
    std::vector<GUIObject*> after;
    bool found = false;
    for (GUIObject* each : GetUIObjectList()) {
        if (found)
            after.push_back(each);
        // Updated after the push, which leaves object itself out: for A, B, C and object B the
        // result is C. An object that is not on the page gives an empty list.
        found = found || each == object;
    }
    return after;
}

GUIObject* GPage::GetFirstSelectedObject() const {
    for (GStdObject* child : GetChildList()) {
        auto* object = dynamic_cast<GUIObject*>(child);
        if (object != nullptr && object->IsSelected())
            return object;
    }
    return nullptr;
}

// With nothing selected the page's own ID is the answer; IsCommandTarget relies on this to tell
// that the page itself is the target.
uint32_t GPage::GetFirstSelectedObjectID() const {
    const GUIObject* object = GetFirstSelectedObject();
    return object != nullptr ? object->GetID() : GetID();
}

std::vector<GUIObject*> GPage::GetListOfSelected(int32_t typeCode) const {
    std::vector<GUIObject*> selected;
    // Type code 0 matches every type.
    for (GUIObject* object : GetUIObjectList())
        if (object->IsSelected() && (typeCode == 0 || object->GetType() == typeCode))
            selected.push_back(object);
    return selected;
}

std::vector<uint32_t> GPage::GetSelectedObjectIDs() const {
    std::vector<uint32_t> ids;
    for (GStdObject* child : GetChildList()) {
        auto* object = dynamic_cast<GUIObject*>(child);
        if (object != nullptr && object->IsSelected())
            ids.push_back(object->GetID());
    }
    return ids;
}

// A null object turns this into the question whether anything is selected.
bool GPage::HasOtherSelectedObject(const GUIObject* object) const {
    const std::vector<GStdObject*>& children = GetChildList();
    for (auto child = children.rbegin(); child != children.rend(); ++child) {
        const auto* other = dynamic_cast<const GUIObject*>(*child);
        if (other != nullptr && other != object && other->IsSelected())
            return true;
    }
    return false;
}

std::vector<uint32_t> GPage::GetSelectedUnlockedObjectIDs() const {
    std::vector<uint32_t> ids;
    for (GUIObject* object : GetListOfSelected())
        if (!object->IsLocked())
            ids.push_back(object->GetID());
    return ids;
}

std::vector<uint32_t> GPage::GetSelectedLockedObjectIDs() const {
    std::vector<uint32_t> ids;
    for (GUIObject* object : GetListOfSelected())
        if (object->IsLocked())
            ids.push_back(object->GetID());
    return ids;
}

std::vector<uint32_t> GPage::GetGraphIDs() const {
    std::vector<uint32_t> ids;
    for (GStdObject* child : GetChildList())
        if (dynamic_cast<const GUIGraph*>(child) != nullptr)
            ids.push_back(child->GetID());
    return ids;
}

std::vector<uint32_t> GPage::GetSelectedGraphIDs(bool allWhenNone) const {
    std::vector<uint32_t> ids;
    for (GStdObject* child : GetChildList())
        if (const auto* graph = dynamic_cast<const GUIGraph*>(child); graph != nullptr && graph->IsSelected())
            ids.push_back(child->GetID());
    // The fallback applies when no graph is selected, even if other objects are.
    return ids.empty() && allWhenNone ? GetGraphIDs() : ids;
}

std::vector<uint32_t> GPage::GetYLinkableIDs(bool allWhenNone) const {
    std::vector<uint32_t> ids;
    bool anySelected = false;
    for (GUIObject* object : GetUIObjectList()) {
        anySelected = anySelected || object->IsSelected();
        if (object->IsSelected() && object->HasValueScale())
            ids.push_back(object->GetID());
    }
    // All scaled objects are offered only when nothing at all is selected. A selected text without
    // a value scale gives an empty list even with allWhenNone, where GetSelectedGraphIDs would
    // fall back.
    if (!ids.empty() || !allWhenNone || anySelected)
        return ids;
    for (GUIObject* object : GetUIObjectList())
        if (object->HasValueScale())
            ids.push_back(object->GetID());
    return ids;
}

std::vector<uint32_t> GPage::GetLockedObjectIDs() const {
    std::vector<uint32_t> ids;
    for (GUIObject* object : GetUIObjectList())
        if (object->IsLocked())
            ids.push_back(object->GetID());
    return ids;
}

void GPage::SelectAll(bool selected) {
    for (GUIObject* object : GetUIObjectList()) {
        object->SetSelected(selected);
        object->OSInvalidate();
    }
}

// Adds to the selection without clearing it, and passes over IDs that lead to no page object below
// this page.
void GPage::SelectObjectIDs(const std::vector<uint32_t>& ids) {
    for (uint32_t id : ids) {
        auto* object = dynamic_cast<GUIObject*>(FindDescendantByID(this, id));
        if (object != nullptr)
            object->SetSelected(true);
    }
}

void GPage::SelectInRect(const GRect& rect) {
    GRect area = rect;
    area.Normalize();
    bool selected = false;
    for (GUIObject* object : GetUIObjectList()) {
        GRect b = object->GetXBounds();
        b.Normalize();
        // An object must lie wholly inside the area; sharing an edge counts as inside. Both
        // rectangles are normalized first, so a rectangle drawn up and to the left works like one
        // drawn down and to the right.
        if (object->IsSelected() || b.left < area.left || b.top < area.top || b.right > area.right ||
            b.bottom > area.bottom)
            continue;
        object->Message(kMsgObjectSelect, nullptr);
        selected = true;
    }
    if (selected)
        InvalidateAll();
}

void GPage::DeselectAllButOneObject(uint32_t objectID) {
    for (GUIObject* object : GetListOfSelected()) {
        if (object->GetID() == objectID)
            continue;
        // In-place editing is ended before the object loses its selection. If objectID was not
        // selected, it is not selected here either, and the page ends with no selection.
        object->EndLocalEdit(true);
        object->SetSelected(false);
    }
    OS_XInvalidateFrame();
}

void GPage::SelectMissingSubordinates() {
    for (GUIObject* object : GetListOfSelected()) {
        std::vector<GUIObject*> deep;
        object->GetDeepSubordinateObjects(deep);
        for (GUIObject* subordinate : deep)
            subordinate->SetSelected(true);
    }
}

// Returns the answer of the last object asked. For answers 0, 5, 0 it stops at 5 without toAll,
// but with toAll it goes on and returns 0; an empty selection also gives 0.
int32_t GPage::SendMessageToSelection(int32_t messageID, void* data, bool toAll) {
    int32_t answer = 0;
    for (GUIObject* object : GetListOfSelected()) {
        answer = object->Message(messageID, data);
        if (!toAll && answer != 0)
            break;
    }
    return answer;
}

std::vector<uint32_t> GPage::CollectDataIDsForCopy(const std::vector<GUIObject*>& objects, bool ownData) {
    SDataIDRequest request;
    request.ownData = ownData;
    for (GUIObject* object : objects)
        object->Message(kMsgObjectCollectOwnData, &request);
    // Several objects may name the same data; the first mention decides the place, so 7, 3, 7
    // becomes 7, 3.
    std::vector<uint32_t> unique;
    std::set<uint32_t> seen;
    for (uint32_t id : request.ids)
        if (seen.insert(id).second)
            unique.push_back(id);
    return unique;
}

void GPage::DeleteObjectsSubordinatesFirst(const std::vector<GUIObject*>& objects) {
    // The objects with their deep subordinates, each once; a subordinate follows its owner in the
    // child list, so going through the list backwards deletes every subordinate before its owner.
    // The subordinates of every object in one pass over the page, so that deleting many owners
    // does not walk the page once per owner.
    std::unordered_map<const GUIObject*, std::vector<GUIObject*>> subordinates;
    for (GStdObject* child : GetChildList()) {
        auto* object = dynamic_cast<GUIObject*>(child);
        if (object == nullptr || !object->IsSubordinate())
            continue;
        GUIObject* owner = object->GetOwner();
        // An owner counts only if it is another object, is a direct child of this page and has the
        // subordinate among its listeners; otherwise deleting it does not draw the subordinate in.
        if (owner != nullptr && owner != object && owner->GetParent() == this &&
            owner->IsListener(object->GetID()))
            subordinates[owner].push_back(object);
    }
    std::set<GUIObject*> doomed;
    std::vector<GUIObject*> pending(objects.begin(), objects.end());
    while (!pending.empty()) {
        GUIObject* object = pending.back();
        pending.pop_back();
        if (!doomed.insert(object).second)
            continue; // met already: an ownership cycle ends here
        const auto found = subordinates.find(object);
        if (found != subordinates.end())
            pending.insert(pending.end(), found->second.begin(), found->second.end());
    }
    std::vector<GStdObject*> kept;
    std::vector<GUIObject*> order;
    // Puts the set back into child-list order, since doomed is sorted by pointer. Objects that are
    // not children of this page drop out here and are not deleted.
    for (GStdObject* child : GetChildList()) {
        auto* object = dynamic_cast<GUIObject*>(child);
        if (object != nullptr && doomed.count(object) != 0)
            order.push_back(object);
    }
    // With owner A, its subordinate B and B's subordinate C in that order, the deletions run C, B,
    // A.
    for (auto it = order.rbegin(); it != order.rend(); ++it) {
        GUIObject* object = *it;
        // Read before the message, because afterwards object may be dangling; the check below
        // compares the pointer without following it.
        const uint32_t id = object->GetID();
        object->Message(kMsgPageAboutToDelete, nullptr);
        // The handler may have taken the object away itself.
        if (FindChildByID(id) != object)
            continue;
        // Detached first, so that the page no longer lists the object when its destructor runs.
        RemoveChildByID(id);
        delete object;
    }
    OSObjectsChanged();
    OS_XInvalidateFrame();
}

void GPage::DeleteSelectedUnlockedObjects() {
    std::vector<GUIObject*> objects;
    for (uint32_t id : GetSelectedUnlockedObjectIDs())
        if (auto* object = dynamic_cast<GUIObject*>(FindChildByID(id)))
            objects.push_back(object);
    DeleteObjectsSubordinatesFirst(objects);
}

void GPage::DeleteGUIObjects(const std::vector<uint32_t>& ids) {
    std::vector<GUIObject*> objects;
    for (uint32_t id : ids)
        if (auto* object = dynamic_cast<GUIObject*>(FindChildByID(id)))
            objects.push_back(object);
    DeleteObjectsSubordinatesFirst(objects);
}

void GPage::TakeBackNewObjects(const std::vector<uint32_t>& ids) {
    std::vector<GUIObject*> objects;
    for (uint32_t id : ids)
        if (auto* object = dynamic_cast<GUIObject*>(FindChildByID(id)))
            objects.push_back(object);
    // Asked for while the objects still exist, as they answer the message that collects the IDs.
    const std::vector<uint32_t> dataIDs = CollectDataIDsForCopy(objects, true);
    DeleteObjectsSubordinatesFirst(objects);
    for (uint32_t id : dataIDs) {
        GStdObject* object = GetObjectByID(id);
        // Looked up afresh for each ID: data already gone with an earlier deletion, or without a
        // parent, is passed over.
        if (object != nullptr && object->GetParent() != nullptr)
            DeleteDescendantByID(object->GetParent(), id);
    }
}

void DoEditDelete(GPage* page) {
    if (page == nullptr || !GASSERT(GetObjectByID(kTypeAppBrain) != nullptr, L""))
        return;
    // Returning here keeps an undo step from being recorded when nothing is selected or everything
    // selected is locked.
    if (page->GetSelectedUnlockedObjectIDs().empty())
        return;
    const std::vector<uint32_t> dataIDs = page->CollectDataIDsForCopy(page->GetListOfSelected(), true);
    // Comes before the deletion, since the step is meant for the page with its objects still on
    // it. The second argument is true when data IDs were collected.
    if (GPageHost* host = GetPageHost())
        host->RecordUndoStep(L"IDSX_EDITDELETE", !dataIDs.empty());
    page->DeleteSelectedUnlockedObjects();
    for (uint32_t id : dataIDs) {
        GStdObject* object = GetObjectByID(id);
        if (object != nullptr && object->GetParent() != nullptr)
            DeleteDescendantByID(object->GetParent(), id);
    }
}
