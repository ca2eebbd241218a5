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

    // Positions are counted in bins from the grid start. A value within the tolerance below an edge
    // counts as on it and so belongs to the bin above; the same rule finds the first bin's lower
    // edge, so that a smallest value on an edge starts the histogram and leaves no empty bin below.
    const double tolerance = 1e-9;
    auto edgeIndex = [&](double v) {
        const double position = (v - binStart) / w;
        const double above = std::ceil(position);
        return std::fabs(position - above) < tolerance ? above : std::floor(position);
    };
    const double first = edgeIndex(smallest);
    const double low = binStart + w * first;
    // The largest value on an edge gets a bin of its own.
    const double binCount = edgeIndex(largest) - first + 1.0;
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
        // Positions only grow with the value, so every finite value falls within the bins found
        // above; the check keeps it so.
        const double bin = edgeIndex(v) - first;
        if (bin >= 0.0 && bin < binCount)
            counts[static_cast<size_t>(bin)] += 1.0;
    }
}
