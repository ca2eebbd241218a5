// Autosave of unsaved changes and recovery at the next start: the timer's schedule, what the pair
// holds, the recovery offer, and a writer killed at any moment of its commit.
#include "AutoSaveTestSupport.h"

#include "app/GPreferences.h"
#include "core/GAppContext.h"
#include "core/GAssertReport.h"
#include "core/GMessenger.h"

#include <csignal>
#include <cstdlib>
#include <cstring>
#include <spawn.h>
#include <sys/fsuid.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>

extern char** environ;

using namespace autosave_test;

namespace {

constexpr int kRowsA = 3000;
constexpr int kRowsB = 3500;

class AutoSave : public AutoSaveWorld {
protected:
    void TearDown() override { SetAutoSaveFileOperationHook(nullptr); }
};

} // namespace
TEST_F(AutoSave, TimerScheduleAtFifthTickThenTenthOrEleventh) {
    BuildDataSet(fApp, L"Run", 3, 1);
    struct SCase {
        int secondsPerAutosave;
        std::vector<int> expected;
    };
    for (const SCase& c : {SCase{0, {5, 10}}, SCase{1, {5, 11}}}) {
        SCOPED_TRACE(c.secondsPerAutosave);
        int saves = 0;
        SetAutoSaveFileOperationHook([&saves](const char* step) {
            if (std::string(step) == "rename document")
                ++saves;
        });
        std::vector<int> ticks;
        const time_t start = 1700000000;
        fApp.StartAutoSaveTimer();
        for (int tick = 1; tick <= 12; ++tick) {
            OSSetClockForTesting(start + 60 * tick);
            fApp.CheckForTimeToAutoSave();
            if (fApp.GetLastAutoSaveTime() == 1) {
                OSSetClockForTesting(start + 60 * tick + c.secondsPerAutosave);
                DeliverAllPendingMessages();
                ticks.push_back(tick);
            }
        }
        EXPECT_EQ(ticks, c.expected);
        EXPECT_EQ(saves, 2);
        // The stop of a modified collection saves once more.
        fApp.StopAutoSaveTimerAndSave();
        DeliverAllPendingMessages();
        EXPECT_EQ(saves, 3);
    }
}

TEST_F(AutoSave, OnlyUnsavedChangesAreAutosavedAndOnlyWhileEnabled) {
    BuildDataSet(fApp, L"Run", 3, 1);
    struct SCase {
        bool modified;
        bool enabled;
        bool saved;
    };
    for (const SCase& c : {SCase{false, true, false}, SCase{true, false, false}, SCase{true, true, true}}) {
        SCOPED_TRACE(testing::Message() << "modified " << c.modified << ", enabled " << c.enabled);
        fApp.GetDocument()->SetModified(c.modified);
        fApp.GetPreferences()->m_bAutoSaveEnabled = true;
        fApp.StartAutoSaveTimer();
        fApp.GetPreferences()->m_bAutoSaveEnabled = c.enabled;
        bool queued = false;
        for (int tick = 1; tick <= 8; ++tick) {
            OSSetClockForTesting(1700000000 + 60 * tick);
            fApp.CheckForTimeToAutoSave();
            queued = queued || fApp.GetLastAutoSaveTime() == 1;
        }
        EXPECT_EQ(queued, c.saved);
        DeliverAllPendingMessages();
        EXPECT_EQ(fs::exists(AutoSavePath(fApp)), c.saved);
        RemoveAutoSaveFiles();
    }
    fApp.GetPreferences()->m_bAutoSaveEnabled = true;
}

