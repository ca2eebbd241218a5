// The 2-D graph's mouse and keys: the press (axis drags, range handles, predictions, selections), the
// drag and release, the range handles of analysis boxes, the in-place editing of axis limits, the
// columns dropped on its drop targets, its cursors and tool tips, and the double-click on a marker.
#include "page/graph/GUIGraph2D.h"

#include "core/GObjectTypes.h"
#include "core/GTextUtils.h"
#include "core/GTextUtils_Convert.h"
#include "core/GTextUtils_Resources.h"
#include "core/GUtils.h"
#include "data/GColumn.h"
#include "data/GDataSource.h"
#include "data/GDataWorld.h"
#include "page/GKDXBrainQueries.h"
#include "page/GPage.h"
#include "page/GPageHost.h"
#include "page/analysis/GUIHelperData.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>

namespace {

// Handles are twice this tall, centred on the range end's point, and kHandleWidth wide.
constexpr double kHandleHalfHeight = 0.1;
constexpr double kHandleWidth = 0.05;

// XMouseDown and XDragPerformDropInArea compare with the same names written out as literals, so
// renaming an area here means changing them there too.
const wchar_t* const kDataArea = L"GXE_Graph2DDataArea";
const wchar_t* const kLeftTarget = L"GXE_Graph2DYAxisDropTarget";
const wchar_t* const kRightTarget = L"GXE_Graph2DRightYAxisDropTarget";
const wchar_t* const kXTarget = L"GXE_Graph2DXAxisDropTarget";

// Drop operations of the areas: a drag from elsewhere, and a column dragged from the graph itself.
constexpr int32_t kDropFromElsewhere = 1;
// The Y targets accept kDropFromElsewhere alone, so this value keeps a graph's own column from
// being dropped on them again; the X target does not look at it.
constexpr int32_t kDropFromSelf = 5;

// Cursors over the plot area.
constexpr int32_t kCursorPlot = 18;
constexpr int32_t kCursorPredict = 46;
constexpr int32_t kCursorRangeStart = 34;
constexpr int32_t kCursorRangeEnd = 35;

} // namespace

// Modes 1 to 3 name an axis; 4 (selection), 5 (range handle) and 6 (prediction stroke) give null.
// The mode outlives the mouse release, which is how the limit editing started there, and the keys
// after it, still find their axis.
GAxis* GUIGraph2D::GetEditedAxis() {
    switch (mDragMode) {
    case 1:
        return &mXAxis;
    case 2:
        return &mYAxis;
    case 3:
        return &mRightYAxis;
    default:
        return nullptr;
    }
}

