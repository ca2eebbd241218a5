// The data table's geometry: its six hot areas, the row height, the row-number column, which rows and
// columns are shown, the cell under a point, the scroll bars, wheel scrolling and the table's sizes.
#include "page/table/GUITable.h"

#include "core/GTextUtils_Convert.h"
#include "core/GTextUtils_Resources.h"
#include "data/GColumn.h"
#include "page/GPage.h"
#include "page/draw/GXDrawingContext.h"
#include "page/draw/GXStTextPen.h"

#include <algorithm>
#include <cmath>

namespace {

using namespace table_areas;

// Used as the width of the vertical bar and the height of the horizontal one, in page units.
constexpr double kScrollBarWidth = 0.15;

// Both ends included; true when any of the numbers is not finite.
bool LiesIn(double x, double low, double high) {
    if (!std::isfinite(x) || !std::isfinite(low) || !std::isfinite(high))
        return true;
    return x >= low && x <= high;
}

// The bottom of the last whole row of height h below top that ends by bottom; top when none does.
double WholeRowsBottom(double top, double bottom, double h) {
    // The small addition makes a quotient such as 4.9999999999 count as 5 rows. With top 0.6,
    // bottom 2.65 and h 0.2, the quotient 10.25 gives 10 rows, which end at about 2.6.
    const double rows = std::floor((bottom - top) / h + 1e-9);
    // A hair past the last row's bottom: rows stepped down one height at a time still fit.
    return rows > 0.0 ? std::min(bottom, top + rows * h + 1e-9 * h) : top;
}

} // namespace

void GUITable::InitElementAreas() {
    struct SAreaSpec {
        const wchar_t* name;
        int32_t priority;
        int32_t cursor;
        bool doubleClicks;
        const wchar_t* toolTipKey;
    };
    // Areas without a tooltip key keep their tooltip text unchanged. GetToolTipForArea chooses the
    // text for column names and cells from the column under the mouse.
    const SAreaSpec specs[] = {
        {kAreaDataSetNames, 2, 0, true, L"IDSX_TABLE_DATASETNAME"},
        {kAreaColumnNames, 2, 53, true, nullptr},
        {kAreaRowNumbers, 2, 0, true, L"IDSX_TABLE_ROWNUMBER"},
        {kAreaCells, 2, 20, true, nullptr},
        {kAreaVerticalBar, 1, 0, false, nullptr},
        {kAreaHorizontalBar, 1, 0, false, nullptr},
    };
    for (const SAreaSpec& spec : specs) {
        GXElementArea& area = GetArea(spec.name);
        area.priority = spec.priority;
        area.cursorType = spec.cursor;
        area.mouseMode = kMouseModeElement;
        area.doubleClicks = spec.doubleClicks;
        if (spec.toolTipKey != nullptr)
            area.toolTip = GetStringByKey(spec.toolTipKey);
    }
    // Only the column names area gets drag kind 2 here.
    GetArea(kAreaColumnNames).acceptedDragKinds.push_back(2);
}

