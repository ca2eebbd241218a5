#pragma once
// The one application controller (object type and ID 2). The program's entry point holds it as a
// local object for the whole run; everything else reaches it through GetApplicationBrain(), which
// names it from the first step of its construction until its teardown has destroyed the main window
// logic.
//
// It owns every long-lived model object: the preferences, the world objects (data world ID 6, main
// window logic ID 7, source server ID 13, temporary objects ID 14), the document (ID 5) and the
// data-collection brain (ID 4). They name the controller as their parent but are not in its child
// list; they reach each other through the registry by their fixed IDs. The controller builds them in
// a fixed order and tears them down in another (GApplicationBrain.cpp), and routes every application
// message to the one that owns the matter (GApplicationBrain_Messages.cpp).
//
// Broadcasts of the controller start only when its construction is complete.
//
// GUI thread only.

#include "app/SUndoRecord.h"
#include "core/GFileRef.h"
#include "core/GIntRect.h"
#include "core/GStdObject.h"
#include "core/OSThreads.h"

#include <chrono>
#include <cstdint>
#include <ctime>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class GAutoSavePair;
class GAutoSaveWriter;
class GDataBrowser;
class GDataWorld;
class GDocument;
class GFileIOProgress;
class GKDXBrain;
class GMainWindow;
class GPage;
class GPreferences;
class GReplayWindow;
class GSourceServer;
class GTemporaryFolderHold;
class GTemporaryObjects;
struct SAutoSaveRecord;

// A column pair to plot: Y against X (column IDs).
struct SColumnPair {
    uint32_t x = 0;
    uint32_t y = 0;
};

// Where an application message goes (the routing table).
enum class EAppRoute {
    kDefault,      // data world, document, main window logic, source server, temporary objects
    kOwn,          // the controller itself
    kGet,          // the controller fills the data slot with an owned object
    kDocument,     // answer 0 without a document
    kCurrentPage,  // only with a current page; answer 0
    kDataWorld,    // asserted
    kMainWindow,   // asserted
    kReplayTrio,   // data world, main window logic and document in turn; answer 0
    kKDXBrain,     // the data-collection brain
    kSourceServer, // the text imports
};
EAppRoute GetAppMessageRoute(int32_t messageID);

class GApplicationBrain : public GStdObject {
public:
    // Application messages the controller handles itself or routes by number.
    enum : int32_t {
        kMsgAppQuit = 1,
        kMsgAppForbidden = 2,
        kMsgAppAllocateReserve = 6,
        kMsgAppFreeReserve = 7,
        kMsgAppShowHelpers = 9,
        kMsgAppTrace = 57,           // data: optional std::wstring* written to the trace as it stands
        kMsgAppGetDecimalPoint = 59, // data: char* that receives the preferences' decimal point
        kMsgAppShowText = 60,        // data: std::wstring* shown in an information box
        kMsgAppGetDataWorld = 61,    // data: GDataWorld**
        kMsgAppGetDocument = 125,    // data: GDocument**
        kMsgAppFileNew = 126,
        kMsgAppAutoSaveNow = 133,
        kMsgAppPreferences = 139,
        kMsgAppNewDefaultDataSet = 142,
        kMsgAppTextExport = 155,
        kMsgAppGISExport = 156,
        kMsgAppMapPage = 157,
        kMsgAppCSVExport = 158,
        kMsgAppShowUtilityWindow = 164, // to a utility window
        kMsgAppHideUtilityWindow = 165, // to a utility window
        kMsgAppReplayLatestRun = 176,
        kMsgAppStopReplay = 178,
        kMsgAppUpdateDevices = 187,   // sent once at start-up along the default route
        kMsgAppGetDataBrowser = 189,  // data: GDataBrowser**
        kMsgAppGetReplayWindow = 190, // data: GReplayWindow**
        kMsgAppAutoscale = 242,
        kMsgAppAutoscaleWithZero = 243,
        kMsgAppCollectionStarts = 308, // the world objects, the brain, then the replay window
        kMsgAppToUtilityWindows = 309,
        kMsgAppToMainWindow = 337,
        kMsgAppAutoSaveTick = 369,
        kMsgAppAutoSaveRecovery = 370,
        kMsgAppDeleteAutoSave = 371,
        kMsgAppGetSourceServer = 488,     // data: GSourceServer**
        kMsgAppImportText = 495,          // data: optional STextImportRequest*
        kMsgAppImportCSV = 496,           // data: optional STextImportRequest*
        kMsgAppGetMainWindow = 540,       // data: GMainWindow**
        kMsgAppGetTemporaryObjects = 541, // data: GTemporaryObjects**
        kMsgAppEndInPlaceEdits = 581,
        kMsgAppUndo = 564,
        kMsgAppRedo = 566,
        kMsgAppLiveReadoutsUpdated = 614,
        kMsgAppInvalidateFrame = 622,
        kMsgAppQuitMainLoop = 626,
        kLastRoutedAppMessage = 626, // every id above takes the default route
    };

