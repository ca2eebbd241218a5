// A copy pasted within the program gives back exactly the cells copied (blanks as blanks, struck-out
// cells struck out, whole columns for whole columns), while the clipboard's text stays plain text for
// other programs; pasted text of every kind lands without loss.
#include "table/TableTestSupport.h"

#include "NumberTestSupport.h"
#include "TestSupport.h"
#include "core/GTextUtils_Convert.h"
#include "core/GTextUtils_Resources.h"
#include "data/OSClipboard.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// Status and text of every row: "1", "blank", "5 struck", a text as it stands.
std::vector<std::wstring> Cells(const GColumn& column) {
    std::vector<std::wstring> cells;
    for (uint32_t r = 0; r < column.GetNumRows(); ++r) {
        const int32_t status = column.GetCellStatus(r);
        std::wstring cell = status == 2 ? L"blank" : column.GetCellDisplayText(r);
        if (status == 3)
            cell += L" struck";
        cells.push_back(cell);
    }
    return cells;
}

TEST(TableCopyPasteTest, ACopyPastedWithinTheProgramGivesBackExactlyTheCellsCopied) {
    struct Case {
        const char* what;
        std::vector<double> from, onto;
        std::vector<uint32_t> blanks, struck;
        bool wholeColumns;
        std::vector<std::wstring> pasted;
        const wchar_t* clipboardText;
    } cases[] = {
        {"a blank between numbers",
         {1, 0, 2},
         {30, -10, 99},
         {1},
         {},
         false,
         {L"1", L"blank", L"2"},
         L"1\n\n2"},
        {"a struck-out cell", {1, 5, 2}, {30, -10, 99}, {}, {1}, false, {L"1", L"5 struck", L"2"}, L"1\n\n2"},
        {"a whole column onto a longer whole column",
         {1, 2, 3, 0, 5, 6, 7},
         {10, 20, 30, 40, 50, 60, 70, 80, 90},
         {3},
         {},
         true,
         {L"1", L"2", L"3", L"blank", L"5", L"6", L"7"},
         L"1\n2\n3\n\n5\n6\n7"},
        {"rows onto the start of a longer column",
         {1, 0, 2},
         {10, 20, 30, 40},
         {1},
         {},
         false,
         {L"1", L"blank", L"2", L"40"},
         L"1\n\n2"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TableWorld world;
        GDataSet* set = world.AddDataSet(L"Run 1");
        GColumn* x = world.AddColumn(set, L"X", L"", c.from);
        GColumn* y = world.AddColumn(set, L"Y", L"", c.onto);
        for (uint32_t r : c.blanks)
            x->BlankRows(r, r);
        for (uint32_t r : c.struck)
            x->StrikeThroughOrRestoreRows(r, r, true, false);
        GUITable* table = world.AddTable({x, y});
        if (c.wholeColumns)
            table->SelectWholeColumns({x->GetID()});
        else
            table->SelectRectangle(0, static_cast<int32_t>(c.from.size()) - 1, x->GetID(), x->GetID(), 0);
        ASSERT_TRUE(table->DoEditCopy());
        std::wstring text;
        ASSERT_TRUE(OSTextDataFromClipboard(text));
        EXPECT_EQ(text, c.clipboardText); // what other programs get
        if (c.wholeColumns)
            table->SelectWholeColumns({y->GetID()});
        else
            table->SelectCell(y->GetID(), 0);
        ASSERT_TRUE(table->DoEditPaste(true));
        EXPECT_EQ(Cells(*y), c.pasted);
    }
}

TEST(TableCopyPasteTest, TextFromOtherProgramsIsReadAsText) {
    TableWorld world;
    GDataSet* set = world.AddDataSet(L"Run 1");
    GColumn* x = world.AddColumn(set, L"X", L"", {1, 0, 2});
    x->BlankRows(1, 1);
    GColumn* y = world.AddColumn(set, L"Y", L"", {30, -10, 99, 4});
    GUITable* table = world.AddTable({x, y});
    table->SelectRectangle(0, 2, x->GetID(), x->GetID(), 0);
    ASSERT_TRUE(table->DoEditCopy());
    // Another program took the clipboard since: its text is pasted by the text's rules (an empty line
    // leaves its row alone; texts, "nan" and blanks in a number column are texts).
    ASSERT_TRUE(OSTextDataToClipboard(L"7\n\nabc\nnan\t\t5", true));
    table->SelectCell(y->GetID(), 0);
    ASSERT_TRUE(table->DoEditPaste(true));
    EXPECT_EQ(Cells(*y), (std::vector<std::wstring>{L"7", L"-10", L"abc", L"nan"}));
}

// Other programs end their lines in every way: each one ends a line, and an empty line leaves its row
// alone. The three header lines of an export go; characters beyond ASCII come whole.
TEST(TableCopyPasteTest, PastedTextEndsItsLinesAsOtherProgramsWriteThem) {
    const std::wstring header = GetStringByKey(L"IDSX_NW_TABBED_TEXT_HEADER");
    const struct {
        const char* what;
        std::string text;
        std::vector<std::wstring> pasted;
    } cases[] = {
        {"line feeds", "1\n2\n3", {L"1", L"2", L"3", L"40", L"50"}},
        {"carriage returns and line feeds", "1\r\n2\r\n3\r\n", {L"1", L"2", L"3", L"40", L"50"}},
        {"carriage returns", "1\r2\r3\r", {L"1", L"2", L"3", L"40", L"50"}},
        {"an empty line between", "1\n\n3", {L"1", L"20", L"3", L"40", L"50"}},
        {"an empty line at the end", "1\n2\n\n", {L"1", L"2", L"30", L"40", L"50"}},
        {"two carriage returns end one line", "1\r\r2", {L"1", L"2", L"30", L"40", L"50"}},
        {"two carriage returns and a line feed end one line", "1\r\r\n2", {L"1", L"2", L"30", L"40", L"50"}},
        {"three carriage returns end two", "1\r\r\r2", {L"1", L"20", L"2", L"40", L"50"}},
        {"a text beyond ASCII",
         "\xC2\xB5s\n\xE2\x88\x86t\n\xF0\x9F\x98\x80",
         {L"\u00B5s", L"\u2206t", L"\U0001F600", L"40", L"50"}},
        {"an export's header", WideToUTF8String(header) + "\nX\n\n7\n8", {L"7", L"8", L"30", L"40", L"50"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TableWorld world;
        GColumn* y = world.AddColumn(world.AddDataSet(L"Run 1"), L"Y", L"", {10, 20, 30, 40, 50});
        GUITable* table = world.AddTable({y});
        ASSERT_TRUE(OSTextUTF8ToClipboard(std::string(c.text), true));
        table->SelectCell(y->GetID(), 0);
        ASSERT_TRUE(table->DoEditPaste(true));
        EXPECT_EQ(Cells(*y), c.pasted);
    }
}

// The clipboard's text alone (the table that copied is gone, as after File > New) reads back as the
// numbers copied under every desktop locale, also where the table shows digit groups.
TEST(TableCopyPasteTest, CopiedNumbersReadBackFromTheTextUnderEveryLocale) {
    const std::vector<double> values = {1234.5678, -0.5, 12345678.9, 1e-07, 12345679.0};
    for (const char* locale : {"C", "de_DE.UTF-8", "fr_FR.UTF-8", "ar_EG.UTF-8"}) {
        const StDesktopLocale desktop(locale);
        if (!desktop.Present())
            continue;
        std::wstring text;
        {
            TableWorld world;
            GColumn* x = world.AddColumn(world.AddDataSet(L"Run 1"), L"X", L"", values);
            GUITable* table = world.AddTable({x});
            table->SelectWholeColumns({x->GetID()});
            ASSERT_TRUE(table->DoEditCopy());
            ASSERT_TRUE(OSTextDataFromClipboard(text));
        }
        SCOPED_TRACE(testing::Message() << locale << " \"" << WideToUTF8String(text) << "\"");
        TableWorld world;
        GColumn* y =
            world.AddColumn(world.AddDataSet(L"Run 1"), L"Y", L"", std::vector<double>(values.size()));
        GUITable* table = world.AddTable({y});
        table->SelectCell(y->GetID(), 0);
        ASSERT_TRUE(table->DoEditPaste(true));
        ASSERT_EQ(y->GetNumRows(), values.size());
        for (uint32_t r = 0; r < values.size(); ++r) {
            double value = kNaN;
            EXPECT_FALSE(y->IsTextCell(r)) << "row " << r << ": " << WideToUTF8String(y->GetCellTextAt(r));
            EXPECT_TRUE(y->GetValue(r, value, true));
            EXPECT_EQ(value, values[r]) << "row " << r;
        }
    }
}

TEST(TableCopyPasteTest, AMillionLinesPasteWhole) {
    TableWorld world;
    GColumn* y = world.AddColumn(world.AddDataSet(L"Run 1"), L"Y", L"", {1, 2});
    GUITable* table = world.AddTable({y});
    std::wstring text;
    const uint32_t lines = 1000000;
    for (uint32_t i = 0; i < lines; ++i) {
        text += std::to_wstring(i % 7 == 3 ? kNaN : i);
        text += L'\n';
    }
    table->SelectCell(y->GetID(), 0);
    ASSERT_TRUE(table->PasteClipData(text, true));
    ASSERT_EQ(y->GetNumRows(), lines);
    double value = 0.0;
    EXPECT_TRUE(y->GetValue(lines - 1, value, true));
    EXPECT_EQ(value, lines - 1.0);
    EXPECT_TRUE(y->IsTextCell(3));
}

} // namespace
