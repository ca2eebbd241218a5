#pragma once
// One named numeric constant of a document (a user parameter): equations refer to it by its
// position in the document's list as "z" followed by that position.

#include <cstdint>
#include <string>
#include <vector>

struct SMathConstant {
    std::wstring name;
    double value = 0.0;
    int32_t numPlaces = 3;
    double increment = 1.0;
    bool editable = true;
    std::wstring units;
    bool unitsEditable = true; // not stored
};

using SMathConstantList = std::vector<SMathConstant>;

// The position of the last constant with exactly that name; -1 when none.
int32_t FindMathConstantIndex(const SMathConstantList& constants, const std::wstring& name);
