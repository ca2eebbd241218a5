// The area between a trace and its closing line gathered in the pixel columns it is drawn in.
#include "page/graph/GXPixelColumnArea.h"

#include <algorithm>
#include <cmath>

namespace {
// The most columns a band keeps; a wider band gives each column several device pixels.
constexpr double kMaxColumns = 65536.0;
} // namespace

// Sets up the map from page x to column. An unusable factor or band returns early and leaves
// fColumns empty, which Add takes as the sign to ignore its vertices.
GXPixelColumnArea::GXPixelColumnArea(double factor, double offset, double left, double right)
    : fFactor(std::isfinite(factor) && factor > 0 ? factor : 0.0), fOffset(offset) {
    const double first = std::floor(left * fFactor + fOffset);
    const double last = std::floor(right * fFactor + fOffset);
    if (fFactor == 0.0 || !std::isfinite(first) || !std::isfinite(last) || last < first)
        return;
    const double pixels = last - first + 1.0;
    // A band of 200000 pixels gets 4 pixels a column, hence 50000 columns and 50002 entries with
    // the two outer ones.
    fPixels = std::max(1.0, std::ceil(pixels / kMaxColumns));
    fFirstColumn = first;
    fScale = fFactor / fPixels;
    fShift = (fOffset - fFirstColumn) / fPixels;
    fColumns.resize(static_cast<size_t>(std::ceil(pixels / fPixels)) + 2);
}

// Undoes the map of fScale and fShift. The column is counted from the start of the band, so entry
// i of fColumns has its edges at i - 1 and i.
double GXPixelColumnArea::EdgeX(double column) const {
    return ((fFirstColumn + column * fPixels) - fOffset) / fFactor;
}

void GXPixelColumnArea::Note(SColumn& column, const GRealPoint& point) const {
    if (!column.used) {
        column.used = true;
        column.left = column.right = point;
        column.low = column.high = point.y;
        return;
    }
    if (point.x < column.left.x)
        column.left = point;
    else if (point.x > column.right.x)
        column.right = point;
    column.low = point.y < column.low ? point.y : column.low;
    column.high = point.y > column.high ? point.y : column.high;
}

void GXPixelColumnArea::Add(const GRealPoint& point) {
    if (fColumns.empty() || !std::isfinite(point.x) || !std::isfinite(point.y))
        return;
    ++fCount;
    const double seen = std::floor(point.x * fScale + fShift);
    const size_t after = fColumns.size() - 1;
    size_t index = kBefore;
    // The comparison is made in double before the cast, because converting a value out of range to
    // size_t is undefined. With 10 band columns, 9 goes to entry 10, the last of the band, and 10
    // goes to entry 11, the one after it.
    if (!(seen < 0))
        index = seen < static_cast<double>(after - 1) ? static_cast<size_t>(seen) + 1 : after;
    Note(fColumns[index], point);
}

// Entries stand in order of x, so the first used one holds the leftmost vertex of all.
GRealPoint GXPixelColumnArea::GetLeftmost() const {
    for (const SColumn& column : fColumns)
        if (column.used)
            return column.left;
    return GRealPoint();
}

GRealPoint GXPixelColumnArea::GetRightmost() const {
    for (auto column = fColumns.rbegin(); column != fColumns.rend(); ++column)
        if (column->used)
            return column->right;
    return GRealPoint();
}

std::vector<GRealPoint> GXPixelColumnArea::GetOutline(const std::function<double(double)>& closingAt,
                                                      double yLow, double yHigh) const {
    std::vector<GRealPoint> outline;
    const GRealPoint leftmost = GetLeftmost();
    const GRealPoint rightmost = GetRightmost();
    // This also returns before the size is reduced by one below, which would wrap around for an
    // empty fColumns.
    if (fCount < 2 || !(rightmost.x > leftmost.x))
        return outline;
    // The line through the vertices in order of x, at x between the columns a and b that hold
    // vertices (a left of b): from a's rightmost vertex to b's leftmost.
    const auto lineAt = [](const SColumn& a, const SColumn& b, double x) {
        const GRealPoint& p = a.right;
        const GRealPoint& q = b.left;
        if (!(q.x > p.x))
            return p.y;
        const double t = std::min(1.0, std::max(0.0, (x - p.x) / (q.x - p.x)));
        return p.y + t * (q.y - p.y);
    };
    const size_t after = fColumns.size() - 1;
    std::vector<size_t> next(fColumns.size(), after + 1); // the next column with vertices
    for (size_t i = after + 1, following = after + 1; i-- > 0;) {
        // The entry is written before following moves on, so a column is never its own successor.
        // The value after + 1 stands for none, here and in previous.
        next[i] = following;
        if (fColumns[i].used)
            following = i;
    }
    struct SSpan {
        double from, to, low, high;
    };
    std::vector<SSpan> spans;
    size_t previous = after + 1; // the last column with vertices so far
    // Vertices left of the band count as a predecessor, so that a line coming in from outside
    // covers the first columns.
    if (fColumns[kBefore].used)
        previous = kBefore;
    for (size_t i = 1; i < after; ++i) {
        const double from = std::max(EdgeX(static_cast<double>(i - 1)), leftmost.x);
        const double to = std::min(EdgeX(static_cast<double>(i)), rightmost.x);
        const SColumn& column = fColumns[i];
        // A column without vertices still has its part of the area when the line passes over it.
        // Vertices (0.5, 0) and (2.5, 4) give the empty column from 1 to 2 the heights 1 and 3.
        if (column.used || (previous <= after && next[i] <= after)) {
            double low = column.used ? column.low : HUGE_VAL;
            double high = column.used ? column.high : -HUGE_VAL;
            // The line entering the column from the left and leaving it to the right.
            for (const double x : {from, to}) {
                const bool leftSide = x == from;
                // At the left edge the line runs from the previous used column into this one, at
                // the right edge from this one to the next. Where there is no such neighbour, the
                // column's own vertices suffice.
                const size_t a = leftSide ? previous : i;
                const size_t b = leftSide ? i : next[i];
                double y = 0.0;
                if (!column.used)
                    y = lineAt(fColumns[previous], fColumns[next[i]], x);
                else if (a <= after && b <= after)
                    y = lineAt(fColumns[a], fColumns[b], x);
                else
                    continue;
                low = std::min(low, y);
                high = std::max(high, y);
            }
            for (const double x : {from, to}) {
                const double y = closingAt(x);
                // A closing line without a finite value at an edge adds nothing there, and the
                // trace alone sets the heights.
                if (std::isfinite(y)) {
                    low = std::min(low, y);
                    high = std::max(high, y);
                }
            }
            // Clipping to the outermost vertices can leave a column no width. Heights are clamped,
            // not dropped: 12 to 15 within [0, 10] becomes a flat span at 10.
            if (to > from && low <= high)
                spans.push_back(
                    {from, to, std::max(yLow, std::min(yHigh, low)), std::max(yLow, std::min(yHigh, high))});
        }
        if (column.used)
            previous = i;
    }
    for (const SSpan& s : spans) {
        outline.emplace_back(s.from, s.high);
        outline.emplace_back(s.to, s.high);
    }
    // Going back in reverse order makes the lower edges continue from the right end of the upper
    // ones, so the outline is one ring.
    for (auto s = spans.rbegin(); s != spans.rend(); ++s) {
        outline.emplace_back(s->to, s->low);
        outline.emplace_back(s->from, s->low);
    }
    return outline;
}
