// The data table's cell editing and edit commands: the in-place editor over the active cell, moving
// the active cell with the keys, strike-through and restore, clear, delete and cut, and the
// operations that add, move and insert shown columns.
#include "page/table/GUITable.h"

#include "core/GLongWork.h"
#include "core/GLongWorkRows.h"
#include "core/GMessageIDs.h"
#include "core/GMessenger.h"
#include "core/GObjectTypes.h"
#include "core/GStdObject.h"
#include "core/GTextUtils_Convert.h"
#include "core/GTextUtils_Format.h"
#include "core/GTextUtils_Resources.h"
#include "core/OSServices.h"
#include "data/GCellStore.h"
#include "data/GColumn.h"
#include "data/GDataHost.h"
#include "data/GDataSet.h"
#include "data/GDataWorld.h"
#include "data/OSClipboard.h"
#include "page/GPage.h"
#include "page/GPageHost.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace {

// From this many rows on, a strike out or restore of the selection runs on a worker.
constexpr uint64_t kStrikeRowsOnWorker = 65536;

// How long typing must pause before the table tells what it kept otherwise.
constexpr int32_t kTypingPauseMS = 700;

const wchar_t* const kAreaCells = L"GXE_TableCells";

// The runs of one record in ascending order of rows, overlapping and touching runs merged.
std::vector<std::pair<uint32_t, uint32_t>> MergedRuns(std::vector<std::pair<uint32_t, uint32_t>> runs) {
    std::sort(runs.begin(), runs.end());
    std::vector<std::pair<uint32_t, uint32_t>> merged;
    for (const auto& run : runs) {
        if (!merged.empty() &&
            static_cast<uint64_t>(run.first) <= static_cast<uint64_t>(merged.back().second) + 1)
            merged.back().second = std::max(merged.back().second, run.second);
        else
            merged.push_back(run);
    }
    return merged;
}

} // namespace

// ---- The in-place editor.

bool GUITable::ActivateLocalEdit(const std::wstring& initialText) {
    if (!m_selection.m_AnyRows || m_selection.m_Columns.empty())
        return false;
    const SColumnSelection& head = m_selection.m_Columns.front();
    GColumn* column = ColumnOf(head.m_ColumnID);
    if (column == nullptr || column->m_bProtected || head.m_Starts.empty())
        return false;
    const uint32_t row = head.m_Starts[0];
    if (row > static_cast<uint32_t>(INT32_MAX))
        return false;
    const GRect cell = GetCellRect(static_cast<int32_t>(row), head.m_ColumnID);
    if (cell.IsEmpty())
        return false;
    // The cell's text at full precision; a number cell without a number (a row a column grew by to
    // take a value further down), which the table shows empty, opens empty rather than as "NaN". A
    // number opens without the digit groups the table shows, so that it reads back as typed.
    const bool numberCell = row < column->m_cells.size() && column->m_cells.Kind(row) == kCellNumber;
    const bool noNumber = numberCell && std::isnan(column->m_cells.Value(row));
    const std::wstring text = !initialText.empty() ? initialText
                              : noNumber           ? std::wstring()
                              : numberCell         ? WithoutDigitGroups(column->GetCellText(row, true))
                                                   : column->GetCellText(row, true);
    fEditText = text;
    m_editor.SetKeyHandler([this](int32_t code) { HandleLocalEditKey(code); });
    // What is typed is part of the document from the first key: the title shows it modified and
    // closing asks to save it, although it is stored only when the edit ends (or before a save).
    m_editor.SetChangeHandler([this] {
        if (GPageHost* host = GetPageHost(); host != nullptr && m_editor.OSGetText() != fEditText)
            host->SetDocumentModified();
    });
    // The paste runs once the editor's own signal is over: it ends the edit and removes the editor.
    m_editor.SetLineFeedHandler([this] {
        fPasteFromEditorPending = true;
        PostAsyncMessageNoData(GetID(), kMsgTablePasteUnrestricted, __FILE__, __func__, __LINE__);
    });
    // So is a text longer than the editor holds (a long paste), which the paste keeps whole.
    m_editor.SetLongTextHandler([this](std::string&& whole) {
        fPasteFromEditorPending = true;
        fEditorLongText = std::move(whole);
        fEditorLongTextPending = true;
        PostAsyncMessageNoData(GetID(), kMsgTablePasteUnrestricted, __FILE__, __func__, __LINE__);
    });
    // The editor stays over its cell while the table moves or lays out again, and hides while the
    // cell is out of sight.
    m_editor.SetOwner(this, [this] {
        const GRect now = GetCellRect(fEditedCell.m_row, fEditedCell.m_columnID);
        const GRect cells = GetArea(kAreaCells).rect;
        return now.IsEmpty() || !RectsIntersect(now, cells) ? GRect()
                                                            : LocalRectToPage(now.IntersectWith(cells));
    });
    m_editor.OSCreateEdit(LocalRectToPage(cell.IntersectWith(GetArea(kAreaCells).rect)), text);
    // An editor that holds less than the cell's text (the one-line entry keeps some 64 KB) shows its
    // start: the cell keeps its whole text unless the editor's is changed, and the user hears so.
    if (m_editor.IsOpen() && initialText.empty()) {
        fEditText = m_editor.OSGetText();
        if (fEditText.size() < text.size())
            NoteBox(
                ReplaceAllInString(ReplaceAllInString(GetStringByKey(L"IDSX_TABLE_CELL_LONGER_THAN_EDITOR"),
                                                      L"{COUNT}", std::to_wstring(text.size())),
                                   L"{SHOWN}", std::to_wstring(fEditText.size())));
    }
    if (initialText.empty())
        m_editor.OSSetSelection(0, -1);
    else
        m_editor.OSSetSelection(static_cast<int32_t>(text.size()), -1);
    fEditedCell.m_columnID = head.m_ColumnID;
    fEditedCell.m_row = static_cast<int32_t>(row);
    return true;
}

