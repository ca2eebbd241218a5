// Localised names: equation translations through paired key runs, single-text mappings through
// "_ENGLISH" keys, the file-name filter and the platform tag of stored paths.
#include "TestSupport.h"

#include "core/GAppContext.h"
#include "core/GTextUtils_Localize.h"
#include "core/GTextUtils_Resources.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// The translation lists are built once per run, so every test that translates equations reads the same
// translated installation.
class LocalizedInstallationTest : public testing::Test {
protected:
    // The string table is shared by the whole process, so it is emptied before loading. If the
    // file can't be read, the fatal assertion keeps the test body from running.
    void SetUp() override {
        ClearStringTable();
        ASSERT_TRUE(ReadStringsFromFile(Wide(FixturePath("resources/Localized.txt"))));
    }
    void TearDown() override { ClearStringTable(); }
};

TEST_F(LocalizedInstallationTest, FunctionNamesTranslateWholeAndOnce) {
    struct SCase {
        const wchar_t* english;
        const wchar_t* localized;
    };
    const SCase cases[] = {
        {L"asin(x)+sin(x)", L"asen(x)+sen(x)"},
        {L"sin(asin(x))", L"sen(asen(x))"},
        // "ln" is shown as "l" and "log" as "ln": neither is translated a second time.
        {L"ln(x)+log(x)", L"l(x)+ln(x)"},
        {L"sqrt(t)*2", L"raiz(t)*2"},
        {L"x+y", L"x+y"},
    };
    // Each row is checked in both directions. Going back, l(x)+ln(x) must give ln(x)+log(x);
    // replacing names one after another in the same text could turn the new "ln" into "log" as
    // well.
    for (const SCase& c : cases) {
        EXPECT_EQ(TranslateEquationFunctionNames(c.english), c.localized) << c.english;
        EXPECT_EQ(TranslateEquationFunctionNamesToEnglish(c.localized), c.english) << c.localized;
    }
}

// Only what follows the letter counts, not what precedes it. In the first text "l(" and the final
// "l" become "ln", and so does the last letter of "cell" because a parenthesis follows; "lateral"
// stays, as its letters are followed by "a" and "+".
TEST_F(LocalizedInstallationTest, OneLetterNameTranslatesOnlyBeforeParenthesisOrAtTheEnd) {
    EXPECT_EQ(TranslateEquationFunctionNamesToEnglish(L"l(x)+lateral+cell(y)+l"),
              L"ln(x)+lateral+celln(y)+ln");
    // Towards the localized form the English names are replaced wherever they stand.
    EXPECT_EQ(TranslateEquationFunctionNames(L"kiln"), L"kil");
}

TEST_F(LocalizedInstallationTest, ParameterNamesTranslateBothWays) {
    EXPECT_EQ(TranslateEquationParameterNames(L"2*pi*g"), L"2*PI*grav");
    EXPECT_EQ(TranslateEquationParameterNamesToEnglish(L"2*PI*grav"), L"2*pi*g");
}

// The two key runs are walked in parallel, the localized names from first and the English ones
// from their own start index. Sorting by length puts a long name ahead of a shorter one it may
// contain, such as "asin" ahead of "sin".
TEST_F(LocalizedInstallationTest, PairsSortLongestFirstByTheChosenName) {
    uint32_t first = GetStringIndexByKey(L"IDSX_sin");
    uint32_t end = GetStringIndexByKey(L"IDSX_last_function");
    uint32_t english = GetStringIndexByKey(L"IDSX_sin_ENGLISH");

    std::vector<SNamePair> byEnglish = BuildNameTranslationPairs(first, end, english, true);
    ASSERT_EQ(byEnglish.size(), 5u);
    for (size_t i = 0; i + 1 < byEnglish.size(); ++i)
        EXPECT_GE(byEnglish[i].englishName.size(), byEnglish[i + 1].englishName.size());
    // Cross-checks the pairs against the single-text lookup, which finds the English name through
    // the keys instead.
    for (const SNamePair& pair : byEnglish)
        EXPECT_EQ(GetEnglishTextForLocalizedText(pair.localizedName), pair.englishName);

    std::vector<SNamePair> byLocalized = BuildNameTranslationPairs(first, end, english, false);
    ASSERT_EQ(byLocalized.size(), 5u);
    // "asen" is expected ahead of "raiz" although both have four letters.
    EXPECT_EQ(byLocalized.front().localizedName, L"asen");
    EXPECT_EQ(byLocalized.back().localizedName, L"l");

    // The range excludes its end, so equal indexes give no pairs. A reversed range must give none
    // either, although the unsigned difference of the indexes would wrap to a huge count.
    EXPECT_TRUE(BuildNameTranslationPairs(end, first, english, true).empty());
    EXPECT_TRUE(BuildNameTranslationPairs(first, first, english, true).empty());
}

// The marker stands on both sides of the number, so the placeholder for 1 is not a part of the one
// for 12.
TEST(NamePlaceholder, WrapsTheNumber) {
    EXPECT_EQ(MakeNamePlaceholder(12), L"!@#$%^&:|12!@#$%^&:|");
    EXPECT_EQ(MakeNamePlaceholder(0), L"!@#$%^&:|0!@#$%^&:|");
}

