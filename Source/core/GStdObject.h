#pragma once
// The base of every model object: its type number and object ID, its place in the object tree (a
// parent and the ordered children it owns), its flags, its listeners, and its synchronous messages
// and broadcasts.
//
// Ownership: an object owns its children and deletes them when it is destroyed; every operation that
// removes a child says whether it deletes it. An object is unlinked from its parent's list before it
// is deleted; an object that wants to go asks its parent (DeleteSelf). Anything but a child is
// referred to by object ID (GObjectRegistry.h), never by stored pointer; listeners too are IDs.
//
// Listeners own their connections: an object that goes takes its ID out of every listener list that
// holds it (while it is the live holder of that ID), so only IDs that never named a live object, such
// as numbers read from a document, can linger; they are passed over and dropped when written.
//
// Messages: Message(id, data) answers 1 handled, 0 not handled, -1 missing data by convention (the
// base answers 0 for all but 38). A derived class handles its own ids and passes the others to the
// base handler and to its children (MessageToAllChildren), answering the first non-zero answer.
//
// Broadcasts go out only while the object's broadcast level is exactly 1 (0 after construction),
// while the process-wide broadcast switch is on and while the application object (ID 2) exists. A
// sender cannot repeat the same message with the same data while that broadcast is in progress.
//
// GUI thread only; other threads post to the asynchronous queue instead.

#include "core/GFileIOObject.h"
#include "core/GIntPoint.h"
#include "core/GObjectRegistry.h"

#include <cstdint>
#include <list>
#include <string>
#include <vector>

class GStdObject : public GFileIOObject {
public:
    // Allocates and registers the object's ID (the type number for singleton types). The object is
    // not put into the parent's child list: the creator inserts it.
    GStdObject(int32_t type, GStdObject* parent);
    // Deletes the children, broadcasts 553 with a pointer to the ID, and leaves the registry.
    ~GStdObject() override;
    GStdObject(const GStdObject&) = delete;
    GStdObject& operator=(const GStdObject&) = delete;

    // Document elements: ID, BroadcastTo and Visible, each on one line. A derived writer opens its
    // own block, calls this first, then writes its own elements.
    void WriteToXKDXStream(std::wostream& out) override;
    // Reads ID (re-registers the object, which may renumber it), BroadcastTo and Visible, and for the
    // closing tag broadcasts 552 (object read). The broadcast level is one lower during the call.
    bool ProcessTag(GFileIO& reader, int32_t tag) override;

    virtual std::string GetClassName() const;
    virtual bool IsVisible() const;
    virtual void SetVisible(bool visible);
    // Whether this object also broadcasts to the duplicate of the object with the ID
    // (kMsgAddDuplicateListener).
    virtual bool BroadcastToDuplicateObjects(uint32_t id);
    virtual int32_t Message(int32_t messageID, void* data);
    // The message for the object with the ID; the base ignores the ID and calls Message.
    virtual int32_t MessageToObject(uint32_t objectID, int32_t messageID, void* data);
    // Message to this object when it is tagged (untagged), then the same to every child in order.
    virtual int32_t MessageTaggedTree(int32_t messageID, void* data);
    virtual int32_t MessageUntaggedTree(int32_t messageID, void* data);
    virtual bool IsEnabledForMessage(int32_t messageID);
    // Traces the object's type, ID, flags, listeners and parent.
    virtual void DebugTrace();
    virtual bool IsDataHolder() const;
    virtual bool AcceptsDataKind(int32_t kind) const;
    virtual bool AcceptDragData(int32_t kind, const std::vector<uint32_t>* ids, const GIntPoint& dropPoint);
    virtual bool AcceptClipData(int32_t kind, const std::wstring& data);
    virtual bool OSInitialize();
    virtual bool UsesBins() const;
    // Adds the IDs of the objects this one depends on; answers 0.
    virtual int32_t CollectReferencedIDs(std::vector<uint32_t>& ids);

