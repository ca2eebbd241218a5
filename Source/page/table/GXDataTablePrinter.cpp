// The data table's printer: plans row blocks and their column segments over pages and draws them.
#include "page/table/GXDataTablePrinter.h"

#include "core/GUtils.h"
#include "core/GXColor.h"
#include "data/GColumn.h"
#include "page/draw/GXDrawingContext.h"
#include "page/draw/GXStClip.h"
#include "page/draw/GXStPen.h"
#include "page/draw/GXStTextPen.h"
#include "page/table/GUITable.h"

#include <algorithm>
#include <cmath>

namespace {

// Lays a table out on pages in two stages that share one page-filling routine. Preflight measures
// each column for each block of rows, stores the results as segments in block order, and runs
// TakePage without drawing to count the pages. PrintPage runs the same routine again with drawing
// on, so the breaks fall where they were counted as long as it gets the page size that was planned
// for. The position between pages is kept in fSegmentsDone and fLastPageDrawn, and fContext and
// fPage are set anew by both stages for the drawing helpers.
constexpr double kBlockGap = 0.5;

} // namespace

// The table is held by plain pointer and not owned; it must be there when Preflight asks it for
// its visible columns.
GXDataTablePrinter::GXDataTablePrinter(GUITable* table) : fTable(table) {
    fFont.m_size = 8;
}

// Gives 0 for an unknown column, and also before a context has been set by Preflight or PrintPage.
double GXDataTablePrinter::MeasureColumnWidth(uint32_t columnID, int32_t firstRow, int32_t lastRow,
                                              double maximum) {
    GColumn* column = GUITable::ColumnOf(columnID);
    if (column == nullptr || fContext == nullptr)
        return 0.0;
    GXStTextPen pen(*fContext, fFont);
    double width = 0.0;
    for (int32_t row = firstRow; row <= lastRow; ++row) {
        width = std::max(
            width, pen.OSGetStringExtent(column->GetCellDisplayText(static_cast<uint32_t>(row)) + L" ").x);
        // The result is cut to maximum in the end, so the remaining rows need no measuring: with a
        // maximum of 100, a text 130 wide settles it.
        if (maximum > 0.0 && width > maximum)
            break;
    }
    // A column outside a data set gets an empty first heading, which the loop below passes over.
    const std::wstring headings[] = {column->GetParent() != nullptr ? column->GetDataSetName()
                                                                    : std::wstring(),
                                     column->GetName(), column->GetUnitsInParentheses()};
    for (const std::wstring& heading : headings) {
        if (!heading.empty())
            width = std::max(width, pen.OSGetStringExtent(heading + L"    ").x);
    }
    return maximum > 0.0 ? std::min(width, maximum) : width;
}

// Starts by resetting the plan, so it can be run again for another page size. No visible columns,
// no rows with data or a page too low for one row leave the page count at 0, and PrintPage then
// draws nothing.
void GXDataTablePrinter::Preflight(GXDrawingContext& context, const GRect& page) {
    fContext = &context;
    fPage = page;
    fSegments.clear();
    fPageCount = 0;
    fSegmentsDone = 0;
    fLastPageDrawn = 0;
    fSideBySide = false;
    fBlocksPerPage = 1;
    fWidestBlock = 0.0;
    // The columns the table shows: a column hidden in its data set is not printed either.
    const std::vector<uint32_t> columns = fTable->GetVisibleColumnIDs();
    if (columns.empty())
        return;
    fLastColumnID = columns.back();
    const double width = page.GetWidth(), height = page.GetHeight();
    const double maximumColumn = width * 0.5;
    {
        GXStTextPen pen(context, fFont);
        // One sample text sets both the row height and the width of the row-number column, which
        // therefore has room for five digits and a letter.
        const GRealPoint extent = pen.OSGetStringExtent(L"55555y");
        fRowHeight = 1.3 * extent.y;
        fRowNumberWidth = extent.x;
    }
    if (fRowHeight <= 0.0)
        return;
    const int64_t lines = static_cast<int64_t>(height / fRowHeight);
    // Four lines at the top are kept for the headings; DrawRowNumbers and DrawSegment start their
    // rows below them. A height of 700 with rows of 13 gives 53 lines and so 49 rows.
    const int64_t rowsPerBlock = lines - 4;
    int64_t rowTotal = 0;
    // The longest column sets the number of rows, and shorter ones get segments for the same
    // blocks.
    for (uint32_t id : columns)
        rowTotal = std::max<int64_t>(rowTotal, GUITable::ColumnOf(id)->GetNumRowsWithoutTrailingBlanks());
    if (rowTotal == 0 || rowsPerBlock <= 0)
        return;
    for (int64_t first = 0; first < rowTotal; first += rowsPerBlock) {
        // The last block may be short: 120 rows at 49 a block give 0-48, 49-97 and 98-119.
        const int64_t last = std::min(first + rowsPerBlock, rowTotal) - 1;
        double blockWidth = fRowNumberWidth;
        for (uint32_t id : columns) {
            SPrintSegment segment;
            segment.m_firstRow = static_cast<int32_t>(first);
            segment.m_lastRow = static_cast<int32_t>(last);
            segment.m_columnID = id;
            segment.m_width = MeasureColumnWidth(id, segment.m_firstRow, segment.m_lastRow, maximumColumn);
            blockWidth += segment.m_width;
            // Segments must stay in this order, block by block and in column order within each,
            // because TakePage knows the end of a block by its last column's ID.
            fSegments.push_back(segment);
        }
        fWidestBlock = std::max(fWidestBlock, blockWidth);
    }
    // Two blocks must fit with the gap before they go side by side. For a page width of 10 and a
    // widest block of 2, the limit is 4.75; three blocks need 7.5 and fit, four need exactly 10
    // and do not, so three it is.
    if (fWidestBlock <= (width - kBlockGap) * 0.5) {
        fSideBySide = true;
        fBlocksPerPage = 2;
        while ((fBlocksPerPage + 1) * fWidestBlock + (fBlocksPerPage + 1) * kBlockGap < width)
            ++fBlocksPerPage;
    }
    // The count is what running the plan gives: a page takes what fits, so it may hold less than the
    // arithmetic of block widths suggests.
    for (size_t done = 0; done < fSegments.size();) {
        const size_t next = TakePage(done, false);
        // Ends the count if a page took nothing, as the loop would otherwise never finish.
        if (next == done)
            break;
        done = next;
        ++fPageCount;
    }
}

