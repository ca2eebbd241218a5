// Replacing files whole: the target changes only when everything was written, and no temporary file
// is left behind either way, not even by a killed process; the file keeps its mode, its group and
// the links that name it, and a file its owner made read-only is not replaced.

#include "core/GFileReplacer.h"
#include "core/GKRXStream.h"

#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <dirent.h>
#include <fcntl.h>
#include <memory>
#include <string>
#include <sys/fsuid.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

std::wstring WidePath(const std::string& path) {
    return std::wstring(path.begin(), path.end());
}

std::vector<std::string> Entries(const std::string& folder) {
    std::vector<std::string> names;
    if (DIR* dir = opendir(folder.c_str())) {
        while (const dirent* entry = readdir(dir)) {
            if (std::string(entry->d_name) != "." && std::string(entry->d_name) != "..")
                names.push_back(entry->d_name);
        }
        closedir(dir);
    }
    return names;
}

// Whether the file system of the folder offers unnamed temporary files.
bool OffersUnnamedFiles(const std::string& folder) {
    const int fd = open(folder.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0600);
    if (fd < 0)
        return false;
    close(fd);
    return true;
}

// Unnamed temporary files allowed or not for the life of the scope.
class StUnnamedFiles {
public:
    explicit StUnnamedFiles(bool allowed) { SetUnnamedTemporaryFilesAllowed(allowed); }
    ~StUnnamedFiles() { SetUnnamedTemporaryFilesAllowed(true); }
};

mode_t ModeOf(const std::string& path) {
    struct stat info {};
    return stat(path.c_str(), &info) == 0 ? info.st_mode & 07777 : 0;
}

// A process that starts replacing the target and is killed before it ends.
void KillASaveUnderWay(const std::string& target, bool unnamed) {
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        SetUnnamedTemporaryFilesAllowed(unnamed);
        GFileReplacer replacer(WidePath(target));
        if (replacer.Open(false)) {
            *replacer.GetStream() << std::wstring(100000, L'x');
            replacer.GetStream()->flush();
            raise(SIGKILL);
        }
        _exit(1);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "the save was not under way";
}

TEST(FileReplacerTest, CommitReplacesTheTargetWhole) {
    const std::string folder = MakeTestFolder("replace-commit");
    const std::string target = WriteTestFile(folder + "/doc.dpro", "old text");
    for (const bool compress : {false, true}) {
        GFileReplacer replacer(WidePath(target));
        ASSERT_TRUE(replacer.Open(compress));
        *replacer.GetStream() << L"new \u00E9";
        EXPECT_EQ(ReadTestFile(target), compress ? "new \xC3\xA9" : "old text"); // untouched until Commit
        // The temporary file has a name only where the file system offers no unnamed ones.
        EXPECT_EQ(Entries(folder).size(), OffersUnnamedFiles(folder) ? 1u : 2u);
        EXPECT_TRUE(replacer.Commit());
        EXPECT_EQ(replacer.GetStream(), nullptr);
        EXPECT_EQ(compress ? ReadGzipTestFile(target) : ReadTestFile(target), "new \xC3\xA9");
        EXPECT_EQ(Entries(folder), std::vector<std::string>{"doc.dpro"});
    }
    EXPECT_TRUE(ReplaceFileWithBytes(folder + "/new.ini", std::string("a\0b\n", 4)));
    EXPECT_EQ(ReadTestFile(folder + "/new.ini"), std::string("a\0b\n", 4));
}

