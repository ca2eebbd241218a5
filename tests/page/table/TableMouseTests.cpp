// The table under the mouse, fed as mouse records through the page: cell, row and column presses,
// Shift extension, the click that opens the editor, column-width and column drags (one undo step a
// gesture), scrolling while a drag is below the cells, columns dropped from elsewhere, the cursor and
// the tooltips.
#include "table/TableTestSupport.h"

#include "core/GTextUtils_Resources.h"
#include "page/draw/GDragInfo.h"
#include "page/draw/GDrawing.h"
#include "page/draw/GXMouseEvent.h"

#include <gtest/gtest.h>

#include <functional>
#include <sstream>

namespace {

// A table of four columns A to D (data set "Run 1") with `rows` rows, at (0.5, 0.5) on the page.
struct SMouseTable {
    // The columns and the table below are plain pointers to objects made through this world, so
    // they are good only as long as it lives.
    TableWorld world;
    std::vector<GColumn*> columns;
    GUITable* table = nullptr;
    // The default height has room for ten rows. Tests that need scrolling pass more rows and a
    // lower rectangle.
    explicit SMouseTable(int rows = 10, const GRect& bounds = GRect(0.5, 0.5, 4.5, 4.5)) {
        GDataSet* set = world.AddDataSet(L"Run 1");
        // The order matters: NameOf turns an index into a letter, so index 0 must be A, 1 must be
        // B and so on.
        for (const wchar_t* name : {L"A", L"B", L"C", L"D"})
            columns.push_back(world.AddColumn(set, name, L"", Rows(rows)));
        table = world.AddTable(columns, bounds);
    }
    GPage* Page() { return world.Page().Page(); }
    GRect Area(const wchar_t* name) { return table->GetArea(name).rect; }
    // The middle of the cell, in table coordinates.
    GRealPoint Cell(int column, int32_t row) {
        // Uses the original column index, not the place on screen, so it still finds the right
        // cell after columns have been moved.
        const GRect r = table->GetCellRect(row, columns[column]->GetID());
        return GRealPoint((r.left + r.right) / 2, (r.top + r.bottom) / 2);
    }
    // A point in the column's name (part 0 to 1 across it), in table coordinates.
    GRealPoint Name(int column, double part = 0.5) {
        // Adds up the widths of the columns before this one in their original order, so it holds
        // only until columns are moved or scrolled sideways. With widths of 0.8, the middle of C
        // is at 1.6 + 0.4 = 2.0 from the left of the names.
        const GRect names = Area(L"GXE_TableColumnNames");
        double x = names.left;
        for (int i = 0; i < column; ++i)
            x += table->GetColumnWidth(columns[i]->GetID());
        return GRealPoint(x + part * table->GetColumnWidth(columns[column]->GetID()),
                          (names.top + names.bottom) / 2);
    }
    // Takes the height from the cell of column A in the same row, as a row number and its cells
    // stand on one line.
    GRealPoint RowNumber(int32_t row) {
        const GRect numbers = Area(L"GXE_TableRowNumbers");
        return GRealPoint((numbers.left + numbers.right) / 2, Cell(0, row).y);
    }
    void Feed(int32_t kind, const GRealPoint& local, bool shift = false) {
        // The application passes the page's end-edit message of a press on to the objects.
        if (kind == GXMouseEvent::kDown && table->IsLocalEditActive()) {
            // The message takes a pointer to the ID, so it needs a variable. Without this step the
            // editor opened by an earlier click would still be active at the next press.
            uint32_t id = table->GetID();
            table->Message(kMsgObjectEndEdit, &id);
        }
        GXMouseEvent event;
        event.kind = kind;
        // Points are given in table coordinates and the page expects its own, so the conversion is
        // made here for all tests.
        event.point = table->LocalToPagePoint(local);
        event.modifiers[GXMouseEvent::kShift] = shift;
        Page()->XHandleMouseEvent(event);
    }
    // Press at the first point, move through the others, release at the last.
    void Gesture(const std::vector<GRealPoint>& points, bool shift = false) {
        // A single point gives a press and a release with no move between them, which is a still
        // click.
        Feed(GXMouseEvent::kDown, points.front(), shift);
        for (size_t i = 1; i < points.size(); ++i)
            Feed(GXMouseEvent::kMove, points[i], shift);
        Feed(GXMouseEvent::kUp, points.back(), shift);
    }
    void Click(const GRealPoint& point, bool shift = false) { Gesture({point}, shift); }
    // The selection as "A:2-5 B:2-5".
    std::string Selection() {
        std::ostringstream text;
        for (const SColumnSelection& column : table->GetSelection().m_Columns) {
            for (size_t run = 0; run < column.m_Starts.size(); ++run) {
                uint32_t start = 0, end = 0;
                table->GetNormalizedStartAndEnd(column, run, start, end);
                // Writes a blank only when something is already there, and puts runs made upwards
                // the right way round. With nothing selected the text is empty.
                text << (text.tellp() > 0 ? " " : "") << NameOf(column.m_ColumnID) << ':' << start << '-'
                     << end;
            }
        }
        return text.str();
    }
    // The letters of the columns as the table lists them now, such as BCAD after A was dragged
    // behind C.
    std::string Order() {
        std::string order;
        for (uint32_t id : table->GetColumnIDVector())
            order += NameOf(id);
        return order;
    }
    std::string NameOf(uint32_t id) {
        for (size_t i = 0; i < columns.size(); ++i)
            if (columns[i]->GetID() == id)
                return std::string(1, static_cast<char>('A' + i));
        // A column from elsewhere has no letter, so it cannot be taken for one of the four.
        return "?";
    }
    // A reference to the host's own list: it grows as gestures are made, and the first member of
    // an entry is the key of the step's name.
    std::vector<std::pair<std::wstring, bool>>& Undo() { return world.Page().Host().fUndoSteps; }
};

GRealPoint Offset(const GRealPoint& point, double dx, double dy) {
    return GRealPoint(point.x + dx, point.y + dy);
}

TEST(TableMouseTest, PressesSelectCellsRowsAndColumns) {
    struct SCase {
        const char* what;
        std::function<void(SMouseTable&)> gesture;
        std::string selection;
        bool editing;
    };
    // Each case gets a new table, so nothing selected or opened in one can reach the next.
    const SCase cases[] = {
        {"click on a cell", [](SMouseTable& t) { t.Click(t.Cell(1, 3)); }, "B:3-3", true},
        {"drag over cells",
         [](SMouseTable& t) {
             t.Gesture({t.Cell(0, 2), t.Cell(1, 4), t.Cell(1, 5)});
         },
         "A:2-5 B:2-5", false},
        {"drag back past the anchor",
         [](SMouseTable& t) {
             // Pressed at C, row 5, and released at B, row 2, up and to the left. The result is
             // still written with the smaller row and the left column first.
             t.Gesture({t.Cell(2, 5), t.Cell(1, 2)});
         },
         "B:2-5 C:2-5", false},
        {"click on a row number", [](SMouseTable& t) { t.Click(t.RowNumber(4)); }, "A:4-4 B:4-4 C:4-4 D:4-4",
         false},
        {"drag over row numbers",
         [](SMouseTable& t) {
             t.Gesture({t.RowNumber(2), t.RowNumber(6)});
         },
         "A:2-6 B:2-6 C:2-6 D:2-6", false},
        {"click on a column name", [](SMouseTable& t) { t.Click(t.Name(2)); }, "C:0-9", false},
        {"shift-clicks on three names, then a plain click",
         [](SMouseTable& t) {
             // Shift adds one name at a time, so B stays out although it lies between A and C. The
             // plain click at the end throws the collection away.
             t.Click(t.Name(0), true);
             t.Click(t.Name(2), true);
             t.Click(t.Name(3), true);
             EXPECT_EQ(t.Selection(), "A:0-9 C:0-9 D:0-9");
             t.Click(t.Name(1));
         },
         "B:0-9", false},
        {"shift-click from a selected anchor",
         [](SMouseTable& t) {
             // The first click opens the editor, and Feed closes it at the next press. The second
             // click extends the selection, so no editor opens again.
             t.Click(t.Cell(0, 2));
             t.Click(t.Cell(2, 4), true);
         },
         "A:2-4 B:2-4 C:2-4", false},
        {"shift-click after the anchor was deselected starts a new anchor",
         [](SMouseTable& t) {
             t.Click(t.Cell(0, 2));
             // Selects row 7 alone, so the anchor in row 2 is no longer selected. The click with
             // Shift then acts as a plain one, which also explains why the editor opens.
             t.Click(t.RowNumber(7));
             t.Click(t.Cell(2, 4), true);
             EXPECT_EQ(t.table->GetAnchorCell().m_row, 4);
         },
         "C:4-4", true},
    };
    for (const SCase& c : cases) {
        SMouseTable t;
        c.gesture(t);
        EXPECT_EQ(t.Selection(), c.selection) << c.what;
        EXPECT_EQ(t.table->IsLocalEditActive(), c.editing) << c.what;
        // Selecting changes no data and must leave nothing to undo.
        EXPECT_TRUE(t.Undo().empty()) << c.what;
    }
}

TEST(TableMouseTest, OnlyAStillClickOpensTheEditor) {
    // The step is the distance moved away before coming back to the press point.
    const struct {
        double step;
        bool opens;
    } cases[] = {{0.0, true}, {0.04, true}, {0.05, false}};
    for (const auto& c : cases) {
        SMouseTable t;
        const GRealPoint cell = t.Cell(1, 1);
        // The release is where the press was, yet 0.05 on the way is enough to make it a drag. A
        // check of the end points alone would miss this.
        t.Gesture({cell, Offset(cell, c.step, 0.0), cell});
        EXPECT_EQ(t.table->IsLocalEditActive(), c.opens) << c.step;
        // All the points lie in the same cell, so the selection is alike whether or not the editor
        // opens.
        EXPECT_EQ(t.Selection(), "B:1-1") << c.step;
    }
}

TEST(TableMouseTest, BorderDragsResizeTheColumnWithOneUndoStep) {
    const struct {
        double pressOffset; // from A's right edge
        // Distances from the press, not from the move before.
        std::vector<double> moves;
        // The width follows the last move only: 0.8 + 0.3 = 1.1, not 0.8 + 0.1 + 0.3. In the last
        // case 0.8 - 1.2 would be -0.4, and the limit of 0.1 holds.
        double widthA;
    } cases[] = {
        {0.05, {0.1, 0.3}, 1.1},        // just right of the edge: still A's border
        {-0.05, {0.2}, 1.0},            // just left of it
        {0.0, {-0.5, -0.9, -1.2}, 0.1}, // never narrower than 0.1, also when pulled past zero
    };
    for (const auto& c : cases) {
        SMouseTable t;
        const GRealPoint edge = t.Name(0, 1.0);
        // The press may miss the edge by a little, but the width must change by the distance moved
        // and not jump to the pointer, so the moves are counted from here.
        const GRealPoint press = Offset(edge, c.pressOffset, 0.0);
        std::vector<GRealPoint> points{press};
        for (double dx : c.moves)
            points.push_back(Offset(press, dx, 0.0));
        t.Gesture(points);
        EXPECT_NEAR(t.table->GetColumnWidth(t.columns[0]->GetID()), c.widthA, 1e-9) << c.pressOffset;
        // Only A changes; its neighbour is pushed along, not squeezed.
        EXPECT_EQ(t.table->GetColumnWidth(t.columns[1]->GetID()), 0.8) << c.pressOffset;
        // One step for the whole gesture, however many moves it had.
        ASSERT_EQ(t.Undo().size(), 1u) << c.pressOffset;
        EXPECT_EQ(t.Undo()[0].first, L"IDSX_TABLECHANGECOLUMNWIDTH");
        EXPECT_TRUE(t.Selection().empty());
    }
}

TEST(TableMouseTest, ColumnDragsMoveColumnsWithinTheTable) {
    struct SCase {
        const char* what;
        std::vector<int> shiftClicked; // names shift-clicked first
        int pressed;
        int over;
        // The left half puts the dragged column before the one it is over, the right half after
        // it.
        double part; // where in the column dropped on
        std::string order;
        std::wstring cursor;
    };
    // A dropped on the near half of B would land where it already is, so the order stays. Several
    // collected columns travel together when one of them is pressed and keep their order: A and C
    // behind D give BDAC. Cursor 29 goes with several columns, 23 with one.
    const SCase cases[] = {
        {"A onto C's right half", {}, 0, 2, 0.75, "BCAD", L"cursor:23"},
        {"C onto A's left half", {}, 2, 0, 0.25, "CABD", L"cursor:23"},
        {"A onto B's adjoining half", {}, 0, 1, 0.25, "ABCD", L"cursor:23"},
        {"B onto A's adjoining half", {}, 1, 0, 0.75, "ABCD", L"cursor:23"},
        {"A and C together onto D's right half", {0, 2}, 2, 3, 0.75, "BDAC", L"cursor:29"},
        {"a column not among those collected goes alone", {0, 2}, 1, 3, 0.75, "ACDB", L"cursor:23"},
    };
    for (const SCase& c : cases) {
        SMouseTable t;
        std::vector<std::wstring> calls;
        // Writes the calls it receives into the vector, so it has to be in place before the
        // gestures. It is declared after the vector and so is destroyed before it.
        RecordingPageViews views(calls);
        for (int column : c.shiftClicked)
            t.Click(t.Name(column), true);
        // Worked out while the columns still stand in their first order, which Name relies on.
        const GRealPoint target = t.Name(c.over, c.part);
        t.Gesture({t.Name(c.pressed), Offset(target, 0.01, 0.0), target, target});
        EXPECT_EQ(t.Order(), c.order) << c.what;
        const bool moved = c.order != "ABCD";
        // A drop that changes nothing must not leave an empty step behind.
        ASSERT_EQ(t.Undo().size(), moved ? 1u : 0u) << c.what;
        if (moved)
            EXPECT_EQ(t.Undo()[0].first, L"IDSX_DRAGANDDROP");
        std::vector<std::wstring> cursors;
        // Keeps the calls whose text begins with the prefix; rfind with position 0 looks at the
        // very start only.
        for (const std::wstring& call : calls)
            if (call.rfind(L"cursor:", 0) == 0)
                cursors.push_back(call);
        // The press sets the cursor of the area pressed first; the drag then shows its own and ends
        // with the plain one.
        ASSERT_GE(cursors.size(), 2u) << c.what;
        EXPECT_EQ(std::vector<std::wstring>(cursors.end() - 2, cursors.end()),
                  (std::vector<std::wstring>{c.cursor, L"cursor:0"}))
            << c.what;
        // The drag, the drop marker and the area under the mouse must all be cleared, or the next
        // gesture would start from old state.
        EXPECT_EQ(t.table->GetDrag(), nullptr) << c.what;
        EXPECT_EQ(t.table->GetDropLeftColumn(), 0u) << c.what;
        EXPECT_EQ(t.table->GetCurrentArea(), L"") << c.what;
    }
}

TEST(TableMouseTest, ColumnDraggedOntoAnotherTable) {
    SMouseTable t;
    GColumn* e = t.world.AddColumn(t.world.AddDataSet(L"Run 2"), L"E", L"", Rows(3));
    GUITable* other = t.world.AddTable({e}, GRect(5.0, 0.5, 7.5, 4.5));
    // Over the other table's names, right of its only column: its drop marker stands after E.
    const GRect names = other->GetArea(L"GXE_TableColumnNames").rect;
    // Goes by way of the page, because Feed takes points in the coordinates of the first table.
    // The point lies outside that table.
    const GRealPoint over = t.table->PageToLocalPoint(
        other->LocalToPagePoint(GRealPoint(names.right - 0.1, (names.top + names.bottom) / 2)));
    t.Feed(GXMouseEvent::kDown, t.Name(1));
    t.Feed(GXMouseEvent::kMove, Offset(over, -0.01, 0.0));
    t.Feed(GXMouseEvent::kMove, over);
    t.Feed(GXMouseEvent::kMove, Offset(over, 0.01, 0.0));
    // Looked at before the release, since the marker exists only while the drag is over the table.
    EXPECT_EQ(other->GetArea(L"GXE_TableColumnNames").dropKind, 1);
    EXPECT_EQ(other->GetDropLeftColumn(), e->GetID());
    EXPECT_EQ(other->GetCurrentArea(), L"GXE_TableColumnNames");
    t.Feed(GXMouseEvent::kUp, Offset(over, 0.01, 0.0));
    // B lands after E, where the marker stood.
    EXPECT_EQ(other->GetColumnIDVector(), (std::vector<uint32_t>{e->GetID(), t.columns[1]->GetID()}));
    // Dropped on another table a column is added there and also stays here, unlike a move within
    // one table.
    EXPECT_EQ(t.Order(), "ABCD");
    EXPECT_EQ(t.Undo().size(), 1u);
    EXPECT_EQ(other->GetCurrentArea(), L"");
}

TEST(TableMouseTest, DragBelowTheCellsScrollsAtTheRateOfTheDistance) {
    // The further below the cells, the shorter the interval and the more rows at a time: 1.5 below
    // gives two rows every 10, and 0.1 below one row every 333.
    const struct {
        double below;
        uint32_t interval;
        uint32_t rows;
    } cases[] = {{1.5, 10, 2}, {0.5, 100, 1}, {0.1, 333, 1}};
    for (const auto& c : cases) {
        // Only two units high, so the 100 rows do not fit and there is something to scroll.
        SMouseTable t(100, GRect(0.5, 0.5, 4.5, 2.5));
        const GRealPoint start = t.Cell(0, 1);
        const GRealPoint outside(start.x, t.Area(L"GXE_TableCells").bottom + c.below);
        t.Feed(GXMouseEvent::kDown, start);
        t.Feed(GXMouseEvent::kMove, outside);
        EXPECT_EQ(t.table->GetAutoScrollTimer().GetState(), GKRXTimer::kRunning) << c.below;
        // Read after the move, so that the counts below start from whatever the move itself left.
        const uint32_t first = t.table->GetStartIndex();
        const uint32_t visible = static_cast<uint32_t>(t.table->GetVisibleRowCount());
        // The test hands the time in and does not wait for the timer. This first call only sets
        // the starting time, as the start index is still the old one after it.
        t.table->AutoScrollSelection(outside, 1000);
        t.table->AutoScrollSelection(outside, 1000 + c.interval - 1);
        EXPECT_EQ(t.table->GetStartIndex(), first) << c.below << ": too soon";
        // Exactly one interval after the first call. One less, in the call before, was not enough.
        t.table->AutoScrollSelection(outside, 1000 + c.interval);
        EXPECT_EQ(t.table->GetStartIndex(), first + c.rows) << c.below;
        t.table->AutoScrollSelection(outside, 1000 + 2 * c.interval);
        EXPECT_EQ(t.table->GetStartIndex(), first + 2 * c.rows) << c.below;
        // The selection follows down to the row at the bottom edge of the cells.
        const int32_t end = t.table->GetRowAtPoint(GRealPoint(start.x, t.Area(L"GXE_TableCells").bottom));
        EXPECT_GE(end, static_cast<int32_t>(first + 2 * c.rows + visible)) << c.below;
        // The press in row 1 remains the fixed end while the other end follows the scrolling.
        EXPECT_EQ(t.Selection(), "A:1-" + std::to_string(end)) << c.below;
        // The cell is chosen from the present start index, because the rows have moved since the
        // press and row 1 may no longer be in view.
        t.Feed(GXMouseEvent::kMove, t.Cell(0, static_cast<int32_t>(t.table->GetStartIndex()) + 1));
        EXPECT_NE(t.table->GetAutoScrollTimer().GetState(), GKRXTimer::kRunning) << "back inside";
        // Leaves the cells again so that the release is made outside, where the timer would
        // otherwise go on running.
        t.Feed(GXMouseEvent::kMove, outside);
        t.Feed(GXMouseEvent::kUp, outside);
        EXPECT_NE(t.table->GetAutoScrollTimer().GetState(), GKRXTimer::kRunning) << "released";
    }
}

TEST(TableMouseTest, RowDragAboveTheCellsScrollsUpAndSelectsRows) {
    SMouseTable t(100, GRect(0.5, 0.5, 4.5, 2.5));
    t.table->SetStartIndex(20);
    // Row 22 must be in view for this press, which the start index of 20 set above takes care of.
    t.Feed(GXMouseEvent::kDown, t.RowNumber(22));
    t.Feed(GXMouseEvent::kMove, t.RowNumber(21));
    const GRealPoint above(t.RowNumber(22).x, t.Area(L"GXE_TableCells").top - 0.5);
    t.Feed(GXMouseEvent::kMove, above);
    t.table->AutoScrollSelection(above, 0);
    // At 0.5 outside the interval is 100, the same as below the cells, so this second call scrolls
    // up by one row from 20 to 19.
    t.table->AutoScrollSelection(above, 100);
    EXPECT_EQ(t.table->GetStartIndex(), 19u);
    // The drag began on a row number, so whole rows are selected, from the new top row down to the
    // pressed one.
    EXPECT_EQ(t.Selection(), "A:19-22 B:19-22 C:19-22 D:19-22");
}

TEST(TableMouseTest, DroppedColumnsAreValidatedAndInserted) {
    SMouseTable t;
    GDataSet* other = t.world.AddDataSet(L"Run 2");
    GColumn* e = t.world.AddColumn(other, L"E", L"", Rows(3));
    const uint32_t a = t.columns[0]->GetID(), b = t.columns[1]->GetID(), d = t.columns[3]->GetID();
    // Right of D in the strip of names: the four columns take 3.2 units, and the strip is wider
    // than that.
    const GRealPoint empty(t.Area(L"GXE_TableColumnNames").right - 0.1, t.Name(0).y);
    struct SCase {
        const char* what;
        // Kind 2 is a list of IDs, the only kind accepted here. The case with 7 carries good IDs
        // and is refused for its kind alone.
        int32_t kind;
        std::vector<uint32_t> ids;
        GRealPoint point;
        bool valid;
    };
    // Refused is whatever would leave the order as it is: D behind itself, B onto B, or A at the
    // middle of B, which means before B. The ID of a data set is accepted in place of column IDs.
    const SCase cases[] = {
        {"the last column after the last", 2, {d}, empty, false},
        {"a column onto itself", 2, {b}, t.Name(1), false},
        {"a column onto the next one", 2, {a}, t.Name(1), false},
        {"a column onto an earlier one", 2, {d}, t.Name(1), true},
        {"another data set's column", 2, {e->GetID()}, t.Name(0), true},
        {"a data set", 2, {other->GetID()}, empty, true},
        {"not a list of IDs", 7, {e->GetID()}, empty, false},
        {"nothing", 2, {}, empty, false},
    };
    for (const SCase& c : cases)
        EXPECT_EQ(t.table->ValidateDragData(c.kind, &c.ids, c.point), c.valid) << c.what;
    // With the right kind but no data the answer is no, and the pointer must not be followed.
    EXPECT_FALSE(t.table->ValidateDragData(2, nullptr, empty));
}

TEST(TableMouseTest, ColumnDroppedWhereNoColumnIsJoinsItsDataSet) {
    // B and C of D, then E of another data set; A of D dropped past the columns lands after C.
    TableWorld world;
    GDataSet* d = world.AddDataSet(L"D");
    GColumn* a = world.AddColumn(d, L"A", L"", Rows(3));
    GColumn* b = world.AddColumn(d, L"B", L"", Rows(3));
    GColumn* c = world.AddColumn(d, L"C", L"", Rows(3));
    GColumn* e = world.AddColumn(world.AddDataSet(L"Other"), L"E", L"", Rows(3));
    // A is in the data set but not shown, so the drop adds it and does not move it.
    GUITable* table = world.AddTable({b, c, e});
    // An object selected elsewhere on the page, there to show that a drop moves the selection to
    // the table.
    GUIObject* selected = world.Page().Add<PlainObject>(GRect(5.0, 5.0, 6.0, 5.5));
    selected->SetSelected(true);
    const GRect names = table->GetArea(L"GXE_TableColumnNames").rect;
    const GRealPoint page = table->LocalToPagePoint(GRealPoint(names.right - 0.1, names.top + 0.05));
    const std::vector<uint32_t> ids{a->GetID()};
    // The point is in pixels here, while ValidateDragData takes table coordinates. The result is
    // false although the column is taken in, so it cannot serve as a sign of success.
    EXPECT_FALSE(table->AcceptDragData(2, &ids, RealPointToPixel(page.x, page.y)));
    // A joins the others of its data set after C and is not put at the very end behind E, even
    // though the point was past all columns.
    EXPECT_EQ(table->GetColumnIDVector(),
              (std::vector<uint32_t>{b->GetID(), c->GetID(), a->GetID(), e->GetID()}));
    EXPECT_EQ(world.Page().Host().fUndoSteps.size(), 1u);
    EXPECT_TRUE(table->IsSelected());
    EXPECT_FALSE(selected->IsSelected());
}

TEST(TableMouseTest, CursorAndTooltipsOfTheAreas) {
    SMouseTable t;
    const struct {
        const char* what;
        const wchar_t* area;
        GRealPoint point;
        // The border is inside the same area as the names, so the cursor has to come from the
        // point and not from the area alone.
        int32_t cursor;
        const wchar_t* tipKey;
    } cases[] = {
        {"a column border", L"GXE_TableColumnNames", t.Name(0, 1.0), 7, L"IDSX_TABLE_COLUMNBORDER"},
        {"a column name", L"GXE_TableColumnNames", t.Name(1), 0, L"IDSX_TABLE_COLUMNNAME"},
        {"a cell", L"GXE_TableCells", t.Cell(1, 2), 0, L"IDSX_TABLE_CELLINTERIOR"},
        {"a row number", L"GXE_TableRowNumbers", t.RowNumber(2), 0, L"IDSX_TABLE_ROWNUMBER"},
    };
    for (const auto& c : cases) {
        GXMouseEvent event;
        event.kind = GXMouseEvent::kMove;
        // The event goes straight to the table and not through the page, so the test fills in the
        // area's name itself.
        event.areaName = c.area;
        event.point = t.table->LocalToPagePoint(c.point);
        EXPECT_EQ(t.table->XGetCursorType(event), c.cursor) << c.what;
        // Compared by key, so the test does not depend on the wording of the tip.
        EXPECT_EQ(t.table->GetToolTipForArea(event), GetStringByKey(c.tipKey)) << c.what;
    }
    // A column the user may not edit keeps the area's own text.
    t.columns[1]->m_bUserEditable = false;
    GXMouseEvent cell;
    cell.areaName = L"GXE_TableCells";
    cell.point = t.table->LocalToPagePoint(t.Cell(1, 2));
    // An empty answer means the table has nothing of its own to say for this cell.
    EXPECT_EQ(t.table->GetToolTipForArea(cell), L"");
}

} // namespace
