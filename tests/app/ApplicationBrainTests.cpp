/*
 * Starts and ends a real GApplicationBrain in each test and checks what shows from outside:
 * objects found by ID, the free accessor functions, the message queue and the files on disk. The
 * controller is reached through the global GetApplicationBrain, so several tests give it an inner
 * scope and look at the same globals again once that scope has closed. Scripted dialogs, message
 * boxes and assertion recorders are set up before the calls they observe. DeletionWatcher learns
 * of deletions from the broadcasts of the objects it listens to, so it has to outlive the
 * controller.
 */
#include "app/GApplicationBrain.h"

#include "TestSupport.h"
#include "app/GAutoSavePair.h"
#include "app/GDataBrowser.h"
#include "app/GDocument.h"
#include "app/GMainWindow.h"
#include "app/GPreferences.h"
#include "app/GReplayWindow.h"
#include "collect/brain/GKDXBrain.h"
#include "core/GAppContext.h"
#include "core/GFileIO.h"
#include "core/GMessageIDs.h"
#include "core/GMessenger.h"
#include "core/GObjectRegistry.h"
#include "core/GObjectTypes.h"
#include "core/GTextUtils_Convert.h"
#include "core/GUtils.h"
#include "core/OSTemporaryFiles.h"
#include "data/GDataSet.h"
#include "data/GDataWorld.h"
#include "data/GMathEngine.h"
#include "data/GSourceServer.h"
#include "page/GTemporaryObjects.h"

#include <gtest/gtest.h>

#include <sstream>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// A listener outside the controller's objects: records each deletion it hears of, with what the
// accessors answer at that moment.
class DeletionWatcher : public GStdObject {
public:
    DeletionWatcher() : GStdObject(kTypePageDummy, nullptr) {
        // The qualified call goes straight to the base class. An unqualified one would run the
        // override below and leave an entry in heard before any test has begun.
        GStdObject::Message(kMsgRaiseBroadcastLevel, nullptr);
    }
    // Nothing is passed on to the base class, so every message a listener gets ends here with the
    // answer 0. For kMsgObjectDeleted the data must point to the ID of the object being deleted;
    // for other messages it is not touched.
    int32_t Message(int32_t messageID, void* data) override {
        heard.push_back(messageID);
        if (messageID == kMsgObjectDeleted) {
            // The three vectors grow together, so one index describes the same deletion in each of
            // them.
            deleted.push_back(*static_cast<uint32_t*>(data));
            appReachable.push_back(GetApplicationBrain() != nullptr);
            // Asks with false because the checking form reports an assertion when the controller
            // is missing, and the teardown test expects none.
            quietAccessorsNull.push_back(GetKDXBrain(false) == nullptr && GetCurrentPage(false) == nullptr);
        }
        return 0;
    }
    std::vector<int32_t> heard;
    std::vector<uint32_t> deleted;
    std::vector<bool> appReachable;
    std::vector<bool> quietAccessorsNull;
};

// Each wide character is narrowed to one char, so paths given here must be plain ASCII. stat also
// succeeds for a folder, which the teardown test uses to check the temporary folder itself.
bool FileExists(const std::wstring& path) {
    struct stat info;
    return stat(std::string(path.begin(), path.end()).c_str(), &info) == 0;
}

} // namespace

TEST(ApplicationBrain, IsReachableOnlyWhileItLives) {
    // Holds only if earlier tests in the same process have destroyed their controllers, which is
    // why none is kept beyond its test.
    EXPECT_EQ(GetApplicationBrain(), nullptr);
    {
        GApplicationBrain app;
        EXPECT_EQ(GetApplicationBrain(), &app);
        EXPECT_EQ(GetObjectByID(2), &app);
        // The resting broadcast level. The test that reads a document element expects the same 1
        // afterwards.
        EXPECT_EQ(app.GetBroadcastLevel(), 1);
    }
    EXPECT_EQ(GetApplicationBrain(), nullptr);
}

