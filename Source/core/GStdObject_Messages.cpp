// Listeners, broadcasts and sending messages between GStdObjects.
#include "core/GStdObject.h"

#include "core/GAutoPool.h"
#include "core/GMessageIDs.h"
#include "core/GMessenger.h"
#include "core/GObjectRegistry.h"
#include "core/GObjectTypes.h"
#include "core/GTextUtils_Convert.h"
#include "core/GUtils.h"

#include <algorithm>
#include <unordered_map>

namespace {
constexpr const char* kSourceFile = "GStdObject";
// Compared with >, so the trace starts once 101 listener calls are in progress. It only reports;
// the broadcast still goes on.
constexpr size_t kBroadcastDepthWarning = 100;

// One listener call in progress.
struct SBroadcastRecord {
    uint32_t senderID;
    int32_t messageID;
    // Compared by address only; nothing reads through it.
    const void* data;
};

// Innermost last. GUI thread only, like the broadcasts themselves.
std::vector<SBroadcastRecord> gBroadcastStack;
// One switch for all objects, beside each object's own fBroadcastLevel; Broadcast needs both to
// allow it.
bool gBroadcastSwitchOn = true;

// For each listener ID, the objects whose lists hold it, so that a listener can leave them when it
// goes. GUI thread only.
std::unordered_map<uint32_t, std::vector<GStdObject*>> gHoldersOfListener;

// Must accompany each ID added to a listener list, as ForgetHolder must each removal, or
// DisconnectListeners misses a list that still holds the ID.
void NoteHolder(GStdObject* holder, uint32_t id) {
    std::vector<GStdObject*>& holders = gHoldersOfListener[id];
    if (std::find(holders.begin(), holders.end(), holder) == holders.end())
        holders.push_back(holder);
}

void ForgetHolder(GStdObject* holder, uint32_t id) {
    auto found = gHoldersOfListener.find(id);
    if (found == gHoldersOfListener.end())
        return;
    std::vector<GStdObject*>& holders = found->second;
    holders.erase(std::remove(holders.begin(), holders.end(), holder), holders.end());
    // An ID that nobody holds keeps no empty entry, so the map does not grow with past listeners.
    // The holders reference is dead after this.
    if (holders.empty())
        gHoldersOfListener.erase(found);
}

// Keeps a record on the stack for one listener call. Scopes nest, so pop_back takes off the record
// this scope pushed, also when the call leaves by an exception.
class StBroadcastRecord {
public:
    explicit StBroadcastRecord(const SBroadcastRecord& record) { gBroadcastStack.push_back(record); }
    ~StBroadcastRecord() { gBroadcastStack.pop_back(); }
    StBroadcastRecord(const StBroadcastRecord&) = delete;
    StBroadcastRecord& operator=(const StBroadcastRecord&) = delete;
};
} // namespace

// Remembers the former state instead of assuming it was on: of two nested scopes, the inner one
// puts back false and only the outer one puts back true.
StBroadcastSwitchOff::StBroadcastSwitchOff() : fWasOn(gBroadcastSwitchOn) {
    gBroadcastSwitchOn = false;
}
StBroadcastSwitchOff::~StBroadcastSwitchOff() {
    gBroadcastSwitchOn = fWasOn;
}
bool IsBroadcastSwitchOn() {
    return gBroadcastSwitchOn;
}

// ---- Listeners

void GStdObject::AddListener(uint32_t id) {
    // A second entry would send the listener each broadcast twice. The ID needs no live object
    // here; Broadcast looks it up when it sends.
    if (IsListener(id))
        return;
    fListeners.push_back(id);
    NoteHolder(this, id);
}

void GStdObject::RemoveListener(uint32_t id) {
    fListeners.erase(std::remove(fListeners.begin(), fListeners.end(), id), fListeners.end());
    ForgetHolder(this, id);
}

bool GStdObject::IsListener(uint32_t id) const {
    return std::find(fListeners.begin(), fListeners.end(), id) != fListeners.end();
}

