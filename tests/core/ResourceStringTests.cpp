// The resource-string table: the file reader, the lookups and the expansion of embedded keys.
#include "TestSupport.h"

#include "core/GTextUtils_Resources.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <thread>
#include <vector>

namespace {

// Each test starts from an empty table filled from its own files, and leaves the table empty so that
// the next lookup elsewhere loads the installed files again.
class ResourceTableThreadTest : public testing::Test {
protected:
    // The table is shared by the whole process, so it is emptied before this test's files are read
    // into it.
    void SetUp() override {
        ClearStringTable();
        fFolder = MakeTestFolder("resources");
    }
    void TearDown() override { ClearStringTable(); }

    // The counter gives each call its own file, so a test can load several without overwriting
    // one.
    std::wstring WriteResourceFile(const std::string& bytes) {
        return Wide(WriteTestFile(fFolder + "/strings" + std::to_string(++fFiles) + ".txt", bytes));
    }
    // A failed ASSERT leaves only this helper: the test is marked as failed, but its body runs on.
    void Load(const std::string& bytes) { ASSERT_TRUE(ReadStringsFromFile(WriteResourceFile(bytes))); }

    std::string fFolder;
    int fFiles = 0;
};

TEST_F(ResourceTableThreadTest, ReadsEachFormOfLine) {
    struct SCase {
        const char* line;
        const wchar_t* key;
        bool entry;
        const wchar_t* text;
    };
    // A key must start in the first column and contain a marker, though not necessarily at its
    // start: myIDSXkey loads, KEY_F does not. The text runs from the first quote to the last one
    // before a comment, so "x" and "y" on one line give a single text with the inner quotes kept.
    // A double slash inside quotes starts no comment. Backslash-n becomes a line feed even after
    // another backslash, which then stays in the text.
    const SCase cases[] = {
        {"IDSX_A \"text\" // comment", L"IDSX_A", true, L"text"},
        {"//IDSX_B \"commented out\"", L"IDSX_B", false, L""},
        {"IDSX_C \"http://host//path\"", L"IDSX_C", true, L"http://host//path"},
        {"IDSX_D \"say \\\"a//b\\\" now\"", L"IDSX_D", true, L"say \"a//b\" now"},
        {" IDSX_E \"leading blank\"", L"IDSX_E", false, L""},
        {"KEY_F \"no marker\"", L"KEY_F", false, L""},
        {"IDSX_G no quote at all", L"IDSX_G", false, L""},
        {"IDSX_H\t\"after a tab\"", L"IDSX_H", true, L"after a tab"},
        {"IDSX_I \"\"", L"IDSX_I", true, L""},
        {"IDSX_J \"a\\\\nb\"", L"IDSX_J", true, L"a\\\nb"},
        {"IDSX_K \"tab\\tquote\\\"back\\\\slash\"", L"IDSX_K", true, L"tab\tquote\"back\\slash"},
        {"IDSX_L \"a\\\\\"b\"", L"IDSX_L", true, L"a\\\"b"},
        {"LINUXSX_M \t \"12\"", L"LINUXSX_M", true, L"12"},
        {"myIDSXkey \"marker inside\"", L"myIDSXkey", true, L"marker inside"},
        {"IDSX_N \"x\" and \"y\"", L"IDSX_N", true, L"x\" and \"y"},
        {"IDSX_O \"crlf\"\r", L"IDSX_O", true, L"crlf"},
        {"IDSX_P \"x\" // a \"quoted\" comment", L"IDSX_P", true, L"x"},
        {"IDSX_Q \"unicode \xC3\xA9\xE2\x82\xAC\"", L"IDSX_Q", true, L"unicode \u00E9\u20AC"},
    };
    std::string file;
    // All lines share one file, so a rejected line must not disturb the entries after it.
    for (const SCase& c : cases)
        file += std::string(c.line) + "\n";
    file += "IDSX_LAST \"no final line feed\"";
    Load(file);

    for (const SCase& c : cases) {
        SCOPED_TRACE(c.line);
        std::wstring text;
        ASSERT_EQ(FindStringByKey(c.key, text), c.entry);
        if (c.entry)
            EXPECT_EQ(text, c.text);
    }
    EXPECT_EQ(GetStringByKey(L"IDSX_LAST"), L"no final line feed");
}

TEST_F(ResourceTableThreadTest, MixedFixtureLoadsWithLaterDefinitionWinning) {
    std::string path = FixturePath("resources/Mixed.txt");
    ASSERT_TRUE(ReadStringsFromFile(Wide(path)));

    EXPECT_EQ(GetStringByKey(L"IDSX_MIX_COMMENT"), L"kept");
    EXPECT_EQ(GetStringByKey(L"IDSX_MIX_URL"), L"see http://example.org//path");
    EXPECT_EQ(GetStringByKey(L"IDSX_MIX_QUOTED"), L"say \"a//b\" twice");
    EXPECT_EQ(GetStringByKey(L"IDSX_MIX_BREAK"), L"one\\\ntwo");
    EXPECT_EQ(GetStringByKey(L"IDSX_MIX_LINE"), L"first\nsecond");
    // A line without its closing quote is traced, not fatal, and keeps what follows the quote.
    EXPECT_EQ(GetStringByKey(L"IDSX_MIX_ONE_QUOTE"), L"no closing quote");

    EXPECT_EQ(GetStringByKey(L"IDSX_MIX_TWICE"), L"new");
    // Index 7 is the last of eight texts. The key moves to its later definition, while the older
    // text keeps its index 5, so the table length counts texts and not keys.
    EXPECT_EQ(GetStringIndexByKey(L"IDSX_MIX_TWICE"), 7u);
    EXPECT_EQ(GetStringByIndex(5), L"old");
    EXPECT_EQ(GetStringTableLength(), 8u);
}

TEST_F(ResourceTableThreadTest, FilesNumberTheirTextsOnFromEachOther) {
    Load("IDSX_ONE \"1\"\nIDSX_TWO \"2\"\nIDSX_ONE \"1 again\"\n");
    // The first file took indexes 0 to 2, so this one goes on with 3 and 4. Its comment line uses
    // no index.
    Load("// second file\r\nIDSX_THREE \"3\"\r\nIDSX_TWO \"2 again\"\r\n");
    EXPECT_EQ(GetStringIndexByKey(L"IDSX_THREE"), 3u);
    EXPECT_EQ(GetStringIndexByKey(L"IDSX_TWO"), 4u);
    EXPECT_EQ(GetStringByKey(L"IDSX_TWO"), L"2 again");
    EXPECT_EQ(GetStringByIndex(1), L"2");
    EXPECT_EQ(GetStringByKey(L"IDSX_ONE"), L"1 again");
}

TEST_F(ResourceTableThreadTest, MissingFileLeavesTableAndEmptyFileAddsNothing) {
    Load("IDSX_HELD \"held\"\n");
    EXPECT_FALSE(ReadStringsFromFile(Wide(fFolder + "/absent.txt")));
    // The result tells whether the file could be read, not whether it held an entry.
    EXPECT_TRUE(ReadStringsFromFile(WriteResourceFile("")));
    EXPECT_TRUE(ReadStringsFromFile(WriteResourceFile("// only a comment\n\nno entry here\n")));
    EXPECT_EQ(GetStringTableLength(), 1u);
    EXPECT_EQ(GetStringByKey(L"IDSX_HELD"), L"held");
}

TEST_F(ResourceTableThreadTest, MissingKeyIsReportedAndGivesEmptyText) {
    // One entry keeps the table from being empty; a lookup in an empty table would load the
    // installed files.
    Load("IDSX_PRESENT \"here\"\n");
    StScriptMessageBoxes boxes;
    testing::internal::CaptureStderr();
    EXPECT_EQ(GetStringByKey(L"IDSX_ABSENT"), L"");
    EXPECT_EQ(GetNarrowStringByKey(L"IDSX_ABSENT_NARROW"), "");
    // A missing key gives the table length, here 1, which is one past the last valid index. The
    // lookup by index below therefore reports "Bad Index: 1".
    uint32_t index = GetStringIndexByKey(L"IDSX_ABSENT_INDEX");
    EXPECT_EQ(GetStringByIndex(index), L"");
    std::string trace = testing::internal::GetCapturedStderr();

    EXPECT_NE(trace.find("Bad Key: IDSX_ABSENT"), std::string::npos) << trace;
    EXPECT_NE(trace.find("Bad Key: IDSX_ABSENT_NARROW"), std::string::npos) << trace;
    EXPECT_NE(trace.find("Bad Key: IDSX_ABSENT_INDEX"), std::string::npos) << trace;
    EXPECT_NE(trace.find("Bad Index: 1"), std::string::npos) << trace;
    // A missing key bounds a run that walks nothing of the table.
    EXPECT_EQ(index, GetStringTableLength());
    // Only the wide lookup shows a box.
    ASSERT_EQ(boxes.Requests().size(), 1u);
    // The size check above ends the test on failure, so element 0 exists here.
    const std::wstring& message = boxes.Requests()[0].message;
    // Searching backwards from position 0 tests for a prefix. The folder differs between machines,
    // so only the fixed text around it is compared.
    EXPECT_EQ(message.rfind(L"Error finding text string for: IDSX_ABSENT\nSupport Folder: ", 0), 0u)
        << std::string(message.begin(), message.end());
    EXPECT_NE(message.find(L"\nYour installation support files may need to be updated."), std::wstring::npos);
}

TEST_F(ResourceTableThreadTest, NarrowLookupGivesUTF8) {
    // The literal is split because C is a hex digit and would otherwise be read as part of the
    // escape before it.
    Load("IDSX_DEGREES \"20 \xC2\xB0"
         "C\"\n");
    EXPECT_EQ(GetNarrowStringByKey(L"IDSX_DEGREES"), "20 \xC2\xB0"
                                                     "C");
}

TEST_F(ResourceTableThreadTest, NumbersAreReadOnceAndFallBackToTheDefault) {
    Load("IDSX_NUMBER_HALF \"2.5\"\nIDSX_NUMBER_WORD \"many\"\nIDSX_NUMBER_HUGE \"1e999\"\n"
         "IDSX_NUMBER_BLANKS \"  -4 \"\n");
    EXPECT_EQ(GetStringNumberByKey(L"IDSX_NUMBER_HALF", 1), 2.5);
    EXPECT_EQ(GetStringNumberByKey(L"IDSX_NUMBER_BLANKS", 1), -4);
    // The first answer for a key is cached, even when it is the caller's default: the second call
    // passes 7 and still gets 5.
    EXPECT_EQ(GetStringNumberByKey(L"IDSX_NUMBER_WORD", 5), 5);
    EXPECT_EQ(GetStringNumberByKey(L"IDSX_NUMBER_WORD", 7), 5);
    // 1e999 is beyond the range of a double, so it counts as unreadable and gives the default.
    EXPECT_EQ(GetStringNumberByKey(L"IDSX_NUMBER_HUGE", 3), 3);
    {
        StScriptMessageBoxes boxes;
        testing::internal::CaptureStderr();
        EXPECT_EQ(GetStringNumberByKey(L"IDSX_NUMBER_MISSING", 9), 9);
        // Answered from the cache with the first default, so no second box appears.
        EXPECT_EQ(GetStringNumberByKey(L"IDSX_NUMBER_MISSING", 1), 9);
        testing::internal::GetCapturedStderr();
        EXPECT_EQ(boxes.Requests().size(), 1u);
    }
    // The cache outlives the table.
    ClearStringTable();
    // The new table says 8, yet 2.5 comes back. A number key used in one test therefore keeps its
    // value for later tests in the same process, which need key names of their own.
    Load("IDSX_NUMBER_HALF \"8\"\n");
    EXPECT_EQ(GetStringNumberByKey(L"IDSX_NUMBER_HALF", 1), 2.5);
}

TEST_F(ResourceTableThreadTest, NumberLookupsFromManyThreadsAgree) {
    std::string file;
    const int kKeys = 300;
    for (int i = 0; i < kKeys; ++i)
        file += "IDSX_THREADED_" + std::to_string(i) + " \"" + std::to_string(i) + "\"\n";
    Load(file);
    std::vector<std::thread> threads;
    // Each thread counts in its own element, so the counters need no lock.
    std::vector<int> wrong(8, 0);
    for (int t = 0; t < 8; ++t) {
        // The thread number is captured by value because the loop changes it while threads run.
        threads.emplace_back([t, &wrong] {
            for (int i = 0; i < kKeys; ++i) {
                // 7 and 300 share no factor, so each thread visits all 300 keys once, in a shifted
                // order: thread 0 starts 0, 7, 14 and thread 1 starts 31, 38, 45. The first
                // lookups of a key can thus meet in several threads.
                int key = (i * 7 + t * 31) % kKeys;
                // The default -1 equals no key, so a failed lookup is counted as wrong.
                if (GetStringNumberByKey(L"IDSX_THREADED_" + std::to_wstring(key), -1) != key)
                    ++wrong[t];
            }
        });
    }
    // The counters may be read, and the table cleared, only once all threads have ended.
    for (std::thread& thread : threads)
        thread.join();
    EXPECT_EQ(wrong, std::vector<int>(8, 0));
}

TEST_F(ResourceTableThreadTest, ExpandsEmbeddedKeysAndStopsOnCircles) {
    Load("IDSX_X_NAME \"Datrion\"\n"
         "IDSX_X_FULL \"<IDSX_X_NAME> Pro\"\n"
         "IDSX_X_SELF \"me <IDSX_X_SELF>\"\n"
         "IDSX_X_PING \"ping <IDSX_X_PONG>\"\n"
         "IDSX_X_PONG \"pong <IDSX_X_PING>\"\n"
         "IDSX_X_BOTH \"<IDSX_X_SELF>|<IDSX_X_NAME>\"\n");
    struct SCase {
        const wchar_t* text;
        const wchar_t* expanded;
    };
    // A key is not expanded again inside its own expansion: PING gives "ping " plus PONG, whose
    // reference back to PING stays as written. The block ends with that expansion, so the same key
    // can be expanded again further along the text. A reference without its closing bracket is
    // left alone.
    const SCase cases[] = {
        {L"no reference", L"no reference"},
        {L"<IDSX_X_NAME>", L"Datrion"},
        {L"[<IDSX_X_FULL>] and <IDSX_X_NAME>", L"[Datrion Pro] and Datrion"},
        {L"<IDSX_X_SELF>", L"me <IDSX_X_SELF>"},
        {L"<IDSX_X_PING>", L"ping pong <IDSX_X_PING>"},
        {L"<IDSX_X_BOTH> <IDSX_X_NAME>", L"me <IDSX_X_SELF>|Datrion Datrion"},
        {L"<IDSX_X_NAME> then <IDSX_X_NAME", L"Datrion then <IDSX_X_NAME"},
        {L"open <IDSX_ never closed", L"open <IDSX_ never closed"},
        {L"<IDSX_X_NAME><IDSX_X_NAME>", L"DatrionDatrion"},
    };
    for (const SCase& c : cases)
        EXPECT_EQ(ExpandEmbeddedKeys(c.text), c.expanded) << c.text;
}

TEST_F(ResourceTableThreadTest, ExpandingAMissingKeyReportsItAndLeavesNothing) {
    Load("IDSX_Y_HELD \"held\"\n");
    StScriptMessageBoxes boxes;
    testing::internal::CaptureStderr();
    // Both references vanish from the text, but the missing key shows one box, not two.
    EXPECT_EQ(ExpandEmbeddedKeys(L"a<IDSX_Y_GONE>b<IDSX_Y_GONE>c"), L"abc");
    std::string trace = testing::internal::GetCapturedStderr();
    EXPECT_NE(trace.find("Bad Key: IDSX_Y_GONE"), std::string::npos);
    EXPECT_EQ(boxes.Requests().size(), 1u);
}

} // namespace
