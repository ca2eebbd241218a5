// A dense line thinned to narrow columns of the plot, fed point by point and kept between draws, and
// the markers of its points.
#include "page/graph/GXThinnedTrace.h"

#include <algorithm>
#include <cmath>
#include <iterator>

SMarkerBands::SMarkerBands(double left, double right, int32_t count)
    : fLeft(left), fRight(right), fWidth(count > 0 ? (right - left) / count : 0.0),
      fUsed(static_cast<size_t>(std::max(count, 0)), false) {}

bool SMarkerBands::Take(double x) {
    // The comparisons are negated so that a NaN x or width is refused too; the right edge itself
    // belongs to no band.
    if (!(fWidth > 0.0) || fUsed.empty() || !(x >= fLeft && x < fRight))
        return false;
    const int64_t n = static_cast<int64_t>(fUsed.size());
    // With bands 25 wide from 0, x = 60 gives 2.4 and so band 2; the cap keeps a quotient rounded
    // up to n inside the array.
    int64_t k = std::min<int64_t>(static_cast<int64_t>((x - fLeft) / fWidth), n - 1);
    // Rounding may put x one band off its edges.
    while (k > 0 && x < From(k))
        --k;
    while (k < n - 1 && x >= From(k + 1))
        ++k;
    if (fUsed[static_cast<size_t>(k)])
        return false;
    fUsed[static_cast<size_t>(k)] = true;
    return true;
}

bool SThinnedTraceKey::operator==(const SThinnedTraceKey& other) const {
    return unit == other.unit && left == other.left && right == other.right && symbol == other.symbol &&
           automatic == other.automatic && interval == other.interval && bands == other.bands;
}

// fKept may stay as it is: with fOpen false, the next finite point refills all its places.
void GXThinnedTrace::Reset(const SThinnedTraceKey& key) {
    fKey = key;
    fFed = 0;
    fOrdered = true;
    fLastX = 0.0;
    fVertices.clear();
    fOpen = false;
    fColumn = 0.0;
    fSequence = 0;
    fAwaitingAfter[0] = fAwaitingAfter[1] = false;
    fBands = SMarkerBands(key.left, key.right, key.bands);
    fCountdown = key.interval;
    fMarkers.clear();
}

void GXThinnedTrace::Add(const GRealPoint& q) {
    if (!std::isfinite(q.x) || !std::isfinite(q.y) || (fFed > 0 && q.x < fLastX))
        fOrdered = false;
    fLastX = q.x;
    ++fFed;
    AddToLine(q);
    if (fKey.symbol == 0)
        return;
    bool marker = false;
    if (fKey.automatic) {
        marker = fBands.Take(q.x);
    } else if (--fCountdown == 0) {
        // An interval of 3 marks the third, sixth and ninth points, not the first.
        marker = true;
        fCountdown = fKey.interval;
    }
    if (marker)
        fMarkers.push_back(q);
}

void GXThinnedTrace::AddToLine(const GRealPoint& q) {
    const SKept point{q, ++fSequence};
    // The point itself is kept as a break, and the next finite point starts a new run even in the
    // same column.
    if (!std::isfinite(q.x) || !std::isfinite(q.y)) {
        CloseRun();
        fVertices.push_back(q);
        return;
    }
    const double column = std::floor(q.x / fKey.unit);
    if (fOpen && column == fColumn) {
        fKept[kLast] = point;
        // This must come before the test for a new extreme, which sets the flag again: afterwards,
        // the extreme would count as its own follower.
        for (const int extreme : {kLow, kHigh}) {
            if (fAwaitingAfter[extreme == kLow ? 0 : 1]) {
                fKept[extreme + 1] = point;
                fAwaitingAfter[extreme == kLow ? 0 : 1] = false;
            }
        }
        // Strict comparisons keep the earliest of equal extremes.
        const bool lower = q.y < fKept[kLow].point.y;
        const bool higher = q.y > fKept[kHigh].point.y;
        if (lower || higher) {
            const int extreme = lower ? kLow : kHigh;
            fKept[extreme - 1] = fPrevious;
            fKept[extreme] = point;
            // Stands in until a follower comes, in case the run ends at the extreme.
            fKept[extreme + 1] = point;
            fAwaitingAfter[lower ? 0 : 1] = true;
        }
        fPrevious = point;
        return;
    }
    CloseRun();
    fOpen = true;
    fColumn = column;
    for (SKept& kept : fKept)
        kept = point;
    fAwaitingAfter[0] = fAwaitingAfter[1] = false;
    fPrevious = point;
}

void GXThinnedTrace::AppendOpenRun(std::vector<GRealPoint>* vertices) const {
    if (!fOpen)
        return;
    SKept kept[kKept];
    std::copy(std::begin(fKept), std::end(fKept), std::begin(kept));
    // Sorting a copy leaves the open run able to go on. Equal sequences mark one point held in
    // several places: heights 5, 2, 4, 3, 4, 9 keep points 1, 1, 2, 3, 5, 6, 6, 6, which come out
    // as 1, 2, 3, 5, 6.
    std::sort(std::begin(kept), std::end(kept),
              [](const SKept& a, const SKept& b) { return a.sequence < b.sequence; });
    for (size_t k = 0; k < kKept; ++k)
        if (k == 0 || kept[k].sequence != kept[k - 1].sequence)
            vertices->push_back(kept[k].point);
}

void GXThinnedTrace::CloseRun() {
    AppendOpenRun(&fVertices);
    fOpen = false;
}

void GXThinnedTrace::AppendVertices(std::vector<GRealPoint>* vertices) const {
    vertices->insert(vertices->end(), fVertices.begin(), fVertices.end());
    AppendOpenRun(vertices);
}
