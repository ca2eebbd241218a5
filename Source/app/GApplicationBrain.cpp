// The controller's construction and teardown, and the accessors through which the rest of the
// program reaches what it owns.

#include "app/GApplicationBrain.h"

#include "app/GAutoSavePair.h"

#include "app/GApplicationBrainQueries.h"
#include "app/GApplicationCollectHost.h"
#include "app/GDataBrowser.h"
#include "app/GDocument.h"
#include "app/GMainWindow.h"
#include "app/GPreferences.h"
#include "app/GReplayWindow.h"
#include "collect/brain/GKDXBrain.h"
#include "core/GAppContext.h"
#include "core/GAssertReport.h"
#include "core/GFileIO_Tags.h"
#include "core/GMessageIDs.h"
#include "core/GMessenger.h"
#include "core/GObjectTypes.h"
#include "core/GProgressMonitor.h"
#include "core/GTextUtils.h"
#include "core/GUtils.h"
#include "core/GXColor.h"
#include "core/OSServices.h"
#include "core/OSTemporaryFiles.h"
#include "data/GDataSet.h"
#include "data/GDataWorld.h"
#include "data/GSourceServer.h"
#include "devices/standin/QuinIO.h"
#include "page/GPage.h"
#include "page/GTemporaryObjects.h"
#include "page/draw/GDrawing.h"

#include <cstdlib>
#include <new>

namespace {

// Builds the program's controller with the objects it owns, takes them apart again and gives the
// rest of the program access to them. The constructor publishes the controller first, then makes
// the preferences, the world objects, the document and the collection brain, each step using what
// came before. The destructor deletes the main window while the controller can still be found, and
// the rest after it has been withdrawn. The free functions start from the published pointer or
// from the controller passed in, and answer null, zero or an empty list when a link in the chain
// is missing.
constexpr char kSourceFile[] = "GApplicationBrain.cpp";
constexpr int32_t kAutoSavePeriodMS = 60000;
// How often the recovery offer looks again while a dialog runs, and the deletion of the autosave
// while a stream holds it.
constexpr int32_t kRecoveryRetryMS = 200;
constexpr int32_t kAutoSaveDeleteRetryMS = 2000;
constexpr double kDefaultClientWidthPixels = 640.0;
constexpr double kDefaultClientHeightPixels = 440.0;
constexpr double kPixelsPerInch = 72.0;

// Not an owner: the constructor sets it and the destructor clears it, if it still names the object
// being destroyed.
GApplicationBrain* gApplicationBrain = nullptr;

// Deletes an owned object and clears its pointer before the next one goes.
template <typename T> void DestroyOwned(T*& object) {
    // The owner's pointer is null before delete runs, so code reached from the object's destructor
    // finds nothing instead of a half-destroyed object. A null pointer may be passed, since
    // deleting null does nothing.
    T* doomed = object;
    object = nullptr;
    delete doomed;
}

} // namespace

// Null before a brain is constructed and again once its destructor has deleted the main window.
// During construction it answers a brain whose members are still being filled in.
GApplicationBrain* GetApplicationBrain() {
    return gApplicationBrain;
}

