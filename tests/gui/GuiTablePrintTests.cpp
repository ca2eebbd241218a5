// The data table drawn with cairo and Pango off screen: its printed pages (every row, a strike line
// through struck cells, grey outlines) and the column insertion marker while a column is dragged.
#include "GuiPageWorld.h"
#include "GuiTestSupport.h"
#include "OffscreenDrawing.h"
#include "TestSupport.h"

#include "Linux/gtk/LXCairoDrawingTarget.h"
#include "Linux/gtk/LXPageViews.h"
#include "Linux/gtk/LXShellUtils.h"

#include "core/GObjectTypes.h"
#include "core/GStdObject.h"
#include "core/GTextUtils_Convert.h"
#include "core/GXColor.h"
#include "data/GColumn.h"
#include "data/GDataSet.h"
#include "data/GDataWorld.h"
#include "page/GPage.h"
#include "page/GPageHost.h"
#include "page/draw/GXMouseEvent.h"
#include "page/table/GUITable.h"
#include "page/table/GXDataTablePrinter.h"

#include <cairo-pdf.h>
#include <cairo.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>

namespace {

uint32_t RGB(const GXColor& color) {
    return (static_cast<uint32_t>(color.red >> 8) << 16) | (static_cast<uint32_t>(color.green >> 8) << 8) |
           (color.blue >> 8);
}

std::wstring Join(const std::vector<std::wstring>& texts) {
    std::wstring all;
    for (const std::wstring& text : texts)
        all += text + L"|";
    return all;
}

// A cairo target that keeps the texts drawn into rectangles (the table's cells), in order.
class CellTextTarget : public LXCairoDrawingTarget {
public:
    using LXCairoDrawingTarget::LXCairoDrawingTarget;
    void DrawStringInRect(const GXDrawingContext& context, const GFontSpec& font, const std::wstring& text,
                          const GRect& rect) override {
        texts.push_back(text);
        LXCairoDrawingTarget::DrawStringInRect(context, font, text, rect);
    }
    std::vector<std::wstring> texts;
};

// A data set of three columns A, B, C with `rows` rows on a page holding a table of them.
class TableDrawingFixture : public ::testing::Test {
protected:
    void SetUp() override {
        StartGtk();
        fPageWorld = std::make_unique<GuiPageWorld>();
        fWorld = fPageWorld->world;
        fPage = fPageWorld->page;
        GDataSet* set = fWorld->CreateDataSet(L"Run 1");
        for (const wchar_t* name : {L"A", L"B", L"C"})
            fColumns.push_back(AddColumn(set, name));
        fTable = new GUITable(fPage);
        fPage->InsertObject(fTable);
        fTable->SetXBounds(GRect(0.5, 0.5, 4.5, 5.5));
        fTable->SetColumnList({fColumns[0]->GetID(), fColumns[1]->GetID(), fColumns[2]->GetID()}, true);
    }
    void TearDown() override { fPageWorld.reset(); }
    // The cell texts the table draws at `scale` device units a page unit; on paper with the text
    // scale of the job (device units of the sheet to a pixel of the screen).
    std::vector<std::wstring> CellTexts(double scale, double textScale) {
        const int width = static_cast<int>(6.0 * scale);
        const int height = static_cast<int>(1.2 * scale);
        // The screen's view measures without hinted metrics; a job draws on a PDF surface.
        cairo_surface_t* surface =
            textScale == 0.0
                ? cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height)
                : cairo_pdf_surface_create_for_stream(
                      [](void*, const unsigned char*, unsigned int) { return CAIRO_STATUS_SUCCESS; }, nullptr,
                      width, height);
        cairo_t* cr = cairo_create(surface);
        UnhintTextMetrics(cr);
        auto target = std::make_shared<CellTextTarget>(cr);
        GXDrawingContext context;
        context.SetTarget(target);
        context.SetTransformation(GRect(0.0, 0.0, width / scale, height / scale),
                                  GRect(0.0, 0.0, width, height));
        context.SetOnScreen(textScale == 0.0);
        context.SetPrintTextScale(textScale, 1.0);
        fTable->ResizeElementAreas(context);
        fTable->XDrawCellValues(context);
        context.SetTarget(nullptr);
        std::vector<std::wstring> texts = target->texts;
        target.reset();
        cairo_destroy(cr);
        cairo_surface_destroy(surface);
        return texts;
    }
    GColumn* AddColumn(GDataSet* set, const std::wstring& name) {
        auto* column = new GColumn(set);
        column->SetName(name, false);
        column->SetUnits(L"m");
        for (int i = 0; i < kRows; ++i)
            column->AppendValue(0.25 * i + (name == L"A" ? 0.0 : 1000.0));
        set->InsertObject(column);
        return column;
    }
    static void Keep(const OffscreenDrawing& drawing, const std::string& name) {
        if (const char* folder = std::getenv("DP_KEEP_TABLE_PNG")) // pictures to look at, when asked
            drawing.WritePNG(std::string(folder) + "/" + name + ".png");
    }

