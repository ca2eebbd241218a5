#pragma once
// Mending a page read from a document whose objects' owners cannot be: the document's opening mends
// each page it read once, so that the page is laid out and saved as mended from then on.

#include <cstddef>

class GPage;

// A subordinate whose owner is no page object stands alone, and owners that come back to themselves
// are parted where the object first in the display list names its owner, so that each subordinate has
// a chain of owners that ends. Answers how many were parted.
size_t RepairPageSubordinates(GPage& page);