GApplicationBrain::GApplicationBrain(void* platformMainWindow) : GStdObject(kTypeAppBrain, nullptr) {
    gApplicationBrain = this;
    // Kept until the end of the destructor, where it decides whether the temporary folder may be
    // emptied.
    fTemporaryFolderHold = std::make_unique<GTemporaryFolderHold>();
    // Unsaved work outlives a failed check (the handler calls this on the GUI thread, which makes
    // the brain).
    SetFailedCheckRescue([this](const std::wstring& failedCheck) { KeepWorkOnFailedCheck(failedCheck); });
    m_bInitialised = false;
    m_bAsleep = false;
    m_platformMainWindow = platformMainWindow;
    AllocateMemoryReserve();
    m_keepAwakeCount = 0;
    m_bManualSensorConfig = false;
    std::srand(static_cast<unsigned>(OSGetCurrentTime()));

    m_preferences = new GPreferences();
    InitTagTypes();
    // Long document reads show the progress monitor, unless a maker is installed already.
    FileIOProgressMaker previous = SetFileIOProgressMaker(nullptr);
    // Setting an empty maker returned the one in place, which is how it is looked up. The flag
    // makes the destructor remove only a maker installed here.
    fInstalledProgressMaker = !previous;
    if (previous)
        SetFileIOProgressMaker(std::move(previous));
    else
        SetFileIOProgressMaker([] { return std::unique_ptr<GFileIOProgress>(new GProgressMonitor); });
    // Only the number 1 switches this on. It is settled before LoadPreferences, which takes the
    // flag.
    if (GetStringNumberByKey(L"IDSX_MANUAL_SENSOR_CONFIG", 0) == 1)
        m_bManualSensorConfig = true;
    LoadPreferences(m_preferences, m_bManualSensorConfig);

    InitStandardColorTable();
    InitDrawingConversions();
    CreateWorldObjects();
    // The shared rectangle of new pages: the drawing layer's default client rectangle in page units.
    SetNewPageBounds(GRect(0.0, 0.0, kDefaultClientWidthPixels / kPixelsPerInch,
                           kDefaultClientHeightPixels / kPixelsPerInch));
    CreateDocument();

    OSSetCurrentDirectory(m_preferences->m_defaultFolderRef);
    OSSetMainWindowPosition(m_preferences->m_mainWindowPosition, m_preferences->m_nMainWindowState == 2);
    m_preferences->OSSetUserLocale();
    // True from here on, although the collection brain, the timers and the QuinIO handle are still
    // to come; the flag does not promise them.
    m_bInitialised = true;

    // The host is installed before the collection brain is made and removed after it is deleted,
    // so the brain has it for its whole life. The queries do the reverse: they go in once the
    // brain exists, before Initialize, and come out before it is deleted.
    GApplicationCollectHost::Install();
    m_kdxBrain = new GKDXBrain(this);
    GApplicationBrainQueries::Install();
    m_kdxBrain->Initialize();
    SendAppMessage(kMsgAppUpdateDevices, nullptr);

    m_lastAutoSaveTime = 0;
    GetAutoSaveFileRef();
    // The three timers share this object as their target and differ in period and message, so the
    // message tells which of them fired.
    m_autoSaveTimer.Init(kAutoSavePeriodMS, this, kMsgAppAutoSaveTick, nullptr);
    fRecoveryRetryTimer.Init(kRecoveryRetryMS, this, kMsgAppAutoSaveRecovery, nullptr);
    fDeleteRetryTimer.Init(kAutoSaveDeleteRetryMS, this, kMsgAppDeleteAutoSave, nullptr);
    m_kdxBrain->StartOpenAutoIDFileTimer();

    // The brain keeps this handle and gives it back in the destructor; the library-wide handle set
    // next is only a second reference to it.
    m_quinIOHandle = QuinIO_Init();
    SetQuinIOLibraryHandle(m_quinIOHandle);
    SetQuinIOTraceLevel();

    // The qualified name calls the base class's handler directly, bypassing an override in this
    // class.
    GStdObject::Message(kMsgRaiseBroadcastLevel, nullptr);
}

// The order matters. The main window goes while GetApplicationBrain still answers; the objects
// deleted afterwards find no application through it. The preferences go last of the owned objects.
GApplicationBrain::~GApplicationBrain() {
    // A check failing while the brain is taken apart keeps nothing; a later brain's rescue stays.
    if (gApplicationBrain == this)
        SetFailedCheckRescue(nullptr);
    DestroyOwned(m_mainWindow);
    // If another brain has been constructed since, the pointer names that one and must stay.
    if (gApplicationBrain == this)
        gApplicationBrain = nullptr;
    GApplicationBrainQueries::Remove();
    DestroyOwned(m_kdxBrain);
    GApplicationCollectHost::Remove();
    DestroyOwned(m_dataWorld);
    DestroyOwned(m_document);
    DestroyOwned(m_sourceServer);
    DestroyOwned(m_temporaryObjects);
    FreeMemoryReserve();
    DestroyOwned(m_preferences);
    if (fInstalledProgressMaker)
        SetFileIOProgressMaker(nullptr);
    // A normal end leaves nothing to recover (the user has decided about a recovered document too);
    // the pairs of other copies stay theirs.
    ReleaseOwnAutoSave();
    ReleaseRecoveredAutoSave();

    // The temporary folder is emptied by the last copy to end: the files of another copy still
    // running stay.
    const std::wstring tempFolder = OSGetTempFolder();
    // An empty name is ruled out first, so the deletion never runs without a folder. The hold is
    // released only after the files are gone.
    if (!tempFolder.empty() && fTemporaryFolderHold->TakeAlone())
        DeleteFolderContents(tempFolder);
    fTemporaryFolderHold.reset();
    if (m_quinIOHandle != 0) {
        QuinIO_Uninit(m_quinIOHandle);
        // The library-wide handle is cleared only if it is still this one; a handle set by someone
        // else is left in place.
        if (GetQuinIOLibraryHandle() == m_quinIOHandle)
            SetQuinIOLibraryHandle(0);
        m_quinIOHandle = 0;
    }
    // Closed this late so that the teardown above can still write to the trace.
    if (IsTraceStreamOpen())
        CloseLogFile();
    // Comes at the end, so that messages queued during the teardown are dropped as well.
    DeleteAllPendingMessages();
}