TEST_F(AutoSave, DocumentKeepsItsIdentityAndCompanionHoldsOnlyOwnCells) {
    BuildDataSet(fApp, L"Run", 4, 2);
    GDataSet* set = fApp.GetDataWorld()->GetDataSet(L"Run");
    set->NewColumnFromNames(L"Twice", L"t", L"", L"2*\"X\"");
    GDocument& document = *fApp.GetDocument();
    document.SetDisplayName(L"Mine.ckdx");
    document.GetFileRef().SetPath(L"/nowhere/Mine.ckdx", 0);
    document.SetStationery(true);

    fApp.DoAutoSaveToFile();
    EXPECT_EQ(document.GetDisplayName(), L"Mine.ckdx");
    EXPECT_EQ(document.GetFileRef().GetPathName(), L"/nowhere/Mine.ckdx");
    EXPECT_TRUE(document.IsStationery());
    EXPECT_TRUE(document.IsModified());
    EXPECT_EQ(fApp.GetLastAutoSaveTime(), 1700000000);

    const std::string path = AutoSavePath(fApp);
    const std::string companion = ReadTestFile(path + ".bin");
    auto utf32 = [](const std::wstring& text) {
        return std::string(reinterpret_cast<const char*>(text.data()), text.size() * sizeof(wchar_t));
    };
    EXPECT_NE(companion.find(utf32(L"Run|X")), std::string::npos);
    EXPECT_NE(companion.find(utf32(L"Run|Y")), std::string::npos);
    EXPECT_EQ(companion.find(utf32(L"Twice")), std::string::npos);
    SAutoSaveRecord record;
    ASSERT_TRUE(GAutoSavePair(path).ReadRecord(&record));
    EXPECT_EQ(record.filePath, L"/nowhere/Mine.ckdx");
    EXPECT_EQ(record.displayName, L"Mine.ckdx");
    EXPECT_TRUE(record.stationery);
    EXPECT_EQ(record.version, GetAppVersionText());
    const std::string name = fs::path(path).filename().string();
    EXPECT_EQ(PairFiles(fApp), (std::set<std::string>{name, name + ".bin", name + ".info"}));

    // Without cells of their own the next autosave leaves no companion.
    fApp.GetDataWorld()->DeleteAllDataSets();
    fApp.DoAutoSaveToFile();
    EXPECT_EQ(PairFiles(fApp), (std::set<std::string>{name, name + ".info"}));
}

