// Opening a document file: the save question for the current document, reading the file (plain or
// gzip) through the application's top-level reader, and what follows a good, a damaged or a foreign
// file. Also the emptying of the document that every open and new document begins with.
#include "app/GDocument.h"

#include "app/GApplicationBrain.h"
#include "app/GDataBrowser.h"
#include "app/GMenuEnabling.h"
#include "app/GPageRepair.h"
#include "app/GPreferences.h"
#include "app/GReplayWindow.h"
#include "app/SKeptDocument.h"
#include "collect/brain/GKDXBrain.h"
#include "collect/sensors/GKDXSensor.h"
#include "core/GAppContext.h"
#include "core/GDamageReport.h"
#include "core/GFileChooser.h"
#include "core/GFileIO.h"
#include "core/GKRXStream.h"
#include "core/GKRXStreambuf.h"
#include "core/GLongWork.h"
#include "core/GMessenger.h"
#include "core/GObjectRegistry.h"
#include "core/GObjectTypes.h"
#include "core/GProcessMemory.h"
#include "core/GStHoldDelivery.h"
#include "core/GTextUtils.h"
#include "core/GTimeUtils.h"
#include "core/GUtils.h"
#include "core/GUtils_Numeric.h"
#include "core/OSServices.h"
#include "data/GCalcColumnSource.h"
#include "data/GColumn.h"
#include "data/GDataWorld.h"
#include "data/GNumericalMethods.h"
#include "data/GSourceServer.h"
#include "data/STextImportRequest.h"
#include "page/GPage.h"

#include <algorithm>
#include <cmath>
#include <ios>
#include <memory>
#include <new>
#include <sstream>

