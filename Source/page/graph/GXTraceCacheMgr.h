#pragma once
// The trace cache of a 2-D graph: one GXTraceCache per plotted trace, the plot area and axis ranges of
// the last draw (a change of either makes every cache stale), and the marks that data changes put on
// the caches of their columns.
//
// GUI thread only.

#include "core/GRect.h"
#include "data/STraceIDPair.h"
#include "page/graph/GXTraceCache.h"

#include <cstdint>
#include <memory>
#include <vector>

struct SColumnRange;

class GXTraceCacheMgr {
public:
    GXTraceCacheMgr() = default;
    virtual ~GXTraceCacheMgr();
    GXTraceCacheMgr(const GXTraceCacheMgr&) = delete;
    GXTraceCacheMgr& operator=(const GXTraceCacheMgr&) = delete;

    // Every cache of a trace with the column as X or Y column is rebuilt at the next draw.
    virtual void InvalidateColumn(uint32_t columnID);
    void DeleteAllCaches();
    // Deletes the caches that hold page points; a thinned cache's summary holds at any geometry.
    void DeletePagePointCaches();
    GXTraceCache* FindCache(const STraceIDPair& pair);
    // The summaries of dense lines not due for a rebuild, moved out (their graph is about to be read
    // again); the other caches stay.
    std::vector<std::unique_ptr<GXTraceCache>> TakeSummaries();
    // A summary taken from the graph this one's was read in place of, its column IDs those of this
    // graph's columns: kept unless the trace has a cache already.
    void AdoptSummary(std::unique_ptr<GXTraceCache> cache);
    // For the caches of the changed Y column: rows only appended (once or more since the last draw) to
    // a cache not due for a rebuild append, any other change rebuilds.
    void ColumnRowsChanged(const SColumnRange& change);
    // False when the plot, the limits and the scales equal those of the last call (the page points
    // hold at any pixel size and device); otherwise stores them.
    bool UpdateGeometry(const SXDrawingGeometry& at);
    // One cache per pair: caches of pairs gone are deleted, new pairs get a cache to rebuild,
    // appended in pair order.
    void SyncWithTraces(const std::vector<STraceIDPair>& pairs);
    size_t GetCacheCount() const { return mCaches.size(); }
    // Data points converted to page points since the manager was made (the cost of the draws).
    void CountConversions(size_t count) { fConversions += count; }
    size_t GetConversionCount() const { return fConversions; }
    // Points taken into the summaries of dense traces since the manager was made.
    void CountThinnedPoints(size_t count) { fThinnedPoints += count; }
    size_t GetThinnedPointCount() const { return fThinnedPoints; }

    double fLastPixel = 0.0; // a device pixel in page units, at the last draw
    std::vector<std::unique_ptr<GXTraceCache>> mCaches;

private:
    SXDrawingGeometry fLastGeometry; // the plot, limits and scales of the last draw
    size_t fConversions = 0;
    size_t fThinnedPoints = 0;
};
