/*
 * Checks the conversions between text and numbers, the replacing and comparing of text, and the
 * step between wide text and UTF-8. Most tests run a table of inputs through one or more functions
 * that should agree, so a row states a rule for all of them. Decimal points and case conversion
 * depend on the application's locale and on whether preferences exist. That state is global, so a
 * test that changes it must put it back before the next one runs.
 */
#include "core/GAppContext.h"
#include "core/GTextUtils_Convert.h"

#include "TestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <locale>
#include <random>

namespace {

// A number format that differs from the classic one only in its decimal point.
struct CommaPunct : std::numpunct<char> {
    char do_decimal_point() const override { return ','; }
};

// The application's preferences with ',' as decimal point, for the length of a test.
class StCommaPreferences {
public:
    StCommaPreferences() {
        // The locale takes ownership of the facet and deletes it with its last copy, so there is
        // no matching delete.
        SetAppLocale(std::locale(std::locale::classic(), new CommaPunct));
        SetAppPrefsExist(true);
    }
    // Returns to the classic locale and no preferences, whatever was set before, so tests must not
    // expect an earlier setting to survive this object.
    ~StCommaPreferences() {
        SetAppPrefsExist(false);
        SetAppLocale(std::locale::classic());
    }
};

const double kNaN = std::nan("");

void ExpectSameDouble(double expected, double actual, const std::wstring& text) {
    if (std::isnan(expected))
        EXPECT_TRUE(std::isnan(actual)) << text.c_str();
    else
        EXPECT_EQ(expected, actual) << std::string(text.begin(), text.end());
}

} // namespace

// Blanks in front are skipped and reading stops at the first character that is no digit, so "0x1A"
// is a valid 0 and "-7x" is -7. A number one step outside the 32-bit range fails as a whole; it is
// neither cut nor clamped.
TEST(TextConvertTest, IntegersReadFromTheStartWithin32Bits) {
    struct Case {
        const char* text;
        bool isInteger;
        int32_t value;
    } cases[] = {
        {" 42", true, 42},
        {"-7x", true, -7},
        {"x7", false, 0},
        {"99999999999", false, 0},
        {"", false, 0},
        {"+5", true, 5},
        {"2147483647", true, INT32_MAX},
        {"2147483648", false, 0},
        {"-2147483648", true, INT32_MIN},
        {"-2147483649", false, 0},
        {"12abc", true, 12},
        {"0x1A", true, 0},
        {"-", false, 0},
        {"99999999999999999999999", false, 0},
        {"0", true, 0},
        {"007", true, 7},
        {"123456789", true, 123456789},
        {"1234567890", true, 1234567890},
        {"42 ", true, 42},
        {" 12 ", true, 12},
        {"\t7\n", true, 7},
        {" 1234567890 ", true, 1234567890},
    };
    for (const Case& c : cases) {
        const std::string narrow = c.text;
        const std::wstring wide(narrow.begin(), narrow.end());
        // Starts at a value no case expects, so a failed reading is shown to write 0 and not to
        // leave the variable alone.
        int32_t value = 99;
        EXPECT_EQ(c.isInteger, IsIntegerString(wide, &value)) << c.text;
        EXPECT_EQ(c.value, value) << c.text;
        EXPECT_EQ(c.value, StringToInt(wide)) << c.text;
        // Set again, or the narrow version could pass on the result of the wide one.
        value = 99;
        EXPECT_EQ(c.isInteger, IsNarrowIntegerString(narrow, &value)) << c.text;
        EXPECT_EQ(c.value, value) << c.text;
        EXPECT_EQ(c.value, NarrowStringToInt(narrow)) << c.text;
    }
    EXPECT_TRUE(IsIntegerString(L"3"));
    EXPECT_EQ(StringToInt(L"4\x0663"), 4); // a digit of another script ends the number
}

// Of nine digits the first is shifted out: "123456789" leaves 0x23456789. Eight F digits fill all
// bits and read as -1. A letter beyond f counts as a zero digit and does not end the number, so
// "1g" is 1 * 16 + 0 = 16.
TEST(TextConvertTest, HexTextsKeepTheLow32Bits) {
    struct Case {
        const wchar_t* text;
        int value;
    } cases[] = {{L"ff", 255},      {L"1A", 26},
                 {L"", 0},          {L"7fffffff", INT32_MAX},
                 {L"FFFFFFFF", -1}, {L"123456789", 0x23456789},
                 {L"1g", 16}};
    for (const Case& c : cases)
        EXPECT_EQ(c.value, HexStringToInt(c.text)) << c.text;
}

