// The data table's options record and the edit of the selected tables' options.
#include "table/TableTestSupport.h"

#include "page/options/GOptionEdit.h"

#include <gtest/gtest.h>

namespace {

// Tests how a table's options record is filled, edited and applied. Most tests start from two
// tables that share a column, and a scripted callback stands in for the dialogs: it gets the
// dialog's name and its record, and its return value accepts or refuses the edit. EditTableOptions
// and double clicks reach the record through that callback, while other tests pass it straight to
// SetSGUITableDlgOptions. Values in the record carry m_set flags, and an unflagged value must
// leave the table as it was.
struct TwoTables {
    TwoTables() {
        GDataSet* set = world.AddDataSet(L"Run 1");
        a = world.AddColumn(set, L"A", L"", Rows(5));
        b = world.AddColumn(set, L"B", L"", Rows(5, 11.0));
        // The tables share b but list different columns, so a common column list does not exist
        // for the pair.
        first = world.AddTable({a, b}, GRect(0.5, 0.5, 3.5, 4.5));
        second = world.AddTable({b}, GRect(4.0, 0.5, 7.0, 4.5));
    }
    // Keeps the order of the arguments, so comparisons check column order as well as membership.
    std::vector<uint32_t> Ids(std::initializer_list<GColumn*> columns) {
        std::vector<uint32_t> ids;
        for (GColumn* column : columns)
            ids.push_back(column->GetID());
        return ids;
    }
    TableWorld world;
    GColumn* a = nullptr;
    GColumn* b = nullptr;
    GUITable* first = nullptr;
    GUITable* second = nullptr;
};

TEST(TableOptionsEditTest, TablesShowingDifferentColumnsOpenWithNoneAndKeepTheirOwn) {
    TwoTables t;
    // Only the second table is switched, which makes this setting mixed across the selection.
    t.second->SetDisplayBlackAndWhite(true);
    SGUITableDlgOptions shown;
    StScriptDialogs dialogs([&](const std::string& name, std::any record) {
        EXPECT_EQ(name, "OSTableOptionsDialog");
        // The any holds a pointer, so writes through it reach the caller's record; a cast to any
        // other type would throw.
        auto* options = std::any_cast<SGUITableDlgOptions*>(record);
        // Copied before the edits below, so the checks see the record as the dialog opened.
        shown = *options;
        options->m_setBlackAndWhite = true; // the user clicks the mixed box once
        options->m_blackAndWhite = false;
        // Needs no flag here: both tables have the same size, so m_setFontSize was already true on
        // opening.
        options->m_fontSize = 14;
        return true;
    });
    // Drops messages sent during setup, since the exact list is compared at the end.
    t.world.Page().App().fMessages.clear();
    EXPECT_TRUE(t.world.Page().Page()->EditTableOptions({t.first, t.second}));
    EXPECT_FALSE(shown.m_setColumns);
    EXPECT_TRUE(shown.m_columnIDs.empty());
    EXPECT_FALSE(shown.m_setBlackAndWhite);
    EXPECT_TRUE(shown.m_setFontSize);

    // m_setColumns stayed false, so accepting the dialog must not give both tables one list.
    EXPECT_EQ(t.first->GetColumnIDVector(), t.Ids({t.a, t.b}));
    EXPECT_EQ(t.second->GetColumnIDVector(), t.Ids({t.b}));
    for (GUITable* table : {t.first, t.second}) {
        EXPECT_FALSE(table->GetDisplayBlackAndWhite());
        EXPECT_EQ(table->GetTextStyle().m_size, 14);
    }
    const auto& undo = t.world.Page().Host().fUndoSteps;
    // One step covers both tables; the assert also protects the undo[0] access.
    ASSERT_EQ(undo.size(), 1u);
    EXPECT_EQ(undo[0], std::make_pair(std::wstring(L"IDSX_ONTABLEOPTIONS"), false));
    EXPECT_EQ(t.world.Page().App().fMessages, (std::vector<int32_t>{52, 573}));
}

TEST(TableOptionsEditTest, OpeningTheOptionsDiscardsATypedCell) {
    TwoTables t;
    t.first->SelectCell(t.a->GetID(), 0);
    t.first->BeginLocalEdit(std::wstring());
    ASSERT_TRUE(t.first->IsLocalEditActive());
    // The text is only in the editor at this point; the column still holds 1.0 in row 0.
    t.first->GetEditor().OSSetText(L"99");
    StScriptDialogs dialogs([](const std::string&, std::any) { return false; });
    EXPECT_FALSE(t.world.Page().Page()->EditTableOptions({t.first}));
    EXPECT_FALSE(t.first->IsLocalEditActive());
    double value = 0.0;
    EXPECT_TRUE(t.a->GetValue(0, value, true));
    // Still 1.0 and not 99: the typed text is dropped even though the dialog was refused.
    EXPECT_EQ(value, 1.0);
    EXPECT_TRUE(t.world.Page().Host().fUndoSteps.empty());
}

TEST(TableOptionsEditTest, ApplyingTheRecordTakesOnlyFlaggedValues) {
    TwoTables t;
    GUITable& table = *t.first;
    const GRect before = table.GetXBounds();
    struct Case {
        const char* what;
        int32_t size;
        bool setSize;
        // The cases run in order on one table, so the size carries over: 12 at the start, then 9,
        // then 72, which the refused 0 leaves in place.
        int32_t expectedSize;
        bool grows;
        size_t assertions;
    } cases[] = {
        {"unflagged size", 30, false, 12, false, 0},
        {"smaller size", 9, true, 9, false, 0},
        {"large size grows the table", 72, true, 72, true, 0},
        {"size 0 refused", 0, true, 72, false, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Bounds, unlike the font size, start afresh in each case, so growth from the 72 case
        // cannot leak into the next.
        table.SetXBounds(before);
        SGUITableDlgOptions options = table.GetSGUITableDlgOptions();
        // An empty list without its flag must be ignored, not taken as a request to hide every
        // column.
        options.m_setColumns = false;
        options.m_columnIDs.clear();
        options.m_setFontSize = c.setSize;
        options.m_fontSize = c.size;
        StRecordAssertions assertions;
        table.SetSGUITableDlgOptions(options);
        EXPECT_EQ(assertions.Count(), c.assertions);
        EXPECT_EQ(table.GetTextStyle().m_size, c.expectedSize);
        EXPECT_EQ(table.GetColumnIDVector(), t.Ids({t.a, t.b}));
        const GRect after = table.GetXBounds();
        // Growth must match exactly: the refused size leaves the bounds alone although the font is
        // still 72.
        EXPECT_EQ(after.bottom > before.bottom, c.grows);
        EXPECT_GE(after.right, before.right);
    }
}

TEST(TableOptionsEditTest, ADoubleClickOnTheCellsOpensTheTableOptionsAndOnAHeadingTheColumns) {
    TwoTables t;
    t.first->SetSelected(true);
    std::vector<std::string> names;
    StScriptDialogs dialogs([&](const std::string& name, std::any) {
        names.push_back(name);
        return false;
    });
    const auto doubleClick = [&](const wchar_t* area, const GRealPoint& local) {
        GXMouseEvent event;
        event.kind = GXMouseEvent::kDown;
        // The areas are in the table's local coordinates, but the event carries a page point.
        event.point = t.first->LocalToPagePoint(local);
        event.clickCount = 2;
        event.areaName = area;
        return t.first->HandleDoubleClick(event);
    };
    const GRect cells = t.first->GetArea(L"GXE_TableCells").rect;
    const GRect headings = t.first->GetArea(L"GXE_TableColumnNames").rect;
    const GRealPoint inFirstColumn(headings.left + 0.05, (headings.top + headings.bottom) / 2);
    EXPECT_FALSE(doubleClick(L"GXE_TableCells", GRealPoint(cells.left + 0.05, cells.top + 0.05)));
    EXPECT_EQ(names, std::vector<std::string>{"OSTableOptionsDialog"});
    // Cleared so that the count below covers the heading click alone.
    names.clear();
    EXPECT_TRUE(doubleClick(L"GXE_TableColumnNames", inFirstColumn));
    EXPECT_EQ(names.size(), 1u);
    EXPECT_NE(names, std::vector<std::string>{"OSTableOptionsDialog"});
}

} // namespace

// Hiding columns while the table is scrolled right must leave columns in view.
TEST(TableOptionsEditTest, HidingColumnsWhileScrolledRightKeepsColumnsInView) {
    TableWorld world;
    GDataSet* set = world.AddDataSet(L"Run 1");
    std::vector<GColumn*> columns;
    for (const wchar_t* name : {L"A", L"B", L"C", L"D"})
        columns.push_back(world.AddColumn(set, name, L"", Rows(3)));
    GUITable* table = world.AddTable(columns);
    struct Case {
        const char* what;
        // Positions in the columns vector, converted to IDs when the record is filled.
        std::vector<size_t> kept;
        // An index into the visible columns, so it can point past the end once some are hidden.
        // With A and B kept and the index at 3 (D), nothing follows the hidden column, so B must
        // lead; with only C hidden at index 2, D moves into its place.
        uint32_t scrolledTo;
        const wchar_t* firstShown;
    } cases[] = {
        {"the first column in view stays", {2, 3}, 3, L"D"},
        {"the first column in view hidden", {0, 1}, 3, L"B"},
        {"the first column in view hidden, others after", {0, 1, 3}, 2, L"D"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<uint32_t> all;
        for (GColumn* column : columns)
            all.push_back(column->GetID());
        // Restores all four columns before scrolling, because the previous case left a shorter
        // list.
        table->SetColumnList(all, true);
        table->SetFirstColumnIndex(c.scrolledTo);
        SGUITableDlgOptions options = table->GetSGUITableDlgOptions();
        options.m_setColumns = true;
        options.m_columnIDs.clear();
        for (size_t i : c.kept)
            options.m_columnIDs.push_back(columns[i]->GetID());
        table->SetSGUITableDlgOptions(options);
        world.Draw(table);
        bool sawFirst = false;
        for (const SRecordedDrawing& op : world.Target()->Operations())
            sawFirst = sawFirst || (op.kind == SRecordedDrawing::kText && op.text == c.firstShown);
        EXPECT_TRUE(sawFirst);
        const std::vector<uint32_t> visible = table->GetVisibleColumnIDs();
        // Stops the test before the next line would index past the visible columns.
        ASSERT_LT(table->GetFirstColumnIndex(), visible.size());
        EXPECT_EQ(table->ColumnOf(visible[table->GetFirstColumnIndex()])->GetName(), c.firstShown);
    }
}
