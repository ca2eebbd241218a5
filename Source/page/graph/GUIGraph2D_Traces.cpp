// The 2-D graph's trace list: building it, pairing traces with base columns across runs, the right-axis
// column list, and the queries that need the graph (those of the two lists alone: GGraphTraceList).
#include "page/graph/GUIGraph2D.h"

#include "core/GKRXData.h"
#include "core/GObjectRegistry.h"
#include "core/GObjectTypes.h"
#include "core/GTextUtils.h"
#include "core/GUtils.h"
#include "data/GColumn.h"
#include "data/GDataSet.h"
#include "data/GDataWorld.h"
#include "page/GKDXBrainQueries.h"
#include "page/analysis/GUIHelperData.h"
#include "page/draw/GXMouseEvent.h"
#include "page/text/GUIArrowhead.h"
#include "page/text/GUITextAnnotation.h"

#include <algorithm>

namespace {

// Keeps the list of base-column and trace ID pairs that the graph plots, with a second list of the
// IDs shown on the right axis, and answers questions about both. Additions go through AddYColumn,
// which picks the X partner of a trace and hands a finished list to SetTraces. SetTraces stores
// it, listens to the objects, refreshes the axes and broadcasts the change, while
// ClearAxisColumnLists and ReplaceObjectID alter the stored pairs directly. Notices of changed
// column data pass through NoteColumnChange to the trace cache.
GKRXData* DataObject(uint32_t id) {
    return id == 0 ? nullptr : dynamic_cast<GKRXData*>(GetObjectByID(id));
}

// Gives null when the ID is 0, when the object is not a GKRXData, or when its parent is not a data
// set.
GDataSet* OwnerDataSet(uint32_t id) {
    GKRXData* object = DataObject(id);
    return object == nullptr ? nullptr : dynamic_cast<GDataSet*>(object->GetParent());
}

} // namespace

// ---- The trace list.

void GUIGraph2D::SetTraces(const std::vector<STraceIDPair>& traces, bool registerListener) {
    // An equal list, order included, ends here: no listener is added and nothing is broadcast,
    // even with registerListener true.
    if (traces == mTracePairs)
        return;
    mTracePairs = traces;
    if (registerListener) {
        // An ID read that waits to be remapped names another object now, not the one plotted.
        for (const STraceIDPair& pair : mTracePairs)
            for (uint32_t id : {pair.m_BaseColumnID, pair.m_TraceID})
                if (GStdObject* object = id == 0 || MapRemappedID(id) != id ? nullptr : GetObjectByID(id))
                    object->AddListener(GetID());
        // The axes label what the graph plots now (a column of texts by its texts) and the graph
        // draws and lays out again for it, whether or not an autoscale then moves the limits.
        // Traces read from a document wait for the read's end, which gives the axes their columns.
        UpdateAxisColumnLists();
        Invalidate();
    }
    // Sent last, so that a receiver that queries the graph finds the new pairs and, when listeners
    // were registered, the refreshed axis lists.
    Broadcast(kMsgGraphTracesChanged, this);
}

