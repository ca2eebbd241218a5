// A tangled line drawn from the device pixels its centre line passes through.
#include "page/graph/GXTangledLine.h"

#include "page/draw/GXDrawingContext.h"
#include "page/draw/GXStPen.h"
#include "page/graph/GXTraceSummary.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {
// Rasterises a polyline into a bit grid of device pixels and strokes the set pixels back as
// vertical runs. MakeIfTangled tests the vertex density, lays the grid over the visible band and
// hands the outline to AddLine, which maps vertices to grid coordinates; AddSegment clips each
// join and sets its bits, and Stroke reads them column by column. fBlocks holds the pixels and
// fGroups marks the full blocks, so the two must be updated together: the walk skips whatever is
// marked full. An unusable grid keeps fBlocks empty.
constexpr uint64_t kFull = ~uint64_t{0};
// The bits of one pixel column of a block.
constexpr uint64_t kBlockColumn = 0x0101010101010101ULL;

// The floor and the ceiling of x, which is far within the range of int64_t.
int64_t Down(double x) {
    // The cast truncates towards zero, so negative fractions need one less: -1.5 casts to -1 and
    // becomes -2, while -2.0 stays.
    const auto i = static_cast<int64_t>(x);
    return i - (x < static_cast<double>(i) ? 1 : 0);
}
int64_t Up(double x) {
    const auto i = static_cast<int64_t>(x);
    return i + (x > static_cast<double>(i) ? 1 : 0);
}

// A segment from (u, v) along (du, dv), t from 0 to 1, in pixels of the grid.
struct SSegment {
    double u, v, du, dv;
    double perU, perV; // 1 / du and 1 / dv (infinite for 0)
};

// Calls visit(u, v, enter, exit) for each cell of size x size pixels, of those with u in
// [firstU, endU) and v in [firstV, endV), that the segment crosses between t = from and t = to, in
// order, with the part [enter, exit] of [from, to] within it.
template <typename Visit>
void WalkCells(const SSegment& s, double size, double from, double to, int64_t firstU, int64_t firstV,
               int64_t endU, int64_t endV, const Visit& visit) {
    const double inf = std::numeric_limits<double>::infinity();
    // A start exactly on the far edge would index the cell past the last: u = 64 with size 64 and
    // endU 1 gives 1, clamped to 0.
    int64_t u = std::clamp(Down((s.u + s.du * from) / size), firstU, endU - 1);
    int64_t v = std::clamp(Down((s.v + s.dv * from) / size), firstV, endV - 1);
    const int64_t stepU = s.du > 0.0 ? 1 : -1;
    const int64_t stepV = s.dv > 0.0 ? 1 : -1;
    // The share of t that one cell takes along each axis: du = 32 and size 8 give 8 / 32 = 0.25.
    // An axis without movement gets infinity, so its border is never the nearest.
    const double deltaU = s.du != 0.0 ? size * std::fabs(s.perU) : inf;
    const double deltaV = s.dv != 0.0 ? size * std::fabs(s.perV) : inf;
    // The t of the first border ahead, which is the cell's far edge when moving up the axis and
    // its near edge when moving down. Zero is tested first because the infinite reciprocal times a
    // zero distance would be NaN.
    double nextU = s.du == 0.0 ? inf : (static_cast<double>(s.du > 0.0 ? u + 1 : u) * size - s.u) * s.perU;
    double nextV = s.dv == 0.0 ? inf : (static_cast<double>(s.dv > 0.0 ? v + 1 : v) * size - s.v) * s.perV;
    double enter = from;
    for (;;) {
        const double exit = std::min({nextU, nextV, to});
        visit(u, v, enter, exit);
        if (!(exit < to))
            return;
        // When both borders are met at once, v steps first and u follows after a visit whose enter
        // equals its exit, so a corner is passed in two moves.
        if (nextU < nextV) {
            u += stepU;
            nextU += deltaU;
        } else {
            v += stepV;
            nextV += deltaV;
        }
        if (u < firstU || u >= endU || v < firstV || v >= endV)
            return;
        enter = exit;
    }
}

} // namespace

