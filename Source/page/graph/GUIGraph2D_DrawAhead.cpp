// What a 2-D graph's draws on its page's view leave to the work they ask ahead of them: the draw's request
// (a thinned line's share of the decision is its cache's, GXTraceCache::DecideWorkAhead, which the draw
// and the work both follow), the work when its message comes (the traces' caches read, their bars pruned
// and their tangled pixels made on a worker), a Cancel of it. A draw on the view that finds a long trace
// to work out anew (the bars of a spectrum after a zoom, an autoscale or a new size; a dense line's
// summary at its first draw) leaves it out and asks its graph to work it out ahead (kMsgGraphDrawAhead,
// PrepareToDraw on the view); the draws that follow at the same geometry wait for that work, or, once it
// was cancelled, go on without that trace until the geometry changes.
#include "page/graph/GUIGraph2D.h"
#include "page/graph/StDrawAheadFlag.h"

#include "core/GLongWorkRows.h"
#include "core/GMessenger.h"
#include "core/GTextUtils_Resources.h"
#include "data/GColumn.h"
#include "data/GDataWorld.h"
#include "page/GPage.h"
#include "page/GPageViewHost.h"
#include "page/draw/GXDrawingContext.h"
#include "page/draw/GXStClip.h"
#include "page/graph/GXMarkerBands.h"
#include "page/graph/GXRowsOutline.h"
#include "page/graph/GXThinnedLine.h"
#include "page/graph/GXTraceBars.h"
#include "page/graph/SXTraceDrawing.h"

#include <vector>

namespace {

// A thinned line that runs one way along x, outlined over the whole plot on a worker and kept for the
// draws at the geometry, when the decision ahead asks for it; false when it was cancelled.
bool OutlineWholeAhead(const GUIGraph2D& graph, GXDrawingContext& context, const SXTraceDrawing& trace) {
    GXTraceCache& cache = *trace.cache;
    const SXWorkAhead& ahead = cache.GetWorkAhead();
    if (!ahead.wholeOutline)
        return true;
    const SXTangledPixels key = ahead.key;
    const size_t count = cache.GetSummary().GetPointCount();
    GXMarkerBands bands(trace.at.plot.left, trace.at.plot.right, 1);
    std::vector<GRealPoint> outline;
    const GLongWork::Outcome outcome = GLongWorkRows::Run(
        GetStringByKey(L"IDSX_LONG_WORK_DRAWING_LINES"), count, [&](GLongWork::Progress& progress) {
            progress.SetTotal(count);
            graph.OutlineThinnedTrace(context, trace, bands, nullptr, &progress, outline);
        });
    if (outcome != GLongWork::Outcome::kCompleted)
        return false;
    cache.KeepWholeOutline(SXWholeOutline{key, trace.right, std::move(outline)});
    return true;
}

// A long line sorted by y, outlined by pixel rows over every row on a worker and kept for the draws
// at the geometry, when the decision ahead asks for it; false when it was cancelled.
bool OutlineRowsAhead(const GUIGraph2D& graph, GXDrawingContext& context, const SXTraceDrawing& trace) {
    GXTraceCache& cache = *trace.cache;
    const SXWorkAhead& ahead = cache.GetWorkAhead();
    if (!ahead.rowsOutline)
        return true;
    const SXTangledPixels key = ahead.key;
    const size_t count = cache.GetSummary().GetPointCount();
    SXRowsOutline made;
    const GLongWork::Outcome outcome = GLongWorkRows::Run(
        GetStringByKey(L"IDSX_LONG_WORK_DRAWING_LINES"), count, [&](GLongWork::Progress& progress) {
            progress.SetTotal(count);
            made = GXRowsOutline::Make(graph, context, trace, key, &progress);
        });
    if (outcome != GLongWork::Outcome::kCompleted)
        return false;
    cache.KeepRowsOutline(std::move(made));
    return true;
}

} // namespace

// A cancelled PrepareToDraw: the draws at the geometry it left go on without the traces it had to
// work out.
void GUIGraph2D::NoteDrawAheadCancelled() {
    fDrawAhead = SGraphDrawAhead{false, true, true, GetDrawingGeometry(nullptr)};
}

// kMsgGraphDrawAhead: PrepareToDraw on the page's view, then a redraw.
void GUIGraph2D::DrawAhead() {
    fDrawAhead.asked = false;
    fIntegralAreas.asked = false;
    GPage* page = GetPage();
    if (page == nullptr)
        return;
    // Work of its own: the message may come while a command delivers what it posted, and a Cancel of
    // the drawing leaves that command as it is.
    GLongWork::StCancellationScope drawing(GLongWork::StCancellationScope::EReach::kOwnWork);
    page->PrepareGraphsToDraw({GetID()});
    // The window draws the traces it left out.
    Invalidate();
}

// Whether the draw leaves the trace to the work it asks ahead.
bool GUIGraph2D::LeavesTraceToDrawAhead(GXDrawingContext& context, const GColumn& trace,
                                        const SXDrawingGeometry& at) {
    // Only the window's draws of its page wait: a print, a picture or a graph without a view draws
    // every trace at once.
    if (!context.IsOnScreen() || trace.GetNumRows() < GLongWorkRows::kAtOnceRows)
        return false;
    GPage* page = GetPage();
    GPageViewHost* views = GetPageViewHost();
    if (page == nullptr || views == nullptr || views->GetPageViewRect(*page).IsEmpty())
        return false;
    if (fDrawAhead.asked)
        return true;
    const bool same = fDrawAhead.valid && fDrawAhead.geometry.IsSameGraph(at);
    // Asked already at this geometry: the work's draw did not match this one (it is drawn at once),
    // or it was cancelled.
    if (same)
        return fDrawAhead.cancelled;
    fDrawAhead = SGraphDrawAhead{true, true, false, at};
    PostAsyncMessageNoData(GetID(), kMsgGraphDrawAhead, __FILE__, __func__, __LINE__);
    return true;
}

