#pragma once
// The cached page positions of one trace of a 2-D graph, kept between draws so that a live collection
// only converts the points that arrived since the last draw. Its manager (GXTraceCacheMgr) owns it.
// A line far denser than the pixels it is drawn on keeps only its summary instead (fThinned): in data
// units, so that it outlives a change of the limits or the plot area.

#include "core/GLongWork.h"
#include "core/GRealPoint.h"
#include "core/GRect.h"
#include "data/STraceIDPair.h"
#include "page/graph/GXTangledLine.h"
#include "page/graph/GXTraceSummary.h"
#include "page/graph/SXDrawingGeometry.h"

#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <tuple>
#include <utility>
#include <vector>

class GDataWorld;
class GXTraceCacheMgr;
struct STraceGraph;

// The thinned line's closed columns as the strips of a live line in x order were drawn: their
// vertices in page units, for the geometry and the summary they were made at. A column closes when a
// point of a later one comes; the open column is thinned again at each draw, from the block that
// holds its first point on.
struct SXClosedColumns {
    SXDrawingGeometry geometry;
    uint64_t generation = 0;
    size_t resume = 0;         // the first block with points in the open column
    double column = -HUGE_VAL; // the open column: the vertices are those of the columns before it
    std::vector<GRealPoint> vertices;

    bool IsFor(const SXDrawingGeometry& at, uint64_t g) const {
        return std::tie(geometry, generation) == std::tie(at, g);
    }
};

// The thinned line of a trace that runs one way along x, outlined over the whole plot, with the
// geometry, pen width, summary and axis it was outlined at: the draws that follow at that geometry
// stroke it without going through the blocks again.
struct SXWholeOutline {
    SXTangledPixels key;
    bool rightAxis = false;
    std::vector<GRealPoint> vertices;

    bool IsFor(const SXTangledPixels& at, bool right) const { return key.IsFor(at) && rightAxis == right; }
    // Outlined from the same summary as the key's (at whatever geometry).
    bool IsOfSummary(const SXTangledPixels& at) const { return key.IsOfSummary(at); }
};

// The line of a trace whose x values go back and forth while y runs one way (GXRowsOutline), thinned
// by pixel rows over every point, and the points its markers fall on, with the geometry, pen width,
// summary, axis and markers it was made for: the draws that follow at that geometry stroke it
// without reading the rows again.
struct SXRowsOutline {
    SXTangledPixels key;
    bool rightAxis = false;
    bool markers = false;
    std::vector<GRealPoint> vertices;
    std::vector<GRealPoint> marks;

    bool IsFor(const SXTangledPixels& at, bool right, bool withMarkers) const {
        return key.IsFor(at) && rightAxis == right && markers == withMarkers;
    }
};

// The bars a draw of a bar trace far denser than the pixel columns handed on (the few its target's
// merge makes use of), and the graph's geometry and the bars' they were made at; the trace's page
// points are those they were made from while the cache stays up to date.
struct SXHandedBars {
    bool valid = false;
    SXDrawingGeometry geometry;
    double total = 0.0;
    double single = 0.0;
    double baseLine = 0.0;
    double width = 0.0;
    size_t trace = 0;
    size_t count = 0;
    std::vector<GRect> bars;

    // The bars' own geometry, compared as one.
    auto Bars() const { return std::tie(total, single, baseLine, width, trace, count); }
    bool IsFor(const SXHandedBars& key) const {
        return valid && geometry.IsSameGraph(key.geometry) && Bars() == key.Bars();
    }
    void Clear() {
        valid = false;
        std::vector<GRect>().swap(bars);
    }
    // The bar geometry these bars are made at.
    void SetGeometry(const SXDrawingGeometry& at, double atTotal, double atSingle, double atBaseLine,
                     double atWidth, size_t atTrace, size_t atCount) {
        geometry = at;
        total = atTotal;
        single = atSingle;
        baseLine = atBaseLine;
        width = atWidth;
        trace = atTrace;
        count = atCount;
    }
    // Kept while valid (the plot or the merge left bars out): otherwise the page points are all there
    // is.
    void KeepIn(SXHandedBars& kept) {
        if (valid)
            kept = std::move(*this);
        else
            kept.Clear();
    }
};

