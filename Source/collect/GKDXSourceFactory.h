#pragma once
// Makes the sources of the data-collection interface types (32 to 46), offline: the families with a
// class of their own, the digital-out line source (40), and a plain device source for the others.
// The single-sensor link (33) has its class for collecting; it writes no settings of its own, so its
// element is kept as read.

#include <cstdint>

class GDataSource;
class GStdObject;

// A new source of the interface type with the parent; null for a type outside 32 to 46.
GDataSource* CreateKDXSourceOfType(int32_t type, GStdObject* parent);

// Whether the type's family has a class of its own (the older interface 32, the handheld
// interfaces 43 and 44, the digital-out line 40). Sources of the other types are plain device
// sources, which cannot write the family's own settings back.
bool IsKDXSourceFamilyBuilt(int32_t type);
