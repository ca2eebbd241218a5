/*
 * Gives model objects their common life cycle, default answers and base message handling. An
 * object registers an ID when it is built and gives it up as the last step of its destruction.
 * Message passes to HandleBaseMessage, which turns message numbers into calls and flag changes,
 * while the tree variants walk the children and reach each object through its virtual Message. The
 * data pointer is untyped, so a sender must pass exactly the type that the message's case casts
 * to. Tag and broadcast level are shared state: messages set them, and the tree walks and
 * broadcasts depend on them.
 */
#include "core/GStdObject.h"

#include "core/GMessageIDs.h"
#include "core/GObjectRegistry.h"
#include "core/GObjectTypes.h"
#include "core/GUtils.h"

#include <cstdint>
#include <locale>
#include <sstream>

namespace {
constexpr const char* kSourceFile = "GStdObject";
} // namespace

GStdObject::GStdObject(int32_t type, GStdObject* parent) : fType(type), fParent(parent) {
    RegisterObjectID(this, AllocateObjectID(type));
}

// The order matters: the children go while this object is still registered, the broadcast needs
// the listener list that DisconnectListeners then forgets, and the ID is given up last. Derived
// parts are already destroyed, so virtual calls made from here reach the versions of this class.
GStdObject::~GStdObject() {
    DeleteAllChildren();
    // Listeners get a pointer to a copy, so a handler writing through it cannot change the ID that
    // is unregistered below.
    uint32_t id = fID;
    Broadcast(kMsgObjectDeleted, &id);
    DisconnectListeners();
    UnregisterObjectID(this, fID);
}

std::string GStdObject::GetClassName() const {
    return "GStdObject";
}

bool GStdObject::IsVisible() const {
    return fVisible;
}

void GStdObject::SetVisible(bool visible) {
    fVisible = visible;
}

bool GStdObject::BroadcastToDuplicateObjects(uint32_t) {
    return false;
}

int32_t GStdObject::Message(int32_t messageID, void* data) {
    return HandleBaseMessage(messageID, data);
}

int32_t GStdObject::MessageToObject(uint32_t, int32_t messageID, void* data) {
    return Message(messageID, data);
}

// The object's own tag decides only about its own message; the walk goes on below untagged objects
// as well. Handlers' answers are dropped, so the result is 0 whatever they return.
int32_t GStdObject::MessageTaggedTree(int32_t messageID, void* data) {
    if (fTagged)
        Message(messageID, data);
    // A copy: a handler may change the child list.
    std::vector<GStdObject*> children = fChildren;
    for (GStdObject* child : children)
        if (child)
            child->MessageTaggedTree(messageID, data);
    return 0;
}

int32_t GStdObject::MessageUntaggedTree(int32_t messageID, void* data) {
    if (!fTagged)
        Message(messageID, data);
    // Copied for the same reason as in MessageTaggedTree.
    std::vector<GStdObject*> children = fChildren;
    for (GStdObject* child : children)
        if (child)
            child->MessageUntaggedTree(messageID, data);
    return 0;
}

bool GStdObject::IsEnabledForMessage(int32_t) {
    return false;
}

bool GStdObject::IsDataHolder() const {
    return false;
}

bool GStdObject::AcceptsDataKind(int32_t) const {
    return false;
}

bool GStdObject::AcceptDragData(int32_t, const std::vector<uint32_t>*, const GIntPoint&) {
    return false;
}

bool GStdObject::AcceptClipData(int32_t, const std::wstring&) {
    return false;
}

bool GStdObject::OSInitialize() {
    return true;
}

bool GStdObject::UsesBins() const {
    return false;
}

int32_t GStdObject::CollectReferencedIDs(std::vector<uint32_t>&) {
    return 0;
}

