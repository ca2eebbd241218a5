/*
 * Checks 16-bit colours with an alpha and a standard index: their equality, their HTML and text
 * forms, and the table of standard colours. Most text tests write a colour to a wide stream, read
 * it back and compare all five fields. The tolerant stream reader is the reference for a second,
 * strict reader, which must either give the same result or refuse and leave the colour alone.
 * Reading ties text and table together, because a custom index is replaced by the number of the
 * standard colour with the same components.
 */
#include "core/GXColor.h"

#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <sstream>

namespace {

GXColor MakeColor(uint16_t red, uint16_t green, uint16_t blue, uint16_t alpha, int32_t index) {
    // The constructor sets alpha to 65535 and the index to 0, so both are overwritten afterwards.
    GXColor color(red, green, blue);
    color.alpha = alpha;
    color.standardIndex = index;
    return color;
}

std::wstring Written(const GXColor& color) {
    std::wostringstream out;
    ColorToStream(out, color);
    return out.str();
}

GXColor Read(const std::wstring& text) {
    // Starting from ones makes a field that the reader fails to set stand out from an expected 0.
    GXColor color = MakeColor(1, 1, 1, 1, 1);
    std::wistringstream in(text);
    ColorFromStream(in, color);
    return color;
}

// Compares field by field, because the equality of colours leaves out alpha and index.
void ExpectColor(const GXColor& c, uint16_t red, uint16_t green, uint16_t blue, uint16_t alpha,
                 int32_t index) {
    EXPECT_EQ(c.red, red);
    EXPECT_EQ(c.green, green);
    EXPECT_EQ(c.blue, blue);
    EXPECT_EQ(c.alpha, alpha);
    EXPECT_EQ(c.standardIndex, index);
}

} // namespace

TEST(ColorTests, DefaultAndPlatformColoursAreOpaqueWithIndexZero) {
    ExpectColor(GXColor(), 0, 0, 0, 65535, 0);
    ExpectColor(GXColor(1, 2, 3), 1, 2, 3, 65535, 0);
}

TEST(ColorTests, EqualityComparesOnlyTheComponents) {
    EXPECT_TRUE(AreColorsEqual(MakeColor(1, 2, 3, 0, -2), MakeColor(1, 2, 3, 65535, 7)));
    EXPECT_TRUE(AreColorsDifferent(MakeColor(1, 2, 3, 0, 0), MakeColor(1, 2, 4, 0, 0)));
}

// A component is divided by 257 and rounded down: 65534 gives 254 (fe) and 4096 gives 15 (0f).
// Taking the high byte instead would give ff and 10.
TEST(ColorTests, HTMLFormScalesComponentsToBytes) {
    EXPECT_EQ(ColorToHTMLString(GXColor(65535, 32896, 0)), L"#ff8000");
    EXPECT_EQ(ColorToHTMLString(GXColor(257, 65534, 4096)), L"#01fe0f");
}

TEST(ColorTests, TextFormOfBlack) {
    EXPECT_EQ(Written(MakeColor(0, 0, 0, 65535, 46)), L"0x0 0x0 0x0| 0xffff 0x2e");
    ExpectColor(Read(L"0x0 0x0 0x0| 0xffff 0x2e"), 0, 0, 0, 65535, 46);
}

TEST(ColorTests, TextFormRoundTrips) {
    // Only the custom index is looked up on reading, so a transparent colour keeps its index
    // although its components are those of black. The last entry has an alpha unlike the table's
    // and still keeps its number.
    const GXColor colors[] = {
        MakeColor(0, 0, 0, 0, kTransparentColor),
        MakeColor(1, 2, 3, 4660, kCustomColor),   // no standard colour has these components
        MakeColor(65535, 52428, 52428, 65535, 0), // pink
        MakeColor(65535, 65535, 65535, 12345, 41),
    };
    for (const GXColor& color : colors) {
        const std::wstring text = Written(color);
        SCOPED_TRACE(testing::Message() << std::string(text.begin(), text.end()));
        ExpectColor(Read(text), color.red, color.green, color.blue, color.alpha, color.standardIndex);
    }
    // A custom colour equal to a standard colour reads back as that standard colour.
    EXPECT_EQ(Read(Written(MakeColor(0, 0, 65535, 65535, kCustomColor))).standardIndex, 25);
}

TEST(ColorTests, WritingIgnoresTheStreamFlagsAndLeavesItDecimal) {
    std::wostringstream out;
    out << std::hex << std::uppercase << std::showbase;
    // Digits are lower case with a prefix whatever flags were set, and the index -1 is written as
    // the unsigned 0xffffffff. The 255 that follows shows that the stream ends up decimal and not
    // back in its earlier hex.
    ColorToStream(out, MakeColor(0xABCD, 0, 0x10, 0xFFFF, -1)) << L' ' << 255;
    EXPECT_EQ(out.str(), L"0xabcd 0x0 0x10| 0xffff 0xffffffff 255");
}