    // platformMainWindow: the GTK main window object, kept for the platform layer (not owned; null
    // in tests). Builds the preferences, the world objects, the document and the data-collection
    // brain in their order.
    explicit GApplicationBrain(void* platformMainWindow = nullptr);
    // Tears down in the reverse order of use: main window logic first, then the controller becomes
    // unreachable, then the brain, data world, document, source server, temporary objects, memory
    // reserve and preferences; this copy's autosave pair is deleted, the temporary folder emptied and
    // queued messages deleted.
    ~GApplicationBrain() override;

    // ---- Reading and messages (GApplicationBrain_Messages.cpp).
    // The Document element is read by the document; anything else by the base.
    bool ProcessTag(GFileIO& reader, int32_t tag) override;
    int32_t Message(int32_t messageID, void* data) override;
    // Runs a command as Message runs one (Message runs its routing so): in a cancellation scope of
    // its own, whose Cancel puts back the step the command recorded, and ended as a command once it
    // returns. For a command that reaches the document without a message of the application (a
    // paste the cell editor posted to its table).
    int32_t RunCommand(const std::function<int32_t()>& command);
    // The routing of Message to the handler or owner of the message.
    int32_t Route(int32_t messageID, void* data);
    // The owned objects are not children: these pass the call to each of them and answer 0.
    int32_t MessageTaggedTree(int32_t messageID, void* data) override;
    int32_t MessageUntaggedTree(int32_t messageID, void* data) override;
    void DebugTrace() override;
    // The default route: data world, document, main window logic, source server, temporary objects,
    // stopping at the first non-zero answer; the data-collection brain receives the message in every
    // case. Answers the first non-zero answer, or 0.
    int32_t ForwardToWorldObjects(int32_t messageID, void* data);
    // Ids 242 and 243.
    void DoAutoscale(bool includeZero);
    // ---- Commands (GApplicationBrain_Commands.cpp).
    // Quit (1): ends in-place edits, keeps the main window's place and state in the preferences,
    // writes the preferences and ends the main loop. Stopping the devices comes with them.
    void DoQuit();
    // New (126): after the collection and save questions (Cancel, No to stopping, or a failed save
    // change nothing), the startup document or one page with the default data set.
    void OnFileNew();
    // Preferences (139): the dialog; when confirmed the preferences are written and 196 sent.
    void OnFileUserPreferences();

    // ---- Owned objects. The checking accessors report a missing object and answer null.
    static GPreferences* GetAppPrefs();
    GPreferences* GetPreferences() const;
    GSourceServer* GetSourceServer() const;
    GTemporaryObjects* GetTemporaryObjects() const;
    GDocument* GetDocument() const { return m_document; }
    GDataWorld* GetDataWorld() const { return m_dataWorld; }
    GMainWindow* GetMainWindow() const { return m_mainWindow; }
    GKDXBrain* GetKDXBrainObject() const { return m_kdxBrain; }
    void* GetPlatformMainWindow() const { return m_platformMainWindow; }

    // ---- State.
    bool IsInitialised() const { return m_bInitialised; }
    bool IsAsleep() const { return m_bAsleep; }
    bool GetManualSensorConfig() const { return m_bManualSensorConfig; }
    void SetManualSensorConfig(bool manual) { m_bManualSensorConfig = manual; }

    // ---- Keep-awake requests and sleep (GApplicationBrain_Services.cpp). Neither request does
    // anything while the "IDSX_QA_TEST_OVERRIDE_PREVENT_SLEEP" setting is non-zero.
    void PreventSleep();
    void AllowSleep();
    int32_t GetKeepAwakeCount() const { return m_keepAwakeCount; }
    void HandleSleepDemand();
    void HandleWakeup();