// What a trace's cache is brought up to date from: its columns' points in the data world, placed on the
// page by its graph, and what the draw keeps of them.
struct SXTraceSource {
    const GDataWorld* world = nullptr;
    STraceIDPair pair;
    const STraceGraph* graph = nullptr;
    // The page position of a data point, and of many (out[k] for points[k]).
    std::function<GRealPoint(const GRealPoint&)> toPage;
    std::function<void(const GRealPoint* points, size_t count, GRealPoint* out)> toPages;
    int32_t provisional = 0; // the last points, still changing while data arrive: never kept
    // The points past which a summed line keeps only its summary.
    double dense = std::numeric_limits<double>::infinity();
    bool summed = false;    // a dense line is kept as its summary
    bool errorBars = false; // the data points are kept too, for the error bars drawn from them
};

// What an update read of the trace's rows, ready to be kept in the cache in one step: the rows since
// those kept (or all of them), their page points or their summary.
struct SXTraceRead {
    int32_t state = 0;  // the update it was read for
    int64_t stable = 0; // the points the cache holds once it is kept, the provisional ones left out
    std::vector<GRealPoint> points;
    std::vector<int32_t> rows;
    std::vector<GRealPoint> pagePoints; // those of the points read, from the first not kept
    bool summarised = false;            // the points are in summary alone
    GXTraceSummary summary;
};

// What a thinned trace's draw at a geometry needs worked out ahead of it, decided once for the draw
// and for the work (GXTraceCache::DecideWorkAhead) and kept with the cache until the work is kept.
struct SXWorkAhead {
    SXTangledPixels key; // the geometry, pen width and summary it was decided at
    bool rightAxis = false;
    // The line is tangled at the key and its pixels are not made there.
    bool tangledPixels = false;
    // The line is kept outlined over the whole plot, long enough to outline on a worker, and is not
    // outlined at the key.
    bool wholeOutline = false;
    // An outline of the same summary is kept at another geometry (a zoom, an autoscale, a new size):
    // a draw then leaves the outline to the work rather than outlining a long line itself.
    bool wholeOutlineElsewhere = false;
    // The line is drawn by pixel rows (its rows sorted by y, GXRowsOutline), long enough to outline on
    // a worker, and is not outlined at the key.
    bool rowsOutline = false;
};

class GXTraceCache {
public:
    // Update states.
    enum : int32_t { kUpToDate = 0, kAppend = 1, kRebuild = 2 };

    // The cache of the trace, due for a rebuild.
    explicit GXTraceCache(const STraceIDPair& pair)
        : mTraceXColumnID(pair.m_BaseColumnID), mTraceYColumnID(pair.m_TraceID) {}

    // ---- The trace it caches.
    STraceIDPair GetPair() const { return STraceIDPair{mTraceXColumnID, mTraceYColumnID}; }
    bool IsFor(const STraceIDPair& pair) const {
        return mTraceXColumnID == pair.m_BaseColumnID && mTraceYColumnID == pair.m_TraceID;
    }
    // The same cache for the trace under new IDs (a restore that maps the IDs of what it reads).
    void SetPair(const STraceIDPair& pair) {
        mTraceXColumnID = pair.m_BaseColumnID;
        mTraceYColumnID = pair.m_TraceID;
    }
    // Not among its graph's traces at the last synchronisation (its manager's mark).
    bool IsStale() const { return mStale; }
    void SetStale(bool stale) { mStale = stale; }

    // ---- The update the next draw makes.
    int32_t GetUpdateState() const { return mUpdateState; }
    // A change of a column of the trace: the next draw reads it anew.
    void MarkForRebuild() { mUpdateState = kRebuild; }
    // Rows only appended (once or more since the last draw) to a cache not due for a rebuild append;
    // any other change of the rows rebuilds.
    void NoteRowsChanged(bool appendedOnly) {
        mUpdateState = appendedOnly && mUpdateState != kRebuild ? kAppend : kRebuild;
    }
    // The update the next read makes, for the trace read from the source at the summary start time
    // of the graph's x column.
    void PlanUpdate(const SXTraceSource& source);
    // The rows the planned update reads, placed or summed as the cache keeps them; it changes nothing
    // and may run on a worker (with the work's progress) while the graph's geometry stays.
    SXTraceRead Read(const SXTraceSource& source, GLongWork::Progress* progress = nullptr) const;
    // Keeps what was read in one step, the cache up to date; the points placed and summed are counted
    // in the manager.
    void Keep(SXTraceRead&& read, const SXTraceSource& source, GXTraceCacheMgr& counts);