// The press picks mDragMode, and that alone decides what the following moves and the release do. A
// double-click that nothing handles goes on as an ordinary press.
void GUIGraph2D::XMouseDown(const GXMouseEvent& event) {
    if (event.clickCount > 1 && HandleDoubleClick(event))
        return;
    // Left over from the last gesture, these would make a press that hits nothing go on with the
    // old drag.
    mDragMode = 0;
    mDragHandleIndex = -1;
    mPredictionColumn = 0;
    const GRealPoint local = PageToLocalPoint(event.point);
    mMouseDownPoint = PagePointToDataPoint(local, false);
    for (GAxis* axis : {&mXAxis, &mYAxis, &mRightYAxis})
        axis->m_MouseMode = GAxis::kModeNone;

    if (event.areaName == L"GXE_Graph2DDataArea") {
        // Handles are tried before the prediction stroke and the plain selection, so a range end
        // can be grabbed even in predict mode.
        const int32_t handle = FindRangeHandleAt(event);
        GPage* page = GetHostCurrentPage();
        if (handle >= 0) {
            mDragMode = 5;
            mDragHandleIndex = handle;
            mHasSelection = true;
            // A copy, because UpdateRangeHandles clears the list and a reference into it would
            // then dangle.
            const SHelperRangeHandle pressed = mRangeHandles[static_cast<size_t>(handle)];
            auto* box = dynamic_cast<GUIHelperData*>(GetObjectByID(pressed.m_HelperID));
            if (!GASSERT(box != nullptr, L""))
                return;
            GRealPoint start;
            GRealPoint end;
            GetInterpolatedPoint(box->GetColumnID(), box->GetRangeFrom(), &start);
            GetInterpolatedPoint(box->GetColumnID(), box->GetRangeTo(), &end);
            // The interpolated points are wanted for their y; x is set back to the box's own range
            // ends so that the selection matches them exactly.
            start.x = box->GetRangeFrom();
            end.x = box->GetRangeTo();
            // The drag is anchored at the end opposite the pressed handle: for a range of 2 to 8,
            // pressing the start handle puts the anchor at x = 8, and the moves then stretch the
            // selection from there.
            const GRect range(start.x, start.y, end.x, end.y);
            mMouseDownPoint =
                pressed.m_IsStart ? GRealPoint(range.right, range.bottom) : GRealPoint(range.left, range.top);
            SetSelectionRect(range, true);
            if (page != nullptr) {
                page->DeselectAllButOneObject(box->GetID());
                page->Message(kMsgPageLayerFirst, nullptr);
            }
            box->SetSelected(true);
            if (GPageHost* host = GetPageHost())
                host->SetDocumentModified();
            return;
        }
        if (page != nullptr && page->GetPredictMode() && CanSketchPrediction()) {
            mDragMode = 6;
            // The step is recorded before the axes are held for the stroke: its undo gives them back
            // as they scaled.
            if (GPageHost* host = GetPageHost())
                host->RecordUndoStep(L"IDSX_DRAWPREDICTION", true);
            // Both modes are kept for XMouseUp to give back. Held in mode 2, the axes stay put
            // while points are added under the pen.
            mSavedXAutoscaleForDrag = mXAutoscaleMode;
            SetAutoscaleMode(2);
            mSavedYAutoscaleForDrag = mYAutoscaleMode;
            mYAutoscaleMode = 2;
            mPredictionColumn = AddNewPredictionColumn();
            // The stroke starts where the pen went down, even when the first moves reach the graph
            // late (the page view holds a press back to tell a double click).
            AppendPredictionPoint(mMouseDownPoint);
            return;
        }
        mDragMode = 4;
        mHasSelection = false;
        // The selection starts as a rect of no size at the press point; XMouseMoveWhileDown
        // stretches it from there.
        SetSelectionRect(GRect(mMouseDownPoint.x, mMouseDownPoint.y, mMouseDownPoint.x, mMouseDownPoint.y),
                         true);
        Invalidate();
        return;
    }
    // Outside the plot area the first axis to take the press wins, the right one being asked only
    // while shown. A press on a title leaves mDragMode at 0, so no drag follows.
    if (mXAxis.XMouseDown(local))
        mDragMode = 1;
    else if (mYAxis.XMouseDown(local))
        mDragMode = 2;
    else if (mShowRightYAxis && mRightYAxis.XMouseDown(local))
        mDragMode = 3;
    else if (const int32_t axis = AxisTitleAtPoint(local); axis >= 0)
        HandleAxisTitleClick(event, axis);
}