// The pair is the user's and the running copy's: in the user's cache folder, named for the copy, in
// a folder only the user may enter, and never in the program's temporary folder.
TEST_F(AutoSave, ThePairLivesInTheUsersOwnFolderUnderItsWritersName) {
    BuildDataSet(fApp, L"Run", 4, 2);
    fApp.DoAutoSaveToFile();
    const std::string path = AutoSavePath(fApp);
    const std::string cache = std::string(std::getenv("HOME")) + "/.cache/DatrionPro/AutoSave/";
    EXPECT_EQ(fs::path(path).parent_path().string() + "/", cache);
    EXPECT_EQ(fs::path(path).filename().string(),
              "AutoSaveRecovery-" + GAutoSavePair::OwnWriterName() + ".ckdx");
    EXPECT_NE(GAutoSavePair::OwnWriterName().find("-" + std::to_string(::getpid()) + "-"), std::string::npos);
    struct stat info {};
    ASSERT_EQ(::stat(cache.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0700u);
    EXPECT_TRUE(FolderEntries(Narrow(OSGetTempFolder())).empty());
    // The lock file is held while the copy lives.
    ASSERT_TRUE(fs::exists(path + ".lock"));
    EXPECT_EQ(GAutoSavePair(path).Lock(), GAutoSavePair::ELock::kHeld);
}

// Open restores every cell, Delete deletes the pair, and a question closed unanswered (Escape, the close
// box) neither opens nor deletes: the next start offers the work again.
TEST_F(AutoSave, RecoveryRestoresEveryCellDeletesOnDeleteAndKeepsThePairWhenClosed) {
    BuildDataSet(fApp, L"Run", 50, 0.5);
    const std::wstring saved = DataText(fApp);
    for (int answer : {0, 1, -4}) {
        SCOPED_TRACE(answer);
        fApp.DoAutoSaveToFile();
        LeaveAsGone(fApp, "elsewhere-42-1");
        fApp.GetDocument()->SetModified(false);
        fApp.GetDataWorld()->DeleteAllDataSets();
        StScriptMessageBoxes boxes({answer});
        fApp.HandleAutoSaveFileOnInit();
        ASSERT_EQ(boxes.Requests().size(), 1u);
        EXPECT_EQ(boxes.Requests()[0].title, L"Recovered Data");
        EXPECT_EQ(DataText(fApp), answer == 0 ? saved : L"");
        // Opened, the pair stays (document, companion, record, lock) until the work is kept another
        // way; left unanswered, it stays as it was for the next start; deleted, it is gone.
        EXPECT_EQ(PairFiles(fApp).size(), answer == 1 ? 0u : 4u);
        if (answer == 0) {
            EXPECT_TRUE(fApp.GetDocument()->IsStationery()) << "untitled: saving asks for a name";
            EXPECT_TRUE(fApp.GetDocument()->IsModified()) << "the recovered work is not saved anywhere";
        }
        if (answer != -4) {
            fApp.GetDocument()->SetModified(false);
            fApp.GetDataWorld()->DeleteAllDataSets();
            BuildDataSet(fApp, L"Run", 50, 0.5);
        }
    }
    // The pair left unanswered is offered again.
    StScriptMessageBoxes again({0});
    fApp.HandleAutoSaveFileOnInit();
    ASSERT_EQ(again.Requests().size(), 1u);
    EXPECT_EQ(DataText(fApp), saved);
}

// A failed check keeps the unsaved work: the document is written to the copy's pair as the autosave
// writes it, with the failed check in the pair's record, and stays as it was; the next start offers it
// and names the check. A document without unsaved changes, or a check failing on another thread than
// the application's, writes nothing.
TEST_F(AutoSave, AFailedCheckKeepsTheUnsavedWorkAndTheNextStartNamesTheCheck) {
    const std::wstring check = FailedCheckText(L"GDataBrowser.cpp", L"Message", 103, L"No selection record");
    ASSERT_NE(check.find(L"No selection record"), std::wstring::npos);
    ASSERT_NE(check.find(L"103"), std::wstring::npos);

    // Unmodified, or on another thread: nothing is written.
    BuildDataSet(fApp, L"Run", 40, 0.5);
    fApp.GetDocument()->SetModified(false);
    EXPECT_TRUE(RunFailedCheckRescue(check));
    EXPECT_TRUE(PairFiles(fApp).empty());
    fApp.GetDocument()->SetModified(true);
    bool ranElsewhere = true;
    std::thread([&] { ranElsewhere = RunFailedCheckRescue(check); }).join();
    EXPECT_FALSE(ranElsewhere);
    EXPECT_TRUE(PairFiles(fApp).empty());

    const std::wstring edited = DataText(fApp);
    const std::wstring name = fApp.GetDocument()->GetDisplayName();
    EXPECT_TRUE(RunFailedCheckRescue(check));
    const std::string path = AutoSavePath(fApp);
    const std::string file = fs::path(path).filename().string();
    EXPECT_EQ(PairFiles(fApp), (std::set<std::string>{file, file + ".bin", file + ".info"}));
    EXPECT_NE(ReadTestFile(path + ".info").find("\ncheck "), std::string::npos);
    EXPECT_TRUE(fApp.GetDocument()->IsModified());
    EXPECT_EQ(fApp.GetDocument()->GetDisplayName(), name);

    // The next start: the offer names the check; opened, the work is back.
    LeaveAsGone(fApp, "elsewhere-42-1");
    fApp.GetDocument()->SetModified(false);
    fApp.GetDataWorld()->DeleteAllDataSets();
    StScriptMessageBoxes boxes({0});
    fApp.HandleAutoSaveFileOnInit();
    ASSERT_EQ(boxes.Requests().size(), 1u);
    EXPECT_EQ(boxes.Requests()[0].title, L"Recovered Data");
    EXPECT_NE(boxes.Requests()[0].message.find(check), std::wstring::npos) << boxes.Requests()[0].message;
    EXPECT_EQ(DataText(fApp), edited);

    // An ordinary autosave's offer names no check.
    fApp.DoAutoSaveToFile();
    EXPECT_EQ(ReadTestFile(AutoSavePath(fApp) + ".info").find("\ncheck "), std::string::npos);
}

// The recovered document is the one that was lost: its file and name (so the title, Save and the
// recent files name it), its stationery flag, and unsaved.
TEST_F(AutoSave, RecoveryGivesTheDocumentBackUnderItsOwnName) {
    const std::string documents = MakeTestFolder("documents");
    const std::wstring mine =
        UTF8ToWideString(WriteTestFile(documents + "/Mine \u00e9.ckdx", "saved before"));
    struct SCase {
        const char* name;
        std::wstring file;
        std::wstring displayName;
        bool stationery;
        std::wstring expectedFile;
        bool expectedStationery;
    } const cases[] = {
        {"a document with a file", mine, L"Mine \u00e9.ckdx", false, mine, false},
        {"a read-only start-up document", mine, L"Mine \u00e9.ckdx", true, mine, true},
        {"an untitled document named so", L"", L"Untitled", false, L"", true},
        {"an untitled document as a new one is named", L"", L"", false, L"", true},
    };
    StMainWindow window;
    SetAppPrefsExist(true);
    GPreferences& prefs = *fApp.GetPreferences();
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.name);
        GDocument& document = *fApp.GetDocument();
        BuildDataSet(fApp, L"Run", 12, 2);
        document.GetFileRef().Reset();
        if (!c.file.empty())
            document.GetFileRef().SetPath(c.file, 0);
        document.SetDisplayName(c.displayName);
        document.SetStationery(c.stationery);
        fApp.DoAutoSaveToFile();
        LeaveAsGone(fApp, "elsewhere-7-1");
        // The next start, with another document open.
        document.SetModified(false);
        fApp.GetDataWorld()->DeleteAllDataSets();
        document.GetFileRef().SetPath(UTF8ToWideString(documents + "/other.ckdx"), 0);
        document.SetDisplayName(L"other.ckdx");
        prefs.SetRecentFileNames({L"/elsewhere/first.ckdx"});

        StScriptMessageBoxes boxes({0});
        fApp.HandleAutoSaveFileOnInit();
        ASSERT_EQ(boxes.Requests().size(), 1u);
        EXPECT_EQ(document.GetFileRef().GetPathName(), c.expectedFile);
        EXPECT_FALSE(document.GetFileRef().IsStationery());
        EXPECT_EQ(document.GetDisplayName(), c.displayName);
        EXPECT_EQ(document.IsStationery(), c.expectedStationery);
        EXPECT_TRUE(document.IsModified());
        EXPECT_EQ(GetDocumentFileName(&document), c.file.empty() ? L"Untitled.ckdx" : L"Mine \u00e9.ckdx");
        EXPECT_EQ(window.title,
                  "Datrion Pro - " + Narrow(c.displayName.empty() ? L"Untitled" : c.displayName) + "*");
        std::vector<std::wstring> recent = {L"/elsewhere/first.ckdx"};
        if (!c.file.empty())
            recent.insert(recent.begin(), c.file);
        EXPECT_EQ(prefs.GetRecentFileNames(), recent);
        EXPECT_EQ(DataText(fApp).substr(0, 8), L"Run:[12]");
        fApp.GetDataWorld()->DeleteAllDataSets();
    }
    SetAppPrefsExist(false);
}

