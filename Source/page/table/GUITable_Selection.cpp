// The data table's selection: runs of rows per column, the queries the commands, menus, drawing and
// clipboard ask of it, the builders that replace it, and its link with graphs (a new selection is
// broadcast from each selected column; a graph's selection comes back as table rows).
#include "page/table/GUITable.h"

#include "core/GObjectTypes.h"
#include "data/GColumn.h"

#include <algorithm>

namespace {

// Keeps the table's selection in m_selection, a list of columns that each hold parallel lists of
// run starts and ends, and answers questions about it. A run may be stored with its start after
// its end, so many readers go through GetNormalizedStartAndEnd, which puts the two in order. The
// builders make a fresh selection and hand it to SetSelection, which stores it, takes the focus
// and broadcasts value ranges. m_AnyRows says whether there is a selection; it can be true with an
// empty column list, so readers that take the first column test both.
bool HasRuns(const SColumnSelection& column) {
    return !column.m_Starts.empty() && column.m_Starts.size() == column.m_Ends.size();
}

SColumnSelection Run(uint32_t columnID, uint32_t start, uint32_t end) {
    SColumnSelection column;
    column.m_ColumnID = columnID;
    column.m_Starts.push_back(start);
    column.m_Ends.push_back(end);
    return column;
}

// Whole-column run: rows 0 to the last cell (all bits set for an empty column).
SColumnSelection WholeColumn(const GColumn& column) {
    return Run(column.GetID(), 0, static_cast<uint32_t>(column.GetNumRows()) - 1u);
}

} // namespace

// The limit is the row count, not the last index: with 10 rows, a stored end of 500 comes back as
// 10, the row just below the last cell. The end comes back as stored when rows beyond the data are
// allowed or the ID names no column. A run index past the list gives 0, which is also a real row,
// so callers check the index first.
uint32_t GUITable::GetTrueEndSelection(const SColumnSelection& column, size_t run,
                                       bool allowBeyondEnd) const {
    if (run >= column.m_Ends.size())
        return 0;
    const uint32_t end = column.m_Ends[run];
    const GColumn* data = ColumnOf(column.m_ColumnID);
    if (allowBeyondEnd || data == nullptr)
        return end;
    return std::min<uint32_t>(end, static_cast<uint32_t>(data->GetNumRows()));
}

// Doubles as the loop condition for walking a column's runs: it returns false, leaving start and
// end untouched, once either list has no such run. A run stored upwards, say start 8 and end 3,
// comes out as 3 to 8.
bool GUITable::GetNormalizedStartAndEnd(const SColumnSelection& column, size_t run, uint32_t& start,
                                        uint32_t& end) const {
    if (run >= column.m_Starts.size() || run >= column.m_Ends.size())
        return false;
    const uint32_t trueEnd = GetTrueEndSelection(column, run, false);
    start = std::min(column.m_Starts[run], trueEnd);
    end = std::max(column.m_Starts[run], trueEnd);
    return true;
}

bool GUITable::IsCellSelected(uint32_t row, uint32_t columnID) const {
    if (!m_selection.m_AnyRows)
        return false;
    for (const SColumnSelection& column : m_selection.m_Columns) {
        // The search goes on after a match without a hit, since one column may have several
        // entries in the list.
        if (column.m_ColumnID != columnID)
            continue;
        uint32_t start = 0, end = 0;
        for (size_t run = 0; GetNormalizedStartAndEnd(column, run, start, end); ++run) {
            if (start <= row && row <= end)
                return true;
        }
    }
    return false;
}

// Runs are in no set order, so all of them are looked at. The signed 64-bit result holds the full
// 32-bit row range and still leaves -1 for no selection.
int64_t GUITable::GetFirstSelectedRow() const {
    if (!m_selection.m_AnyRows)
        return -1;
    int64_t first = -1;
    for (const SColumnSelection& column : m_selection.m_Columns) {
        uint32_t start = 0, end = 0;
        for (size_t run = 0; GetNormalizedStartAndEnd(column, run, start, end); ++run)
            first = first < 0 ? start : std::min<int64_t>(first, start);
    }
    return first;
}

