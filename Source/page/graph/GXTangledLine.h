#pragma once
// A thinned line that still crosses the plot's pixel columns over and over (its x and its y both go
// back and forth, as a trace's do after its rows were sorted by another column), drawn from the
// device pixels its centre line passes through. Each pixel column's runs of such pixels are stroked
// as short vertical lines, the pen's width wide, reaching half of the width beyond the pixel run less
// half a pixel: a million long strokes across the plot come down to a few strokes a pixel column,
// whatever the number of vertices. The pixels are kept as blocks of 8 x 8 bits, in groups of 8 x 8
// blocks; a segment is walked from group to group, within a group not yet full from block to block,
// and takes its steps of a pixel only in the blocks not yet full: once the area it crosses is
// covered, it costs the groups and blocks it crosses, not its length.
//
// GUI thread only; a grid is made on a worker (MakeIfTangled with a progress) for its draws.

#include "core/GLongWork.h"
#include "core/GRealPoint.h"
#include "core/GRect.h"
#include "page/graph/SXDrawingGeometry.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <tuple>
#include <vector>

class GXDrawingContext;
class GXStPen;
class GXTraceSummary;

class GXTangledLine {
public:
    // Vertices (in sight) a pixel column past which a thinned line is drawn from its pixels: a line
    // thinned by columns keeps eight a column at most where it runs along x.
    static constexpr double kTangledPerColumn = 64.0;
    // The most pixels the grid holds; a larger seen area draws the line as it stands.
    static constexpr double kMaxPixels = 64.0 * 1024.0 * 1024.0;

    // The device pixels of the seen area (page units) at the geometry's device mapping.
    GXTangledLine(const SXDrawingGeometry& at, const GRect& seen);

    // True when the grid could be made (finite factors, a seen area of a sane number of pixels).
    bool IsUsable() const { return !fBlocks.empty(); }
    int64_t GetWidth() const { return fWidth; }
    int64_t GetHeight() const { return fHeight; }
    // True when the outline has more than kTangledPerColumn vertices between page x left and right
    // for each of the columns the band spans.
    static bool IsTangled(const std::vector<GRealPoint>& outline, double left, double right, double columns);
    // Whether the thinned line of the summary (without markers) is drawn from its pixels when its
    // outline is tangled across the columns (its x and its y both go back and forth), and has
    // points enough to be.
    static bool MayBeTangled(const GXTraceSummary& summary, bool markers, double columns);
    // The line through the vertices in their order; a vertex whose x or y is not finite breaks it.
    // Added a stretch at a time, vertices [from, to) each with its join to the vertex before, it
    // passes through the same pixels.
    void AddLine(const std::vector<GRealPoint>& outline);
    void AddLine(const std::vector<GRealPoint>& outline, size_t from, size_t to);
    // Strokes the runs of pixels of each column whose centre lies between page x from and to; width
    // is the pen's, in page units.
    void Stroke(GXStPen& pen, double width, double from, double to) const;
    // The pixels the line passes through, and whether it passes through the pixel at column u and row
    // v of the grid (counted from its first).
    size_t GetPixelCount() const;
    bool IsSet(int64_t u, int64_t v) const;
    // The pixels of the outline of a thinned line drawn on the context when it is tangled, as
    // StrokeIfTangled strokes them; null when it is not. On a worker, with the work's progress: its
    // vertices added a stretch at a time, each advancing it, and a Cancel checked between them.
    static std::shared_ptr<GXTangledLine> MakeIfTangled(const GXDrawingContext& context,
                                                        const std::vector<GRealPoint>& outline, double left,
                                                        double right, double reach, double h,
                                                        GLongWork::Progress* progress = nullptr);
    // Strokes the outline of a thinned line drawn on the context from its pixels when it is tangled
    // between page x left and right (the seen band; h the page length of a device pixel), those of
    // the columns between page x from and to, and answers true; false, having drawn nothing, when
    // the line is to be stroked as it stands. The seen band's height is the context's clip (or its
    // page) and reach beyond it.
    static bool StrokeIfTangled(const GXDrawingContext& context, GXStPen& pen,
                                const std::vector<GRealPoint>& outline, double left, double right,
                                double reach, double width, double h, double from, double to);

private:
    void AddSegment(double u0, double v0, double u1, double v1);
    uint64_t& BlockAt(int64_t u, int64_t v) {
        return fBlocks[static_cast<size_t>((v >> 3) * fBlocksWide + (u >> 3))];
    }

    SXDrawingGeometry fAt;
    // The first device column and row of the grid, and its size in pixels.
    double fColumn0 = 0.0;
    double fRow0 = 0.0;
    int64_t fWidth = 0;
    int64_t fHeight = 0;
    int64_t fBlocksWide = 0;
    std::vector<uint64_t> fBlocks;
    // A bit for each block of a group of 8 x 8 blocks, set when the block is full.
    int64_t fGroupsWide = 0;
    std::vector<uint64_t> fGroups;
};

// A thinned trace's tangled line kept between its draws: its pixels (null where the line was not
// tangled) for the geometry, pen and summary they were made at.
struct SXTangledPixels {
    bool valid = false;
    SXDrawingGeometry geometry;
    double width = 0.0;
    uint64_t generation = 0;
    size_t points = 0;
    std::shared_ptr<const GXTangledLine> line;

    // The key of the summary's line drawn at the geometry with a pen width wide.
    static SXTangledPixels For(const SXDrawingGeometry& at, double width, const GXTraceSummary& summary);
    bool IsFor(const SXTangledPixels& key) const {
        return valid && std::tie(geometry, width, generation, points) ==
                            std::tie(key.geometry, key.width, key.generation, key.points);
    }
    // Made from the same summary as the key's, at whatever geometry and pen.
    bool IsOfSummary(const SXTangledPixels& key) const {
        return valid && std::tie(generation, points) == std::tie(key.generation, key.points);
    }
};