namespace {

constexpr char kSourceFile[] = "GDocument";

enum : int32_t {
    kMsgAppLiveDataChanged = 121,
    kMsgAppReconcileSensors = 147,
    kMsgAppRecompute = 150,
    kMsgAppReplayEnded = 177,
    kMsgKDXClearDocument = 266,
    kMsgKDXStopAutoIDTimer = 306,
    kMsgKDXResetCounters = 310,
};

constexpr uint32_t kReplayWindowID = 9;
// Documents are read as UTF-8 until their Charset element says otherwise.
constexpr int32_t kEncodingUTF8 = GKRXStreambuf::kUTF8Encoding;
// The creator kind of files written by the handheld unit, which need a repair pass.
constexpr int32_t kCreatorHandheld = 3;

// Files of the oldest document format are refused with their message.
bool RefuseOldDocumentFile(const std::wstring& path) {
    const size_t dot = path.rfind(L'.');
    if (dot == std::wstring::npos || path.substr(dot) != L".kdx")
        return false;
    MessageBox(GetStringByKey(L"IDSX_ERROR_IMPORTING_KDX"));
    return true;
}

// Whether the text shows the start of a tag ("<" not followed by "?", the start of a declaration)
// within its first kDocumentPrefix characters. A file that does not is no document, however long.
bool ShowsATagSoon(std::wistream& stream) {
    static constexpr size_t kDocumentPrefix = 65536;
    std::wstring prefix(kDocumentPrefix, L'\0');
    stream.read(&prefix[0], static_cast<std::streamsize>(prefix.size()));
    prefix.resize(static_cast<size_t>(stream.gcount()));
    for (size_t at = prefix.find(L'<'); at != std::wstring::npos; at = prefix.find(L'<', at + 1))
        if (at + 1 == prefix.size() || prefix[at + 1] != L'?')
            return true;
    return false;
}

// The user is told in a message box; a damage report with an excerpt of the file's text goes to the
// user's cache folder for whoever looks into the damage later. The excerpt is taken where the reading
// stopped at the damage described, at the end of the text when the reading ran to its end.
void ReportDamagedFile(const GFileRef& file, const std::wstring& parseError, uint64_t readTo,
                       const std::wstring& damagedLine) {
    ReportDamagedDocument(file.GetPathName(), parseError, parseError.empty() ? kDamageAtEnd : readTo,
                          damagedLine);
}

// Without a file, the open dialog; true when there is a file to open.
bool ChooseFileToOpen(GFileRef& file, std::wstring& lastOpenFolder) {
    // A path that names a folder (from the command line, say) is no file to read: the dialog
    // starts there.
    const bool namesFolder = !file.GetPathName().empty() && file.OSIsFolder();
    if (!file.GetPathName().empty() && !file.IsFolder() && !namesFolder)
        return true;
    std::wstring defaultFolder;
    if (AppPrefsExist())
        if (GPreferences* prefs = GApplicationBrain::GetAppPrefs())
            defaultFolder = prefs->m_defaultFolderRef.GetPathName();
    std::wstring namedFolder = file.GetPathName();
    if (namesFolder && namedFolder.back() != L'/')
        namedFolder += L'/';
    const std::wstring startFolder = namesFolder               ? namedFolder
                                     : !lastOpenFolder.empty() ? lastOpenFolder
                                                               : defaultFolder;
    if (!startFolder.empty())
        file.SetPath(startFolder, 0);
    if (!OSUserSelectFile(L"", &file, L"", 0))
        return false;
    file.SetIsFolder(false); // the chooser names a file
    // The next open starts where this one ended, wherever the user went.
    lastOpenFolder = file.GetFolderPath();
    return true;
}

void ReportFileTooLarge(const GFileRef& file) {
    MessageBox(ReplaceAllInString(GetStringByKey(L"IDSX_FILE_TOO_LARGE_TO_OPEN"),
                                  GetStringByKey(L"IDSX_FILE_TOO_LARGE_TO_OPEN_SUB"), file.GetPathName()));
}

void ReportFailedOpen(const GFileRef& file) {
    if (file.GetPathName().empty() || file.IsFolder())
        return;
    // A file that is gone (a recent-file entry, a file removed since it was chosen) says so.
    const wchar_t* key = file.OSExists() ? L"IDSX_FILE_OPEN_FAILED" : L"IDSX_FILE_NOT_FOUND";
    MessageBox(ReplaceAllInString(GetStringByKey(key), GetStringByKey(L"IDSX_FILE_OPEN_FAILED_NAME"),
                                  file.GetPathName()));
}

// Whether a document opened as the start of a new one is to be treated as read-only.
bool IsStartupFileReadOnly() {
    if (!AppPrefsExist())
        return false;
    const GPreferences* prefs = GApplicationBrain::GetAppPrefs();
    return prefs != nullptr && prefs->m_bStartupFileReadOnly;
}

uint32_t ExpectedTextLength(const GFileRef& file) {
    const uint64_t size = file.OSGetFileSize();
    const uint64_t length = HasDocumentExtension(file.GetPathName()) ? size * 8 : size;
    return static_cast<uint32_t>(std::min<uint64_t>(length, UINT32_MAX));
}

} // namespace

bool HasDocumentExtension(const std::wstring& path) {
    const size_t dot = path.rfind(L'.');
    if (dot == std::wstring::npos)
        return false;
    // File names differ in case on some file systems only: "bar.CKDX" is a document's name too.
    const std::wstring extension = ToLowerCase(path.substr(dot));
    return extension == L".ckdx" || extension == L".gkdx";
}

int OSAskSaveChanges(const std::wstring& documentName) {
    const int answer =
        YesNoCancel(GetStringByKey(L"IDSX_SAVE_CHANGES_TO") + L"\u201c" + documentName + L"\u201d?");
    return answer == 1 || answer == 2 ? answer : 0;
}

