// The table's maximize and restore commands, the cells marking a graph's examine rows, and the
// settings a new table copies from the last one made, and when Strike Out and Restore are offered.
#include "table/TableTestSupport.h"

#include "page/GKDXBrainQueries.h"
#include "support/LongWorkTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

class CollectingBrain : public GKDXBrainQueries {
public:
    // Installing hands back the queries that were in place, and the destructor puts them back.
    // Nested instances must therefore end in reverse order, or a dead one would be installed
    // again.
    CollectingBrain() : fPrevious(SetKDXBrainQueries(this)) {}
    ~CollectingBrain() override { SetKDXBrainQueries(fPrevious); }
    // A copy would restore the previous queries a second time when it is destroyed, possibly while
    // the first is still meant to be in force.
    CollectingBrain(const CollectingBrain&) = delete;
    CollectingBrain& operator=(const CollectingBrain&) = delete;
    bool IsCollecting() override { return true; }

private:
    GKDXBrainQueries* fPrevious;
};

// The edges are sums of doubles, so they are compared within 1e-9. EXPECT rather than ASSERT lets
// one failing case report all four edges.
void ExpectBounds(const GRect& actual, const GRect& expected, const char* what) {
    EXPECT_NEAR(actual.left, expected.left, 1e-9) << what;
    EXPECT_NEAR(actual.top, expected.top, 1e-9) << what;
    EXPECT_NEAR(actual.right, expected.right, 1e-9) << what;
    EXPECT_NEAR(actual.bottom, expected.bottom, 1e-9) << what;
}

TEST(TableMaximizeTest, GrowsToItsContentWithinThePage) {
    // The page is 8 by 6; (W, H) is the table's ideal size.
    struct SCase {
        const char* what;
        int rows;
        GRect bounds;
        bool collecting;
        bool maximized;
        // A function rather than a fixed rectangle, because the ideal size is known only once the
        // case's table exists.
        std::function<GRect(const GRealPoint&, const GRect&)> expected;
    };
    const SCase cases[] = {
        {"content fits right and below", 10, GRect(1.0, 1.0, 2.5, 3.0), false, true,
         [](const GRealPoint& ideal, const GRect& b) {
             // There is room, so the top left corner stays at (1, 1) and only the right and bottom
             // edges follow the content, with 0.1 added to the width.
             return GRect(b.left, b.top, b.left + ideal.x + 0.1, b.top + ideal.y);
         }},
        {"rows past the page's bottom", 200, GRect(1.0, 1.0, 2.5, 3.0), false, true,
         [](const GRealPoint& ideal, const GRect& b) {
             // Two hundred rows cannot fit below the top edge, so the table takes the page's full
             // height less a margin of 0.05 at each end: 0.05 to 6 - 0.05 = 5.95.
             return GRect(b.left, 0.05, b.left + ideal.x + 0.1, 5.95);
         }},
        {"while collecting, down to the page's bottom", 10, GRect(1.0, 1.0, 2.5, 3.0), true, true,
         [](const GRealPoint& ideal, const GRect& b) {
             // Ten rows would fit as in the first case, yet the bounds are those of the 200 rows.
             return GRect(b.left, 0.05, b.left + ideal.x + 0.1, 5.95);
         }},
        {"too wide to grow right: from the corner", 10, GRect(6.0, 1.0, 7.5, 3.0), false, true,
         [](const GRealPoint& ideal, const GRect& b) {
             // The bottom moves only if the content needs it. With b.bottom at 3.0 the limit is
             // 2.95: an ideal height of 2 gives 2.1 and the bottom stays at 3.0, while a height of
             // 4 gives 4.1 and the bottom becomes 4.05. It never goes below 5.95 on the page.
             const double bottom =
                 0.1 + ideal.y > b.bottom - 0.05 ? std::min(0.05 + ideal.y, 5.95) : b.bottom;
             // From the corner the width is the ideal width alone, without the 0.1 added when the
             // table grows to the right.
             return GRect(0.05, 0.05, 0.05 + ideal.x, bottom);
         }},
        {"already large enough", 3, GRect(0.5, 0.5, 7.5, 5.5), false, false,
         [](const GRealPoint&, const GRect& b) { return b; }},
    };
    for (const SCase& c : cases) {
        TableWorld world;
        // Declared after the world so that it is destroyed first, and the previous queries are
        // back before the world is torn down. It stays null when the case is not collecting.
        std::unique_ptr<CollectingBrain> brain(c.collecting ? new CollectingBrain : nullptr);
        GDataSet* set = world.AddDataSet(L"Run 1");
        std::vector<GColumn*> columns;
        for (const wchar_t* name : {L"A", L"B", L"C"})
            columns.push_back(world.AddColumn(set, name, L"", Rows(c.rows)));
        GUITable* table = world.AddTable(columns, c.bounds);
        // Asks for a start other than row 0, so that the check for 0 after the command does not
        // just see the default.
        table->SetStartIndex(4);
        // Read before the command, since the expected bounds are worked out from the size at this
        // point.
        const GRealPoint ideal = table->GetIdealSize();
        // The table keeps what it measured as its content size.
        EXPECT_EQ(table->GetContentSize().x, ideal.x) << c.what;
        EXPECT_EQ(table->GetContentSize().y, ideal.y) << c.what;
        table->Message(kMsgTableMaximize, nullptr);
        EXPECT_EQ(table->IsMaximized(), c.maximized) << c.what;
        ExpectBounds(table->GetXBounds(), c.expected(ideal, c.bounds), c.what);
        EXPECT_EQ(table->GetStartIndex(), 0u) << c.what;
        // Holds for the last case too: the command selects and focuses the table even when its
        // size does not change.
        EXPECT_TRUE(table->IsSelected() && table->IsFocused()) << c.what;
    }
}