    static constexpr int kRows = 120;
    std::unique_ptr<GuiPageWorld> fPageWorld;
    GDataWorld* fWorld = nullptr;
    GPage* fPage = nullptr;
    std::vector<GColumn*> fColumns;
    GUITable* fTable = nullptr;
};

TEST_F(TableDrawingFixture, PrintedPagesShowEveryRowWithStrikeLines) {
    constexpr double kScale = 72.0; // pixels a page unit
    const GRect sheet(0.0, 0.0, 8.0, 10.5);
    fColumns[1]->StrikeThroughOrRestoreRows(3, 3, true, false);
    OffscreenDrawing measure(10, 10, kScale);
    measure.Context().SetOnScreen(false);
    const int32_t pages = fTable->XPrGetNumberOfPages(measure.Context(), sheet);
    const GXDataTablePrinter* printer = fTable->GetPrinter();
    ASSERT_NE(printer, nullptr);
    const double h = printer->GetRowHeight();
    const int rowsPerBlock = static_cast<int>(sheet.GetHeight() / h) - 4;
    ASSERT_LT(rowsPerBlock, kRows);
    EXPECT_GE(pages, 1);
    OffscreenDrawing page(static_cast<int>(sheet.GetWidth() * kScale),
                          static_cast<int>(sheet.GetHeight() * kScale), kScale);
    page.Context().SetOnScreen(false);
    fTable->XPrDrawPage(1, page.Context(), sheet);
    Keep(page, "printed-page-1");
    // B's segment of the first block: the struck row has a black line through its middle across the
    // column; the row above has only its text.
    const std::vector<SPrintSegment>& segments = printer->GetSegments();
    ASSERT_GE(segments.size(), 3u);
    ASSERT_EQ(segments[1].m_columnID, fColumns[1]->GetID());
    const auto middleOfRow = [&](int row) { return static_cast<int>((4 + row + 0.5) * h * kScale); };
    // The longest run of black pixels along a pixel row.
    const auto longestBlackRun = [&page](int y) {
        int longest = 0, run = 0;
        for (int x = 0; x < page.Width(); ++x) {
            run = (page.Pixel(x, y) & 0xF0F0F0) == 0 ? run + 1 : 0;
            longest = std::max(longest, run);
        }
        return longest;
    };
    const int width = static_cast<int>(segments[1].m_width * kScale);
    EXPECT_GE(longestBlackRun(middleOfRow(3)), width - 2) << "the strike line crosses the cell";
    EXPECT_LT(longestBlackRun(middleOfRow(2)), width / 2) << "only text in the row above";
    // The row-number boxes are outlined in dark grey: a grey line between two rows.
    const uint32_t grey = RGB(GetStandardColor(44));
    int outline = 0;
    for (int dy = -1; dy <= 1; ++dy)
        outline = std::max(outline,
                           page.CountInRow(static_cast<int>(9 * h * kScale) + dy, 0, page.Width(), grey, 40));
    EXPECT_GT(outline, 10);
    // Nothing past the last page.
    OffscreenDrawing after(page.Width(), page.Height(), kScale);
    fTable->XPrDrawPage(pages + 1, after.Context(), sheet);
    EXPECT_EQ(after.CountInRow(after.Height() / 2, 0, after.Width(), 0xFFFFFF), after.Width());
    fTable->EndPrinting();
}

// A page printed shows a table's numbers as the screen does: where a column is too narrow for its
// numbers at their places, the screen shows fewer places, and so does the sheet, whatever the scale
// of the page onto it (a sheet's device unit is not a screen pixel), never one place more or less.
TEST_F(TableDrawingFixture, APrintedTableShowsItsNumbersWithThePlacesTheScreenShows) {
    GColumn* column = fColumns[1];
    for (int row = 0; row < 4; ++row)
        column->SetValue(row, 0.3 + 0.1569761 * row);
    column->SetDisplayPrecision(7);
    const struct {
        double screen; // pixels a page unit
        double sheet;  // device units of the sheet a page unit
    } scales[] = {{90.0, 63.0}, {72.0, 150.0}, {90.0, 40.0}};
    bool shortened = false;
    for (const double columnWidth : {0.65, 0.8, 0.95}) {
        fTable->SetColumnWidth(column->GetID(), columnWidth);
        for (const auto& scale : scales) {
            SCOPED_TRACE(std::to_string(columnWidth) + " wide, " + std::to_string(scale.sheet) + " on paper");
            const std::vector<std::wstring> screen = CellTexts(scale.screen, 0.0);
            ASSERT_FALSE(screen.empty());
            const std::vector<std::wstring> sheet = CellTexts(scale.sheet, scale.sheet / scale.screen);
            EXPECT_EQ(WideToUTF8String(Join(sheet)), WideToUTF8String(Join(screen)));
            shortened = shortened || Join(screen).find(L"0.4569761") == std::wstring::npos;
        }
    }
    EXPECT_TRUE(shortened) << "some width shows fewer places than the column's";
}