// A recovered document's work is in the copy's memory only: its pair stays, held by the copy (another
// copy's start does not offer it), so that a second crash finds it again, until the work is saved,
// the copy's own autosave holds it or the user gives the document up.
TEST_F(AutoSave, ARecoveredPairStaysUntilTheWorkIsKeptAnotherWay) {
    const std::string documents = MakeTestFolder("kept");
    const std::string mine = documents + "/Mine.ckdx";
    const std::string other =
        WriteTestFile(documents + "/other.ckdx", ReadTestFile(FixturePath("documents/new_document.ckdx")));
    struct SCase {
        const char* way;
        std::function<void(GApplicationBrain&)> keep;
    } const cases[] = {
        {"saved with the save command",
         [](GApplicationBrain& app) { app.GetDocument()->Message(kMsgDocSave, nullptr); }},
        {"held by the copy's own autosave", [](GApplicationBrain& app) { app.DoAutoSaveToFile(); }},
        {"given up for another document",
         [&other](GApplicationBrain& app) {
             StScriptMessageBoxes no({-9}); // No: the changes are given up
             GFileRef file(UTF8ToWideString(other));
             std::wstring name;
             ASSERT_TRUE(app.GetDocument()->OpenFile(&file, false, name, false));
         }},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.way);
        RemoveAutoSaveFiles();
        GDocument& document = *fApp.GetDocument();
        BuildDataSet(fApp, L"Run", 40, 3);
        WriteTestFile(mine, "saved before");
        document.GetFileRef().SetPath(UTF8ToWideString(mine), 0);
        document.SetDisplayName(L"Mine.ckdx");
        document.SetStationery(false);
        fApp.DoAutoSaveToFile();
        const std::string gone = LeaveAsGone(fApp, "elsewhere-3-1");
        document.SetModified(false);
        fApp.GetDataWorld()->DeleteAllDataSets();
        {
            StScriptMessageBoxes open({0});
            fApp.HandleAutoSaveFileOnInit();
            ASSERT_EQ(open.Requests().size(), 1u);
        }
        for (const char* suffix : {"", ".bin", ".info", ".lock"})
            EXPECT_TRUE(fs::exists(gone + suffix)) << suffix;
        EXPECT_EQ(GAutoSavePair(gone).Lock(), GAutoSavePair::ELock::kHeld);
        {
            StScriptMessageBoxes none;
            fApp.HandleAutoSaveFileOnInit();
            EXPECT_TRUE(none.Requests().empty()) << "offered again while this copy holds it";
        }
        c.keep(fApp);
        for (const char* suffix : {"", ".bin", ".info", ".lock"})
            EXPECT_FALSE(fs::exists(gone + suffix)) << suffix;
        fApp.GetDataWorld()->DeleteAllDataSets();
        document.SetModified(false);
    }
}