bool GDocument::AskSaveChanges(bool* changesDropped) {
    if (changesDropped != nullptr)
        *changesDropped = false;
    if (!m_bModified)
        return true;
    switch (OSAskSaveChanges(GetDocumentFileName(this))) {
    case 2:
        return false;
    case 1:
        if (changesDropped != nullptr)
            *changesDropped = true;
        break;
    default: {
        bool saved = false;
        if (m_displayName.empty() || m_bStationery) {
            if (!SaveCurrentFileAs(kSavePurposeNormal, 0, nullptr, L"", true, &saved))
                return false;
        } else {
            saved = DoSaveCurrentFile(kSavePurposeNormal, false, nullptr, L"", true, true);
        }
        // The user has been told; the document stays as it is.
        if (!saved)
            return false;
        break;
    }
    }
    SetModified(false);
    if (GApplicationBrain* app = GetApplicationBrain())
        app->DeleteAutoSaveFile();
    return true;
}

bool GDocument::OpenFile(const GFileRef* fileRef, bool asNew, std::wstring& displayName, bool remember) {
    // The read stops on its own Cancel; what the document computes as it is read runs whole, so
    // that no column of it is left out.
    const GLongWork::StWhole whole;
    SendAppMessage(GApplicationBrain::kMsgAppStopReplay, nullptr);
    GFileRef file;
    if (fileRef != nullptr) {
        file = *fileRef;
        file.SetIsFolder(fileRef->IsFolder());
        file.SetStationery(fileRef->IsStationery());
        file.OSSyncNativeRef();
    }
    if (!asNew)
        SendMessageToID(kTypeKDXBrain, kMsgKDXStopAutoIDTimer, nullptr);
    // The collection stops first; a user who keeps it running has ended the command.
    if (!AskToStopCollection())
        return true;

    // The file, the current document's save question, then the reading.
    if (!ChooseFileToOpen(file, m_lastOpenFolder))
        return false;
    if (RefuseOldDocumentFile(file.GetPathName())) {
        ReportFailedOpen(file);
        return false;
    }
    bool changesDropped = false;
    if (!AskSaveChanges(&changesDropped))
        return false;
    // The document this one replaces, as it is now: a file that gives no document gives it back,
    // with the changes the user did not save. The start of a new document replaces none.
    std::unique_ptr<SKeptDocument> kept;
    if (!asNew)
        kept = std::make_unique<SKeptDocument>();
    TakeValuesKeptInColumnRange(); // counts from here on
    if (!ReadDocumentFile(file, asNew, displayName, kept.get()))
        return false;
    if (kept != nullptr && changesDropped)
        kept->modified = true;
    const uint64_t keptInRange = TakeValuesKeptInColumnRange();
    const GFileRef read = file; // the text import of a file that is no document takes its name

    // A stopped read, a damaged or a foreign file is dealt with; a whole document becomes the
    // document's file.
    const bool stopped = fReadStop != EReadStop::kNone;
    const bool readWhole = !stopped && m_bFileCoherence && m_parseErrorText.empty() && GetPageCount() > 0;
    bool untitled = true;
    bool givenBack = false;
    if (readWhole) {
        untitled = false;
        AdoptFile(file, asNew, displayName);
        // Numbers beyond what a column keeps were changed by the column's rule: the user hears it.
        if (keptInRange > 0)
            MessageBox(
                ReplaceAllInString(GetStringByKey(keptInRange == 1 ? L"IDSX_OPEN_VALUE_KEPT_IN_RANGE"
                                                                   : L"IDSX_OPEN_VALUES_KEPT_IN_RANGE"),
                                   L"{COUNT}", std::to_wstring(keptInRange)));
    } else if (stopped) {
        const bool overMemory = fReadStop == EReadStop::kOverMemory;
        // The start of a new document gives the new document (so does an open over the program's
        // blank start); an open gives back the one it replaced.
        const bool blankStart = kept != nullptr && kept->blankStart;
        givenBack = kept != nullptr && !blankStart && GiveBackKept(*kept);
        if (!givenBack)
            EndStoppedRead(file, asNew || blankStart, overMemory);
        else if (overMemory)
            ReportFileTooLarge(file);
    } else {
        untitled = RecoverUnreadFile(file, asNew, kept.get(), givenBack);
    }
    if (givenBack) {
        untitled = false;
        displayName = kept->displayName;
    }
    // Only a file that was read, as a document or by the text import, goes to the recent files: not
    // one cancelled, refused or damaged.
    if (remember && !untitled && !givenBack && AppPrefsExist())
        if (GPreferences* prefs = GApplicationBrain::GetAppPrefs())
            prefs->AddRecentFile(read);
    PostAsyncMessageNoData(kTypeKDXBrain, kMsgKDXDocumentRead, kSourceFile, "OpenFile", __LINE__);

    // An untitled document has no file: not the one it replaced, whatever name it shows.
    if (untitled)
        m_fileRef.Reset();
    if (givenBack) {
        m_displayName = displayName;
    } else if (untitled && !(asNew && IsStartupFileReadOnly())) {
        m_displayName = GetStringByKey(L"IDSX_BLANK");
    } else {
        m_displayName = OpenedDocumentName(asNew, displayName);
    }
    OSDocumentNameChanged(this, m_displayName);
    OSUpdateUserFileNameDisplay();
    ShowDataBrowserWithoutPageObjects();
    return true;
}