TEST_F(LocalizedInstallationTest, SingleTextsMapThroughTheirEnglishKeys) {
    struct SCase {
        const wchar_t* localized;
        const wchar_t* english;
    };
    const SCase toEnglish[] = {
        {L"metro", L"meter"},
        // The first key with this text has no English partner; a later one has.
        {L"tiempo", L"time"},
        {L"no such text", L"no such text"},
        {L"", L""},
    };
    // A text without a match, the empty one included, comes back unchanged.
    for (const SCase& c : toEnglish) {
        EXPECT_EQ(GetEnglishTextForLocalizedText(c.localized), c.english) << c.localized;
        // A second lookup (served from the cache for hits) gives the same.
        EXPECT_EQ(GetEnglishTextForLocalizedText(c.localized), c.english) << c.localized;
    }

    struct SFamilyCase {
        const wchar_t* english;
        const wchar_t* fragment;
        const wchar_t* localized;
    };
    // The fragment selects the key family when one English text has several translations:
    // "Temperature" gives "Temperatura" or "Temp". An empty fragment still finds "metro", while a
    // family without the text returns the input.
    const SFamilyCase toLocalized[] = {
        {L"meter", L"_", L"metro"},
        {L"meter", L"", L"metro"},
        {L"meter", L"CAL_USER_NAME", L"meter"},
        {L"Temperature", L"_CALC_COLUMN_NAME_", L"Temperatura"},
        {L"Temperature", L"_CALC_COLUMN_SHORT_NAME_", L"Temp"},
        {L"double", L"_", L"double"},
        {L"unknown", L"_", L"unknown"},
        {L"", L"_", L""},
    };
    for (const SFamilyCase& c : toLocalized)
        EXPECT_EQ(GetLocalizedTextForEnglishText(c.english, c.fragment), c.localized)
            << c.english << " " << c.fragment;
}

TEST(EnglishInstallation, SingleTextMappingsReturnTheirInput) {
    ClearStringTable();
    std::string path = MakeTestFolder("english") + "/strings.txt";
    // The file does hold a pair linking "palabra" and "word", so unchanged results come from the
    // language entry and not from a missing key.
    WriteTestFile(path, "IDSX_LOCALIZED_LANGUAGE \"_ENGLISH\"\n"
                        "IDSX_WORD \"palabra\"\nIDSX_WORD_ENGLISH \"word\"\n");
    ASSERT_TRUE(ReadStringsFromFile(Wide(path)));
    EXPECT_EQ(GetEnglishTextForLocalizedText(L"palabra"), L"palabra");
    EXPECT_EQ(GetLocalizedTextForEnglishText(L"word", L"_"), L"word");
    ClearStringTable();
}

TEST(FileNameCharacters, DisallowedCharactersAreReplaced) {
    // The filter comes from the installed resource files.
    ClearStringTable();
    std::wstring name = L"a/b\\c:d*e?f\"g<h>i|j.txt";
    // The argument is edited in place and the same text is returned. Nine characters are replaced
    // one for one, so the length stays the same, and the dot is kept.
    std::wstring copy = ReplaceDisallowedFilenameCharacters(name);
    EXPECT_EQ(name, L"a_b_c_d_e_f_g_h_i_j.txt");
    EXPECT_EQ(copy, name);
}

// The path functions need the preferences to exist. That flag outlives a test, so the fixture
// saves it and puts it back.
class StoredPathTest : public testing::Test {
protected:
    void SetUp() override {
        fHadPrefs = AppPrefsExist();
        SetAppPrefsExist(true);
    }
    void TearDown() override { SetAppPrefsExist(fHadPrefs); }
    bool fHadPrefs = false;
};

TEST_F(StoredPathTest, PathsGetAndLoseTheirPlatformTag) {
    std::wstring path = L"/home/user/run.dpx";
    // One tag letter goes in front, both in the result and in the caller's string.
    EXPECT_EQ(TranslatePathToFile(path), L"M/home/user/run.dpx");
    EXPECT_EQ(path, L"M/home/user/run.dpx");

    struct SCase {
        const wchar_t* stored;
        const wchar_t* path;
    };
    // A lone "W" has no path behind it and is kept. Behind a "W" tag the backslashes also become
    // slashes; behind the unknown "X" just the first letter is dropped.
    const SCase cases[] = {
        {L"W", L"W"},
        {L"", L""},
        {L"WC:\\Data\\run.dpx", L"C:/Data/run.dpx"},
        {L"M/home/user/run.dpx", L"/home/user/run.dpx"},
        {L"XC:\\kept", L"C:\\kept"},
    };
    for (const SCase& c : cases) {
        // A fresh copy, because the function changes its argument.
        std::wstring stored = c.stored;
        EXPECT_EQ(TranslatePathFromFile(stored), c.path) << c.stored;
        EXPECT_EQ(stored, c.path);
    }
}

TEST(StoredPathWithoutPreferences, IsAnInternalFault) {
    bool hadPrefs = AppPrefsExist();
    SetAppPrefsExist(false);
    // Counts the faults from here on, one expected for each direction of the translation.
    StRecordAssertions assertions;
    std::wstring path = L"/x";
    TranslatePathToFile(path);
    std::wstring stored = L"M/x";
    TranslatePathFromFile(stored);
    EXPECT_EQ(assertions.Count(), 2u);
    // Restored by hand, as this test has no fixture to do it.
    SetAppPrefsExist(hadPrefs);
}

} // namespace
