// Autosave of unsaved changes and recovery at the next start: the timer's schedule, what the pair
// holds, the recovery offer, and a writer killed at any moment of its commit.
#include "DocumentTestSupport.h"

#include "app/GApplicationBrain.h"
#include "app/GPreferences.h"
#include "core/GMessenger.h"
#include "core/GTextUtils_Convert.h"
#include "data/GColumn.h"
#include "data/GDataSet.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <set>
#include <spawn.h>
#include <sys/fsuid.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace fs = std::filesystem;

namespace {

std::string Narrow(const std::wstring& text) {
    return WideToUTF8String(text);
}

std::string AutoSavePath(GApplicationBrain& app) {
    return Narrow(app.GetAutoSaveFileRef().GetPathName());
}

// The file names in the folder, sorted.
std::set<std::string> FolderEntries(const std::string& folder) {
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder))
        names.insert(entry.path().filename().string());
    return names;
}

void RemoveAutoSaveFiles(GApplicationBrain& app) {
    const std::string folder = Narrow(OSGetTempFolder());
    for (const std::string& name : FolderEntries(folder))
        fs::remove_all(folder + name);
    (void)app;
}

// A data set of two columns; rows grow with the variant so that the two states differ in every way.
void BuildDataSet(GApplicationBrain& app, const std::wstring& name, int rows, double slope) {
    GDataSet* set = app.GetDataWorld()->CreateDataSet(name);
    GColumn* x = set->AddNewColumn(L"X", L"x", L"", false, true);
    GColumn* y = set->AddNewColumn(L"Y", L"y", L"", false, true);
    for (int i = 0; i < rows; ++i) {
        x->AppendValue(i);
        y->AppendValue(slope * i + 1);
    }
    app.GetDocument()->SetModified(true);
}

// The data set and its cells as text, for comparing recovered states.
std::wstring DataText(GApplicationBrain& app) {
    std::wstring text;
    for (GStdObject* child : app.GetDataWorld()->GetChildList()) {
        auto* set = dynamic_cast<GDataSet*>(child);
        if (set == nullptr)
            continue;
        text += set->GetName() + L":";
        for (uint32_t id : set->GetColumnIDs(true)) {
            const GColumn* column = GetColumnFromID(id);
            text += L"[" + std::to_wstring(column->GetNumRows()) + L"]";
            for (const GCell& cell : column->GetCells())
                text += std::to_wstring(cell.m_cellValue) + L",";
        }
    }
    return text;
}

constexpr int kRowsA = 3000;
constexpr int kRowsB = 3500;

class AutoSave : public ::testing::Test {
protected:
    StFixedClock fClock{1700000000};
    GApplicationBrain fApp;
    void SetUp() override {
        DeliverAllPendingMessages();
        RemoveAutoSaveFiles(fApp);
    }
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
        RemoveAutoSaveFiles(fApp);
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
    EXPECT_EQ(FolderEntries(Narrow(OSGetTempFolder())),
              (std::set<std::string>{"AutoSaveRecovery.ckdx", "AutoSaveRecovery.ckdx.bin"}));

    // Without cells of their own the next autosave leaves no companion.
    fApp.GetDataWorld()->DeleteAllDataSets();
    fApp.DoAutoSaveToFile();
    EXPECT_EQ(FolderEntries(Narrow(OSGetTempFolder())), (std::set<std::string>{"AutoSaveRecovery.ckdx"}));
}

TEST_F(AutoSave, RecoveryRestoresEveryCellOrDeletesOnEitherAnswer) {
    BuildDataSet(fApp, L"Run", 50, 0.5);
    const std::wstring saved = DataText(fApp);
    for (int answer : {0, 1, -4}) {
        SCOPED_TRACE(answer);
        fApp.DoAutoSaveToFile();
        fApp.GetDocument()->SetModified(false);
        fApp.GetDataWorld()->DeleteAllDataSets();
        StScriptMessageBoxes boxes({answer});
        fApp.HandleAutoSaveFileOnInit();
        ASSERT_EQ(boxes.Requests().size(), 1u);
        EXPECT_EQ(boxes.Requests()[0].title, L"Recovered Data");
        EXPECT_EQ(DataText(fApp), answer == 0 ? saved : L"");
        EXPECT_TRUE(FolderEntries(Narrow(OSGetTempFolder())).empty());
        if (answer == 0) {
            EXPECT_TRUE(fApp.GetDocument()->IsStationery());
            EXPECT_TRUE(fApp.GetDocument()->IsModified()) << "the recovered work is not saved anywhere";
            fApp.GetDocument()->SetModified(false);
            fApp.GetDataWorld()->DeleteAllDataSets();
            BuildDataSet(fApp, L"Run", 50, 0.5);
        }
    }
}

