#pragma once
// Prints a data table's whole data, not its view: every row of every shown column with data-set names,
// column names, units and row numbers, in an 8-point font over as many pages as needed. The rows are
// cut into blocks of one page's lines; a block is a segment per column. Narrow blocks stand side by
// side on a page; a block wider than the page goes on over the next pages. The plan is made once
// (Preflight) and its pages drawn in order (PrintPage); the page count is what running the plan
// gives, so it always equals the pages drawn.
//
// GUI thread only, during one print job.

#include "core/GFontSpec.h"
#include "core/GRect.h"

#include <cstdint>
#include <string>
#include <vector>

class GUITable;
class GXDrawingContext;

// One column's part of one row block.
struct SPrintSegment {
    int32_t m_firstRow = 0;
    int32_t m_lastRow = 0;
    uint32_t m_columnID = 0;
    double m_width = 0.0;
};

// The texts of one segment as it is drawn, with its place on the page.
struct SSegmentText {
    std::wstring m_dataSetName; // drawn over the run; empty when the segment closes no run
    std::wstring m_columnName;
    std::wstring m_units; // in parentheses
    std::vector<std::wstring> m_cells;
    std::vector<bool> m_struckOut; // a flag for each cell
    double m_width = 0.0;
    double m_x = 0.0; // left edge of the column
    double m_runWidth = 0.0;
    double m_runStart = 0.0;
};

class GXDataTablePrinter {
public:
    explicit GXDataTablePrinter(GUITable* table);
    virtual ~GXDataTablePrinter() = default;
    GXDataTablePrinter(const GXDataTablePrinter&) = delete;
    GXDataTablePrinter& operator=(const GXDataTablePrinter&) = delete;

    // Plans the pages for the page rectangle (page units of the context).
    void Preflight(GXDrawingContext& context, const GRect& page);
    int32_t GetNumberOfPages() const { return fPageCount; }
    // Draws page n (from 1); pages before it that were not drawn are passed over first.
    void PrintPage(int32_t n, GXDrawingContext& context, const GRect& page);
    // A column's width for the rows first .. last: its widest cell text or heading, at most maximum
    // when that is above 0.
    double MeasureColumnWidth(uint32_t columnID, int32_t firstRow, int32_t lastRow, double maximum);
    // The texts of the column for the segment's rows, at x and the width given: its data set's name,
    // its name, its units and each cell's text with its struck-out flag. A blank numeric cell prints
    // nothing. An ID that names no column, or a column in no data set, is reported and gives no texts.
    SSegmentText MakeSegmentText(uint32_t columnID, double width, const SPrintSegment& segment,
                                 double x) const;

    const std::vector<SPrintSegment>& GetSegments() const { return fSegments; }
    bool IsSideBySide() const { return fSideBySide; }
    int32_t GetBlocksPerPage() const { return fBlocksPerPage; }
    double GetRowHeight() const { return fRowHeight; }

private:
    // The segments of the next page, from segment `from` on; draws them when asked.
    size_t TakePage(size_t from, bool draw);
    void DrawRowNumbers(const SPrintSegment& segment, double& x);
    void DrawSegment(const SSegmentText& text);

    GUITable* fTable;
    std::vector<SPrintSegment> fSegments;
    double fRowNumberWidth = 0.0;
    bool fSideBySide = false;
    int32_t fBlocksPerPage = 1;
    double fWidestBlock = 0.0;
    uint32_t fLastColumnID = 0;
    int32_t fPageCount = 0;
    size_t fSegmentsDone = 0;
    int32_t fLastPageDrawn = 0;
    double fRowHeight = 0.0;
    GXDrawingContext* fContext = nullptr;
    GRect fPage;
    GFontSpec fFont;
};