// Success needs the whole text, apart from blanks around it, to be one finite number. On failure
// the leading number is still delivered, so "2.5 kg" gives false and 2.5, while text without a
// usable number gives NaN. Only successful readings are clamped: "1e100" becomes 1e99, but "1e200
// x" keeps 1e200.
TEST(TextConvertTest, DoublesReadWholeFiniteNumbersWithinTheValidRange) {
    struct Case {
        const wchar_t* text;
        bool ok;
        double value;
    } cases[] = {
        {L"", false, kNaN},       {L"abc", false, kNaN},        {L" 2.5 ", true, 2.5},
        {L"2.5 kg", false, 2.5},  {L"1.5abc", false, 1.5},      {L"1e999", false, kNaN},
        {L"-1e999", false, kNaN}, {L"inf", false, kNaN},        {L"nan", false, kNaN},
        {L"1e100", true, 1e99},   {L"-1e-100", true, -1.1e-99}, {L"1.5E3", true, 1500},
        {L"-.25", true, -0.25},   {L"3,25", false, 3},          {L"1e200 x", false, 1e200},
    };
    for (const Case& c : cases) {
        double value = 0;
        EXPECT_EQ(c.ok, ParseDouble(c.text, &value)) << c.text;
        ExpectSameDouble(c.value, value, c.text);
        EXPECT_EQ(c.ok, StringToDoubleWithDecimalPoint(c.text, &value)) << c.text;
        // This function returns no success flag, so a partly read text can't be told from a
        // complete one by its result.
        ExpectSameDouble(c.value, StringToDouble(c.text), c.text);
    }
}

TEST(TextConvertTest, UserDecimalPointIsReadOnlyWhenPreferencesExist) {
    {
        StCommaPreferences comma;
        double value = 0;
        EXPECT_TRUE(StringToDoubleWithDecimalPoint(L"3,25", &value));
        EXPECT_EQ(3.25, value);
        // With a comma as decimal point there is no grouping: "1,234.5" is read as 1.234 and stops
        // at the dot, so it fails as a whole.
        EXPECT_FALSE(StringToDoubleWithDecimalPoint(L"1,234.5", &value));
        EXPECT_EQ(1.234, value);
        EXPECT_EQ(2.5, StringToDouble(L"2.5")); // '.' still reads
    }
    // The same locale, but without preferences: the comma now ends the number and 3 is left. The
    // locale is reset by hand because no guard object is alive here.
    SetAppLocale(std::locale(std::locale::classic(), new CommaPunct));
    EXPECT_EQ(3.0, StringToDouble(L"3,25"));
    SetAppLocale(std::locale::classic());
}

// Before any range: a number no double holds is told from a text that is no number, and one too near
// zero for a double from a typed zero.
TEST(TextConvertTest, NumbersReadBeforeTheRangeKeepTheirSizeAndSign) {
    // The smallest positive double. A number such as 1e-400 becomes this and not 0, so it stays
    // distinct from "0e-400", which really is zero.
    const double kTiny = std::numeric_limits<double>::denorm_min();
    struct Case {
        const wchar_t* text;
        bool ok;
        double value;
    } cases[] = {
        {L"1e400", true, HUGE_VAL}, {L"-1e400", true, -HUGE_VAL},  {L" 1E+999 ", true, HUGE_VAL},
        {L"1e308", true, 1e308},    {L"1.5e-320", true, 1.5e-320}, {L"1e-400", true, kTiny},
        {L"-1e-400", true, -kTiny}, {L"0e-400", true, 0.0},        {L"-0", true, 0.0},
        {L"2.5", true, 2.5},        {L"1e400abc", false, kNaN},    {L"abc", false, kNaN},
        {L"", false, kNaN},         {L"inf", false, kNaN},         {L"--1e400", false, kNaN},
    };
    for (const Case& c : cases) {
        double value = 0;
        EXPECT_EQ(c.ok, ReadNumberBeforeRange(c.text, value)) << c.text;
        ExpectSameDouble(c.value, value, c.text);
    }
    StCommaPreferences comma;
    double value = 0;
    // Joins both rules: the comma is accepted as decimal point, and the exponent beyond any double
    // gives infinity with the sign kept.
    EXPECT_TRUE(ReadNumberBeforeRange(L"-2,5e400", value));
    EXPECT_EQ(-HUGE_VAL, value);
}