void GUITable::DeactivateLocalEdit(bool accept) {
    if (!m_editor.IsOpen())
        return;
    const std::wstring typed = m_editor.OSGetText();
    m_editor.OSDisposeEdit();
    if (accept && typed != L"\r\n")
        StoreTypedText(typed);
    m_selection.m_AnyRows = false;
    Redraw();
    // What was kept otherwise is told as the cell is left, whatever left it (a key that moves on, a
    // click elsewhere, a command), in a note that does not wait: the keys typed on reach the next
    // cell, and a command asked meanwhile runs.
    TellKeptValues();
}

void GUITable::StoreLocalEditText() {
    if (IsLocalEditActive() && m_editor.IsOpen())
        StoreTypedText(m_editor.OSGetText());
    TellKeptValues();
}

void GUITable::StoreTypedText(const std::wstring& typed) {
    std::wstring text;
    for (wchar_t c : typed) {
        if (c != L'\n' && c != L'\r')
            text.push_back(c);
    }
    GColumn* column = ColumnOf(fEditedCell.m_columnID);
    if (text == fEditText || column == nullptr || fEditedCell.m_row < 0)
        return;
    RecordCellsStep(L"IDSX_TABLEEDITCELL");
    const std::wstring told = column->SetCellFromTypedText(static_cast<uint32_t>(fEditedCell.m_row), text);
    column->Broadcast(kMsgColumnDataChanged, column);
    fEditText = text;
    // A number the column cannot keep as typed, or a text kept among numbers: the user hears what
    // was kept, once for the cell's last text when typing pauses.
    if (!fToldTexts.empty() && fLastToldCell == fEditedCell) {
        fToldTexts.pop_back();
        fLastToldCell = STableCellRef();
    }
    if (!told.empty()) {
        TellWhenTypingPauses(told);
        fLastToldCell = fEditedCell;
    }
}

void GUITable::RecordCellsStep(const wchar_t* undoKey) {
    GetDataHost().StopReplay();
    if (GPageHost* host = GetPageHost())
        host->RecordUndoStep(undoKey, true);
}

void GUITable::TellWhenTypingPauses(const std::wstring& told) {
    fToldTexts.push_back(told);
    fTypedSinceTick = true;
    if (fToldTimer.GetState() != GKRXTimer::kRunning) {
        fToldTimer.Init(kTypingPauseMS, this, kMsgTableTellKeptValues, nullptr);
        OSStartTimer(&fToldTimer);
    }
}

void GUITable::TellKeptValuesIfTypingPaused() {
    const std::wstring editorText = m_editor.IsOpen() ? m_editor.OSGetText() : std::wstring();
    const bool typing = fTypedSinceTick || editorText != fToldEditorText;
    fTypedSinceTick = false;
    fToldEditorText = editorText;
    if (typing && !fToldTexts.empty())
        return;
    TellKeptValues();
}

