// The data table's mouse: presses, drags and releases in its areas (cells, row numbers, column names
// and borders, scroll bars), scrolling while a drag is outside the cells, the cursor over column
// borders and the tooltips of the areas.
#include "page/table/GUITable.h"

#include "core/GKRXData.h"
#include "core/GTextUtils_Resources.h"
#include "core/GUtils.h"
#include "data/GCalcColumnSource.h"
#include "data/GColumn.h"
#include "page/GKDXBrainQueries.h"
#include "page/GPageHost.h"
#include "page/draw/GDragInfo.h"
#include "page/draw/GXMouseEvent.h"

#include <algorithm>
#include <cmath>

namespace {

using namespace table_areas;

// A move of at least this much in one step (page units) is no longer a click.
constexpr double kClickWobble = 0.05;
// Column widths dragged by a border stay at least this wide.
constexpr double kNarrowestColumn = 0.1;
constexpr int32_t kCursorResizeColumn = 7;

// The last point of a drag that left the cells, shared by all tables (one drag runs at a time).
GRealPoint gLastDragPoint;

// All four edges count as inside.
bool Contains(const GRect& rect, const GRealPoint& point) {
    return point.x >= rect.left && point.x <= rect.right && point.y >= rect.top && point.y <= rect.bottom;
}

// How far the coordinate lies before (negative) or past (positive) the range; 0 inside.
double Outside(double value, double low, double high) {
    if (value < low)
        return value - low;
    if (value > high)
        return value - high;
    return 0.0;
}

// Milliseconds between auto-scroll steps for a distance outside the cells.
uint32_t StepInterval(double distance) {
    // A distance of 0.1 gives 333, 0.25 to 1.0 gives 100, and anything farther gives 10, so
    // scrolling speeds up as the mouse moves away.
    const double d = std::fabs(distance);
    if (d < 0.25)
        return 333;
    if (d > 1.0)
        return 10;
    return 100;
}

} // namespace

// The area pressed sets m_mouseMode, and the move and release handlers follow that mode, not the
// area they are over. A press that hits nothing usable leaves kTableMouseNone, and the rest of the
// gesture then does nothing in the table.
void GUITable::XMouseDown(const GXMouseEvent& event) {
    m_mouseMode = kTableMouseNone;
    fDragCells.clear();
    const GRealPoint point = PageToLocalPoint(event.point);
    const std::wstring& area = event.areaName;
    // The scroll bars lie in the table's own coordinates.
    GXMouseEvent local = event;
    local.point = point;
    if (area == kAreaVerticalBar) {
        m_verticalScrollBar.OSMouseDown(local);
        m_mouseMode = kTableMouseVerticalBar;
    } else if (area == kAreaHorizontalBar) {
        m_horizontalScrollBar.OSMouseDown(local);
        m_mouseMode = kTableMouseHorizontalBar;
    } else if (area == kAreaDataSetNames) {
        // The column below the name tells which data set was pressed.
        const GColumn* column = ColumnOf(GetColumnAtPoint(point));
        if (column == nullptr || column->GetParent() == nullptr)
            return;
        // Here the m_columnID field holds the ID of the data set, not of a column. Row -1 marks
        // that no cell is meant.
        fDragCells.push_back(STableCellRef{column->GetParent()->GetID(), -1});
        m_mouseMode = kTableMouseDataSetName;
    } else if (area == kAreaColumnNames) {
        bool onBorder = false;
        const uint32_t id = GetColumnAtPoint(point, &onBorder);
        if (id == 0)
            return;
        // A border press stores the column to resize as the single entry of fDragCells, and the
        // move handler checks for exactly one.
        if (onBorder) {
            fDragCells.push_back(STableCellRef{id, -1});
            m_mouseMode = kTableMouseColumnBorder;
        } else {
            // Nothing is selected yet, because the press may turn into a drag of the name;
            // XMouseUp decides. fDragColumns is kept, so that a Shift click can add to it and
            // several columns can be dragged together.
            m_mouseMode = kTableMouseColumnName;
            fPendingColumn = id;
            Redraw();
        }
    } else if (area == kAreaRowNumbers) {
        fDragColumns.clear();
        m_mouseMode = kTableMouseRowNumbers;
        // The pressed row is remembered as the fixed end of a row drag. It is -1 when the point is
        // on no row, and the move handler then ignores the drag.
        fPendingRow = GetRowAtPoint(point);
    } else if (area == kAreaCells) {
        fDragColumns.clear();
        const uint32_t id = GetColumnAtPoint(point);
        const int32_t row = GetRowAtPoint(point);
        if (id == 0 || row < 0)
            return;
        const STableCellRef pressed{id, row};
        // Shift extends from the old anchor only while that anchor cell is still selected.
        // Otherwise the pressed cell becomes the new anchor, as in a plain press.
        const bool extend = event.modifiers[GXMouseEvent::kShift] && fAnchorCell.m_row >= 0 &&
                            IsCellSelected(static_cast<uint32_t>(fAnchorCell.m_row), fAnchorCell.m_columnID);
        if (!extend)
            fAnchorCell = pressed;
        // Entry 0 is the fixed corner of the selection and entry 1 the moving one. Later code
        // relies on there being exactly two.
        fDragCells.push_back(fAnchorCell);
        fDragCells.push_back(pressed);
        m_mouseMode = kTableMouseCells;
        // Assumed to be a click until a move is large enough to clear it.
        fClickFlag = true;
    }
}