TEST(ApplicationBrain, BuildsEveryOwnedObjectUnderItsID) {
    {
        GApplicationBrain app;
        EXPECT_TRUE(app.IsInitialised());
        EXPECT_TRUE(AppPrefsExist());
        EXPECT_EQ(GApplicationBrain::GetAppPrefs(), app.GetPreferences());
        const std::pair<uint32_t, GStdObject*> owned[] = {
            {4, GetKDXBrain(true)},      {5, app.GetDocument()},          {6, GetRequiredAccessToDataWorld()},
            {7, app.GetMainWindow()},    {8, GetDataBrowser(&app)},       {9, GetReplayWindow(&app)},
            {13, app.GetSourceServer()}, {14, app.GetTemporaryObjects()},
        };
        for (const auto& [id, object] : owned) {
            // Needed before the comparison: GetObjectByID answers null for an unregistered ID, so
            // a missing object would otherwise compare equal to its missing registration and pass.
            ASSERT_NE(object, nullptr) << id;
            EXPECT_EQ(GetObjectByID(id), object) << id;
        }
        // Owned, with the controller as parent, but not its children.
        EXPECT_EQ(app.GetDataWorld()->GetParent(), &app);
        EXPECT_EQ(app.GetChildCount(), 0u);
        // The browser and the replay window are the main window's children.
        EXPECT_EQ(GetDataBrowser(&app)->GetParent(), app.GetMainWindow());
        EXPECT_EQ(GetReplayWindow(&app)->GetParent(), app.GetMainWindow());

        // The document is new and unmodified, with its current page.
        EXPECT_FALSE(app.GetDocument()->IsModified());
        EXPECT_NE(GetCurrentPage(true), nullptr);
        // Message 187 took the default route to the main window once.
        EXPECT_EQ(app.GetMainWindow()->GetDeviceUpdateCount(), 1);

        // The autosave timer is set up but not started; the brain's auto-ID timer runs.
        const GKRXTimer& autoSave = app.GetAutoSaveTimer();
        EXPECT_EQ(autoSave.GetPeriod(), 60000);
        EXPECT_EQ(autoSave.GetMessage(), 369);
        EXPECT_EQ(autoSave.GetTarget(), &app);
        // A running ID of 0 means that the timer is stopped; the autosave timer test below relies
        // on the same reading.
        EXPECT_EQ(autoSave.GetRunningID(), 0);
        ASSERT_NE(GetKDXBrain(true)->GetOpenAutoIDFileTimer(), nullptr);
        EXPECT_EQ(GetKDXBrain(true)->GetOpenAutoIDFileTimer()->GetPeriod(), 5000);
        EXPECT_EQ(GetKDXBrain(true)->GetOpenAutoIDFileTimer()->GetMessage(), 305);
        EXPECT_NE(GetKDXBrain(true)->GetOpenAutoIDFileTimer()->GetRunningID(), 0);
        // The brain's initialisation queued the recovery offer.
        EXPECT_TRUE(IsMessageIdQueued(370));

        EXPECT_EQ(app.GetLastAutoSaveTime(), 0);
        EXPECT_TRUE(app.GetAutoSaveFileRef().IsStationery());
        // The user's own autosave folder, not the program's temporary folder.
        EXPECT_EQ(app.GetAutoSaveFileRef().GetFolderPath(), UTF8ToWideString(GAutoSavePair::Folder()));
        EXPECT_NE(app.GetAutoSaveFileRef().GetFolderPath(), OSGetTempFolder());
        EXPECT_TRUE(app.HasMemoryReserve());
        EXPECT_NE(GetQuinIOLibraryHandle(), 0);
        EXPECT_FALSE(app.IsAsleep());
        EXPECT_EQ(app.GetKeepAwakeCount(), 0);
    }
    EXPECT_EQ(GetQuinIOLibraryHandle(), 0);
    EXPECT_FALSE(AppPrefsExist());
    // The controller's own ID 2 and the eight IDs of the table above; all must be free again so
    // that the next controller can register its objects under them.
    for (uint32_t id : {2u, 4u, 5u, 6u, 7u, 8u, 9u, 13u, 14u})
        EXPECT_EQ(GetObjectByID(id), nullptr) << id;
}

