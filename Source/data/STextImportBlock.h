#pragma once
// One data set an import makes: its name and columns, and where its rows lie in the import's text.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

struct STextImportBlock {
    std::wstring name;
    int32_t columnCount = 0;
    int32_t fieldsToPassOver = 0; // leading fields of every row that belong to other blocks
    std::vector<std::wstring> columnNames;
    std::vector<std::wstring> shortNames;
    std::vector<std::wstring> units;
    size_t startPosition = 0; // where the first row begins in the text
    size_t endPosition = 0;   // where the rows end
    wchar_t decimalFrom = L'.';
    wchar_t decimalTo = L'.';
    bool swapDecimal = false;
    bool commasSeparate = true;
    bool quotedFields = false;    // a field in double quotes is one field, "" inside is one quote
    bool ownsRowEnd = true;       // no other block's fields follow this block's in a row
    bool blanksAreEmpty = false;  // a field of blanks alone is an empty cell (the program's own export)
    bool classicNumbers = false;  // numbers have the point whatever the user's decimal point (CSV)
    bool semicolonsFound = false; // a header of one field held semicolons (another program's CSV)
};