GXTangledLine::GXTangledLine(const SXDrawingGeometry& at, const GRect& seen) : fAt(at) {
    const double x0 = fAt.DeviceX(seen.left);
    const double x1 = fAt.DeviceX(seen.right);
    const double y0 = fAt.DeviceY(seen.top);
    const double y1 = fAt.DeviceY(seen.bottom);
    // Returning here or at the size test leaves fBlocks empty, which is what IsUsable reports.
    if (fAt.xFactor == 0.0 || fAt.yFactor == 0.0 || !std::isfinite(x0) || !std::isfinite(x1) ||
        !std::isfinite(y0) || !std::isfinite(y1))
        return;
    fColumn0 = std::floor(std::min(x0, x1));
    fRow0 = std::floor(std::min(y0, y1));
    // Both end pixels count: device x from 10.2 to 13.7 covers columns 10 to 13, so 13 - 10 + 1 =
    // 4.
    const double width = std::floor(std::max(x0, x1)) - fColumn0 + 1.0;
    const double height = std::floor(std::max(y0, y1)) - fRow0 + 1.0;
    // Checked in double before the casts and allocations, so a huge area cannot overflow the
    // integers; the negated form also refuses NaN.
    if (!(width * height <= kMaxPixels))
        return;
    fWidth = static_cast<int64_t>(width);
    fHeight = static_cast<int64_t>(height);
    // Rounded up so a partial block has storage: 20 pixels take (20 + 7) / 8 = 3 blocks. Bits
    // beyond the grid's edge are never set, so a block cut by it never counts as full.
    fBlocksWide = (fWidth + 7) / 8;
    fBlocks.assign(static_cast<size_t>(fBlocksWide * ((fHeight + 7) / 8)), 0);
    fGroupsWide = (fBlocksWide + 7) / 8;
    fGroups.assign(static_cast<size_t>(fGroupsWide * ((fHeight + 63) / 64)), 0);
}

bool GXTangledLine::IsTangled(const std::vector<GRealPoint>& outline, double left, double right,
                              double columns) {
    // The total bounds the number in sight, so a short outline is refused without a scan. For 100
    // columns more than 6400 vertices are needed.
    if (!(columns > 0.0) || static_cast<double>(outline.size()) <= kTangledPerColumn * columns)
        return false;
    size_t inSight = 0;
    for (const GRealPoint& point : outline)
        if (point.x >= left && point.x <= right && std::isfinite(point.y))
            ++inSight;
    return static_cast<double>(inSight) > kTangledPerColumn * columns;
}

// Decides from the summary alone, without reading a vertex; IsTangled still has to confirm it on
// the outline.
bool GXTangledLine::MayBeTangled(const GXTraceSummary& summary, bool markers, double columns) {
    // A line in x order is thinned along x, and one whose y runs one way by pixel rows.
    return !markers && !summary.GetBlocks().empty() && !summary.IsOrdered() && !summary.IsFallingInX() &&
           !summary.IsMonotonicInY() && columns > 0.0 &&
           static_cast<double>(summary.GetPointCount()) > kTangledPerColumn * columns;
}

// Generation and point count identify the summary's state, geometry and width the way it is drawn.
// IsFor compares all four, IsOfSummary only the first two. The line stays null here.
SXTangledPixels SXTangledPixels::For(const SXDrawingGeometry& at, double width,
                                     const GXTraceSummary& summary) {
    SXTangledPixels key;
    key.geometry = at;
    key.width = width;
    key.generation = summary.GetGeneration();
    key.points = summary.GetPointCount();
    key.valid = true;
    return key;
}

bool GXTangledLine::IsSet(int64_t u, int64_t v) const {
    // Also answers false for an unusable grid, whose width and height are 0, before fBlocks is
    // indexed.
    if (u < 0 || v < 0 || u >= fWidth || v >= fHeight)
        return false;
    const uint64_t block = fBlocks[static_cast<size_t>((v >> 3) * fBlocksWide + (u >> 3))];
    // The low three bits of v and u choose the bit: pixel (10, 3) is in block column 1 at bit 3 *
    // 8 + 2 = 26.
    return (block >> (((v & 7) << 3) | (u & 7))) & 1u;
}

