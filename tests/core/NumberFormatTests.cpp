/*
 * Checks how numbers become text, and how such text is trimmed or freed of digit groups, against
 * tables of expected strings and against two independent writers: a wide string stream and
 * snprintf with strtod. The formatting functions take their punctuation from the application
 * locale, which is global. StCommaLocale replaces it for a block and then sets the classic one,
 * which the other tests count on.
 */
#include "core/GAppContext.h"
#include "core/GTextUtils_Convert.h"
#include "core/GTextUtils_Format.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <locale>
#include <random>
#include <sstream>
#include <string>
#include <vector>

namespace {

// Needed for char and wchar_t, as a locale keeps a separate facet for each. The grouping string
// holds sizes as character values, not digits: \3 is the value 3, and the last size repeats, so
// 1234567 becomes 1 234 567.
template <class Char> struct CommaNumpunct : std::numpunct<Char> {
    explicit CommaNumpunct(bool grouped) : fGrouped(grouped) {}
    Char do_decimal_point() const override { return ','; }
    Char do_thousands_sep() const override { return ' '; }
    std::string do_grouping() const override { return fGrouped ? "\3" : ""; }
    bool fGrouped;
};

// The user's locale with ',' as decimal point (and blanks between thousands when grouped) for the
// length of a test.
class StCommaLocale {
public:
    // The second locale is built on the first and so carries both facets. The locales own the
    // facets and delete them with the last reference.
    explicit StCommaLocale(bool grouped = false) {
        std::locale comma(std::locale::classic(), new CommaNumpunct<char>(grouped));
        SetAppLocale(std::locale(comma, new CommaNumpunct<wchar_t>(grouped)));
    }
    // Sets the classic locale rather than the one found at the start, so two of these objects must
    // not overlap.
    ~StCommaLocale() { SetAppLocale(std::locale::classic()); }
};

// kind is 0 for general, 1 for fixed places, 2 for significant figures, 3 for automatic and 4 for
// scientific. precision counts decimal places for kinds 1 and 4 and figures for kind 2.
struct FormatCase {
    double value;
    int precision;
    int kind;
    const wchar_t* expected;
};

void ExpectFormats(const FormatCase* begin, const FormatCase* end, bool period) {
    for (const FormatCase* c = begin; c != end; ++c)
        EXPECT_EQ(c->expected, FormatNumber(c->value, c->precision, c->kind, period))
            << c->value << " precision " << c->precision << " kind " << c->kind;
}

} // namespace

TEST(NumberFormatTest, KindsInTheClassicLocale) {
    // With kind 1, 1e9 at 2 places would take 13 characters as fixed text and takes 8 as 1.00E+09.
    // The sign goes only when the rounded text is zero: -0.004 gives 0.00, but -0.006 gives -0.01.
    // With kind 3, a precision of 7 is followed, while 8 gives the 12 figures of the general kind.
    const FormatCase cases[] = {
        // fixed places, no sign on a zero, scientific when shorter than a long fixed text
        {-0.004, 2, 1, L"0.00"},
        {-0.006, 2, 1, L"-0.01"},
        {0.0, 2, 1, L"0.00"},
        {-0.0, 2, 1, L"0.00"},
        {-0.0004, 0, 1, L"0"},
        {3.7, 0, 1, L"4"},
        {1e9, 2, 1, L"1.00E+09"},
        {999.5, 5, 1, L"999.50000"},
        {12.5, 7, 1, L"12.5000000"},
        {12345.0, 5, 1, L"12345.00000"}, // as long as 1.23450E+04: fixed stays
        {2e10, 0, 1, L"2E+10"},
        {-1.5, 2, 1, L"-1.50"},
        {-123456789.0, 0, 1, L"-1E+08"},
        {1e99, 3, 1, L"1.000E+99"},
        // automatic
        {1.0 / 3, 7, 3, L"0.3333333"},
        {1.0 / 3, 8, 3, L"0.333333333333"},
        {2.0, 0, 3, L"2"},
        // general
        {0.1, 0, 0, L"0.1"},
        {0.00001, 5, 0, L"1E-05"},
        {2.0 / 3, 0, 0, L"0.666666666667"},
        {1e15, 0, 0, L"1E+15"},
        {-0.0, 0, 0, L"-0"},
        {123456789012.0, 0, 0, L"123456789012"},
        // scientific; a negative precision means general
        {123.456, 3, 4, L"1.235E+02"},
        {0.0, 0, 4, L"0E+00"},
        {1.0 / 3, -1, 4, L"0.333333333333"},
        {1.0 / 3, -1, 1, L"0.333333333333"},
        // significant figures
        {0.0, 3, 2, L"0"},
        {-0.5, 3, 2, L"-0.500"},
        // unknown kinds
        {1.0, 2, 5, L""},
        {1.0, 2, -1, L""},
    };
    ExpectFormats(std::begin(cases), std::end(cases), false);
    // The classic decimal point is a period already, so the flag must change nothing.
    ExpectFormats(std::begin(cases), std::end(cases), true);
}

