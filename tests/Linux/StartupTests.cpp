/*
 * Checks that start-up finds the top folder from a working folder, picks a language folder, and
 * fills the runtime support folder from the installed sources. The refill tests share a fixture
 * that builds a small install tree on disk; each one changes that tree or the process limits,
 * refills, and then judges the result by reading the files back. The last two tests go through the
 * whole installation instead and check the messages shown to the user. These change process-wide
 * state, such as the top-level folder, so they put it back before they end.
 */
#include "support/StRefuseWrites.h"
#include "support/TestSupport.h"

#include "Linux/LXStartup.h"
#include "core/GTextUtils_Convert.h"
#include "core/GTextUtils_Resources.h"
#include "core/OSServices.h"

#include <glib.h>

#include <gtest/gtest.h>

#include <cerrno>
#include <csignal>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {
// Uses lstat, so a link counts as present even when its target is gone. With stat, a leftover
// dangling link would pass for a removed file.
bool Exists(const std::string& path) {
    struct stat info;
    return lstat(path.c_str(), &info) == 0;
}

// A path ending in Source/Linux/project is cut after Source/, judged by its text, since the test
// creates no such folder. The match must reach the end of the path: project2 falls through to the
// installed location, and so does an empty path.
TEST(StartupTest, TopLevelFolderFromTheWorkingFolder) {
    std::string withSupport = MakeTestFolder("withsupport");
    // The one case decided by the disk: a Support folder inside the working folder makes the
    // working folder itself the top. Its sibling "without" lacks that folder and gets the default.
    mkdir((withSupport + "/Support").c_str(), 0755);
    std::string without = MakeTestFolder("without");
    struct Case {
        std::string working;
        std::wstring expected;
    } cases[] = {
        {"/home/u/tree/Source/Linux/project", L"/home/u/tree/Source/"},
        {"/Source/Linux/project", L"/Source/"},
        {withSupport, Wide(withSupport + "/")},
        {without, L"/usr/local/share/DatrionPro/"},
        {"/home/u/tree/Source/Linux/project2", L"/usr/local/share/DatrionPro/"},
        {"", L"/usr/local/share/DatrionPro/"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.expected, TopLevelFolderFor(c.working)) << c.working;
}

// The encoding suffix is dropped and the rest is matched against folders on disk. de_DE.UTF-8
// becomes de_DE and finds de-DE, while fr_FR keeps its underscore because that is how its folder
// is spelled. Both "" and ".UTF-8" leave an empty name, which must not count as a match for the
// languages folder itself. No en-US folder is made here, so the default is returned without one.
TEST(StartupTest, LanguageFromGdmLang) {
    std::string languages = MakeTestFolder("languages") + "/";
    mkdir((languages + "de-DE").c_str(), 0755);
    mkdir((languages + "fr_FR").c_str(), 0755);
    struct Case {
        const char* gdmLang;
        const wchar_t* expected;
    } cases[] = {
        {nullptr, L"en-US"},       {"de_DE.UTF-8", L"de-DE"}, {"de-DE", L"de-DE"},
        {"fr_FR.UTF-8", L"fr_FR"}, {"it_IT.UTF-8", L"en-US"}, {"", L"en-US"},
        {".UTF-8", L"en-US"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.expected, PickLanguageName(c.gdmLang, Wide(languages)))
            << (c.gdmLang ? c.gdmLang : "(unset)");
}

// An install tree with both support sources and a runtime support folder holding old files.
class SupportRefillTest : public testing::Test {
protected:
    // Strings.txt is written in three versions with different contents, so that a test can tell
    // from the text alone which source won.
    void SetUp() override {
        fTop = MakeTestFolder("install") + "/";
        std::string independent = fTop + "Support/LanguageIndependent/";
        ASSERT_TRUE(MakeFolderPath(independent + "Sensors/", 0755));
        WriteTestFile(independent + "Menus.xml", "menus");
        WriteTestFile(independent + "Strings.txt", "independent");
        // A dot file directly in the source folder is to be skipped, while the one inside Sensors
        // is to be copied, so the two carry different texts.
        WriteTestFile(independent + ".hidden", "hidden");
        WriteTestFile(independent + "Sensors/map.xml", "sensor map");
        WriteTestFile(independent + "Sensors/.kept", "inner dot file");
        fOutside = MakeTestFolder("outside");
        WriteTestFile(fOutside + "/secret", "secret");
        // One link to a file and one to a folder, both leading out of the tree. A refill that
        // followed them would bring outside content into the runtime folder.
        ASSERT_EQ(0, symlink((fOutside + "/secret").c_str(), (independent + "linked.txt").c_str()));
        ASSERT_EQ(0, symlink(fOutside.c_str(), (independent + "linkedfolder").c_str()));

        ASSERT_TRUE(MakeFolderPath(fTop + "Support/de-DE/Sensors/", 0755));
        WriteTestFile(fTop + "Support/de-DE/Strings.txt", "deutsch");
        WriteTestFile(fTop + "Support/de-DE/Sensors/extra.xml", "extra");
        ASSERT_TRUE(MakeFolderPath(fTop + "Support/en/", 0755));
        WriteTestFile(fTop + "Support/en/Strings.txt", "english");

        fRuntime = fTop + "Linux/KRXSupport/";
        ASSERT_TRUE(MakeFolderPath(fRuntime, 0755));
        // Present in neither source, so it can vanish only if the refill clears the folder first.
        WriteTestFile(fRuntime + "stale.txt", "old");
    }
    bool Refill(const std::wstring& language, mode_t mode = 0755) {
        return RefillSupportFolder(Wide(fTop), language, Wide(fRuntime), mode);
    }
    // fTop and fRuntime end in a slash and fOutside does not, which is why only paths built on
    // fOutside add one.
    std::string fTop, fRuntime, fOutside;
};

// Folders of the same name are merged: Sensors ends up with map.xml from the independent source
// and extra.xml from the German one. Where both hold a file, as with Strings.txt, the language
// version stays.
TEST_F(SupportRefillTest, LanguageFilesReplaceIndependentOnesInAClearedFolder) {
    EXPECT_TRUE(Refill(L"de-DE"));
    EXPECT_EQ("menus", ReadTestFile(fRuntime + "Menus.xml"));
    EXPECT_EQ("deutsch", ReadTestFile(fRuntime + "Strings.txt"));
    EXPECT_EQ("sensor map", ReadTestFile(fRuntime + "Sensors/map.xml"));
    EXPECT_EQ("inner dot file", ReadTestFile(fRuntime + "Sensors/.kept"));
    EXPECT_EQ("extra", ReadTestFile(fRuntime + "Sensors/extra.xml"));
    for (const char* absent : {"stale.txt", ".hidden", "linked.txt", "linkedfolder"})
        EXPECT_FALSE(Exists(fRuntime + absent)) << absent;
}

// No Support/xx-XX exists, so the files come from Support/en. The missing extra.xml shows that no
// other language was mixed in, as only de-DE has it.
TEST_F(SupportRefillTest, MissingLanguageFallsBackToEnglish) {
    EXPECT_TRUE(Refill(L"xx-XX"));
    EXPECT_EQ("english", ReadTestFile(fRuntime + "Strings.txt"));
    EXPECT_FALSE(Exists(fRuntime + "Sensors/extra.xml"));
}

TEST_F(SupportRefillTest, PlantedLinksAreNotFollowed) {
    // A link inside the runtime folder and a link in place of a copied sub-folder.
    ASSERT_EQ(0, symlink((fOutside + "/secret").c_str(), (fRuntime + "Menus.xml").c_str()));
    // The refill has to write Sensors/map.xml; through this link it would land in the outside
    // folder.
    ASSERT_EQ(0, symlink(fOutside.c_str(), (fRuntime + "Sensors").c_str()));
    EXPECT_TRUE(Refill(L"de-DE"));
    // The unchanged text covers two mistakes at once: clearing that deletes through a link, and
    // copying that writes "menus" into the link's target.
    EXPECT_EQ("secret", ReadTestFile(fOutside + "/secret"));
    EXPECT_FALSE(Exists(fOutside + "/map.xml"));
    EXPECT_EQ("menus", ReadTestFile(fRuntime + "Menus.xml"));

    // The runtime folder itself replaced by a link to another folder.
    ASSERT_TRUE(RemoveTree(fRuntime));
    ASSERT_EQ(0, symlink(fOutside.c_str(), (fTop + "Linux/KRXSupport").c_str()));
    EXPECT_TRUE(Refill(L"de-DE"));
    EXPECT_EQ("secret", ReadTestFile(fOutside + "/secret"));
    EXPECT_FALSE(Exists(fOutside + "/Menus.xml"));
    struct stat info;
    // The path is given without its final slash on purpose. With one, lstat would resolve a link
    // and report the folder behind it, so a link left in place would go unnoticed.
    ASSERT_EQ(0, lstat((fTop + "Linux/KRXSupport").c_str(), &info));
    EXPECT_TRUE(S_ISDIR(info.st_mode));
}

TEST_F(SupportRefillTest, PrivateFoldersKeepTheirMode) {
    // With the parent gone too, the refill has to make the whole path again, using the mode it was
    // given.
    ASSERT_TRUE(RemoveTree(fTop + "Linux"));
    EXPECT_TRUE(Refill(L"de-DE", 0700));
    struct stat info;
    // The empty name stands for the runtime folder itself. A folder mode of 0700 goes with 0600
    // for the files copied into it.
    for (const char* path : {"", "Sensors"}) {
        ASSERT_EQ(0, stat((fRuntime + path).c_str(), &info));
        EXPECT_EQ(0700u, info.st_mode & 0777) << path;
    }
    ASSERT_EQ(0, stat((fRuntime + "Menus.xml").c_str(), &info));
    EXPECT_EQ(0600u, info.st_mode & 0777);
}

// A plain file in place of the parent makes creation fail for every user, root included, which
// permission bits would not do.
TEST_F(SupportRefillTest, RuntimeFolderThatCannotBeMadeIsReported) {
    ASSERT_TRUE(RemoveTree(fTop + "Linux"));
    WriteTestFile(fTop + "Linux", "a file where the folder belongs");
    EXPECT_FALSE(Refill(L"de-DE"));
}

// A file size limit (ulimit -f) refuses the copies past it: the program goes on, and no support file
// is left cut short; every file there is whole.
TEST_F(SupportRefillTest, AFileSizeLimitLeavesNoSupportFileCutShort) {
    // The handlers are saved because ignoring the signals affects the whole test process. By
    // default SIGXFSZ ends a process that writes past its limit; once ignored, the write fails
    // with EFBIG instead.
    struct sigaction previousXfsz {};
    struct sigaction previousPipe {};
    sigaction(SIGXFSZ, nullptr, &previousXfsz);
    sigaction(SIGPIPE, nullptr, &previousPipe);
    IgnoreWriteSignals();
    rlimit previous{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &previous), 0);
    rlimit limit = previous;
    // Only the soft limit is lowered, so it can be raised again without privileges. "menus" and
    // "extra" have 5 bytes and fit in 6; "deutsch" has 7, "sensor map" 10 and "independent" 11, so
    // neither version of Strings.txt can be written.
    limit.rlim_cur = 6; // "menus" fits, "deutsch" does not
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &limit), 0);
    const bool refilled = Refill(L"de-DE");
    const int error = LastSupportRefillError();
    // The limit is lifted before any expectation runs, since a failure report written to a file
    // would meet the same 6-byte limit.
    setrlimit(RLIMIT_FSIZE, &previous);
    struct sigaction ignored {};
    // Reads what IgnoreWriteSignals left for SIGPIPE; this has to come before the old handlers are
    // put back.
    sigaction(SIGPIPE, nullptr, &ignored);
    sigaction(SIGXFSZ, &previousXfsz, nullptr);
    sigaction(SIGPIPE, &previousPipe, nullptr);
    EXPECT_EQ(ignored.sa_handler, SIG_IGN);

    EXPECT_FALSE(refilled);
    EXPECT_EQ(error, EFBIG);
    EXPECT_EQ(ReadTestFile(fRuntime + "Menus.xml"), "menus");
    EXPECT_EQ(ReadTestFile(fRuntime + "Sensors/extra.xml"), "extra");
    // The .partial names are checked too: a refused copy may leave neither a short file under its
    // real name nor its unfinished work file.
    for (const char* name :
         {"Strings.txt", ".Strings.txt.partial", "Sensors/map.xml", "Sensors/.map.xml.partial"})
        EXPECT_FALSE(Exists(fRuntime + name)) << name;
}

