// The bars of a bar trace: gathered from its page points, stacked, and chosen to be handed on.
#include "page/graph/GXTraceBars.h"

#include "page/graph/GXThinBarOutlines.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

void GXTraceBars::Gather(const GRealPoint* points, size_t count, double halfTotal, double offset,
                         double single, double baseLine, const GRect& plot, std::vector<GRect>& bars) {
    GRect area = plot;
    area.Normalize();
    bars.resize(count);
    GRect* out = bars.data();
    size_t taken = 0;
    for (size_t k = 0; k < count; ++k) {
        // The bar of the point from its left edge to the base line, normalised; kept when it overlaps
        // the plot area by more than an edge (RectsIntersect).
        double left = points[k].x - halfTotal + offset;
        double right = left + single;
        double top = points[k].y;
        double bottom = baseLine;
        if (left > right)
            std::swap(left, right);
        if (top > bottom)
            std::swap(top, bottom);
        const double l = left < area.left ? area.left : left;
        const double r = area.right < right ? area.right : right;
        const double t = top < area.top ? area.top : top;
        const double b = area.bottom < bottom ? area.bottom : bottom;
        if (l < r && t < b)
            out[taken++] = GRect(left, top, right, bottom);
    }
    bars.resize(taken);
}

GRect GXTraceBars::Stacked(const GRealPoint& point, double width, double baseLine,
                           std::map<double, double>& stack) {
    GRect bar(point.x - width / 2, point.y, point.x - width / 2 + width, baseLine);
    const auto found = stack.find(point.x);
    const double raised = found != stack.end() ? found->second : 0.0;
    bar.Offset(0.0, -raised);
    stack[point.x] = baseLine - bar.top;
    return bar;
}

void GXTraceBars::ChooseHanded(const std::vector<GRect>& bars, double width, double h,
                               std::vector<GRect>& kept) {
    // The target merges only sets of more bars than columns, none of them filled (more than four
    // pixels both ways): a set it would draw outline by outline is handed on whole.
    double left = std::numeric_limits<double>::infinity();
    double right = -left;
    bool filled = false;
    const double wide = 3.9 * h;
    for (const GRect& bar : bars) {
        left = bar.left < left ? bar.left : left;
        right = right < bar.right ? bar.right : right;
        filled = filled || (std::fabs(bar.right - bar.left) > wide && std::fabs(bar.bottom - bar.top) > wide);
    }
    kept.clear();
    constexpr size_t kFewBars = 64;
    const double columns = (right - left) / h + 2.0;
    const auto merged = [columns](size_t n) { return n >= kFewBars && static_cast<double>(n) > columns; };
    if (filled || !merged(bars.size()) || !GXThinBarOutlines::Prune(bars, width, kept)) {
        kept = bars;
    } else if (!merged(kept.size())) {
        // Too few left for the target to merge them: bars left out are added back, spread evenly and
        // in their order, until it does. They add nothing to the union the kept bars make.
        const auto want =
            static_cast<size_t>(std::max(static_cast<double>(kFewBars), std::floor(columns) + 1.0));
        const size_t stride = std::max<size_t>(1, bars.size() / want);
        std::vector<GRect> topped;
        topped.reserve(kept.size() + want + 1);
        size_t next = 0;
        for (size_t k = 0; k < bars.size(); ++k) {
            const bool isKept = next < kept.size() && bars[k].IsEqual(kept[next]);
            if (isKept)
                ++next;
            if (isKept || k % stride == 0)
                topped.push_back(bars[k]);
        }
        kept = std::move(topped);
        if (!merged(kept.size()))
            kept = bars;
    }
}