int64_t GUITable::GetLastSelectedRow() const {
    if (!m_selection.m_AnyRows)
        return -1;
    int64_t last = -1;
    for (const SColumnSelection& column : m_selection.m_Columns) {
        // Takes the larger of start and limited end, so a run stored upwards counts with its
        // start.
        for (size_t run = 0; run < column.m_Starts.size() && run < column.m_Ends.size(); ++run)
            last = std::max<int64_t>(last,
                                     std::max(column.m_Starts[run], GetTrueEndSelection(column, run, false)));
    }
    return last;
}

// True as soon as one selected column is covered by its first run, or has no rows at all. With 10
// rows that run must start at 0 and end at 9 or later; a run stored upwards or a cover made of
// several runs does not count.
bool GUITable::IsWholeColumnSelected() const {
    for (const SColumnSelection& column : m_selection.m_Columns) {
        const GColumn* data = ColumnOf(column.m_ColumnID);
        if (data == nullptr)
            continue;
        if (data->GetNumRows() == 0)
            return true;
        if (HasRuns(column) && column.m_Starts[0] == 0 &&
            column.m_Ends[0] >= static_cast<uint32_t>(data->GetNumRows()) - 1u)
            return true;
    }
    return false;
}

bool GUITable::IsWholeColumnInSelection(uint32_t columnID) const {
    const GColumn* data = ColumnOf(columnID);
    if (!m_selection.m_AnyRows || data == nullptr)
        return false;
    for (const SColumnSelection& column : m_selection.m_Columns) {
        // For a column without rows the subtraction wraps to UINT32_MAX, so the run must end
        // there, which is just what WholeColumn stores for such a column.
        if (column.m_ColumnID == columnID && HasRuns(column) && column.m_Starts[0] == 0 &&
            column.m_Ends[0] >= static_cast<uint32_t>(data->GetNumRows()) - 1u)
            return true;
    }
    return false;
}

// The cheap tests come first: the outer rows, then the number of columns. Only a selection that
// passes them has its runs merged column by column.
bool GUITable::IsAnyCellUnselected() const {
    if (!m_selection.m_AnyRows || GetFirstSelectedRow() != 0)
        return true;
    if (GetLastSelectedRow() < static_cast<int64_t>(GetMaxRowCount()) - 1)
        return true;
    const std::vector<uint32_t> visible = GetVisibleColumnIDs();
    if (m_selection.m_Columns.size() < visible.size())
        return true;
    // Each column's runs, merged, must cover its cells: the runs are few, the cells many.
    for (uint32_t id : visible) {
        std::vector<std::pair<uint32_t, uint32_t>> runs;
        for (const SColumnSelection& column : m_selection.m_Columns) {
            if (column.m_ColumnID != id)
                continue;
            uint32_t start = 0, end = 0;
            for (size_t run = 0; GetNormalizedStartAndEnd(column, run, start, end); ++run)
                runs.emplace_back(start, end);
        }
        // Sorting by start lets one pass find a gap. Runs 0-4 and 5-9 raise covered to 5 and then
        // 10; with 0-4 and 6-9 the second starts past 5, so the pass stops and a 10-row column is
        // found to be partly unselected.
        std::sort(runs.begin(), runs.end());
        uint64_t covered = 0; // rows 0 .. covered - 1 are selected
        for (const auto& run : runs) {
            if (run.first > covered)
                break;
            // Widened to 64 bits before adding 1, because a run ending at UINT32_MAX would
            // otherwise wrap covered back to 0.
            covered = std::max<uint64_t>(covered, static_cast<uint64_t>(run.second) + 1);
        }
        if (covered < ColumnOf(id)->GetNumRows())
            return true;
    }
    return false;
}

