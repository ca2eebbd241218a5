#pragma once
// What the tests of the document tag reader and writer share: a scripted read answering each call as text.

#include "core/GFileIO.h"

#include <istream>
#include <string>
#include <vector>

namespace fileiotest {

// What each call of a scripted read answers: tags as numbers, contents as text.
inline std::vector<std::wstring> ReadScript(std::wistream& stream, const std::vector<bool>& takeContent) {
    GFileIO reader(stream);
    std::vector<std::wstring> results;
    for (bool content : takeContent) {
        int tag = reader.GetNextTag();
        results.push_back(std::to_wstring(tag) + L" " + reader.GetCurrentTagName());
        if (content)
            results.push_back(reader.GetTagContent(tag));
    }
    return results;
}

} // namespace fileiotest
