// A trace cache brought up to date: the update its state and the trace's style call for, the rows
// that update reads (placed on the page or summed, on the GUI thread or a worker), and what was read
// kept in one step; what its thinned line's draws keep between them, and what they need worked out
// ahead.
#include "page/graph/GXTraceCache.h"

#include "core/GLongWorkRows.h"
#include "data/GDataWorld.h"
#include "page/graph/GXRowsOutline.h"
#include "page/graph/GXTangledLine.h"
#include "page/graph/GXThinnedLine.h"
#include "page/graph/GXTraceCacheMgr.h"

#include <algorithm>

void GXTraceCache::PlanUpdate(const SXTraceSource& source) {
    // A summary held where the line is no longer summed, or made for another start of the x column,
    // is read again.
    if (fThinned && (!source.summed || fSummaryStartTime != source.graph->m_xColumnStartTime))
        mUpdateState = kRebuild;
    // The provisional rows are never kept: fewer of them leave rows to append.
    const int32_t p = source.provisional;
    if (p < mProvisionalCount && mUpdateState != kRebuild)
        mUpdateState = kAppend;
    mProvisionalCount = p;
    // The data points are kept only for the error bars, which are drawn from them: the pages and rows
    // are all that a line or markers need (a third of the memory of a long trace).
    if (source.errorBars && !fKeepsDataPoints)
        mUpdateState = kRebuild;
    if (!source.errorBars && fKeepsDataPoints) {
        std::vector<GRealPoint>().swap(mDataPoints);
        fKeepsDataPoints = false;
    }
    if (mUpdateState == kAppend && !fThinned &&
        (mLastIndex < -1 || mLastIndex + 1 > static_cast<int32_t>(mRowIndexes.size()) ||
         mLastIndex + 1 > static_cast<int32_t>(mPagePoints.size())))
        mUpdateState = kRebuild;
}

SXTraceRead GXTraceCache::Read(const SXTraceSource& source, GLongWork::Progress* progress) const {
    SXTraceRead read;
    read.state = mUpdateState;
    const STraceIDPair& pair = source.pair;
    const auto fetch = [&](uint32_t first) {
        source.world->AppendValidPoints(pair.m_BaseColumnID, pair.m_TraceID, first, read.points, &read.rows,
                                        source.graph);
    };
    if (progress != nullptr)
        progress->SetTotal(2);
    const int64_t p = source.provisional;
    int64_t total = 0;
    if (read.state == kAppend && fThinned) {
        fetch(fSummary.GetEndRow());
        total = static_cast<int64_t>(fSummary.GetPointCount() + read.points.size());
    } else if (read.state == kAppend) {
        fetch(mLastIndex < 0 ? 0u : mRowIndexes[static_cast<size_t>(mLastIndex)] + 1);
        total = mLastIndex + 1 + static_cast<int64_t>(read.points.size());
    } else if (read.state == kRebuild) {
        fetch(0);
        total = static_cast<int64_t>(read.points.size());
    } else if (fThinned) {
        total = static_cast<int64_t>(fSummary.GetPointCount()) + p;
    } else {
        // Up to date: the cache holds exactly the stable points already.
        total = mLastIndex + 1 + p;
    }
    // Rows appended to page points make the line dense enough to be summed: from now on only its
    // summary is kept, made once from all its rows, and the rows that follow are appended to it.
    if (read.state == kAppend && !fThinned && source.summed &&
        static_cast<double>(total > p ? total - p : 0) > source.dense) {
        read.points.clear();
        read.rows.clear();
        fetch(0);
        total = static_cast<int64_t>(read.points.size());
        read.state = kRebuild;
    }
    read.stable = total > p ? total - p : 0;
    if (progress != nullptr) {
        progress->Advance();
        progress->CheckCancelled();
    }
    const size_t d = static_cast<size_t>(read.stable);
    if (read.state == kRebuild && source.summed && static_cast<double>(d) > source.dense) {
        read.summary.Append(read.points, read.rows, d);
        read.summarised = true;
    } else if (read.state == kAppend && !fThinned) {
        const size_t kept = static_cast<size_t>(mLastIndex + 1);
        if (d > kept) {
            read.pagePoints.resize(d - kept);
            for (size_t k = kept; k < d; ++k)
                read.pagePoints[k - kept] = source.toPage(read.points[k - kept]);
        }
    } else if (read.state == kRebuild) {
        read.pagePoints.resize(d);
        source.toPages(read.points.data(), d, read.pagePoints.data());
    }
    if (progress != nullptr)
        progress->Advance();
    return read;
}

