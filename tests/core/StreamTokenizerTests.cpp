// The stream tokenizer: tokens at delimiters, with and without collapsing runs of delimiters.

#include "core/GStreamTokenizer.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace {

// Tokens while the stream has characters left, then the one read at the end.
std::vector<std::wstring> Tokens(const std::wstring& input, const std::wstring& delimiters, bool collapse) {
    // The tokenizer is built over the stream itself, so the loop can follow its progress by
    // looking at the stream's own buffer.
    std::wistringstream stream(input);
    GStreamTokenizer tokenizer(stream, delimiters);
    std::vector<std::wstring> tokens;
    // Peeking at the buffer consumes nothing and sets no state flag, so the loop ends just when
    // the last character has been taken. An empty input skips the loop and yields the single token
    // read after it.
    while (stream.rdbuf()->sgetc() != WEOF)
        tokens.push_back(tokenizer.GetNextToken(collapse));
    tokens.push_back(tokenizer.GetNextToken(collapse));
    return tokens;
}

TEST(StreamTokenizerTest, SplitsAtDelimiters) {
    using V = std::vector<std::wstring>;
    // Delimiters form a set whose order is irrelevant. Collapsing swallows the whole run after a
    // token, so "ends;;" gives "ends" and then the final empty read, yet a leading delimiter still
    // yields an empty token.
    const struct {
        std::wstring input;
        std::wstring delimiters;
        bool collapse;
        V tokens;
    } cases[] = {
        {L"a;b;;c", L";", true, {L"a", L"b", L"c", L""}},
        {L"a;b;;c", L";", false, {L"a", L"b", L"", L"c", L""}},
        {L";a", L";", true, {L"", L"a", L""}},
        {L";a", L";", false, {L"", L"a", L""}},
        {L"abc", L";", false, {L"abc", L""}},
        {L"a\r\n\r\nb", L"\r\n", true, {L"a", L"b", L""}},
        {L"a\r\n\r\nb", L"\n\r", false, {L"a", L"", L"", L"", L"b", L""}},
        {L"", L";", true, {L""}},
        {L"x,y;z", L";,;", false, {L"x", L"y", L"z", L""}},
        {L"ends;;", L";", true, {L"ends", L""}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Tokens(c.input, c.delimiters, c.collapse), c.tokens) << testing::PrintToString(c.input);
}

TEST(StreamTokenizerTest, StartsAtTheReadPositionAndLeavesTheStreamStateAlone) {
    std::wistringstream stream(L"skip|" + std::wstring(100000, L'x') + L"|tail");
    std::wstring skipped;
    // Takes "skip" and its delimiter directly from the stream, before the tokenizer exists.
    std::getline(stream, skipped, L'|');
    GStreamTokenizer tokenizer(stream, L"|");
    EXPECT_EQ(tokenizer.GetNextToken(false), std::wstring(100000, L'x'));
    EXPECT_EQ(tokenizer.GetNextToken(false), L"tail");
    EXPECT_EQ(tokenizer.GetNextToken(false), L"");
    // Holds only if neither the end-of-file nor the fail flag was set, although the last two reads
    // ran into the end.
    EXPECT_TRUE(stream.good());
}

} // namespace