// Returns true if the trace is plotted on return, and false if there is no data world or no base
// column can be found. A nonzero baseColumnID is paired as given; 0 leaves the choice to the code
// below.
bool GUIGraph2D::AddYColumn(uint32_t traceID, uint32_t baseColumnID) {
    GDataWorld* world = GetGraphDataWorld();
    if (!GASSERT(world != nullptr, L""))
        return false;
    // A trace plotted already keeps its present base column, even if baseColumnID names another
    // one.
    if (IsColumnPlotted(traceID))
        return true;
    STraceIDPair pair{0, traceID};
    GKRXData* trace = DataObject(traceID);
    bool fromSameDataSet = true;
    // An X column already set stays, and a given base then serves this pair alone. With no X
    // column, the given base becomes the graph's X column as well. With neither, the X column is
    // taken from the trace's data set.
    if (GetXColumnID() != 0) {
        if (baseColumnID != 0) {
            pair.m_BaseColumnID = baseColumnID;
            fromSameDataSet = false;
        }
    } else if (baseColumnID != 0) {
        SetXColumn(baseColumnID, true);
        pair.m_BaseColumnID = baseColumnID;
        fromSameDataSet = false;
    } else {
        if (GDataSet* set = OwnerDataSet(traceID))
            SetXColumn(set->GetBaseColumnID(), true);
        // Without a base column in its data set, the trace becomes the X column itself and is
        // plotted against itself. A function model cannot serve as one, so its pair keeps base 0
        // and is refused further down.
        if (GetXColumnID() == 0 && trace != nullptr && trace->GetType() != kTypeFunctionModel)
            SetXColumn(traceID, true);
    }
    if (fromSameDataSet && trace != nullptr) {
        if (trace->GetType() == kTypeDataColumn) {
            GColumn* base = GetGraphColumn(GetXColumnID());
            const std::wstring name = base != nullptr ? base->GetNameWithUnits() : std::wstring();
            // When several runs hold a column of the X column's name, the trace is paired with the
            // one of its own run. If X is Time of run 1 and the trace belongs to run 2, the pair
            // takes run 2's Time, so that rows of different runs are not matched. A run without
            // such a column gives 0, and the trace is refused.
            if (base != nullptr && world->IsNameInMultipleDataSets(name)) {
                GColumn* own = world->GetColumnByNameWithUnits(trace->GetDataSetName(), name);
                // The lookup falls back to other data sets; only the trace's own one counts.
                pair.m_BaseColumnID =
                    own != nullptr && own->GetParent() == trace->GetParent() ? own->GetID() : 0;
            } else {
                pair.m_BaseColumnID = GetXColumnID();
            }
        } else {
            pair.m_BaseColumnID = GetXColumnID();
        }
    }
    if (pair.m_BaseColumnID == 0)
        return false;
    // Worked on as a copy: SetTraces compares its argument with mTracePairs, and a list changed in
    // place would look unchanged and be neither listened to nor broadcast.
    std::vector<STraceIDPair> traces = mTracePairs;
    traces.push_back(pair);
    // Moves the latest run's traces to the end and keeps the order within both groups: with L in
    // the latest run, L1 O1 L2 O2 becomes O1 O2 L1 L2. If no data set has the latest run's name,
    // the new pair just stays last.
    if (GDataSet* latest = world->GetDataSet(GetStringByKey(L"IDSX_LATEST"))) {
        std::vector<STraceIDPair> older;
        std::vector<STraceIDPair> newest;
        for (const STraceIDPair& each : traces)
            (latest->GetGData(each.m_TraceID) != nullptr ? newest : older).push_back(each);
        traces = older;
        traces.insert(traces.end(), newest.begin(), newest.end());
    }
    SetTraces(traces, true);
    return true;
}

// Each accepted column passes through SetTraces on its own, so listeners hear one broadcast per
// column added. A column that AddYColumn refuses is skipped without notice.
void GUIGraph2D::AddYColumns(const std::vector<uint32_t>& ids) {
    for (uint32_t id : ids)
        if (id != 0)
            AddYColumn(id, 0);
}

// Replaces the traces but keeps the X column, against which AddYColumn then pairs the new ones. A
// right axis that is shown is emptied and hidden first.
void GUIGraph2D::SetYColumns(const std::vector<uint32_t>& ids) {
    ClearAxisColumnLists();
    AddYColumns(ids);
}

// An ID that is not plotted leaves an equal list, which SetTraces ignores. The X column stays,
// even when the last trace goes.
void GUIGraph2D::RemoveYColumn(uint32_t traceID) {
    std::vector<STraceIDPair> kept;
    for (const STraceIDPair& pair : mTracePairs)
        if (pair.m_TraceID != traceID)
            kept.push_back(pair);
    SetTraces(kept, true);
}

