// The data table as a document object: its element written, read and written again, bad column
// entries, the shown-column upkeep when columns vanish or are renumbered, and the selection queries
// and their link with graphs.
#include "table/TableTestSupport.h"

#include "core/GFileIO.h"
#include "core/GFileIO_Tags.h"
#include "core/GObjectRegistry.h"
#include "page/GPageMessages.h"

#include <gtest/gtest.h>

#include <functional>
#include <sstream>

namespace {

// Tests compare this text as a whole, so a change in the order or spacing of what the table writes
// shows up here.
std::wstring WriteTable(GUITable* table) {
    std::wostringstream out;
    table->WriteToXKDXStream(out);
    return out.str();
}

// The text without its ID line: a table read beside the one written gets a new ID.
std::wstring WithoutID(std::wstring text) {
    // Erases from the first ID tag up to the line break, which stays, so the result keeps an empty
    // line there. A text without the tag comes back unchanged.
    const size_t start = text.find(L"<ID>");
    return start == std::wstring::npos ? text : text.erase(start, text.find(L'\n', start) - start);
}

// Reads a PageTable element into a new table on the world's page.
GUITable* ReadTable(TableWorld& world, const std::wstring& text) {
    // The table is handed to the page before it is read and is not deleted here.
    auto* table = new GUITable(world.Page().Page());
    world.Page().Page()->InsertObject(table);
    std::wistringstream in(text);
    GFileIO reader(in);
    // Takes the opening tag off the stream, as ReadFromFile expects to begin after it. This is an
    // EXPECT because an ASSERT cannot be used in a function that returns a value.
    EXPECT_EQ(reader.GetNextTag(), kTagPageTable);
    table->ReadFromFile(reader);
    return table;
}

TEST(TableDocumentTest, ElementReadsBackToTheSameText) {
    TableWorld world;
    GDataSet* set = world.AddDataSet(L"Run 1");
    GColumn* time = world.AddColumn(set, L"Time", L"s", Rows(5));
    GColumn* hidden = world.AddColumn(set, L"Hidden", L"", Rows(5));
    GColumn* date = world.AddColumn(set, L"Date", L"", Rows(5));
    // Set before the table is made, so that the table already meets the column as a date column.
    date->m_dataType = kColumnTimeOfDay2;
    // A hidden column is part of the list even though it is not displayed; a writer that went by
    // what is shown would lose it.
    hidden->SetVisible(false);
    GUITable* table = world.AddTable({time, hidden, date});
    table->SetColumnWidth(time->GetID(), 1.25);
    table->SetColumnWidth(date->GetID(), 0.8); // narrowed below the date column's default
    // Far past the five rows. The element must carry the number as it is, and no layout runs
    // before the writing that would pull it back to 0.
    table->SetStartIndex(37);
    table->SetDisplayBlackAndWhite(true);

    const std::wstring first = WriteTable(table);
    EXPECT_NE(first.find(L"<StartIndex> 37 </StartIndex>"), std::wstring::npos) << first;
    EXPECT_NE(first.find(L"<DisplayBlackAndWhite> 1 </DisplayBlackAndWhite>"), std::wstring::npos);
    GUITable* read = ReadTable(world, first);
    EXPECT_EQ(read->GetColumnIDVector(), table->GetColumnIDVector()); // the hidden column stays listed
    // Compared exactly, not nearly: the width must survive the trip through text, and the reader
    // must not raise it to the date column's default.
    EXPECT_EQ(read->GetColumnWidth(date->GetID()), 0.8);
    EXPECT_EQ(read->GetColumnWidth(hidden->GetID()), 0.8);
    EXPECT_EQ(read->GetStartIndex(), 37u);
    EXPECT_TRUE(read->GetDisplayBlackAndWhite());
    // The second writing catches whatever the checks above do not name, since all that is written
    // must come out alike.
    EXPECT_EQ(WithoutID(WriteTable(read)), WithoutID(first));
}

TEST(TableDocumentTest, BadEntriesAreDroppedAndTheRestKept) {
    TableWorld world;
    GColumn* column = world.AddColumn(world.AddDataSet(L"Run 1"), L"X", L"", Rows(3));
    const std::wstring id = std::to_wstring(column->GetID());
    struct SCase {
        std::wstring content;
        bool kept;
    };
    // An entry is an ID and a width, exactly two fields. Refused are a word or a fraction as the
    // ID, a negative ID, one beyond 32 bits (99999999999 is more than 4294967295), a missing or
    // unreadable width, and a third field.
    const SCase cases[] = {
        {L" " + id + L" 1.5 ", true}, {L" abc 0.8 ", false},         {L" " + id + L" ", false},
        {L" " + id + L" x ", false},  {L" -4 0.8 ", false},          {L" " + id + L" 0.8 9 ", false},
        {L" 1.5 0.8 ", false},        {L" 99999999999 0.8 ", false},
    };
    for (const SCase& c : cases) {
        // Made before the reading and new for each case, so it holds only the messages of this one
        // element.
        TraceCapture trace;
        GUITable* table =
            ReadTable(world, L"<PageTable>\n<TableColumn>" + c.content +
                                 L"</TableColumn>\n<StartIndex> x </StartIndex>\n</PageTable>\n");
        EXPECT_EQ(table->GetColumnIDVector().size(), c.kept ? 1u : 0u)
            << std::string(c.content.begin(), c.content.end());
        // A dropped column leaves a trace and a good one does not. The unreadable start index is
        // present in every case, so this also shows that it falls back to 0 without a message.
        EXPECT_EQ(trace.Text().empty(), c.kept);
        EXPECT_EQ(table->GetStartIndex(), 0u);
    }
}

TEST(TableColumnsTest, DeletedColumnLeavesAndRenumberedColumnFollows) {
    TableWorld world;
    GDataSet* set = world.AddDataSet(L"Run 1");
    GColumn* a = world.AddColumn(set, L"A", L"", Rows(4));
    GColumn* b = world.AddColumn(set, L"B", L"", Rows(4));
    GColumn* c = world.AddColumn(set, L"C", L"", Rows(4));
    GUITable* table = world.AddTable({a, b, c});
    // Scrolls to C, the last column, so that removing B has to shift the index.
    table->SetFirstColumnIndex(2);
    table->SelectWholeColumns({b->GetID()});
    uint32_t id = b->GetID();
    // The message goes straight to the table and the column itself lives on. Only the table's own
    // upkeep is tested.
    table->Message(kMsgObjectDeleted, &id);
    EXPECT_EQ(table->GetColumnIDVector(), (std::vector<uint32_t>{a->GetID(), c->GetID()}));
    // B was the whole selection, so nothing selected may remain once it has left.
    EXPECT_FALSE(table->GetSelection().m_AnyRows);
    // C moved from place 2 to place 1, and the index moved with it, so C is still the first column
    // shown.
    EXPECT_EQ(table->GetFirstColumnIndex(), 1u);

    // Old ID first, new ID second.
    ObjectIDPair pair(a->GetID(), 9001);
    table->Message(kMsgReplaceListenerID, &pair);
    // The new ID takes the place of the old one in the list, so the order of the columns is kept.
    EXPECT_EQ(table->GetColumnIDVector(), (std::vector<uint32_t>{9001u, c->GetID()}));
}

TEST(TableColumnsTest, NewRowsOfAShownColumnRedrawTheTableOnlyOnTheCurrentPage) {
    TableWorld world;
    GColumn* a = world.AddColumn(world.AddDataSet(L"Run 1"), L"A", L"", Rows(4));
    GUITable* table = world.AddTable({a});
    GXDrawingContext context = MakeRecordingContext(world.Target(), 8.0, 6.0);
    for (bool current : {true, false}) {
        table->XDraw(context); // the picture is current again
        ASSERT_FALSE(table->IsCachedBitmapStale());
        // The table counts as being on the current page only while the host names its page; null
        // makes it a table on some other page.
        world.Page().Host().fPage = current ? world.Page().Page() : nullptr;
        // The column has rows 0 to 3, so this range tells of new rows after the old end.
        SColumnRange rows{a->GetID(), 4, 5};
        EXPECT_EQ(table->Message(kMsgColumnRangeChanged, &rows), 0);
        // Only the stale mark depends on the page. The message returns 0 either way.
        EXPECT_EQ(table->IsCachedBitmapStale(), current);
    }
}

TEST(TableSelectionTest, RunsAreNormalisedAndClampedToTheColumn) {
    TableWorld world;
    GDataSet* set = world.AddDataSet(L"Run 1");
    GColumn* a = world.AddColumn(set, L"A", L"", Rows(10));
    GColumn* empty = world.AddColumn(set, L"E", L"", {});
    GUITable* table = world.AddTable({a, empty});

    // Selected upwards, from row 7 to row 3. The selection keeps the run as it was made, and the
    // normalised query puts the smaller row first.
    table->SelectRectangle(7, 3, a->GetID(), a->GetID(), 0);
    uint32_t start = 0, end = 0;
    ASSERT_TRUE(table->GetNormalizedStartAndEnd(table->GetSelection().m_Columns[0], 0, start, end));
    EXPECT_EQ(start, 3u);
    EXPECT_EQ(end, 7u);
    for (uint32_t row = 0; row < 10; ++row)
        EXPECT_EQ(table->IsCellSelected(row, a->GetID()), row >= 3 && row <= 7) << row;
    EXPECT_TRUE(table->IsAnyCellUnselected());

    table->SelectRectangle(2, 40, a->GetID(), a->GetID(), 0);
    EXPECT_EQ(table->GetLastSelectedRow(), 10); // the first row after the data
    // With true the stored end comes back as it is, 40, although the column ends at row 9. The
    // last selected row above is held to the data.
    EXPECT_EQ(table->GetTrueEndSelection(table->GetSelection().m_Columns[0], 0, true), 40u);

    table->SelectWholeColumns({empty->GetID()});
    // A whole column is stored with an open end, so it needs no row count and also works for a
    // column without rows.
    EXPECT_EQ(table->GetSelection().m_Columns[0].m_Ends[0], UINT32_MAX);
    // Held to the data of an empty column the end is 0, not -1 wrapped round to a huge number.
    EXPECT_EQ(table->GetTrueEndSelection(table->GetSelection().m_Columns[0], 0, false), 0u);
    EXPECT_TRUE(table->IsWholeColumnSelected());

    // A copy, not a reference, so that it keeps the state from before the next call.
    const STableCellSelection before = table->GetSelection();
    table->SelectCell(424242, 1); // not shown: nothing changes
    EXPECT_EQ(table->GetSelection().m_Columns[0].m_ColumnID, before.m_Columns[0].m_ColumnID);

    table->SelectAllCells(true);
    EXPECT_FALSE(table->IsAnyCellUnselected());

    // Runs that together cover a column leave nothing unselected; a gap between them does.
    for (uint32_t secondStart : {5u, 6u}) {
        STableCellSelection runs;
        runs.m_AnyRows = true;
        SColumnSelection column;
        column.m_ColumnID = a->GetID();
        // The first run goes backwards, from 9 to 5 or 6, and the second covers 0 to 4. With 5
        // they join without a gap and cover rows 0 to 9; with 6, row 5 is left out.
        column.m_Starts = {9, 0};
        column.m_Ends = {secondStart, 4};
        runs.m_Columns.push_back(column);
        // The same entry is used again for the other column, so both vectors must be replaced. The
        // empty column is selected whole, which leaves only the runs of A to decide the answer.
        column.m_ColumnID = empty->GetID();
        column.m_Starts = {0};
        column.m_Ends = {UINT32_MAX};
        runs.m_Columns.push_back(column);
        table->SetSelection(runs, 0);
        EXPECT_EQ(table->IsAnyCellUnselected(), secondStart == 6u) << secondStart;
    }
}

TEST(TableSelectionTest, FirstAndLastSelectedColumnsAreThoseOfTheFirstAndLastEntries) {
    TableWorld world;
    GDataSet* set = world.AddDataSet(L"Run 1");
    GColumn* a = world.AddColumn(set, L"A", L"", Rows(5));
    GColumn* b = world.AddColumn(set, L"B", L"", Rows(5));
    GColumn* c = world.AddColumn(set, L"C", L"", Rows(5));
    GUITable* table = world.AddTable({a, b, c});
    // Captures the table, so each call looks at the selection of that moment. The third argument
    // names the step in a failure message.
    const auto expect = [&](uint32_t first, uint32_t last, const char* what) {
        EXPECT_EQ(table->GetFirstSelectedColumnID(), first) << what;
        EXPECT_EQ(table->GetLastSelectedColumnID(), last) << what;
    };
    // ID 0 stands for no column.
    expect(0, 0, "nothing selected");
    table->SelectRectangle(0, 2, a->GetID(), c->GetID(), 0);
    expect(a->GetID(), c->GetID(), "a rectangle over all three");
    table->SelectCell(b->GetID(), 3);
    expect(b->GetID(), b->GetID(), "one cell");
    // The entries' order, not the display order.
    STableCellSelection runs;
    runs.m_AnyRows = true;
    // C is entered before A, the reverse of the display, to tell the two orders apart.
    for (GColumn* column : {c, a}) {
        SColumnSelection entry;
        entry.m_ColumnID = column->GetID();
        entry.m_Starts = {0};
        entry.m_Ends = {1};
        runs.m_Columns.push_back(entry);
    }
    table->SetSelection(runs, 0);
    // A query that went by the place on screen would give A first and C last.
    expect(c->GetID(), a->GetID(), "entries c then a");
    table->ClearSelection();
    expect(0, 0, "cleared");
}

TEST(TableSelectionTest, StruckOutAndDeletableQueries) {
    TableWorld world;
    GDataSet* set = world.AddDataSet(L"Run 1");
    GColumn* a = world.AddColumn(set, L"A", L"", Rows(6));
    GColumn* locked = world.AddColumn(set, L"L", L"", Rows(6));
    // A protected column may be removed as a whole, but its cells may not be touched.
    locked->m_bProtected = true;
    GUITable* table = world.AddTable({a, locked});
    a->StrikeThroughOrRestoreRows(2, 2, true, false);

    // Rows 0 and 1 miss the struck row 2. With true the query looks for a struck cell, with false
    // for one that is not struck.
    table->SelectRectangle(0, 1, a->GetID(), a->GetID(), 0);
    EXPECT_FALSE(table->IsAnySelectedCellStruckOutOrNot(true));
    EXPECT_TRUE(table->IsAnySelectedCellStruckOutOrNot(false));
    // Rows 1 to 3 include row 2, and one struck cell is enough.
    table->SelectRectangle(1, 3, a->GetID(), a->GetID(), 0);
    EXPECT_TRUE(table->IsAnySelectedCellStruckOutOrNot(true));

    // Three of the six rows are only a part of the column, so its protection holds for either
    // argument.
    table->SelectRectangle(0, 2, locked->GetID(), locked->GetID(), 0);
    EXPECT_FALSE(table->IsSelectionClearableOrDeletable(false));
    EXPECT_FALSE(table->IsSelectionClearableOrDeletable(true));
    table->SelectWholeColumns({locked->GetID()});
    // The same column selected whole can be deleted, so the answer with true changes.
    EXPECT_TRUE(table->IsSelectionClearableOrDeletable(true));
    EXPECT_TRUE(table->IsSelectionADeletableColumn());
}

// Copies what message 122 carries as columns broadcast it.
class SelectionListener : public GStdObject {
public:
    SelectionListener() : GStdObject(kTypeTimerMessageObj, nullptr) {
        // The call names the base class because the override below would take the message and
        // return 0 without raising the level. Inside the constructor an unqualified call would
        // reach that override.
        GStdObject::Message(kMsgRaiseBroadcastLevel, nullptr);
    }
    int32_t Message(int32_t messageID, void* data) override {
        // The value is copied at once, since the pointer need not be valid after the call. All
        // other messages are swallowed and do not go on to the base class.
        if (messageID == kMsgTableSelectionFromTable && data != nullptr)
            fReceived.push_back(*static_cast<STableSelection*>(data));
        return 0;
    }
    std::vector<STableSelection> fReceived;
};

TEST(TableSelectionTest, BroadcastsTheFirstRunsValidValuesOnly) {
    TableWorld world;
    GDataSet* set = world.AddDataSet(L"Run 1");
    const double nan = std::nan("");
    // Rows 2 and 3 and rows 7 to 9 are without a number, and row 5 is struck out below. This
    // leaves rows 4 and 6 as the valid ones in the run from 2 to 9.
    GColumn* a = world.AddColumn(set, L"A", L"", {0, 1, nan, nan, 4, 5, 6, nan, nan, nan});
    GColumn* blank = world.AddColumn(set, L"B", L"", {nan, nan, nan});
    a->StrikeThroughOrRestoreRows(5, 5, true, false);
    GUITable* table = world.AddTable({a, blank});
    SelectionListener listener;
    // The listener is entered with both columns, so a message from the blank one would be noticed
    // as well.
    a->AddListener(listener.GetID());
    blank->AddListener(listener.GetID());

    STableCellSelection selection;
    selection.m_AnyRows = true;
    SColumnSelection runs;
    runs.m_ColumnID = a->GetID();
    runs.m_Starts = {9, 0};
    runs.m_Ends = {2, 1}; // only the first run (rows 2 to 9) counts
    selection.m_Columns.push_back(runs);
    // push_back stored a copy, so the variable can be filled again for the next column.
    runs.m_ColumnID = blank->GetID();
    runs.m_Starts = {0};
    runs.m_Ends = {2};
    selection.m_Columns.push_back(runs);
    table->SetSelection(selection, 77);
    // The blank column has no valid value in its run and therefore sends nothing.
    ASSERT_EQ(listener.fReceived.size(), 1u);
    EXPECT_EQ(listener.fReceived[0].m_ColumnID, a->GetID());
    // First and last are values, not rows: the run starts at row 2, but its first number is the 4
    // in row 4.
    EXPECT_EQ(listener.fReceived[0].m_First, 4.0);
    EXPECT_EQ(listener.fReceived[0].m_Last, 6.0);
    // The sender given to SetSelection travels with the message, which lets a receiver recognise
    // its own selection.
    EXPECT_EQ(listener.fReceived[0].m_SenderID, 77u);
    EXPECT_TRUE(table->IsFocused());
}

// A run of 200 rows shown by a graph of Y against X and by a table of both.
struct GraphAndTable {
    // Plain pointers to objects made through the world, so the struct must not be used after the
    // world is gone.
    GColumn* x;
    GColumn* y;
    GUIGraphCartesian* graph;
    GUITable* table;
};

GraphAndTable AddGraphAndTable(TableWorld& world) {
    GDataSet* set = world.AddDataSet(L"Run 1");
    // X rises by 0.5 a row from 0, so row 10 is at 5.0 and row 150 at 75.0. The tests turn rows
    // into places on the graph this way.
    GColumn* x = world.AddColumn(set, L"X", L"", Ramp(200, 0.0, 0.5));
    GColumn* y = world.AddColumn(set, L"Y", L"", Ramp(200, 10.0, 1.0));
    GUIGraphCartesian* graph = world.AddGraph();
    graph->SetXColumn(x->GetID(), true);
    graph->SetTraces({{x->GetID(), y->GetID()}}, true);
    return {x, y, graph, world.AddTable({x, y})};
}

TEST(TableSelectionTest, TableAndGraphFollowEachOtherWithoutEcho) {
    TableWorld world;
    const GraphAndTable both = AddGraphAndTable(world);
    GColumn* x = both.x;
    GColumn* y = both.y;
    GUIGraphCartesian* graph = both.graph;
    GUITable* table = both.table;

    // The table's selection selects the same x range on the graph.
    table->SelectRectangle(10, 20, x->GetID(), y->GetID(), 0);
    // Counted after the table's own selection, so that only messages caused by the graph's
    // selection below would raise the number.
    const size_t sentBefore = world.Page().App().Count(kMsgGraphSelectedRows);
    EXPECT_TRUE(graph->HasSelection());
    EXPECT_DOUBLE_EQ(graph->GetSelectionRect().left, 5.0);
    EXPECT_DOUBLE_EQ(graph->GetSelectionRect().right, 10.0);

    // A graph's selection scrolls the table and takes the graph's own ID, so it is not sent back.
    SSelectedRows rows;
    rows.m_AnyRows = true;
    SColumnRowRuns run;
    run.m_ColumnID = x->GetID();
    run.m_Starts = {150};
    run.m_Ends = {160};
    rows.m_Columns.push_back(run);
    table->UpdateSelectionFromGraph(rows, graph->GetID());
    EXPECT_TRUE(table->IsCellSelected(155, x->GetID()));
    // Together with the next line: row 150, the start of the run, lies between the first row shown
    // and the last.
    EXPECT_LE(table->GetStartIndex(), 150u);
    EXPECT_GT(table->GetStartIndex() + table->GetVisibleRowCount(), 150u);
    // Had the table sent the selection back, the left edge would now be at 75.0.
    EXPECT_DOUBLE_EQ(graph->GetSelectionRect().left, 5.0); // unchanged: the graph's own selection
    EXPECT_EQ(world.Page().App().Count(kMsgGraphSelectedRows), sentBefore);
}

// A selected cell moved in the table's X column, even a jump to the last row and back, leaves the
// graph's picture alone: a selection of one row draws nothing there. A selection of rows shades the
// graph, so a new one, or the shading going, redraws it; the same one again does not.
TEST(TableSelectionTest, MovingOneSelectedCellLeavesTheGraphsPictureAlone) {
    TableWorld world;
    const GraphAndTable both = AddGraphAndTable(world);
    GColumn* x = both.x;
    GColumn* y = both.y;
    GUIGraphCartesian* graph = both.graph;
    GUITable* table = both.table;
    GXDrawingContext context = MakeRecordingContext(world.Target(), 8.0, 6.0);
    // Starts from a single selected cell, so the first step is already a move from one cell to
    // another.
    table->SelectCell(x->GetID(), 0);
    // The steps build on one another and must stay in order: whether the picture is redrawn
    // depends on the selection left by the step before. Going from rows 10 to 30 to one cell
    // redraws, since the shading has to go, but the next cell after that does not.
    const struct {
        const char* step;
        std::function<void()> act;
        bool redrawn;
    } steps[] = {
        {"Ctrl+End", [&] { table->DoKeyCommand(kKeyControlEnd); }, false},
        {"Ctrl+Home", [&] { table->DoKeyCommand(kKeyControlHome); }, false},
        {"Page Down", [&] { table->DoKeyCommand(kKeyPageDown); }, false},
        {"rows 10 to 20", [&] { table->SelectRectangle(10, 20, x->GetID(), y->GetID(), 0); }, true},
        {"the same rows", [&] { table->SelectRectangle(10, 20, x->GetID(), y->GetID(), 0); }, false},
        {"rows 10 to 30", [&] { table->SelectRectangle(10, 30, x->GetID(), y->GetID(), 0); }, true},
        {"one cell again", [&] { table->SelectCell(x->GetID(), 5); }, true},
        {"another cell", [&] { table->SelectCell(x->GetID(), 150); }, false},
    };
    for (const auto& s : steps) {
        SCOPED_TRACE(s.step);
        // The picture is current again: a new selection's readout, drawn over it, may change its
        // width once, which asks for one more picture.
        for (int draws = 0; draws < 3 && (draws == 0 || graph->IsCachedBitmapStale()); ++draws)
            graph->XDraw(context);
        // If the picture were still stale here, the check after the step could not tell who made
        // it so.
        ASSERT_FALSE(graph->IsCachedBitmapStale());
        s.act();
        EXPECT_EQ(graph->IsCachedBitmapStale(), s.redrawn);
    }
    // Shows that the last step really moved the selection, so the untouched picture is not the
    // result of a call that did nothing.
    EXPECT_EQ(table->GetSelection().m_Columns.front().m_Starts.front(), 150u);
}

} // namespace