    // ---- Autosave and recovery (GApplicationBrain_AutoSave.cpp).
    // Starts the timer when the preference AutoSaveEnabled is on; the last autosave time becomes 0.
    void StartAutoSaveTimer();
    // Stops the timer and, when the document is modified, queues one autosave (133) to itself. The
    // autosave outside collections goes on: the timer starts again.
    void StopAutoSaveTimerAndSave();
    // The program's start: unsaved changes are autosaved whether or not a collection runs, until the
    // end.
    void StartAutoSaveOutsideCollections();
    const GKRXTimer& GetAutoSaveTimer() const { return m_autoSaveTimer; }
    // 0: none since the timer started; 1: one is queued; else when the last one started.
    time_t GetLastAutoSaveTime() const { return m_lastAutoSaveTime; }
    // Points the autosave reference at this copy's autosave document in the user's autosave folder (a
    // stationery reference; empty when that folder cannot be used) and answers it.
    GFileRef& GetAutoSaveFileRef();
    // The timer's tick (369): queues an autosave (133) once the interval has passed, while the
    // preference AutoSaveEnabled is on and the document has unsaved changes; an autosave queued and
    // then dropped from the queue (the document read again) is queued anew. It takes the outcome of
    // an autosave written on a worker since, and queues none while one is being written.
    void CheckForTimeToAutoSave();
    // 133: writes the autosave pair; the document keeps its name, file, stationery flag and stays
    // modified. The document (without cells) is written here; a copy of the cells, the companion and
    // the commit go to a worker when the data world holds more cells than the autosave's progress
    // setting, else they are written at once.
    void DoAutoSaveToFile();
    // Waits for an autosave written on a worker and takes its outcome (a failure is told once);
    // true when there was none or its pair was committed.
    bool FinishAutoSaveWriting();
    // Whether an autosave's worker was started and its outcome not yet taken.
    bool IsAutoSaveWriting() const;
    // Before the program ends on a failed check (the assertion handler calls it, on the GUI thread):
    // a document with unsaved changes is written to this copy's autosave pair as the autosave writes
    // it, with the failed check in the pair's record, so that the next start offers it back and says
    // which check failed. No timer, queue, window or progress window is touched.
    void KeepWorkOnFailedCheck(const std::wstring& failedCheck);
    // 370: offers, one after another, the autosaves of copies that ended without cleaning up (none
    // that a live copy holds): opened, the document is as it was, with its name and file, unsaved.
    // One deleted at its question is gone; one opened stays, held by this copy, until the document
    // is saved, this copy's own autosave replaces it or the user gives the document up (new, open,
    // a normal end), so that a crash before then finds it again. One whose open failed, of another
    // version, without a whole record or whose lock file is no plain file of the user's is kept
    // and not offered. While a dialog runs the question waits, and a timer asks again.
    void HandleAutoSaveFileOnInit();
    // The recovery offer made: a document asked to open while it was outstanding (the one named at
    // the start) opens now, after the question.
    void RecoveryOfferMade();
    // Finishes an autosave commit of this copy's pair left half done, or drops its pending files, and
    // removes the temporary files of killed writes.
    void FinishInterruptedAutoSave();
    // Deletes this copy's autosave document, its companion (".bin") and record; its lock stays while
    // the copy lives. The pair of a recovered document goes with them. True when there was nothing
    // to delete or both went; false when a deletion failed or a stream still open on the file makes
    // it wait (a timer then tries again, kMsgAppDeleteAutoSave).
    bool DeleteAutoSaveFile();
    // The user's own save of the document (to its file, the modified flag cleared): the pair its
    // recovery came from is no longer needed.
    void DocumentSaved();

    // ---- Printed footers (GApplicationBrain_Footers.cpp): empty while ShowFooter is off. Name,
    // comment, page title, "(number) ", date and file name, as the footer preferences ask.
    // For a printed document page: its number among the document's pages.
    std::wstring GetFooterString(const GPage* page) const;
    // For a printout of a graph or table: the sheet's number and the current page's title.
    std::wstring GetNumberedFooterString(uint32_t sheetNumber) const;

