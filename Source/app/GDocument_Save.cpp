// Saving the document: the whole Document element to a file, plain UTF-8 or gzip, written to a
// temporary file beside the target and put in its place only when every byte got there. Numbers go
// out with '.' whatever the user's decimal point.
#include "app/GDocument.h"
#include "collect/brain/GKDXBrain.h"

#include "app/GApplicationBrain.h"
#include "app/GPreferences.h"
#include "core/GAppContext.h"
#include "core/GFileChooser.h"
#include "core/GFileIO.h"
#include "core/GFileReplacer.h"
#include "core/GKRXStream.h"
#include "core/GLongWork.h"
#include "core/GMessenger.h"
#include "core/GObjectTypes.h"
#include "core/GStHoldDelivery.h"
#include "core/GTextUtils.h"
#include "core/GTimeUtils.h"
#include "core/GUtils.h"
#include "core/GWriteError.h"
#include "core/OSServices.h"
#include "core/OSThreads.h"
#include "data/GDataWorld.h"
#include "page/GPage.h"
#include "page/analysis/GUIHelperDataCurveFit.h"

#include <cerrno>
#include <cmath>
#include <ios>
#include <locale>
#include <memory>

namespace {

constexpr char kSourceFile[] = "GDocument";

enum : int32_t {
    kMsgAppBeforeSave = 132,   // data: GFileRef* the target
    kMsgTableSuspendView = 88, // data: bool* true
    kMsgTableRestoreView = 90,
};

constexpr int32_t kTypeDataTable = 73;

// A numeric setting of the resource files, read afresh each time; the default when the text is no
// finite number.
double NumberSetting(const wchar_t* key, double defaultValue) {
    const double value = StringToDouble(GetStringByKey(key));
    return std::isfinite(value) ? value : defaultValue;
}

bool ShouldCompress(const GDocument& /*document*/) {
    const double setting = NumberSetting(L"IDSX_FILE_USE_COMPRESSION", 1);
    if (setting == 0)
        return false;
    if (setting == 1)
        return true;
    const double threshold = NumberSetting(L"IDSX_FILE_USE_COMPRESSION_THRESHHOLD", 25000);
    const auto* world = dynamic_cast<const GDataWorld*>(GetObjectByID(kTypeDataWorld));
    const uint32_t cells = world != nullptr ? world->GetTotalColumnPoints() : 0;
    return static_cast<double>(cells) >= threshold;
}

uint32_t TotalCells() {
    const auto* world = dynamic_cast<const GDataWorld*>(GetObjectByID(kTypeDataWorld));
    return world != nullptr ? world->GetTotalColumnPoints() : 0;
}

// The save progress window; one save runs at a time on the GUI thread.
GFileIOProgress* gSaveProgress = nullptr;
uint32_t gSaveProgressValue = 0;
uint32_t gSaveLastPump = 0;

// How long the save writes before the main loop runs again.
constexpr uint32_t kSaveSliceMS = 30;

// Between slices of the rows the window redraws and its Cancel is looked at; a Cancel ends the save
// (GLongWork::Cancelled), which then leaves the old file and the document as they were.
void AdvanceSaveProgress(uint32_t cells) {
    if (gSaveProgress == nullptr)
        return;
    gSaveProgressValue += cells;
    gSaveProgress->SetValue(gSaveProgressValue);
    const uint32_t now = OSGetTickCountMS();
    if (now - gSaveLastPump < kSaveSliceMS)
        return;
    gSaveLastPump = now;
    gSaveProgress->OSUpdateMonitor();
    if (gSaveProgress->IsCancelRequested())
        throw GLongWork::Cancelled{};
}

// The write depth of the document's elements comes back to where it was however the writing ends
// (a Cancel or a failure leaves it inside an element).
class StKeepTagIndent {
public:
    StKeepTagIndent() : fLevel(gTagIndentLevel) {}
    ~StKeepTagIndent() { gTagIndentLevel = fLevel; }
    StKeepTagIndent(const StKeepTagIndent&) = delete;
    StKeepTagIndent& operator=(const StKeepTagIndent&) = delete;

private:
    int32_t fLevel;
};

// The preferences' number locale is "C" for the life of the scope; the document notes meanwhile
// whether the user's decimal point differs from '.'.
class StDocumentNumberLocale {
public:
    explicit StDocumentNumberLocale(GDocument& document) : fDocument(document), fSaved(GetAppLocale()) {
        fDocument.SetSavingWithUserDecimalPoint(GetAppDecimalPoint() != '.');
        SetAppLocale(std::locale::classic());
    }
    ~StDocumentNumberLocale() {
        SetAppLocale(fSaved);
        fDocument.SetSavingWithUserDecimalPoint(false);
    }
    StDocumentNumberLocale(const StDocumentNumberLocale&) = delete;
    StDocumentNumberLocale& operator=(const StDocumentNumberLocale&) = delete;

private:
    GDocument& fDocument;
    std::locale fSaved;
};

// What every way out of a save undoes: the tables' views, the progress window, the save purpose.
class StSaveScope {
public:
    explicit StSaveScope(GDocument& document) : fDocument(document) {}
    ~StSaveScope() {
        if (fTablesPrepared)
            fDocument.RestoreTablesAfterSave();
        EndProgress();
        fDocument.SetSaveInProgress(kSavePurposeNormal);
    }
    StSaveScope(const StSaveScope&) = delete;
    StSaveScope& operator=(const StSaveScope&) = delete;

