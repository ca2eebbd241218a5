#pragma once
// For the benchmarks that build the GTK menus: the resource texts and the menu definitions of the
// source tree's support folder.

#include "app/GDynamicMenus.h"
#include "core/GTextUtils_Convert.h"
#include "core/GTextUtils_Resources.h"

#include <fstream>
#include <memory>
#include <sstream>
#include <string>

namespace bench {

// Reads the English resource texts and the menu file; the definitions for a menu manager.
inline std::unique_ptr<GDynamicMenus> ReadShellTextsAndMenus() {
    const std::string folder = std::string(DP_SOURCE_DIR) + "/Source/Support/";
    for (const char* file :
         {"en-US/LocalizableStrings.txt", "en-US/EnglishStrings.txt", "en-US/UserSettings.txt"})
        ReadStringsFromFile(UTF8ToWideString(folder + file));
    std::ifstream in(folder + "LanguageIndependent/Menus.xml");
    std::stringstream bytes;
    bytes << in.rdbuf();
    auto definitions = std::make_unique<GDynamicMenus>();
    std::wistringstream stream(UTF8ToWideString(bytes.str()));
    definitions->ReadMenus(stream);
    return definitions;
}

} // namespace bench
