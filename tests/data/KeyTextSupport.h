#pragma once
// Texts for resource keys that the string files lack yet, so that code under test shows no "missing
// key" boxes and tests can pin the texts they expect.

#include "TestSupport.h"

#include "core/GTextUtils_Convert.h"
#include "core/GTextUtils_Resources.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

// Gives each key that the string table lacks the text (as the string files write it), so that the
// code under test shows no "missing key" boxes.
inline void EnsureKeyTexts(const std::vector<std::pair<std::wstring, std::wstring>>& keys,
                           const std::string& folderName = "keys") {
    GetStringByKey(L"IDSX_BLANK"); // loads the table first
    std::string lines;
    for (const auto& [key, text] : keys) {
        std::wstring found;
        if (!FindStringByKey(key, found))
            lines += WideToUTF8String(key) + " \"" + WideToUTF8String(text) + "\"\n";
    }
    if (lines.empty())
        return;
    const std::string path = WriteTestFile(MakeTestFolder(folderName) + "/Keys.txt", lines);
    ReadStringsFromFile(UTF8ToWideString(path));
}

// Gives the keys these texts for the life of the object, so that expected texts do not depend on the
// wording of the string files (keys the files lack are added first).
class StPinnedKeyTexts {
public:
    explicit StPinnedKeyTexts(const std::vector<std::pair<std::wstring, std::wstring>>& texts,
                              const std::string& folderName = "keys") {
        EnsureKeyTexts(texts, folderName);
        for (const auto& [key, text] : texts)
            fReplaced.push_back(std::make_unique<StReplaceKeyText>(key, text));
    }

private:
    std::vector<std::unique_ptr<StReplaceKeyText>> fReplaced;
};