// All five pointers are nulled before the first allocation, so a failure can be cleaned up at any
// stage: if the source server cannot be allocated, the data world and the main window are deleted
// and the three null pointers are passed over.
void GApplicationBrain::CreateWorldObjects() {
    m_document = nullptr;
    m_dataWorld = nullptr;
    m_mainWindow = nullptr;
    m_sourceServer = nullptr;
    m_temporaryObjects = nullptr;
    // Only running out of memory is handled here; another exception from a constructor leaves this
    // method.
    try {
        m_dataWorld = new GDataWorld(this);
        m_mainWindow = new GMainWindow(this);
        m_sourceServer = new GSourceServer(this);
        m_temporaryObjects = new GTemporaryObjects(this);
    } catch (const std::bad_alloc&) {
        DestroyPartlyBuiltObjects();
    }
    m_mainWindow->OSShow();
}

void GApplicationBrain::CreateDocument() {
    try {
        m_document = new GDocument(true);
    } catch (const std::bad_alloc&) {
        DestroyPartlyBuiltObjects();
    }
    // Cleared after construction, so that a fresh document does not start with unsaved changes,
    // whatever building it did to the flag.
    m_document->SetModified(false);
    m_document->OSUpdateUserFileNameDisplay();
}

// The common way out when memory runs out during construction. The objects and the reserve are
// freed before the message, so that fetching its text and showing the box have memory to work
// with.
void GApplicationBrain::DestroyPartlyBuiltObjects() {
    DestroyOwned(m_dataWorld);
    DestroyOwned(m_mainWindow);
    DestroyOwned(m_sourceServer);
    DestroyOwned(m_document);
    DestroyOwned(m_temporaryObjects);
    OSHandleBadAllocObject();
    FreeMemoryReserve();
    MessageBox(GetStringByKey(L"IDSX_NOT_ENOUGH_MEMORY"));
    OSExitApplication();
}

// The text is compared exactly, in lower case: "medium" gives 50, while "Medium", an empty text or
// an unknown word leaves 0, and the library's threshold is then not touched.
void GApplicationBrain::SetQuinIOTraceLevel() {
    const std::wstring level = GetStringByKey(L"IDSX_QuinIO_TRACE_SEVERITY");
    int32_t threshold = 0;
    if (level == L"lowest")
        threshold = 1;
    else if (level == L"low")
        threshold = 10;
    else if (level == L"medium")
        threshold = 50;
    else if (level == L"high")
        threshold = 100;
    if (threshold != 0 && m_quinIOHandle != 0)
        QuinIO_Diags_SetDebugTraceThreshold(m_quinIOHandle, threshold);
}

// ---- Accessors.

GPreferences* GApplicationBrain::GetAppPrefs() {
    GApplicationBrain* app = GetApplicationBrain();
    // Assert returns whether the condition held, so a failure is both reported and answered with
    // null.
    if (!Assert(app != nullptr, kSourceFile, "GetAppPrefs", __LINE__, L"No application"))
        return nullptr;
    GPreferences* prefs = app->GetPreferences();
    // GetPreferences has already checked this; the second check reports the failure under this
    // method's name too.
    Assert(prefs != nullptr, kSourceFile, "GetAppPrefs", __LINE__, L"No preferences");
    return prefs;
}

// A missing object is reported but null is still returned, so a caller must be ready for it. The
// next two accessors work the same way.
GPreferences* GApplicationBrain::GetPreferences() const {
    Assert(m_preferences != nullptr, kSourceFile, "GetPreferences", __LINE__, L"No preferences");
    return m_preferences;
}

GSourceServer* GApplicationBrain::GetSourceServer() const {
    Assert(m_sourceServer != nullptr, kSourceFile, "GetSourceServer", __LINE__, L"No source server");
    return m_sourceServer;
}

