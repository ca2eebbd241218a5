/*
 * Pins the document's resource texts for a test. The constructor first appends the table keys that
 * the string files lack and then creates one StReplaceKeyText per row, so every replacement finds
 * its key in the loaded table.
 */
#include "DocumentTestSupport.h"

#include "core/GTextUtils.h"

namespace {

const wchar_t* const kTexts[][2] = {
    {L"IDSX_COPYRIGHT", L"\u00a9 Kestrom <Labs> & Co."},
    {L"IDSX_ABSOLUTE_FILE_VERSION", L"5"},
    {L"IDSX_NONEMPTY_PAGE", L"#N: #T"},
    {L"IDSX_EMPTY_PAGE", L"Page #N"},
    {L"IDSX_PAGE_NUMBER_SUB", L"#N"},
    {L"IDSX_PAGE_TITLE_SUB", L"#T"},
    {L"IDSX_NEWPAGE", L"New Page"},
    {L"IDSX_DELETEPAGE", L"Delete Page"},
};

void AppendMissingKeys() {
    std::string lines;
    for (const auto& entry : kTexts) {
        std::wstring text;
        if (!FindStringByKey(entry[0], text))
            lines += WideToUTF8String(entry[0]) + " \"x\"\n";
    }
    if (lines.empty())
        return;
    // The counter numbers the written files, so a later call does not overwrite an earlier one.
    static int count = 0;
    const std::string path =
        WriteTestFile(TestTempRoot() + "/document-keys-" + std::to_string(++count) + ".txt", lines);
    ReadStringsFromFile(Wide(path));
}

} // namespace

StDocumentTexts::StDocumentTexts() {
    GetStringByKey(L"IDSX_BLANK"); // the table is loaded before keys are appended
    AppendMissingKeys();
    // The bound matches both the rows of kTexts and the size of fTexts; a new row means changing
    // all three.
    for (size_t i = 0; i < 8; ++i)
        fTexts[i] = std::make_unique<StReplaceKeyText>(kTexts[i][0], kTexts[i][1]);
}
