#pragma once
// A long line thinned to the columns it is drawn in. Vertices come in page units in their order; a
// vertex's column is floor((x * factor + offset) * perPixel): device x is x * factor + offset, and a
// device pixel holds perPixel columns. Of each run of consecutive vertices within one column it
// keeps the first, the lowest and the highest with the vertices on either side of them (so that
// the line turns at the extremes as the whole line does), and the last, in their order and each
// once (the first of equal lows or highs). A run of up to kStanding vertices is kept as it stands: so
// few strokes need not fill the column between its extremes, as the thinned line would. A vertex
// whose x or y is not finite ends the run and is kept as it stands.
//
// Thinned by rows, the roles of x and y are swapped: a vertex's row is floor((y * factor + offset) *
// perPixel), device y being y * factor + offset, and of each run within one row the leftmost and the
// rightmost are kept. A line whose y rises or falls all along while its x goes back and forth (points
// sorted by y) comes down to a few vertices a pixel row so, as a line in x order does by columns.
//
// GUI thread only.

#include "core/GRealPoint.h"

#include <cmath>
#include <cstddef>
#include <vector>

class GXDrawingContext;
class GXStPen;

class GXColumnExtremesOutline {
public:
    static constexpr size_t kStanding = 48;
    // The columns of a device pixel a graph's line is thinned in.
    static constexpr double kColumnsPerPixel = 1.0;
    // The columns of a stretch that StrokeAcross strokes as a line of its own.
    static constexpr double kStretchColumns = 16.0;

    // A factor or perPixel that is not positive and finite keeps every vertex.
    GXColumnExtremesOutline(double factor, double offset, double perPixel, bool byRows = false);
    // For a line drawn on the context, thinned by its device's pixel columns or rows.
    static GXColumnExtremesOutline ForContext(const GXDrawingContext& context, bool byRows = false);

    // The column of a page x, by rows the row of a page y (not finite when the outline keeps every
    // vertex).
    double ColumnOf(double x) const;
    bool ThinsByRows() const { return fByRows; }
    void Add(const GRealPoint& point);
    // A block of count consecutive vertices within one column, given by its first, the vertices it
    // would keep, and its last (points, n of them, in their order): the same as adding the count.
    void AddBlock(const GRealPoint* points, size_t n, size_t count);
    // Appends the kept vertices to outline, the open run included, and starts afresh.
    void AppendTo(std::vector<GRealPoint>* outline);
    // Appends the vertices of the runs closed so far to outline and forgets them; the open run goes on.
    void AppendClosedTo(std::vector<GRealPoint>* outline);
    // The column of the open run (not finite when no run is open).
    double GetOpenColumn() const { return fOpen ? fColumn : std::nan(""); }
    // Strokes an outline with the pen. Of each run of vertices beyond the same side of [left, right]
    // only the first and the last are kept: the line between them is out of sight.
    static void Stroke(GXStPen& pen, const std::vector<GRealPoint>& outline, double left, double right);
    // Strokes an outline this outline made as Stroke does, but as one line for each stretch of
    // kStretchColumns columns (from the stretch's first vertex to the next stretch's first), and only
    // the stretches that reach the band of page x from from to to: a target strokes each of them in
    // pieces counted from its own start, so that a stretch is stroked the same whatever comes before
    // it. An outline whose vertices Stroke keeps are not finite and in order of x, or one thinned by
    // rows, is stroked whole.
    void StrokeAcross(GXStPen& pen, const std::vector<GRealPoint>& outline, double left, double right,
                      double from, double to) const;

private:
    struct SMark {
        GRealPoint point;
        size_t index; // in the run
    };
    // Places in fMarks: the first, before the lowest, the lowest, after it, the same for the highest,
    // the last.
    enum { kFirst = 0, kLow = 2, kHigh = 5, kLast = 7, kMarks = 8 };

    void CloseRun();
    // The vertex as the run sees it: x and y swapped when thinned by rows.
    GRealPoint Turned(const GRealPoint& point) const {
        return fByRows ? GRealPoint(point.y, point.x) : point;
    }

    double fFactor;
    double fOffset;
    double fPerPixel;
    bool fByRows;
    std::vector<GRealPoint> fKept;
    bool fOpen = false;
    double fColumn = 0.0;
    size_t fCount = 0;
    size_t fIndex = 0; // of the next vertex added
    std::vector<GRealPoint> fStanding;
    SMark fMarks[kMarks] = {};
    bool fAwaitingAfter[2] = {false, false};
    SMark fPrevious = {};
};