// The offer waits while a dialog runs without holding the GUI thread: the message pump returns at
// once, and the question comes shortly after the dialog has closed.
TEST_F(AutoSave, TheOfferWaitsForADialogWithoutHoldingTheGUIThread) {
    BuildDataSet(fApp, L"Run", 10, 1);
    fApp.DoAutoSaveToFile();
    LeaveAsGone(fApp, "elsewhere-11-1");
    fApp.GetDocument()->SetModified(false);
    StMainWindow window;
    window.modalDialogs = 1;
    StScriptMessageBoxes boxes({1});
    PostAsyncMessageNoData(fApp.GetID(), GApplicationBrain::kMsgAppAutoSaveRecovery, "test", "test",
                           __LINE__);
    const auto start = std::chrono::steady_clock::now();
    DeliverAllPendingMessages();
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(1));
    RunMainLoopUntil([] { return false; }, std::chrono::milliseconds(700));
    EXPECT_TRUE(boxes.Requests().empty()) << "asked over the dialog";
    window.modalDialogs = 0;
    EXPECT_TRUE(RunMainLoopUntil([&] { return !boxes.Requests().empty(); }, std::chrono::seconds(3)));
    RunMainLoopUntil([] { return false; }, std::chrono::milliseconds(500));
    EXPECT_EQ(boxes.Requests().size(), 1u);
    EXPECT_TRUE(PairFiles(fApp).empty());
}

// A stream still open on the autosave makes its deletion wait without holding the GUI thread; a
// timer tries again.
TEST_F(AutoSave, ADeletionThatMustWaitForItsStreamTriesAgainOnATimer) {
    BuildDataSet(fApp, L"Run", 10, 1);
    fApp.DoAutoSaveToFile();
    const std::string path = AutoSavePath(fApp);
    GFileRef& file = fApp.GetAutoSaveFileRef();
    ASSERT_TRUE(file.OSOpenFStream(std::ios::in, false));
    const auto start = std::chrono::steady_clock::now();
    EXPECT_FALSE(fApp.DeleteAutoSaveFile());
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(1));
    EXPECT_TRUE(fs::exists(path));
    file.OSCloseFStream();
    EXPECT_TRUE(RunMainLoopUntil([&] { return !fs::exists(path); }, std::chrono::seconds(5)));
}

