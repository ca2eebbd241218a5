// What a 2-D graph's draws on its page's view leave to the work they ask ahead of them: the decision in
// the draw, the work when its message comes, a Cancel of it. A draw on the view that finds a long trace
// to work out anew (the bars of a spectrum after a zoom, an autoscale or a new size; a dense line's
// summary at its first draw) leaves it out and asks its graph to work it out ahead (kMsgGraphDrawAhead,
// PrepareToDraw on the view); the draws that follow at the same geometry wait for that work, or, once
// it was cancelled, go on without that trace until the geometry changes.
#include "page/graph/GUIGraph2D.h"

#include "core/GLongWorkRows.h"
#include "core/GMessenger.h"
#include "data/GColumn.h"
#include "page/GPage.h"
#include "page/GPageViewHost.h"
#include "page/draw/GXDrawingContext.h"

// A cancelled PrepareToDraw: the draws at the geometry it left go on without the traces it had to
// work out.
void GUIGraph2D::NoteDrawAheadCancelled() {
    mDrawAhead = SGraphDrawAhead{false, true, true, GetDrawingGeometry(nullptr)};
}

// kMsgGraphDrawAhead: PrepareToDraw on the page's view, then a redraw.
void GUIGraph2D::DrawAhead() {
    mDrawAhead.asked = false;
    GPage* page = GetPage();
    if (page == nullptr)
        return;
    // Work of its own: the message may come while a command delivers what it posted, and a Cancel of
    // the drawing leaves that command as it is.
    GLongWork::StCommand drawing(true);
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
    if (mDrawAhead.asked)
        return true;
    const bool same = mDrawAhead.valid && mDrawAhead.geometry.IsSameGraph(at);
    // Asked already at this geometry: the work's draw did not match this one (it is drawn at once),
    // or it was cancelled.
    if (same)
        return mDrawAhead.cancelled;
    mDrawAhead = SGraphDrawAhead{true, true, false, at};
    PostAsyncMessageNoData(GetID(), kMsgGraphDrawAhead, __FILE__, __func__, __LINE__);
    return true;
}
