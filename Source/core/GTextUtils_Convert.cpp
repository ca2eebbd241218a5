/*
 * Reads numbers from text, writes them back as text, converts between wide text and UTF-8, and
 * replaces substrings. Number reading goes through one classic-locale stream per thread and
 * character width; short plain integers are read before the wide stream is needed. For doubles the
 * user's decimal point is first turned into '.', then the whole text is read, and only then is the
 * value limited to the valid range; functions that need the unlimited value stop before that step.
 * The next text on the same thread refills the stream, so one read must finish before another
 * begins.
 */
#include "core/GTextUtils_Convert.h"

#include "core/GAppContext.h"
#include "core/GTextUtils_Resources.h"
#include "core/GUtils.h"

#include <charconv>
#include <clocale>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <locale>
#include <sstream>

namespace {

// Stands for "no number read". NaN compares unequal even to itself, so results are tested with
// std::isfinite and not with ==.
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// Number reading follows the classic "C" rules whatever the user's locale; one stream per thread is
// reset for each text instead of building a new one.
std::wistringstream& ClassicWideReader(const std::wstring& text) {
    thread_local std::wistringstream stream;
    thread_local bool imbued = false;
    if (!imbued) {
        // A new stream takes the global locale, which may have another decimal point or digit
        // grouping; imbuing once is enough because refilling the stream keeps its locale.
        stream.imbue(std::locale::classic());
        imbued = true;
    }
    // The stream copies the text, so a caller may pass a temporary.
    stream.str(text);
    // str() leaves the state flags alone. Without this call the end-of-file or failure left by the
    // previous text would make the next extraction fail at once.
    stream.clear();
    return stream;
}

std::istringstream& ClassicNarrowReader(const std::string& text) {
    thread_local std::istringstream stream;
    thread_local bool imbued = false;
    if (!imbued) {
        stream.imbue(std::locale::classic());
        imbued = true;
    }
    stream.str(text);
    stream.clear();
    return stream;
}

// Reads into 64 bits first, so a number such as 3000000000 extracts cleanly and is then rejected
// by the range check instead of wrapping. A number too long even for 64 bits fails in the stream.
// The place, when given, gets 0 on either failure.
template <class Stream> bool ReadInt32(Stream& stream, int32_t* value) {
    long long read = 0;
    const bool isInteger = static_cast<bool>(stream >> read) && read >= std::numeric_limits<int32_t>::min() &&
                           read <= std::numeric_limits<int32_t>::max();
    if (value)
        *value = isInteger ? static_cast<int32_t>(read) : 0;
    return isInteger;
}

// Whatever follows the number is ignored. A failed extraction may still store something in the
// variable (0, or the largest double on overflow), so the stream's state decides, and "1e999"
// gives NaN.
template <class Stream> double ReadLeadingDouble(Stream& stream) {
    double read = 0;
    return (stream >> read) ? read : kNaN;
}

// The step through unsigned char stops a character above 0x7F from being sign-extended where char
// is signed: byte 0xB7 becomes 0x00B7, not a huge or negative wide value.
wchar_t WidenDecimalPoint(char point) {
    return static_cast<wchar_t>(static_cast<unsigned char>(point));
}

template <class Integer> std::string IntegerText(Integer value) {
    // The longest 32-bit value, "-2147483648", takes 11 characters, so the conversion cannot run
    // out of room and its error code needs no test. A wider integer type would need a larger
    // buffer.
    char buffer[16];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

// Copies byte by byte without decoding, which is right for ASCII only; other text must go through
// UTF8ToWideString.
std::wstring Widen(const std::string& ascii) {
    return std::wstring(ascii.begin(), ascii.end());
}

constexpr wchar_t kReplacementCharacter = 0xFFFD;

} // namespace

// ---- Integers

namespace {

// Space and the codes 9 to 13 are the white space of the classic locale, so the fast path skips
// the same characters as the stream.
bool IsClassicBlank(wchar_t c) {
    return c == L' ' || (c >= L'\t' && c <= L'\r');
}

} // namespace

bool ReadPlainDigits(const wchar_t*& at, const wchar_t* end, int32_t& value) {
    const wchar_t* p = at;
    while (p != end && IsClassicBlank(*p))
        ++p;
    const wchar_t* first = p;
    int32_t read = 0;
    // Nine digits give at most 999999999, which fits in 32 signed bits, so the sum needs no
    // overflow test. With "1234567890" the loop stops before the last digit, and the test below
    // hands the text over to the stream.
    while (p != end && *p >= L'0' && *p <= L'9' && p - first < 9) {
        read = read * 10 + static_cast<int32_t>(*p - L'0');
        ++p;
    }
    // A tenth digit, a sign or any other character after the digits is the stream's to read.
    if (p == first || (p != end && !IsClassicBlank(*p)))
        return false;
    // Both outputs are written only on success. After "12 34" the value is 12 and the position is
    // on the blank, so a caller can go on to read the next number.
    value = read;
    at = p;
    return true;
}

bool IsIntegerString(const std::wstring& text, int32_t* value) {
    // Most texts are a few plain digits, perhaps between blanks: up to nine of them always fit, and
    // read without the stream.
    const wchar_t* at = text.data();
    int32_t read = 0;
    if (ReadPlainDigits(at, text.data() + text.size(), read)) {
        if (value)
            *value = read;
        return true;
    }
    // Signs, ten or more digits and digits followed by other characters end up here, as do empty
    // texts. "-5" reads as -5, and "12;" reads as 12 because the stream stops at the semicolon.
    return ReadInt32(ClassicWideReader(text), value);
}

int32_t StringToInt(const std::wstring& text) {
    int32_t value = 0;
    return IsIntegerString(text, &value) ? value : 0;
}

bool IsNarrowIntegerString(const std::string& text, int32_t* value) {
    return ReadInt32(ClassicNarrowReader(text), value);
}

int32_t NarrowStringToInt(const std::string& text) {
    int32_t value = 0;
    return IsNarrowIntegerString(text, &value) ? value : 0;
}

int HexStringToInt(const std::wstring& text) {
    // Summing digit x 16^place keeps, modulo 2^32, only the last eight digits: accumulate that way so
    // that long texts cannot overflow.
    uint32_t value = 0;
    // Unsigned arithmetic drops high digits by wrapping: "1FFFFFFFF" leaves 0xFFFFFFFF, returned
    // as -1. A character that is no hexadecimal digit still shifts the value, so "1G" gives 16.
    for (wchar_t c : text) {
        uint32_t digit = 0;
        if (c >= L'0' && c <= L'9')
            digit = static_cast<uint32_t>(c - L'0');
        else if (c >= L'a' && c <= L'f')
            digit = static_cast<uint32_t>(c - L'a' + 10);
        else if (c >= L'A' && c <= L'F')
            digit = static_cast<uint32_t>(c - L'A' + 10);
        value = value * 16u + digit;
    }
    return static_cast<int>(value);
}

// ---- Doubles

namespace {

// The whole text as one number, without the range limit; false (the value as far as it read) when
// more follows it.
bool ReadWholeDouble(const std::wstring& text, double& result) {
    // When nothing reads, the result stays NaN and the function still returns true, since no text
    // follows a number. Callers must therefore also check that the result is finite.
    result = kNaN;
    std::wistringstream& stream = ClassicWideReader(text);
    double read = 0;
    if (stream >> read) {
        result = read;
        wchar_t next = 0;
        // Extracting a character skips white space first, so "12 " counts as whole, while "12 34"
        // returns false with 12 stored.
        if (stream >> next)
            return false;
    }
    return true;
}

} // namespace

bool ParseDouble(const std::wstring& text, double* value) {
    double result = kNaN;
    if (!ReadWholeDouble(text, result)) {
        if (value)
            *value = result;
        return false;
    }
    // Rejects empty and unreadable texts, which arrive here as NaN. Only finite values are
    // limited: "1e150" is stored as 1e99 and still returns true, but "1e999" fails to read and
    // returns false.
    const bool finite = std::isfinite(result);
    if (finite)
        result = ClampToValidRange(result);
    if (value)
        *value = result;
    return finite;
}

wchar_t GetReadingDecimalPoint() {
    // The preferences are checked first because the decimal point is asked for only once they
    // exist.
    return AppPrefsExist() ? WidenDecimalPoint(GetAppDecimalPoint()) : L'.';
}

namespace {

bool ParseDoubleWithPoint(const std::wstring& text, wchar_t point, double* value) {
    if (point == L'.')
        return ParseDouble(text, value);
    // Each occurrence of the point is replaced, so with ',' as the point "1,5" reads as 1.5, while
    // "1,2,3" becomes "1.2.3" and is not one number. A '.' already in the text still works as a
    // decimal point.
    return ParseDouble(ReplaceAllInString(text, std::wstring(1, point), L"."), value);
}

} // namespace

bool StringToDoubleWithDecimalPoint(const std::wstring& text, double* value) {
    return ParseDoubleWithPoint(text, GetReadingDecimalPoint(), value);
}

bool ReadNumberBeforeRange(const std::wstring& text, double& value) {
    value = kNaN;
    const wchar_t point = GetReadingDecimalPoint();
    std::wistringstream& stream =
        ClassicWideReader(point == L'.' ? text : ReplaceAllInString(text, std::wstring(1, point), L"."));
    double read = 0;
    stream >> read;
    if (stream.fail()) {
        // A number whose magnitude no double holds reads as the largest one, with failbit; anything
        // else that fails is no number.
        constexpr double kLargest = std::numeric_limits<double>::max();
        if (read != kLargest && read != -kLargest)
            return false;
        // The failure flag must go before the check for trailing text; otherwise that extraction
        // would fail regardless and "1e999 x" would pass as one number.
        stream.clear();
        read = read > 0 ? std::numeric_limits<double>::infinity() : -std::numeric_limits<double>::infinity();
    }
    wchar_t next = 0;
    if (stream >> next)
        return false;
    // A number too near zero for a double reads as zero: it keeps a tiny magnitude and its sign, so
    // that it is not taken for a typed zero.
    if (read == 0) {
        // Only the part before the exponent tells whether the number is really zero. "1e-400" has
        // a 1 there and becomes the smallest positive double, while "0e5" stays zero because its
        // only non-zero digit is in the exponent. The minus sign is sought in the same part, so
        // the one in "1e-400" does not make the result negative.
        const size_t exponent = std::min(text.find_first_of(L"eE"), text.size());
        if (text.find_first_of(L"123456789") < exponent)
            read = std::copysign(std::numeric_limits<double>::denorm_min(),
                                 text.find(L'-') < exponent ? -1.0 : 1.0);
    }
    value = read;
    return true;
}

bool IsBeyondValidRange(const std::wstring& text) {
    const wchar_t point = GetReadingDecimalPoint();
    double read = kNaN;
    // Uses the unlimited read, since after ParseDouble a clamped "1e150" could not be told from a
    // typed "1e99". A text such as "1e999" leaves NaN and gives false.
    const bool whole =
        ReadWholeDouble(point == L'.' ? text : ReplaceAllInString(text, std::wstring(1, point), L"."), read);
    return whole && std::isfinite(read) && std::fabs(read) > kHugeValue;
}

double StringToDoubleWithPoint(const std::wstring& text, wchar_t point) {
    double value = kNaN;
    ParseDoubleWithPoint(text, point, &value);
    return value;
}

// NaN passes through because each comparison with it is false. An infinity becomes the limit of
// its sign, and 3e-120 is raised to 1.1e-99, so a non-zero value never turns into zero here.
double ClampToValidRange(double x) {
    if (x > kHugeValue)
        return kHugeValue;
    if (x < -kHugeValue)
        return -kHugeValue;
    if (x != 0 && std::fabs(x) < kTinyValue)
        return x < 0 ? -kTinyValue : kTinyValue;
    return x;
}

// Ignores whether the whole text was used: "12 34" gives 12 here but NaN from TypedTextToDouble.
double StringToDouble(const std::wstring& text) {
    double value = kNaN;
    StringToDoubleWithDecimalPoint(text, &value);
    return value;
}

double TypedTextToDouble(const std::wstring& text) {
    double value = kNaN;
    return StringToDoubleWithDecimalPoint(text, &value) ? value : kNaN;
}

double NarrowStringToDouble(const std::string& text) {
    return ReadLeadingDouble(ClassicNarrowReader(text));
}

double ClassicStrtod(const std::string& text) {
    // Created on the first call, kept for the life of the process and shared by all threads;
    // initialising a function-local static is thread-safe.
    static const locale_t classic = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
    return strtod_l(text.c_str(), nullptr, classic);
}

double WideCStringToDouble(const wchar_t* text) {
    if (!text)
        return kNaN;
    return ReadLeadingDouble(ClassicWideReader(text));
}

// ---- Numbers to text

std::wstring LongToString(int32_t value) {
    return Widen(IntegerText(value));
}
std::wstring UnsignedLongToString(uint32_t value) {
    return Widen(IntegerText(value));
}
std::string LongToNarrowString(int32_t value) {
    return IntegerText(value);
}
std::string UnsignedLongToNarrowString(uint32_t value) {
    return IntegerText(value);
}

// Bits above the printed digits are dropped silently: 0x1A2F gives "1a2f", or "2f" in the short
// form.
std::wstring FormatHexDigits(unsigned value, bool shortForm) {
    std::wstring text;
    if (!shortForm) {
        text += HexDigitCharacter((value >> 12) & 0xF);
        text += HexDigitCharacter((value >> 8) & 0xF);
    }
    text += HexDigitCharacter((value >> 4) & 0xF);
    text += HexDigitCharacter(value & 0xF);
    return text;
}

// Each nibble is judged by itself, so 0x3F gives "3" followed by the question-mark text.
std::wstring BCDByteToString(uint8_t byte) {
    std::wstring text;
    const unsigned high = byte >> 4;
    const unsigned low = byte & 0xF;
    if (high <= 9)
        text += static_cast<wchar_t>(L'0' + high);
    else
        text += GetStringByKey(L"IDSX_QUESTIONMARK");
    if (low <= 9)
        text += static_cast<wchar_t>(L'0' + low);
    else
        text += GetStringByKey(L"IDSX_QUESTIONMARK");
    return text;
}

// ---- UTF-8

std::string WideToUTF8String(const std::wstring& text) {
    // The first pass only counts bytes, so that the result is allocated once. Its size classes
    // must match those of the writing loop below, or that loop would write past the end or leave
    // zero bytes behind.
    size_t bytes = 0;
    for (wchar_t c : text) {
        const uint32_t u = static_cast<uint32_t>(c);
        if (u < 0x80)
            bytes += 1;
        else if (u < 0x800)
            bytes += 2;
        else if (u < 0x10000 || u > 0x10FFFF)
            bytes += 3; // a surrogate or a value past U+10FFFF is written as U+FFFD
        else
            bytes += 4;
    }
    std::string result(bytes, '\0');
    char* out = &result[0];
    const wchar_t* in = text.data();
    const wchar_t* const end = in + text.size();
    while (in < end) {
        // Runs of ASCII, four characters at a time.
        while (end - in >= 4 && static_cast<uint32_t>(in[0] | in[1] | in[2] | in[3]) < 0x80) {
            out[0] = static_cast<char>(in[0]);
            out[1] = static_cast<char>(in[1]);
            out[2] = static_cast<char>(in[2]);
            out[3] = static_cast<char>(in[3]);
            in += 4;
            out += 4;
        }
        if (in == end)
            break;
        uint32_t u = static_cast<uint32_t>(*in++);
        // Surrogates are replaced before the length is chosen; they and U+FFFD both take three
        // bytes, which agrees with the count above.
        if ((u >= 0xD800 && u <= 0xDFFF) || u > 0x10FFFF)
            u = 0xFFFD;
        if (u < 0x80) {
            *out++ = static_cast<char>(u);
        } else if (u < 0x800) {
            *out++ = static_cast<char>(0xC0 | (u >> 6));
            *out++ = static_cast<char>(0x80 | (u & 0x3F));
        } else if (u < 0x10000) {
            *out++ = static_cast<char>(0xE0 | (u >> 12));
            *out++ = static_cast<char>(0x80 | ((u >> 6) & 0x3F));
            *out++ = static_cast<char>(0x80 | (u & 0x3F));
        } else {
            *out++ = static_cast<char>(0xF0 | (u >> 18));
            *out++ = static_cast<char>(0x80 | ((u >> 12) & 0x3F));
            *out++ = static_cast<char>(0x80 | ((u >> 6) & 0x3F));
            *out++ = static_cast<char>(0x80 | (u & 0x3F));
        }
    }
    return result;
}

void WideToUTF8Buffer(const std::wstring& text, char* buffer, size_t size, bool terminate) {
    if (!buffer || size == 0)
        return;
    const std::string utf8 = WideToUTF8String(text);
    // strncpy fills the rest of the buffer with zeros, so no old bytes remain. A text that needs
    // size bytes or more leaves no terminator unless terminate is set, which gives up the last
    // byte for it.
    std::strncpy(buffer, utf8.c_str(), size);
    if (terminate)
        buffer[size - 1] = '\0';
}

std::wstring UTF8ToWideString(const std::string& text) {
    const auto* in = reinterpret_cast<const unsigned char*>(text.data());
    // Finding the zero byte first gives the loops below a single end to test against.
    const void* zero = std::memchr(in, 0, text.size());
    const auto* const end = zero ? static_cast<const unsigned char*>(zero) : in + text.size();
    if (in == end)
        return std::wstring();

    // Every byte yields at most one character.
    std::wstring result(static_cast<size_t>(end - in), L'\0');
    wchar_t* const first = &result[0];
    wchar_t* out = first;
    while (in < end) {
        // Runs of ASCII, eight bytes at a time.
        while (end - in >= 8) {
            uint64_t chunk;
            // Copying the bytes avoids an unaligned read. The mask tests the top bit of all eight
            // at once; if one is set, the block is left to the code below, which handles one
            // character and then tries the fast path again.
            std::memcpy(&chunk, in, 8);
            if (chunk & 0x8080808080808080ull)
                break;
            for (int i = 0; i < 8; ++i)
                out[i] = static_cast<wchar_t>(in[i]);
            in += 8;
            out += 8;
        }
        if (in == end)
            break;
        const unsigned lead = *in++;
        if (lead < 0x80) {
            *out++ = static_cast<wchar_t>(lead);
            continue;
        }
        // Well-formed sequences only: no overlong forms, no surrogates, nothing above U+10FFFF. The
        // bytes of a sequence broken off early (by a wrong byte or the end) give one U+FFFD, and the
        // wrong byte starts afresh.
        int continuation;
        uint32_t code;
        // Narrowing this range is enough to reject the bad forms: after E0 a byte below A0 would
        // be overlong, and after ED a byte above 9F would be a surrogate.
        unsigned low = 0x80, high = 0xBF; // the range of the first continuation byte
        if (lead >= 0xC2 && lead <= 0xDF) {
            continuation = 1;
            code = lead & 0x1F;
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            continuation = 2;
            code = lead & 0x0F;
            if (lead == 0xE0)
                low = 0xA0;
            else if (lead == 0xED)
                high = 0x9F;
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            continuation = 3;
            code = lead & 0x07;
            if (lead == 0xF0)
                low = 0x90;
            else if (lead == 0xF4)
                high = 0x8F;
        } else {
            *out++ = kReplacementCharacter;
            continue;
        }
        bool complete = true;
        for (int i = 0; i < continuation; ++i) {
            // The offending byte is not consumed. E2 82 41 therefore gives one U+FFFD and then
            // "A".
            if (in == end || *in < low || *in > high) {
                complete = false;
                break;
            }
            code = (code << 6) | (*in++ & 0x3Fu);
            // Only the first continuation byte has a special range; the later ones may be anything
            // from 80 to BF.
            low = 0x80;
            high = 0xBF;
        }
        *out++ = complete ? static_cast<wchar_t>(code) : kReplacementCharacter;
    }
    result.resize(static_cast<size_t>(out - first));
    return result;
}

std::wstring FixedCharFieldToString(const char* bytes, size_t length) {
    if (!bytes)
        return std::wstring();
    // The search stops at length, so a field filled to its last byte, without a terminator, is
    // read whole and no further.
    const void* zero = std::memchr(bytes, 0, length);
    const size_t used = zero ? static_cast<size_t>(static_cast<const char*>(zero) - bytes) : length;
    return UTF8ToWideString(std::string(bytes, used));
}

// ---- Replacing, characters and case

std::wstring ReplaceAllInString(const std::wstring& text, const std::wstring& find,
                                const std::wstring& replacement, const std::wstring& charactersBefore,
                                const std::wstring& charactersAfter) {
    // An empty search text would match at the same place for ever, so it must be turned away
    // before the loop.
    if (text.empty() || find.empty())
        return text;
    // Built in one pass. The text as changed so far is `result` followed by the rest of `text` from
    // `copied`, so the character before an occurrence is the last one of `result`, which may come
    // from an earlier replacement.
    std::wstring result;
    size_t copied = 0;
    size_t at = text.find(find);
    if (at == std::wstring::npos)
        return text;
    while (at != std::wstring::npos) {
        result.append(text, copied, at - copied);
        // Text up to the occurrence is already in the result. If the neighbours do not qualify,
        // copied stays at its start and the next append carries it over unchanged.
        copied = at;
        const size_t after = at + find.size();
        // An empty result counts as the start of the text, even after a replacement by nothing:
        // removing "ab" from "abab" removes both, whatever charactersBefore holds.
        const bool beforeHolds = result.empty() || charactersBefore.empty() ||
                                 charactersBefore.find(result.back()) != std::wstring::npos;
        const bool afterHolds = after == text.size() || charactersAfter.empty() ||
                                charactersAfter.find(text[after]) != std::wstring::npos;
        if (beforeHolds && afterHolds) {
            result += replacement;
            copied = after;
        }
        at = text.find(find, after);
    }
    result.append(text, copied, std::wstring::npos);
    return result;
}

std::wstring ReplaceAllInStringChecked(const std::wstring& text, const std::wstring& find,
                                       const std::wstring& replacement, const std::wstring& charactersBefore,
                                       const std::wstring& charactersAfter) {
    return ReplaceAllInString(text, find, replacement, charactersBefore, charactersAfter);
}

std::string ReplaceAllNarrow(const std::string& text, const std::string& find,
                             const std::string& replacement) {
    if (text.empty() || find.empty())
        return text;
    std::string result;
    size_t copied = 0;
    // The search resumes behind the replaced piece, so matches do not overlap: "aaa" with "aa"
    // replaced by "b" gives "ba".
    for (size_t at = text.find(find); at != std::string::npos; at = text.find(find, copied)) {
        result.append(text, copied, at - copied);
        result += replacement;
        copied = at + find.size();
    }
    result.append(text, copied, std::string::npos);
    return result;
}

std::wstring CharToString(wchar_t character) {
    return std::wstring(1, character);
}

std::wstring ConvertToUppercase(const std::wstring& text) {
    Assert(AppPrefsExist(), __FILE__, __func__, __LINE__);
    std::wstring result = text;
    if (!result.empty()) {
        // The named local keeps the locale alive while its facet is in use. The facet maps one
        // character to one character, so the length stays the same.
        const std::locale locale = GetAppLocale();
        std::use_facet<std::ctype<wchar_t>>(locale).toupper(&result[0], &result[0] + result.size());
    }
    return result;
}

bool EqualsIgnoringCase(const std::wstring& a, const std::wstring& b) {
    return ConvertToUppercase(a) == ConvertToUppercase(b);
}

wchar_t HexDigitCharacter(unsigned digit) {
    if (digit >= 1 && digit <= 9)
        return static_cast<wchar_t>(L'0' + digit);
    // Zero is left to the last return, which it shares with values above 15.
    if (digit >= 10 && digit <= 15)
        return static_cast<wchar_t>(L'a' + (digit - 10));
    return L'0';
}

bool IsAllDigits(const std::wstring& text) {
    if (text.empty())
        return false;
    for (wchar_t c : text)
        if (c < L'0' || c > L'9')
            return false;
    return true;
}
