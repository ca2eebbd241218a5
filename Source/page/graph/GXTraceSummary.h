#pragma once
// A long trace summed up in blocks of consecutive points, in data units and row order, so that a
// thinned line can be drawn at any scale from the blocks: a block that falls within one column of
// the drawing gives its first, lowest, highest and last point, and only a block that crosses a
// column's edge is read again from its rows. It costs a few bytes a point whatever the geometry, and
// the rows appended to a live trace extend its last block.
//
// GUI thread only.

#include "core/GRealPoint.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

class GXTraceSummary {
public:
    static constexpr uint32_t kBlockPoints = 128;

    struct SBlock {
        uint32_t firstRow = 0; // the row of the first point
        uint32_t endRow = 0;   // the row after that of the last point
        uint32_t count = 0;
        // The first of the lowest and of the highest, counted in the block.
        uint32_t lowestIndex = 0;
        uint32_t highestIndex = 0;
        double xMin = 0.0;
        double xMax = 0.0;
        GRealPoint first, last;
        // The lowest and the highest with the points before and after them in the block (the
        // extreme itself where it has none).
        GRealPoint lowest[3];
        GRealPoint highest[3];

        // The block's first point, its lowest and highest with their neighbours, and its last, in
        // their order, each once; answers the count (1 to 8).
        size_t GetKept(GRealPoint points[8]) const;
    };

    void Clear();
    // Takes the other's points in place of these, as a Clear and the other's appends would: the
    // generation counts on.
    void Replace(GXTraceSummary&& other);
    // Appends points in row order, rows[k] the row of points[k], the rows ascending past those held;
    // points whose x or y is not finite are counted but left out of the blocks.
    void Append(const std::vector<GRealPoint>& points, const std::vector<int32_t>& rows, size_t count);
    const std::vector<SBlock>& GetBlocks() const { return fBlocks; }
    size_t GetPointCount() const { return fPoints; }
    // The row after the last point's (0 when empty).
    uint32_t GetEndRow() const { return fEndRow; }
    // True while every point's x is at least that of the point before it: the blocks then follow each
    // other along x without overlapping, and those of any band of x can be found by bisection.
    bool IsOrdered() const { return fOrdered; }
    // True while every point's x is at most that of the point before it.
    bool IsFallingInX() const { return fFallingX; }
    // True while the points' y only rises or only falls from one point to the next (ties allowed), as
    // after the rows were sorted by the y column.
    bool IsMonotonicInY() const { return fRisingY || fFallingY; }
    // The blocks [first, second) that a draw of the columns firstSeen to lastSeen needs: those in the
    // seen columns and the nearest one on either side, whose end points carry the line into them. The
    // blocks before and after add nothing that such a draw strokes. columnOf gives the column of a data
    // x, rising or falling with it. All blocks when the summary is out of x order or a column is not
    // finite.
    std::pair<size_t, size_t> FindBlocksInSight(const std::function<double(double)>& columnOf,
                                                double firstSeen, double lastSeen) const;
    // Counts the clearings: what is kept of a summary's blocks holds while it stays the same.
    uint64_t GetGeneration() const { return fGeneration; }
    size_t GetMemorySize() const { return fBlocks.capacity() * sizeof(SBlock); }

private:
    std::vector<SBlock> fBlocks;
    size_t fPoints = 0;
    uint32_t fEndRow = 0;
    bool fOrdered = true;
    bool fFallingX = true;
    bool fRisingY = true;
    bool fFallingY = true;
    uint64_t fGeneration = 0;
    double fLastX = 0.0;
    double fLastY = 0.0;
    // The last block waits for the point after its lowest or highest.
    bool fAwaitingAfter[2] = {false, false};
};