TEST(TableMaximizeTest, RestoreAndMaximizeAgain) {
    TableWorld world;
    GColumn* a = world.AddColumn(world.AddDataSet(L"Run 1"), L"A", L"", Rows(10));
    const GRect small(1.0, 1.0, 2.5, 3.0);
    GUITable* table = world.AddTable({a}, small);
    table->Message(kMsgTableToggleMaximize, nullptr);
    ASSERT_TRUE(table->IsMaximized());
    const GRect maximized = table->GetXBounds();
    table->Message(kMsgTableMaximize, nullptr); // already maximized: nothing
    ExpectBounds(table->GetXBounds(), maximized, "maximized twice");

    // A flag handed over by address: a restore that remembers leaves a maximize pending for
    // kMsgTableRemaximize, whereas the toggle's restore leaves none.
    char remember = 1;
    table->Message(kMsgTableRestoreSize, &remember);
    EXPECT_FALSE(table->IsMaximized());
    ExpectBounds(table->GetXBounds(), small, "restored");
    table->SetXBounds(GRect(1.0, 1.0, 2.0, 3.5)); // the user resizes it meanwhile
    table->Message(kMsgTableRemaximize, nullptr);
    EXPECT_TRUE(table->IsMaximized());
    ExpectBounds(table->GetXBounds(), maximized, "maximized again");

    table->Message(kMsgTableToggleMaximize, nullptr); // restores, not remembering
    // The size restored is the one from before the first maximize, right 2.5 and bottom 3.0, not
    // the 2.0 and 3.5 set in between.
    ExpectBounds(table->GetXBounds(), small, "toggled back");
    table->Message(kMsgTableRemaximize, nullptr);
    EXPECT_FALSE(table->IsMaximized()) << "no maximize pending";
}

