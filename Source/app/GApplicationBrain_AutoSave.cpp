// Autosave of a document with unsaved changes, and recovery at the next start.
//
// The autosave is a pair: the document (without cells) and its companion of raw cells (".bin").
// Both are first written whole under pending names (".new"); the pending document is the commit
// point. Then the companion takes its place (an empty pending companion stands for "no companion")
// and the document is renamed last. A process killed anywhere leaves either the previous pair with at
// most an unfinished pending companion, which the next start removes, or a complete pending
// document, whose commit the next start finishes: a document is never paired with a companion of
// another autosave.
#include "app/GApplicationBrain.h"

#include "app/GDocument.h"
#include "app/GPreferences.h"
#include "core/GFileReplacer.h"
#include "core/GMessenger.h"
#include "core/GTextUtils.h"
#include "core/GUtils.h"
#include "core/OSServices.h"
#include "data/GDataWorld.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr char kSourceFile[] = "GApplicationBrain.cpp";
constexpr int kAutoSaveBusyWaitMS = 2000;
constexpr int kRecoveryPauseMS = 200;
constexpr double kDefaultIntervalMinutes = 5;
// To the application: cells came back after the objects were read (calculated columns, graphs,
// meters and analysis boxes compute again).
constexpr int32_t kMsgAppCellsRestored = 150;

AutoSaveFileOperationHook gFileOperationHook;

void NoteFileOperation(const char* step) {
    if (gFileOperationHook)
        gFileOperationHook(step);
}

// The paths of the pair and of its pending forms, UTF-8.
struct SAutoSavePaths {
    explicit SAutoSavePaths(const std::wstring& documentPath)
        : document(WideToUTF8String(documentPath)), companion(document + ".bin"),
          pendingDocument(document + ".new"), pendingCompanion(companion + ".new") {}
    std::string document;
    std::string companion;
    std::string pendingDocument;
    std::string pendingCompanion;
};

bool Exists(const std::string& path, off_t* size = nullptr) {
    struct stat info {};
    if (::lstat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode))
        return false;
    if (size != nullptr)
        *size = info.st_size;
    return true;
}

bool RemoveIfPresent(const std::string& path) {
    return ::unlink(path.c_str()) == 0 || errno == ENOENT;
}

// Brings the renames of the folder to the disk.
void SyncFolderOf(const std::string& path) {
    const size_t slash = path.rfind('/');
    const std::string folder = slash == std::string::npos ? "." : path.substr(0, slash + 1);
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

// Finishes a commit whose pending document is complete; without one, drops the pending companion
// of a commit that never reached its point. False when a rename or deletion failed.
bool CompleteCommit(const SAutoSavePaths& paths) {
    if (!Exists(paths.pendingDocument)) {
        NoteFileOperation("drop pending companion");
        return RemoveIfPresent(paths.pendingCompanion);
    }
    bool ok = true;
    off_t size = 0;
    if (Exists(paths.pendingCompanion, &size)) {
        if (size > 0) {
            NoteFileOperation("rename companion");
            ok = ::rename(paths.pendingCompanion.c_str(), paths.companion.c_str()) == 0;
        } else {
            NoteFileOperation("remove companion");
            ok = RemoveIfPresent(paths.companion);
            NoteFileOperation("remove companion marker");
            ok = RemoveIfPresent(paths.pendingCompanion) && ok;
        }
    }
    // With no pending companion left, its step was done before the process ended.
    if (ok) {
        NoteFileOperation("rename document");
        ok = ::rename(paths.pendingDocument.c_str(), paths.document.c_str()) == 0;
    }
    NoteFileOperation("sync folder");
    SyncFolderOf(paths.document);
    if (!ok)
        Trace(L"The autosave could not be put in place", kSourceFile, "CompleteCommit", __LINE__);
    return ok;
}

} // namespace

void SetAutoSaveFileOperationHook(AutoSaveFileOperationHook hook) {
    gFileOperationHook = std::move(hook);
}

void GApplicationBrain::StartAutoSaveTimer() {
    if (m_preferences != nullptr && m_preferences->m_bAutoSaveEnabled)
        OSStartTimer(&m_autoSaveTimer);
    m_lastAutoSaveTime = 0;
}

