// Replacing files whole: the target changes only when everything was written, and no temporary file
// is left behind either way.

#include "core/GFileReplacer.h"
#include "core/GKRXStream.h"

#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <dirent.h>
#include <memory>
#include <string>
#include <sys/stat.h>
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

TEST(FileReplacerTest, CommitReplacesTheTargetWhole) {
    const std::string folder = MakeTestFolder("replace-commit");
    const std::string target = WriteTestFile(folder + "/doc.dpro", "old text");
    for (const bool compress : {false, true}) {
        GFileReplacer replacer(WidePath(target));
        ASSERT_TRUE(replacer.Open(compress));
        *replacer.GetStream() << L"new \u00E9";
        EXPECT_EQ(ReadTestFile(target), compress ? "new \xC3\xA9" : "old text"); // untouched until Commit
        EXPECT_EQ(Entries(folder).size(), 2u);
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

} // namespace