TEST_F(AutoSave, EmptyAutosaveGoesWithoutAQuestion) {
    const std::string path = AutoSavePath(fApp);
    WriteTestFile(path, "");
    WriteTestFile(path + ".bin", "x");
    StScriptMessageBoxes boxes;
    fApp.HandleAutoSaveFileOnInit();
    EXPECT_TRUE(boxes.Requests().empty());
    EXPECT_TRUE(FolderEntries(Narrow(OSGetTempFolder())).empty());
}

TEST_F(AutoSave, AFailedAutosaveKeepsThePreviousPairAndAsksNothing) {
    BuildDataSet(fApp, L"Alpha", 20, 1);
    fApp.DoAutoSaveToFile();
    const std::string path = AutoSavePath(fApp);
    const std::string documentBefore = ReadTestFile(path);
    const std::string companionBefore = ReadTestFile(path + ".bin");
    fApp.GetDataWorld()->DeleteAllDataSets();
    BuildDataSet(fApp, L"Beta", 30, 2);

    const std::string folder = Narrow(OSGetTempFolder());
    StScriptMessageBoxes boxes;
    ::chmod(folder.c_str(), 0555);
    const int previousFsuid = ::geteuid() == 0 ? ::setfsuid(65534) : -1;
    fApp.DoAutoSaveToFile(); // an unexpected file chooser would fail the test
    if (previousFsuid >= 0)
        ::setfsuid(static_cast<uid_t>(previousFsuid));
    ::chmod(folder.c_str(), 0755);

    EXPECT_EQ(ReadTestFile(path), documentBefore);
    EXPECT_EQ(ReadTestFile(path + ".bin"), companionBefore);
    EXPECT_TRUE(fApp.GetDocument()->IsModified());
    EXPECT_EQ(FolderEntries(folder),
              (std::set<std::string>{"AutoSaveRecovery.ckdx", "AutoSaveRecovery.ckdx.bin"}));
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
    const std::string line = Narrow(OSGetTempFolder()) + "\n";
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
    for (char** entry = environ; *entry != nullptr; ++entry)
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
    std::vector<SCase> cases = {{1, 0, 'A'}, {2, 0, 'A'}, {3, 0, 'A'},  {4, 0, 'B'},
                                {5, 0, 'B'}, {6, 0, 'B'}, {100, 0, 'B'}};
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
        const std::string folder = Narrow(OSGetTempFolder());
        for (const std::string& name : FolderEntries(folder))
            fs::remove_all(folder + name);
        for (const std::string& name : FolderEntries(childFolder))
            fs::copy(childFolder + name, folder + name);
        const size_t top = childFolder.find("/top/");
        if (top != std::string::npos)
            fs::remove_all(childFolder.substr(0, top));

        app.FinishInterruptedAutoSave();
        std::set<std::string> names = FolderEntries(folder);
        names.erase("AutoSaveRecovery.ckdx.bin");
        EXPECT_EQ(names, std::set<std::string>{"AutoSaveRecovery.ckdx"});

        StScriptMessageBoxes boxes({0});
        app.HandleAutoSaveFileOnInit();
        const std::wstring recovered = DataText(app);
        EXPECT_TRUE(recovered == stateA || recovered == stateB) << Narrow(recovered.substr(0, 80));
        if (c.expect == 'A')
            EXPECT_EQ(recovered, stateA);
        else if (c.expect == 'B')
            EXPECT_EQ(recovered, stateB);
    }
}