TEST(FileReplacerTest, FailuresLeaveTheTargetAndNoTemporaryFile) {
    const std::string folder = MakeTestFolder("replace-fail");
    const std::string target = WriteTestFile(folder + "/doc", "old");
    {
        GFileReplacer replacer(WidePath(target));
        ASSERT_TRUE(replacer.Open(false));
        *replacer.GetStream() << L"never committed";
    }
    {
        GFileReplacer replacer(WidePath(target));
        ASSERT_TRUE(replacer.Open(true));
        *replacer.GetStream() << L"dropped";
        replacer.Discard();
        EXPECT_FALSE(replacer.Commit());
    }
    EXPECT_EQ(ReadTestFile(target), "old");
    EXPECT_EQ(Entries(folder), std::vector<std::string>{"doc"});

    // A folder in the target's place cannot be replaced by a file.
    mkdir((folder + "/taken").c_str(), 0700);
    GFileReplacer onFolder(WidePath(folder + "/taken"));
    ASSERT_TRUE(onFolder.Open(false));
    *onFolder.GetStream() << L"text";
    EXPECT_FALSE(onFolder.Commit());
    EXPECT_FALSE(ReplaceFileWithBytes(folder + "/taken", "text"));
    EXPECT_EQ(Entries(folder).size(), 2u);

    GFileReplacer nowhere(WidePath(folder + "/no/such/doc"));
    EXPECT_FALSE(nowhere.Open(false));
    EXPECT_EQ(nowhere.GetStream(), nullptr);
    EXPECT_FALSE(nowhere.Commit());
    EXPECT_FALSE(ReplaceFileWithBytes(folder + "/no/such/doc", "text"));
    EXPECT_FALSE(ReplaceFileWithBytes(folder + "/", "text"));
}

TEST(FileReplacerTest, WriteFailuresAreNotCommitted) {
    // The stream's own failure (a write it could not do) stops the commit.
    const std::string folder = MakeTestFolder("replace-bad");
    const std::string target = WriteTestFile(folder + "/doc", "old");
    GFileReplacer replacer(WidePath(target));
    ASSERT_TRUE(replacer.Open(false));
    *replacer.GetStream() << L"text";
    replacer.GetStream()->setstate(std::ios::badbit);
    EXPECT_FALSE(replacer.Commit());
    EXPECT_EQ(ReadTestFile(target), "old");
    EXPECT_EQ(Entries(folder), std::vector<std::string>{"doc"});
}

TEST(FileReplacerTest, KilledSavesLeaveNoTemporaryFileForLong) {
    for (const bool unnamed : {true, false}) {
        SCOPED_TRACE(unnamed ? "unnamed" : "named");
        const std::string folder = MakeTestFolder("replace-killed");
        if (unnamed && !OffersUnnamedFiles(folder))
            continue;
        const std::string target = WriteTestFile(folder + "/doc", "old");
        WriteTestFile(folder + "/.other.abcdefgh", "a temporary file of another target");
        // The second save removes the first one's file; its own stays until the next save.
        KillASaveUnderWay(target, unnamed);
        KillASaveUnderWay(target, unnamed);
        EXPECT_EQ(ReadTestFile(target), "old");
        EXPECT_EQ(Entries(folder).size(), unnamed ? 2u : 3u);

        // The next save removes what the killed ones left, but not the file of a save under way.
        StUnnamedFiles named(false);
        GFileReplacer underWay(WidePath(target));
        ASSERT_TRUE(underWay.Open(false));
        EXPECT_TRUE(ReplaceFileWithBytes(target, "new"));
        EXPECT_EQ(ReadTestFile(target), "new");
        EXPECT_EQ(Entries(folder).size(), 3u) << "the target, the other target's file and the save under way";
        *underWay.GetStream() << L"newer";
        EXPECT_TRUE(underWay.Commit());
        EXPECT_EQ(ReadTestFile(target), "newer");
        std::vector<std::string> left = Entries(folder);
        std::sort(left.begin(), left.end());
        EXPECT_EQ(left, (std::vector<std::string>{".other.abcdefgh", "doc"}));
    }
}

