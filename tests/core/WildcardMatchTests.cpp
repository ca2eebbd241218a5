/*
 * Checks which texts a wildcard pattern matches, and which names a folder listing gives for such a
 * pattern. The pattern has to cover the whole text.
 */
#include "core/GWildcardMatch.h"

#include "TestSupport.h"
#include "core/GFileRef.h"

#include <gtest/gtest.h>

#include <algorithm>

TEST(WildcardMatch, PatternLanguage) {
    struct Case {
        const wchar_t* pattern;
        const wchar_t* text;
        bool matches;
    };
    // For "*.txt" and "a.txt.txt" the star must not settle for the first ".txt" but stretch to the
    // last. A '-' at either end of a set stands for itself, and '?' needs exactly one character,
    // so "*?" refuses the empty text.
    const Case cases[] = {
        {L"", L"", true},
        {L"", L"a", false},
        {L"*", L"", true},
        {L"*", L"anything at all", true},
        {L"?", L"", false},
        {L"?", L"x", true},
        {L"*.txt", L"data.txt", true},
        {L"*.txt", L"data.txt2", false},
        {L"*.txt", L"a.txt.txt", true},
        {L"a*c", L"abc", true},
        {L"a*c", L"ac", true},
        {L"a*c", L"abd", false},
        {L"a?c", L"ac", false},
        {L"a?c", L"abc", true},
        {L"*?", L"", false},
        {L"*?", L"x", true},
        {L"**", L"", true},
        {L"[a-c]x", L"bx", true},
        {L"[!a-c]x", L"dx", true},
        {L"[!a-c]x", L"bx", false},
        {L"[-]", L"-", true},
        {L"[a-]", L"-", true},
        {L"[c-a]", L"b", false}, // not a range: c, '-' and a
        {L"[c-a]", L"-", true},
        {L"[abc]", L"d", false},
        {L"*[0-9].ckdx", L"run7.ckdx", true},
        {L"*[0-9].ckdx", L"run.ckdx", false},
        {L"DATA", L"data", false},
        {L"[abc", L"a", false}, // an unclosed set matches nothing
        {L"x[", L"x", false},
        {L"*[", L"abc", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(WildcardMatch(c.pattern, c.text), c.matches) << c.pattern << " / " << c.text;
}

TEST(WildcardMatch, MatchingFileNamesOfAFolder) {
    const std::string folder = MakeTestFolder("wildcard");
    for (const char* name : {"a.ckdx", "b.ckdx", "c.txt", "d.ckdx2"})
        WriteTestFile(folder + "/" + name, "x");
    GFileRef ref(Wide(folder + "/"));
    std::vector<std::wstring> names = GetMatchingFileNames(ref, L"*.ckdx", false);
    // A folder's listing comes in no fixed order.
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::wstring>{L"a.ckdx", L"b.ckdx"}));
    // With true the names come back as full paths.
    names = GetMatchingFileNames(ref, L"c.*", true);
    EXPECT_EQ(names, (std::vector<std::wstring>{Wide(folder + "/c.txt")}));
    // A file in place of a folder gives an empty list.
    EXPECT_TRUE(GetMatchingFileNames(GFileRef(Wide(folder + "/c.txt")), L"*", false).empty());
}
