// Four-part version numbers: reading, writing and comparing.
#include "core/GVersion.h"

#include <gtest/gtest.h>

namespace {

GVersion Version(uint32_t major, uint32_t minor, uint32_t fix, uint32_t build) {
    GVersion v;
    v.major = major;
    v.minor = minor;
    v.fix = fix;
    v.build = build;
    return v;
}

void ExpectParts(const GVersion& v, uint32_t major, uint32_t minor, uint32_t fix, uint32_t build,
                 const std::wstring& freeText, const std::wstring& context) {
    EXPECT_EQ(major, v.major) << context;
    EXPECT_EQ(minor, v.minor) << context;
    EXPECT_EQ(fix, v.fix) << context;
    EXPECT_EQ(build, v.build) << context;
    EXPECT_EQ(freeText, v.freeText) << context;
}

} // namespace

TEST(VersionTest, ReadsDottedText) {
    struct Case {
        const wchar_t* text;
        uint32_t major, minor, fix, build;
        const wchar_t* freeText;
    };
    // Reading stops at the first thing that does not fit: in "3 .4" a blank stands where the dot
    // is due, so only 3 is taken. With fewer than four numbers the whole text goes to freeText.
    // Numbers too large are held at 4294967295, -1 wraps to the same value, and anything after the
    // fourth number is ignored.
    const Case cases[] = {
        {L"1.2.3.4", 1, 2, 3, 4, L""},
        {L"2.1", 2, 1, 0, 0, L"2.1"},
        {L"1.2.3.4.5", 1, 2, 3, 4, L""},
        {L"v1.2", 0, 0, 0, 0, L"v1.2"},
        {L" 7. 8.9.10 beta", 7, 8, 9, 10, L""},
        {L"3 .4", 3, 0, 0, 0, L"3 .4"},
        {L"1.2.x.4", 1, 2, 0, 0, L"1.2.x.4"},
        {L"4294967295.99999999999.-1.+5", 4294967295u, 4294967295u, 4294967295u, 5, L""},
        {L"", 0, 0, 0, 0, L""},
    };
    for (const Case& c : cases) {
        GVersion v;
        // True even for text without a number, so the result does not tell whether a version was
        // found.
        EXPECT_TRUE(v.SetFromString(c.text));
        ExpectParts(v, c.major, c.minor, c.fix, c.build, c.freeText, c.text);
    }

    // A text that stops early keeps the parts it did not reach; four numbers leave freeText alone.
    GVersion v = Version(9, 9, 9, 9);
    v.SetFromString(L"5.6");
    ExpectParts(v, 5, 6, 9, 9, L"5.6", L"5.6 over 9.9.9.9");
    v.SetFromString(L"1.2.3.4");
    ExpectParts(v, 1, 2, 3, 4, L"5.6", L"1.2.3.4 after 5.6");
}

TEST(VersionTest, WritesDottedText) {
    struct Case {
        GVersion version;
        int32_t width;
        const wchar_t* shortText;
        const wchar_t* fullText;
    };
    // The width is the least number of digits for the parts after the major one, filled with
    // zeros; longer numbers are not cut, and 0 acts like 1. The short text drops a zero build,
    // then a zero fix, but keeps a zero fix that stands before a build, as in 1.02.00.04.
    const Case cases[] = {
        {Version(1, 2, 0, 0), 2, L"1.02", L"1.02.00.00"},
        {Version(1, 2, 3, 0), 2, L"1.02.03", L"1.02.03.00"},
        {Version(1, 2, 0, 4), 2, L"1.02.00.04", L"1.02.00.04"},
        {Version(1, 20, 3, 4), 1, L"1.20.3.4", L"1.20.3.4"},
        {Version(123, 456, 0, 0), 2, L"123.456", L"123.456.00.00"},
        {Version(0, 0, 0, 0), 1, L"0.0", L"0.0.0.0"},
        {Version(1, 2, 3, 4), 0, L"1.2.3.4", L"1.2.3.4"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.shortText, c.version.GetAsString(c.width));
        EXPECT_EQ(c.fullText, c.version.GetAsFullString(c.width));
    }
    GVersion v;
    v.SetFromString(L"2.1");
    // A stored free text wins over the numbers, and the width has no effect on it.
    EXPECT_EQ(L"2.1", v.GetAsString(1));
    EXPECT_EQ(L"2.1", v.GetAsFullString(2));
}

TEST(VersionTest, Compares) {
    const GVersion v = Version(1, 2, 3, 4);
    EXPECT_TRUE(v.IsGreaterThan(Version(1, 2, 3, 3)));
    EXPECT_TRUE(v.IsGreaterThan(Version(1, 1, 9, 9)));
    EXPECT_TRUE(v.IsGreaterThan(Version(0, 99, 99, 99)));
    EXPECT_FALSE(v.IsGreaterThan(Version(1, 2, 4, 0)));
    // As a signed number 4294967295 would be -1 and compare as less than 1.
    EXPECT_TRUE(Version(4294967295u, 0, 0, 0).IsGreaterThan(Version(1, 0, 0, 0)));
    EXPECT_TRUE(Version(0, 0, 0, 4294967295u).IsGreaterThan(Version(0, 0, 0, 1)));

    GVersion same = v;
    same.freeText = L"other";
    // Only the four numbers count; freeText takes no part.
    EXPECT_TRUE(v.IsEqual(same));
    EXPECT_FALSE(v.IsGreaterThan(same));
    EXPECT_FALSE(same.IsGreaterThan(v));
    EXPECT_FALSE(v.IsEqual(Version(1, 2, 3, 5)));
}