TEST(TableExamineTest, CellsOfTheGraphsExamineRowsAreMarked) {
    struct SCase {
        const char* what;
        bool showPoints;
        bool interpolate;
        bool linked; // the row comes from a graph X-linked to the one named
        size_t cells;
    };
    const SCase cases[] = {
        {"examine points", true, false, false, 2},
        {"an X-linked graph's points too", true, false, true, 4},
        {"interpolating", true, true, false, 0},
        {"points not shown", false, false, false, 0},
    };
    for (const SCase& c : cases) {
        TableWorld world;
        GDataSet* set = world.AddDataSet(L"Run 1");
        GColumn* time = world.AddColumn(set, L"Time", L"s", Rows(200));
        GColumn* y = world.AddColumn(set, L"Y", L"", Rows(200));
        GColumn* z = world.AddColumn(set, L"Z", L"", Rows(50));
        GUITable* table = world.AddTable({time, y, z});
        GUIGraph2D* graph = world.AddGraph(GRect(5.0, 0.5, 7.5, 3.0));
        GUIGraph2D* other = world.AddGraph(GRect(5.0, 3.0, 7.5, 5.5));
        for (GUIGraph2D* each : {graph, other}) {
            each->mShowPoints = c.showPoints;
            each->mInterpolate = c.interpolate;
        }
        // The last field is the row, 150, and the two IDs name the columns whose cells get marked:
        // two cells for one entry.
        graph->mExamineData = {{0.0, 0.0, time->GetID(), y->GetID(), 150}};
        if (c.linked) {
            graph->AddXLinkID(other->GetID());
            // Row 40 of Time and Z adds two more cells, making four.
            other->mExamineData = {{0.0, 0.0, time->GetID(), z->GetID(), 40}};
        }
        uint32_t id = graph->GetID();
        table->Message(kMsgTableHighlightExamine, &id);
        EXPECT_EQ(table->GetHighlightedCells().size(), c.cells) << c.what;
        if (c.cells == 0)
            continue;
        EXPECT_TRUE(table->IsCellHighlighted(150, time->GetID())) << c.what;
        EXPECT_TRUE(table->IsCellHighlighted(150, y->GetID())) << c.what;
        // The row of the longest column is scrolled into view.
        EXPECT_LE(table->GetStartIndex(), 150u) << c.what;
        // With the linked graph, rows 40 and 150 are both marked. The view follows row 150, as Y
        // has 200 rows and Z only 50.
        EXPECT_GE(table->GetStartIndex() + table->GetVisibleRowCount(), 150u) << c.what;
        table->Message(kMsgTableExamineOff, nullptr);
        EXPECT_TRUE(table->GetHighlightedCells().empty()) << c.what;
    }
}

TEST(TableOptionsTest, NewTableCopiesTheLastTablesSettingsAndWidth) {
    TableWorld world;
    GColumn* a = world.AddColumn(world.AddDataSet(L"Run 1"), L"A", L"", Rows(3));
    GUITable* last = world.AddTable({a}, GRect(0.5, 0.5, 5.0, 4.5));
    SGUITableDlgOptions options = last->GetSGUITableDlgOptions();
    options.m_fontSize = 14;
    options.m_blackAndWhite = true;
    last->SetSGUITableDlgOptions(options);
    // Made without columns, so the column list found below can only come from the copy.
    GUITable* fresh = world.AddTable({}, GRect(1.0, 1.0, 3.0, 4.0));
    fresh->CopyFromMostRecentlyCreated(last);
    EXPECT_EQ(fresh->GetColumnIDVector(), std::vector<uint32_t>{a->GetID()});
    EXPECT_EQ(fresh->GetTextStyle().m_size, 14);
    EXPECT_TRUE(fresh->GetDisplayBlackAndWhite());
    // The last table is 5.0 - 0.5 = 4.5 wide, so the right edge is 1.0 + 4.5 = 5.5. Position and
    // height stay the new table's own.
    ExpectBounds(fresh->GetXBounds(), GRect(1.0, 1.0, 5.5, 4.0), "as wide as the last");
}

} // namespace

