#include "data/GNumericalMethods.h"

#include <cmath>

void histogram(double binWidth, double binStart, const std::vector<double>& values,
               std::vector<double>& centres, std::vector<double>& counts) {
    centres.clear();
    counts.clear();
    if (!std::isfinite(binWidth) || !std::isfinite(binStart) || values.empty())
        return;

    bool found = false;
    double smallest = 0.0;
    double largest = 0.0;
    for (double v : values) {
        if (!std::isfinite(v))
            continue;
        if (!found || v < smallest)
            smallest = v;
        if (!found || v > largest)
            largest = v;
        found = true;
    }
    const double w = std::fabs(binWidth);
    if (!found || w == 0.0)
        return;

    // The grid point at or just below the smallest value is the first bin's lower edge. Positions are
    // measured in bins; one that lies within tolerance of an edge counts as on it.
    const double low = binStart + w * std::floor((smallest - binStart) / w);
    const double tolerance = w / 1e9;
    const double f = (largest - low) / w;
    const double g = std::ceil(f);
    const double binCount = std::fabs(f - g) < tolerance ? g + 1.0 : g;
    // Also refuses the non-finite grids of a width too small for the values' magnitude.
    if (!(binCount >= 1.0 && binCount < kMaxHistogramBins))
        return;

    const size_t n = static_cast<size_t>(binCount);
    centres.resize(n);
    counts.assign(n, 0.0);
    for (size_t j = 0; j < n; ++j)
        centres[j] = low + static_cast<double>(j) * w + w * 0.5;

    for (double v : values) {
        if (!std::isfinite(v))
            continue;
        const double p = (v - low) / w;
        const double q = std::ceil(p);
        const double bin = std::fabs(p - q) < tolerance ? q : std::trunc(p);
        // Rounding cannot move a value outside the bins found above; the check keeps it so.
        if (bin >= 0.0 && bin < binCount)
            counts[static_cast<size_t>(bin)] += 1.0;
    }
}
