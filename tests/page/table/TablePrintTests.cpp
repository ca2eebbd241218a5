// Printing a table's every row: row blocks of a page's lines less four, narrow blocks side by side,
// wide blocks continued over pages, and a page count that equals the pages that draw something, with
// every column printed. Drawn on the recording target (8-point text: rows 0.1733 units high).
#include "table/TableTestSupport.h"

#include "TestSupport.h"
#include "core/GTextUtils_Convert.h"
#include "core/GTextUtils_Resources.h"
#include "core/GXColor.h"
#include "page/draw/GDrawing.h"
#include "page/table/GXDataTablePrinter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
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

// What prints is what the table shows: a column hidden in its data set is left out as on screen.
TEST(TablePrintTest, AColumnHiddenInItsDataSetIsNotPrinted) {
    TableWorld world;
    GDataSet* run = world.AddDataSet(L"Run 1");
    GColumn* a = world.AddColumn(run, L"Shown A", L"", Rows(3));
    GColumn* b = world.AddColumn(run, L"Hidden B", L"", Rows(3));
    GColumn* c = world.AddColumn(run, L"Shown C", L"", Rows(3));
    GUITable* table = world.AddTable({a, b, c});
    b->SetVisible(false);
    world.LayOut(table, false);
    const GRect page = PageOfLines(30);
    ASSERT_EQ(table->XPrGetNumberOfPages(world.Context(), page), 1);
    for (const SPrintSegment& segment : table->GetPrinter()->GetSegments())
        EXPECT_NE(segment.m_columnID, b->GetID());
    const std::vector<std::wstring> texts = PageTexts(world, table, 1, page);
    EXPECT_EQ(std::count(texts.begin(), texts.end(), L"Shown A"), 1);
    EXPECT_EQ(std::count(texts.begin(), texts.end(), L"Shown C"), 1);
    EXPECT_EQ(std::count(texts.begin(), texts.end(), L"Hidden B"), 0);
    table->EndPrinting();
}

TEST(TablePrintTest, NothingToPrintWithoutRows) {
    TableWorld world;
    GColumn* empty = world.AddColumn(world.AddDataSet(L"Run 1"), L"A", L"", {});
    GUITable* table = world.AddTable({empty});
    EXPECT_EQ(table->XPrGetNumberOfPages(world.Context(), PageOfLines(30)), 0);
    EXPECT_TRUE(PageTexts(world, table, 1, PageOfLines(30)).empty());
}

TEST(TablePrintTest, SegmentTextsHoldTheHeadingsCellsAndStrikes) {
    TableWorld world;
    GDataSet* run = world.AddDataSet(L"Run 1");
    GColumn* a = world.AddColumn(run, L"A", L"m", {1.0, 2.0, NAN, 4.0});
    a->AppendText(L"note");
    a->StrikeThroughOrRestoreRows(3, 3, true, false);
    GUITable* table = world.AddTable({a});
    GXDataTablePrinter printer(table);
    SPrintSegment rows;
    rows.m_firstRow = 1;
    rows.m_lastRow = 4;
    const SSegmentText text = printer.MakeSegmentText(a->GetID(), 0.75, rows, 2.5);
    EXPECT_EQ(text.m_dataSetName, L"Run 1");
    EXPECT_EQ(text.m_columnName, L"A");
    EXPECT_EQ(text.m_units, a->GetUnitsInParentheses());
    EXPECT_FALSE(text.m_units.empty());
    // The blank row prints nothing; the others their display text.
    EXPECT_EQ(text.m_cells,
              (std::vector<std::wstring>{a->GetCellDisplayText(1), L"", a->GetCellDisplayText(3), L"note"}));
    EXPECT_EQ(text.m_struckOut, (std::vector<bool>{false, false, true, false}));
    EXPECT_EQ(text.m_width, 0.75);
    EXPECT_EQ(text.m_x, 2.5);

    // An ID that is no column is reported and gives no texts.
    StRecordAssertions assertions;
    const SSegmentText none = printer.MakeSegmentText(run->GetID(), 0.75, rows, 2.5);
    EXPECT_EQ(assertions.Count(), 1u);
    EXPECT_TRUE(none.m_columnName.empty() && none.m_cells.empty());
}

