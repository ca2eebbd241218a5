#pragma once
// The cached page positions of one trace of a 2-D graph, kept between draws so that a live collection
// only converts the points that arrived since the last draw. Its manager (GXTraceCacheMgr) owns it.

#include "core/GRealPoint.h"
#include "page/graph/GXThinnedTrace.h"

#include <cstdint>
#include <vector>

struct GXTraceCache {
    // Update states.
    enum : int32_t { kUpToDate = 0, kAppend = 1, kRebuild = 2 };

    int32_t mLastIndex = 0;
    std::vector<GRealPoint> mDataPoints; // the trace's valid points in row order, while mKeepsDataPoints
    bool mKeepsDataPoints = false;       // (the graph shows the trace's error bars)
    std::vector<uint32_t> mRowIndexes;   // the row of each point
    std::vector<GRealPoint> mPagePoints; // the page position of each stable point
    int32_t mUpdateState = kRebuild;
    uint32_t mTraceXColumnID = 0;
    uint32_t mTraceYColumnID = 0;
    bool mStale = false;
    int32_t mProvisionalCount = 0;
    // The points above which the line was thinned at the last draw (infinite: never).
    double mDenseFrom = 0.0;
    // The thinned line of a dense trace and its markers, fed the stable points in order.
    GXThinnedTrace mThinned;
};
