// The preferences file: its place in the home folder, the first start, keeping and replacing the two
// file-reference keys by version, reading keys, saving safely, and the version file.

#include "core/GAppContext.h"
#include "core/GFileRef.h"
#include "core/GPreferencesFile.h"
#include "core/GTextUtils_Convert.h"
#include "core/OSServices.h"

#include "FileTestTexts.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <glib.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Cuts each wide character down to one char, which is right for ASCII only. Paths or texts that
// may hold other characters need WideToUTF8String instead.
std::string Narrow(const std::wstring& text) {
    return std::string(text.begin(), text.end());
}

// Spells out the expected place on its own rather than asking the code under test, and reads HOME
// on each call. HOME must be set.
std::string PrefsFolder() {
    return std::string(std::getenv("HOME")) + "/.Kestrom/DatrionPro";
}

std::string VersionFilePath() {
    return Narrow(GetRuntimeSupportFolder()) + "version.dat";
}

// Each test starts with version 3.1 in the version file and with no preferences file. The fixed
// texts are loaded once for the suite, since expected values such as Startup.dpro and the version
// message come from them.
class PreferencesFileTest : public testing::Test {
protected:
    static void SetUpTestSuite() { LoadFileLayerTestTexts(); }
    static void TearDownTestSuite() { ClearStringTable(); }
    // Cleans up before writing as well as after the test, so that files left by an interrupted run
    // do not count as saved preferences.
    void SetUp() override {
        std::remove(VersionFilePath().c_str());
        RemovePrefsFolder();
        WriteTestFile(VersionFilePath(), "TORVA_KDX_APP_VERSION=3.1\n");
    }
    void TearDown() override {
        std::remove(VersionFilePath().c_str());
        RemovePrefsFolder();
        SetAppVersionText(L"");
    }
    // The file has to go first because rmdir removes only an empty folder. Failures are ignored:
    // having nothing to remove is the normal case. The parent folder .Kestrom stays.
    static void RemovePrefsFolder() {
        std::remove((PrefsFolder() + "/prefs.ini").c_str());
        rmdir(PrefsFolder().c_str());
    }
    // The placeholder survives when the key is not found, which tells a missing key from one with
    // an empty value.
    static std::wstring Read(const GPreferencesFile& prefs, const std::wstring& key) {
        std::wstring text = L"<missing>";
        prefs.OSReadPrefString(text, 0, key, nullptr);
        return text;
    }
};

TEST_F(PreferencesFileTest, FirstStartSavesApplicationSectionWithVersion) {
    EXPECT_EQ(OSGetPrefsFilePath(), PrefsFolder() + "/prefs.ini");
    GPreferencesFile prefs;
    // The version text is already there after construction, before anything is loaded.
    EXPECT_EQ(GetAppVersionText(), L"3.1");
    prefs.OSLoadPreferences(GFileRef(L"/data/runs/"));
    // Loading fills in the two file references but no VERSION key; that one is first seen in the
    // saved file.
    EXPECT_EQ(Read(prefs, L"VERSION"), L"<missing>");
    EXPECT_EQ(Read(prefs, L"StartupFileRef"), OSGetTopLevelFolder() + L"Startup.dpro");
    EXPECT_EQ(Read(prefs, L"DefaultFolderRef"), L"/data/runs/");

    ASSERT_TRUE(prefs.OSSavePreferences());
    // The expected text also fixes the layout: an empty line before the section, then the keys in
    // alphabetical order.
    EXPECT_EQ(ReadTestFile(PrefsFolder() + "/prefs.ini"),
              "\n[Application]\nDefaultFolderRef=/data/runs/\nStartupFileRef=" +
                  Narrow(OSGetTopLevelFolder()) + "Startup.dpro\nVERSION=3.1\n");
}

TEST_F(PreferencesFileTest, FileReferenceKeysKeptOnlyForTheSameVersion) {
    // The result is not checked because the folder may remain from an earlier test.
    mkdir((std::string(std::getenv("HOME")) + "/.Kestrom").c_str(), 0755);
    mkdir(PrefsFolder().c_str(), 0755);
    // Covers the same version, a different one and a file with no VERSION line at all. Only the
    // first keeps /mine.dpro and /mine/; the other two get the defaults. The section and one key
    // are written in lower case to show that names match whatever their case.
    for (const char* version : {"3.1", "3.0", ""}) {
        const std::string text =
            std::string("[application]\nstartupfileref=/mine.dpro\nDefaultFolderRef=/mine/\n") +
            (*version ? "VERSION=" + std::string(version) + "\n" : "");
        WriteTestFile(PrefsFolder() + "/prefs.ini", text);
        GPreferencesFile prefs;
        prefs.OSLoadPreferences(GFileRef(L"/default/"));
        const bool same = std::string(version) == "3.1";
        EXPECT_EQ(Read(prefs, L"StartupFileRef"),
                  same ? L"/mine.dpro" : OSGetTopLevelFolder() + L"Startup.dpro")
            << version;
        EXPECT_EQ(Read(prefs, L"DefaultFolderRef"), same ? L"/mine/" : L"/default/") << version;
    }
}

