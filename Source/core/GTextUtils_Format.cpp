#include "core/GTextUtils_Format.h"

#include "core/GAppContext.h"
#include "core/GTextUtils_Convert.h"
#include "core/GTextUtils_Resources.h"

#include <algorithm>
#include <charconv>
#include <climits>
#include <cmath>
#include <locale>
#include <sstream>
#include <system_error>
#include <vector>

namespace {

enum class Notation { Fixed, Scientific, General };

// The user's number punctuation as last seen on this thread. Without digit grouping a number's text
// is the "C" text with the decimal point exchanged, which is written here directly; with grouping a
// stream imbued with the locale does the work.
struct SNumberPunctuation {
    std::locale locale = std::locale::classic();
    bool grouped = false;
    wchar_t decimalPoint = L'.';
};

const SNumberPunctuation& CurrentPunctuation() {
    thread_local SNumberPunctuation punctuation;
    const std::locale locale = GetAppLocale();
    if (!(locale == punctuation.locale)) {
        const auto& numpunct = std::use_facet<std::numpunct<wchar_t>>(locale);
        const std::string grouping = numpunct.grouping();
        punctuation.grouped = !grouping.empty() && grouping[0] > 0 && grouping[0] != CHAR_MAX;
        punctuation.decimalPoint = numpunct.decimal_point();
        punctuation.locale = locale;
    }
    return punctuation;
}

std::wstring StreamText(const std::locale& locale, double x, Notation notation, int precision) {
    thread_local std::wostringstream stream;
    thread_local std::locale imbued = std::locale::classic();
    if (!(imbued == locale)) {
        stream.imbue(locale);
        imbued = locale;
    }
    stream.str(std::wstring());
    stream.clear();
    std::ios_base::fmtflags flags = std::ios_base::uppercase;
    if (notation == Notation::Fixed)
        flags |= std::ios_base::fixed;
    else if (notation == Notation::Scientific)
        flags |= std::ios_base::scientific;
    stream.flags(flags);
    stream.precision(precision);
    stream << x;
    return stream.str();
}

// x as the C conversions %.*f, %.*E and %.*G write it, in the user's number punctuation.
std::wstring NumberText(double x, Notation notation, int precision) {
    const SNumberPunctuation& punctuation = CurrentPunctuation();
    if (punctuation.grouped)
        return StreamText(punctuation.locale, x, notation, precision);

    const std::chars_format format = notation == Notation::Fixed        ? std::chars_format::fixed
                                     : notation == Notation::Scientific ? std::chars_format::scientific
                                                                        : std::chars_format::general;
    char small[128];
    std::vector<char> large;
    char* first = small;
    std::to_chars_result written = std::to_chars(small, small + sizeof small, x, format, precision);
    if (written.ec != std::errc()) {
        // Long fixed texts: the integer digits of the largest double and the places.
        large.resize(static_cast<size_t>(precision) + 400);
        first = large.data();
        written = std::to_chars(first, first + large.size(), x, format, precision);
        if (written.ec != std::errc())
            return std::wstring();
    }
    std::wstring text(static_cast<size_t>(written.ptr - first), L'\0');
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = first[i];
        if (c == '.')
            text[i] = punctuation.decimalPoint;
        else if (c >= 'a' && c <= 'z')
            text[i] = static_cast<wchar_t>(c - 'a' + 'A');
        else
            text[i] = static_cast<wchar_t>(c);
    }
    return text;
}

// The fewest significant digits from 12 to 17 whose %.*G text reads back as x (finite). The shortest
// text that reads back (one conversion) has d digits; fewer than d never read back, and from d on the
// correctly rounded digits lie at least as close to x as the shortest text, so they read back too
// wherever the doubles on both sides of x are equally far from it. Only a power of two, whose lower
// neighbour is half as far, is tried digit count by digit count.
int FullPrecisionOf(double x) {
    char text[64];
    const std::to_chars_result shortest =
        std::to_chars(text, text + sizeof text, x, std::chars_format::scientific);
    int digits = 0;
    for (const char* c = text; c < shortest.ptr && *c != 'e'; ++c)
        digits += *c >= '0' && *c <= '9';
    int precision = std::max(12, std::min(digits, 17));
    int exponent = 0;
    if (std::frexp(std::fabs(x), &exponent) != 0.5)
        return precision;
    for (; precision < 17; ++precision) {
        const std::to_chars_result written =
            std::to_chars(text, text + sizeof text, x, std::chars_format::general, precision);
        double back = 0.0;
        std::from_chars(text, written.ptr, back);
        if (back == x)
            break;
    }
    return precision;
}

wchar_t AppDecimalPoint() {
    return static_cast<wchar_t>(static_cast<unsigned char>(GetAppDecimalPoint()));
}