// Leaves the X column alone, and neither refreshes the axes' own column lists nor asks for a
// redraw; that is up to the caller or to the next SetTraces.
void GUIGraph2D::ClearAxisColumnLists() {
    // A graph left with no trace tells it as SetTraces tells every other change of its list.
    if (!mTracePairs.empty()) {
        mTracePairs.clear();
        Broadcast(kMsgGraphTracesChanged, this);
    }
    if (mShowRightYAxis) {
        mRightYColumnIDs.clear();
        SetRightYAxis(false);
    }
}

void GUIGraph2D::ReplaceObjectID(const ObjectIDPair* pair) {
    // An old ID of 0 is refused because 0 means no column, and replacing it would give a graph
    // without an X column one.
    if (pair == nullptr || pair->first == 0)
        return;
    if (mXColumnID == pair->first)
        mXColumnID = pair->second;
    // Both halves are tested separately, since a column plotted against itself appears in both.
    // The IDs are swapped in place, with no broadcast and no new listeners.
    for (STraceIDPair& trace : mTracePairs) {
        if (trace.m_BaseColumnID == pair->first)
            trace.m_BaseColumnID = pair->second;
        if (trace.m_TraceID == pair->first)
            trace.m_TraceID = pair->second;
    }
}

std::wstring GUIGraph2D::GetBaseColumnName() const {
    GColumn* base = GetGraphColumn(GetXColumnID());
    return base != nullptr ? base->GetNameWithUnits() : std::wstring();
}

// Only a time-of-day column has a start time to report; a missing or ordinary X column gives 0.
int32_t GUIGraph2D::GetXColumnStartTime() const {
    GColumn* base = GetGraphColumn(GetXColumnID());
    return base != nullptr && base->IsTimeOfDay() ? base->m_startCollectTime : 0;
}

void GUIGraph2D::SetShowAllValuesAsMajorTicks(bool show) {
    // The setting is stored as the ID of the present X column, with 0 meaning off, so a graph
    // without an X column gets numeric ticks even when show is true.
    mXAxis.m_AllValuesColumnID = show ? GetXColumnID() : 0;
    mXAxis.ComputeTicks(); // the ticks drawn next are the column's values, or the numeric ones again
}

STraceGraph GUIGraph2D::GetTraceGraph() const {
    STraceGraph graph;
    graph.m_logXAxis = mXAxis.m_IsLog;
    graph.m_logYAxis = mYAxis.m_IsLog;
    graph.m_logRightYAxis = mRightYAxis.m_IsLog;
    graph.m_cartesian = GetType() == kTypePageGraphCartesian;
    graph.m_xColumnStartTime = GetXColumnStartTime();
    graph.m_leftYColumnIDs = GetLeftYColumnIDs();
    // The right-axis IDs are passed on only while that axis is shown; otherwise the list stays
    // empty, whatever mRightYColumnIDs holds.
    if (mShowRightYAxis)
        graph.m_rightYColumnIDs = mRightYColumnIDs;
    return graph;
}

// ---- The right Y axis.

void GUIGraph2D::SetRightYAxis(bool show) {
    // Only the flag changes here. Filling or clearing mRightYColumnIDs is left to the callers.
    mShowRightYAxis = show;
    if (show)
        return;
    for (GUIObject* object : GetSubordinateObjects(kTypePageTextAnnotation)) {
        auto* annotation = dynamic_cast<GUITextAnnotation*>(object);
        if (!GASSERT(annotation != nullptr, L""))
            continue;
        // Arrowheads that point at right-axis values have nothing left to point at.
        for (GUIObject* head : annotation->GetSubordinateObjects(kTypePageArrowHead)) {
            auto* arrowhead = dynamic_cast<GUIArrowhead*>(head);
            if (arrowhead != nullptr && arrowhead->m_RightYAxis)
                annotation->TagSubordinate(arrowhead->GetID());
        }
    }
}

