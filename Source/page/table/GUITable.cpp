// The data table: construction, the list of shown columns, column widths, the start row and the
// message handler.
#include "page/table/GUITable.h"

#include "core/GKRXData.h"
#include "core/GLongWork.h"
#include "core/GMessageIDs.h"
#include "core/GObjectRegistry.h"
#include "core/GObjectTypes.h"
#include "core/GTextUtils_Resources.h"
#include "core/GXColor.h"
#include "data/GColumn.h"
#include "data/OSClipboard.h"
#include "page/GPage.h"
#include "page/GPageHost.h"
#include "page/graph/GUIGraph.h"
#include "page/table/GXDataTablePrinter.h"

#include <algorithm>
#include <utility>

GUITable::GUITable(GStdObject* parent) : GUIObject(kTypePageTable, parent) {
    GFontSpec style = GetTextStyle();
    style.m_justification = 2;
    SetTextStyle(style);
    SetAddNewData(true);
    InitElementAreas();
    // The base placed the object at its own default size; a table is larger.
    PlaceAtDefaultPosition();
    GStdObject::Message(kMsgRaiseBroadcastLevel, nullptr);
    SetBackgroundColor(GetStandardColor(42));
}

GUITable::~GUITable() {
    // The cells kept for a paste back go with the table that copied them; the text stays on the
    // clipboard.
    ForgetOwnCopy();
}

// Zero, an unknown ID and an object of another type give null, so callers test the pointer rather
// than the ID.
GColumn* GUITable::ColumnOf(uint32_t id) {
    // A column being destroyed still answers its ID while it tells its listeners; it is no column then.
    GStdObject* object = id != 0 ? GetObjectByID(id) : nullptr;
    return object != nullptr && object->GetType() == kTypeDataColumn ? dynamic_cast<GColumn*>(object)
                                                                     : nullptr;
}

// The cached bitmap is marked stale before the repaint is asked for; an invalidation alone could
// paint the old picture again.
void GUITable::Redraw() {
    SetCachedBitmapStale();
    OSInvalidate();
}

std::wstring GUITable::GetRMBMenuName() const {
    return GetStringByKey(L"IDSX_RMB_TABLE");
}

void GUITable::OSInvalidateWithData(const void* /*data*/) {
    Redraw();
}

// ---- Shown columns.

void GUITable::SetColumnList(const std::vector<uint32_t>& ids, bool registerListener) {
    for (uint32_t id : m_columnIDs) {
        if (GStdObject* object = GetObjectByID(id))
            object->RemoveListener(GetID());
    }
    m_columnIDs = ids;
    if (!registerListener)
        return;
    // The parent data set is listened to as well as the column. An ID without an object stays in
    // the list but gets no listener.
    for (uint32_t id : m_columnIDs) {
        GStdObject* object = GetObjectByID(id);
        if (object == nullptr)
            continue;
        object->AddListener(GetID());
        if (GStdObject* set = object->GetParent())
            set->AddListener(GetID());
    }
}

bool GUITable::IsColumnShown(uint32_t id) const {
    return std::find(m_columnIDs.begin(), m_columnIDs.end(), id) != m_columnIDs.end();
}

// False means the column was not shown and nothing changed. Its entry in m_columnWidths stays, so
// a column shown again under the same ID has its former width.
bool GUITable::RemoveColumn(uint32_t id) {
    if (!IsColumnShown(id))
        return false;
    m_columnIDs.erase(std::remove(m_columnIDs.begin(), m_columnIDs.end(), id), m_columnIDs.end());
    if (GStdObject* object = GetObjectByID(id))
        object->RemoveListener(GetID());
    // A selection that includes the removed column is dropped whole, so it cannot point at a
    // column the table no longer shows.
    if (IsColumnInSelection(id))
        m_selection = STableCellSelection();
    return true;
}

