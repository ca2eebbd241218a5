#pragma once
// A long outline thinned to what can be seen at the resolution it is drawn at. Vertices come in page
// units in their order; a vertex's device x is x * factor + offset. Each run of consecutive vertices
// whose device x falls into one pixel column keeps its first, lowest, highest and last vertex, and the
// two vertices of the first step across the column's centre, in their order: the outline still reaches
// every height it reached in the column and crosses the centre where it crossed it, so a fill without
// antialiasing covers the same pixels. A run of up to six vertices, and a vertex whose device x is not
// finite, is kept as it stands.
//
// GUI thread only.

#include "core/GRealPoint.h"

#include <cstddef>
#include <vector>

class GXPixelColumnOutline {
public:
    // A factor that is not positive and finite keeps every vertex.
    GXPixelColumnOutline(double factor, double offset);

    void Add(const GRealPoint& point);
    // Appends the kept vertices to outline, the open run included, and starts afresh.
    void AppendTo(std::vector<GRealPoint>* outline);

private:
    static constexpr size_t kStanding = 6;

    void CloseRun();

    double fFactor;
    double fOffset;
    std::vector<GRealPoint> fKept;
    // The open run: its column, its first vertices, and past those its marked vertices by index.
    bool fOpen = false;
    double fColumn = 0.0;
    size_t fCount = 0;
    GRealPoint fFirst[kStanding];
    GRealPoint fLowest, fHighest, fBefore, fAfter, fLast;
    size_t fLowestIndex = 0;
    size_t fHighestIndex = 0;
    size_t fAfterIndex = 0; // 0 while the run has not crossed its centre
    bool fPreviousBeforeCentre = false;
    GRealPoint fPrevious;
};