// A right-axis column is also an ordinary trace: it must be in mTracePairs to be plotted, and
// mRightYColumnIDs only says which axis it uses.
void GUIGraph2D::AddRightYAxisColumn(uint32_t id) {
    SetRightYAxis(true);
    if (!IsColumnPlotted(id))
        AddYColumn(id, 0);
    mRightYColumnIDs.push_back(id);
    // Needed even after AddYColumn, whose own refresh ran before the ID was in the right-axis
    // list; for a column plotted already, no refresh has run at all.
    UpdateAxisColumnLists();
    Invalidate();
}

void GUIGraph2D::SetRightYAxisColumns(const std::vector<uint32_t>& ids) {
    // An empty list clears the IDs but does not hide the axis, which is why RemoveRightYAxisColumn
    // hides it separately.
    mRightYColumnIDs.clear();
    for (uint32_t id : ids)
        if (id != 0)
            AddRightYAxisColumn(id);
}

// Takes the column off the right axis only; its pair stays in mTracePairs, so it is still plotted.
void GUIGraph2D::RemoveRightYAxisColumn(uint32_t id) {
    std::vector<uint32_t> kept;
    for (uint32_t each : mRightYColumnIDs)
        if (each != id)
            kept.push_back(each);
    SetRightYAxisColumns(kept);
    if (mRightYColumnIDs.empty())
        SetRightYAxis(false);
    UpdateAxisColumnLists();
    Invalidate();
}

// ---- New data objects and the trace cache.

void GUIGraph2D::AddNewDataObjects(const std::vector<uint32_t>* ids, bool stopAfterFirstColumn) {
    if (ids == nullptr || ids->empty())
        return;
    bool added = false;
    for (uint32_t id : *ids) {
        GStdObject* object = GetObjectByID(id);
        // A data set takes over the whole graph: the old traces go, its first data column becomes
        // X, its other children are added as traces, and the remaining IDs are not looked at.
        if (auto* set = dynamic_cast<GDataSet*>(object)) {
            ClearAxisColumnLists();
            const std::vector<uint32_t> columns = set->GetChildIDsOfType(kTypeDataColumn);
            if (!columns.empty())
                SetXColumn(columns.front(), true);
            for (uint32_t child : set->GetChildIDVector())
                if (child != GetXColumnID())
                    AddYColumn(child, 0);
            break;
        }
        if (dynamic_cast<GColumn*>(object) != nullptr) {
            // The column that becomes X does not count as added. With stopAfterFirstColumn, no X
            // column and the IDs A, B, C, A becomes X, B is plotted and C is left out.
            if (GetXColumnID() != 0) {
                AddYColumn(id, 0);
                added = true;
            } else {
                SetXColumn(id, true);
            }
        }
        if (stopAfterFirstColumn && added)
            break;
    }
    // Scaled once after the loop rather than for each column; this runs even if no ID led to a new
    // trace.
    Autoscale(5, nullptr);
    Invalidate();
}

void GUIGraph2D::ResetTraceCache() {
    NoteColumnChange();
    mTraceCache.DeleteAllCaches();
    Invalidate();
}

// Drops the cached traces of this one column and leaves the redraw to the caller, whereas
// ResetTraceCache drops them all and redraws.
void GUIGraph2D::ColumnDataChanged(uint32_t columnID) {
    NoteColumnChange();
    mTraceCache.InvalidateColumn(columnID);
}

void GUIGraph2D::ColumnRowsChanged(void* change) {
    if (change == nullptr)
        return;
    // The pointer comes untyped from a message, and the cast checks nothing: the sender must pass
    // an SColumnRange.
    const auto* range = static_cast<SColumnRange*>(change);
    NoteColumnChange();
    mTraceCache.ColumnRowsChanged(*range);
    DependentObjectChanged(kMsgGraphColumnNewPoints, GetObjectByID(range->m_columnID));
}

void GUIGraph2D::InvalidateCachedTracesOfColumn(uint32_t columnID) {
    NoteColumnChange();
    mTraceCache.InvalidateColumn(columnID);
}