void GUITable::TellKeptValues() {
    fToldTimer.Stop();
    std::wstring told;
    for (const std::wstring& text : fToldTexts)
        told += (told.empty() ? L"" : L"\n\n") + text;
    fToldTexts.clear();
    fLastToldCell = STableCellRef();
    if (!told.empty())
        NoteBox(told);
}

void GUITable::HandleLocalEditKey(int32_t code) {
    if (code == 7) {
        GPageHost* host = GetPageHost();
        code = host != nullptr && host->MovesTableSelectionDown() ? 4 : 2;
    }
    DoKeyCommand(code);
}

bool GUITable::DoKeyCommand(int32_t code) {
    fTypedSinceTick = true;
    // Page Up and Page Down move the rows a page, Ctrl+Home and Ctrl+End to the first and the last
    // row; with an active cell it moves with them, keeping its place on the screen.
    const bool paging = code == kKeyPageUp || code == kKeyPageDown;
    const bool toEnd = code == kKeyControlHome || code == kKeyControlEnd;
    const int64_t page = std::max(GetVisibleRowCount(), 1);
    const int64_t lastRow = static_cast<int64_t>(GetMaxRowCount()) - 1;
    auto pagedStart = [&]() -> uint32_t {
        if (toEnd)
            return code == kKeyControlHome ? 0 : GetLastStartIndex();
        const int64_t start = static_cast<int64_t>(m_startIndex) + (code == kKeyPageUp ? -page : page);
        return static_cast<uint32_t>(std::clamp<int64_t>(start, 0, GetLastStartIndex()));
    };
    if (!m_selection.m_AnyRows || m_selection.m_Columns.empty() ||
        m_selection.m_Columns.front().m_Starts.empty()) {
        if (paging || toEnd) {
            SetStartIndex(pagedStart());
            Redraw();
            return true;
        }
        SelectCell(GetFirstVisibleColumnID(), 0);
        Redraw();
        return true;
    }
    const uint32_t current = m_selection.m_Columns.front().m_ColumnID;
    const int64_t anchor = static_cast<int32_t>(m_selection.m_Columns.front().m_Starts[0]);
    uint32_t target = current;
    int64_t step = 0;
    switch (code) {
    case 1:
    case 14:
        target = GetPreviousColumnID(current);
        if (target == current || current == GetFirstVisibleColumnID()) {
            target = GetLastVisibleColumnID();
            step = -1;
        }
        break;
    case 2:
    case 8:
        target = GetNextColumnID(current);
        if (target == 0 || current == GetLastVisibleColumnID()) {
            target = GetFirstVisibleColumnID();
            step = 1;
        }
        break;
    case 3:
        step = -1;
        break;
    case 4:
        step = 1;
        break;
    case 11:
        target = GetFirstVisibleColumnID();
        break;
    case 12:
        target = GetLastVisibleColumnID();
        break;
    case kKeyPageUp:
    case kKeyPageDown:
        step = code == kKeyPageUp ? -page : page;
        break;
    case kKeyControlHome:
    case kKeyControlEnd:
        step = (code == kKeyControlHome ? 0 : std::max<int64_t>(lastRow, 0)) - std::max<int64_t>(anchor, 0);
        break;
    case 6:
        if (!IsLocalEditActive()) {
            ClearSelection();
            Redraw();
            return true;
        }
        EndLocalEdit(false);
        if (anchor >= 0)
            SelectCell(current, static_cast<int32_t>(anchor));
        Redraw();
        return false;
    default:
        return false;
    }
    int64_t row = std::max<int64_t>(anchor, 0) + step;
    if (paging && step > 0) // a page down stops at the last row, not below it
        row = std::min(row, std::max<int64_t>(lastRow, anchor));
    if (row < 0)
        row = 0;
    row = std::min<int64_t>(row, INT32_MAX - 1);
    EndLocalEdit(true);
    if (paging)
        SetStartIndex(pagedStart());
    SelectCell(target, static_cast<int32_t>(row));
    EnsureColumnIsVisible(target);
    EnsureRowIsVisible(static_cast<uint32_t>(row) + 1);
    Redraw();
    BeginLocalEdit(std::wstring());
    return true;
}