void GXTangledLine::AddSegment(double u0, double v0, double u1, double v1) {
    // Clipped to the grid (Liang-Barsky).
    double du = u1 - u0;
    double dv = v1 - v0;
    double t0 = 0.0;
    double t1 = 1.0;
    // p is the movement towards an edge and q the distance to it from inside. A negative p enters
    // and raises t0, a positive p leaves and lowers t1, and a parallel segment passes only if it
    // starts inside. With w = 100, u0 = -50 and du = 200, the left edge gives t0 = 0.25 and the
    // right edge t1 = 0.75.
    const auto clip = [&](double p, double q) {
        if (p == 0.0)
            return q >= 0.0;
        const double r = q / p;
        if (p < 0.0) {
            if (r > t1)
                return false;
            t0 = std::max(t0, r);
        } else {
            if (r < t0)
                return false;
            t1 = std::min(t1, r);
        }
        return true;
    };
    const double w = static_cast<double>(fWidth);
    const double h = static_cast<double>(fHeight);
    if (!clip(-du, u0) || !clip(du, w - u0) || !clip(-dv, v0) || !clip(dv, h - v0))
        return;
    // The start must be taken before du and dv are scaled to the clipped part; from then on t runs
    // from 0 to 1 over that part alone.
    const double au = u0 + t0 * du;
    const double av = v0 + t0 * dv;
    du *= t1 - t0;
    dv *= t1 - t0;
    // A step of at most a pixel along either axis. The segment is walked from group to group, within
    // a group not yet full from block to block, and takes its steps only in the blocks not yet full.
    const double steps = std::ceil(std::max(std::fabs(du), std::fabs(dv)));
    // A segment without length has 0 steps, yet k = 0 is still taken, which is how a lone vertex
    // sets its pixel.
    const double perStep = steps > 0.0 ? 1.0 / steps : 0.0;
    const SSegment segment{au, av, du, dv, 1.0 / du, 1.0 / dv};
    const int64_t blocksHigh = (fHeight + 7) / 8;
    const auto steppedIn = [&](int64_t bu, int64_t bv, double enter, double exit) {
        if (fBlocks[static_cast<size_t>(bv * fBlocksWide + bu)] == kFull)
            return;
        // Only steps whose t lies in this block's part are taken. With 16 steps, a part from 0.25
        // to 0.5 takes k = 4 to 8; the next block may take 8 again, which sets the same bit.
        const int64_t last = Down(exit * steps);
        for (int64_t k = Up(enter * steps); k <= last; ++k) {
            const double t = static_cast<double>(k) * perStep;
            // The position comes from k rather than a running sum, so it does not depend on which
            // blocks were skipped. Clipping allows u to equal fWidth, which the clamp brings back
            // to the last column.
            const int64_t u = std::clamp(Down(au + du * t), int64_t{0}, fWidth - 1);
            const int64_t v = std::clamp(Down(av + dv * t), int64_t{0}, fHeight - 1);
            uint64_t& block = BlockAt(u, v);
            block |= uint64_t{1} << (((v & 7) << 3) | (u & 7));
            // Tells the group as soon as the block fills. Pixel (74, 20) is in group column 1,
            // block row 2 and block column 1 of that group, so bit 17 is set.
            if (block == kFull)
                fGroups[static_cast<size_t>((v >> 6) * fGroupsWide + (u >> 6))] |=
                    uint64_t{1} << ((((v >> 3) & 7) << 3) | ((u >> 3) & 7));
        }
    };
    WalkCells(segment, 64.0, 0.0, 1.0, 0, 0, fGroupsWide, (blocksHigh + 7) / 8,
              [&](int64_t gu, int64_t gv, double from, double to) {
                  if (fGroups[static_cast<size_t>(gv * fGroupsWide + gu)] != kFull)
                      WalkCells(segment, 8.0, from, to, gu * 8, gv * 8, std::min(gu * 8 + 8, fBlocksWide),
                                std::min(gv * 8 + 8, blocksHigh), steppedIn);
              });
}

void GXTangledLine::AddLine(const std::vector<GRealPoint>& outline) {
    AddLine(outline, 0, outline.size());
}

void GXTangledLine::AddLine(const std::vector<GRealPoint>& outline, size_t from, size_t to) {
    if (fBlocks.empty())
        return;
    const auto finite = [](const GRealPoint& p) { return std::isfinite(p.x) && std::isfinite(p.y); };
    const auto u = [this](const GRealPoint& p) { return fAt.DeviceX(p.x) - fColumn0; };
    const auto v = [this](const GRealPoint& p) { return fAt.DeviceY(p.y) - fRow0; };
    // The caller may pass an end beyond the outline, as the last stretch in MakeIfTangled does.
    for (size_t k = from; k < std::min(to, outline.size()); ++k) {
        const GRealPoint& b = outline[k];
        if (!finite(b))
            continue;
        // The join reaches back before from, so stretches need no overlap: one starting at 16384
        // first draws the segment from 16383. A vertex with only a finite successor adds nothing
        // itself, as that successor draws the join.
        if (k > 0 && finite(outline[k - 1]))
            AddSegment(u(outline[k - 1]), v(outline[k - 1]), u(b), v(b));
        else if (k + 1 == outline.size() || !finite(outline[k + 1]))
            AddSegment(u(b), v(b), u(b), v(b)); // a lone vertex
    }
}

