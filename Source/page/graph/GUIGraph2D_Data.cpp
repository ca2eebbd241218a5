// The 2-D graph's reactions to the data world: a new base column, deleted objects, new data objects,
// links checked after an undo or a read, and the data objects the graph depends on.
#include "page/graph/GUIGraph2D.h"

#include "core/GMessenger.h"
#include "core/GObjectTypes.h"
#include "core/GUtils.h"
#include "data/GColumn.h"
#include "data/GDataSet.h"
#include "data/GDataWorld.h"
#include "page/GPage.h"

#include <algorithm>

void GUIGraph2D::SetXColumn(uint32_t columnID, bool registerListener) {
    if (registerListener)
        ListenToColumn(columnID, true);
    mXColumnID = columnID;
    const std::vector<uint32_t> traces = GetYColumnIDs(false);
    const std::vector<uint32_t> right = mShowRightYAxis ? mRightYColumnIDs : std::vector<uint32_t>();
    ClearAxisColumnLists();
    mRightYColumnIDs.clear();
    if (GetGraphDataWorld() != nullptr)
        for (uint32_t id : traces)
            AddYColumn(id, 0);
    if (!right.empty()) {
        SetRightYAxisColumns(right);
        SetRightYAxis(true);
    }
    // As for the traces: a base column read from a document waits for the read's end.
    if (registerListener) {
        UpdateAxisColumnLists();
        Invalidate();
    }
    // While a document is read (broadcasts held back) the links may still name objects to come; they
    // are checked once the document is read.
    if (GetBroadcastLevel() != 1)
        return;
    const std::wstring name = GetXColumnName();
    for (uint32_t id : GetXLinkIDs()) {
        auto* linked = dynamic_cast<GUIGraph2D*>(GetObjectByID(id));
        if (linked != nullptr && linked->GetXColumnName() != name) {
            UnlinkX();
            break;
        }
    }
}

void GUIGraph2D::DependentObjectDeleted(uint32_t id) {
    if (mXAxis.m_AllValuesColumnID == id)
        mXAxis.m_AllValuesColumnID = 0;
    if (id == mXColumnID) {
        const uint32_t next = FindOtherXColumn(id);
        if (next == 0)
            ClearAxisColumnLists();
        SetXColumn(next, true);
    }
    std::vector<STraceIDPair> kept;
    for (const STraceIDPair& pair : mTracePairs) {
        if (pair.m_BaseColumnID != id && pair.m_TraceID != id) {
            kept.push_back(pair);
            continue;
        }
        if (mShowRightYAxis && IsRightYAxisColumn(id))
            RemoveRightYAxisColumn(id);
    }
    SetTraces(kept, true);
    PostAsyncMessageNoData(GetID(), kMsgGraphDependentCleanUp, "GUIGraph2D", "DependentObjectDeleted",
                           __LINE__);
}

void GUIGraph2D::OnNewDataObjectAdded(const std::vector<uint32_t>* ids) {
    if (!GASSERT(ids != nullptr, L""))
        return;
    std::vector<uint32_t> kept;
    for (uint32_t id : *ids) {
        GStdObject* object = GetObjectByID(id);
        if (auto* set = dynamic_cast<GDataSet*>(object)) {
            if (set->IsDeletable() || set->m_bLatest)
                kept.push_back(id);
            continue;
        }
        auto* owner = object != nullptr ? dynamic_cast<GDataSet*>(object->GetParent()) : nullptr;
        if (owner != nullptr && (owner->IsDeletable() || owner->m_bLatest))
            kept.push_back(id);
    }
    if (!kept.empty() && GetAddNewData()) {
        if (GColumn* base = GetGraphColumn(GetXColumnID())) {
            const std::wstring baseName = base->GetNameWithUnits();
            std::vector<uint32_t> columns;
            for (uint32_t id : kept)
                if (GColumn* column = GetGraphColumn(id))
                    if (column->GetNameWithUnits() != baseName)
                        columns.push_back(id);
            AddNewDataObjects(&columns, false);
        } else {
            AddNewDataObjects(&kept, false);
        }
    }
    // A new column can give the base column's name to a second data set: the traces are paired again
    // (each with its own data set's base, as after a read) once the step that added it is done, not
    // first by an undo's read of a later step.
    // Only a graph with a column trace not paired with its own data set's base asks: a check of the
    // links can be costly (a graph of bins works its bins out again).
    GColumn* base = mTracePairs.empty() ? nullptr : GetGraphColumn(GetXColumnID());
    GDataWorld* world = base != nullptr ? GetGraphDataWorld() : nullptr;
    if (world != nullptr && world->IsNameInMultipleDataSets(base->GetNameWithUnits())) {
        const std::wstring baseName = base->GetNameWithUnits();
        const bool unpaired =
            std::any_of(mTracePairs.begin(), mTracePairs.end(), [&](const STraceIDPair& pair) {
                if (GetObjectTypeFromID(pair.m_TraceID) != kTypeDataColumn)
                    return false;
                GStdObject* trace = GetObjectByID(pair.m_TraceID);
                auto* set = trace != nullptr ? dynamic_cast<GDataSet*>(trace->GetParent()) : nullptr;
                GColumn* own = set != nullptr ? set->GetColumnByNameWithUnits(baseName) : nullptr;
                return own == nullptr || own->GetID() != pair.m_BaseColumnID;
            });
        if (unpaired)
            PostAsyncMessageNoData(GetID(), kMsgObjectValidateLinks, "GUIGraph2D", "OnNewDataObjectAdded",
                                   __LINE__);
    }
    Invalidate();
}