    // ---- Memory reserve: 10240 bytes freed before an out-of-memory report.
    void AllocateMemoryReserve();
    void FreeMemoryReserve();
    bool HasMemoryReserve() const { return m_memoryReserve != nullptr; }

    // ---- The log file command ("ToLg"): closes an open log file, else opens a new one; one
    // information box each time (none when the file could not be opened).
    void ToggleLogFile();

    // ---- Undo and redo (GApplicationBrain_Undo.cpp).
    // Records one undo step under the name before a command changes the document: a snapshot of the
    // document (with dataIncluded its data sets and cells too), unless UndoLevels is 0. In every
    // case, except while a snapshot is being restored, the redo stack is emptied, the document marked
    // modified and 568 sent.
    void RecordComboUndo(const std::wstring& name, bool dataIncluded, bool endLocalEdits);
    // Puts back the newest undo (redo) step, keeping the state it replaces as a redo (undo) step.
    void DoAppUndo();
    void DoAppRedo();
    // Removes the newest undo step without restoring it.
    void DiscardLastUndo();
    // After a command whose step was just recorded: when the document (its cells included) is still
    // exactly as the step holds it, the step goes again, with the redo steps and the modified flag it
    // displaced, so a command that changed nothing leaves no step behind. True when it went.
    bool DiscardLastUndoIfUnchanged();
    // After a command whose long work was cancelled: the step it recorded (since steps were
    // recorded in all) is put back and goes, with the redo steps and the oldest steps it displaced,
    // so that the document, its undo history and its modified state are as before the command.
    void RevertStepsOfCancelledCommand(uint64_t steps);
    uint64_t GetStepsRecorded() const { return fStepsRecorded; }
    // Whether a step recorded now is put back that way should the work under way be cancelled: a
    // command given through Message is under way, and the undo levels keep steps.
    bool TakesBackCancelledSteps() const { return fInCommand && GetUndoLevels() != 0; }
    // After a command that was not cancelled (steps: GetStepsRecorded before it): what it kept to be
    // taken back goes, and after one that recorded a step or took long (kReleaseMemoryAfterMS or
    // more) the memory it freed goes back to the system. Message calls it; a command given outside the
    // application's messages (an Insert item, which the page makes) calls it itself.
    static constexpr int64_t kReleaseMemoryAfterMS = 100;
    void EndCommand(uint64_t steps, std::chrono::steady_clock::duration took);
    // The Undo and Redo items' texts, naming the newest step of each stack.
    std::wstring GetUndoMenuText() const;
    std::wstring GetRedoMenuText() const;
    void ClearUndoAndRedo();
    void ClearRedo();
    // The stacks moved out (left empty) and put back: a document given back after a failed open
    // keeps its history.
    void TakeUndoAndRedo(std::deque<SUndoRecord>& undo, std::deque<SUndoRecord>& redo);
    void GiveBackUndoAndRedo(std::deque<SUndoRecord> undo, std::deque<SUndoRecord> redo);
    // The preference UndoLevels, at most 16.
    size_t GetUndoLevels() const;
    // Drops the oldest undo records until no more than UndoLevels remain.
    void TrimUndoToLevels();
    // Every undo and redo record restores a modified document.
    void MarkUndoStatesModified();
    size_t GetUndoCount() const { return m_undo.size(); }
    size_t GetRedoCount() const { return m_redo.size(); }
    const std::deque<SUndoRecord>& GetUndoStack() const { return m_undo; }
    const std::deque<SUndoRecord>& GetRedoStack() const { return m_redo; }

    // ---- Graphing data nobody collected into a graph (GApplicationBrain_Graphing.cpp).
    // After a text import: the newest data set's second column against its first, on the graph of
    // the current page the data-collection brain finds suitable, else on a new graph (the page is
    // then re-arranged); the graph rescales.
    void EnsureImportIsGraphed();
    // After a text import, with its progress window (if any) still showing: the current page drawn
    // whole now, the window telling so, so that when the window closes what it covered is the
    // finished page and never the page as it was before.
    void DrawImportedPage(GFileIOProgress* progress);
    // Columns taken over from a device: each pair goes to the first graph (of every page) whose base
    // column has X's name with units and which plots a column of Y's name with units, else of Y's
    // units, else to a graph without a base column, else (when allowed) to a new graph on the current
    // page. Graphs that show the motion detector's column are X-linked; each touched graph rescales.
    void EnsureColumnsAreGraphed(const std::vector<SColumnPair>& pairs, bool allowNewGraph);

