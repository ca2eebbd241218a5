/*
 * Turns characters into numeric escapes of the form "&#176;" or "&#xb0;" and back. Both directions
 * make a single pass and build a new string only when something changes; the exception is the
 * appending form, which writes straight to the end of its output. Codes have 16 bits, and 0
 * doubles as the sign that an escape could not be read. The writer and the published list of
 * escaped characters each hold their own copy of the set.
 */
#include "core/GTextUtils_Escapes.h"

#include "core/GTextUtils_Convert.h"
#include "core/GUtils.h"

#include <limits>

namespace {

// 99 is above each base used here, so a character that is no digit ends the number just as a digit
// too large for the base does.
unsigned DigitValue(wchar_t c) {
    if (c >= L'0' && c <= L'9')
        return static_cast<unsigned>(c - L'0');
    if (c >= L'a' && c <= L'z')
        return static_cast<unsigned>(c - L'a' + 10);
    if (c >= L'A' && c <= L'Z')
        return static_cast<unsigned>(c - L'A' + 10);
    return 99;
}

// Reads an unsigned number from [p, end) as wcstoul does: leading white space, an optional sign, and
// with base 0 a "0x" prefix for hexadecimal or a leading "0" for octal. False when no digit reads.
bool ReadUnsigned(const wchar_t* p, const wchar_t* end, unsigned base, uint64_t& value) {
    while (p < end && CLib::iswspace(static_cast<wint_t>(*p)))
        ++p;
    bool negative = false;
    if (p < end && (*p == L'+' || *p == L'-')) {
        negative = *p == L'-';
        ++p;
    }
    // The prefix counts only when a hexadecimal digit follows. Otherwise, with base 0, the "0" is
    // read as an octal number that ends at the "x".
    if ((base == 0 || base == 16) && end - p >= 3 && p[0] == L'0' && (p[1] == L'x' || p[1] == L'X') &&
        DigitValue(p[2]) < 16) {
        p += 2;
        base = 16;
    } else if (base == 0) {
        base = (p < end && *p == L'0') ? 8 : 10;
    }
    constexpr uint64_t kMax = std::numeric_limits<uint64_t>::max();
    uint64_t read = 0;
    bool any = false;
    bool overflow = false;
    for (; p < end; ++p) {
        const unsigned digit = DigitValue(*p);
        if (digit >= base)
            break;
        any = true;
        // Tests before multiplying, since the product could wrap unnoticed. Once overflow is set
        // the remaining digits are still passed over, and the result is the largest value.
        if (read > (kMax - digit) / base)
            overflow = true;
        else
            read = read * base + digit;
    }
    if (!any)
        return false;
    value = overflow ? kMax : negative ? 0 - read : read;
    return true;
}

// The code of the escape text [begin, end).
uint16_t EscapeCode(const wchar_t* begin, const wchar_t* end) {
    // At least two characters must follow "&#". A semicolon may be present or not, because it ends
    // the digits anyway.
    if (end - begin < 4 || begin[0] != L'&' || begin[1] != L'#')
        return 0;
    uint64_t value = 0;
    // Without the "x" the base is taken from the digits, so a leading zero means octal: "&#176"
    // gives 176, but "&#0176" gives 126.
    const bool read =
        begin[2] == L'x' ? ReadUnsigned(begin + 3, end, 16, value) : ReadUnsigned(begin + 2, end, 0, value);
    return read ? static_cast<uint16_t>(value & 0xFFFF) : 0;
}

// The same codes are listed in GetEscapedCharacterList; a change to one must be made in the other.
bool IsEscapedCharacter(wchar_t c, bool escapeAngleBrackets) {
    switch (c) {
    case 38:
    case 176:
    case 181:
    case 177:
    case 188:
    case 189:
    case 190:
    case 221:
    case 253:
    case 352:
    case 353:
    case 178:
    case 171:
    case 187:
        return true;
    case 62:
    case 60:
        return escapeAngleBrackets;
    default:
        return false;
    }
}

} // namespace

