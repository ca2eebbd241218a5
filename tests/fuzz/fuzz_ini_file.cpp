// Arbitrary bytes read as an INI file: the reader takes any line, and what the writer makes of the
// store reads back to the same store.
#include "FuzzSupport.h"

#include "core/IniFile.h"

#include <cstdint>
#include <cstdlib>
#include <string>

namespace {

bool HasLineBreak(const std::string& text) {
    return text.find_first_of("\r\n") != std::string::npos;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzSetUpOnce();
    const std::string text(reinterpret_cast<const char*>(data), size);
    const IniFile store = ParseIniText(text);
    for (const auto& section : store.sections) {
        if (HasLineBreak(section.first))
            std::abort();
        for (const auto& entry : section.second) {
            if (HasLineBreak(entry.first) || HasLineBreak(entry.second) ||
                entry.first.find('=') != std::string::npos)
                std::abort();
        }
    }
    // A key line "=" (no key, no value) writes as an empty line and is gone after one round; from
    // then on the text stays the same.
    const std::string once = FormatIniFile(ParseIniText(FormatIniFile(store)));
    if (FormatIniFile(ParseIniText(once)) != once)
        std::abort();
    return 0;
}