// Magnitudes are held between 1.1e-99 and 1e99, both limits included. Zero is exempt and stays
// zero, while the tiniest nonzero value is raised to 1.1e-99. Infinities come down to the upper
// limit with their sign.
TEST(TextConvertTest, ClampKeepsMagnitudesInRangeAndTheSign) {
    const double cases[][2] = {{1e100, 1e99},    {-1e100, -1e99},    {1e-100, 1.1e-99}, {-1e-100, -1.1e-99},
                               {0, 0},           {5e-324, 1.1e-99},  {1e99, 1e99},      {-2.5, -2.5},
                               {HUGE_VAL, 1e99}, {-HUGE_VAL, -1e99}, {1.1e-99, 1.1e-99}};
    for (const auto& c : cases)
        EXPECT_EQ(c[1], ClampToValidRange(c[0])) << c[0];
    // NaN has to pass through, so that a failed reading is still recognisable after clamping.
    EXPECT_TRUE(std::isnan(ClampToValidRange(kNaN)));
}

// These read the number at the start and ignore what follows, so "2.5kg" is 2.5. Nothing is
// clamped, which is why 1e200 stays. Without a number, and for an empty or null text, the result
// is NaN.
TEST(TextConvertTest, LeadingNumbersReadWithoutLimit) {
    EXPECT_EQ(2.5, NarrowStringToDouble("2.5kg"));
    EXPECT_EQ(1e200, NarrowStringToDouble(" 1e200"));
    EXPECT_TRUE(std::isnan(NarrowStringToDouble("kg")));
    EXPECT_EQ(-3.0, WideCStringToDouble(L"-3;"));
    EXPECT_TRUE(std::isnan(WideCStringToDouble(L"")));
    EXPECT_TRUE(std::isnan(WideCStringToDouble(nullptr)));
}

TEST(TextConvertTest, NumbersAndDigitsToText) {
    EXPECT_EQ(L"-2147483648", LongToString(INT32_MIN));
    EXPECT_EQ(L"4294967295", UnsignedLongToString(UINT32_MAX));
    EXPECT_EQ("-12", LongToNarrowString(-12));
    EXPECT_EQ("0", UnsignedLongToNarrowString(0));

    // The flag chooses the width: true pads to two digits, false to four.
    EXPECT_EQ(L"abcd", FormatHexDigits(0xABCD, false));
    EXPECT_EQ(L"00ff", FormatHexDigits(255, false));
    EXPECT_EQ(L"0f", FormatHexDigits(15, true));

    // The extra 0 at the end is the answer expected for 16, the first value that is no hex digit,
    // so the loop may run up to 16 without leaving the array.
    const wchar_t digits[] = L"0123456789abcdef0";
    for (unsigned d = 0; d <= 16; ++d)
        EXPECT_EQ(digits[d], HexDigitCharacter(d)) << d;
    EXPECT_EQ(L'0', HexDigitCharacter(1000));

    // Each half of the byte is one decimal digit, and a half above 9 becomes a question mark: 0x4C
    // splits into 4 and 12 and gives "4?".
    EXPECT_EQ(L"42", BCDByteToString(0x42));
    EXPECT_EQ(L"4?", BCDByteToString(0x4C));
    EXPECT_EQ(L"?9", BCDByteToString(0xA9));
    EXPECT_EQ(L"??", BCDByteToString(0xFF));
}

TEST(TextConvertTest, AllDigitsAndSingleCharacters) {
    EXPECT_TRUE(IsAllDigits(L"0123456789"));
    for (const wchar_t* text : {L"", L"12a", L"-1", L" 1", L"1.0"})
        EXPECT_FALSE(IsAllDigits(text)) << text;
    // The zero character must become a text of length one, not an empty text as a conversion from
    // a C string would give.
    EXPECT_EQ(1u, CharToString(L'\0').size());
    // A code point this high fits one wchar_t only where that type has 32 bits; the UTF-8 tests
    // below depend on the same width.
    EXPECT_EQ(std::wstring(1, wchar_t(0x1F600)), CharToString(wchar_t(0x1F600)));
}