void ReplaceCharacterEscapesWithCharacters(std::wstring& text) {
    // One pass over the text. After a replaced escape the search goes on behind its ";", so a character
    // it produced is never read as the start of another escape; after an unknown one it goes on one
    // past its "&".
    const size_t size = text.size();
    std::wstring result;
    size_t copied = 0;
    size_t semicolon = 0, space = 0; // the first of each at or after the last "&#" looked at
    bool semicolonKnown = false, spaceKnown = false;
    size_t start = 0;
    while (start < size) {
        const size_t escape = text.find(L"&#", start);
        if (escape == std::wstring::npos)
            break;
        // The semicolon found earlier is searched for again only when it lies before the current
        // "&#". This keeps a text with many unknown escapes from being scanned to its end each
        // time.
        if (!semicolonKnown || semicolon < escape) {
            semicolon = text.find(L';', escape);
            semicolonKnown = true;
        }
        // With no semicolon left, no later escape can be complete either.
        if (semicolon == std::wstring::npos)
            break;
        if (!spaceKnown || space < escape) {
            space = escape;
            while (space < size && !CLib::iswspace(static_cast<wint_t>(text[space])))
                ++space;
            spaceKnown = true;
        }
        // White space between "&#" and the next semicolon ends the whole pass. Escapes replaced so
        // far are kept, and the rest of the text stays as it is.
        if (space < semicolon)
            break;
        const uint16_t code = EscapeCode(text.data() + escape, text.data() + semicolon);
        if (code != 0) {
            // For "5&#176;C" this appends "5", then character 176, and moves copied to 7, where
            // the "C" waits for the next append.
            result.append(text, copied, escape - copied);
            result += static_cast<wchar_t>(code);
            copied = semicolon + 1;
            start = semicolon + 1;
        } else {
            GTRACE(L"Unknown char-escape code:");
            GTRACE(text.substr(escape, semicolon - escape));
            start = escape + 1;
        }
    }
    // Stays 0 when no escape was replaced, and the caller's text is then left untouched.
    if (copied > 0) {
        result.append(text, copied, std::wstring::npos);
        text.swap(result);
    }
}

std::wstring CopyWithCharacterEscapesReplaced(const std::wstring& text) {
    std::wstring copy = text;
    ReplaceCharacterEscapesWithCharacters(copy);
    return copy;
}

uint16_t CharacterEscapeCode(const std::wstring& escapeText) {
    return EscapeCode(escapeText.data(), escapeText.data() + escapeText.size());
}

std::wstring CharacterCodeToString(uint16_t code) {
    return std::wstring(1, static_cast<wchar_t>(code));
}

void ReplaceCharactersWithCharacterEscapes(std::wstring& text, bool escapeAngleBrackets) {
    // The ampersand is escaped with the others in the same pass, so the ampersands of inserted escapes
    // are never escaped again.
    size_t first = 0;
    // Looks for the first character to escape, so that a text without any returns with no
    // allocation.
    while (first < text.size() && !IsEscapedCharacter(text[first], escapeAngleBrackets))
        ++first;
    if (first == text.size())
        return;
    std::wstring result(text, 0, first);
    for (size_t i = first; i < text.size(); ++i) {
        const wchar_t c = text[i];
        if (IsEscapedCharacter(c, escapeAngleBrackets))
            result += MakeCharacterEscape(static_cast<uint16_t>(c), false);
        else
            result += c;
    }
    text.swap(result);
}

std::wstring CopyWithCharactersEscaped(const std::wstring& text, bool escapeAngleBrackets) {
    std::wstring copy = text;
    ReplaceCharactersWithCharacterEscapes(copy, escapeAngleBrackets);
    return copy;
}

// The view must not point into the output string, since appending may move its storage.
void AppendWithCharactersEscaped(std::wstring& out, std::wstring_view text, bool escapeAngleBrackets) {
    for (const wchar_t c : text) {
        if (!IsEscapedCharacter(c, escapeAngleBrackets)) {
            out += c;
            continue;
        }
        // "&#", the code in decimal, ";", as MakeCharacterEscape writes it.
        wchar_t digits[8];
        size_t count = 0;
        // Digits come out last first (176 as 6, 7, 1) and are written back in reverse. The count
        // test gives code 0 its one digit, and five digits are the most a 16-bit code needs.
        for (unsigned code = static_cast<uint16_t>(c); count == 0 || code != 0; code /= 10)
            digits[count++] = static_cast<wchar_t>(L'0' + code % 10);
        out += L"&#";
        while (count > 0)
            out += digits[--count];
        out += L';';
    }
}

std::wstring MakeCharacterEscape(uint16_t code, bool hexadecimal) {
    std::wstring escape = L"&#";
    if (hexadecimal) {
        escape += L'x';
        bool started = false;
        for (int shift = 12; shift >= 0; shift -= 4) {
            const unsigned digit = (code >> shift) & 0xFu;
            // Skips leading zeros but always writes the last digit: 0x00B0 gives "&#xb0;" and 0
            // gives "&#x0;".
            if (digit != 0 || started || shift == 0) {
                escape += static_cast<wchar_t>(digit < 10 ? L'0' + digit : L'a' + (digit - 10));
                started = true;
            }
        }
    } else {
        // Decimal codes carry no leading zero, which the reader would take for octal.
        escape += LongToString(code);
    }
    escape += L';';
    return escape;
}

// Built on the first call and shared afterwards. It includes the angle brackets, although the
// escaping functions treat those only on request.
const std::vector<uint16_t>& GetEscapedCharacterList() {
    static const std::vector<uint16_t> list = {38,  176, 181, 177, 188, 189, 190, 221,
                                               253, 352, 353, 178, 171, 187, 62,  60};
    return list;
}
