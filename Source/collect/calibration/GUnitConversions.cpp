// The unit-conversion table: reading "UnitConversions.xml" and the name lookups.
#include "collect/calibration/GUnitConversions.h"

#include "core/GAppContext.h"
#include "core/GFileRef.h"
#include "core/GKRXStream.h"
#include "core/GTextUtils_Localize.h"
#include "core/GTextUtils_Resources.h"
#include "core/GUtils.h"
#include "core/GXMLElement.h"
#include "core/GXMLReader.h"
#include "data/GEquationParser.h"
#include "data/GTreeNode.h"

#include <locale>
#include <memory>
#include <utility>

namespace {

std::vector<SUnitConversionFamily> gUnitConversionFamilies;

// Numbers in the file's equations are written with "." whatever the user's locale: the preferences'
// locale is the classic one while the file is read and its equations parsed.
class StClassicAppLocale {
public:
    StClassicAppLocale() : fSaved(GetAppLocale()) { SetAppLocale(std::locale::classic()); }
    ~StClassicAppLocale() { SetAppLocale(fSaved); }
    StClassicAppLocale(const StClassicAppLocale&) = delete;
    StClassicAppLocale& operator=(const StClassicAppLocale&) = delete;

private:
    std::locale fSaved;
};

std::wstring Localized(const std::wstring& englishText) {
    return GetLocalizedTextForEnglishText(englishText, L"_");
}

// Reads one "UnitConversion" element into the family; false (with the trace) when it is broken.
bool ReadConversion(const GXMLElement& element, SUnitConversionFamily& family) {
    std::wstring from, to, equation;
    if (!element.GetAttributeValue(L"From", from) || !element.GetAttributeValue(L"To", to) ||
        !element.GetAttributeValue(L"Equation", equation)) {
        GTRACE(L"Problem with Unit Conversion");
        return false;
    }
    SUnitConversion conversion;
    conversion.m_fromUnits = Localized(from);
    conversion.m_toUnits = Localized(to);
    GTreeNode* root = ParseEquationString(equation);
    if (root == nullptr) {
        GTRACE(L"Problem with parsing Unit Conversion " + conversion.m_fromUnits + L" to " +
               conversion.m_toUnits);
        return false;
    }
    conversion.m_tree.reset(root, DeleteTree);
    conversion.m_equation = equation;
    conversion.m_useForAxisConversion = family.m_UseForAxisConversion;
    family.m_Conversions.push_back(std::move(conversion));
    return true;
}

// Reads one family element; false (with the trace) at the first broken child.
bool ReadFamily(const GXMLElement& element, SUnitConversionFamily& family) {
    family.m_Name = Localized(element.GetName());
    std::wstring axis;
    if (element.GetAttributeValue(L"UseForAxisConversion", axis))
        family.m_UseForAxisConversion = XMLValueToBool(axis);
    for (const auto& child : element.GetChildren()) {
        const std::wstring& tag = child->GetName();
        if (tag == L"UnitConversion") {
            if (!ReadConversion(*child, family))
                return false;
        } else if (tag == L"UnitName") {
            std::wstring realName, displayedName;
            if (!child->GetAttributeValue(L"RealName", realName) ||
                !child->GetAttributeValue(L"DisplayedName", displayedName)) {
                GTRACE(L"Bad Unit Name Tag in Unit Conversion");
                return false;
            }
            family.m_InternalNames.push_back(realName);
            family.m_DisplayedNames.push_back(Localized(displayedName));
        } else {
            GTRACE(L"Bad Tag in Unit Conversion");
            return false;
        }
    }
    return true;
}

// The first family of that name whose list (of internal or displayed names) holds the name: the
// paired entry of the other list, or null.
const std::wstring* FindPairedName(const std::wstring& familyName, const std::wstring& name,
                                   bool fromInternal) {
    for (const SUnitConversionFamily& family : gUnitConversionFamilies) {
        if (family.m_Name != familyName)
            continue;
        const std::vector<std::wstring>& keys =
            fromInternal ? family.m_InternalNames : family.m_DisplayedNames;
        const std::vector<std::wstring>& values =
            fromInternal ? family.m_DisplayedNames : family.m_InternalNames;
        for (size_t i = 0; i < keys.size() && i < values.size(); ++i)
            if (keys[i] == name)
                return &values[i];
    }
    return nullptr;
}

} // namespace

bool GUnitConversions::Initialize() {
    // A reload replaces the table; copies held elsewhere keep their trees.
    gUnitConversionFamilies.clear();
    GFileRef fileRef;
    if (!OSGetUnitConversionsFileRef(&fileRef))
        return false;

    GXMLElementList top;
    {
        StClassicAppLocale classic;
        if (!fileRef.OSOpenFStream(std::ios_base::in, false) || fileRef.GetStream() == nullptr)
            return false;
        std::wistream& stream = *fileRef.GetStream();
        if (stream.peek() == static_cast<std::wistream::int_type>(0xFEFF))
            stream.get();
        const bool read = ReadDocument(&stream, &top);
        fileRef.OSCloseFStream();
        if (!read)
            return false;
        if (top.size() != 2 || top[1] == nullptr || top[1]->GetChildren().empty())
            return true;

        for (const auto& element : top[1]->GetChildren()) {
            SUnitConversionFamily family;
            if (!ReadFamily(*element, family))
                return false;
            GASSERT(family.m_InternalNames.size() == family.m_DisplayedNames.size(),
                    L"A unit family's name lists differ in length");
            gUnitConversionFamilies.push_back(std::move(family));
        }
    }
    return true;
}

const std::vector<SUnitConversionFamily>& GetUnitConversionFamilies() {
    return gUnitConversionFamilies;
}

std::vector<SUnitConversion> GetUnitConversionsOfFamily(const std::wstring& familyName) {
    for (const SUnitConversionFamily& family : gUnitConversionFamilies)
        if (family.m_Name == familyName)
            return family.m_Conversions;
    return {};
}

std::wstring GetDisplayedNameFromRealName(const std::wstring& familyName, const std::wstring& realName) {
    const std::wstring* displayed = FindPairedName(familyName, realName, true);
    return displayed ? *displayed : realName;
}

std::wstring GetRealNameFromDisplayedName(const std::wstring& familyName, const std::wstring& displayedName) {
    const size_t first = displayedName.find_first_not_of(L' ');
    if (first == std::wstring::npos)
        return std::wstring(); // nothing but blanks names no unit
    const std::wstring stripped = displayedName.substr(first);
    const std::wstring* real = FindPairedName(familyName, stripped, false);
    return real ? *real : stripped;
}

void FreeUnitConversionTrees() {
    // Sensors and columns hold copies that share the trees; each tree goes with its last holder.
    for (SUnitConversionFamily& family : gUnitConversionFamilies)
        for (SUnitConversion& conversion : family.m_Conversions)
            conversion.m_tree.reset();
}
