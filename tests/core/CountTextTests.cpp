// Texts that write a count before its unit ("{COUNT} samples", "{RATE} samples/s"): the unit agrees
// with the count filled in.
#include "TestSupport.h"

#include "core/GTextUtils_Convert.h"
#include "core/GTextUtils_Resources.h"

#include <gtest/gtest.h>

#include <cwctype>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace {

// The program's count units, each with its one-count form.
std::vector<std::pair<std::wstring, std::wstring>> CountUnits() {
    std::wistringstream words(GetStringByKey(L"IDSX_COUNT_UNITS"));
    std::vector<std::pair<std::wstring, std::wstring>> units;
    for (std::wstring unit, one; words >> unit >> one;)
        units.emplace_back(unit, one);
    return units;
}

bool IsWordEnd(const std::wstring& text, size_t at) {
    return at >= text.size() || !std::iswalpha(text[at]);
}

// Whether the text holds the word right after the count.
bool HoldsCountAndWord(const std::wstring& text, const std::wstring& count, const std::wstring& word) {
    const std::wstring written = count + L" " + word;
    for (size_t at = text.find(written); at != std::wstring::npos; at = text.find(written, at + 1))
        if ((at == 0 || !std::iswdigit(text[at - 1])) && IsWordEnd(text, at + written.size()))
            return true;
    return false;
}

struct SCountRow {
    std::wstring key;
    std::wstring text;
    std::wstring placeholder;
    std::wstring unit;
    std::wstring one;
};

// Every resource text with a placeholder written right before a count unit, once for each.
std::vector<SCountRow> CountRows() {
    const auto units = CountUnits();
    std::vector<SCountRow> rows;
    VisitStringTable([&](const std::wstring& key, const std::wstring& text) {
        for (size_t open = text.find(L'{'); open != std::wstring::npos; open = text.find(L'{', open + 1)) {
            const size_t close = text.find(L'}', open);
            if (close == std::wstring::npos)
                break;
            for (const auto& [unit, one] : units) {
                const size_t at = close + 2;
                if (text.compare(close + 1, unit.size() + 1, L" " + unit) == 0 &&
                    IsWordEnd(text, at + unit.size()))
                    rows.push_back({key, text, text.substr(open, close + 1 - open), unit, one});
            }
        }
        return true;
    });
    return rows;
}

TEST(CountTexts, EveryUnitWrittenAfterACountAgreesWithOneAndWithTwo) {
    const std::vector<SCountRow> rows = CountRows();
    ASSERT_FALSE(rows.empty());
    for (const SCountRow& row : rows) {
        SCOPED_TRACE(WideToUTF8String(row.key + L" " + row.placeholder));
        const std::wstring one = ReplaceCountInString(row.text, row.placeholder, L"1");
        const std::wstring two = ReplaceCountInString(row.text, row.placeholder, L"2");
        EXPECT_TRUE(HoldsCountAndWord(one, L"1", row.one)) << WideToUTF8String(one);
        EXPECT_FALSE(HoldsCountAndWord(one, L"1", row.unit)) << WideToUTF8String(one);
        EXPECT_TRUE(HoldsCountAndWord(two, L"2", row.unit)) << WideToUTF8String(two);
    }
}

TEST(CountTexts, OnlyACountOfOneBeforeAWholeUnitTurnsIt) {
    const struct {
        const wchar_t* text;
        const wchar_t* count;
        const wchar_t* filled;
    } cases[] = {
        {L"{N} samples and {N} seconds", L"1", L"1 sample and 1 second"},
        {L"{N} samples/s", L"1", L"1 sample/s"},
        {L"{N} samples", L"11", L"11 samples"},
        {L"{N} samples", L"1.5", L"1.5 samples"},
        {L"{N} samplesets", L"1", L"1 samplesets"},
        {L"{N}samples", L"1", L"1samples"},
        {L"samples: {N}", L"1", L"samples: 1"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(WideToUTF8String(c.text));
        EXPECT_EQ(ReplaceCountInString(c.text, L"{N}", c.count), c.filled);
    }
}

} // namespace