void GDocument::ShowDataBrowserWithoutPageObjects() {
    GDataBrowser* browser = GetDataBrowser(GetApplicationBrain());
    if (browser == nullptr)
        return;
    // A browser that shows already lists the data sets of the document now open.
    if (browser->OSIsWindowVisible()) {
        browser->Message(GDataBrowser::kMsgRebuildAndClear, nullptr);
        return;
    }
    for (uint32_t i = 0; i < GetPageCount(); ++i)
        if (const GPage* page = GetPage(i); page != nullptr && !page->GetChildList().empty())
            return;
    if (HaveValidDataSets())
        browser->ShowForDocument();
}

bool GDocument::AskToStopCollection() {
    bool collecting = false;
    SendMessageToID(kTypeKDXBrain, kMsgKDXIsCollecting, &collecting);
    if (collecting) {
        if (!YesNo(GetStringByKey(L"IDSX_STOP_COLLECTION_FILENEW")))
            return false;
        SendMessageToID(kTypeKDXBrain, kMsgKDXStopCollection, nullptr);
    }
    if (GApplicationBrain* app = GetApplicationBrain())
        app->SetManualSensorConfig(false);
    return true;
}

bool GDocument::ReadDocumentFile(GFileRef& file, bool asNew, std::wstring& displayName, SKeptDocument* keep) {
    // The beginning of the text tells whether there is a document to read at all; the file is then
    // opened afresh for the reading.
    file.SetEncoding(kEncodingUTF8);
    bool mayBeDocument = false;
    bool opened = file.OSOpenFStream(std::ios::in, false) && file.GetStream() != nullptr;
    if (opened) {
        mayBeDocument = ShowsATagSoon(*file.GetStream());
        file.OSCloseFStream();
        opened = !mayBeDocument || (file.OSOpenFStream(std::ios::in, false) && file.GetStream() != nullptr);
    }
    if (!opened) {
        ReportFailedOpen(file);
        OSUpdateUserFileNameDisplay();
        return false;
    }
    SendAppMessage(kMsgAppReplayEnded, nullptr);
    if (keep != nullptr)
        KeepForFailedOpen(*keep);
    Assert(GetObjectByID(kTypeMainWindow) != nullptr, kSourceFile, "OpenFile", __LINE__, L"No main window");
    PrepareToReadDocument(asNew);
    if (displayName.empty())
        displayName = file.GetFileName();
    if (mayBeDocument)
        ReadDocumentText(file.GetStream(), ExpectedTextLength(file), displayName);
    file.OSCloseFStream();
    // What a stopped read took is given back at once.
    if (fReadStop != EReadStop::kNone)
        ClearCurrentFile();
    return true;
}

