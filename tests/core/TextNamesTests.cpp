#include "core/GAppContext.h"
#include "core/GTextUtils_Names.h"

#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <sstream>

TEST(TextNamesTests, PathParts) {
    struct Case {
        const wchar_t* path;
        const wchar_t* name;
        const wchar_t* stem;
        const wchar_t* extension;
        const wchar_t* folder;
    } cases[] = {
        {L"a/b\\c.txt", L"c.txt", L"c", L".txt", L"a/b\\"},
        {L"a\\b/c.txt", L"c.txt", L"c", L".txt", L"a\\b/"},
        {L"c.txt", L"c.txt", L"c", L".txt", L""},
        {L"/x/", L"", L"", L"", L"/x/"},
        {L"/x/archive.tar.gz", L"archive.tar.gz", L"archive.tar", L".gz", L"/x/"},
        {L"/x/.hidden", L".hidden", L"", L".hidden", L"/x/"},
        {L"/x/data.old/readme", L"readme", L"readme", L".old/readme", L"/x/data.old/"},
        {L"/x/readme", L"readme", L"readme", L"", L"/x/"},
        {L"", L"", L"", L"", L""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << (&c - cases));
        EXPECT_EQ(GetFileNameFromPath(c.path), c.name);
        EXPECT_EQ(GetFileNameWithoutExtension(c.path), c.stem);
        EXPECT_EQ(GetFileExtension(c.path), c.extension);
        EXPECT_EQ(GetFolderFromPath(c.path), c.folder);
    }
}

TEST(TextNamesTests, SplitCommonFolder) {
    struct Case {
        std::vector<std::string> paths;
        std::string common;
        std::vector<std::string> after;
    } cases[] = {
        {{}, "", {}},
        {{"C:\\d\\a.txt", "C:\\d\\b.txt"}, "C:\\d\\", {"a.txt", "b.txt"}},
        {{"C:\\d\\a.txt", "C:\\e\\b.txt"}, "", {"C:\\d\\a.txt", "C:\\e\\b.txt"}},
        {{"C:\\d\\a.txt", "b.txt"}, "", {"C:\\d\\a.txt", "b.txt"}},
        {{"a.txt", "b.txt"}, "", {"a.txt", "b.txt"}},
        {{"/d/a.txt", "/d/b.txt"}, "", {"/d/a.txt", "/d/b.txt"}}, // only '\' separates here
    };
    for (Case& c : cases) {
        SCOPED_TRACE(testing::Message() << (&c - cases));
        EXPECT_EQ(SplitCommonFolder(c.paths), c.common);
        EXPECT_EQ(c.paths, c.after);
    }
}

TEST(TextNamesTests, VersionFromFileName) {
    EXPECT_DOUBLE_EQ(VersionFromFileName(L"/lib/device600.so", L"device*.so"), 0.006);
    EXPECT_DOUBLE_EQ(VersionFromFileName(L"device12345", L"device*"), 0.12345);
    EXPECT_EQ(VersionFromFileName(L"dev", L"device*"), 0.0);      // name too short
    EXPECT_EQ(VersionFromFileName(L"device600", L"device"), 0.0); // no '*'
    EXPECT_EQ(VersionFromFileName(L"devicexyz", L"device*"), 0.0);
}

TEST(TextNamesTests, ValidNamesHoldNeitherSeparatorNorQuote) {
    // The list separator of the installed resources is "|".
    EXPECT_EQ(MakeValidName(L"Run \"1\"|x"), L"Run 1x");
    EXPECT_EQ(MakeValidName(L"|\"|\"\""), L"Untitled");
    EXPECT_EQ(MakeValidName(L""), L"Untitled");
    EXPECT_EQ(MakeValidName(L"Temperature"), L"Temperature");
    EXPECT_FALSE(ContainsSeparatorOrQuote(MakeValidName(L"a|\"|b")));

    EXPECT_TRUE(ContainsSeparatorOrQuote(L"a|b"));
    EXPECT_TRUE(ContainsSeparatorOrQuote(L"say \"hi\""));
    EXPECT_FALSE(ContainsSeparatorOrQuote(L"plain name"));
    EXPECT_FALSE(ContainsSeparatorOrQuote(L""));
}

TEST(TextNamesTests, SplitTrailingNumber) {
    struct Case {
        const wchar_t* name;
        const wchar_t* stem;
        int32_t number;
    } cases[] = {
        {L"Run 12", L"Run", 12},
        {L"Run 12b", L"Run", 12},
        {L"Run x", L"Run x", 0},
        {L"Run ", L"Run ", 0},
        {L"Run12", L"Run12", 0},
        {L"Data Set -3", L"Data Set", -3},
        {L"Run 99999999999", L"Run 99999999999", 0},
        {L"", L"", 0},
    };
    for (const Case& c : cases) {
        int32_t number = -77;
        EXPECT_EQ(SplitTrailingNumber(c.name, &number), c.stem);
        EXPECT_EQ(number, c.number) << std::wstring(c.name).size();
    }
    EXPECT_EQ(SplitTrailingNumber(L"Run 4", nullptr), L"Run");
}

