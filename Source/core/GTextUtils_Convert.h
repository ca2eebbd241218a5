#pragma once
// Conversions between texts and numbers, between wide texts and UTF-8, substring replacement and
// case-blind comparison. None of these keeps state; the only outside state read is the user's number
// locale and decimal point (core/GAppContext.h).

#include <cstddef>
#include <cstdint>
#include <cwchar>
#include <cwctype>
#include <string>

// The magnitudes the system keeps: nothing larger than kHugeValue, nothing non-zero smaller than
// kTinyValue (also the smallest difference the numeric routines treat as meaningful).
constexpr double kHugeValue = 1e99;
constexpr double kTinyValue = 1.1e-99;

// The C library's character classes and zero-terminated wide-text calls, so that platform-neutral code
// does not call the C library directly.
namespace CLib {
inline int iswdigit(wint_t c) {
    return std::iswdigit(c);
}
inline int iswalnum(wint_t c) {
    return std::iswalnum(c);
}
inline int iswalpha(wint_t c) {
    return std::iswalpha(c);
}
inline int iswprint(wint_t c) {
    return std::iswprint(c);
}
inline int iswspace(wint_t c) {
    return std::iswspace(c);
}
inline long wcstol(const wchar_t* text, wchar_t** end, int base) {
    return std::wcstol(text, end, base);
}
inline unsigned long wcstoul(const wchar_t* text, wchar_t** end, int base) {
    return std::wcstoul(text, end, base);
}
inline size_t wcslen(const wchar_t* text) {
    return std::wcslen(text);
}
inline int wcscmp(const wchar_t* a, const wchar_t* b) {
    return std::wcscmp(a, b);
}
inline int wcsncmp(const wchar_t* a, const wchar_t* b, size_t count) {
    return std::wcsncmp(a, b, count);
}
inline wchar_t* wcsncpy(wchar_t* target, const wchar_t* source, size_t count) {
    return std::wcsncpy(target, source, count);
}
} // namespace CLib

// Integers. A text is an integer when a 32-bit signed value can be read from its start (leading white
// space, an optional sign, decimal digits; what follows the digits is not examined). The value read, or
// 0, is stored when a place is given.
bool IsIntegerString(const std::wstring& text, int32_t* value = nullptr);
int32_t StringToInt(const std::wstring& text); // 0 when the text is no integer
// Reads, after any blanks, one to nine plain digits that end the text or are followed by a blank,
// and moves at past them. False, with at unmoved, for anything else: such texts go the stream's way.
bool ReadPlainDigits(const wchar_t*& at, const wchar_t* end, int32_t& value);
bool IsNarrowIntegerString(const std::string& text, int32_t* value = nullptr);
int32_t NarrowStringToInt(const std::string& text);
// The value of a text of hexadecimal digits (the low 32 bits for longer texts; other characters count
// as the digit 0). An empty text gives 0.
int HexStringToInt(const std::wstring& text);

// Doubles. ParseDouble is true when the whole text is one finite number (kept in the valid range); the
// value (NaN when nothing reads) is stored in every case.
bool ParseDouble(const std::wstring& text, double* value = nullptr);
// ParseDouble after the user's decimal-point character has been turned into '.'.
bool StringToDoubleWithDecimalPoint(const std::wstring& text, double* value = nullptr);
// True when StringToDoubleWithDecimalPoint reads the text as a finite number beyond kHugeValue in
// magnitude, which it keeps clamped.
bool IsBeyondValidRange(const std::wstring& text);
// The number the whole text names, in the user's decimal point, before any range is applied: false
// (NaN) for a text that is no one number. A number whose magnitude no double holds gives an infinity
// of its sign; one too near zero for a double gives a tiny double of its sign, never zero.
bool ReadNumberBeforeRange(const std::wstring& text, double& value);
// The decimal point that reading numbers takes: the user's, or '.' before the preferences exist.
wchar_t GetReadingDecimalPoint();
// StringToDouble with the decimal point given: reads no settings, so any thread may call it.
double StringToDoubleWithPoint(const std::wstring& text, wchar_t point);
// Limits a magnitude to kHugeValue; a non-zero magnitude below kTinyValue becomes kTinyValue with the
// sign of x. Zero, NaN and every other value come back unchanged.
double ClampToValidRange(double x);
// The value StringToDoubleWithDecimalPoint stores (NaN when nothing reads).
double StringToDouble(const std::wstring& text);
// A number the user typed into a dialog: the whole text, in the user's decimal point, as one finite
// number; NaN otherwise ("12abc" is no number).
double TypedTextToDouble(const std::wstring& text);
// The number at the start of the text, without range limit; NaN when none reads.
double NarrowStringToDouble(const std::string& text);
// strtod in the "C" locale, whatever the process's locale: "." is the decimal point, and a value out
// of range gives what strtod gives (an infinity, or zero or a tiny number).
double ClassicStrtod(const std::string& text);
double WideCStringToDouble(const wchar_t* text); // nullptr reads as no number

// Numbers to plain decimal text.
std::wstring LongToString(int32_t value);
std::wstring UnsignedLongToString(uint32_t value);
std::string LongToNarrowString(int32_t value);
std::string UnsignedLongToNarrowString(uint32_t value);
// Four lower-case hexadecimal digits of the low 16 bits, or the last two in the short form.
std::wstring FormatHexDigits(unsigned value, bool shortForm);
// The two BCD digits of a byte, high nibble first; a nibble that is no decimal digit shows as the
// "IDSX_QUESTIONMARK" text.
std::wstring BCDByteToString(uint8_t byte);

// UTF-8. Invalid or truncated sequences decode as U+FFFD and decoding goes on; decoding stops at the
// first zero byte. Encoding a text that holds a character that is no Unicode scalar value gives an
// empty result.
std::string WideToUTF8String(const std::wstring& text);
// WideToUTF8String copied like strncpy into a buffer of size bytes; with terminate set, the last byte of
// the buffer is then set to 0.
void WideToUTF8Buffer(const std::wstring& text, char* buffer, size_t size, bool terminate);
std::wstring UTF8ToWideString(const std::string& text);
// Decodes at most length bytes, up to a zero byte.
std::wstring FixedCharFieldToString(const char* bytes, size_t length);

// Replaces every occurrence of find whose neighbours qualify: the character before it is in
// charactersBefore (or it starts the text, or that set is empty) and the character after it is in
// charactersAfter (or it ends the text, or that set is empty). Replacements are not searched again.
std::wstring ReplaceAllInString(const std::wstring& text, const std::wstring& find,
                                const std::wstring& replacement, const std::wstring& charactersBefore = {},
                                const std::wstring& charactersAfter = {});
std::wstring ReplaceAllInStringChecked(const std::wstring& text, const std::wstring& find,
                                       const std::wstring& replacement,
                                       const std::wstring& charactersBefore = {},
                                       const std::wstring& charactersAfter = {});
std::string ReplaceAllNarrow(const std::string& text, const std::string& find,
                             const std::string& replacement);

std::wstring CharToString(wchar_t character);
// Upper case by the user's locale; both need the application's preferences.
std::wstring ConvertToUppercase(const std::wstring& text);
bool EqualsIgnoringCase(const std::wstring& a, const std::wstring& b);

// 1 to 9 give '1' to '9', 10 to 15 'a' to 'f', anything else '0'.
wchar_t HexDigitCharacter(unsigned digit);
// True for a non-empty text of '0' to '9' only.
bool IsAllDigits(const std::wstring& text);
