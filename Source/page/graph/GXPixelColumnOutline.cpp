// A long outline thinned to the pixel columns it is drawn in.
#include "page/graph/GXPixelColumnOutline.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <utility>

GXPixelColumnOutline::GXPixelColumnOutline(double factor, double offset)
    : fFactor(std::isfinite(factor) && factor > 0 ? factor : 0.0), fOffset(offset) {}

void GXPixelColumnOutline::Add(const GRealPoint& point) {
    const double deviceX = point.x * fFactor + fOffset;
    if (fFactor == 0.0 || !std::isfinite(deviceX)) {
        CloseRun();
        fKept.push_back(point);
        return;
    }
    const double column = std::floor(deviceX);
    if (fOpen && column != fColumn)
        CloseRun();
    if (!fOpen) {
        fOpen = true;
        fColumn = column;
        fCount = 0;
        fAfterIndex = 0;
    }
    if (fCount < kStanding)
        fFirst[fCount] = point;
    // The two extremes of y, the first vertex of each.
    if (fCount == 0 || point.y < fLowest.y) {
        fLowest = point;
        fLowestIndex = fCount;
    }
    if (fCount == 0 || point.y > fHighest.y) {
        fHighest = point;
        fHighestIndex = fCount;
    }
    // The first step inside the run from left of the centre to the centre or right of it.
    const bool beforeCentre = deviceX < column + 0.5;
    if (fCount > 0 && fAfterIndex == 0 && fPreviousBeforeCentre && !beforeCentre) {
        fBefore = fPrevious;
        fAfter = point;
        fAfterIndex = fCount;
    }
    fPreviousBeforeCentre = beforeCentre;
    fPrevious = point;
    fLast = point;
    ++fCount;
}

void GXPixelColumnOutline::CloseRun() {
    if (!fOpen)
        return;
    fOpen = false;
    if (fCount <= kStanding) {
        fKept.insert(fKept.end(), fFirst, fFirst + fCount);
        return;
    }
    // The marked vertices between the first and the last, in their order, each once. A run that
    // never crosses the centre has no crossing pair: its two marks sort past the others, unused.
    constexpr size_t kUnused = SIZE_MAX;
    const bool crosses = fAfterIndex != 0;
    std::pair<size_t, GRealPoint> marked[4] = {{fLowestIndex, fLowest},
                                               {fHighestIndex, fHighest},
                                               {crosses ? fAfterIndex - 1 : kUnused, fBefore},
                                               {crosses ? fAfterIndex : kUnused, fAfter}};
    const size_t count = crosses ? 4 : 2;
    std::sort(marked, marked + 4,
              [](const std::pair<size_t, GRealPoint>& a, const std::pair<size_t, GRealPoint>& b) {
                  return a.first < b.first;
              });
    fKept.push_back(fFirst[0]);
    size_t previous = 0;
    for (size_t i = 0; i < count; ++i) {
        const size_t index = marked[i].first;
        if (index != previous && index != fCount - 1)
            fKept.push_back(marked[i].second);
        previous = std::max(previous, index);
    }
    fKept.push_back(fLast);
}

void GXPixelColumnOutline::AppendTo(std::vector<GRealPoint>* outline) {
    CloseRun();
    outline->insert(outline->end(), fKept.begin(), fKept.end());
    fKept.clear();
}