// Where the runtime support folder cannot be made, a temporary folder of the program's own serves,
// and one message with the error icon names the folder that could not be made.
TEST_F(SupportRefillTest, AFolderThatCannotBeMadeGivesWayToATemporaryFolderOfTheProgramsOwn) {
    const std::wstring previousTop = OSGetTopLevelFolder();
    GetStringByKey(L"IDSX_BLANK"); // the texts come from the tests' own support tree
    ASSERT_TRUE(MakeFolderPath(fTop + "Support/en-US/", 0755));
    ASSERT_TRUE(RemoveTree(fTop + "Linux"));
    WriteTestFile(fTop + "Linux", "a file where the folder belongs");
    OSSetTopLevelFolder(Wide(fTop));
    const bool installed = InstallSupportFiles();
    const std::string runtime = WideToUTF8String(GetRuntimeSupportFolder());
    const std::string menus = ReadTestFile(runtime + "Menus.xml");
    struct stat info {};
    // Cuts the fixed tail off the runtime path to get the temporary root: /tmp/x/Linux/KRXSupport/
    // becomes /tmp/x/. Mode and owner are checked on that root.
    const std::string fallback = runtime.substr(0, runtime.size() - std::string("Linux/KRXSupport/").size());
    const bool found = ::lstat(fallback.c_str(), &info) == 0;
    StScriptMessageBoxes boxes;
    TellSupportFolderProblem();
    // The second call must add no message box; the count of one below depends on it.
    TellSupportFolderProblem();
    // The facts about the folder are gathered above, before this deletes it. Removal and the reset
    // of the top folder come before the checks, so a failing ASSERT cannot leave them undone for
    // later tests.
    RemoveFallbackDataRoot();
    const bool removed = !Exists(fallback);
    OSSetTopLevelFolder(previousTop);

    EXPECT_TRUE(installed);
    EXPECT_EQ(runtime.rfind(std::string(g_get_tmp_dir()) + "/DatrionPro-", 0), 0u) << runtime;
    EXPECT_EQ(menus, "menus");
    ASSERT_TRUE(found);
    EXPECT_TRUE(S_ISDIR(info.st_mode));
    EXPECT_EQ(info.st_mode & 0777, 0700u);
    EXPECT_EQ(info.st_uid, ::geteuid());
    ASSERT_EQ(boxes.Requests().size(), 1u) << "told once";
    EXPECT_EQ(boxes.Requests()[0].kind, EMessageBoxKind::kError);
    EXPECT_NE(boxes.Requests()[0].message.find(Wide(fTop + "Linux/KRXSupport/")), std::wstring::npos);
    EXPECT_TRUE(removed);
}

