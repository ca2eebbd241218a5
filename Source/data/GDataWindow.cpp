/*
 * Slides a window over a sampled signal and measures the signal's period inside it. The window is
 * a start index plus a width in x; each change of either recomputes the last index and the minimum
 * and maximum, which the search for extremes then builds its thresholds on. The mean period comes
 * from the distances between those extremes.
 */
#include "data/GDataWindow.h"

#include "core/GUtils.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {
const char* const kSourceFile = "GDataWindow";
}

GDataWindow::GDataWindow(const std::vector<double>& y, const std::vector<double>& x)
    : m_x(x), m_y(y), m_count(std::min(x.size(), y.size())) {
    Assert(x.size() == y.size(), kSourceFile, "GDataWindow", __LINE__, L"");
    Assert(m_count > 0, kSourceFile, "GDataWindow", __LINE__, L"");
    if (m_count > 0)
        m_width = 0.1 * (m_x[m_count - 1] - m_x[0]);
    Compute();
}

void GDataWindow::SetWidth(double width) {
    m_width = width;
    Compute();
}

void GDataWindow::Reset() {
    m_start = 0;
    Compute();
}

void GDataWindow::Next() {
    ++m_start;
    Assert(m_start < m_count, kSourceFile, "Next", __LINE__, L"");
    Compute();
}

// The comparison is strict: with x running 0 to 10 in whole steps and width 1, the window starting
// at 9 just fits, and the one at 10 is at the end.
bool GDataWindow::IsAtEnd() const {
    if (m_start >= m_count)
        return true;
    return m_x[m_start] + m_width > m_x[m_count - 1];
}

void GDataWindow::Compute() {
    m_end = static_cast<ptrdiff_t>(m_count) - 1;
    m_minimum = 1e99;
    m_maximum = -1e99;
    if (m_start >= m_count)
        return;
    const double limit = m_x[m_start] + m_width;
    // Happens with a negative width. The end then lies one below the start, -1 for start 0, which
    // is why it is signed.
    if (m_x[m_start] > limit) {
        m_end = static_cast<ptrdiff_t>(m_start) - 1;
        return;
    }
    // Relies on ascending x, stopping at the first point beyond the limit. With x 0 to 10 in whole
    // steps, start 2 and width 1, it ends at index 3.
    for (size_t j = m_start;; ++j) {
        m_minimum = std::min(m_minimum, m_y[j]);
        m_maximum = std::max(m_maximum, m_y[j]);
        if (j + 1 >= m_count)
            return;
        if (m_x[j + 1] > limit) {
            m_end = static_cast<ptrdiff_t>(j);
            return;
        }
    }
}

// Indices refer to the whole lists and are appended without clearing, so several window positions
// can add to the same vectors.
void GDataWindow::FindExtremes(std::vector<size_t>& minima, std::vector<size_t>& maxima, double lowFraction,
                               double highFraction) const {
    if (m_end < static_cast<ptrdiff_t>(m_start))
        return;
    // The absolute value moves both thresholds inwards whatever the sign: minimum -2 and maximum 4
    // with fractions 0.25 give -1.5 and 3.
    const double high = m_maximum - std::fabs(m_maximum * highFraction);
    const double low = m_minimum + std::fabs(m_minimum * lowFraction);

    enum class Zone { kOutside, kLow, kHigh };
    Zone zone = Zone::kOutside;
    size_t entry = 0;
    size_t extreme = 0;
    auto enterZoneAt = [&](size_t i) {
        if (m_y[i] >= high) {
            zone = Zone::kHigh;
        } else if (m_y[i] <= low) {
            zone = Zone::kLow;
        } else {
            zone = Zone::kOutside;
            return;
        }
        entry = extreme = i;
    };

    for (size_t i = m_start; i <= static_cast<size_t>(m_end); ++i) {
        const double y = m_y[i];
        switch (zone) {
        case Zone::kOutside:
            enterZoneAt(i);
            break;
        case Zone::kLow:
            if (y <= low) {
                if (y < m_y[extreme])
                    extreme = i;
            } else {
                // With a low threshold of -1.5, the values 0, -1.6, -2, -1.7, 0 enter at index 1
                // and record index 2 on leaving.
                if (extreme != entry)
                    minima.push_back(extreme);
                zone = Zone::kOutside;
                // A jump straight across opens the opposite zone at this same point.
                if (y >= high)
                    enterZoneAt(i);
            }
            break;
        case Zone::kHigh:
            if (y >= high) {
                if (y > m_y[extreme])
                    extreme = i;
            } else {
                if (extreme != entry)
                    maxima.push_back(extreme);
                zone = Zone::kOutside;
                if (y <= low)
                    enterZoneAt(i);
            }
            break;
        }
    }
}

double GDataWindow::GetMeanPeriod(double lowFraction, double highFraction) const {
    std::vector<size_t> minima;
    std::vector<size_t> maxima;
    FindExtremes(minima, maxima, lowFraction, highFraction);
    const std::vector<size_t>& chosen = maxima.size() > minima.size() ? maxima : minima;
    if (chosen.size() < 2)
        return std::numeric_limits<double>::quiet_NaN();
    double sum = 0.0;
    for (size_t k = 1; k < chosen.size(); ++k)
        sum += m_x[chosen[k]] - m_x[chosen[k - 1]];
    return sum / static_cast<double>(chosen.size() - 1);
}