// The platform's print job for tables: the page count planned on the recording context, and a job
// that draws every page there, keeping each page's texts.
class PrintingViews : public RecordingPageViews {
public:
    explicit PrintingViews(TableWorld& world) : RecordingPageViews(fCalls), fWorld(world) {}
    int32_t EstimateTablePrintPages(GUITable& table, GXDrawingContext& context) override {
        EXPECT_FALSE(context.IsOnScreen());
        return table.EstimatePrintedPages(fWorld.Context());
    }
    void PrintTableData(GUITable& table) override {
        const GRect printable = GetPrintablePageRect();
        const GRect sheet(0.0, 0.0, printable.GetWidth(), printable.GetHeight());
        const int32_t pages = table.XPrGetNumberOfPages(fWorld.Context(), sheet);
        for (int32_t n = 1; n <= pages; ++n)
            fPages.push_back(PageTexts(fWorld, &table, n, sheet));
    }
    std::vector<std::vector<std::wstring>> fPages;

private:
    std::vector<std::wstring> fCalls;
    TableWorld& fWorld;
};

TEST(TablePrintTest, PrintCommandAsksBeforeLongPrintOuts) {
    constexpr int kYes = -8, kNo = -9;
    struct SCase {
        const char* what;
        int rows;
        int answer;
        bool asked;
        bool printed;
    };
    const SCase cases[] = {
        {"one page", 20, kYes, false, true},
        {"many pages, the user agrees", 2000, kYes, true, true},
        {"many pages, the user declines", 2000, kNo, true, false},
        {"no rows", 0, kYes, false, false},
    };
    for (const SCase& c : cases) {
        TableWorld world;
        GColumn* a = world.AddColumn(world.AddDataSet(L"Run 1"), L"A", L"m", Rows(c.rows, 0.5));
        GUITable* table = world.AddTable({a});
        PrintingViews views(world);
        StScriptMessageBoxes boxes({c.answer});
        const int32_t pages = table->PrintTableData();
        EXPECT_EQ(pages > 0, c.printed) << c.what;
        EXPECT_EQ(views.fPages.size(), static_cast<size_t>(pages)) << c.what;
        for (const std::vector<std::wstring>& texts : views.fPages)
            EXPECT_FALSE(texts.empty()) << c.what << ": every page counted is drawn";
        if (c.printed) {
            // Every row number is printed once over the pages.
            std::set<std::wstring> numbers;
            for (const std::vector<std::wstring>& texts : views.fPages)
                numbers.insert(texts.begin(), texts.end());
            EXPECT_TRUE(numbers.count(std::to_wstring(c.rows)) == 1) << c.what;
        }
        ASSERT_EQ(boxes.Requests().size(), c.asked || c.rows == 0 ? 1u : 0u) << c.what;
        if (c.asked) {
            EXPECT_EQ(boxes.Requests()[0].kind, EMessageBoxKind::kYesNo);
            EXPECT_NE(boxes.Requests()[0].message.find(L"pages"), std::wstring::npos);
        }
        if (c.rows == 0)
            EXPECT_EQ(boxes.Requests()[0].message, GetStringByKey(L"IDSX_NO_DATA_FOR_TABLE"));
        // The printer is gone and the page's context is as it was.
        EXPECT_EQ(table->GetPrinter(), nullptr) << c.what;
        const GXDrawingContext& context = world.Page().Page()->GetDrawingContext();
        EXPECT_EQ(context.GetSavedStateCount(), 0u) << c.what;
        EXPECT_TRUE(context.IsOnScreen()) << c.what;
    }
}

} // namespace