    void PrepareTables() {
        fDocument.PrepareTablesForSave();
        fTablesPrepared = true;
    }
    void ShowProgress(const std::wstring& displayName, uint32_t cells) {
        fProgress = MakeFileIOProgress();
        if (!fProgress)
            return;
        fProgress->SetMessage(ReplaceAllInString(GetStringByKey(L"IDSX_SAVING_FILE_PROGRESS"),
                                                 GetStringByKey(L"IDSX_SAVING_FILE_PROGRESS_SUB"),
                                                 displayName));
        fProgress->SetMaxValue(cells);
        fProgress->SetCancellable(true);
        fProgress->ShowMonitor();
        gSaveProgress = fProgress.get();
        gSaveProgressValue = 0;
        gSaveLastPump = OSGetTickCountMS();
        fDocument.SetSaveProgressHook(AdvanceSaveProgress);
    }
    // The progress window goes before a failure is told.
    void EndProgress() {
        fDocument.SetSaveProgressHook(nullptr);
        gSaveProgress = nullptr;
        fProgress.reset();
    }

private:
    GDocument& fDocument;
    bool fTablesPrepared = false;
    std::unique_ptr<GFileIOProgress> fProgress;
};

// Counts the Save As that took the file chosen for it. A save that fails offers Save As to another
// file from inside the one that failed, and the outer one must then leave the document's file to it.
uint32_t gChosenFilesTaken = 0;

} // namespace

void GDocument::WriteDocumentMarkup(std::wostream& stream) {
    const StKeepTagIndent keepIndent;
    StDocumentNumberLocale numberLocale(*this);
    stream.imbue(std::locale::classic());
    stream.precision(static_cast<std::streamsize>(NumberSetting(L"IDSX_FILE_IO_PRECISION", 12)));
    WriteToXKDXStream(stream);
}

