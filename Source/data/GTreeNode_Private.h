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

// The arithmetic of evaluation at a single x: a power and a one-argument function (sin ... tanh, in
// the angle unit in force now) of numbers. A domain error throws GCurveFitException.
double PowerAtX(double a, double b);
double FunctionAtX(int32_t type, double v);
// Whether FunctionAtX computes the node type.
bool IsFunctionAtX(int32_t type);