// ---- Strike through, clear, delete, cut.

void GUITable::DoEditStrikeThroughOrRestore(bool strike) {
    if (!m_selection.m_AnyRows || GetVisibleColumnIDs().empty())
        return;
    EndLocalEdit(true);
    SetFocused(true);
    const STableCellSelection selection = m_selection;
    if (!selection.m_AnyRows)
        return;
    const std::vector<uint32_t> visible = GetVisibleColumnIDs();
    // The selected rows of each shown column; many are marked on a worker in copies of the columns'
    // cells, which the columns take together once all are, so that no column shows marked while
    // another waits, and a Cancel leaves them all as they were.
    struct SMarked {
        GColumn* column;
        std::vector<std::pair<uint32_t, uint32_t>> runs;
        GCellStore cells;
    };
    std::vector<SMarked> marked;
    uint64_t rows = 0;
    for (const SColumnSelection& record : selection.m_Columns) {
        GColumn* column = ColumnOf(record.m_ColumnID);
        if (column == nullptr || column->GetNumRows() == 0 ||
            std::find(visible.begin(), visible.end(), record.m_ColumnID) == visible.end())
            continue;
        SMarked entry{column, {}, {}};
        for (size_t run = 0; run < record.m_Starts.size() && run < record.m_Ends.size(); ++run) {
            uint32_t first = record.m_Starts[run];
            uint32_t last = GetTrueEndSelection(record, run, false);
            if (!column->ClampRowRange(first, last))
                continue;
            entry.runs.emplace_back(first, last);
            rows += uint64_t{last} - first + 1;
        }
        if (!entry.runs.empty())
            marked.push_back(std::move(entry));
    }
    if (rows < kStrikeRowsOnWorker) {
        for (const SMarked& entry : marked)
            for (const auto& run : entry.runs)
                entry.column->StrikeThroughOrRestoreRows(run.first, run.second, strike, true);
        Redraw();
        return;
    }
    const int32_t status = strike ? kCellStruckOut : kCellValid;
    const GLongWork::Outcome outcome = GLongWorkRows::Run(
        GetStringByKey(L"IDSX_LONG_WORK_STRIKING"), rows, [&](GLongWork::Progress& progress) {
            progress.SetTotal(rows);
            uint64_t done = 0;
            for (SMarked& entry : marked) {
                entry.cells = entry.column->GetCells();
                for (const auto& run : entry.runs) {
                    for (uint32_t row = run.first; row <= run.second; ++row) {
                        entry.cells.SetStatus(row, status);
                        if (++done % 65536u == 0) {
                            progress.CheckCancelled();
                            progress.SetDone(done);
                        }
                    }
                }
            }
        });
    if (outcome == GLongWork::Outcome::kFailed)
        MessageBox(GetStringByKey(L"IDSX_LONG_WORK_FAILED"));
    if (outcome != GLongWork::Outcome::kCompleted)
        return;
    for (SMarked& entry : marked)
        entry.column->TakeReorderedCells(std::move(entry.cells));
    for (SMarked& entry : marked)
        entry.column->Broadcast(kMsgColumnDataChanged, entry.column);
    Redraw();
}

bool GUITable::DoEditClearOrDelete(bool clear) {
    if (!m_selection.m_AnyRows)
        return false;
    if (!ConfirmColumnsRemovedBy(clear))
        return true; // the person kept the columns: handled, nothing changed
    RecordCellsStep(L"IDSX_EDITDELETE");
    EndLocalEdit(true);
    SetFocused(true);
    ClearOrDeleteSelectedCells(clear);
    SendMessageToID(kTypeDataBrowser, kMsgAppRebuildDataBrowser, nullptr);
    return true;
}

bool GUITable::ClearEditedCell() {
    const STableCellSelection selection = m_selection;
    EndLocalEdit(false);
    m_selection = selection;
    return DoEditClearOrDelete(true);
}

bool GUITable::DoEditCut() {
    // Nothing is removed that did not reach the clipboard; a cancelled copy is handled.
    if (!DoEditCopy())
        return GLongWork::IsCommandCancelled();
    if (!ConfirmColumnsRemovedBy(false))
        return true; // the person kept the columns: handled, nothing changed
    RecordCellsStep(L"IDSX_EDITCUT");
    ClearOrDeleteSelectedCells(false);
    return true;
}