// Returns the index after the last segment taken and leaves the stored position to the caller. The
// choice of segments comes first and is the same with or without drawing.
size_t GXDataTablePrinter::TakePage(size_t from, bool draw) {
    const double width = fPage.GetWidth();
    size_t end = from;
    double used = 0.0;
    int32_t blocks = 0;
    bool newBlock = true;
    while (end < fSegments.size()) {
        const SPrintSegment& segment = fSegments[end];
        // Row numbers are drawn at the start of a page as well as of a block, so their width is
        // charged in both cases. On a page 10 wide with row numbers of 1 and three columns of 4,
        // the first page takes two columns (9) and the next takes the third behind its own row
        // numbers.
        const double needed = segment.m_width + (newBlock ? fRowNumberWidth : 0.0);
        // A page always takes at least one segment, so a column wider than the page still prints.
        if (end > from && used + needed > width)
            break;
        used += needed;
        newBlock = false;
        ++end;
        if (segment.m_columnID == fLastColumnID) {
            ++blocks;
            newBlock = true;
            if (!fSideBySide || blocks >= fBlocksPerPage)
                break;
            used += kBlockGap;
        }
    }
    if (!draw)
        return end;

    double x = fPage.left, runStart = x, runWidth = 0.0;
    bool startBlock = true;
    for (size_t i = from; i < end; ++i) {
        const SPrintSegment& segment = fSegments[i];
        if (startBlock) {
            // Moves x past the row numbers, so the start of the run must be taken after this call.
            DrawRowNumbers(segment, x);
            runStart = x;
            runWidth = 0.0;
            startBlock = false;
        }
        runWidth += segment.m_width;
        const bool last = i + 1 == end;
        const bool blockEnds = segment.m_columnID == fLastColumnID;
        // Segments hold only column IDs, so the planned columns must still exist when their page
        // is drawn.
        const GStdObject* set = GUITable::ColumnOf(segment.m_columnID)->GetParent();
        // A run of columns from one data set ends at the end of the page or block or before a
        // column of another set. Testing last first keeps i + 1 within the list.
        const bool closes =
            last || blockEnds || GUITable::ColumnOf(fSegments[i + 1].m_columnID)->GetParent() != set;
        SSegmentText text = MakeSegmentText(segment.m_columnID, segment.m_width, segment, x);
        // Only the closing segment keeps the name, since the width of the run is known there. For
        // two columns of one set, 2 and 3 wide, the second draws a single box 5 wide from the left
        // edge of the first.
        if (!closes)
            text.m_dataSetName.clear();
        text.m_runStart = runStart;
        text.m_runWidth = runWidth;
        DrawSegment(text);
        x += segment.m_width;
        if (closes) {
            runStart = x;
            runWidth = 0.0;
        }
        if (blockEnds) {
            x += kBlockGap;
            startBlock = true;
        }
    }
    return end;
}

void GXDataTablePrinter::PrintPage(int32_t n, GXDrawingContext& context, const GRect& page) {
    fContext = &context;
    fPage = page;
    if (n < 1 || n > fPageCount)
        return;
    // The position only moves forward, so a page already passed, or the same page again, starts
    // over from the first. After page 3, asking for page 2 passes over page 1 without drawing and
    // then draws page 2.
    if (n <= fLastPageDrawn) {
        fSegmentsDone = 0;
        fLastPageDrawn = 0;
    }
    while (fLastPageDrawn + 1 < n) {
        fSegmentsDone = TakePage(fSegmentsDone, false);
        ++fLastPageDrawn;
    }
    fSegmentsDone = TakePage(fSegmentsDone, true);
    fLastPageDrawn = n;
}

