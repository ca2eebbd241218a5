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
        : m_firstRow(firstRow), m_tops(rows), m_bottoms(rows),
          m_lastRow(firstRow + static_cast<double>(rows) - 1) {}

    // A slice of the given width covering top..bottom.
    void Add(double width, double top, double bottom) {
        Take(m_tops, m_touchedTops, width, top);
        Take(m_bottoms, m_touchedBottoms, width, bottom);
    }

    // The column's boxes from its left edge, in the order: the highest tops with the lowest bottoms.
    void Flush(double column, std::vector<GRect>& boxes) {
        std::sort(m_touchedTops.begin(), m_touchedTops.end());
        std::sort(m_touchedBottoms.begin(), m_touchedBottoms.end(), std::greater<size_t>());
        size_t t = 0;
        size_t b = 0;
        double x = column;
        double topLeft = t < m_touchedTops.size() ? m_tops[m_touchedTops[t]].width : 0.0;
        double bottomLeft = b < m_touchedBottoms.size() ? m_bottoms[m_touchedBottoms[b]].width : 0.0;
        while (t < m_touchedTops.size() && b < m_touchedBottoms.size()) {
            const double step = std::min(topLeft, bottomLeft);
            const double top = Mean(m_tops, m_touchedTops[t]);
            const double bottom = Mean(m_bottoms, m_touchedBottoms[b]);
            if (step > kNoWidth && bottom > top)
                boxes.emplace_back(x, top, std::min(x + step, column + 1.0), bottom);
            x += step;
            topLeft -= step;
            bottomLeft -= step;
            if (topLeft <= kNoWidth && ++t < m_touchedTops.size())
                topLeft = m_tops[m_touchedTops[t]].width;
            if (bottomLeft <= kNoWidth && ++b < m_touchedBottoms.size())
                bottomLeft = m_bottoms[m_touchedBottoms[b]].width;
        }
        for (size_t row : m_touchedTops)
            m_tops[row] = SBucket();
        for (size_t row : m_touchedBottoms)
            m_bottoms[row] = SBucket();
        m_touchedTops.clear();
        m_touchedBottoms.clear();
    }

private:
    struct SBucket {
        double width = 0.0;
        double weighted = 0.0; // sum of width times edge
    };

    void Take(std::vector<SBucket>& buckets, std::vector<size_t>& touched, double width, double edge) {
        const double row = std::min(std::floor(edge), m_lastRow);
        const auto k = static_cast<size_t>(row - m_firstRow);
        SBucket& bucket = buckets[k];
        if (bucket.width == 0.0)
            touched.push_back(k);
        bucket.width += width;
        bucket.weighted += width * edge;
    }

    // The bucket's mean edge, kept inside its pixel row against rounding.
    double Mean(const std::vector<SBucket>& buckets, size_t k) const {
        const SBucket& bucket = buckets[k];
        const double row = m_firstRow + static_cast<double>(k);
        return std::clamp(bucket.weighted / bucket.width, row, row + 1.0);
    }

    double m_firstRow;
    std::vector<SBucket> m_tops;
    std::vector<SBucket> m_bottoms;
    std::vector<size_t> m_touchedTops;
    std::vector<size_t> m_touchedBottoms;
    double m_lastRow;
};

// The grown bars' union swept from left to right: the covered stretches with their top and bottom.
class SUnionSweep {
public:
    SUnionSweep(const std::vector<GRect>& bars, double grow, bool reversed)
        : m_bars(bars), m_grow(grow), m_reversed(reversed), m_n(bars.size()) {
        m_lowest.reserve(m_n);
        m_highest.reserve(m_n);
    }

    // Calls piece(left, right, top, bottom, topBar, bottomBar) for each stretch of constant top and
    // bottom, in order, with the indexes of the bars whose edges make its top and bottom.
    template <class Piece> void Run(Piece piece) {
        size_t added = 0;
        size_t removed = 0;
        double x = Left(0);
        while (removed < m_n) {
            const double nextLeft = added < m_n ? Left(added) : std::numeric_limits<double>::infinity();
            const double next = std::min(nextLeft, Right(removed));
            if (added > removed && next > x)
                piece(x, next, Top(m_lowest[m_lowestFront]), Bottom(m_highest[m_highestFront]),
                      Index(m_lowest[m_lowestFront]), Index(m_highest[m_highestFront]));
            x = std::max(x, next);
            for (; added < m_n && Left(added) <= x; ++added) {
                while (m_lowest.size() > m_lowestFront && Top(m_lowest.back()) >= Top(added))
                    m_lowest.pop_back();
                m_lowest.push_back(added);
                while (m_highest.size() > m_highestFront && Bottom(m_highest.back()) <= Bottom(added))
                    m_highest.pop_back();
                m_highest.push_back(added);
            }
            while (removed < added && Right(removed) <= x)
                ++removed;
            while (m_lowestFront < m_lowest.size() && m_lowest[m_lowestFront] < removed)
                ++m_lowestFront;
            while (m_highestFront < m_highest.size() && m_highest[m_highestFront] < removed)
                ++m_highestFront;
        }
    }

private:
    size_t Index(size_t k) const { return m_reversed ? m_n - 1 - k : k; }
    const GRect& Bar(size_t k) const { return m_bars[Index(k)]; }
    double Left(size_t k) const { return Bar(k).left - m_grow; }
    double Right(size_t k) const { return Bar(k).right + m_grow; }
    double Top(size_t k) const { return Bar(k).top - m_grow; }
    double Bottom(size_t k) const { return Bar(k).bottom + m_grow; }

    const std::vector<GRect>& m_bars;
    double m_grow;
    bool m_reversed;
    size_t m_n;
    // Monotonic queues over the bars in the sweep: the lowest top and the highest bottom at the front.
    std::vector<size_t> m_lowest;
    std::vector<size_t> m_highest;
    size_t m_lowestFront = 0;
    size_t m_highestFront = 0;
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