    // ---- Platform hooks.
    void OSSetMainWindowPosition(const GIntRect& rect, bool maximized);
    // The main window's rectangle, edges truncated, and its maximized flag; always true.
    bool OSGetMainWindowPosition(GIntRect& rect, bool& maximized);
    // Sets the cursor of the main window; unknown types (26, 27, above 51) are refused.
    void OSSetCursorType(uint32_t type);
    void OSQuitMainLoop();
    // The preferences dialog over the preferences; true when the user confirmed.
    bool OSRunPreferencesDialog();
    void OSQuitMainLoopNow();
    [[noreturn]] void OSExitApplication();

protected:
    // Every routed message reaches its owner through here (tests watch the routes).
    virtual int32_t DeliverToOwner(GStdObject* owner, int32_t messageID, void* data);

private:
    void CreateWorldObjects();
    void CreateDocument();
    // Destroys the world objects (and the document) already built, in the order of an out-of-memory
    // failure during construction.
    void DestroyPartlyBuiltObjects();
    void SetQuinIOTraceLevel();
    // Routing helpers (GApplicationBrain_Messages.cpp).
    int32_t RouteByTable(int32_t messageID, void* data);
    int32_t HandleOwnMessage(int32_t messageID, void* data);
    int32_t RouteToOwner(EAppRoute route, int32_t messageID, void* data);
    int32_t HandleGetMessage(int32_t messageID, void* data);
    int32_t ExportData(int32_t messageID);
    int32_t ImportText(int32_t messageID, void* data);
    int32_t NewDefaultDataSet();
    void ReplayLatestRun();
    void RestoreRecord(SUndoRecord record);
    // The files of the autosave, committed as one; false when the previous pair stays. With
    // inBackground the commit may go on on a worker (true then means started).
    bool WriteAutoSavePair(const SAutoSaveRecord& record, bool inBackground);
    // What an autosave's outcome means: the recovered pair goes once this copy's holds the work; a
    // failure is told once (when tell) until an autosave succeeds again.
    void TakeAutoSaveOutcome(bool written, bool tell);
    // Writes the document into this copy's autosave pair under the pair's name, then gives it back its
    // own file and name, still modified; the failed check (empty for none) goes into the record. On
    // screen the window's title follows and the writing shows its progress. True when written.
    bool WriteDocumentToAutoSave(const std::wstring& failedCheck, bool onScreen);
    // This copy's pair for the autosave reference; null without one.
    GAutoSavePair* OwnAutoSavePair();
    // At the end: deletes this copy's pair and its lock file.
    void ReleaseOwnAutoSave();
    // Asks about one pair of a copy that is gone (locked by this one); false when the question must
    // wait for a dialog that runs. A pair whose document was opened passes to the recovered pair.
    bool OfferAutoSave(std::unique_ptr<GAutoSavePair>& pair);
    // Deletes the pair the document was recovered from, and its lock file.
    void ReleaseRecoveredAutoSave();
    // Opens the pair's document and cells and gives the document its name and file back; false when
    // the document was not read whole.
    bool RecoverAutoSave(const GAutoSavePair& pair, const SAutoSaveRecord& record);
    void PostRefreshAfterUndo();
    void ForgetLastStep();