TEST(ColorTests, ReadingVariants) {
    // The prefix of each number picks its base, reading ends at the first unfit character, and
    // only the low 16 bits of a component are kept: 70000 - 65536 = 4464. Without a bar alpha is
    // 65535 and the index is looked up; with a bar, missing numbers are 0.
    struct Case {
        const wchar_t* text;
        uint16_t red, green, blue, alpha;
        int32_t index;
    } cases[] = {
        {L"0 0 0", 0, 0, 0, 65535, 46},                  // no tail: the standard colour's number
        {L"1 2 3", 1, 2, 3, 65535, -1},                  // no tail, no standard colour
        {L"0xffff 0 0x3333", 65535, 0, 13107, 65535, 2}, // red
        {L"1 2 3 | 0x10 5", 1, 2, 3, 16, 5},             // bar standing apart
        {L"1 2 3|\t7\n-2", 1, 2, 3, 7, -2},
        {L"1 2 3| 7 -1", 1, 2, 3, 7, -1},                      // custom, matching nothing
        {L"0 0 0| 7 -1", 0, 0, 0, 7, 46},                      // custom, but black's components
        {L"010 0X1F 12abc", 8, 31, 12, 65535, -1},             // octal, upper-case prefix, trailing junk
        {L"0x10000 0x1ffff 70000", 0, 65535, 4464, 65535, -1}, // low 16 bits kept
        {L"x y z", 0, 0, 0, 65535, 46},                        // no numbers read as 0
        {L"1 2 3 junk| 5 6", 1, 2, 3, 65535, -1},              // a word where the bar belongs: no tail
        {L"1 2 3|", 1, 2, 3, 0, 0},                            // bar without alpha and index
        {L"1 2 |7 8", 1, 2, 0, 7, 8},                          // the bar ends an empty blue word
        {L"1 2 3| 7 0xffffffff", 1, 2, 3, 7, -1},
        // An index outside the table reads as a custom colour does, so that what is written of it
        // reads back the same.
        {L"0xffff 0xffff 0xffff| 0xffff 99", 65535, 65535, 65535, 65535, 41},
        {L"0 0 0| 7 47", 0, 0, 0, 7, 46},
        {L"1 2 3| 7 -3", 1, 2, 3, 7, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << std::wstring(c.text).size() << " chars: case " << (&c - cases));
        std::wistringstream in(c.text);
        // None of the cases expects a 9 in any field, so a value left from here would be noticed.
        GXColor color = MakeColor(9, 9, 9, 9, 9);
        EXPECT_FALSE(ColorFromStream(in, color).fail());
        ExpectColor(color, c.red, c.green, c.blue, c.alpha, c.index);
    }
}

// The strict reader accepts only the exact layout that writing produces: one space between words,
// the bar right after blue, lower-case 0x, one to eight digits and nothing before or after. Values
// are treated as in the stream reader, so 0x12345 becomes 0x2345.
TEST(ColorTests, WrittenTextReadsAsTheStreamDoes) {
    struct Case {
        const wchar_t* text;
        bool written; // in the exact written form
    } cases[] = {
        {L"0x0 0x0 0x0| 0xffff 0x2e", true},
        {L"0xffff 0x0 0x3333| 0x8000 0xffffffff", true}, // custom: takes red's number
        {L"0x1 0x2 0x3| 0x4 0xffffffff", true},          // custom, matching nothing
        {L"0x1 0x2 0x3| 0x4 0xfffffffe", true},          // transparent
        {L"0x1 0x2 0x3| 0x4 0x2f", true},                // a code no colour has
        {L"0xABCD 0x12345 0x0000ffff| 0xF 0x5", true},   // upper-case digits, high bits, eight digits
        {L"0x1 0x2 0x3| 0x4 0x000000005", false},        // nine digits
        {L"0X1 0x2 0x3| 0x4 0x5", false},
        {L"1 0x2 0x3| 0x4 0x5", false},
        {L"0x 0x2 0x3| 0x4 0x5", false},
        {L"0x1g 0x2 0x3| 0x4 0x5", false},
        {L"0x1  0x2 0x3| 0x4 0x5", false},
        {L" 0x1 0x2 0x3| 0x4 0x5", false},
        {L"0x1 0x2 0x3 | 0x4 0x5", false},
        {L"0x1 0x2 0x3|0x4 0x5", false},
        {L"0x1 0x2 0x3| 0x4 0x5 ", false},
        {L"0x1 0x2 0x3| 0x4 0x5x", false},
        {L"0x1 0x2 0x3| 0x4", false},
        {L"0x1 0x2 0x3", false},
        {L"0x1\t0x2 0x3| 0x4 0x5", false},
        {L"-0x1 0x2 0x3| 0x4 0x5", false},
        {L"", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "case " << (&c - cases));
        GXColor color = MakeColor(9, 9, 9, 9, 9);
        EXPECT_EQ(ColorFromWrittenText(c.text, color), c.written);
        // After a refusal the colour must still hold its nines, so a caller can pass the same
        // colour on to the stream reader.
        const GXColor expected = c.written ? Read(c.text) : MakeColor(9, 9, 9, 9, 9);
        ExpectColor(color, expected.red, expected.green, expected.blue, expected.alpha,
                    expected.standardIndex);
    }
    // Every colour as written reads back by the short way.
    for (const GXColor& written : {MakeColor(65535, 0, 13107, 65535, 2), MakeColor(1, 2, 3, 0, -1),
                                   MakeColor(0, 0, 0, 12, -2), GetStandardColor(46)}) {
        std::wstring text;
        AppendColorText(text, written);
        GXColor color;
        // Whatever the writer appends has to be accepted here; a refusal ends the test, as there
        // would be nothing to compare.
        ASSERT_TRUE(ColorFromWrittenText(text, color)) << text;
        const GXColor expected = Read(text);
        ExpectColor(color, expected.red, expected.green, expected.blue, expected.alpha,
                    expected.standardIndex);
    }
}