TEST_F(AutoSave, EmptyAutosaveGoesWithoutAQuestion) {
    const std::string path = PairOf("elsewhere-1-1");
    WriteTestFile(path, "");
    WriteTestFile(path + ".bin", "x");
    WriteTestFile(path + ".lock", "");
    StScriptMessageBoxes boxes;
    fApp.HandleAutoSaveFileOnInit();
    EXPECT_TRUE(boxes.Requests().empty());
    EXPECT_TRUE(PairFiles(fApp).empty());
}

TEST_F(AutoSave, AFailedAutosaveKeepsThePreviousPairAndAsksNothing) {
    BuildDataSet(fApp, L"Alpha", 20, 1);
    fApp.DoAutoSaveToFile();
    const std::string path = AutoSavePath(fApp);
    const std::string documentBefore = ReadTestFile(path);
    const std::string companionBefore = ReadTestFile(path + ".bin");
    const std::string recordBefore = ReadTestFile(path + ".info");
    fApp.GetDataWorld()->DeleteAllDataSets();
    BuildDataSet(fApp, L"Beta", 30, 2);
    fApp.GetDocument()->SetDisplayName(L"Beta.ckdx");

    const std::string folder = Folder();
    StScriptMessageBoxes boxes;
    ::chmod(folder.c_str(), 0500);
    const int previousFsuid = ::geteuid() == 0 ? ::setfsuid(65534) : -1;
    fApp.DoAutoSaveToFile(); // an unexpected file chooser would fail the test
    if (previousFsuid >= 0)
        ::setfsuid(static_cast<uid_t>(previousFsuid));
    ::chmod(folder.c_str(), 0700);

    EXPECT_EQ(ReadTestFile(path), documentBefore);
    EXPECT_EQ(ReadTestFile(path + ".bin"), companionBefore);
    EXPECT_EQ(ReadTestFile(path + ".info"), recordBefore);
    EXPECT_TRUE(fApp.GetDocument()->IsModified());
    const std::string name = fs::path(path).filename().string();
    EXPECT_EQ(PairFiles(fApp), (std::set<std::string>{name, name + ".bin", name + ".info"}));
}

// ---- A writer killed during its second autosave. The helper runs in a child process started from
// this test program; it is skipped when run as an ordinary test.

TEST(AutoSaveCrashHelper, AutosavesTwiceAndDiesWhereTold) {
    const char* killAt = std::getenv("DP_AUTOSAVE_KILL_AT");
    const char* pipeText = std::getenv("DP_AUTOSAVE_PIPE");
    if (killAt == nullptr || pipeText == nullptr)
        GTEST_SKIP() << "runs only as the helper process";
    const int operation = std::atoi(killAt);
    const int pipeFd = std::atoi(pipeText);
    GApplicationBrain app;
    DeliverAllPendingMessages();
    BuildDataSet(app, L"Alpha", kRowsA, 2);
    app.DoAutoSaveToFile();

    app.GetDataWorld()->DeleteAllDataSets();
    BuildDataSet(app, L"Beta", kRowsB, 3);
    int count = 0;
    SetAutoSaveFileOperationHook([&count, operation](const char*) {
        if (++count == operation)
            std::raise(SIGKILL);
    });
    const std::string line = Folder() + "\n";
    if (::write(pipeFd, line.data(), line.size()) != static_cast<ssize_t>(line.size()))
        std::_Exit(3);
    app.DoAutoSaveToFile();
    if (operation == 0)
        for (;;)
            ::pause(); // the parent ends it at its moment
    std::_Exit(0);
}