void GUIGraph2D::XPrepareTraces(GXDrawingContext& context) {
    SXTraceDrawing trace;
    const std::vector<STraceIDPair> traces = BeginTraces(context, trace);
    if (traces.empty())
        return;
    // The tangled pixels are those of the plot's height seen through the clip, as the draw sees them.
    GXStClip clip(context, trace.at.plot);
    for (size_t j = 0; j < traces.size() && !fDrawWorkCancelled; ++j) {
        if (!SetTraceStyle(context, j, traces[j], trace))
            continue;
        PlanTraceUpdate(trace);
        if (trace.barsAlone || (trace.lineAnew && trace.yc->GetNumRows() >= GLongWorkRows::kAtOnceRows))
            ReadTraceAhead(trace);
        if (fDrawWorkCancelled || !trace.cache->IsThinned())
            continue;
        // What the draw at this geometry leaves to the work, decided as the draw decides it.
        trace.cache->DecideWorkAhead(trace.at, trace.width, trace.h, trace.markers, trace.right,
                                     context.GetUpdateRect().IsEmpty());
        MakeTangledPixelsAhead(context, trace);
        if (!fDrawWorkCancelled) {
            const StDrawAheadFlag running(fDrawWorkRunning);
            fDrawWorkCancelled =
                !OutlineWholeAhead(*this, context, trace) || !OutlineRowsAhead(*this, context, trace);
        }
    }
}

void GUIGraph2D::ReadTraceAhead(const SXTraceDrawing& trace) {
    // Its rows read and placed or summed on a worker, then kept in the cache in one step; bars alone in
    // their pen, on a merging target, also gathered and pruned as the draw hands them on.
    GXTraceCache& cache = *trace.cache;
    const SXTraceSource source = GetTraceSource(trace);
    const double h = trace.h;
    SXTraceRead read;
    SXHandedBars handed;
    // The main loop's draws meanwhile leave the traces alone.
    const GLongWork::Outcome outcome = [&] {
        const StDrawAheadFlag running(fDrawWorkRunning);
        return GLongWorkRows::Run(
            GetStringByKey(trace.barsAlone ? L"IDSX_LONG_WORK_DRAWING" : L"IDSX_LONG_WORK_DRAWING_LINES"),
            trace.yc->GetNumRows(), [&](GLongWork::Progress& progress) {
                read = cache.Read(source, &progress);
                const std::vector<GRealPoint>& pagePoints = read.pagePoints;
                if (!trace.barsAlone ||
                    !(static_cast<double>(pagePoints.size()) > 2.0 * trace.at.plot.GetWidth() / h))
                    return;
                progress.CheckCancelled();
                std::vector<GRect> bars;
                GXTraceBars::Gather(pagePoints.data(), pagePoints.size(), trace.totalBar / 2,
                                    static_cast<double>(trace.index) * trace.singleBar, trace.singleBar,
                                    trace.baseLine, trace.at.plot, bars);
                progress.CheckCancelled();
                GXTraceBars::ChooseHanded(bars, trace.width, h, handed.bars);
                handed.valid = handed.bars.size() < pagePoints.size();
            });
    }();
    if (outcome != GLongWork::Outcome::kCompleted) {
        fDrawWorkCancelled = true;
        return;
    }
    const size_t made = static_cast<size_t>(read.stable);
    cache.Keep(std::move(read), source, mTraceCache);
    if (!trace.barsAlone)
        return;
    handed.SetGeometry(trace.at, trace.totalBar, trace.singleBar, trace.baseLine, trace.width, trace.index,
                       made);
    cache.KeepHandedBars(std::move(handed));
}

void GUIGraph2D::MakeTangledPixelsAhead(GXDrawingContext& context, const SXTraceDrawing& trace) {
    GXTraceCache& cache = *trace.cache;
    const GXTraceSummary& summary = cache.GetSummary();
    const double h = trace.h;
    const double margin = GXThinnedLine::Margin(trace.width, h);
    const double seenLeft = trace.at.plot.left - margin;
    const double seenRight = trace.at.plot.right + margin;
    // A line out of x order whose y does not run one way, without markers, as XDrawThinnedTrace draws
    // it from its pixels, when the decision ahead asks for them.
    if (!cache.GetWorkAhead().tangledPixels)
        return;
    SXTangledPixels tangled = cache.GetWorkAhead().key;
    // Its outline and pixels on a worker, then kept in the cache in one step. The main loop's draws
    // meanwhile leave the traces alone, and the axes as they are.
    GXMarkerBands bands(trace.at.plot.left, trace.at.plot.right, 1);
    std::vector<GRealPoint> outline;
    const size_t count = summary.GetPointCount();
    // The main loop's draws meanwhile leave the traces alone.
    const GLongWork::Outcome outcome = [&] {
        const StDrawAheadFlag running(fDrawWorkRunning);
        return GLongWorkRows::Run(
            GetStringByKey(L"IDSX_LONG_WORK_DRAWING_LINES"), count, [&](GLongWork::Progress& progress) {
                progress.SetTotal(2 * count);
                OutlineThinnedTrace(context, trace, bands, nullptr, &progress, outline);
                progress.SetTotal(progress.GetDone() + outline.size());
                tangled.line =
                    GXTangledLine::MakeIfTangled(context, outline, seenLeft, seenRight, margin, h, &progress);
            });
    }();
    if (outcome != GLongWork::Outcome::kCompleted) {
        fDrawWorkCancelled = true;
        return;
    }
    cache.KeepTangledPixels(tangled);
}