size_t GXTangledLine::GetPixelCount() const {
    size_t count = 0;
    for (int64_t v = 0; v < fHeight; ++v)
        for (int64_t u = 0; u < fWidth; ++u)
            count += IsSet(u, v) ? 1 : 0;
    return count;
}

// Goes down each grid column and turns every run of set pixels into one stroke. A pen 5 device
// pixels wide has a reach of (5 - 1) / 2 = 2, so with fRow0 at 0 a run over rows 10 to 12 is
// stroked from 8 to 15.
void GXTangledLine::Stroke(GXStPen& pen, double width, double from, double to) const {
    // A run of pixels stroked the pen's width across reaches as far beyond its ends as a line the
    // pen draws reaches beyond its centre line's pixels.
    const double reach = std::max(0.0, (std::fabs(width * fAt.xFactor) - 1.0) / 2.0);
    for (int64_t u = 0; u < fWidth; ++u) {
        const double x = fAt.PageX(fColumn0 + static_cast<double>(u) + 0.5);
        if (x < from || x > to)
            continue;
        // Selects this column's eight bits in a block, so an empty stretch is passed with one test
        // instead of eight.
        const uint64_t mask = kBlockColumn << (u & 7);
        int64_t v = 0;
        while (v < fHeight) {
            if ((fBlocks[static_cast<size_t>((v >> 3) * fBlocksWide + (u >> 3))] & mask) == 0) {
                // On to the first row of the next block: from v = 10 to 16.
                v = (v & ~int64_t{7}) + 8;
                continue;
            }
            if (!IsSet(u, v)) {
                ++v;
                continue;
            }
            // The run is followed across block borders, so a tall run stays a single stroke.
            int64_t end = v + 1;
            while (end < fHeight && IsSet(u, end))
                ++end;
            const double top = fRow0 + static_cast<double>(v) - reach;
            const double bottom = fRow0 + static_cast<double>(end) + reach;
            pen.OSMoveTo(x, fAt.PageY(top));
            pen.OSLineTo(x, fAt.PageY(bottom));
            v = end;
        }
    }
}

std::shared_ptr<GXTangledLine> GXTangledLine::MakeIfTangled(const GXDrawingContext& context,
                                                            const std::vector<GRealPoint>& outline,
                                                            double left, double right, double reach, double h,
                                                            GLongWork::Progress* progress) {
    // h is tested first because it divides the band's width into columns: 500 page units at h =
    // 0.5 make 1000 columns.
    if (!(h > 0.0) || !IsTangled(outline, left, right, (right - left) / h))
        return nullptr;
    const GRect& clip = context.GetClipRect();
    const GRect& page = clip.IsEmpty() ? context.GetLogicalRect() : clip;
    const SXDrawingGeometry at = SXDrawingGeometry::Of(context);
    // The band is widened by reach above and below so that pixels just outside the clip, whose
    // strokes extend into it, are kept.
    auto line =
        std::make_shared<GXTangledLine>(at, GRect(left, page.top - reach, right, page.bottom + reach));
    // An unusable grid is answered like an untangled line, so StrokeIfTangled returns false and
    // draws nothing.
    if (!line->IsUsable())
        return nullptr;
    if (progress == nullptr) {
        line->AddLine(outline);
        return line;
    }
    constexpr size_t kStretch = 16384;
    // 40000 vertices go in as 16384, 16384 and 7232, and the amounts advanced add up to the
    // outline's size.
    for (size_t from = 0; from < outline.size(); from += kStretch) {
        progress->CheckCancelled();
        line->AddLine(outline, from, from + kStretch);
        progress->Advance(std::min(kStretch, outline.size() - from));
    }
    return line;
}

bool GXTangledLine::StrokeIfTangled(const GXDrawingContext& context, GXStPen& pen,
                                    const std::vector<GRealPoint>& outline, double left, double right,
                                    double reach, double width, double h, double from, double to) {
    // No progress is passed, so the grid is filled in one go, and this call drops it after
    // stroking.
    const std::shared_ptr<GXTangledLine> line = MakeIfTangled(context, outline, left, right, reach, h);
    if (line == nullptr)
        return false;
    line->Stroke(pen, width, from, to);
    return true;
}