TEST_F(PreferencesFileTest, ReadingAndWritingKeys) {
    mkdir((std::string(std::getenv("HOME")) + "/.Kestrom").c_str(), 0755);
    mkdir(PrefsFolder().c_str(), 0755);
    // ShowFooter has no equals sign and must read as a key that is present with an empty value.
    WriteTestFile(PrefsFolder() + "/prefs.ini",
                  "[Application]\nShowFooter\nSentinel=&^*&^()(*42\nName=caf\xC3\xA9\nVERSION=3.1\n");
    GPreferencesFile prefs;
    prefs.OSLoadPreferences(GFileRef());

    bool settable = false;
    std::wstring text = L"unchanged";
    // The key is in the file, but reading its value reports failure, leaves the text as it was and
    // sets the flag. Saving must still write this value back unchanged.
    EXPECT_FALSE(prefs.OSReadPrefString(text, 0, L"Sentinel", &settable));
    EXPECT_EQ(text, L"unchanged");
    EXPECT_TRUE(settable);
    EXPECT_FALSE(prefs.OSReadPrefString(text, 0, L"Absent", nullptr));
    EXPECT_TRUE(prefs.OSReadPrefString(text, 0, L"ShowFooter", nullptr));
    EXPECT_EQ(text, L"");
    EXPECT_EQ(Read(prefs, L"name"), L"caf\u00E9");

    // An empty text is saved as the bare key, without an equals sign. The null reference below
    // writes no key, so Recent is absent from the saved file while Recent2 is there.
    prefs.OSWritePrefString(0, L"FooterName", L"");
    prefs.OSWritePrefString(0, L"Unit", L"\u00B0C");
    prefs.OSWritePrefFileRef(0, L"Recent", nullptr);
    const GFileRef recent(L"/r/\u00E9.dpro");
    prefs.OSWritePrefFileRef(0, L"Recent2", &recent);
    ASSERT_TRUE(prefs.OSSavePreferences());
    // The literal is split before the C of the degree sign's unit: a hexadecimal escape takes in
    // every hex digit that follows, so \xB0C in one piece would be read as a single character.
    EXPECT_EQ(
        ReadTestFile(PrefsFolder() + "/prefs.ini"),
        "\n[Application]\nFooterName\nName=caf\xC3\xA9\nRecent2=/r/\xC3\xA9.dpro\nSentinel=&^*&^()(*42\n"
        "ShowFooter\nUnit=\xC2\xB0"
        "C\nVERSION=3.1\n");

    // Section 1 is refused with a recorded assertion, unlike a missing key in section 0, which
    // just returns false.
    StRecordAssertions record;
    EXPECT_FALSE(prefs.OSReadPrefString(text, 1, L"ShowFooter", nullptr));
    EXPECT_EQ(record.Count(), 1u);
}

TEST_F(PreferencesFileTest, AFailedSaveKeepsTheOldFile) {
    GPreferencesFile prefs;
    prefs.OSLoadPreferences(GFileRef());
    ASSERT_TRUE(prefs.OSSavePreferences());
    const std::string saved = ReadTestFile(PrefsFolder() + "/prefs.ini");

    // The disk fills up while the new file is written (files may hold only a few bytes now).
    prefs.OSWritePrefString(0, L"Changed", std::wstring(100, L'x'));
    // Writing past the size limit raises SIGXFSZ, which ends the process by default. With the
    // signal ignored, the write fails with an error that the save can handle.
    const auto previousSignal = std::signal(SIGXFSZ, SIG_IGN);
    struct rlimit previousLimit {};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &previousLimit), 0);
    struct rlimit smallLimit = previousLimit;
    // Only the soft limit is lowered. The hard limit stays, so the process may raise the soft one
    // again afterwards. The 100 characters written above cannot fit into 16 bytes.
    smallLimit.rlim_cur = 16;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &smallLimit), 0);
    // The result is kept and checked only after the limit is restored, since the limit would also
    // hold for test output that goes to a file.
    const bool savedWhileFull = prefs.OSSavePreferences();
    setrlimit(RLIMIT_FSIZE, &previousLimit);
    std::signal(SIGXFSZ, previousSignal);
    EXPECT_FALSE(savedWhileFull);
    EXPECT_EQ(ReadTestFile(PrefsFolder() + "/prefs.ini"), saved);
    const std::string folder = PrefsFolder();
    // The folder must hold nothing but the old file: a failed save may not leave a half-written
    // one beside it.
    EXPECT_EQ(GFileRef(std::wstring(folder.begin(), folder.end())).OSGetFolderItems(),
              std::vector<std::wstring>{L"prefs.ini"});

    // A file in the folder's place.
    RemovePrefsFolder();
    WriteTestFile(PrefsFolder(), "not a folder");
    EXPECT_FALSE(prefs.OSSavePreferences());
    // TearDown could not clear this away, because rmdir does not remove a regular file.
    std::remove(PrefsFolder().c_str());
}