TEST(ApplicationBrain, TearsDownInOrderAndLeavesNothingBehind) {
    // Declared before the controller's scope so that it is still registered, and can still be
    // told, while the controller is being destroyed.
    DeletionWatcher watcher;
    const std::wstring leftover = OSGetTempFolder() + L"leftover.txt";
    {
        auto app = std::make_unique<GApplicationBrain>();
        // The browser (8) and the replay window (9) are not listened to, so their deletions do not
        // show in the expected order below.
        for (uint32_t id : {4u, 5u, 6u, 7u, 13u, 14u}) {
            GetObjectByID(id)->AddListener(watcher.GetID());
            // An object's deletion reaches the watcher only if its broadcasts are on. The
            // qualified call uses the base handling even where the class overrides Message.
            GetObjectByID(id)->GStdObject::Message(kMsgEnableBroadcasts, nullptr);
        }
        WriteTestFile(std::string(leftover.begin(), leftover.end()), "x");
        // The target outlives the controller, so if the message is gone afterwards it was the
        // controller's end that removed it, not the loss of its target.
        PostAsyncMessageNoData(watcher.GetID(), 700, __FILE__, __func__, __LINE__);
        // Opens the log so that teardown has an open trace stream to close.
        app->ToggleLogFile();
        ASSERT_TRUE(IsTraceStreamOpen());

        // Created after the setup, so the count covers the teardown alone.
        StRecordAssertions assertions;
        app.reset();
        EXPECT_EQ(assertions.Count(), 0u) << "the quiet accessors report nothing";
    }
    // Main window logic first, while the controller is still reachable; then the rest without it.
    EXPECT_EQ(watcher.deleted, (std::vector<uint32_t>{7, 4, 6, 5, 13, 14}));
    // Read beside the deletion order: the controller still answers while 7 goes, and is already
    // unreachable for 4, 6, 5, 13 and 14.
    EXPECT_EQ(watcher.appReachable, (std::vector<bool>{true, false, false, false, false, false}));
    // Index 1 is the deletion of ID 4, the brain itself. The quiet accessor must already answer
    // null then, not hand out an object that is half destroyed.
    EXPECT_EQ(watcher.quietAccessorsNull[1], true);
    EXPECT_FALSE(FileExists(leftover));
    EXPECT_TRUE(FileExists(OSGetTempFolder())) << "the temporary folder itself stays";
    EXPECT_FALSE(IsMessageIdQueued(700));
    EXPECT_FALSE(IsTraceStreamOpen());

    // From then on the checking accessors report the missing controller and answer null.
    StRecordAssertions assertions;
    EXPECT_EQ(GetKDXBrain(true), nullptr);
    EXPECT_EQ(GetCurrentPage(true), nullptr);
    EXPECT_EQ(GetRequiredAccessToDataWorld(), nullptr);
    EXPECT_EQ(GApplicationBrain::GetAppPrefs(), nullptr);
    // One report for each of the four checking calls above. The two quiet calls that follow must
    // leave the count at 4.
    EXPECT_EQ(assertions.Count(), 4u);
    EXPECT_EQ(GetKDXBrain(false), nullptr);
    EXPECT_EQ(GetCurrentPage(false), nullptr);
    EXPECT_EQ(assertions.Count(), 4u);
}

// Copies running at once share the temporary folder: one that ends while another still runs leaves
// the files there, which the other may be using (its document copied from a handheld, a page its
// browser shows); the last copy to end empties the folder.
TEST(ApplicationBrain, ACopyEndingWhileAnotherRunsLeavesTheTemporaryFiles) {
    const std::wstring theirs = OSGetTempFolder() + L"another-copys-document.ckdx";
    // Stands in for the second running copy: it holds the temporary folder just as a controller
    // does, without needing a second controller in this process.
    auto otherCopy = std::make_unique<GTemporaryFolderHold>();
    {
        GApplicationBrain app;
        WriteTestFile(WideToUTF8String(theirs), "x");
    }
    EXPECT_TRUE(FileExists(theirs)) << "another copy still runs";
    // Releasing the hold is not what this test checks; the controller started next is then the
    // only holder, and its end must empty the folder.
    otherCopy.reset();
    { GApplicationBrain app; }
    EXPECT_FALSE(FileExists(theirs)) << "the last copy to end";
}