TEST(TextNamesTests, ExtractPlaceholderValue) {
    struct Case {
        const wchar_t* name;
        const wchar_t* pattern;
        const wchar_t* value;
    } cases[] = {
        {L"Run 12", L"Run {N}", L"12"},   {L"Trial 3 of 5", L"Trial {N} of 5", L"3"},
        {L"7 runs", L"{N} runs", L"7"},   {L"Run 12", L"Run", L""}, // no placeholder in the pattern
        {L"Lap 12", L"Run {N}", L""},                               // prefix missing
        {L"Run 12", L"Run {N}!", L""},                              // suffix missing
        {L"abc", L"ab{N}b", L"c"},        // suffix starts before the prefix ends: to the end
        {L"x(1)(2)", L"x({N})", L"1)(2"}, // the first prefix and the last suffix
    };
    for (const Case& c : cases)
        EXPECT_EQ(ExtractPlaceholderValue(c.name, c.pattern, L"{N}"), c.value) << (&c - cases);
}

TEST(TextNamesTests, Parenthesize) {
    EXPECT_EQ(ParenthesizeString(L"m/s"), L"(m/s)");
    EXPECT_EQ(ParenthesizeString(L"{TEXT}"), L"({TEXT})");
    EXPECT_EQ(ParenthesizeString(L""), L"");
    EXPECT_EQ(ParenthesizeNarrowString("V"), "(V)");
    EXPECT_EQ(ParenthesizeNarrowString(""), "");
}

TEST(TextNamesTests, FormatFileSize) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct Case {
        double bytes;
        bool allowGigabytes;
        const wchar_t* text;
    } cases[] = {
        {1500, false, L"1 kB"},  {999, true, L"0 kB"},   {2.5e6, false, L"3 MB"},
        {1e6, true, L"2 MB"},    {4.2e9, true, L"4 GB"}, {4.2e9, false, L"4201 MB"},
        {-5000, false, L"0 kB"}, {nan, true, L"0 GB"},   {1e30, true, L"4294967295 GB"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FormatFileSize(c.bytes, c.allowGigabytes), c.text) << c.bytes;
}

TEST(TextNamesTests, CountFieldsInFirstLineRestoresThePosition) {
    struct Case {
        const wchar_t* text;
        int count;
    } cases[] = {
        {L"1,2,,3\n4,5", 3}, {L"a\tb\tc", 3}, {L"a, b ,c\r\nx", 3}, {L",a,b", 0},
        {L"\na,b", 0},       {L"", 0},        {L"one", 1},          {L"a,b,\t,\r\r\n", 2},
    };
    for (const Case& c : cases) {
        std::wistringstream in(std::wstring(L"skip|") + c.text);
        in.ignore(5);
        EXPECT_EQ(CountFieldsInFirstLine(in), c.count) << (&c - cases);
        EXPECT_FALSE(in.fail());
        EXPECT_EQ(in.tellg(), std::streampos(5));
    }
}

TEST(TextNamesTests, DetectTextImportFormat) {
    struct Case {
        const wchar_t* text;
        int format;
    } cases[] = {
        {L"12\t34\n5,x\n", 2},
        {L"12\t34\r\n\r\n5,6", 4},
        {L"12,34", 4},     // no second line
        {L"12,34\n,5", 4}, // second line begins with a separator: no fields, none non-digit
        {L"1,2,3\n4,x", 4},
        {L"12,-4\n5,x", 4},
        {L"Datrion Pro Format 2\n1\t2", 1},
        {L"x NW Configuration y\n12,34", 3},
        {L"12 34\nx", 4}, // blanks do not separate
        {L"", 4},
    };
    for (const Case& c : cases) {
        std::wistringstream in(c.text);
        EXPECT_EQ(DetectTextImportFormat(in), c.format) << (&c - cases);
        EXPECT_EQ(in.tellg(), std::streampos(0));
    }
}

TEST(TextNamesTests, HugeImportLinesAreReadWhole) {
    const std::wstring line(50000, L'7');
    std::wistringstream in(line + L"," + line + L"\n1,a");
    EXPECT_EQ(CountFieldsInFirstLine(in), 2);
    EXPECT_EQ(DetectTextImportFormat(in), 2);
}

TEST(TextNamesTests, TrimCharacter) {
    struct Case {
        const wchar_t* text;
        const wchar_t* trimmed;
    } cases[] = {{L"--a-b--", L"a-b"}, {L"----", L""}, {L"", L""}, {L"ab", L"ab"}, {L"-a", L"a"}};
    for (const Case& c : cases) {
        std::wstring text = c.text;
        TrimCharacter(text, L'-');
        EXPECT_EQ(text, c.trimmed);
    }
}