bool GDocument::DoSaveCurrentFile(int32_t purpose, bool stationery, const GFileRef* fileRef,
                                  std::wstring displayName, bool showProgress, bool clearModified) {
    m_saveInProgress = purpose;
    m_bStationery = stationery;
    StSaveScope scope(*this);
    GFileRef target(fileRef != nullptr ? *fileRef : m_fileRef);
    SendAppMessage(kMsgAppBeforeSave, &target);
    // A curve fit computes again by message once its data change (as a replay the save completed
    // changes them): it does so before the page is laid out and written, so that the file holds the
    // fit of the data it holds, as the next open shows it.
    DeliverPendingMessagesByMatchingID(kMsgCurveFitRecalculate);
    // The person's own save ends every in-place edit first, as a click elsewhere does, so that the
    // file holds what the screen shows and no edit left open. An autosave or a copy leaves the
    // editor open to the typing and takes only what a table's cell editor holds so far.
    if (purpose == kSavePurposeNormal)
        SendAppMessage(GApplicationBrain::kMsgAppEndInPlaceEdits, nullptr);
    if (GPage* page = GetCurrentPage())
        page->EndTableCellEdits();
    if (purpose == kSavePurposeNormal)
        LayOutShownPage();
    target.OSSyncNativeRef();

    if (purpose == kSavePurposeNormal && target.GetPathName().empty()) {
        MessageBox(GetStringByKey(L"IDSX_SAVE_FILE_UNMOUNTED_SERVER_ERROR"));
        m_fileRef.Reset();
        OSUpdateUserFileNameDisplay();
        m_displayName = GetStringByKey(L"IDSX_BLANK");
        OSDocumentNameChanged(this, m_displayName);
        return false;
    }
    if (!Assert(!target.GetPathName().empty(), kSourceFile, "DoSaveCurrentFile", __LINE__,
                L"No file to save to"))
        return false;
    fLastSaveError = 0;
    if (purpose == kSavePurposeNormal && !MaySaveOverDiskChanges(target))
        return false;
    scope.PrepareTables();
    const bool compress = ShouldCompress(*this);
    // A failure tells whether a file stays as it was or none was written.
    const bool replacing = target.OSExists();
    GFileReplacer replacer(target.GetPathName());
    if (!replacer.Open(compress) || replacer.GetStream() == nullptr)
        return RefusedSave(purpose, target, replacer.GetError(), replacing);
    GKRXStream& stream = *replacer.GetStream();

    bool written = false;
    try {
        const StHoldDelivery holdDelivery;
        // Every form of the save writes every row: the columns' switch that leaves their rows out
        // is for partial documents, not for a save without a progress window.
        const uint32_t cells = TotalCells();
        if (showProgress && cells >= NumberSetting(L"IDSX_NUM_POINTS_TO_DISPLAY_FILESAVE_MONITOR", 1000)) {
            if (displayName.empty())
                displayName = target.GetFileName();
            scope.ShowProgress(displayName, cells);
        }
        WriteDocumentMarkup(stream);
        SendMessageToID(kTypeKDXBrain, kMsgKDXRefreshSensors, nullptr);
        written = !stream.fail() && replacer.Commit();
    } catch (const std::ios_base::failure&) {
        MessageBox(L"File Exception.");
        replacer.Discard();
        return false;
    } catch (const GLongWork::Cancelled&) {
        // The user stopped it: the old file stays, the document stays as it was (modified or not).
        replacer.Discard();
        return false;
    }

    if (!written) {
        const int error = replacer.GetError();
        replacer.Discard();
        scope.EndProgress();
        return RefusedSave(purpose, target, error, replacing);
    }
    if (purpose == kSavePurposeNormal)
        NoteDiskStamp(target);
    if (clearModified)
        SetModified(false);
    // The file now carries this build's stamp.
    if (purpose == kSavePurposeNormal) {
        m_buildDateTime = GetBuildDateTimeString();
        m_bBuildDateTimeSaved = true;
    }
    // The user's own save keeps the work: what a recovery kept of it is not needed any more.
    if (purpose == kSavePurposeNormal && clearModified)
        if (GApplicationBrain* app = GetApplicationBrain())
            app->DocumentSaved();
    return true;
}

bool GDocument::RefusedSave(int32_t purpose, const GFileRef& target, int error, bool replacing) {
    fLastSaveError = error != 0 ? error : EIO;
    // The autosave tells of its own failures, once (GApplicationBrain_AutoSave.cpp).
    if (purpose != kSavePurposeAutosave)
        ErrorBox(DescribeRefusedFile(target.GetFileName(), fLastSaveError, replacing));
    // Only the user's own save offers another place, where one may take the file; an autosave or
    // a copy just fails.
    if (purpose != kSavePurposeNormal || !AnotherPlaceMayTake(fLastSaveError))
        return false;
    bool saved = false;
    fRefusedSaveTarget = target;
    SaveCurrentFileAs(kSavePurposeNormal, 0, nullptr, L"", true, &saved);
    return saved;
}

bool GDocument::SaveCurrentFileAs(int32_t purpose, int32_t kind, const GFileRef* fileRef,
                                  const std::wstring& displayName, bool remember, bool* saved) {
    if (saved != nullptr)
        *saved = false;
    GFileRef target;
    const bool chosen = fileRef == nullptr;
    if (fileRef != nullptr) {
        target = *fileRef;
    } else {
        target = GetSaveChooserStart();
        // After a refused save the chooser offers the name the person chose, in its folder where
        // that is still there.
        if (fRefusedSaveTarget.has_value()) {
            const GFileRef refused = *fRefusedSaveTarget;
            fRefusedSaveTarget.reset();
            const std::wstring folder = GFileRef(refused.GetFolderPath()).OSIsFolder()
                                            ? refused.GetFolderPath()
                                            : target.GetFolderPath();
            target = GFileRef(folder + refused.GetFileName());
        }
        if (!OSUserPutNewFile(L"", kind, &target, nullptr))
            return false;
        m_lastSaveAsFolder = target.GetFolderPath();
        // A document is saved under its extension, which Open's filter shows. The chooser asked
        // about replacing the name without it; a file of the name with it is asked about here.
        if (kind == 0 && !HasDocumentExtension(target.GetFileName())) {
            target.SetPathName(target.GetPathName() + GetStringByKey(L"IDSX_DOT") +
                               GetStringByKey(L"IDSX_NATIVE_FILE_EXTENSION_QP"));
            if (target.OSExists() &&
                !OKCancel(ReplaceAllInString(GetStringByKey(L"IDSX_OMBRIX_FILE_BROWSER_FILE_EXISTS"),
                                             GetStringByKey(L"IDSX_OMBRIX_FILE_BROWSER_NAME_SUB"),
                                             target.GetFileName())))
                return false;
        }
    }

    std::wstring name = displayName.empty() ? target.GetFileName() : displayName;
    const std::wstring previousName = m_displayName;
    m_displayName = name;
    OSDocumentNameChanged(this, m_displayName);
    m_bAutomaticSetupAsNew = false;

    const uint32_t takenBefore = gChosenFilesTaken;
    const bool written = DoSaveCurrentFile(purpose, false, &target, name, true, true);
    // The write failed here and the Save As it offered saved the document to another file (or
    // nowhere): the document is that file, or stays its own, not the one that failed.
    const bool savedHere = written && gChosenFilesTaken == takenBefore;
    if (savedHere && chosen) {
        target.SetStationery(false);
        m_fileRef = target;
        ++gChosenFilesTaken;
        OSUpdateUserFileNameDisplay();
    } else if (!written) {
        m_displayName = previousName;
        OSDocumentNameChanged(this, m_displayName);
    }
    m_bZeroShownAutomatically = false;
    if (remember && savedHere && AppPrefsExist())
        if (GPreferences* prefs = GApplicationBrain::GetAppPrefs())
            prefs->AddRecentFile(target);
    if (saved != nullptr)
        *saved = written;
    return true;
}