// Only the first line counts. The name and the one separator after it, an equals sign or a space,
// are dropped, as are line end characters; a line without the name is taken whole. The result
// holds at most 127 characters, so 200 nines come back as 127.
TEST_F(PreferencesFileTest, VersionFromTheFirstLineOfTheVersionFile) {
    const struct {
        std::string text;
        std::wstring version;
    } cases[] = {
        {"TORVA_KDX_APP_VERSION=3.1\nsecond line", L"3.1"},
        {"TORVA_KDX_APP_VERSION 3.1.2\r\n", L"3.1.2"},
        {"2.0 (build 7)\n", L"2.0 (build 7)"},
        {"TORVA_KDX_APP_VERSION", L""},
        {"TORVA_KDX_APP_VERSION=", L""},
        {"", L""},
        {std::string(200, '9'), std::wstring(127, L'9')},
    };
    for (const auto& c : cases) {
        WriteTestFile(VersionFilePath(), c.text);
        EXPECT_EQ(OSGetApplicationVersion(), c.version) << c.text;
    }
    std::remove(VersionFilePath().c_str());
    const std::wstring path = GetRuntimeSupportFolder() + L"version.dat";
    // Without the file the result is the message text, with each {PATH} replaced, not just the
    // first.
    EXPECT_EQ(OSGetApplicationVersion(), L"No version in " + path + L"; see " + path);
}

TEST_F(PreferencesFileTest, DefaultFoldersAreTheDocumentsFolderElseHome) {
    // The user folders are read from the test's own home, never the real user's.
    const std::string config = g_get_user_config_dir();
    // Searching backwards from position 0 can only match at the start, so this asks whether the
    // path begins with the test root. It has to hold before anything is written below.
    ASSERT_EQ(config.rfind(TestTempRoot(), 0), 0u) << config;
    const std::string home = g_get_home_dir();
    const std::string papers = home + "/Papers";
    ASSERT_EQ(g_mkdir_with_parents(papers.c_str(), 0700), 0);
    ASSERT_EQ(g_mkdir_with_parents(config.c_str(), 0700), 0);
    const std::string userDirs = config + "/user-dirs.dirs";
    const struct {
        std::string file; // user-dirs.dirs; empty: none
        std::string folder;
    } cases[] = {
        {"", home + "/"},
        {"XDG_DESKTOP_DIR=\"$HOME/Desktop\"\nXDG_DOCUMENTS_DIR=\"$HOME/Papers\"\n", home + "/Papers/"},
        {"XDG_DOCUMENTS_DIR=\"$HOME/Gone\"\n", home + "/"}, // named but missing
        {"XDG_DOCUMENTS_DIR=\"$HOME/\"\n", home + "/"},     // switched off
        {"XDG_DOCUMENTS_DIR=\"" + papers + "\"\n", home + "/Papers/"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        if (!c.file.empty())
            WriteTestFile(userDirs, c.file);
        else
            std::remove(userDirs.c_str());
        // GLib keeps the user folders in memory after the first request; without the reload later
        // cases would see the answer of an earlier one.
        g_reload_user_special_dirs_cache();
        // Both references start with a path that no case expects, so a call that leaves its
        // argument untouched is noticed.
        GFileRef open(L"/as/it/was");
        GFileRef save(L"/as/it/was");
        OSGetDefaultOpenFolder(&open);
        OSGetDefaultSaveFolder(&save);
        EXPECT_EQ(WideToUTF8String(open.GetPathName()), c.folder);
        EXPECT_TRUE(open.IsFolder());
        EXPECT_EQ(save.GetPathName(), open.GetPathName());
        EXPECT_TRUE(save.IsFolder());
    }
    // The cache is reloaded after the file is gone, so that the folders of the last case do not
    // reach later tests.
    std::remove(userDirs.c_str());
    g_reload_user_special_dirs_cache();

    GFileRef ref;
    OSGetDefaultStartupFileRef(&ref);
    EXPECT_EQ(ref.GetPathName(), OSGetTopLevelFolder() + L"Startup.dpro");
}

TEST_F(PreferencesFileTest, UserLocaleFallsBackWhenTheEnvironmentNamesNone) {
    const std::string saved = std::getenv("LC_ALL") ? std::getenv("LC_ALL") : "";
    const std::string savedLang = std::getenv("LANG") ? std::getenv("LANG") : "";
    // A locale the machine does not have, named by LC_ALL or by LANG alone.
    for (const char* variable : {"LC_ALL", "LANG"}) {
        SCOPED_TRACE(variable);
        // LC_ALL outranks LANG, so it has to be out of the way in the round that tests LANG alone.
        unsetenv("LC_ALL");
        setenv(variable, "xx_YY.UTF-8", 1);
        OSSetUserLocale();
        EXPECT_EQ(GetAppLocale().name(), "C");
        EXPECT_EQ(GetAppDecimalPoint(), '.');
    }
    // A variable that was unset comes back as an empty one, which locale lookup treats alike.
    setenv("LANG", savedLang.c_str(), 1);
    setenv("LC_ALL", "C.UTF-8", 1);
    OSSetUserLocale();
    EXPECT_EQ(GetAppLocale().name(), "C.UTF-8");
    setenv("LC_ALL", saved.c_str(), 1);
    SetAppLocale(std::locale::classic());
}

} // namespace