int32_t GUIGraph2D::FindRangeHandleAt(const GXMouseEvent& event) const {
    std::vector<uint32_t> subordinates;
    GetDeepSubordinateObjectIDs(subordinates);
    const GRealPoint point = PageToLocalPoint(event.point);
    // Walks the subordinates from last to first, so where handles overlap the one listed last
    // wins. The result is an index into mRangeHandles, valid only until that list changes, or -1
    // for no hit.
    for (auto it = subordinates.rbegin(); it != subordinates.rend(); ++it)
        for (size_t k = 0; k < mRangeHandles.size(); ++k)
            if (mRangeHandles[k].m_HelperID == *it && mRangeHandles[k].m_Rect.ContainsPoint(point))
                return static_cast<int32_t>(k);
    return -1;
}

// Marks the helpers whose column is no longer plotted; nothing is removed here.
void GUIGraph2D::TagStaleHelpers() {
    for (GUIObject* object : GetSubordinateObjects()) {
        auto* box = dynamic_cast<GUIHelperData*>(object);
        if (box != nullptr && !IsColumnPlotted(box->GetColumnID()))
            box->SetTagged(true);
    }
}

// ---- Column queries.

bool GUIGraph2D::IsPlotEmpty(bool latestRunOnly, bool includeHidden) const {
    GDataWorld* world = GetGraphDataWorld();
    const std::vector<STraceIDPair> traces = GetPlottedColumns(false);
    if (world == nullptr || traces.empty())
        return true;
    const STraceGraph graph = GetTraceGraph();
    const bool collecting = GetKDXBrainQueries().IsCollecting();
    for (const STraceIDPair& pair : traces) {
        GColumn* base = GetGraphColumn(pair.m_BaseColumnID);
        GColumn* y = GetGraphColumn(pair.m_TraceID);
        // A pair that does not yield two columns is passed over, so a graph with only such pairs
        // counts as empty.
        if (base == nullptr || y == nullptr || (!includeHidden && !y->IsVisible()))
            continue;
        GDataSet* set = OwnerDataSet(pair.m_TraceID);
        if (!GASSERT(set != nullptr, L""))
            continue;
        if (latestRunOnly && !set->m_bLatest)
            continue;
        const size_t points =
            world->GetValidPoints(pair.m_BaseColumnID, pair.m_TraceID, nullptr, &graph).size();
        // While collecting, a calculated column holds points of its own before its inputs reach it.
        size_t extra = 0;
        // A calculated column that needs 5 points gets an allowance of 4, so 4 valid points still
        // count as empty and 5 do not. The max keeps a need of 0 from turning into a huge unsigned
        // number.
        if (collecting && IsFromCalcColumnSource(y))
            extra = static_cast<size_t>(std::max(0, GetNumPointsNeededForColumn(y) - 1));
        if (points > extra)
            return false;
    }
    return true;
}

// Each list is set before its ComputeTicks call, because the ticks can come from the columns' own
// values. The right axis is left as it is while hidden.
void GUIGraph2D::UpdateAxisColumnLists() {
    mXAxis.m_ColumnIDs = {mXColumnID};
    mXAxis.ComputeTicks();
    mYAxis.m_ColumnIDs = GetLeftYAxisDataColumnIDs(false);
    mYAxis.ComputeTicks();
    if (mShowRightYAxis) {
        mRightYAxis.m_ColumnIDs = GetRightYAxisDataColumnIDs(false);
        mRightYAxis.ComputeTicks();
    }
}

void GUIGraph2D::RemoveCurveFitTraces() {
    GDataSet* fits = GetCurveFitDataSet(false);
    if (fits == nullptr)
        return;
    std::vector<uint32_t> kept;
    for (uint32_t id : GetYColumnIDs(false))
        if (fits->GetGData(id) == nullptr)
            kept.push_back(id);
    // The kept columns return through AddYColumn with base 0, so each pair is chosen anew, and a
    // right axis that was shown is hidden.
    SetYColumns(kept);
}