// The order matters: row height first, then the width of the row numbers, then the areas, and last
// the scroll ranges, which are computed from those areas. With top 0 and a row height of 0.2, data
// set names take 0 to 0.2, column names 0.2 to 0.6, and the cells start at 0.6.
void GUITable::ResizeElementAreas(GXDrawingContext& context) {
    GXPageElement::ResizeElementAreas(context);
    const GRect background = GetBackgroundRect();
    const double top = background.top, left = background.left, bottom = background.bottom,
                 right = background.right;
    m_rowHeight = OSLineHeightForFontSize(GetTextStyle().m_size);
    const double h = m_rowHeight;
    const bool onScreen = context.IsOnScreen();

    double w = 0.0;
    if (onScreen) {
        // The bar starts below the three header rows, level with the first row of cells.
        const GRect barRect(right - kScrollBarWidth, top + 3 * h, right, bottom);
        GetArea(kAreaVerticalBar).rect = barRect;
        // The native bar is created once and reused by later layouts. It is tested again
        // afterwards, so bounds are set only if one exists.
        if (m_verticalScrollBar.GetNative() == nullptr)
            m_verticalScrollBar.OSCreateScrollBar(this, 100, true);
        if (m_verticalScrollBar.GetNative() != nullptr)
            m_verticalScrollBar.OSSetBounds(context, barRect);
        // Off screen this stays 0, so the cells reach the right edge of the background.
        w = kScrollBarWidth;
    } else {
        GetArea(kAreaVerticalBar).rect = GRect();
        m_verticalScrollBar.OSDestroyScrollBar();
    }

    // The row-number column is as wide as the widest number it may show.
    double numbersWidth = 0.0;
    {
        GXStTextPen pen(context, GetTextStyle());
        const double rows = h > 0.0 ? std::floor(background.GetHeight() / h) : 0.0;
        // For start index 95, height 3 and row height 0.25, rows is 12 and this gives 105. The
        // nine data rows end at number 104, so the partly shown row below them is allowed for as
        // well. Measuring only the first number, 96, would leave the column a digit short.
        const double lastShown = std::max(0.0, static_cast<double>(m_startIndex) + rows - 2.0);
        // The fixed text sets a least width, so the column does not shrink for short numbers. The
        // limit of 4.0e9 keeps the cast to 32 bits in range.
        const std::wstring texts[] = {UnsignedLongToString(m_startIndex + 1),
                                      UnsignedLongToString(static_cast<uint32_t>(std::min(lastShown, 4.0e9))),
                                      L"3333"};
        for (const std::wstring& text : texts)
            numbersWidth = std::max(numbersWidth, pen.OSGetStringExtent(text).x);
    }
    const double n = numbersWidth + 0.05;

    // On screen the horizontal bar covers the foot of the cells, the part of a row below the last
    // whole one; paper has no bar, so there the rows end with the last whole one.
    const double rowsBottom = onScreen || h <= 0.0 ? bottom : WholeRowsBottom(top + 3 * h, bottom, h);
    GetArea(kAreaRowNumbers).rect = GRect(left, top + 3 * h, left + n, rowsBottom);
    GetArea(kAreaDataSetNames).rect = GRect(left + n, top, right, top + h);
    GetArea(kAreaColumnNames).rect = GRect(left + n, top + h, right, top + 3 * h);
    GetArea(kAreaCells).rect = GRect(left + n, top + 3 * h, right - w, rowsBottom);

    // Columns may have been removed since the last layout, so the horizontal position is checked
    // against the current list before the bar receives it.
    const size_t visibleCount = GetVisibleColumnIDs().size();
    // A scroll position past the last column would show none.
    if (visibleCount > 0 && m_firstColumnIndex >= visibleCount)
        m_firstColumnIndex = static_cast<uint32_t>(visibleCount - 1);
    if (onScreen) {
        const GRect barRect(left + n, bottom - kScrollBarWidth, right - w, bottom);
        GetArea(kAreaHorizontalBar).rect = barRect;
        if (m_horizontalScrollBar.GetNative() == nullptr)
            m_horizontalScrollBar.OSCreateScrollBar(this, 101, false);
        if (m_horizontalScrollBar.GetNative() != nullptr) {
            // The bar counts columns, not distance: with five columns it runs from 0 to 4, and its
            // value is m_firstColumnIndex.
            m_horizontalScrollBar.OSSetBounds(context, barRect);
            m_horizontalScrollBar.OSSetRange(
                0, visibleCount > 0 ? static_cast<uint32_t>(visibleCount - 1) : 0, 1);
            m_horizontalScrollBar.OSSetValue(static_cast<int32_t>(m_firstColumnIndex));
        }
        // With a single column or none there is nowhere to scroll.
        m_horizontalScrollBar.OSSetEnabled(visibleCount >= 2);
    } else {
        // The rectangle is reset as well as the bar, because GetVisibleRowCount subtracts its
        // height from the rows.
        GetArea(kAreaHorizontalBar).rect = GRect();
        m_horizontalScrollBar.OSDestroyScrollBar();
    }

    // This comes last because GetVisibleRowCount needs the row height, the row-number area and the
    // horizontal bar's area of this layout.
    if (m_verticalScrollBar.GetNative() != nullptr) {
        const uint32_t most = GetMaxRowCount();
        const int32_t visibleRows = GetVisibleRowCount();
        // When every row fits, a start row left over from a smaller table would hide the first
        // rows for no reason.
        if (visibleRows >= 0 && static_cast<uint32_t>(visibleRows) >= most)
            SetStartIndex(0);
        const bool fewer = visibleRows >= 0 && static_cast<uint32_t>(visibleRows) < most;
        // A bar that is not at 0 stays enabled, so the user can still scroll back. Its old value
        // is read here, before the new one is set below.
        m_verticalScrollBar.OSSetEnabled(m_verticalScrollBar.OSGetValue() != 0 ||
                                         (fewer && visibleRows != 0));
        m_verticalScrollBar.OSSetRange(0, most - 1, static_cast<uint32_t>(std::max(visibleRows, 0)));
        m_verticalScrollBar.OSSetValue(static_cast<int32_t>(std::min<uint32_t>(m_startIndex, INT32_MAX)));
    }
}

