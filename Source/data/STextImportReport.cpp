// The text of an import's report.
#include "data/STextImportReport.h"

#include "core/GTextUtils_Convert.h"
#include "core/GTextUtils_Resources.h"

namespace {

std::wstring Count(uint64_t n) {
    return std::to_wstring(n);
}

std::wstring ListLines(const STextImportReport::SLines& lines) {
    std::wstring text;
    for (uint64_t line : lines.lines) {
        if (!text.empty())
            text += L", ";
        text += std::to_wstring(line);
    }
    if (lines.moreLines)
        text += L"\u2026";
    return text;
}

// {COUNT} takes the number of notes and {LINES} the distinct lines, so the count can be larger
// than the list is long.
std::wstring Fill(const wchar_t* key, const STextImportReport::SLines& lines) {
    std::wstring text = GetStringByKey(key);
    text = ReplaceAllInString(text, L"{COUNT}", Count(lines.count));
    return ReplaceAllInString(text, L"{LINES}", ListLines(lines));
}

} // namespace

void STextImportReport::SLines::Note(uint64_t line) {
    ++count;
    if (!lines.empty() && lines.back() == line)
        return;
    // A further note on the tenth listed line has already returned above, so moreLines is set only
    // by a line that is really left out.
    if (lines.size() < kMostListedLines)
        lines.push_back(line);
    else
        moreLines = true;
}

std::wstring STextImportReport::Message() const {
    std::wstring text;
    auto add = [&text](const std::wstring& sentence) {
        if (!text.empty())
            text += L" ";
        text += sentence;
    };
    // What was found first: it explains the rest.
    if (semicolons)
        add(GetStringByKey(L"IDSX_IMPORT_SEMICOLONS"));
    if (unreadable.count > 0)
        add(Fill(unreadable.count == 1 ? L"IDSX_IMPORT_UNREADABLE_VALUE" : L"IDSX_IMPORT_UNREADABLE_VALUES",
                 unreadable));
    if (ragged.count > 0)
        add(Fill(ragged.count == 1 ? L"IDSX_IMPORT_RAGGED_LINE" : L"IDSX_IMPORT_RAGGED_LINES", ragged));
    if (clamped > 0) {
        std::wstring sentence =
            GetStringByKey(clamped == 1 ? L"IDSX_IMPORT_CLAMPED_VALUE" : L"IDSX_IMPORT_CLAMPED_VALUES");
        sentence = ReplaceAllInString(sentence, L"{COUNT}", Count(clamped));
        sentence = ReplaceAllInString(sentence, L"{VALUE}", firstClamped);
        sentence = ReplaceAllInString(sentence, L"{LINE}", std::to_wstring(firstClampedLine));
        // Only a minus before the first digit makes the number negative: "-2e150" has it at 0 and
        // the digit at 1. Without a minus, find gives npos, which is less than no position, so
        // "3e200" counts as positive.
        const bool negative = firstClamped.find(L'-') < firstClamped.find_first_of(L"0123456789");
        add(ReplaceAllInString(sentence, L"{KEPT}", negative ? L"-1e99" : L"1e99"));
    }
    if (nearZero.count > 0)
        add(Fill(nearZero.count == 1 ? L"IDSX_IMPORT_TINY_VALUE" : L"IDSX_IMPORT_TINY_VALUES", nearZero));
    return text;
}
