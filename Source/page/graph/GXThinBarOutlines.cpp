// Thin outlined bars merged into a few boxes per device pixel column.
#include "page/graph/GXThinBarOutlines.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

// Larger bounds than this many pixels a side are refused rather than given that many buckets.
constexpr double kMaxPixels = 1 << 20;
// Widths left over from summing and subtracting slices: nothing.
constexpr double kNoWidth = 1e-12;

// Slices of one pixel column, gathered by the pixel row their top (or bottom) edge falls in.
class SColumnSlices {
public:
    SColumnSlices(double firstRow, size_t rows)
        : fFirstRow(firstRow), fTops(rows), fBottoms(rows),
          fLastRow(firstRow + static_cast<double>(rows) - 1) {}

    // A slice of the given width covering top..bottom.
    void Add(double width, double top, double bottom) {
        Take(fTops, fTouchedTops, width, top);
        Take(fBottoms, fTouchedBottoms, width, bottom);
    }

    // The column's boxes from its left edge, in the order: the highest tops with the lowest bottoms.
    void Flush(double column, std::vector<GRect>& boxes) {
        std::sort(fTouchedTops.begin(), fTouchedTops.end());
        std::sort(fTouchedBottoms.begin(), fTouchedBottoms.end(), std::greater<size_t>());
        size_t t = 0;
        size_t b = 0;
        double x = column;
        double topLeft = t < fTouchedTops.size() ? fTops[fTouchedTops[t]].width : 0.0;
        double bottomLeft = b < fTouchedBottoms.size() ? fBottoms[fTouchedBottoms[b]].width : 0.0;
        while (t < fTouchedTops.size() && b < fTouchedBottoms.size()) {
            const double step = std::min(topLeft, bottomLeft);
            const double top = Mean(fTops, fTouchedTops[t]);
            const double bottom = Mean(fBottoms, fTouchedBottoms[b]);
            if (step > kNoWidth && bottom > top)
                boxes.emplace_back(x, top, std::min(x + step, column + 1.0), bottom);
            x += step;
            topLeft -= step;
            bottomLeft -= step;
            if (topLeft <= kNoWidth && ++t < fTouchedTops.size())
                topLeft = fTops[fTouchedTops[t]].width;
            if (bottomLeft <= kNoWidth && ++b < fTouchedBottoms.size())
                bottomLeft = fBottoms[fTouchedBottoms[b]].width;
        }
        for (size_t row : fTouchedTops)
            fTops[row] = SBucket();
        for (size_t row : fTouchedBottoms)
            fBottoms[row] = SBucket();
        fTouchedTops.clear();
        fTouchedBottoms.clear();
    }

private:
    struct SBucket {
        double width = 0.0;
        double weighted = 0.0; // sum of width times edge
    };

    void Take(std::vector<SBucket>& buckets, std::vector<size_t>& touched, double width, double edge) {
        const double row = std::min(std::floor(edge), fLastRow);
        const auto k = static_cast<size_t>(row - fFirstRow);
        SBucket& bucket = buckets[k];
        if (bucket.width == 0.0)
            touched.push_back(k);
        bucket.width += width;
        bucket.weighted += width * edge;
    }

    // The bucket's mean edge, kept inside its pixel row against rounding.
    double Mean(const std::vector<SBucket>& buckets, size_t k) const {
        const SBucket& bucket = buckets[k];
        const double row = fFirstRow + static_cast<double>(k);
        return std::clamp(bucket.weighted / bucket.width, row, row + 1.0);
    }

    double fFirstRow;
    std::vector<SBucket> fTops;
    std::vector<SBucket> fBottoms;
    std::vector<size_t> fTouchedTops;
    std::vector<size_t> fTouchedBottoms;
    double fLastRow;
};

// The grown bars' union swept from left to right: the covered stretches with their top and bottom.
class SUnionSweep {
public:
    SUnionSweep(const std::vector<GRect>& bars, double grow, bool reversed)
        : fBars(bars), fGrow(grow), fReversed(reversed), fN(bars.size()) {
        fLowest.reserve(fN);
        fHighest.reserve(fN);
    }

    // Calls piece(left, right, top, bottom, topBar, bottomBar) for each stretch of constant top and
    // bottom, in order, with the indexes of the bars whose edges make its top and bottom.
    template <class Piece> void Run(Piece piece) {
        size_t added = 0;
        size_t removed = 0;
        double x = Left(0);
        while (removed < fN) {
            const double nextLeft = added < fN ? Left(added) : std::numeric_limits<double>::infinity();
            const double next = std::min(nextLeft, Right(removed));
            if (added > removed && next > x)
                piece(x, next, Top(fLowest[fLowestFront]), Bottom(fHighest[fHighestFront]),
                      Index(fLowest[fLowestFront]), Index(fHighest[fHighestFront]));
            x = std::max(x, next);
            for (; added < fN && Left(added) <= x; ++added) {
                while (fLowest.size() > fLowestFront && Top(fLowest.back()) >= Top(added))
                    fLowest.pop_back();
                fLowest.push_back(added);
                while (fHighest.size() > fHighestFront && Bottom(fHighest.back()) <= Bottom(added))
                    fHighest.pop_back();
                fHighest.push_back(added);
            }
            while (removed < added && Right(removed) <= x)
                ++removed;
            while (fLowestFront < fLowest.size() && fLowest[fLowestFront] < removed)
                ++fLowestFront;
            while (fHighestFront < fHighest.size() && fHighest[fHighestFront] < removed)
                ++fHighestFront;
        }
    }

private:
    size_t Index(size_t k) const { return fReversed ? fN - 1 - k : k; }
    const GRect& Bar(size_t k) const { return fBars[Index(k)]; }
    double Left(size_t k) const { return Bar(k).left - fGrow; }
    double Right(size_t k) const { return Bar(k).right + fGrow; }
    double Top(size_t k) const { return Bar(k).top - fGrow; }
    double Bottom(size_t k) const { return Bar(k).bottom + fGrow; }