// The argument picks the state looked for: true asks for a struck-out cell, false for one that is
// not. One match anywhere in the selection is enough.
bool GUITable::IsAnySelectedCellStruckOutOrNot(bool struckOut) const {
    if (!m_selection.m_AnyRows)
        return false;
    for (const SColumnSelection& selected : m_selection.m_Columns) {
        const GColumn* column = ColumnOf(selected.m_ColumnID);
        if (column == nullptr || column->GetNumRows() == 0)
            continue;
        for (size_t run = 0; run < selected.m_Starts.size() && run < selected.m_Ends.size(); ++run) {
            const uint32_t end = GetTrueEndSelection(selected, run, false);
            const uint32_t lo = std::min(selected.m_Starts[run], end),
                           hi = std::max(selected.m_Starts[run], end);
            // A run that touches the all-bits-set row is passed over as a whole.
            if (lo == UINT32_MAX || hi == UINT32_MAX)
                continue;
            // Rows past the column's end read as valid, never struck out.
            const GCellStore& cells = column->GetCells();
            if (!struckOut && hi >= cells.size())
                return true;
            // The row range handed on includes its last row, so it is cut to the last stored cell.
            // With 10 cells, a run 7 to 10 is asked about as 7 to 9. Testing lo first also
            // guarantees at least one cell, so size() - 1 cannot wrap.
            if (lo < cells.size() &&
                cells.AnyRowStruckOutOrNot(lo, std::min<size_t>(hi, cells.size() - 1), struckOut))
                return true;
        }
    }
    return false;
}

// One suitable column is enough for true. Hidden columns, FFT and histogram results and columns
// the user may not delete are passed over. A protected column counts just for a delete, and then
// just when the selection holds a whole column.
bool GUITable::IsSelectionClearableOrDeletable(bool forDelete) const {
    if (!m_selection.m_AnyRows)
        return false;
    const std::vector<uint32_t> visible = GetVisibleColumnIDs();
    for (const SColumnSelection& selected : m_selection.m_Columns) {
        const GColumn* column = ColumnOf(selected.m_ColumnID);
        if (column == nullptr || !HasRuns(selected) ||
            std::find(visible.begin(), visible.end(), selected.m_ColumnID) == visible.end())
            continue;
        const int32_t source = column->GetDataSourceType();
        if (source == kTypeSourceFFT || source == kTypeSourceHistogram || !column->m_bAllowUserDelete)
            continue;
        if (!column->m_bProtected)
            return true;
        if (forDelete && IsWholeColumnSelected())
            return true;
    }
    return false;
}

// Differs from the test for clearing in that protection plays no part and a whole column must be
// selected.
bool GUITable::IsSelectionADeletableColumn() const {
    if (!m_selection.m_AnyRows)
        return false;
    const std::vector<uint32_t> visible = GetVisibleColumnIDs();
    for (const SColumnSelection& selected : m_selection.m_Columns) {
        const GColumn* column = ColumnOf(selected.m_ColumnID);
        if (column == nullptr ||
            std::find(visible.begin(), visible.end(), selected.m_ColumnID) == visible.end())
            continue;
        const int32_t source = column->GetDataSourceType();
        if (source == kTypeSourceFFT || source == kTypeSourceHistogram || !column->m_bAllowUserDelete)
            continue;
        if (IsWholeColumnSelected())
            return true;
    }
    return false;
}

// An empty selection is stored but takes no focus and sends nothing, so graphs are not told of a
// cleared selection. The originator's ID travels with the broadcast as its sender.
void GUITable::SetSelection(const STableCellSelection& selection, uint32_t originatorID) {
    m_selection = selection;
    if (!m_selection.m_AnyRows)
        return;
    if (!IsFocused())
        SetFocused(true);
    BroadcastNewSelection(originatorID);
}

