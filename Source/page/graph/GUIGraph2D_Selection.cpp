// The 2-D graph's selection: the rectangle in data coordinates, the table rows it selects (message
// 123), selections from tables and X-linked graphs, striking rows out and the range analyses use.
#include "page/graph/GUIGraph2D.h"

#include "core/GLongWorkRows.h"
#include "core/GObjectTypes.h"
#include "core/GTextUtils_Resources.h"
#include "core/GUtils.h"
#include "core/GUtils_Numeric.h"
#include "data/GColumn.h"
#include "data/GDataWorld.h"
#include "page/GPage.h"
#include "page/GPageHost.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

void GUIGraph2D::SetSelectionRect(const GRect& rect, bool notify) {
    mSelectionRect = rect;
    mSelectionRect.Normalize();
    mHasSelection = !(rect.left == rect.right);
    if (!notify || GetPage() == nullptr)
        return;
    SendAppMessage(kMsgGraphCopySelection, this);

    std::vector<STraceIDPair> traces = GetPlottedColumns(false);
    for (uint32_t id : GetXLinkIDs())
        if (auto* linked = dynamic_cast<GUIGraph2D*>(GetObjectByID(id))) {
            const std::vector<STraceIDPair> more = linked->GetPlottedColumns(false);
            traces.insert(traces.end(), more.begin(), more.end());
        }
    SSelectedRows selected;
    selected.m_SenderID = GetID();
    GDataWorld* world = GetGraphDataWorld();
    if (mSelectionRect.left != mSelectionRect.right && world != nullptr) {
        const int32_t startTime = GetXColumnStartTime();
        for (const STraceIDPair& pair : traces) {
            GColumn* base = GetGraphColumn(pair.m_BaseColumnID);
            GColumn* y = GetGraphColumn(pair.m_TraceID);
            if (base == nullptr || y == nullptr)
                continue;
            SColumnRowRuns runs;
            world->GetTraceRowRunsInXRange(pair.m_BaseColumnID, pair.m_TraceID, mSelectionRect.left,
                                           mSelectionRect.right, startTime, runs.m_Starts, runs.m_Ends);
            if (!GASSERT(runs.m_Starts.size() == runs.m_Ends.size(), L"") || runs.m_Starts.empty())
                continue;
            selected.m_AnyRows = true;
            for (uint32_t id : {pair.m_BaseColumnID, pair.m_TraceID}) {
                const bool listed =
                    std::any_of(selected.m_Columns.begin(), selected.m_Columns.end(),
                                [id](const SColumnRowRuns& each) { return each.m_ColumnID == id; });
                if (!listed) {
                    runs.m_ColumnID = id;
                    selected.m_Columns.push_back(runs);
                }
            }
        }
    }
    SendAppMessage(kMsgGraphSelectedRows, &selected);
}

void GUIGraph2D::SetSelectionFromTable(const STableSelection* selection) {
    if (!GASSERT(selection != nullptr, L""))
        return;
    // The rows of this graph's own range, or of a graph whose range it follows, tell it nothing: the
    // range stays as dragged, where the rows it holds may be split by blanks, texts or a sort.
    if (selection->m_ColumnID != GetXColumnID() || selection->m_SenderID == GetID())
        return;
    const std::vector<uint32_t> links = GetXLinkIDs();
    if (selection->m_SenderID != 0 &&
        std::find(links.begin(), links.end(), selection->m_SenderID) != links.end())
        return;
    const bool drawn = mHasSelection;
    const GRect before = mSelectionRect;
    SetSelectionRect(GRect(selection->m_First, -1.0, selection->m_Last, -1.0), false);
    // A table selection of one row draws nothing here: moving such a cell (a jump to the last of a
    // million rows) leaves the graph's picture as it was, and redrawing its traces is not needed.
    const bool same = before.left == mSelectionRect.left && before.right == mSelectionRect.right &&
                      before.top == mSelectionRect.top && before.bottom == mSelectionRect.bottom;
    if (drawn != mHasSelection || (drawn && !same))
        Invalidate();
}

void GUIGraph2D::CopySelectionFromLinkedGraph(GUIGraph2D* sender) {
    if (sender == nullptr)
        return;
    const std::vector<uint32_t> links = GetXLinkIDs();
    if (std::find(links.begin(), links.end(), sender->GetID()) == links.end())
        return;
    GRect rect = sender->mSelectionRect;
    rect.top = 0.0;
    rect.bottom = 0.0;
    SetSelectionRect(rect, false);
    Invalidate();
}

