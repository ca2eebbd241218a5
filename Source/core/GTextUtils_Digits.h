#pragma once
// Small text helpers of the options dialogs (the number format kind of precision settings is
// GetNumberFormatKind of data/GColumn.h).

#include <cstdint>
#include <string>

// '0' to '9' and 'a' to 'f' for 0 to 15; '0' for any other value.
wchar_t HexDigitChar(int32_t value);
// 0 to 15 for a hexadecimal digit (either case); -1 for any other character.
int HexDigitValue(wchar_t c);
// True for a text that is not empty and holds decimal digits only.
bool IsDigitString(const std::wstring& text);
