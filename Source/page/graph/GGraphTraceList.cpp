// The queries of a 2-D graph's trace list: its columns by axis, by kind and by data set.
#include "page/graph/GGraphTraceList.h"

#include "core/GKRXData.h"
#include "core/GObjectRegistry.h"
#include "core/GObjectTypes.h"
#include "data/GColumn.h"
#include "data/GDataSet.h"
#include "data/GDataWorld.h"

#include <algorithm>

namespace {

bool Contains(const std::vector<uint32_t>& ids, uint32_t id) {
    return std::find(ids.begin(), ids.end(), id) != ids.end();
}

// The linear search keeps first-seen order, so adding 5, 3, 5 leaves 5, 3. The queries built on it
// return IDs in trace-list order, not sorted.
void AddOnce(std::vector<uint32_t>& ids, uint32_t id) {
    if (!Contains(ids, id))
        ids.push_back(id);
}

// Null covers three cases: ID 0, an ID that does not name a GKRXData, and a parent that is not a
// data set. Callers must test the result.
GDataSet* OwnerDataSet(uint32_t id) {
    auto* object = id == 0 ? nullptr : dynamic_cast<GKRXData*>(GetObjectByID(id));
    return object == nullptr ? nullptr : dynamic_cast<GDataSet*>(object->GetParent());
}

} // namespace

// The type code itself serves as the object ID here, so the lookup needs no search by type.
GDataWorld* GetGraphDataWorld() {
    return dynamic_cast<GDataWorld*>(GetObjectByID(kTypeDataWorld));
}

// The cast turns an object of another class into null as well, so one null test covers both a
// missing object and one that is not a column.
GColumn* GetGraphColumn(uint32_t id) {
    return id == 0 ? nullptr : dynamic_cast<GColumn*>(GetObjectByID(id));
}

bool GGraphTraceList::IsColumnPlotted(uint32_t id) const {
    for (const STraceIDPair& pair : mTracePairs)
        if (pair.m_TraceID == id)
            return true;
    return false;
}

// A pair can hold base ID 0, so 0 alone does not prove the column is unplotted; IsColumnPlotted
// tells the two apart.
uint32_t GGraphTraceList::GetXColumnForY(uint32_t traceID) const {
    for (const STraceIDPair& pair : mTracePairs)
        if (pair.m_TraceID == traceID)
            return pair.m_BaseColumnID;
    return 0;
}

// Whole pairs are kept, repeats included, because one column may be plotted against several base
// columns.
std::vector<STraceIDPair> GGraphTraceList::GetPlottedColumns(bool visibleOnly) const {
    std::vector<STraceIDPair> pairs;
    for (const STraceIDPair& pair : mTracePairs) {
        GColumn* column = GetGraphColumn(pair.m_TraceID);
        if (column != nullptr && (!visibleOnly || column->IsVisible()))
            pairs.push_back(pair);
    }
    return pairs;
}

std::vector<uint32_t> GGraphTraceList::GetYDataColumnIDs(bool visibleOnly) const {
    std::vector<uint32_t> ids;
    for (const STraceIDPair& pair : mTracePairs) {
        GStdObject* object = GetObjectByID(pair.m_TraceID);
        // The null test must come first: a pair may name an ID that finds no object, and such a
        // trace is left out even when hidden ones are wanted.
        if (object == nullptr || object->GetType() != kTypeDataColumn)
            continue;
        if (visibleOnly && !object->IsVisible())
            continue;
        AddOnce(ids, pair.m_TraceID);
    }
    return ids;
}

std::vector<uint32_t> GGraphTraceList::GetYFunctionModelIDs() const {
    std::vector<uint32_t> ids;
    for (const STraceIDPair& pair : mTracePairs)
        if (GetObjectTypeFromID(pair.m_TraceID) == kTypeFunctionModel)
            AddOnce(ids, pair.m_TraceID);
    return ids;
}

// IDs that are not columns, or whose parent is no data set, are skipped, so the result can be
// empty for a non-empty input. Two columns of set 7 and one of set 9 give 7, 9.
std::vector<uint32_t> GGraphTraceList::GetDataSetIDsOfColumns(const std::vector<uint32_t>& ids) const {
    std::vector<uint32_t> sets;
    for (uint32_t id : ids)
        if (GetGraphColumn(id) != nullptr)
            if (GDataSet* set = OwnerDataSet(id))
                AddOnce(sets, set->GetID());
    return sets;
}