std::wstring FixedWithFallback(double x, int places) {
    std::wstring fixed = NumberText(x, Notation::Fixed, places);
    // A value that shows as zero never shows a sign.
    if (x > -1 && x <= 0 && fixed.find_first_of(L"123456789") == std::wstring::npos) {
        const size_t minus = fixed.find(L'-');
        if (minus != std::wstring::npos)
            fixed.erase(minus, 1);
    }
    if (fixed.size() <= 9)
        return fixed;
    // Long texts: scientific, or one significant digit when no places are asked for.
    std::wstring alternative =
        places > 0 ? NumberText(x, Notation::Scientific, places) : NumberText(x, Notation::General, 0);
    return fixed.size() > alternative.size() || fixed.empty() ? alternative : fixed;
}

} // namespace

std::wstring FormatNumber(double value, int precision, int kind, bool periodDecimalPoint) {
    std::wstring result;
    if (!std::isfinite(value)) {
        result = GetStringByKey(L"IDSX_NOT_A_NUMBER");
    } else {
        if (precision < 0)
            kind = 0;
        else if (kind == 3)
            kind = precision <= 7 ? 1 : 0;
        switch (kind) {
        case 0:
            result = NumberText(value, Notation::General, 12);
            break;
        case 1:
            result = FixedWithFallback(value, precision);
            break;
        case 2:
            result = FormatSignificantFigures(value, static_cast<unsigned>(precision));
            break;
        case 4:
            result = NumberText(value, Notation::Scientific, precision);
            break;
        default:
            return std::wstring();
        }
    }
    if (periodDecimalPoint) {
        const wchar_t point = AppDecimalPoint();
        if (point != L'.')
            result = ReplaceAllInString(result, std::wstring(1, point), L".");
    }
    return result;
}

std::wstring FormatNumberFullPrecision(double value) {
    if (!std::isfinite(value))
        return FormatNumber(value, 0, 0);
    return NumberText(value, Notation::General, FullPrecisionOf(value));
}

std::wstring FormatSignificantFigures(double value, unsigned count) {
    const int precision = count > static_cast<unsigned>(INT_MAX) ? INT_MAX : static_cast<int>(count);
    std::wstring text = NumberText(value, Notation::General, precision);
    // The general notation drops trailing zeros: put them back up to count digits.
    const size_t exponent = std::min(text.find(L'E'), text.size());
    const size_t firstDigit = text.find_first_of(L"123456789");
    if (firstDigit == std::wstring::npos || firstDigit > exponent)
        return text;
    const wchar_t point = AppDecimalPoint();
    size_t shown = 0;
    for (size_t i = firstDigit; i < exponent; ++i)
        if (text[i] != L'-' && text[i] != point)
            ++shown;
    if (shown < count) {
        std::wstring zeros;
        if (text.find(point) == std::wstring::npos)
            zeros += point;
        zeros.append(count - shown, L'0');
        text.insert(exponent, zeros);
    }
    return text;
}

std::wstring FormatRoundedNumber(double value, int places) {
    const double scale = std::pow(10.0, places);
    return FormatNumber(std::floor(value * scale + 0.5) / scale, 3, 0, false);
}

std::wstring FormatNumberWithPrecision(double value, int precision, bool decimalPlaces) {
    return FormatNumber(value, precision, decimalPlaces ? 1 : 2, false);
}

std::wstring TrimTrailingZeros(const std::wstring& text) {
    const wchar_t point = AppDecimalPoint();
    if (text.find(point) == std::wstring::npos || text.find_first_of(L"Ee") != std::wstring::npos)
        return text;
    std::wstring result = text;
    while (!result.empty() && result.back() == L'0')
        result.pop_back();
    if (!result.empty() && result.back() == point)
        result.pop_back();
    return result;
}

std::wstring WithoutDigitGroups(const std::wstring& text) {
    const std::locale locale = GetAppLocale();
    const auto& numpunct = std::use_facet<std::numpunct<wchar_t>>(locale);
    const std::string grouping = numpunct.grouping();
    if (grouping.empty() || grouping[0] <= 0 || grouping[0] == CHAR_MAX)
        return text;
    const wchar_t separator = numpunct.thousands_sep();
    const wchar_t point = numpunct.decimal_point();
    // The integer part: an optional sign, then digits whose groups lie between separators; the rest
    // (a fraction, an exponent) holds no separator.
    size_t at = text.size() > 0 && (text[0] == L'-' || text[0] == L'+') ? 1 : 0;
    const size_t start = at;
    std::wstring result = text.substr(0, at);
    // Every group after a separator holds the locale's group size exactly, the first one up to it.
    const auto size = static_cast<size_t>(grouping[0]);
    bool grouped = false;
    size_t run = 0;
    for (; at < text.size(); ++at) {
        const wchar_t c = text[at];
        if (c >= L'0' && c <= L'9') {
            result += c;
            ++run;
        } else if (c == separator && run > 0 && (grouped ? run == size : run <= size)) {
            grouped = true;
            run = 0;
        } else {
            break;
        }
    }
    if (!grouped || at == start || run != size)
        return text;
    const std::wstring rest = text.substr(at);
    for (size_t i = 0; i < rest.size(); ++i) {
        const wchar_t c = rest[i];
        const bool exponent = (c == L'E' || c == L'e') && i > 0;
        if (!(c >= L'0' && c <= L'9') && c != point && !exponent && !(i > 0 && (c == L'-' || c == L'+')))
            return text;
    }
    return result + rest;
}
