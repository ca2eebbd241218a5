/*
 * Checks where the program finds and puts its folders and files on Linux: inside the installation
 * when that can be written, in the user's cache folder when it cannot. The code under test is
 * steered through process-wide state, the top-level folder and the environment variables
 * XDG_CACHE_HOME and HOME, so the fixture saves these before a test and puts them back after it. A
 * test sets the state it needs, asks for paths or lets files be made, and compares the answers
 * with the folders, modes and bytes found on disk. The last tests delete a tree and write cache
 * files where symbolic links stand in the way.
 */
#include "support/TestSupport.h"

#include "Linux/LXStartup.h"
#include "core/GTextUtils_Convert.h"
#include "core/OSServices.h"

#include <gtest/gtest.h>

#include <glib.h>

#include <cstdlib>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

namespace {
// The mask drops the file type bits and keeps the permission bits with set-id and sticky. A path
// that cannot be read gives 0, so a missing folder fails a comparison with 0700 instead of passing
// unnoticed.
mode_t ModeOf(const std::string& path) {
    struct stat info;
    return stat(path.c_str(), &info) == 0 ? (info.st_mode & 07777) : 0;
}

// stat follows links, so a link to a folder counts as a folder here.
bool IsFolder(const std::string& path) {
    struct stat info;
    return stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

// Restores the settled top-level folder and the cache variables the tests change.
class FolderTest : public testing::Test {
protected:
    // fHadCache tells an unset variable from an empty one, which fCache alone would both hold as
    // an empty string. The values are copied because a later setenv may invalidate what getenv
    // returned. HOME must be set when a test starts, since a string cannot be made from a null
    // pointer.
    void SetUp() override {
        fTop = OSGetTopLevelFolder();
        const char* cache = std::getenv("XDG_CACHE_HOME");
        fHadCache = cache != nullptr;
        fCache = cache ? cache : "";
        fHome = std::getenv("HOME");
    }
    void TearDown() override {
        if (fHadCache)
            setenv("XDG_CACHE_HOME", fCache.c_str(), 1);
        else
            unsetenv("XDG_CACHE_HOME");
        setenv("HOME", fHome.c_str(), 1);
        OSSetTopLevelFolder(fTop);
    }
    std::wstring fTop;
    bool fHadCache = false;
    std::string fCache;
    std::string fHome;
};

TEST_F(FolderTest, WritableTopLevelFolderHoldsEveryFolder) {
    std::string top = MakeTestFolder("top") + "/";
    OSSetTopLevelFolder(Wide(top));
    EXPECT_EQ(Wide(top), OSGetTopLevelFolder());
    EXPECT_EQ(Wide(top + "Linux/KRXSupport/"), GetRuntimeSupportFolder());
    EXPECT_EQ(Wide(top + "Linux/Support/help/"), OSGetHelpFolder());
    EXPECT_EQ(Wide(top + "Linux/Support/icons/"), OSGetIconsFolder());

    // The folder is absent until it is asked for: the call itself has to create it, not just name
    // it.
    ASSERT_FALSE(IsFolder(top + "Linux/tmp"));
    EXPECT_EQ(Wide(top + "Linux/tmp/"), OSGetTempFolder());
    EXPECT_TRUE(IsFolder(top + "Linux/tmp"));
    WriteTestFile(top + "Linux/tmp/kept", "x");
    EXPECT_EQ("x", ReadTestFile(top + "Linux/tmp/kept"));
    // What belongs to the user (reports, autosaves) is in the user's own folder, also in a build tree.
    std::string cache = MakeTestFolder("build-tree-cache");
    // The top-level folder is still the writable one, yet the reports go to the cache folder named
    // by the variable set just now.
    setenv("XDG_CACHE_HOME", cache.c_str(), 1);
    EXPECT_EQ(Wide(cache + "/DatrionPro/"), OSGetUserCacheFolder());
    EXPECT_EQ(Wide(cache + "/DatrionPro/"), OSGetReportFolder());
    EXPECT_EQ(0700u, ModeOf(cache + "/DatrionPro/"));
}

TEST_F(FolderTest, TopLevelFolderGetsItsFinalSlash) {
    std::string top = MakeTestFolder("noslash");
    OSSetTopLevelFolder(Wide(top));
    EXPECT_EQ(Wide(top + "/"), OSGetTopLevelFolder());
    EXPECT_EQ(Wide(top + "/Linux/KRXSupport/"), GetRuntimeSupportFolder());
}

// A top-level folder that does not exist stands for an installation that cannot be written.
// Folders that are only read, help and icons, still point into it; those that are written to move
// below the cache folder and keep their relative path, such as Linux/tmp/.
TEST_F(FolderTest, ReadOnlyInstallWritesIntoThePrivateCacheFolder) {
    std::string cache = MakeTestFolder("cache");
    setenv("XDG_CACHE_HOME", cache.c_str(), 1);
    OSSetTopLevelFolder(L"/nonexistent-install/DatrionPro/");

    std::string own = cache + "/DatrionPro/";
    EXPECT_EQ(Wide(own + "Linux/KRXSupport/"), GetRuntimeSupportFolder());
    EXPECT_EQ(L"/nonexistent-install/DatrionPro/Linux/Support/help/", OSGetHelpFolder());
    EXPECT_EQ(L"/nonexistent-install/DatrionPro/Linux/Support/icons/", OSGetIconsFolder());
    EXPECT_EQ(Wide(own + "Linux/tmp/"), OSGetTempFolder());
    EXPECT_EQ(Wide(own), OSGetReportFolder());
    // The empty entry is the program's own cache folder. Every level down to the temporary folder
    // must be private, not only the innermost one.
    for (const char* folder : {"", "Linux/", "Linux/tmp/"})
        EXPECT_EQ(0700u, ModeOf(own + folder)) << folder;
    EXPECT_EQ(0700u, DataFolderMode());
}

// An empty variable counts as unset, and a final slash in either variable is not doubled. With no
// cache variable and the home /home/me the answer is /home/me/.cache/DatrionPro/.
TEST_F(FolderTest, CacheFolderFollowsTheEnvironment) {
    struct Case {
        const char* cache; // nullptr: unset
        const char* home;
        const char* expected;
    } cases[] = {
        {"/var/cache/me", "/home/me", "/var/cache/me/DatrionPro/"},
        {"/var/cache/me/", "/home/me", "/var/cache/me/DatrionPro/"},
        {nullptr, "/home/me", "/home/me/.cache/DatrionPro/"},
        {"", "/home/me/", "/home/me/.cache/DatrionPro/"},
        // A relative cache folder is not a valid setting.
        {"relative/cache", "/home/me", "/home/me/.cache/DatrionPro/"},
    };
    // Both variables are set anew in each round, so no case inherits a value from the one before.
    for (const Case& c : cases) {
        if (c.cache)
            setenv("XDG_CACHE_HOME", c.cache, 1);
        else
            unsetenv("XDG_CACHE_HOME");
        setenv("HOME", c.home, 1);
        EXPECT_EQ(c.expected, UserCacheFolder()) << (c.cache ? c.cache : "(unset)");
    }
}

// A new home has no data folder, where the toolkit keeps its list of recently used files: it is made,
// private; one that exists keeps its mode.
TEST_F(FolderTest, TheUserDataFolderIsMadePrivateInANewHome) {
    const std::string home = fHome;
    const std::string data = g_get_user_data_dir();
    // Stops the test before the deletion below unless the toolkit's data folder really lies in the
    // home folder the fixture saw.
    ASSERT_EQ(data, home + "/.local/share");
    std::filesystem::remove_all(home + "/.local");
    EXPECT_TRUE(MakeUserDataFolder());
    EXPECT_TRUE(IsFolder(data));
    EXPECT_EQ(ModeOf(home + "/.local"), 0700u);
    EXPECT_EQ(ModeOf(data), 0700u);
    // 0750 differs from the mode a new folder gets, so a second call that set the mode again would
    // be noticed.
    chmod(data.c_str(), 0750);
    EXPECT_TRUE(MakeUserDataFolder());
    EXPECT_EQ(ModeOf(data), 0750u);
}

// The tree holds a link to a folder and a link to a file, both leading outside. Deleting must
// remove the links themselves; descending through folderlink would take the file "precious" with
// it.
TEST_F(FolderTest, RemoveTreeLeavesLinkedFilesAlone) {
    std::string outside = MakeTestFolder("outside");
    WriteTestFile(outside + "/precious", "keep");
    std::string tree = MakeTestFolder("tree");
    ASSERT_TRUE(MakeFolderPath(tree + "/a/b/", 0755));
    WriteTestFile(tree + "/a/b/file", "x");
    ASSERT_EQ(0, symlink(outside.c_str(), (tree + "/a/folderlink").c_str()));
    ASSERT_EQ(0, symlink((outside + "/precious").c_str(), (tree + "/a/b/filelink").c_str()));

    EXPECT_TRUE(RemoveTree(tree + "/"));
    EXPECT_FALSE(IsFolder(tree));
    EXPECT_EQ("keep", ReadTestFile(outside + "/precious"));

    // A link in place of the tree is removed, not what it points to.
    ASSERT_EQ(0, symlink(outside.c_str(), tree.c_str()));
    // The final slash matters: path lookup follows a link that is written with one, so the plain
    // path without it would be the easier case.
    EXPECT_TRUE(RemoveTree(tree + "/"));
    EXPECT_EQ("keep", ReadTestFile(outside + "/precious"));
    EXPECT_TRUE(RemoveTree(tree)); // nothing left is not a failure
}

TEST_F(FolderTest, CacheFilesAreNewPrivateFilesNeverWrittenThroughALink) {
    std::string cache = MakeTestFolder("cache-files");
    setenv("XDG_CACHE_HOME", cache.c_str(), 1);
    // Holding the clock at one second makes the names predictable and forces the two files to
    // compete for the same one: this value becomes 20231114-221320 in the name.
    OSSetClockForTesting(1700000000);
    const std::wstring first = OSWriteUserCacheFile(L"Report", L".html", "one");
    const std::wstring second = OSWriteUserCacheFile(L"Report", L".html", "two");
    OSSetClockForTesting(0);
    const std::string own = cache + "/DatrionPro/";
    EXPECT_EQ(0700u, ModeOf(own));
    ASSERT_FALSE(first.empty());
    ASSERT_FALSE(second.empty());
    // The same second: the second file takes the next free name, the first is left as it was.
    EXPECT_EQ(Wide(own + "Report-20231114-221320.html"), first);
    EXPECT_EQ(Wide(own + "Report-20231114-221320-2.html"), second);
    EXPECT_EQ("one", ReadTestFile(WideToUTF8String(first)));
    EXPECT_EQ("two", ReadTestFile(WideToUTF8String(second)));
    EXPECT_EQ(0600u, ModeOf(WideToUTF8String(first)));

    // A link planted in place of the program's cache folder is not followed.
    std::string elsewhere = MakeTestFolder("cache-elsewhere");
    std::string planted = MakeTestFolder("cache-planted");
    ASSERT_EQ(0, symlink(elsewhere.c_str(), (planted + "/DatrionPro").c_str()));
    setenv("XDG_CACHE_HOME", planted.c_str(), 1);
    // An empty path is the sign of failure, both for the file and for the folder. The link's
    // target is looked at after each call, because either one could have left something behind in
    // it.
    EXPECT_TRUE(OSWriteUserCacheFile(L"Report", L".html", "three").empty());
    EXPECT_TRUE(std::filesystem::is_empty(elsewhere));
    EXPECT_TRUE(OSGetUserCacheFolder().empty());
    EXPECT_TRUE(std::filesystem::is_empty(elsewhere));
}
} // namespace
