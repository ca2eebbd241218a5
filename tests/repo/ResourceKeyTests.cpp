// Checks over the source tree: every resource key the code names exists in the resource files and the
// key runs read by position are intact.
#include "SourceTree.h"
#include "TestSupport.h"

#include "core/GTextUtils_Resources.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Runs of keys walked by text index: from the first key to the last, on consecutive entries of one
// file, each key defined once. A run with a twin has its "_ENGLISH" forms, in the same order, as a run
// of the same length (the last key excluded) starting at the twin's first key.
struct SKeyRun {
    const char* first;
    const char* last;
    const char* twinFirst; // nullptr when the run has no twin
};

const SKeyRun kKeyRuns[] = {
    {"IDSX_sin", "IDSX_last_function", "IDSX_sin_ENGLISH"},
    {"IDSX_PI", "IDSX_USER_PARAMETER_LAST", "IDSX_PI_ENGLISH"},
    {"IDSX_sin_description", "IDSX_last_function_description", nullptr},
    {"IDSX_TIME_OF_DAY_FORMAT_DELIMITER", "IDSX_TIME_OF_DAY_FORMAT_DELIMITER_LAST", nullptr},
    {"IDSX_TIME_OF_DAY_FORMAT_REMOVABLE_DELIMITER", "IDSX_TIME_OF_DAY_FORMAT_REMOVABLE_DELIMITER_LAST",
     nullptr},
    {"IDSX_SHORT_MONTH_NAME", "IDSX_SHORT_MONTH_NAME11", nullptr},
    {"IDSX_MONTH_NAME", "IDSX_MONTH_NAME11", nullptr},
    {"IDSX_DAY_OF_WEEK_NAME", "IDSX_DAY_OF_WEEK_NAME6", nullptr},
    {"IDSX_SHORT_DAY_OF_WEEK_NAME", "IDSX_SHORT_DAY_OF_WEEK_NAME6", nullptr},
    {"IDSX_PP_INTERVAL_AUTOMATIC", "IDSX_PP_INTERVAL_LAST", nullptr},
    {"IDSX_PP_SIZE_SIZE0", "IDSX_PP_SIZE_SIZE4", nullptr},
    {"IDSX_FIRST_CALC_COLUMN_FUNCTION", "IDSX_CALC_COLUMN_FUNCTION_LAST", nullptr},
    {"IDSX_EQ1", "IDSX_LAST_EQU", nullptr},
    {"IDSX_SHORT_EQ1", "IDSX_LAST_SHORT_EQU", nullptr},
    {"IDSX_NAME_EQ1", "IDSX_LAST_NAME_EQU", nullptr},
    {"IDSX_GRAPH_PAPER_WIDTH_SMALL", "IDSX_GRAPH_PAPER_WIDTH_LAST", nullptr},
    {"IDSX_HAIRLINE_THICKNESS", "IDSX_6PT_THICKNESS", nullptr},
    {"IDSX_ARROWHEAD_POINTER_NONE", "IDSX_ARROWHEAD_POINTER_LAST", nullptr},
    {"IDSX_AUTOSCALE_SC_0", "IDSX_AUTOSCALE_SC_LAST", nullptr},
    {"IDSX_AUTOSCALE_0", "IDSX_AUTOSCALE_LAST", nullptr},
    {"IDSX_XTICK_START_ROTATION", "IDSX_XTICK_LAST_ROTATION", nullptr},
    {"IDSX_CALEQUATION_LINEAR_LABEL1", "IDSX_CALEQUATION_LINEAR_LABEL2", nullptr},
    {"IDSX_CALEQUATION_POWER_LABEL1", "IDSX_CALEQUATION_POWER_LABEL2", nullptr},
    {"IDSX_ROTARY_COUNTERPERREV_LABEL", "IDSX_ROTARY_DIAMETER_LABEL", nullptr},
    {"IDSX_Pylox_1", "IDSX_LAST_Pylox_VALUE", nullptr},
    {"IDSX_BATTERY_OK", "IDSX_BATTERY_REALLY_LOW", nullptr},
};

// Literals that name the start of keys built at run time (the key is the literal followed by more).
const char* const kKeyPrefixLiterals[] = {
    "IDSX_ILT_ENTRY",
};

// The entries of one resource file, read as the program reads it.
struct SResourceFile {
    std::string path;
    std::map<uint32_t, std::wstring> keyAtIndex; // only indices some key still reaches
    std::map<std::wstring, uint32_t> indexOfKey;
};