// A table made by the insert command is tall enough for ten rows and, as far as the page allows, wide
// enough for every column of the data it shows.
TEST(TableCommandTest, ANewTableShowsTenRowsAndEveryColumn) {
    for (int columns : {2, 4, 6}) {
        SCOPED_TRACE(std::to_string(columns) + " columns");
        TableWorld world;
        GDataSet* set = world.AddDataSet(L"Run 1");
        for (int i = 0; i < columns; ++i)
            world.AddColumn(set, L"C" + std::to_wstring(i), L"", Rows(40));
        GPage* page = world.Page().Page();
        page->OnInsertCommand(397, nullptr);
        // The inserted object is expected last in the page's list; anything but a table there
        // gives null and ends the test.
        auto* table = dynamic_cast<GUITable*>(page->GetUIObjectList().back());
        ASSERT_NE(table, nullptr);
        ASSERT_EQ(table->GetVisibleColumnIDs().size(), static_cast<size_t>(columns));
        EXPECT_NEAR(table->GetXBounds().GetHeight(),
                    std::min(table->GetDefaultSize().y, page->GetXBounds().GetHeight() - 0.3), 1e-9);
        EXPECT_GE(table->GetXBounds().GetWidth(), table->GetDefaultSize().x);
        EXPECT_LE(table->GetXBounds().right, page->GetXBounds().right);
        world.LayOut(table);
        EXPECT_GE(table->GetVisibleRowCount(), 10);
        const double needed = table->SumColumnWidths(table->GetVisibleColumnIDs());
        // A table stopped by the page's right edge may be too narrow for its columns, so the width
        // is checked only when it ends short of that edge.
        if (table->GetXBounds().right < page->GetXBounds().right)
            EXPECT_GE(table->GetCellsAreaWidth(), needed);
    }
}

// Strike Out is offered while a selected cell is not struck out and Restore while one is; the menu
// asks both at every refresh, so a whole million-row table selected answers in a few milliseconds.
TEST(TableCommandTest, StrikeAndRestoreAreOfferedByTheSelectedCellsStatus) {
    // The two answers are independent: with row 9 struck in rows 0 to 9 both commands are offered,
    // and with rows 3 to 5 all struck only Restore is.
    struct SCase {
        const char* what;
        std::vector<uint32_t> struck; // rows of Y struck out
        uint32_t first, last;         // rows selected
        bool strike, restore;
    };
    const SCase cases[] = {
        {"none struck", {}, 0, 9, true, false},
        {"the last row struck", {9}, 0, 9, true, true},
        {"every selected row struck", {3, 4, 5}, 3, 5, false, true},
        {"a struck row outside the selection", {8}, 0, 4, true, false},
    };
    for (const SCase& c : cases) {
        TableWorld world;
        GDataSet* set = world.AddDataSet(L"Run 1");
        GColumn* y = world.AddColumn(set, L"Y", L"", Rows(10));
        GUITable* table = world.AddTable({y});
        for (uint32_t row : c.struck)
            y->StrikeThroughOrRestoreRows(row, row, true, false);
        table->SelectRows(c.first, c.last);
        EXPECT_EQ(table->IsEnabledForMessage(kMsgTableStrike), c.strike) << c.what;
        EXPECT_EQ(table->IsEnabledForMessage(kMsgTableRestore), c.restore) << c.what;
    }
    TableWorld world;
    GDataSet* set = world.AddDataSet(L"Run 1");
    GColumn* y = world.AddColumn(set, L"Y", L"", Rows(1000000));
    GUITable* table = world.AddTable({y});
    table->SelectAllCells(true);
    // By the thread's own CPU clock: the work it did, whatever the machine runs beside.
    const auto timed = [&](bool expected) {
        const StThreadCPUTimer cpu;
        EXPECT_EQ(table->IsEnabledForMessage(kMsgTableRestore), expected);
        return cpu.ElapsedMS();
    };
    double ms = timed(false);
    // Striking the very last row puts the only match at the far end for a search from the top, and
    // an answer remembered from the first check would now be wrong.
    y->StrikeThroughOrRestoreRows(999999, 999999, true, false);
    ms += timed(true);
    // The limit covers the sum of both checks.
    EXPECT_LT(ms, 100.0) << "two menu checks over a million selected rows";
}
