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

constexpr double kBlockGap = 0.5;

} // namespace

GXDataTablePrinter::GXDataTablePrinter(GUITable* table) : m_table(table) {
    m_font.m_size = 8;
}

double GXDataTablePrinter::MeasureColumnWidth(uint32_t columnID, int32_t firstRow, int32_t lastRow,
                                              double maximum) {
    GColumn* column = GUITable::ColumnOf(columnID);
    if (column == nullptr || m_context == nullptr)
        return 0.0;
    GXStTextPen pen(*m_context, m_font);
    double width = 0.0;
    for (int32_t row = firstRow; row <= lastRow; ++row) {
        width = std::max(
            width, pen.OSGetStringExtent(column->GetCellDisplayText(static_cast<uint32_t>(row)) + L" ").x);
        if (maximum > 0.0 && width > maximum)
            break;
    }
    const std::wstring headings[] = {column->GetParent() != nullptr ? column->GetDataSetName()
                                                                    : std::wstring(),
                                     column->GetName(), column->GetUnitsInParentheses()};
    for (const std::wstring& heading : headings) {
        if (!heading.empty())
            width = std::max(width, pen.OSGetStringExtent(heading + L"    ").x);
    }
    return maximum > 0.0 ? std::min(width, maximum) : width;
}

void GXDataTablePrinter::Preflight(GXDrawingContext& context, const GRect& page) {
    m_context = &context;
    m_page = page;
    m_segments.clear();
    m_pageCount = 0;
    m_segmentsDone = 0;
    m_lastPageDrawn = 0;
    m_sideBySide = false;
    m_blocksPerPage = 1;
    m_widestBlock = 0.0;
    // The columns the table shows: a column hidden in its data set is not printed either.
    const std::vector<uint32_t> columns = m_table->GetVisibleColumnIDs();
    if (columns.empty())
        return;
    m_lastColumnID = columns.back();
    const double width = page.GetWidth(), height = page.GetHeight();
    const double maximumColumn = width * 0.5;
    {
        GXStTextPen pen(context, m_font);
        const GRealPoint extent = pen.OSGetStringExtent(L"55555y");
        m_rowHeight = 1.3 * extent.y;
        m_rowNumberWidth = extent.x;
    }
    if (m_rowHeight <= 0.0)
        return;
    const int64_t lines = static_cast<int64_t>(height / m_rowHeight);
    const int64_t rowsPerBlock = lines - 4;
    int64_t rowTotal = 0;
    for (uint32_t id : columns)
        rowTotal = std::max<int64_t>(rowTotal, GUITable::ColumnOf(id)->GetNumRowsWithoutTrailingBlanks());
    if (rowTotal == 0 || rowsPerBlock <= 0)
        return;
    for (int64_t first = 0; first < rowTotal; first += rowsPerBlock) {
        const int64_t last = std::min(first + rowsPerBlock, rowTotal) - 1;
        double blockWidth = m_rowNumberWidth;
        for (uint32_t id : columns) {
            SPrintSegment segment;
            segment.m_firstRow = static_cast<int32_t>(first);
            segment.m_lastRow = static_cast<int32_t>(last);
            segment.m_columnID = id;
            segment.m_width = MeasureColumnWidth(id, segment.m_firstRow, segment.m_lastRow, maximumColumn);
            blockWidth += segment.m_width;
            m_segments.push_back(segment);
        }
        m_widestBlock = std::max(m_widestBlock, blockWidth);
    }
    if (m_widestBlock <= (width - kBlockGap) * 0.5) {
        m_sideBySide = true;
        m_blocksPerPage = 2;
        while ((m_blocksPerPage + 1) * m_widestBlock + (m_blocksPerPage + 1) * kBlockGap < width)
            ++m_blocksPerPage;
    }
    // The count is what running the plan gives: a page takes what fits, so it may hold less than the
    // arithmetic of block widths suggests.
    for (size_t done = 0; done < m_segments.size();) {
        const size_t next = TakePage(done, false);
        if (next == done)
            break;
        done = next;
        ++m_pageCount;
    }
}

