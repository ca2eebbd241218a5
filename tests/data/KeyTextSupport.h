#pragma once
// Resource keys in tests: a check that the keys code under test reads are in the string files, and
// texts pinned for the life of a test.

#include "TestSupport.h"

#include "core/GTextUtils_Convert.h"
#include "core/GTextUtils_Resources.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

// Every key is in the string table (the string files define it); a missing one fails the test.
inline void ExpectKeysInStringTable(const std::vector<std::wstring>& keys) {
    GetStringByKey(L"IDSX_BLANK"); // loads the table first
    for (const std::wstring& key : keys) {
        std::wstring found;
        EXPECT_TRUE(FindStringByKey(key, found))
            << WideToUTF8String(key) << " is missing from the string files";
    }
}

// Gives the keys these texts for the life of the object, so that expected texts do not depend on the
// wording of the string files (the keys must be there).
class StPinnedKeyTexts {
public:
    explicit StPinnedKeyTexts(const std::vector<std::pair<std::wstring, std::wstring>>& texts) {
        std::vector<std::wstring> keys;
        for (const auto& entry : texts)
            keys.push_back(entry.first);
        ExpectKeysInStringTable(keys);
        for (const auto& [key, text] : texts)
            fReplaced.push_back(std::make_unique<StReplaceKeyText>(key, text));
    }

private:
    std::vector<std::unique_ptr<StReplaceKeyText>> fReplaced;
};
