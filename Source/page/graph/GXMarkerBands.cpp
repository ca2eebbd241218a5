// The automatic marker spacing of a trace.
#include "page/graph/GXMarkerBands.h"

#include <algorithm>

// Cuts the range from left up to but not including right into equal bands and keeps a flag for
// each one taken. Take finds the band through Band, sets its flag and counts fFree down; AnyFree
// reads the same flags over a range. Without a positive width fFree starts at 0, so Take refuses
// each point and AllTaken is true at once.
GXMarkerBands::GXMarkerBands(double left, double right, int32_t count)
    : fLeft(left), fRight(right), fWidth((right - left) / count), fUsed(static_cast<size_t>(count), false),
      fFree(fWidth > 0.0 ? static_cast<size_t>(count) : 0) {}

int64_t GXMarkerBands::Band(double x) const {
    if (!(fWidth > 0.0) || !(x >= fLeft && x < fRight))
        return -1;
    const int64_t n = static_cast<int64_t>(fUsed.size());
    int64_t k = std::min<int64_t>(static_cast<int64_t>((x - fLeft) / fWidth), n - 1);
    // Rounding may put x one band off its edges.
    while (k > 0 && x < From(k))
        --k;
    while (k < n - 1 && x >= From(k + 1))
        ++k;
    return k;
}

bool GXMarkerBands::Take(double x) {
    const int64_t k = Band(x);
    if (k < 0 || fUsed[static_cast<size_t>(k)])
        return false;
    fUsed[static_cast<size_t>(k)] = true;
    --fFree;
    return true;
}

bool GXMarkerBands::AnyFree(double low, double high) const {
    if (fFree == 0 || !(high >= fLeft) || !(low < fRight))
        return false;
    // Ends beyond the plot are clamped: with ten bands over 0 to 100, [-5, 25] checks bands 0 to
    // 2.
    const int64_t first = low < fLeft ? 0 : Band(low);
    const int64_t last = high >= fRight ? static_cast<int64_t>(fUsed.size()) - 1 : Band(high);
    for (int64_t k = std::max<int64_t>(first, 0); k <= last; ++k)
        if (!fUsed[static_cast<size_t>(k)])
            return true;
    return false;
}