size_t GXDataTablePrinter::TakePage(size_t from, bool draw) {
    const double width = m_page.GetWidth();
    size_t end = from;
    double used = 0.0;
    int32_t blocks = 0;
    bool newBlock = true;
    while (end < m_segments.size()) {
        const SPrintSegment& segment = m_segments[end];
        const double needed = segment.m_width + (newBlock ? m_rowNumberWidth : 0.0);
        // A page always takes at least one segment, so a column wider than the page still prints.
        if (end > from && used + needed > width)
            break;
        used += needed;
        newBlock = false;
        ++end;
        if (segment.m_columnID == m_lastColumnID) {
            ++blocks;
            newBlock = true;
            if (!m_sideBySide || blocks >= m_blocksPerPage)
                break;
            used += kBlockGap;
        }
    }
    if (!draw)
        return end;

    double x = m_page.left, runStart = x, runWidth = 0.0;
    bool startBlock = true;
    for (size_t i = from; i < end; ++i) {
        const SPrintSegment& segment = m_segments[i];
        if (startBlock) {
            DrawRowNumbers(segment, x);
            runStart = x;
            runWidth = 0.0;
            startBlock = false;
        }
        runWidth += segment.m_width;
        const bool last = i + 1 == end;
        const bool blockEnds = segment.m_columnID == m_lastColumnID;
        const GStdObject* set = GUITable::ColumnOf(segment.m_columnID)->GetParent();
        const bool closes =
            last || blockEnds || GUITable::ColumnOf(m_segments[i + 1].m_columnID)->GetParent() != set;
        SSegmentText text = MakeSegmentText(segment.m_columnID, segment.m_width, segment, x);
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
    m_context = &context;
    m_page = page;
    if (n < 1 || n > m_pageCount)
        return;
    if (n <= m_lastPageDrawn) {
        m_segmentsDone = 0;
        m_lastPageDrawn = 0;
    }
    while (m_lastPageDrawn + 1 < n) {
        m_segmentsDone = TakePage(m_segmentsDone, false);
        ++m_lastPageDrawn;
    }
    m_segmentsDone = TakePage(m_segmentsDone, true);
    m_lastPageDrawn = n;
}

void GXDataTablePrinter::DrawRowNumbers(const SPrintSegment& segment, double& x) {
    GFontSpec font = m_font;
    font.m_justification = 2;
    font.m_verticalJustification = 1;
    const GXColor outline = GetStandardColor(44);
    double y = m_page.top + 4 * m_rowHeight;
    for (int32_t row = segment.m_firstRow;
         row <= segment.m_lastRow && y + m_rowHeight <= m_page.bottom + 1e-9; ++row, y += m_rowHeight) {
        const GRect box(x, y, x + m_rowNumberWidth, y + m_rowHeight);
        {
            GXStTextPen text(*m_context, font);
            text.OSDrawStringInRect(std::to_wstring(static_cast<int64_t>(row) + 1), box);
        }
        GXStPen pen(*m_context, outline, 0.0, 1, outline, true);
        pen.OSRectangle(box);
    }
    x += m_rowNumberWidth;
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
        const bool blank = !column->IsTextCell(r) && column->GetValue(r, value, false) && std::isnan(value);
        text.m_cells.push_back(blank ? std::wstring() : column->GetCellDisplayText(r));
        text.m_struckOut.push_back(column->GetCellStatus(r) == 3);
    }
    return text;
}

void GXDataTablePrinter::DrawSegment(const SSegmentText& text) {
    const double top = m_page.top, h = m_rowHeight, x = text.m_x, width = text.m_width;
    const GXColor outline = GetStandardColor(44), black = GetStandardColor(46);
    GFontSpec header = m_font;
    header.m_justification = 1;
    header.m_verticalJustification = 1;
    header.m_styles[GFontSpec::kStyleBold] = true;
    GFontSpec cell = m_font;
    cell.m_justification = 2;
    cell.m_verticalJustification = 1;
    if (!text.m_dataSetName.empty()) {
        const GRect box(text.m_runStart, top + h, text.m_runStart + text.m_runWidth, top + 2 * h);
        {
            GXStTextPen pen(*m_context, header);
            pen.OSDrawStringInRect(text.m_dataSetName, box);
        }
        GXStPen pen(*m_context, outline, 0.0, 1, outline, true);
        pen.OSRectangle(box);
    }
    {
        GXStTextPen pen(*m_context, header);
        pen.OSDrawStringInRect(text.m_columnName, GRect(x, top + 2 * h, x + width, top + 3 * h));
        if (!text.m_units.empty())
            pen.OSDrawStringInRect(text.m_units, GRect(x, top + 3 * h, x + width, top + 4 * h));
    }
    {
        GXStPen pen(*m_context, outline, 0.0, 1, outline, true);
        pen.OSRectangle(GRect(x, top + 2 * h, x + width, top + 4 * h));
    }
    double y = top + 4 * h;
    for (size_t i = 0; i < text.m_cells.size(); ++i) {
        const GRect box(x, y, x + width, y + h);
        {
            GXStClip clip(*m_context, box);
            GXStTextPen pen(*m_context, cell);
            if (!text.m_cells[i].empty())
                pen.OSDrawStringInRect(text.m_cells[i], box);
        }
        if (text.m_struckOut[i]) {
            GXStPen pen(*m_context, black, 0.0, 1, black, true);
            pen.OSMoveTo(box.left, (box.top + box.bottom) / 2);
            pen.OSLineTo(box.right, (box.top + box.bottom) / 2);
        }
        y += h;
        if (y > m_page.bottom)
            break;
    }
}