std::vector<SResourceFile> ReadResourceFiles() {
    std::vector<SResourceFile> files;
    for (const char* folder : {"/Source/Support/en-US", "/Source/Support/LanguageIndependent",
                               "/Source/Linux/Support/Languages/en-US"}) {
        fs::path root = SourceDir() + folder;
        if (!fs::exists(root))
            continue;
        for (const auto& entry : fs::recursive_directory_iterator(root)) {
            if (!entry.is_regular_file() || entry.path().extension() != ".txt")
                continue;
            SResourceFile file;
            file.path = entry.path().string();
            ClearStringTable();
            EXPECT_TRUE(ReadStringsFromFile(std::wstring(file.path.begin(), file.path.end()))) << file.path;
            std::vector<std::wstring> keys;
            VisitStringTable([&](const std::wstring& key, const std::wstring&) {
                keys.push_back(key);
                return true;
            });
            for (const std::wstring& key : keys) {
                uint32_t index = GetStringIndexByKey(key);
                file.indexOfKey[key] = index;
                file.keyAtIndex[index] = key;
            }
            files.push_back(std::move(file));
        }
    }
    ClearStringTable();
    return files;
}

std::string Narrow(const std::wstring& text) {
    return std::string(text.begin(), text.end());
}

class ResourceKeyTest : public testing::Test {
protected:
    static void SetUpTestSuite() { sFiles = new std::vector<SResourceFile>(ReadResourceFiles()); }
    static void TearDownTestSuite() {
        delete sFiles;
        sFiles = nullptr;
    }

    // The files that define a key.
    static std::vector<const SResourceFile*> FilesDefining(const std::wstring& key) {
        std::vector<const SResourceFile*> found;
        for (const SResourceFile& file : *sFiles) {
            if (file.indexOfKey.count(key))
                found.push_back(&file);
        }
        return found;
    }

    static bool KeyStartsWith(const std::wstring& prefix) {
        for (const SResourceFile& file : *sFiles) {
            auto it = file.indexOfKey.lower_bound(prefix);
            if (it != file.indexOfKey.end() && it->first.compare(0, prefix.size(), prefix) == 0)
                return true;
        }
        return false;
    }

    // Checks that the count entries from the key first on are one contiguous run of keys defined once;
    // returns the run's keys.
    static std::vector<std::wstring> CheckRun(const std::wstring& first, size_t count,
                                              const std::string& what) {
        std::vector<std::wstring> keys;
        std::vector<const SResourceFile*> owners = FilesDefining(first);
        if (owners.size() != 1) {
            ADD_FAILURE() << what << ": " << Narrow(first) << " defined in " << owners.size() << " files";
            return keys;
        }
        const SResourceFile& file = *owners.front();
        uint32_t start = file.indexOfKey.at(first);
        for (uint32_t index = start; index < start + count; ++index) {
            auto it = file.keyAtIndex.find(index);
            if (it == file.keyAtIndex.end()) {
                ADD_FAILURE() << what << ": entry " << index - start << " after " << Narrow(first)
                              << " is a key defined again later in " << file.path;
                return keys;
            }
            if (FilesDefining(it->second).size() != 1)
                ADD_FAILURE() << what << ": " << Narrow(it->second) << " is defined in more than one file";
            keys.push_back(it->second);
        }
        return keys;
    }

    static std::vector<SResourceFile>* sFiles;
};

std::vector<SResourceFile>* ResourceKeyTest::sFiles = nullptr;

TEST_F(ResourceKeyTest, EveryKeyNamedInTheCodeExists) {
    const std::regex keyLiteral("\"((?:IDSX_|LINUXSX_)[A-Za-z0-9_]+)\"");
    std::set<std::string> prefixes(std::begin(kKeyPrefixLiterals), std::end(kKeyPrefixLiterals));
    std::vector<fs::path> sources = SourceFiles();
    ASSERT_FALSE(sources.empty());
    for (const fs::path& source : sources) {
        std::string text = ReadWhole(source);
        for (std::sregex_iterator it(text.begin(), text.end(), keyLiteral), end; it != end; ++it) {
            std::string key = (*it)[1].str();
            if (!FilesDefining(Wide(key)).empty())
                continue;
            if (prefixes.count(key) && KeyStartsWith(Wide(key)))
                continue;
            ADD_FAILURE() << "Key " << key << " used in " << source.string()
                          << " is missing from the resource files";
        }
    }
}

