// Printing a table's every row: row blocks of a page's lines less four, narrow blocks side by side,
// wide blocks continued over pages, and a page count that equals the pages that draw something, with
// every column printed. Drawn on the recording target (8-point text: rows 0.1733 units high).
#include "TableTestSupport.h"

#include "page/GXDataTablePrinter.h"

#include <gtest/gtest.h>

#include <set>

namespace {

const double kRow = 1.3 * 1.2 * 8.0 / 72.0;

// A page rectangle holding the number of lines.
GRect PageOfLines(int lines, double width = 8.0) {
    return GRect(0.0, 0.0, width, lines * kRow + 1e-6);
}

// Texts drawn on page n.
std::vector<std::wstring> PageTexts(TableWorld& world, GUITable* table, int32_t n, const GRect& page) {
    world.Target()->Clear();
    table->XPrDrawPage(n, world.Context(), page);
    std::vector<std::wstring> texts;
    for (const SRecordedDrawing& op : world.Target()->Operations())
        if (op.kind == SRecordedDrawing::kText)
            texts.push_back(op.text);
    return texts;
}

TEST(TablePrintTest, BlocksOfTheLinesLessFourSideBySide) {
    struct SCase {
        int rows;
        double pageWidth;
        size_t blocks;
        int pages;
    };
    const SCase cases[] = {
        {26, 8.0, 1, 1}, // 30 lines: 26 rows fit one block
        {27, 8.0, 2, 1}, // one more needs a second block, beside the first
        {27, 1.6, 2, 2}, // a page too narrow for two blocks
    };
    for (const SCase& c : cases) {
        TableWorld world;
        GColumn* a = world.AddColumn(world.AddDataSet(L"Run 1"), L"A", L"", Rows(c.rows));
        GUITable* table = world.AddTable({a});
        world.LayOut(table, false);
        EXPECT_EQ(table->XPrGetNumberOfPages(world.Context(), PageOfLines(30, c.pageWidth)), c.pages)
            << c.rows;
        EXPECT_EQ(table->GetPrinter()->GetSegments().size(), c.blocks) << c.rows;
        if (c.blocks == 2)
            EXPECT_EQ(table->GetPrinter()->GetSegments()[1].m_firstRow, 26);
        table->EndPrinting();
    }
}

TEST(TablePrintTest, PageCountEqualsThePagesDrawnAndEveryColumnPrints) {
    TableWorld world;
    GDataSet* first = world.AddDataSet(L"Run 1");
    GDataSet* second = world.AddDataSet(L"Run 2");
    std::vector<GColumn*> columns;
    for (int i = 0; i < 9; ++i)
        columns.push_back(world.AddColumn(i < 5 ? first : second, L"Column" + std::to_wstring(i), L"m",
                                          Ramp(70, 1234567.0 * (i + 1), 0.001)));
    columns[3]->StrikeThroughOrRestoreRows(5, 5, true, false);
    GUITable* table = world.AddTable(columns);
    world.LayOut(table, false);
    const GRect page = PageOfLines(30, 3.0);
    const int32_t pages = table->XPrGetNumberOfPages(world.Context(), page);
    ASSERT_GT(pages, 2);
    std::set<std::wstring> names;
    std::set<std::wstring> rowNumbers;
    for (int32_t n = 1; n <= pages; ++n) {
        const std::vector<std::wstring> texts = PageTexts(world, table, n, page);
        EXPECT_FALSE(texts.empty()) << n;
        for (const std::wstring& text : texts) {
            if (text.rfind(L"Column", 0) == 0)
                names.insert(text);
            rowNumbers.insert(text);
        }
    }
    EXPECT_EQ(names.size(), columns.size());
    EXPECT_TRUE(rowNumbers.count(L"70") == 1 && rowNumbers.count(L"1") == 1);
    EXPECT_TRUE(rowNumbers.count(L"Run 1") == 1 && rowNumbers.count(L"Run 2") == 1);
    EXPECT_TRUE(PageTexts(world, table, pages + 1, page).empty());
    // A job that starts at a later page draws the same page as one that went through in order.
    const std::vector<std::wstring> inOrder = PageTexts(world, table, pages, page);
    table->EndPrinting();
    table->XPrGetNumberOfPages(world.Context(), page);
    EXPECT_EQ(PageTexts(world, table, pages, page), inOrder);
}

TEST(TablePrintTest, NothingToPrintWithoutRows) {
    TableWorld world;
    GColumn* empty = world.AddColumn(world.AddDataSet(L"Run 1"), L"A", L"", {});
    GUITable* table = world.AddTable({empty});
    EXPECT_EQ(table->XPrGetNumberOfPages(world.Context(), PageOfLines(30)), 0);
    EXPECT_TRUE(PageTexts(world, table, 1, PageOfLines(30)).empty());
}

} // namespace
