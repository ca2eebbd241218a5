// The edit commands that reach a cell while its editor is open, as a click leaves it: Clear clears
// the cell, a paste of several cells writes them without the editor's text, which after a paste
// into it holds the lines run together, and a command that leaves the cell tells what it kept first.
#include "table/TableTestSupport.h"

#include "TestSupport.h"
#include "core/GTextUtils_Convert.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

// Every row: "blank", or the cell's text at full precision.
std::vector<std::wstring> Cells(const GColumn& column) {
    std::vector<std::wstring> cells;
    for (uint32_t r = 0; r < column.GetNumRows(); ++r)
        cells.push_back(column.GetCellStatus(r) == 2 ? L"blank" : column.GetCellText(r, true));
    return cells;
}

// The editor opened on a cell as a still click opens it (the cell's text wholly selected).
void Click(STypedTable& t, GColumn* column, int32_t row) {
    t.table->SetFocused(true);
    t.table->SelectCell(column->GetID(), row);
    t.table->BeginLocalEdit(std::wstring());
    ASSERT_TRUE(t.table->IsLocalEditActive());
}

// Edit > Clear on one clicked cell clears it as on several: the value goes, typed or not, in one
// undo step, the editor closes and the cell stays selected.
TEST(TableEditorCommandTest, ClearOnTheClickedCellClearsIt) {
    for (const wchar_t* typed : {L"", L"42"}) {
        SCOPED_TRACE(WideToUTF8String(typed));
        STypedTable t;
        Click(t, t.a, 3);
        if (*typed != 0)
            t.table->GetEditor().OSSetText(typed);
        ASSERT_TRUE(t.table->IsEnabledForMessage(kMsgTableClear));
        const size_t steps = t.UndoSteps();
        EXPECT_EQ(t.table->Message(kMsgTableClear, nullptr), 1);
        EXPECT_FALSE(t.table->IsLocalEditActive());
        EXPECT_EQ(t.a->GetCellStatus(3), 2);
        EXPECT_EQ(t.a->GetNumRows(), 10u);
        EXPECT_EQ(Cells(*t.a)[4], L"5");
        EXPECT_EQ(t.UndoSteps(), steps + 1);
        EXPECT_TRUE(t.table->IsCellSelected(3, t.a->GetID()));
    }
}

// The editor opens on what the cell holds: a row the column grew by to take a value further down
// holds no number and opens empty, not as "NaN"; a number opens at full precision.
TEST(TableEditorCommandTest, TheEditorOpensOnWhatTheCellShows) {
    STypedTable t;
    t.a->SetValue(14, 2.5);
    ASSERT_EQ(t.a->GetNumRows(), 15u);
    for (const auto& [row, shown] : {std::pair<int32_t, const wchar_t*>{12, L""}, {14, L"2.5"}, {4, L"5"}}) {
        SCOPED_TRACE(row);
        Click(t, t.a, row);
        EXPECT_EQ(t.table->GetEditor().OSGetText(), shown);
        t.table->EndLocalEdit(false);
    }
}

