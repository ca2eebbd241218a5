#pragma once
// Makes the sources of the data-collection interface types (32 to 46), offline: the families with a
// class of their own and the digital-out line source (40). The gas chromatograph (34), the
// spectrometer (38), the data-acquisition device (42) and the maker's GPS receiver (45) have no
// class: none is made. The single-sensor link (33), the temperature probe (35), the motion detector
// (36), the balance (37) and the wireless sensor (41) write no settings of their own: their elements
// read from a document are kept as read.

#include <cstdint>

class GDataSource;
class GStdObject;

// A new source of the interface type with the parent; null (with a trace for 34, 38, 42, 45) for a
// type without a class or outside 32 to 46.
GDataSource* CreateKDXSourceOfType(int32_t type, GStdObject* parent);

// Whether the type's family has a class of its own (the older interface 32, the handheld
// interfaces 43 and 44, the digital-out line 40). Sources of the other types are plain device
// sources, which cannot write the family's own settings back.
bool IsKDXSourceFamilyBuilt(int32_t type);

// Whether the program makes new sources of the type for devices and on request (32, 33, 35, 36, 37,
// 39, 40, 41, 43, 44, 46); the other types have no class.
bool IsKDXSourceTypeCreatable(int32_t type);