// The test for NaN and the infinities has to come before the choice of kind: 7 is unknown and
// would give an empty text for a finite number.
TEST(NumberFormatTest, NotANumberGivesTheResourceText) {
    for (double value : {std::nan(""), HUGE_VAL, -HUGE_VAL})
        for (int kind : {0, 1, 2, 3, 4, 7})
            EXPECT_EQ(L"NaN", FormatNumber(value, 2, kind, kind % 2 == 0)) << value << " kind " << kind;
}

TEST(NumberFormatTest, UserPunctuationAndThePeriodFlag) {
    {
        StCommaLocale comma;
        const FormatCase cases[] = {
            {3.14159, 2, 1, L"3,14"},
            {1e9, 2, 1, L"1,00E+09"},
            {0.5, 0, 0, L"0,5"},
            {1.5, 3, 2, L"1,50"},
            {100.0, 5, 2, L"100,00"},
            {2.5e6, 3, 2, L"2,50E+06"},
            {1234567.5, 0, 0, L"1234567,5"},
        };
        ExpectFormats(std::begin(cases), std::end(cases), false);
        // The flag overrides the locale's comma.
        EXPECT_EQ(L"3.14", FormatNumber(3.14159, 2, 1, true));
        EXPECT_EQ(L"2.50E+06", FormatNumber(2.5e6, 3, 2, true));
        EXPECT_EQ(L"1,5", TrimTrailingZeros(L"1,500"));
        EXPECT_EQ(L"100", TrimTrailingZeros(L"100,00"));
        EXPECT_EQ(L"1.500", TrimTrailingZeros(L"1.500")); // '.' is no decimal point here
    }
    {
        // The flag replaces only the decimal point; the blanks between thousands stay. Scientific
        // text has one digit before the point and so nothing to group.
        StCommaLocale grouped(true);
        EXPECT_EQ(L"1 234 567,5", FormatNumber(1234567.5, 0, 0, false));
        EXPECT_EQ(L"1 234 567.5", FormatNumber(1234567.5, 0, 0, true));
        EXPECT_EQ(L"-1 000,00", FormatNumber(-1000.0, 2, 1, false));
        EXPECT_EQ(L"1,23E+04", FormatNumber(12345.0, 2, 4, false));
    }
}