// Both points arrive in page coordinates and are converted first, since the table's areas are
// local.
int32_t GUITable::XMouseMoveWhileDown(const GXMouseEvent& event, const GRealPoint& point,
                                      const GRealPoint& start, bool firstMove) {
    const GRealPoint now = PageToLocalPoint(point);
    const GRealPoint before = PageToLocalPoint(start);
    switch (m_mouseMode) {
    case kTableMouseColumnName:
        DragColumnNames(event, firstMove);
        break;
    case kTableMouseColumnBorder: {
        // The undo step is recorded once per drag, before the first width change, so that it
        // covers the whole drag.
        if (firstMove)
            if (GPageHost* host = GetPageHost())
                host->RecordUndoStep(L"IDSX_TABLECHANGECOLUMNWIDTH", false);
        if (!GASSERT(fDragCells.size() == 1, L"GUITable XMouseMoveWhileDown: no column to resize"))
            break;
        const uint32_t id = fDragCells.front().m_columnID;
        const double old = GetColumnWidth(id);
        // The difference between the two points is added to the current width: 1.0 with a move
        // from 3.0 to 3.2 gives 1.2.
        double width = old + (now.x - before.x);
        // Written as a negated comparison, so a width that is not a number also becomes the
        // narrowest one.
        if (!(width > kNarrowestColumn))
            width = kNarrowestColumn;
        if (width != old) {
            SetColumnWidth(id, width);
            Redraw();
        }
        break;
    }
    case kTableMouseRowNumbers: {
        if (fPendingRow < 0)
            break;
        const int32_t row = GetRowAtPoint(now);
        // Over a row the timer is stopped and the selection follows the mouse directly. Above or
        // below the rows the timer takes over and scrolls.
        if (row >= 0) {
            StopAutoScroll();
            SelectRows(static_cast<uint32_t>(fPendingRow), static_cast<uint32_t>(row));
            Redraw();
        } else {
            StartAutoScroll(now);
        }
        break;
    }
    case kTableMouseCells: {
        const uint32_t id = GetColumnAtPoint(now);
        const int32_t row = GetRowAtPoint(now);
        // Both a column and a row are needed to move the corner. A point inside the cells area but
        // to the right of the last column neither selects nor scrolls.
        if (id != 0 && row >= 0) {
            StopAutoScroll();
            if (!GASSERT(fDragCells.size() == 2, L"GUITable XMouseMoveWhileDown: no cell drag"))
                break;
            // The moving corner is stored as well as selected, because XMouseUp compares the two
            // corners to recognise a click.
            fDragCells[1] = STableCellRef{id, row};
            SelectRectangle(fDragCells[0].m_row, row, fDragCells[0].m_columnID, id, 0);
            // Page points less the table's corner: a step of 0.05 may come out a rounding below it.
            const double least = kClickWobble - 1e-9;
            if (std::fabs(now.x - before.x) >= least || std::fabs(now.y - before.y) >= least)
                fClickFlag = false;
            Redraw();
        } else if (!Contains(GetArea(kAreaCells).rect, now)) {
            // Only a point really outside the cells starts the scrolling.
            StartAutoScroll(now);
        }
        break;
    }
    case kTableMouseHorizontalBar:
    case kTableMouseVerticalBar: {
        // The bars expect table coordinates, so they get a copy of the event with the converted
        // point.
        GXMouseEvent local = event;
        local.point = now;
        (m_mouseMode == kTableMouseVerticalBar ? m_verticalScrollBar : m_horizontalScrollBar)
            .OSMouseMoveWhileDown(local);
        break;
    }
    default:
        break;
    }
    return kMouseModeElement;
}