void GDocument::NoteDiskStamp(const GFileRef& file) {
    fDiskStampPath = file.GetPathName();
    fDiskStamp = file.OSGetDiskStamp();
    fDiskEntryStamp = file.OSGetDiskEntryStamp();
    fDiskDigest = file.OSGetContentDigest();
}

bool GDocument::MaySaveOverDiskChanges(const GFileRef& target) {
    if (fDiskStamp.empty() || target.GetPathName() != fDiskStampPath)
        return true;
    const std::string now = target.OSGetDiskStamp();
    if (now.empty())
        return true;
    // The size and the modification time kept, with the entry as it was: the contents too. With the
    // entry changed (a mode, a link, a copy put in its place) the contents tell.
    if (now == fDiskStamp && (target.OSGetDiskEntryStamp() == fDiskEntryStamp ||
                              (!fDiskDigest.empty() && target.OSGetContentDigest() == fDiskDigest)))
        return true;
    // The buttons say what each does; closing the box saves nothing.
    return OKCancel(
        GetStringByKey(L"IDSX_FILE_CHANGED_ON_DISK_TITLE"),
        ReplaceAllInString(GetStringByKey(L"IDSX_FILE_CHANGED_ON_DISK"),
                           GetStringByKey(L"IDSX_FILE_CHANGED_ON_DISK_SUB"), target.GetFileName()),
        GetStringByKey(L"IDSX_FILE_CHANGED_ON_DISK_KEEP"), GetStringByKey(L"IDSX_FILE_CHANGED_ON_DISK_SAVE"));
}

GFileRef GDocument::GetSaveChooserStart() const {
    GFileRef start = m_fileRef;
    start.SetStationery(m_bStationery);
    if (start.GetFolderPath().empty() || m_bStationery) {
        std::wstring folder = m_lastSaveAsFolder;
        if (folder.empty() && AppPrefsExist())
            if (GPreferences* prefs = GApplicationBrain::GetAppPrefs())
                folder = prefs->m_defaultSaveFolder.GetPathName();
        start.SetPath(folder, 0);
    }
    return start;
}

void GDocument::PrepareTablesForSave() {
    GPage* page = GetCurrentPage();
    if (page == nullptr)
        return;
    bool suspend = true;
    for (uint32_t id : page->GetObjectIDsOfType(kTypeDataTable))
        SendMessageToID(id, kMsgTableSuspendView, &suspend);
}

void GDocument::RestoreTablesAfterSave() {
    GPage* page = GetCurrentPage();
    if (page == nullptr)
        return;
    for (uint32_t id : page->GetObjectIDsOfType(kTypeDataTable))
        SendMessageToID(id, kMsgTableRestoreView, nullptr);
}

std::wstring GetDocumentFileName(const GDocument* document) {
    std::wstring name;
    if (document != nullptr && !document->GetFileRef().IsStationery())
        name = document->GetFileRef().GetFileName();
    if (name.empty())
        name = GetStringByKey(L"IDSX_FILE_DEFAULT_NAME") + GetStringByKey(L"IDSX_DOT") +
               GetStringByKey(L"IDSX_NATIVE_FILE_EXTENSION_QP");
    return name;
}

void OSDocumentNameChanged(GDocument* /*document*/, const std::wstring& /*name*/) {}