// Handled messages answer 0 here too, so a caller cannot tell them from unknown ones; only
// kMsgDeleteDescendant reports an outcome.
int32_t GStdObject::HandleBaseMessage(int32_t messageID, void* data) {
    switch (messageID) {
    case kMsgDeleteTaggedChildren:
        DeleteTaggedChildren();
        break;
    case kMsgSetTagged:
        if (data)
            fTagged = *static_cast<bool*>(data);
        break;
    case kMsgSetWriteOn:
        if (Assert(data != nullptr, kSourceFile, "Message", __LINE__))
            SetWriteOn(*static_cast<bool*>(data));
        break;
    case kMsgDeleteDescendant:
        if (!data)
            return -1;
        // 1 means a descendant was found and deleted, 0 that none below this object has the ID.
        return DeleteDescendantByID(this, *static_cast<uint32_t*>(data)) ? 1 : 0;
    case kMsgDeleteSelf:
        // The request travels through the asynchronous queue, so the object still exists when this
        // case returns.
        DeleteSelf();
        break;
    case kMsgCollectUntagged:
    case kMsgCollectTagged:
        // One test serves both messages: the right side is true for kMsgCollectTagged and false
        // for kMsgCollectUntagged, so the object adds itself when its tag matches. Sent down a
        // tree, this gathers parents before their children.
        if (data && fTagged == (messageID == kMsgCollectTagged))
            static_cast<std::vector<GStdObject*>*>(data)->push_back(this);
        break;
    case kMsgSetVisible:
        if (Assert(data != nullptr, kSourceFile, "Message", __LINE__))
            SetVisible(*static_cast<bool*>(data));
        break;
    case kMsgAddListener:
        if (data)
            AddListener(*static_cast<uint32_t*>(data));
        break;
    case kMsgRemoveListener:
        if (data)
            RemoveListener(*static_cast<uint32_t*>(data));
        break;
    case kMsgPurgeListeners:
        PurgeListeners();
        break;
    case kMsgRaiseBroadcastLevel:
        // Broadcasts need a level of exactly 1, so raising it from 1 to 2 silences the object just
        // as lowering it to 0 does.
        ++fBroadcastLevel;
        break;
    case kMsgLowerBroadcastLevel:
        --fBroadcastLevel;
        break;
    case kMsgEnableBroadcasts:
        // Sets the level outright, discarding any raises or lowerings still outstanding.
        fBroadcastLevel = 1;
        break;
    case kMsgDebugTrace:
        DebugTrace();
        break;
    case kMsgEndOfRead:
        // Only tagged objects announce that they were read. The level must become 1 first, since a
        // new object starts at 0 and its broadcast would not go out. The tag is cleared after the
        // broadcast, so listeners still see it set, and a repeated message does nothing.
        if (fTagged) {
            fBroadcastLevel = 1;
            Broadcast(kMsgObjectRead, this);
            fTagged = false;
        }
        break;
    case kMsgReplaceListenerID:
        ReplaceListenerID(this, static_cast<const ObjectIDPair*>(data));
        break;
    case kMsgAddDuplicateListener: {
        // The second ID becomes a listener only if the first already is one and
        // BroadcastToDuplicateObjects agrees. The base version refuses, so a class must override
        // it for anything to be added.
        auto* pair = static_cast<const ObjectIDPair*>(data);
        // The IDs may come from pasted or read markup: only a live listener is asked about.
        if (pair && pair->first != 0 && IsListener(pair->first) && GetObjectByID(pair->first) &&
            BroadcastToDuplicateObjects(pair->first))
            AddListener(pair->second);
        break;
    }
    default:
        break;
    }
    return 0;
}

void GStdObject::DebugTrace() {
    std::wostringstream text;
    // The classic locale keeps digit grouping out of the IDs.
    text.imbue(std::locale::classic());
    // std::hex stays in force on the stream, so std::dec has to follow the address; otherwise a
    // later ID of 255 would print as ff.
    text << GetStdTypeName(fType) << L" ID: " << fID << L" Address: " << std::hex
         << reinterpret_cast<uintptr_t>(this) << std::dec << L"\n";
    text << L"    Broadcast Enabled: " << fBroadcastLevel << L" Tagged " << int(fTagged) << L" WriteOn "
         << int(IsWriteOn()) << L" Visible " << int(IsVisible()) << L"\r";
    if (!fListeners.empty()) {
        text << L" Broadcasting to:";
        for (uint32_t id : fListeners) {
            // A listed ID may have no live object, so the lookup is tested before its type is
            // read.
            if (GStdObject* listener = GetObjectByID(id))
                text << GetStdTypeName(listener->GetType()) << L"(" << id << L") ";
            else
                text << L"NULL object (" << id << L") ";
        }
    }
    text << L"\n";
    if (fTagged)
        text << L"    Tagged 1\n";
    if (fParent)
        text << L"    Parent " << GetStdTypeName(fParent->GetType()) << L" (" << fParent->GetID() << L")\n";
    Trace(text.str());
}
