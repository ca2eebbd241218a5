// Undo and redo: recording a step as a snapshot of the document, and swapping snapshots between the
// two stacks.
#include "app/GApplicationBrain.h"

#include "app/GDocument.h"
#include "app/GPreferences.h"
#include "core/GLongWork.h"
#include "core/GMessageIDs.h"
#include "core/GMessenger.h"
#include "core/GObjectRegistry.h"
#include "core/GObjectTypes.h"
#include "core/GTextUtils.h"
#include "core/GUtils.h"
#include "data/GDataSet.h"
#include "page/GPage.h"
#include "page/GUtilityWindow.h"

#include <algorithm>
#include <limits>
#include <locale>
#include <sstream>
#include <utility>

namespace {

constexpr char kSourceFile[] = "GApplicationBrain.cpp";

enum : int32_t {
    kMsgUndoRecorded = 568,
    kMsgRebuildDataSetMenu = 563,
};

constexpr uint32_t kDataBrowserID = 8;
constexpr uint32_t kReplayWindowID = 9;

// The replay window keeps its place while a snapshot replaces the document.
class StKeepReplayWindowPlace {
public:
    StKeepReplayWindowPlace() : fWindow(dynamic_cast<GUtilityWindow*>(GetObjectByID(kReplayWindowID))) {
        if (fWindow != nullptr)
            fPlace = fWindow->GetWindowPosition();
    }
    ~StKeepReplayWindowPlace() {
        // The window may have gone with the restore.
        if (fWindow != nullptr && GetObjectByID(kReplayWindowID) == fWindow)
            fWindow->SetWindowPosition(fPlace);
    }
    StKeepReplayWindowPlace(const StKeepReplayWindowPlace&) = delete;
    StKeepReplayWindowPlace& operator=(const StKeepReplayWindowPlace&) = delete;

private:
    GUtilityWindow* fWindow;
    GIntRect fPlace;
};

// The undo and redo items' texts: the key's text with its placeholder replaced by the newest step.
std::wstring MenuText(const wchar_t* key, const std::deque<SUndoRecord>& stack) {
    const std::wstring name = stack.empty() ? GetStringByKey(L"IDSX_BLANK") : stack.back().name;
    return ReplaceAllInString(GetStringByKey(key), GetStringByKey(L"IDSX_UNDO_REDO_SUB"), name, L"", L"");
}

// The listener lists of the object and of everything below it.
void CollectListeners(const GStdObject& object,
                      std::vector<std::pair<uint32_t, std::vector<uint32_t>>>& lists) {
    lists.emplace_back(object.GetID(), object.GetListenerIDs());
    for (const GStdObject* child : object.GetChildList())
        CollectListeners(*child, lists);
}

// The data objects listen again to what they listened to when the record was taken and is there
// again (the objects of the pages read back, whether or not they register as they are read), in that
// order, then to what they took on since.
void RestoreListeners(const std::vector<std::pair<uint32_t, std::vector<uint32_t>>>& lists) {
    for (const auto& [holderID, before] : lists) {
        GStdObject* holder = GetObjectByID(holderID);
        if (holder == nullptr)
            continue;
        std::vector<uint32_t> listeners;
        for (uint32_t id : before)
            if (GetObjectByID(id) != nullptr)
                listeners.push_back(id);
        for (uint32_t id : holder->GetListenerIDs())
            if (std::find(listeners.begin(), listeners.end(), id) == listeners.end())
                listeners.push_back(id);
        if (listeners == holder->GetListenerIDs())
            continue;
        for (uint32_t id : std::vector<uint32_t>(holder->GetListenerIDs()))
            holder->RemoveListener(id);
        for (uint32_t id : listeners)
            holder->AddListener(id);
    }
}

// A record of the document as it stands now. With cellsTaken the columns give their cells to the
// record (no copy), for a record taken just before another replaces the document.
SUndoRecord Snapshot(GDocument& document, const std::wstring& name, bool dataIncluded, bool endLocalEdits,
                     bool cellsTaken = false) {
    SUndoRecord record;
    record.name = name;
    record.dataIncluded = dataIncluded;
    record.pageIndex = document.GetCurrentPageIndex();
    record.modified = document.IsModified();
    if (const GPage* page = document.GetCurrentPage())
        record.pageBounds = page->GetPageBounds();
    std::wostringstream out;
    // A snapshot is read back by this program only: every number it writes through the stream's own
    // format goes in the "C" locale with the digits that give the same double back.
    out.imbue(std::locale::classic());
    out.precision(std::numeric_limits<double>::max_digits10);
    document.CreateUndo(out, record.cellCopies, dataIncluded, endLocalEdits, cellsTaken);
    record.snapshot = out.str();
    if (const GStdObject* server = GetObjectByID(kTypeSourceServer))
        record.sourceOrder = server->GetChildIDVector();
    if (!dataIncluded)
        if (const GStdObject* world = GetObjectByID(kTypeDataWorld))
            CollectListeners(*world, record.dataListeners);
    return record;
}

} // namespace