// Starting, the preferences command (which points the working folder at the default folder and
// saves the preferences) and the end leave no needless line in the log: nothing unimplemented, no
// failed open of a file that is rightly missing (a new home, no auto-ID table).
TEST(ApplicationBrain, StartPreferencesAndEndLogNoNeedlessLines) {
    TraceCapture trace;
    // Log lines can go to the trace or to standard output, so both are captured, and both captures
    // begin before the controller is built.
    testing::internal::CaptureStdout();
    {
        GApplicationBrain app;
        StScriptDialogs dialogs;
        SendAppMessage(GApplicationBrain::kMsgAppPreferences, nullptr);
        // Proves that the preferences command really ran. Without this the log checks could pass
        // because nothing had happened.
        ASSERT_EQ(dialogs.Names(), std::vector<std::string>{"OSPrefsDialog"});
        // Delivered while the controller lives and the captures are open, so lines written by
        // queued work are checked too.
        DeliverAllPendingMessages();
    }
    // Pushes out text still buffered by stdio, including what the controller's end printed, before
    // the capture is read.
    std::fflush(stdout);
    const std::string printed = testing::internal::GetCapturedStdout();
    EXPECT_EQ(trace.Text().find(L"Implement"), std::wstring::npos) << WideToUTF8String(trace.Text());
    EXPECT_EQ(printed.find("failed"), std::string::npos) << printed;
}

TEST(ApplicationBrain, KeepAwakeRequestsCount) {
    GApplicationBrain app;
    struct Case {
        int prevent;
        int allow;
        int32_t count;
    };
    // The count never falls below zero: one request followed by three releases gives 0, not -2, so
    // a surplus release cannot cancel a later request.
    for (const Case& c : {Case{0, 1, 0}, Case{2, 1, 1}, Case{2, 2, 0}, Case{1, 3, 0}, Case{3, 0, 3}}) {
        // One controller serves all the cases, and some leave requests open (2 and 1 leave 1), so
        // the count is brought back to 0 first.
        while (app.GetKeepAwakeCount() > 0)
            app.AllowSleep();
        for (int i = 0; i < c.prevent; ++i)
            app.PreventSleep();
        for (int i = 0; i < c.allow; ++i)
            app.AllowSleep();
        EXPECT_EQ(app.GetKeepAwakeCount(), c.count) << c.prevent << " " << c.allow;
    }

    app.HandleSleepDemand();
    EXPECT_TRUE(app.IsAsleep());
    app.HandleWakeup();
    EXPECT_FALSE(app.IsAsleep());
}

TEST(ApplicationBrain, AutoSaveTimerRunsOnlyWhenEnabledAndStopQueuesOneAutosave) {
    GApplicationBrain app;
    // Starting the controller queues messages of its own; they are dropped so that the queue shows
    // only what the timer calls add.
    ClearPendingMessages();
    for (bool enabled : {false, true}) {
        app.GetPreferences()->m_bAutoSaveEnabled = enabled;
        app.StartAutoSaveTimer();
        // StartAutoSaveTimer does nothing visible when the preference is off, so callers need not
        // test it first.
        EXPECT_EQ(app.GetAutoSaveTimer().GetRunningID() != 0, enabled);
        EXPECT_EQ(app.GetLastAutoSaveTime(), 0);
        app.StopAutoSaveTimerAndSave();
        EXPECT_EQ(app.GetAutoSaveTimer().GetRunningID(), 0);
        EXPECT_FALSE(IsMessageIdQueued(133)) << "an unmodified document is not autosaved";
    }
    app.StartAutoSaveTimer();
    // Set after the timer has started, so it is the state at the moment of stopping that decides
    // whether message 133 is queued.
    app.GetDocument()->SetModified(true);
    app.StopAutoSaveTimerAndSave();
    EXPECT_TRUE(IsMessageIdQueued(133));
    ClearPendingMessages();
}