int32_t GUIGraph2D::XMouseMoveWhileDown(const GXMouseEvent& event, const GRealPoint& point,
                                        const GRealPoint& start, bool firstMove) {
    // The undo step is recorded at the first move, before any limit changes. XMouseUp passes false
    // for firstMove, so a click on an axis that merely opens its edit records none here.
    if (firstMove && mDragMode >= 1 && mDragMode <= 3 && !IsPreviewGraph())
        if (GPageHost* host = GetPageHost())
            host->RecordUndoStep(L"IDSX_GRAPHCHANGE", false);
    const GRealPoint local = PageToLocalPoint(point);
    const GRealPoint here = PagePointToDataPoint(local, false);
    const GRect area = GetDataAreaRect();
    if (GAxis* axis = GetEditedAxis()) {
        // NaN marks a limit the axis did not move; the finite tests below then leave that limit
        // alone. A drag does not touch the defaults, unlike a typed limit.
        double lower = std::numeric_limits<double>::quiet_NaN();
        double upper = lower;
        if (!axis->XMouseMoveWhileDown(local, &lower, &upper))
            return 9;
        if (mDragMode == 1) {
            if (std::isfinite(lower))
                SetXAxisMin(lower, false);
            if (std::isfinite(upper))
                SetXAxisMax(upper, false);
        } else if (mDragMode == 2) {
            if (std::isfinite(lower))
                SetYAxisMin(lower, true, false);
            if (std::isfinite(upper))
                SetYAxisMax(upper, true, false);
        } else {
            if (std::isfinite(lower))
                SetRightYAxisMin(lower, true);
            if (std::isfinite(upper))
                SetRightYAxisMax(upper, true);
        }
        // The saved zoom steps belong to the limits before the drag. With the stack empty, ZoomOut
        // widens the range now shown instead of jumping back past the drag.
        mZoomStack.clear();
        if (mDragMode == 1)
            MoveExamineTo(here);
        return 9;
    }
    if (mDragMode == 4 || mDragMode == 5) {
        mHasSelection = true;
        // The rect may come out with its sides swapped when dragged left or up; ZoomIn sorts them
        // through Ordered.
        SetSelectionRect(GRect(mMouseDownPoint.x, mMouseDownPoint.y, here.x, here.y), true);
        // A plain selection has index -1 and skips this. The size is checked as well, since the
        // handle list can be rebuilt shorter during a drag.
        if (mDragHandleIndex >= 0 && static_cast<size_t>(mDragHandleIndex) < mRangeHandles.size()) {
            const SHelperRangeHandle& handle = mRangeHandles[static_cast<size_t>(mDragHandleIndex)];
            auto* box = dynamic_cast<GUIHelperData*>(GetObjectByID(handle.m_HelperID));
            if (Assert(box != nullptr, "GUIGraph2D", "XMouseMoveWhileDown", __LINE__) && box != nullptr) {
                // std::clamp needs its bounds in order, and a reversed axis has min above max: on
                // an axis from 10 to 0 the bounds are 0 and 10, and a pointer at 12 gives 10.
                const double lo = std::min(mXAxis.m_Min, mXAxis.m_Max);
                const double hi = std::max(mXAxis.m_Min, mXAxis.m_Max);
                const double x = std::clamp(here.x, lo, hi);
                if (handle.m_IsStart)
                    box->SetRangeAndTrace(x, box->GetRangeTo(), box->GetColumnID());
                else
                    box->SetRangeAndTrace(box->GetRangeFrom(), x, box->GetColumnID());
                box->Invalidate();
            }
        }
        Invalidate();
        return 9;
    }
    // XMouseDown has already added the point at the press, so nothing is added until the pointer
    // has left it.
    if (mDragMode == 6 && (point.x != start.x || point.y != start.y)) {
        const bool columns = GetGraphColumn(mPredictionColumn) != nullptr &&
                             GetGraphColumn(GetXColumnForY(mPredictionColumn)) != nullptr;
        if (!Assert(columns, "GUIGraph2D", "XMouseMoveWhileDown", __LINE__) || !columns)
            return 9;
        // Moves outside the plot area add no point; the stroke goes on when the pointer comes
        // back.
        if (area.ContainsPoint(PageToLocalPoint(event.point)))
            AppendPredictionPoint(here);
    }
    return 9;
}

// Adds one row to the prediction and its X column. Both are looked up before either is changed, so
// a missing one cannot leave the two with different row counts.
bool GUIGraph2D::AppendPredictionPoint(const GRealPoint& point) {
    GColumn* prediction = GetGraphColumn(mPredictionColumn);
    GColumn* x = GetGraphColumn(GetXColumnForY(mPredictionColumn));
    if (prediction == nullptr || x == nullptr)
        return false;
    x->AppendValue(point.x);
    prediction->AppendValue(point.y);
    // The messages go out after both values are in, so a listener that reads the pair finds the
    // new row complete.
    x->Broadcast(kMsgColumnDataChanged, x);
    prediction->Broadcast(kMsgColumnDataChanged, prediction);
    Invalidate();
    return true;
}

void GUIGraph2D::XMouseMoved(const GRealPoint& pagePoint) {
    if (pagePoint.x == mLastMousePoint.x && pagePoint.y == mLastMousePoint.y)
        return;
    // While any object on the page has a local edit open, moves are ignored. The last point is not
    // updated then, so the same position still counts as a move once the edit is over.
    if (GPage* page = GetHostCurrentPage())
        for (GUIObject* object : page->GetUIObjectList())
            if (object->IsLocalEditActive())
                return;
    mLastMousePoint = pagePoint;
    const GRealPoint local = PageToLocalPoint(pagePoint);
    // Outside the plot area the examine position stays where it was.
    if (GetDataAreaRect().ContainsPoint(local))
        MoveExamineTo(PagePointToDataPoint(local, false));
    OSInvalidate();
}

