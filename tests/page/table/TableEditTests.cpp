// Typing into table cells through the in-place editor (its built-in platform part stands for the
// entry), moving the active cell with the keys, and the Clear, Delete, Cut, Copy and Paste commands.
#include "table/TableTestSupport.h"

#include "NumberTestSupport.h"
#include "core/GAppContext.h"
#include "core/GFileIO.h"
#include "core/GTextUtils_Convert.h"
#include "core/GTextUtils_Names.h"
#include "core/GTextUtils_Resources.h"
#include "data/OSClipboard.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <sstream>
#include <string>

namespace {

TEST(TableEditTest, TypingBelowTheDataAppendsAndFurtherDownPads) {
    STypedTable t;
    t.Type(t.a, 10, L"12.5");
    ASSERT_EQ(t.a->GetNumRows(), 11u);
    double value = 0.0;
    EXPECT_TRUE(t.a->GetValue(10, value, true));
    EXPECT_EQ(value, 12.5);
    EXPECT_FALSE(t.table->GetSelection().m_AnyRows); // ending an edit leaves no active selection

    t.Type(t.b, 14, L"7");
    ASSERT_EQ(t.b->GetNumRows(), 15u);
    for (uint32_t row = 10; row < 14; ++row)
        EXPECT_FALSE(t.b->IsValidNumber(row)) << row;
}

TEST(TableEditTest, TextThatIsNoNumberStaysTextAsTyped) {
    STypedTable t;
    for (const wchar_t* text : {L"12abc", L"nan", L"0,5"}) {
        t.Type(t.a, 0, text);
        EXPECT_TRUE(t.a->IsTextCell(0)) << text;
        EXPECT_EQ(t.a->GetCellTextAt(0), text);
    }
    SetAppPrefsExist(true);
    SetAppLocale(CommaLocale());
    t.Type(t.a, 1, L"0,5");
    SetAppLocale(std::locale::classic());
    SetAppPrefsExist(false);
    double value = 0.0;
    EXPECT_TRUE(t.a->GetValue(1, value, true));
    EXPECT_EQ(value, 0.5);
}

// A typed number beyond the magnitudes the column keeps, also one no double holds, is kept as the
// nearest magnitude the column keeps and named in one message; a number at either limit is told
// nothing. What the cell then shows, and what the editor opens with, reads back as the kept value.
TEST(TableEditTest, TypedNumbersBeyondTheColumnsRangeAreKeptAsTheNearestAndTold) {
    STypedTable t;
    struct Case {
        const wchar_t* typed;
        double kept;
        const wchar_t* told;
    };
    const Case cases[] = {
        {L"1e150", 1e99,
         L"The value 1e150 is beyond the largest magnitude a column keeps (1e99); it was kept as 1e99."},
        {L"-2.5E+300", -1e99,
         L"The value -2.5E+300 is beyond the largest magnitude a column keeps (1e99); it was kept as -1e99."},
        {L"1e308", 1e99,
         L"The value 1e308 is beyond the largest magnitude a column keeps (1e99); it was kept as 1e99."},
        {L"-1e400", -1e99,
         L"The value -1e400 is beyond the largest magnitude a column keeps (1e99); it was kept as -1e99."},
        {L"1e999", 1e99,
         L"The value 1e999 is beyond the largest magnitude a column keeps (1e99); it was kept as 1e99."},
        {L"1e99", 1e99, nullptr},
        {L"1.0000001e99", 1e99,
         L"The value 1.0000001e99 is beyond the largest magnitude a column keeps (1e99); it was kept as "
         L"1e99."},
        {L"1.1e-99", 1.1e-99, nullptr},
        {L"1e-99", 0.0,
         L"The value 1e-99 is nearer zero than the smallest magnitude a column keeps (1.1e-99); it was kept "
         L"as "
         L"0."},
        {L"-1e-120", 0.0,
         L"The value -1e-120 is nearer zero than the smallest magnitude a column keeps (1.1e-99); it was "
         L"kept "
         L"as 0."},
        {L"1.5e-320", 0.0,
         L"The value 1.5e-320 is nearer zero than the smallest magnitude a column keeps (1.1e-99); it was "
         L"kept "
         L"as 0."},
        {L"1e-400", 0.0,
         L"The value 1e-400 is nearer zero than the smallest magnitude a column keeps (1.1e-99); it was kept "
         L"as "
         L"0."},
        {L"0", 0.0, nullptr},
        {L"-0.000", 0.0, nullptr},
        {L"12.5", 12.5, nullptr},
        {L"-3.25e-7", -3.25e-7, nullptr},
    };
    t.a->DeleteRows(0, t.a->GetNumRows() - 1);
    int32_t row = 0;
    for (const Case& c : cases) {
        StScriptMessageBoxes boxes;
        t.Type(t.a, row, c.typed);
        t.PauseTyping();
        const auto at = static_cast<uint32_t>(row++);
        double value = 0.0;
        EXPECT_TRUE(t.a->GetValue(at, value, true)) << c.typed;
        EXPECT_EQ(value, c.kept) << c.typed;
        ASSERT_EQ(boxes.Requests().size(), c.told ? 1u : 0u) << c.typed;
        // The typed text is quoted isolated from the sentence around it.
        if (c.told)
            EXPECT_EQ(boxes.Requests()[0].message,
                      ReplaceAllInString(c.told, L"value " + std::wstring(c.typed) + L" ",
                                         L"value " + QuotedInMessage(c.typed) + L" "));
        EXPECT_EQ(StringToDouble(t.a->GetCellText(at, true)), c.kept) << c.typed;
        if (std::fabs(c.kept) >= 1.0 || c.kept == 0.0)
            EXPECT_EQ(StringToDouble(t.a->GetCellDisplayText(at)), c.kept) << c.typed;
    }
    // The document holds what the cells show: one line a row after the element's first line.
    std::wostringstream written;
    t.a->WriteCellsElement(written);
    std::wistringstream lines(written.str());
    std::wstring line;
    std::getline(lines, line);
    for (const Case& c : cases) {
        ASSERT_TRUE(std::getline(lines, line)) << c.typed;
        EXPECT_EQ(StringToDouble(line), c.kept) << c.typed << " saved as " << WideToUTF8String(line);
    }
    // Texts that are no number stay text, whatever digits they hold, and are told so.
    for (const wchar_t* text : {L"1e400abc", L"e400", L"--1e400", L"inf"}) {
        StScriptMessageBoxes boxes;
        t.Type(t.a, row, text);
        t.PauseTyping();
        EXPECT_TRUE(t.a->IsTextCell(static_cast<uint32_t>(row++))) << text;
        ASSERT_EQ(boxes.Requests().size(), 1u) << text;
        EXPECT_EQ(boxes.Requests()[0].message,
                  ReplaceAllInString(GetStringByKey(L"IDSX_TYPED_VALUE_KEPT_AS_TEXT"), L"{VALUE}",
                                     QuotedInMessage(text)));
    }
}

// Enter, Tab and Right go on from the last column to the first column of the next row, below the
// last cell too: a run of numbers typed into new columns fills them row by row, and the editor stays
// open on the next empty cell. The first typed key marks the document modified.
TEST(TableEditTest, ARunTypedWithEnterOrTabFillsTheRowsAndTheFirstKeyMarksTheDocument) {
    for (int32_t key : {7, 8, 2}) {
        TableWorld world;
        GDataSet* set = world.AddDataSet(L"Run 1");
        GColumn* x = world.AddColumn(set, L"X", L"", {});
        GColumn* y = world.AddColumn(set, L"Y", L"", {});
        GUITable* table = world.AddTable({x, y}, GRect(0.5, 0.5, 4.5, 5.9));
        TestPageHost& host = world.Page().Host();
        table->SetFocused(true);
        table->SelectCell(x->GetID(), 0);
        table->BeginLocalEdit(std::wstring());
        ASSERT_TRUE(table->IsLocalEditActive());
        EXPECT_EQ(host.fModified, 0);
        const wchar_t* typed[] = {L"1", L"2", L"3", L"4", L"5", L"6"};
        for (const wchar_t* text : typed) {
            table->GetEditor().OSSetText(text);
            EXPECT_GT(host.fModified, 0) << key;
            table->HandleLocalEditKey(key);
            ASSERT_TRUE(table->IsLocalEditActive()) << key << " after " << text;
        }
        ASSERT_EQ(x->GetNumRows(), 3u) << key;
        ASSERT_EQ(y->GetNumRows(), 3u) << key;
        for (uint32_t row = 0; row < 3; ++row) {
            double a = 0.0, b = 0.0;
            EXPECT_TRUE(x->GetValue(row, a, true));
            EXPECT_TRUE(y->GetValue(row, b, true));
            EXPECT_EQ(a, 2.0 * row + 1) << key;
            EXPECT_EQ(b, 2.0 * row + 2) << key;
        }
        EXPECT_EQ(table->GetEditedCell().m_columnID, x->GetID()) << key;
        EXPECT_EQ(table->GetEditedCell().m_row, 3) << key;
    }
}

// Values the column keeps otherwise are told as each cell is left by its key, in a note that does
// not wait for its answer (a box that waits would take the keys typed ahead of it), and nothing is
// left for later: the typing goes on in the next cell.
TEST(TableEditTest, KeptValuesAreToldAsTheirCellIsLeftInNotesThatDoNotWait) {
    TableWorld world;
    GDataSet* set = world.AddDataSet(L"Run 1");
    GColumn* x = world.AddColumn(set, L"X", L"", {});
    GColumn* y = world.AddColumn(set, L"Y", L"", {});
    GUITable* table = world.AddTable({x, y}, GRect(0.5, 0.5, 4.5, 5.9));
    table->SetFocused(true);
    table->SelectCell(x->GetID(), 0);
    table->BeginLocalEdit(std::wstring());
    StScriptMessageBoxes boxes;
    const struct {
        const wchar_t* text;
        int32_t key;
        const wchar_t* told; // what the note quotes, or null
    } typed[] = {{L"3", 8, nullptr},      {L"1e300", 7, L"1e300"}, {L"4", 8, nullptr},
                 {L"1e-99", 7, L"1e-99"}, {L"5", 8, nullptr},      {L"abc", 7, L"abc"}};
    size_t notes = 0;
    for (const auto& step : typed) {
        SCOPED_TRACE(WideToUTF8String(step.text));
        table->GetEditor().OSSetText(step.text);
        table->HandleLocalEditKey(step.key);
        ASSERT_EQ(boxes.Requests().size(), notes + (step.told ? 1 : 0));
        if (step.told) {
            EXPECT_EQ(boxes.Requests()[notes].kind, EMessageBoxKind::kNote);
            EXPECT_NE(boxes.Requests()[notes].message.find(step.told), std::wstring::npos);
            ++notes;
        }
        EXPECT_TRUE(table->IsLocalEditActive());
        EXPECT_NE(table->GetKeptValuesTimer().GetState(), GKRXTimer::kRunning);
    }
    // Nothing more comes later.
    table->Message(kMsgTableTellKeptValues, nullptr);
    table->TellKeptValues();
    EXPECT_EQ(boxes.Requests().size(), notes);
    EXPECT_TRUE(RowsNear(x->GetValuesWithNANs(), {3, 4, 5}));
    EXPECT_EQ(y->GetNumRows(), 3u);
    EXPECT_EQ(y->GetCellText(0, true), L"1E+99");
    EXPECT_EQ(y->GetCellText(1, true), L"0");
    EXPECT_TRUE(y->IsTextCell(2));
}

TEST(TableEditTest, EscapeAndUnchangedTextLeaveTheColumnAndTheUndoStackAlone) {
    STypedTable t;
    t.Type(t.a, 3, L"99", false);
    double value = 0.0;
    t.a->GetValue(3, value, true);
    EXPECT_EQ(value, 4.0);
    t.Type(t.a, 3, L"4");
    EXPECT_EQ(t.UndoSteps(), 0u);
    t.Type(t.a, 3, L"5");
    EXPECT_EQ(t.UndoSteps(), 1u);
    EXPECT_EQ(t.world.Page().Host().fUndoSteps[0].first, L"IDSX_TABLEEDITCELL");

    // Escape through the keys: the edit ends without storing, the anchor cell stays selected.
    t.table->SetFocused(true);
    t.table->SelectCell(t.a->GetID(), 6);
    t.table->BeginLocalEdit(std::wstring());
    t.table->GetEditor().OSSetText(L"1234");
    t.table->HandleLocalEditKey(6);
    EXPECT_FALSE(t.table->IsLocalEditActive());
    t.a->GetValue(6, value, true);
    EXPECT_EQ(value, 7.0);
    EXPECT_TRUE(t.table->IsCellSelected(6, t.a->GetID()));
}

TEST(TableEditTest, KeysMoveTheActiveCellAndCommit) {
    STypedTable t;
    struct SCase {
        uint32_t column; // 0 A, 1 B
        int32_t row;
        int32_t key;
        uint32_t toColumn;
        int32_t toRow;
    };
    const SCase cases[] = {
        {0, 2, 8, 1, 2},  // Tab: next column
        {1, 2, 2, 0, 3},  // Right on the last column: first column, next row
        {0, 0, 1, 1, 0},  // Left on row 0 of the first column: last column, row 0 (not above it)
        {0, 4, 14, 1, 3}, // Shift+Tab wraps back a row
        {0, 4, 3, 0, 3},  // Up
        {1, 4, 4, 1, 5},  // Down
        {1, 4, 11, 0, 4}, // Home keeps the row
        {0, 4, 12, 1, 4}, // End keeps the row
        {0, 5, 7, 1, 5},  // Enter moves right with the preference off
    };
    GColumn* columns[] = {t.a, t.b};
    for (const SCase& c : cases) {
        t.table->SelectCell(columns[c.column]->GetID(), c.row);
        t.table->BeginLocalEdit(std::wstring());
        t.table->GetEditor().OSSetText(L"42");
        t.table->HandleLocalEditKey(c.key);
        double value = 0.0;
        EXPECT_TRUE(columns[c.column]->GetValue(static_cast<uint32_t>(c.row), value, true));
        EXPECT_EQ(value, 42.0) << c.key;
        EXPECT_TRUE(t.table->IsLocalEditActive()) << c.key;
        const STableCellRef& edited = t.table->GetEditedCell();
        EXPECT_EQ(edited.m_columnID, columns[c.toColumn]->GetID()) << c.key;
        EXPECT_EQ(edited.m_row, c.toRow) << c.key;
        // The new editor shows the cell's text, wholly selected, so typing replaces it.
        int32_t start = -1, end = -1;
        t.table->GetEditor().OSGetSelection(start, end);
        EXPECT_EQ(start, 0);
        EXPECT_EQ(end, static_cast<int32_t>(t.table->GetEditor().OSGetText().size()));
        t.table->EndLocalEdit(false);
    }
}

TEST(TableCommandTest, DeletingRunsRemovesTheRowsTheyNameInAnyOrder) {
    for (bool reversed : {false, true}) {
        STypedTable t;
        STableCellSelection selection;
        selection.m_AnyRows = true;
        SColumnSelection runs;
        runs.m_ColumnID = t.a->GetID();
        runs.m_Starts = reversed ? std::vector<uint32_t>{8, 2} : std::vector<uint32_t>{2, 7};
        runs.m_Ends = reversed ? std::vector<uint32_t>{7, 4} : std::vector<uint32_t>{4, 8};
        selection.m_Columns.push_back(runs);
        t.table->SetSelection(selection, 0);
        ASSERT_TRUE(t.table->DoEditClearOrDelete(false));
        EXPECT_TRUE(RowsNear(t.a->GetValuesWithNANs(), {1, 2, 6, 7, 10})) << reversed;
        EXPECT_EQ(t.b->GetNumRows(), 10u);
        EXPECT_FALSE(t.table->GetSelection().m_AnyRows);
    }
}

TEST(TableCommandTest, ClearProtectedCutEmptyAndDeleteWholeColumn) {
    STypedTable t;
    t.a->m_bProtected = true;
    t.table->SetFocused(true);
    t.table->SelectRectangle(0, 3, t.a->GetID(), t.a->GetID(), 0);
    t.table->Message(kMsgTableClear, nullptr);
    EXPECT_TRUE(RowsNear(t.a->GetValuesWithNANs(), Rows(10)));

    // Cut of a block with nothing in it copies nothing and records nothing.
    GColumn* empty = t.world.AddColumn(t.world.AddDataSet(L"Run 2"), L"E", L"", {kNaN, kNaN});
    t.table->SetColumnList({t.a->GetID(), t.b->GetID(), empty->GetID()}, true);
    const size_t before = t.UndoSteps();
    t.table->SelectRectangle(0, 1, empty->GetID(), empty->GetID(), 0);
    EXPECT_FALSE(t.table->DoEditCut());
    EXPECT_EQ(t.UndoSteps(), before);

    // Clearing blanks rows; deleting every row of an unprotected column deletes the column.
    t.table->SelectRectangle(1, 2, t.b->GetID(), t.b->GetID(), 0);
    t.table->DoEditClearOrDelete(true);
    EXPECT_EQ(t.b->GetCellStatus(1), 2);
    EXPECT_EQ(t.b->GetNumRows(), 10u);
    const uint32_t bID = t.b->GetID();
    t.table->SelectWholeColumns({bID});
    t.table->DoEditClearOrDelete(false);
    EXPECT_EQ(GUITable::ColumnOf(bID), nullptr);
    EXPECT_FALSE(t.table->IsColumnShown(bID));
}

TEST(TableClipboardTest, CopyTextOfABlockWithGapsAndOfTheWholeTable) {
    TableWorld world;
    GDataSet* set = world.AddDataSet(L"Run 1");
    GColumn* a = world.AddColumn(set, L"A", L"", {1, 2, 3});
    GColumn* b = world.AddColumn(set, L"B", L"", {10, kNaN, 30});
    GColumn* c = world.AddColumn(set, L"C", L"", {100, 200});
    c->SetText(1, L"two hundred");
    GUITable* table = world.AddTable({a, b, c});
    EXPECT_EQ(table->GetSelectedTabText(), L"1\t10\t100\n2\t\ttwo hundred\n3\t30\t");
    EXPECT_FALSE(table->GetSelection().m_AnyRows);

    STableCellSelection selection; // B and D of the description: columns A and C, not B
    selection.m_AnyRows = true;
    for (GColumn* column : {a, c}) {
        SColumnSelection run;
        run.m_ColumnID = column->GetID();
        run.m_Starts = {0};
        run.m_Ends = {1};
        selection.m_Columns.push_back(run);
    }
    table->SetSelection(selection, 0);
    EXPECT_EQ(table->GetSelectedTabText(), L"1\t\t100\n2\t\ttwo hundred");
}

TEST(TableClipboardTest, PastedFieldsFillColumnsAndMakeNewOnes) {
    struct SCase {
        const wchar_t* text;
        std::vector<std::wstring> a, b, c; // the cells' texts afterwards; "#" marks an empty text cell
    };
    const SCase cases[] = {
        {L"1\t\t3", {L"1", L"2"}, {L"#", L"20"}, {L"3"}},
        {L"\t5", {L"#", L"2"}, {L"5", L"20"}, {}},
        {L"7\t", {L"7", L"2"}, {L"10", L"20"}, {}},
        {L"inf\tnan\t12abc", {L"inf", L"2"}, {L"nan", L"20"}, {L"12abc"}},
        {L"1e3\t-0.5", {L"1000", L"2"}, {L"-0.5", L"20"}, {}},
        {L"4\r\n\r\n6", {L"4", L"2", L"6"}, {L"10", L"20"}, {}},
        {L"Kestrom Format 2\nname\nset\n8\t9", {L"8", L"2"}, {L"9", L"20"}, {}},
        {L"Kestrom Format 2 and more\n8", {L"Kestrom Format 2 and more", L"8"}, {L"10", L"20"}, {}},
    };
    for (const SCase& c : cases) {
        TableWorld world;
        GDataSet* set = world.AddDataSet(L"Run 1");
        GColumn* a = world.AddColumn(set, L"A", L"", {1, 2});
        GColumn* b = world.AddColumn(set, L"B", L"", {10, 20});
        GUITable* table = world.AddTable({a, b});
        ASSERT_TRUE(table->PasteClipData(c.text, true));
        auto texts = [](GColumn* column) {
            std::vector<std::wstring> out;
            for (uint32_t row = 0; row < column->GetNumRows(); ++row) {
                const std::wstring text = column->GetCellText(row, true);
                out.push_back(column->IsTextCell(row) && text.empty() ? L"#" : text);
            }
            return out;
        };
        const std::string name(c.text, c.text + wcslen(c.text));
        EXPECT_EQ(texts(a), c.a) << name;
        EXPECT_EQ(texts(b), c.b) << name;
        const std::vector<uint32_t> shown = table->GetColumnIDVector();
        ASSERT_EQ(shown.size(), c.c.empty() ? 2u : 3u) << name;
        if (!c.c.empty()) {
            GColumn* made = GUITable::ColumnOf(shown[2]);
            EXPECT_EQ(made->GetParent(), set) << name; // the data set of the last column written
            EXPECT_EQ(texts(made), c.c) << name;
        }
        EXPECT_EQ(world.Page().Host().fUndoSteps.size(), 1u);
    }
}

TEST(TableClipboardTest, WideTextAtRowTenGrowsTheSameDataSet) {
    TableWorld world;
    GDataSet* set = world.AddDataSet(L"Run 1");
    GColumn* a = world.AddColumn(set, L"A", L"", Rows(12));
    GUITable* table = world.AddTable({a});
    table->SelectCell(a->GetID(), 10);
    table->PasteClipData(L"1\t2\t3\t4\n5\t6\t7\t8\n9\t10\t11\t12", true);
    const std::vector<uint32_t> shown = table->GetColumnIDVector();
    ASSERT_EQ(shown.size(), 4u);
    EXPECT_TRUE(RowsNear(a->GetValuesWithNANs(), {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 1, 5, 9}));
    for (size_t i = 1; i < 4; ++i) {
        GColumn* made = GUITable::ColumnOf(shown[i]);
        EXPECT_EQ(made->GetParent(), set);
        ASSERT_EQ(made->GetNumRows(), 13u);
        EXPECT_TRUE(made->IsTextCell(9));
        double value = 0.0;
        EXPECT_TRUE(made->GetValue(12, value, true));
        EXPECT_EQ(value, 4.0 * 2 + static_cast<double>(i) + 1);
    }
    // The pasted block joins the selection.
    EXPECT_TRUE(table->IsCellSelected(12, shown[3]));
}

// The block lands at the selected cell, over the data or below it, and replaces from there down.
TEST(TableClipboardTest, PasteStartsAtTheSelectedCell) {
    const double n = NAN;
    struct SCase {
        int column;          // 0 for A, 1 for B
        int32_t anchor, end; // the rows selected, in the order the user dragged
        const wchar_t* text;
        std::vector<double> a, b; // the columns afterwards
    };
    const SCase cases[] = {
        {0, 1, 1, L"7\n8", {1, 7, 8, 4}, {10, 20}},
        {0, 3, 3, L"7\t70\n8\t80", {1, 2, 3, 7, 8}, {10, 20, n, 70, 80}},
        {1, 5, 5, L"9", {1, 2, 3, 4}, {10, 20, n, n, n, 9}},
        {1, 0, 0, L"5", {1, 2, 3, 4}, {5, 20}},
        {0, 3, 1, L"6", {1, 6, 3, 4}, {10, 20}},
        {1, 4, 2, L"6\n7", {1, 2, 3, 4}, {10, 20, 6, 7}},
        {0, 6, 9, L"6", {1, 2, 3, 4, n, n, 6}, {10, 20}},
    };
    for (const SCase& c : cases) {
        TableWorld world;
        GDataSet* set = world.AddDataSet(L"Run 1");
        GColumn* a = world.AddColumn(set, L"A", L"", {1, 2, 3, 4});
        GColumn* b = world.AddColumn(set, L"B", L"", {10, 20});
        GUITable* table = world.AddTable({a, b});
        const uint32_t column = (c.column == 0 ? a : b)->GetID();
        table->SelectRectangle(c.anchor, c.end, column, column, 0);
        ASSERT_TRUE(table->PasteClipData(c.text, true));
        SCOPED_TRACE(std::string(c.column == 0 ? "A" : "B") + " rows " + std::to_string(c.anchor) + " to " +
                     std::to_string(c.end));
        EXPECT_TRUE(RowsNear(a->GetValuesWithNANs(), c.a));
        EXPECT_TRUE(RowsNear(b->GetValuesWithNANs(), c.b));
        EXPECT_TRUE(table->IsCellSelected(static_cast<uint32_t>(std::min(c.anchor, c.end)), column));
    }
}

TEST(TableClipboardTest, WithoutColumnsLaterLinesReuseTheFirstLinesColumns) {
    TableWorld world;
    GUITable* table = world.AddTable({});
    table->PasteClipData(L"1\t2\n3\t4\n5\t6", true);
    ASSERT_EQ(table->GetColumnIDVector().size(), 2u);
    EXPECT_TRUE(RowsNear(GUITable::ColumnOf(table->GetColumnIDVector()[0])->GetValuesWithNANs(), {1, 3, 5}));
}

TEST(TableClipboardTest, ProtectedColumnsKeepTheirCellsWhenRestricted) {
    TableWorld world;
    GDataSet* set = world.AddDataSet(L"Run 1");
    GColumn* a = world.AddColumn(set, L"A", L"", {1, 2});
    GColumn* b = world.AddColumn(set, L"B", L"", {10, 20});
    b->m_bProtected = true;
    GUITable* table = world.AddTable({a, b});
    table->PasteClipData(L"5\t50", true);
    EXPECT_TRUE(RowsNear(a->GetValuesWithNANs(), {5, 2}));
    EXPECT_TRUE(RowsNear(b->GetValuesWithNANs(), {10, 20}));
    EXPECT_FALSE(table->IsColumnInSelection(b->GetID()));
    table->PasteClipData(L"5\t50", false);
    EXPECT_TRUE(RowsNear(b->GetValuesWithNANs(), {50, 20}));
}

TEST(TableClipboardTest, CopyThenPasteKeepsEveryDigit) {
    TableWorld world;
    GDataSet* set = world.AddDataSet(L"Run 1");
    std::vector<double> values;
    // Every magnitude the column store holds (it clamps to 1.1e-99 .. 1e99).
    for (int e = -98; e <= 98; e += 3)
        values.push_back(1.2345678901234567 * std::pow(10.0, e) * (e % 2 == 0 ? 1 : -1));
    values.push_back(0.1 + 0.2);
    GColumn* source = world.AddColumn(set, L"S", L"", values);
    GColumn* target = world.AddColumn(set, L"T", L"", {});
    GUITable* table = world.AddTable({source, target});
    table->SelectWholeColumns({source->GetID()});
    ASSERT_TRUE(table->DoEditCopy());
    table->SelectCell(target->GetID(), 0);
    ASSERT_TRUE(table->DoEditPaste(true));
    EXPECT_TRUE(RowsNear(target->GetValuesWithNANs(), values));
}

TEST(TableClipboardTest, PasteNeedingHugePaddingIsRefusedBeforeAnyChange) {
    TableWorld world;
    GDataSet* set = world.AddDataSet(L"Run 1");
    GColumn* a = world.AddColumn(set, L"A", L"", Rows(3000000));
    GUITable* table = world.AddTable({a});
    table->SelectCell(a->GetID(), 2999999);
    StScriptMessageBoxes boxes;
    EXPECT_FALSE(table->PasteClipData(L"1\t2\t3\t4\t5", true));
    EXPECT_EQ(boxes.Requests().size(), 1u);
    EXPECT_EQ(table->GetColumnIDVector().size(), 1u);
    EXPECT_TRUE(world.Page().Host().fUndoSteps.empty());
    double value = 0.0;
    a->GetValue(2999999, value, true);
    EXPECT_EQ(value, 3000000.0);
}

} // namespace

