#pragma once
// What the expression-tree files share among themselves: the document settings a tree reads, with
// the defaults of a new document when no document is open.

#include "app/SMathConstant.h"

#include <cstdint>
#include <string>

// The open document's math constants; without a document the list of a new one (pi alone).
const SMathConstantList& TreeMathConstants();
int32_t TreeNumDerivativePoints();
int32_t TreeNumSmoothingPoints();

// The index of a constant reference "z<index>": the rest of the name read as an integer (0 when it
// is none).
int32_t ConstantReferenceIndex(const std::string& name);