    // Declaration order is the order of the members' own destruction (in reverse).
    bool fInstalledProgressMaker = false;
    std::deque<SUndoRecord> m_undo;
    std::deque<SUndoRecord> m_redo;
    // The redo steps the newest recorded step emptied, while that step is the newest one.
    std::deque<SUndoRecord> fRedoBeforeLastStep;
    bool fLastStepJustRecorded = false;
    // The oldest steps the newest one pushed past the undo levels, while it is the newest one.
    std::deque<SUndoRecord> fTrimmedBeforeLastStep;
    uint64_t fStepsRecorded = 0;
    // While Message runs a command as the outermost one.
    bool fInCommand = false;
    GKRXTimer m_autoSaveTimer;
    // The recovery offer asked again while a dialog runs (370), and the deletion of the autosave
    // while a stream holds it (371): no wait on the GUI thread.
    GKRXTimer fRecoveryRetryTimer;
    GKRXTimer fDeleteRetryTimer;
    GFileRef m_autoSaveFileRef;
    std::unique_ptr<GAutoSavePair> fOwnAutoSave;
    // Why the last autosave could not be written (an errno value, 0 when it was or the cause is
    // unknown), and whether the person was told since the last one that was.
    int fAutoSaveError = 0;
    bool fAutoSaveFailureTold = false;
    bool fAutoSaveOutsideCollections = false;
    // The pair of a copy that is gone whose document this copy recovered, under its lock.
    std::unique_ptr<GAutoSavePair> fRecoveredAutoSave;
    // The worker of an autosave of a large data world (after the pairs: it writes into this copy's).
    std::unique_ptr<GAutoSaveWriter> fAutoSaveWriter;
    // While the recovery offer is being made or waits for a dialog, a document asked to open waits
    // for it, so that the question comes before either document opens and the document asked for is
    // the one open at the end.
    bool fRecoveryOfferOutstanding = false;
    std::unique_ptr<GFileRef> fOpenAfterRecoveryOffer;
    // While the document named at the start opens over work just recovered: work given up unsaved
    // then keeps its pair, offered again at the next start, for the person did not ask to close it.
    bool fKeepRecoveredWorkGivenUp = false;
    // This copy's share of the temporary folder, which other running copies use too.
    std::unique_ptr<GTemporaryFolderHold> fTemporaryFolderHold;

    bool m_bInitialised = false;
    GDocument* m_document = nullptr;
    GDataWorld* m_dataWorld = nullptr;
    GMainWindow* m_mainWindow = nullptr;
    GSourceServer* m_sourceServer = nullptr;
    GTemporaryObjects* m_temporaryObjects = nullptr;
    GPreferences* m_preferences = nullptr;
    void* m_platformMainWindow = nullptr;
    std::unique_ptr<char[]> m_memoryReserve;
    bool m_bAsleep = false;
    GKDXBrain* m_kdxBrain = nullptr;
    time_t m_lastAutoSaveTime = 0;
    int32_t m_keepAwakeCount = 0;
    bool m_bManualSensorConfig = false;
    intptr_t m_quinIOHandle = 0;
};

constexpr size_t kMemoryReserveBytes = 10240;

// The controller, or null before it is built and once its teardown has begun.
GApplicationBrain* GetApplicationBrain();
// The data-collection brain; null without a controller. With check, a missing controller or brain
// is reported.
GKDXBrain* GetKDXBrain(bool check);
// The document's current page. Without check: null when there is no controller or document. With
// check, a missing controller or page is reported.
GPage* GetCurrentPage(bool check);
// The current page of the controller's document; null without a document.
GPage* GetCurrentPageObject(const GApplicationBrain* app);
// The first selected object of the current page, or the page itself when nothing is selected; null
// without a current page.
GStdObject* GetFirstSelectedObjectOnCurrentPage(const GApplicationBrain* app);
// Its object ID; 0 when there is none.
uint32_t GetFirstSelectedObjectIDOnCurrentPage(const GApplicationBrain* app);
// The data world; a missing controller or data world is reported.
GDataWorld* GetRequiredAccessToDataWorld();
// The utility windows held by the main window logic; null without one.
GDataBrowser* GetDataBrowser(const GApplicationBrain* app);
GReplayWindow* GetReplayWindow(const GApplicationBrain* app);
// The data sets offered for new columns and data-set menus: visible, shown in the data browser,
// neither histogram nor FFT, in the data world's order.
std::vector<uint32_t> GetUsableDataSetIDs(const GApplicationBrain* app);
// Sends 164 (show) or 165 (hide) to the object with the ID and answers its answer.
int32_t ShowUtilityWindow(uint32_t windowID, bool show);

// Platform hooks the controller calls (nothing to do on Linux).
void OSPreventSleep();
void OSAllowSleep();
void OSLiveReadoutsUpdated();
void OS_XInvalidateFrame(GPage* page);
void OSSetCurrentDirectory(const GFileRef& folder);

// Whether the current page may be redrawn now: not while the mouse button is held on it, and only
// once it has rested for the draw time-out. True without a main window.
bool OSCanUpdateUI();
// Whether a modal dialog is running.
bool OSIsInADialog();
// Whether a print job is drawing.
bool OS_XIsPrinting();
