// The unit-conversion table.
#include "collect/GUnitConversions.h"

// Placeholders until the table is built.
namespace {
// Answers unit-conversion queries from an empty table: Initialize returns false, family lookups
// give empty lists, and names pass through unchanged in both directions.
std::vector<SUnitConversionFamily> gFamilies;
}

bool GUnitConversions::Initialize() {
    return false;
}

const std::vector<SUnitConversionFamily>& GetUnitConversionFamilies() {
    // The reference is to the file's own list, which lives as long as the program.
    return gFamilies;
}

std::vector<SUnitConversion> GetUnitConversionsOfFamily(const std::wstring&) {
    return {};
}

std::wstring GetDisplayedNameFromRealName(const std::wstring&, const std::wstring& realName) {
    return realName;
}

std::wstring GetRealNameFromDisplayedName(const std::wstring&, const std::wstring& displayedName) {
    return displayedName;
}

void FreeUnitConversionTrees() {}