void GUIGraph2D::ValidateLinks() {
    GUIGraph::ValidateLinks();
    GDataWorld* world = GetGraphDataWorld();
    if (world == nullptr) {
        SetTraces({}, true);
        return;
    }
    // Only a base column that is gone is given up: a graph that has none keeps the X links it was
    // given (the Link command links it with graphs of any base column).
    if (mXColumnID != 0 && GetColumnFromID(mXColumnID) == nullptr)
        SetXColumn(0, true);
    std::vector<STraceIDPair> traces = mTracePairs;
    world->RemoveInvalidTraces(traces);
    GColumn* base = GetGraphColumn(mXColumnID);
    const std::wstring baseName = base != nullptr ? base->GetNameWithUnits() : std::wstring();
    const bool shared = base != nullptr && world->IsNameInMultipleDataSets(baseName);
    std::vector<STraceIDPair> result;
    for (STraceIDPair pair : traces) {
        const int32_t type = GetObjectTypeFromID(pair.m_TraceID);
        if (type == kTypeFunctionModel) {
            result.push_back(pair);
            continue;
        }
        if (type != kTypeDataColumn || base == nullptr)
            continue;
        if (shared) {
            auto* set = dynamic_cast<GDataSet*>(GetObjectByID(pair.m_TraceID)->GetParent());
            GColumn* own = set != nullptr ? set->GetColumnByNameWithUnits(baseName) : nullptr;
            if (own == nullptr)
                continue;
            pair.m_BaseColumnID = own->GetID();
            result.push_back(pair);
        } else if (GColumn* pairBase = GetGraphColumn(pair.m_BaseColumnID)) {
            if (pairBase->GetNameWithUnits() == baseName)
                result.push_back(pair);
        }
    }
    SetTraces(result, true);
}

int32_t GUIGraph2D::CollectUsedDataObjects(SDataIDRequest* request) {
    // A 2-D graph owns no data: it names only the columns it shows.
    if (request == nullptr || request->ownData)
        return 0;
    std::vector<uint32_t> ids;
    for (uint32_t id : GetTraceColumnIDs())
        if (GetGraphColumn(id) != nullptr)
            ids.push_back(id);
    if (ids.empty())
        ids.push_back(mXColumnID);
    for (uint32_t id : ids)
        if (GStdObject* object = GetObjectByID(id))
            object->Message(kMsgGraphCollectUsedData, request);
    request->ids.insert(request->ids.end(), ids.begin(), ids.end());
    return 0;
}

void FillEmptyGraphsOfPages(GStdObject* document) {
    GDataWorld* world = GetGraphDataWorld();
    if (document == nullptr || world == nullptr)
        return;
    for (GStdObject* child : document->GetChildList()) {
        auto* page = dynamic_cast<GPage*>(child);
        if (!GASSERT(page != nullptr, L""))
            continue;
        std::vector<GUIGraph2D*> graphs;
        for (GStdObject* object : page->GetChildList())
            if (auto* graph = dynamic_cast<GUIGraph2D*>(object))
                graphs.push_back(graph);
        const bool allEmpty =
            std::all_of(graphs.begin(), graphs.end(), [](GUIGraph2D* g) { return g->IsEmpty(); });
        if (graphs.empty() || !allEmpty)
            continue;
        GDataSet* set = nullptr;
        const uint32_t latest = world->GetLatestDataSetID();
        if (latest != 0) {
            set = world->GetDataSetByID(latest);
        } else {
            for (GStdObject* each : world->GetChildList()) {
                auto* candidate = dynamic_cast<GDataSet*>(each);
                if (candidate != nullptr && candidate->IsDeletable()) {
                    set = candidate;
                    break;
                }
            }
            if (set == nullptr && world->GetChildCount() > 0)
                set = dynamic_cast<GDataSet*>(world->GetChildList().back());
        }
        if (set == nullptr)
            continue;
        const std::vector<uint32_t> children = set->GetChildIDVector();
        uint32_t x = set->GetBaseColumnID();
        if (x == 0 && !children.empty())
            x = children.front();
        uint32_t y = 0;
        for (uint32_t id : children)
            if (id != 0 && id != x) {
                y = id;
                break;
            }
        GUIGraph2D* last = graphs.back();
        last->SetXColumn(x, true);
        if (y != 0)
            last->AddYColumn(y, 0);
    }
}
