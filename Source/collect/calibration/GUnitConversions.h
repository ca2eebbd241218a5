#pragma once
// The unit-conversion table: for each family of units, the conversions between its units and the
// names the user sees for them. Read once at start-up from "UnitConversions.xml", read-only after.

#include "data/SUnitConversion.h"

#include <string>
#include <vector>

struct SUnitConversionFamily {
    std::wstring m_Name;
    std::vector<SUnitConversion> m_Conversions;
    std::vector<std::wstring> m_InternalNames;
    std::vector<std::wstring> m_DisplayedNames;
    bool m_UseForAxisConversion = true;
};

namespace GUnitConversions {
// Loads the table from the runtime support folder's "UnitConversions.xml", replacing what it held.
// False when the file is missing or unreadable, or at the first broken family (traced): the families
// read before it stay. A file without families gives an empty table and true.
bool Initialize();
} // namespace GUnitConversions

// The process-wide table, in file order.
const std::vector<SUnitConversionFamily>& GetUnitConversionFamilies();
// The conversions of the first family of that name (empty: none).
std::vector<SUnitConversion> GetUnitConversionsOfFamily(const std::wstring& familyName);
// The displayed name paired with the internal name in the first family of that name that holds it;
// the internal name itself when there is none.
std::wstring GetDisplayedNameFromRealName(const std::wstring& familyName, const std::wstring& realName);
// The internal name paired with the displayed name, leading blanks dropped, in the first family of
// that name that holds it; the stripped text itself when there is none (empty for blanks alone).
std::wstring GetRealNameFromDisplayedName(const std::wstring& familyName, const std::wstring& displayedName);
// Drops the table's hold on the equation trees; copies held by sensors and columns keep theirs.
void FreeUnitConversionTrees();