void GUIGraph2D::XMouseUp(const GXMouseEvent& event, const GRealPoint& point, const GRealPoint& start) {
    // The release point is handled as one last move, so the drag ends exactly where the button
    // came up.
    XMouseMoveWhileDown(event, point, start, false);
    const GRealPoint local = PageToLocalPoint(point);
    if (GAxis* axis = GetEditedAxis()) {
        // Releasing in an axis' edit area opens the typing of that limit; mDragMode stays on the
        // axis, for DeactivateLocalEdit to know where the value goes.
        if (axis->IsPointInEditArea(local))
            BeginLocalEdit(std::wstring());
        return;
    }
    if (mDragMode == 6) {
        // One stroke ends predict mode. The scaling modes saved at the press come back, X through
        // its setter, which tells the linked objects, and Y directly.
        if (GPage* page = GetHostCurrentPage())
            page->Message(kMsgPagePredictOff, nullptr);
        SetAutoscaleMode(mSavedXAutoscaleForDrag);
        mYAutoscaleMode = mSavedYAutoscaleForDrag;
    }
}

int32_t GUIGraph2D::XGetCursorType(const GXMouseEvent& event) {
    const GRealPoint point = PageToLocalPoint(event.point);
    if (!GetDataAreaRect().ContainsPoint(point))
        return 0;
    GPage* page = GetHostCurrentPage();
    const int32_t cursor =
        page != nullptr && page->GetPredictMode() && CanSketchPrediction() ? kCursorPredict : kCursorPlot;
    // A handle's cursor wins over the predict and plot ones, in line with XMouseDown, where the
    // handle also takes the press first.
    for (const SHelperRangeHandle& handle : mRangeHandles)
        if (handle.m_Rect.ContainsPoint(point))
            return handle.m_IsStart ? kCursorRangeStart : kCursorRangeEnd;
    return cursor;
}

std::wstring GUIGraph2D::GetToolTipForArea(const GXMouseEvent& event) {
    const std::wstring tip = GUIGraph::GetToolTipForArea(event);
    if (event.areaName != kDataArea)
        return tip;
    const int32_t index = FindRangeHandleAt(event);
    if (index < 0)
        return tip;
    const SHelperRangeHandle& handle = mRangeHandles[static_cast<size_t>(index)];
    if (auto* box = dynamic_cast<GUIHelperData*>(GetObjectByID(handle.m_HelperID))) {
        const std::vector<std::wstring> lines = box->GetContentLines();
        // A box without content lines keeps the base class' tip. Otherwise its first line is put
        // in place of the marker text, so the tip names the box the bracket belongs to.
        if (lines.empty())
            return tip;
        return ReplaceAllInString(
            GetStringByKey(handle.m_IsStart ? L"IDSX_GRAPH_TOOLTIP_MINBRACKET_WITH_HELPER"
                                            : L"IDSX_GRAPH_TOOLTIP_MAXBRACKET_WITH_HELPER"),
            GetStringByKey(L"IDSX_GRAPH_TOOLTIP_BRACKET_WITH_HELPER_SUB"), lines.front());
    }
    // Reached when the handle's box can no longer be found: the tip then does without its text.
    return GetStringByKey(handle.m_IsStart ? L"IDSX_GRAPH_TOOLTIP_MINBRACKET"
                                           : L"IDSX_GRAPH_TOOLTIP_MAXBRACKET");
}