void GDocument::PrepareToReadDocument(bool asNew) {
    // The reading state, and a document emptied for the file.
    fReadStop = EReadStop::kNone;
    fReadTo = 0;
    fDamagedLine.clear();
    m_bFileCoherence = true;
    m_parseErrorText.clear();
    m_mathConstants.clear();
    m_absoluteVersion = L"0";
    ClearCurrentFile();
    SetCellToReselect(0, -1, 0);
    ClearObjectIDRemapping();
    if (!asNew)
        SendMessageToID(kTypeKDXBrain, kMsgKDXReadingDocument, nullptr);
    m_bNoLiveReadoutSettings = true;
}

void GDocument::ReadDocumentText(std::wistream* stream, uint32_t expectedLength, const std::wstring& name) {
    GApplicationBrain* app = GetApplicationBrain();
    // What the objects read tell each other meanwhile is no change of what the file holds.
    struct StReading {
        bool& reading;
        explicit StReading(bool& flag) : reading(flag) { reading = true; }
        ~StReading() { reading = false; }
    } readingFile(fReadingFile);
    // The progress window lets the main loop run as it redraws: what the objects read post meanwhile
    // (a box's calculation, a graph's clean-up) waits for the whole document, not finding the objects
    // still to come and dropping what names them.
    const StHoldDelivery holdDelivery;
    try {
        GFileIO reader(stream, expectedLength, name);
        reader.AllowCancel();
        if (app != nullptr)
            app->ReadFromFile(reader);
        fReadTo = reader.GetCharactersRead();
        if (reader.WasCancelled())
            fReadStop = EReadStop::kCancelled;
        else if (reader.IsOverMemoryLimit())
            fReadStop = EReadStop::kOverMemory;
        // Damage the reader found ends the reading where it was found.
        if (m_parseErrorText.empty()) {
            m_parseErrorText = reader.GetDamage();
            fDamagedLine = reader.GetDamagedLine();
        }
    } catch (const std::ios_base::failure&) {
        MessageBox(L"File Exception.");
    } catch (const std::bad_alloc&) {
        if (app != nullptr)
            app->FreeMemoryReserve();
        OSHandleBadAllocObject();
        if (app != nullptr)
            app->OSExitApplication();
        throw;
    }
}

void GDocument::EndStoppedRead(const GFileRef& file, bool asNew, bool overMemory) {
    SendMessageToID(kTypeKDXBrain, kMsgKDXDocumentRead, nullptr);
    if (GetPageCount() == 0)
        AddFirstPage();
    SetModified(false);
    SendAppMessage(asNew ? GApplicationBrain::kMsgAppNewDefaultDataSet : GApplicationBrain::kMsgAppFileNew,
                   nullptr);
    if (overMemory)
        ReportFileTooLarge(file);
}

void GDocument::KeepForFailedOpen(SKeptDocument& kept) {
    // The rows move aside as they are, never through text; the markup is what a save writes.
    auto* world = dynamic_cast<GDataWorld*>(GetObjectByID(kTypeDataWorld));
    if (world != nullptr)
        world->Message(kMsgDoNotStoreCells, nullptr);
    std::wostringstream markup;
    WriteDocumentMarkup(markup);
    if (world != nullptr) {
        world->Message(kMsgStoreCells, nullptr);
        for (uint32_t id : GetColumnIDsBelow(world)) {
            GColumn* column = GetColumnFromID(id);
            kept.cells.push_back(column != nullptr ? column->TakeCells() : GCellStore());
        }
    }
    kept.markup = markup.str();
    kept.fileRef = m_fileRef;
    kept.displayName = m_displayName;
    kept.buildDateTime = m_buildDateTime;
    kept.buildDateTimeSaved = m_bBuildDateTimeSaved;
    kept.modified = m_bModified;
    kept.stationery = m_bStationery;
    kept.newDocument = m_bNewDocument;
    kept.automaticSetupAsNew = m_bAutomaticSetupAsNew;
    kept.openedFromUserFile = m_bOpenedFromUserFile;
    kept.pageIndex = m_currentPageIndex;
    kept.blankStart = m_fileRef.GetPathName().empty() && !m_bModified && !HaveValidDataSets();
    for (uint32_t i = 0; i < GetPageCount() && kept.blankStart; ++i)
        kept.blankStart = GetPage(i) == nullptr || GetPage(i)->GetChildList().empty();
    for (uint32_t i = 0; i < GetPageCount(); ++i)
        kept.pageBounds.push_back(GetPage(i) != nullptr ? GetPage(i)->GetPageBounds() : GRect());
    kept.sensorIDs = SensorIDsOfUndo();
    if (GApplicationBrain* app = GetApplicationBrain())
        app->TakeUndoAndRedo(kept.undo, kept.redo);
}

