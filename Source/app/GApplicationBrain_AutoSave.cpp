// Autosave of a document with unsaved changes, and recovery at the next start.
//
// Each running copy writes its own pair into the user's autosave folder, named for the copy and held
// by its lock while the copy lives (GAutoSavePair). A start offers only the pairs whose writer is
// gone, each with the name, file and stationery flag its document had. A pair whose document was
// opened stays, held by the copy that opened it, until that copy has kept the work another way.
//
// Nothing here waits on the GUI thread: what must wait for a dialog or a stream asks again on a
// timer.
#include "app/GApplicationBrain.h"

#include "app/GAutoSavePair.h"
#include "app/GAutoSaveWriter.h"
#include "app/GDocument.h"
#include "app/GPreferences.h"
#include "core/GAppContext.h"
#include "core/GAssertReport.h"
#include "core/GMessageIDs.h"
#include "core/GMessenger.h"
#include "core/GObjectTypes.h"
#include "core/GTextUtils.h"
#include "core/GUtils.h"
#include "core/GWriteError.h"
#include "core/OSServices.h"
#include "data/GDataWorld.h"

#include <cstdio>
#include <cstdlib>

namespace {

constexpr char kSourceFile[] = "GApplicationBrain.cpp";
constexpr double kDefaultIntervalMinutes = 5;
// Up to this many cells (the autosave's progress setting) the autosave is written at once.
constexpr double kAtOnceCells = 50000;
// To the application: cells came back after the objects were read (calculated columns, graphs,
// meters and analysis boxes compute again).
constexpr int32_t kMsgAppCellsRestored = 150;

// The autosave document's file name text, without any folder part.
std::string AutoSaveFileName() {
    std::string name = WideToUTF8String(GetStringByKey(L"IDSX_QP_AUTOSAVE_FILE_NAME"));
    const size_t slash = name.rfind('/');
    if (slash != std::string::npos)
        name.erase(0, slash + 1);
    return name.empty() ? std::string("AutoSaveRecovery.ckdx") : name;
}

} // namespace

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
    // The collection's end is not the session's: its unsaved work is kept on.
    if (fAutoSaveOutsideCollections)
        StartAutoSaveTimer();
}

void GApplicationBrain::StartAutoSaveOutsideCollections() {
    fAutoSaveOutsideCollections = true;
    StartAutoSaveTimer();
}

GFileRef& GApplicationBrain::GetAutoSaveFileRef() {
    m_autoSaveFileRef.Reset();
    // A folder that cannot be used safely (traced) leaves the reference empty: no autosave is written.
    const std::string folder = GAutoSavePair::Folder();
    if (!folder.empty())
        m_autoSaveFileRef.SetPath(
            UTF8ToWideString(folder +
                             GAutoSavePair::DocumentName(AutoSaveFileName(), GAutoSavePair::OwnWriterName())),
            0);
    m_autoSaveFileRef.SetStationery(true);
    m_autoSaveFileRef.SetIsFolder(false);
    return m_autoSaveFileRef;
}