// Counts whole rows above the horizontal bar. A row-number area 2.4 high, less a bar of 0.15, at
// 0.2 per row gives 11.25 and so 11. Without a row height, before the first layout, the answer is
// 0.
int32_t GUITable::GetVisibleRowCount() const {
    if (m_rowHeight <= 0.0)
        return 0;
    const GXElementArea& numbers = const_cast<GUITable*>(this)->GetArea(kAreaRowNumbers);
    const GXElementArea& bar = const_cast<GUITable*>(this)->GetArea(kAreaHorizontalBar);
    const double rows = (numbers.rect.GetHeight() - bar.rect.GetHeight()) / m_rowHeight;
    return rows > 0.0 ? static_cast<int32_t>(rows) : 0;
}

// Gives the first and last shown positions in the list of visible columns, both included. With no
// columns it returns false and both are UINT32_MAX.
bool GUITable::GetVisibleIndexRange(uint32_t& first, uint32_t& last) const {
    first = last = UINT32_MAX;
    const std::vector<uint32_t> ids = GetVisibleColumnIDs();
    if (ids.empty())
        return false;
    // Without a native horizontal bar nothing can be scrolled, so the whole list counts as shown.
    if (m_horizontalScrollBar.GetNative() == nullptr) {
        first = 0;
        last = static_cast<uint32_t>(ids.size() - 1);
        return true;
    }
    // A first index beyond the list (possible only after the list shrank) counts as the last column.
    first = last = std::min<uint32_t>(m_firstColumnIndex, static_cast<uint32_t>(ids.size() - 1));
    const double width = GetCellsAreaWidth();
    double sum = 0.0;
    // Widths are added until they exceed the area. For an area of 3.0 and three columns of 1.2,
    // the sums are 1.2, 2.4 and 3.6, so last steps back to the second column. The first column
    // counts even when it alone is too wide, which keeps last from falling below first.
    for (;;) {
        sum += GetColumnWidth(ids[last]);
        if (sum > width) {
            if (last > first)
                --last;
            break;
        }
        if (last + 1 >= ids.size())
            break;
        ++last;
    }
    return true;
}

void GUITable::EnsureRowIsVisible(uint32_t rowNumber) {
    // Row numbers count from 1, while the start index and the cell rows count from 0.
    if (rowNumber == 0)
        return;
    const int64_t r = static_cast<int64_t>(rowNumber) - 1, s = m_startIndex;
    const int64_t v = GetVisibleRowCount();
    if (s <= r && r <= s + v)
        return;
    // The edit belongs to a cell that is about to move, so it is ended before the scroll. The
    // focus state is noted first and restored afterwards.
    if (IsLocalEditActive()) {
        const bool focused = IsFocused();
        EndLocalEdit(true);
        SetFocused(focused);
    }
    // The row is brought to the bottom of the view, whichever way the table scrolls. With 10
    // visible rows, row 25 gives start index 15, which shows rows 16 to 25. A row of the first
    // page gives 0.
    SetStartIndex(r < v ? 0 : static_cast<uint32_t>(rowNumber - v));
    Redraw();
}

void GUITable::EnsureColumnIsVisible(uint32_t columnID) {
    const int32_t index = GetVisibleColumnIndex(columnID);
    if (index < 0)
        return;
    const uint32_t i = static_cast<uint32_t>(index);
    uint32_t first = 0, last = 0;
    GetVisibleIndexRange(first, last);
    // To the left the target simply becomes the first column.
    if (i < first) {
        m_firstColumnIndex = i;
        return;
    }
    // Column widths differ, so to the right the first column advances one at a time until the
    // target fits. The loop ends because the range includes its first column, which reaches the
    // target at the latest.
    while (last < i) {
        m_firstColumnIndex = first + 1;
        GetVisibleIndexRange(first, last);
    }
}

// Takes a zero-based row. The default rectangle is returned for a column scrolled out of view, a
// row above the start row, or a row that does not fit whole.
GRect GUITable::GetCellRect(int32_t row, uint32_t columnID) const {
    const GRect area = const_cast<GUITable*>(this)->GetArea(kAreaCells).rect;
    const std::vector<uint32_t> ids = GetVisibleColumnIDs();
    double x = area.left;
    for (size_t i = m_firstColumnIndex; i < ids.size() && x < area.right; ++i) {
        const double width = GetColumnWidth(ids[i]);
        if (ids[i] == columnID) {
            if (row < 0 || m_startIndex > static_cast<uint32_t>(row))
                return GRect();
            // With the area's top at 0.6, a row height of 0.2 and start index 10, row 13 starts at
            // 1.2.
            const double y = area.top + m_rowHeight * (row - static_cast<double>(m_startIndex));
            // The row's bottom is compared exactly, which is why WholeRowsBottom leaves a hair of
            // room below the last row on paper.
            if (y + m_rowHeight <= area.bottom)
                return GRect(x, y, x + width, y + m_rowHeight);
            return GRect();
        }
        x += width;
    }
    return GRect();
}