// The order matters: an edit in progress is ended while the column is still in the list, and the
// scroll index is corrected before the removal, because CountVisibleColumnsBefore counts every
// visible column for an ID it does not find.
void GUITable::RemoveColumnAndScroll(uint32_t id) {
    if (IsLocalEditActive())
        EndLocalEdit(true);
    // m_firstColumnIndex counts visible columns. With 2 visible columns before the removed visible
    // one and an index of 3, the index becomes 2 and the same column stays leftmost.
    if (m_firstColumnIndex > 0 && m_firstColumnIndex >= CountVisibleColumnsBefore(id))
        --m_firstColumnIndex;
    RemoveColumn(id);
    Redraw();
}

// Built afresh on each call, in table order. IDs whose column is gone or hidden are left out, so
// the IDs returned had a column at that moment.
std::vector<uint32_t> GUITable::GetVisibleColumnIDs() const {
    std::vector<uint32_t> ids;
    for (uint32_t id : m_columnIDs) {
        const GColumn* column = ColumnOf(id);
        if (column != nullptr && column->IsVisible())
            ids.push_back(id);
    }
    return ids;
}

uint32_t GUITable::GetVisibleColumnIDAt(size_t index) const {
    const std::vector<uint32_t> ids = GetVisibleColumnIDs();
    return index < ids.size() ? ids[index] : 0;
}

uint32_t GUITable::GetFirstVisibleColumnID() const {
    const std::vector<uint32_t> ids = GetVisibleColumnIDs();
    return ids.empty() ? 0 : ids.front();
}

uint32_t GUITable::GetLastVisibleColumnID() const {
    const std::vector<uint32_t> ids = GetVisibleColumnIDs();
    return ids.empty() ? 0 : ids.back();
}

int32_t GUITable::GetVisibleColumnIndex(uint32_t id) const {
    const std::vector<uint32_t> ids = GetVisibleColumnIDs();
    const auto found = std::find(ids.begin(), ids.end(), id);
    return found == ids.end() ? -1 : static_cast<int32_t>(found - ids.begin());
}

// The ID is compared before visibility is looked at, so the count is right for a column already
// hidden or being destroyed. With A visible, B hidden and C visible, the count before C is 1.
uint32_t GUITable::CountVisibleColumnsBefore(uint32_t id) const {
    uint32_t count = 0;
    for (uint32_t shown : m_columnIDs) {
        if (shown == id)
            break;
        const GColumn* column = ColumnOf(shown);
        count += column != nullptr && column->IsVisible() ? 1 : 0;
    }
    return count;
}

uint32_t GUITable::GetMaxRowCount() const {
    // Starting at 1 gives a table without columns, or with empty ones, one row.
    size_t most = 1;
    // ColumnOf is not tested for null here, because GetVisibleColumnIDs has just kept only the IDs
    // that it resolves.
    for (uint32_t id : GetVisibleColumnIDs())
        most = std::max(most, ColumnOf(id)->GetNumRows());
    return static_cast<uint32_t>(std::min<size_t>(most, UINT32_MAX));
}

// Data sets come once each, in the order of their first column. Hidden columns count too, so
// IsDataSetShown can be true for a set with no visible column.
std::vector<uint32_t> GUITable::GetShownDataSetIDs() const {
    std::vector<uint32_t> sets;
    for (uint32_t id : m_columnIDs) {
        const GStdObject* object = GetObjectByID(id);
        if (object == nullptr || object->GetParent() == nullptr)
            continue;
        const uint32_t setID = object->GetParent()->GetID();
        if (std::find(sets.begin(), sets.end(), setID) == sets.end())
            sets.push_back(setID);
    }
    return sets;
}

bool GUITable::IsDataSetShown(uint32_t dataSetID) const {
    const std::vector<uint32_t> sets = GetShownDataSetIDs();
    return std::find(sets.begin(), sets.end(), dataSetID) != sets.end();
}

// ---- Widths, rows, highlights.