bool GDocument::GiveBackKept(SKeptDocument& kept) {
    PrepareToReadDocument(false);
    std::wistringstream markup(kept.markup);
    ReadDocumentText(&markup, 0, kept.displayName);
    if (fReadStop != EReadStop::kNone || !m_bFileCoherence || !m_parseErrorText.empty() ||
        GetPageCount() == 0) {
        ClearCurrentFile();
        return false;
    }
    ApplyObjectIDRemapping();
    EnsurePiConstant();
    if (auto* world = dynamic_cast<GDataWorld*>(GetObjectByID(kTypeDataWorld))) {
        const std::vector<uint32_t> columns = GetColumnIDsBelow(world);
        for (size_t i = 0; i < columns.size() && i < kept.cells.size(); ++i)
            if (GColumn* column = GetColumnFromID(columns[i]))
                column->ReplaceCells(std::move(kept.cells[i]));
    }
    m_fileRef = kept.fileRef;
    m_buildDateTime = kept.buildDateTime;
    m_bBuildDateTimeSaved = kept.buildDateTimeSaved;
    m_bStationery = kept.stationery;
    m_bNewDocument = kept.newDocument;
    m_bAutomaticSetupAsNew = kept.automaticSetupAsNew;
    m_bOpenedFromUserFile = kept.openedFromUserFile;
    SendAppMessage(kMsgAppReconcileSensors, nullptr);
    SendAppMessage(kMsgAppRecompute, nullptr);
    for (uint32_t i = 0; i < GetPageCount() && i < kept.pageBounds.size(); ++i)
        if (GPage* page = GetPage(i); page != nullptr && !kept.pageBounds[i].IsEmpty())
            page->SetPageBounds(kept.pageBounds[i]);
    const uint32_t shown = kept.pageIndex < GetPageCount() ? kept.pageIndex : 0;
    for (uint32_t index = 0; index < GetPageCount(); ++index)
        if (GPage* page = GetPage(index); page != nullptr && index != shown && page->IsVisible())
            page->HidePage();
    SetCurrentPageIndex(shown, true);
    SetModified(kept.modified);
    // The undo history comes back with the document only where every step would find what it names:
    // sensors are made anew from the markup, under new IDs, so a document with sensors comes back
    // without its history, as after any change of the sensor set-up.
    if (GApplicationBrain* app = GetApplicationBrain()) {
        if (SensorIDsOfUndo() == kept.sensorIDs)
            app->GiveBackUndoAndRedo(std::move(kept.undo), std::move(kept.redo));
        else
            app->ClearUndoAndRedo();
    }
    if (GPage* page = GetCurrentPage())
        OS_XInvalidateFrame(page);
    return true;
}

std::vector<uint32_t> GDocument::SensorIDsOfUndo() const {
    // The sensors an undo step writes the unit conversion of.
    std::vector<uint32_t> ids;
    if (auto* brain = dynamic_cast<GKDXBrain*>(GetObjectByID(kTypeKDXBrain)))
        for (const GKDXSensor* sensor : brain->GetSensorPtrVector(0, 0))
            ids.push_back(sensor->GetID());
    return ids;
}