void GApplicationBrain::RecordComboUndo(const std::wstring& name, bool dataIncluded, bool endLocalEdits) {
    if (!Assert(m_document != nullptr, kSourceFile, "RecordComboUndo", __LINE__, L"No document"))
        return;
    if (IsTraceStreamOpen())
        GLOG(name);
    // Objects rebuilt from a snapshot record nothing.
    if (m_document->IsRestoringUndo())
        return;
    fLastStepJustRecorded = false;
    fTrimmedBeforeLastStep.clear();
    if (GetUndoLevels() != 0) {
        m_undo.push_back(Snapshot(*m_document, name, dataIncluded, endLocalEdits));
        while (m_undo.size() > GetUndoLevels()) {
            fTrimmedBeforeLastStep.push_back(std::move(m_undo.front()));
            m_undo.pop_front();
        }
        fLastStepJustRecorded = !m_undo.empty();
        ++fStepsRecorded;
    }
    fRedoBeforeLastStep = std::move(m_redo);
    m_redo.clear();
    m_document->SetModified(true);
    SendAppMessage(kMsgUndoRecorded, nullptr);
}

void GApplicationBrain::DoAppUndo() {
    if (!Assert(m_document != nullptr, kSourceFile, "DoAppUndo", __LINE__, L"No document") || m_undo.empty())
        return;
    ForgetLastStep();
    StKeepReplayWindowPlace keepPlace;
    // The record leaves the stack whole: its cells move into the columns instead of being copied.
    SUndoRecord record = std::move(m_undo.back());
    m_undo.pop_back();
    // The columns are rebuilt from the record at once: the redo step takes their cells as they are.
    m_redo.push_back(Snapshot(*m_document, record.name, record.dataIncluded, false, record.dataIncluded));
    RestoreRecord(std::move(record));
    PostRefreshAfterUndo();
}

void GApplicationBrain::DoAppRedo() {
    if (!Assert(m_document != nullptr, kSourceFile, "DoAppRedo", __LINE__, L"No document") || m_redo.empty())
        return;
    ForgetLastStep();
    StKeepReplayWindowPlace keepPlace;
    SUndoRecord record = std::move(m_redo.back());
    m_redo.pop_back();
    m_undo.push_back(Snapshot(*m_document, record.name, record.dataIncluded, false, record.dataIncluded));
    TrimUndoToLevels();
    RestoreRecord(std::move(record));
    PostRefreshAfterUndo();
}

void GApplicationBrain::RestoreRecord(SUndoRecord record) {
    // The document is put back whole: a computation it makes on the way has no Cancel.
    const GLongWork::StWhole whole;
    std::wistringstream in(record.snapshot);
    m_document->RestoreUndo(&in, std::move(record.cellCopies), record.dataIncluded, true, record.sourceOrder);
    RestoreListeners(record.dataListeners);
    m_document->SetModified(record.modified);
    // The pages are the record's: the page it was taken on is the one to leave when it is shown, not
    // the page at the index the step left current (another page of the record, or none).
    m_document->SetCurrentPageIndex(record.pageIndex, false);
    m_document->SetCurrentPageIndex(record.pageIndex, true);
    m_document->FitObjectsIntoPossibleResizedWindow(record.pageBounds);
    if (GPage* page = m_document->GetCurrentPage())
        page->InvalidateAll();
}