// A true result ends the press in XMouseDown. Within the plot area a marker hit opens its column
// for editing; whatever hits none goes to the base class.
bool GUIGraph2D::HandleDoubleClick(const GXMouseEvent& event) {
    if (IsPreviewGraph())
        return false;
    const GRealPoint point = PageToLocalPoint(event.point);
    if (!GetDataAreaRect().ContainsPoint(point))
        return GUIObject::HandleDoubleClick(event);
    const std::vector<uint32_t> ids = GetYColumnIDs(false);
    // Searched from the last column to the first, so where markers overlap the later column is the
    // one opened.
    for (auto it = ids.rbegin(); it != ids.rend(); ++it) {
        uint32_t id = *it;
        GColumn* column = GetGraphColumn(id);
        if (column == nullptr || !column->IsVisible())
            continue;
        // A column not drawn yet has no markers to hit: the search ends there.
        const GXTraceCache* cache = mTraceCache.FindCache(STraceIDPair{GetXColumnForY(id), id});
        if (cache == nullptr)
            break;
        // The hit area is a square of the symbol's size around the point: a size of 0.1 accepts
        // less than 0.05 each way.
        const double half = GetPointSymbolSize(column->m_pointSize) / 2;
        bool hit =
            cache->IsThinned() && HitsThinnedTrace(*cache, STraceIDPair{GetXColumnForY(id), id}, point, half);
        // The cached points are tried too when the thinned trace gave no hit; the loop stops at
        // the first one.
        for (size_t k = 0; k < cache->GetPagePoints().size() && !hit; ++k)
            hit = std::fabs(cache->GetPagePoints()[k].x - point.x) < half &&
                  std::fabs(cache->GetPagePoints()[k].y - point.y) < half;
        if (hit) {
            // The address of the loop's own copy of the ID is passed, as the list itself is const.
            if (GDataWorld* world = GetGraphDataWorld())
                world->EditColumn(&id);
            return true;
        }
    }
    // No marker was hit: the graph's own options.
    return GUIObject::HandleDoubleClick(event);
}

// Rebuilds the handle list that the press, the cursor and the tool tip search. Hidden boxes, boxes
// over the entire range and boxes on a column being collected get no handles.
void GUIGraph2D::UpdateRangeHandles() {
    mRangeHandles.clear();
    for (uint32_t id : GetListenerIDs()) {
        auto* box = dynamic_cast<GUIHelperData*>(GetObjectByID(id));
        if (box == nullptr || !box->IsVisible() || box->UsesEntireRange() ||
            GetKDXBrainQueries().IsColumnBeingCollected(box->GetColumnID()))
            continue;
        GRealPoint start;
        GRealPoint end;
        GetInterpolatedPoint(box->GetColumnID(), box->GetRangeFrom(), &start);
        GetInterpolatedPoint(box->GetColumnID(), box->GetRangeTo(), &end);
        start.x = box->GetRangeFrom();
        end.x = box->GetRangeTo();
        // Visibility and position both have to use the scale of the axis the column is plotted on,
        // or the handle would stand off its trace.
        const bool right = mShowRightYAxis && IsRightYAxisColumn(box->GetColumnID());
        const GRect data = right ? GetRightDataLimits() : GetDataLimits();
        // Each end is tested by itself, so a box whose range is partly scrolled out of view shows
        // one handle, or none.
        if (data.ContainsPoint(start)) {
            // The start handle extends right from its point and the end handle left, so both lie
            // inside the range: ends at 2 and 5 give 2 to 2.05 and 4.95 to 5.
            const GRealPoint p = DataPointToPagePoint(start, right);
            mRangeHandles.push_back(
                {true, GRect(p.x, p.y - kHandleHalfHeight, p.x + kHandleWidth, p.y + kHandleHalfHeight), id});
        }
        if (data.ContainsPoint(end)) {
            const GRealPoint p = DataPointToPagePoint(end, right);
            mRangeHandles.push_back(
                {false, GRect(p.x - kHandleWidth, p.y - kHandleHalfHeight, p.x, p.y + kHandleHalfHeight),
                 id});
        }
    }
}

// ---- Keys and typed limits.