double GUITable::GetColumnWidth(uint32_t id) const {
    // A stored width wins; otherwise a kColumnTimeOfDay2 column gets 1.4 and the rest 0.8, an ID
    // without a column included.
    for (const auto& entry : m_columnWidths) {
        if (entry.first == id)
            return entry.second;
    }
    const GColumn* column = ColumnOf(id);
    return column != nullptr && column->GetDataType() == kColumnTimeOfDay2 ? 1.4 : 0.8;
}

std::vector<double> GUITable::GetShownColumnWidths() const {
    std::vector<double> widths;
    for (uint32_t id : GetVisibleColumnIDs())
        widths.push_back(GetColumnWidth(id));
    return widths;
}

void GUITable::SetColumnWidth(uint32_t id, double width) {
    for (auto& entry : m_columnWidths) {
        if (entry.first == id) {
            entry.second = width;
            return;
        }
    }
    m_columnWidths.emplace_back(id, width);
}

double GUITable::SumColumnWidths(const std::vector<uint32_t>& ids) const {
    double sum = 0.0;
    for (uint32_t id : ids)
        sum += GetColumnWidth(id);
    return sum;
}

void GUITable::SetStartIndex(uint32_t index) {
    m_startIndex = index;
    // The start row is kept even while no native scroll bar exists. The bar takes a signed value,
    // so an index above INT32_MAX is held to that for the bar alone.
    if (m_verticalScrollBar.GetNative() != nullptr)
        m_verticalScrollBar.OSSetValue(static_cast<int32_t>(std::min<uint32_t>(index, INT32_MAX)));
    Redraw();
}

bool GUITable::IsCellHighlighted(int32_t row, uint32_t columnID) const {
    for (const STableCellRef& cell : m_highlightedCells) {
        if (cell.m_row == row && cell.m_columnID == columnID)
            return true;
    }
    return false;
}

void GUITable::ClearHighlightedCells() {
    m_highlightedCells.clear();
    Redraw();
}

// Drops IDs that no longer name a data column with a parent, and registers with those that do,
// which also covers a list set without listeners. The order of the kept columns does not change.
void GUITable::ValidateLinks() {
    GUIObject::ValidateLinks();
    std::vector<uint32_t> kept;
    for (uint32_t id : m_columnIDs) {
        GStdObject* object = GetObjectByID(id);
        if (object == nullptr || object->GetType() != kTypeDataColumn || object->GetParent() == nullptr)
            continue;
        object->AddListener(GetID());
        object->GetParent()->AddListener(GetID());
        kept.push_back(id);
    }
    m_columnIDs = kept;
}

// ---- Messages.

bool GUITable::HasSelectionRecord() const {
    // Rows and columns are both needed: m_AnyRows set with no column in the record does not count
    // as a selection.
    return m_selection.m_AnyRows && !m_selection.m_Columns.empty();
}