TEST_F(ResourceKeyTest, EveryKeyOfTheMenuFileExists) {
    const fs::path menus = SourceDir() + "/Source/Support/LanguageIndependent/Menus.xml";
    const std::string text = ReadWhole(menus);
    ASSERT_FALSE(text.empty());
    const std::regex keyAttribute("(?:MenuName|ToolBarLabel|ToolTip)=\"([^\"]*)\"");
    size_t keys = 0;
    for (std::sregex_iterator it(text.begin(), text.end(), keyAttribute), end; it != end; ++it, ++keys)
        EXPECT_FALSE(FilesDefining(Wide((*it)[1].str())).empty())
            << "Key " << (*it)[1].str() << " of Menus.xml is missing from the resource files";
    EXPECT_GT(keys, 300u);
}

TEST_F(ResourceKeyTest, KeyRunsAreContiguousAndDefinedOnce) {
    for (const SKeyRun& run : kKeyRuns) {
        SCOPED_TRACE(std::string(run.first) + " .. " + run.last);
        std::vector<const SResourceFile*> firstOwners = FilesDefining(Wide(run.first));
        std::vector<const SResourceFile*> lastOwners = FilesDefining(Wide(run.last));
        ASSERT_EQ(firstOwners.size(), 1u);
        ASSERT_EQ(lastOwners.size(), 1u);
        ASSERT_EQ(firstOwners.front(), lastOwners.front()) << "the two ends lie in different files";
        uint32_t first = firstOwners.front()->indexOfKey.at(Wide(run.first));
        uint32_t last = lastOwners.front()->indexOfKey.at(Wide(run.last));
        ASSERT_LT(first, last) << "the ends are out of order";
        std::vector<std::wstring> keys = CheckRun(Wide(run.first), last - first + 1, "run");
        if (!run.twinFirst)
            continue;
        std::vector<std::wstring> twins = CheckRun(Wide(run.twinFirst), last - first, "twin run");
        ASSERT_EQ(twins.size(), last - first);
        for (size_t i = 0; i < twins.size(); ++i)
            EXPECT_EQ(Narrow(twins[i]), Narrow(keys[i]) + "_ENGLISH") << "twin " << i << " out of order";
    }
}

} // namespace

// A line the reader cannot split (a key run into its quote, a text without quotes) loses its key
// without a word: every line of the string files is blank, a comment, or KEY, blanks, "text".
TEST(ResourceFiles, EveryLineIsAnEntryOrAComment) {
    const std::regex entry(R"(^[A-Za-z_][A-Za-z0-9_]*[ \t]+".*"[ \t]*(//.*)?$)");
    const std::regex other(R"(^[ \t]*(//.*)?$)");
    for (const char* name : {"EnglishStrings.txt", "LocalizableStrings.txt", "UserSettings.txt"}) {
        std::ifstream in(SourceDir() + "/Source/Support/en-US/" + name);
        ASSERT_TRUE(in) << name;
        std::string line;
        for (int number = 1; std::getline(in, line); ++number)
            EXPECT_TRUE(std::regex_match(line, entry) || std::regex_match(line, other))
                << name << ":" << number << ": " << line;
    }
}

// A dialog reads its layout file, named after the dialog, for its own keys: every key of a layout file
// belongs to the dialog of the file's name, and every line is an entry or a comment.
TEST(ResourceFiles, LayoutFilesHoldTheirOwnDialogsKeys) {
    const fs::path folder = SourceDir() + "/Source/Linux/Support/Languages/en-US";
    const std::regex entry(R"(^[A-Za-z_][A-Za-z0-9_]*[ \t]+".*"[ \t]*(//.*)?$)");
    const std::regex other(R"(^[ \t]*(//.*)?$)");
    size_t files = 0;
    for (const auto& file : fs::directory_iterator(folder)) {
        const std::string name = file.path().filename().string();
        EXPECT_TRUE(std::regex_match(name, std::regex("IDD_[A-Z0-9_]+\\.txt"))) << name;
        ++files;
        std::ifstream in(file.path());
        std::string line;
        for (int number = 1; std::getline(in, line); ++number)
            EXPECT_TRUE(std::regex_match(line, entry) || std::regex_match(line, other))
                << name << ":" << number << ": " << line;
        ClearStringTable();
        ASSERT_TRUE(ReadStringsFromFile(Wide(file.path().string()))) << name;
        const std::string prefix = "LINUXSX_" + file.path().stem().string() + "_";
        size_t keys = 0;
        VisitStringTable([&](const std::wstring& key, const std::wstring&) {
            ++keys;
            EXPECT_EQ(Narrow(key).compare(0, prefix.size(), prefix), 0) << Narrow(key) << " in " << name;
            return true;
        });
        EXPECT_GT(keys, 0u) << name;
    }
    ClearStringTable();
    EXPECT_GT(files, 0u);
}
