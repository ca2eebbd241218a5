// Columns dropped on the data table: dragged from its own or another table's column names (a page drag
// over the column names, with an insertion marker) or dropped on the table as an object (lists of
// column and data-set IDs from elsewhere).
#include "page/table/GUITable.h"

#include "core/GObjectRegistry.h"
#include "core/GObjectTypes.h"
#include "core/GXColor.h"
#include "data/GDataSource.h"
#include "page/GPage.h"
#include "page/GPageHost.h"
#include "page/draw/GDragInfo.h"
#include "page/draw/GDrawing.h"
#include "page/draw/GXDrawingContext.h"
#include "page/draw/GXMouseEvent.h"
#include "page/draw/GXStPen.h"

#include <algorithm>

namespace {

using namespace table_areas;

// XDragEntered stores one of these two as the area's dropKind, depending on whether the drag's
// source ID is this table's own.
constexpr int32_t kDropFromOwnTable = 5;
constexpr int32_t kDropFromElsewhere = 1;

// An empty list must be refused explicitly, since std::all_of is true for it. One ID that no
// longer resolves to an object fails the whole list.
bool AllColumns(const std::vector<uint32_t>& ids) {
    return !ids.empty() && std::all_of(ids.begin(), ids.end(), [](uint32_t id) {
        const GStdObject* object = GetObjectByID(id);
        return object != nullptr && object->GetType() == kTypeDataColumn;
    });
}

// Without a page host no undo step is recorded, but the callers still carry on with the drop.
void RecordDropUndo() {
    if (GPageHost* host = GetPageHost())
        host->RecordUndoStep(L"IDSX_DRAGANDDROP", false);
}

} // namespace

// Only the first dragged ID decides which area gets the drop kind; a mixed list is turned down
// later, when XDragAllowedInArea checks every ID. A first object of another type leaves all areas
// as they were.
void GUITable::XDragEntered(const GDragInfo& drag) {
    if (drag.m_ids.empty())
        return;
    const GStdObject* first = GetObjectByID(drag.m_ids.front());
    if (first == nullptr)
        return;
    const wchar_t* area = first->GetType() == kTypeDataColumn ? kAreaColumnNames
                          : first->GetType() == kTypeDataSet  ? kAreaDataSetNames
                                                              : nullptr;
    if (area != nullptr)
        GetArea(area).dropKind = drag.m_sourceID == GetID() ? kDropFromOwnTable : kDropFromElsewhere;
}

void GUITable::XDragLeft() {
    GXPageElement::XDragLeft();
    fDropLeft = fDropRight = 0;
    ClearCurrentArea();
    Redraw();
}

// Turns the pointer position into the gap between two shown columns, kept in fDropLeft and
// fDropRight for the marker and the drop. With columns 10, 20, 30 and the pointer on 20, side 1
// gives the gap 10|20 and any other side 20|30. A 0 means there is no neighbour on that side. One
// dragged column already bordering the gap refuses the whole drag.
bool GUITable::XDragAllowedInArea(const GDragInfo& drag, const std::wstring& area,
                                  const GXMouseEvent& event) {
    bool allowed = area == kAreaColumnNames && AllColumns(drag.m_ids);
    uint32_t left = 0, right = 0;
    if (allowed) {
        int32_t side = 0;
        const uint32_t under = GetColumnAtPoint(event.point, nullptr, &side);
        const std::vector<uint32_t> visible = GetVisibleColumnIDs();
        const auto at = std::find(visible.begin(), visible.end(), under);
        // Off the shown columns, the gap is the one after the last column, so right stays 0.
        if (under == 0 || at == visible.end()) {
            left = GetLastVisibleColumnID();
        } else if (side == 1) {
            right = under;
            left = at == visible.begin() ? 0 : *(at - 1);
        } else {
            left = under;
            right = at + 1 == visible.end() ? 0 : *(at + 1);
        }
        // Dropping a column next to itself would move nothing.
        for (uint32_t id : drag.m_ids)
            if (id == left || id == right)
                allowed = false;
    }
    // The gap is stored only for an allowed position; otherwise it is cleared along with the
    // current area, so no marker from an earlier position remains.
    if (allowed) {
        fDropLeft = left;
        fDropRight = right;
        SetCurrentArea(kAreaColumnNames);
    } else {
        fDropLeft = fDropRight = 0;
        ClearCurrentArea();
    }
    Redraw();
    return allowed;
}