void GApplicationBrain::StopAutoSaveTimerAndSave() {
    m_autoSaveTimer.Stop();
    m_lastAutoSaveTime = 0;
    if (m_document != nullptr && m_document->IsModified())
        PostAsyncMessageNoData(GetID(), kMsgAppAutoSaveNow, kSourceFile, "StopAutoSaveTimerAndSave",
                               __LINE__);
}

GFileRef& GApplicationBrain::GetAutoSaveFileRef() {
    m_autoSaveFileRef.Reset();
    const std::wstring folder = OSGetTempFolder();
    Assert(!folder.empty(), kSourceFile, "GetAutoSaveFileRef", __LINE__, L"No temporary folder");
    m_autoSaveFileRef.SetPath(folder + GetStringByKey(L"IDSX_QP_AUTOSAVE_FILE_NAME"), 0);
    m_autoSaveFileRef.SetStationery(true);
    m_autoSaveFileRef.SetIsFolder(false);
    return m_autoSaveFileRef;
}

void GApplicationBrain::CheckForTimeToAutoSave() {
    if (m_lastAutoSaveTime == 1)
        return;
    const double minutes = GetStringNumberByKey(L"IDSX_AUTOSAVE_INTERVAL_MINUTES", kDefaultIntervalMinutes);
    const time_t interval = static_cast<time_t>(minutes > 0 && minutes < 1e6 ? minutes : 0) * 60;
    const time_t now = OSGetCurrentTime();
    const bool due = now - m_lastAutoSaveTime >= interval;
    if (m_autoSaveFileRef.IsStreamOpen()) {
        if (due)
            Trace(L"AutoSave Temp file was open when we should be AutoSaving!! How can that happen?",
                  kSourceFile, "CheckForTimeToAutoSave", __LINE__);
        return;
    }
    if (m_document != nullptr && m_document->GetFileRef().IsStreamOpen()) {
        if (due)
            Trace(L"Application file was open when we should have been AutoSaving to Temp File... wait for "
                  L"next "
                  L"time",
                  kSourceFile, "CheckForTimeToAutoSave", __LINE__);
        return;
    }
    if (m_lastAutoSaveTime == 0) {
        // The first tick after the start counts as one minute since the last autosave.
        m_lastAutoSaveTime = now - 60;
    } else if (due && m_preferences != nullptr && m_preferences->m_bAutoSaveEnabled &&
               m_document != nullptr && m_document->IsModified()) {
        // A document without unsaved changes is its own file: there is nothing to keep.
        m_lastAutoSaveTime = 1;
        PostAsyncMessageNoData(GetID(), kMsgAppAutoSaveNow, kSourceFile, "CheckForTimeToAutoSave", __LINE__);
    }
}

void GApplicationBrain::DoAutoSaveToFile() {
    if (!Assert(m_document != nullptr, kSourceFile, "DoAutoSaveToFile", __LINE__, L"No document"))
        return;
    const GFileRef savedFile = m_document->GetFileRef();
    const std::wstring savedName = m_document->GetDisplayName();
    const bool savedStationery = m_document->IsStationery();

    const GFileRef& autoSaveFile = GetAutoSaveFileRef();
    m_document->SetDisplayName(autoSaveFile.GetPathName());
    OSDocumentNameChanged(m_document, m_document->GetDisplayName());
    m_document->GetFileRef() = autoSaveFile;

    WriteAutoSavePair();

    m_document->GetFileRef() = savedFile;
    m_document->SetDisplayName(savedName);
    OSDocumentNameChanged(m_document, savedName);
    m_document->SetStationery(savedStationery);
    // The user's own file is still unsaved.
    m_document->SetModified(true);
    m_lastAutoSaveTime = OSGetCurrentTime();
}

