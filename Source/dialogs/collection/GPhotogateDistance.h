#pragma once
// The photogate's distance settings: the picket spacing, the distance between two gates or the
// length of the blocking object, kept as a document math constant that the velocity columns'
// equations use. SetPhotogateDistance finds or makes that constant, lets the user edit distance and
// units, stores them and rewrites the units of the columns computed from it.
//
// GUI thread only.

#include <string>

class GDocument;
class GKDXSensor;
class GKDXSource;
class GTreeNode;

// The first user-parameter name that is not yet a constant of the document.
std::wstring GetPhotogateConstantName(const GDocument& document);

void SetPhotogateDistance(GKDXSensor* sensor, GKDXSource* source);

// The number literal where a photogate equation of one of the known shapes keeps the distance, or
// null (also when that number already stands for a constant); any tree, or none, may be given.
GTreeNode* FindPhotogateDistanceLiteral(GTreeNode* root);