// The before and after texts name the characters allowed next to a match; an empty one sets no
// condition. The neighbour in front is taken from the text as already changed: in "pipi",
// replacing the first "pi" with "x " puts a blank before the second, which then qualifies, whereas
// "x" blocks it. Replacements are not searched again, so "aaa" doubles to six letters and stops.
// An empty search text changes nothing.
TEST(TextConvertTest, ReplaceHonoursNeighboursAsTheTextChanges) {
    struct Case {
        const wchar_t *text, *find, *replacement, *before, *after, *expected;
    } cases[] = {
        {L"a pi pie", L"pi", L"P", L" ", L" ", L"a P pie"},
        {L"aaa", L"a", L"aa", L"", L"", L"aaaaaa"},
        {L"abc", L"", L"x", L"", L"", L"abc"},
        {L"", L"a", L"x", L"", L"", L""},
        {L"pi", L"pi", L"P", L" ", L" ", L"P"},      // text start and end always qualify
        {L"pipi", L"pi", L"x ", L" ", L"", L"x x "}, // a replacement's last character comes before
        {L"pipi", L"pi", L"x", L" ", L"", L"xpi"},
        {L"a.b.c", L".", L",", L"", L"", L"a,b,c"},
        {L"1.5 2.5", L".", L"", L"2", L"", L"1.5 25"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.expected, ReplaceAllInString(c.text, c.find, c.replacement, c.before, c.after)) << c.text;
        EXPECT_EQ(c.expected, ReplaceAllInStringChecked(c.text, c.find, c.replacement, c.before, c.after));
    }
    EXPECT_EQ("xbxb", ReplaceAllNarrow("abab", "a", "x"));
    EXPECT_EQ("aaaa", ReplaceAllNarrow("aa", "a", "aa"));
    EXPECT_EQ("ab", ReplaceAllNarrow("ab", "", "x"));
}

TEST(TextConvertTest, CaseBlindComparisonNeedsThePreferences) {
    // Uppercasing needs the preferences, so they are switched on for the comparisons and off again
    // for the part that follows.
    SetAppPrefsExist(true);
    EXPECT_EQ(L"ABC1", ConvertToUppercase(L"abC1"));
    EXPECT_TRUE(EqualsIgnoringCase(L"Volt", L"vOLT"));
    EXPECT_FALSE(EqualsIgnoringCase(L"Volt", L"Volts"));
    SetAppPrefsExist(false);

    // Must exist before the call so that it catches the assertion. Without preferences the text is
    // still converted, but exactly one assertion is reported.
    StRecordAssertions record;
    EXPECT_EQ(L"AB", ConvertToUppercase(L"ab"));
    EXPECT_EQ(1u, record.Count());
}

TEST(TextConvertTest, UTF8DecodesValidAndReplacesBrokenSequences) {
    // Some literals are split because a hex escape would otherwise swallow the following A or B as
    // another digit. The text with a zero byte is given its length, or it would already end at
    // that byte before reaching the decoder.
    struct Case {
        std::string bytes;
        std::wstring text;
    } cases[] = {
        {"\xF0\x9F\x98\x80", {wchar_t(0x1F600)}},
        {"\xC3\xA9", {wchar_t(0xE9)}},
        {"\xE2\x82\xAC", {wchar_t(0x20AC)}},
        {"\xF4\x8F\xBF\xBF", {wchar_t(0x10FFFF)}},
        {"A\x80"
         "B",
         {L'A', 0xFFFD, L'B'}},
        {"\xE2\x82", {0xFFFD}}, // cut off by the end
        {"\xE2\x82"
         "A",
         {0xFFFD, L'A'}}, // cut off by a wrong byte
        {"\xF0\x9F\x98", {0xFFFD}},
        {"\xC0\xAF", {0xFFFD, 0xFFFD}},                         // overlong
        {"\xE0\x80\xAF", {0xFFFD, 0xFFFD, 0xFFFD}},             // overlong
        {"\xED\xA0\x80", {0xFFFD, 0xFFFD, 0xFFFD}},             // surrogate
        {"\xF4\x90\x80\x80", {0xFFFD, 0xFFFD, 0xFFFD, 0xFFFD}}, // above U+10FFFF
        {"\xFF\xFE", {0xFFFD, 0xFFFD}},
        {std::string("ab\0cd", 5), L"ab"}, // a zero byte ends the text
        {"", L""},
        {"0123456789abcdef\xC3\xA9xyz", L"0123456789abcdef\u00E9xyz"},
    };
    // A sequence that begins properly but is cut short gives one U+FFFD for all its bytes, so E2
    // 82 yields one. Bytes that cannot begin or continue a valid sequence give one each, so the
    // overlong E0 80 AF yields three.
    for (const Case& c : cases)
        EXPECT_EQ(c.text, UTF8ToWideString(c.bytes)) << c.bytes;
    EXPECT_EQ("\xF0\x9F\x98\x80", WideToUTF8String(std::wstring(1, wchar_t(0x1F600))));
    EXPECT_EQ("\xC3\xA9", WideToUTF8String(L"\u00E9"));
}