// The refusals' law on the runtime support folder: whatever the system refuses, start-up goes on, the
// cause is told once, and no support file is left cut short.
TEST_F(SupportRefillTest, EveryRefusalIsToldOnceAndLeavesNoFileCutShort) {
    const std::wstring previousTop = OSGetTopLevelFolder();
    GetStringByKey(L"IDSX_BLANK"); // the texts come from the tests' own support tree
    ASSERT_TRUE(MakeFolderPath(fTop + "Support/en-US/", 0755));
    // At 4096 bytes this file is long enough for a write to stop partway, and its known size makes
    // a short copy easy to detect.
    WriteTestFile(fTop + "Support/LanguageIndependent/Large.xml", std::string(4096, 'x'));
    for (const SWriteRefusal& refusal : kWriteRefusals) {
        if (refusal.NamesItsFile())
            continue; // the folder's name is the program's own
        SCOPED_TRACE(refusal.name);
        OSSetTopLevelFolder(Wide(fTop));
        // Made anew for each refusal, so the count of messages starts at zero every time.
        StScriptMessageBoxes boxes;
        std::string runtime;
        {
            // The inner block limits the refusal to installing and telling. The checks and the
            // cleanup after it need a file system that works again.
            StRefuseWrites refuse(refusal);
            InstallSupportFiles();
            runtime = WideToUTF8String(GetRuntimeSupportFolder());
            TellSupportFolderProblem();
        }
        ExpectCauseToldOnce(boxes, refusal);
        // A file the folder could not take is read where it was installed.
        if (!Exists(runtime + "Large.xml"))
            EXPECT_EQ(WideToUTF8String(SupportFilePath(L"Large.xml")),
                      fTop + "Support/LanguageIndependent/Large.xml");
        // Two outcomes are accepted, depending on the refusal: the copy is absent and the
        // installed file is used, or it is there with all 4096 bytes.
        if (Exists(runtime + "Large.xml"))
            EXPECT_EQ(ReadTestFile(runtime + "Large.xml").size(), 4096u);
        RemoveFallbackDataRoot();
    }
    OSSetTopLevelFolder(previousTop);
}
} // namespace