void GApplicationBrain::CheckForTimeToAutoSave() {
    // An autosave written on a worker since the last tick: its outcome is taken; one still being
    // written lets no other start.
    if (IsAutoSaveWriting()) {
        if (!fAutoSaveWriter->IsDone())
            return;
        FinishAutoSaveWriting();
    }
    if (m_lastAutoSaveTime == 1) {
        // Reading the document again (an undo, an open) empties the queue: an autosave queued
        // before is queued anew rather than waited for to the end.
        if (!IsMessageIdQueued(kMsgAppAutoSaveNow))
            PostAsyncMessageNoData(GetID(), kMsgAppAutoSaveNow, kSourceFile, "CheckForTimeToAutoSave",
                                   __LINE__);
        return;
    }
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

bool GApplicationBrain::WriteDocumentToAutoSave(const std::wstring& failedCheck, bool onScreen) {
    const GFileRef savedFile = m_document->GetFileRef();
    const std::wstring savedName = m_document->GetDisplayName();
    const bool savedStationery = m_document->IsStationery();
    SAutoSaveRecord record;
    record.version = GetAppVersionText();
    record.filePath = savedFile.GetPathName();
    record.displayName = savedName;
    record.stationery = savedStationery;
    record.failedCheck = failedCheck;

    // The document is written as the pair's own for the time of the writing.
    const GFileRef& autoSaveFile = GetAutoSaveFileRef();
    m_document->SetDisplayName(autoSaveFile.GetPathName());
    if (onScreen)
        OSDocumentNameChanged(m_document, m_document->GetDisplayName());
    m_document->GetFileRef() = autoSaveFile;
    // On screen, the companion and the commit of a large data world go to a worker.
    const bool written = WriteAutoSavePair(record, onScreen);
    m_document->GetFileRef() = savedFile;
    m_document->SetDisplayName(savedName);
    if (onScreen)
        OSDocumentNameChanged(m_document, savedName);
    m_document->SetStationery(savedStationery);
    // The user's own file is still unsaved.
    m_document->SetModified(true);
    return written;
}

void GApplicationBrain::DoAutoSaveToFile() {
    if (!Assert(m_document != nullptr, kSourceFile, "DoAutoSaveToFile", __LINE__, L"No document"))
        return;
    // One writing at a time: one still running ends first.
    FinishAutoSaveWriting();
    fAutoSaveError = 0;
    const bool written = WriteDocumentToAutoSave(std::wstring(), true);
    // The interval counts from the autosave's start: the document it holds is of this moment.
    m_lastAutoSaveTime = OSGetCurrentTime();
    if (!IsAutoSaveWriting())
        TakeAutoSaveOutcome(written, true);
}

void GApplicationBrain::TakeAutoSaveOutcome(bool written, bool tell) {
    if (written) {
        // This copy's own pair holds the recovered work now; but while the document named at the
        // start opens over it (its question up), the recovered pair stays for the work given up.
        if (!fKeepRecoveredWorkGivenUp)
            ReleaseRecoveredAutoSave();
        fAutoSaveFailureTold = false;
    } else if (fAutoSaveError != 0 && !fAutoSaveFailureTold && tell) {
        // Once, not at every autosave while the disk stays full: the work on screen is not lost.
        fAutoSaveFailureTold = true;
        ErrorBox(WithWriteCause(GetStringByKey(L"IDSX_AUTOSAVE_WRITE_FAILED"), fAutoSaveError));
    }
}

bool GApplicationBrain::IsAutoSaveWriting() const {
    return fAutoSaveWriter != nullptr && fAutoSaveWriter->IsStarted();
}

bool GApplicationBrain::FinishAutoSaveWriting() {
    if (!IsAutoSaveWriting())
        return true;
    int error = 0;
    const bool written = fAutoSaveWriter->Finish(&error);
    if (!written)
        fAutoSaveError = error;
    TakeAutoSaveOutcome(written, true);
    return written;
}

void GApplicationBrain::KeepWorkOnFailedCheck(const std::wstring& failedCheck) {
    // A document without unsaved changes is its own file: there is nothing to keep. The program is
    // ending: nothing on screen changes.
    if (m_document == nullptr || !m_document->IsModified())
        return;
    // An autosave being written ends first: this one replaces it.
    if (IsAutoSaveWriting())
        fAutoSaveWriter->Finish();
    const bool kept = WriteDocumentToAutoSave(failedCheck, false);
    Trace(kept ? L"The unsaved work was kept in the autosave before the end"
               : L"The unsaved work could not be kept before the end",
          kSourceFile, "KeepWorkOnFailedCheck", __LINE__);
}

GAutoSavePair* GApplicationBrain::OwnAutoSavePair() {
    const std::string path = WideToUTF8String(m_autoSaveFileRef.GetPathName());
    if (path.empty())
        return nullptr;
    if (fOwnAutoSave != nullptr && fOwnAutoSave->DocumentPath() != path)
        ReleaseOwnAutoSave();
    if (fOwnAutoSave == nullptr)
        fOwnAutoSave = std::make_unique<GAutoSavePair>(path);
    return fOwnAutoSave.get();
}

bool GApplicationBrain::WriteAutoSavePair(const SAutoSaveRecord& record, bool inBackground) {
    GAutoSavePair* pair = OwnAutoSavePair();
    if (pair == nullptr)
        return false;
    // The lock is this copy's from its first autosave to its end.
    if (pair->Lock() != GAutoSavePair::ELock::kTaken) {
        Trace(L"The autosave's lock cannot be taken: nothing is autosaved", kSourceFile, "WriteAutoSavePair",
              __LINE__);
        return false;
    }
    // The document, without its cells, first: it is small, and only this thread may write it.
    const std::string staged = pair->StagedDocumentPath();
    GFileRef stagedFile(UTF8ToWideString(staged));
    if (!m_document->DoSaveCurrentFile(kSavePurposeAutosave, false, &stagedFile, L"", false, false)) {
        fAutoSaveError = m_document->GetLastSaveError();
        std::remove(staged.c_str());
        return false;
    }
    GDataWorld::BinaryColumns columns;
    size_t cells = 0;
    if (m_dataWorld != nullptr) {
        columns = m_dataWorld->CopyColumnsForBinaryData();
        for (const auto& column : columns)
            cells += column.second.size();
    }
    if (fAutoSaveWriter == nullptr)
        fAutoSaveWriter = std::make_unique<GAutoSaveWriter>();
    const double atOnce = GetStringNumberByKey(L"IDSX_NUM_POINTS_TO_DISPLAY_AUTOSAVE_MONITOR", kAtOnceCells);
    if (inBackground && static_cast<double>(cells) > atOnce) {
        // Its end is told by a tick of its own, which takes the outcome.
        const uint32_t id = GetID();
        fAutoSaveWriter->Start(pair, record, staged, std::move(columns), [id] {
            PostAsyncMessageNoData(id, kMsgAppAutoSaveTick, kSourceFile, "WriteAutoSavePair", __LINE__);
        });
        return true;
    }
    int error = 0;
    const bool written = GAutoSaveWriter::WriteNow(*pair, record, staged, columns, &error);
    if (!written)
        fAutoSaveError = error;
    return written;
}

void GApplicationBrain::ReleaseOwnAutoSave() {
    // The worker writes into the pair: it ends first, silently (the program is ending or the user
    // has decided about the document).
    if (IsAutoSaveWriting())
        fAutoSaveWriter->Finish();
    if (fOwnAutoSave == nullptr)
        return;
    if (fOwnAutoSave->IsLocked() && fOwnAutoSave->DeleteFiles())
        fOwnAutoSave->RemoveLock();
    fOwnAutoSave.reset();
}

void GApplicationBrain::ReleaseRecoveredAutoSave() {
    if (fRecoveredAutoSave == nullptr)
        return;
    if (fRecoveredAutoSave->DeleteFiles())
        fRecoveredAutoSave->RemoveLock();
    fRecoveredAutoSave.reset();
}

void GApplicationBrain::DocumentSaved() {
    // Saved, the recovered work needs its pair no longer.
    fKeepRecoveredWorkGivenUp = false;
    ReleaseRecoveredAutoSave();
}

void GApplicationBrain::HandleAutoSaveFileOnInit() {
    fRecoveryRetryTimer.Stop();
    // A document waiting to open (the one named at the start) is held until the offer is made: a
    // recovered document's opening would drop it from the queue.
    fRecoveryOfferOutstanding = true;
    DeliverPendingMessagesByMatchingID(kMsgDocOpen);
    const std::string own = WideToUTF8String(GetAutoSaveFileRef().GetPathName());
    const std::string folder = GAutoSavePair::Folder();
    if (own.empty() || folder.empty()) {
        RecoveryOfferMade();
        return;
    }
    for (const std::string& path : GAutoSavePair::OtherPairs(folder, AutoSaveFileName(), own)) {
        auto pair = std::make_unique<GAutoSavePair>(path);
        // A live copy's pair (this copy's recovered one among them), or one whose lock file is no
        // plain file of the user's (traced), is left as it is.
        if (pair->Lock() != GAutoSavePair::ELock::kTaken)
            continue;
        pair->FinishInterrupted();
        long long size = 0;
        if (!pair->HasDocument(&size)) {
            // A lock left without anything to recover.
            if (!pair->HasAnyFile())
                pair->RemoveLock();
            continue;
        }
        if (size == 0) {
            // An empty document holds nothing to recover.
            if (pair->DeleteFiles())
                pair->RemoveLock();
        } else if (!OfferAutoSave(pair)) {
            // Asked again once the dialog that runs has closed.
            OSStartTimer(&fRecoveryRetryTimer);
            return;
        }
    }
    RecoveryOfferMade();
}

void GApplicationBrain::RecoveryOfferMade() {
    fRecoveryOfferOutstanding = false;
    // The recovered work of the very document asked for stands for it: opening its file again would
    // only put the work recovered at stake.
    if (fOpenAfterRecoveryOffer != nullptr && GetDocument() != nullptr &&
        !fOpenAfterRecoveryOffer->GetPathName().empty() &&
        GetDocument()->GetFileRef().GetPathName() == fOpenAfterRecoveryOffer->GetPathName() &&
        GetDocument()->IsModified())
        fOpenAfterRecoveryOffer.reset();
    if (fOpenAfterRecoveryOffer != nullptr) {
        fKeepRecoveredWorkGivenUp = fRecoveredAutoSave != nullptr;
        PostAsyncMessage(SAsyncMessage(kTypeAppBrain, kMsgDocOpen, fOpenAfterRecoveryOffer.release(), true),
                         kSourceFile, "RecoveryOfferMade", __LINE__);
    }
}

bool GApplicationBrain::OfferAutoSave(std::unique_ptr<GAutoSavePair>& offered) {
    GAutoSavePair& pair = *offered;
    const std::wstring shownPath = UTF8ToWideString(pair.DocumentPath());
    SAutoSaveRecord record;
    if (!pair.ReadRecord(&record)) {
        Trace(L"An autosave without a whole record is not offered and is kept: " + shownPath, kSourceFile,
              "HandleAutoSaveFileOnInit", __LINE__);
        return true;
    }
    if (record.version != GetAppVersionText()) {
        Trace(L"An autosave of another version (" + record.version + L") is kept for it: " + shownPath,
              kSourceFile, "HandleAutoSaveFileOnInit", __LINE__);
        return true;
    }
    if (OSIsInADialog())
        return false;
    Trace(L"Auto-Recovery File found during init. Ask user to open it...", kSourceFile,
          "HandleAutoSaveFileOnInit", __LINE__);
    std::wstring text = GetStringByKey(L"IDSX_RECOVERED_DATA_MSG");
    if (!record.failedCheck.empty())
        text += L"\n\n" + GetStringByKey(L"IDSX_RECOVERED_DATA_FAILED_CHECK") + L"\n" + record.failedCheck;
    const int answer =
        CustomMessageBox(GetStringByKey(L"IDSX_RECOVERED_DATA_TITLE"), text,
                         {GetStringByKey(L"IDSX_AUTOSAVE_OPEN"), GetStringByKey(L"IDSX_AUTOSAVE_DELETE")});
    if (answer == 0 && m_document != nullptr) {
        if (!RecoverAutoSave(pair, record)) {
            // The open was refused, cancelled or found the document damaged (the user has been
            // told): the pair stays for another try.
            Trace(L"The autosave was not recovered and is kept: " + shownPath, kSourceFile,
                  "HandleAutoSaveFileOnInit", __LINE__);
            return true;
        }
        // The recovered work is in this copy's memory only: its pair stays until it is kept another
        // way. The open has let any earlier recovered pair go (its document was given up or saved).
        ReleaseRecoveredAutoSave();
        fRecoveredAutoSave = std::move(offered);
        return true;
    }
    if (answer != 1) {
        // The question closed without an answer (Escape, the window's close box): the work found is
        // neither opened nor thrown away, and the next start offers it again.
        Trace(L"The recovery question was closed unanswered; the autosave is kept: " + shownPath, kSourceFile,
              "HandleAutoSaveFileOnInit", __LINE__);
        return true;
    }
    if (pair.DeleteFiles())
        pair.RemoveLock();
    return true;
}

bool GApplicationBrain::RecoverAutoSave(const GAutoSavePair& pair, const SAutoSaveRecord& record) {
    std::wstring displayName;
    GFileRef opened(UTF8ToWideString(pair.DocumentPath()));
    opened.SetStationery(true);
    opened.SetIsFolder(false);
    m_document->OpenFile(&opened, false, displayName, false);
    // Only a document read whole becomes the document's file.
    if (m_document->GetFileRef().GetPathName() != opened.GetPathName())
        return false;
    if (std::FILE* companion = OSOpenCFile(UTF8ToWideString(pair.CompanionPath()), false)) {
        if (m_dataWorld != nullptr)
            m_dataWorld->ReadColumnsFromBinaryData(companion);
        std::fclose(companion);
        // The cells came after the document: what shows them computes again.
        SendAppMessage(kMsgAppCellsRestored, nullptr);
    }
    // The document as it was: its own file and name. An untitled one stays stationery, so that
    // saving it asks for a name.
    GFileRef file;
    if (!record.filePath.empty()) {
        file.SetPath(record.filePath, 0);
        file.SetIsFolder(false);
        m_document->SetStationery(record.stationery);
        if (AppPrefsExist() && m_preferences != nullptr)
            m_preferences->AddRecentFile(file);
    }
    m_document->GetFileRef() = file;
    // An untitled document had no name: it shows as untitled again, not as the autosave's file.
    m_document->SetDisplayName(record.displayName);
    OSDocumentNameChanged(m_document, m_document->GetDisplayName());
    // The recovered work exists nowhere but in the pair: it is unsaved, so that closing asks to save
    // it.
    m_document->SetModified(true);
    m_document->OSUpdateUserFileNameDisplay();
    return true;
}

void GApplicationBrain::FinishInterruptedAutoSave() {
    FinishAutoSaveWriting();
    if (GAutoSavePair* pair = OwnAutoSavePair())
        if (pair->Lock() == GAutoSavePair::ELock::kTaken)
            pair->FinishInterrupted();
}

bool GApplicationBrain::DeleteAutoSaveFile() {
    // An autosave still being written ends before its files go.
    if (IsAutoSaveWriting())
        fAutoSaveWriter->Finish();
    // The user has decided about the document: a recovered one's pair goes too, but for work given
    // up as the document named at the start opened over it: its pair is let go as it is, to be
    // offered again at the next start.
    if (fKeepRecoveredWorkGivenUp && fRecoveredAutoSave != nullptr) {
        Trace(L"The recovered work given up as the document named at the start opened is kept: " +
                  UTF8ToWideString(fRecoveredAutoSave->DocumentPath()),
              kSourceFile, "DeleteAutoSaveFile", __LINE__);
        fRecoveredAutoSave.reset();
    }
    fKeepRecoveredWorkGivenUp = false;
    ReleaseRecoveredAutoSave();
    fDeleteRetryTimer.Stop();
    if (m_autoSaveFileRef.GetPathName().empty() || !m_autoSaveFileRef.OSExists())
        return true;
    // The autosave document is a file: a folder at its place is never deleted from here.
    if (m_autoSaveFileRef.OSIsFolder()) {
        Trace(L"The autosave path names a folder: " + m_autoSaveFileRef.GetPathName(), kSourceFile,
              "DeleteAutoSaveFile", __LINE__);
        return true;
    }
    if (m_autoSaveFileRef.IsStreamOpen()) {
        // Tried again once the stream has had time to close (371).
        OSStartTimer(&fDeleteRetryTimer);
        return false;
    }
    // Only this copy's own pair, under its lock, which stays until the copy ends. True only when the
    // document and its companion were both there and went.
    GAutoSavePair* pair = OwnAutoSavePair();
    if (pair == nullptr || pair->Lock() != GAutoSavePair::ELock::kTaken)
        return false;
    const bool companionThere = GFileRef(UTF8ToWideString(pair->CompanionPath())).OSExists();
    return pair->DeleteFiles() && companionThere;
}