void GUIGraph2D::XHandleKeyCommand(int32_t command) {
    // Both commands close the edit, and 7 keeps the typed text. Of the others, 8 goes on to the
    // next limit and 14 back to the one before.
    if (command == 6 || command == 7) {
        EndLocalEdit(command == 7);
        return;
    }
    if (command != 8 && command != 14)
        return;
    // The cycle of limits: (drag mode, edit mode).
    std::vector<std::pair<int32_t, int32_t>> cycle = {{2, GAxis::kModeEditMax},
                                                      {2, GAxis::kModeEditMin},
                                                      {1, GAxis::kModeEditMin},
                                                      {1, GAxis::kModeEditMax}};
    if (mShowRightYAxis) {
        cycle.push_back({3, GAxis::kModeEditMin});
        cycle.push_back({3, GAxis::kModeEditMax});
    }
    GAxis* axis = GetEditedAxis();
    if (axis == nullptr)
        return;
    // The place in the cycle is looked up before EndLocalEdit, while the edit mode still tells
    // which limit is open; without a match it counts as the first.
    size_t here = 0;
    for (size_t k = 0; k < cycle.size(); ++k)
        if (cycle[k].first == mDragMode && cycle[k].second == axis->m_EditMode)
            here = k;
    // The edit must end before mDragMode moves on, because the typed value is given to the axis
    // that mode names.
    EndLocalEdit(true);
    // Adding the size before subtracting 1 keeps the unsigned index from wrapping: from 0 in a
    // cycle of 4, going back gives 3 % 4 = 3.
    const size_t next = command == 8 ? (here + 1) % cycle.size() : (here + cycle.size() - 1) % cycle.size();
    // Cleared before the next mode is set, since both can be on the same axis, as from Y max to Y
    // min.
    axis->m_EditMode = GAxis::kModeNone;
    mDragMode = cycle[next].first;
    GAxis* nextAxis = GetEditedAxis();
    // Never null here: the cycle holds drag modes 1 to 3, and each has an axis.
    nextAxis->m_EditMode = cycle[next].second;
    nextAxis->m_MouseMode = cycle[next].second;
    BeginLocalEdit(std::wstring());
    Invalidate();
}

bool GUIGraph2D::ActivateLocalEdit(const std::wstring& text) {
    GAxis* axis = GetEditedAxis();
    return axis != nullptr && axis->ActivateLocalEdit(text);
}

void GUIGraph2D::DeactivateLocalEdit(bool accept) {
    GAxis* axis = GetEditedAxis();
    if (axis == nullptr)
        return;
    // As in a drag, NaN stands for a limit that was not typed.
    double lower = std::nan("");
    double upper = std::nan("");
    if (!axis->DeactivateLocalEdit(accept, &lower, &upper))
        return;
    // Recorded once the axis reports a change and before the setters run, so an edit that yields
    // nothing adds no undo step.
    if (GPageHost* host = GetPageHost())
        host->RecordUndoStep(L"IDSX_GRAPHCHANGE", false);
    const bool newMin = std::isfinite(lower);
    const bool newMax = std::isfinite(upper);
    switch (mDragMode) {
    case 1:
        // A typed limit also becomes the default, and the axis goes to mode 2. Mode 4 on X is left
        // standing.
        if (newMin)
            SetXAxisMin(lower, true);
        if (newMax)
            SetXAxisMax(upper, true);
        if (mXAutoscaleMode != 4)
            SetAutoscaleMode(2);
        break;
    case 2:
        if (newMin)
            SetYAxisMin(lower, true, true);
        if (newMax)
            SetYAxisMax(upper, true, true);
        mYAutoscaleMode = 2;
        break;
    // Only mode 3 gets here, as GetEditedAxis has returned null for anything but 1 to 3.
    default:
        if (newMin)
            SetRightYAxisMin(lower, true);
        if (newMax)
            SetRightYAxisMax(upper, true);
        mRightYAutoscaleMode = 2;
        break;
    }
    // Earlier zoom steps would bring back limits older than the typed ones.
    mZoomStack.clear();
}

// ---- Drops.

void GUIGraph2D::XDragEnter(const SGraphDragInfo& drag) {
    if (drag.m_ObjectIDs.empty())
        return;
    // The first object decides for the whole drag. A source ID of 0 is not taken for this graph.
    const int32_t type = GetObjectTypeFromID(drag.m_ObjectIDs.front());
    const bool fromHere = drag.m_SourceID != 0 && drag.m_SourceID == GetID();
    if (type == kTypeDataColumn) {
        const int32_t operation = fromHere ? kDropFromSelf : kDropFromElsewhere;
        for (const wchar_t* target : {kLeftTarget, kRightTarget, kXTarget})
            GetArea(target).dropKind = operation;
        if (!fromHere)
            GetArea(kDataArea).dropKind = kDropFromElsewhere;
    } else if (type == kTypeDataSet && !fromHere) {
        // A data set is offered the plot area alone; the axis targets are set up for columns.
        GetArea(kDataArea).dropKind = kDropFromElsewhere;
    }
}