TEST(ColorTests, ReadingStopsAfterTheIndex) {
    // The index is followed directly by a tag. Its first character must stay in the stream, or
    // whoever parses the surrounding text would lose it.
    std::wistringstream in(L"1 2 3| 4 5</Color> next");
    GXColor color;
    ColorFromStream(in, color);
    EXPECT_EQ(color.standardIndex, 5);
    std::wstring rest;
    std::getline(in, rest);
    EXPECT_EQ(rest, L"</Color> next");
}

// Each of these texts ends before a third component. Words that are not numbers do not fail, and
// neither does a missing tail.
TEST(ColorTests, ReadingFailsOnlyWhenTheInputEndsEarly) {
    for (const wchar_t* text : {L"", L"   ", L"1 2", L"1"}) {
        std::wistringstream in(text);
        GXColor color;
        EXPECT_TRUE(ColorFromStream(in, color).fail()) << text;
    }
}

TEST(ColorTests, StandardColours) {
    ExpectColor(GetStandardColor(0), 65535, 52428, 52428, 65535, 0);
    ExpectColor(GetStandardColor(46), 0, 0, 0, 65535, 46);
    // A byte is widened by multiplying with 257, which repeats it in both halves: 218 (0xDA)
    // becomes 0xDADA, and 255 becomes exactly 65535.
    ExpectColor(GetStandardColor(9), 218 * 257, 165 * 257, 32 * 257, 65535, 9);

    EXPECT_EQ(FindStandardColorIndex(0, 0, 0), 46);
    EXPECT_EQ(FindStandardColorIndex(65535, 65535, 65535), 41);
    EXPECT_EQ(FindStandardColorIndex(65535, 0, 13107), 2);
    EXPECT_EQ(FindStandardColorIndex(1, 2, 3), -1);
    // The lookup is exact; one step away from 13107 already finds nothing.
    EXPECT_EQ(FindStandardColorIndex(65535, 0, 13106), -1);
    for (int32_t n = 0; n < kStandardColorCount; ++n) {
        const GXColor c = GetStandardColor(n);
        EXPECT_EQ(FindStandardColorIndex(c.red, c.green, c.blue), n) << n; // each standard colour is unique
    }
}

TEST(ColorTests, StandardColourOutOfRangeIsReported) {
    StRecordAssertions record;
    // The two values lie just below and just above the table. Each call records one assertion and
    // still returns a colour whose index is in range.
    for (int32_t n : {-1, 47}) {
        const GXColor c = GetStandardColor(n);
        EXPECT_GE(c.standardIndex, 0);
        EXPECT_LT(c.standardIndex, kStandardColorCount);
    }
    EXPECT_EQ(record.Count(), 2u);
}

// The index is unsigned, so the special codes -1 and -2 arrive as very large numbers. They are
// valid but not table colours. The flag is also true for the invalid 47 and -3, so it means
// something only together with the result.
TEST(ColorTests, ColourIndexesOfPlatformRecords) {
    struct SCase {
        uint32_t index;
        bool valid;
        bool tableColor;
    };
    const SCase cases[] = {
        {0, true, true},
        {46, true, true},
        {static_cast<uint32_t>(-1), true, false},
        {static_cast<uint32_t>(-2), true, false},
        {47, false, true},
        {static_cast<uint32_t>(-3), false, true},
    };
    for (const SCase& c : cases) {
        // Starting from the opposite value proves that the flag is written on each call, including
        // those that return false.
        bool tableColor = !c.tableColor;
        EXPECT_EQ(IsValidColorIndex(c.index, &tableColor), c.valid) << c.index;
        EXPECT_EQ(tableColor, c.tableColor) << c.index;
    }
    // A caller that does not need the flag may pass null.
    EXPECT_TRUE(IsValidColorIndex(3, nullptr));
}