void GUITable::DragColumnNames(const GXMouseEvent& event, bool firstMove) {
    GXMouseEvent local = event;
    local.point = PageToLocalPoint(event.point);
    if (firstMove && GetDrag() == nullptr) {
        // Dragging a column that belongs to the chosen set takes the whole set along. Any other
        // column replaces the set and is dragged alone.
        if (std::find(fDragColumns.begin(), fDragColumns.end(), fPendingColumn) == fDragColumns.end())
            fDragColumns.assign(1, fPendingColumn);
        BeginDrag(fDragColumns.size() == 1 ? L"column" : L"multi_column");
        GetDrag()->m_sourceID = GetID();
        GetDrag()->m_ids = fDragColumns;
        // The first move only creates the drag; the next ones report its position to the page.
        return;
    }
    if (GDragInfo* drag = GetDrag())
        OSDragOverPage(local, *drag);
}

void GUITable::XMouseUp(const GXMouseEvent& event, const GRealPoint& point, const GRealPoint& start) {
    // The release point is handled as a last move, so even a press without any movement selects
    // its cell. firstMove is false, so this cannot begin a column drag or record an undo step.
    XMouseMoveWhileDown(event, point, start, false);
    // Must follow the move above, which starts the timer again if the mouse is released outside
    // the cells.
    StopAutoScroll();
    const GRealPoint local = PageToLocalPoint(point);
    switch (m_mouseMode) {
    case kTableMouseColumnName:
        // With a drag under way the release is a drop. Without one it was a click on the name,
        // which selects columns.
        if (GDragInfo* drag = GetDrag()) {
            GXMouseEvent release = event;
            release.point = local;
            OSDropOnPage(release, *drag);
        } else if (fPendingColumn != 0) {
            // A plain click starts a new set, while Shift adds to it. Clicking a column already in
            // the set with Shift leaves the set as it is.
            if (!event.modifiers[GXMouseEvent::kShift])
                fDragColumns.clear();
            if (std::find(fDragColumns.begin(), fDragColumns.end(), fPendingColumn) == fDragColumns.end())
                fDragColumns.push_back(fPendingColumn);
            SelectWholeColumns(fDragColumns);
            fPendingColumn = 0;
        }
        Redraw();
        break;
    case kTableMouseRowNumbers: {
        const int32_t row = GetRowAtPoint(local);
        // The row is selected as a click only when it is released where it was pressed. A drag
        // over several rows keeps the range that the move handler selected.
        if (row >= 0 && row == fPendingRow) {
            SelectRow(static_cast<uint32_t>(row));
            Redraw();
        }
        fPendingRow = -1;
        break;
    }
    case kTableMouseCells:
        // An edit begins only if the mouse hardly moved and both corners are the same cell. A
        // Shift click that extended the selection has two different corners and so opens no edit.
        if (fClickFlag && fDragCells.size() == 2 && fDragCells[0] == fDragCells[1])
            BeginLocalEdit(std::wstring());
        break;
    case kTableMouseHorizontalBar:
    case kTableMouseVerticalBar: {
        GXMouseEvent release = event;
        release.point = local;
        (m_mouseMode == kTableMouseVerticalBar ? m_verticalScrollBar : m_horizontalScrollBar)
            .OSMouseUp(release);
        break;
    }
    default:
        break;
    }
}