TEST(TextNamesTests, CleaningAndLists) {
    EXPECT_EQ(KeepPrintableASCII(std::wstring(L"a\tb\x7f~ \x00e9z\n", 9)), L"ab~ z");
    EXPECT_EQ(RemoveCharactersInSet(L"a-b_c-d", L"-_"), L"abcd");
    EXPECT_EQ(RemoveCharactersInSet(L"abc", L""), L"abc");
    EXPECT_EQ(JoinWithCommas({}), L"");
    EXPECT_EQ(JoinWithCommas({L"a"}), L"a");
    EXPECT_EQ(JoinWithCommas({L"a", L"", L"b"}), L"a, , b");

    struct Case {
        const char* text;
        std::vector<std::string> pieces;
    } cases[] = {
        {"a,,b", {"a", "", "b"}}, {"", {""}}, {"a,b,", {"a", "b", ""}}, {"abc", {"abc"}}, {",", {"", ""}},
    };
    for (const Case& c : cases) {
        std::vector<std::string> pieces{"old"};
        SplitAtCommas(c.text, &pieces);
        EXPECT_EQ(pieces, c.pieces) << c.text;
        std::vector<std::wstring> wide{L"old"};
        SplitWideAtCommas(std::wstring(c.text, c.text + std::string(c.text).size()), &wide);
        ASSERT_EQ(wide.size(), c.pieces.size());
        for (size_t i = 0; i < wide.size(); ++i)
            EXPECT_EQ(wide[i], std::wstring(c.pieces[i].begin(), c.pieces[i].end()));
    }
    SplitAtCommas("a,b", nullptr);
    SplitWideAtCommas(L"a,b", nullptr);
}

TEST(TextNamesTests, LargeTextFontSize) {
    struct Case {
        short size;
        short large;
    } cases[] = {{-3, 8},  {6, 8},   {7, 9},   {8, 10},  {9, 12},  {10, 12},
                 {11, 14}, {12, 14}, {13, 16}, {14, 16}, {15, 15}, {72, 72}};
    const bool saved = GetAppLargeText();
    for (const Case& c : cases) {
        SetAppLargeText(false);
        EXPECT_EQ(GetLargeTextFontSize(c.size, false, nullptr), c.size);
        SetAppLargeText(true);
        EXPECT_EQ(GetLargeTextFontSize(c.size, false, nullptr), c.large) << c.size;
    }
    // Applying reaches a platform hook that cannot size text here: traced, not a failing assertion.
    EXPECT_EQ(GetLargeTextFontSize(10, true, nullptr), 12);
    SetAppLargeText(saved);
}

TEST(TextNamesTests, EstimateTextBlockRect) {
    const auto tenPerCharacter = [](const std::wstring& text) {
        return static_cast<int32_t>(10 * text.size());
    };
    const GIntRect bounds(0, 0, 1000, 1000);
    struct Case {
        const wchar_t* text;
        GIntRect bounds;
        int32_t minWidth;
        GIntRect expected;
    } cases[] = {
        // Ten characters on one line, narrowed to six while wider than three times the height.
        {L"abcdefghij", bounds, 0, {0, 0, 85, 30}},
        {L"abcdefghij", bounds, 100, {0, 0, 95, 30}}, // narrowing stops below the minimum width
        {L"abcdefghij", {5, 5, 50, 20}, 0, {5, 5, 50, 20}},
        {L"ab\ncdef\ngh", bounds, 0, {0, 0, 65, 40}}, // the longest line before a line feed is measured
        {L"", bounds, 0, {0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        const GIntRect r = EstimateTextBlockRect(c.text, c.bounds, 10, c.minWidth, tenPerCharacter);
        EXPECT_TRUE(r.IsEqual(c.expected))
            << (&c - cases) << ": " << r.left << " " << r.top << " " << r.right << " " << r.bottom;
    }
    // A text the platform cannot measure (as here) needs no room.
    EXPECT_TRUE(EstimateTextBlockRect(L"abc", bounds, 10, 0).IsEqual(GIntRect()));
    EXPECT_TRUE(EstimateTextBlockRect(L"abc", bounds, 10, 0, [](const std::wstring&) {
                    return 0;
                }).IsEqual(GIntRect()));
    // A text that cannot be measured (negative) counts as wider than the bounds.
    const GIntRect wide = EstimateTextBlockRect(L"abcd", GIntRect(0, 0, 100, 100), 10, 0,
                                                [](const std::wstring&) { return -1; });
    EXPECT_TRUE(wide.IsEqual(GIntRect(0, 0, 100, 60))) << wide.right << " " << wide.bottom;
}

TEST(TextNamesTests, PlainTextForCharacter) {
    struct Case {
        uint16_t code;
        const wchar_t* text;
    } cases[] = {{188, L"1/4"}, {189, L"1/2"}, {190, L"3/4"}, {178, L"^2"}, {60, L"<"}, {62, L">"},
                 {352, L"S^"},  {253, L"y^"},  {176, L"x"},   {960, L"x"},  {65, L""},  {0, L""}};
    for (const Case& c : cases)
        EXPECT_EQ(GetPlainTextForCharacter(c.code), c.text) << c.code;
}