bool GApplicationBrain::WriteAutoSavePair() {
    const SAutoSavePaths paths(m_autoSaveFileRef.GetPathName());
    // Leftovers of a commit that never reached its point.
    NoteFileOperation("drop pending files");
    RemoveIfPresent(paths.pendingDocument);
    RemoveIfPresent(paths.pendingCompanion);

    // The companion's bytes; none when no column has cells of its own.
    std::string bytes;
    if (m_dataWorld != nullptr) {
        char* buffer = nullptr;
        size_t length = 0;
        if (std::FILE* memory = ::open_memstream(&buffer, &length)) {
            const bool written = m_dataWorld->SaveColumnsAsBinaryData(memory);
            const bool closed = std::fclose(memory) == 0;
            if (buffer != nullptr)
                bytes.assign(buffer, length);
            std::free(buffer);
            if ((!written || !closed) && !bytes.empty()) {
                Trace(L"The autosave's cells could not be written", kSourceFile, "WriteAutoSavePair",
                      __LINE__);
                return false;
            }
        }
    }
    NoteFileOperation("write pending companion");
    if (!ReplaceFileWithBytes(paths.pendingCompanion, bytes)) {
        RemoveIfPresent(paths.pendingCompanion);
        return false;
    }
    NoteFileOperation("write pending document");
    GFileRef pendingDocument(UTF8ToWideString(paths.pendingDocument));
    if (!m_document->DoSaveCurrentFile(kSavePurposeAutosave, false, &pendingDocument, L"", true, false)) {
        RemoveIfPresent(paths.pendingDocument);
        RemoveIfPresent(paths.pendingCompanion);
        return false;
    }
    return CompleteCommit(paths);
}

void GApplicationBrain::FinishInterruptedAutoSave() {
    const SAutoSavePaths paths(GetAutoSaveFileRef().GetPathName());
    for (const std::string* path :
         {&paths.document, &paths.companion, &paths.pendingDocument, &paths.pendingCompanion})
        RemoveLeftoverTemporaries(*path);
    CompleteCommit(paths);
}

void GApplicationBrain::HandleAutoSaveFileOnInit() {
    FinishInterruptedAutoSave();
    GFileRef& file = GetAutoSaveFileRef();
    if (!file.OSExists())
        return;
    if (file.OSGetFileSize() != 0) {
        OSSleepMilliseconds(kRecoveryPauseMS);
        if (OSIsInADialog()) {
            PostAsyncMessageNoData(GetID(), kMsgAppAutoSaveRecovery, kSourceFile, "HandleAutoSaveFileOnInit",
                                   __LINE__);
            return;
        }
        Trace(L"Auto-Recovery File found during init. Ask user to open it...", kSourceFile,
              "HandleAutoSaveFileOnInit", __LINE__);
        const int answer = CustomMessageBox(
            GetStringByKey(L"IDSX_RECOVERED_DATA_TITLE"), GetStringByKey(L"IDSX_RECOVERED_DATA_MSG"),
            {GetStringByKey(L"IDSX_AUTOSAVE_OPEN"), GetStringByKey(L"IDSX_AUTOSAVE_DELETE")});
        if (answer == 0 && m_document != nullptr) {
            std::wstring displayName;
            const GFileRef opened = file;
            const bool read = m_document->OpenFile(&opened, false, displayName, false);
            if (std::FILE* companion = OSOpenCFile(file.GetPathName() + L".bin", false)) {
                if (m_dataWorld != nullptr)
                    m_dataWorld->ReadColumnsFromBinaryData(companion);
                std::fclose(companion);
                SendAppMessage(kMsgAppCellsRestored, nullptr);
            }
            // The recovered work exists nowhere else once the pair is deleted below: it is unsaved, so
            // that closing asks to save it.
            if (read)
                m_document->SetModified(true);
        }
    }
    DeleteAutoSaveFile();
}

bool GApplicationBrain::DeleteAutoSaveFile() {
    if (m_autoSaveFileRef.GetPathName().empty() || !m_autoSaveFileRef.OSExists())
        return true;
    // The autosave document is a file: a folder at its place (the temporary folder itself when the
    // file name text is missing) is never deleted from here.
    if (m_autoSaveFileRef.OSIsFolder()) {
        Trace(L"The autosave path names a folder: " + m_autoSaveFileRef.GetPathName(), kSourceFile,
              "DeleteAutoSaveFile", __LINE__);
        return true;
    }
    if (m_autoSaveFileRef.IsStreamOpen()) {
        OSSleepMilliseconds(kAutoSaveBusyWaitMS);
        if (m_autoSaveFileRef.IsStreamOpen()) {
            PostAsyncMessageNoData(GetID(), kMsgAppDeleteAutoSave, kSourceFile, "DeleteAutoSaveFile",
                                   __LINE__);
            return false;
        }
    }
    const bool documentDeleted = m_autoSaveFileRef.OSDeleteFile();
    const bool companionDeleted = GFileRef(m_autoSaveFileRef.GetPathName() + L".bin").OSDeleteFile();
    RemoveIfPresent(SAutoSavePaths(m_autoSaveFileRef.GetPathName()).pendingCompanion);
    return documentDeleted && companionDeleted;
}