    int32_t GetType() const { return fType; }
    uint32_t GetID() const { return fID; }
    GStdObject* GetParent() const { return fParent; }
    bool IsTagged() const { return fTagged; }
    void SetTagged(bool tagged) { fTagged = tagged; }
    bool AcceptsBroadcasts() const { return fAcceptsBroadcasts; }
    void SetAcceptsBroadcasts(bool accepts) { fAcceptsBroadcasts = accepts; }
    int32_t GetBroadcastLevel() const { return fBroadcastLevel; }

    // ---- Children. A child matches a type when its type equals it; type 0 matches every child.
    // Appends the child, or inserts it in front of the child with beforeID (behind it with after).
    // Nothing happens, and false is answered, when the child is already anywhere below this object
    // or no child has beforeID; the caller then still owns the child.
    bool InsertObject(GStdObject* child, uint32_t beforeID = 0, bool after = false);
    // Puts the children in the order of the IDs; the IDs must name exactly the current children.
    void ReorderChildList(const std::vector<uint32_t>& ids);
    // Unlinks the first child with the ID without deleting it.
    void RemoveChildByID(uint32_t id);
    void DeleteAllChildren();
    // Lowers every child's broadcast level, deletes the children that are not among the given ones
    // and takes the given ones as the children.
    void ReplaceChildren(const std::vector<GStdObject*>& children);
    // Deletes the tagged objects of the subtree, deepest first, each after kMsgAboutToDelete.
    void DeleteTaggedChildren();
    GStdObject* FindChildByID(uint32_t id) const;
    GStdObject* GetChildAtIndex(size_t index) const;
    int32_t GetChildIndex(uint32_t id) const;
    size_t GetChildCount() const { return fChildren.size(); }
    const std::vector<GStdObject*>& GetChildList() const { return fChildren; }
    std::vector<uint32_t> GetChildIDVector() const;
    std::vector<uint32_t> GetChildIDsOfType(int32_t type) const;
    std::vector<GStdObject*> GetChildVectorOfType(int32_t type) const;
    std::list<GStdObject*> GetChildListOfType(int32_t type) const;
    // Per child, per type entry: a child matching two entries is added twice.
    std::vector<GStdObject*> GetChildrenOfTypes(const std::vector<int32_t>& types) const;
    // Per type entry, the children matching it (grouped by type).
    std::list<GStdObject*> GetChildListOfTypes(const std::vector<int32_t>& types) const;
    // The whole subtree in pre-order.
    std::list<GStdObject*> GetDescendantListOfType(int32_t type) const;
    std::list<GStdObject*> GetDescendantListOfTypes(const std::vector<int32_t>& types) const;
    std::vector<uint32_t> GetDescendantIDsOfType(int32_t type) const;
    std::vector<uint32_t> GetAllDescendantIDs() const;
    bool HasDescendantID(uint32_t id) const;
    // Children and grandchildren only.
    std::vector<GStdObject*> GetChildrenAndGrandchildrenOfType(int32_t type) const;
    std::vector<GStdObject*> GetChildrenAndGrandchildrenOfTypes(const std::vector<int32_t>& types) const;
    // The largest ID of the type among this object and its subtree, leaving out excludedID; 0 if none.
    uint32_t GetHighestIDOfType(uint32_t excludedID, int32_t type) const;
    // Asks the parent, through the asynchronous queue, to delete this object (kMsgDeleteDescendant).
    void DeleteSelf();

    // ---- Listeners (object IDs, in the order added).
    void AddListener(uint32_t id);
    void RemoveListener(uint32_t id);
    bool IsListener(uint32_t id) const;
    // Drops the IDs that no live object holds.
    void PurgeListeners();
    const std::vector<uint32_t>& GetListenerIDs() const { return fListeners; }
    uint32_t GetFirstListenerOfType(int32_t type) const;
    std::list<uint32_t> GetListenersOfType(int32_t type) const;
    std::vector<uint32_t> GetListenerIDsOfType(int32_t type) const;
    // Per listener, per type entry (0 is no wildcard here).
    std::list<uint32_t> GetListenersOfTypes(const std::vector<int32_t>& types) const;
    std::vector<uint32_t> GetListenerIDsOfTypes(const std::vector<int32_t>& types) const;