// Returns the ID of the column at the point's x, or 0. Height is ignored for the plain hit, so the
// same call serves the names, the cells and the data set names. On a miss the outputs are not
// written, so callers must initialise them.
uint32_t GUITable::GetColumnAtPoint(const GRealPoint& point, bool* onBorder, int32_t* side) const {
    const GRect names = const_cast<GUITable*>(this)->GetArea(kAreaColumnNames).rect;
    const std::vector<uint32_t> ids = GetVisibleColumnIDs();
    double x = names.left;
    for (size_t i = m_firstColumnIndex; i < ids.size() && x < names.right; ++i) {
        const double width = GetColumnWidth(ids[i]);
        // When the caller asks about borders, a column also claims 0.1 beyond its right edge
        // within the names area. For a column from 1.0 to 2.0, a point at 2.05 is then its border,
        // where a plain call would return the next column. The left column wins because it is
        // visited first.
        const bool hit = (onBorder != nullptr && LiesIn(point.x, x, x + width + 0.1) &&
                          LiesIn(point.y, names.top, names.bottom)) ||
                         LiesIn(point.x, x, x + width);
        if (hit) {
            if (onBorder != nullptr)
                *onBorder = LiesIn(point.x, x + width - 0.1, x + width + 0.1);
            // 1 stands for the left half of the column and 2 for the right half.
            if (side != nullptr)
                *side = point.x <= x + width / 2 ? 1 : 2;
            return ids[i];
        }
        x += width;
    }
    return 0;
}

int32_t GUITable::GetRowAtPoint(const GRealPoint& point) const {
    const GRect numbers = const_cast<GUITable*>(this)->GetArea(kAreaRowNumbers).rect;
    // The point's y is tested for being finite here because LiesIn accepts values that are not,
    // and such a value could not be converted to a row.
    if (m_rowHeight <= 0.0 || !LiesIn(point.y, numbers.top, numbers.bottom) || !std::isfinite(point.y))
        return -1;
    // With the top at 0.6, a row height of 0.2 and start index 10, y = 1.25 lies 3.25 rows down
    // and gives row 13. The result comes from geometry alone and is not compared with the number
    // of data rows.
    return static_cast<int32_t>((point.y - numbers.top) / m_rowHeight) + static_cast<int32_t>(m_startIndex);
}

double GUITable::GetCellsAreaWidth() const {
    return const_cast<GUITable*>(this)->GetArea(kAreaCells).rect.GetWidth();
}

double GUITable::GetRowNumbersWidth() const {
    return const_cast<GUITable*>(this)->GetArea(kAreaRowNumbers).rect.GetWidth();
}

void GUITable::ScrollBarChanged(int32_t messageID) {
    // The edited cell is about to move or leave the view, so its edit is ended before any position
    // changes.
    if (IsLocalEditActive())
        EndLocalEdit(true);
    // 100 and 101 are the IDs given to the vertical and horizontal bars when ResizeElementAreas
    // creates them.
    if (messageID == 100)
        SetStartIndex(static_cast<uint32_t>(std::max(m_verticalScrollBar.OSGetValue(), 0)));
    else if (messageID == 101)
        m_firstColumnIndex = static_cast<uint32_t>(std::max(m_horizontalScrollBar.OSGetValue(), 0));
    Redraw();
}

void GUITable::ScrollByWheel(int32_t steps, bool horizontal) {
    if (steps == 0)
        return;
    if (horizontal && m_horizontalScrollBar.GetNative() != nullptr) {
        if (IsLocalEditActive())
            EndLocalEdit(true);
        // The bar moves first and its value is then limited to the last column. The result is
        // written back to the bar, so that bar and index agree.
        m_horizontalScrollBar.OSScrollBy(steps);
        const size_t count = GetVisibleColumnIDs().size();
        const uint32_t last = count > 0 ? static_cast<uint32_t>(count - 1) : 0;
        m_firstColumnIndex =
            std::min(static_cast<uint32_t>(std::max(m_horizontalScrollBar.OSGetValue(), 0)), last);
        m_horizontalScrollBar.OSSetValue(static_cast<int32_t>(m_firstColumnIndex));
    } else if (!horizontal && m_verticalScrollBar.GetNative() != nullptr) {
        if (IsLocalEditActive())
            EndLocalEdit(true);
        // The sum is made in 64 bits, so scrolling up past row 0 gives a negative number that is
        // limited to 0 rather than wrapping.
        const int64_t start = std::clamp<int64_t>(static_cast<int64_t>(m_startIndex) + steps, 0,
                                                  static_cast<int64_t>(GetLastStartIndex()));
        SetStartIndex(static_cast<uint32_t>(start));
    }
    Redraw();
}