TEST(ApplicationBrain, DeletesTheAutoSaveFileAndItsCompanion) {
    GApplicationBrain app;
    const std::wstring path = app.GetAutoSaveFileRef().GetPathName();
    const std::string narrow(path.begin(), path.end());
    // With an empty file name the path would not name an autosave file, and the writes and
    // deletions below would hit something else.
    ASSERT_FALSE(app.GetAutoSaveFileRef().GetFileName().empty()) << "the autosave file name text is missing";
    // True means that no deletion failed, not that a file was removed.
    EXPECT_TRUE(app.DeleteAutoSaveFile()) << "nothing to delete";

    WriteTestFile(narrow, "<Document>");
    // The companion's name is the whole document name with .bin added, not a replaced extension.
    WriteTestFile(narrow + ".bin", "cells");
    EXPECT_TRUE(app.DeleteAutoSaveFile());
    EXPECT_FALSE(FileExists(path));
    EXPECT_FALSE(FileExists(path + L".bin"));

    // A companion is deleted only with its document.
    WriteTestFile(narrow + ".bin", "cells");
    // The document is already gone here, so the call finds nothing to do, answers true and leaves
    // the lone companion.
    EXPECT_TRUE(app.DeleteAutoSaveFile());
    EXPECT_TRUE(FileExists(path + L".bin"));
    // Without its companion the document goes, and the answer tells that a deletion failed.
    WriteTestFile(narrow, "<Document>");
    ::unlink((narrow + ".bin").c_str());
    EXPECT_FALSE(app.DeleteAutoSaveFile());
    EXPECT_FALSE(FileExists(path));
}

TEST(ApplicationBrain, AFolderAtTheAutoSavePathIsNeverDeleted) {
    GApplicationBrain app;
    const std::wstring path = app.GetAutoSaveFileRef().GetPathName();
    const std::string narrow(path.begin(), path.end());
    ASSERT_FALSE(app.GetAutoSaveFileRef().GetFileName().empty()) << "the autosave file name text is missing";
    ::mkdir(narrow.c_str(), 0700);
    // A file inside makes any removal of the contents visible. It has to go before the rmdir at
    // the end, which only removes an empty folder.
    WriteTestFile(narrow + "/keep.txt", "x");
    // A folder at the path counts as nothing to delete, hence true, as when the path is free.
    EXPECT_TRUE(app.DeleteAutoSaveFile());
    EXPECT_TRUE(FileExists(path + L"/keep.txt"));
    ::unlink((narrow + "/keep.txt").c_str());
    ::rmdir(narrow.c_str());
}

TEST(ApplicationBrain, MemoryReserveFollowsMessagesSixAndSeven) {
    GApplicationBrain app;
    // Message 7 gives up the reserve that the controller holds from its start, and message 6 takes
    // it again. Both answer 0, so only HasMemoryReserve tells the effect.
    EXPECT_EQ(app.Message(7, nullptr), 0);
    EXPECT_FALSE(app.HasMemoryReserve());
    EXPECT_EQ(app.Message(6, nullptr), 0);
    EXPECT_TRUE(app.HasMemoryReserve());
}

TEST(ApplicationBrain, LogFileCommandTogglesWithOneBoxEach) {
    GApplicationBrain app;
    StScriptMessageBoxes boxes;
    app.ToggleLogFile();
    ASSERT_TRUE(IsTraceStreamOpen());
    ASSERT_EQ(boxes.Requests().size(), 1u);
    EXPECT_NE(boxes.Requests()[0].message.find(L"Datrion_Pro_Log_"), std::wstring::npos);
    // The placeholder in the message text must have been replaced by the real log file name.
    EXPECT_EQ(boxes.Requests()[0].message.find(L"{LOGFILE}"), std::wstring::npos);
    app.ToggleLogFile();
    EXPECT_FALSE(IsTraceStreamOpen());
    // Requests collects boxes over the whole test, so the second toggle's box is at index 1.
    ASSERT_EQ(boxes.Requests().size(), 2u);
    EXPECT_EQ(boxes.Requests()[1].message, L"Logging is off. The log file is closed.");
}