bool GDocument::RecoverUnreadFile(GFileRef& file, bool asNew, SKeptDocument* kept, bool& givenBack) {
    givenBack = false;
    SendMessageToID(kTypeKDXBrain, kMsgKDXDocumentRead, nullptr);
    const bool blankStart = kept != nullptr && kept->blankStart;
    const int32_t fallback =
        asNew || blankStart ? GApplicationBrain::kMsgAppNewDefaultDataSet : GApplicationBrain::kMsgAppFileNew;
    // Where the file gives no document, the document it was to replace comes back; without one (at
    // the start of a new document, when it was the program's blank start, or when it does not read
    // again) a new document.
    const auto fallBack = [&]() {
        givenBack = kept != nullptr && !blankStart && GiveBackKept(*kept);
        if (givenBack)
            return;
        // Nothing of what the file gave stays (pages it held before the damage were never shown).
        ClearCurrentFile();
        AddFirstPage();
        SetModified(false);
        SendAppMessage(fallback, nullptr);
    };
    // The document comes back before the user is told, so that the window shows it meanwhile.
    if (!m_bFileCoherence || !m_parseErrorText.empty()) {
        const std::wstring parseError = m_parseErrorText;
        const uint64_t readTo = fReadTo;
        const std::wstring damagedLine = fDamagedLine;
        fallBack();
        ReportDamagedFile(file, parseError, readTo, damagedLine);
        return true;
    }
    // An empty file holds nothing to import either.
    if (file.OSGetFileSize() == 0) {
        fallBack();
        MessageBox(ReplaceAllInString(GetStringByKey(L"IDSX_EMPTY_FILE_OPENED"),
                                      GetStringByKey(L"IDSX_BAD_FILE_PARSING_FILE_SUB"), file.GetPathName()));
        return true;
    }
    // A file that read cleanly but holds no page is offered to the text import, into a new document.
    if (!YesNo(GetStringByKey(L"IDSX_FILE_ERROR"))) {
        fallBack();
        return true;
    }
    if (GetPageCount() == 0)
        AddFirstPage();
    SetModified(false);
    SendAppMessage(fallback, nullptr);
    STextImportRequest request;
    request.path = file.GetPathName();
    file.SetPathName(L"");
    if (SendAppMessage(GApplicationBrain::kMsgAppImportText, &request) != -1) {
        m_fileRef.Reset();
        return false;
    }
    if (asNew || blankStart) {
        ClearCurrentFile();
        AddFirstPage();
        SendAppMessage(GApplicationBrain::kMsgAppNewDefaultDataSet, nullptr);
        SetModified(false);
    } else {
        givenBack = kept != nullptr && GiveBackKept(*kept);
        if (!givenBack)
            SendAppMessage(GApplicationBrain::kMsgAppFileNew, nullptr);
    }
    return true;
}

std::wstring GDocument::OpenedDocumentName(bool asNew, const std::wstring& displayName) const {
    return asNew && IsStartupFileReadOnly() ? GetDefaultFileName(0) : displayName;
}

