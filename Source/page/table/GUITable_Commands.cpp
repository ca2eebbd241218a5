// The data table's maximize and restore commands, the cells marking a graph's examine rows, and the
// settings a new table copies from the last one made.
#include "page/table/GUITable.h"

#include "core/GMessenger.h"
#include "core/GObjectRegistry.h"
#include "core/GUtils.h"
#include "data/GColumn.h"
#include "page/GKDXBrainQueries.h"
#include "page/GPage.h"
#include "page/GPageHost.h"

namespace {

// Gap kept between a maximized table and the page's edges, also used as slack in the height tests.
constexpr double kMargin = 0.05;

GRect CurrentPageRect() {
    GPage* page = GetHostCurrentPage();
    return page != nullptr ? page->GetPageBounds() : GRect();
}

} // namespace

// Also keeps its answer in m_largeEnough. The height passes in either of two ways: with ideal size
// 4 by 6 and page bottom 5, a table 4.1 wide and 4.8 high is large enough, since 4.1 > 4.03 and
// 4.8 >= 4.75, though it is below 6.05.
bool GUITable::IsLargeEnough() {
    if (m_maximized) {
        m_largeEnough = false;
        return false;
    }
    const GRealPoint ideal = GetIdealSize();
    const GRect bounds = GetXBounds();
    const double pageBottom = CurrentPageRect().bottom;
    m_largeEnough = bounds.GetWidth() > ideal.x + 0.03 &&
                    (bounds.GetHeight() >= ideal.y + kMargin || bounds.GetHeight() >= pageBottom - 0.25);
    return m_largeEnough;
}

// Goes back to the bounds that RestoreFromMaximized remembered, if it was told to, and otherwise
// works them out from the ideal size. A table already large enough keeps its bounds and is not
// marked maximized, but still scrolls to its first row and is selected.
void GUITable::DoMaximizeTable() {
    if (m_maximized)
        return;
    if (m_remaximizePending) {
        // Taken before the member is reset on the next line, or the table would get the reset
        // rectangle.
        const GRect bounds = m_maximizedBounds;
        m_maximizedBounds = GRect();
        m_remaximizePending = false;
        m_maximized = true;
        SetStartIndex(0);
        SetXBounds(bounds);
    } else {
        m_savedBounds = GetXBounds();
        const GRect page = CurrentPageRect();
        const GRealPoint ideal = GetIdealSize();
        const double w = ideal.x, h = ideal.y;
        GRect b = GetXBounds();
        if (!IsLargeEnough()) {
            // Set only after IsLargeEnough has been asked, because that answers false for any
            // maximized table.
            m_maximized = true;
            const bool collecting = GetKDXBrainQueries().IsCollecting();
            const double pageBottom = page.bottom - kMargin;
            // The left edge stays if the ideal width fits to its right. With page right 10 and
            // width 5, a left of 3 gives a right of 8.1, while a left of 6 moves the table to 0.05
            // through 5.05.
            if (page.right - kMargin >= b.left + w) {
                b.left = std::max(b.left, kMargin);
                b.right = b.left + w + 0.1;
                if (!collecting && pageBottom >= b.top + h + kMargin) {
                    b.top = std::max(b.top, kMargin);
                    // The bottom only grows to the ideal height: with top 1 and height 4, a bottom
                    // of 3 becomes 5, but one of 8 stays.
                    if (b.top + h + kMargin > b.bottom - kMargin)
                        b.bottom = b.top + h;
                    else if (b.bottom > pageBottom)
                        b.bottom = pageBottom;
                } else {
                    // Too little height below the top, or collecting: start at the page's top, and
                    // while collecting reach down to its bottom margin.
                    b.top = kMargin;
                    if (collecting)
                        b.bottom = pageBottom;
                    else if (kMargin + h > b.bottom)
                        b.bottom = std::min(kMargin + h, pageBottom);
                }
            } else {
                b.top = kMargin;
                b.left = kMargin;
                b.right = std::min(kMargin + w, page.right - kMargin);
                if (collecting)
                    b.bottom = pageBottom;
                else if (kMargin + h + kMargin > b.bottom - kMargin)
                    b.bottom = std::min(kMargin + h, pageBottom);
            }
        }
        SetXBounds(b);
        SetStartIndex(0);
    }
    if (GPage* page = GetPage())
        PostAsyncMessageNoData(page->GetID(), kMsgPageLayerFirst, "GUITable", "DoMaximizeTable", __LINE__);
    SetFocused(true);
    SetSelected(true);
    Redraw();
}

