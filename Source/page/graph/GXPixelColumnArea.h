#pragma once
// The area between a trace and its closing line, gathered at the resolution it is drawn at. Vertices
// come in page units in any order; a vertex's device x is x * factor + offset, and each device pixel
// column of the seen band keeps only what it needs: the lowest and highest vertex in it and its
// leftmost and rightmost vertex. The trace is read as a line through its vertices in order of x, so
// the outline is the same whatever order the vertices came in; each column's part of the area reaches
// from the lowest to the highest of the line over the column and of the closing line at its two
// edges. The outline is a staircase along the column edges, four vertices a column at the most, and
// its columns span from the leftmost vertex to the rightmost: a fill covers the pixels a fill of the
// whole area covers, at a cost counted in pixels, not in vertices.
//
// GUI thread only.

#include "core/GRealPoint.h"

#include <cstddef>
#include <functional>
#include <vector>

class GXPixelColumnArea {
public:
    // The columns of device x between the page x left and right, and one a side for what lies beyond.
    // A factor that is not positive and finite sees nothing.
    GXPixelColumnArea(double factor, double offset, double left, double right);

    // A vertex whose x or y is not finite is left out.
    void Add(const GRealPoint& point);
    size_t GetCount() const { return fCount; }
    // The vertices of least and greatest x (the first of each); meaningful once a vertex was added.
    GRealPoint GetLeftmost() const;
    GRealPoint GetRightmost() const;
    // The staircase outline: along the upper edges of the seen columns from left to right, then
    // back along their lower edges, y held within [yLow, yHigh]. closingAt gives the closing line's
    // page y at a page x. Nothing for fewer than two vertices or no width.
    std::vector<GRealPoint> GetOutline(const std::function<double(double)>& closingAt, double yLow,
                                       double yHigh) const;

private:
    struct SColumn {
        bool used = false;
        GRealPoint left, right; // the vertices of least and greatest x
        double low = 0.0;
        double high = 0.0;
    };
    // The column of a vertex beyond the seen band on its side, or its index in fColumns.
    enum : size_t { kBefore = 0 };

    // The page x of a column's left edge.
    double EdgeX(double column) const;
    void Note(SColumn& column, const GRealPoint& point) const;

    double fFactor;
    double fOffset;
    double fFirstColumn = 0.0;
    // A vertex's column counted from the first of the band: floor(x * fScale + fShift).
    double fScale = 0.0;
    double fShift = 0.0;
    // Device pixels a column: more than one only where the band is wider than kMaxColumns pixels.
    double fPixels = 1.0;
    // The column before the band, the band's columns, the column after it.
    std::vector<SColumn> fColumns;
    size_t fCount = 0;
};
