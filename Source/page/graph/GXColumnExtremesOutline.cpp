// A long line thinned to the first, lowest, highest and last vertex of each column.
#include "page/graph/GXColumnExtremesOutline.h"

#include "page/draw/GXDrawingContext.h"
#include "page/draw/GXStPen.h"
#include "page/graph/SXDrawingGeometry.h"

#include <algorithm>
#include <cmath>
#include <iterator>

// Collects vertices into an open run for as long as they fall into one column, then reduces the
// run to at most eight of them. Add feeds the run. CloseRun moves its result to fKept when the
// column changes, when a vertex is not finite or when AppendTo asks. By rows, Turned swaps x and y
// on the way into the marks and swaps them back on the way out. A stored factor of 0 switches
// thinning off: ColumnOf then gives NaN, and Add keeps each vertex as it came. Stroke and
// StrokeAcross draw finished outlines and leave the run alone.
GXColumnExtremesOutline::GXColumnExtremesOutline(double factor, double offset, double perPixel, bool byRows)
    : fFactor(std::isfinite(factor) && factor > 0.0 && std::isfinite(perPixel) && perPixel > 0.0 ? factor
                                                                                                 : 0.0),
      fOffset(offset), fPerPixel(perPixel), fByRows(byRows) {
    fStanding.reserve(kStanding);
}

GXColumnExtremesOutline GXColumnExtremesOutline::ForContext(const GXDrawingContext& context, bool byRows) {
    const SXDrawingGeometry at = SXDrawingGeometry::Of(context);
    if (byRows)
        return GXColumnExtremesOutline(at.yFactor, at.yOffset, kColumnsPerPixel, true);
    return GXColumnExtremesOutline(at.xFactor, at.xOffset, kColumnsPerPixel);
}

double GXColumnExtremesOutline::ColumnOf(double x) const {
    if (fFactor == 0.0)
        return std::nan("");
    return std::floor((x * fFactor + fOffset) * fPerPixel);
}

void GXColumnExtremesOutline::Add(const GRealPoint& given) {
    const GRealPoint point = Turned(given);
    const double column = ColumnOf(point.x);
    if (!std::isfinite(column) || !std::isfinite(point.y)) {
        // The run is closed first so that its vertices land in fKept ahead of this one.
        CloseRun();
        fKept.push_back(given);
        return;
    }
    if (fOpen && column != fColumn)
        CloseRun();
    const SMark mark{point, fIndex++};
    if (!fOpen) {
        fOpen = true;
        fColumn = column;
        fCount = 0;
        fStanding.clear();
        // Each place starts as the first vertex. Places that are never replaced repeat its index,
        // and CloseRun drops the repeats.
        for (SMark& kept : fMarks)
            kept = mark;
        fAwaitingAfter[0] = fAwaitingAfter[1] = false;
    } else {
        // The vertex after a new extreme.
        for (int e = 0; e < 2; ++e)
            if (fAwaitingAfter[e]) {
                // Place 3 follows the lowest and place 6 the highest. This must come before the
                // test for a new extreme, which sets the flag again: otherwise an extreme would be
                // taken for its own successor.
                fMarks[kLow + 1 + 3 * e] = mark;
                fAwaitingAfter[e] = false;
            }
        const bool lower = point.y < fMarks[kLow].point.y;
        const bool higher = point.y > fMarks[kHigh].point.y;
        if (lower || higher) {
            const int at = lower ? kLow : kHigh;
            // fPrevious still holds the vertex before this one, as it is updated only at the end.
            // The place after the extreme holds the extreme itself until another vertex comes, so
            // a run ending here has no stale mark.
            fMarks[at - 1] = fPrevious;
            fMarks[at] = mark;
            fMarks[at + 1] = mark;
            fAwaitingAfter[lower ? 0 : 1] = true;
        }
    }
    fMarks[kLast] = mark;
    fPrevious = mark;
    if (++fCount <= kStanding)
        fStanding.push_back(given);
}

// The vertices left out only raise fCount: a block of 1000 given by 8 vertices counts as 1000, so
// the run is thinned and not taken for a short one. The block must lie within one column, since
// the difference is credited to the run open at the end.
void GXColumnExtremesOutline::AddBlock(const GRealPoint* points, size_t n, size_t count) {
    for (size_t k = 0; k < n; ++k)
        Add(points[k]);
    if (fOpen && count > n)
        fCount += count - n;
}

