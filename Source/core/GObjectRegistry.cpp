#include "core/GObjectRegistry.h"

#include "core/GMessageIDs.h"
#include "core/GObjectTypes.h"
#include "core/GStdObject.h"

#include <algorithm>
#include <map>

namespace {
constexpr uint32_t kFirstCounterID = 100;

// GUI thread only.
uint32_t gIDCounter = kFirstCounterID;
std::map<uint32_t, GStdObject*> gRegistry;
std::vector<ObjectIDPair> gRemapping;

bool IsSingletonType(int32_t type) {
    return type <= kLastSingletonType;
}

// An ordinary object cannot take 0, a singleton's ID or an ID past the readable range, even when no
// object holds it.
bool IsUsableOrdinaryID(uint32_t id) {
    return id > uint32_t(kLastSingletonType) && id <= kHighestReadObjectID;
}
} // namespace

uint32_t AllocateObjectID(int32_t type) {
    if (IsSingletonType(type))
        return static_cast<uint32_t>(type);
    return gIDCounter++;
}

// The holder is the object that holds the requested ID now. An ordinary object (type above 15) whose
// requested ID another object holds, or that it may not take, gets a fresh ID, and the pair
// (requested, fresh) is recorded. Any other object takes the requested ID: a singleton even when
// another object holds it, and the registry then names the singleton.
void RegisterObjectID(GStdObject* object, uint32_t requestedID) {
    if (!object)
        return;
    GStdObject* holder = GetObjectByID(requestedID);
    UnregisterObjectID(object, object->fID);
    uint32_t id = requestedID;
    if (!IsSingletonType(object->fType) &&
        ((holder && holder != object) || !IsUsableOrdinaryID(requestedID))) {
        id = AllocateObjectID(object->fType);
        gRemapping.emplace_back(requestedID, id);
    }
    object->fID = id;
    gRegistry[id] = object;
}

void UnregisterObjectID(GStdObject* object, uint32_t id) {
    auto found = gRegistry.find(id);
    if (found != gRegistry.end() && found->second == object)
        gRegistry.erase(found);
}

uint32_t GetHighestRegisteredIDOfType(const GStdObject* ancestor, uint32_t excludedID, int32_t type) {
    if (!ancestor)
        return 0;
    for (auto entry = gRegistry.rbegin(); entry != gRegistry.rend(); ++entry) {
        const GStdObject* object = entry->second;
        if (entry->first == excludedID || !object || (type != 0 && object->GetType() != type))
            continue;
        for (const GStdObject* up = object->GetParent(); up; up = up->GetParent())
            if (up == ancestor)
                return entry->first;
    }
    return 0;
}

GStdObject* GetObjectByID(uint32_t id) {
    auto found = gRegistry.find(id);
    return found == gRegistry.end() ? nullptr : found->second;
}

int32_t GetObjectTypeFromID(uint32_t id) {
    GStdObject* object = GetObjectByID(id);
    return object ? object->GetType() : 0;
}

uint32_t GetParentID(const GStdObject* object) {
    return object && object->GetParent() ? object->GetParent()->GetID() : 0;
}

void RaiseIDCounter(uint32_t id) {
    gIDCounter = std::max(gIDCounter, id);
}

uint32_t GetIDCounter() {
    return gIDCounter;
}

void ClearObjectIDRemapping() {
    gRemapping.clear();
    if (GStdObject* app = GetObjectByID(kTypeAppBrain)) {
        bool tagged = true;
        app->Message(kMsgSetTagged, &tagged);
    }
}

void ApplyObjectIDRemapping() {
    if (GStdObject* app = GetObjectByID(kTypeAppBrain)) {
        // A copy: the handlers must not see the table change under them.
        const std::vector<ObjectIDPair> pairs = gRemapping;
        for (ObjectIDPair pair : pairs) {
            app->MessageUntaggedTree(kMsgReplaceListenerID, &pair);
            app->MessageTaggedTree(kMsgAddDuplicateListener, &pair);
        }
        bool tagged = false;
        app->Message(kMsgSetTagged, &tagged);
        app->Message(kMsgRemappingApplied, nullptr);
        app->Message(kMsgPurgeListeners, nullptr);
        app->Message(kMsgRemappingDone, nullptr);
    }
    gRemapping.clear();
}

uint32_t MapRemappedID(uint32_t id) {
    for (auto pair = gRemapping.rbegin(); pair != gRemapping.rend(); ++pair)
        if (pair->first == id)
            return pair->second;
    return id;
}

const std::vector<ObjectIDPair>& GetObjectIDRemapping() {
    return gRemapping;
}

std::list<uint32_t> NormalizeIDList(std::list<uint32_t>& ids) {
    ids.remove_if([](uint32_t id) { return GetObjectByID(id) == nullptr; });
    ids.sort();
    ids.unique();
    return ids;
}