TEST(TextConvertTest, UTF8EncodingReplacesNonScalarValuesAndKeepsTheRest) {
    // One bad character must not lose the whole text.
    for (uint32_t code : {0xD800u, 0xDFFFu, 0x110000u, 0xFFFFFFFFu}) {
        std::wstring text = L"ok";
        text += static_cast<wchar_t>(code);
        text += L"\u00E9";
        // EF BF BD is U+FFFD in UTF-8. The letters on both sides must come through unchanged.
        EXPECT_EQ("ok\xEF\xBF\xBD\xC3\xA9", WideToUTF8String(text)) << code;
    }
    // Encoding carries a zero character through, unlike decoding, which ends the text there.
    EXPECT_EQ(std::string("a\0b", 3), WideToUTF8String(std::wstring(L"a\0b", 3)));
}

TEST(TextConvertTest, UTF8RoundTripsRandomTexts) {
    // The fixed seed makes the engine's numbers repeat from run to run, but the standard leaves
    // the distribution's method open, so another library may produce other texts.
    std::mt19937 random(20240601);
    std::uniform_int_distribution<int> pick(0, 9);
    for (int round = 0; round < 200; ++round) {
        std::wstring text;
        const int length = static_cast<int>(random() % 64);
        for (int i = 0; i < length; ++i) {
            uint32_t code;
            // Four picks in ten choose a longer encoding, the rest ASCII. The ranges cover two
            // bytes up to 0x7FF, three bytes on either side of the surrogates, and four bytes up
            // to 0x10FFFF. Surrogates are left out because encoding replaces them, and zero
            // because decoding stops at it; neither would survive the round trip.
            switch (pick(random)) {
            case 0:
                code = 0x80 + random() % 0x780;
                break;
            case 1:
                code = 0x800 + random() % (0xD800 - 0x800);
                break;
            case 2:
                code = 0xE000 + random() % 0x2000;
                break;
            case 3:
                code = 0x10000 + random() % 0x100000;
                break;
            default:
                code = 1 + random() % 0x7F;
                break;
            }
            text += static_cast<wchar_t>(code);
        }
        const std::string bytes = WideToUTF8String(text);
        // Stops at the first failing text, as the rounds after it would add little.
        ASSERT_EQ(text, UTF8ToWideString(bytes));
    }
}

TEST(TextConvertTest, UTF8IntoFixedBuffersAndOutOfFixedFields) {
    char buffer[6];
    // Filled with x before each call, so that a byte still holding x was not written. The checks
    // use memcmp because a string comparison would stop at the first zero byte.
    std::memset(buffer, 'x', sizeof buffer);
    // Four bytes with a terminator leave three for text: h and the two bytes of the accented
    // letter fill them exactly.
    WideToUTF8Buffer(L"h\u00E9llo!", buffer, 4, true);
    EXPECT_EQ(0, std::memcmp(buffer, "h\xC3\xA9\0xx", 6));

    std::memset(buffer, 'x', sizeof buffer);
    // Without the terminator flag, the unused part of the five bytes is filled with zeros and the
    // sixth stays untouched.
    WideToUTF8Buffer(L"ab", buffer, 5, false);
    EXPECT_EQ(0, std::memcmp(buffer, "ab\0\0\0x", 6));

    std::memset(buffer, 'x', sizeof buffer);
    // A text that is too long fills all five bytes and gets no terminator, so such a field can
    // only be read with its size known.
    WideToUTF8Buffer(L"abcdef", buffer, 5, false);
    EXPECT_EQ(0, std::memcmp(buffer, "abcdex", 6));

    std::memset(buffer, 'x', sizeof buffer);
    // With size 0 not even the requested terminator is written. Starting one byte in also shows a
    // write just before the buffer.
    WideToUTF8Buffer(L"ab", buffer + 1, 0, true); // an empty buffer is left alone
    EXPECT_EQ(0, std::memcmp(buffer, "xxxxxx", 6));

    // Reading ends at a zero byte or at the field size, whichever comes first, so a full field
    // needs no terminator. The size counts bytes, not characters: two bytes make one accented
    // letter.
    EXPECT_EQ(L"Temp", FixedCharFieldToString("Temp\0xx", 7));
    EXPECT_EQ(L"ABC", FixedCharFieldToString("ABCDEFG", 3));
    EXPECT_EQ(L"\u00E9", FixedCharFieldToString("\xC3\xA9", 2));
    EXPECT_EQ(L"", FixedCharFieldToString(nullptr, 4));
}
