// The trace cache of a 2-D graph: finding, marking and pruning the caches of its traces.
#include "page/graph/GXTraceCacheMgr.h"

#include "data/GColumn.h"

#include <algorithm>

GXTraceCacheMgr::~GXTraceCacheMgr() = default;

void GXTraceCacheMgr::InvalidateColumn(uint32_t columnID) {
    for (auto& cache : m_caches)
        if (cache->m_traceXColumnID == columnID || cache->m_traceYColumnID == columnID)
            cache->m_updateState = GXTraceCache::kRebuild;
}

void GXTraceCacheMgr::DeleteAllCaches() {
    m_caches.clear();
}

void GXTraceCacheMgr::DeletePagePointCaches() {
    m_caches.erase(
        std::remove_if(m_caches.begin(), m_caches.end(),
                       [](const std::unique_ptr<GXTraceCache>& cache) { return !cache->m_thinned; }),
        m_caches.end());
}

GXTraceCache* GXTraceCacheMgr::FindCache(const STraceIDPair& pair) {
    for (auto& cache : m_caches)
        if (cache->m_traceXColumnID == pair.m_BaseColumnID && cache->m_traceYColumnID == pair.m_TraceID)
            return cache.get();
    return nullptr;
}

std::vector<std::unique_ptr<GXTraceCache>> GXTraceCacheMgr::TakeSummaries() {
    std::vector<std::unique_ptr<GXTraceCache>> taken;
    std::vector<std::unique_ptr<GXTraceCache>> kept;
    for (auto& cache : m_caches)
        (cache->m_thinned && cache->m_updateState != GXTraceCache::kRebuild ? taken : kept)
            .push_back(std::move(cache));
    m_caches = std::move(kept);
    return taken;
}

void GXTraceCacheMgr::AdoptSummary(std::unique_ptr<GXTraceCache> cache) {
    if (cache == nullptr || !cache->m_thinned ||
        FindCache(STraceIDPair{cache->m_traceXColumnID, cache->m_traceYColumnID}) != nullptr)
        return;
    cache->m_stale = false;
    m_caches.push_back(std::move(cache));
}

void GXTraceCacheMgr::ColumnRowsChanged(const SColumnRange& change) {
    for (auto& cache : m_caches) {
        if (cache->m_traceYColumnID != change.m_columnID)
            continue;
        // Rows appended again before a draw append too: the draw takes every row after the last one
        // it holds.
        if (change.m_flag && cache->m_updateState != GXTraceCache::kRebuild)
            cache->m_updateState = GXTraceCache::kAppend;
        else
            cache->m_updateState = GXTraceCache::kRebuild;
    }
}

bool GXTraceCacheMgr::UpdateGeometry(const SXDrawingGeometry& at) {
    SXDrawingGeometry graph;
    graph.plot = at.plot;
    graph.left = at.left;
    graph.right = at.right;
    graph.logAxes = at.logAxes;
    if (graph.IsSameGraph(m_lastGeometry))
        return false;
    m_lastGeometry = graph;
    return true;
}

void GXTraceCacheMgr::SyncWithTraces(const std::vector<STraceIDPair>& pairs) {
    for (auto& cache : m_caches)
        cache->m_stale = true;
    std::vector<std::unique_ptr<GXTraceCache>> added;
    for (const STraceIDPair& pair : pairs) {
        if (GXTraceCache* cache = FindCache(pair)) {
            cache->m_stale = false;
            continue;
        }
        bool already = false;
        for (auto& cache : added)
            if (cache->m_traceXColumnID == pair.m_BaseColumnID && cache->m_traceYColumnID == pair.m_TraceID)
                already = true;
        if (already)
            continue;
        auto cache = std::make_unique<GXTraceCache>();
        cache->m_traceXColumnID = pair.m_BaseColumnID;
        cache->m_traceYColumnID = pair.m_TraceID;
        added.push_back(std::move(cache));
    }
    std::vector<std::unique_ptr<GXTraceCache>> kept;
    for (auto& cache : m_caches)
        if (!cache->m_stale)
            kept.push_back(std::move(cache));
    for (auto& cache : added)
        kept.push_back(std::move(cache));
    m_caches = std::move(kept);
}