// What a field shows of a number reads back as typed: the digit groups go, any other text stays.
TEST(NumberFormatTest, AFieldsNumberLosesItsDigitGroups) {
    // Blanks go only when the whole text is a number with proper groups of three. 12 34 and 1 2345
    // have groups of the wrong size, and Run 1 000 and 1 000 m contain other text, so they stay as
    // they are.
    const struct {
        const wchar_t* text;
        const wchar_t* field;
    } cases[] = {
        {L"1 234 567,5", L"1234567,5"},
        {L"-1 000,00", L"-1000,00"},
        {L"2 147 483 648", L"2147483648"},
        {L"1 234,5E+03", L"1234,5E+03"},
        {L"12 34", L"12 34"},
        {L"1 2345", L"1 2345"},
        {L"Run 1 000", L"Run 1 000"},
        {L"1 000 m", L"1 000 m"},
        {L"2,5", L"2,5"},
        {L"", L""},
    };
    {
        StCommaLocale grouped(true);
        for (const auto& c : cases)
            EXPECT_EQ(WithoutDigitGroups(c.text), c.field) << WideToUTF8String(c.text);
    }
    // The comma locale ended with the block, so the blanks no longer count as separators.
    EXPECT_EQ(WithoutDigitGroups(L"1 234 567"), L"1 234 567") << "a locale without groups";
}

// Trailing zeros count as figures: 1.5 with 3 gives 1.50. A number with more digits before the
// point than figures asked for turns scientific, as 123456 with 3 does. A count of 0 works like 1,
// and zero itself is plain 0.
TEST(NumberFormatTest, SignificantFiguresKeepTheirZeros) {
    const struct {
        double value;
        unsigned count;
        const wchar_t* expected;
    } cases[] = {
        {1.5, 3, L"1.50"},          {0.5, 3, L"0.500"},      {100.0, 3, L"100"}, {100.0, 5, L"100.00"},
        {0.00001, 2, L"1.0E-05"},   {2.5e6, 3, L"2.50E+06"}, {0.0, 3, L"0"},     {-0.5, 3, L"-0.500"},
        {123456.0, 3, L"1.23E+05"}, {-2.0, 4, L"-2.000"},    {7.0, 1, L"7"},     {7.25, 0, L"7"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.expected, FormatSignificantFigures(c.value, c.count)) << c.value << " " << c.count;
        EXPECT_EQ(c.expected, FormatNumber(c.value, static_cast<int>(c.count), 2, false));
    }
    // The flag decides what 3 means: significant figures when false, decimal places when true.
    EXPECT_EQ(L"1.50", FormatNumberWithPrecision(1.5, 3, false));
    EXPECT_EQ(L"1.500", FormatNumberWithPrecision(1.5, 3, true));
}

TEST(NumberFormatTest, RoundingAndTrimming) {
    // 2.25, -2.5 and 0.125 are exact in binary and so are true ties. They go up, towards positive
    // infinity: 2.3, -2 and 0.13. Negative places round left of the point, here to hundreds.
    const struct {
        double value;
        int places;
        const wchar_t* expected;
    } rounded[] = {{2.25, 1, L"2.3"},
                   {1234.5678, -2, L"1200"},
                   {-2.5, 0, L"-2"},
                   {0.125, 2, L"0.13"},
                   {1.0 / 3, 4, L"0.3333"}};
    for (const auto& c : rounded)
        EXPECT_EQ(c.expected, FormatRoundedNumber(c.value, c.places)) << c.value << " " << c.places;

    // Zeros are cut only behind a decimal point, and the point goes too when nothing follows it. A
    // text with an exponent stays whole, with either case of the letter.
    const struct {
        const wchar_t *text, *expected;
    } trimmed[] = {{L"1.500", L"1.5"},   {L"2.000", L"2"}, {L"100", L"100"}, {L"1.0E+05", L"1.0E+05"},
                   {L"1.0e5", L"1.0e5"}, {L"0.0", L"0"},   {L"", L""}};
    for (const auto& c : trimmed)
        EXPECT_EQ(c.expected, TrimTrailingZeros(c.text)) << c.text;
}