TEST(ApplicationBrain, UndoStacksTrimAndMarkModified) {
    GApplicationBrain app;
    app.GetPreferences()->m_nUndoLevels = 2;
    for (const wchar_t* name : {L"One", L"Two", L"Three"})
        app.RecordComboUndo(name, false, false);
    // Trimming drops from the front, where the oldest step is: with 2 levels, One, Two, Three
    // becomes Two, Three. The menu text takes its name from the back.
    app.TrimUndoToLevels();
    ASSERT_EQ(app.GetUndoCount(), 2u);
    EXPECT_EQ(app.GetUndoStack().front().name, L"Two");
    EXPECT_EQ(app.GetUndoMenuText(), L"Undo Three");
    app.MarkUndoStatesModified();
    for (const SUndoRecord& record : app.GetUndoStack())
        EXPECT_TRUE(record.modified);
    app.GetPreferences()->m_nUndoLevels = 0;
    // The level is read at each trim, so lowering the preference takes effect at the next one; 0
    // levels empty the stack.
    app.TrimUndoToLevels();
    EXPECT_EQ(app.GetUndoCount(), 0u);
}

TEST(ApplicationBrain, UndoItemNamesTheNewestStep) {
    GApplicationBrain app;
    // With no step recorded the text is the bare verb with its trailing space, never a null or an
    // older name.
    EXPECT_EQ(app.GetUndoMenuText(), L"Undo ");
    app.RecordComboUndo(L"New Data Set", true, false);
    app.RecordComboUndo(L"Sort", true, false);
    EXPECT_EQ(app.GetUndoMenuText(), L"Undo Sort");
    EXPECT_EQ(app.GetRedoMenuText(), L"Redo ");
}

TEST(ApplicationBrain, DocumentElementGoesToTheDocumentWithoutBroadcasts) {
    GApplicationBrain app;
    // Used here for its heard list, which takes in every message, so a single broadcast during the
    // read would show.
    DeletionWatcher listener;
    app.AddListener(listener.GetID());
    // The angle setting is global and outlives the controller, so it is put back at the end for
    // later tests.
    const bool radians = GetUseRadians();
    // Starts as the opposite of the 0 in the text, so that the change can only come from reading.
    SetUseRadians(true);
    std::wistringstream in(
        L"<Document>\n  <Radians>0</Radians>\n  <CreatorApp>2</CreatorApp>\n</Document>\n</Top>\n");
    {
        GFileIO reader(in);
        app.ReadFromFile(reader);
    }
    EXPECT_FALSE(GetUseRadians());
    EXPECT_EQ(app.GetDocument()->GetCreatorApp(), 2);
    // Back at the resting level: whatever silences broadcasts during the read must be undone in
    // equal measure, or the controller would stay mute.
    EXPECT_EQ(app.GetBroadcastLevel(), 1);
    EXPECT_TRUE(listener.heard.empty());
    SetUseRadians(radians);
}

TEST(ApplicationBrain, UsableDataSetsLeaveOutHiddenHistogramAndFFTSets) {
    GApplicationBrain app;
    GDataWorld* world = app.GetDataWorld();
    GDataSet* plain = world->CreateDataSet(L"Run");
    GDataSet* histogram = world->CreateDataSet(L"Histogram");
    histogram->m_bHistogram = true;
    GDataSet* fft = world->CreateDataSet(L"FFT");
    fft->m_bFFT = true;
    GDataSet* hidden = world->CreateDataSet(L"Hidden");
    hidden->SetVisible(false);
    GDataSet* second = world->CreateDataSet(L"Run 2");
    // Each left-out set differs from a plain one in a single property, so each exclusion is tested
    // by itself. The IDs come in order of creation.
    EXPECT_EQ(GetUsableDataSetIDs(&app), (std::vector<uint32_t>{plain->GetID(), second->GetID()}));
    EXPECT_TRUE(GetUsableDataSetIDs(nullptr).empty());
}