GTemporaryObjects* GApplicationBrain::GetTemporaryObjects() const {
    Assert(m_temporaryObjects != nullptr, kSourceFile, "GetTemporaryObjects", __LINE__,
           L"No temporary objects");
    return m_temporaryObjects;
}

// The flag decides only whether a missing application or brain is reported; the answer is null in
// both cases.
GKDXBrain* GetKDXBrain(bool check) {
    GApplicationBrain* app = GetApplicationBrain();
    if (check && !Assert(app != nullptr, kSourceFile, "GetKDXBrain", __LINE__, L"No application"))
        return nullptr;
    if (app == nullptr)
        return nullptr;
    GKDXBrain* brain = app->GetKDXBrainObject();
    if (check)
        Assert(brain != nullptr, kSourceFile, "GetKDXBrain", __LINE__, L"No data-collection brain");
    return brain;
}

GPage* GetCurrentPage(bool check) {
    GApplicationBrain* app = GetApplicationBrain();
    if (check && !Assert(app != nullptr, kSourceFile, "GetCurrentPage", __LINE__, L"No application"))
        return nullptr;
    // With check off a null application gets this far, and GetCurrentPageObject answers null for
    // it.
    GPage* page = GetCurrentPageObject(app);
    if (check)
        Assert(page != nullptr, kSourceFile, "GetCurrentPage", __LINE__, L"No current page");
    return page;
}

// The quiet lookup: having no application or no document is an ordinary answer here and is not
// reported.
GPage* GetCurrentPageObject(const GApplicationBrain* app) {
    if (app == nullptr || app->GetDocument() == nullptr)
        return nullptr;
    return app->GetDocument()->GetCurrentPage();
}

GStdObject* GetFirstSelectedObjectOnCurrentPage(const GApplicationBrain* app) {
    // Pages hold no selection of their own yet: the page itself stands for "nothing selected".
    return GetCurrentPageObject(app);
}

// 0 stands for no object, as when there is no document or no current page.
uint32_t GetFirstSelectedObjectIDOnCurrentPage(const GApplicationBrain* app) {
    GStdObject* object = GetFirstSelectedObjectOnCurrentPage(app);
    return object != nullptr ? object->GetID() : 0;
}

// Has no quiet form: a missing application or data world is reported every time, and the caller
// still gets null.
GDataWorld* GetRequiredAccessToDataWorld() {
    GApplicationBrain* app = GetApplicationBrain();
    if (!Assert(app != nullptr, kSourceFile, "GetRequiredAccessToDataWorld", __LINE__, L"No application"))
        return nullptr;
    GDataWorld* world = app->GetDataWorld();
    Assert(world != nullptr, kSourceFile, "GetRequiredAccessToDataWorld", __LINE__, L"No data world");
    return world;
}

// Works on the controller passed in, not the published one, and reports nothing, so it can be
// asked before the main window exists.
GDataBrowser* GetDataBrowser(const GApplicationBrain* app) {
    if (app == nullptr || app->GetMainWindow() == nullptr)
        return nullptr;
    return app->GetMainWindow()->GetDataBrowser();
}

GReplayWindow* GetReplayWindow(const GApplicationBrain* app) {
    if (app == nullptr || app->GetMainWindow() == nullptr)
        return nullptr;
    return app->GetMainWindow()->GetReplayWindow();
}

std::vector<uint32_t> GetUsableDataSetIDs(const GApplicationBrain* app) {
    std::vector<uint32_t> ids;
    if (app == nullptr || app->GetDataWorld() == nullptr)
        return ids;
    for (GStdObject* child : app->GetDataWorld()->GetChildList()) {
        // The cast gives null for children that are not data sets, and these are skipped. A
        // histogram or FFT set is left out even when it is visible and marked for the browser. The
        // ids keep the order of the child list.
        auto* set = dynamic_cast<GDataSet*>(child);
        if (set != nullptr && set->IsVisible() && set->m_bShowInDataBrowser && !set->m_bHistogram &&
            !set->m_bFFT)
            ids.push_back(set->GetID());
    }
    return ids;
}

// Shows nothing itself: the flag picks one of two messages for the window with this id, and the
// result is whatever SendMessageToID answers.
int32_t ShowUtilityWindow(uint32_t windowID, bool show) {
    return SendMessageToID(windowID,
                           show ? GApplicationBrain::kMsgAppShowUtilityWindow
                                : GApplicationBrain::kMsgAppHideUtilityWindow,
                           nullptr);
}