// With base columns 3, 3, 8 in the list, asking for 3 gives 8 and asking for 8 gives 3.
uint32_t GGraphTraceList::FindOtherXColumn(uint32_t columnID) const {
    for (const STraceIDPair& pair : mTracePairs)
        if (pair.m_BaseColumnID != columnID)
            return pair.m_BaseColumnID;
    return 0;
}

std::vector<uint32_t> GGraphTraceList::GetYColumnIDs(bool visibleOnly) const {
    std::vector<uint32_t> ids;
    for (const STraceIDPair& pair : mTracePairs) {
        // Objects are looked up only for the visibility test. Without it, an ID that finds no
        // object stays in the result, unlike in GetYDataColumnIDs.
        if (visibleOnly) {
            GStdObject* object = GetObjectByID(pair.m_TraceID);
            if (object == nullptr || !object->IsVisible())
                continue;
        }
        AddOnce(ids, pair.m_TraceID);
    }
    return ids;
}

// A base ID of 0 is kept here, whereas GetTraceColumnIDs drops it.
std::vector<uint32_t> GGraphTraceList::GetXColumnIDs() const {
    std::vector<uint32_t> ids;
    for (const STraceIDPair& pair : mTracePairs)
        AddOnce(ids, pair.m_BaseColumnID);
    return ids;
}

bool GGraphTraceList::IsXColumn(uint32_t id) const {
    return Contains(GetXColumnIDs(), id);
}

// Only the right-axis list is consulted, so true does not imply that the column is plotted.
bool GGraphTraceList::IsRightYAxisColumn(uint32_t id) const {
    return Contains(mRightYColumnIDs, id);
}

// Starting from the traces drops right-axis IDs that are not plotted and gives trace order: traces
// 4, 5, 6 with right-axis list 6, 4 yield 4, 6, and the left-axis counterpart yields 5.
std::vector<uint32_t> GGraphTraceList::GetRightYAxisDataColumnIDs(bool visibleOnly) const {
    std::vector<uint32_t> ids;
    for (uint32_t id : GetYDataColumnIDs(visibleOnly))
        if (IsRightYAxisColumn(id))
            ids.push_back(id);
    return ids;
}

std::vector<uint32_t> GGraphTraceList::GetLeftYAxisDataColumnIDs(bool visibleOnly) const {
    std::vector<uint32_t> ids;
    for (uint32_t id : GetYDataColumnIDs(visibleOnly))
        if (!IsRightYAxisColumn(id))
            ids.push_back(id);
    return ids;
}

// Hidden traces and function models count too, since the unfiltered trace IDs are the starting
// point.
std::vector<uint32_t> GGraphTraceList::GetLeftYColumnIDs() const {
    std::vector<uint32_t> ids;
    for (uint32_t id : GetYColumnIDs(false))
        if (!IsRightYAxisColumn(id))
            ids.push_back(id);
    return ids;
}

// This is not the plain opposite of IsRightYAxisColumn: an ID that is not plotted is on neither
// the left axis nor, unless listed, the right.
bool GGraphTraceList::IsLeftYAxisColumn(uint32_t id) const {
    return Contains(GetLeftYColumnIDs(), id);
}

std::vector<STraceIDPair> GGraphTraceList::GetRightYAxisTraces() const {
    std::vector<STraceIDPair> pairs;
    for (const STraceIDPair& pair : mTracePairs)
        if (IsRightYAxisColumn(pair.m_TraceID))
            pairs.push_back(pair);
    return pairs;
}

// Each pair lands either here or in GetRightYAxisTraces, so together they hold the whole list,
// repeats included.
std::vector<STraceIDPair> GGraphTraceList::GetLeftYAxisTraces() const {
    std::vector<STraceIDPair> pairs;
    for (const STraceIDPair& pair : mTracePairs)
        if (!IsRightYAxisColumn(pair.m_TraceID))
            pairs.push_back(pair);
    return pairs;
}

std::vector<uint32_t> GGraphTraceList::GetFunctionModelTraceIDs() const {
    std::vector<uint32_t> ids;
    for (const STraceIDPair& pair : mTracePairs)
        if (GetObjectTypeFromID(pair.m_TraceID) == kTypeFunctionModel)
            ids.push_back(pair.m_TraceID);
    return ids;
}

std::vector<uint32_t> GGraphTraceList::GetTraceColumnIDs() const {
    std::vector<uint32_t> ids;
    // The base column goes in before its trace, and 0 is skipped: pairs (3, 5), (3, 6), (0, 7)
    // give 3, 5, 6, 7.
    for (const STraceIDPair& pair : mTracePairs)
        for (uint32_t id : {pair.m_BaseColumnID, pair.m_TraceID})
            if (id != 0)
                AddOnce(ids, id);
    return ids;
}