void GApplicationBrain::PostRefreshAfterUndo() {
    PostAsyncMessageNoData(GetID(), kMsgRedraw, kSourceFile, "DoAppUndo", __LINE__);
    PostAsyncMessageNoData(GetID(), kMsgAppToMainWindow, kSourceFile, "DoAppUndo", __LINE__);
    PostAsyncMessageNoData(kDataBrowserID, kMsgAppRebuildDataBrowser, kSourceFile, "DoAppUndo", __LINE__);
    PostAsyncMessageNoData(kReplayWindowID, kMsgRebuildDataSetMenu, kSourceFile, "DoAppUndo", __LINE__);
    PostAsyncMessageNoData(GetID(), kMsgRefreshDisplay, kSourceFile, "DoAppUndo", __LINE__);
}

void GApplicationBrain::DiscardLastUndo() {
    if (!m_undo.empty())
        m_undo.pop_back();
    ForgetLastStep();
}

bool GApplicationBrain::DiscardLastUndoIfUnchanged() {
    if (m_document == nullptr || !fLastStepJustRecorded || m_undo.empty())
        return false;
    const SUndoRecord& last = m_undo.back();
    const SUndoRecord now = Snapshot(*m_document, last.name, last.dataIncluded, false);
    bool same = now.snapshot == last.snapshot && now.cellCopies.size() == last.cellCopies.size();
    for (size_t i = 0; same && i < now.cellCopies.size(); ++i)
        same = now.cellCopies[i].SameCells(last.cellCopies[i]);
    if (!same)
        return false;
    const bool modified = last.modified;
    m_undo.pop_back();
    m_redo = std::move(fRedoBeforeLastStep);
    ForgetLastStep();
    m_document->SetModified(modified);
    SendAppMessage(kMsgUndoRecorded, nullptr);
    return true;
}

void GApplicationBrain::RevertStepsOfCancelledCommand(uint64_t steps) {
    if (m_document == nullptr || fStepsRecorded == steps || !fLastStepJustRecorded || m_undo.empty())
        return;
    StKeepReplayWindowPlace keepPlace;
    SUndoRecord record = std::move(m_undo.back());
    m_undo.pop_back();
    RestoreRecord(std::move(record));
    for (auto oldest = fTrimmedBeforeLastStep.rbegin(); oldest != fTrimmedBeforeLastStep.rend(); ++oldest)
        m_undo.push_front(std::move(*oldest));
    m_redo = std::move(fRedoBeforeLastStep);
    ForgetLastStep();
    PostRefreshAfterUndo();
    SendAppMessage(kMsgUndoRecorded, nullptr);
}

void GApplicationBrain::ForgetLastStep() {
    fLastStepJustRecorded = false;
    fRedoBeforeLastStep.clear();
    fTrimmedBeforeLastStep.clear();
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
    ForgetLastStep();
}

void GApplicationBrain::TakeUndoAndRedo(std::deque<SUndoRecord>& undo, std::deque<SUndoRecord>& redo) {
    undo = std::move(m_undo);
    redo = std::move(m_redo);
    ClearUndoAndRedo();
}

void GApplicationBrain::GiveBackUndoAndRedo(std::deque<SUndoRecord> undo, std::deque<SUndoRecord> redo) {
    ForgetLastStep();
    m_undo = std::move(undo);
    m_redo = std::move(redo);
}

void GApplicationBrain::ClearRedo() {
    m_redo.clear();
    ForgetLastStep();
}

size_t GApplicationBrain::GetUndoLevels() const {
    // A stored value above 16, taken as unsigned, counts as 16.
    if (m_preferences == nullptr)
        return 0;
    return std::min<size_t>(static_cast<uint32_t>(m_preferences->m_nUndoLevels),
                            static_cast<size_t>(kMaxUndoLevels));
}

void GApplicationBrain::TrimUndoToLevels() {
    const size_t levels = GetUndoLevels();
    while (m_undo.size() > levels)
        m_undo.pop_front();
}

void GApplicationBrain::MarkUndoStatesModified() {
    for (SUndoRecord& record : m_undo)
        record.modified = true;
    for (SUndoRecord& record : m_redo)
        record.modified = true;
}
