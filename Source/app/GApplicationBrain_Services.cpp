// The controller's services to the rest of the program: keep-awake requests, sleep and wake, the
// autosave timer and files, the memory reserve, the log-file command and the undo stacks' upkeep;
// and its platform hooks.

#include "app/GApplicationBrain.h"

#include "app/GDocument.h"
#include "app/GPreferences.h"
#include "collect/GKDXBrain.h"
#include "core/GMessenger.h"
#include "core/GObjectTypes.h"
#include "core/GTextUtils.h"
#include "core/GUtils.h"
#include "core/OSServices.h"
#include "page/GPage.h"

#include <algorithm>
#include <cstdlib>
#include <new>

namespace {

constexpr char kSourceFile[] = "GApplicationBrain.cpp";
constexpr int kAutoSaveBusyWaitMS = 2000;

bool IsPreventSleepOverridden() {
    return GetStringNumberByKey(L"IDSX_QA_TEST_OVERRIDE_PREVENT_SLEEP", 0) != 0;
}

// The undo and redo items' texts: the key's text with its placeholder replaced by the newest step.
std::wstring MenuText(const wchar_t* key, const std::deque<SUndoRecord>& stack) {
    const std::wstring name = stack.empty() ? GetStringByKey(L"IDSX_BLANK") : stack.back().name;
    return ReplaceAllInString(GetStringByKey(key), GetStringByKey(L"IDSX_UNDO_REDO_SUB"), name, L"", L"");
}

} // namespace

// ---- Keep-awake requests, sleep and wake.

void GApplicationBrain::PreventSleep() {
    if (IsPreventSleepOverridden())
        return;
    if (m_keepAwakeCount == 0)
        OSPreventSleep();
    ++m_keepAwakeCount;
}

void GApplicationBrain::AllowSleep() {
    if (IsPreventSleepOverridden())
        return;
    if (m_keepAwakeCount > 0)
        --m_keepAwakeCount;
    if (m_keepAwakeCount == 0)
        OSAllowSleep();
}

void GApplicationBrain::HandleSleepDemand() {
    m_bAsleep = true;
    if (m_kdxBrain != nullptr)
        m_kdxBrain->HandleSleepDemand();
    if (IsTraceStreamOpen())
        GLOG(L"Sleep");
}

void GApplicationBrain::HandleWakeup() {
    if (IsTraceStreamOpen())
        GLOG(L"Wakeup");
    if (m_kdxBrain != nullptr)
        m_kdxBrain->HandleWakeup();
    m_bAsleep = false;
}

// ---- Autosave timer and files.

void GApplicationBrain::StartAutoSaveTimer() {
    if (m_preferences != nullptr && m_preferences->m_bAutoSaveEnabled)
        OSStartTimer(&m_autoSaveTimer);
    m_lastAutoSaveTime = 0;
}

void GApplicationBrain::StopAutoSaveTimerAndSave() {
    m_autoSaveTimer.Stop();
    m_lastAutoSaveTime = 0;
    if (m_document != nullptr && m_document->IsModified())
        PostAsyncMessageNoData(GetID(), kMsgAppAutoSaveNow, "GApplicationBrain.cpp",
                               "StopAutoSaveTimerAndSave", __LINE__);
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
    GFileRef companion(m_autoSaveFileRef.GetPathName() + L".bin");
    const bool companionDeleted = companion.OSDeleteFile();
    return documentDeleted && companionDeleted;
}

// ---- Memory reserve.

void GApplicationBrain::AllocateMemoryReserve() {
    m_memoryReserve.reset();
    m_memoryReserve.reset(new (std::nothrow) char[kMemoryReserveBytes]);
}

void GApplicationBrain::FreeMemoryReserve() {
    m_memoryReserve.reset();
}

// ---- The log file.

void GApplicationBrain::ToggleLogFile() {
    if (IsTraceStreamOpen()) {
        CloseLogFile();
        MessageBox(GetStringByKey(L"IDSX_CLOSING_LOGFILE"));
        return;
    }
    const std::wstring path = OpenLogFile();
    if (path.empty())
        return;
    MessageBox(ReplaceAllInString(GetStringByKey(L"IDSX_OPENING_LOGFILE"),
                                  GetStringByKey(L"IDSX_OPENING_LOGFILE_SUB"), path, L"", L""));
}

// ---- Undo and redo stacks.

void GApplicationBrain::RecordComboUndo(const std::wstring& name, bool dataIncluded, bool /*endLocalEdits*/) {
    SUndoRecord record;
    record.name = name;
    record.dataIncluded = dataIncluded;
    m_undo.push_back(std::move(record));
    m_redo.clear();
}

std::wstring GApplicationBrain::GetUndoMenuText() const {
    return MenuText(L"IDSX_UNDO", m_undo);
}

std::wstring GApplicationBrain::GetRedoMenuText() const {
    return MenuText(L"IDSX_REDO", m_redo);
}

void GApplicationBrain::ClearUndoAndRedo() {
    m_undo.clear();
    m_redo.clear();
}

void GApplicationBrain::TrimUndoToLevels() {
    const size_t levels = m_preferences != nullptr
                              ? static_cast<size_t>(std::max<int32_t>(m_preferences->m_nUndoLevels, 0))
                              : 0;
    while (m_undo.size() > levels)
        m_undo.pop_front();
}

void GApplicationBrain::MarkUndoStatesModified() {
    for (SUndoRecord& record : m_undo)
        record.modified = true;
    for (SUndoRecord& record : m_redo)
        record.modified = true;
}

// ---- Platform hooks. The computer's sleep is not held off on Linux.

void OSPreventSleep() {}

void OSAllowSleep() {}

void OSLiveReadoutsUpdated() {}

void OS_XInvalidateFrame(GPage* page) {
    if (page != nullptr)
        page->OS_XInvalidateFrame();
}

void OSSetCurrentDirectory(const GFileRef& /*folder*/) {
    Trace(L"*** Implement Me!", kSourceFile, "OSSetCurrentDirectory", __LINE__);
}