// ---- Scrolling while a drag is outside the cells.

void GUITable::StartAutoScroll(const GRealPoint& point) {
    // The point is updated before the test for a running timer. The timer was given the address of
    // this variable, so it must outlive the call and follow later moves.
    gLastDragPoint = point;
    if (m_autoScrollTimer.GetState() == GKRXTimer::kRunning)
        return;
    m_autoScrollTimer.Init(10, this, kMsgTableAutoScroll, &gLastDragPoint);
    // Makes the next AutoScrollSelection take its own time as the start of both intervals.
    fAutoScrollTimesSet = false;
    OSStartTimer(&m_autoScrollTimer);
}

void GUITable::StopAutoScroll() {
    m_autoScrollTimer.Stop();
}

void GUITable::AutoScrollSelection(const GRealPoint& point, uint32_t now) {
    // On the first call both differences are 0, so no scroll step happens until a full interval
    // has passed. The selection is still updated.
    if (!fAutoScrollTimesSet) {
        fLastHorizontalStep = fLastVerticalStep = now;
        fAutoScrollTimesSet = true;
    }
    const GRect cells = GetArea(kAreaCells).rect;
    const double dx = Outside(point.x, cells.left, cells.right);
    const double dy = Outside(point.y, cells.top, cells.bottom);
    // The point is moved to the nearest edge of the cells, so the lookups below find the outermost
    // shown column and row.
    const GRealPoint clamped(std::clamp(point.x, cells.left, cells.right),
                             std::clamp(point.y, cells.top, cells.bottom));
    const uint32_t q = GetColumnAtPoint(clamped);
    int32_t t = GetRowAtPoint(clamped);
    if (t < 0)
        return;
    // If the columns end before the edge there is none at the point, and the last visible column
    // stands in for it.
    uint32_t r = q != 0 ? q : GetLastVisibleColumnID();

    // Each direction has its own clock, so a fast vertical scroll does not hurry a slow horizontal
    // one. The unsigned difference stays correct when the time counter wraps.
    if (dx != 0.0 && now - fLastHorizontalStep >= StepInterval(dx)) {
        fLastHorizontalStep = now;
        const int32_t last = std::max<int32_t>(0, static_cast<int32_t>(GetVisibleColumnIDs().size()) - 1);
        int32_t first = static_cast<int32_t>(m_firstColumnIndex);
        if (dx < 0.0) {
            if (q != 0)
                r = GetPreviousColumnID(q);
            first = std::max(0, first - 1);
        } else if (q != 0) {
            // At the last column there is no next one, so the selection stays on it.
            const uint32_t next = GetNextColumnID(r);
            if (next != 0)
                r = next;
            first = std::min(last, first + 1);
        }
        m_horizontalScrollBar.OSSetValue(first);
        m_firstColumnIndex = static_cast<uint32_t>(first);
    }
    // More than 1.0 outside moves two rows per step, on top of the shorter interval.
    const uint32_t step = std::fabs(dy) > 1.0 ? 2 : 1;
    if (dy != 0.0 && now - fLastVerticalStep >= StepInterval(dy)) {
        fLastVerticalStep = now;
        const uint32_t rows = static_cast<uint32_t>(t);
        if (dy < 0.0 && t > 0) {
            // Tested before subtracting, because the unsigned index would wrap below 0: from start
            // 1, a step of 2 gives 0.
            SetStartIndex(m_startIndex > step ? m_startIndex - step : 0);
            t = rows > step ? static_cast<int32_t>(rows - step) : 0;
        } else if (dy > 0.0 && rows < GetMaxRowCount() &&
                   rows >= m_startIndex + static_cast<uint32_t>(GetVisibleRowCount())) {
            // Reached only when the row at the edge is at or past the first row after the whole
            // visible ones and still below the row count. With start 10 and 12 visible rows that
            // means row 22 or later. The selected row advances by the same step.
            SetStartIndex(m_startIndex + step);
            t += static_cast<int32_t>(step);
        }
    }

    // A cell drag moves its second corner to the row and column found above.
    if (fDragCells.size() == 2) {
        // A drag over row numbers has no cells of its own, so it extends from the pressed row
        // across the columns that are already selected.
        fDragCells[1] = STableCellRef{r, t};
        SelectRectangle(fDragCells[0].m_row, t, fDragCells[0].m_columnID, r, 0);
    } else if (m_mouseMode == kTableMouseRowNumbers && fPendingRow >= 0 && !m_selection.m_Columns.empty()) {
        SelectRectangle(fPendingRow, t, m_selection.m_Columns.front().m_ColumnID,
                        m_selection.m_Columns.back().m_ColumnID, 0);
    }
    Redraw();
}