void GXTraceCache::Keep(SXTraceRead&& read, const SXTraceSource& source, GXTraceCacheMgr& counts) {
    const size_t d = static_cast<size_t>(read.stable);
    if (read.state == kRebuild && read.summarised) {
        // Only the summary is kept.
        fSummary.Replace(std::move(read.summary));
        fSummaryStartTime = source.graph->m_xColumnStartTime;
        fThinned = true;
        counts.CountConversions(d);
        counts.CountThinnedPoints(d);
        std::vector<GRealPoint>().swap(mPagePoints);
        std::vector<uint32_t>().swap(mRowIndexes);
        std::vector<GRealPoint>().swap(mDataPoints);
        fKeepsDataPoints = false;
    } else if (read.state == kAppend && fThinned) {
        const size_t held = fSummary.GetPointCount();
        if (d > held) {
            fSummary.Append(read.points, read.rows, d - held);
            counts.CountConversions(d - held);
            counts.CountThinnedPoints(d - held);
        }
    } else if (read.state == kAppend) {
        const size_t kept = static_cast<size_t>(mLastIndex + 1);
        mPagePoints.resize(d);
        std::copy(read.pagePoints.begin(), read.pagePoints.end(), mPagePoints.begin() + kept);
        counts.CountConversions(d > kept ? d - kept : 0);
        mRowIndexes.resize(kept);
        for (int32_t row : read.rows)
            mRowIndexes.push_back(static_cast<uint32_t>(row));
        if (fKeepsDataPoints) {
            mDataPoints.resize(kept);
            mDataPoints.insert(mDataPoints.end(), read.points.begin(), read.points.end());
        }
    } else if (read.state == kRebuild) {
        fThinned = false;
        fSummary.Clear();
        mPagePoints = std::move(read.pagePoints);
        counts.CountConversions(d);
        fKeepsDataPoints = source.errorBars;
        if (source.errorBars)
            mDataPoints = std::move(read.points);
        else
            std::vector<GRealPoint>().swap(mDataPoints);
        mRowIndexes.assign(read.rows.begin(), read.rows.end());
    }
    if (read.state != kUpToDate) {
        fHandedBars.Clear();
        mLastIndex = static_cast<int32_t>(d) - 1;
        mUpdateState = kUpToDate;
    }
}

void GXTraceCache::KeepTangledPixels(const SXTangledPixels& pixels) {
    fTangledPixels = pixels;
    if (fWorkAhead.key.IsFor(pixels))
        fWorkAhead.tangledPixels = false;
}

void GXTraceCache::KeepWholeOutline(SXWholeOutline&& outline) {
    fWholeOutline = std::move(outline);
    if (fWorkAhead.key.IsFor(fWholeOutline.key) && fWorkAhead.rightAxis == fWholeOutline.rightAxis)
        fWorkAhead.wholeOutline = false;
}

void GXTraceCache::KeepRowsOutline(SXRowsOutline&& outline) {
    fRowsOutline = std::move(outline);
    if (fWorkAhead.key.IsFor(fRowsOutline.key) && fWorkAhead.rightAxis == fRowsOutline.rightAxis)
        fWorkAhead.rowsOutline = false;
}

const SXWorkAhead& GXTraceCache::DecideWorkAhead(const SXDrawingGeometry& at, double width, double h,
                                                 bool markers, bool rightAxis, bool wholePlot) {
    SXWorkAhead ahead;
    ahead.key = SXTangledPixels::For(at, width, fSummary);
    ahead.rightAxis = rightAxis;
    if (fThinned) {
        // A tangled line's pixels at a new geometry: its outline is made through every block, and
        // its pixels from the outline.
        const double seen = at.plot.GetWidth() + 2.0 * GXThinnedLine::Margin(width, h);
        ahead.tangledPixels =
            GXTangledLine::MayBeTangled(fSummary, markers, seen / h) && !fTangledPixels.IsFor(ahead.key);
        // A line kept whole, outlined anew over the whole plot: a strip's draw outlines only its strip.
        ahead.wholeOutline = KeepsWholeOutline(markers) && wholePlot &&
                             fSummary.GetPointCount() >= GLongWorkRows::kAtOnceRows &&
                             !fWholeOutline.IsFor(ahead.key, rightAxis);
        ahead.wholeOutlineElsewhere = ahead.wholeOutline && fWholeOutline.IsOfSummary(ahead.key);
        // A line sorted by y, read over all its rows to be drawn by pixel rows.
        ahead.rowsOutline = GXRowsOutline::Applies(fSummary) &&
                            fSummary.GetPointCount() >= GLongWorkRows::kAtOnceRows &&
                            !fRowsOutline.IsFor(ahead.key, rightAxis, markers);
    }
    fWorkAhead = ahead;
    return fWorkAhead;
}