    const std::vector<GRect>& fBars;
    double fGrow;
    bool fReversed;
    size_t fN;
    // Monotonic queues over the bars in the sweep: the lowest top and the highest bottom at the front.
    std::vector<size_t> fLowest;
    std::vector<size_t> fHighest;
    size_t fLowestFront = 0;
    size_t fHighestFront = 0;
};

// Both edges run left to right (false) or right to left (true); no answer when neither.
bool Direction(const std::vector<GRect>& bars, bool& reversed) {
    bool forward = true;
    bool backward = true;
    for (size_t k = 1; k < bars.size() && (forward || backward); ++k) {
        const GRect& a = bars[k - 1];
        const GRect& b = bars[k];
        forward = forward && a.left <= b.left && a.right <= b.right;
        backward = backward && a.left >= b.left && a.right >= b.right;
    }
    reversed = !forward;
    return forward || backward;
}

// Whether the bars can be merged (see the header), and which way their edges run.
bool IsMergeable(const std::vector<GRect>& bars, double lineWidth, bool& reversed) {
    if (bars.empty() || !(lineWidth > 0.0) || !std::isfinite(lineWidth))
        return false;
    const double grow = lineWidth / 2.0;
    double lowestBottom = std::numeric_limits<double>::infinity();
    double highestTop = -std::numeric_limits<double>::infinity();
    for (const GRect& bar : bars) {
        if (!std::isfinite(bar.left) || !std::isfinite(bar.right) || !std::isfinite(bar.top) ||
            !std::isfinite(bar.bottom) || bar.left > bar.right || bar.top > bar.bottom)
            return false;
        if (bar.right - bar.left > lineWidth && bar.bottom - bar.top > lineWidth)
            return false;
        lowestBottom = std::min(lowestBottom, bar.bottom);
        highestTop = std::max(highestTop, bar.top);
    }
    if (highestTop - grow > lowestBottom + grow)
        return false;
    return Direction(bars, reversed);
}

} // namespace

bool GXThinBarOutlines::Merge(const std::vector<GRect>& bars, double lineWidth, const GRect& bounds,
                              std::vector<GRect>& boxes) {
    boxes.clear();
    if (bars.empty() || !(lineWidth > 0.0) || !std::isfinite(lineWidth))
        return false;
    const double firstColumn = std::floor(std::min(bounds.left, bounds.right));
    const double endColumn = std::ceil(std::max(bounds.left, bounds.right));
    // One row of slack on either side: edges beyond it are drawn at it, which the bounds hide.
    const double firstRow = std::floor(std::min(bounds.top, bounds.bottom)) - 1.0;
    const double endRow = std::ceil(std::max(bounds.top, bounds.bottom)) + 1.0;
    if (!(endColumn - firstColumn <= kMaxPixels) || !(endRow - firstRow <= kMaxPixels) ||
        !std::isfinite(firstColumn) || !std::isfinite(firstRow))
        return false;

    bool reversed = false;
    if (!IsMergeable(bars, lineWidth, reversed))
        return false;
    const double grow = lineWidth / 2.0;
    SColumnSlices slices(firstRow, static_cast<size_t>(endRow - firstRow) + 1);
    double column = std::numeric_limits<double>::quiet_NaN();
    SUnionSweep sweep(bars, grow, reversed);
    sweep.Run([&](double left, double right, double top, double bottom, size_t, size_t) {
        left = std::max(left, firstColumn);
        right = std::min(right, endColumn);
        top = std::clamp(top, firstRow, endRow);
        bottom = std::clamp(bottom, firstRow, endRow);
        while (left < right) {
            const double here = std::floor(left);
            if (here != column) {
                if (!std::isnan(column))
                    slices.Flush(column, boxes);
                column = here;
            }
            const double end = std::min(here + 1.0, right);
            slices.Add(end - left, top, bottom);
            left = end;
        }
    });
    if (!std::isnan(column))
        slices.Flush(column, boxes);
    return true;
}

bool GXThinBarOutlines::Prune(const std::vector<GRect>& bars, double lineWidth, std::vector<GRect>& kept) {
    kept.clear();
    bool reversed = false;
    if (!IsMergeable(bars, lineWidth, reversed))
        return false;
    const size_t n = bars.size();
    const double grow = lineWidth / 2.0;
    // Whether the bar's grown outline spans the piece from left to right down to its bottom (and up to
    // its top, when asked).
    const auto spans = [&](size_t k, double left, double right, const double* top, double bottom) {
        const GRect& bar = bars[k];
        return bar.left - grow <= left && bar.right + grow >= right && bar.bottom + grow >= bottom &&
               (top == nullptr || bar.top - grow <= *top);
    };
    std::vector<char> keep(n, 0);
    // A kept bar that spans the piece with its top and bottom needs no other: bars of equal
    // heights (on one base line) are not all kept for being the newest of their equals.
    size_t last = n;
    SUnionSweep sweep(bars, grow, reversed);
    sweep.Run([&](double left, double right, double top, double bottom, size_t topBar, size_t bottomBar) {
        if (last < n && spans(last, left, right, &top, bottom))
            return;
        keep[topBar] = 1;
        last = topBar;
        if (!spans(topBar, left, right, nullptr, bottom))
            keep[bottomBar] = 1;
    });
    for (size_t k = 0; k < n; ++k)
        if (keep[k])
            kept.push_back(bars[k]);
    return true;
}