// A block pasted while the editor is open on its anchor cell (the editor's text then holds the
// clipboard's lines run together, as a one-line entry keeps them) lands cell by cell, and nothing
// is told of the run-together text, not at the next pause, nor at the next command.
TEST(TableEditorCommandTest, ABlockPastedThroughTheOpenEditorTellsNothingOfItsText) {
    const struct {
        const wchar_t* clip;
        const wchar_t* joined; // what the editor holds after the paste into it
        std::vector<std::wstring> a, b;
    } cases[] = {
        {L"2\n4.1\n\n8.2", L"24.18.2", {L"1", L"2", L"2", L"4.1", L"5", L"8.2", L"7"}, {}},
        {L"13\t26\n28\t15\n",
         L"13 2628 15",
         {L"1", L"2", L"13", L"28", L"5"},
         {L"101", L"102", L"26", L"15", L"105"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(WideToUTF8String(c.clip));
        STypedTable t;
        Click(t, t.a, 2);
        StScriptMessageBoxes boxes;
        t.table->GetEditor().OSSetText(c.joined);
        ASSERT_TRUE(t.table->PasteClipData(c.clip, true));
        t.PauseTyping();
        t.table->SelectCell(t.b->GetID(), 0);
        t.table->BeginLocalEdit(std::wstring());
        t.table->EndLocalEdit(true);
        t.PauseTyping();
        for (const SMessageBoxRequest& told : boxes.Requests())
            ADD_FAILURE() << "told: " << WideToUTF8String(told.message);
        const std::vector<std::wstring> a = Cells(*t.a), b = Cells(*t.b);
        for (size_t i = 0; i < c.a.size(); ++i)
            EXPECT_EQ(a.at(i), c.a[i]) << i;
        for (size_t i = 0; i < c.b.size(); ++i)
            EXPECT_EQ(b.at(i), c.b[i]) << i;
    }
}

// A typed cell kept as text is told when the cell is left, by a key that moves on, a command such as
// Save or Quit, or a click elsewhere: at once, before the command goes on, in a note that does not
// wait, and nothing is left for the pause timer to tell into the next command.
TEST(TableEditorCommandTest, AKeptTextIsToldWhenTheCellIsLeftAndNothingLater) {
    const struct {
        const char* how;
        std::function<void(STypedTable&)> leave;
        bool editorStays;
    } cases[] = {
        {"stored before a save", [](STypedTable& t) { t.table->StoreLocalEditText(); }, true},
        {"edit ended by a click or a command", [](STypedTable& t) { t.table->EndLocalEdit(true); }, false},
        {"Tab, then stored before a save",
         [](STypedTable& t) {
             t.table->HandleLocalEditKey(8);
             t.table->StoreLocalEditText();
         },
         true},
        {"Tab, then a menu command",
         [](STypedTable& t) {
             t.table->HandleLocalEditKey(8);
             t.table->TellKeptValues(); // as a menu command first has it
         },
         true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.how);
        STypedTable t;
        Click(t, t.a, 2);
        t.table->GetEditor().OSSetText(L"xyz");
        StScriptMessageBoxes boxes;
        c.leave(t);
        ASSERT_EQ(boxes.Requests().size(), 1u);
        EXPECT_EQ(boxes.Requests()[0].kind, EMessageBoxKind::kNote);
        EXPECT_NE(boxes.Requests()[0].message.find(L"xyz"), std::wstring::npos);
        EXPECT_NE(t.table->GetKeptValuesTimer().GetState(), GKRXTimer::kRunning);
        EXPECT_EQ(t.table->IsLocalEditActive(), c.editorStays);
        EXPECT_TRUE(t.a->IsTextCell(2));
        t.PauseTyping();
        t.table->StoreLocalEditText();
        t.table->EndLocalEdit(true);
        EXPECT_EQ(boxes.Requests().size(), 1u) << "told again";
    }
}

// Bad input typed or pasted into a number cell and a text cell: 100,000 characters, right-to-left
// text mixed with numbers, a lone combining mark, and what invalid UTF-8 from another program's
// clipboard decodes to. Each cell holds what came, every character of it; a number cell that keeps
// it as text says so, in a plain message.
TEST(TableEditorCommandTest, BadTextTypedOrPastedIsKeptWholeOrTold) {
    const std::wstring texts[] = {
        std::wstring(100000, L'7') + L"x",
        L"\u05E9\u05DC\u05D5\u05DD 42 \u05E2\u05D5\u05DC\u05DD 3.5",
        L"\u0645\u0631\u062D\u0628\u0627 \u0661\u0662\u0663 abc 45",
        L"\u0301",
        UTF8ToWideString("\xff\xfe 12 \xc3"),
    };
    for (bool textColumn : {false, true}) {
        for (const std::wstring& text : texts) {
            for (bool pasted : {false, true}) {
                SCOPED_TRACE(testing::Message()
                             << (textColumn ? "text" : "number") << (pasted ? " pasted " : " typed ")
                             << WideToUTF8String(text.substr(0, 40)));
                STypedTable t;
                if (textColumn)
                    t.a->SetDataType(kColumnText);
                StScriptMessageBoxes boxes;
                if (pasted) {
                    t.table->SetFocused(true);
                    t.table->SelectCell(t.a->GetID(), 2);
                    ASSERT_TRUE(t.table->PasteClipData(text, true));
                } else {
                    t.Type(t.a, 2, text);
                }
                t.PauseTyping();
                EXPECT_EQ(t.a->GetCellText(2, true), text);
                if (!textColumn && !pasted) {
                    ASSERT_EQ(boxes.Requests().size(), 1u);
                    EXPECT_EQ(boxes.Requests()[0].kind, EMessageBoxKind::kNote);
                }
                EXPECT_EQ(t.a->GetNumRows(), 10u);
            }
        }
    }
}

} // namespace