TEST(FileReplacerTest, TheNewFileKeepsTheModeTheGroupAndTheLinks) {
    const std::string folder = MakeTestFolder("replace-keeps");
    mkdir((folder + "/real").c_str(), 0700);
    const bool root = geteuid() == 0;
    for (const bool unnamed : {true, false}) {
        StUnnamedFiles files(unnamed);
        for (const bool bytes : {false, true}) {
            SCOPED_TRACE(std::string(unnamed ? "unnamed " : "named ") + (bytes ? "bytes" : "stream"));
            auto replace = [bytes](const std::string& path, const std::string& text) {
                if (bytes)
                    return ReplaceFileWithBytes(path, text);
                GFileReplacer replacer(WidePath(path));
                if (!replacer.Open(false))
                    return false;
                *replacer.GetStream() << WidePath(text);
                return replacer.Commit();
            };
            // The mode, and the group where the system lets the process give it.
            const std::string modes = WriteTestFile(folder + "/modes", "old");
            for (const mode_t mode : {0600u, 0640u, 0604u, 0660u}) {
                chmod(modes.c_str(), mode);
                if (root)
                    EXPECT_EQ(chown(modes.c_str(), static_cast<uid_t>(-1), 100), 0);
                ASSERT_TRUE(replace(modes, "new"));
                EXPECT_EQ(ModeOf(modes), mode);
                struct stat info {};
                stat(modes.c_str(), &info);
                if (root)
                    EXPECT_EQ(info.st_gid, 100u);
            }
            // A relative link into another folder, a chain of links, and a link to a file not made yet.
            const std::string real = WriteTestFile(folder + "/real/doc", "old");
            unlink((folder + "/link").c_str());
            unlink((folder + "/chain").c_str());
            unlink((folder + "/ahead").c_str());
            unlink((folder + "/real/later").c_str());
            ASSERT_EQ(symlink("real/doc", (folder + "/link").c_str()), 0);
            ASSERT_EQ(symlink((folder + "/link").c_str(), (folder + "/chain").c_str()), 0);
            ASSERT_EQ(symlink("real/later", (folder + "/ahead").c_str()), 0);
            ASSERT_TRUE(replace(folder + "/link", "through the link"));
            EXPECT_EQ(ReadTestFile(real), "through the link");
            ASSERT_TRUE(replace(folder + "/chain", "through the chain"));
            EXPECT_EQ(ReadTestFile(real), "through the chain");
            ASSERT_TRUE(replace(folder + "/ahead", "made"));
            EXPECT_EQ(ReadTestFile(folder + "/real/later"), "made");
            char named[64] = {};
            EXPECT_GT(readlink((folder + "/link").c_str(), named, sizeof named - 1), 0);
            EXPECT_STREQ(named, "real/doc");
            std::vector<std::string> entries = Entries(folder);
            std::sort(entries.begin(), entries.end());
            EXPECT_EQ(entries, (std::vector<std::string>{"ahead", "chain", "link", "modes", "real"}));
            entries = Entries(folder + "/real");
            std::sort(entries.begin(), entries.end());
            EXPECT_EQ(entries, (std::vector<std::string>{"doc", "later"}));
        }
    }
}

TEST(FileReplacerTest, AFileTheProcessMayNotWriteIsRefused) {
    // A folder anybody may write into, holding a file nobody may write. Root passes over permissions,
    // so the thread's file-system identity becomes an ordinary user's meanwhile.
    char pattern[] = "/tmp/dp-replace-read-only-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    const std::string folder = pattern;
    chmod(folder.c_str(), 0777);
    const std::string target = WriteTestFile(folder + "/doc", "old");
    chmod(target.c_str(), 0444);
    int previous = -1;
    if (geteuid() == 0)
        previous = setfsuid(65534);
    std::vector<bool> results;
    for (const bool unnamed : {true, false}) {
        StUnnamedFiles files(unnamed);
        GFileReplacer replacer(WidePath(target));
        results.push_back(replacer.Open(false));
        results.push_back(ReplaceFileWithBytes(target, "new"));
    }
    if (previous >= 0)
        setfsuid(static_cast<uid_t>(previous));
    EXPECT_EQ(results, std::vector<bool>(4, false));
    EXPECT_EQ(ReadTestFile(target), "old");
    EXPECT_EQ(Entries(folder), std::vector<std::string>{"doc"});
    unlink(target.c_str());
    rmdir(folder.c_str());
}

} // namespace