// A table drawn black and white draws every text black, its column names and units included, on the
// page printed as on screen; in colour the names take the column's colour.
TEST(TablePrintTest, BlackAndWhiteDrawsEveryTextBlack) {
    for (const bool blackAndWhite : {true, false}) {
        for (const bool onScreen : {false, true}) {
            SCOPED_TRACE(testing::Message() << (blackAndWhite ? "black and white" : "in colour")
                                            << (onScreen ? " on screen" : " printed"));
            TableWorld world;
            GColumn* a = world.AddColumn(world.AddDataSet(L"Run 1"), L"Violet", L"m", Rows(5));
            a->m_color = GXColor(0x8000, 0x0000, 0xFFFF);
            GUITable* table = world.AddTable({a});
            table->SetDisplayBlackAndWhite(blackAndWhite);
            world.Draw(table, onScreen);
            bool named = false;
            for (const SRecordedDrawing& op : world.Target()->Operations()) {
                if (op.kind != SRecordedDrawing::kText || op.fonts.empty())
                    continue;
                const GXColor& color = op.fonts.front().m_color;
                const bool isName = op.text == L"Violet";
                named = named || isName;
                if (blackAndWhite)
                    EXPECT_TRUE(AreColorsEqual(color, GetStandardColor(46))) << WideToUTF8String(op.text);
                else if (isName)
                    EXPECT_TRUE(AreColorsEqual(color, a->m_color));
            }
            EXPECT_TRUE(named) << "the column's name is drawn";
        }
    }
}

// The grey of the table's headers and row numbers and the white of its cells: on screen, and on paper
// for a table drawn black and white, where a grey prints as it shows; a table in colour prints white.
TEST(TablePrintTest, ABlackAndWhiteTablePrintsItsHeadersGreyAsTheScreenShowsThem) {
    const GXColor grey = GetStandardColor(42), white = GetStandardColor(41);
    const struct {
        bool blackAndWhite;
        bool onScreen;
        GXColor headers; // under the data-set names, the column names and the row numbers
    } cases[] = {{true, true, grey}, {true, false, grey}, {false, true, grey}, {false, false, white}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << (c.blackAndWhite ? "black and white" : "in colour")
                                        << (c.onScreen ? " on screen" : " printed"));
        TableWorld world;
        GColumn* a = world.AddColumn(world.AddDataSet(L"Run 1"), L"Violet", L"m", Rows(5));
        a->m_color = GXColor(0x8000, 0x0000, 0xFFFF);
        GUITable* table = world.AddTable({a});
        table->SetDisplayBlackAndWhite(c.blackAndWhite);
        world.Draw(table, c.onScreen);
        // The colour of the last fill drawn under the middle of the area.
        const auto fillUnder = [&](const std::wstring& area) {
            const GRect rect = table->GetArea(area).rect;
            const GRealPoint middle = world.Context().ToDevice(
                GRealPoint((rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2));
            GXColor fill = GXColor(1, 2, 3); // no fill
            for (const SRecordedDrawing& op : world.Target()->Operations()) {
                if (op.kind != SRecordedDrawing::kPen || op.pen.noFill)
                    continue;
                for (const SXPenShape& shape : op.shapes) {
                    const GRect& r = shape.rect;
                    if (shape.kind == SXPenShape::kRectangle && std::min(r.left, r.right) <= middle.x &&
                        middle.x <= std::max(r.left, r.right) && std::min(r.top, r.bottom) <= middle.y &&
                        middle.y <= std::max(r.top, r.bottom))
                        fill = op.pen.fillColor;
                }
            }
            return fill;
        };
        using namespace table_areas;
        for (const std::wstring& area : {kAreaDataSetNames, kAreaColumnNames, kAreaRowNumbers})
            EXPECT_TRUE(AreColorsEqual(fillUnder(area), c.headers)) << WideToUTF8String(area);
        EXPECT_TRUE(AreColorsEqual(fillUnder(kAreaCells), white));
    }
}