void GStdObject::PurgeListeners() {
    // A partition rather than std::remove_if, because the dead IDs must still be readable at the
    // back for ForgetHolder. The live ones keep their order.
    auto dead = std::stable_partition(fListeners.begin(), fListeners.end(),
                                      [](uint32_t id) { return GetObjectByID(id) != nullptr; });
    for (auto id = dead; id != fListeners.end(); ++id)
        ForgetHolder(this, *id);
    fListeners.erase(dead, fListeners.end());
}

void GStdObject::DisconnectListeners() {
    // Out of the lists that hold this object's ID, unless another object holds that ID now.
    if (GetObjectByID(fID) == this) {
        auto found = gHoldersOfListener.find(fID);
        if (found != gHoldersOfListener.end()) {
            // A copy, since RemoveListener calls ForgetHolder, which shrinks this very vector and
            // erases the map entry with the last holder.
            const std::vector<GStdObject*> holders = found->second;
            for (GStdObject* holder : holders)
                holder->RemoveListener(fID);
        }
    }
    // Pointers to this object left in the index would be called by the next of these listeners to
    // disconnect. ForgetHolder changes only the map, so walking fListeners here is undisturbed.
    for (uint32_t id : fListeners)
        ForgetHolder(this, id);
    fListeners.clear();
}

// First in list order; IDs without a live object are passed over, and 0 means none was found.
uint32_t GStdObject::GetFirstListenerOfType(int32_t type) const {
    for (uint32_t id : fListeners) {
        GStdObject* listener = GetObjectByID(id);
        if (listener && listener->GetType() == type)
            return id;
    }
    return 0;
}

std::vector<uint32_t> GStdObject::GetListenerIDsOfType(int32_t type) const {
    return GetListenerIDsOfTypes({type});
}

std::list<uint32_t> GStdObject::GetListenersOfType(int32_t type) const {
    std::vector<uint32_t> ids = GetListenerIDsOfType(type);
    return std::list<uint32_t>(ids.begin(), ids.end());
}

// The result follows the listener list, not the order of types. A type given twice yields its
// listeners twice, and type 0 is no wildcard here, unlike in the child queries.
std::vector<uint32_t> GStdObject::GetListenerIDsOfTypes(const std::vector<int32_t>& types) const {
    std::vector<uint32_t> found;
    for (uint32_t id : fListeners) {
        GStdObject* listener = GetObjectByID(id);
        if (!listener)
            continue;
        for (int32_t type : types)
            if (listener->GetType() == type)
                found.push_back(id);
    }
    return found;
}

std::list<uint32_t> GStdObject::GetListenersOfTypes(const std::vector<int32_t>& types) const {
    std::vector<uint32_t> ids = GetListenerIDsOfTypes(types);
    return std::list<uint32_t>(ids.begin(), ids.end());
}

void ReplaceListenerID(GStdObject* object, const ObjectIDPair* pair) {
    if (!object || !pair || pair->first == 0 || !object->IsListener(pair->first))
        return;
    std::replace(object->fListeners.begin(), object->fListeners.end(), pair->first, pair->second);
    // Forget comes before Note, so that a pair of two equal IDs ends with the holder still
    // recorded.
    ForgetHolder(object, pair->first);
    NoteHolder(object, pair->second);
}

// ---- Broadcasts