void GDocument::AdoptFile(const GFileRef& file, bool asNew, const std::wstring& displayName) {
    ApplyObjectIDRemapping();
    // Owners as the file gave them, with their IDs as now: one that cannot be is mended once here,
    // so that the page is laid out and saved as mended from now on.
    for (GStdObject* child : GetChildList())
        if (auto* page = dynamic_cast<GPage*>(child))
            RepairPageSubordinates(*page);
    EnsurePiConstant();
    if (m_creatorApp == kCreatorHandheld)
        CleanupOmbrixDifferences(displayName);
    m_fileRef = file;
    m_fileRef.SetStationery(false);
    NoteDiskStamp(file);
    SendAppMessage(kMsgAppReconcileSensors, nullptr);
    if (file.IsStationery())
        m_bStationery = true;
    SetModified(false);
    m_bNewDocument = asNew;
    m_bAutomaticSetupAsNew = asNew && IsStartupFileReadOnly();
    m_bOpenedFromUserFile = !asNew;
    // The document has its name before its first page shows: a window the page opens over it (its
    // information) finds the main window titled with the document's name.
    m_displayName = OpenedDocumentName(asNew, displayName);
    OSDocumentNameChanged(this, m_displayName);
    OSUpdateUserFileNameDisplay();
    SetCurrentPageIndex(0, false);
    // The pages take the rectangle the document's objects were laid out in, then the view's shape.
    const GRect bounds = m_pageBoundsFromFile;
    if (!bounds.IsEmpty() && std::isfinite(bounds.GetWidth()) && std::isfinite(bounds.GetHeight()))
        for (GStdObject* child : GetChildList())
            if (auto* page = dynamic_cast<GPage*>(child))
                page->SetPageBounds(bounds);
    // The document opens on its first page: the page it was saved on, read as the one shown, is
    // hidden with the others.
    for (uint32_t index = 1; index < GetChildCount(); ++index)
        if (auto* page = dynamic_cast<GPage*>(GetChildAtIndex(index)); page != nullptr && page->IsVisible())
            page->HidePage();
    SetCurrentPageIndex(0, true);
    UseEntireWindow();
    if (GPage* page = GetCurrentPage())
        OS_XInvalidateFrame(page);
}

void GDocument::ClearCurrentFile() {
    StBroadcastSwitchOff broadcastsOff;
    GApplicationBrain* app = GetApplicationBrain();
    auto* world = dynamic_cast<GDataWorld*>(GetObjectByID(kTypeDataWorld));
    auto* server = dynamic_cast<GSourceServer*>(GetObjectByID(kTypeSourceServer));
    Assert(app != nullptr && world != nullptr && server != nullptr, kSourceFile, "ClearCurrentFile", __LINE__,
           L"No application, data world or source server");

    SendAppMessage(kMsgAppReplayEnded, nullptr);
    ShowUtilityWindow(kReplayWindowID, false);
    if (GReplayWindow* replay = GetReplayWindow(app))
        replay->ForgetPlaceGiven();
    if (app != nullptr)
        app->ClearUndoAndRedo();

    m_mathConstants.clear();
    EnsurePiConstant();
    SetModified(false);
    m_bNewDocument = false;
    m_bAutomaticSetupAsNew = false;
    m_bStationery = false;
    // Until a file is read or saved, no build has saved this document.
    m_buildDateTime = GetBuildDateTimeString();
    m_bBuildDateTimeSaved = false;

    ResetFileSettings();
    m_creatorApp = -1;
    ClearCustomCurveFits();

    DeleteAllChildren();
    // What the closed document's work kept for more of the same goes too, and what it all held goes
    // back to the system, not only to malloc's free lists.
    ForgetKeptFFTPlans();
    GProcessMemory::ReleaseFreedMemory();
    m_currentPageIndex = UINT32_MAX;
    if (world != nullptr)
        world->DeleteAllDataSets();

    SendMessageToID(kTypeKDXBrain, kMsgKDXClearDocument, nullptr);
    if (server != nullptr)
        server->DeleteAllSources();
    SendMessageToID(kTypeKDXBrain, kMsgKDXResetCounters, nullptr);

    SendAppMessage(kMsgAppLiveDataChanged, nullptr);
    ClearPendingMessages();
}

void GDocument::CleanupOmbrixDifferences(const std::wstring& /*fileName*/) {
    // Sensors, their sources and the graphs' peak-integral boxes are repaired here once the
    // collection layer and the page objects hold them.
    // The calculated columns' equations name the columns the handheld unit stored with them.
    if (GSourceServer* server = GetSourceServer())
        for (GStdObject* source : server->GetChildVectorOfType(kTypeSourceCalcColumn))
            if (auto* calc = dynamic_cast<GCalcColumnSource*>(source))
                calc->ReconcileStoredInputIDs();
}