bool GUIGraph2D::XDragOperationAllowedInArea(const SGraphDragInfo& drag, const std::wstring& areaName) {
    // Only an area that passed the checks below becomes the current one, so repeated calls over it
    // can skip them.
    if (!areaName.empty() && areaName == GetCurrentArea())
        return true;
    const std::vector<uint32_t>& ids = drag.m_ObjectIDs;
    // An area that does not exist gives 0, which matches neither drop operation.
    const int32_t operation = HasArea(areaName) ? GetArea(areaName).dropKind : 0;
    // One column that is new to the axis is enough: dragging A and B with A already there is
    // allowed, and the drop skips A. An empty list gives false.
    const auto anyNot = [&ids](const std::function<bool(uint32_t)>& on) {
        return std::any_of(ids.begin(), ids.end(), [&on](uint32_t id) { return !on(id); });
    };
    const auto notLeft = [&] { return anyNot([this](uint32_t id) { return IsLeftYAxisColumn(id); }); };
    bool allowed = false;
    // An empty drag is refused everywhere.
    if (ids.empty())
        allowed = false;
    else if (areaName == kXTarget)
        allowed = ids.size() == 1 && GetObjectTypeFromID(ids.front()) == kTypeDataColumn &&
                  ids.front() != GetXColumnID();
    else if (areaName == kDataArea)
        allowed = GetXColumnID() == 0 || (operation == kDropFromElsewhere && notLeft());
    else if (areaName == kLeftTarget)
        allowed = operation == kDropFromElsewhere && notLeft();
    else if (areaName == kRightTarget)
        allowed =
            operation == kDropFromElsewhere && anyNot([this](uint32_t id) { return IsRightYAxisColumn(id); });
    if (allowed)
        SetCurrentArea(areaName);
    else
        ClearCurrentArea();
    OSInvalidate();
    return allowed;
}

bool GUIGraph2D::XDragPerformDropInArea(const SGraphDragInfo& drag, const std::wstring& areaName) {
    if (GPageHost* host = GetPageHost())
        host->RecordUndoStep(L"IDSX_DRAGANDDROP", false);
    if (!GASSERT(!drag.m_ObjectIDs.empty(), L""))
        return false;
    // Taken from the list as dragged, because after ExpandDataSetIDs a data set can no longer be
    // told from loose columns.
    const bool oneDataSet =
        drag.m_ObjectIDs.size() == 1 && GetObjectTypeFromID(drag.m_ObjectIDs[0]) == kTypeDataSet;
    std::vector<uint32_t> ids = ExpandDataSetIDs(&drag.m_ObjectIDs);
    if (areaName == L"GXE_Graph2DXAxisDropTarget") {
        Trace(L"Drop on Base");
        // The X axis takes one column, the first.
        if (!ids.empty())
            SetXColumn(ids.front(), true);
        return true;
    }
    if (areaName == L"GXE_Graph2DYAxisDropTarget" || areaName == L"GXE_Graph2DDataArea") {
        // A single data set dropped on the plot area replaces the plot: of columns 1, 2 and 3, the
        // first becomes X, and 2 and 3 are added as Y. Dropped on the left axis target, it adds
        // all its columns to the present ones.
        if (oneDataSet && areaName == L"GXE_Graph2DDataArea" && !ids.empty()) {
            ClearAxisColumnLists();
            SetXColumn(ids.front(), true);
            ids.erase(ids.begin());
        }
        bool added = false;
        for (uint32_t id : ids) {
            // Taking the column off the right axis comes first, so that one still plotted
            // afterwards shows on the left and needs no adding.
            if (IsRightYAxisColumn(id)) {
                Trace(L"Drop on Y Axis - Removing from right before adding to left");
                RemoveRightYAxisColumn(id);
            }
            if (IsColumnPlotted(id))
                continue;
            Trace(L"Adding column id: " + std::to_wstring(id) + L"To Left Y Axis\n");
            // The result counts only when the column then really is plotted; added becomes true
            // for at least one such column.
            if (AddYColumn(id, 0) && IsColumnPlotted(id)) {
                Autoscale(5, nullptr);
                added = true;
            } else if (IsTraceStreamOpen()) {
                GLOG(L"Couldn't add column to left Y axis");
            }
        }
        return added;
    }
    if (areaName == L"GXE_Graph2DRightYAxisDropTarget") {
        for (uint32_t id : ids)
            AddRightYAxisColumn(id);
        // The right axis is rescaled by its own mode, not by the fixed 5 of a left-axis drop.
        Autoscale(mRightYAutoscaleMode, nullptr);
        return false;
    }
    return false;
}