// Draws the numbers below the four heading lines and moves the caller's x to the first column.
void GXDataTablePrinter::DrawRowNumbers(const SPrintSegment& segment, double& x) {
    GFontSpec font = fFont;
    font.m_justification = 2;
    font.m_verticalJustification = 1;
    const GXColor outline = GetStandardColor(44);
    double y = fPage.top + 4 * fRowHeight;
    // The small tolerance keeps rounding from dropping a last row that ends exactly at the bottom.
    for (int32_t row = segment.m_firstRow; row <= segment.m_lastRow && y + fRowHeight <= fPage.bottom + 1e-9;
         ++row, y += fRowHeight) {
        const GRect box(x, y, x + fRowNumberWidth, y + fRowHeight);
        {
            GXStTextPen text(*fContext, font);
            text.OSDrawStringInRect(std::to_wstring(static_cast<int64_t>(row) + 1), box);
        }
        GXStPen pen(*fContext, outline, 0.0, 1, outline, true);
        pen.OSRectangle(box);
    }
    x += fRowNumberWidth;
}

SSegmentText GXDataTablePrinter::MakeSegmentText(uint32_t columnID, double width,
                                                 const SPrintSegment& segment, double x) const {
    SSegmentText text;
    text.m_width = width;
    text.m_x = x;
    GColumn* column = GUITable::ColumnOf(columnID);
    if (!GASSERT(column != nullptr, L"not a column") ||
        !GASSERT(column->GetParent() != nullptr, L"no data set"))
        return text;
    text.m_dataSetName = column->GetDataSetName();
    text.m_columnName = column->GetName();
    text.m_units = column->GetUnitsInParentheses();
    for (int32_t row = segment.m_firstRow; row <= segment.m_lastRow; ++row) {
        const uint32_t r = static_cast<uint32_t>(row);
        double value = 0.0;
        // Only a cell that is not text and gives NaN as its value is blanked; if no value can be
        // had, the display text is printed.
        const bool blank = !column->IsTextCell(r) && column->GetValue(r, value, false) && std::isnan(value);
        text.m_cells.push_back(blank ? std::wstring() : column->GetCellDisplayText(r));
        // One flag is added for each text, as DrawSegment reads both lists with the same index.
        text.m_struckOut.push_back(column->GetCellStatus(r) == 3);
    }
    return text;
}

// The first line stays empty; the data set's name, the column name and the units take one line
// each, and cells follow from the fifth.
void GXDataTablePrinter::DrawSegment(const SSegmentText& text) {
    const double top = fPage.top, h = fRowHeight, x = text.m_x, width = text.m_width;
    const GXColor outline = GetStandardColor(44), black = GetStandardColor(46);
    GFontSpec header = fFont;
    header.m_justification = 1;
    header.m_verticalJustification = 1;
    header.m_styles[GFontSpec::kStyleBold] = true;
    GFontSpec cell = fFont;
    cell.m_justification = 2;
    cell.m_verticalJustification = 1;
    if (!text.m_dataSetName.empty()) {
        // The box covers the whole run, so it may begin to the left of this column.
        const GRect box(text.m_runStart, top + h, text.m_runStart + text.m_runWidth, top + 2 * h);
        {
            GXStTextPen pen(*fContext, header);
            pen.OSDrawStringInRect(text.m_dataSetName, box);
        }
        GXStPen pen(*fContext, outline, 0.0, 1, outline, true);
        pen.OSRectangle(box);
    }
    {
        GXStTextPen pen(*fContext, header);
        pen.OSDrawStringInRect(text.m_columnName, GRect(x, top + 2 * h, x + width, top + 3 * h));
        if (!text.m_units.empty())
            pen.OSDrawStringInRect(text.m_units, GRect(x, top + 3 * h, x + width, top + 4 * h));
    }
    {
        GXStPen pen(*fContext, outline, 0.0, 1, outline, true);
        pen.OSRectangle(GRect(x, top + 2 * h, x + width, top + 4 * h));
    }
    double y = top + 4 * h;
    for (size_t i = 0; i < text.m_cells.size(); ++i) {
        const GRect box(x, y, x + width, y + h);
        {
            // Column widths are capped at half the page, so a longer text has to be cut at the
            // cell's edge to stay out of its neighbour.
            GXStClip clip(*fContext, box);
            GXStTextPen pen(*fContext, cell);
            if (!text.m_cells[i].empty())
                pen.OSDrawStringInRect(text.m_cells[i], box);
        }
        if (text.m_struckOut[i]) {
            GXStPen pen(*fContext, black, 0.0, 1, black, true);
            pen.OSMoveTo(box.left, (box.top + box.bottom) / 2);
            pen.OSLineTo(box.right, (box.top + box.bottom) / 2);
        }
        y += h;
        if (y > fPage.bottom)
            break;
    }
}