void GUITable::XScrollBy(int32_t notches, bool horizontal) {
    if (horizontal) {
        ScrollByWheel(notches, true);
        return;
    }
    const double page = std::max(GetVisibleRowCount(), 1);
    // One notch moves by the two-thirds power of the visible rows, so tall tables scroll faster
    // but by less than a page: 8 visible rows give 4, and 27 give 9. The least is one row.
    // Horizontally a notch is one column.
    const int64_t rows = std::max<int64_t>(1, std::llround(std::pow(page, 2.0 / 3.0)));
    // The product is limited in 64 bits before it is narrowed to the step type.
    ScrollByWheel(static_cast<int32_t>(std::clamp<int64_t>(rows * notches, -INT32_MAX, INT32_MAX)), false);
}

uint32_t GUITable::GetLastStartIndex() const {
    const uint32_t rows = GetMaxRowCount();
    const uint32_t visible = static_cast<uint32_t>(std::max(GetVisibleRowCount(), 0));
    // The start index that puts the last row at the bottom: 100 rows with 12 visible give 88. When
    // all rows fit the result is 0, which also avoids an unsigned subtraction below zero.
    return rows > visible ? rows - visible : 0;
}

GRealPoint GUITable::GetMinimumSize() const {
    // Four row heights leave room for the three header rows and one row of data.
    return GRealPoint(std::max(1.5, 1.5 * GetRowNumbersWidth()), std::max(2.0, 4.0 * m_rowHeight));
}

GRealPoint GUITable::GetIdealSize() {
    const double width = SumColumnWidths(GetVisibleColumnIDs()) + GetRowNumbersWidth() + 0.15;
    // The extra four rows are the three header rows and one more: 10 data rows at 0.2 give 2.8.
    double height = (static_cast<double>(GetMaxRowCount()) + 4.0) * m_rowHeight;
    const GIntRect screen = GetReferenceScreenRect();
    if (screen.bottom - screen.top <= 600 && GetTextStyle().m_size <= 11)
        height += 0.12;
    // Besides returning the size, the call stores it as the content size, so it is not a pure
    // query.
    SetContentSize(GRealPoint(width, height));
    return GRealPoint(width, height);
}

void GUITable::WidenToShowEveryColumn() {
    // Before the first layout the row numbers have no width yet: allow for them generously.
    const double digits = std::floor(std::log10(std::max(1.0, static_cast<double>(GetMaxRowCount())))) + 1.0;
    // For 1000 rows digits is 4, so the allowance is 0.58. After a layout the larger of this and
    // the measured width is used.
    const double numbers = std::max(GetRowNumbersWidth(), 0.12 * digits + 0.1);
    const double wanted = SumColumnWidths(GetVisibleColumnIDs()) + numbers + kScrollBarWidth + 0.25;
    GRect bounds = GetXBounds();
    if (bounds.GetWidth() >= wanted)
        return;
    double right = bounds.left + wanted;
    // The table grows only to the right and no further than the page's right edge. The comparison
    // below means it is never made narrower, even if it already extends past the page.
    if (const GPage* page = GetPage())
        right = std::min(right, page->GetXBounds().right);
    if (right > bounds.right) {
        bounds.right = right;
        SetXBounds(bounds);
    }
}

void GUITable::ResizeInternalObjects(const GRect& oldBounds, const GRect& newBounds) {
    GUIObject::ResizeInternalObjects(oldBounds, newBounds);
    const double oldWidth = oldBounds.GetWidth();
    // Columns keep their share of the table: going from width 4 to 6 turns a column of 1.0 into
    // 1.5. An old width of 0 has no ratio, so the columns then keep their widths.
    const double ratio = oldWidth == 0.0 ? 1.0 : newBounds.GetWidth() / oldWidth;
    for (uint32_t id : m_columnIDs)
        SetColumnWidth(id, GetColumnWidth(id) * ratio);
}