    // ---- Sending.
    // Sends the message to every live listener that accepts broadcasts (see the top of the file).
    void Broadcast(int32_t messageID, void* data);
    // A pair around a batch of changes: one 560 (changed) goes out at the end.
    void SuspendBroadcasts();
    void ResumeBroadcasts();
    // Message to each child in order; unless toAll, stops after the first non-zero answer. Returns
    // the last answer (0 without children).
    int32_t MessageToAllChildren(int32_t messageID, void* data, bool toAll = false);

private:
    friend void ReplaceListenerID(GStdObject* object, const ObjectIDPair* pair);
    friend void RegisterObjectID(GStdObject* object, uint32_t requestedID);
    friend class StLowerBroadcastLevel;

    int32_t HandleBaseMessage(int32_t messageID, void* data);
    // The destructor's listener steps: leaves the lists that hold this object's ID and forgets its
    // own list.
    void DisconnectListeners();
    void CollectDescendants(int32_t type, std::list<GStdObject*>& out) const;
    void CollectDescendantIDs(int32_t type, std::vector<uint32_t>& out) const;

    int32_t fType;
    GStdObject* fParent;
    uint32_t fID = 0;
    bool fVisible = true;
    std::vector<GStdObject*> fChildren;
    // How many child lists hold this object: an object that none holds cannot be below another,
    // so inserting it needs no search of the tree.
    int32_t fListings = 0;
    bool fTagged = false;
    bool fAcceptsBroadcasts = true;
    int32_t fBroadcastLevel = 0;
    std::vector<uint32_t> fListeners;
};

// SuspendBroadcasts for the life of the scope, ResumeBroadcasts at its end.
class StSuspendBroadcasts {
public:
    explicit StSuspendBroadcasts(GStdObject* object) : fObject(object) { fObject->SuspendBroadcasts(); }
    ~StSuspendBroadcasts() { fObject->ResumeBroadcasts(); }
    StSuspendBroadcasts(const StSuspendBroadcasts&) = delete;
    StSuspendBroadcasts& operator=(const StSuspendBroadcasts&) = delete;

private:
    GStdObject* fObject;
};

// The process-wide broadcast switch, off for the life of the scope (the document turns it off while
// it clears itself); the previous state comes back at its end.
class StBroadcastSwitchOff {
public:
    StBroadcastSwitchOff();
    ~StBroadcastSwitchOff();
    StBroadcastSwitchOff(const StBroadcastSwitchOff&) = delete;
    StBroadcastSwitchOff& operator=(const StBroadcastSwitchOff&) = delete;

private:
    bool fWasOn;
};
bool IsBroadcastSwitchOn();

// Tree helpers.
// The first object with the ID in the subtree below the object (depth-first, a child before its
// subtree); null when none.
GStdObject* FindDescendantByID(const GStdObject* object, uint32_t id);
// Sends 555 to the descendant with the ID, then unlinks and deletes it (unless the handler destroyed
// the object searched). False for a null object or an ID not below it.
bool DeleteDescendantByID(GStdObject* object, uint32_t id);
// The live objects of the IDs, in order; a null entry for an ID that no live object holds.
std::list<GStdObject*> IDVectorToObjectList(const std::vector<uint32_t>& ids);

// Sending by ID.
// The answer of the object holding the ID; 0 when none.
int32_t SendMessageToID(uint32_t id, int32_t messageID, void* data);
// SendMessageToID for each ID in order; unless toAll, stops after an answer of exactly 1. Returns the
// last answer; 0 for a missing or empty vector.
int32_t SendMessageToIDs(const std::vector<uint32_t>* ids, int32_t messageID, void* data, bool toAll = false);
// Sends a message to the application object (ID 2) at once, on the calling thread, and returns its
// answer; -1 while there is no application object.
int SendAppMessage(int32_t messageID, void* data);