// The direct writer of ungrouped locales must give the text a locale-imbued stream gives.
TEST(NumberFormatTest, DirectTextMatchesTheStream) {
    // The fixed seed repeats the same sequence in each run, so a failure can be reproduced.
    std::mt19937_64 random(7);
    std::uniform_real_distribution<double> mantissa(-10.0, 10.0);
    std::uniform_int_distribution<int> exponent(-30, 30);
    // Without a fixed or scientific flag the stream picks the shorter general form, and uppercase
    // makes the exponent letter E.
    auto streamText = [](double x, std::ios_base::fmtflags flags, int precision) {
        std::wostringstream stream;
        stream.imbue(std::locale::classic());
        stream.flags(flags | std::ios_base::uppercase);
        stream.precision(precision);
        stream << x;
        return stream.str();
    };
    for (int i = 0; i < 2000; ++i) {
        const double x = mantissa(random) * std::pow(10.0, exponent(random));
        const int precision = static_cast<int>(random() % 10);
        // The general kind ignores the precision it is given and uses 12 figures.
        ASSERT_EQ(streamText(x, std::ios_base::fmtflags(), 12), FormatNumber(x, precision, 0, false)) << x;
        ASSERT_EQ(streamText(x, std::ios_base::scientific, precision), FormatNumber(x, precision, 4, false))
            << x;
        const std::wstring fixed = streamText(x, std::ios_base::fixed, precision);
        // Longer fixed texts may turn scientific and a rounded zero loses its sign, so neither
        // need match the stream; they are left out.
        if (fixed.size() <= 9 && fixed.find_first_of(L"123456789") != std::wstring::npos)
            ASSERT_EQ(fixed, FormatNumber(x, precision, 1, false)) << x;
    }
}

namespace {

// The fewest digits from 12 whose %.*G text reads back as the number, tried one count at a time.
std::wstring FullPrecisionByTries(double x) {
    char text[64];
    int precision = 12;
    for (; precision < 17; ++precision) {
        std::snprintf(text, sizeof text, "%.*G", precision, x);
        if (std::strtod(text, nullptr) == x)
            break;
    }
    // Prints again because the loop ends at 17 without having written that text.
    std::snprintf(text, sizeof text, "%.*G", precision, x);
    return std::wstring(text, text + std::strlen(text));
}

TEST(NumberFormatTest, FullPrecisionIsTheFewestDigitsFromTwelveThatReadBack) {
    std::vector<double> numbers = {0.0,
                                   -0.0,
                                   0.1,
                                   1.0 / 3.0,
                                   2.0 / 3.0,
                                   1e23,
                                   5e-324,
                                   1e-310,
                                   0.3,
                                   1e15,
                                   123456789012345678.0,
                                   4.35,
                                   9007199254740993.0,
                                   1e300,
                                   -2.5,
                                   1.1e-99,
                                   1e99};
    // Powers of two, whose neighbour below is nearer than the one above, and their neighbours.
    for (int e = -1074; e <= 1023; ++e) {
        const double p = std::ldexp(1.0, e);
        numbers.insert(numbers.end(), {p, std::nextafter(p, 0.0), std::nextafter(p, INFINITY), -p});
    }
    std::mt19937_64 random(31);
    // Random bit patterns reach all sizes and both signs. The short decimals lie between -1000 and
    // 999.999: a remainder of 1234567 gives 234567 / 1000 = 234.567.
    for (int i = 0; i < 20000; ++i) {
        uint64_t bits = random();
        double x;
        std::memcpy(&x, &bits, sizeof x);
        // Some bit patterns are infinities or NaN, and a NaN would never compare equal to what is
        // read back.
        if (std::isfinite(x))
            numbers.push_back(x);
        // Short decimals, whose texts stop before 17 digits.
        numbers.push_back(static_cast<double>(static_cast<int64_t>(bits % 2000000) - 1000000) / 1000.0);
    }
    // A failure shows the number in hexadecimal, which gives its exact value.
    for (double x : numbers)
        ASSERT_EQ(FormatNumberFullPrecision(x), FullPrecisionByTries(x)) << std::hexfloat << x;
}

} // namespace