std::vector<uint32_t> GUITable::ColumnsRemovedBy(bool clear) const {
    std::vector<uint32_t> removed;
    const std::vector<uint32_t> visible = GetVisibleColumnIDs();
    for (const SColumnSelection& record : m_selection.m_Columns) {
        const GColumn* column = ColumnOf(record.m_ColumnID);
        if (column == nullptr ||
            std::find(visible.begin(), visible.end(), record.m_ColumnID) == visible.end())
            continue;
        const uint32_t rows = static_cast<uint32_t>(column->GetNumRows());
        bool goes = rows == 0;
        if (column->m_bProtected) {
            goes = !clear && !record.m_Starts.empty() && !record.m_Ends.empty() && record.m_Starts[0] == 0 &&
                   record.m_Ends[0] >= rows - 1u;
        } else if (!clear && rows > 0) {
            std::vector<std::pair<uint32_t, uint32_t>> runs;
            for (size_t run = 0; run < record.m_Starts.size() && run < record.m_Ends.size(); ++run) {
                uint32_t start = 0, end = 0;
                GetNormalizedStartAndEnd(record, run, start, end);
                runs.emplace_back(start, end);
            }
            const auto merged = MergedRuns(runs);
            goes = merged.size() == 1 && merged.front().first == 0 && merged.front().second >= rows - 1;
        }
        if (goes)
            removed.push_back(record.m_ColumnID);
    }
    return removed;
}

bool GUITable::ConfirmColumnsRemovedBy(bool clear) const {
    const GDataWorld* world = GetGraphDataWorld();
    if (world == nullptr)
        return true;
    return GDataWorld::ConfirmChangingAlso(L"IDSX_DELETE_ALSO_DELETES",
                                           world->GetColumnsComputedFrom(ColumnsRemovedBy(clear)));
}

void GUITable::ClearOrDeleteSelectedCells(bool clear) {
    const STableCellSelection selection = m_selection;
    if (!selection.m_AnyRows)
        return;
    GDataWorld* world = GetGraphDataWorld();
    const std::vector<uint32_t> visible = GetVisibleColumnIDs();
    auto deleteColumn = [&](GColumn* column) {
        if (world != nullptr && column->GetParent() != nullptr)
            world->DeleteDataObjectInDataSet(column->GetDataSetName(), column->GetName());
    };
    for (const SColumnSelection& record : selection.m_Columns) {
        GColumn* column = ColumnOf(record.m_ColumnID);
        if (column == nullptr ||
            std::find(visible.begin(), visible.end(), record.m_ColumnID) == visible.end())
            continue;
        if (column->m_bProtected) {
            if (!clear && !record.m_Starts.empty() && !record.m_Ends.empty() && record.m_Starts[0] == 0 &&
                record.m_Ends[0] >= static_cast<uint32_t>(column->GetNumRows()) - 1u)
                deleteColumn(column);
            continue;
        }
        if (column->GetNumRows() > 0) {
            std::vector<std::pair<uint32_t, uint32_t>> runs;
            for (size_t run = 0; run < record.m_Starts.size() && run < record.m_Ends.size(); ++run) {
                uint32_t start = 0, end = 0;
                GetNormalizedStartAndEnd(record, run, start, end);
                runs.emplace_back(start, end);
            }
            if (clear) {
                for (const auto& run : runs)
                    column->BlankRows(run.first, run.second);
            } else {
                // From the bottom up, so that each run removes the rows it names whatever the order
                // the runs were made in.
                const auto merged = MergedRuns(runs);
                for (auto it = merged.rbegin(); it != merged.rend(); ++it)
                    column->DeleteRows(it->first, it->second);
            }
        }
        if (column->GetNumRows() == 0)
            deleteColumn(column);
    }
    Redraw();
    if (!clear)
        ClearSelection();
}

// ---- Shown-column operations.

uint32_t GUITable::GetPreviousColumnID(uint32_t columnID) const {
    const std::vector<uint32_t> visible = GetVisibleColumnIDs();
    const auto at = std::find(visible.begin(), visible.end(), columnID);
    if (at == visible.end() || at == visible.begin())
        return columnID;
    return *(at - 1);
}