void GUITable::BroadcastNewSelection(uint32_t originatorID) {
    // Works on a copy, so a listener that sets another selection during a broadcast cannot change
    // the list this loop is walking.
    const STableCellSelection selection = m_selection;
    if (!selection.m_AnyRows)
        return;
    for (const SColumnSelection& selected : selection.m_Columns) {
        GColumn* column = ColumnOf(selected.m_ColumnID);
        uint32_t start = 0, end = 0;
        // Just the first run of a column is broadcast.
        if (column == nullptr || !GetNormalizedStartAndEnd(selected, 0, start, end))
            continue;
        double first = 0.0, last = 0.0;
        // Counted in 64 bits: with end at UINT32_MAX, a 32-bit counter would wrap to 0 and the
        // loop would never finish.
        uint64_t firstRow = start;
        while (firstRow <= end && !column->GetValue(static_cast<uint32_t>(firstRow), first, true))
            ++firstRow;
        if (firstRow > end)
            continue;
        // Walks back from end to firstRow for the last row that gives a value. For rows 2 to 6
        // with values in 3 and 5 only, the message carries the values of rows 3 and 5. Adding 1 in
        // 64 bits keeps the start of the walk from wrapping.
        for (uint64_t row = end + 1ull; row-- > firstRow;) {
            if (column->GetValue(static_cast<uint32_t>(row), last, true))
                break;
        }
        STableSelection broadcast;
        broadcast.m_ColumnID = column->GetID();
        broadcast.m_First = first;
        broadcast.m_Last = last;
        broadcast.m_SenderID = originatorID;
        column->Broadcast(kMsgTableSelectionFromTable, &broadcast);
    }
}

// The selection must be set before scrolling, which reads it. Setting it broadcasts again, this
// time with the graph's ID as sender.
void GUITable::UpdateSelectionFromGraph(const SSelectedRows& rows, uint32_t graphID) {
    SetSelection(rows, graphID);
    ScrollToSelection();
    Redraw();
}

void GUITable::ScrollToSelection() {
    if (!m_selection.m_AnyRows || m_selection.m_Columns.empty())
        return;
    const int64_t first = m_startIndex, count = GetVisibleRowCount();
    for (const SColumnSelection& selected : m_selection.m_Columns) {
        uint32_t start = 0, end = 0;
        for (size_t run = 0; GetNormalizedStartAndEnd(selected, run, start, end); ++run) {
            // Only the ends of a run are tested. With rows 100 to 119 in view, a run 110 to 300
            // leaves the view alone, while a run 50 to 200 scrolls to its start.
            if ((start >= first && start < first + count) || (end >= first && end < first + count))
                return;
        }
    }
    const SColumnSelection& head = m_selection.m_Columns.front();
    if (!HasRuns(head))
        return;
    // A start of UINT32_MAX would wrap to 0 when 1 is added, so the largest row is passed instead.
    EnsureRowIsVisible(head.m_Starts[0] + 1u == 0 ? UINT32_MAX : head.m_Starts[0] + 1u);
    EnsureColumnIsVisible(head.m_ColumnID);
}

// The row is not checked against the column's length, so a cell below the data can be selected.
void GUITable::SelectCell(uint32_t columnID, int32_t row) {
    if (!IsColumnShown(columnID) || row < 0)
        return;
    STableCellSelection selection;
    selection.m_AnyRows = true;
    selection.m_Columns.push_back(Run(columnID, static_cast<uint32_t>(row), static_cast<uint32_t>(row)));
    SetSelection(selection, 0);
}

// The same run goes to each visible column; first and last may come in either order.
void GUITable::SelectRows(uint32_t first, uint32_t last) {
    STableCellSelection selection;
    selection.m_AnyRows = true;
    for (uint32_t id : GetVisibleColumnIDs())
        selection.m_Columns.push_back(Run(id, first, last));
    SetSelection(selection, 0);
}

// IDs that name no column are dropped. If none is left, the current selection is replaced by an
// empty one.
void GUITable::SelectWholeColumns(const std::vector<uint32_t>& ids) {
    STableCellSelection selection;
    for (uint32_t id : ids) {
        if (const GColumn* column = ColumnOf(id))
            selection.m_Columns.push_back(WholeColumn(*column));
    }
    selection.m_AnyRows = !selection.m_Columns.empty();
    SetSelection(selection, 0);
}

