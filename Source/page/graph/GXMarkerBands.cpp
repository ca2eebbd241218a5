// The automatic marker spacing of a trace.
#include "page/graph/GXMarkerBands.h"

#include <algorithm>

GXMarkerBands::GXMarkerBands(double left, double right, int32_t count)
    : m_left(left), m_right(right), m_width((right - left) / count),
      m_used(static_cast<size_t>(count), false), m_free(m_width > 0.0 ? static_cast<size_t>(count) : 0) {}

int64_t GXMarkerBands::Band(double x) const {
    if (!(m_width > 0.0) || !(x >= m_left && x < m_right))
        return -1;
    const int64_t n = static_cast<int64_t>(m_used.size());
    int64_t k = std::min<int64_t>(static_cast<int64_t>((x - m_left) / m_width), n - 1);
    // Rounding may put x one band off its edges.
    while (k > 0 && x < From(k))
        --k;
    while (k < n - 1 && x >= From(k + 1))
        ++k;
    return k;
}

bool GXMarkerBands::Take(double x) {
    const int64_t k = Band(x);
    if (k < 0 || m_used[static_cast<size_t>(k)])
        return false;
    m_used[static_cast<size_t>(k)] = true;
    --m_free;
    return true;
}

bool GXMarkerBands::AnyFree(double low, double high) const {
    if (m_free == 0 || !(high >= m_left) || !(low < m_right))
        return false;
    const int64_t first = low < m_left ? 0 : Band(low);
    const int64_t last = high >= m_right ? static_cast<int64_t>(m_used.size()) - 1 : Band(high);
    for (int64_t k = std::max<int64_t>(first, 0); k <= last; ++k)
        if (!m_used[static_cast<size_t>(k)])
            return true;
    return false;
}
