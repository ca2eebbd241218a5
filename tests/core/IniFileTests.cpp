// The INI store: reading lines into sections and keys, letter case, order, writing, and round trips.

#include "core/IniFile.h"

#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <ctime>
#include <string>
#include <utility>
#include <vector>

namespace {

using Entries = std::vector<std::pair<std::string, std::string>>;
using Layout = std::vector<std::pair<std::string, Entries>>;

// The store in its own order, spellings included.
Layout LayoutOf(const IniFile& store) {
    // Flattening into vectors makes equality depend on order and exact letters, so "x" and "X"
    // differ here though the store treats them as one name.
    Layout layout;
    for (const auto& section : store.sections)
        layout.emplace_back(section.first, Entries(section.second.begin(), section.second.end()));
    return layout;
}

TEST(IniFileTest, ReadsSectionsAndKeys) {
    const std::string longValue(600, 'v');
    // A repeated key takes the later spelling and value (x=1 then X=2 leaves X=2), while a
    // repeated section keeps its first spelling. The first "=" ends the key, the last "]" ends a
    // section name, and text after a carriage return is dropped. A "[" line without "]" becomes a
    // key with an empty value. Keys before a section header go under the empty name, which sorts
    // after the named sections.
    const struct {
        std::string text;
        Layout layout;
    } cases[] = {
        {"[A]\nx=1\nX=2\n", {{"A", {{"X", "2"}}}}},
        {"[Ab]\nk=1\n[ab]\nj=2\n", {{"Ab", {{"j", "2"}, {"k", "1"}}}}},
        {"ShowFooter\na=b=c\n", {{"", {{"a", "b=c"}, {"ShowFooter", ""}}}}},
        {"top=1\n\n[S]\nin=2", {{"S", {{"in", "2"}}}, {"", {{"top", "1"}}}}},
        {"[S]\r\nk=v\r\n\r\nj=w\rignored\n", {{"S", {{"j", "w"}, {"k", "v"}}}}},
        {" k = v \n;c=1\n#d\n", {{"", {{" k ", " v "}, {"#d", ""}, {";c", "1"}}}}},
        {"[open\n[a]b]rest\nk=1\n", {{"a]b", {{"k", "1"}}}, {"", {{"[open", ""}}}}},
        {"[S]\nlong=" + longValue + "\nafter=1\n", {{"S", {{"after", "1"}, {"long", longValue}}}}},
        {"[Empty]\n=v\n", {{"Empty", {{"", "v"}}}}},
        {"", {}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(LayoutOf(ParseIniText(c.text)), c.layout) << testing::PrintToString(c.text);
}

TEST(IniFileTest, ReadingTakesTimeInProportionToTheLines) {
    // A million lines without a carriage return, most of them empty, and one at the very end: each
    // line is searched for one, never the rest of the text.
    std::string text = "[S]\n";
    // Key lines come at multiples of 100 and reuse the names k0, k100 up to k600. The last
    // multiple of 700 below a million is 999600, so that is the value k0 must end with.
    for (int i = 0; i < 1000000; ++i)
        text += i % 100 == 0 ? "k" + std::to_string(i % 700) + "=" + std::to_string(i) + "\n" : "\n";
    text += "last=1\r\n";
    // Processor time, which a busy machine does not stretch.
    timespec start{};
    timespec end{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &start);
    const IniFile store = ParseIniText(text);
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &end);
    // The nanosecond difference may be negative; the sum still holds: 1.9 s to 2.1 s gives 1 - 0.8
    // = 0.2.
    EXPECT_LT(static_cast<double>(end.tv_sec - start.tv_sec) +
                  static_cast<double>(end.tv_nsec - start.tv_nsec) * 1e-9,
              2.0);
    EXPECT_EQ(GetIniValue(store, "S", "k0", ""), "999600");
    EXPECT_EQ(GetIniValue(store, "S", "last", ""), "1");
}

TEST(IniFileTest, NamesCompareWithoutLetterCaseLongerFirst) {
    const IniNameLess less;
    // Names are equal when neither comes first, so both directions are checked. "a" precedes "["
    // because letters compare as capitals: 0x41 is below 0x5B, but 0x61 is not. Bytes outside
    // ASCII are not folded, so the two forms of the accented letter stay different names.
    const struct {
        std::string a;
        std::string b;
        bool aFirst;
        bool bFirst;
    } cases[] = {
        {"ab", "AB", false, false}, {"abc", "ab", true, false}, {"a", "", true, false},
        {"a", "B", true, false},    {"[", "a", false, true},    {"\xC3\xA9", "\xC3\x89", false, true},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(less(c.a, c.b), c.aFirst) << c.a << " " << c.b;
        EXPECT_EQ(less(c.b, c.a), c.bFirst) << c.a << " " << c.b;
    }
}

TEST(IniFileTest, WritesUnnamedKeysFirstThenSectionsInOrder) {
    IniFile store;
    const std::string k1 = "Zeta", k2 = "alpha", k3 = "Empty", k4 = "loose";
    SetIniValue(store, "ab", &k1, "1");
    SetIniValue(store, "ab", &k2, "2");
    SetIniValue(store, "abc", &k3, "");
    SetIniValue(store, "", &k4, "x");
    // A null key creates just the section, and the value is dropped.
    SetIniValue(store, "Bare", nullptr, "ignored");
    // The unnamed section sorts last in the store but must be written first: after a header its
    // keys would be read into that section. An empty value is written without "=".
    EXPECT_EQ(FormatIniFile(store), "loose=x\n"
                                    "\n[abc]\nEmpty\n"
                                    "\n[ab]\nalpha=2\nZeta=1\n"
                                    "\n[Bare]\n");
}

TEST(IniFileTest, StoreKeepsSpellingsAndAnswersDefaults) {
    IniFile store;
    const std::string lower = "key", upper = "KEY";
    SetIniValue(store, "Sec", &lower, "1");
    SetIniValue(store, "SEC", &upper, "2");
    // On a section that exists, a null key changes neither its spelling nor its keys.
    SetIniValue(store, "sec", nullptr, "");
    EXPECT_EQ(LayoutOf(store), (Layout{{"Sec", {{"KEY", "2"}}}}));
    EXPECT_EQ(GetIniValue(store, "sEc", "Key", "none"), "2");
    EXPECT_EQ(GetIniValue(store, "Sec", "other", "none"), "none");
    EXPECT_EQ(GetIniValue(store, "Missing", "key", "none"), "none");

    RemoveIniKey(store, "Missing", "key");
    RemoveIniKey(store, "Sec", "other");
    RemoveIniKey(store, "SEC", "key");
    // Removing the last key leaves the section in place, empty.
    EXPECT_EQ(LayoutOf(store), (Layout{{"Sec", {}}}));
}

TEST(IniFileTest, EveryKindOfValueRoundTripsThroughAFile) {
    const std::string values[] = {
        "",      "plain",          "a=b=c",       " padded ",  "caf\xC3\xA9 \xF0\x9F\x98\x80",
        "[x]",   "#not a comment", "&^*&^()(*42", "-1.25e-07", std::string(5000, 'L'),
        "3 1 2 "};
    IniFile store;
    for (size_t i = 0; i < std::size(values); ++i) {
        const std::string key = "Key" + std::to_string(i);
        // Odd indexes go to the named section and even ones to the unnamed, so both are written
        // and read.
        SetIniValue(store, i % 2 ? "Application" : "", &key, values[i]);
    }
    const std::string path = MakeTestFolder("ini-roundtrip") + "/prefs.ini";
    ASSERT_TRUE(WriteIniFile(store, path));
    const IniFile back = ReadIniFile(path);
    EXPECT_EQ(LayoutOf(back), LayoutOf(store));
    EXPECT_EQ(FormatIniFile(back), ReadTestFile(path));
}

TEST(IniFileTest, FilesThatCannotBeReadOrWritten) {
    const std::string folder = MakeTestFolder("ini-files");
    EXPECT_TRUE(ReadIniFile(folder + "/missing.ini").sections.empty());
    EXPECT_TRUE(ReadIniFile(folder).sections.empty());

    IniFile store;
    const std::string key = "k";
    SetIniValue(store, "S", &key, "v");
    // Writing does not create the folders on the way to the file.
    EXPECT_FALSE(WriteIniFile(store, folder + "/no/such/folder/prefs.ini"));
}

} // namespace
