// Small text helpers of the options dialogs.
#include "core/GTextUtils_Digits.h"

// Converts hexadecimal digits to and from their values and tests texts for decimal digits,
// comparing character ranges only, so that no locale affects the answers.
wchar_t HexDigitChar(int32_t value) {
    if (value < 0 || value > 15)
        return L'0';
    return static_cast<wchar_t>(value < 10 ? L'0' + value : L'a' + (value - 10));
}

int HexDigitValue(wchar_t c) {
    if (c >= L'0' && c <= L'9')
        return c - L'0';
    if (c >= L'a' && c <= L'f')
        return c - L'a' + 10;
    if (c >= L'A' && c <= L'F')
        return c - L'A' + 10;
    return -1;
}

// A sign, blank or decimal point makes it false: "-5" does not pass.
bool IsDigitString(const std::wstring& text) {
    if (text.empty())
        return false;
    for (wchar_t c : text)
        if (c < L'0' || c > L'9')
            return false;
    return true;
}
