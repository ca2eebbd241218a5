// The trace cache of a 2-D graph: finding, marking and pruning the caches of its traces.
#include "page/graph/GXTraceCacheMgr.h"

#include "data/GColumn.h"

#include <algorithm>

// Keeps a list of owned trace caches in step with a graph's traces and their data. Changes of
// column data only put marks on the caches concerned, while SyncWithTraces drops and adds entries
// to match the plotted pairs. TakeSummaries and AdoptSummary move thinned caches out of one
// manager and into another. Lookups walk the list, and a pointer from FindCache is valid only
// while its cache stays in it.
GXTraceCacheMgr::~GXTraceCacheMgr() = default;

void GXTraceCacheMgr::InvalidateColumn(uint32_t columnID) {
    for (auto& cache : mCaches)
        if (cache->GetPair().m_BaseColumnID == columnID || cache->GetPair().m_TraceID == columnID)
            cache->MarkForRebuild();
}

void GXTraceCacheMgr::DeleteAllCaches() {
    mCaches.clear();
}

void GXTraceCacheMgr::DeletePagePointCaches() {
    mCaches.erase(
        std::remove_if(mCaches.begin(), mCaches.end(),
                       [](const std::unique_ptr<GXTraceCache>& cache) { return !cache->IsThinned(); }),
        mCaches.end());
}

GXTraceCache* GXTraceCacheMgr::FindCache(const STraceIDPair& pair) {
    for (auto& cache : mCaches)
        if (cache->IsFor(pair))
            return cache.get();
    return nullptr;
}

std::vector<std::unique_ptr<GXTraceCache>> GXTraceCacheMgr::TakeSummaries() {
    std::vector<std::unique_ptr<GXTraceCache>> taken;
    std::vector<std::unique_ptr<GXTraceCache>> kept;
    // Each pointer is moved into one of the two lists, which leaves nulls in mCaches until kept
    // replaces it below; nothing may look up a cache in between.
    for (auto& cache : mCaches)
        (cache->IsThinned() && cache->GetUpdateState() != GXTraceCache::kRebuild ? taken : kept)
            .push_back(std::move(cache));
    mCaches = std::move(kept);
    return taken;
}

void GXTraceCacheMgr::AdoptSummary(std::unique_ptr<GXTraceCache> cache) {
    if (cache == nullptr || !cache->IsThinned() || FindCache(cache->GetPair()) != nullptr)
        return;
    cache->SetStale(false);
    mCaches.push_back(std::move(cache));
}

void GXTraceCacheMgr::ColumnRowsChanged(const SColumnRange& change) {
    for (auto& cache : mCaches) {
        // Only the trace ID is compared, so a change of a base column passes by here;
        // InvalidateColumn matches both IDs.
        if (cache->GetPair().m_TraceID != change.m_columnID)
            continue;
        // Rows appended again before a draw append too: the draw takes every row after the last one
        // it holds.
        cache->NoteRowsChanged(change.m_flag);
    }
}

bool GXTraceCacheMgr::UpdateGeometry(const SXDrawingGeometry& at) {
    // The other fields keep their defaults, so differences in them are neither stored nor
    // compared.
    SXDrawingGeometry graph;
    graph.plot = at.plot;
    graph.left = at.left;
    graph.right = at.right;
    graph.logAxes = at.logAxes;
    if (graph.IsSameGraph(fLastGeometry))
        return false;
    fLastGeometry = graph;
    return true;
}

void GXTraceCacheMgr::SyncWithTraces(const std::vector<STraceIDPair>& pairs) {
    for (auto& cache : mCaches)
        cache->SetStale(true);
    std::vector<std::unique_ptr<GXTraceCache>> added;
    for (const STraceIDPair& pair : pairs) {
        if (GXTraceCache* cache = FindCache(pair)) {
            cache->SetStale(false);
            continue;
        }
        // FindCache sees only mCaches, so a pair listed twice in pairs has to be looked for among
        // the new caches too, or it would get two.
        bool already = false;
        for (auto& cache : added)
            if (cache->IsFor(pair))
                already = true;
        if (already)
            continue;
        added.push_back(std::make_unique<GXTraceCache>(pair));
    }
    std::vector<std::unique_ptr<GXTraceCache>> kept;
    for (auto& cache : mCaches)
        if (!cache->IsStale())
            kept.push_back(std::move(cache));
    for (auto& cache : added)
        kept.push_back(std::move(cache));
    mCaches = std::move(kept);
}