    // ---- What it holds.
    int32_t GetProvisionalCount() const { return mProvisionalCount; }
    // The points above which the line is thinned (infinite: never), as its graph's last draw set it.
    double GetDenseFrom() const { return fDenseFrom; }
    void SetDenseFrom(double points) { fDenseFrom = points; }
    const std::vector<GRealPoint>& GetPagePoints() const { return mPagePoints; }
    const std::vector<uint32_t>& GetRowIndexes() const { return mRowIndexes; }
    const std::vector<GRealPoint>& GetDataPoints() const { return mDataPoints; }
    bool KeepsDataPoints() const { return fKeepsDataPoints; }
    // The points are held by the summary alone; the page, row and data points are empty.
    bool IsThinned() const { return fThinned; }
    const GXTraceSummary& GetSummary() const { return fSummary; }

    // ---- What the draws of a thinned line keep between them (a draw of the trace updates it).
    const SXClosedColumns& GetClosedColumns() const { return fClosedColumns; }
    // The closed columns, for the strip's draw that closes more of them.
    SXClosedColumns& ClosedColumnsToUpdate() { return fClosedColumns; }
    const SXTangledPixels& GetTangledPixels() const { return fTangledPixels; }
    void KeepTangledPixels(const SXTangledPixels& pixels);
    const SXWholeOutline& GetWholeOutline() const { return fWholeOutline; }
    void KeepWholeOutline(SXWholeOutline&& outline);
    const SXRowsOutline& GetRowsOutline() const { return fRowsOutline; }
    void KeepRowsOutline(SXRowsOutline&& outline);
    // Kept while the line runs one way along x and has no markers.
    bool KeepsWholeOutline(bool markers) const {
        return fThinned && !markers && !fSummary.GetBlocks().empty() &&
               (fSummary.IsOrdered() || fSummary.IsFallingInX());
    }
    // What a draw of the thinned line at the geometry (h the page length of a device pixel; wholePlot
    // when the draw covers the whole plot, not a strip of it) needs worked out ahead, kept until the
    // work is kept (GetWorkAhead). The draw leaves the trace to that work and the work does what it
    // says, so that the two never decide apart.
    const SXWorkAhead& DecideWorkAhead(const SXDrawingGeometry& at, double width, double h, bool markers,
                                       bool rightAxis, bool wholePlot);
    const SXWorkAhead& GetWorkAhead() const { return fWorkAhead; }

    // ---- The bars handed on at the last draw of a dense bar trace (a draw that changes the page
    // points clears them).
    const SXHandedBars& GetHandedBars() const { return fHandedBars; }
    // Kept while valid (the plot or the merge left bars out); otherwise cleared.
    void KeepHandedBars(SXHandedBars&& bars) { bars.KeepIn(fHandedBars); }

private:
    int32_t mLastIndex = 0;
    std::vector<GRealPoint> mDataPoints; // the trace's valid points in row order, while fKeepsDataPoints
    bool fKeepsDataPoints = false;       // (the graph shows the trace's error bars)
    std::vector<uint32_t> mRowIndexes;   // the row of each point
    std::vector<GRealPoint> mPagePoints; // the page position of each stable point
    int32_t mUpdateState = kRebuild;
    uint32_t mTraceXColumnID = 0;
    uint32_t mTraceYColumnID = 0;
    bool mStale = false;
    int32_t mProvisionalCount = 0;
    bool fThinned = false; // the points are held by fSummary alone, the vectors above are empty
    GXTraceSummary fSummary;
    int32_t fSummaryStartTime = 0; // the graph's x column start time the summary's x values are shifted by
    // The points above which the line was thinned at the last draw (infinite: never).
    double fDenseFrom = 0.0;
    // What the strips' draws of the thinned line keep between them.
    SXClosedColumns fClosedColumns;
    // The pixels of the thinned line where it is tangled, for the strips' draws that follow.
    SXTangledPixels fTangledPixels;
    // The line outlined over the whole plot at the last whole draw.
    SXWholeOutline fWholeOutline;
    // The line by pixel rows at the last draw of a line sorted by y.
    SXRowsOutline fRowsOutline;
    SXWorkAhead fWorkAhead;
    SXHandedBars fHandedBars;
};
