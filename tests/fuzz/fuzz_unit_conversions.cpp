// Arbitrary bytes as "UnitConversions.xml", then every lookup of the table: nothing may crash, leak
// or fail an internal check, every stored conversion holds its equation, each family pairs its names
// and the lookups answer from the first family of a name.
#include "FuzzSupport.h"

#include "collect/calibration/GUnitConversions.h"
#include "core/GAppContext.h"
#include "core/GTextUtils_Convert.h"
#include "core/OSServices.h"
#include "data/GDataWorld.h"

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

std::string gFilePath;

void SetUpOnce() {
    static bool done = false;
    if (done)
        return;
    done = true;
    FuzzUseOwnFoldersRemovedAtExit("/tmp/dpfuzz-units-XXXXXX");
    std::error_code error;
    std::filesystem::create_directories(WideToUTF8String(GetRuntimeSupportFolder()), error);
    gFilePath = WideToUTF8String(GetRuntimeSupportFolder()) + "UnitConversions.xml";
    FuzzLoadSourceStrings({"LocalizableStrings.txt", "UserSettings.txt", "EnglishStrings.txt"});
    // Equations are parsed as in the application, with its data world present.
    static GDataWorld world(nullptr);
    FuzzAbortOnFailedAssertions();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzSetUpOnce();
    SetUpOnce();
    if (!FuzzWriteInputFile(gFilePath, data, size, false))
        std::abort();
    const char decimalPoint = GetAppDecimalPoint();
    GUnitConversions::Initialize();
    if (GetAppDecimalPoint() != decimalPoint)
        std::abort();

    const std::vector<SUnitConversionFamily>& families = GetUnitConversionFamilies();
    for (size_t f = 0; f < families.size(); ++f) {
        const SUnitConversionFamily& family = families[f];
        if (family.m_InternalNames.size() != family.m_DisplayedNames.size())
            std::abort();
        for (const SUnitConversion& conversion : family.m_Conversions)
            if (conversion.m_tree == nullptr ||
                conversion.m_useForAxisConversion != family.m_UseForAxisConversion)
                std::abort();
        bool first = true;
        for (size_t g = 0; g < f; ++g)
            first = first && families[g].m_Name != family.m_Name;
        if (first && GetUnitConversionsOfFamily(family.m_Name).size() != family.m_Conversions.size())
            std::abort();
        for (size_t i = 0; i < family.m_InternalNames.size(); ++i) {
            const std::wstring displayed =
                GetDisplayedNameFromRealName(family.m_Name, family.m_InternalNames[i]);
            if (first && i == 0 && displayed != family.m_DisplayedNames[0])
                std::abort();
            GetRealNameFromDisplayedName(family.m_Name, L"  " + family.m_DisplayedNames[i]);
            GetRealNameFromDisplayedName(family.m_Name, family.m_InternalNames[i]);
        }
    }
    FreeUnitConversionTrees();
    return 0;
}