bool GUITable::InsertColumnBefore(uint32_t columnID, uint32_t before, bool listen) {
    GColumn* column = ColumnOf(columnID);
    if (column == nullptr)
        return false;
    if (!m_columnIDs.empty()) {
        if (before == 0 && GetLastVisibleColumnID() == columnID)
            return false;
        if (before == columnID)
            return false;
        const auto at = std::find(m_columnIDs.begin(), m_columnIDs.end(), columnID);
        if (at != m_columnIDs.end() && at + 1 != m_columnIDs.end() && *(at + 1) == before)
            return false;
    }
    m_columnIDs.erase(std::remove(m_columnIDs.begin(), m_columnIDs.end(), columnID), m_columnIDs.end());
    const auto place =
        before == 0 ? m_columnIDs.end() : std::find(m_columnIDs.begin(), m_columnIDs.end(), before);
    m_columnIDs.insert(place, columnID);
    if (listen) {
        column->AddListener(GetID());
        if (GStdObject* set = column->GetParent())
            set->AddListener(GetID());
    }
    return true;
}

bool GUITable::AddDataSetColumns(uint32_t dataSetID, uint32_t before) {
    GDataWorld* world = GetGraphDataWorld();
    if (world == nullptr)
        return false;
    bool any = false;
    for (uint32_t id : world->GetColumnIDsInDataSet(dataSetID))
        any = InsertColumnBefore(id, before, true) || any;
    return any;
}

void GUITable::AddAllDataSetColumns() {
    GDataWorld* world = GetGraphDataWorld();
    if (world == nullptr)
        return;
    for (GStdObject* child : world->GetChildVectorOfType(kTypeDataSet)) {
        if (static_cast<GDataSet*>(child)->m_bShowInDataBrowser)
            AddDataSetColumns(child->GetID(), 0);
    }
}

void GUITable::MoveColumnsToFront(const std::vector<uint32_t>& ids) {
    if (m_columnIDs.empty())
        return;
    uint32_t front = m_columnIDs.front();
    for (uint32_t id : ids) {
        if (!IsColumnShown(id))
            continue;
        InsertColumnBefore(id, front, true);
        const auto at = std::find(m_columnIDs.begin(), m_columnIDs.end(), id);
        front = at + 1 == m_columnIDs.end() ? 0 : *(at + 1);
    }
    Redraw();
}

bool GUITable::InsertColumns(const std::vector<uint32_t>& ids, uint32_t before) {
    if (ids.empty())
        return false;
    GDataWorld* world = GetGraphDataWorld();
    std::vector<uint32_t> columns;
    for (uint32_t id : ids) {
        const GStdObject* object = GetObjectByID(id);
        if (object != nullptr && object->GetType() == kTypeDataSet && world != nullptr) {
            for (uint32_t child : world->GetColumnIDsInDataSet(id))
                columns.push_back(child);
        } else {
            columns.push_back(id);
        }
    }
    for (uint32_t id : columns) {
        uint32_t target = before;
        if (target == 0) {
            const GStdObject* object = GetObjectByID(id);
            const GStdObject* set = object != nullptr ? object->GetParent() : nullptr;
            for (size_t i = 0; i < m_columnIDs.size(); ++i) {
                const GStdObject* shown = GetObjectByID(m_columnIDs[i]);
                if (set != nullptr && shown != nullptr && shown->GetParent() == set && m_columnIDs[i] != id)
                    target = i + 1 < m_columnIDs.size() ? m_columnIDs[i + 1] : 0;
            }
            if (target == id)
                target = 0;
        }
        InsertColumnBefore(id, target, true);
    }
    if (!columns.empty())
        EnsureColumnIsVisible(columns.front());
    return true;
}

void GUITable::AddNewDataObjects(const std::vector<uint32_t>& ids) {
    if (!GetAddNewData())
        return;
    std::vector<uint32_t> taken;
    for (uint32_t id : ids) {
        const GStdObject* object = GetObjectByID(id);
        if (object == nullptr)
            continue;
        if (object->GetType() == kTypeDataSet && static_cast<const GDataSet*>(object)->m_bShowInDataBrowser)
            taken.push_back(id);
        else if (object->GetType() == kTypeDataColumn && object->GetParent() != nullptr &&
                 object->GetParent()->GetType() == kTypeDataSet)
            taken.push_back(id);
    }
    if (taken.empty())
        return;
    InsertColumns(taken, 0);
    Redraw();
}
