#pragma once
// The page-object factory: the one place that turns an object type code into a new page or page
// object. Type codes are the object types 'E' (69, a page) to '^' (94); every other code makes
// nothing.

#include <cstdint>

class GStdObject;
class GXPageElement;

// A new object of the class for the code with the owner as its parent, not linked into the owner's
// children; null for a code that makes nothing. The caller owns the result.
GStdObject* CreateObjectOfType(int32_t typeCode, GStdObject* owner);

// The platform's hook for a new page object (the page element part, or null when nothing was
// made); nothing on Linux.
void OSPageElementCreated(GXPageElement* element, GStdObject* owner);