TEST_F(TableDrawingFixture, PrintCommandPlansOnTheScreenFontsOutsideADraw) {
    // The page's own context has no cairo target between its view's draws.
    ASSERT_EQ(fPage->GetDrawingContext().GetTarget(), nullptr);
    LXPageViews views([](Gtk::Widget&) {});
    GPageViewHost* previous = SetPageViewHost(&views);
    StScriptMessageBoxes boxes;
    const int32_t pages = fTable->PrintTableData();
    SetPageViewHost(previous);
    EXPECT_GE(pages, 1);
    EXPECT_EQ(boxes.Requests().size(), pages > 2 ? 1u : 0u)
        << "no 'no data' message, a question only past 2 pages";
    EXPECT_EQ(fTable->GetPrinter(), nullptr);
}

TEST_F(TableDrawingFixture, ColumnDragShowsTheInsertionMarkerThenMovesTheColumn) {
    OffscreenDrawing drawing(360, 420, 72.0);
    fTable->ResizeElementAreas(drawing.Context());
    const GRect names = fTable->GetArea(L"GXE_TableColumnNames").rect;
    const double y = (names.top + names.bottom) / 2;
    const GRealPoint pressA(names.left + 0.4, y);
    const GRealPoint overC(names.left + 2 * 0.8 + 0.6, y); // C's right half
    const auto feed = [this](int32_t kind, const GRealPoint& local) {
        GXMouseEvent event;
        event.kind = kind;
        event.point = fTable->LocalToPagePoint(local);
        fPage->XHandleMouseEvent(event);
    };
    feed(GXMouseEvent::kDown, pressA);
    feed(GXMouseEvent::kMove, GRealPoint(overC.x - 0.02, y));
    feed(GXMouseEvent::kMove, GRealPoint(overC.x - 0.01, y));
    feed(GXMouseEvent::kMove, overC);
    ASSERT_EQ(fTable->GetCurrentArea(), L"GXE_TableColumnNames");
    fTable->XDrawSelf(drawing.Context());
    fTable->XDrawCurrentArea(drawing.Context());
    Keep(drawing, "column-drag");
    // The marker stands on C's right edge, from the names down through the cells.
    const int markerX = static_cast<int>((names.left + 3 * 0.8) * 72.0);
    const GRect cells = fTable->GetArea(L"GXE_TableCells").rect;
    const int top = static_cast<int>(names.top * 72.0) + 2,
              bottom = static_cast<int>(cells.bottom * 72.0) - 2;
    EXPECT_GE(drawing.CountInColumn(markerX, top, bottom, RGB(GetSelectionColor()), 8),
              (bottom - top) * 9 / 10);

    feed(GXMouseEvent::kUp, overC);
    EXPECT_EQ(fTable->GetColumnIDVector(),
              (std::vector<uint32_t>{fColumns[1]->GetID(), fColumns[2]->GetID(), fColumns[0]->GetID()}));
    EXPECT_EQ(fPageWorld->host.undoSteps, std::vector<std::wstring>{L"IDSX_DRAGANDDROP"});
    OffscreenDrawing moved(360, 420, 72.0);
    fTable->ResizeElementAreas(moved.Context());
    fTable->XDrawSelf(moved.Context());
    fTable->XDrawCurrentArea(moved.Context());
    Keep(moved, "column-dropped");
    EXPECT_EQ(moved.CountInColumn(markerX, top, bottom, RGB(GetSelectionColor()), 8), 0) << "no marker after";
}

} // namespace

// A column of significant figures in scientific notation shows every figure the column keeps when its
// width holds them: no figure is dropped for room the cell has.
TEST_F(TableDrawingFixture, ScientificSignificantFiguresShowWholeInAColumnWideEnough) {
    GColumn* column = fColumns[0];
    const double values[] = {10.0, -0.00123, 123456.0};
    for (int row = 0; row < 3; ++row)
        column->SetValue(row, values[row]);
    column->m_bPrecisionDecimal = false;
    column->m_precision = 3;
    column->m_bForceScientific = true;
    fTable->SetColumnWidth(column->GetID(), 0.8);
    const std::vector<std::wstring> texts = CellTexts(90.0, 0.0);
    ASSERT_GE(texts.size(), 3u);
    EXPECT_EQ(WideToUTF8String(Join({texts[0], texts[1], texts[2]})), "1.00E+01|-1.23E-03|1.23E+05|");
}