// The columns may be given in either order, as the walk starts at whichever edge comes first on
// screen. With columns 1 to 5 visible, anchor 4 and end 2 select 2, 3 and 4. Rows are stored as
// given, so a drag upwards keeps its anchor as the start.
void GUITable::SelectRectangle(int32_t anchorRow, int32_t endRow, uint32_t anchorColumn, uint32_t endColumn,
                               uint32_t originatorID) {
    if (anchorRow < 0 || endRow < 0 || anchorColumn == 0 || endColumn == 0)
        return;
    STableCellSelection selection;
    selection.m_AnyRows = true;
    bool inside = false;
    for (uint32_t id : GetVisibleColumnIDs()) {
        const bool edge = id == anchorColumn || id == endColumn;
        if (!inside && !edge)
            continue;
        selection.m_Columns.push_back(
            Run(id, static_cast<uint32_t>(anchorRow), static_cast<uint32_t>(endRow)));
        // The second edge closes the rectangle. When both edges are the same column there is no
        // second one, so the first closes it at once.
        if (edge && (inside || anchorColumn == endColumn))
            break;
        inside = true;
    }
    SetSelection(selection, originatorID);
}

void GUITable::SelectAllCells(bool select) {
    if (select) {
        STableCellSelection selection;
        for (uint32_t id : GetVisibleColumnIDs())
            selection.m_Columns.push_back(WholeColumn(*ColumnOf(id)));
        selection.m_AnyRows = true;
        SetSelection(selection, 0);
    } else {
        ClearSelection();
    }
    Redraw();
}

void GUITable::ClearSelection() {
    SetSelection(STableCellSelection(), 0);
    Redraw();
}

// The outputs are filled even on false, with row 0 of the first visible column. Otherwise the
// upper end of the first run counts: start 8 and end 3 give 3. Without allowBeyondEnd, a selected
// row 25 in a 10-row column gives row 10, directly below its data.
bool GUITable::GetPasteAnchor(uint32_t& row, uint32_t& columnID, bool allowBeyondEnd) const {
    columnID = GetFirstVisibleColumnID();
    row = 0;
    if (!m_selection.m_AnyRows || m_selection.m_Columns.empty() || !HasRuns(m_selection.m_Columns.front()))
        return false;
    const SColumnSelection& head = m_selection.m_Columns.front();
    columnID = head.m_ColumnID;
    row = std::min(head.m_Starts[0], GetTrueEndSelection(head, 0, allowBeyondEnd));
    return true;
}

// Gives the start as stored, unlike the paste anchor: for start 8 and end 3 the row is 8. Without
// a selection the outputs are -1 and 0.
bool GUITable::GetFirstSelectedCell(int32_t& row, uint32_t& columnID) const {
    row = -1;
    columnID = 0;
    if (!m_selection.m_AnyRows || m_selection.m_Columns.empty() || !HasRuns(m_selection.m_Columns.front()))
        return false;
    columnID = m_selection.m_Columns.front().m_ColumnID;
    row = static_cast<int32_t>(m_selection.m_Columns.front().m_Starts[0]);
    return true;
}

// First means first in the selection's list, which SelectWholeColumns fills in the order of the
// IDs it is given. 0 stands for no column.
uint32_t GUITable::GetFirstSelectedColumnID() const {
    if (!m_selection.m_AnyRows || m_selection.m_Columns.empty())
        return 0;
    return m_selection.m_Columns.front().m_ColumnID;
}

uint32_t GUITable::GetLastSelectedColumnID() const {
    if (!m_selection.m_AnyRows || m_selection.m_Columns.empty())
        return 0;
    return m_selection.m_Columns.back().m_ColumnID;
}

// An entry in the list is enough; neither its runs nor m_AnyRows are looked at.
bool GUITable::IsColumnInSelection(uint32_t columnID) const {
    for (const SColumnSelection& column : m_selection.m_Columns) {
        if (column.m_ColumnID == columnID)
            return true;
    }
    return false;
}