// With remember set, the next DoMaximizeTable returns to the present bounds. Any call first drops
// an earlier pending return, even on a table that is not maximized.
void GUITable::RestoreFromMaximized(bool remember) {
    m_remaximizePending = false;
    if (!m_maximized)
        return;
    m_remaximizePending = remember;
    m_maximized = false;
    // Read before SetXBounds replaces them, as they are what gets remembered below.
    const GRect current = GetXBounds();
    if (!m_savedBounds.IsEmpty()) {
        SetXBounds(m_savedBounds);
        Redraw();
        if (GPage* page = GetPage())
            page->InvalidateAll();
    }
    if (remember)
        m_maximizedBounds = current;
}

// The data points to a graph's object ID; null only empties the list of marked cells. An ID that
// is no graph leaves no marks either.
void GUITable::HighlightGraphExamineCells(const void* data) {
    m_highlightedCells.clear();
    if (data == nullptr)
        return;
    auto* graph = dynamic_cast<GUIGraph2D*>(GetObjectByID(*static_cast<const uint32_t*>(data)));
    std::vector<GUIGraph2D*> graphs;
    // Linked graphs are followed only from a graph that shows its points uninterpolated; the graph
    // itself is skipped among its links so that its cells are not listed twice.
    if (graph != nullptr && graph->GetShowPoints() && !graph->GetInterpolate()) {
        graphs.push_back(graph);
        for (uint32_t id : graph->GetXLinkIDs())
            if (auto* linked = dynamic_cast<GUIGraph2D*>(GetObjectByID(id));
                linked != nullptr && linked != graph)
                graphs.push_back(linked);
    }
    int32_t longestRow = -1;
    uint32_t longest = 0;
    bool anyLong = false;
    for (const GUIGraph2D* each : graphs) {
        for (const SExaminePoint& point : each->mExamineData) {
            if (point.m_Row == -1)
                continue;
            if (IsColumnShown(point.m_BaseColumnID))
                m_highlightedCells.push_back(STableCellRef{point.m_BaseColumnID, point.m_Row});
            if (IsColumnShown(point.m_TraceID)) {
                m_highlightedCells.push_back(STableCellRef{point.m_TraceID, point.m_Row});
                const GColumn* column = ColumnOf(point.m_TraceID);
                const uint32_t used = column != nullptr ? column->GetNumRowsWithoutTrailingBlanks() : 0;
                // The shown trace column with the most used rows decides where to scroll: with 50
                // used rows examined at row 10 and 200 at row 40, row 40 wins. The flag lets a
                // first column with no used rows count, and a tie keeps the earlier one.
                if (!anyLong || used > longest) {
                    longest = used;
                    longestRow = point.m_Row;
                    anyLong = true;
                }
            }
        }
    }
    // Without a shown trace column, the first marked base cell is scrolled to instead.
    if (longestRow >= 0)
        EnsureRowIsVisible(static_cast<uint32_t>(longestRow) + 1);
    else if (!m_highlightedCells.empty() && m_highlightedCells.front().m_row >= 0)
        EnsureRowIsVisible(static_cast<uint32_t>(m_highlightedCells.front().m_row) + 1);
    Redraw();
}

void GUITable::CopyFromMostRecentlyCreated(GUIObject* source) {
    auto* table = dynamic_cast<GUITable*>(source);
    if (!GASSERT(table != nullptr, L"CopyFromMostRecentlyCreated: not a table"))
        return;
    SetSGUITableDlgOptions(table->GetSGUITableDlgOptions());
    const GRect theirs = table->GetXBounds();
    GRect bounds = GetXBounds();
    // Only a greater width is taken over, never the height: a table 3 wide becomes 4.5 wide after
    // one of 4.5, and stays 3 after one of 2.
    if (theirs.GetWidth() > bounds.GetWidth()) {
        bounds.right = bounds.left + theirs.GetWidth();
        SetXBounds(bounds);
    }
}