// ---- Cursor and tooltips.

int32_t GUITable::XGetCursorType(const GXMouseEvent& event) {
    const GRealPoint point = PageToLocalPoint(event.point);
    // Needed because GetColumnAtPoint matches by x alone and would also find columns for points
    // above or below the names.
    if (!Contains(GetArea(kAreaColumnNames).rect, point))
        return 0;
    bool onBorder = false;
    return GetColumnAtPoint(point, &onBorder) != 0 && onBorder ? kCursorResizeColumn : 0;
}

std::wstring GUITable::GetToolTipForArea(const GXMouseEvent& event) {
    // The area's own text is the fallback, kept for row numbers, data set names and any point
    // without a column.
    std::wstring text = GetArea(event.areaName).toolTip;
    const GRealPoint point = PageToLocalPoint(event.point);
    bool onBorder = false;
    const GColumn* column = ColumnOf(GetColumnAtPoint(point, &onBorder));
    if (column == nullptr)
        return text;
    const bool derived =
        IsFromCalcColumnSource(column) || IsFromFFTSource(column) || IsFromHistogramSource(column);
    const bool inNames = event.areaName == kAreaColumnNames;
    if (inNames && onBorder) {
        text = GetStringByKey(L"IDSX_TABLE_COLUMNBORDER");
    } else if (inNames) {
        text = GetStringByKey(L"IDSX_TABLE_COLUMNNAME");
        if (derived) {
            // A derived column whose source is not a GCalcColumnSource has no equation to show, so
            // the "unknown" text takes its place.
            const auto* calc = dynamic_cast<const GCalcColumnSource*>(column->GetDataSource());
            const std::wstring equation =
                calc != nullptr ? calc->GetEquationString() : GetStringByKey(L"IDSX_UNKNOWN");
            text = GetStringByKey(L"IDSX_TABLE_COLUMNNAME_EQUATION");
            const std::wstring sub = GetStringByKey(L"IDSX_TABLE_COLUMNNAME_EQUATION_SUB");
            // Replaces each placeholder in the text. The search resumes after the inserted
            // equation, so an equation containing the placeholder is not expanded again without
            // end. An empty placeholder is skipped, since it would match at every position.
            for (size_t at = sub.empty() ? std::wstring::npos : text.find(sub); at != std::wstring::npos;
                 at = text.find(sub, at + equation.size()))
                text.replace(at, sub.size(), equation);
        } else if (column->m_matchTag != L"Time") {
            // The sensor that feeds the column names it, with its source and channel.
            const std::wstring sensor = GetKDXBrainQueries().GetColumnSensorName(column->GetID());
            // Without a sensor name the general column text chosen above remains.
            if (!sensor.empty())
                text = sensor;
        }
    } else if (event.areaName == kAreaCells && column->m_bUserEditable && !derived) {
        // The cell hint appears only where typing is possible, so derived columns and columns not
        // marked as editable keep the area's text.
        text = GetStringByKey(L"IDSX_TABLE_CELLINTERIOR");
    }
    return text;
}