bool GUITable::XDropInArea(const GDragInfo& drag, const std::wstring& area, const GXMouseEvent& /*event*/) {
    RecordDropUndo();
    // The insertion target has to be read before the next line resets the gap; InsertColumns needs
    // it below.
    const uint32_t before = fDropRight;
    fDropLeft = fDropRight = 0;
    ClearCurrentArea();
    Redraw();
    if (area != kAreaColumnNames || !AllColumns(drag.m_ids))
        return false;
    InsertColumns(drag.m_ids, before);
    Redraw();
    return true;
}

void GUITable::XEndDrag() {
    fPendingColumn = 0;
    m_mouseMode = kTableMouseNone;
    GXPageElement::XEndDrag();
}

// Accepts the drop if at least one column would change place, unlike XDragAllowedInArea, which
// refuses if any borders the gap. A table without visible columns takes any column.
bool GUITable::ValidateDragData(int32_t kind, const std::vector<uint32_t>* ids, const GRealPoint& point) {
    if (kind != 2 || ids == nullptr || ids->empty())
        return false;
    const std::vector<uint32_t> columns = ExpandDataSetIDs(ids);
    if (columns.empty())
        return false;
    const std::vector<uint32_t> visible = GetVisibleColumnIDs();
    if (visible.empty())
        return true;
    const uint32_t target = GetColumnAtPoint(point);
    const auto at = std::find(visible.begin(), visible.end(), target);
    // Columns are inserted before the target, so the one directly ahead of it is already in place.
    // With 10, 20, 30 shown and target 20, dropping 10 or 20 changes nothing, while 30 would move.
    const uint32_t beforeTarget = at != visible.end() && at != visible.begin() ? *(at - 1) : 0;
    for (uint32_t id : columns) {
        // A target of 0 means no column lies under the point, and then the last visible column
        // counts as staying.
        const bool stays = (target == 0 && id == visible.back()) || id == target || id == beforeTarget;
        if (!stays)
            return true;
    }
    return false;
}

bool GUITable::AcceptDragData(int32_t kind, const std::vector<uint32_t>* ids, const GIntPoint& dropPoint) {
    // The drop point is in pixels of the page view.
    const GRealPoint point = PageToLocalPoint(PixelPointToReal(dropPoint.x, dropPoint.y));
    if (!ValidateDragData(kind, ids, point))
        return false;
    // The undo step is recorded once the drop has passed validation and before the columns change.
    RecordDropUndo();
    // With no column under the point the target is 0, and InsertColumns then puts each column
    // after the last shown one of its own data set, or at the end if there is none.
    InsertColumns(ExpandDataSetIDs(ids), GetColumnAtPoint(point));
    if (GPage* page = GetPage())
        page->SelectAll(false);
    SetSelected(true);
    Redraw();
    return false;
}

void GUITable::XDrawCurrentArea(GXDrawingContext& context) {
    if (GetCurrentArea() != kAreaColumnNames) {
        GXPageElement::XDrawCurrentArea(context);
        return;
    }
    // The marker spans the column names and the cells: its top comes from one area and its bottom
    // from the other.
    const GRect names = GetArea(kAreaColumnNames).rect;
    const double bottom = GetArea(kAreaCells).rect.bottom;
    // This default serves a drop before the first column with the table unscrolled: the marker
    // starts at the left edge instead of straddling it, so it is half as wide.
    double left = names.left, right = names.left + 0.025;
    if (fDropLeft != 0 || m_firstColumnIndex > 0) {
        const std::vector<uint32_t> visible = GetVisibleColumnIDs();
        double x = names.left;
        bool met = false;
        for (size_t i = m_firstColumnIndex; i < visible.size() && !met; ++i) {
            const double width = GetColumnWidth(visible[i]);
            if (visible[i] == fDropLeft) {
                // Centres the marker on the right edge of the left neighbour: with x = 1 and a
                // width of 1 it runs from 1.975 to 2.025.
                left = x + width - 0.025;
                right = left + 0.05;
                met = true;
            } else if (visible[i] != fDropRight) {
                x += width;
            }
        }
        if (!met)
            left = right = x;
    }
    // A line as wide as the marker: a rectangle that narrow would be outlined, not filled.
    const GXColor color = GetSelectionColor();
    GXStPen pen(context, color, right - left, 1, color, true);
    pen.OSMoveTo((left + right) / 2, names.top);
    pen.OSLineTo((left + right) / 2, bottom);
}