void GXColumnExtremesOutline::CloseRun() {
    if (!fOpen)
        return;
    fOpen = false;
    if (fCount <= kStanding) {
        fKept.insert(fKept.end(), fStanding.begin(), fStanding.end());
        return;
    }
    SMark marks[kMarks];
    std::copy(std::begin(fMarks), std::end(fMarks), marks);
    // Equal indices mean the same vertex, so an unstable sort does no harm. With the lowest at 10
    // and the highest at 11 in a first run of 100, the marks 0, 9, 10, 11, 10, 11, 12, 99 come out
    // as 0, 9, 10, 11, 12, 99.
    std::sort(std::begin(marks), std::end(marks),
              [](const SMark& a, const SMark& b) { return a.index < b.index; });
    for (size_t k = 0; k < kMarks; ++k)
        if (k == 0 || marks[k].index != marks[k - 1].index)
            fKept.push_back(Turned(marks[k].point));
}

void GXColumnExtremesOutline::AppendTo(std::vector<GRealPoint>* outline) {
    CloseRun();
    outline->insert(outline->end(), fKept.begin(), fKept.end());
    fKept.clear();
}

void GXColumnExtremesOutline::AppendClosedTo(std::vector<GRealPoint>* outline) {
    outline->insert(outline->end(), fKept.begin(), fKept.end());
    fKept.clear();
}

namespace {

// The vertices of an outline that Stroke keeps: of each run beyond the same side of [left, right]
// only the first and the last.
std::vector<GRealPoint> InSight(const std::vector<GRealPoint>& outline, double left, double right) {
    const auto side = [&](size_t k) { return outline[k].x < left ? -1 : outline[k].x > right ? 1 : 0; };
    std::vector<GRealPoint> kept;
    kept.reserve(outline.size());
    for (size_t k = 0; k < outline.size(); ++k) {
        const int here = side(k);
        // Neighbours are looked up in the full outline, not among the kept vertices. With left at
        // 0, x values -3, -2, -1, 5 lose only -2; -1 stays, so the line enters the band at its
        // true slope.
        if (here != 0 && k > 0 && k + 1 < outline.size() && side(k - 1) == here && side(k + 1) == here)
            continue;
        kept.push_back(outline[k]);
    }
    return kept;
}

void StrokeVertices(GXStPen& pen, const std::vector<GRealPoint>& vertices, size_t from, size_t to) {
    for (size_t k = from; k < to; ++k) {
        if (k == from)
            pen.OSMoveTo(vertices[k].x, vertices[k].y);
        else
            pen.OSLineTo(vertices[k].x, vertices[k].y);
    }
}

} // namespace

void GXColumnExtremesOutline::Stroke(GXStPen& pen, const std::vector<GRealPoint>& outline, double left,
                                     double right) {
    const std::vector<GRealPoint> kept = InSight(outline, left, right);
    StrokeVertices(pen, kept, 0, kept.size());
}

void GXColumnExtremesOutline::StrokeAcross(GXStPen& pen, const std::vector<GRealPoint>& outline, double left,
                                           double right, double from, double to) const {
    const std::vector<GRealPoint> kept = InSight(outline, left, right);
    // Stretches need columns that never step back. By rows, ColumnOf would measure y, and without
    // a factor there are no columns.
    bool ordered = fFactor != 0.0 && !fByRows;
    for (size_t k = 0; ordered && k < kept.size(); ++k)
        ordered =
            std::isfinite(kept[k].x) && std::isfinite(kept[k].y) && (k == 0 || kept[k - 1].x <= kept[k].x);
    if (!ordered) {
        StrokeVertices(pen, kept, 0, kept.size());
        return;
    }
    // Each stretch of kStretchColumns columns is a line of its own, from its first vertex to the next
    // stretch's first.
    const auto stretch = [this](const GRealPoint& v) { return std::floor(ColumnOf(v.x) / kStretchColumns); };
    size_t start = 0;
    while (start + 1 < kept.size()) {
        const double here = stretch(kept[start]);
        size_t end = start + 1;
        while (end < kept.size() && stretch(kept[end]) == here)
            ++end;
        const size_t last = std::min(end, kept.size() - 1);
        if (kept[last].x >= from && kept[start].x <= to)
            StrokeVertices(pen, kept, start, last + 1);
        start = last;
    }
}
