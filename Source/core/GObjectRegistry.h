#pragma once
// Object IDs and the process-wide registry that turns an ID back into the live object holding it.
// Objects refer to each other by ID, never by stored pointer. Types up to 15 are singletons whose ID
// is their type number; every other object takes the next number of the ID counter (100 first).
//
// A read that brings objects into a live tree runs ClearObjectIDRemapping, the read, then
// ApplyObjectIDRemapping: an object read whose ID a live object already holds is given a fresh ID,
// the pair (old, new) is recorded, and afterwards the tree is told so that listener lists follow.
//
// GUI thread only; nothing here takes a lock.

#include <cstdint>
#include <list>
#include <utility>
#include <vector>

class GStdObject;

// (old ID, new ID): the number a document gave an object and the one it received instead. Messages
// 557 and 558 carry a pointer to one.
using ObjectIDPair = std::pair<uint32_t, uint32_t>;

// The highest ID an ordinary object may take from a document. A higher one, like 0 or a singleton's
// ID, is renumbered as a clash: it would let the counter run out and wrap into the singletons' IDs,
// and it would not fit the signed 32-bit fields that carry IDs.
constexpr uint32_t kHighestReadObjectID = 0x7FFFFFFF;

// The type number for singleton types (up to 15), else the counter's value, which then grows by one.
uint32_t AllocateObjectID(int32_t type);
// Registers the object under the requested ID (see the .cpp for the rules); the object's ID may come
// out different, and then the pair (requested, new) is recorded for the remapping.
void RegisterObjectID(GStdObject* object, uint32_t requestedID);
// Removes the entry under the ID when it names this object (the destructor's step).
void UnregisterObjectID(GStdObject* object, uint32_t id);
// The live object holding the ID; null when none.
GStdObject* GetObjectByID(uint32_t id);
// The type of the live object holding the ID; 0 when none.
int32_t GetObjectTypeFromID(uint32_t id);
// The ID of the object's parent; 0 without a parent (or without an object).
uint32_t GetParentID(const GStdObject* object);
// The highest ID of a live object of the type (0: any type) whose chain of parents reaches the
// ancestor, other than the excluded ID; 0 when none. Walks the registry from the highest ID down, so
// it usually stops at once instead of visiting the ancestor's whole tree.
uint32_t GetHighestRegisteredIDOfType(const GStdObject* ancestor, uint32_t excludedID, int32_t type);
// Raises the counter to the ID when that is larger; never lowers it.
void RaiseIDCounter(uint32_t id);
// The next ID the counter hands out.
uint32_t GetIDCounter();

// The remapping around a read into a live tree.
void ClearObjectIDRemapping();
void ApplyObjectIDRemapping();
// The new ID of the last recorded pair for the old ID; the ID itself when none.
uint32_t MapRemappedID(uint32_t id);
// The pairs recorded since the last clear, in order.
const std::vector<ObjectIDPair>& GetObjectIDRemapping();
// Message 557: replaces every listener entry equal to the pair's old ID by its new ID. Nothing
// without a pair or for an old ID of 0.
void ReplaceListenerID(GStdObject* object, const ObjectIDPair* pair);

// Drops the IDs that no live object holds, sorts the rest ascending and removes repeats, in place;
// returns a copy of the result.
std::list<uint32_t> NormalizeIDList(std::list<uint32_t>& ids);
