#pragma once
// What the expression-tree files share among themselves: the document's math constants, with the
// list of a new document when no document is open.

#include "data/SMathConstant.h"

#include <cstdint>
#include <string>

// The open document's math constants; without a document the list of a new one (pi alone).
const SMathConstantList& TreeMathConstants();

// The index of a constant reference "z<index>": the rest of the name read as an integer (0 when it
// is none).
int32_t ConstantReferenceIndex(const std::string& name);