// A number beyond what a column keeps gets the same stored value on every path into a column, and the
// paths a person drives (typing, pasting text) tell it in the same words.
TEST(TableEditTest, NumbersBeyondTheColumnsRangeAreKeptAlikeOnEveryPath) {
    const struct {
        const wchar_t* text;
        double value;
        double kept;
    } cases[] = {{L"1e-300", 1e-300, 0.0},
                 {L"-1e-300", -1e-300, 0.0},
                 {L"1e300", 1e300, 1e99},
                 {L"-1e300", -1e300, -1e99},
                 {L"1.797e308", 1.797e308, 1e99}};
    for (const auto& c : cases) {
        const std::string name = WideToUTF8String(c.text);
        STypedTable t;
        t.a->DeleteRows(0, t.a->GetNumRows() - 1);
        std::vector<std::wstring> told;
        {
            StScriptMessageBoxes boxes;
            t.Type(t.a, 0, c.text);
            t.PauseTyping();
            ASSERT_EQ(boxes.Requests().size(), 1u) << name << " typed";
            told.push_back(boxes.Requests()[0].message);
        }
        {
            StScriptMessageBoxes boxes;
            ASSERT_TRUE(OSTextDataToClipboard(c.text, true));
            t.table->SelectCell(t.a->GetID(), 1);
            ASSERT_TRUE(t.table->DoEditPaste(true));
            t.PauseTyping();
            ASSERT_EQ(boxes.Requests().size(), 1u) << name << " pasted";
            told.push_back(boxes.Requests()[0].message);
        }
        EXPECT_EQ(told[0], told[1]) << name;
        t.a->SetCellFromText(2, c.text);
        t.a->SetValue(3, c.value);
        t.a->AppendValue(c.value);
        t.a->SetValuesAt(5, {c.value});
        t.a->SetNumbers(6, &c.value, 1);
        const char* const paths[] = {"typed",    "pasted",     "text",       "set",
                                     "appended", "set values", "set numbers"};
        for (uint32_t row = 0; row < 7; ++row) {
            double stored = kNaN;
            EXPECT_TRUE(t.a->GetValue(row, stored, true)) << name << " " << paths[row];
            EXPECT_EQ(stored, c.kept) << name << " " << paths[row];
        }
        // A document's cells: the number is counted for the message after the document is read.
        std::wistringstream in(L"<DataColumn>\n<ColumnCells>\n" + std::wstring(c.text) +
                               L"\r\n\n</ColumnCells>\n</DataColumn>\n");
        GFileIO reader(in);
        ASSERT_EQ(reader.GetNextTag(), kTagDataColumn);
        auto* set = dynamic_cast<GDataSet*>(t.a->GetParent());
        ASSERT_NE(set, nullptr);
        auto* opened = new GColumn(set);
        set->InsertObject(opened);
        TakeValuesKeptInColumnRange();
        opened->ReadFromFile(reader);
        EXPECT_EQ(TakeValuesKeptInColumnRange(), 1u) << name << " opened";
        double stored = kNaN;
        EXPECT_TRUE(opened->GetValue(0, stored, true)) << name << " opened";
        EXPECT_EQ(stored, c.kept) << name << " opened";
    }
}