void GStdObject::Broadcast(int32_t messageID, void* data) {
    // The level must be exactly 1: one suspension makes it 0, two make it -1. A message stopped
    // here is dropped, not kept for later.
    if (fBroadcastLevel != 1 || !gBroadcastSwitchOn)
        return;
    if (!GetObjectByID(kTypeAppBrain))
        return;
    if (gBroadcastStack.size() > kBroadcastDepthWarning)
        Trace(L"Broadcast depth reached 100!", kSourceFile, "Broadcast", __LINE__);
    // Still needed by the loop after a listener may have deleted this object.
    const uint32_t senderID = fID;
    // The same sender, message and data already in progress would go round without end. If object
    // 12 is sending message 7 with p, a handler that makes it send 7 with p again is stopped here,
    // while 7 with another pointer goes through.
    for (const SBroadcastRecord& record : gBroadcastStack) {
        if (record.senderID == senderID && record.messageID == messageID && record.data == data) {
            Trace(L"Circular broadcasting ID: " + UnsignedLongToString(senderID) + L" Message: " +
                      LongToString(messageID) + L" Size: " +
                      UnsignedLongToString(uint32_t(gBroadcastStack.size())),
                  kSourceFile, "Broadcast", __LINE__);
            return;
        }
    }
    // A copy, so that listeners added or removed meanwhile do not disturb the walk; nothing of this
    // object is touched after the first call, since a listener may delete it.
    const std::vector<uint32_t> listeners = fListeners;
    // Each ID is looked up just before its call, because an earlier listener may have deleted a
    // later one.
    for (uint32_t id : listeners) {
        GStdObject* listener = GetObjectByID(id);
        if (!listener || !listener->fAcceptsBroadcasts)
            continue;
        StBroadcastRecord record({senderID, messageID, data});
        listener->Message(messageID, data);
    }
}

void GStdObject::SuspendBroadcasts() {
    --fBroadcastLevel;
}

// Messages missed meanwhile are not repeated; one kMsgChanged stands for them. After two
// suspensions (1, 0, -1) the first resume reaches 0 and sends nothing, the second reaches 1 and
// sends.
void GStdObject::ResumeBroadcasts() {
    ++fBroadcastLevel;
    Broadcast(kMsgChanged, this);
}

// ---- Sending

int32_t GStdObject::MessageToAllChildren(int32_t messageID, void* data, bool toAll) {
    // The result is the answer of the last child called, not a sum: with toAll a later 0 replaces
    // an earlier 1. Without toAll the first non-zero answer ends the walk. No children gives 0.
    int32_t answer = 0;
    // By index: a handler may change the list.
    for (size_t i = 0; i < fChildren.size(); ++i) {
        GStdObject* child = fChildren[i];
        if (!Assert(child != nullptr, kSourceFile, "MessageToAllChildren", __LINE__))
            continue;
        const GAutoPool pool;
        answer = child->Message(messageID, data);
        if (answer != 0 && !toAll)
            break;
    }
    return answer;
}

// Asks the parent by message instead of deleting here, so the object is not destroyed under its
// own running method. The message carries a copy of the ID, not a pointer to the object.
void GStdObject::DeleteSelf() {
    if (!Assert(fParent != nullptr, kSourceFile, "DeleteSelf", __LINE__))
        return;
    PostAsyncMessage(SAsyncMessage(fParent->GetID(), kMsgDeleteDescendant, new uint32_t(fID), true),
                     kSourceFile, "DeleteSelf", __LINE__);
}

// An answer of 0 may also mean that no object has this ID.
int32_t SendMessageToID(uint32_t id, int32_t messageID, void* data) {
    GStdObject* object = GetObjectByID(id);
    return object ? object->Message(messageID, data) : 0;
}

int32_t SendMessageToIDs(const std::vector<uint32_t>* ids, int32_t messageID, void* data, bool toAll) {
    if (!ids)
        return 0;
    int32_t answer = 0;
    for (uint32_t id : *ids) {
        answer = SendMessageToID(id, messageID, data);
        // Only an answer of exactly 1 stops the walk, whereas MessageToAllChildren stops at any
        // non-zero one.
        if (answer == 1 && !toAll)
            break;
    }
    return answer;
}

// Without an app object the answer is -1, which sets that case apart from a handler's 0.
int SendAppMessage(int32_t messageID, void* data) {
    GStdObject* app = GetObjectByID(kTypeAppBrain);
    return app ? app->Message(messageID, data) : -1;
}