void GUIGraph2D::StrikeThroughSelection(bool strike) {
    if (!mHasSelection)
        return;
    // The rows of each plotted pair whose base value lies in the selection are marked on a worker, in
    // copies of the columns' cells, which the columns take in one step once every pair is marked: a
    // cancelled marking leaves every column as it was, and the command without its step.
    struct SColumnCells {
        GColumn* column;
        GCellStore cells;
        bool touched = false;
    };
    struct SPair {
        size_t base;
        size_t y;
        size_t rows;
    };
    std::vector<SColumnCells> columns;
    std::vector<SPair> pairs;
    auto indexOf = [&columns](GColumn* column) {
        for (size_t i = 0; i < columns.size(); ++i)
            if (columns[i].column == column)
                return i;
        columns.push_back({column, GCellStore(), false});
        return columns.size() - 1;
    };
    uint64_t rows = 0;
    for (const STraceIDPair& pair : GetPlottedColumns(false)) {
        GColumn* base = GetGraphColumn(pair.m_BaseColumnID);
        GColumn* y = GetGraphColumn(pair.m_TraceID);
        if (base == nullptr || y == nullptr || base->GetNumRows() == 0 || y->GetNumRows() == 0)
            continue;
        const size_t n = std::min(base->GetNumRows(), y->GetNumRows());
        const size_t b = indexOf(base);
        pairs.push_back({b, indexOf(y), n});
        rows += n;
    }
    const double left = mSelectionRect.left;
    const double right = mSelectionRect.right;
    const int32_t status = strike ? kCellStruckOut : kCellValid;
    const GLongWork::Outcome outcome = GLongWorkRows::Run(
        GetStringByKey(L"IDSX_LONG_WORK_STRIKING"), rows, [&](GLongWork::Progress& progress) {
            progress.SetTotal(rows);
            uint64_t done = 0;
            for (const SPair& pair : pairs) {
                const GColumn* base = columns[pair.base].column;
                for (size_t row = 0; row < pair.rows; ++row, ++done) {
                    if (done % 65536u == 0) {
                        progress.CheckCancelled();
                        progress.SetDone(done);
                    }
                    // A row without a number reads as 0, as the selection has always taken it.
                    double value = 0.0;
                    base->GetValue(static_cast<uint32_t>(row), value, false);
                    if (!IsBetween(left, value, right))
                        continue;
                    for (size_t which : {pair.base, pair.y}) {
                        SColumnCells& each = columns[which];
                        if (!each.touched) {
                            each.cells = each.column->GetCells();
                            each.touched = true;
                        }
                        each.cells.SetStatus(row, status);
                    }
                }
            }
        });
    if (outcome != GLongWork::Outcome::kCompleted) {
        if (GPageHost* host = GetPageHost())
            host->DiscardUndoStepIfUnchanged();
        return;
    }
    for (SColumnCells& each : columns)
        if (each.touched)
            each.column->TakeCells(std::move(each.cells));
    for (SColumnCells& each : columns)
        if (each.touched)
            each.column->Broadcast(kMsgColumnDataChanged, each.column);
}

bool GUIGraph2D::GetTraceEndPoints(uint32_t baseColumnID, uint32_t traceID, GRealPoint* first,
                                   GRealPoint* last) const {
    GDataWorld* world = GetGraphDataWorld();
    if (world == nullptr || first == nullptr || last == nullptr)
        return false;
    const STraceGraph graph = GetTraceGraph();
    const GColumn* trace = GetGraphColumn(traceID);
    const uint32_t rows = trace != nullptr ? static_cast<uint32_t>(trace->GetNumRows()) : 0;
    constexpr uint32_t kPart = 65536;
    bool found = false;
    GRealPoint low;
    GRealPoint high;
    std::vector<GRealPoint> points;
    // Rows in order of rising x (a run in time): the first usable point is the lowest, and the first
    // of the run of equal x that ends the rows the highest. A part at either end answers unless it
    // holds no usable point or the last run reaches past its start.
    GColumn* base = GetGraphColumn(baseColumnID);
    if (rows > 2 * kPart && base != nullptr && !base->IsTimeOfDay() && !base->IsTextColumn() &&
        base->IsSortedAscending()) {
        world->AppendValidPoints(baseColumnID, traceID, 0, points, nullptr, &graph, kPart);
        std::vector<GRealPoint> ends;
        world->AppendValidPoints(baseColumnID, traceID, rows - kPart, ends, nullptr, &graph, rows);
        size_t k = ends.size();
        while (k > 1 && !(ends[k - 2].x < ends.back().x))
            --k;
        if (!points.empty() && k > 1) {
            *first = points.front();
            *last = ends[k - 1];
            return true;
        }
        points.clear();
    }
    // Otherwise the points are read a part at a time, between which the main loop runs when they are
    // many; cancelled, the trace has no ends (and the command that asked takes back what it began).
    try {
        std::optional<GLongWork::Slices> slices;
        if (rows >= GLongWorkRows::kAtOnceRows)
            slices.emplace(GetStringByKey(L"IDSX_LONG_WORK_TRACE_ENDS"), rows);
        for (uint32_t from = 0; from < rows; from += kPart) {
            const uint32_t to = rows - from > kPart ? from + kPart : rows;
            points.clear();
            world->AppendValidPoints(baseColumnID, traceID, from, points, nullptr, &graph, to);
            for (const GRealPoint& p : points) {
                if (!found) {
                    low = high = p;
                    found = true;
                }
                if (p.x < low.x)
                    low = p;
                if (p.x > high.x)
                    high = p;
            }
            if (slices)
                slices->Step(to);
        }
    } catch (const GLongWork::Cancelled&) {
        // The slices' Step (or the run around this work) recorded the stop.
        return false;
    }
    if (!found)
        return false;
    *first = low;
    *last = high;
    return true;
}

std::pair<double, double> GUIGraph2D::GetAnalysisRange(uint32_t columnID) {
    if (mHasSelection)
        return {std::min(mSelectionRect.left, mSelectionRect.right),
                std::max(mSelectionRect.left, mSelectionRect.right)};
    const double lo = std::min(mXAxis.m_Min, mXAxis.m_Max);
    const double hi = std::max(mXAxis.m_Min, mXAxis.m_Max);
    GRealPoint first;
    GRealPoint last;
    if (GetTraceEndPoints(GetXColumnForY(columnID), columnID, &first, &last))
        return {std::max(lo, first.x), std::min(hi, last.x)};
    return {lo, hi};
}

std::wstring GUIGraph2D::GetSelectedTabText() {
    // The rows a graph selects are those its page's first data table shows selected.
    GPage* page = mHasSelection ? GetPage() : nullptr;
    if (page == nullptr)
        return std::wstring();
    for (GUIObject* object : page->GetUIObjectList())
        if (object->GetType() == kTypePageTable)
            return object->GetSelectedTabText();
    return std::wstring();
}
