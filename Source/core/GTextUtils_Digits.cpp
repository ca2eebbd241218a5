// Small text helpers of the options dialogs.
#include "core/GTextUtils_Digits.h"

wchar_t HexDigitChar(int32_t value) {
    if (value < 0 || value > 15)
        return L'0';
    return static_cast<wchar_t>(value < 10 ? L'0' + value : L'a' + (value - 10));
}

bool IsDigitString(const std::wstring& text) {
    if (text.empty())
        return false;
    for (wchar_t c : text)
        if (c < L'0' || c > L'9')
            return false;
    return true;
}