// For the edit commands the answer tells whether the table took the command; 0 leaves it to the
// page. Messages not handled here go to GUIObject. data is cast without a check, so a sender has
// to pass the type that the message's case expects.
int32_t GUITable::Message(int32_t messageID, void* data) {
    switch (messageID) {
    case kMsgTableCut:
    case kMsgTableCopy:
    case kMsgTablePaste:
    case kMsgTableClear:
        if (!IsFocused() || !HasSelectionRecord())
            return 0;
        // Clear is the cell's: the editor a click opened on it holds no command of that name.
        if (IsLocalEditActive() && messageID == kMsgTableClear)
            return ClearEditedCell() ? 1 : 0;
        // With the cell editor open, cut, copy and paste act on the text being edited, not on the
        // selected cells.
        if (IsLocalEditActive())
            return m_editor.OSHandleEditMenuMessage(messageID);
        if (messageID == kMsgTableCut)
            return DoEditCut() ? 1 : 0;
        // A cancelled copy is handled too: the page copies nothing else in its place.
        if (messageID == kMsgTableCopy)
            return DoEditCopy() || GLongWork::IsCommandCancelled() ? 1 : 0;
        if (messageID == kMsgTablePaste)
            return DoEditPaste(true) ? 1 : 0;
        return DoEditClearOrDelete(true) ? 1 : 0;
    case kMsgTablePasteUnrestricted: {
        // Posted by the cell editor after a line end was typed or pasted into it: only editable
        // columns take the text. It is a command of its own, whose Cancel gives the document back
        // (the pages may be rebuilt then: nothing of this table is touched after it).
        const bool fromEditor = fPasteFromEditorPending;
        // Pending flags and text are moved into locals and reset before the paste runs, since the
        // table may be gone afterwards and a later message must not find them again.
        fPasteFromEditorPending = false;
        const bool longText = std::exchange(fEditorLongTextPending, false);
        std::string text = std::move(fEditorLongText);
        fEditorLongText.clear();
        // The function holds text by reference and moves it out, so it can run once, and only
        // while this call lasts.
        const std::function<int32_t()> paste = [this, fromEditor, longText, &text] {
            return (longText ? PasteUTF8(std::move(text), true) : DoEditPaste(fromEditor)) ? 1 : 0;
        };
        GPageHost* host = GetPageHost();
        return host != nullptr ? host->RunAsCommand(paste) : paste();
    }
    case kMsgTableDelete:
        if (!IsFocused())
            return 0;
        if (IsLocalEditActive())
            return m_editor.OSHandleEditMenuMessage(messageID);
        // Without selected cells the command is the page's: the table itself is deleted.
        if (!HasSelectionRecord())
            return 0;
        // The answer is 1 even when the selection cannot be deleted, so that the page does not
        // delete the table instead.
        if (IsSelectionClearableOrDeletable(true))
            DoEditClearOrDelete(false);
        return 1;
    case kMsgTableSelectAll:
    case kMsgTableSelectNone:
    case kMsgTableDeselectAll:
        if (messageID == kMsgTableSelectNone && !IsFocused())
            return 0;
        EndLocalEdit(true);
        SelectAllCells(messageID == kMsgTableSelectAll);
        // Deselect-all differs from the other two: it leaves the focus alone and answers 0.
        if (messageID != kMsgTableDeselectAll)
            SetFocused(true);
        Redraw();
        return messageID == kMsgTableDeselectAll ? 0 : 1;
    case kMsgTableStrike:
    case kMsgTableRestore:
        if (HasSelectionRecord())
            DoEditStrikeThroughOrRestore(messageID == kMsgTableStrike);
        return 0;
    case kMsgTableNewDataObjects:
        if (data != nullptr && GetAddNewData())
            AddNewDataObjects(*static_cast<std::vector<uint32_t>*>(data));
        return 0;
    case kMsgTableAddAllColumns:
        // Fills an empty list only; a table that already has columns is left as it is.
        if (m_columnIDs.empty()) {
            AddAllDataSetColumns();
            WidenToShowEveryColumn();
        }
        return 0;
    case kMsgTableMoveColumnsToFront:
        if (data != nullptr)
            MoveColumnsToFront(*static_cast<std::vector<uint32_t>*>(data));
        return 0;
    case kMsgTableClearHighlights:
        ClearHighlightedCells();
        return 0;
    case kMsgTableMaximize:
    case kMsgTableRemaximize:
        // A remaximize does nothing unless m_remaximizePending is set; a plain maximize is
        // unconditional.
        if (messageID == kMsgTableMaximize || m_remaximizePending)
            DoMaximizeTable();
        return 0;
    case kMsgTableRestoreSize:
        RestoreFromMaximized(data != nullptr && *static_cast<const char*>(data) != 0);
        return 0;
    case kMsgTableToggleMaximize:
        if (m_maximized)
            RestoreFromMaximized(false);
        else
            DoMaximizeTable();
        return 0;
    case kMsgTableExamineOff:
        if (data == nullptr)
            ClearHighlightedCells();
        return 0;
    case kMsgTableHighlightExamine:
        HighlightGraphExamineCells(data);
        return 0;
    case kMsgObjectCollectOwnData:
        // A table owns no data: a copy of it brings the columns it holds, the hidden ones too, so
        // that the copy holds what this table holds.
        if (auto* request = static_cast<SDataIDRequest*>(data); request != nullptr && !request->ownData)
            for (uint32_t id : m_columnIDs)
                if (ColumnOf(id) != nullptr)
                    request->ids.push_back(id);
        return 0;
    case kMsgTableTellKeptValues:
        TellKeptValuesIfTypingPaused();
        return 0;
    case kMsgTableAutoScroll:
        if (data != nullptr)
            AutoScrollSelection(*static_cast<GRealPoint*>(data), OSGetTickCountMS());
        return 0;
    case kMsgTableRedraw:
        Redraw();
        return 0;
    case kMsgTableDeselect:
        EndLocalEdit(true);
        SetSelected(false);
        return 0;
    case kMsgTableKey: {
        if (data == nullptr || !IsFocused())
            return 0;
        const int32_t code = *static_cast<int32_t*>(data);
        // Paging, home and end keys work without a selection; the other codes need one, except 4,
        // which is handled below.
        if ((code >= kKeyPageUp && code <= kKeyEnd) || code == kKeyControlHome || code == kKeyControlEnd ||
            HasSelectionRecord()) {
            DoKeyCommand(code);
            return 1;
        }
        // Code 4 is the one the row-down message uses. Without a selection it selects row 0 of the
        // first visible column and begins an edit there with an empty string.
        if (code == 4) {
            SelectCell(GetFirstVisibleColumnID(), 0);
            BeginLocalEdit(std::wstring());
            Redraw();
            return 1;
        }
        return 0;
    }
    case kMsgTableScrollRow:
    case kMsgTableScrollRowDown:
        if (!IsFocused())
            return 0;
        DoKeyCommand(messageID == kMsgTableScrollRow ? 3 : 4);
        return 1;
    case kMsgTableScrollColumn:
    case kMsgTableScrollColumnRight:
        // While a graph's examine nudge is active the column steps are declined here.
        if (!IsFocused() || GUIGraph::IsExamineNudgeActive())
            return 0;
        DoKeyCommand(messageID == kMsgTableScrollColumn ? 1 : 2);
        return 1;
    case kMsgObjectEndEdit: {
        // Taken before EndLocalEdit, so that the value can be put back, whatever that call does to
        // it, when the message names this table.
        const bool wasActive = m_selection.m_AnyRows;
        if (IsLocalEditActive())
            EndLocalEdit(true);
        if (data != nullptr && *static_cast<uint32_t*>(data) == GetID())
            m_selection.m_AnyRows = wasActive;
        return 0;
    }
    case kMsgColumnRangeChanged:
        if (IsOnCurrentPage())
            OSInvalidateWithData(data);
        return 0;
    case kMsgColumnDataChanged:
    case kMsgDataObjectRenamed:
    case kMsgChanged:
    case kMsgObjectRead:
        if (IsOnCurrentPage())
            Redraw();
        return 0;
    case kMsgColumnOptionsChanged: {
        const int32_t answer = GUIObject::Message(messageID, data);
        Redraw();
        return answer;
    }
    case kMsgColumnVisibility: {
        if (data == nullptr)
            return 0;
        const uint32_t id = *static_cast<uint32_t*>(data);
        const GColumn* column = ColumnOf(id);
        // Acts on hiding only: the column is already invisible when the message is handled, and
        // the index steps back as in RemoveColumnAndScroll. Showing a column leaves the index as
        // it is.
        if (column != nullptr && IsColumnShown(id) && !column->IsVisible() && m_firstColumnIndex > 0 &&
            m_firstColumnIndex >= CountVisibleColumnsBefore(id))
            --m_firstColumnIndex;
        Redraw();
        return 0;
    }
    case kMsgGraphSelectedRows:
        if (data != nullptr)
            UpdateSelectionFromGraph(*static_cast<SSelectedRows*>(data),
                                     static_cast<SSelectedRows*>(data)->m_SenderID);
        return 0;
    case kMsgObjectDeleted:
        if (data != nullptr && IsColumnShown(*static_cast<uint32_t*>(data)))
            RemoveColumnAndScroll(*static_cast<uint32_t*>(data));
        return 0;
    case kMsgReplaceListenerID: {
        const int32_t answer = GUIObject::Message(messageID, data);
        if (data != nullptr) {
            // The new ID takes the old one's place in the list, so the column keeps its position.
            const auto* pair = static_cast<const ObjectIDPair*>(data);
            std::replace(m_columnIDs.begin(), m_columnIDs.end(), pair->first, pair->second);
        }
        return answer;
    }
    case kMsgTableFollowColumnList: {
        // Setting the list to its own copy drops the columns' registrations and makes them anew,
        // together with those of their data sets.
        const std::vector<uint32_t> ids = m_columnIDs;
        SetColumnList(ids, true);
        return 0;
    }
    case kMsgTableEmptyColumnList:
        m_columnIDs.clear();
        return 0;
    case kMsgTableScrollToFirstColumn:
        m_firstColumnIndex = 0;
        return 0;
    case kMsgTableShowRow:
        if (data != nullptr) {
            // data is two words, a data set's ID and a row, which is passed on plus 1: {7, 0} asks
            // for row 1 if set 7 is shown.
            const auto* words = static_cast<const uint32_t*>(data);
            if (IsDataSetShown(words[0]))
                EnsureRowIsVisible(words[1] + 1);
        }
        return 0;
    case kMsgTableShowColumn:
        if (data != nullptr && IsColumnShown(*static_cast<uint32_t*>(data)))
            EnsureColumnIsVisible(*static_cast<uint32_t*>(data));
        return 0;
    case kMsgDebugTrace:
        DebugTrace();
        return 0;
    default:
        return GUIObject::Message(messageID, data);
    }
}