namespace {

// Runs the helper; with operation 0 it is killed delayMicroseconds after it starts its second
// autosave. Answers the helper's temporary folder (empty on failure).
std::string RunKilledHelper(int operation, int delayMicroseconds) {
    int fds[2];
    if (::pipe(fds) != 0)
        return {};
    std::vector<std::string> environment;
    // The child runs its one helper test whatever shard of the tests this program runs.
    for (char** entry = environ; *entry != nullptr; ++entry)
        if (std::strncmp(*entry, "GTEST_SHARD", 11) != 0 &&
            std::strncmp(*entry, "GTEST_TOTAL_SHARDS", 18) != 0)
            environment.emplace_back(*entry);
    environment.push_back("DP_AUTOSAVE_KILL_AT=" + std::to_string(operation));
    environment.push_back("DP_AUTOSAVE_PIPE=" + std::to_string(fds[1]));
    std::vector<char*> envp;
    for (std::string& entry : environment)
        envp.push_back(entry.data());
    envp.push_back(nullptr);
    std::string exe = fs::read_symlink("/proc/self/exe").string();
    std::string filter = "--gtest_filter=AutoSaveCrashHelper.*";
    char* argv[] = {exe.data(), filter.data(), nullptr};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addclose(&actions, fds[0]);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    pid_t child = 0;
    const int spawned = posix_spawn(&child, exe.c_str(), &actions, nullptr, argv, envp.data());
    posix_spawn_file_actions_destroy(&actions);
    ::close(fds[1]);
    std::string folder;
    char c = 0;
    while (spawned == 0 && ::read(fds[0], &c, 1) == 1 && c != '\n')
        folder += c;
    ::close(fds[0]);
    if (spawned != 0)
        return {};
    if (operation == 0) {
        ::usleep(static_cast<useconds_t>(delayMicroseconds));
        ::kill(child, SIGKILL);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    return folder;
}

} // namespace

TEST(AutoSaveCrash, EveryRestartRecoversExactlyOneWholeAutosave) {
    struct SCase {
        int operation; // the file operation of the second autosave it dies at; 0: timed
        int delayMicroseconds;
        int expect; // 'A', 'B' or 0 for either
    };
    // Before the pending document is complete (operations 1 to 4) the first autosave stays; from
    // then on the second is put in place.
    std::vector<SCase> cases = {{1, 0, 'A'}, {2, 0, 'A'}, {3, 0, 'A'}, {4, 0, 'A'},  {5, 0, 'B'},
                                {6, 0, 'B'}, {7, 0, 'B'}, {8, 0, 'B'}, {100, 0, 'B'}};
    for (int delay : {0, 300, 1000, 3000, 10000, 30000, 100000})
        cases.push_back({0, delay, 0});

    std::wstring stateA;
    std::wstring stateB;
    {
        GApplicationBrain app;
        DeliverAllPendingMessages();
        BuildDataSet(app, L"Alpha", kRowsA, 2);
        stateA = DataText(app);
        app.GetDataWorld()->DeleteAllDataSets();
        BuildDataSet(app, L"Beta", kRowsB, 3);
        stateB = DataText(app);
    }
    for (const SCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "operation " << c.operation << ", delay " << c.delayMicroseconds);
        const std::string childFolder = RunKilledHelper(c.operation, c.delayMicroseconds);
        ASSERT_FALSE(childFolder.empty());

        GApplicationBrain app;
        DeliverAllPendingMessages();
        // The killed copy's files, in this user's folder: a pair whose writer is gone.
        const std::string folder = Folder();
        for (const std::string& name : FolderEntries(folder))
            fs::remove_all(folder + name);
        for (const std::string& name : FolderEntries(childFolder))
            fs::copy(childFolder + name, folder + name);
        const size_t home = childFolder.find("/home/");
        if (home != std::string::npos)
            fs::remove_all(childFolder.substr(0, home));
        const auto gone = GAutoSavePair::OtherPairs(folder, "AutoSaveRecovery.ckdx", AutoSavePath(app));
        ASSERT_EQ(gone.size(), 1u);

        StScriptMessageBoxes boxes({0});
        app.HandleAutoSaveFileOnInit();
        EXPECT_EQ(boxes.Requests().size(), 1u);
        EXPECT_TRUE(fs::exists(gone[0])) << "recovered, the pair stays until the work is kept";
        const std::wstring recovered = DataText(app);
        EXPECT_TRUE(recovered == stateA || recovered == stateB) << Narrow(recovered.substr(0, 80));
        if (c.expect == 'A')
            EXPECT_EQ(recovered, stateA);
        else if (c.expect == 'B')
            EXPECT_EQ(recovered, stateB);
    }
}