// A break leads to the base class, which may still enable the message; a return settles it here.
// Without the focus only Select All is judged by the table.
bool GUITable::IsEnabledForMessage(int32_t messageID) {
    if (!IsFocused()) {
        if (messageID == kMsgTableSelectAll && IsAnyCellUnselected())
            return true;
        return GUIObject::IsEnabledForMessage(messageID);
    }
    switch (messageID) {
    case kMsgTableCut:
    case kMsgTableCopy:
    case kMsgTableSelectNone:
    case kMsgTableKey:
        if (HasSelectionRecord())
            return true;
        break;
    case kMsgTablePaste:
        // Whether there is text to paste, not the text itself: a large copy is not read for it.
        if (OSIsTextClipDataAvailable())
            return true;
        break;
    case kMsgTableClear:
        if (IsSelectionClearableOrDeletable(false))
            return true;
        break;
    case kMsgTableDelete:
        if (IsSelectionClearableOrDeletable(true))
            return true;
        // A selection that cannot be deleted gives false without asking the base, in step with
        // Message, which then deletes nothing but still answers 1.
        if (HasSelectionRecord())
            return false;
        break;
    case kMsgTableSelectAll:
        if (IsAnyCellUnselected())
            return true;
        break;
    case kMsgTableStrike:
        // False looks for a cell not yet struck out, true for one that is, so each command is
        // offered when it would change something.
        if (HasSelectionRecord() && IsAnySelectedCellStruckOutOrNot(false))
            return true;
        break;
    case kMsgTableRestore:
        if (IsAnySelectedCellStruckOutOrNot(true))
            return true;
        break;
    default:
        break;
    }
    return GUIObject::IsEnabledForMessage(messageID);
}
